#include "base/gestorVentanas.h"
#include "base/modFunciones.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "shell/CMdiBackground.h"
#include "shell/frmMenu.h"
#include "tests/support/gui.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;

namespace {

const QByteArray IniCopia0 = "[Opciones]\r\ninicio=1\r\ncopia=0\r\n";

// A child window whose closing check refuses, as a record window with unsaved changes answered
// with Cancel.
class VentanaQueSeNiega : public QWidget
{
public:
    int intentos = 0;

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        ++intentos;
        evento->ignore();
    }
};

// Ends the program as it closes, as the backup window offered on the way out does.
class VentanaQueTermina : public QWidget
{
protected:
    void closeEvent(QCloseEvent* evento) override
    {
        modFunciones::terminarPrograma();
        evento->accept();
    }
};

// A picture whose pixel (x, y) holds red x and green y, so that any pixel of a composed image
// tells which pixel of the picture landed there.
QPixmap imagenCoordenadas(int ancho, int alto)
{
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            imagen.setPixel(x, y, qRgb(x, y, 200));
    return QPixmap::fromImage(imagen);
}

QRgb pixel(const QPixmap& imagen, int x, int y)
{
    return imagen.toImage().pixel(x, y);
}

struct FilaLista
{
    const char* entrada;
    void (frmMenu::*procedimiento)();
    const char* boton;
    const char* tipoLista;
    const char* tipoImpreso;
    const char* titulo;
};

const FilaLista FilasListas[] = {
    {"mnu_Proyectos", &frmMenu::mnu_Proyectos_Click, "tlb_Menu_1", "PROYECTOS_A", "", "Gestión de proyectos"},
    {"mnu_Arquitectos", &frmMenu::mnu_Arquitectos_Click, "tlb_Menu_3", "ARQUITECTOS", "", "Gestión de arquitectos"},
    {"mnu_Aparejadores", &frmMenu::mnu_Aparejadores_Click, "tlb_Menu_5", "APAREJADORES", "",
     "Gestión de arquitectos técnicos"},
    {"mnu_Contratistas", &frmMenu::mnu_Contratistas_Click, "tlb_Menu_7", "CONTRATISTAS", "", "Gestión de contratistas"},
    {"mnu_Clientes", &frmMenu::mnu_Clientes_Click, "tlb_Menu_9", "CLIENTES", "", "Gestión de clientes"},
    {"mnu_A1", &frmMenu::mnu_A1_Click, "", "DATOSA1B2", "A1",
     "Impresos encontrados de la categoría 'Comunicación de encargo profesional'"},
    {"mnu_A2", &frmMenu::mnu_A2_Click, "", "DATOSA2", "A2",
     "Impresos encontrados de la categoría 'Presentación de documentos'"},
    {"mnu_A3", &frmMenu::mnu_A3_Click, "", "DATOSA3", "A3",
     "Impresos encontrados de la categoría 'Costes de referencia'"},
    {"mnu_A4", &frmMenu::mnu_A4_Click, "", "DATOSA4A5", "A4",
     "Impresos encontrados de la categoría 'Comunicación de nombramiento de dirección de obra'"},
    {"mnu_CSS", &frmMenu::mnu_CSS_Click, "", "DATOSCOORDINADOR_SEGURIDAD_Y_SALUD", "CSS",
     "Impresos encontrados de la categoría 'Comunicación de nombramiento de coordinador de Seg. y Salud'"},
    {"mnu_A5", &frmMenu::mnu_A5_Click, "", "DATOSA4A5", "A5",
     "Impresos encontrados de la categoría 'Hoja resumen de características urbanísticas'"},
    {"mnu_B1", &frmMenu::mnu_B1_Click, "", "DATOSB1B3B4", "B1",
     "Impresos encontrados de la categoría 'Factura de honorarios profesionales'"},
    {"mnu_B2", &frmMenu::mnu_B2_Click, "", "DATOSA1B2", "B2",
     "Impresos encontrados de la categoría 'Compromiso de aportar licencia municipal de obras'"},
    {"mnu_ComunicadoDireccionCoordinador", &frmMenu::mnu_ComunicadoDireccionCoordinador_Click, "",
     "DATOSCOMUNICADO_DIRECCION_Y_COORDINADOR", "CDC",
     "Impresos encontrados de la categoría 'Comunicado Dirección y Coordinador'"},
    {"mnu_B3", &frmMenu::mnu_B3_Click, "", "DATOSB1B3B4", "B3",
     "Impresos encontrados de la categoría 'Retención a cuenta del I.R.P.F.'"},
    {"mnu_B4_Ajeno", &frmMenu::mnu_B4_Ajeno_Click, "", "DATOSB4", "B4_A",
     "Impresos encontrados de la categoría 'Certificado de retenciones a cuenta del I.R.P.F. (ajeno)'"},
    {"mnu_B4_Propio", &frmMenu::mnu_B4_Propio_Click, "", "DATOSB4", "B4_P",
     "Impresos encontrados de la categoría 'Certificado de retenciones a cuenta del I.R.P.F. (propio)'"},
    {"mnu_CertificadoFinObra", &frmMenu::mnu_CertificadoFinObra_Click, "", "DATOSFINOBRA", "FINOBRA",
     "Impresos encontrados de la categoría 'Certificado Fin de obra'"},
    {"mnu_Certificado", &frmMenu::mnu_Certificado_Click, "", "DATOSCERTIFICADO", "",
     "Impresos encontrados de la categoría 'Certificado'"},
};

} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void menuTree_data();
    void menuTree();
    void toolBar_data();
    void toolBar();
    void background();

    void listEntriesWaitForTheirOpener();
    void listProcedures_data();
    void listProcedures();
    void listOpenerFailureIsLogged();

    void wiredEntries_data();
    void wiredEntries();
    void wiredEntryFailureIsLoggedUnderItsProcedure();
    void backupEntries_data();
    void backupEntries();

    void exitPath_data();
    void exitPath();
    void childRefusingToCloseStopsTheExit();
    void childEndingTheProgramSkipsTheQuestion();

    void childWindowIsCentredAndReused();
    void closingAWindowActivatesTheOneBeforeIt();
    void childWindowFollowsTheClientAreaUntilMoved();

    void painterCentresThePicture_data();
    void painterCentresThePicture();
    void painterGraphicPositions_data();
    void painterGraphicPositions();
    void painterGradient_data();
    void painterGradient();
    void painterColourIndexOutsideRange();
    void painterSystemColour();
    void painterWaitsForAutoRefresh();
    void painterSkipsMinimisedWindow();

