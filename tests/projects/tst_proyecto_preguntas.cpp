/*
 * Tests the moments at which the project window asks or refuses something: the company questions
 * at a save, the question at the closing and the messages of the options dialog. Further tests
 * cover a save that fails halfway, the ticks a picker opens with, the limits and widths of the
 * boxes, and a new project handed to the window that asked for it. A typical case opens the
 * window, edits it, queues the expected messages in order, presses a button and compares the
 * window with the database. verifyAllConsumed tells whether an expected message stayed away.
 */
#include "tests/projects/tst_proyecto.h"

using platform::ui::Button;
using testsupport::control;
using testsupport::pulsar;
using testsupport::ScopedDialogs;
using testsupport::teclear;
using testsupport::texto;
using namespace pruebasProyecto;

// The settings name company 1 and architects 2 and 3, which a new project starts with. Each case
// changes that list, answers the question it brings and tells whether the project is stored.
void TestProyecto::preguntasDeSociedad_data()
{
    // pregunta holds part of the message's text, enough to tell the three questions apart.
    // guardado tells both whether the row is stored and whether the window closes.
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("guardado");

    const QString noMarcada = QStringLiteral("Ha incluido su sociedad pero no la marcado como tal");
    const QString sinMiembros = QStringLiteral("Ha incluido su sociedad pero no ha seleccionado/incluido ningún");
    const QString noPertenece = QStringLiteral("el arquitecto Eva Ruiz no pertenece a la sociedad seleccionada");
    QTest::newRow("company not marked, Yes") << "sin marca" << noMarcada << Button::Yes << false;
    QTest::newRow("company not marked, No") << "sin marca" << noMarcada << Button::No << true;
    QTest::newRow("company without members, Yes") << "sin miembros" << sinMiembros << Button::Yes << false;
    QTest::newRow("company without members, No") << "sin miembros" << sinMiembros << Button::No << true;
    // Here the meaning of the answers turns round: in the first two questions Yes goes back to the
    // list to correct it, in this one Yes goes on and stores the project.
    QTest::newRow("member not in the settings, No") << "ajeno" << noPertenece << Button::No << false;
    QTest::newRow("member not in the settings, Yes") << "ajeno" << noPertenece << Button::Yes << true;
}

void TestProyecto::preguntasDeSociedad()
{
    QFETCH(QString, cambio);
    QFETCH(QString, pregunta);
    QFETCH(Button, respuesta);
    QFETCH(bool, guardado);

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(ModoVentana::Alta);
    ModeloArquitectos& arquitectos = lista(ventana);
    teclear(ventana, "txt_Trabajo", "T");
    if (cambio == QLatin1String("sin marca")) {
        // The company's row becomes an ordinary one with a share of 0 and not without a share: the
        // sum stays 0 + 50 + 50 = 100, and the question about rows without a share does not come
        // in between.
        arquitectos.establecerOrdinario(0, {0, {}});
    } else if (cambio == QLatin1String("sin miembros")) {
        arquitectos.marcar(1, false);
        arquitectos.marcar(2, false);
    } else {
        // Architect 4 is not in the settings. Once added and ticked, the row needs a share too, so
        // the split is run to make 33 + 33 + 34; otherwise the shares would be questioned as well.
        elegir(ventana, 0, {}, QStringLiteral("K4"));
        arquitectos.marcar(3, true);
        pulsar(ventana, QStringLiteral("img_Porcentajes"));
    }
    dialogos->expectMessage(respuesta, pregunta);
    if (guardado)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Proyecto dado de alta correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    // A bare Enter must answer No here, the answer that stores nothing.
    if (cambio == QLatin1String("ajeno"))
        QCOMPARE(dialogos->shown().first().defaultButton, Button::No);
    QCOMPARE(m_entorno->consultar("SELECT * FROM Proyectos_A").size(), guardado ? 1 : 0);
    QCOMPARE(m_entorno->ventana(Proyecto) == nullptr, guardado);
}

// A change to the stored project, the answer to the closing question (None: no question), whether
// the window closes and whether the change is stored.
void TestProyecto::cierre_data()
{
    // respuesta None means that no question is expected; guardado is the title found in the
    // database afterwards, "Casa" when no new one was stored.
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cierra");
    QTest::addColumn<QString>("guardado");

    QTest::newRow("untouched") << "" << Button::None << true << "Casa";
    // A change of capitals alone does not count as a change: nothing is asked and the stored title
    // stays "Casa".
    QTest::newRow("same title in capitals") << "CASA" << Button::None << true << "Casa";
    QTest::newRow("phase ticked and unticked") << "fase" << Button::None << true << "Casa";
    QTest::newRow("date emptied") << "fecha" << Button::No << true << "Casa";
    QTest::newRow("architect removed, No") << "arquitecto" << Button::No << true << "Casa";
    QTest::newRow("new title, Cancel") << "Piso" << Button::Cancel << false << "Casa";
    QTest::newRow("new title, Yes") << "Piso" << Button::Yes << true << "Piso";
    // A Yes does not force the closing: the blank title fails the validation, so the window stays
    // open and the stored title is untouched.
    QTest::newRow("empty title, Yes") << " " << Button::Yes << false << "Casa";
}

