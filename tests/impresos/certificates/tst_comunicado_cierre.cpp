/*
 * Exercises the notice window where it refuses, closes, fails or meets deleted data, and the list
 * it is opened from. A test opens a stored notice with guardada(), a new one with nueva(), or the
 * list itself, then makes changes through the window's own controls. Expected messages are queued
 * in ScopedDialogs before the action that raises them, and verifyAllConsumed() then proves that
 * they appeared. The outcome is read back from the tables, often against an estadoTablas()
 * snapshot taken before the window opens. The stored notice has key 7 and works directors 7 and 1,
 * in that order, and many expected values build on that.
 */
#include "tests/impresos/certificates/tst_comunicado.h"

using namespace pruebasComunicado;

void TestComunicado::validacion_data()
{
    QTest::addColumn<bool>("proyectoBorrado");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    // Place and date stay valid here, as the other fields do in the rows below, so the expected
    // message can come only from the field that the row breaks.
    QTest::newRow("the project cleared with its image")
        << true << u"Cuenca"_s << Fecha << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    // Blanks rather than an empty text: a plain emptiness test would accept them, so the row also
    // requires that blanks count as nothing.
    QTest::newRow("a place of blanks") << false << u"   "_s << Fecha
                                       << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
                                       << u"txt_Lugar"_s;
    QTest::newRow("a date of blanks") << false << u"Cuenca"_s << u"  "_s
                                      << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s
                                      << u"txt_Fecha"_s;
}

void TestComunicado::validacion()
{
    QFETCH(bool, proyectoBorrado);
    QFETCH(QString, lugar);
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    const QString antes = estadoTablas();
    ScopedDialogs dialogos;
    // QPointer turns null when the window is destroyed, so QVERIFY(ventana) after a refused close
    // checks that the object still exists.
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    if (proyectoBorrado) {
        QTest::mouseClick(ventana->bandaProyecto()->img_Borrar, Qt::LeftButton);
        QCOMPARE(ventana->bandaProyecto()->txt_Proyecto->text(), QString());
        QVERIFY(!ventana->bandaProyecto()->codigo());
    }
    ventana->pieImpreso()->txt_Lugar->setText(lugar);
    ventana->pieImpreso()->txt_Fecha->setText(fecha);
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // Asking the top-level window for its focus widget works even when that window is not the
    // active one. With no focus widget the empty name fails the comparison instead of
    // dereferencing null.
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    QCOMPARE(estadoTablas(), antes);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    // "Sí" with the same refusal keeps the window open.
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, mensaje);
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(ventana);
    // "No" gives up the changes, so the invalid field no longer blocks the close.
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

void TestComunicado::cierre_data()
{
    // "cambio" selects the branch in cierre() that edits the window. "pregunta" tells whether that
    // edit counts as a change, which a difference in letter case alone does not.
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("the place in other letter case") << u"mayusculas"_s << false;
    QTest::newRow("a person added") << u"anadir"_s << true;
    QTest::newRow("a person removed") << u"quitar"_s << true;
    QTest::newRow("two persons exchanged") << u"intercambiar"_s << true;
    QTest::newRow("a coordinator added") << u"coordinador"_s << true;
}

