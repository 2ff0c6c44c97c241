/*
 * Exercises the main window, frmMenu, on a temporary program folder: its menu tree, tool bar and
 * background, the entries that subsystems wire into it, and the order in which its inner windows
 * are activated. Before each row init builds a new folder, session and window, so no wiring passes
 * from one row to the next. Most entries start disabled and wait for a callback, given through
 * conectarAccion, agregarEntrada or one of the opener setters. The tests hand in callbacks that
 * count or record, trigger the entry and check what arrived. Callbacks that throw must end in the
 * log and a message, while bad wiring must throw ErrorCableado.
 */
#include "tests/shell/tst_menu.h"

#include "base/carpetas.h"
#include "base/errorCableado.h"
#include "base/finPrograma.h"
#include "base/sesion.h"
#include "tests/support/listasRegistradas.h"

using namespace pruebasMenu;

// Qt Test runs this before every test function and every data row. The order matters: the session
// is built on the folder's path, and the window on the session.
void TestMenu::init()
{
    m_carpeta = std::make_unique<testsupport::TemporaryProgramFolder>(IniCopia0);
    QVERIFY(m_carpeta->isValid());
    modFunciones::establecerCarpetaPrograma(m_carpeta->path());
    m_sesion = std::make_unique<Sesion>(m_carpeta->path());
    m_terminaciones = 0;
    // The replacement handler only counts its calls. The one it displaces is kept so that cleanup
    // can put it back.
    m_manejadorAnterior = modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
    m_menu = std::make_unique<frmMenu>(*m_sesion);
    // Large enough for the client area to exceed the 801 x 601 background picture on both sides,
    // which background() requires.
    m_menu->resize(1200, 900);
    m_menu->show();
    // Until the window is exposed its layout and viewport size may not be final, and the tests
    // read both.
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
}

// Takes things down in dependency order: first the window, which was given the session by
// reference, then the connection, and the folder last, once the connection is closed.
void TestMenu::cleanup()
{
    m_menu.reset();
    if (m_sesion->conexion().isOpen())
        m_sesion->conexion().close();
    // The test's handler captures this object, so it must not stay installed after the test.
    modFunciones::establecerManejadorTerminar(m_manejadorAnterior);
    m_carpeta.reset();
}

void TestMenu::window()
{
    // The run of spaces before 2008 is part of the title, so the comparison depends on their
    // number.
    QCOMPARE(m_menu->windowTitle(), QStringLiteral("PLANORA BRENIX /      2008"));
    QVERIFY(!m_menu->windowIcon().isNull());
    QVERIFY(qobject_cast<QMdiArea*>(m_menu->centralWidget()));
    // The window manager must work on the central area itself. With a second area, windows opened
    // through it would not appear in the main window.
    QCOMPARE(&m_menu->gestorVentanas().area(), m_menu->centralWidget());
    QCOMPARE(m_menu->findChild<QAction*>(QStringLiteral("mnu_Indice"))->shortcut(), QKeySequence(Qt::Key_F1));

    // Children find the main window that holds them.
    auto* hijo = new QWidget;
    // Ownership passes to the window manager. The raw pointer is kept only to ask for the main
    // window afterwards.
    m_menu->gestorVentanas().mostrar(std::unique_ptr<QWidget>(hijo));
    QCOMPARE(frmMenu::de(hijo), m_menu.get());
    // A null widget gives a null window, so a caller without a parent needs no check of its own.
    QCOMPARE(frmMenu::de(nullptr), nullptr);
}

