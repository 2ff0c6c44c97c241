#include "contracts/archivosEditor.h"
#include "contracts/frmEditorRTF.h"
#include "contracts/integracion.h"
#include "platform/files/names.h"
#include "platform/rtf/floatingpictures.h"
#include "platform/rtf/listlabels.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/printtofile.h"
#include "shell/frmMenu.h"
#include "tests/contracts/ayudasContratos.h"
#include "tests/contracts/ayudasEditor.h"
#include "tests/contracts/tst_editor.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

using platform::ui::Button;
using testsupport::control;
using testsupport::ScopedDialogs;
using namespace ayudasEditor;

void TestEditor::ficheroDeLineaComandosQueFalta()
{
    ScopedDialogs dialogos;
    m_entorno->menu();
    const QString falta = m_entorno->carpetaDocumentos() + QStringLiteral("no está.rtf");
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido abrir el documento ") + falta);
    abrirEditorDesdeLineaComandos(m_entorno->menu(), {falta});
    QVERIFY(dialogos->verifyAllConsumed());
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
}

// A second start of the program with a file: the running program opens it in its editor.
void TestEditor::documentoDeOtraCopia_data()
{
    QTest::addColumn<bool>("editorAbierto");
    QTest::addColumn<Button>("respuesta"); // to the editor's question; None: no question
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("texto"); // what the editor shows afterwards

    QTest::newRow("editor closed") << false << Button::None << true << "Estimado cliente";
    QTest::newRow("changed document kept on Cancelar") << true << Button::Cancel << true << "mis cambios";
    QTest::newRow("changed document dropped on No") << true << Button::No << true << "Estimado cliente";
    QTest::newRow("file that is not there") << false << Button::None << false << "";
}

void TestEditor::documentoDeOtraCopia()
{
    QFETCH(bool, editorAbierto);
    QFETCH(Button, respuesta);
    QFETCH(bool, existe);
    QFETCH(QString, texto);

    const CarpetaDeEjecucionPropia ejecucion;
    const QString carpetaAnterior = QDir::currentPath();
    const auto restaurar = qScopeGuard([&carpetaAnterior] { QDir::setCurrent(carpetaAnterior); });

    ScopedDialogs dialogos;
    const QString carpeta = m_entorno->carpetaDocumentos();
    if (existe)
        QVERIFY(escribirFichero(carpeta + QStringLiteral("carta.rtf"), rtfCon("Estimado cliente")));
    recibirDocumentosDeOtrasCopias(m_entorno->menu());
    if (editorAbierto) {
        frmEditorRTF* editor = abrirEditor();
        QVERIFY(editor);
        documento(editor)->setPlainText(QStringLiteral("mis cambios"));
        dialogos->expectMessage(respuesta, preguntaGuardar(QStringLiteral("Sin título")));
    }
    if (!existe)
        dialogos->expectMessage(Button::Ok,
                                QStringLiteral("No se ha podido abrir el documento ") + carpeta + "carta.rtf.");

    // The second copy runs elsewhere, named the file relative to its own working folder, and
    // waits for the running program's answer.
    QVERIFY(QDir::setCurrent(carpeta));
    std::unique_ptr<QThread> segundaCopia(QThread::create([] { entregarDocumentoAOtraCopia({"carta.rtf"}); }));
    segundaCopia->start();
    QTRY_VERIFY(segundaCopia->isFinished());
    QTRY_COMPARE(dialogos->shown().size(), int(editorAbierto) + int(!existe));
    QTRY_VERIFY(frmEditorRTF::abierto());
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QTRY_COMPARE(documento(editor)->toPlainText(), texto);
    QVERIFY(dialogos->verifyAllConsumed());
    const bool cargado = existe && respuesta != Button::Cancel;
    QCOMPARE(editor->windowTitle(), (cargado ? QStringLiteral("carta.rtf") : QStringLiteral("Sin título")) + Sufijo);
    QVERIFY(editor->isVisible());
}

