/*
 * Drives the window of form A3 as a user would, by typing, moving the focus, pasting, picking from
 * lists, printing and closing, and then checks the boxes, the stored rows and the printed page.
 * m_entorno gives the cases their session and test database. Messages a step should raise are
 * announced to ScopedDialogs before that step, and verifyAllConsumed then confirms that they came.
 * nuevoConEjemplo gives a filled new form, and guardarImpresoDePrueba stores one to be opened for
 * changes. Row boxes are numbered from 0 in the lists and object names, but from 1 in the search
 * and clear buttons.
 */
#include "tests/impresos/a3/tst_impresoA3.h"

#include "base/sesion.h"

using namespace pruebasA3;

using testsupport::ProyectoElegido;

void TestImpresoA3::prepararCaso()
{
    m_entorno->registrarPeticionesLista();
}

// A new impreso holding the worked example: project 1, two uses typed in and left box by box.
frmDatosImpreso_A3* TestImpresoA3::nuevoConEjemplo()
{
    // QVERIFY returns without a value and does not fit in a function that returns a pointer, so a
    // failed opening is passed on as null and each caller checks it.
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    if (!v)
        return nullptr;
    testsupport::elegirCodigoProyecto(*v, u"1"_s);
    v->bandaProyecto()->txt_Proyecto->setText(u"Vivienda unifamiliar aislada"_s);
    // A long use wraps in its row, and every row prints at its size.
    v->txt_Usos.at(0)->setText(UsoLargo);
    // The uses go in before the figures because a Cr left empty becomes 1,0000 only in a row that
    // has a use.
    v->txt_Usos.at(1)->setText(u"Garaje"_s);
    // The last argument is the box that gets the focus next. Leaving a box is what formats it and
    // recomputes the form, so the calls follow the order in which a user would move.
    escribirYSalir(v->txt_Superficie.at(0), u"120"_s, v->txt_Ct.at(0));
    escribirYSalir(v->txt_Ct.at(0), u"1,2"_s, v->txt_Cc.at(0));
    // Typed with a full stop on purpose: the box turns it into a comma, and the figure ends as
    // 0,90.
    escribirYSalir(v->txt_Cc.at(0), u"0.9"_s, v->txt_Cr.at(0));
    escribirYSalir(v->txt_Cr.at(0), QString(), v->txt_Superficie.at(1));
    escribirYSalir(v->txt_Superficie.at(1), u"35,5"_s, v->txt_Ct.at(1));
    escribirYSalir(v->txt_Ct.at(1), u"1"_s, v->txt_Cc.at(1));
    escribirYSalir(v->txt_Cc.at(1), u"1,1"_s, v->txt_Cr.at(1));
    escribirYSalir(v->txt_Cr.at(1), u"0,8"_s, v->txt_PEM);
    // A negative without its zero: it should end as -0,50, and P.E.M. is the box that takes a
    // minus.
    escribirYSalir(v->txt_PEM, u"-,5"_s, v->pieImpreso()->txt_Lugar);
    return v;
}

void TestImpresoA3::alta_proponeLugarFechaYModulo_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<QString>("totales");
    QTest::newRow("the practice's module") << QString() << u"Villanueva de la Sierra"_s << u"485,00"_s << u"0,00"_s;
    QTest::newRow("a fractional module") << u"UPDATE Config SET Modulo = 512.5"_s << u"Villanueva de la Sierra"_s
                                         << u"512,50"_s << u"0,00"_s;
    QTest::newRow("a Null module") << u"UPDATE Config SET Modulo = NULL"_s << u"Villanueva de la Sierra"_s << QString()
                                   << u"0,00"_s;
    // With no settings row the totals stay empty too, whereas a Null module still gives totals of
    // 0,00.
    QTest::newRow("no settings row") << u"DELETE FROM Config"_s << QString() << QString() << QString();
}