void TestMenu::menuTree_data()
{
    // The table gives the state before anything is wired. An empty padre means the menu bar, and
    // the separators' empty texts are not compared.
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("padre");
    QTest::addColumn<bool>("habilitada");

    // The row takes the entry's object name, so a failure names the entry. The texts go through
    // fromUtf8 because many have accents.
    const auto fila = [](const char* nombre, const char* texto, const char* padre, bool habilitada) {
        QTest::newRow(nombre) << QString::fromUtf8(nombre) << QString::fromUtf8(texto) << QString::fromUtf8(padre)
                              << habilitada;
    };
    // The rows marked true are the menus that hold other entries, the separators and mnu_Salir,
    // which has its own procedure. Every other entry is disabled until something gives it an
    // action.
    fila("mnu_Archivo", "&Archivo", "", true);
    fila("mnu_Configuracion", "&Configuración", "mnu_Archivo", false);
    fila("mnu_Separador_1", "", "mnu_Archivo", true);
    fila("mnu_Copia", "C&opia de seguridad", "mnu_Archivo", true);
    fila("mnu_RealizarCopia", "&Realizar copia", "mnu_Copia", false);
    fila("mnu_RestaurarCopia", "R&estaurar copia", "mnu_Copia", false);
    fila("mnu_Separador_2", "", "mnu_Archivo", true);
    fila("mnu_Salir", "&Salir", "mnu_Archivo", true);
    // This entry and mnu_Editor stand on the menu bar without a menu under them, so unlike their
    // neighbours they start disabled. This one waits for the lists' opener, mnu_Editor for
    // conectarAccion.
    fila("mnu_Proyectos", "&Proyecto", "", false);
    fila("mnu_Agentes", "Ag&entes", "", true);
    fila("mnu_Arquitectos", "&Arquitectos", "mnu_Agentes", false);
    fila("mnu_Aparejadores", "A&rquitectos técnicos", "mnu_Agentes", false);
    fila("mnu_Contratistas", "&Contratistas", "mnu_Agentes", false);
    fila("mnu_Clientes", "Cli&entes", "mnu_Agentes", false);
    fila("mnu_Impresos", "&Impresos", "", true);
    fila("mnu_ImpresosColegiales", "&Impresos colegiales", "mnu_Impresos", true);
    fila("mnu_A1", "Comunicación de encargo profesional", "mnu_ImpresosColegiales", false);
    fila("mnu_A2", "Presentación de documentos", "mnu_ImpresosColegiales", false);
    fila("mnu_A3", "Costes de referencia", "mnu_ImpresosColegiales", false);
    fila("mnu_A4", "Comunicación de nombramiento de dirección de obra", "mnu_ImpresosColegiales", false);
    fila("mnu_CSS", "Comunicación de nombramiento de coordinador de Seguridad y Salud en ejecución de obras",
         "mnu_ImpresosColegiales", false);
    fila("mnu_CertificadoFinObra", "Certificado fin de obra", "mnu_ImpresosColegiales", false);
    fila("mnu_Minuta", "&Minuta", "mnu_Impresos", true);
    fila("mnu_B1", "Factura de honorarios profesionales", "mnu_Minuta", false);
    fila("mnu_B3", "Retención a cuenta del IRPF", "mnu_Minuta", false);
    fila("mnu_B4_Ajeno", "Certificado de retenciones a cuenta del IRPF (ajeno)", "mnu_Minuta", false);
    fila("mnu_B4_Propio", "Certificado de retenciones a cuenta del IRPF (propio)", "mnu_Minuta", false);
    fila("mnu_OtrosDocumentos", "&Otros documentos", "mnu_Impresos", true);
    fila("mnu_Contrato", "Contrato", "mnu_OtrosDocumentos", false);
    fila("mnu_A5", "Hoja resumen de caraterísticas urbanísticas", "mnu_OtrosDocumentos", false);
    fila("mnu_B2", "Compromiso de aportar lic. municipal de obras", "mnu_OtrosDocumentos", false);
    fila("mnu_ComunicadoDireccionCoordinador", "Comunicado dirección y coordinador", "mnu_OtrosDocumentos", false);
    fila("mnu_Certificado", "Certificado", "mnu_OtrosDocumentos", false);
    fila("mnu_Incompatibilidades", "Ficha de incompatibilidades", "mnu_OtrosDocumentos", false);
    fila("mnu_ListasChequeo", "&Listas de chequeo", "mnu_Impresos", true);
    // The six check lists are separate entries told apart by the number at the end of the name,
    // and each is wired by itself.
    fila("mnu_ListaChequeo_0", "Anteproyecto", "mnu_ListasChequeo", false);
    fila("mnu_ListaChequeo_1", "Proyecto básico", "mnu_ListasChequeo", false);
    fila("mnu_ListaChequeo_2", "Proyecto básico y ejecución", "mnu_ListasChequeo", false);
    fila("mnu_ListaChequeo_3", "Dirección de obra y liquidación", "mnu_ListasChequeo", false);
    fila("mnu_ListaChequeo_4", "Expediente de legalización", "mnu_ListasChequeo", false);
    fila("mnu_ListaChequeo_5", "Proyecto de demolición", "mnu_ListasChequeo", false);
    fila("mnu_Editor", "E&ditor", "", false);
    fila("mnu_Ayuda", "&Ayuda", "", true);
    fila("mnu_Indice", "&Indice", "mnu_Ayuda", false);
    fila("mnu_Separador_3", "", "mnu_Ayuda", true);
    fila("mnu_AyudaSimbolos", "&Símbolos empleados en el programa", "mnu_Ayuda", false);
}

void TestMenu::menuTree()
{
    QFETCH(QString, nombre);
    QFETCH(QString, texto);
    QFETCH(QString, padre);
    QFETCH(bool, habilitada);

    // The search by object name goes through all descendants, so entries of nested menus are found
    // from the window.
    auto* accion = m_menu->findChild<QAction*>(nombre);
    QVERIFY2(accion, qPrintable(nombre));
    // Separators are recognised by their name prefix, so a new one in the table must follow it.
    QCOMPARE(accion->isSeparator(), nombre.startsWith(QLatin1String("mnu_Separador")));
    if (!accion->isSeparator())
        QCOMPARE(accion->text(), texto);
    QCOMPARE(accion->isEnabled(), habilitada);
    QVERIFY(accion->isVisible());
    QVERIFY(!accion->isChecked());

    // In its place in the tree, in the order of the table.
    const QList<QAction*> hermanas
        = padre.isEmpty() ? m_menu->menuBar()->actions() : m_menu->findChild<QMenu*>(padre)->actions();
    QVERIFY2(hermanas.contains(accion), qPrintable(padre));
}

