/*
 * Drives the search window that picks records for a caller and checks its set-up, its searches,
 * the keys its value box takes and its order by column. Each case opens the window through
 * abrirLista, which brings a first search with it, then works the widgets as a user would and
 * reads back the rows, the count and the enabled buttons. Messages are scripted: an expected one
 * is queued before the step that raises it, and verifyAllConsumed then checks that it came. The
 * helpers at the top also pick a row by its key and swap the output routines for fakes that log
 * their calls.
 */
#include "tests/lists/tst_frmBuscarSeleccionar.h"

#include "base/sesion.h"
#include "tests/support/clavesLista.h"

using namespace pruebasSeleccionar;

// Empties the log that the fake output routines append to, so that a case does not see the calls
// of an earlier one.
void TestBuscarSeleccionar::prepararCaso()
{
    m_llamadas.clear();
}

// Opens the window over the main menu with the fixed title that carga checks. An origen left empty
// stands for no particular caller, and indice and receptor are passed on as they come.
frmBuscarSeleccionar* TestBuscarSeleccionar::abrirLista(TipoLista tipoLista, std::optional<OrigenSeleccion> origen,
                                                        qint16 indice, const seleccion::Receptor& receptor)
{
    return frmBuscarSeleccionar::abrir(&m_entorno->menu(),
                                       {tipoLista, QStringLiteral("Buscar"), origen, indice, receptor});
}