void TestImpresoA3::alta_proponeLugarFechaYModulo()
{
    QFETCH(QString, config);
    QFETCH(QString, lugar);
    QFETCH(QString, modulo);
    QFETCH(QString, totales);
    // The settings have to change before the window opens, since a new impreso takes its proposals
    // from them at that point.
    if (!config.isEmpty())
        m_entorno->ejecutar(config);
    ScopedDialogs dialogos;
    // A QPointer turns null if the window is destroyed on closing, where a plain pointer would be
    // left dangling.
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    QCOMPARE(v->pieImpreso()->txt_Lugar->text(), lugar);
    QCOMPARE(v->pieImpreso()->txt_Fecha->text(), impresos::fechaLarga(QDate::currentDate()));
    QCOMPARE(v->txt_Modulo->text(), modulo);
    // The module is shown again in the other rows, and each of those copies has to agree with the
    // box that can be edited.
    for (const QLineEdit* copia : v->txt_ModuloFijo)
        QCOMPARE(copia->text(), modulo);
    QCOMPARE(v->txt_TotalSuperficie->text(), totales);
    QCOMPARE(v->txt_TotalCRef->text(), totales);
    QCOMPARE(v->txt_TotalCoste->text(), totales);
    // Opening the window reads the database but must not leave the session's connection open.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    // What a new impreso proposes is no change.
    QVERIFY(procedimiento::cerrarVentana(v));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestImpresoA3::ejemploResuelto_alSalirDeLasCajas()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = nuevoConEjemplo();
    QVERIFY(v);
    QCOMPARE(v->txt_Superficie.at(0)->text(), u"120,00"_s);
    QCOMPARE(v->txt_Cc.at(0)->text(), u"0,90"_s);
    QCOMPARE(v->txt_Cr.at(0)->text(), u"1,0000"_s);
    QCOMPARE(v->txt_Cr.at(1)->text(), u"0,8000"_s);
    QCOMPARE(v->txt_CRef.at(0)->text(), u"62.856,00"_s);
    QCOMPARE(v->txt_Coste.at(0)->text(), u"523,80"_s);
    QCOMPARE(v->txt_CRef.at(1)->text(), u"15.151,40"_s);
    QCOMPARE(v->txt_Coste.at(1)->text(), u"426,80"_s);
    QCOMPARE(v->txt_TotalSuperficie->text(), u"155,50"_s);
    QCOMPARE(v->txt_TotalCRef->text(), u"78.007,40"_s);
    QCOMPARE(v->txt_TotalCoste->text(), u"501,66"_s);
    QCOMPARE(v->txt_PEM->text(), u"-0,50"_s);

    // The module typed again is copied into rows 2 to 6 and recomputes every row.
    escribirYSalir(v->txt_Modulo, u"500"_s, v->txt_Superficie.at(0));
    QCOMPARE(v->txt_ModuloFijo.at(4)->text(), u"500,00"_s);
    // 500 x 1,20 x 0,90 x 1 x 120 = 64.800,00, in place of the 62.856,00 of module 485.
    QCOMPARE(v->txt_CRef.at(0)->text(), u"64.800,00"_s);

    // Clicking a computed box and leaving it recomputes as well.
    v->txt_Usos.at(2)->setText(u"Trastero"_s);
    // setText moves no focus, so the row is not computed while it is being filled; the figures
    // wait for the click and the focus change below.
    v->txt_Superficie.at(2)->setText(u"10,00"_s);
    v->txt_Ct.at(2)->setText(u"1,00"_s);
    v->txt_Cc.at(2)->setText(u"1,00"_s);
    v->txt_Cr.at(2)->setText(u"1,0000"_s);
    QTest::mouseClick(v->txt_Coste.at(2), Qt::LeftButton);
    v->pieImpreso()->txt_Lugar->setFocus(Qt::MouseFocusReason);
    // 500 x 1 x 1 x 1 x 10 = 5.000,00, with the module typed again above.
    QCOMPARE(v->txt_CRef.at(2)->text(), u"5.000,00"_s);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestImpresoA3::teclas_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("largo");
    QTest::addColumn<QString>("tecla");
    QTest::addColumn<QString>("esperado");

    // Takes plain literals to keep the table readable, and converts them as UTF-8. inicio and
    // largo give the selection that the key meets; a largo of 0 is just a cursor position.
    const auto fila = [](const char* nombre, const char* caja, const char* texto, int inicio, int largo,
                         const char* tecla, const char* esperado) {
        QTest::newRow(nombre) << QString::fromUtf8(caja) << QString::fromUtf8(texto) << inicio << largo
                              << QString::fromUtf8(tecla) << QString::fromUtf8(esperado);
    };
    // inicio -1: the cursor at the end, nothing selected.
    fila("a full stop types a comma", "txt_Superficie_0", "12", -1, 0, ".", "12,");
    fila("a second comma is dropped", "txt_Superficie_0", "1,2", -1, 0, ",", "1,2");
    fila("a full stop as second comma too", "txt_Cc_3", "1,2", 0, 0, ".", "1,2");
    // The selection covers "25" and leaves the comma outside it, so the new one would be a second
    // comma. The key is dropped and the selected text is not deleted either.
    fila("a comma over a part keeps the text", "txt_Cr_0", "1,25", 2, 2, ",", "1,25");
    // Here the old comma is inside the selection and goes with it, so the new one is allowed.
    fila("a comma over the whole text replaces it", "txt_Cr_0", "1,25", 0, 4, ",", ",");
    fila("letters are dropped", "txt_Superficie_5", "12", -1, 0, "a", "12");
    fila("a blank is dropped", "txt_Modulo", "12", -1, 0, " ", "12");
    fila("no minus outside P.E.M.", "txt_Ct_0", "12", 0, 0, "-", "12");
    fila("backspace works", "txt_Ct_0", "12", -1, 0, "\b", "1");
    fila("typing stops at the box's length", "txt_Ct_0", "1,20", -1, 0, "5", "1,20");
    // The key check looks at how many minus signs there would be, not at where they stand. "12-"
    // is accepted while typing, although it is no number.
    fila("P.E.M. takes a minus anywhere", "txt_PEM", "12", -1, 0, "-", "12-");
    fila("P.E.M. takes a minus in front", "txt_PEM", "12", 0, 0, "-", "-12");
    fila("P.E.M. drops a second minus", "txt_PEM", "-12", -1, 0, "-", "-12");
    // The old minus is part of the selection, so the new one is the first and replaces the whole
    // text.
    fila("P.E.M. minus over the whole text", "txt_PEM", "-12", 0, 3, "-", "-");
    fila("P.E.M. full stop types a comma", "txt_PEM", "-12", -1, 0, ".", "-12,");
}