void TestMenu::toolBar_data()
{
    // Positions count from 1, as in the object names tlb_Menu_1 to tlb_Menu_12. An empty consejo
    // marks a separator.
    QTest::addColumn<int>("posicion");
    QTest::addColumn<QString>("consejo");
    QTest::addColumn<bool>("habilitado");

    QTest::newRow("1 projects") << 1 << QStringLiteral("Nuevo proyecto") << false;
    QTest::newRow("2 separator") << 2 << QString() << true;
    QTest::newRow("3 architects") << 3 << QStringLiteral("Arquitectos") << false;
    QTest::newRow("4 separator") << 4 << QString() << true;
    QTest::newRow("5 technical architects") << 5 << QStringLiteral("Arquitectos técnicos") << false;
    QTest::newRow("6 separator") << 6 << QString() << true;
    QTest::newRow("7 contractors") << 7 << QStringLiteral("Contratistas") << false;
    QTest::newRow("8 separator") << 8 << QString() << true;
    QTest::newRow("9 clients") << 9 << QStringLiteral("Clientes") << false;
    QTest::newRow("10 separator") << 10 << QString() << true;
    QTest::newRow("11 help") << 11 << QStringLiteral("Ayuda") << false;
    // The exit button is the only one enabled from the start, like its entry mnu_Salir; the other
    // five wait for theirs to be wired.
    QTest::newRow("12 exit") << 12 << QStringLiteral("Salir") << true;
}

void TestMenu::toolBar()
{
    QFETCH(int, posicion);
    QFETCH(QString, consejo);
    QFETCH(bool, habilitado);

    auto* barra = m_menu->findChild<QToolBar*>(QStringLiteral("tlb_Menu"));
    QVERIFY(barra);
    const QList<QAction*> acciones = barra->actions();
    QCOMPARE(acciones.size(), 12);
    // The list counts from 0, so position 12 is read at index 11.
    QAction* accion = acciones.at(posicion - 1);
    QCOMPARE(accion->objectName(), QStringLiteral("tlb_Menu_%1").arg(posicion));
    QCOMPARE(accion->isSeparator(), consejo.isEmpty());
    QCOMPARE(accion->isEnabled(), habilitado);
    if (accion->isSeparator())
        return;
    QCOMPARE(accion->toolTip(), consejo);
    // Grey at rest, the colour picture under the pointer (a raised tool button's Active mode).
    const QImage gris = accion->icon().pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage color = accion->icon().pixmap(QSize(16, 16), QIcon::Active).toImage();
    QVERIFY(!gris.isNull());
    QVERIFY(!color.isNull());
    QVERIFY(gris != color);
    // allGray holds only if red, green and blue are equal in every pixel. Checking both pictures
    // catches a swapped pair, which the inequality above would let through.
    QVERIFY(gris.allGray());
    QVERIFY(!color.allGray());
    auto* boton = qobject_cast<QToolButton*>(barra->widgetForAction(accion));
    QVERIFY(boton);
    QVERIFY(boton->autoRaise());
}

void TestMenu::background()
{
    // The background picture centred on the client colour, at the client's size.
    auto* area = qobject_cast<QMdiArea*>(m_menu->centralWidget());
    // The area paints its background with a brush whose texture is the finished composition, so
    // the test can read the pixels without taking a picture of the screen.
    const QPixmap textura = area->background().texture();
    QCOMPARE(textura.size(), area->viewport()->size());
    const QImage fondo(QStringLiteral(":/imagenes/fondo.png"));
    QCOMPARE(fondo.size(), QSize(801, 601));
    // The client area must be larger than the picture, as the offsets below would otherwise be
    // negative or leave no margin to look at.
    QVERIFY(textura.width() > 801 && textura.height() > 601);
    // Integer division drops the odd pixel: a width of 1200 leaves 399 spare and gives an x of
    // 199, with the extra column on the right.
    const int x = (textura.width() - 801) / 2;
    const int y = (textura.height() - 601) / 2;
    const QImage compuesta = textura.toImage();
    // The corner lies in the margin, outside the picture, and so shows the plain client colour.
    QCOMPARE(compuesta.pixel(0, 0), qRgb(77, 82, 83));
    // Point (400, 300) is the exact centre of an 801 x 601 picture and would stay in place even if
    // the picture were scaled. The second point, off the centre, shows that it is drawn at its own
    // size.
    QCOMPARE(compuesta.pixel(x + 400, y + 300), fondo.pixel(400, 300));
    QCOMPARE(compuesta.pixel(x + 430, y + 120), fondo.pixel(430, 120));

    // An image that fails to load has size 0 x 0, so comparing the size also proves that the
    // resource is there.
    const QImage inicio(QStringLiteral(":/imagenes/inicio.png"));
    QCOMPARE(inicio.size(), QSize(601, 421));
}

