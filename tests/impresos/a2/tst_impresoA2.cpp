/*
 * Drives the A2 form window and its database through filling in, printing, reopening and closing,
 * and checks the history table datosA2, the print table A2, the preview and the dialogs. Tests on
 * a new impreso fill the window with nuevoRelleno, while tests on a stored one begin with
 * guardarImpresoDePrueba, which writes through datosA2 without a window. Both carry the same
 * values, so one reference dump serves both. Expected dialogs must be queued on the ScopedDialogs
 * before the action that raises them, and cerrarSinGuardar ends several of the tests that leave
 * the window open.
 */
#include "tests/impresos/a2/tst_impresoA2.h"

#include "base/registros.h"
#include "base/sesion.h"
#include "informes/registroImpresos.h"
#include "tests/support/clavesLista.h"
#include "tests/support/listasRegistradas.h"

using namespace pruebasA2;

using testsupport::ProyectoElegido;

void TestImpresoA2::prepararCaso()
{
    m_entorno->registrarPeticionesLista();
}

// Opens the A2 window the way the maintenance list does, with the list's caption.
frmDatosImpreso_A2* TestImpresoA2::abrir(ModoVentana modo, qint32 clave)
{
    // Null means that no window of this type came back. Callers check for it, and
    // cierre_siConFilaBorrada_mantieneLaVentana expects it when the window already open refuses to
    // close.
    auto* ventana = qobject_cast<frmDatosImpreso_A2*>(m_entorno->abrirComoLista(NombreVentana, modo, clave));
    if (ventana)
        ventana->setWindowTitle(modo == ModoVentana::Alta ? u"Nuevo impreso 'Presentación de documentos'"_s
                                                          : u"Modificar impreso 'Presentación de documentos'"_s);
    return ventana;
}

// A new impreso filled as a user would: the project handed back by the pick list, copies, marks,
// free names, observations and the footer.
frmDatosImpreso_A2* TestImpresoA2::nuevoRelleno()
{
    frmDatosImpreso_A2* ventana = abrir(ModoVentana::Alta);
    if (!ventana)
        return nullptr;
    // The code and the title are set separately: the code becomes PRYCOD, the text in the box
    // becomes PRYNOM.
    testsupport::elegirCodigoProyecto(*ventana, u"1"_s);
    ventana->findChild<QLineEdit*>(u"txt_Proyecto"_s)->setText(u"Vivienda unifamiliar aislada"_s);
    // Box numbers and array positions count from 0 and the columns from 1, so box 2 is stored in
    // NDOC03 and position 4 in NDOC05.
    QTest::keyClicks(ventana->findChild<QLineEdit*>(u"txt_NumEjemplares_2"_s), u"2"_s);
    // The blanks around the count must be gone once stored: " 12 " becomes "12" in NDOC05.
    ventana->txt_NumEjemplares.at(4)->setText(u" 12 "_s);
    // A zero is a count of its own and is stored as "0", unlike the box of blanks below, which is
    // stored as Null in NDOC07.
    ventana->txt_NumEjemplares.at(5)->setText(u"0"_s);
    ventana->txt_NumEjemplares.at(11)->setText(u"1"_s);
    ventana->txt_NumEjemplares.at(6)->setText(u"   "_s);
    ventana->chk_VB.at(4)->setChecked(true);
    ventana->chk_VB.at(29)->setChecked(true);
    // The free names do not follow the numbering of the copies: position 0 is stored in TXTDOC04,
    // position 3 in TXTDOC19 and position 10 in TXTDOC30.
    ventana->txt_NombreDocumento.at(0)->setText(u"  Anexo de cálculo  "_s);
    ventana->txt_NombreDocumento.at(10)->setText(u"Plano de situación"_s);
    // Only the trailing blanks are dropped here; the line break stays, so OBSDOC holds "Entrega en
    // mano.\n".
    ventana->txt_Observaciones->setPlainText(u"Entrega en mano.\n  "_s);
    ventana->pieImpreso()->txt_Lugar->setText(u" Toledo "_s);
    ventana->pieImpreso()->txt_Fecha->setText(u"7 de mayo de 2025"_s);
    return ventana;
}