void TestImpresoA3::teclas()
{
    QFETCH(QString, caja);
    QFETCH(QString, texto);
    QFETCH(int, inicio);
    QFETCH(int, largo);
    QFETCH(QString, tecla);
    QFETCH(QString, esperado);
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    auto* destino = v->findChild<QLineEdit*>(caja);
    QVERIFY(destino);
    // The focus comes first and the text and cursor after it, so that the key meets the selection
    // set here and not one left by the arrival of the focus.
    destino->setFocus(Qt::MouseFocusReason);
    destino->setText(texto);
    if (inicio < 0)
        destino->end(false);
    else
        destino->setSelection(inicio, largo);
    // "\b" in the table stands for the Backspace key, which is sent by its key code; the other
    // entries are typed as characters.
    if (tecla == u"\b"_s)
        QTest::keyClick(destino, Qt::Key_Backspace);
    else
        QTest::keyClicks(destino, tecla);
    QCOMPARE(destino->text(), esperado);
}

void TestImpresoA3::pegar_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("refusedAtPrint");
    QTest::addColumn<bool>("refusedAtPaste");
    // The last two columns tell when a paste is refused: at once with a message, or later by the
    // check made before printing.
    QTest::newRow("thousands points arrive whole")
        << u"txt_Superficie_0"_s << u"1.234,50"_s << u"1.234,50"_s << false << false;
    QTest::newRow("a minus where negatives go") << u"txt_PEM"_s << u"-1,5"_s << u"-1,5"_s << false << false;
    QTest::newRow("a minus where none goes stays, refused") << u"txt_Ct_0"_s << u"-1,5"_s << u"-1,5"_s << true << false;
    QTest::newRow("a negative surface stays, refused") << u"txt_Superficie_0"_s << u"-5"_s << u"-5"_s << true << false;
    // Line breaks and control characters are removed, and what remains is judged as a figure:
    // "120" passes here, while "[31m" below does not.
    QTest::newRow("a pasted line break goes") << u"txt_Superficie_0"_s << u"120\r\n"_s << u"120"_s << false << false;
    QTest::newRow("a unit after the figure stays, refused")
        << u"txt_Superficie_0"_s << u"120 m2"_s << u"120 m2"_s << true << false;
    QTest::newRow("an exponent stays, refused") << u"txt_Superficie_0"_s << u"1e308"_s << u"1e308"_s << true << false;
    QTest::newRow("letters and blanks stay, refused") << u"txt_Cc_0"_s << u"1 a"_s << u"1 a"_s << true << false;
    QTest::newRow("a control character goes, the rest refused")
        << u"txt_Modulo"_s << u"\x1b[31m"_s << u"[31m"_s << true << false;
    // The refused paste leaves the earlier "7" in the box. That is a valid figure, so the check
    // before printing passes.
    QTest::newRow("19 digits do not fit: refused at once")
        << u"txt_Superficie_0"_s << u"1234567890123456789"_s << u"7"_s << false << true;
}