void TestComunicado::cierre()
{
    QFETCH(QString, cambio);
    QFETCH(bool, pregunta);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    if (cambio == u"mayusculas"_s) {
        ventana->pieImpreso()->txt_Lugar->setText(u"CUENCA"_s);
    } else if (cambio == u"anadir"_s) {
        anadir(ventana, 1, u"K2"_s);
    } else if (cambio == u"quitar"_s) {
        // Removing a person asks for confirmation by name, so the answer has to be queued before
        // quitarFila().
        dialogos->expectMessage(Button::Yes, u"Rosa Vidal?"_s);
        quitarFila(ventana, 1, 0);
    } else if (cambio == u"intercambiar"_s) {
        // Rosa Vidal leaves and comes back after Ana Pérez Gil: the same people in another order.
        dialogos->expectMessage(Button::Yes, u"Rosa Vidal?"_s);
        quitarFila(ventana, 1, 0);
        anadir(ventana, 1, u"K7"_s);
        QCOMPARE(filasLista(ventana->lvw_DirectorObra), (QStringList {u"K1|1|Ana Pérez Gil"_s, u"K7|7|Rosa Vidal"_s}));
    } else if (cambio == u"coordinador"_s) {
        anadir(ventana, 3, u"K1:AR"_s);
    }
    QVERIFY(dialogos->verifyAllConsumed());
    if (pregunta) {
        dialogos->expectMessage(Button::Cancel, Pregunta);
        QVERIFY(!procedimiento::cerrarVentana(ventana));
        QVERIFY(ventana);
        // This answer is for the close below, which both kinds of row share. For a row without a
        // question nothing is queued, and the window has to close at the first attempt.
        dialogos->expectMessage(Button::No, Pregunta);
    }
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    // No path through this test saves, so the directors keep their stored order 7, 1 even after
    // the exchange that showed 1, 7 in the window.
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s), (QStringList {u"7"_s, u"1"_s}));
}

void TestComunicado::cierre_siGuardaTodo_data()
{
    QTest::addColumn<bool>("nueva");
    QTest::newRow("a stored notice rewritten with its lists") << false;
    QTest::newRow("a new notice added") << true;
}

void TestComunicado::cierre_siGuardaTodo()
{
    QFETCH(bool, nueva);
    ScopedDialogs dialogos;
    // The fetched bool hides the method of the same name, hence this->nueva().
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = nueva ? this->nueva() : guardada();
    QVERIFY(ventana);
    if (nueva) {
        elegirProyecto(ventana, u"K2"_s);
        anadir(ventana, 1, u"K7"_s);
        anadir(ventana, 1, u"K1"_s);
        anadir(ventana, 2, u"K10"_s);
        anadir(ventana, 3, u"K4:AT"_s);
    }
    // Both cases reach this point with directors 7 and 1, execution director 10 and coordinator
    // 4AT, the new notice having been filled by hand above. The same two additions therefore lead
    // to the same expected lists.
    anadir(ventana, 1, u"K2"_s);
    anadir(ventana, 3, u"K6:AR"_s);
    dialogos->expectMessage(Button::Ok, u"ya se encuentra incluido en la lista de directores de Obra"_s);
    // The search images count from 0 while anadir() counts from 1: at(0) belongs to the works
    // directors, index 1 there. K2 was added to that list just above, so choosing it again is
    // refused and the selection stays available.
    QTest::mouseClick(ventana->img_BuscarLista.at(0), Qt::LeftButton);
    m_entorno->elegir(u"K2"_s);
    QVERIFY(m_entorno->seleccion());
    ventana->pieImpreso()->txt_Lugar->setText(u" Toledo "_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(ventana.isNull());

    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    // A new notice joins the stored one, giving two rows, and is read as the last. A rewritten
    // notice must remain a single row.
    QCOMPARE(historico.size(), nueva ? 2 : 1);
    const QString clave = historico.last().text(u"Clave"_s);
    QCOMPARE(historico.last().text(u"LUGAR"_s), u"Toledo"_s);
    const QString deEste = u"Id_Impreso = "_s + clave;
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s, deEste),
             (QStringList {u"7"_s, u"1"_s, u"2"_s}));
    QCOMPARE(columna(u"DirectoresDeEjecucion_Impreso"_s, u"Codigo_DirectorEjec"_s, deEste), QStringList {u"10"_s});
    // The expression joins code and kind letters, so 4 with AT reads "4AT" and one comparison
    // covers both columns.
    QCOMPARE(columna(u"CoordinadorSS_Impreso"_s, u"Codigo_Coordinador || TipoPerceptor"_s, deEste),
             (QStringList {u"4AT"_s, u"6AR"_s}));
    // With a new notice, the three rows just stored add to the two of notice 7, making 5. A
    // rewrite leaves 3, which shows that the old rows were replaced and not added to.
    QCOMPARE(m_entorno->contar(u"DirectoresObra_Impreso"_s), nueva ? 5 : 3);
    // Closing stores, it never prints.
    QCOMPARE(columna(u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s), QStringList {u"anterior"_s});
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
}