private:
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_carpeta;
    std::unique_ptr<frmMenu> m_menu;
    int m_terminaciones = 0;
    modFunciones::ManejadorTerminar m_manejadorAnterior;
};

void TestMenu::init()
{
    m_carpeta = std::make_unique<testsupport::TemporaryProgramFolder>(IniCopia0);
    QVERIFY(m_carpeta->isValid());
    modFunciones::establecerCarpetaPrograma(m_carpeta->path());
    m_terminaciones = 0;
    m_manejadorAnterior = modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
    m_menu = std::make_unique<frmMenu>();
    m_menu->resize(1200, 900);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
}

void TestMenu::cleanup()
{
    m_menu.reset();
    if (modFunciones::conexion().isOpen())
        modFunciones::conexion().close();
    modFunciones::establecerManejadorTerminar(m_manejadorAnterior);
    m_carpeta.reset();
}

void TestMenu::window()
{
    QCOMPARE(m_menu->windowTitle(), QStringLiteral("PLANORA BRENIX /      2008"));
    QVERIFY(!m_menu->windowIcon().isNull());
    QVERIFY(qobject_cast<QMdiArea*>(m_menu->centralWidget()));
    QCOMPARE(&m_menu->gestorVentanas().area(), m_menu->centralWidget());
    QCOMPARE(m_menu->findChild<QAction*>(QStringLiteral("mnu_Indice"))->shortcut(), QKeySequence(Qt::Key_F1));

    // Children find the main window that holds them.
    auto* hijo = new QWidget;
    m_menu->gestorVentanas().mostrar(std::unique_ptr<QWidget>(hijo));
    QCOMPARE(frmMenu::de(hijo), m_menu.get());
    QCOMPARE(frmMenu::de(nullptr), nullptr);
}