// With no running program to take the file, the second start says that the program already runs;
// a plain second start ends without a word.
void TestEditor::otraCopiaSinProgramaQueLaReciba()
{
    const CarpetaDeEjecucionPropia ejecucion;

    ScopedDialogs dialogos;
    entregarDocumentoAOtraCopia({});
    QVERIFY(dialogos->verifyAllConsumed());

    const QString carta = m_entorno->carpetaDocumentos() + QStringLiteral("carta.rtf");
    const QString yaEnEjecucion = QStringLiteral("El programa ya se está ejecutando y no ha podido abrir el documento ")
        + carta + QStringLiteral(".\n\nÁbralo desde el editor del programa (Archivo, Abrir...).");
    dialogos->expectMessage(Button::Ok, yaEnEjecucion);
    entregarDocumentoAOtraCopia({carta});
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(!frmEditorRTF::abierto());
}

// What no editor should read: each way into the editor says why, naming the file, and the program
// goes on without waiting for anything.
void TestEditor::documentoQueNoSeAbre_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("motivo");

    const QString dispositivo = QStringLiteral("No es un documento sino un dispositivo, una tubería o un socket");
    const struct
    {
        const char* caso;
        QString motivo;
    } casos[] = {
        {"tuberia", dispositivo},
        {"dispositivo", dispositivo},
        {"carpeta", QStringLiteral("Es una carpeta, no un documento.")},
        {"enlaceDispositivo", dispositivo},
        {"grande", QStringLiteral("Es demasiado grande: el editor abre documentos de hasta 32 MB.")},
        {"ilegible", QStringLiteral("No se ha podido leer (")},
    };
    for (const auto& caso : casos) {
        for (const char* entrada : {"lineaComandos", "otraCopia", "abrir", "soltar"})
            QTest::addRow("%s, %s", caso.caso, entrada) << caso.caso << entrada << caso.motivo;
    }
}

void TestEditor::documentoQueNoSeAbre()
{
    QFETCH(QString, caso);
    QFETCH(QString, entrada);
    QFETCH(QString, motivo);

    const CarpetaDeEjecucionPropia ejecucion;
    ScopedDialogs dialogos;
    const QString carpeta = m_entorno->carpetaDocumentos();
    QString ruta = carpeta + QStringLiteral("documento.rtf");
    if (caso == QLatin1String("tuberia")) {
        QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    } else if (caso == QLatin1String("dispositivo")) {
        ruta = QStringLiteral("/dev/zero");
    } else if (caso == QLatin1String("carpeta")) {
        QVERIFY(QDir().mkpath(ruta));
    } else if (caso == QLatin1String("enlaceDispositivo")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ruta));
    } else if (caso == QLatin1String("grande")) {
        // Sparse: the size is there without the bytes.
        QFile grande(ruta);
        QVERIFY(grande.open(QIODevice::WriteOnly));
        QVERIFY(grande.resize(archivosEditor::TamanoMaximo + 1));
    } else if (caso == QLatin1String("ilegible")) {
        QVERIFY(escribirFichero(carpeta + QStringLiteral("carta.rtf"), rtfCon("Carta")));
        ruta = carpeta + QStringLiteral("carta.rtf/documento.rtf");
    }
    const QString mensaje
        = QStringLiteral("No se ha podido abrir el documento ") + ruta + QStringLiteral(".\n") + motivo;

    abrirPor(dialogos.service(), entrada, ruta, mensaje);
    QVERIFY(dialogos->verifyAllConsumed());
    if (entrada == QLatin1String("lineaComandos"))
        QVERIFY(dialogos->shown().first().text.endsWith(QStringLiteral("\nSe muestra un documento nuevo.")));
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título") + Sufijo);
    QCOMPARE(documento(editor)->toPlainText(), QString());
    // Nothing of what was named is the document's file now: saving asks where.
    dialogos->expectSaveFile(QString());
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
}
void TestEditor::imprimir()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirEditor();
    documento(editor)->setPlainText(QStringLiteral("Contrato de prueba"));
    const QString pdf = m_entorno->carpetaDocumentos() + QStringLiteral("impreso.pdf");
    dialogos->expectPrint(true, pdf);
    boton(editor, 6)->trigger();
    QVERIFY(QFileInfo(pdf).size() > 0);

    // A refused print dialog prints nothing.
    const QString otro = m_entorno->carpetaDocumentos() + QStringLiteral("otro.pdf");
    dialogos->expectPrint(false, otro);
    item(editor, "subImprimir")->trigger();
    QVERIFY(!QFile::exists(otro));

    // Printed to a file, the user is told where; a new document proposes "Documento.pdf" in the
    // user's documents folder, never the program's.
    const QString fichero = m_entorno->carpetaDocumentos() + QStringLiteral("fichero.pdf");
    dialogos->expectPrintToFile(fichero);
    dialogos->expectMessage(platform::ui::Button::Ok, QStringLiteral("se ha impreso en el fichero '%1'").arg(fichero));
    item(editor, "subImprimir")->trigger();
    QVERIFY(QFileInfo(fichero).size() > 0);
    QCOMPARE(dialogos->printProposals().size(), 3);
    for (const QString& propuesta : dialogos->printProposals())
        QCOMPARE(propuesta, QDir(platform::ui::documentsFolder()).filePath("Documento.pdf"));

    dialogos->expectPageSetup(true);
    item(editor, "subImpresora")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
}