void TestProyecto::cierre()
{
    QFETCH(QString, cambio);
    QFETCH(Button, respuesta);
    QFETCH(bool, cierra);
    QFETCH(QString, guardado);

    m_entorno->ejecutar("INSERT INTO Proyectos_A (PryCod, Trabajo, EXPFV) VALUES (3, 'Casa', '2005-05-01')");
    m_entorno->ejecutar("INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq) VALUES "
                        "(3, 2, '101', '100')");
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(ModoVentana::Modificar, 3);
    if (cambio == QLatin1String("fase")) {
        // Ticking and unticking leaves the box as loaded. This case fails if the window notes that
        // something was touched instead of comparing its state with the loaded one.
        control<QCheckBox>(ventana, "chk_Fase_1")->setChecked(true);
        control<QCheckBox>(ventana, "chk_Fase_1")->setChecked(false);
    } else if (cambio == QLatin1String("fecha")) {
        control<QLineEdit>(ventana, "msk_FechaVisado")->clear();
    } else if (cambio == QLatin1String("arquitecto")) {
        lista(ventana).marcar(0, true);
    } else if (!cambio.isEmpty()) {
        teclear(ventana, "txt_Trabajo", cambio);
    }
    // The order matters: the closing question comes first, and after a Yes a second message
    // follows, which tells that the project was saved or why it was not.
    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta);
    // The save's message, or the validation's.
    if (respuesta == Button::Yes)
        dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    if (respuesta == Button::None)
        QVERIFY(dialogos->shown().isEmpty());
    else
        QCOMPARE(dialogos->shown().first().text, Pregunta);
    QCOMPARE(m_entorno->ventana(Proyecto) == nullptr, cierra);
    QCOMPARE(m_entorno->consultar("SELECT Trabajo FROM Proyectos_A").first().text("Trabajo"), guardado);
}

// Each case: an edit of a stored project and whether the record then differs from the project as
// loaded. The project: "Casa" in Soria, visa date, a note, client 2 "Juan Paz" (no representative;
// client 3 has the same name), technical architect 10, the own company 1 and architect 2 (the whole
// share, author, ticked).
void TestProyecto::preguntaSoloSiCambia_data()
{
    QTest::addColumn<QString>("edicion");
    QTest::addColumn<bool>("cambiado");

    QTest::newRow("nothing") << "" << false;
    QTest::newRow("title") << "trabajo" << true;
    QTest::newRow("title changed and typed back") << "trabajo deshecho" << false;
    QTest::newRow("title in capitals") << "trabajo en mayusculas" << false;
    QTest::newRow("town in small letters") << "municipio en minusculas" << false;
    QTest::newRow("notes in capitals") << "notas en mayusculas" << false;
    QTest::newRow("notes") << "notas" << true;
    QTest::newRow("province chosen") << "provincia" << true;
    QTest::newRow("visa date half typed") << "fecha a medias" << true;
    QTest::newRow("phase ticked") << "fase" << true;
    QTest::newRow("share") << "parte" << true;
    QTest::newRow("share changed and given back") << "parte deshecha" << false;
    QTest::newRow("company tick") << "miembro" << true;
    // The own-company mark of a row is left out of the comparison, so dropping it alone brings no
    // question.
    QTest::newRow("own company alone") << "propia sociedad" << false;
    QTest::newRow("architect added") << "arquitecto" << true;
    QTest::newRow("authors chosen") << "autores" << true;
    QTest::newRow("authors cleared") << "sin autores" << true;
    // The client is compared by code and not by the name shown: clients 2 and 3 are both "Juan
    // Paz", and going from one to the other is a change.
    QTest::newRow("other client of the same name chosen") << "otro cliente" << true;
    QTest::newRow("same client chosen again") << "mismo cliente" << false;
    QTest::newRow("client with a representative chosen") << "cliente con representante" << true;
    QTest::newRow("client cleared") << "sin cliente" << true;
    QTest::newRow("technical architects chosen") << "aparejadores" << true;
    QTest::newRow("same technical architect chosen again") << "mismo aparejador" << false;
    QTest::newRow("writer of the safety study chosen") << "coordinador" << true;
}