// Picks the row by its key, since its position depends on the order and on the last search. A
// failed check here returns from this helper alone, so the calling test goes on with the old
// selection.
void TestBuscarSeleccionar::elegir(frmBuscarSeleccionar* lista, const QString& clave)
{
    const int posicion = testsupport::posicionDeClave(lista->modelo(), clave);
    QVERIFY2(posicion >= 0, qPrintable(clave));
    lista->lvw_Resultados->selectionModel()->setCurrentIndex(
        lista->modelo().index(posicion, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Replaces three output routines reached through the session's parts, so a case can tell from
// m_llamadas which one ran and with what. The lambdas hold this, so the test object has to outlive
// their use.
void TestBuscarSeleccionar::instalarRutinasFalsas()
{
    using salidasListados::FiltroListado;
    using salidasListados::TipoListado;
    auto& rutinas = salidasListados::rutinas(m_entorno->sesion.partes());
    rutinas.verListado = [this](Sesion&, TipoListado tipo, const FiltroListado& filtro, const QString& titulo) {
        m_llamadas.append(QStringLiteral("ver %1 %2 %3").arg(int(tipo)).arg(int(filtro.arquitectos)).arg(titulo));
        return true;
    };
    rutinas.exportarPdf
        = [this](Sesion&, TipoListado tipo, const FiltroListado& filtro, const QString& titulo, const QString& ruta) {
              // The two-text form of arg fills both places in one pass, so a percent sign and
              // digit in the title are not taken for the place of the path.
              m_llamadas.append(
                  QStringLiteral("pdf %1 %2 %3 %4").arg(int(tipo)).arg(int(filtro.arquitectos)).arg(titulo, ruta));
              // Leaves an empty file at the path, so code that looks for the PDF afterwards finds
              // one.
              QFile fichero(ruta);
              QVERIFY(fichero.open(QIODevice::WriteOnly));
          };
    rutinas.escribirExcel
        = [this](Sesion&, const QString& ruta, TipoLista tipo, const consultasListados::FiltroProyectos&, QWidget*) {
              m_llamadas.append(QStringLiteral("excel %1 %2").arg(ruta, tipoLista::clave(tipo)));
          };
}

// --- Set-up and search ---------------------------------------------------------------------------

void TestBuscarSeleccionar::carga_data()
{
    using Origen = std::optional<OrigenSeleccion>;
    const Origen Ninguno;
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<std::optional<OrigenSeleccion>>("origen");
    // The number of real fields; the box holds one entry more, the blank one, so 7 here means 8
    // entries.
    QTest::addColumn<int>("campos");
    QTest::addColumn<int>("columnas");
    QTest::addColumn<int>("filas");
    QTest::addColumn<bool>("casillas");
    QTest::addColumn<bool>("exportar");

    QTest::newRow("projects") << TipoLista::Proyectos << Ninguno << 7 << 7 << 4 << false << true;
    QTest::newRow("architects") << TipoLista::Arquitectos << Origen(OrigenSeleccion::ImpresoB4Perceptor) << 6 << 7 << 6
                                << false << true;
    QTest::newRow("persons") << TipoLista::ArquitectosSimple << Ninguno << 6 << 7 << 4 << false << true;
    QTest::newRow("companies") << TipoLista::ArquitectosSociedad << Ninguno << 6 << 7 << 1 << false << true;
    // Tick boxes depend on the list and on its caller: authors have them with no caller at all,
    // while technical architects have them for a project and not for an impreso.
    QTest::newRow("authors, whatever the caller")
        << TipoLista::ArquitectosAutores << Ninguno << 6 << 7 << 6 << true << true;
    QTest::newRow("coordinator") << TipoLista::CoordinadorSS << Ninguno << 6 << 7 << 6 << false << true;
    QTest::newRow("technical architects of a project")
        << TipoLista::Aparejadores << Origen(OrigenSeleccion::ProyectoAparejador) << 6 << 7 << 2 << true << true;
    QTest::newRow("technical architects of an impreso")
        << TipoLista::Aparejadores << Origen(OrigenSeleccion::ImpresoComunicadoCoordinador) << 6 << 7 << 2 << false
        << true;
    QTest::newRow("contractors of a project")
        << TipoLista::Contratistas << Origen(OrigenSeleccion::ProyectoConstructor) << 5 << 6 << 2 << true << true;
    QTest::newRow("contractors as perceptor")
        << TipoLista::Contratistas << Origen(OrigenSeleccion::ImpresoB4PropioPerceptor) << 5 << 6 << 2 << false << true;
    QTest::newRow("clients") << TipoLista::Clientes << Origen(OrigenSeleccion::ProyectoCliente) << 5 << 6 << 4 << false
                             << true;
    QTest::newRow("reference costs") << TipoLista::Costes << Origen(OrigenSeleccion::ImpresoA3Uso) << 3 << 5 << 3
                                     << false << false;
}

void TestBuscarSeleccionar::carga()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(std::optional<OrigenSeleccion>, origen);
    QFETCH(int, campos);
    QFETCH(int, columnas);
    QFETCH(int, filas);
    QFETCH(bool, casillas);
    QFETCH(bool, exportar);

    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, origen);
    QVERIFY(lista);
    QCOMPARE(abierta(), lista);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Buscar"));
    QCOMPARE(lista->cbo_CampoBusqueda->count(), campos + 1);
    QCOMPARE(lista->cbo_CampoBusqueda->itemText(0), QString());
    // Nothing is chosen at first, not even the blank entry 0, so the value box and its label stay
    // disabled until a field is picked.
    QCOMPARE(lista->cbo_CampoBusqueda->currentIndex(), -1);
    QVERIFY(!lista->msk_ValorBusqueda->isEnabled());
    QVERIFY(!lista->lbl_Titulo2->isEnabled());
    QCOMPARE(lista->modelo().columnCount(), columnas);
    QCOMPARE(lista->modelo().numeroFilas(), filas);
    QCOMPARE(lista->conCasillas(), casillas);
    // The model's own flags must agree with conCasillas. Each data row expects at least one
    // record, so index(0, 0) is valid.
    QCOMPARE(lista->modelo().flags(lista->modelo().index(0, 0)).testFlag(Qt::ItemIsUserCheckable), casillas);
    QCOMPARE(lista->sta_1->texto(), BarraEstadoLista::textoCuenta(filas));
    QVERIFY(lista->cmd_Seleccionar->isEnabled());
    for (int boton = 1; boton <= 3; ++boton)
        QCOMPARE(lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraExportar_%1").arg(boton))->isEnabled(),
                 exportar);
    // The fourth button is the reverse of the other three: enabled for the reference costs,
    // disabled for the lists that can be exported.
    QCOMPARE(lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraExportar_4"))->isEnabled(), !exportar);
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::tablaVaciaSinAviso()
{
    // Emptied before the window opens, so its first search already finds nothing; no message is
    // queued because that search must stay silent.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM OTROS"));
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Arquitectos);
    QCOMPARE(lista->modelo().numeroFilas(), 0);
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 0"));
    QVERIFY(!lista->cmd_Seleccionar->isEnabled());
    QVERIFY(!lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraExportar_1"))->isEnabled());
    // The shared connection is closed again after the search.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());

    // The same search asked for by the user says that nothing was found.
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::busqueda_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    // Index in the field box, where 0 is the blank entry, so the first real field is 1.
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("claves");

    QTest::newRow("surname without capitals") << TipoLista::Arquitectos << 3 << "muñoz" << QStringList {"K1"};
    QTest::newRow("apostrophe") << TipoLista::Clientes << 2 << "O'BRIEN" << QStringList {"K4"};
    // A part of the name is enough, and the keys are in the order of the list: K2 before K10.
    QTest::newRow("persons by name") << TipoLista::ArquitectosSimple << 2 << "an" << QStringList {"K2", "K10"};
    QTest::newRow("collegiate number") << TipoLista::Arquitectos << 1 << "12" << QStringList {"K2"};
    // The letters reach the search, which must find nothing rather than fail. An empty key list
    // makes busqueda expect the no-data message.
    QTest::newRow("collegiate number typed with letters in a list without filter")
        << TipoLista::ArquitectosSociedad << 1 << "4x5" << QStringList();
}

void TestBuscarSeleccionar::busqueda()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(int, campo);
    QFETCH(QString, valor);
    QFETCH(QStringList, claves);

    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(tipoLista);
    lista->cbo_CampoBusqueda->setCurrentIndex(campo);
    QVERIFY(lista->msk_ValorBusqueda->isEnabled());
    lista->msk_ValorBusqueda->setText(valor);
    if (claves.isEmpty())
        dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    // Enter in the value box searches as the search button does.
    QTest::keyClick(lista->msk_ValorBusqueda, Qt::Key_Return);
    // Collected from top to bottom, so the comparison checks the order as well as the rows found.
    QStringList halladas;
    for (int i = 0; i < lista->modelo().numeroFilas(); ++i)
        halladas.append(testsupport::claveDe(lista->modelo().fila(i)));
    QCOMPARE(halladas, claves);
    QCOMPARE(lista->sta_1->texto(), BarraEstadoLista::textoCuenta(int(claves.size())));
    QCOMPARE(lista->cmd_Seleccionar->isEnabled(), !claves.isEmpty());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::valorVacioRechazado()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Arquitectos);
    lista->cbo_CampoBusqueda->setCurrentIndex(2);
    // Blanks alone count as no value, and the user is asked for one instead of getting every row
    // or none.
    lista->msk_ValorBusqueda->setText(QStringLiteral("   "));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Por favor, inserte el valor a buscar"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(dialogos->verifyAllConsumed());
    // The list is not touched.
    QCOMPARE(lista->modelo().numeroFilas(), 6);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
}

// Finding nothing disables choosing and exporting, and the next search with rows has to enable
// both again in the same window.
void TestBuscarSeleccionar::sinResultadosAvisaYLasExportacionesVuelven()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Clientes);
    QAction* excel = lista->findChild<QAction*>(QStringLiteral("tlb_BotoneraExportar_2"));
    lista->cbo_CampoBusqueda->setCurrentIndex(1);
    lista->msk_ValorBusqueda->setText(QStringLiteral("nadie"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(!lista->cmd_Seleccionar->isEnabled());
    QVERIFY(!excel->isEnabled());

    lista->msk_ValorBusqueda->setText(QStringLiteral("maría"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QCOMPARE(lista->modelo().numeroFilas(), 1);
    QVERIFY(lista->cmd_Seleccionar->isEnabled());
    QVERIFY(excel->isEnabled());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::campoEnBlancoOSuprimirListanTodo()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Arquitectos);
    lista->cbo_CampoBusqueda->setCurrentIndex(3);
    lista->msk_ValorBusqueda->setText(QStringLiteral("zzz"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QCOMPARE(lista->modelo().numeroFilas(), 0);

    // The blank entry lists every row again, without a no-data message.
    lista->cbo_CampoBusqueda->setCurrentIndex(0);
    // Choosing entry 0 does not leave it selected: the box returns to -1, the state carga finds in
    // a new window.
    QCOMPARE(lista->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(lista->msk_ValorBusqueda->text(), QString());
    QVERIFY(!lista->msk_ValorBusqueda->isEnabled());
    QCOMPARE(lista->modelo().numeroFilas(), 6);

    // So does the Delete key in the field list.
    lista->cbo_CampoBusqueda->setCurrentIndex(3);
    lista->msk_ValorBusqueda->setText(QStringLiteral("zzz"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QTest::keyClick(lista->cbo_CampoBusqueda, Qt::Key_Delete);
    QCOMPARE(lista->cbo_CampoBusqueda->currentIndex(), -1);
    QVERIFY(!lista->lbl_Titulo2->isEnabled());
    QCOMPARE(lista->msk_ValorBusqueda->text(), QString());
    QCOMPARE(lista->modelo().numeroFilas(), 6);
    QVERIFY(!dialogos->pending());
}

void TestBuscarSeleccionar::mascaraDeFechaEnProyectos()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos);
    // The mask changes when the field box loses the focus, so the event is sent straight to it.
    // sendEvent delivers at once, which lets the next line check the result without a real change
    // of focus.
    const auto salir = [lista] {
        QFocusEvent perdida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(lista->cbo_CampoBusqueda, &perdida);
    };
    lista->cbo_CampoBusqueda->setCurrentIndex(6);
    salir();
    QCOMPARE(lista->msk_ValorBusqueda->displayText(), QStringLiteral("__/__/____"));
    // A year typed alone leaves the other places as wildcards.
    lista->msk_ValorBusqueda->setCursorPosition(6);
    QTest::keyClicks(lista->msk_ValorBusqueda, QStringLiteral("2008"));
    QCOMPARE(lista->msk_ValorBusqueda->displayText(), QStringLiteral("__/__/2008"));
    QTest::keyClick(lista->msk_ValorBusqueda, Qt::Key_Return);
    // With day and month open, the search matches on 2008 alone and finds the project with code 2.
    QCOMPARE(lista->modelo().numeroFilas(), 1);
    QCOMPARE(lista->modelo().fila(0).codigo, std::optional<qint64>(2));

    // Another field drops the mask and the value.
    lista->cbo_CampoBusqueda->setCurrentIndex(2);
    salir();
    QCOMPARE(lista->msk_ValorBusqueda->inputMask(), QString());
    QCOMPARE(lista->msk_ValorBusqueda->displayText(), QString());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::filtrosDeTeclas_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");

    QTest::newRow("collegiate number keeps digits") << TipoLista::Arquitectos << 1 << "1a2-,3"
                                                    << "123";
    // The blank, the ñ and the comma are dropped: ñ is no letter for a NIF, though the surnames
    // row below keeps it.
    QTest::newRow("NIF keeps letters, digits and minus") << TipoLista::Aparejadores << 4 << "b-12 ñ,x"
                                                         << "b-12x";
    QTest::newRow("surnames take blanks and accents") << TipoLista::Arquitectos << 3 << "Núñez Pérez"
                                                      << "Núñez Pérez";
    QTest::newRow("expedient number takes the minus sign") << TipoLista::Proyectos << 1 << "-12/a"
                                                           << "-12";
    QTest::newRow("client NIF") << TipoLista::Clientes << 3 << "B-1 2"
                                << "B-12";
    // The same field 1 drops letters in the architects' row above; this list has no filter, so the
    // a stays.
    QTest::newRow("persons list takes any key") << TipoLista::ArquitectosSimple << 1 << "1a"
                                                << "1a";
}

void TestBuscarSeleccionar::filtrosDeTeclas()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(int, campo);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);

    frmBuscarSeleccionar* lista = abrirLista(tipoLista);
    lista->cbo_CampoBusqueda->setCurrentIndex(campo);
    // Typed key by key, since setText would go past a filter on key presses.
    pulsarTeclas(lista->msk_ValorBusqueda, tecleado);
    QCOMPARE(lista->msk_ValorBusqueda->text(), queda);
}

void TestBuscarSeleccionar::ordenPorEncabezado()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Arquitectos);
    QHeaderView* encabezado = lista->lvw_Resultados->header();
    // Clicks 5 pixels inside the left edge of the section at half height. The position is that in
    // the viewport, so a scrolled header is allowed for.
    const auto pulsar = [encabezado](int columna) {
        QTest::mouseClick(encabezado->viewport(), Qt::LeftButton, {},
                          QPoint(encabezado->sectionViewportPosition(columna) + 5, encabezado->height() / 2));
    };
    const auto primera = [lista] {
        return testsupport::claveDe(lista->modelo().fila(0));
    };
    // One direction serves both columns and each click turns it round: the first click here gives
    // descending, the second, on another column, ascending.
    pulsar(2);
    QCOMPARE(primera(), QStringLiteral("K5")); // Tables, descending
    pulsar(1);
    QCOMPARE(primera(), QStringLiteral("K2")); // ana, ascending: the direction is shared
    // A later search keeps the order.
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QCOMPARE(primera(), QStringLiteral("K2"));
    QCOMPARE(lista->modelo().fila(5).codigo, std::optional<qint64>(5)); // Robert'); DROP ...
    QVERIFY(dialogos->verifyAllConsumed());
}

QTEST_MAIN(TestBuscarSeleccionar)