// A document that states its paper and margins prints on them: an A4 landscape page.
void TestEditor::imprimirConLaPaginaDelDocumento()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("apaisado.rtf");
    QVERIFY(escribirFichero(
        ruta, "{\\rtf1\\ansi\\paperw16838\\paperh11906\\margl567\\margr567\\landscape \\pard Tabla ancha\\par}"));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();

    const QString pdf = m_entorno->carpetaDocumentos() + QStringLiteral("apaisado.pdf");
    dialogos->expectPrint(true, pdf);
    item(editor, "subImprimir")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    // A print to a file would go beside the document, under its name.
    QCOMPARE(dialogos->printProposals(), QStringList {pdf});

    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(pdfinfo.waitForFinished(60000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // 297 × 210 mm in points.
    QVERIFY2(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 59[45](\\.\\d+)? pts"))
                 .match(info)
                 .hasMatch(),
             qPrintable(info));
}

void TestEditor::documentoDeOficina_data()
{
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("parrafo"); // how the paragraph that starts the same shows
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<int>("imagenes");

    QTest::newRow("lista a) bajo 1.") << "listas.rtf"
                                      << "a) Memoria descriptiva"
                                      << "Memoria descriptiva" << 0;
    QTest::newRow("lista 1.1.") << "listas.rtf"
                                << "1.2. Entrega del proyecto de ejecución"
                                << "Entrega del proyecto de ejecución" << 0;
    QTest::newRow("título sin viñeta") << "listas.rtf"
                                       << "Condiciones"
                                       << "Condiciones" << 0;
    QTest::newRow("interlineado de línea y media") << "espaciado.rtf"
                                                   << "150% Interlineado de una línea"
                                                   << "Interlineado de una línea" << 0;
    QTest::newRow("imágenes flotantes y en línea") << "imagenes.rtf"
                                                   << "Situación: la parcela"
                                                   << "Situación" << 4;
}

// A document made with the office suite opens with its lists' labels, its line spacing and its
// pictures, floating ones included.
void TestEditor::documentoDeOficina()
{
    QFETCH(QString, archivo);
    QFETCH(QString, parrafo);
    QFETCH(QString, inicio);
    QFETCH(int, imagenes);

    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDelCorpus(dialogos.service(), archivo);
    QVERIFY(editor);

    const QTextDocument* documento = editor->documento()->document();
    QString visto;
    int vistas = 0;
    for (QTextBlock bloque = documento->begin(); bloque.isValid(); bloque = bloque.next()) {
        for (auto it = bloque.begin(); !it.atEnd(); ++it)
            vistas += it.fragment().charFormat().isImageFormat() ? it.fragment().length() : 0;
        const QString texto = bloque.text().remove(QChar::ObjectReplacementCharacter);
        if (!texto.startsWith(inicio))
            continue;
        QString etiqueta;
        if (const QTextList* lista = bloque.textList())
            etiqueta = lista->itemText(bloque) + u' ';
        else if (bloque.blockFormat().lineHeightType() == QTextBlockFormat::ProportionalHeight)
            etiqueta = QString::number(bloque.blockFormat().lineHeight()) + QStringLiteral("% ");
        visto = etiqueta + texto;
    }
    QVERIFY2(visto.startsWith(parrafo), qPrintable(visto));
    QCOMPARE(vistas, imagenes);
}

// A list the office suite starts at "iii." shows "iii." and "iv." on screen, where the text layout
// alone would count "i." and "ii.": the label is drawn, as wide as its text, before the item's text.
void TestEditor::listaQueEmpiezaEnOtroNumero()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDelCorpus(dialogos.service(), QStringLiteral("listas.rtf"));
    QVERIFY(editor);
    editor->resize(900, 2000);
    QTextEdit* texto = documento(editor);

    const QTextDocument* doc = texto->document();
    QStringList etiquetas;
    for (QTextBlock bloque = doc->begin(); bloque.isValid(); bloque = bloque.next()) {
        if (bloque.text() == QStringLiteral("Mutuo acuerdo") || bloque.text() == QStringLiteral("Incumplimiento"))
            etiquetas.append(platform::rtf::ownLabel(bloque));
    }
    QCOMPARE(etiquetas, (QStringList {QStringLiteral("iii."), QStringLiteral("iv.")}));

    // What the viewport shows in front of "Mutuo acuerdo": ink as wide as "iii.", ending a space
    // before the text.
    const QTextBlock bloque = doc->find(QStringLiteral("Mutuo acuerdo")).block();
    texto->setTextCursor(QTextCursor(bloque));
    texto->ensureCursorVisible();
    QCoreApplication::processEvents();
    const QRect linea = texto->cursorRect(QTextCursor(bloque));
    const QImage imagen = texto->viewport()->grab().toImage();
    int izquierda = linea.left();
    int derecha = -1;
    for (int x = 0; x < linea.left(); ++x) {
        for (int y = linea.top(); y <= linea.bottom(); ++y) {
            if (qGray(imagen.pixel(x, y)) < 128) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
            }
        }
    }
    const QFontMetrics medidas(bloque.charFormat().font());
    QVERIFY2(derecha >= 0, "no label drawn");
    QVERIFY2(derecha - izquierda + 1 >= medidas.horizontalAdvance(QStringLiteral("iii.")) - 2,
             qPrintable(QStringLiteral("label ink %1 px wide").arg(derecha - izquierda + 1)));
}