// A paste is a figure as it came or is no figure: what is no figure is kept as pasted for the
// check to refuse where the user sees it, and what does not fit is refused at once.
void TestImpresoA3::pegar()
{
    QFETCH(QString, caja);
    QFETCH(QString, pegado);
    QFETCH(QString, esperado);
    QFETCH(bool, refusedAtPrint);
    QFETCH(bool, refusedAtPaste);
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    auto* destino = v->findChild<QLineEdit*>(caja);
    QVERIFY(destino);
    destino->setFocus(Qt::MouseFocusReason);
    // A known figure, fully selected: an accepted paste replaces it, and a refused one is
    // recognised because the 7 is still there.
    destino->setText(u"7"_s);
    destino->selectAll();
    QGuiApplication::clipboard()->setText(pegado);
    if (refusedAtPaste)
        dialogos->expectMessage(Button::Ok, NumeroNoValido);
    destino->paste();
    QCOMPARE(destino->text(), esperado);
    // QTRY_VERIFY keeps processing events while it waits, so the message may also appear after
    // paste() has returned.
    QTRY_VERIFY(dialogos->verifyAllConsumed());

    // The project is checked before the figures, so without one the refusal would be about the
    // project. Place and date are already proposed by the new impreso.
    testsupport::elegirCodigoProyecto(*v, u"1"_s);
    v->bandaProyecto()->txt_Proyecto->setText(u"Vivienda unifamiliar aislada"_s);
    if (refusedAtPrint)
        dialogos->expectMessage(Button::Ok, NumeroNoValido);
    QCOMPARE(v->validarDatos(), !refusedAtPrint);
    QVERIFY(dialogos->verifyAllConsumed());
    testsupport::cerrarSinGuardar(dialogos, v);
}

void TestImpresoA3::salirHaciaUnMensaje_noOrdena()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    QLineEdit* superficie = v->txt_Superficie.at(0);
    superficie->setText(u"12"_s);
    // Losing the focus to a message box or a menu is not leaving the box.
    for (const Qt::FocusReason razon : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // The event is built and sent by hand so that its reason is exact and does not depend on
        // the window system.
        QFocusEvent salida(QEvent::FocusOut, razon);
        QApplication::sendEvent(superficie, &salida);
        QCOMPARE(superficie->text(), u"12"_s);
    }
    // With Tab as the reason the box is really left: it is formatted and the totals are computed,
    // even though the row has no use.
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(superficie, &salida);
    QCOMPARE(superficie->text(), u"12,00"_s);
    QCOMPARE(v->txt_TotalSuperficie->text(), u"12,00"_s);
}