void TestComunicado::fallo_dejaTodoComoEstaba_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("procedimiento");
    // Builds a trigger that makes one kind of statement fail. RAISE(ABORT) undoes only the
    // statement that fired it, so earlier writes of the same save disappear only if the saving
    // code rolls them back.
    const auto rechazo = [](const char* momento) {
        return u"CREATE TRIGGER rechazo %1 BEGIN SELECT RAISE(ABORT, 'rechazado'); END"_s.arg(QLatin1String(momento));
    };
    QTest::newRow("the history row") << rechazo("BEFORE UPDATE ON datosCOMUNICADO_DIRECCION_Y_COORDINADOR")
                                     << u"guardarDatosHistorico"_s;
    QTest::newRow("the coordinator rows")
        << rechazo("BEFORE INSERT ON CoordinadorSS_Impreso") << u"guardarDatosHistorico"_s;
    // This row and the next fail while the print tables are written. The test still expects the
    // stored tables unchanged, although a new person and a new place were waiting to be saved.
    QTest::newRow("a person print row") << rechazo("BEFORE INSERT ON CoordinadoresSS_Tmp") << u"guardarDatosTemporal"_s;
    QTest::newRow("the notice's print row")
        << rechazo("BEFORE INSERT ON COMUNICADO_DIRECCION_Y_COORDINADOR") << u"guardarDatosTemporal"_s;
}