void TestMenu::menuTree_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("padre");
    QTest::addColumn<bool>("habilitada");

    const auto fila = [](const char* nombre, const char* texto, const char* padre, bool habilitada) {
        QTest::newRow(nombre) << QString::fromUtf8(nombre) << QString::fromUtf8(texto) << QString::fromUtf8(padre)
                              << habilitada;
    };
    fila("mnu_Archivo", "&Archivo", "", true);
    fila("mnu_Configuracion", "&Configuración", "mnu_Archivo", false);
    fila("mnu_Separador_1", "", "mnu_Archivo", true);
    fila("mnu_Copia", "C&opia de seguridad", "mnu_Archivo", true);
    fila("mnu_RealizarCopia", "&Realizar copia", "mnu_Copia", false);
    fila("mnu_RestaurarCopia", "R&estaurar copia", "mnu_Copia", false);
    fila("mnu_Separador_2", "", "mnu_Archivo", true);
    fila("mnu_Salir", "&Salir", "mnu_Archivo", true);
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

    auto* accion = m_menu->findChild<QAction*>(nombre);
    QVERIFY2(accion, qPrintable(nombre));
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
    const QPixmap textura = area->background().texture();
    QCOMPARE(textura.size(), area->viewport()->size());
    const QImage fondo(QStringLiteral(":/imagenes/fondo.png"));
    QCOMPARE(fondo.size(), QSize(801, 601));
    QVERIFY(textura.width() > 801 && textura.height() > 601);
    const int x = (textura.width() - 801) / 2;
    const int y = (textura.height() - 601) / 2;
    const QImage compuesta = textura.toImage();
    QCOMPARE(compuesta.pixel(0, 0), qRgb(77, 82, 83));
    QCOMPARE(compuesta.pixel(x + 400, y + 300), fondo.pixel(400, 300));
    QCOMPARE(compuesta.pixel(x + 430, y + 120), fondo.pixel(430, 120));

    const QImage inicio(QStringLiteral(":/imagenes/inicio.png"));
    QCOMPARE(inicio.size(), QSize(601, 421));
}

void TestMenu::listEntriesWaitForTheirOpener()
{
    // Without an opener the entries are disabled and a reopen call from a window does nothing.
    QVERIFY(!m_menu->findChild<QAction*>(QStringLiteral("mnu_A2"))->isEnabled());
    m_menu->mnu_A2_Click();
    QCOMPARE(m_menu->gestorVentanas().area().subWindowList().size(), 0);

    m_menu->establecerAbridorListas([](const PeticionLista&) {});
    for (const FilaLista& fila : FilasListas)
        QVERIFY2(m_menu->findChild<QAction*>(QString::fromUtf8(fila.entrada))->isEnabled(), fila.entrada);
    for (int posicion : {1, 3, 5, 7, 9})
        QVERIFY(m_menu->findChild<QAction*>(QStringLiteral("tlb_Menu_%1").arg(posicion))->isEnabled());
    // The help button follows its own entry, which the lists do not wire.
    QVERIFY(!m_menu->findChild<QAction*>(QStringLiteral("tlb_Menu_11"))->isEnabled());
}

void TestMenu::listProcedures_data()
{
    QTest::addColumn<int>("fila");
    for (int i = 0; i < int(std::size(FilasListas)); ++i)
        QTest::newRow(FilasListas[i].entrada) << i;
}

void TestMenu::listProcedures()
{
    QFETCH(int, fila);
    const FilaLista& esperada = FilasListas[fila];
    const PeticionLista peticion {QString::fromUtf8(esperada.tipoLista), QString::fromUtf8(esperada.tipoImpreso),
                                  QString::fromUtf8(esperada.titulo)};
    QList<PeticionLista> recibidas;
    m_menu->establecerAbridorListas([&recibidas](const PeticionLista& p) { recibidas.append(p); });

    // The public procedure, as a record or impreso window calls it to reopen its list.
    (m_menu.get()->*esperada.procedimiento)();
    QCOMPARE(recibidas.size(), 1);
    QCOMPARE(recibidas.at(0).tipoLista, peticion.tipoLista);
    QCOMPARE(recibidas.at(0).tipoImpreso, peticion.tipoImpreso);
    QCOMPARE(recibidas.at(0).titulo, peticion.titulo);

    // The menu entry and, where there is one, the tool button run the same procedure.
    QVERIFY(triggerAction(m_menu.get(), QString::fromUtf8(esperada.entrada)));
    QCOMPARE(recibidas.size(), 2);
    QVERIFY(recibidas.at(1) == peticion);
    if (*esperada.boton) {
        QVERIFY(triggerAction(m_menu.get(), QString::fromUtf8(esperada.boton)));
        QCOMPARE(recibidas.size(), 3);
        QVERIFY(recibidas.at(2) == peticion);
    }
}