void TestProyecto::preguntaSoloSiCambia()
{
    QFETCH(QString, edicion);
    QFETCH(bool, cambiado);

    m_entorno->ejecutar("INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, esR) VALUES (3, 'Juan', 'Paz', "
                        "'3X', NULL)");
    m_entorno->ejecutar("INSERT INTO Proyectos_A (PryCod, Trabajo, Municipio, EXPFV, PRYNTS, Codigo_Cliente, CLINOM, "
                        "ARQREG) VALUES (3, 'Casa', 'Soria', '2005-05-01', 'Nota', 2, 'Juan Paz', 1)");
    m_entorno->ejecutar("INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, EsAutorProyecto, "
                        "PerteneceSociedad, EsPropiaSociedad) VALUES (3, 1, '900', NULL, 0, 0, 1), "
                        "(3, 2, '101', '100,00', 1, 1, 0)");
    m_entorno->ejecutar("INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (3, 2)");
    m_entorno->ejecutar("INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (3, 10)");
    ScopedDialogs dialogos;
    auto* ventana = static_cast<frmProyecto*>(abrir(ModoVentana::Modificar, 3));
    QVERIFY(ventana);
    // Just loaded, the window must report no change; without this check a true further down could
    // come from the loading and not from the edit.
    QVERIFY(!ventana->PreguntarGuardarCambios());
    ModeloArquitectos& arquitectos = ventana->arquitectos();

    if (edicion == QLatin1String("trabajo")) {
        teclear(ventana, "txt_Trabajo", "Piso");
    } else if (edicion == QLatin1String("trabajo deshecho")) {
        // The edit is first seen as a change and then undone by hand. The result has to go back to
        // false, so a flag that is set once would not pass.
        teclear(ventana, "txt_Trabajo", "Piso");
        QVERIFY(ventana->PreguntarGuardarCambios());
        teclear(ventana, "txt_Trabajo", "Casa");
    } else if (edicion == QLatin1String("trabajo en mayusculas")) {
        teclear(ventana, "txt_Trabajo", "CASA");
    } else if (edicion == QLatin1String("municipio en minusculas")) {
        teclear(ventana, "txt_Municipio", "soria");
    } else if (edicion == QLatin1String("notas en mayusculas")) {
        teclear(ventana, "txt_Notas", "NOTA");
    } else if (edicion == QLatin1String("notas")) {
        teclear(ventana, "txt_Notas", "Nota.");
    } else if (edicion == QLatin1String("provincia")) {
        teclear(ventana, "cbo_Provincia", "Burgos");
    } else if (edicion == QLatin1String("fecha a medias")) {
        auto* fecha = control<platform::ui::MaskedDateEdit>(ventana, "msk_FechaVisado");
        // After clear the cursor is put on the first place, so "01" fills the day and the mask
        // reads "01/__/____". A date that is not whole yet still counts as different from the
        // stored 2005-05-01.
        fecha->clear();
        fecha->setCursorPosition(0);
        testsupport::pulsarTeclas(fecha, "01");
        QCOMPARE(fecha->maskedText(), QStringLiteral("01/__/____"));
    } else if (edicion == QLatin1String("fase")) {
        testsupport::marcar(control<QCheckBox>(ventana, "chk_Fase_0"));
    } else if (edicion == QLatin1String("parte")) {
        arquitectos.establecerPorcentaje(1, {9000, {}});
    } else if (edicion == QLatin1String("parte deshecha")) {
        arquitectos.establecerPorcentaje(1, {9000, {}});
        QVERIFY(ventana->PreguntarGuardarCambios());
        // The share comes back from "100" while the stored text is "100,00". Both read as 10000
        // hundredths, so the spelling makes no difference.
        arquitectos.establecerPorcentaje(1, datosProyectos::participacionGuardada(QStringLiteral("100")));
    } else if (edicion == QLatin1String("miembro")) {
        arquitectos.setData(arquitectos.index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    } else if (edicion == QLatin1String("propia sociedad")) {
        arquitectos.establecerOrdinario(0, {});
        compararPropiaSociedad(arquitectos, 0, false);
    } else if (edicion == QLatin1String("arquitecto")) {
        elegir(ventana, 0, {}, QStringLiteral("K4"));
    } else if (edicion == QLatin1String("autores")) {
        elegir(ventana, 1, {QStringLiteral("K2"), QStringLiteral("K4")});
    } else if (edicion == QLatin1String("sin autores")) {
        pulsar(ventana, QStringLiteral("img_Borrar_1"));
    } else if (edicion == QLatin1String("otro cliente")) {
        elegir(ventana, 2, {}, QStringLiteral("K3"));
        QCOMPARE(texto(ventana, "txt_Cliente"), QStringLiteral("Juan Paz"));
    } else if (edicion == QLatin1String("mismo cliente")) {
        elegir(ventana, 2, {}, QStringLiteral("K2"));
        QCOMPARE(texto(ventana, "txt_Cliente"), QStringLiteral("Juan Paz"));
    } else if (edicion == QLatin1String("cliente con representante")) {
        elegir(ventana, 2, {}, QStringLiteral("K1"));
        QCOMPARE(texto(ventana, "txt_Representante"), QStringLiteral("Marta Ros"));
    } else if (edicion == QLatin1String("sin cliente")) {
        pulsar(ventana, QStringLiteral("img_Borrar_2"));
    } else if (edicion == QLatin1String("aparejadores")) {
        elegir(ventana, 4, {QStringLiteral("K10"), QStringLiteral("K11")});
    } else if (edicion == QLatin1String("mismo aparejador")) {
        elegir(ventana, 4, {QStringLiteral("K10")});
    } else if (edicion == QLatin1String("coordinador")) {
        elegir(ventana, 6, {}, QStringLiteral("K3"));
    } else {
        // An edit name that matches no branch must be the empty one of the row "nothing". A
        // misspelt name fails here instead of passing as an edit that changes nothing.
        QVERIFY2(edicion.isEmpty(), qPrintable(edicion));
    }
    QCOMPARE(ventana->PreguntarGuardarCambios(), cambiado);
    // The closing asks exactly then; No closes without storing.
    if (cambiado)
        dialogos->expectMessage(Button::No, Pregunta);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    // A question that was expected and did not come would leave its answer in the queue and fail
    // here.
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!m_entorno->ventana(Proyecto));
}