void TestImpresoA3::devoluciones_listaYDialogo()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);

    // Button 0 belongs to the project, and buttons 1 to 6 to the rows.
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_0"_s), Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), u"Buscar proyecto"_s);
    QCOMPARE(lista->Origen, std::optional(OrigenSeleccion::ImpresoA3Proyecto));
    QVERIFY(m_entorno->elegir(u"K3"_s));
    QCOMPARE(v->bandaProyecto()->codigo().value_or(0), 3);
    QCOMPARE(v->bandaProyecto()->txt_Proyecto->text(), u"Reforma de local"_s);

    // Row 3 receives a use: Ct and Cc cut to their boxes, Cr 1 when empty; nothing is computed.
    escribirYSalir(v->txt_Superficie.at(2), u"100"_s, v->pieImpreso()->txt_Lugar);
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_3"_s), Qt::LeftButton);
    lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), u"Buscar coste de referencia"_s);
    QCOMPARE(lista->TipoLista, TipoLista::Costes);
    QCOMPARE(lista->Origen, std::optional(OrigenSeleccion::ImpresoA3Uso));
    // The list remembers the button's number, 3, and its answer has to land in the row at position
    // 2.
    QCOMPARE(int(lista->Indice), 3);
    QVERIFY(m_entorno->elegir(u"KN1"_s));
    QCOMPARE(v->txt_Usos.at(2)->text(), u"Nave"_s);
    QCOMPARE(v->txt_Ct.at(2)->text(), u"12,0"_s);
    QCOMPARE(v->txt_Cc.at(2)->text(), u"9.999"_s);
    QCOMPARE(v->txt_Cr.at(2)->text(), u"1,0000"_s);
    // The row now has surface, module and all three coefficients, but a returned use does not
    // trigger the computation; that waits until a box is left.
    QCOMPARE(v->txt_CRef.at(2)->text(), QString());
    // The row above stays empty, which would show a slip of one between button numbers and
    // positions.
    QCOMPARE(v->txt_Usos.at(1)->text(), QString());

    // A Cr already typed stays.
    v->txt_Cr.at(0)->setText(u"0,8000"_s);
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_1"_s), Qt::LeftButton);
    QVERIFY(m_entorno->elegir(u"KV1"_s));
    QCOMPARE(v->txt_Ct.at(0)->text(), u"1,20"_s);
    QCOMPARE(v->txt_Cr.at(0)->text(), u"0,8000"_s);

    // A cost created from the row's pick list gives only its use text.
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_5"_s), Qt::LeftButton);
    lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    // The dialog opens from the list and not from the form, so it is looked up by name in the
    // window manager.
    QWidget* dialogo = m_entorno->menu().gestorVentanas().buscar(u"frmAddModCosteReferencia"_s);
    QVERIFY(dialogo);
    dialogo->findChild<QLineEdit*>(u"txt_Codigo"_s)->setText(u"T1"_s);
    dialogo->findChild<QLineEdit*>(u"txt_Tipo"_s)->setText(u"TRASTEROS"_s);
    // The blanks around the description are there to be trimmed: the use arrives as "Trastero".
    dialogo->findChild<QLineEdit*>(u"txt_Descripcion"_s)->setText(u" Trastero "_s);
    dialogo->findChild<QLineEdit*>(u"txt_Ct"_s)->setText(u"1"_s);
    dialogo->findChild<QLineEdit*>(u"txt_Cc"_s)->setText(u"1"_s);
    dialogos->expectMessage(Button::Ok, u"Coste de referencia dado de alta correctamente"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cmd_Guardar"_s), Qt::LeftButton);
    QCOMPARE(v->txt_Usos.at(4)->text(), u"Trastero"_s);
    // Unlike a cost picked from the list, which also brought Ct, Cc and a Cr of 1,0000, a new one
    // leaves the coefficients empty.
    QCOMPARE(v->txt_Ct.at(4)->text(), QString());
    QCOMPARE(v->txt_Cr.at(4)->text(), QString());
    QVERIFY(dialogos->verifyAllConsumed());

    // The clear buttons: the project alone; row 1 empties the module box, not its copies.
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Borrar_0"_s), Qt::LeftButton);
    QVERIFY(!v->bandaProyecto()->codigo());
    QCOMPARE(v->txt_Usos.at(2)->text(), u"Nave"_s);
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Borrar_1"_s), Qt::LeftButton);
    QCOMPARE(v->txt_Modulo->text(), QString());
    QCOMPARE(v->txt_ModuloFijo.at(0)->text(), u"485,00"_s);
    QCOMPARE(v->txt_Usos.at(0)->text(), QString());
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Borrar_3"_s), Qt::LeftButton);
    // The copies start at row 2, so the one for row 3 is at position 1. Clearing that row empties
    // its own copy.
    QCOMPARE(v->txt_ModuloFijo.at(1)->text(), QString());
    QCOMPARE(v->txt_Superficie.at(2)->text(), QString());
}