// Stores the impreso that nuevoRelleno types, already in its trimmed form, and returns the key of
// its row. It uses a connection of its own to the test database, so the session's connection is
// left alone and no window is needed.
qint32 TestImpresoA2::guardarImpresoDePrueba()
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    ImpresoA2 impreso;
    impreso.codProyecto = 1;
    impreso.proyecto = u"Vivienda unifamiliar aislada"_s;
    impreso.ejemplares.at(2) = u"2"_s;
    impreso.ejemplares.at(4) = u"12"_s;
    impreso.ejemplares.at(5) = u"0"_s;
    impreso.ejemplares.at(11) = u"1"_s;
    impreso.vb.at(4) = true;
    impreso.vb.at(29) = true;
    impreso.nombres.at(0) = u"Anexo de cálculo"_s;
    impreso.nombres.at(10) = u"Plano de situación"_s;
    impreso.observaciones = u"Entrega en mano.\n"_s;
    impreso.lugar = u"Toledo"_s;
    impreso.fecha = u"7 de mayo de 2025"_s;
    // With no key given the impreso goes in as a new row, which is why its key has to be asked for
    // afterwards.
    datosA2::guardarHistorico(conexion, impreso, std::nullopt);
    // The last inserted key belongs to this connection, so it is read before the connection closes
    // and before anything else is inserted on it.
    const qint32 clave = qint32(conexion.lastInsertId());
    conexion.close();
    return clave;
}

void TestImpresoA2::compararConReferencia(const QString& nombre, const QString& obtenido)
{
    // QStringLiteral takes only a literal, so both macros must expand to quoted strings.
    testsupport::compararConReferencia(QStringLiteral(A2_REFERENCIAS), QStringLiteral(A2_SALIDAS), nombre, obtenido);
}

// The rows also fix the order of the checks: project, then place, then date. In the row that lacks
// both place and date, the message and the focus are those of the place.
void TestImpresoA2::validacion_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no project") << QString() << u"Toledo"_s << u"1 de mayo"_s << u"Por favor, seleccione un proyecto"_s
                                << u"txt_Proyecto"_s;
    // Text that merely begins with a digit is not a code: the whole of it must be a number, or the
    // project counts as not chosen.
    QTest::newRow("a project code that is no number") << u"1; DROP TABLE datosA2"_s << u"Toledo"_s << u"1 de mayo"_s
                                                      << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    // 99999999999 is above 2147483647, the largest qint32, and must be treated as no project
    // instead of being cut down to some other code.
    QTest::newRow("a project code past 32 bits") << u"99999999999"_s << u"Toledo"_s << u"1 de mayo"_s
                                                 << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    QTest::newRow("project, no place nor date")
        << u"1"_s << QString() << QString() << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
        << u"txt_Lugar"_s;
    // A place of three blanks counts as empty, so the check looks at the trimmed text.
    QTest::newRow("a place of blanks") << u"1"_s << u"   "_s << u"1 de mayo"_s
                                       << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
                                       << u"txt_Lugar"_s;
    QTest::newRow("no date") << u"1"_s << u"Toledo"_s << u" "_s
                             << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s << u"txt_Fecha"_s;
}

