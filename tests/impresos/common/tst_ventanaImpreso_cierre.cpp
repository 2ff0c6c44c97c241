/*
 * Checks what closing or printing an impreso window leaves in the tables, in the preview and on
 * screen. The window tests store a row, open it, queue the expected boxes with their answers and
 * only then act, since the boxes appear during the action. Failed writes are forced with SQLite
 * triggers that abort them, and other users' changes with SQL run while the window is open. Where
 * an edited window is still open at the end, cerrarSinGuardar discards the edit. The sub-report
 * test works without a window and reads the print data directly.
 */
#include "base/sesion.h"
#include "informes/registroImpresos.h"
#include "tests/impresos/common/tst_ventanaImpreso.h"

using namespace pruebasVentanaImpreso;

// guardado is the note expected in datosA2 afterwards. No and Cancelar both leave "Antes" there
// and differ only in whether the window closes.
void TestVentanaImpreso::cierre_respuestas_data()
{
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("Sí stores the history row and closes") << Button::Yes << true << u"Después"_s;
    QTest::newRow("No closes without storing") << Button::No << true << u"Antes"_s;
    QTest::newRow("Cancelar keeps the window open") << Button::Cancel << false << u"Antes"_s;
}

void TestVentanaImpreso::cierre_respuestas()
{
    QFETCH(Button, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, guardado);
    const qint32 clave = guardarNota(u"Antes"_s);
    // Set up before the window opens so that no notice is missed. Even the Sí that stores the row
    // must send none.
    QSignalSpy guardados(&m_entorno->menu().gestorVentanas(), &GestorVentanas::registroGuardado);
    ScopedDialogs dialogos;
    // A closed window gets deleted, and the QPointer then turns null instead of dangling.
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->setText(u"Después"_s);
    dialogos->expectMessage(respuesta, Pregunta);
    QCOMPARE(procedimiento::cerrarVentana(ventana), cerrada);
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::ui::Message& pregunta = dialogos->shown().first();
    QCOMPARE(pregunta.title, u"Pregunta"_s);
    QCOMPARE(pregunta.buttons, platform::ui::Buttons::YesNoCancel);
    QCOMPARE(pregunta.icon, platform::ui::Icon::Question);
    QCOMPARE(pregunta.defaultButton, Button::Yes);
    QCOMPARE(notas(u"datosA2"_s), guardado);
    // Closing stores the history alone: no print row, no preview, no refresh, no list.
    QCOMPARE(notas(u"A2"_s), QString());
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(guardados.count(), 0);
    QVERIFY(m_entorno->listas.isEmpty());
    // Whatever the answer, the session's connection must not stay open once the closing is over.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    if (cerrada) {
        // The deletion may wait for the event loop, so the check is retried while events run.
        QTRY_VERIFY(ventana.isNull());
        return;
    }
    QCOMPARE(ventana->txt_Nota->text(), u"Después"_s);
    // Asked again on the next closing.
    cerrarSinGuardar(dialogos, ventana);
}