// A client's name longer than its box is cut where the box shows it, and the project stores the
// name as shown; reopened, the window asks nothing.
void TestProyecto::nombreLargo_guardadoComoSeMuestra()
{
    // Six characters twenty times, less the last blank, make 119, more than the 100 the box takes.
    // The cut falls at 16 × 6 = 96 plus four, so the name ends in "Ñand". The accented letters
    // take two bytes in UTF-8, which would show up a limit counted in bytes.
    const QString nombre = QStringLiteral("Ñandú ").repeated(20).trimmed();
    m_entorno->ejecutar("UPDATE CLIENTES SET Nombre_Cli = :Nombre, Ape_Cli = NULL WHERE Codigo_Cli = 2",
                        {{":Nombre", nombre}});
    m_entorno->ejecutar("INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (3, 'Casa')");
    ScopedDialogs dialogos;
    auto* ventana = static_cast<frmProyecto*>(abrir(ModoVentana::Modificar, 3));
    QVERIFY(ventana);
    elegir(ventana, 2, {}, QStringLiteral("K2"));
    QCOMPARE(texto(ventana, "txt_Cliente"), nombre.left(100));

    dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del proyecto modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar("SELECT CLINOM FROM Proyectos_A").first().text("CLINOM"), nombre.left(100).trimmed());
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QTRY_VERIFY(!m_entorno->ventana(Proyecto));

    // The second opening is where a mismatch would show: if the full name were compared with the
    // cut one, the window would ask to save a change nobody made.
    ventana = static_cast<frmProyecto*>(abrir(ModoVentana::Modificar, 3));
    QCOMPARE(texto(ventana, "txt_Cliente"), nombre.left(100));
    QVERIFY(!ventana->PreguntarGuardarCambios());
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(dialogos->verifyAllConsumed());
}