void TestImpresoA2::validacion()
{
    QFETCH(QString, codigo);
    QFETCH(QString, lugar);
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    frmDatosImpreso_A2* ventana = abrir(ModoVentana::Alta);
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, codigo);
    ventana->pieImpreso()->txt_Lugar->setText(lugar);
    ventana->pieImpreso()->txt_Fecha->setText(fecha);
    // The answer is queued first because the handler shows the message while it runs;
    // verifyAllConsumed then proves that it was shown.
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().text, mensaje);
    QCOMPARE(dialogos->shown().first().title, u"Aviso"_s);
    QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    // The window's focusWidget gives the child that would have the focus on activation, so the
    // check does not need the window to be active. With no such child the name is empty and the
    // comparison fails instead of dereferencing null.
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    // Nothing stored, the window still open in its mode.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA2"_s).size(), 0);
    QCOMPARE(abierta(), ventana);
    // The place or date set above may count as a change, so the window is closed through the
    // helper that leaves it unsaved.
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresoA2::ejemplares_soloTresDigitos()
{
    frmDatosImpreso_A2* ventana = abrir(ModoVentana::Alta);
    QVERIFY(ventana);
    QLineEdit* caja = ventana->findChild<QLineEdit*>(u"txt_NumEjemplares_31"_s);
    QVERIFY(caja);
    // Key presses are sent one by one because setText is not held back by a validator. Of "1-a,.23
    // 4" the hyphen, letter, comma, point and blank are refused, 1, 2 and 3 fill the box, and the
    // 4 no longer fits.
    QTest::keyClicks(caja, u"1-a,.23 4"_s);
    QCOMPARE(caja->text(), u"123"_s);
    ScopedDialogs dialogos;
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresoA2::imprimirNuevo_guardaImprimeYReabreLaLista()
{
    ScopedDialogs dialogos;
    // Printing a new impreso closes its window, so a QPointer is needed: it turns null on
    // deletion, where a plain pointer would dangle.
    QPointer<frmDatosImpreso_A2> ventana = nuevoRelleno();
    QVERIFY(ventana);
    // The toolbar action is triggered instead of calling the handler, so that the connection
    // between the two is tested as well.
    ventana->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    // The history row, column by column.
    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosA2"_s);
    QCOMPARE(historico.size(), 1);
    const platform::db::Row& fila = historico.first();
    QCOMPARE(fila.value(u"PRYCOD"_s).toInt(), 1);
    QCOMPARE(fila.text(u"PRYNOM"_s), u"Vivienda unifamiliar aislada"_s);
    // textoDe shows a Null as "<Null>", which tells an empty count, stored as Null, from an empty
    // text such as TXTDOC12 below.
    QCOMPARE(textoDe(fila.value(u"NDOC01"_s)), u"<Null>"_s);
    QCOMPARE(fila.text(u"NDOC03"_s), u"2"_s);
    QCOMPARE(fila.text(u"NDOC05"_s), u"12"_s);
    QCOMPARE(fila.text(u"NDOC06"_s), u"0"_s);
    // This box held three blanks, which are stored like a box never touched.
    QCOMPARE(textoDe(fila.value(u"NDOC07"_s)), u"<Null>"_s);
    // Marks are numbers in the history, 1 or 0, and an unticked one is 0, not Null. Position 4 is
    // VBDOC05 and position 29 is VBDOC30.
    QCOMPARE(fila.value(u"VBDOC05"_s).toInt(), 1);
    QCOMPARE(fila.value(u"VBDOC06"_s).toInt(), 0);
    QCOMPARE(fila.value(u"VBDOC30"_s).toInt(), 1);
    QCOMPARE(textoDe(fila.value(u"TXTDOC04"_s)), u"Anexo de cálculo"_s);
    QCOMPARE(textoDe(fila.value(u"TXTDOC12"_s)), QString());
    QCOMPARE(textoDe(fila.value(u"TXTDOC30"_s)), u"Plano de situación"_s);
    QCOMPARE(fila.text(u"OBSDOC"_s), u"Entrega en mano.\n"_s);
    QCOMPARE(fila.text(u"LUGAR"_s), u"Toledo"_s);
    QCOMPARE(fila.text(u"FECHA"_s), u"7 de mayo de 2025"_s);
    QCOMPARE(fila.text(u"TIPODOC"_s), u"A2"_s);

    // The print row.
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM A2"_s);
    QCOMPARE(impresion.size(), 1);
    const platform::db::Row& copia = impresion.first();
    QCOMPARE(copia.text(u"PRYNOM"_s), u"Vivienda unifamiliar aislada"_s);
    // From here to ARQ1NOM the values were not typed in the window: they come from the database,
    // found through the project code.
    QCOMPARE(copia.text(u"PRYDOM"_s), u"Calle Mayor 3"_s);
    QCOMPARE(copia.text(u"CLIMUN"_s), u"Villanueva"_s);
    QCOMPARE(copia.text(u"CLIPRO"_s), u"Toledo"_s);
    QCOMPARE(copia.text(u"CLINOM"_s), u"Promociones del Sur SA"_s);
    QCOMPARE(copia.text(u"EXPNUM"_s), u"2024/0153"_s);
    QCOMPARE(copia.text(u"EXPFV"_s), u"2024-03-05"_s);
    // A date that is missing stays Null in the print row.
    QCOMPARE(textoDe(copia.value(u"EXPFFO"_s)), u"<Null>"_s);
    QCOMPARE(copia.text(u"ARQ1NOM"_s), u"Ana Pérez Gil, Ruiz"_s);
    QCOMPARE(textoDe(copia.value(u"NDOC01"_s)), u"<Null>"_s);
    QCOMPARE(copia.text(u"NDOC05"_s), u"12"_s);
    // The print row holds the marks as text: "X" when ticked and an empty string when not, where
    // the history has 1 and 0.
    QCOMPARE(textoDe(copia.value(u"VBDOC05"_s)), u"X"_s);
    QCOMPARE(textoDe(copia.value(u"VBDOC06"_s)), QString());
    QCOMPARE(textoDe(copia.value(u"TXTDOC12"_s)), QString());
    QCOMPARE(textoDe(copia.value(u"TXTDOC04"_s)), u"Anexo de cálculo"_s);
    QCOMPARE(copia.text(u"LUGAR"_s), u"Toledo"_s);

    // The preview of what was stored, the window gone and the list reopened from scratch.
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Presentación de documentos"_s);
    // The reprint of the stored impreso is compared with this same file, so a value that reads
    // back differently from the database would show up there.
    compararConReferencia(u"a2_impreso.txt"_s, vista->pageModel().dump());
    // The window is deleted from the event loop, not inside the handler, so the check keeps
    // processing events until the pointer is null or the time runs out.
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(m_entorno->listas.size(), 1);
    QCOMPARE(m_entorno->listas.first().tipoLista, TipoLista::DatosA2);
    QCOMPARE(m_entorno->listas.first().tipoImpreso, TipoImpreso::A2);
    // The print opens the session's connection for its own work and must leave it closed.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
}

void TestImpresoA2::reabrirYReimprimir_reescribeLaMismaFila()
{
    const qint32 clave = guardarImpresoDePrueba();
    // The maintenance list on screen, whose refresh flag the print sets.
    frmBuscar* lista = frmBuscar::abrir(m_entorno->menu().gestorVentanas(),
                                        {TipoLista::DatosA2, TipoImpreso::A2, u"Presentación de documentos"_s},
                                        testsupport::partesListas(m_entorno->sesion.partes()));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana = abrir(ModoVentana::Modificar, clave);
    QVERIFY(ventana);
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Vivienda unifamiliar aislada"_s);
    QCOMPARE(ventana->txt_NumEjemplares.at(4)->text(), u"12"_s);
    QVERIFY(ventana->chk_VB.at(29)->isChecked());
    QCOMPARE(ventana->txt_NombreDocumento.at(10)->text(), u"Plano de situación"_s);

    // The second pass proves that a reprint finds the same row again. A print that inserted would
    // give two history rows, and one that deleted and inserted again could change the key.
    for (int vez = 1; vez <= 2; ++vez) {
        ventana->tlb_BotoneraImprimir_ButtonClick();
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(abierta(), ventana.data());
        const Rows historico = m_entorno->consultar(u"SELECT Clave, TIPODOC FROM datosA2"_s);
        QCOMPARE(historico.size(), 1);
        QCOMPARE(historico.first().value(u"Clave"_s).toInt(), clave);
        // The print table holds only the latest print: the second pass must replace the row, not
        // add to it.
        QCOMPARE(m_entorno->consultar(u"SELECT * FROM A2"_s).size(), 1);
        QVERIFY(lista->property("Actualizar").toBool());
        // The flag is cleared so that the next pass shows that its own print set it again.
        lista->setProperty("Actualizar", false);
        compararConReferencia(u"a2_impreso.txt"_s, frmVisorCrystal::abierto(m_entorno->sesion)->pageModel().dump());
        // One preview at a time.
        int vistas = 0;
        // Hidden viewers are left out of the count, so only previews still on screen matter.
        for (QWidget* superior : QApplication::topLevelWidgets())
            vistas += qobject_cast<frmVisorCrystal*>(superior) && superior->isVisible() ? 1 : 0;
        QCOMPARE(vistas, 1);
    }
    // Unlike a new impreso, a stored one keeps its window open after printing, so no list has to
    // be reopened.
    QVERIFY(m_entorno->listas.isEmpty());
    // Printed means unchanged: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(dialogos->shown().size(), 0);
}

void TestImpresoA2::cargar_filaConNulos()
{
    // Columns left out of the INSERT, such as LUGAR, FECHA and OBSDOC, are Null. The three marks
    // cover the possible values in turn: 1, 0 and Null.
    m_entorno->ejecutar(u"INSERT INTO datosA2 (Clave, PRYCOD, PRYNOM, NDOC12, VBDOC01, VBDOC02, VBDOC03, "
                        "TXTDOC19) VALUES (7, 3, 'Reforma de local', 4, 1, 0, NULL, 'Memoria')"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana = abrir(ModoVentana::Modificar, 7);
    QVERIFY(ventana);
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 3);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), QString());
    QCOMPARE(ventana->pieImpreso()->txt_Fecha->text(), QString());
    QCOMPARE(ventana->txt_Observaciones->toPlainText(), QString());
    // Only the 1 ticks its box; 0 and Null both leave it clear.
    QVERIFY(ventana->chk_VB.at(0)->isChecked());
    QVERIFY(!ventana->chk_VB.at(1)->isChecked());
    QVERIFY(!ventana->chk_VB.at(2)->isChecked());
    // Rows out of view are loaded like the others and stay out of view.
    QCOMPARE(ventana->txt_NumEjemplares.at(11)->text(), u"4"_s);
    QVERIFY(ventana->txt_NumEjemplares.at(11)->isHidden());
    QCOMPARE(ventana->txt_NombreDocumento.at(3)->text(), u"Memoria"_s);
    QVERIFY(ventana->txt_NombreDocumento.at(3)->isHidden());
    // A Null shown as an empty box must not count as an edit, or merely opening and closing this
    // row would ask to save.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QCOMPARE(dialogos->shown().size(), 0);
}

