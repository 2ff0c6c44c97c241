/*
 * Checks how documents and the help are opened, what the user is told when that fails, the help
 * document that the build produces, and the icon guide window. The opening tests queue a result
 * for the desktop's answer, trigger the function or menu entry, and compare the messages and the
 * requested paths. The help document is examined with the command line tools pdftotext and
 * pdfimages, which must be installed where the tests run. The menu tests build a frmMenu on the
 * session and pass it to integrarServicios() before they trigger an entry.
 */
#include "base/sesion.h"
#include "tests/shell/tst_servicios.h"

using namespace pruebasServicios;

// Documents and help.

void TestServicios::cargarPDF_data()
{
    // The columns are the desktop's answer, the warning it must lead to (empty for none) and
    // whether the log file must exist afterwards.
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("registrado");

    QTest::newRow("opened") << platform::ui::DocumentOpened << QString() << false;
    QTest::newRow("no program for PDF files") << platform::ui::DocumentNoProgram << MensajeSinPrograma << false;
    QTest::newRow("file not found") << platform::ui::DocumentNotFound << MensajeNoEncontrado << false;
    // This row and the next two pin that other refusals stay silent in cargarPDF(): no message and
    // no log. The help entry differs, since it warns on 5.
    QTest::newRow("path not found shows nothing") << 3 << QString() << false;
    QTest::newRow("access denied shows nothing") << 5 << QString() << false;
    QTest::newRow("32 shows nothing") << 32 << QString() << false;
    QTest::newRow("viewer that does not start is only logged")
        << platform::ui::DocumentProgramFailed << QString() << true;
}

// Feeds one desktop answer to modFunciones::cargarPDF() and checks its three visible effects: the
// path requested, the warning and the log.
void TestServicios::cargarPDF()
{
    QFETCH(int, resultado);
    QFETCH(QString, mensaje);
    QFETCH(bool, registrado);

    ScopedDialogs dialogos;
    const QString ruta = m_carpeta->filePath(QStringLiteral("Documentos/Incompatibilidades.pdf"));
    // Expectations are queued before the call, because the call asks for its answer while it runs.
    dialogos->expectOpenDocument(resultado, ruta);
    // Queued without a text; the text, title and icon are compared one by one below, so a failure
    // says which of them differs.
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok);
    modFunciones::cargarPDF(ruta, nullptr);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), mensaje.isEmpty() ? 0 : 1);
    if (!mensaje.isEmpty()) {
        QCOMPARE(dialogos->shown().first().text, mensaje);
        QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    }
    // A refusal of the desktop is not written to the log; a viewer that fails to start is.
    const QString log = m_carpeta->filePath(QStringLiteral("Logs/Log.txt"));
    // The mere existence of the file is what counts, so this holds only while nothing else has
    // written to the log of this folder during the row.
    QCOMPARE(QFile::exists(log), registrado);
    if (registrado) {
        QFile fichero(log);
        QVERIFY(fichero.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(fichero.readAll()).contains(QStringLiteral("Procedimiento: cargarPDF")));
    }
}

// Pairs the object name of each menu entry with the file it must open, given relative to the
// program folder.
void TestServicios::entradasDeDocumentos_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("documento");

    QTest::newRow("incompatibilities sheet") << "mnu_Incompatibilidades"
                                             << "Documentos/Incompatibilidades.pdf";
    // The number at the end of the entry's name selects the document. The valid numbers run from 0
    // to 5, and the test also asks for 6 and -1 to pin both ends.
    QTest::newRow("check list 0") << "mnu_ListaChequeo_0"
                                  << "Documentos/LC_Anteproyecto.pdf";
    QTest::newRow("check list 1") << "mnu_ListaChequeo_1"
                                  << "Documentos/LC_ProyectoBasico.pdf";
    QTest::newRow("check list 2") << "mnu_ListaChequeo_2"
                                  << "Documentos/LC_ProyectoBasicoEjecucion.pdf";
    QTest::newRow("check list 3") << "mnu_ListaChequeo_3"
                                  << "Documentos/LC_DireccionObra.pdf";
    QTest::newRow("check list 4") << "mnu_ListaChequeo_4"
                                  << "Documentos/LC_ExpedienteLegalizacion.pdf";
    QTest::newRow("check list 5") << "mnu_ListaChequeo_5"
                                  << "Documentos/LC_ProyectoDemolicion.pdf";
}

