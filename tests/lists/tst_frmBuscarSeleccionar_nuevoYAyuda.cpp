/*
 * Exercises the pick list's New button, its help pane and its listing exports by clicking the
 * window's own controls. A case opens a list, triggers a button, then looks up the resulting
 * window by name in the window manager or reads the calls noted in m_llamadas. Window factories,
 * output routines, ini folders and expected dialogs have to be in place before the click, because
 * the button's work runs inside it. A record made through New travels back through the receiver
 * kept in the record window's contract, either straight to the asking window or, for project
 * authors, first into the open list.
 */
#include "base/ficheroIni.h"
#include "base/registros.h"
#include "informes/plantillasExcel.h"
#include "tests/lists/tst_frmBuscarSeleccionar.h"
#include "tests/support/clavesLista.h"

using namespace Qt::StringLiterals;

using namespace pruebasSeleccionar;

// --- New records ----------------------------------------------------------------------------------

void TestBuscarSeleccionar::nuevoRegistro_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<OrigenSeleccion>("origen");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("titulo");
    // -1 means that the list must not fix the form of the person, 0 that it fixes a natural person
    // and 1 that it fixes a company.
    QTest::addColumn<int>("tipo");

    QTest::newRow("client for a project") << TipoLista::Clientes << OrigenSeleccion::ProyectoCliente << "frmCliente"
                                          << "Nuevo cliente" << -1;
    QTest::newRow("contractor") << TipoLista::Contratistas << OrigenSeleccion::ImpresoB4PropioPerceptor
                                << "frmContratista"
                                << "Nuevo contratista" << -1;
    QTest::newRow("technical architect") << TipoLista::Aparejadores
                                         << OrigenSeleccion::ImpresoComunicadoDirectorEjecucion << "frmAparejador"
                                         << "Nuevo arquitecto técnico" << -1;
    // The same frmArquitecto window serves this row and the two settings rows below; only the list
    // type and the origin decide whether a form is fixed.
    QTest::newRow("coordinator keeps the kind free")
        << TipoLista::CoordinadorSS << OrigenSeleccion::ProyectoCoordinador << "frmArquitecto"
        << "Nuevo arquitecto" << -1;
    QTest::newRow("person architect of the settings")
        << TipoLista::ArquitectosSimple << OrigenSeleccion::ConfiguracionArquitecto << "frmArquitecto"
        << "Nuevo arquitecto" << 0;
    QTest::newRow("company of the settings")
        << TipoLista::ArquitectosSociedad << OrigenSeleccion::ConfiguracionSociedad << "frmArquitecto"
        << "Nuevo arquitecto" << 1;
    QTest::newRow("reference cost") << TipoLista::Costes << OrigenSeleccion::ImpresoA3Uso << "frmAddModCosteReferencia"
                                    << "Nuevo coste" << -1;
}

// Follows one click on New to the window it produces: a fresh one under the row's name, started
// once, in Alta mode, carrying the origin of the list and the row's title, while the list itself
// goes away.
void TestBuscarSeleccionar::nuevoRegistro()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(OrigenSeleccion, origen);
    QFETCH(QString, ventana);
    QFETCH(QString, titulo);
    QFETCH(int, tipo);

    ScopedDialogs dialogos;
    // The factory is registered under the name that New asks for, so the click builds a
    // VentanaAlta, whose recorded fields the checks below can read.
    m_entorno->sesion.registros().ventanas.registrar(ventana, [] { return std::make_unique<VentanaAlta>(); });
    // An open window of that kind is discarded first.
    QPointer<QWidget> anterior = m_entorno->menu().gestorVentanas().abrirOActivar<VentanaAlta>(ventana);
    // A new record can be made from an empty list too.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM CLIENTES"));
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, origen);
    lista->cmd_Nuevo->click();

    auto* nueva = qobject_cast<VentanaAlta*>(m_entorno->menu().gestorVentanas().buscar(ventana));
    QVERIFY(nueva);
    QVERIFY(nueva != anterior.data());
    // The QPointer turns null once the old window is destroyed. The check retries while events
    // run, since the destruction need not have happened by the time click() returns.
    QTRY_VERIFY(!anterior);
    QCOMPARE(nueva->iniciada, 1);
    QCOMPARE(nueva->contrato.Modo, ModoVentana::Alta);
    QCOMPARE(nueva->contrato.Origen, std::optional(origen));
    QCOMPARE(nueva->windowTitle(), titulo);
    // With -1 the optional must be empty, so it is dereferenced only from 0 up: 0 has to give
    // Fisica and 1 Sociedad.
    QCOMPARE(nueva->formaFijada.has_value(), tipo >= 0);
    if (tipo >= 0)
        QCOMPARE(*nueva->formaFijada, tipo == 1 ? FormaPersona::Sociedad : FormaPersona::Fisica);
    QVERIFY(!nueva->fijadaAntesDeIniciar);
    // The pick list closes after the New button.
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