void TestImpresoA2::impresoEnBlanco_imprimeElFormulario()
{
    // A row from an earlier print is put in first, so that the count of 0 below proves that the
    // table was emptied and was not empty all along.
    m_entorno->ejecutar(u"INSERT INTO A2 (PRYNOM) VALUES ('Impreso anterior')"_s);
    ScopedDialogs dialogos;
    QVERIFY(informeImpreso::imprimirEnBlanco(
        m_entorno->sesion, *RegistroImpresos::requerido(m_entorno->sesion.partes()), &m_entorno->menu(), {u"A2"_s},
        u"crImpresoA2"_s, u"A2"_s, u"Presentación de documentos"_s));
    // The blank form is laid out over an empty print table, so nothing of the previous impreso can
    // appear in it.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM A2"_s).size(), 0);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Presentación de documentos"_s);
    compararConReferencia(u"a2_blanco.txt"_s, vista->pageModel().dump());
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    QCOMPARE(dialogos->shown().size(), 0);
}

// The column tabla holds the event and the table together, as in "INSERT ON A2", because it is
// placed right after BEFORE in the trigger. The history is refused on INSERT for a new impreso and
// on UPDATE for a stored one, since that is how each is written.
void TestImpresoA2::falloEnLaFilaDeImpresion_noGuardaNada_data()
{
    QTest::addColumn<ModoVentana>("modo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("new impreso, print row refused")
        << ModoVentana::Alta << u"INSERT ON A2"_s << u"guardarDatosTemporal"_s;
    QTest::newRow("stored impreso, print row refused")
        << ModoVentana::Modificar << u"INSERT ON A2"_s << u"guardarDatosTemporal"_s;
    QTest::newRow("new impreso, history row refused")
        << ModoVentana::Alta << u"INSERT ON datosA2"_s << u"guardarDatosHistorico"_s;
    QTest::newRow("stored impreso, history row refused")
        << ModoVentana::Modificar << u"UPDATE ON datosA2"_s << u"guardarDatosHistorico"_s;
}

void TestImpresoA2::falloEnLaFilaDeImpresion_noGuardaNada()
{
    QFETCH(ModoVentana, modo);
    QFETCH(QString, tabla);
    QFETCH(QString, procedimiento);
    // A row is stored even for the new impreso, so in both modes the history must end with exactly
    // this one.
    const qint32 clave = guardarImpresoDePrueba();
    // The trigger has to come after the INSERT, which it would otherwise refuse in the "INSERT ON
    // A2" cases. In SQLite, RAISE(ABORT) undoes only the statement that failed and leaves the
    // transaction open, so the earlier writes disappear only if the program rolls back.
    m_entorno->ejecutar(
        u"INSERT INTO A2 (PRYNOM) VALUES ('Impreso anterior');"
        "CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(tabla));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana;
    if (modo == ModoVentana::Alta) {
        ventana = nuevoRelleno();
    } else {
        ventana = abrir(modo, clave);
        QVERIFY(ventana);
        // The new place makes a lost rollback visible: the history would then read "Cuenca"
        // instead of "Toledo".
        ventana->pieImpreso()->txt_Lugar->setText(u"Cuenca"_s);
    }
    QVERIFY(ventana);
    // Two messages come in this order: the first names the procedure that failed, the second is
    // the general failure notice.
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().text, MensajeFallo);

    // Everything rolled back: the history as it was, the print table not even emptied.
    const Rows historico = m_entorno->consultar(u"SELECT Clave, LUGAR FROM datosA2"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().text(u"LUGAR"_s), u"Toledo"_s);
    const Rows impresion = m_entorno->consultar(u"SELECT PRYNOM FROM A2"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"PRYNOM"_s), u"Impreso anterior"_s);
    // No preview, the window open with what was typed, the list not reopened.
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(abierta(), ventana.data());
    // The mode must not change either: a new impreso that failed to store is still new, so that
    // the next print inserts it.
    QCOMPARE(ventana->tag(), modo);
    QVERIFY(m_entorno->listas.isEmpty());
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresoA2::falloTrasElCommit_cierraYReabre()
{
    // A report that cannot be laid out fails after the commit: the impreso is stored, so a new
    // one's window closes and its list reopens all the same.
    m_entorno->sesion.registros().formatos.addCondition(u"A2.ejemplaresNDOC01"_s, [](const platform::db::Row&) -> bool {
        throw platform::Error(platform::errors::DatabaseCommand, u"Fallo de prueba del informe"_s);
    });
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana = nuevoRelleno();
    QVERIFY(ventana);
    dialogos->expectMessage(Button::Ok, u"Fallo de prueba del informe"_s);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    // The usual formats are registered again before the checks below, because a failing QVERIFY or
    // QCOMPARE leaves the function at once and would skip the repair.
    informeA2::registrarFormatos(m_entorno->sesion.registros().formatos);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA2"_s).size(), 1);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM A2"_s).size(), 1);
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(m_entorno->listas.size(), 1);
}