// Triggers one entry three times on the same menu, with the answers not found, no program and
// opened, to prove that a failure leaves the entry usable.
void TestServicios::entradasDeDocumentos()
{
    QFETCH(QString, entrada);
    QFETCH(QString, documento);

    m_menu = std::make_unique<frmMenu>(*m_sesion);
    integrarServicios(*m_menu);
    ScopedDialogs dialogos;

    // The documents are not part of the program: a missing one is reported, and the entry still
    // works the next time.
    dialogos->expectOpenDocument(platform::ui::DocumentNotFound);
    // Each trigger uses up what was queued just before it: first the desktop's answer, then the
    // message that follows from it.
    dialogos->expectMessage(Button::Ok, MensajeNoEncontrado);
    QVERIFY(triggerAction(m_menu.get(), entrada));
    dialogos->expectOpenDocument(platform::ui::DocumentNoProgram);
    dialogos->expectMessage(Button::Ok, MensajeSinPrograma);
    QVERIFY(triggerAction(m_menu.get(), entrada));
    dialogos->expectOpenDocument(platform::ui::DocumentOpened);
    QVERIFY(triggerAction(m_menu.get(), entrada));

    QVERIFY(dialogos->verifyAllConsumed());
    const QString ruta = m_carpeta->filePath(documento);
    // Refused requests are recorded as well, so three triggers give the same path three times.
    QCOMPARE(dialogos->openedDocuments(), QStringList({ruta, ruta, ruta}));
    // A number outside the list gives an empty path instead of another list's document.
    QCOMPARE(documentos::rutaListaChequeo(6), QString());
    QCOMPARE(documentos::rutaListaChequeo(-1), QString());
}

// Crosses three ways of asking for help with three answers, which makes nine rows, and adds two
// single rows for the remaining failures.
void TestServicios::entradaDeAyuda_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensaje");

    for (const char* como : {"menu entry", "F1", "tool button 11"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, help file missing").arg(QLatin1String(como))))
            << QString::fromLatin1(como) << platform::ui::DocumentNotFound << MensajeAyuda;
        // Trying again cannot help without a viewer: the user is told what to install, as the
        // document entries tell.
        QTest::newRow(qPrintable(QStringLiteral("%1, no program").arg(QLatin1String(como))))
            << QString::fromLatin1(como) << platform::ui::DocumentNoProgram << MensajeSinPrograma;
        QTest::newRow(qPrintable(QStringLiteral("%1, opened").arg(QLatin1String(como))))
            << QString::fromLatin1(como) << platform::ui::DocumentOpened << QString();
    }
    // cargarPDF() says nothing for this same answer; the help entry must warn, so the user is not
    // left without a reaction.
    QTest::newRow("any other failure also warns") << "menu entry" << 5 << MensajeAyuda;
    QTest::newRow("viewer that does not start warns") << "F1" << platform::ui::DocumentProgramFailed << MensajeAyuda;
}

// Asks for help by key, menu entry or tool button and checks that each way requests ayuda.pdf once
// and gives the same warnings.
void TestServicios::entradaDeAyuda()
{
    QFETCH(QString, como);
    QFETCH(int, resultado);
    QFETCH(QString, mensaje);

    m_menu = std::make_unique<frmMenu>(*m_sesion);
    integrarServicios(*m_menu);
    m_menu->show();
    m_menu->activateWindow();
    // A shortcut is handled only in the active window, so F1 sent before activation could be lost.
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));

    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(resultado, m_carpeta->filePath(QStringLiteral("ayuda.pdf")));
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    // F1 goes in as a key press to test the shortcut itself; the other two ways trigger their
    // action by object name.
    if (como == QLatin1String("F1"))
        QTest::keyClick(m_menu.get(), Qt::Key_F1);
    else
        QVERIFY(triggerAction(m_menu.get(),
                              como == QLatin1String("menu entry") ? QStringLiteral("mnu_Indice")
                                                                  : QStringLiteral("tlb_Menu_11")));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->openedDocuments().size(), 1);
    QCOMPARE(dialogos->shown().size(), mensaje.isEmpty() ? 0 : 1);
    if (!mensaje.isEmpty()) {
        QCOMPARE(dialogos->shown().first().text, mensaje);
        QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    }
}