void TestMenu::listOpenerFailureIsLogged()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: mnu_B3_Click"));
    m_menu->establecerAbridorListas([](const PeticionLista&) {
        throw platform::Error(platform::errors::DatabaseCommand, QStringLiteral("lista rota"));
    });

    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_B3")));

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().at(0).title, QStringLiteral("Aviso"));
    QFile log(m_carpeta->filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    QVERIFY(texto.contains(QStringLiteral("Formulario: frmMenu")));
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: mnu_B3_Click")));
    QVERIFY(texto.contains(QStringLiteral("Descripción: lista rota")));
    QVERIFY(m_menu->isVisible());
}

void TestMenu::wiredEntries_data()
{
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

    QVERIFY(!m_menu->findChild<QAction*>(disparador)->isEnabled());
    int veces = 0;
    QVERIFY(m_menu->conectarAccion(entrada, [&veces] { ++veces; }));
    QVERIFY(triggerAction(m_menu.get(), disparador));
    QCOMPARE(veces, 1);

    // Wiring again replaces what the entry runs.
    int otras = 0;
    QVERIFY(m_menu->conectarAccion(entrada, [&otras] { ++otras; }));
    QVERIFY(triggerAction(m_menu.get(), disparador));
    QCOMPARE(veces, 1);
    QCOMPARE(otras, 1);

    // Entries with a behaviour of their own cannot be rewired this way.
    QVERIFY(!m_menu->conectarAccion(QStringLiteral("mnu_Salir"), [] {}));
    QVERIFY(!m_menu->conectarAccion(QStringLiteral("mnu_Proyectos"), [] {}));
}

void TestMenu::wiredEntryFailureIsLoggedUnderItsProcedure()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: mnu_ListaChequeo_Click"));
    m_menu->conectarAccion(QStringLiteral("mnu_ListaChequeo_3"),
                           [] { throw platform::Error(platform::errors::FileNotFound, QStringLiteral("falta")); });
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_ListaChequeo_3")));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestMenu::backupEntries_data()
{
    QTest::addColumn<QString>("entrada");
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

    QList<bool> copias;
    int restauraciones = 0;
    m_menu->establecerAbridorCopia([&copias](bool salir) { copias.append(salir); });
    m_menu->establecerAbridorRestauracion([&restauraciones] { ++restauraciones; });

    ScopedDialogs dialogos;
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
        QCOMPARE(copias, QList<bool> {false});
        QCOMPARE(restauraciones, 0);
    } else {
        QVERIFY(copias.isEmpty());
        QCOMPARE(restauraciones, 1);
    }
}

void TestMenu::exitPath_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("conCopia");
    QTest::addColumn<bool>("sigueAbierta");
    QTest::addColumn<bool>("termina");
    QTest::addColumn<bool>("ofreceCopia");
    QTest::addColumn<bool>("error");

    const QByteArray copia1 = "[Opciones]\r\ncopia=1\r\n";
    QTest::newRow("No keeps the window") << "close" << IniCopia0 << Button::No << true << true << false << false
                                         << false;
    QTest::newRow("No from the Salir entry")
        << "mnu_Salir" << IniCopia0 << Button::No << true << true << false << false << false;
    QTest::newRow("No from tool button 12")
        << "tlb_Menu_12" << IniCopia0 << Button::No << true << true << false << false << false;
    QTest::newRow("Yes, copia 0 ends the program")
        << "close" << IniCopia0 << Button::Yes << true << false << true << false << false;
    QTest::newRow("Yes, copia 0 from tool button 12")
        << "tlb_Menu_12" << IniCopia0 << Button::Yes << true << false << true << false << false;
    QTest::newRow("Yes, copia 1 offers the backup")
        << "mnu_Salir" << copia1 << Button::Yes << true << true << false << true << false;
    QTest::newRow("Yes, copia 1 with no backup window yet ends the program")
        << "close" << copia1 << Button::Yes << false << false << true << false << false;
    QTest::newRow("Yes, another number only closes the window")
        << "close" << QByteArray("[Opciones]\r\ncopia=5\r\n") << Button::Yes << true << false << false << false
        << false;
    QTest::newRow("Yes, copia missing") << "close" << QByteArray("[Opciones]\r\ninicio=1\r\n") << Button::Yes << true
                                        << false << false << false << true;
    QTest::newRow("Yes, copia not a number") << "close" << QByteArray("[Opciones]\r\ncopia=sí\r\n") << Button::Yes
                                             << true << false << false << false << true;
}