void TestImpresoA3::devolucion_proyectoNuevo()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A3* v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    // A use typed beforehand shows, at the end, that receiving a project leaves the rows alone.
    v->txt_Usos.at(0)->setText(u"Vivienda"_s);
    QTest::mouseClick(v->findChild<QToolButton*>(u"img_Buscar_0"_s), Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(v);
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QWidget* proyecto = m_entorno->menu().gestorVentanas().buscar(u"frmProyecto"_s);
    QVERIFY(proyecto);
    proyecto->findChild<QLineEdit*>(u"txt_Trabajo"_s)->setText(u" Casa en la sierra "_s);
    dialogos->expectMessage(Button::Ok, u"Proyecto dado de alta correctamente"_s);
    QTest::mouseClick(proyecto->findChild<QPushButton*>(u"cmd_Guardar"_s), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    // The query searches for the title without its outer blanks, so it finds a row only if the
    // title was trimmed when stored.
    const Rows nuevos = m_entorno->consultar(u"SELECT PryCod FROM Proyectos_A WHERE Trabajo = 'Casa en la sierra'"_s);
    QCOMPARE(nuevos.size(), 1);
    // The form has to hold the key the database gave the new project, not just its title.
    QCOMPARE(v->bandaProyecto()->codigo().value_or(0), nuevos.first().text(u"PryCod"_s).toInt());
    QCOMPARE(v->bandaProyecto()->txt_Proyecto->text(), u"Casa en la sierra"_s);
    QCOMPARE(v->txt_Usos.at(0)->text(), u"Vivienda"_s);
}

qint32 TestImpresoA3::guardarImpresoDePrueba()
{
    // Uses a connection of its own, apart from the session's, and closes it before the window
    // under test opens.
    platform::db::Connection conexion;
    conexion.open(m_entorno->baseDatos.connectionString());
    ImpresoA3 impreso;
    impreso.codProyecto = 1;
    impreso.proyecto = u"Vivienda unifamiliar aislada"_s;
    impreso.lugar = u"Toledo"_s;
    impreso.fecha = u"7 de mayo de 2025"_s;
    calculoA3::Fila& fila = impreso.cifras.filas.at(0);
    // Several figures are deliberately not in display format, such as "1234,5" for 1.234,50, so
    // that opening the form has texts to tidy.
    fila = {u"Vivienda"_s, u"1234,5"_s, u"1,2"_s, u"0,9"_s, u"0,8"_s, u"999,00"_s, u"0,8"_s};
    impreso.cifras.modulo = u"485"_s;
    impreso.cifras.totalSuperficie = u"1234,5"_s;
    impreso.cifras.totalCRef = u"999"_s;
    datosA3::guardarHistorico(conexion, impreso, std::nullopt);
    // The key has to be read on the same connection and right after the insert, since a later
    // insert would replace it.
    const qint32 clave = qint32(conexion.lastInsertId());
    conexion.close();
    return clave;
}

void TestImpresoA3::validacion_data()
{
    // Each entry is "box=text" and is applied to a form that is otherwise valid. An empty mensaje
    // means that the check must pass.
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");

    QTest::newRow("project first, whatever else is wrong")
        << QStringList {ProyectoElegido + u'=', u"txt_Lugar="_s, u"txt_Cc_1=1a"_s}
        << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    // Blanks alone count as no place, and the place is reported before the date although both are
    // wrong.
    QTest::newRow("place") << QStringList {u"txt_Lugar=  "_s, u"txt_Fecha="_s}
                           << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s << u"txt_Lugar"_s;
    QTest::newRow("date") << QStringList {u"txt_Fecha="_s}
                          << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s << u"txt_Fecha"_s;
    // Figures are checked row by row and not column by column, with the module after the rows.
    // Cc_1 is in the second row, so it comes before Superficie_2.
    QTest::newRow("Cc of row 2 before the surface of row 3")
        << QStringList {u"txt_Superficie_2=1.23"_s, u"txt_Cc_1=1a"_s, u"txt_Modulo=x"_s} << NumeroNoValido
        << u"txt_Cc_1"_s;
    QTest::newRow("a cost per m2 is checked") << QStringList {u"txt_Coste_5=-"_s} << NumeroNoValido << u"txt_Coste_5"_s;
    QTest::newRow("module before P.E.M.")
        << QStringList {u"txt_Modulo=,"_s, u"txt_PEM=-"_s} << NumeroNoValido << u"txt_Modulo"_s;
    QTest::newRow("a lone minus in P.E.M.") << QStringList {u"txt_PEM=-"_s} << NumeroNoValido << u"txt_PEM"_s;
    // An empty box is no error; the refusal is for text that cannot be read as a number.
    QTest::newRow("empty figures pass") << QStringList {u"txt_Modulo="_s, u"txt_Superficie_0="_s} << QString()
                                        << QString();
}

void TestImpresoA3::validacion()
{
    QFETCH(QStringList, cajas);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Alta);
    QVERIFY(v);
    testsupport::elegirCodigoProyecto(*v, u"1"_s);
    v->bandaProyecto()->txt_Proyecto->setText(u"Vivienda unifamiliar aislada"_s);
    for (const QString& par : std::as_const(cajas)) {
        // section splits at the first "=": what comes before is the box, and what follows,
        // possibly nothing, is its text.
        const QString caja = par.section(u'=', 0, 0);
        // The project's code is set as a hand-back sets it: the band keeps it.
        if (caja == ProyectoElegido)
            testsupport::elegirCodigoProyecto(*v, par.section(u'=', 1));
        else
            v->findChild<QLineEdit*>(caja)->setText(par.section(u'=', 1));
    }
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    QCOMPARE(v->validarDatos(), mensaje.isEmpty());
    QVERIFY(dialogos->verifyAllConsumed());
    if (!mensaje.isEmpty()) {
        QCOMPARE(dialogos->shown().first().title, u"Aviso"_s);
        // After the message the focus has to be in the box at fault, so that the user can correct
        // it directly.
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    }
    // A refused print stores nothing.
    if (!mensaje.isEmpty()) {
        // Printing runs the same check by itself, so the same message is expected a second time.
        dialogos->expectMessage(Button::Ok, mensaje);
        v->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA3"_s).size(), 0);
    }
    // The boxes were changed and not stored, so closing has to ask; No discards the changes.
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(v));
}

