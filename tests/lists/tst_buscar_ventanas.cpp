/*
 * Drives the list window as a user would: a list is opened by its menu action, a row is picked, a
 * button is clicked, and the window that results is looked up by name in the main window's window
 * manager. Person windows are checked through the text of their line edits. Project and impreso
 * windows are cast to Sustituto, whose contrato and impresion record what the list handed over.
 * The tests share the main window, session and database behind m_entorno, and an expected message
 * must be queued in m_dialogos before the click that raises it.
 */
#include "base/registros.h"
#include "base/sesion.h"
#include "tests/lists/tst_buscar.h"
#include "tests/support/clavesLista.h"

using namespace pruebasBuscar;

// Each row pairs a list and a key with the window that Edit must open. The caption alone would not
// show which record was loaded, so nombre also gives the stored name expected in txt_Nombre.
void TestBuscar::abrirRegistroExistente_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("nombre");

    QTest::newRow("architect") << "mnu_Arquitectos"
                               << "K2"
                               << "frmArquitecto"
                               << "Modificar arquitecto"
                               << "ana";
    QTest::newRow("technical architect") << "mnu_Aparejadores"
                                         << "K7"
                                         << "frmAparejador" << QStringLiteral("Modificar arquitecto técnico")
                                         << QStringLiteral("Óscar");
    QTest::newRow("contractor") << "mnu_Contratistas"
                                << "K9"
                                << "frmContratista"
                                << "Modificar contratista"
                                << "Obras";
    // A client without a representative (the window reports a missing one, as K4 names).
    QTest::newRow("client") << "mnu_Clientes"
                            << "K1"
                            << "frmCliente"
                            << "Modificar cliente" << QStringLiteral("María");
}

// Picks the row by its key, clicks Edit and then reads the opened window. The steps are the same
// for the four kinds of person, so a further kind needs only a data row.
void TestBuscar::abrirRegistroExistente()
{
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QString, ventana);
    QFETCH(QString, titulo);
    QFETCH(QString, nombre);

    frmBuscar* lista = abrirLista(accion);
    // QVERIFY leaves the test on failure, so a list that did not open is not dereferenced below.
    QVERIFY(lista);
    elegirFila(lista, clave);
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);

    // The lookup follows the click without any wait, so the window has to be open by the time the
    // click returns.
    QWidget* abierta = m_entorno->menu().gestorVentanas().buscar(ventana);
    QVERIFY(abierta);
    QCOMPARE(abierta->windowTitle(), titulo);
    QCOMPARE(abierta->findChild<QLineEdit*>(QStringLiteral("txt_Nombre"))->text(), nombre);
    // The list stays open, and the shared connection is left closed.
    QCOMPARE(m_entorno->lista(), lista);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
}

// Opens K2 with the Edit button first, so that the later double click on K1 has an open architect
// window to replace.
void TestBuscar::dobleClicAbreLaFila()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K2"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QWidget* arquitecto = m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmArquitecto"));
    QVERIFY(arquitecto);
    // Collegiate number 12 belongs to K2. It fixes the starting point, so the name read at the end
    // can only come from a second load.
    QCOMPARE(arquitecto->findChild<QLineEdit*>(QStringLiteral("txt_NumColegiado"))->text(), QStringLiteral("12"));

    // A double click, even after the Delete button (refused: projects name this architect), opens
    // the row it falls on for editing and replaces the open architect window.
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("porque está en uso"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    // The position is looked up by key because the rows are sorted by their contents, not by key.
    const int posicion = testsupport::posicionDeClave(lista->modelo(), QStringLiteral("K1"));
    // visualRect answers in viewport coordinates, which is why the clicks below go to the viewport
    // and not to the view itself.
    const QRect celda = lista->lvw_Resultados->visualRect(lista->lvw_Resultados->model()->index(posicion, 1));
    // The single click comes first, as in a real double click, and moves the current row from K2
    // to K1.
    QTest::mouseClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {}, celda.center());
    // The whole chain, window lookup included, is evaluated again at each try, so it finds the new
    // window. The pointer arquitecto is not used here because its window is the one being
    // replaced.
    QTRY_COMPARE(m_entorno->menu()
                     .gestorVentanas()
                     .buscar(QStringLiteral("frmArquitecto"))
                     ->findChild<QLineEdit*>(QStringLiteral("txt_Nombre"))
                     ->text(),
                 QStringLiteral("José"));
    // The refused deletion must leave the ten stored persons as they were.
    QCOMPARE(m_entorno->contar(QStringLiteral("OTROS")), 10);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