// A floating picture of the office suite (Plano1: 4 cm wide, at the right of its paragraph) shows at
// its place over the text, and the paragraph's text starts at the margin instead of after it.
void TestEditor::imagenFlotanteEnSuSitio()
{
    ScopedDialogs dialogos;
    frmEditorRTF* editor = abrirDelCorpus(dialogos.service(), QStringLiteral("imagenes.rtf"));
    QVERIFY(editor);
    editor->resize(900, 700);
    QTextEdit* texto = documento(editor);
    QCoreApplication::processEvents();

    const QTextDocument* doc = texto->document();
    const QTextBlock parrafo = doc->find(QStringLiteral("Situaci")).block();
    QVERIFY(parrafo.isValid());
    int ancla = -1;
    for (auto it = parrafo.begin(); !it.atEnd() && ancla < 0; ++it) {
        if (it.fragment().charFormat().isImageFormat())
            ancla = it.fragment().position();
    }
    QVERIFY(ancla >= 0);
    const QRectF sitio = platform::rtf::floatingPictureRect(*doc, ancla);
    // 4 cm wide, its right edge at the right of the text area: 7370 to 9636 twips from the margin.
    QCOMPARE(qRound(sitio.width()), 151);
    QCOMPARE(qRound(sitio.left() - doc->documentMargin()), 491);

    QTextCursor primeraLetra(parrafo);
    primeraLetra.setPosition(ancla + 1);
    QVERIFY2(texto->cursorRect(primeraLetra).left() < 20, "the text is pushed by the picture");

    const QImage imagen = texto->viewport()->grab().toImage();
    const QPoint centro
        = sitio.center().toPoint() - QPoint(texto->horizontalScrollBar()->value(), texto->verticalScrollBar()->value());
    const QColor color = imagen.pixelColor(centro);
    QVERIFY2(color.blue() > color.red() + 40, qPrintable(color.name()));
}