void TestImpresoA3::cierre_respuestas_data()
{
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("lugarGuardado");
    QTest::newRow("Sí stores the history row and closes") << Button::Yes << true << u"Cuenca"_s;
    QTest::newRow("No closes without storing") << Button::No << true << u"Toledo"_s;
    QTest::newRow("Cancelar keeps the window open") << Button::Cancel << false << u"Toledo"_s;
}

void TestImpresoA3::cierre_respuestas()
{
    QFETCH(Button, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, lugarGuardado);
    const qint32 clave = guardarImpresoDePrueba();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A3> v = abrir(ModoVentana::Modificar, clave);
    QVERIFY(v);
    // Letter case alone is no change; the Cr of one row is.
    v->pieImpreso()->txt_Lugar->setText(u"TOLEDO"_s);
    // This also shows that tidying stored figures such as "1234,5" or "485" on opening does not
    // count as a change.
    QVERIFY(!v->PreguntarGuardarCambios());
    v->txt_Cr.at(0)->setText(u"0,9000"_s);
    QVERIFY(v->PreguntarGuardarCambios());
    v->pieImpreso()->txt_Lugar->setText(u"Cuenca"_s);
    dialogos->expectMessage(respuesta, Pregunta);
    QCOMPARE(procedimiento::cerrarVentana(v), cerrada);
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows historico = m_entorno->consultar(u"SELECT LUGAR FROM datosA3"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().text(u"LUGAR"_s), lugarGuardado);
    // Closing touches the history table at most: no row may appear in A3, and no list request may
    // have been recorded.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM A3"_s).size(), 0);
    QVERIFY(m_entorno->listas.isEmpty());
    if (!cerrada) {
        // Sí without a project: the refusal keeps the window open and stores nothing.
        testsupport::elegirCodigoProyecto(*v, QString());
        // Two messages are expected in this order: the question first, then the refusal raised by
        // the attempt to store.
        dialogos->expectMessage(Button::Yes, Pregunta);
        dialogos->expectMessage(Button::Ok, u"Por favor, seleccione un proyecto"_s);
        QVERIFY(!procedimiento::cerrarVentana(v));
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(m_entorno->consultar(u"SELECT LUGAR FROM datosA3"_s).first().text(u"LUGAR"_s), u"Toledo"_s);
        dialogos->expectMessage(Button::No, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(v));
    }
}

void TestImpresoA3::moduloVisible_data()
{
    QTest::addColumn<QVariant>("uso");
    QTest::addColumn<bool>("visible");
    QTest::newRow("a use") << QVariant(u"Vivienda"_s) << true;
    // Only a text of length zero hides the module. A blank and a Null are both different from it,
    // so they show.
    QTest::newRow("empty text hides") << QVariant(u""_s) << false;
    QTest::newRow("a blank shows") << QVariant(u" "_s) << true;
    QTest::newRow("Null shows") << QVariant() << true;
}