void TestComunicado::fallo_dejaTodoComoEstaba()
{
    QFETCH(QString, trigger);
    QFETCH(QString, procedimiento);
    m_entorno->ejecutar(trigger);
    const QString antes = estadoTablas();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    anadir(ventana, 1, u"K2"_s);
    ventana->pieImpreso()->txt_Lugar->setText(u"Otro lugar"_s);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(estadoTablas(), antes);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    QCOMPARE(ventana->tag(), ModoVentana::Modificar);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Otro lugar"_s);
    // "Sí" on closing fails the same way and keeps the window open.
    if (procedimiento == u"guardarDatosHistorico"_s) {
        dialogos->expectMessage(Button::Yes, Pregunta);
        dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
        dialogos->expectMessage(Button::Ok, MensajeFallo);
        QVERIFY(!::procedimiento::cerrarVentana(ventana));
        QCOMPARE(estadoTablas(), antes);
    }
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(::procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestComunicado::altaFallida_sigueSiendoAlta_data()
{
    QTest::addColumn<QString>("fallo");
    QTest::addColumn<QString>("arreglo");
    QTest::newRow("a works director row refused") << u"CREATE TRIGGER rechazo BEFORE INSERT ON DirectoresObra_Impreso "
                                                     "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"_s
                                                  << u"DROP TRIGGER rechazo"_s;
    // SQLite would hand out 2147483648 as the next key, one more than a qint32 holds, although the
    // database itself accepts it. The repair puts the sequence back to 7, so the next key is 8.
    QTest::newRow("a key past a 32-bit number")
        << u"UPDATE sqlite_sequence SET seq = 2147483647 WHERE name = 'datosCOMUNICADO_DIRECCION_Y_COORDINADOR'"_s
        << u"UPDATE sqlite_sequence SET seq = 7 WHERE name = 'datosCOMUNICADO_DIRECCION_Y_COORDINADOR'"_s;
}

void TestComunicado::altaFallida_sigueSiendoAlta()
{
    QFETCH(QString, fallo);
    QFETCH(QString, arreglo);
    m_entorno->ejecutar(fallo);
    const QString antes = estadoTablas();
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = nueva();
    QVERIFY(ventana);
    elegirProyecto(ventana, u"K1"_s);
    anadir(ventana, 1, u"K1"_s);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(estadoTablas(), antes);
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    // The mode has to stay Alta after the failure. In Modificar the retry would look for a row
    // that does not exist, which ends in a message and no added row, as
    // borradoEntretanto_avisaEImprime() shows.
    QCOMPARE(ventana->tag(), ModoVentana::Alta);
    QVERIFY(!m_entorno->lista());

    // Mended, the next print adds the notice once, under a key of its own.
    m_entorno->ejecutar(arreglo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(ventana.isNull());
    // Key 8 follows directly on 7 in both cases, so the failed attempt left neither a row nor a
    // gap in the numbering.
    QCOMPARE(columna(u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"Clave"_s), (QStringList {u"7"_s, u"8"_s}));
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s, u"Id_Impreso = 8"_s), QStringList {u"1"_s});
    QCOMPARE(columna(u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"PRYNOM"_s), QStringList {u"Vivienda unifamiliar"_s});
}

void TestComunicado::borradoEntretanto_avisaEImprime()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_ComunicadoDireccionCoordinador> ventana = guardada();
    QVERIFY(ventana);
    // The list, emptied by the deletion, is closed: it would search again when next activated.
    QVERIFY(procedimiento::cerrarVentana(m_entorno->lista()));
    // Only the notice row is deleted. Its director rows 7 and 1 stay, and the checks below expect
    // them untouched and the same two people printed in that order.
    m_entorno->ejecutar(u"DELETE FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s);
    dialogos->expectMessage(Button::Ok, NoHallado);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contar(u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s), 0);
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Codigo_DirectorObra"_s), (QStringList {u"7"_s, u"1"_s}));
    QCOMPARE(columna(u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s), (QStringList {u"Rosa Vidal"_s, u"Ana Pérez Gil"_s}));
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    // Printed: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestComunicado::borrarDesdeLaLista()
{
    // Notice 9 is there to survive: it has its own director row, so a deletion not limited to the
    // selected key would show in the checks below. It has no execution directors or coordinators,
    // so those tables must end empty.
    m_entorno->ejecutar(u"INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYCOD, PRYNOM, LUGAR, FECHA) "
                        "VALUES (9, 1, 'Vivienda unifamiliar', 'Toledo', 'hoy');"
                        "INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (9, 2);"_s);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    QVERIFY(testsupport::EntornoPrograma::seleccionarFila(*lista, u"K7"_s));
    dialogos->expectMessage(Button::Yes, u"¿Está seguro de eliminar el impreso seleccionado?"_s);
    dialogos->expectMessage(Button::Ok, u"Operación de borrado realizada correctamente"_s);
    lista->cmd_Eliminar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(columna(u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s, u"Clave"_s), QStringList {u"9"_s});
    QCOMPARE(columna(u"DirectoresObra_Impreso"_s, u"Id_Impreso"_s), QStringList {u"9"_s});
    QCOMPARE(m_entorno->contar(u"DirectoresDeEjecucion_Impreso"_s) + m_entorno->contar(u"CoordinadorSS_Impreso"_s), 0);
}

void TestComunicado::enBlancoDesdeLaLista()
{
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    // The action is found by position, the fourth of the toolbar, so inserting or reordering
    // actions there changes what this test triggers.
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QCOMPARE(m_entorno->contar(u"COMUNICADO_DIRECCION_Y_COORDINADOR"_s), 0);
    // The blank form gets two director rows with empty text. columna() writes Null as "<Null>", so
    // Null names would fail this comparison.
    QCOMPARE(columna(u"DirectoresObra_Tmp"_s, u"DIROBRANOM"_s), (QStringList {QString(), QString()}));
    QCOMPARE(m_entorno->contar(u"CoordinadoresSS_Tmp"_s), 2);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    compararConReferencia(u"cdc_blanco.txt"_s, vista->pageModel());
    QCOMPARE(dialogos->shown().size(), 0);
}