void TestMenu::exitPath()
{
    QFETCH(QString, via);
    QFETCH(QByteArray, ini);
    QFETCH(Button, respuesta);
    QFETCH(bool, conCopia);
    QFETCH(bool, sigueAbierta);
    QFETCH(bool, termina);
    QFETCH(bool, ofreceCopia);
    QFETCH(bool, error);

    QVERIFY(m_carpeta->writeIni(ini));
    QFile baseDatos(m_carpeta->filePath(QStringLiteral("Usuarios.qst")));
    QVERIFY(baseDatos.open(QIODevice::WriteOnly));
    baseDatos.close();
    modFunciones::conexion().open(platform::db::connectionStringFor(baseDatos.fileName()));
    QList<bool> copias;
    if (conCopia)
        m_menu->establecerAbridorCopia([&copias](bool salir) { copias.append(salir); });
    QPointer<QWidget> hijo = new QWidget;
    m_menu->gestorVentanas().mostrar(std::unique_ptr<QWidget>(hijo.data()));

    ScopedDialogs dialogos;
    dialogos->expectMessage(respuesta, QStringLiteral("¿Desea salir del programa?"));
    if (error)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: MDIForm_Unload"));
    if (via == QLatin1String("close"))
        m_menu->close();
    else
        QVERIFY(triggerAction(m_menu.get(), via));

    QVERIFY(dialogos->verifyAllConsumed());
    const platform::ui::Message& pregunta = dialogos->shown().at(0);
    QCOMPARE(pregunta.title, QStringLiteral("Pregunta"));
    QCOMPARE(pregunta.buttons, platform::ui::Buttons::YesNo);
    QCOMPARE(pregunta.icon, platform::ui::Icon::Question);
    QCOMPARE(pregunta.defaultButton, Button::No);
    // The child windows closed before the question, whatever the answer.
    QTRY_VERIFY(hijo.isNull());
    QCOMPARE(m_menu->isVisible(), sigueAbierta);
    QCOMPARE(m_terminaciones, termina ? 1 : 0);
    // Only the end of the program closes the shared connection explicitly.
    QCOMPARE(modFunciones::conexion().isOpen(), !termina);
    QCOMPARE(copias, ofreceCopia ? QList<bool> {true} : QList<bool> {});
    if (error) {
        QFile log(m_carpeta->filePath(QStringLiteral("Logs/Log.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Procedimiento: MDIForm_Unload")));
    }
}

void TestMenu::childRefusingToCloseStopsTheExit()
{
    auto* seNiega = new VentanaQueSeNiega;
    QPointer<QWidget> despues = new QWidget;
    m_menu->gestorVentanas().mostrar(std::unique_ptr<QWidget>(seNiega));
    m_menu->gestorVentanas().mostrar(std::unique_ptr<QWidget>(despues.data()));

    // No question: the scripted service fails the test on any message.
    ScopedDialogs dialogos;
    QVERIFY(!m_menu->close());

    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(m_menu->isVisible());
    QCOMPARE(seNiega->intentos, 1);
    QVERIFY(!seNiega->parentWidget()->isHidden());
    // The exit stopped at the refusal: the windows after it were not asked.
    QVERIFY(!despues.isNull());
    QVERIFY(!despues->isHidden());
    QCOMPARE(m_terminaciones, 0);
}

void TestMenu::childEndingTheProgramSkipsTheQuestion()
{
    m_menu->gestorVentanas().mostrar(std::make_unique<VentanaQueTermina>());

    // No question: the scripted service fails the test on any message.
    ScopedDialogs dialogos;
    QVERIFY(m_menu->close());

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(!m_menu->isVisible());
}