void TestImpresoA3::moduloVisible()
{
    QFETCH(QVariant, uso);
    QFETCH(bool, visible);
    // Row 4 gets the value under test and the other five a plain use, so the check on row 3 shows
    // that each row looks at its own field.
    platform::db::Row fila;
    for (int n = 1; n <= 6; ++n)
        fila.append(u"USO"_s + QString::number(n), n == 4 ? uso : QVariant(u"Otro"_s));
    QCOMPARE(informeA3::moduloVisible(fila, 4), visible);
    QVERIFY(informeA3::moduloVisible(fila, 3));
}

void TestImpresoA3::usosLargos_legiblesYDeUnTamano_data()
{
    QTest::addColumn<QStringList>("usos");
    // The longest use the reference costs hold is 100 characters.
    const QString minusculas
        = u"Viviendas plurifamiliares en manzana cerrada con garaje, trasteros, locales comerciales y piscina"_s;
    const QString mayusculas
        = u"EDIFICIO DE VIVIENDAS EN MANZANA CERRADA CON GARAJE, TRASTEROS, LOCALES COMERCIALES Y PISCINA COMÚN"_s;
    QTest::newRow("short uses") << QStringList {u"Garaje"_s, u"Viviendas unifamiliares"_s};
    // leftJustified fills up with full stops to 100 characters and would not shorten a longer
    // text. The short use beside it shows whether both rows share one size.
    QTest::newRow("100 characters beside a short one")
        << QStringList {u"Garaje"_s, minusculas.leftJustified(100, u'.')};
    QTest::newRow("100 capitals in every row") << QStringList(6, mayusculas.leftJustified(100, u'.'));
}

// However long a use, every row prints at one size, never below 7 points, and whole: a long use
// wraps inside its row.
void TestImpresoA3::usosLargos_legiblesYDeUnTamano()
{
    QFETCH(QStringList, usos);
    ScopedDialogs dialogos;
    // Starts from the worked example because printing is refused without a valid project; only the
    // uses are replaced.
    QPointer<frmDatosImpreso_A3> v = nuevoConEjemplo();
    QVERIFY(v);
    for (qsizetype fila = 0; fila < usos.size(); ++fila)
        v->txt_Usos.at(fila)->setText(usos.at(fila));
    v->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    const QList<platform::report::PageItem>& elementos = vista->pageModel().pages.first().items;
    std::optional<double> tamano;
    for (qsizetype fila = 0; fila < usos.size(); ++fila) {
        const QString nombre = u"USO"_s + QString::number(fila + 1);
        const auto uso = std::find_if(elementos.cbegin(), elementos.cend(),
                                      [&](const platform::report::PageItem& e) { return e.name == nombre; });
        QVERIFY(uso != elementos.cend());
        QStringList lineas;
        for (const platform::report::TextLine& linea : uso->lines)
            lineas.append(linea.text);
        // The wrapped lines joined with blanks must give back the use, so no word is lost and
        // lines break at blanks only.
        QCOMPARE(lineas.join(u' '), usos.at(fila));
        // The height of all the lines has to fit in the row's box; the small margin absorbs
        // rounding in the sum.
        QVERIFY2(uso->lines.size() * uso->lineHeight <= uso->rect.height() + 1e-6, qPrintable(nombre));
        QVERIFY2(uso->font.size >= 7, qPrintable(nombre + u": "_s + QString::number(uso->font.size)));
        // The first row sets the size, and the others have to match it.
        if (!tamano)
            tamano = uso->font.size;
        QCOMPARE(uso->font.size, *tamano);
    }
}

void TestImpresoA3::compararConReferencia(const QString& nombre, const platform::report::PageModel& obtenido)
{
    // QStringLiteral needs a literal, so both macros have to expand to quoted text, given by the
    // build.
    testsupport::compararConReferencia(QStringLiteral(A3_REFERENCIAS), QStringLiteral(A3_SALIDAS), nombre, obtenido);
}

// Creates the application object that the widgets, focus and clipboard of these cases need.
QTEST_MAIN(TestImpresoA3)
