/*
 * Drives the A5 window through its own widgets and checks what reaches the database, the viewer
 * and the screen. A test opens the window, fills boxes found by object name and prints; it then
 * reads the history table datosA4A5 or the print table A5. Expected messages are queued before the
 * action that raises them. The history starts with two rows, keys 1 and 2, so Clave > 2 picks out
 * what a test stored, and each run depends on finding that starting state.
 */
#include "tests/impresos/a4_a5/tst_impresosA4A5.h"

using namespace pruebasA4A5;

void TestImpresosA4A5::a5_idaYVuelta()
{
    ScopedDialogs dialogos;
    // Printing closes and destroys the window; the QPointer turns null by itself, which the wait
    // below relies on, where a raw pointer would dangle.
    QPointer<VentanaImpreso> ventana = testsupport::nuevoConProyecto(*m_entorno, u"A5"_s, u"1"_s);
    QVERIFY(ventana);
    control<QLineEdit>(ventana, u"txt_PlaneamientoMunicipio"_s)->setText(u" PGOU 2001 "_s);
    auto* municipio = control<MaskedDateEdit>(ventana, u"msk_FechaAprobacionMunicipio"_s);
    // The digits go in as key presses from position 0, and the mask supplies the slashes: 12042001
    // is stored as 12/04/2001.
    municipio->setFocus();
    municipio->setCursorPosition(0);
    QTest::keyClicks(municipio, u"12042001"_s);
    control<QPlainTextEdit>(ventana, u"txt_Observaciones"_s)->setPlainText(u" Ver anexo.\nSin más "_s);
    const QStringList filas {u"Par"_s, u"Ocu"_s, u"Uso"_s, u"Vol"_s, u"Alt"_s, u"Sit"_s};
    // Position in the list gives the column number: Par fills PLAN1 and PROY1, Sit fills PLAN6 and
    // PROY6. Reordering the names would break the column checks below. The third row, Uso, gets no
    // _Pro text, so PROY3 shows how an empty box is stored beside a filled PLAN3.
    for (int i = 0; i < filas.size(); ++i) {
        control<QPlainTextEdit>(ventana, u"txt_%1_Pla"_s.arg(filas.at(i)))->setPlainText(u"Plan %1"_s.arg(i + 1));
        if (i != 2)
            control<QPlainTextEdit>(ventana, u"txt_%1_Pro"_s.arg(filas.at(i)))->setPlainText(u"Proy %1 "_s.arg(i + 1));
    }
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    // The window may go only once the event loop runs, so this polls instead of checking once.
    QTRY_VERIFY(ventana.isNull());

    const Rows historico = m_entorno->baseDatos.query(u"SELECT * FROM datosA4A5 WHERE Clave > 2"_s);
    QCOMPARE(historico.size(), 1);
    const Row& fila = historico.first();
    QCOMPARE(textoDe(fila.value(u"TIPODOC"_s)), u"A5"_s);
    // Outer blanks are trimmed on storing, while the line break inside the observations further
    // down survives.
    QCOMPARE(textoDe(fila.value(u"PLAMUN"_s)), u"PGOU 2001"_s);
    QCOMPARE(textoDe(fila.value(u"FAPMUN"_s)), u"12/04/2001"_s);
    // An untouched text box is stored as an empty string, but an untouched date as Null; the two
    // must not be swapped.
    QCOMPARE(textoDe(fila.value(u"PLAPAR"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"FAPPAR"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(fila.value(u"OBS"_s)), u"Ver anexo.\nSin más"_s);
    QCOMPARE(textoDe(fila.value(u"PLAN3"_s)), u"Plan 3"_s);
    QCOMPARE(textoDe(fila.value(u"PROY3"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"PROY6"_s)), u"Proy 6"_s);
    QCOMPARE(textoDe(fila.value(u"LUGARA5"_s)), u"Villanueva de la Sierra"_s);
    QCOMPARE(textoDe(fila.value(u"LUGARVIS"_s)), u"<Null>"_s);

    // Back into the window, as stored.
    ventana = m_entorno->abrir(u"A5"_s, fila.value(u"Clave"_s).toInt());
    QVERIFY(ventana);
    QCOMPARE(control<QLineEdit>(ventana, u"txt_PlaneamientoMunicipio"_s)->text(), u"PGOU 2001"_s);
    QCOMPARE(control<MaskedDateEdit>(ventana, u"msk_FechaAprobacionMunicipio"_s)->maskedText(), u"12/04/2001"_s);
    QCOMPARE(control<MaskedDateEdit>(ventana, u"msk_FechaAprobacionParcela"_s)->maskedText(), MaskedDateEdit::Blank);
    QCOMPARE(control<QPlainTextEdit>(ventana, u"txt_Sit_Pro"_s)->toPlainText(), u"Proy 6"_s);
    QCOMPARE(control<QPlainTextEdit>(ventana, u"txt_Uso_Pro"_s)->toPlainText(), QString());
    QVERIFY(procedimiento::cerrarVentana(ventana));
    // No dialog at all, not even on closing: loading a stored form must not count as a change to
    // be saved.
    QCOMPARE(dialogos->shown().size(), 0);
}

// An empty list of values means that no row may reach the A5 table. Within a list, <Null> and an
// empty string are different expectations.
void TestImpresosA4A5::a5_filaImpresion_data()
{
    QTest::addColumn<QString>("proyecto");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("avisos");
    // PRYNOM, PRYDOM, CLIMUN, CLIPRO, CLINOM, ARQ1NOM
    QTest::newRow("a client, architects joined")
        << u"1"_s << QStringList {u"Vivienda unifamiliar"_s, u"C/ Alta 1"_s, u"Toledo"_s, u"Toledo"_s,
                                  u"Promociones Sur SA"_s,   u"Ana Gil"_s}
        << QStringList();
    // The address keeps its outer blanks, since project data is copied as it stands, unlike text
    // typed in the window. Losing the client empties only the name; the town and province are
    // still filled.
    QTest::newRow("the own company alone, a client gone")
        << u"2"_s << QStringList {u"Nave industrial"_s, u" Polígono 3 "_s, u"Cuenca"_s,
                                  u"Cuenca"_s,          u"<Null>"_s,       u"Arquitectos Asociados SLP"_s}
        << QStringList();
    // The warning does not stop the print: the row is still written, with an empty architect's
    // name.
    QTest::newRow("the own company's record gone")
        << u"3"_s << QStringList {u"Local comercial"_s, u"<Null>"_s, u"Ávila"_s, QString(), u"<Null>"_s, QString()}
        << QStringList {u"No se han podido cargar los datos de la sociedad"_s};
    QTest::newRow("no architects, Null places")
        << u"4"_s << QStringList {u"Sin arquitectos"_s, u"<Null>"_s, QString(), QString(), u"<Null>"_s, QString()}
        << QStringList();
    QTest::newRow("the project gone, nothing stored") << u"9"_s << QStringList() << QStringList {ProyectoDesaparecido};
}

void TestImpresosA4A5::a5_filaImpresion()
{
    QFETCH(QString, proyecto);
    QFETCH(QStringList, valores);
    QFETCH(QStringList, avisos);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = testsupport::nuevoConProyecto(*m_entorno, u"A5"_s, proyecto);
    QVERIFY(ventana);
    for (const QString& aviso : avisos)
        dialogos->expectMessage(Button::Ok, aviso);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows filas = m_entorno->baseDatos.query(u"SELECT * FROM A5"_s);
    // One print row or none, never leftovers from an earlier data row.
    QCOMPARE(filas.size(), valores.isEmpty() ? 0 : 1);
    // A project gone stores and prints nothing; otherwise the history row is stored.
    const bool desaparecido = avisos.contains(ProyectoDesaparecido);
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA4A5 WHERE Clave > 2"_s).size(), desaparecido ? 0 : 1);
    QCOMPARE(frmVisorCrystal::abierto(m_entorno->sesion) != nullptr, !desaparecido);
    // Without a print row, first() below would be called on an empty list.
    if (valores.isEmpty())
        return;
    QStringList obtenidos;
    // Same order as the values in the data table, because the lists are compared position by
    // position.
    for (const QString& columna : {u"PRYNOM"_s, u"PRYDOM"_s, u"CLIMUN"_s, u"CLIPRO"_s, u"CLINOM"_s, u"ARQ1NOM"_s})
        obtenidos.append(textoDe(filas.first().value(columna)));
    QCOMPARE(obtenidos, valores);
    QCOMPARE(textoDe(filas.first().value(u"FAPMUN"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(filas.first().value(u"PLAN1"_s)), QString());
    QCOMPARE(textoDe(filas.first().value(u"LUGAR"_s)), u"Villanueva de la Sierra"_s);
}

// The rows also pin down which check comes first and whether a failure changes the page: a missing
// project or place brings the first page forward, a wrong date leaves the second one showing.
void TestImpresosA4A5::a5_validacion_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("municipio");
    QTest::addColumn<QString>("parcela");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<int>("pagina");
    // The window is showing its second page when the print is pressed.
    QTest::newRow("no project brings the first page")
        << QString() << QString() << QString() << u"Toledo"_s << u"Por favor, seleccione un proyecto"_s
        << u"txt_Proyecto"_s << 0;
    QTest::newRow("a half-typed date leaves the page")
        << u"1"_s << u"1204"_s << QString() << u"Toledo"_s << FechaIncompleta << u"msk_FechaAprobacionMunicipio"_s << 1;
    // 30 February 2001 is outside a 28-day month. The place is empty too, yet the date's message
    // is the one expected, so dates are checked before the place.
    QTest::newRow("the plot's date after the municipality's")
        << u"1"_s << u"12042001"_s << u"30022001"_s << QString()
        << u"El día del mes no es válido. Inserte un día entre 1 y 28"_s << u"msk_FechaAprobacionParcela"_s << 1;
    // A place made only of blanks counts as missing.
    QTest::newRow("no place brings the first page")
        << u"1"_s << QString() << QString() << u" "_s
        << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s << u"txt_Lugar"_s << 0;
}

void TestImpresosA4A5::a5_validacion()
{
    QFETCH(QString, codigo);
    QFETCH(QString, municipio);
    QFETCH(QString, parcela);
    QFETCH(QString, lugar);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QFETCH(int, pagina);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(u"A5"_s);
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, codigo);
    ventana->pieImpreso()->txt_Lugar->setText(lugar);
    // An empty text sends no keys, so that date stays blank and raises no complaint.
    for (const auto& [nombre, texto] : {std::pair {u"msk_FechaAprobacionMunicipio"_s, municipio},
                                        std::pair {u"msk_FechaAprobacionParcela"_s, parcela}}) {
        auto* caja = control<MaskedDateEdit>(ventana, nombre);
        caja->setFocus();
        caja->setCursorPosition(0);
        QTest::keyClicks(caja, texto);
    }
    // Starting from the second page makes a jump to the first visible.
    auto* paginas = control<QTabWidget>(ventana, u"mst_1"_s);
    paginas->setCurrentIndex(1);
    dialogos->expectMessage(Button::Ok, mensaje);
    imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    // Must be read before the test itself switches to the first page to look at the focus.
    QCOMPARE(paginas->currentIndex(), pagina);
    // A box on the page out of view takes the focus when its page is shown.
    paginas->setCurrentIndex(0);
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    // Still the two starting rows: a rejected print stores nothing.
    QCOMPARE(m_entorno->baseDatos.query(u"SELECT * FROM datosA4A5"_s).size(), 2);
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresosA4A5::a5_limites_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<int>("limite");
    QTest::newRow("planning of the municipality") << u"txt_PlaneamientoMunicipio"_s << u"PLAMUN"_s << 40;
    QTest::newRow("observations") << u"txt_Observaciones"_s << u"OBS"_s << 250;
    // Vol is the fourth row of conditions, hence PROY4.
    QTest::newRow("a condition") << u"txt_Vol_Pro"_s << u"PROY4"_s << 100;
}

// A longer stored text shows whole, its box's limit widened to it; typing and pasting stop at that
// limit.
void TestImpresosA4A5::a5_limites()
{
    QFETCH(QString, campo);
    QFETCH(QString, columna);
    QFETCH(int, limite);
    // Written straight to the table, since the window itself would not accept a text this long.
    // For PLAMUN the limit of 40 gives 49 characters.
    m_entorno->baseDatos.run(
        u"UPDATE datosA4A5 SET %1 = '%2' WHERE Clave = 2"_s.arg(columna, QString(limite + 9, u'z')));
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrir(u"A5"_s, 2);
    QVERIFY(ventana);
    QWidget* caja = control<QWidget>(ventana, campo);
    // The box may be a QLineEdit or a QPlainTextEdit, which share no text accessor, so the type is
    // resolved at each read.
    const auto texto = [caja] {
        if (auto* linea = qobject_cast<QLineEdit*>(caja))
            return linea->text();
        return qobject_cast<QPlainTextEdit*>(caja)->toPlainText();
    };
    QCOMPARE(texto(), QString(limite + 9, u'z'));
    // The widened limit must outlast clearing the box: with 40, typing 52 characters has to leave
    // 49, not 40.
    const int ampliado = limite + 9;
    if (auto* linea = qobject_cast<QLineEdit*>(caja))
        linea->clear();
    else
        qobject_cast<QPlainTextEdit*>(caja)->clear();
    // The box's page has to be showing before it can take the focus and the keys; the _Pro boxes
    // are on the second page.
    qobject_cast<QTabWidget*>(control<QTabWidget>(ventana, u"mst_1"_s))
        ->setCurrentIndex(campo.endsWith(u"_Pro"_s) ? 1 : 0);
    caja->setFocus();
    QTest::keyClicks(caja, QString(ampliado + 3, u'a'));
    QCOMPARE(texto(), QString(ampliado, u'a'));
    if (auto* linea = qobject_cast<QLineEdit*>(caja))
        linea->clear();
    else
        qobject_cast<QPlainTextEdit*>(caja)->clear();
    // Pasting inserts the text in one go rather than key by key, so the limit is tested again. The
    // different letter keeps typed text left behind from passing as pasted.
    QGuiApplication::clipboard()->setText(QString(ampliado + 3, u'b'));
    QTest::keySequence(caja, QKeySequence::Paste);
    QCOMPARE(texto(), QString(ampliado, u'b'));
    cerrarSinGuardar(dialogos, ventana);
}
