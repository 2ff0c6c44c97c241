/*
 * Drives the fee invoice window through printing, closing with a save and deleting from the list,
 * then compares the database with what should have been stored. Most tests follow one path: load
 * facturas.sql, open invoice 3 from its list, alter the window or the tables, queue the expected
 * message answers, act, and read the tables back. The invoice row is in datosB1B3B4, its fee lines
 * in Detalle_Factura_Honorarios and the print row in B1B3B4. Answers have to be queued before the
 * action, because the messages come up while it runs.
 */
#include "tests/impresos/fees/tst_facturaHonorarios.h"
#include "tests/support/clavesLista.h"

using namespace pruebasFactura;

// Each row pairs the insert to be refused with the procedure named in the first message. disparo
// is pasted after "BEFORE" in a CREATE TRIGGER statement, so it must read as an event and a table,
// such as "INSERT ON B1B3B4".
void TestFacturaHonorarios::falloAlImprimir_deshaceLasTresTablas_data()
{
    QTest::addColumn<ModoVentana>("modo");
    QTest::addColumn<QString>("disparo");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("new, print row refused") << ModoVentana::Alta << u"INSERT ON B1B3B4"_s << u"guardarDatosTemporal"_s;
    QTest::newRow("new, a line refused") << ModoVentana::Alta << u"INSERT ON Detalle_Factura_Honorarios"_s
                                         << u"guardarDatosHistorico"_s;
    QTest::newRow("stored, print row refused")
        << ModoVentana::Modificar << u"INSERT ON B1B3B4"_s << u"guardarDatosTemporal"_s;
    QTest::newRow("stored, a line refused")
        << ModoVentana::Modificar << u"INSERT ON Detalle_Factura_Honorarios"_s << u"guardarDatosHistorico"_s;
}