void TestMenu::childWindowFollowsTheClientAreaUntilMoved()
{
    GestorVentanas& gestor = m_menu->gestorVentanas();
    const auto crear = [] {
        auto ventana = std::make_unique<QWidget>();
        ventana->resize(300, 200);
        return ventana;
    };
    auto* centrada
        = qobject_cast<QMdiSubWindow*>(gestor.abrirOActivar(QStringLiteral("frmCentrada"), crear)->parentWidget());
    auto* movida
        = qobject_cast<QMdiSubWindow*>(gestor.abrirOActivar(QStringLiteral("frmMovida"), crear)->parentWidget());
    QVERIFY(centrada && movida);
    movida->move(10, 20);

    // A window opened before the main window reached its size (a settings window shown at
    // start-up, before the desktop maximises the main window) ends up centred in the final area.
    m_menu->resize(1400, 1000);
    const auto enCentro = [&gestor, centrada] {
        const QSize cliente = gestor.area().viewport()->size();
        return centrada->pos()
            == QPoint((cliente.width() - centrada->width()) / 2, (cliente.height() - centrada->height()) / 2);
    };
    QTRY_VERIFY(gestor.area().viewport()->width() > 1200);
    QTRY_VERIFY(enCentro());
    QCOMPARE(movida->pos(), QPoint(10, 20));
}

void TestMenu::childWindowIsCentredAndReused()
{
    GestorVentanas& gestor = m_menu->gestorVentanas();
    int creadas = 0;
    const auto crear = [&creadas] {
        ++creadas;
        auto ventana = std::make_unique<QWidget>();
        ventana->resize(300, 200);
        return ventana;
    };
    QWidget* primera = gestor.abrirOActivar(QStringLiteral("frmPrueba"), crear);
    QCOMPARE(primera->objectName(), QStringLiteral("frmPrueba"));
    auto* sub = qobject_cast<QMdiSubWindow*>(primera->parentWidget());
    QVERIFY(sub);
    QCOMPARE(primera->size(), QSize(300, 200));
    const QSize cliente = gestor.area().viewport()->size();
    QCOMPARE(sub->pos(), QPoint((cliente.width() - sub->width()) / 2, (cliente.height() - sub->height()) / 2));

    // A second opening brings the same window forward.
    primera->setProperty("estado", 7);
    QWidget* segunda = gestor.abrirOActivar(QStringLiteral("frmPrueba"), crear);
    QCOMPARE(segunda, primera);
    QCOMPARE(creadas, 1);
    QCOMPARE(segunda->property("estado").toInt(), 7);

    // Once closed it is no longer open, and the next opening creates a new one.
    QVERIFY(sub->close());
    QCOMPARE(gestor.buscar(QStringLiteral("frmPrueba")), nullptr);
    gestor.abrirOActivar(QStringLiteral("frmPrueba"), crear);
    QCOMPARE(creadas, 2);

    QCOMPARE(GestorVentanas::posicionCentrada(QSize(1000, 700), QSize(301, 201)), QPoint(349, 249));
    QCOMPARE(GestorVentanas::posicionCentrada(QSize(200, 100), QSize(301, 201)), QPoint(-50, -50));
}

void TestMenu::closingAWindowActivatesTheOneBeforeIt()
{
    // A list, a window opened from it and a dialog of that window: closing the dialog gives the
    // activation back to the window that opened it, not to the first window of the area (whose
    // activation would, for a list, refresh it).
    GestorVentanas& gestor = m_menu->gestorVentanas();
    const auto crear = [] {
        return std::make_unique<QWidget>();
    };
    QWidget* lista = gestor.abrirOActivar(QStringLiteral("frmLista"), crear);
    QWidget* ventana = gestor.abrirOActivar(QStringLiteral("frmVentana"), crear);
    QWidget* dialogo = gestor.abrirOActivar(QStringLiteral("frmDialogo"), crear);
    QCOMPARE(gestor.area().activeSubWindow()->widget(), dialogo);
    QVERIFY(dialogo->parentWidget()->close());
    QCOMPARE(gestor.area().activeSubWindow()->widget(), ventana);

    // The same when the list was brought forward in between.
    gestor.abrirOActivar(QStringLiteral("frmLista"), crear);
    dialogo = gestor.abrirOActivar(QStringLiteral("frmDialogo"), crear);
    QVERIFY(dialogo->parentWidget()->close());
    QCOMPARE(gestor.area().activeSubWindow()->widget(), lista);
}

// The painter on a client area of its own.

namespace {

// A client area of a chosen viewport size, shown offscreen.
std::unique_ptr<QMdiArea> clienteDePrueba(const QSize& tamano)
{
    auto area = std::make_unique<QMdiArea>();
    area->setFrameShape(QFrame::NoFrame);
    area->resize(tamano);
    area->show();
    return area;
}

} // namespace