// A window receives either a code or an impreso key, and the other must arrive without a value.
// The project row expects code 2 and no key; the certificate row expects no code and key 1.
void TestBuscar::abrirVentanasPorContrato_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("claveImpreso");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<std::optional<TipoImpreso>>("tipoImpreso");
    // The windows of one print, which the list does not tell which to make.
    const std::optional<TipoImpreso> sinImpresion;

    QTest::newRow("project") << "mnu_Proyectos"
                             << "K2"
                             << "frmProyecto"
                             << "2"
                             << ""
                             << "Modificar proyecto" << sinImpresion;
    // This row and the next open the same window on the same key, K2. Only the list differs, so
    // the caption and the print kind must come from the list and not from the record.
    QTest::newRow("fee invoice from the B1 list")
        << "mnu_B1"
        << "K2"
        << "frmDatosImpreso_B1_B3_B4"
        << ""
        << "2"
        << "Modificar impreso 'Factura de honorarios profesionales'" << std::optional(TipoImpreso::B1);
    QTest::newRow("fee invoice from the B3 list")
        << "mnu_B3"
        << "K2"
        << "frmDatosImpreso_B1_B3_B4"
        << ""
        << "2" << QStringLiteral("Modificar impreso 'Retención a cuenta del I.R.P.F.'")
        << std::optional(TipoImpreso::B3);
    QTest::newRow("coordinator appointment") << "mnu_CSS"
                                             << "K1"
                                             << "frmDatosImpreso_CSS"
                                             << ""
                                             << "1"
                                             << QStringLiteral("Modificar impreso 'Comunicación de nombramiento de "
                                                               "coordinador de Seg. y Salud'")
                                             << sinImpresion;
    QTest::newRow("withholding certificate of the practice")
        << "mnu_B4_Propio"
        << "K2"
        << "frmDatosImpreso_B4_Propio"
        << ""
        << "2" << QStringLiteral("Modificar impreso 'Certificado de retenciones a cuenta del I.R.P.F. (propio)'")
        << sinImpresion;
    QTest::newRow("site-direction notice")
        << "mnu_ComunicadoDireccionCoordinador"
        << "K1"
        << "frmDatosImpreso_ComunicadoDireccionCoordinador"
        << ""
        << "1" << QStringLiteral("Modificar impreso 'Comunicado dirección y coordinador'") << sinImpresion;
    QTest::newRow("certificate") << "mnu_Certificado"
                                 << "K1"
                                 << "frmDatosImpreso_Certificado"
                                 << ""
                                 << "1"
                                 << "Modificar certificado" << sinImpresion;
}

// Checks the contract passed to the window instead of its fields: mode, code, key and origin, then
// the caption and the print kind.
void TestBuscar::abrirVentanasPorContrato()
{
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QString, ventana);
    QFETCH(QString, codigo);
    QFETCH(QString, claveImpreso);
    QFETCH(QString, titulo);
    QFETCH(std::optional<TipoImpreso>, tipoImpreso);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    elegirFila(lista, clave);
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    // The cast gives null both when no window is found and when the window is not a Sustituto, so
    // the next check covers both cases.
    auto* abierta = dynamic_cast<Sustituto*>(m_entorno->menu().gestorVentanas().buscar(ventana));
    QVERIFY(abierta);
    QCOMPARE(abierta->contrato.Modo, ModoVentana::Modificar);
    // The rows give a code or a key as text, empty for none.
    const auto numero = [](const QString& texto) {
        // "2" becomes 2 and "" becomes no value. Keeping the two apart matters, since toInt would
        // turn an empty text into 0, which would then be compared as a real code.
        return texto.isEmpty() ? std::nullopt : std::optional<qint32>(texto.toInt());
    };
    QCOMPARE(abierta->contrato.Codigo, numero(codigo));
    QCOMPARE(abierta->contrato.Clave, numero(claveImpreso));
    // A window opened from this list must carry no origin.
    QVERIFY(!abierta->contrato.Origen);
    QCOMPARE(abierta->windowTitle(), titulo);
    QCOMPARE(abierta->impresion, tipoImpreso);
    QCOMPARE(m_entorno->lista(), lista);
}