void TestMenu::listEntriesWaitForTheirOpener()
{
    // The lists the impresos register theirs in, as the lists' wiring provides them.
    testsupport::proveerListas(m_sesion->partes());
    integrarImpresos(*m_menu);
    // Without an opener the entries are disabled, and their procedure, run all the same, does nothing.
    QAction* a2 = m_menu->findChild<QAction*>(QStringLiteral("mnu_A2"));
    QVERIFY(!a2->isEnabled());
    // Emitting the signal directly skips the check in QAction::trigger, which ignores disabled
    // actions. That is the only way to reach the procedure while it has no opener.
    emit a2->triggered();
    QCOMPARE(m_menu->gestorVentanas().area().subWindowList().size(), 0);

    // An opener that does nothing is enough, because the entries are enabled by its presence and
    // not by what it does.
    m_menu->establecerAbridorListas([](const PeticionLista&) {});
    // Covers every row of the shared table, whose entry names serve here as the failure message
    // too.
    for (const FilaLista& fila : FilasListas)
        QVERIFY2(m_menu->findChild<QAction*>(QString::fromUtf8(fila.entrada))->isEnabled(), fila.entrada);
    // These are the buttons for projects, architects, technical architects, contractors and
    // clients; the even positions between them are separators.
    for (int posicion : {1, 3, 5, 7, 9})
        QVERIFY(m_menu->findChild<QAction*>(QStringLiteral("tlb_Menu_%1").arg(posicion))->isEnabled());
    // The help button follows its own entry, which the lists do not wire.
    QVERIFY(!m_menu->findChild<QAction*>(QStringLiteral("tlb_Menu_11"))->isEnabled());
}

void TestMenu::listProcedures_data()
{
    // The row carries only an index into FilasListas, so a list added to that table is tested
    // without changes here.
    QTest::addColumn<int>("fila");
    for (int i = 0; i < int(std::size(FilasListas)); ++i)
        QTest::newRow(FilasListas[i].entrada) << i;
}

void TestMenu::listProcedures()
{
    QFETCH(int, fila);
    // Two fields of the row are optional: procedimiento is null where there is no public
    // procedure, and boton is an empty string where there is no tool button. As the first
    // character of boton is read below, it must never be null.
    const FilaLista& esperada = FilasListas[fila];
    const PeticionLista peticion {esperada.tipoLista, esperada.tipoImpreso, QString::fromUtf8(esperada.titulo)};
    // The lists the impresos register theirs in, as the lists' wiring provides them.
    testsupport::proveerListas(m_sesion->partes());
    integrarImpresos(*m_menu);
    QList<PeticionLista> recibidas;
    // The opener receives the request by reference and the test keeps its own copy of each one, in
    // order of arrival.
    m_menu->establecerAbridorListas([&recibidas](const PeticionLista& p) { recibidas.append(p); });

    // The menu entry opens its list.
    QVERIFY(triggerAction(m_menu.get(), QString::fromUtf8(esperada.entrada)));
    QCOMPARE(recibidas.size(), 1);
    // The first request is compared field by field, so a failure tells which one is wrong. The
    // later ones only have to equal the same request.
    QCOMPARE(recibidas.at(0).tipoLista, peticion.tipoLista);
    QCOMPARE(recibidas.at(0).tipoImpreso, peticion.tipoImpreso);
    QCOMPARE(recibidas.at(0).titulo, peticion.titulo);

    // The public procedure, as a record window calls it to reopen its list, and the tool button,
    // where there is one, run the same.
    if (esperada.procedimiento) {
        (m_menu.get()->*esperada.procedimiento)();
        QCOMPARE(recibidas.size(), 2);
        QVERIFY(recibidas.at(1) == peticion);
    }
    if (*esperada.boton) {
        // By now one or two requests have arrived, depending on whether the row has a public
        // procedure, so the count is taken relative to this point.
        const qsizetype antes = recibidas.size();
        QVERIFY(triggerAction(m_menu.get(), QString::fromUtf8(esperada.boton)));
        QCOMPARE(recibidas.size(), antes + 1);
        QVERIFY(recibidas.last() == peticion);
    }
}

// An opener that throws must not bring the program down. The menu catches the exception, writes it
// to the log under the entry's procedure name and shows a message, and the window stays open.
void TestMenu::listOpenerFailureIsLogged()
{
    // The lists the impresos register theirs in, as the lists' wiring provides them.
    testsupport::proveerListas(m_sesion->partes());
    integrarImpresos(*m_menu);
    ScopedDialogs dialogos;
    // The logged procedure is the entry's name with _Click added, and has to match although the
    // exception comes from the opener.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: mnu_B3_Click"));
    m_menu->establecerAbridorListas([](const PeticionLista&) {
        throw platform::Error(platform::errors::DatabaseCommand, QStringLiteral("lista rota"));
    });

    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_B3")));

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().at(0).title, QStringLiteral("Aviso"));
    // The log lies in the temporary folder because init made that the program folder.
    QFile log(m_carpeta->filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    QVERIFY(texto.contains(QStringLiteral("Formulario: frmMenu")));
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: mnu_B3_Click")));
    QVERIFY(texto.contains(QStringLiteral("Descripción: lista rota")));
    QVERIFY(m_menu->isVisible());
}

