/*
 * Drives the fee line dialog through its own widgets and checks what reaches the invoice behind
 * it: the text of the boxes, the messages shown, the line list and the fee total. A test opens an
 * invoice from the maintenance list, opens the dialog with the buttons of fra_2, and then accepts,
 * closes or abandons it. Amounts are followed as text because the box and the list format the same
 * number differently. Expected messages are queued in ScopedDialogs before the action that raises
 * them, since they are answered while that action is still running. Tests that need stored lines
 * load facturas.sql first and work on invoice 3, which has two lines there.
 */
#include "tests/impresos/fees/tst_facturaHonorarios.h"

using namespace pruebasFactura;

// The columns follow one amount through its stages: keys typed, text in the box while typing, text
// after the focus leaves, and text in the list. Typing 1200 leaves 1200 in the box, becomes
// 1200,00 on leaving and shows as 1.200,00 in the list, so thousands points appear only in the
// last stage.
void TestFacturaHonorarios::dialogo_filtroYFormato_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("enCaja");
    QTest::addColumn<QString>("alSalir");
    QTest::addColumn<QString>("enLista");
    QTest::newRow("whole number") << u"1200"_s << u"1200"_s << u"1200,00"_s << u"1.200,00"_s;
    QTest::newRow("full stop types a comma") << u"300.5"_s << u"300,5"_s << u"300,50"_s << u"300,50"_s;
    QTest::newRow("leading comma") << u",5"_s << u",5"_s << u"0,50"_s << u"0,50"_s;
    QTest::newRow("trailing comma") << u"12,"_s << u"12,"_s << u"12,00"_s << u"12,00"_s;
    QTest::newRow("second comma dropped") << u"1,2,3"_s << u"1,23"_s << u"1,23"_s << u"1,23"_s;
    // The filter counts minus signs but does not tie them to the front: here the second one is
    // dropped, while a single misplaced one, as in 1-2, gets into the box and is refused on
    // accepting.
    QTest::newRow("second minus dropped") << u"-5-"_s << u"-5"_s << u"-5,00"_s << u"-5,00"_s;
    QTest::newRow("letters dropped") << u"4a5 b"_s << u"45"_s << u"45,00"_s << u"45,00"_s;
}