// Far down a long document, scrolled there, the view still draws what the layout leaves to it: the
// labels of a list that starts at "iii." and a floating picture beside them.
void TestEditor::dibujoAlFinalDeDocumentoLargo()
{
    QImage azul(20, 20, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    azul.save(&png, "PNG");
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
                     "{\\*\\listtable{\\list{\\listlevel\\levelnfc2\\levelstartat3{\\leveltext \\'02\\'00.;}"
                     "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid7}}"
                     "{\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}\n";
    for (int i = 1; i <= 3000; ++i)
        rtf += "\\pard\\f0\\fs24 Cl\\'e1usula " + QByteArray::number(i) + " del contrato.\\par\n";
    // The picture 1.5 cm square, 8 cm right of the margin, at its paragraph's top.
    rtf += "\\pard\\ls1\\fi-360\\li720 Mutuo acuerdo{\\shp{\\*\\shpinst\\shpleft4536\\shptop0\\shpright5386"
           "\\shpbottom850\\shpwr3\\shpbxmargin\\shpbypara{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw20\\pich20 "
        + png.data().toHex() + "}}}}}\\par\n\\pard\\ls1\\fi-360\\li720 Incumplimiento\\par}";
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("largo.rtf");
    QVERIFY(escribirFichero(ruta, rtf));
    frmEditorRTF* editor = abrirEditor();
    editor->resize(900, 700);
    QTextEdit* texto = documento(editor);
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    texto->moveCursor(QTextCursor::End);
    texto->ensureCursorVisible();
    QCoreApplication::processEvents();
    QVERIFY(texto->verticalScrollBar()->value() > 0);

    const QTextDocument* doc = texto->document();
    const QImage imagen = texto->viewport()->grab().toImage();
    const QPoint desplazamiento(texto->horizontalScrollBar()->value(), texto->verticalScrollBar()->value());
    const QTextBlock parrafo = doc->find(QStringLiteral("Mutuo acuerdo")).block();
    int ancla = -1;
    for (auto it = parrafo.begin(); !it.atEnd() && ancla < 0; ++it) {
        if (it.fragment().charFormat().isImageFormat())
            ancla = it.fragment().position();
    }
    const QRectF sitio = platform::rtf::floatingPictureRect(*doc, ancla);
    QVERIFY(!sitio.isEmpty());
    const QColor color = imagen.pixelColor(sitio.center().toPoint() - desplazamiento);
    QVERIFY2(color.blue() > color.red() + 40, qPrintable(color.name()));

    // Ink before each item's text, where its label goes.
    for (const QString& elemento : {QStringLiteral("Mutuo acuerdo"), QStringLiteral("Incumplimiento")}) {
        const QRect linea = texto->cursorRect(QTextCursor(doc->find(elemento).block()));
        int tinta = 0;
        for (int x = 0; x < linea.left(); ++x) {
            for (int y = linea.top(); y <= linea.bottom(); ++y)
                tinta += qGray(imagen.pixel(x, y)) < 128 ? 1 : 0;
        }
        QVERIFY2(tinta > 0, qPrintable(elemento));
    }
}

void TestEditor::avisoAntesDeCambiarElArchivo_data()
{
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("otroNombre");
    QTest::addColumn<bool>("originalIntacto");

    QTest::newRow("Sí: guardar como") << int(Button::Yes) << true << true;
    QTest::newRow("No: sobre el mismo archivo") << int(Button::No) << false << false;
    QTest::newRow("Cancelar") << int(Button::Cancel) << false << true;
}

// A file with hidden text is changed by a save over itself: the editor says so once, before the
// first such save, and offers another name.
void TestEditor::avisoAntesDeCambiarElArchivo()
{
    QFETCH(int, respuesta);
    QFETCH(bool, otroNombre);
    QFETCH(bool, originalIntacto);
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("tabla.rtf");
    const QByteArray original = "{\\rtf1\\ansi \\pard Uno{\\v oculto} Fin\\par}";
    QVERIFY(escribirFichero(ruta, original));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();

    const QString otra = m_entorno->carpetaDocumentos() + QStringLiteral("copia.rtf");
    dialogos->expectMessage(Button(respuesta), QStringLiteral("texto oculto"));
    if (otroNombre)
        dialogos->expectSaveFile(otra);
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(leerFichero(ruta) == original, originalIntacto);
    QCOMPARE(QFile::exists(otra), otroNombre);

    // Asked once: a later save writes without asking, unless the first was cancelled.
    if (respuesta == int(Button::Cancel))
        dialogos->expectMessage(Button::No, QStringLiteral("texto oculto"));
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
}

// A table is kept: typed into, it is saved over its file without a warning and comes back a table.
void TestEditor::tablaEditableSeGuardaSinAviso()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("tabla.rtf");
    QVERIFY(escribirFichero(ruta, TablaHonorarios));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QTextEdit* texto = documento(editor);
    auto* tabla = qobject_cast<QTextTable*>(texto->document()->rootFrame()->childFrames().value(0));
    QVERIFY(tabla);
    texto->setTextCursor(tabla->cellAt(1, 1).lastCursorPosition());
    QTest::keyClicks(texto, QStringLiteral(",00"));

    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogos->shown().isEmpty());
    const auto leido = leerRtf(ruta);
    const QList<QTextFrame*> marcos = leido->rootFrame()->childFrames();
    QCOMPARE(marcos.size(), 1);
    const auto* guardada = qobject_cast<QTextTable*>(marcos.first());
    QVERIFY(guardada);
    QCOMPARE(guardada->rows(), 2);
    QCOMPARE(guardada->columns(), 2);
    QTextCursor celda = guardada->cellAt(1, 1).firstCursorPosition();
    celda.setPosition(guardada->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
    QCOMPARE(celda.selectedText(), QStringLiteral("1.200,00"));
}