// Sí does not get round validation: a note of two blanks is trimmed to nothing by comprobarDatos,
// so a second box follows the question, the closing is refused and the row keeps "Antes".
void TestVentanaImpreso::si_validacionRechazada()
{
    const qint32 clave = guardarNota(u"Antes"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->setText(u"  "_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"Escriba la nota"_s);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(ventana);
    // Asks the window which child holds its focus, which holds even when the window is not the
    // active one on the desktop.
    QCOMPARE(ventana->focusWidget(), ventana->txt_Nota);
    QCOMPARE(notas(u"datosA2"_s), u"Antes"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// A stored impreso deleted before its print: the warning, then the print goes on over the window's
// values.
void TestVentanaImpreso::imprimir_filaBorradaSigueImprimiendo()
{
    const qint32 clave = guardarNota(u"Antes"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    // Deleted after the window has loaded its values, so the update finds no row while m_registro
    // still holds "Antes" for the print row.
    m_entorno->ejecutar(u"DELETE FROM datosA2"_s);
    dialogos->expectMessage(Button::Ok, NoHallado);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // The missing history row is not created again by the print.
    QCOMPARE(notas(u"datosA2"_s), QString());
    QCOMPARE(notas(u"A2"_s), u"Antes"_s);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
}

void TestVentanaImpreso::si_guardaTodoONada_data()
{
    // The event of a trigger that rejects the write, placed after BEFORE in its SQL; empty means
    // no trigger and a save that succeeds.
    QTest::addColumn<QString>("fallo");
    QTest::addColumn<bool>("cerrada");
    QTest::newRow("history row and project write-back stored together") << QString() << true;
    // The row that proves the rollback: datosA2 is already updated when the hook's statement is
    // rejected, and must still read "Antes" afterwards.
    QTest::newRow("the project write-back fails") << u"UPDATE ON Proyectos_A"_s << false;
    // Here the update of datosA2 itself is rejected, so the hook is never reached and EXPFV stays
    // empty.
    QTest::newRow("the history row fails") << u"UPDATE ON datosA2"_s << false;
}

// "Sí" on closing stores the history row and what goes with it in one transaction.
void TestVentanaImpreso::si_guardaTodoONada()
{
    QFETCH(QString, fallo);
    QFETCH(bool, cerrada);
    const qint32 clave = guardarNota(u"Antes"_s);
    if (!fallo.isEmpty())
        m_entorno->ejecutar(
            u"CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'rechazada'); END;"_s.arg(fallo));
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    // Takes the part of a project write-back. It runs inside guardarDatosHistorico on the same
    // connection, so both changes are kept or undone together.
    ventana->trasHistorico = [](Connection& conexion) {
        conexion.execute(u"UPDATE Proyectos_A SET EXPFV = '2025-05-01' WHERE PryCod = 1"_s);
    };
    ventana->txt_Nota->setText(u"Después"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    if (!cerrada) {
        // A failed save shows two boxes, the first naming the step. It is guardarDatosHistorico in
        // both failing rows, because the hook runs within that step.
        dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
        dialogos->expectMessage(Button::Ok, MensajeFallo);
    }
    QCOMPARE(procedimiento::cerrarVentana(ventana), cerrada);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(notas(u"datosA2"_s), cerrada ? u"Después"_s : u"Antes"_s);
    QCOMPARE(m_entorno->consultar(u"SELECT EXPFV FROM Proyectos_A"_s).first().text(u"EXPFV"_s),
             cerrada ? u"2025-05-01"_s : QString());
    if (!cerrada) {
        QCOMPARE(ventana->txt_Nota->text(), u"Después"_s);
        cerrarSinGuardar(dialogos, ventana);
    }
}

// Unlike a print, which goes on after the warning, a closing that finds its row deleted stops: the
// window stays open with the typed text, and no new row is inserted in place of the lost one.
void TestVentanaImpreso::si_filaBorradaMantieneLaVentana()
{
    const qint32 clave = guardarNota(u"Antes"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->setText(u"Después"_s);
    m_entorno->ejecutar(u"DELETE FROM datosA2"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, NoHallado);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_Nota->text(), u"Después"_s);
    QCOMPARE(notas(u"datosA2"_s), QString());
    cerrarSinGuardar(dialogos, ventana);
}

// A print rejected at its A2 row must leave no trace: the history note, the earlier print row and
// the project's date all stay as they were, and no preview opens.
void TestVentanaImpreso::imprimir_falloForzadoNoCambiaNada()
{
    const qint32 clave = guardarNota(u"Antes"_s);
    // The earlier print row goes in before the trigger is created, as the trigger would reject
    // that insert too.
    m_entorno->ejecutar(u"INSERT INTO A2 (PRYNOM) VALUES ('Impresión anterior');"
                        "CREATE TRIGGER rechazo BEFORE INSERT ON A2 BEGIN SELECT RAISE(ABORT, 'rechazada'); END;"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    // Adds a project change to the print, so the test also covers writes made beside the history
    // row.
    ventana->trasHistorico = [](Connection& conexion) {
        conexion.execute(u"UPDATE Proyectos_A SET EXPFV = '2025-05-01' WHERE PryCod = 1"_s);
    };
    ventana->txt_Nota->setText(u"Después"_s);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosTemporal"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(notas(u"datosA2"_s), u"Antes"_s);
    QCOMPARE(notas(u"A2"_s), u"Impresión anterior"_s);
    QCOMPARE(m_entorno->consultar(u"SELECT EXPFV FROM Proyectos_A"_s).first().text(u"EXPFV"_s), QString());
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_Nota->text(), u"Después"_s);
    cerrarSinGuardar(dialogos, ventana);
}

// Another workstation prints the same form right after this print's commit: the preview still
// shows this print's rows, read inside its transaction.
void TestVentanaImpreso::imprimir_otraEstacionNoAlcanzaLaVista()
{
    const qint32 clave = guardarNota(u"Propia"_s);
    ScopedDialogs dialogos;
    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    // Replaces the rows of A2 once the print has its data in hand but before the preview is shown.
    ventana->antesDeMostrar = [this] {
        m_entorno->ejecutar(u"DELETE FROM A2; INSERT INTO A2 (PRYNOM) VALUES ('Ajena');"_s);
    };
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // The table really holds the other station's row by now, so finding "Propia" in the report
    // below shows that the preview did not read A2 again.
    QCOMPARE(notas(u"A2"_s), u"Ajena"_s);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    const Rows& filas = modInformes::informeActual(m_entorno->sesion)->dataSource();
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().text(u"PRYNOM"_s), u"Propia"_s);
}

// Reads the data of prints with sub-reports. The detail lines carry invoice keys 7, 8 and 7 while
// the main row has 7, so only "Proyecto" and "Obra" may come back.
void TestVentanaImpreso::leerImpreso_subinformes()
{
    m_entorno->ejecutar(u"INSERT INTO B1B3B4 (Id_Factura) VALUES (7);"
                        "INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto) VALUES (7, 'Proyecto'), (8, "
                        "'Ajena'), (7, 'Obra');"
                        "INSERT INTO DirectoresObra_Tmp (DIROBRANOM) VALUES ('Ana'), ('Luis');"
                        "INSERT INTO CoordinadoresSS_Tmp (COORSSNOM) VALUES ('Eva');"_s);
    // A connection of the test's own to the same database file, with a transaction around all the
    // reads.
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    platform::db::Transaction transaccion(conexion);
    const RegistroImpresos& informes = this->informes();
    const modInformes::DatosImpreso factura = modInformes::leerImpreso(informes, conexion, u"B1"_s);
    QCOMPARE(factura.filas.size(), 1);
    QCOMPARE(factura.subinformes.size(), 1);
    QCOMPARE(factura.subinformes.first().first, u"Subreport1"_s);
    QStringList conceptos;
    for (const platform::db::Row& linea : factura.subinformes.first().second)
        conceptos.append(linea.text(u"Concepto"_s));
    QCOMPARE(conceptos, (QStringList {u"Proyecto"_s, u"Obra"_s}));

    const modInformes::DatosImpreso comunicado = modInformes::leerImpreso(informes, conexion, u"CDC"_s);
    QCOMPARE(comunicado.subinformes.size(), 3);
    QCOMPARE(comunicado.subinformes.at(0).second.size(), 2);
    // A sub-report without rows keeps its place in the list, so the third is still found at index
    // 2.
    QCOMPARE(comunicado.subinformes.at(1).second.size(), 0);
    QCOMPARE(comunicado.subinformes.at(2).first, u"Subreport3"_s);
    QCOMPARE(comunicado.subinformes.at(2).second.size(), 1);
    // Codes are matched with their case: "a2" raises an error instead of being taken for A2 or
    // giving an empty result.
    QVERIFY_THROWS_EXCEPTION(platform::Error, modInformes::leerImpreso(informes, conexion, u"a2"_s));
    transaccion.rollback();
    conexion.close();
}

// The name in caso steers the test: its start picks printing or closing, its end what goes wrong.
// For example, "siBorrado" closes with Sí after the row was deleted. mensajes lists the boxes in
// the order they appear.
void TestVentanaImpreso::mensajes_sinBloqueoDeEscritura_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("print of a row deleted meanwhile") << u"imprimirBorrado"_s << QStringList {NoHallado};
    QTest::newRow("print that fails") << u"imprimirFallo"_s
                                      << QStringList {u"Procedimiento: guardarDatosTemporal"_s, MensajeFallo};
    QTest::newRow("Sí on a row deleted meanwhile") << u"siBorrado"_s << QStringList {Pregunta, NoHallado};
    QTest::newRow("Sí that fails") << u"siFallo"_s
                                   << QStringList {Pregunta, u"Procedimiento: guardarDatosHistorico"_s, MensajeFallo};
    QTest::newRow("print over another workstation's change") << u"imprimirAjeno"_s << QStringList {CambiosAjenos};
    QTest::newRow("Sí over another workstation's change") << u"siAjeno"_s << QStringList {Pregunta, CambiosAjenos};
}

// Every box of a print or a save comes after its transaction: another workstation can write
// while the user reads it.
void TestVentanaImpreso::mensajes_sinBloqueoDeEscritura()
{
    QFETCH(QString, caso);
    QFETCH(QStringList, mensajes);
    const qint32 clave = guardarNota(u"Antes"_s);
    ScopedDialogs dialogos;
    // Setting Municipio to itself alters no data but still needs SQLite's write lock, so it fails
    // if a box is shown while the window's transaction holds that lock. The optional allows it to
    // be removed before the test ends.
    std::optional<testsupport::WriteDuringMessages::Installation> escritura(
        std::in_place, dialogos.service(), m_entorno->baseDatos.file(), u"UPDATE Config SET Municipio = Municipio"_s);

    QPointer<VentanaPrueba> ventana = abrir(ModoVentana::Modificar, clave);
    ventana->txt_Nota->setText(u"Después"_s);
    // These changes come after the window has loaded its values. The other station touches only
    // FECHA while this window edits the note, and that is enough to raise the question about
    // another user's changes.
    if (caso.endsWith(u"Borrado"_s))
        m_entorno->ejecutar(u"DELETE FROM datosA2"_s);
    else if (caso.endsWith(u"Ajeno"_s))
        m_entorno->ejecutar(u"UPDATE datosA2 SET FECHA = 'Otra fecha'"_s);
    else
        m_entorno->ejecutar(
            u"CREATE TRIGGER rechazo BEFORE UPDATE ON Proyectos_A BEGIN SELECT RAISE(ABORT, 'no'); END;"_s);
    // In "siFallo" this update hits the trigger on Proyectos_A. In the deleted row cases it does
    // not run, because the history update finds nothing.
    ventana->trasHistorico = [](Connection& conexion) {
        conexion.execute(u"UPDATE Proyectos_A SET EXPFV = '2025-05-01'"_s);
    };
    // The hook has to go in this case: its update would be rejected by the Proyectos_A trigger
    // inside guardarDatosHistorico, while the expected box names guardarDatosTemporal. The trigger
    // on A2 makes that later step fail instead.
    if (caso == u"imprimirFallo"_s) {
        ventana->trasHistorico = {};
        m_entorno->ejecutar(u"CREATE TRIGGER rechazoA2 BEFORE INSERT ON A2 BEGIN SELECT RAISE(ABORT, 'no'); END;"_s);
    }
    // The other workstation's change is kept: the window stays open.
    for (const QString& mensaje : mensajes)
        dialogos->expectMessage(mensaje == Pregunta            ? Button::Yes
                                    : mensaje == CambiosAjenos ? Button::No
                                                               : Button::Ok,
                                mensaje);
    if (caso.startsWith(u"imprimir"_s))
        ventana->tlb_BotoneraImprimir_ButtonClick();
    else
        QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    // An empty list means that no write was held up while a box was on screen.
    QCOMPARE((*escritura)->blocked(), QStringList());

    // Removed first, so the closing question below is outside what the test measures.
    escritura.reset();
    if (ventana) {
        // A fresh edit makes sure there is something unsaved, even after a print that went ahead,
        // so the question cerrarSinGuardar expects does appear.
        ventana->txt_Nota->setText(u"Otra"_s);
        cerrarSinGuardar(dialogos, ventana);
    }
}