// A save has to store the project and its link rows together or not at all. One insert is made to
// fail midway, after which the database must be as before and the window must still hold the
// edits.
void TestProyecto::fallaEnlaceNoCambiaNada()
{
    m_entorno->ejecutar("INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (3, 'Casa')");
    m_entorno->ejecutar("INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq) VALUES "
                        "(3, 2, '101', '50'), (3, 3, '102', '50')");
    m_entorno->ejecutar("INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (3, 10)");
    // The third architect row cannot be written.
    m_entorno->ejecutar("CREATE TRIGGER falla BEFORE INSERT ON Arquitectos_Proyecto "
                        "WHEN NEW.Codigo_Arq = 4 BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Taken before the window opens, with the Ids left in. Link rows are written anew at a save
    // and get new Ids, so even a delete and insert of the same values would show up in the
    // comparison.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(ModoVentana::Modificar, 3);
    // The edits touch three tables: the title, the technical architects and the architects list.
    // The split makes the shares 33 + 33 + 34, so the validation lets the save through to the
    // failing insert.
    teclear(ventana, "txt_Trabajo", "Otra casa");
    pulsar(ventana, QStringLiteral("img_Borrar_4"));
    elegir(ventana, 0, {}, QStringLiteral("K4"));
    pulsar(ventana, QStringLiteral("img_Porcentajes"));
    dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QVERIFY(m_entorno->ventana(Proyecto));
    QCOMPARE(texto(ventana, "txt_Trabajo"), QStringLiteral("Otra casa"));
    QCOMPARE(lista(ventana).numeroFilas(), 3);

    // Yes to the closing question with the save failing again keeps the window and what was typed.
    dialogos->expectMessage(Button::Yes);
    dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(m_entorno->ventana(Proyecto));
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
}

void TestProyecto::preMarcadoDeSeleccion()
{
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(ModoVentana::Alta);
    elegir(ventana, 4, {QStringLiteral("K11")});
    // The picker is opened by its button and not with elegir, which would clear the very ticks
    // this test wants to see.
    pulsar(ventana, QStringLiteral("img_Buscar_4"));
    frmBuscarSeleccionar* seleccion = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(seleccion);
    QStringList marcadas;
    for (const FilaLista& f : seleccion->modelo().filasMarcadas())
        marcadas.append(testsupport::claveDe(f));
    QCOMPARE(marcadas, QStringList {"K11"});

    // Without authors the authors picker proposes the project's architects; the company is an
    // architect row too.
    pulsar(ventana, QStringLiteral("img_Buscar_1"));
    seleccion = frmBuscarSeleccionar::abierta(ventana);
    marcadas.clear();
    for (const FilaLista& f : seleccion->modelo().filasMarcadas())
        marcadas.append(testsupport::claveDe(f));
    marcadas.sort();
    QCOMPARE(marcadas, (QStringList {"K1", "K2", "K3"}));

    // Clearing the client clears its representative too, on screen and in the row saved.
    elegir(ventana, 2, {}, QStringLiteral("K1"));
    QCOMPARE(texto(ventana, "txt_Representante"), QStringLiteral("Marta Ros"));
    pulsar(ventana, QStringLiteral("img_Borrar_2"));
    QCOMPARE(texto(ventana, "txt_Representante"), QString());
    teclear(ventana, "txt_Trabajo", "T");
    dialogos->expectMessage(Button::Ok, QStringLiteral("Proyecto dado de alta correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    const auto proyectos = m_entorno->consultar("SELECT Codigo_Cliente, Codigo_Representante FROM Proyectos_A");
    QCOMPARE(proyectos.size(), 1);
    QVERIFY(proyectos.first().isNull("Codigo_Cliente"));
    QVERIFY(proyectos.first().isNull("Codigo_Representante"));
    QCOMPARE(m_entorno->consultar("SELECT Codigo_Apa FROM Aparejadores_Proyecto").first().value(0).toInt(), 11);
}

// Goes through the options dialog row after row in the same window, so a block starts with the
// list the one before left. Row 0 is the settings' company, rows 1 and 2 its architects, row 3
// company K5 and row 4 architect K4, the last two added on the way.
void TestProyecto::opcionesArquitecto()
{
    ScopedDialogs dialogos;
    auto* ventana = static_cast<frmProyecto*>(abrir(ModoVentana::Alta));
    ModeloArquitectos& arquitectos = ventana->arquitectos();
    // Ticking the own company is refused.
    dialogos->expectMessage(Button::Ok);
    arquitectos.setData(arquitectos.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QVERIFY(!arquitectos.fila(0).perteneceSociedad);
    QCOMPARE(dialogos->shown().last().text,
             QStringLiteral("No se puede incluir a la propia sociedad como arquitecto perteneciente a ella misma"));

    // The options of a row: the steps run in the open dialog, which must be gone afterwards.
    const auto opciones = [&](int fila, const std::function<void(QDialog*)>& pasos) {
        // The double click does not return until the dialog closes, so the steps are put in a zero
        // timer beforehand, which fires in the dialog's own event loop. abierto stays false if no
        // dialog is found, and the check after the call fails.
        bool abierto = false;
        QTimer::singleShot(0, ventana, [&] {
            auto* dialogo = ventana->findChild<QDialog*>(QStringLiteral("frmOpcionesArquitecto"));
            if (!dialogo)
                return;
            abierto = true;
            pasos(dialogo);
            // A dialog that the steps left open is closed without accepting; otherwise the double
            // click would not return and the test would hang.
            if (dialogo->isVisible())
                dialogo->reject();
        });
        ventana->lvw_Arquitectos->setCurrentIndex(arquitectos.index(fila, 0));
        ventana->lvw_Arquitectos_DblClick();
        QVERIFY(abierto);
        QVERIFY(!ventana->findChild<QDialog*>(QStringLiteral("frmOpcionesArquitecto")));
    };
    // A second company while another is blue is refused and the dialog stays open.
    elegir(ventana, 0, {}, QStringLiteral("K5"));
    bool seguiaAbierto = false;
    opciones(3, [&](QDialog* dialogo) {
        control<QCheckBox>(dialogo, "chk_Sociedad")->setChecked(true);
        dialogos->expectMessage(Button::Ok);
        pulsar(dialogo, QStringLiteral("cmd_Aceptar"));
        seguiaAbierto = dialogo->isVisible();
        // The refusal left the dialog open with its tick, which has to be taken off before the
        // second Aceptar, or the same refusal would come again.
        control<QCheckBox>(dialogo, "chk_Sociedad")->setChecked(false);
        // The share box filters what is typed: the point becomes a comma and the x is dropped,
        // which leaves "20,5", read as 2050 hundredths.
        teclear(dialogo, "txt_Porcentaje", "20.5x");
        QCOMPARE(texto(dialogo, "txt_Porcentaje"), QStringLiteral("20,5"));
        pulsar(dialogo, QStringLiteral("cmd_Aceptar"));
    });
    QVERIFY(seguiaAbierto);
    compararPropiaSociedad(arquitectos, 0, true);
    compararPropiaSociedad(arquitectos, 3, false);
    QCOMPARE(arquitectos.fila(3).porcentaje.centesimas, std::optional<qint64>(2050));
    QCOMPARE(columna(arquitectos, 2).at(3), QStringLiteral("20,50"));

    // Unmarking the company with a share makes it an ordinary row; no row lacks a share.
    bool bloqueado = false;
    opciones(0, [&](QDialog* dialogo) {
        // The own company holds no share, so its box is locked while chk_Sociedad is ticked; the
        // tick comes off first and then 40 can be typed.
        bloqueado = !control<QLineEdit>(dialogo, "txt_Porcentaje")->isEnabled();
        control<QCheckBox>(dialogo, "chk_Sociedad")->setChecked(false);
        teclear(dialogo, "txt_Porcentaje", "40");
        pulsar(dialogo, QStringLiteral("cmd_Aceptar"));
    });
    QVERIFY(bloqueado);
    compararPropiaSociedad(arquitectos, 0, false);
    // The shares now make 40 + 50 + 50 + 20,50 = 160,50 and are still taken: the sum of 100 is a
    // matter for the save, not for this dialog.
    QCOMPARE(columna(arquitectos, 2).at(0), QStringLiteral("40,00"));

    // A person cannot be the own company.
    opciones(1, [&](QDialog* dialogo) {
        control<QCheckBox>(dialogo, "chk_Sociedad")->setChecked(true);
        dialogos->expectMessage(Button::Ok);
        pulsar(dialogo, QStringLiteral("cmd_Aceptar"));
    });
    QVERIFY(dialogos->shown().last().text.startsWith(QStringLiteral("El arquitecto seleccionado no es una sociedad")));
    compararPropiaSociedad(arquitectos, 1, false);
    QCOMPARE(columna(arquitectos, 2).at(1), QStringLiteral("50,00"));

    // A company becomes the own one: unticked and without share, and a split is offered for the
    // rows left without one; closed without Aceptar, a row keeps its options.
    arquitectos.marcar(3, true);
    elegir(ventana, 0, {}, QStringLiteral("K4"));
    // K4 comes without a share, and row 3 loses its own on becoming the own company. After the Yes
    // the four ordinary rows get 100 / 4 = 25, which also replaces the 40,00 and the two 50,00.
    dialogos->expectMessage(Button::Yes, QStringLiteral("reparta proporcionalmente"));
    opciones(3, [&](QDialog* dialogo) {
        control<QCheckBox>(dialogo, "chk_Sociedad")->setChecked(true);
        pulsar(dialogo, QStringLiteral("cmd_Aceptar"));
    });
    compararPropiaSociedad(arquitectos, 3, true);
    QVERIFY(!arquitectos.fila(3).perteneceSociedad);
    QCOMPARE(columna(arquitectos, 2), (QStringList {"25,00", "25,00", "25,00", "", "25,00"}));
    // Aceptar is not pressed here: the helper rejects the dialog, so the 99 typed must not reach
    // the row.
    opciones(1, [&](QDialog* dialogo) { teclear(dialogo, "txt_Porcentaje", "99"); });
    QCOMPARE(columna(arquitectos, 2).at(1), QStringLiteral("25,00"));
    QVERIFY(dialogos->verifyAllConsumed());
}

// The options dialog shows the widest share, "100,00", and its captions whole, with the desktop's
// font and with larger ones.
void TestProyecto::opcionesArquitecto_seVenEnteras_data()
{
    testsupport::addDesktopFontRows();
}

void TestProyecto::opcionesArquitecto_seVenEnteras()
{
    QFETCH(QFont, font);
    // A named object, created before the window opens, so that the window is built with the font
    // of the row.
    const testsupport::DesktopFont fuente(font);
    ScopedDialogs dialogos;
    auto* ventana = static_cast<frmProyecto*>(abrir(ModoVentana::Alta));
    // The steps run inside the timer, where a failed check could not end the test, so the outcome
    // is gathered in visto and checked once the dialog is closed. It stays false if no dialog
    // appears.
    bool visto = false;
    QTimer::singleShot(0, ventana, [&] {
        auto* dialogo = ventana->findChild<QDialog*>(QStringLiteral("frmOpcionesArquitecto"));
        if (!dialogo)
            return;
        visto = QTest::qWaitForWindowExposed(dialogo);
        auto* porcentaje = control<QLineEdit>(dialogo, "txt_Porcentaje");
        // A whole share, as the dialog shows an architect's stored one.
        porcentaje->setText(QStringLiteral("100,00"));
        visto = visto && porcentaje->text() == QStringLiteral("100,00")
            && testsupport::showsWhole(porcentaje, porcentaje->text());
        for (auto* etiqueta : dialogo->findChildren<QLabel*>()) {
            // The label's text is measured in its own font against the room inside it. The loop
            // goes on after a label that is too narrow, so the output names the cut ones together,
            // with their widths.
            const int ancho = etiqueta->fontMetrics().horizontalAdvance(etiqueta->text());
            if (ancho > etiqueta->contentsRect().width()) {
                qWarning("%s: %d px of text in %d px", qPrintable(etiqueta->text()), ancho,
                         etiqueta->contentsRect().width());
                visto = false;
            }
        }
        dialogo->reject();
    });
    // Row 1 is an architect; the share box of the company in row 0 would be locked.
    ventana->lvw_Arquitectos->setCurrentIndex(ventana->arquitectos().index(1, 0));
    ventana->lvw_Arquitectos_DblClick();
    QVERIFY(visto);
}

void TestProyecto::camposYAyudaDeFecha()
{
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(ModoVentana::Alta);
    auto* fecha = control<platform::ui::MaskedDateEdit>(ventana, "msk_FechaVisado");
    auto* ayuda = control<QLabel>(ventana, "lbl_AyudaFecha");
    // isHidden asks for the label's own state and does not depend on the window being on screen,
    // as isVisible would.
    QVERIFY(ayuda->isHidden());
    // The focus events are sent straight to the box, so the test does not depend on the window
    // system giving the focus to the window.
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(fecha, &entra);
    QVERIFY(!ayuda->isHidden());
    QVERIFY(!control<QWidget>(ventana, "shp_Ayuda")->isHidden());
    // Places left open are closed up when the box is left: 1_/5_/2005 becomes 01/05/2005.
    fecha->setCursorPosition(0);
    QTest::keyClick(fecha, '1');
    // The arrow steps over the second place of the day and leaves it open. With the month typed
    // the same way and then the year, the mask reads "1_/5_/2005".
    QTest::keyClick(fecha, Qt::Key_Right);
    QTest::keyClick(fecha, '5');
    QTest::keyClick(fecha, Qt::Key_Right);
    testsupport::pulsarTeclas(fecha, "2005");
    QCOMPARE(fecha->maskedText(), QStringLiteral("1_/5_/2005"));
    QFocusEvent sale(QEvent::FocusOut);
    QCoreApplication::sendEvent(fecha, &sale);
    QCOMPARE(fecha->maskedText(), QStringLiteral("01/05/2005"));
    QVERIFY(ayuda->isHidden());
    // An untouched box stays without a date.
    auto* fin = control<platform::ui::MaskedDateEdit>(ventana, "msk_FechaFinDeObra");
    QCoreApplication::sendEvent(fin, &entra);
    QCoreApplication::sendEvent(fin, &sale);
    QCOMPARE(fin->maskedText(), QStringLiteral("__/__/____"));

    teclear(ventana, "cbo_Provincia", QString(30, QLatin1Char('x')));
    QCOMPARE(texto(ventana, "cbo_Provincia").size(), 25);
    // The filter lets the digits and the first dash through: the second dash, the comma, the blank
    // and the letter of "-12-3,4 a" are dropped.
    teclear(ventana, "txt_NumExpediente", "-12-3,4 a");
    QCOMPARE(texto(ventana, "txt_NumExpediente"), QStringLiteral("-1234"));
    // The box's own check does not take the place of its limit, typed or pasted.
    auto* expediente = control<QLineEdit>(ventana, "txt_NumExpediente");
    expediente->clear();
    teclear(ventana, "txt_NumExpediente", QString(16, QLatin1Char('1')));
    QCOMPARE(expediente->text(), QString(15, QLatin1Char('1')));
    expediente->clear();
    // insert puts the text in at once, as a paste does, and so tests the limit on a path without
    // single key presses.
    expediente->insert(QString(30, QLatin1Char('2')));
    QCOMPARE(expediente->text(), QString(15, QLatin1Char('2')));
    teclear(ventana, "txt_Trabajo", "Un título largo");
    QCoreApplication::sendEvent(control<QLineEdit>(ventana, "txt_Trabajo"), &entra);
    QCOMPARE(control<QLineEdit>(ventana, "txt_Trabajo")->toolTip(), QStringLiteral("Un título largo"));
}

// The window is drawn in twips for the original 8-point interface font; with the desktop's font,
// and with larger ones, a whole date still shows in each date box.
void TestProyecto::fechasCabenEnSusCajas_data()
{
    testsupport::addDesktopFontRows();
}

void TestProyecto::fechasCabenEnSusCajas()
{
    QFETCH(QFont, font);
    const testsupport::DesktopFont fuente(font);
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(ModoVentana::Alta);
    // The boxes have their final sizes once the window is exposed; widths measured earlier would
    // prove little.
    QVERIFY(QTest::qWaitForWindowExposed(ventana));
    for (const char* nombre : {"msk_FechaVisado", "msk_FechaFinDeObra"}) {
        auto* fecha = control<platform::ui::MaskedDateEdit>(ventana, nombre);
        // The widest date for the box's font is tried first and then the blank mask, because
        // underscores can take more room than figures.
        QVERIFY2(testsupport::showsWhole(fecha, testsupport::widestShortDate(fecha)), nombre);
        QVERIFY2(testsupport::showsWhole(fecha, platform::ui::MaskedDateEdit::Blank), nombre);
    }
}

void TestProyecto::altaPedidaPorOtraVentana_data()
{
    QTest::addColumn<bool>("guardar");
    QTest::addColumn<bool>("cerrarAntes");
    QTest::newRow("saved: handed back") << true << false;
    QTest::newRow("saved after the asking window closed: stored only") << true << true;
    QTest::newRow("not saved: nothing handed back") << false << false;
}

void TestProyecto::altaPedidaPorOtraVentana()
{
    QFETCH(bool, guardar);
    QFETCH(bool, cerrarAntes);
    ScopedDialogs dialogos;
    // pide plays the asking window: the receiver is bound to this object, and destroying it stands
    // for closing that window.
    auto pide = std::make_unique<QObject>();
    std::optional<seleccion::Proyecto> recibido;
    const auto receptor = seleccion::Receptor::con<seleccion::Proyecto>(
        pide.get(), [&recibido](const seleccion::Proyecto& proyecto) { recibido = proyecto; });
    QWidget* ventana
        = m_entorno->abrirVentana(Proyecto, ModoVentana::Alta, 0, OrigenSeleccion::ImpresoA4Proyecto, receptor);
    teclear(ventana, "txt_Trabajo", " Reforma ");
    // Destroyed while the project window is still open: the later save must store the project
    // without calling back for an object that is gone.
    if (cerrarAntes)
        pide.reset();
    // Saved from the closing question: handed back, confirmed, closed, and no list reopened.
    dialogos->expectMessage(guardar ? Button::Yes : Button::No, Pregunta);
    if (guardar)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Proyecto dado de alta correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QTRY_VERIFY(!m_entorno->ventana(Proyecto));
    QVERIFY(dialogos->verifyAllConsumed());
    const auto proyectos = m_entorno->consultar("SELECT PryCod FROM Proyectos_A");
    QCOMPARE(proyectos.size(), guardar ? 1 : 0);
    QCOMPARE(recibido.has_value(), guardar && !cerrarAntes);
    if (recibido) {
        // The code handed back is the one of the stored row, and the title comes trimmed: "
        // Reforma " was typed.
        QCOMPARE(recibido->codigo, proyectos.first().value(0).toInt());
        QCOMPARE(recibido->titulo, QStringLiteral("Reforma"));
        QCOMPARE(recibido->conFechas, false);
    }
    // No list opens here, unlike after the save in altaCompletaYReapertura, which ends with one
    // list open.
    QVERIFY(m_entorno->listasAbiertas().isEmpty());
}