void TestEditor::avisoEnCadaEntrada_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QStringList>("nombradas"); // what the warning names; none: no warning

    const QString cambios = QStringLiteral("cambios marcados con el control de cambios");
    const QString oculto = QStringLiteral("texto oculto");
    const struct
    {
        const char* caso;
        QByteArray cuerpo;
        QStringList nombradas;
    } casos[] = {
        {"tracked insertion", "Acuerdo {\\revised\\revauth1 nuevo} texto", {cambios}},
        {"tracked deletion", "Acuerdo {\\deleted\\revauth1 viejo} texto", {cambios}},
        {"hidden text", "Uno{\\v oculto} Fin", {oculto}},
        {"both", "Uno{\\v oculto} {\\deleted viejo} Fin", {cambios, oculto}},
        {"nothing unshown", "Uno {\\b dos} Fin", {}},
        // Text the reading could not keep is named by its words.
        {"text nested too deep",
         "Uno " + QByteArray(300, '{') + "palabras perdidas" + QByteArray(300, '}') + " Fin",
         {QStringLiteral("texto que no se ha podido leer («palabras perdidas»)")}},
        // Named by no list: found by counting what the writer would write.
        {"a part the writer would not write back",
         "{\\listtext{\\*\\zzmarca dato}1.\\tab}Uno",
         {QStringLiteral("\\zzmarca")}},
    };
    for (const auto& caso : casos) {
        for (const char* entrada : {"abrir", "lineaComandos", "otraCopia", "soltar"})
            QTest::addRow("%s, %s", caso.caso, entrada) << entrada << rtfCon(caso.cuerpo) << caso.nombradas;
    }
}