// The build turns the user guide into the help document: a PDF whose text holds every heading of
// the guide, each page numbered and no heading left at the foot of a page, opened as a PDF from the
// program folder.
void TestServicios::documentoDeAyuda()
{
    // The macro must expand to a string literal, because QStringLiteral does not take a variable.
    QFile pdf(QStringLiteral(PLANORA_AYUDA_PDF));
    QVERIFY2(pdf.open(QIODevice::ReadOnly), PLANORA_AYUDA_PDF);
    // A PDF file starts with these five bytes, so an empty file or one of another type fails here,
    // before the tools run.
    QVERIFY(pdf.read(5) == "%PDF-");

    QProcess texto;
    texto.start(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral(PLANORA_AYUDA_PDF), QStringLiteral("-")});
    // A tool that cannot be started also makes waitForFinished() return false, so a missing
    // pdftotext fails here with this same message. The limit is 60 seconds.
    QVERIFY2(texto.waitForFinished(60000) && texto.exitCode() == 0, "pdftotext could not read the help document");
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QByteArray salida = texto.readAllStandardOutput();
    // Runs of white space become one blank, so a heading that the page layout broke over two lines
    // is still found. This swallows the form feeds between pages too, which is why the raw output
    // is kept for the page checks below.
    const QString extraido = QString::fromUtf8(salida).replace(blancos, QStringLiteral(" "));

    QFile guia(QStringLiteral(PLANORA_AYUDA_GUIA));
    QVERIFY(guia.open(QIODevice::ReadOnly | QIODevice::Text));
    // Takes headings of one to three marks: "## Uso" gives "Uso", while a line starting with four
    // marks does not match because a blank must follow the third at the latest.
    static const QRegularExpression titulo(QStringLiteral("^#{1,3} (.+)$"), QRegularExpression::MultilineOption);
    QStringList titulos;
    for (auto coincidencia = titulo.globalMatch(QString::fromUtf8(guia.readAll())); coincidencia.hasNext();)
        titulos.append(coincidencia.next().captured(1).trimmed().replace(blancos, QStringLiteral(" ")));
    // Proves that headings were found and decoded correctly; with an empty list the loop below
    // would pass without checking anything.
    QVERIFY(titulos.contains(QStringLiteral("Guía de uso de Planora")));
    for (const QString& t : std::as_const(titulos))
        QVERIFY2(extraido.contains(t), qPrintable(t));

    // Every page says its number, and none ends on a heading whose text starts on the next page.
    QStringList paginas = QString::fromUtf8(salida).split(u'\f');
    // pdftotext ends each page with a form feed, so splitting three pages gives four pieces, the
    // last one empty. Left in, it would raise the page count and make each expected footer wrong.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    // With a single page the check for headings at the foot would have nothing to examine.
    QVERIFY(paginas.size() > 1);
    for (qsizetype numero = 0; numero < paginas.size(); ++numero) {
        // The loop counts from 0 and the footer from 1: in a document of five pages the first one
        // must say "Página 1 de 5".
        const QString pie = QStringLiteral("Página %1 de %2").arg(numero + 1).arg(paginas.size());
        QStringList lineas = paginas.at(numero).split(u'\n', Qt::SkipEmptyParts);
        lineas.removeIf([](const QString& linea) { return linea.trimmed().isEmpty(); });
        // Checks and removes the footer in one step: it must be a line of its own exactly once.
        // With it gone, the last remaining line is the end of the page's own text.
        QVERIFY2(lineas.removeAll(pie) == 1, qPrintable(pie));
        // The last page has no following page that a heading could be parted from.
        if (lineas.isEmpty() || numero == paginas.size() - 1)
            continue;
        // Blank lines were removed above, so this is never empty; an empty text would count as the
        // start of every heading.
        const QString ultima = lineas.last().trimmed().replace(blancos, QStringLiteral(" "));
        // Asks whether the heading starts with the line, not the reverse, so that the first half
        // of a heading broken over two lines is caught too. A body line equal to the start of a
        // heading would also fail.
        for (const QString& t : std::as_const(titulos))
            QVERIFY2(!t.startsWith(ultima), qPrintable(pie + QStringLiteral(" ends on the heading ") + t));
    }

    // Every picture of a window the guide names is printed in it.
    guia.seek(0);
    // Going back to the start is needed because the first reading left the file at its end. The
    // count takes each "](", so the guide may hold no links besides its pictures if the comparison
    // below is to hold.
    const qsizetype nombradas = QString::fromUtf8(guia.readAll()).count(QStringLiteral("]("));
    // Keeps the comparison below from passing as 0 equals 0.
    QVERIFY(nombradas >= 7);
    QProcess imagenes;
    imagenes.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral(PLANORA_AYUDA_PDF)});
    QVERIFY2(imagenes.waitForFinished(60000) && imagenes.exitCode() == 0, "pdfimages could not read the help document");
    const QStringList filas = QString::fromUtf8(imagenes.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Matches table rows such as "1 0 image", with page, number and type. Header lines do not
    // match, and neither do rows of type smask, which hold a picture's transparency and would
    // count it twice.
    static const QRegularExpression imagen(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s"));
    // Each picture must appear in the list exactly once for the numbers to agree.
    QCOMPARE(filas.filter(imagen).size(), nombradas);

    // The desktop chooses the viewer by the file's type: the help entry's file is a PDF by name.
    QCOMPARE(QMimeDatabase().mimeTypeForFile(documentos::rutaAyuda(), QMimeDatabase::MatchExtension).name(),
             QStringLiteral("application/pdf"));
}

// The documents folder may be unknown on the machine, so an empty answer is accepted; any other
// answer must be an existing folder without a trailing slash. An unknown folder number gives an
// empty text.
void TestServicios::carpetaDocumentos()
{
    const QString carpeta = modShellBrowse::obtenerCarpetaEspecial(modShellBrowse::CarpetaDocumentos);
    if (!carpeta.isEmpty()) {
        QVERIFY(QFileInfo(carpeta).isDir());
        QVERIFY(!carpeta.endsWith(QLatin1Char('/')));
    }
    QCOMPARE(modShellBrowse::obtenerCarpetaEspecial(9999), QString());
}

void TestServicios::guiaDeIconos_data()
{
    // The columns are the size of the menu window, whether the guide fits in its client area, and
    // whether it is closed with its own button or from its frame.
    QTest::addColumn<QSize>("menu");
    QTest::addColumn<bool>("cabe");
    QTest::addColumn<bool>("conSuBoton");

    QTest::newRow("closed with its button") << QSize(1000, 800) << true << true;
    QTest::newRow("closed from its frame") << QSize(1000, 800) << true << false;
    // Centred all the same: its top left corner lies outside the client area.
    QTest::newRow("client area smaller than the guide") << QSize(420, 360) << false << true;
}

// Opens the icon guide and checks its frame and position, that it opens once, its pictures and
// texts, and that it can be closed and opened again.
void TestServicios::guiaDeIconos()
{
    QFETCH(QSize, menu);
    QFETCH(bool, cabe);
    QFETCH(bool, conSuBoton);

    m_menu = std::make_unique<frmMenu>(*m_sesion);
    integrarServicios(*m_menu);
    // Sized before the guide opens, because the guide's place and the way it is held depend on the
    // client area at that moment.
    m_menu->resize(menu);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));

    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_AyudaSimbolos")));
    QWidget* guia = m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos"));
    QVERIFY(guia);
    QCOMPARE(guia->windowTitle(), QStringLiteral("Guía rápida de iconos"));
    // The guide keeps this size in each row: it fits a window of 1000 by 800 and not one of 420 by
    // 360.
    QCOMPARE(guia->size(), QSize(567, 469));

    // Its frame offers neither minimise nor maximise, and cannot be resized unless it scrolls a
    // guide larger than the client area.
    QMdiSubWindow* marco = GestorVentanas::marcoDe(guia);
    QVERIFY(marco);
    // Equal minimum and maximum sizes mean that the user cannot resize the frame.
    if (cabe)
        QCOMPARE(marco->minimumSize(), marco->maximumSize());
    QVERIFY(!marco->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!marco->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    const QSize cliente = m_menu->gestorVentanas().area().viewport()->size();
    QCOMPARE(marco->pos(), GestorVentanas::posicionCentrada(cliente, marco->size()));
    // Wholly inside the client area; a guide larger than the area scrolls in its frame.
    QVERIFY(QRect(QPoint(), cliente).contains(marco->geometry()));
    // A guide that fits is the direct child of its frame; a larger one has a scrolling widget in
    // between.
    QCOMPARE(guia->parentWidget() == marco, cabe);

    // A second call brings the open guide forward.
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_AyudaSimbolos")));
    // The same pointer and a single subwindow show that the open guide was reused, not built a
    // second time.
    QCOMPARE(m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos")), guia);
    QCOMPARE(m_menu->gestorVentanas().area().subWindowList().size(), 1);

    // Rows 1 to 7 repeat the main tool bar's grey pictures; every picture differs from the others.
    QSet<QByteArray> distintas;
    for (int i = 0; i < 16; ++i) {
        auto* imagen = guia->findChild<QLabel*>(QStringLiteral("img_Icono_%1").arg(i));
        QVERIFY2(imagen, qPrintable(QString::number(i)));
        const QImage pintada = imagen->pixmap().toImage();
        // The last picture is the large one; the others have tool bar size.
        QCOMPARE(pintada.size(), i == 15 ? QSize(32, 32) : QSize(16, 16));
        // Pictures count from 0 and buttons from 1, so picture 0 must equal button 1 and picture 6
        // button 7.
        if (i < 7)
            QCOMPARE(pintada.convertToFormat(QImage::Format_ARGB32),
                     QImage(imagenes::boton(i + 1, false)).convertToFormat(QImage::Format_ARGB32));
        const QImage comparable = pintada.convertToFormat(QImage::Format_ARGB32);
        // The pixels are compared as raw bytes, which needs one common format. ARGB32 takes four
        // bytes a pixel and leaves no padding at the end of a row, so a picture of 16 by 16 gives
        // 1024 bytes. The byte array copies them, as the image ends with the loop step.
        distintas.insert(QByteArray(reinterpret_cast<const char*>(comparable.constBits()), comparable.sizeInBytes()));
    }
    QCOMPARE(distintas.size(), 16);

    // A label that does not exist gives an empty text, so the comparison fails instead of
    // following a null pointer.
    const auto texto = [guia](int elemento) {
        auto* label = guia->findChild<QLabel*>(QStringLiteral("lbl_TextoAyuda_%1").arg(elemento));
        return label ? label->text() : QString();
    };
    QCOMPARE(texto(9), QStringLiteral("Muestra la pantalla de gestión de proyectos (nuevo, edición y borrado)."));
    QCOMPARE(texto(4), QStringLiteral("Muestra la ayuda del programa."));
    QCOMPARE(texto(5), QStringLiteral("Cierra el programa."));
    QCOMPARE(texto(15),
             QStringLiteral("Reparte proporcionalmente el porcentaje de participación (100%) entre todos "
                            "los arquitectos del proyecto."));
    // The 95 blanks belong to the expected text; a label whose text was trimmed or simplified
    // would fail here.
    QVERIFY(texto(6).contains(QStringLiteral("incluirlo en el campo adecuado.") + QString(95, QLatin1Char(' '))
                              + QStringLiteral("En el caso de que")));
    QCOMPARE(guia->findChild<QLabel*>(QStringLiteral("lbl_TextoAyuda_6"))->font().pointSizeF(), 8.25);

    auto* cerrar = guia->findChild<QPushButton*>(QStringLiteral("cmd_Cerrar"));
    QVERIFY(cerrar);
    QCOMPARE(cerrar->text(), QStringLiteral("&Cerrar"));
    if (conSuBoton)
        QTest::mouseClick(cerrar, Qt::LeftButton);
    else
        marco->close();
    // Polls because the window may be removed only when the event loop runs again. The pointers to
    // the guide, its frame and its button must not be used after this.
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos")));

    // Closed, it loads again the next time.
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_AyudaSimbolos")));
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos")));
}