// The stored impreso deleted from the list (or another workstation) while it was being edited:
// "Sí" stores nothing, so the window stays open with the edits, and a list that closes it to open
// another impreso gives up.
void TestImpresoA2::cierre_siConFilaBorrada_mantieneLaVentana()
{
    const qint32 clave = guardarImpresoDePrueba();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana = abrir(ModoVentana::Modificar, clave);
    QVERIFY(ventana);
    ventana->pieImpreso()->txt_Lugar->setText(u"Cuenca"_s);
    // The row is deleted behind the window's back, which still holds the key and the edited place.
    m_entorno->ejecutar(u"DELETE FROM datosA2"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, NoHallado);
    // Opening another impreso makes the open window close first. That asks about the changes, the
    // store finds no row, the close is refused and abrir returns null.
    QVERIFY(!abrir(ModoVentana::Alta));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(abierta(), ventana.data());
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Cuenca"_s);
    // Saving must not bring the deleted row back as a new one.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA2"_s).size(), 0);
    cerrarSinGuardar(dialogos, ventana);
}

// The rows combine the two ways of storing, closing and printing, with the two answers to the
// warning about the other change.
void TestImpresoA2::otroPuesto_preguntaAntesDeSobrescribir_data()
{
    QTest::addColumn<bool>("imprimir");
    QTest::addColumn<Button>("respuesta");
    QTest::newRow("closing, Sí: the window's values replace the other's") << false << Button::Yes;
    QTest::newRow("closing, No: nothing stored, the window stays open") << false << Button::No;
    QTest::newRow("print, Sí: stored and printed over the other's change") << true << Button::Yes;
    QTest::newRow("print, No: nothing written, nothing printed") << true << Button::No;
}