// However a file came into the editor, saving over it while it holds what the editor does not show
// as it is warns first, naming it; the default answer keeps the file as it was and saves elsewhere.
void TestEditor::avisoEnCadaEntrada()
{
    QFETCH(QString, entrada);
    QFETCH(QByteArray, original);
    QFETCH(QStringList, nombradas);

    const CarpetaDeEjecucionPropia ejecucion;
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("contrato.rtf");
    const QString otra = m_entorno->carpetaDocumentos() + QStringLiteral("contrato revisado.rtf");
    QVERIFY(escribirFichero(ruta, original));
    abrirPor(dialogos.service(), entrada, ruta);
    QVERIFY(dialogos->verifyAllConsumed());
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("contrato.rtf") + Sufijo);

    // Opened untitled, the document asks where to go: the user picks the file it came from.
    if (entrada != QLatin1String("abrir"))
        dialogos->expectSaveFile(ruta);
    if (!nombradas.isEmpty()) {
        dialogos->expectMessage(Button::Yes, QStringLiteral("El archivo ") + ruta);
        dialogos->expectSaveFile(otra);
    }
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    if (nombradas.isEmpty()) {
        QVERIFY(dialogos->shown().isEmpty());
        QCOMPARE(leerRtf(ruta)->toPlainText(), QStringLiteral("Uno dos Fin"));
        return;
    }
    QCOMPARE(dialogos->shown().size(), 1);
    const platform::ui::Message aviso = dialogos->shown().first();
    QCOMPARE(aviso.title, QStringLiteral("Aviso"));
    QCOMPARE(aviso.buttons, platform::ui::Buttons::YesNoCancel);
    QCOMPARE(aviso.defaultButton, Button::Yes);
    for (const QString& nombrada : nombradas)
        QVERIFY2(aviso.text.contains(nombrada), qPrintable(aviso.text));
    QCOMPARE(leerFichero(ruta), original);
    QVERIFY(QFile::exists(otra));
    QCOMPARE(editor->windowTitle(), QStringLiteral("contrato revisado.rtf") + Sufijo);
}

void TestEditor::avisoDelArchivoComoSeLeyo_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("nombrada"); // what the warning names; empty: no warning

    QTest::newRow("paragraphs and a page break the user deletes") << rtfCon("Uno\\par Dos\\par\\page Fin") << QString();
    QTest::newRow("a part the writer would not write back")
        << rtfCon("Uno\\par{\\listtext{\\*\\zzmarca dato}1.\\tab}Dos\\par Fin") << QStringLiteral("\\zzmarca");
}

// The warning is about the file as it was read: what the user deleted before the first save is no
// part of the file a save would lose, and what the file held that a save would not write back is
// named all the same.
void TestEditor::avisoDelArchivoComoSeLeyo()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, nombrada);
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("contrato.rtf");
    QVERIFY(escribirFichero(ruta, original));
    frmEditorRTF* editor = abrirEditor();
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    QTextEdit* texto = documento(editor);
    QTextCursor borrado(texto->document()->firstBlock().next());
    borrado.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    texto->setTextCursor(borrado);
    QTest::keyClick(texto, Qt::Key_Delete);
    QTest::keyClicks(texto, QStringLiteral("Fin"));

    if (!nombrada.isEmpty())
        dialogos->expectMessage(Button::No, nombrada);
    item(editor, "mnuArchivoGuardar")->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), nombrada.isEmpty() ? 0 : 1);
    QCOMPARE(leerRtf(ruta)->toPlainText(), QStringLiteral("Uno\nFin"));
}

void TestEditor::nombresRaros_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QByteArray>("nombre"); // the file's name as the system stores it
    QTest::addColumn<QByteArray>("vecino"); // a file that a changed name would open instead; empty: none

    const struct
    {
        const char* caso;
        QByteArray nombre;
        QByteArray vecino;
    } casos[] = {
        {"quotes inside", "a\"b\".rtf", "ab.rtf"},
        {"quoted whole", "\"carta.rtf\"", "carta.rtf"},
        {"final line break", "carta.rtf\n", "carta.rtf"},
        {"blanks around", "  carta.rtf  ", "carta.rtf"},
        {"Latin-1, not UTF-8", "a\xF1o.rtf", "a\xC3\xB1o.rtf"},
        {"bytes no encoding has", "\xFF\xFE\xC3(.rtf", {}},
        {"UTF-8", "a\xC3\xB1o 2026.rtf", {}},
    };
    for (const auto& caso : casos) {
        for (const char* entrada : {"lineaComandos", "otraCopia", "soltar"})
            QTest::addRow("%s, %s", caso.caso, entrada) << entrada << caso.nombre << caso.vecino;
    }
}