// An impreso entry needs two things before it opens: the lists' opener and a list installed for
// it. The people and project entries need only the opener.
void TestMenu::impresoEntriesWaitForTheirList()
{
    // With the opener but no impreso list installed, only the people and project entries open.
    QList<PeticionLista> recibidas;
    m_menu->establecerAbridorListas([&recibidas](const PeticionLista& p) { recibidas.append(p); });
    QVERIFY(m_menu->findChild<QAction*>(QStringLiteral("mnu_Arquitectos"))->isEnabled());
    QAction* a2 = m_menu->findChild<QAction*>(QStringLiteral("mnu_A2"));
    QVERIFY(!a2->isEnabled());
    // Its procedure, run all the same, opens nothing.
    emit a2->triggered();
    QVERIFY(recibidas.isEmpty());

    // An installed list enables its own entry alone, which opens it.
    const PeticionLista peticion {TipoLista::DatosA2, TipoImpreso::A2, QStringLiteral("Impresos A2")};
    // The list is installed under the procedure name, mnu_A2_Click, and not under the entry's
    // name, mnu_A2. The result tells whether the name was accepted.
    QVERIFY(m_menu->establecerListaImpresos({QStringLiteral("mnu_A2_Click"), peticion}));
    QVERIFY(m_menu->findChild<QAction*>(QStringLiteral("mnu_A2"))->isEnabled());
    // A neighbour without a list stays disabled, which shows that installing one does not enable
    // the whole group.
    QVERIFY(!m_menu->findChild<QAction*>(QStringLiteral("mnu_A3"))->isEnabled());
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_A2")));
    QCOMPARE(recibidas.size(), 1);
    QVERIFY(recibidas.at(0) == peticion);

    // Only an impreso entry takes a list.
    for (const char* otro : {"mnu_Arquitectos_Click", "mnu_Salir_Click", "mnu_Desconocido_Click"})
        QVERIFY2(!m_menu->establecerListaImpresos({QString::fromLatin1(otro), peticion}), otro);
    // The refused call carried an A2 request for this same procedure. Getting the architects' list
    // shows that the refusal changed nothing.
    m_menu->mnu_Arquitectos_Click();
    QCOMPARE(recibidas.size(), 2);
    QCOMPARE(recibidas.at(1).tipoLista, TipoLista::Arquitectos);
}

void TestMenu::wiredEntries_data()
{
    // entrada is the entry that gets the action and disparador the action that is triggered. They
    // differ only in the row for tool button 11, which runs what mnu_Indice runs.
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("disparador");

    QTest::newRow("settings") << QStringLiteral("mnu_Configuracion") << QStringLiteral("mnu_Configuracion");
    QTest::newRow("contract") << QStringLiteral("mnu_Contrato") << QStringLiteral("mnu_Contrato");
    QTest::newRow("editor on the menu bar") << QStringLiteral("mnu_Editor") << QStringLiteral("mnu_Editor");
    QTest::newRow("incompatibilities") << QStringLiteral("mnu_Incompatibilidades")
                                       << QStringLiteral("mnu_Incompatibilidades");
    QTest::newRow("check list 0") << QStringLiteral("mnu_ListaChequeo_0") << QStringLiteral("mnu_ListaChequeo_0");
    QTest::newRow("check list 5") << QStringLiteral("mnu_ListaChequeo_5") << QStringLiteral("mnu_ListaChequeo_5");
    QTest::newRow("help index") << QStringLiteral("mnu_Indice") << QStringLiteral("mnu_Indice");
    QTest::newRow("help from tool button 11") << QStringLiteral("mnu_Indice") << QStringLiteral("tlb_Menu_11");
    QTest::newRow("icon guide") << QStringLiteral("mnu_AyudaSimbolos") << QStringLiteral("mnu_AyudaSimbolos");
}

void TestMenu::wiredEntries()
{
    QFETCH(QString, entrada);
    QFETCH(QString, disparador);

    // The trigger starts disabled, so if it works after the next call, that call enabled it. For
    // button 11 this shows that wiring mnu_Indice enables the button too.
    QVERIFY(!m_menu->findChild<QAction*>(disparador)->isEnabled());
    int veces = 0;
    m_menu->conectarAccion(entrada, [&veces] { ++veces; });
    QVERIFY(triggerAction(m_menu.get(), disparador));
    QCOMPARE(veces, 1);

    // Wiring again replaces what the entry runs.
    int otras = 0;
    // The old action must be gone, not joined by the new one: after this second trigger veces is
    // still 1 and otras goes from 0 to 1.
    m_menu->conectarAccion(entrada, [&otras] { ++otras; });
    QVERIFY(triggerAction(m_menu.get(), disparador));
    QCOMPARE(veces, 1);
    QCOMPARE(otras, 1);
}

void TestMenu::unwirableEntriesStopTheWiring_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("conAccion");

    // Each row is a different reason for refusal: the name is unknown, the entry gets its action
    // by another route, it cannot run anything, or the action is empty.
    QTest::newRow("a name the menu lacks") << QStringLiteral("mnu_Presupuestos") << true;
    QTest::newRow("exit, with its own procedure") << QStringLiteral("mnu_Salir") << true;
    QTest::newRow("backup, with its own opener") << QStringLiteral("mnu_RealizarCopia") << true;
    QTest::newRow("a maintenance list") << QStringLiteral("mnu_Proyectos") << true;
    // The impreso entries get their lists through establecerListaImpresos, so wiring one directly
    // is refused as well.
    QTest::newRow("an impreso list") << QStringLiteral("mnu_A1") << true;
    QTest::newRow("a menu") << QStringLiteral("mnu_Archivo") << true;
    QTest::newRow("a separator") << QStringLiteral("mnu_Separador_1") << true;
    QTest::newRow("no action") << QStringLiteral("mnu_Editor") << false;
}