void TestMenu::painterCentresThePicture_data()
{
    QTest::addColumn<QSize>("cliente");
    QTest::newRow("client larger than the picture") << QSize(400, 300);
    QTest::newRow("client smaller than the picture") << QSize(60, 40);
}

void TestMenu::painterCentresThePicture()
{
    QFETCH(QSize, cliente);
    auto area = clienteDePrueba(cliente);
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    QCOMPARE(area->viewport()->size(), cliente);

    CMdiBackground fondo;
    fondo.Client(area.get());
    fondo.Color(0, 0x53524D);
    fondo.Color(1, 0x53524D);
    fondo.BackStyle(0);
    fondo.GraphicPosition(1);
    fondo.AutoRefresh(true);
    fondo.Graphic(imagenCoordenadas(101, 81));

    const QPixmap& imagen = fondo.imagen();
    QCOMPARE(imagen.size(), cliente);
    // Truncated toward zero: a larger picture is cut equally on both sides.
    const int x = (cliente.width() - 101) / 2;
    const int y = (cliente.height() - 81) / 2;
    const QRect dibujo(x, y, 101, 81);
    for (const QPoint& punto :
         {QPoint(0, 0), QPoint(cliente.width() - 1, cliente.height() - 1),
          QPoint(cliente.width() / 2, cliente.height() / 2), dibujo.topLeft(), dibujo.bottomRight()}) {
        if (!imagen.rect().contains(punto))
            continue;
        const QRgb esperado = dibujo.contains(punto) ? qRgb(punto.x() - x, punto.y() - y, 200) : qRgb(77, 82, 83);
        QCOMPARE(pixel(imagen, punto.x(), punto.y()), esperado);
    }
    QCOMPARE(area->background().texture().cacheKey(), imagen.cacheKey());

    // A resize recomposes at the new size.
    area->resize(cliente + QSize(50, 30));
    QTRY_COMPARE(fondo.imagen().size(), cliente + QSize(50, 30));
}

void TestMenu::painterGraphicPositions_data()
{
    QTest::addColumn<int>("posicion");
    QTest::newRow("0 draws only the background") << 0;
    QTest::newRow("1 centred") << 1;
    QTest::newRow("2 tiled") << 2;
    QTest::newRow("3 stretched") << 3;
    QTest::newRow("4 draws only the background") << 4;
}