// A name from outside the program (the command line, a second start, a drop) opens the very file
// it names, whatever characters or bytes it holds.
void TestEditor::nombresRaros()
{
    QFETCH(QString, entrada);
    QFETCH(QByteArray, nombre);
    QFETCH(QByteArray, vecino);

    const CarpetaDeEjecucionPropia ejecucion;
    ScopedDialogs dialogos;
    const QByteArray carpeta = platform::files::fileNameToBytes(m_entorno->carpetaDocumentos());
    const auto crear = [&carpeta](const QByteArray& archivo, const QByteArray& contenido) {
        QFile fichero;
        const int descriptor = ::open((carpeta + archivo).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        return descriptor >= 0 && fichero.open(descriptor, QIODevice::WriteOnly, QFile::AutoCloseHandle)
            && fichero.write(contenido) == contenido.size();
    };
    // The documents' folder is removed by names it can spell: these go by their bytes.
    const auto quitar = qScopeGuard([&] {
        ::unlink((carpeta + nombre).constData());
        if (!vecino.isEmpty())
            ::unlink((carpeta + vecino).constData());
    });
    QVERIFY(crear(nombre, rtfCon("El archivo nombrado")));
    if (!vecino.isEmpty())
        QVERIFY(crear(vecino, rtfCon("Otro archivo")));

    const QString ruta = platform::files::fileNameFromBytes(carpeta + nombre);
    QCOMPARE(platform::files::fileNameToBytes(ruta), carpeta + nombre);
    abrirPor(dialogos.service(), entrada, ruta);
    QVERIFY(dialogos->verifyAllConsumed());
    frmEditorRTF* editor = frmEditorRTF::abierto();
    QVERIFY(editor);
    QCOMPARE(documento(editor)->toPlainText(), QStringLiteral("El archivo nombrado"));
    QCOMPARE(editor->windowTitle(), platform::files::fileNameFromBytes(nombre) + Sufijo);
}

// Find and replace walk through the cells of a table as through any text.

// A document that takes more than a moment to read shows how far it has got, with "Cancelar";
// cancelling leaves the file as it is and the editor with an untitled empty document.
void TestEditor::aperturaLargaSeCancela()
{
    ScopedDialogs dialogos;
    const QString ruta = m_entorno->carpetaDocumentos() + QStringLiteral("larga.rtf");
    QByteArray contenido = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}";
    for (int i = 0; i < 400000; ++i)
        contenido += "{\\*\\bkmkstart m" + QByteArray::number(i) + "}\\pard\\qj P\\'e1rrafo largo "
            + QByteArray::number(i) + "\\par\n";
    contenido += '}';
    QVERIFY(escribirFichero(ruta, contenido));
    frmEditorRTF* editor = abrirEditor();
    escribir(editor, QStringLiteral("antes"));

    QString visto;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, editor, [&] {
        for (QProgressDialog* progreso : editor->findChildren<QProgressDialog*>()) {
            if (!progreso->isVisible() || !visto.isEmpty())
                continue;
            visto = progreso->labelText();
            for (QPushButton* boton : progreso->findChildren<QPushButton*>()) {
                if (boton->text() == QLatin1String("Cancelar"))
                    boton->click();
            }
        }
    });
    vigia.start(20);
    dialogos->expectMessage(
        Button::No, QStringLiteral("El texto del archivo Sin título ha cambiado.\n\n¿Desea guardar los cambios?"));
    dialogos->expectOpenFile(ruta);
    item(editor, "mnuArchivoAbrir")->trigger();
    vigia.stop();

    QCOMPARE(visto, QStringLiteral("Abriendo larga.rtf..."));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Sin título - PLANORA BRENIX"));
    QVERIFY(!documento(editor)->toPlainText().contains(QStringLiteral("largo")));
    QVERIFY(!documento(editor)->toPlainText().contains(QStringLiteral("antes")));
    QFile leido(ruta);
    QVERIFY(leido.open(QIODevice::ReadOnly));
    QCOMPARE(leido.readAll(), contenido);
}