// Another workstation rewrites the stored impreso while it is open here: the store asks before it
// overwrites that change.
void TestImpresoA2::otroPuesto_preguntaAntesDeSobrescribir()
{
    QFETCH(bool, imprimir);
    QFETCH(Button, respuesta);
    const qint32 clave = guardarImpresoDePrueba();
    m_entorno->ejecutar(u"INSERT INTO A2 (PRYNOM) VALUES ('Impreso anterior')"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana = abrir(ModoVentana::Modificar, clave);
    QVERIFY(ventana);
    ventana->pieImpreso()->txt_Lugar->setText(u"Cuenca"_s);
    // The other change touches the observations while this window edits the place, so each column
    // tells whose values were kept. There is only one row, so no WHERE is needed.
    m_entorno->ejecutar(u"UPDATE datosA2 SET OBSDOC = 'Del otro puesto'"_s);

    // Closing first asks whether to save, and only the store that follows finds the other change.
    // Printing stores without that first question, so it meets the warning alone.
    if (!imprimir)
        dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(respuesta, CambiosAjenos);
    if (imprimir)
        ventana->tlb_BotoneraImprimir_ButtonClick();
    else
        QCOMPARE(procedimiento::cerrarVentana(ventana), respuesta == Button::Yes);
    QVERIFY(dialogos->verifyAllConsumed());

    const platform::db::Row historico = m_entorno->consultar(u"SELECT LUGAR, OBSDOC FROM datosA2"_s).first();
    const QString impresion = m_entorno->consultar(u"SELECT PRYNOM FROM A2"_s).first().text(u"PRYNOM"_s);
    // "No" leaves the row as the other workstation wrote it and the print table with its earlier
    // row, while the typed "Cuenca" survives in the window.
    if (respuesta == Button::No) {
        QCOMPARE(historico.text(u"LUGAR"_s), u"Toledo"_s);
        QCOMPARE(historico.text(u"OBSDOC"_s), u"Del otro puesto"_s);
        QCOMPARE(impresion, u"Impreso anterior"_s);
        QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
        QCOMPARE(abierta(), ventana.data());
        QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Cuenca"_s);
        QVERIFY(!m_entorno->sesion.conexion().isOpen());
        cerrarSinGuardar(dialogos, ventana);
        return;
    }
    QCOMPARE(historico.text(u"LUGAR"_s), u"Cuenca"_s);
    // The whole impreso is written, not just the edited field, so the observations return to what
    // this window loaded and the other text is lost.
    QCOMPARE(historico.text(u"OBSDOC"_s), u"Entrega en mano.\n"_s);
    // Closing stores the history but prints nothing, so there is no print row or preview to check.
    if (!imprimir) {
        QTRY_VERIFY(ventana.isNull());
        return;
    }
    QCOMPARE(impresion, u"Vivienda unifamiliar aislada"_s);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    // The window now holds what it stored: printing again and closing ask nothing.
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(ventana.isNull());
    QVERIFY(dialogos->verifyAllConsumed());
    // The single dialog is the warning from the first print. A second one would mean that the
    // window still compared the row with what it held before its own store.
    QCOMPARE(dialogos->shown().size(), 1);
}

// In pregunta, true means that closing must ask. For the marks, texto is "1" for ticked and "0"
// for cleared.
void TestImpresoA2::cierre_cambios_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("pregunta");
    // The comparison ignores case, so "toledo" equals the stored "Toledo".
    QTest::newRow("the same place in small letters") << u"txt_Lugar"_s << u"toledo"_s << false;
    // Blanks do count, even though nuevoRelleno shows that a place is trimmed when stored.
    QTest::newRow("a trailing blank") << u"txt_Lugar"_s << u"Toledo "_s << true;
    // Box 8 is empty in the stored impreso, so emptying it again restores the original state.
    QTest::newRow("a copy count typed and deleted") << u"txt_NumEjemplares_8"_s << QString() << false;
    QTest::newRow("a copy count") << u"txt_NumEjemplares_8"_s << u"3"_s << true;
    // ProyectoElegido is a marker that the test recognises, not the name of a control.
    QTest::newRow("another project") << ProyectoElegido << u"2"_s << true;
    QTest::newRow("a name out of view") << u"txt_NombreDocumento_3"_s << u"Memoria"_s << true;
    QTest::newRow("a mark ticked and cleared") << u"chk_VB_7"_s << u"0"_s << false;
    QTest::newRow("a mark ticked") << u"chk_VB_7"_s << u"1"_s << true;
    // The stored text ends in a line break, so the same sentence without it is a change.
    QTest::newRow("the observations") << u"txt_Observaciones"_s << u"Entrega en mano."_s << true;
}