// A subsystem that wires an entry the menu cannot give it stops the start loudly, instead of leaving
// an entry that does nothing; the entry keeps what it had.
void TestMenu::unwirableEntriesStopTheWiring()
{
    QFETCH(QString, entrada);
    QFETCH(bool, conAccion);

    // Left empty when the row asks for no action. An empty std::function would throw when called,
    // so it has to be refused at wiring time and not at the first click.
    std::function<void()> accion;
    if (conAccion)
        accion = [] {
        };
    // Null in the row whose name the menu lacks, so the state is read and compared only where an
    // entry exists.
    const auto* entradaMenu = m_menu->findChild<QAction*>(entrada);
    const bool habilitada = entradaMenu && entradaMenu->isEnabled();
    QVERIFY_THROWS_EXCEPTION(ErrorCableado, m_menu->conectarAccion(entrada, accion));
    // Compares with the state read before the call, because the rows differ: mnu_Salir starts
    // enabled and must stay so, while mnu_A1 must stay disabled.
    if (entradaMenu)
        QCOMPARE(entradaMenu->isEnabled(), habilitada);
}

void TestMenu::wiredEntryFailureIsLoggedUnderItsProcedure()
{
    ScopedDialogs dialogos;
    // The number at the end of the entry is dropped: a failure of mnu_ListaChequeo_3 is logged
    // under mnu_ListaChequeo_Click.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: mnu_ListaChequeo_Click"));
    m_menu->conectarAccion(QStringLiteral("mnu_ListaChequeo_3"),
                           [] { throw platform::Error(platform::errors::FileNotFound, QStringLiteral("falta")); });
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_ListaChequeo_3")));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestMenu::addedEntries_data()
{
    // An empty padre means the menu bar, and an empty antesDe means the end of that menu. hermanas
    // is the complete order expected afterwards.
    QTest::addColumn<QString>("padre");
    QTest::addColumn<QString>("antesDe");
    QTest::addColumn<QStringList>("hermanas");

    QTest::newRow("last of a sub-menu") << QStringLiteral("mnu_Copia") << QString()
                                        << QStringList {"mnu_RealizarCopia", "mnu_RestaurarCopia", "mnu_Nueva"};
    QTest::newRow("before a separator") << QStringLiteral("mnu_Ayuda") << QStringLiteral("mnu_Separador_3")
                                        << QStringList {"mnu_Indice", "mnu_Nueva", "mnu_Separador_3",
                                                        "mnu_AyudaSimbolos"};
    QTest::newRow("on the menu bar") << QString() << QStringLiteral("mnu_Ayuda")
                                     << QStringList {"mnu_Archivo", "mnu_Proyectos", "mnu_Agentes", "mnu_Impresos",
                                                     "mnu_Editor",  "mnu_Nueva",     "mnu_Ayuda"};
}

// A subsystem's own window brings its entry, in its place, enabled and running its action.
void TestMenu::addedEntries()
{
    QFETCH(QString, padre);
    QFETCH(QString, antesDe);
    QFETCH(QStringList, hermanas);

    int veces = 0;
    // The entry's data are its name, text, parent and the entry it goes before, in that order. The
    // action comes with them, so the entry is enabled at once and needs no call to conectarAccion.
    m_menu->agregarEntrada({QStringLiteral("mnu_Nueva"), QStringLiteral("&Nueva ventana"), padre, antesDe},
                           [&veces] { ++veces; });

    const QList<QAction*> enSuMenu
        = padre.isEmpty() ? m_menu->menuBar()->actions() : m_menu->findChild<QMenu*>(padre)->actions();
    QStringList nombres;
    for (const QAction* accion : enSuMenu)
        nombres.append(accion->objectName());
    // Comparing the whole list of names checks the position, and also that no neighbour was lost,
    // moved or repeated.
    QCOMPARE(nombres, hermanas);
    auto* entrada = m_menu->findChild<QAction*>(QStringLiteral("mnu_Nueva"));
    QCOMPARE(entrada->text(), QStringLiteral("&Nueva ventana"));
    QVERIFY(entrada->isEnabled());
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_Nueva")));
    QCOMPARE(veces, 1);

    // Its failures are logged under its own procedure, as those of the fixed entries.
    m_menu->agregarEntrada({QStringLiteral("mnu_Rota"), QStringLiteral("Rota"), padre, {}},
                           [] { throw platform::Error(platform::errors::FileNotFound, QStringLiteral("falta")); });
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: mnu_Rota_Click"));
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_Rota")));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestMenu::misplacedAddedEntriesStopTheWiring_data()
{
    // In each row one thing is wrong and the rest is valid, so the exception can only come from
    // the fault that the row is named after.
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("padre");
    QTest::addColumn<QString>("antesDe");
    QTest::addColumn<bool>("conAccion");

    QTest::newRow("a name of the fixed tree")
        << QStringLiteral("mnu_Contrato") << QStringLiteral("mnu_OtrosDocumentos") << QString() << true;
    // This name is not in the fixed tree. It is taken because the test itself adds it before the
    // call under test.
    QTest::newRow("a name already added")
        << QStringLiteral("mnu_Presupuestos") << QStringLiteral("mnu_OtrosDocumentos") << QString() << true;
    QTest::newRow("a parent the menu lacks")
        << QStringLiteral("mnu_Nueva") << QStringLiteral("mnu_Informes") << QString() << true;
    // mnu_Salir exists but is a plain entry with no menu under it, so nothing can be placed
    // inside.
    QTest::newRow("a parent that is no menu")
        << QStringLiteral("mnu_Nueva") << QStringLiteral("mnu_Salir") << QString() << true;
    QTest::newRow("a separator as parent")
        << QStringLiteral("mnu_Nueva") << QStringLiteral("mnu_Separador_1") << QString() << true;
    // mnu_A1 exists, but under mnu_ImpresosColegiales. The entry to go before must be a direct
    // child of the given parent.
    QTest::newRow("before an entry of another menu")
        << QStringLiteral("mnu_Nueva") << QStringLiteral("mnu_Archivo") << QStringLiteral("mnu_A1") << true;
    QTest::newRow("before an entry the menu lacks")
        << QStringLiteral("mnu_Nueva") << QStringLiteral("mnu_Archivo") << QStringLiteral("mnu_Nada") << true;
    QTest::newRow("no action") << QStringLiteral("mnu_Nueva") << QStringLiteral("mnu_Archivo") << QString() << false;
}

// The wiring stops instead of placing an entry where nobody would look for it; the menu stays as
// it was.
void TestMenu::misplacedAddedEntriesStopTheWiring()
{
    QFETCH(QString, nombre);
    QFETCH(QString, padre);
    QFETCH(QString, antesDe);
    QFETCH(bool, conAccion);

    // A valid entry added first, so that the row with the repeated name has something to collide
    // with. In the other rows it does no harm.
    m_menu->agregarEntrada(
        {QStringLiteral("mnu_Presupuestos"), QStringLiteral("Presupuestos"), QStringLiteral("mnu_OtrosDocumentos"), {}},
        [] {});
    const auto entradas = [this] {
        return m_menu->findChildren<QAction*>().size();
    };
    // Taken after the valid entry and before the refused one, so the two counts must be equal.
    const auto antes = entradas();
    // Null for mnu_Nueva, which must still not be found afterwards. For the two repeated names it
    // is the existing action, which must remain the one found.
    const QAction* existente = m_menu->findChild<QAction*>(nombre);
    std::function<void()> accion;
    if (conAccion)
        accion = [] {
        };

    QVERIFY_THROWS_EXCEPTION(ErrorCableado,
                             m_menu->agregarEntrada({nombre, QStringLiteral("Nueva"), padre, antesDe}, accion));
    // Counting every action of the window also catches one that was created and left without a
    // place or a name before the exception.
    QCOMPARE(entradas(), antes);
    QCOMPARE(m_menu->findChild<QAction*>(nombre), existente);
}

void TestMenu::unwiredEntriesStopTheStart_data()
{
    // Names the one entry left unwired in the row; empty means that nothing is left out and the
    // check must pass.
    QTest::addColumn<QString>("omitida");

    QTest::newRow("everything wired") << QString();
    QTest::newRow("an entry a subsystem wires") << QStringLiteral("mnu_Editor");
    QTest::newRow("the lists' opener") << QStringLiteral("mnu_Proyectos");
    QTest::newRow("the restore window") << QStringLiteral("mnu_RestaurarCopia");
}

// Once every subsystem is wired, an entry of the tree left without its action stops the start,
// named, instead of staying disabled.
void TestMenu::unwiredEntriesStopTheStart()
{
    QFETCH(QString, omitida);

    // The twelve entries that conectarAccion accepts. The lists, the backup and the restore have
    // their own setters below, so a new entry wired by conectarAccion must be added here or the
    // complete row fails.
    const QStringList conectables = {
        "mnu_Configuracion",  "mnu_Contrato",       "mnu_Editor",         "mnu_Incompatibilidades",
        "mnu_ListaChequeo_0", "mnu_ListaChequeo_1", "mnu_ListaChequeo_2", "mnu_ListaChequeo_3",
        "mnu_ListaChequeo_4", "mnu_ListaChequeo_5", "mnu_Indice",         "mnu_AyudaSimbolos",
    };
    for (const QString& entrada : conectables) {
        if (entrada != omitida)
            m_menu->conectarAccion(entrada, [] {});
    }
    testsupport::proveerListas(m_sesion->partes());
    integrarImpresos(*m_menu);
    // Leaving out the opener disables all the lists at once; mnu_Proyectos stands for them in the
    // row, and its name must be in the error.
    if (omitida != QLatin1String("mnu_Proyectos"))
        m_menu->establecerAbridorListas([](const PeticionLista&) {});
    m_menu->establecerAbridorCopia([](bool) {});
    if (omitida != QLatin1String("mnu_RestaurarCopia"))
        m_menu->establecerAbridorRestauracion([] {});

    if (omitida.isEmpty()) {
        // With everything wired this must return normally, as an exception here would fail the
        // test.
        m_menu->comprobarEntradas();
        return;
    }
    try {
        m_menu->comprobarEntradas();
        // Reached only if the check did not throw. QFAIL records the failure and returns from the
        // test.
        QFAIL("the wiring was taken as complete");
    } catch (const ErrorCableado& error) {
        // The message must name the missing entry, so that whoever reads it knows which wiring is
        // absent.
        QVERIFY2(QString::fromStdString(error.what()).contains(omitida), error.what());
    }
}

void TestMenu::backupEntries_data()
{
    QTest::addColumn<QString>("entrada");
    // The last part of the message, where the two entries differ; the beginning is common to both
    // and is joined to it in the test.
    QTest::addColumn<QString>("final");

    QTest::newRow("backup") << QStringLiteral("mnu_RealizarCopia")
                            << QStringLiteral("antes de proceder a realizar la copia de seguridad");
    QTest::newRow("restore") << QStringLiteral("mnu_RestaurarCopia")
                             << QStringLiteral("antes de proceder a restaurar la copia de seguridad");
}

void TestMenu::backupEntries()
{
    QFETCH(QString, entrada);
    QFETCH(QString, final);

    // Keeps the argument of every call, so "not called" (an empty list) can be told from "called
    // with false".
    QList<bool> copias;
    int restauraciones = 0;
    m_menu->establecerAbridorCopia([&copias](bool salir) { copias.append(salir); });
    m_menu->establecerAbridorRestauracion([&restauraciones] { ++restauraciones; });

    ScopedDialogs dialogos;
    // Only the ending is expected here. The full text is compared once the message has been shown.
    dialogos->expectMessage(Button::Ok, final);
    QVERIFY(triggerAction(m_menu.get(), entrada));
    QVERIFY(dialogos->verifyAllConsumed());

    const platform::ui::Message& mensaje = dialogos->shown().at(0);
    QCOMPARE(mensaje.text,
             QStringLiteral("Por favor, para evitar posibles errores, cierre TODAS las pantallas del "
                            "programa (excepto la del propio programa) ")
                 + final);
    QCOMPARE(mensaje.title, QStringLiteral("Información"));
    QCOMPARE(mensaje.icon, platform::ui::Icon::Information);
    QCOMPARE(mensaje.buttons, platform::ui::Buttons::Ok);
    if (entrada == QLatin1String("mnu_RealizarCopia")) {
        // From the menu the backup opener gets false for salir, exactly once, and the restore
        // opener is not touched. The other branch checks the reverse.
        QCOMPARE(copias, QList<bool> {false});
        QCOMPARE(restauraciones, 0);
    } else {
        QVERIFY(copias.isEmpty());
        QCOMPARE(restauraciones, 1);
    }
}

void TestMenu::closingAWindowActivatesTheOneBeforeIt()
{
    // A list, a window opened from it and a dialog of that window: closing the dialog gives the
    // activation back to the window that opened it, not to the first window of the area (whose
    // activation would, for a list, refresh it).
    GestorVentanas& gestor = m_menu->gestorVentanas();
    // The factory that abrirOActivar calls when no window is open under the given name. A window
    // that is already open is brought forward instead.
    const auto crear = [] {
        return std::make_unique<QWidget>();
    };
    QWidget* lista = gestor.abrirOActivar(QStringLiteral("frmLista"), crear);
    QWidget* ventana = gestor.abrirOActivar(QStringLiteral("frmVentana"), crear);
    QWidget* dialogo = gestor.abrirOActivar(QStringLiteral("frmDialogo"), crear);
    // The area activates QMdiSubWindow frames, so the widget inside has to be taken out before
    // comparing.
    QCOMPARE(gestor.area().activeSubWindow()->widget(), dialogo);
    // The parent of the widget is its frame in the area. Closing the frame is what a user does,
    // and makes the area choose the next active window.
    QVERIFY(dialogo->parentWidget()->close());
    QCOMPARE(gestor.area().activeSubWindow()->widget(), ventana);

    // The same when the list was brought forward in between.
    gestor.abrirOActivar(QStringLiteral("frmLista"), crear);
    // The first dialog was closed, so the name is free and a new widget is created, which is why
    // the pointer is assigned again.
    dialogo = gestor.abrirOActivar(QStringLiteral("frmDialogo"), crear);
    QVERIFY(dialogo->parentWidget()->close());
    // Going by order of creation, the window before the dialog would still be ventana. The
    // activations ran ventana, lista, dialogo, so lista shows that the order of use decides.
    QCOMPARE(gestor.area().activeSubWindow()->widget(), lista);
}

// Provides the main function, with the application object that widgets need before any of them is
// created.
QTEST_MAIN(TestMenu)