// A print writes to three tables, and a refusal in one must leave all three as they were. The test
// snapshots them, makes SQLite refuse one insert, prints, and compares.
void TestFacturaHonorarios::falloAlImprimir_deshaceLasTresTablas()
{
    QFETCH(ModoVentana, modo);
    QFETCH(QString, disparo);
    QFETCH(QString, procedimiento);
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    // An earlier print row gives the rollback something to restore: a print that replaced this row
    // and was not undone would leave the table empty or with another NUMFAC.
    m_entorno->ejecutar(u"INSERT INTO B1B3B4 (NUMFAC) VALUES ('Anterior')"_s);
    const Rows antes = m_entorno->consultar(u"SELECT * FROM datosB1B3B4 ORDER BY Clave"_s);
    const Rows lineasAntes = m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios ORDER BY Id"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana;
    if (modo == ModoVentana::Alta) {
        ventana = nuevaRellena();
    } else {
        ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
        QVERIFY(ventana);
        anadirLinea(ventana, u"Visita"_s, u"10"_s);
    }
    QVERIFY(ventana);
    // The trigger comes after the window is filled and the snapshots are taken, so it meets the
    // print's own inserts. RAISE(ABORT) makes the insert fail with the text 'fila rechazada'.
    m_entorno->ejecutar(
        u"CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(disparo));
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());

    const Rows despues = m_entorno->consultar(u"SELECT * FROM datosB1B3B4 ORDER BY Clave"_s);
    // The sizes are compared first because QCOMPARE leaves the test on a mismatch, which keeps
    // at(i) below within the rows of despues.
    QCOMPARE(despues.size(), antes.size());
    for (qsizetype i = 0; i < antes.size(); ++i)
        QCOMPARE(despues.at(i).text(u"ARQNOM"_s), antes.at(i).text(u"ARQNOM"_s));
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios"_s).size(), lineasAntes.size());
    const Rows impresion = m_entorno->consultar(u"SELECT NUMFAC FROM B1B3B4"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"NUMFAC"_s), u"Anterior"_s);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    // After the failed print the same window is still the open invoice, so what was typed can be
    // printed again.
    QCOMPARE(facturaAbierta(), ventana.data());
    // The trigger belongs to the database, not to the window, so it would go on refusing inserts
    // until it is dropped.
    m_entorno->ejecutar(u"DROP TRIGGER rechazo"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// A save made while closing fails on a fee line: the closing must be called off, the window kept
// and the stored invoice left whole.
void TestFacturaHonorarios::falloAlGuardarAlCerrar_quedaAbierta()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    anadirLinea(ventana, u"Visita"_s, u"10"_s);
    // The WHEN clause refuses just the line added above. The invoice's own two lines may go in, so
    // the save can fail with part of its work done, which is the case the rollback has to cover.
    m_entorno->ejecutar(u"CREATE TRIGGER rechazo BEFORE INSERT ON Detalle_Factura_Honorarios "
                        "WHEN NEW.Concepto = 'Visita' BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s);
    // The order matters: Yes to the question about saving, then the database's own text, then the
    // general failure message.
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"fila rechazada"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    // Nothing half-written: the row and its two lines as they were.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3"_s).size(), 2);
    // 1500.5 is the amount from before the 10 was added. A save that kept the invoice row and lost
    // the lines would show 1510.5 here.
    QCOMPARE(m_entorno->consultar(u"SELECT IMPORTE FROM datosB1B3B4 WHERE Clave = 3"_s)
                 .first()
                 .value(u"IMPORTE"_s)
                 .toDouble(),
             1500.5);
    QVERIFY(ventana);
    m_entorno->ejecutar(u"DROP TRIGGER rechazo"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// ajeno is the SQL run as the other workstation; numero and lineas are what invoice 3 must hold in
// the tables afterwards. The stored number is F-12 and the window types a 1 after it, so F-121
// means the window's version was stored and F-12 that it was not.
void TestFacturaHonorarios::otroPuesto_facturaYLineas_data()
{
    QTest::addColumn<bool>("imprimir");
    QTest::addColumn<QString>("ajeno");
    // The answer to the question about the other's change; None when it is not asked.
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("lineas");
    const QString anadida
        = u"INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (3, 'Visita', 5)"_s;
    const QStringList propias {u"Proyecto básico"_s, u"Dirección de obra"_s};

    QTest::newRow("closing, a line added elsewhere, Sí: the window's lines replace them")
        << false << anadida << Button::Yes << u"F-121"_s << propias;
    QTest::newRow("closing, a line added elsewhere, No: nothing stored")
        << false << anadida << Button::No << u"F-12"_s << (propias + QStringList {u"Visita"_s});
    QTest::newRow("print, a line's amount changed elsewhere, Sí")
        << true << u"UPDATE Detalle_Factura_Honorarios SET Importe = 1 WHERE Concepto = 'Proyecto básico'"_s
        << Button::Yes << u"F-121"_s << propias;
    QTest::newRow("print, the invoice changed elsewhere, No: nothing written")
        << true << u"UPDATE datosB1B3B4 SET REGCLI = 'R-8' WHERE Clave = 3"_s << Button::No << u"F-12"_s << propias;
    // The DELETE takes the invoice row alone, so its two fee lines are still expected, while the
    // empty numero stands for the missing row.
    QTest::newRow("closing, the invoice deleted elsewhere: not found, the window stays open")
        << false << u"DELETE FROM datosB1B3B4 WHERE Clave = 3"_s << Button::None << QString() << propias;
    // Here the other workstation changes invoice 4, so a check that looked at the whole table
    // instead of the open invoice would ask a question and fail this row.
    QTest::newRow("an unchanged invoice next to a changed one asks nothing")
        << true << u"UPDATE datosB1B3B4 SET REGCLI = 'R-8' WHERE Clave = 4"_s << Button::None << u"F-121"_s << propias;
}

// Another workstation changes the open invoice or its lines: the store asks before it overwrites
// that change; one that deleted it leaves the window open with what was typed.
void TestFacturaHonorarios::otroPuesto_facturaYLineas()
{
    QFETCH(bool, imprimir);
    QFETCH(QString, ajeno);
    QFETCH(Button, respuesta);
    QFETCH(QString, numero);
    QFETCH(QStringList, lineas);
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    // Typing gives the window an unsaved change, and the other workstation's statement runs after
    // it. The window therefore still holds the values read before that change, which is what the
    // store has to notice.
    pulsarTeclas(ventana->txt_NumFactura, u"1"_s);
    m_entorno->ejecutar(ajeno);

    // None has two meanings in the data: when closing, the invoice was deleted; when printing,
    // nothing about this invoice changed. Only the first brings the not-found message.
    const bool borrada = !imprimir && respuesta == Button::None;
    if (!imprimir)
        dialogos->expectMessage(Button::Yes, Pregunta);
    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta, CambiosAjenos);
    if (borrada)
        dialogos->expectMessage(Button::Ok, NoHallado);
    if (imprimir)
        ventana->tlb_BotoneraImprimir_ButtonClick();
    else
        QCOMPARE(procedimiento::cerrarVentana(ventana), respuesta == Button::Yes);
    QVERIFY(dialogos->verifyAllConsumed());

    const Rows factura = m_entorno->consultar(u"SELECT NUMFAC FROM datosB1B3B4 WHERE Clave = 3"_s);
    // The deleted invoice gives no row, and first() needs one, so an empty result is turned into
    // the empty string the data row expects.
    QCOMPARE(factura.isEmpty() ? QString() : factura.first().text(u"NUMFAC"_s), numero);
    QStringList conceptos;
    for (const Row& linea :
         m_entorno->consultar(u"SELECT Concepto FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3 ORDER BY Id"_s))
        conceptos.append(linea.text(u"Concepto"_s));
    QCOMPARE(conceptos, lineas);
    // A print goes through unless the question was answered No. It then leaves one print row and
    // an open viewer; in the other cases there must be neither.
    const bool impreso = imprimir && respuesta != Button::No;
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM B1B3B4"_s).size(), impreso ? 1 : 0);
    QCOMPARE(frmVisorCrystal::abierto(m_entorno->sesion) != nullptr, impreso);
    if (!imprimir && respuesta == Button::Yes) {
        // The window may be destroyed later, from the event loop. QTRY_VERIFY keeps the loop
        // running until the QPointer turns null, where a plain check could come too early.
        QTRY_VERIFY(!ventana);
        return;
    }
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_NumFactura->text(), u"F-121"_s);
    if (impreso) {
        // The invoice and its rewritten lines as this window stored them: printing again asks nothing.
        ventana->tlb_BotoneraImprimir_ButtonClick();
        QVERIFY(dialogos->verifyAllConsumed());
        // No answer is queued for this closing: the print has stored everything typed, so there is
        // nothing left to ask about.
        QVERIFY(procedimiento::cerrarVentana(ventana));
        QTRY_VERIFY(!ventana);
        return;
    }
    cerrarSinGuardar(dialogos, ventana);
    QVERIFY(dialogos->verifyAllConsumed());
}

// Tells a database Null from an empty text: textoDe gives "<Null>" for the first and an empty
// string for the second. Data with no source must be stored as Null, while a box left empty must
// be stored as ''.
void TestFacturaHonorarios::filas_nulosYVacios()
{
    // Issuer with a Null first name, project 3 whose client has no row; no tax office: both
    // stores warn and go on.
    m_entorno->ejecutar(u"DELETE FROM Config; INSERT INTO Config (IVA, IRPF) VALUES (NULL, NULL)"_s);
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    // Both rates in Config are Null at this point, yet the caption shows 15 %, the rate used when
    // none is stored.
    QCOMPARE(ventana->findChild<QLabel*>(u"lbl_Titulo_7"_s)->text(), u"RETENCIÓN I.R.P.F. (*) (15 %) *"_s);
    elegir(ventana->img_Buscar.at(0), u"K3"_s);
    elegir(ventana->img_Buscar.at(1), u"K2"_s);
    anadirLinea(ventana, u"Estudio"_s, u"100"_s);
    ventana->pieImpreso()->txt_Lugar->setText(u"Toledo"_s);
    ventana->txt_TotalAbonado_Texto->clear();
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    const Row fila = m_entorno->consultar(u"SELECT * FROM datosB1B3B4"_s).first();
    // With a Null first name the full name is the surname alone, with no blank before it.
    QCOMPARE(fila.text(u"ARQNOM"_s), u"Ruiz"_s);
    QCOMPARE(textoDe(fila.value(u"ARQNIF"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(fila.value(u"AgenciaTributaria"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(fila.value(u"NUMFAC"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"TXTABON"_s)), QString());
    const Row impresion = m_entorno->consultar(u"SELECT * FROM B1B3B4"_s).first();
    QCOMPARE(textoDe(impresion.value(u"CLINOM"_s)), u"<Null>"_s);
    QCOMPARE(impresion.text(u"ARQ1NOM"_s), u"Ruiz"_s);
}

// Deleting an invoice from the list must take its fee lines with it and leave those of other
// invoices.
void TestFacturaHonorarios::borrarDesdeLaLista_borraLasLineas()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    ScopedDialogs dialogos;
    QVERIFY(testsupport::triggerAction(&m_entorno->menu(), u"mnu_B1"_s));
    frmBuscar* lista = m_entorno->lista();
    QVERIFY(lista);
    const int fila = testsupport::posicionDeClave(lista->modelo(), u"K3"_s);
    QVERIFY(fila >= 0);
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    dialogos->expectMessage(Button::Yes, u"¿Está seguro de eliminar el impreso seleccionado?"_s);
    dialogos->expectMessage(Button::Ok, u"Operación de borrado realizada correctamente"_s);
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosB1B3B4 WHERE Clave = 3"_s).size(), 0);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3"_s).size(), 0);
    // Invoice 4 keeps its line, which shows that the delete is limited to the chosen invoice and
    // does not empty the table.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM Detalle_Factura_Honorarios WHERE Id_Factura = 4"_s).size(), 1);
}

// An empty caja sends the test to the fee line table instead of the invoice row. Amounts are read
// the Spanish way, with a comma for decimals, so "1,234.50" is not one. "240,08" would read well
// as text and is refused here because it is stored as bytes.
void TestFacturaHonorarios::importeIlegible_seConservaYNoSeImprime_data()
{
    QTest::addColumn<QString>("columna"); // of invoice 3, or of its first fee line ("Importe")
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<QString>("caja"); // the box that shows it; empty: the fee line's amount
    QTest::addColumn<QString>("titulo"); // the caption the print's refusal names the box by

    QTest::newRow("fees under English settings")
        << u"IMPORTE"_s << QVariant(u"1,234.50"_s) << u"txt_TotalHonorarios"_s << u"TOTAL HONORARIOS"_s;
    QTest::newRow("a total that is no number")
        << u"TOTAL"_s << QVariant(u"x"_s) << u"txt_TotalFactura"_s << u"TOTAL FACTURA"_s;
    QTest::newRow("a date as the total paid")
        << u"EURABON"_s << QVariant(u"31/02/2008"_s) << u"txt_TotalAbonado"_s << u"TOTAL ABONADO"_s;
    QTest::newRow("a withholding of 30 digits")
        << u"IRPF"_s << QVariant(u"123456789012345678901234567890"_s) << u"txt_Irpf"_s << u"RETENCIÓN I.R.P.F."_s;
    QTest::newRow("a VAT as bytes") << u"IVA"_s << QVariant(QByteArray("240,08")) << u"txt_Iva"_s << u"I.V.A."_s;
    QTest::newRow("a fee line under English settings")
        << u"Importe"_s << QVariant(u"1,234.50"_s) << QString() << QString();
}

// A stored amount that reads as no amount (another program's, a migrated database's): shown as
// stored, written back unchanged by a save of something else, and refused by a print, which stores
// and prints nothing.
void TestFacturaHonorarios::importeIlegible_seConservaYNoSeImprime()
{
    QFETCH(QString, columna);
    QFETCH(QVariant, guardado);
    QFETCH(QString, caja);
    QFETCH(QString, titulo);
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    const bool enLinea = caja.isEmpty();
    const QString tabla = enLinea ? u"Detalle_Factura_Honorarios"_s : u"datosB1B3B4"_s;
    // The first line is looked up again at each use, so it is still found if a save rewrites the
    // lines under new Ids. It is also row 0 of the window's list.
    const QString donde
        = enLinea ? u"Id = (SELECT MIN(Id) FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3)"_s : u"Clave = 3"_s;
    // Table and column names cannot be bound, so they go in as text. The value is bound, which
    // keeps its type: a QByteArray arrives as a blob.
    m_entorno->ejecutar(u"UPDATE %1 SET %2 = :Valor WHERE %3"_s.arg(tabla, columna, donde), {{u":Valor"_s, guardado}});
    // Returns the text and SQLite's type of the stored value. The type shows a rewrite that keeps
    // the characters, such as a blob turned into text. It is read back rather than taken from
    // guardado because a column's affinity may convert what is bound.
    const auto almacenado = [&] {
        const Row fila
            = m_entorno->consultar(u"SELECT %2 AS v, typeof(%2) AS t FROM %1 WHERE %3"_s.arg(tabla, columna, donde))
                  .first();
        return QStringList {fila.text(u"v"_s), fila.text(u"t"_s)};
    };
    const QStringList antes = almacenado();
    const QStringList tablas {u"SELECT * FROM datosB1B3B4 ORDER BY Clave"_s,
                              u"SELECT * FROM Detalle_Factura_Honorarios ORDER BY Id"_s, u"SELECT * FROM B1B3B4"_s};
    const QStringList filasAntes = volcado(tablas);

    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    const QString mostrado = enLinea ? celda(ventana, 0, 1) : ventana->findChild<QLineEdit*>(caja)->text();
    QCOMPARE(mostrado, antes.first());
    // Showing an unreadable amount must not count as a change, or a window merely opened would ask
    // to be saved.
    QVERIFY(!ventana->PreguntarGuardarCambios());

    // A computed box is named and its text selected; a fee line is selected in the list.
    const QString mensaje = enLinea
        ? u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s
        : u"Formato numérico no válido en %1.\r\nPor favor, revise el valor proporcionado"_s.arg(titulo);
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    if (enLinea) {
        QCOMPARE(ventana->fra_2->lvw_Concepto->currentIndex().row(), 0);
    } else {
        const QLineEdit* rechazada = ventana->findChild<QLineEdit*>(caja);
        // The selected text equals the whole stored value, so typing replaces all of it.
        QCOMPARE(rechazada->selectedText(), antes.first());
        QCOMPARE(ventana->focusWidget(), rechazada);
    }
    QCOMPARE(volcado(tablas), filasAntes);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));

    // A save of the footer date alone writes the stored value back as it was.
    ventana->pieImpreso()->txt_Fecha->setText(u"1 de abril de 2008"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(u"SELECT FECHA FROM datosB1B3B4 WHERE Clave = 3"_s).first().text(u"FECHA"_s),
             u"1 de abril de 2008"_s);
    QCOMPARE(almacenado(), antes);
    QCOMPARE(m_entorno->consultar(u"SELECT Id FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3"_s).size(), 2);
}