void TestImpresoA2::cierre_cambios()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(bool, pregunta);
    const qint32 clave = guardarImpresoDePrueba();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana = abrir(ModoVentana::Modificar, clave);
    QVERIFY(ventana);
    if (campo == ProyectoElegido) {
        // The project's code is chosen, never typed: the band keeps it.
        testsupport::elegirCodigoProyecto(*ventana, u"9"_s);
        testsupport::elegirCodigoProyecto(*ventana, texto);
    } else if (auto* marca = ventana->findChild<QCheckBox*>(campo)) {
        marca->setChecked(true);
        marca->setChecked(texto == u"1"_s);
    } else if (auto* caja = ventana->findChild<QLineEdit*>(campo)) {
        caja->setText(u"9"_s);
        caja->setText(texto);
    } else {
        ventana->findChild<QPlainTextEdit*>(campo)->setPlainText(texto);
    }
    // Scrolling the lists is no change.
    ventana->cmd_Abajo_Edificacion_Click();
    // "No" discards the changes and still lets the window close, so cerrarVentana gives true with
    // or without the question.
    if (pregunta)
        dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), pregunta ? 1 : 0);
}

void TestImpresoA2::devolucion_enVentanaCerradaNoHaceNada()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_A2> ventana = abrir(ModoVentana::Alta);
    QVERIFY(ventana);
    // What a pick list keeps of the window that asked.
    const QPointer<QWidget> destino = m_entorno->menu().gestorVentanas().buscar(NombreVentana);
    QCOMPARE(destino.data(), ventana.data());
    // A new window that nobody edited closes without a question; the empty history below confirms
    // that nothing was stored.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QTRY_VERIFY(destino.isNull());
    QVERIFY(!m_entorno->menu().gestorVentanas().buscar(NombreVentana));
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosA2"_s).size(), 0);
}