void TestMenu::painterGraphicPositions()
{
    QFETCH(int, posicion);
    const QSize cliente(95, 70);
    auto area = clienteDePrueba(cliente);
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));

    CMdiBackground fondo;
    fondo.Client(area.get());
    fondo.Color(0, 0x0000FF);
    fondo.GraphicPosition(posicion);
    fondo.AutoRefresh(true);
    fondo.Graphic(imagenCoordenadas(30, 20));
    const QImage imagen = fondo.imagen().toImage();
    QCOMPARE(imagen.size(), cliente);

    const QRgb rojo = qRgb(255, 0, 0);
    for (int y = 0; y < cliente.height(); ++y) {
        for (int x = 0; x < cliente.width(); ++x) {
            QRgb esperado = rojo;
            if (posicion == 1 && QRect(32, 25, 30, 20).contains(x, y))
                esperado = qRgb(x - 32, y - 25, 200);
            else if (posicion == 2)
                esperado = qRgb(x % 30, y % 20, 200);
            else if (posicion == 3)
                continue;
            if (imagen.pixel(x, y) != esperado)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
    if (posicion == 3) {
        // The picture's corners reach the client's corners.
        QCOMPARE(imagen.pixel(0, 0), qRgb(0, 0, 200));
        QCOMPARE(qRed(imagen.pixel(cliente.width() - 1, cliente.height() - 1)), 29);
        QCOMPARE(qGreen(imagen.pixel(cliente.width() - 1, cliente.height() - 1)), 19);
    }
}

void TestMenu::painterGradient_data()
{
    QTest::addColumn<quint32>("desde");
    QTest::addColumn<quint32>("hasta");
    QTest::addColumn<QList<int>>("rojos");

    QList<int> subiendo;
    QList<int> bajando;
    for (int banda = 0; banda < 64; ++banda) {
        subiendo.append(3 * banda);
        bajando.append(255 - 3 * banda);
    }
    QTest::newRow("black to white stops at 189") << quint32(0x000000) << quint32(0xFFFFFF) << subiendo;
    QTest::newRow("white to black stops at 66") << quint32(0xFFFFFF) << quint32(0x000000) << bajando;
    QTest::newRow("a difference under 64 does not change")
        << quint32(0x000010) << quint32(0x000040) << QList<int>(64, 16);
}

void TestMenu::painterGradient()
{
    QFETCH(quint32, desde);
    QFETCH(quint32, hasta);
    QFETCH(QList<int>, rojos);

    auto area = clienteDePrueba(QSize(40, 256));
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    QCOMPARE(area->viewport()->height(), 256);
    CMdiBackground fondo;
    fondo.Client(area.get());
    fondo.Color(0, desde);
    fondo.Color(1, hasta);
    fondo.BackStyle(1);
    fondo.Refresh();

    const QImage imagen = fondo.imagen().toImage();
    for (int banda = 0; banda < 64; ++banda) {
        // Each of the 64 bands is 4 pixels high here; all three components move alike.
        const int rojo = rojos.at(banda);
        const QRgb esperado = desde == 0x000010 ? qRgb(16, 0, 0) : qRgb(rojo, rojo, rojo);
        QCOMPARE(imagen.pixel(20, banda * 4), esperado);
        QCOMPARE(imagen.pixel(20, banda * 4 + 3), esperado);
    }
}

void TestMenu::painterColourIndexOutsideRange()
{
    CMdiBackground fondo;
    QCOMPARE(fondo.Color(0), CMdiBackground::ColorSistema | 12);
    fondo.Color(0, 0x112233);
    fondo.Color(1, 0x445566);
    fondo.Color(2, 0x778899);
    fondo.Color(-1, 0x778899);
    QCOMPARE(fondo.Color(0), 0x112233u);
    QCOMPARE(fondo.Color(1), 0x445566u);
    QCOMPARE(fondo.Color(2), 0u);
    QCOMPARE(fondo.Color(-1), 0u);
}

void TestMenu::painterSystemColour()
{
    auto area = clienteDePrueba(QSize(64, 64));
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    CMdiBackground fondo;
    fondo.Client(area.get());
    const QColor espacioDeTrabajo = area->palette().color(QPalette::Dark);
    // The default colours are the application workspace, resolved when painted.
    QCOMPARE(fondo.imagen().toImage().pixel(10, 10), espacioDeTrabajo.rgb());

    const auto tabla = CMdiBackground::tablaDegradado(CMdiBackground::ColorSistema | 12, 0x000000, area->palette());
    QCOMPARE(tabla.front().rgb(), espacioDeTrabajo.rgb());
    QCOMPARE(tabla.back().red(), espacioDeTrabajo.red() - 63 * (espacioDeTrabajo.red() / 64));
}

void TestMenu::painterWaitsForAutoRefresh()
{
    auto area = clienteDePrueba(QSize(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    CMdiBackground fondo;
    fondo.Color(0, 0x00FF00);
    // Attaching paints whatever AutoRefresh says.
    fondo.Client(area.get());
    QCOMPARE(fondo.imagen().toImage().pixel(5, 5), qRgb(0, 255, 0));

    fondo.Color(0, 0xFF0000);
    QCOMPARE(fondo.imagen().toImage().pixel(5, 5), qRgb(0, 255, 0));
    fondo.Refresh();
    QCOMPARE(fondo.imagen().toImage().pixel(5, 5), qRgb(0, 0, 255));
    fondo.AutoRefresh(true);
    fondo.Color(0, 0x0000FF);
    QCOMPARE(fondo.imagen().toImage().pixel(5, 5), qRgb(255, 0, 0));

    // Detached, it paints nothing any more.
    fondo.Client(nullptr);
    const qint64 ultima = fondo.imagen().cacheKey();
    fondo.Refresh();
    QCOMPARE(fondo.imagen().cacheKey(), ultima);
}

void TestMenu::painterSkipsMinimisedWindow()
{
    auto area = clienteDePrueba(QSize(120, 90));
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    CMdiBackground fondo;
    fondo.Client(area.get());
    const qint64 antes = fondo.imagen().cacheKey();

    area->showMinimized();
    QTRY_VERIFY(area->isMinimized());
    area->resize(150, 100);
    QCoreApplication::processEvents();
    QCOMPARE(fondo.imagen().cacheKey(), antes);

    area->showNormal();
    QTRY_VERIFY(fondo.imagen().cacheKey() != antes);
    QCOMPARE(fondo.imagen().size(), area->viewport()->size());
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