// An invoice kept from earlier years whose fee line and fees read as no amount: a line added works
// the amounts out from the readable lines alone, so the closing's save refuses them as the print
// does, with the unreadable line selected and the window open with what was typed; nothing is
// stored. Mending that line's amount lets the invoice be saved with amounts from every line.
void TestFacturaHonorarios::importeIlegible_unaLineaAnadidaNoGuardaCifrasDeParte()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    // The invoice's fees and its first line are both made unreadable. The second line still reads,
    // as 300.5, so a sum of part of the lines is possible and has to be kept out of the tables.
    m_entorno->ejecutar(u"UPDATE datosB1B3B4 SET IMPORTE = '1,234.50' WHERE Clave = 3"_s);
    m_entorno->ejecutar(u"UPDATE Detalle_Factura_Honorarios SET Importe = '1,234.50' "
                        "WHERE Id = (SELECT MIN(Id) FROM Detalle_Factura_Honorarios WHERE Id_Factura = 3)"_s);
    const QStringList tablas {u"SELECT * FROM datosB1B3B4 ORDER BY Clave"_s,
                              u"SELECT * FROM Detalle_Factura_Honorarios ORDER BY Id"_s};
    const QStringList antes = volcado(tablas);

    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    anadirLinea(ventana, u"Nueva"_s, u"100"_s);
    const int lineas = ventana->fra_2->lineas().cuenta();
    // The last line is selected on purpose: finding row 0 selected later then proves that the
    // refusal moved the selection to the unreadable line.
    seleccionar(ventana, lineas - 1);

    const QString noNumerico = u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s;
    // Closing comes first, then printing. The second pass is possible only because the refused
    // closing leaves the window open, and each pass must find the tables and lines untouched.
    for (const bool imprimir : {false, true}) {
        if (imprimir) {
            dialogos->expectMessage(Button::Ok, noNumerico);
            ventana->tlb_BotoneraImprimir_ButtonClick();
        } else {
            dialogos->expectMessage(Button::Yes, Pregunta);
            dialogos->expectMessage(Button::Ok, noNumerico);
            QVERIFY(!procedimiento::cerrarVentana(ventana));
        }
        QVERIFY(dialogos->verifyAllConsumed());
        QVERIFY(ventana);
        QCOMPARE(ventana->fra_2->lvw_Concepto->currentIndex().row(), 0);
        QCOMPARE(ventana->fra_2->lineas().cuenta(), lineas);
        QCOMPARE(celda(ventana, 0, 1), u"1,234.50"_s);
        QCOMPARE(volcado(tablas), antes);
    }

    // The unreadable line mended: every amount comes from every line, and the save stores them.
    seleccionar(ventana, 0);
    QTest::mouseClick(ventana->fra_2->cmd_Editar, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    QVERIFY(dialogo);
    dialogo->txt_Importe->setFocus();
    dialogo->txt_Importe->clear();
    pulsarTeclas(dialogo->txt_Importe, u"1234,5"_s);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    // 1234.5 + 300.5 + 100 = 1635. Without the mended line the sum would be 400.5.
    QCOMPARE(ventana->txt_TotalHonorarios->text(), u"1.635,00"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    const Row fila
        = m_entorno->consultar(u"SELECT IMPORTE, typeof(IMPORTE) AS t FROM datosB1B3B4 WHERE Clave = 3"_s).first();
    QCOMPARE(fila.value(u"IMPORTE"_s).toDouble(), 1635.0);
    // The type matters as well as the figure: the column held the text '1,234.50' and must now
    // hold a number.
    QCOMPARE(fila.text(u"t"_s), u"real"_s);
}

// A fee line changed gives every amount from the lines again: the stored values kept until then are
// replaced and the invoice prints.
void TestFacturaHonorarios::importeIlegible_lasLineasLoSustituyen()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    // Only the invoice's computed amounts are spoiled. Its fee lines still read, so unlike in the
    // test above a recalculation covers all of them.
    m_entorno->ejecutar(u"UPDATE datosB1B3B4 SET TOTAL = 'x', IRPF = 'y' WHERE Clave = 3"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_TotalFactura->text(), u"x"_s);
    QCOMPARE(ventana->txt_Irpf->text(), u"y"_s);
    QVERIFY(!ventana->chk_Retencion->isChecked());
    anadirLinea(ventana, u"Visita"_s, u"100"_s);
    // The fees are now 1500.5 + 100 = 1600.5. With 16 % VAT, 256.08, the total is 1856.58. The
    // withholding, 15 % or 240.075, shows as 240,08 but is not taken off, as its box is unchecked.
    QCOMPARE(ventana->txt_TotalFactura->text(), u"1.856,58"_s);
    QCOMPARE(ventana->txt_Irpf->text(), u"240,08"_s);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    const Row fila
        = m_entorno->consultar(u"SELECT TOTAL, IRPF, typeof(TOTAL) AS t FROM datosB1B3B4 WHERE Clave = 3"_s).first();
    QCOMPARE(fila.value(u"TOTAL"_s).toDouble(), 1856.58);
    QCOMPARE(fila.value(u"IRPF"_s).toDouble(), 240.08);
    QCOMPARE(fila.text(u"t"_s), u"real"_s);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
}