void TestImpresoA2::seleccionarProyecto_devuelveCodigoYTitulo()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_A2* ventana = abrir(ModoVentana::Alta);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), u"Buscar proyecto"_s);
    QCOMPARE(lista->TipoLista, TipoLista::Proyectos);
    // The origin tells the list which field of which window its choice goes back to.
    QCOMPARE(lista->Origen, std::optional(OrigenSeleccion::ImpresoA2Proyecto));
    // The list's keys carry a prefix: "K3" is the project with code 3, the code that the band
    // reports below.
    const int fila = testsupport::posicionDeClave(lista->modelo(), u"K3"_s);
    QVERIFY(fila >= 0);
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 3);
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), u"Reforma de local"_s);
    // The list goes away through the event loop, so its absence is waited for.
    QTRY_VERIFY(!frmBuscarSeleccionar::abierta(ventana));
    // A project handed back is a change to store.
    QVERIFY(ventana->PreguntarGuardarCambios());
    cerrarSinGuardar(dialogos, ventana);
}

void TestImpresoA2::borrarProyecto_dejaLoDemas()
{
    const qint32 clave = guardarImpresoDePrueba();
    ScopedDialogs dialogos;
    frmDatosImpreso_A2* ventana = abrir(ModoVentana::Modificar, clave);
    QVERIFY(ventana);
    QTest::mouseClick(ventana->bandaProyecto()->img_Borrar, Qt::LeftButton);
    // Clearing leaves no code at all, not a code of 0, and takes the title with it.
    QVERIFY(!ventana->bandaProyecto()->codigo());
    QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), QString());
    QCOMPARE(ventana->txt_NumEjemplares.at(4)->text(), u"12"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Toledo"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// Supplies main for the whole suite. The class is declared in a header and part of its slots live
// in another source file, which must not define a second main.
QTEST_MAIN(TestImpresoA2)