// Goes through New three times: with a person window, with an impreso list that has no rows, and
// with the list whose caption follows its own wording.
void TestBuscar::nuevoCierraLaLista()
{
    // From a real window: the architect window opens empty and the list closes.
    QPointer<frmBuscar> lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QWidget* arquitecto = m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmArquitecto"));
    QVERIFY(arquitecto);
    QCOMPARE(arquitecto->windowTitle(), QStringLiteral("Nuevo arquitecto"));
    QCOMPARE(arquitecto->findChild<QLineEdit*>(QStringLiteral("txt_Nombre"))->text(), QString());
    // QPointer turns null when the list is destroyed, not when it is merely hidden. The
    // destruction may need the event loop to run, hence the waiting check.
    QTRY_VERIFY(!lista);

    // An empty impreso list: "Nuevo" needs no row; the fee window learns its kind from the list.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM datosB1B3B4"));
    // Opened after the deletion, so the list has no rows from the start and nothing can be
    // selected.
    lista = abrirLista(QStringLiteral("mnu_B3"));
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    auto* factura = dynamic_cast<Sustituto*>(
        m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmDatosImpreso_B1_B3_B4")));
    QVERIFY(factura);
    QCOMPARE(factura->contrato.Modo, ModoVentana::Alta);
    QVERIFY(!factura->contrato.Clave);
    // With no row to read, B3 can only have come from the list that was open.
    QCOMPARE(factura->impresion, TipoImpreso::B3);
    QCOMPARE(factura->windowTitle(), QStringLiteral("Nuevo impreso 'Retención a cuenta del I.R.P.F.'"));
    // Waits for this list to go before the variable is given the next one; otherwise its closing
    // would no longer be observed.
    QTRY_VERIFY(!lista);

    // The coordinator appointment's new-impreso caption is worded apart.
    lista = abrirLista(QStringLiteral("mnu_CSS"));
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    // The edit caption says "Comunicación de nombramiento" while this one lacks the first "de".
    // One caption therefore cannot be made from the other by changing only its first word.
    QCOMPARE(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmDatosImpreso_CSS"))->windowTitle(),
             QStringLiteral("Nuevo impreso 'Comunicación nombramiento de coordinador de Seg. y Salud'"));
}

// Asks for a second project while the window of the first refuses to close. The open window must
// keep its record, and no second one may appear.
void TestBuscar::ventanaQueNoSeCierraNoRecibeOtraClave()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K1"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    auto* proyecto = dynamic_cast<Sustituto*>(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmProyecto")));
    QVERIFY(proyecto);
    // Set after the window has opened on K1, so the refusal affects only the requests that follow.
    proyecto->rechazarCierre = true;

    elegirFila(lista, QStringLiteral("K2"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    // Comparing pointers shows that it is the same window object, not a new one under the same
    // name.
    QCOMPARE(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmProyecto")), proyecto);
    QCOMPARE(proyecto->contrato.Codigo, std::optional<qint32>(1));
    // A count of 1 means the window was started for K1 and was not started again for K2.
    QCOMPARE(proyecto->inicios, 1);
    QCOMPARE(proyecto->windowTitle(), QStringLiteral("Modificar proyecto"));
    int proyectos = 0;
    // Walks the subwindows themselves, because a lookup by name returns one window and would not
    // reveal a duplicate. The conditional binds less tightly than &&, so 1 is added only when the
    // window is both visible and named frmProyecto.
    for (const QMdiSubWindow* sub : m_entorno->menu().gestorVentanas().area().subWindowList())
        proyectos += !sub->isHidden() && sub->widget()->objectName() == QLatin1String("frmProyecto") ? 1 : 0;
    QCOMPARE(proyectos, 1);

    // The same for a new record: the list stays open too.
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QCOMPARE(proyecto->contrato.Modo, ModoVentana::Modificar);
    QCOMPARE(m_entorno->lista(), lista);
    // Lifts the refusal so the window can be closed after the test.
    proyecto->rechazarCierre = false;
}

void TestBuscar::ventanaSinRegistrarNoAbreNada()
{
    // The contractor window of this test program has not been wired: nothing opens, nothing fails.
    m_entorno->sesion.registros().ventanas.registrar(QStringLiteral("frmContratista"),
                                                     [] { return std::unique_ptr<QWidget>(); });
    // The factory registered above yields a null pointer, so the list below meets a window name
    // that is known but produces no window.
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Contratistas"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K8"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    QVERIFY(!m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmContratista")));
    QCOMPARE(m_entorno->lista(), lista);
    QVERIFY((*m_dialogos)->shown().isEmpty());
    // Comes after the checks because they need the empty factory still in place.
    integrarProfesionales(m_entorno->menu());
}

// Covers Edit and Delete on an empty list, then Edit on a list that has a row but no selection.
void TestBuscar::operacionSinFilas()
{
    m_entorno->ejecutar(QStringLiteral("DELETE FROM datosA2"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_A2"));
    QVERIFY(lista);
    // The buttons are off on an empty list; a forced click meets the row check, which ends the
    // operation before the connection is touched.
    m_entorno->sesion.conexion().open(m_entorno->sesion.cadenaConexion());
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    // click() does nothing on a disabled button, so the button is enabled by hand to reach the row
    // check.
    lista->cmd_Modificar->setEnabled(true);
    lista->cmd_Modificar->click();
    // The connection was opened just before the click. Edit on a real row leaves it closed, so
    // finding it open shows that the operation stopped earlier.
    QVERIFY(m_entorno->sesion.conexion().isOpen());
    // The Delete button searches again afterwards, without reporting the empty result.
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    lista->cmd_Eliminar->setEnabled(true);
    lista->cmd_Eliminar->click();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    // One message from Edit and one from Delete. A third would mean that the repeated search had
    // reported its empty result.
    QCOMPARE((*m_dialogos)->shown().size(), 2);
    // The search that follows Delete closes the connection, which was still open after Edit.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());

    // A filled list always has a current row: with its selection cleared, Edit opens that row and
    // the empty-list message stays for empty lists.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO datosA2 (PRYNOM) VALUES ('Nuevo')"));
    // The first toolbar action runs the search, which brings in the row just inserted.
    lista->fra_CamposBusqueda->tlb_BotoneraBuscar->actions().first()->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 1);
    // Clearing the selection leaves the view's current index alone, and that index is what Edit
    // relies on here.
    lista->lvw_Resultados->clearSelection();
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QVERIFY(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmDatosImpreso_A2")));
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE((*m_dialogos)->shown().size(), 2);
}

// A saved record only marks the list; the search waits until the list is active again. The row
// counts 6 and 7 show at which moment it ran.
void TestBuscar::refrescoAlActivarse()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    QMdiArea& area = m_entorno->menu().gestorVentanas().area();
    QMdiSubWindow* marcoLista = area.activeSubWindow();
    QCOMPARE(marcoLista->widget(), lista);
    // Written straight to the database, so the open list cannot know of the seventh architect yet.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Categoria, NumColegiado, Nombre_Cli, Ape_Cli) VALUES "
                                       "('ARQUITECTO', 88, 'Otra', 'Arquitecta')"));

    // Another window becomes active; a record saved there is announced through the window manager.
    QTest::mouseClick(lista->cmd_Ayuda, Qt::LeftButton);
    QVERIFY(area.activeSubWindow() != marcoLista);
    m_entorno->menu().gestorVentanas().avisarRegistroGuardado();
    QVERIFY(lista->Actualizar);
    // Still six rows: the announcement has set the flag without searching.
    QCOMPARE(lista->modelo().numeroFilas(), 6);

    area.setActiveSubWindow(marcoLista);
    QTRY_COMPARE(lista->modelo().numeroFilas(), 7);
    QCOMPARE(lista->Actualizar, false);

    // Without the flag an activation searches nothing.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM OTROS WHERE NumColegiado = 88"));
    QTest::mouseClick(lista->cmd_Ayuda, Qt::LeftButton);
    area.setActiveSubWindow(marcoLista);
    QCOMPARE(area.activeSubWindow(), marcoLista);
    // The table is back to six architects, so seven rows on screen prove that this activation did
    // not search.
    QCOMPARE(lista->modelo().numeroFilas(), 7);
}

// Follows the whole path of an edit: open from the list, save in the person window, mark the list,
// search again on activation.
void TestBuscar::guardarUnaPersonaMarcaLaLista()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    // The MDI area activates subwindow frames, not their contents, so the frame around the list is
    // kept for later.
    auto* marcoLista = qobject_cast<QMdiSubWindow*>(lista->parentWidget());
    QVERIFY(marcoLista);
    elegirFila(lista, QStringLiteral("K2"));
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QWidget* arquitecto = m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmArquitecto"));
    QVERIFY(arquitecto);
    // Opening the window must not mark the list; the flag found set further down is then due to
    // the save.
    QVERIFY(!lista->Actualizar);

    auto* nombre = arquitecto->findChild<QLineEdit*>(QStringLiteral("txt_Nombre"));
    // Selecting the old text makes the typing replace it; otherwise the letters would be added to
    // the stored "ana".
    nombre->selectAll();
    QTest::keyClicks(nombre, QStringLiteral("Anabel"));
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("Datos del arquitecto modificados correctamente"));
    QTest::mouseClick(arquitecto->findChild<QPushButton*>(QStringLiteral("cmd_Guardar")), Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QVERIFY(lista->Actualizar);

    // Brought forward, the list searches again and shows the stored name.
    m_entorno->menu().gestorVentanas().area().setActiveSubWindow(marcoLista);
    QTRY_VERIFY(!lista->Actualizar);
    // Looked up after the new search, since a changed name can move the row. A negative position
    // means the key is missing.
    const int fila = testsupport::posicionDeClave(lista->modelo(), QStringLiteral("K2"));
    QVERIFY(fila >= 0);
    QVERIFY(testsupport::textosDe(lista->modelo().fila(fila)).contains(QStringLiteral("Anabel")));
}

// The help panel must be told which list asked for it, so its type is compared with the list that
// was opened.
void TestBuscar::ayuda()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Contratistas"));
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Ayuda, Qt::LeftButton);
    auto* panel
        = qobject_cast<frmAyudaBuscar*>(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmAyudaBuscar")));
    QVERIFY(panel);
    QCOMPARE(panel->TipoLista, TipoLista::Contratistas);
}