// The receptor column is a keyword read by the test: "personas" takes the receiver for several
// people and the other values the one for a single person; "sin altas" then strips it of new
// records and "cerrada" destroys the asking window before the delivery.
void TestBuscarSeleccionar::altaEntregada_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<QString>("receptor");
    QTest::addColumn<QStringList>("recibido");

    // This is how Pide writes down the person delivered in the test: code 20, the name in quotes
    // and the NIF. The two spaces after "no." stand where the number would be, as that person has
    // none.
    const QString nueva = QStringLiteral("CL 20 'Nueva' no.  NIF 1A");
    QTest::newRow("one person to a slot") << TipoLista::Clientes << "persona" << QStringList {nueva};
    QTest::newRow("the only one of a window taking ticked people")
        << TipoLista::Clientes << "personas" << QStringList {nueva};
    QTest::newRow("a caller that only stores") << TipoLista::Clientes << "sin altas" << QStringList {};
    QTest::newRow("the asking window closed meanwhile") << TipoLista::Clientes << "cerrada" << QStringList {};
}

// The record window opened by the New button hands its stored record to the asking window's
// receiver, given to it through the contract.
void TestBuscarSeleccionar::altaEntregada()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(QString, receptor);
    QFETCH(QStringList, recibido);

    m_entorno->sesion.registros().ventanas.registrar(QStringLiteral("frmCliente"),
                                                     [] { return std::make_unique<VentanaAlta>(); });
    // Held by pointer rather than on the stack, so that the "cerrada" row can destroy the asking
    // window halfway through the test.
    auto pide = std::make_unique<Pide>();
    seleccion::Receptor dado = receptor == QLatin1String("personas") ? pide->personas() : pide->persona();
    // The receiver is replaced by the one sinAltas() returns, which still goes to the list but
    // must not reach the record window's contract as a usable receiver.
    if (receptor == QLatin1String("sin altas"))
        dado = dado.sinAltas();
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, OrigenSeleccion::ProyectoCliente, 0, dado);
    lista->cmd_Nuevo->click();
    auto* alta = qobject_cast<VentanaAlta*>(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmCliente")));
    QVERIFY(alta);
    QVERIFY(!abierta());
    QCOMPARE(alta->contrato.receptor.indicado(), receptor != QLatin1String("sin altas"));
    // The weak pointer is taken before the reset. In the "cerrada" row it then reads null, and the
    // last comparison uses an empty list instead of touching the destroyed object.
    const QPointer<Pide> vigilado = pide.get();
    if (receptor == QLatin1String("cerrada"))
        pide.reset();
    // The delivery is made in all the rows. Where the receiver is not set, or its window is gone,
    // the call has to pass without effect.
    alta->contrato.receptor.entregar(seleccion::Persona {
        {TipoPersona::Cliente, 20}, QStringLiteral("Nueva"), std::nullopt, "Nueva", "", "1A", "", "", ""});
    QCOMPARE(vigilado ? vigilado->recibido : QStringList(), recibido);
}