// Types no concept, so it relies on dialogoDeNueva handing over a dialog whose concept already
// passes the check; otherwise accepting would be refused and the dialog would stay open.
void TestFacturaHonorarios::dialogo_filtroYFormato()
{
    QFETCH(QString, tecleado);
    QFETCH(QString, enCaja);
    QFETCH(QString, alSalir);
    QFETCH(QString, enLista);
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = nullptr;
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoDeNueva(ventana);
    QVERIFY(dialogo);
    QCOMPARE(dialogo->windowTitle(), u"Detalle de la factura"_s);
    pulsarTeclas(dialogo->txt_Importe, tecleado);
    QCOMPARE(dialogo->txt_Importe->text(), enCaja);
    // Moving the focus away is what makes the amount box rewrite its text, so the formatted value
    // can be checked before the line is accepted.
    dialogo->txt_Concepto->setFocus();
    QCOMPARE(dialogo->txt_Importe->text(), alSalir);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(celda(ventana, 0, 1), enLista);
    // The new line is the only one that counts towards the fees, so the total must read the same
    // as its cell.
    QCOMPARE(ventana->txt_TotalHonorarios->text(), enLista);
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::dialogo_validacion_data()
{
    QTest::addColumn<QString>("concepto");
    QTest::addColumn<QString>("importe");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    // Spaces alone count as no concept. The amount is valid, so the message can only come from the
    // concept.
    QTest::newRow("blank concept")
        << u"   "_s << u"5"_s
        << u"El concepto del detalle de la factura es obligatorio.\r\nPor favor, escriba un valor"_s
        << u"txt_Concepto"_s;
    // An empty amount has its own message, separate from the one for text that is not a number.
    QTest::newRow("no amount") << u"Estudio"_s << QString()
                               << u"El importe es obligatorio.\r\nPor favor, escriba un valor"_s << u"txt_Importe"_s;
    QTest::newRow("minus sign alone") << u"Estudio"_s << u"-"_s
                                      << u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s
                                      << u"txt_Importe"_s;
    QTest::newRow("minus inside") << u"Estudio"_s << u"1-2"_s
                                  << u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s
                                  << u"txt_Importe"_s;
}

// A refused accept must leave four things in place: the full message was shown, the same dialog is
// still open, the focus is on the box at fault, and the invoice has gained no line.
void TestFacturaHonorarios::dialogo_validacion()
{
    QFETCH(QString, concepto);
    QFETCH(QString, importe);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->fra_2->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    pulsarTeclas(dialogo->txt_Concepto, concepto);
    dialogo->txt_Importe->setFocus();
    pulsarTeclas(dialogo->txt_Importe, importe);
    dialogos->expectMessage(Button::Ok, mensaje);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    // Compares the whole text, because expectMessage is also used with just the first sentence of
    // a message, as in dialogo_cierre, and so does not prove the rest of it.
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(dialogoAbierto(), dialogo);
    QVERIFY(dialogo->aceptacionRechazada());
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QCOMPARE(lineas(ventana), 0);
    // The typed texts would raise the closing question, so the dialog is closed without it. The
    // invoice then closes with no answer queued, as the refused line never changed it.
    dialogo->cerrarSinPreguntar();
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// The enLista column also selects the path: an amount means the line is accepted, an empty text
// means it is refused on accepting, and the <refused> marker means the paste itself never enters
// the box.
void TestFacturaHonorarios::dialogo_pegado_data()
{
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("alSalir");
    QTest::addColumn<QString>("enLista"); // empty: refused on accepting
    // Thousands points are understood when pasted: 1.234,5 is read as a number, loses its point on
    // leaving the box (1234,50) and gets it back in the list (1.234,50).
    QTest::newRow("an amount with thousands") << u"1.234,5"_s << u"1234,50"_s << u"1.234,50"_s;
    QTest::newRow("a leading comma") << u",5"_s << u"0,50"_s << u"0,50"_s;
    QTest::newRow("letters after digits") << u"12abc"_s << u"12abc"_s << QString();
    QTest::newRow("an exponent") << u"1e3"_s << u"1e3"_s << QString();
    QTest::newRow("points not between groups") << u"1.2.3"_s << u"1.2.3"_s << QString();
    // Pasting does not turn the point into a comma as the keyboard does. With three-digit groups
    // expected after a point, 12.5 is no number and stays as it is.
    QTest::newRow("a point as decimal") << u"12.5"_s << u"12.5"_s << QString();
    // Past the box's limit a paste is refused whole, as typing stops there: the box stays empty.
    QTest::newRow("too long for the box") << u"99999999999999999999999"_s << QString() << u"<refused>"_s;
    // The value is just 1,5, so it is the length of the text that refuses it, not the size of the
    // amount.
    QTest::newRow("a number too long for the box") << u"000000000000000000001,5"_s << QString() << u"<refused>"_s;
}

// What is pasted into the amount box within its limit stays as pasted: leaving the box rewrites
// only a number, and any other text is refused when the line is accepted, never taken for another
// amount.
void TestFacturaHonorarios::dialogo_pegado()
{
    QFETCH(QString, pegado);
    QFETCH(QString, alSalir);
    QFETCH(QString, enLista);
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = nullptr;
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoDeNueva(ventana);
    QVERIFY(dialogo);
    QGuiApplication::clipboard()->setText(pegado);
    dialogo->txt_Importe->paste();
    if (enLista == u"<refused>"_s) {
        QCOMPARE(dialogo->txt_Importe->text(), QString());
        QVERIFY(dialogos->verifyAllConsumed());
        dialogo->cerrarSinPreguntar();
        QVERIFY(procedimiento::cerrarVentana(ventana));
        return;
    }
    // The pasted text must arrive unaltered, letters included: the filter that drops keys does not
    // apply to it.
    QCOMPARE(dialogo->txt_Importe->text(), pegado);
    dialogo->txt_Concepto->setFocus();
    QCOMPARE(dialogo->txt_Importe->text(), alSalir);
    if (enLista.isEmpty()) {
        const QString mensaje = u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s;
        dialogos->expectMessage(Button::Ok, mensaje);
        QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(dialogoAbierto(), dialogo);
        QCOMPARE(QApplication::focusWidget(), dialogo->txt_Importe);
        // Refusing must not touch the text either, so the user can correct what was pasted.
        QCOMPARE(dialogo->txt_Importe->text(), alSalir);
        QCOMPARE(lineas(ventana), 0);
        dialogo->cerrarSinPreguntar();
        QVERIFY(procedimiento::cerrarVentana(ventana));
        return;
    }
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(celda(ventana, 0, 1), enLista);
    QCOMPARE(ventana->txt_TotalHonorarios->text(), enLista);
    cerrarSinGuardar(dialogos, ventana);
}

// Walks one stored line through the ways out of the dialog: closed untouched, closed with Yes but
// invalid, closed with Yes and valid. The same line is then deleted, which relies on it staying
// selected throughout.
void TestFacturaHonorarios::dialogo_cierre()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    seleccionar(ventana, 0);
    QTest::mouseClick(ventana->fra_2->cmd_Editar, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    QVERIFY(dialogo);
    QCOMPARE(dialogo->txt_Importe->text(), u"1.200,00"_s);
    // Untouched: closes without a question.
    QTest::mouseClick(dialogo->cmd_Cerrar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());

    // Entering and leaving the amount rewrites it, which the closing question then finds; Yes with
    // an emptied concept refuses and keeps the dialog open.
    QTest::mouseClick(ventana->fra_2->cmd_Editar, Qt::LeftButton);
    dialogo = dialogoAbierto();
    dialogo->txt_Importe->setFocus();
    dialogo->txt_Concepto->setFocus();
    // The amount is still 1200 but its text went from 1.200,00 to 1200,00, and that difference in
    // text is enough for the dialog to count as changed.
    QCOMPARE(dialogo->txt_Importe->text(), u"1200,00"_s);
    dialogo->txt_Concepto->clear();
    // Two messages in order: the Yes starts the same check as accepting, and its refusal cancels
    // the close, so cerrarVentana returns false.
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"El concepto del detalle de la factura es obligatorio."_s);
    QVERIFY(!procedimiento::cerrarVentana(dialogo));
    QCOMPARE(dialogoAbierto(), dialogo);

    // Yes with a valid concept writes the edited line over the selected one and closes.
    pulsarTeclas(dialogo->txt_Concepto, u"Proyecto de ejecución"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(dialogo));
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(celda(ventana, 0, 0), u"Proyecto de ejecución"_s);
    QVERIFY(dialogos->verifyAllConsumed());

    // Deleting asks first; No keeps the line.
    dialogos->expectMessage(Button::No, u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s);
    QTest::mouseClick(ventana->fra_2->cmd_Borrar, Qt::LeftButton);
    QCOMPARE(lineas(ventana), 2);
    dialogos->expectMessage(Button::Yes, u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s);
    QTest::mouseClick(ventana->fra_2->cmd_Borrar, Qt::LeftButton);
    QCOMPARE(lineas(ventana), 1);
    // The lines were 1.200,00 and 300,50; with the first one gone the total is what the second one
    // holds.
    QCOMPARE(ventana->txt_TotalHonorarios->text(), u"300,50"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::dialogo_modificarSinSeleccion()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    ScopedDialogs dialogos;
    frmDatosImpreso_B1_B3_B4* ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    // Clears the current index as well as the selection, so that no line is marked in either way.
    ventana->fra_2->lvw_Concepto->setCurrentIndex({});
    ventana->fra_2->lvw_Concepto->clearSelection();
    dialogos->expectMessage(Button::Ok, u"Por favor, seleccione una línea de detalle para modificar"_s);
    QTest::mouseClick(ventana->fra_2->cmd_Editar, Qt::LeftButton);
    QVERIFY(!dialogoAbierto());

    // An edit whose line was unselected meanwhile writes nothing and stays open.
    seleccionar(ventana, 1);
    QTest::mouseClick(ventana->fra_2->cmd_Editar, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    QVERIFY(dialogo);
    // The current index remains here, and the edit is still refused: the selection decides which
    // line is written, and it is looked up on accepting, not remembered from when the dialog
    // opened.
    ventana->fra_2->lvw_Concepto->clearSelection();
    dialogos->expectMessage(Button::Ok, u"Por favor, seleccione una línea de detalle para modificar"_s);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QCOMPARE(dialogoAbierto(), dialogo);

    // "Añadir" while editing keeps the texts and appends.
    QTest::mouseClick(ventana->fra_2->cmd_Anadir, Qt::LeftButton);
    // The open dialog is reused and switched to adding, so accepting no longer needs a selected
    // line. The texts of the second line are kept and become a third one.
    QCOMPARE(dialogo->tag(), ModoVentana::Alta);
    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(lineas(ventana), 3);
    QCOMPARE(celda(ventana, 2, 0), u"Dirección de obra"_s);

    // Deleting with lines but none selected asks and removes nothing.
    dialogos->expectMessage(Button::Yes, u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s);
    ventana->fra_2->lvw_Concepto->clearSelection();
    QTest::mouseClick(ventana->fra_2->cmd_Borrar, Qt::LeftButton);
    QCOMPARE(lineas(ventana), 3);
    QVERIFY(dialogos->verifyAllConsumed());
    cerrarSinGuardar(dialogos, ventana);
}

void TestFacturaHonorarios::dialogo_seCierraConLaFactura()
{
    ScopedDialogs dialogos;
    // QPointer turns null when its object is destroyed, so the waits below check that both windows
    // are really deleted and not merely hidden.
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Nuevo"_s);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->fra_2->cmd_Anadir, Qt::LeftButton);
    QPointer<frmAddModDetalleFacturaHonorarios> dialogo = dialogoAbierto();
    pulsarTeclas(dialogo->txt_Concepto, u"Sin terminar"_s);
    // The invoice untouched closes unasked, and its dialog with it, unasked too.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(!ventana);
    QTRY_VERIFY(!dialogo);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestFacturaHonorarios::lineas_cambioDemasiadoGrande_data()
{
    QTest::addColumn<bool>("borrar");
    QTest::newRow("the credit line deleted") << true;
    QTest::newRow("the credit line edited to nothing") << false;
}

// A credit line that keeps a huge line within the boxes: neither deleting it nor editing it away
// is taken, and the invoice stays as loaded.
void TestFacturaHonorarios::lineas_cambioDemasiadoGrande()
{
    QFETCH(bool, borrar);
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"facturas.sql"_s));
    // The two amounts cancel out, so the lines still add up to 1.200,00 + 300,50 = 1.500,50.
    // Without the credit the sum would be 9.000.000.001.500,50, which is what the invoice must
    // refuse.
    m_entorno->ejecutar(u"INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) "
                        "VALUES (3, 'Obra', 9000000000000), (3, 'Abono', -9000000000000)"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = abrirDesdeLista("mnu_B1", u"cmd_Modificar"_s, 3);
    QVERIFY(ventana);
    QCOMPARE(lineas(ventana), 4);
    const QString honorarios = ventana->txt_TotalHonorarios->text();
    const QString abonado = ventana->txt_TotalAbonado->text();
    // The credit was inserted last, so it is the fourth line, at index 3.
    seleccionar(ventana, 3);
    const QString grande
        = u"El importe resultante es demasiado grande para la factura.\r\nPor favor, revise el valor proporcionado"_s;
    if (borrar) {
        // The question comes before the size check: the deletion is confirmed first and refused
        // afterwards.
        dialogos->expectMessage(Button::Yes, u"¿Realmente desea eliminar la línea de detalle seleccionada?"_s);
        dialogos->expectMessage(Button::Ok, grande);
        QTest::mouseClick(ventana->fra_2->cmd_Borrar, Qt::LeftButton);
    } else {
        QTest::mouseClick(ventana->fra_2->cmd_Editar, Qt::LeftButton);
        frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
        QVERIFY(dialogo);
        QCOMPARE(dialogo->txt_Concepto->toPlainText(), u"Abono"_s);
        // Set directly instead of typed. A credit of 0 gives the same sum as deleting it, so both
        // rows of the table reach the same limit by different routes.
        dialogo->txt_Importe->setText(u"0"_s);
        dialogos->expectMessage(Button::Ok, grande);
        QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
        QCOMPARE(dialogoAbierto(), dialogo);
    }
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(lineas(ventana), 4);
    QCOMPARE(celda(ventana, 3, 0), u"Abono"_s);
    QCOMPARE(celda(ventana, 3, 1), u"-9.000.000.000.000,00"_s);
    QCOMPARE(ventana->txt_TotalHonorarios->text(), honorarios);
    QCOMPARE(ventana->txt_TotalAbonado->text(), abonado);
    // The refused change must not leave the invoice marked as modified, so it has nothing to ask
    // about on closing. In the editing case the dialog is still open with its altered amount and
    // has to go with the invoice, unasked.
    QVERIFY(!ventana->PreguntarGuardarCambios());
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(!ventana);
    QTRY_VERIFY(!dialogoAbierto());
    QVERIFY(dialogos->verifyAllConsumed());
}