// For project authors New does not close the list: the saved architect has to land in it as one
// more ticked row, and reaches the asking window only when Select is pressed.
void TestBuscarSeleccionar::nuevoAutorDejaLaListaAbierta()
{
    m_entorno->sesion.registros().ventanas.registrar(QStringLiteral("frmArquitecto"),
                                                     [] { return std::make_unique<VentanaAlta>(); });
    Pide pide;
    frmBuscarSeleccionar* lista
        = abrirLista(TipoLista::ArquitectosAutores, OrigenSeleccion::ProyectoAutor, 0, pide.personas());
    lista->cmd_Nuevo->click();
    auto* alta = qobject_cast<VentanaAlta*>(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmArquitecto")));
    QVERIFY(alta);
    QCOMPARE(abierta(), lista);

    // The saved architect joins the open list, ticked, and goes to the project with the ticked
    // authors.
    alta->contrato.receptor.entregar(seleccion::Persona {
        {TipoPersona::Arquitecto, 11}, QStringLiteral("Nuevo Autor"), 600, "Nuevo", "Autor", "7Y", "", "", ""});
    // Nothing has arrived at the asking window yet, which shows that the contract's receiver here
    // leads to the list and not directly to the one passed in by the caller.
    QVERIFY(pide.recibido.isEmpty());
    const FilaLista& nueva = lista->modelo().fila(testsupport::posicionDeClave(lista->modelo(), QStringLiteral("K11")));
    // The row is built from the delivered person: number 600, the two parts of the name and the
    // NIF, followed by the three texts that were left blank.
    QCOMPARE(nueva.valores, (QList<ValorLista> {qint64(600), u"Nuevo"_s, u"Autor"_s, u"7Y"_s, u""_s, u""_s, u""_s}));
    QVERIFY(nueva.marcada);
    lista->cmd_Seleccionar->click();
    // No other row was ticked, so the new author is the only one handed over. The number, absent
    // for the client in altaEntregada, is written here as 600.
    QCOMPARE(pide.recibido, QStringList {QStringLiteral("AR 11 'Nuevo Autor' no. 600 NIF 7Y")});
}

// No factory is registered here for the project window. New must then open nothing and ask
// nothing, yet still close the list.
void TestBuscarSeleccionar::nuevoSinVentanaRegistrada()
{
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos, OrigenSeleccion::ImpresoA2Proyecto);
    lista->cmd_Nuevo->click();
    QVERIFY(!m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmProyecto")));
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

// --- Help -----------------------------------------------------------------------------------------

void TestBuscarSeleccionar::ayuda_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<QString>("mensaje1");
    // Expected text for the fourth button of the pane. Among these rows only the stored impresos
    // of the maintenance pane have an active description; the others say that the button is
    // disabled, or are empty where the pane has no texts for that list type.
    QTest::addColumn<QString>("boton4");

    const QString deshabilitado
        = QStringLiteral("En este caso este botón aparece deshabilitado, pues sólo es válido para los impresos.");
    const QString blanco = QStringLiteral("Permite generar la vista previa y posterior impresión de un impreso en "
                                          "blanco del tipo seleccionado.");
    QTest::newRow("authors") << "frmAyudaBuscarSeleccionar" << TipoLista::ArquitectosAutores
                             << "En la lista de la pantalla se muestran todos los arquitectos que tenga actualmente "
                                "dados de alta en el programa de forma que se pueda seleccionar el/los deseado/s. Se "
                                "permite la selección múltiple de arquitectos haciendo clic en la casilla situada a la "
                                "izquierda."
                             << deshabilitado;
    QTest::newRow("coordinator shows the architects' texts")
        << "frmAyudaBuscarSeleccionar" << TipoLista::CoordinadorSS
        << "En la lista de la pantalla se muestran todos los arquitectos que tenga actualmente dados de alta en el "
           "programa de forma que se pueda seleccionar el deseado."
        << deshabilitado;
    QTest::newRow("reference costs") << "frmAyudaBuscarSeleccionar" << TipoLista::Costes
                                     << "En la lista de la pantalla se muestran todos los costes de referencia que "
                                        "tenga actualmente dados de alta en el programa de forma que se pueda "
                                        "seleccionar el coste de referencia deseado."
                                     << deshabilitado;
    // A type without texts still gets its pane, with the usual title and headings; just the labels
    // that depend on the type are empty.
    QTest::newRow("pick pane has no site-direction notices")
        << "frmAyudaBuscarSeleccionar" << TipoLista::DatosComunicadoDireccionYCoordinador << ""
        << "";
    QTest::newRow("maintenance pane, projects")
        << "frmAyudaBuscar" << TipoLista::Proyectos
        << "En la lista de la pantalla se muestran todos los proyectos que tenga actualmente dados de alta en el "
           "programa."
        << deshabilitado;
    QTest::newRow("maintenance pane, stored impresos")
        << "frmAyudaBuscar" << TipoLista::DatosB4
        << "En la lista de la pantalla se muestran todos los impresos del tipo seleccionado que tenga actualmente "
           "dados de alta en el programa."
        << blanco;
    QTest::newRow("maintenance pane has no reference costs") << "frmAyudaBuscar" << TipoLista::Costes << ""
                                                             << "";
}

// Reaches the two panes by different routes: the maintenance one through its own abrir(), the pick
// one through the help button of an open list, after which it is looked up by name. Both are then
// checked as the common PanelAyudaLista.
void TestBuscarSeleccionar::ayuda()
{
    QFETCH(QString, panel);
    QFETCH(TipoLista, tipoLista);
    QFETCH(QString, mensaje1);
    QFETCH(QString, boton4);

    PanelAyudaLista* pane = nullptr;
    if (panel == QLatin1String("frmAyudaBuscar")) {
        pane = frmAyudaBuscar::abrir(&m_entorno->menu(), tipoLista);
    } else {
        frmBuscarSeleccionar* lista = abrirLista(tipoLista);
        lista->cmd_Ayuda->click();
        pane = qobject_cast<PanelAyudaLista*>(m_entorno->menu().gestorVentanas().buscar(panel));
    }
    QVERIFY(pane);
    QCOMPARE(pane->windowTitle(), QStringLiteral("Ayuda"));
    QCOMPARE(pane->lbl_Mensaje.at(0)->text(), mensaje1);
    QCOMPARE(pane->lbl_Botonera.at(3)->text(), boton4);
    const bool buscar = panel == QLatin1String("frmAyudaBuscar");
    // The maintenance pane has one message and one picture more than the pick pane, 4 and 6
    // against 3 and 5, so a change in the layout of either shows up here.
    QCOMPARE(pane->lbl_Mensaje.size(), buscar ? 4 : 3);
    QCOMPARE(pane->img_Ayuda.size(), buscar ? 6 : 5);
    QCOMPARE(pane->lbl_Titulo_1->text(), QStringLiteral("BOTONERA DE OPERACIONES ADICIONALES"));
    QCOMPARE(pane->findChild<QLabel*>(QStringLiteral("lbl_Titulo_2"))->text(), QStringLiteral("BUSCADOR"));
}

// One help pane exists per window name. Asking for help from a second list brings back the pane
// already open, with the texts of the list that first opened it.
void TestBuscarSeleccionar::ayudaAbiertaConservaSusTextos()
{
    frmBuscarSeleccionar* clientes = abrirLista(TipoLista::Clientes);
    clientes->cmd_Ayuda->click();
    auto* pane = qobject_cast<PanelAyudaLista*>(
        m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmAyudaBuscarSeleccionar")));
    QVERIFY(pane);
    QVERIFY(pane->lbl_Mensaje.at(1)->text().contains(QStringLiteral("el cliente deseado")));
    frmBuscarSeleccionar* proyectos = abrirLista(TipoLista::Proyectos);
    proyectos->cmd_Ayuda->click();
    // The same pointer proves that no second pane was made, and the text about clients that
    // follows proves that the projects list did not rewrite it.
    QCOMPARE(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmAyudaBuscarSeleccionar")), pane);
    QVERIFY(pane->lbl_Mensaje.at(1)->text().contains(QStringLiteral("el cliente deseado")));
    pane->cmd_Cerrar->click();
    QVERIFY(!m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmAyudaBuscarSeleccionar")));
}

void TestBuscarSeleccionar::abiertaSinReceptor()
{
    // A window below the lists asks through the window manager's opener. It gave no receiver, so a
    // choice is handed nowhere and the list stays open.
    QVERIFY(m_entorno->menu().gestorVentanas().abrirSeleccion(
        &m_entorno->menu(),
        {TipoLista::Clientes, QStringLiteral("Buscar cliente"), OrigenSeleccion::ImpresoB4Pagador, 0, {}}));
    frmBuscarSeleccionar* lista = abierta();
    QVERIFY(lista);
    QCOMPARE(lista->TipoLista, TipoLista::Clientes);
    QCOMPARE(lista->modelo().numeroFilas(), 4);
    QCOMPARE(lista->Origen, std::optional(OrigenSeleccion::ImpresoB4Pagador));
    // A row is chosen first, so that the list staying open is due to the absent receiver and not
    // to an empty choice.
    elegir(lista, QStringLiteral("K4"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(abierta(), lista);
}

// --- Exports --------------------------------------------------------------------------------------

void TestBuscarSeleccionar::listadoDePersonas()
{
    // From here on the output buttons call routines that add a line to m_llamadas, so the test can
    // compare exactly what was asked for.
    instalarRutinasFalsas();
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::ArquitectosSimple);
    // The status text is spoilt on purpose: only an export that writes the count again afterwards
    // can bring back "4".
    lista->sta_1->establecerTexto(QStringLiteral("otra cosa"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_1")));
    QCOMPARE(m_llamadas, QStringList {QStringLiteral("ver 1 1 Listado de arquitectos")});
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 4"));
}

// The company list shares its file name with the other architects' listing, so the key
// ARQUITECTOS_SOCIEDAD in the noted call is what proves that the right list type was exported.
void TestBuscarSeleccionar::excelDePersonas()
{
    instalarRutinasFalsas();
    // The final slash matters, since the expected path is the folder and the file name joined with
    // nothing in between.
    const QString carpeta = m_entorno->programa.filePath(QStringLiteral("exportados/"));
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(m_entorno->sesion.ini().escribir(modFunciones::claveIni::rutaExcel, carpeta));
    // The templates have to exist before the export button is pressed; without the one it needs,
    // the export is refused, as excelSinCarpetaNiPlantilla shows.
    plantillasExcel::escribirPlantillas(m_entorno->programa.filePath(QStringLiteral("Excel")));

    frmBuscarSeleccionar* lista = abrirLista(TipoLista::ArquitectosSociedad);
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_2")));
    // Nothing is copied over the earlier export beforehand; the pick list's export is of its own list type.
    QVERIFY(QDir(carpeta).isEmpty());
    QCOMPARE(m_llamadas,
             QStringList {QStringLiteral("excel %1 ARQUITECTOS_SOCIEDAD").arg(carpeta + "ListadoDeArquitectos.xlsx")});
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 1"));
}

// Walks through the two refusals in the order they are checked: first no export folder in the
// settings, then a folder but no template. Neither may reach the output routine.
void TestBuscarSeleccionar::excelSinCarpetaNiPlantilla()
{
    instalarRutinasFalsas();
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Clientes);
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha establecido el directorio en el que se exportará el documento "
                                           "Excel.\nPor favor, selecciónelo en la pantalla de configuración"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_2")));
    QVERIFY(m_llamadas.isEmpty());

    // A template that is missing is said plainly (the details in the log); nothing else follows.
    QVERIFY(m_entorno->sesion.ini().escribir(modFunciones::claveIni::rutaExcel, m_entorno->programa.path()));
    // A marker text shows that the refused export leaves the status bar alone: neither a progress
    // text nor the count replaces it.
    lista->sta_1->establecerTexto(QStringLiteral("antes"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se encuentra la plantilla del listado "
                                           "'Plantilla_ListadoClientes.xlsx'"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_2")));
    QVERIFY(m_llamadas.isEmpty());
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("antes"));
    QVERIFY(dialogos->verifyAllConsumed());
}

// Exports twice over the same list: once declining to open the document, and once accepting when
// no program can show it.
void TestBuscarSeleccionar::pdfDePersonas()
{
    instalarRutinasFalsas();
    ScopedDialogs dialogos;
    const QString carpeta = m_entorno->programa.path();
    QVERIFY(m_entorno->sesion.ini().escribir(modFunciones::claveIni::rutaPdf, carpeta));
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Contratistas);
    const QString ruta = carpeta + QStringLiteral("ListadoDeContratistas.pdf");

    // The answer is queued before the action is triggered, because the question is asked while the
    // trigger is still running.
    dialogos->expectMessage(Button::No, QStringLiteral("¿Desea abrir el documento creado?"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_3")));
    QCOMPARE(m_llamadas, QStringList {QStringLiteral("pdf 3 0 Listado de contratistas %1").arg(ruta)});
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 2"));
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Pregunta"));

    // Without a PDF viewer: the count, the explanation, and a log entry that is not shown.
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea abrir el documento creado?"));
    // The three expectations follow the order of events: the question answered Yes, the failed
    // attempt to open the file, and the explanation to the user.
    dialogos->expectOpenDocument(platform::ui::DocumentNoProgram, QStringLiteral("ListadoDeContratistas.pdf"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("asegúrese de que tiene instalado un visor de documentos PDF"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_3")));
    QVERIFY(dialogos->verifyAllConsumed());
    QFile log(m_entorno->programa.filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    QVERIFY(texto.contains(QStringLiteral("[Error 31]: No se tiene instalado un visor de documentos PDF")));
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: exportarListadoPDF")));
    // Failing to show the document does not undo the export: the file is still on disk.
    QVERIFY(QFile::exists(ruta));
}

// The project listing is not produced straight from the list. The export button opens the filter
// window with the matching action, and the routines run only once the filter is accepted.
void TestBuscarSeleccionar::proyectosPasanPorElFiltro()
{
    instalarRutinasFalsas();
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos);
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_3")));
    auto* filtro = qobject_cast<frmFiltrarProyectos*>(
        m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")));
    QVERIFY(filtro);
    QCOMPARE(filtro->Accion, AccionFiltro::ExportarPdf);
    QCOMPARE(filtro->Origen, std::optional(OrigenFiltro::BuscarSeleccionar));
    // Opening the filter alone must not have produced anything.
    QVERIFY(m_llamadas.isEmpty());

    // The open filter takes the next action and keeps its entries.
    filtro->opt_Opcion_1->click();
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_1")));
    QCOMPARE(m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")), filtro);
    QCOMPARE(filtro->Accion, AccionFiltro::VerListado);
    QVERIFY(filtro->opt_Opcion_1->isChecked());
}

// With the output routines emptied, the export buttons must notice it and stay quiet: no filter
// window for projects, no message and no call for reference costs.
void TestBuscarSeleccionar::sinRutinasNoHaceNada()
{
    salidasListados::rutinas(m_entorno->sesion.partes()) = {};
    ScopedDialogs dialogos;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos);
    for (int boton = 1; boton <= 3; ++boton)
        QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraExportar_%1").arg(boton)));
    QVERIFY(!m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")));
    frmBuscarSeleccionar* costes = abrirLista(TipoLista::Costes);
    QVERIFY(triggerAction(costes, QStringLiteral("tlb_BotoneraExportar_4")));
    QVERIFY(dialogos->verifyAllConsumed());
}
