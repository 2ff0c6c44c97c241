/*
 * Checks that the icon guide shows the same pictures as the buttons it explains. Each test row
 * names a guide row, a window and a button. The test opens the window, renders the button's icon
 * at the size that row uses, then finds or opens the guide and compares the two images pixel by
 * pixel. Helpers return a null image when something is missing, and the test turns that into a
 * failure.
 */
#include "database/muestra/muestra.h"
#include "impresos/common/ventanaImpreso.h"
#include "shell/frmMenu.h"
#include "shell/ventanaPrincipal.h"
#include "tests/support/entornoPrograma.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/suiteConPrograma.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Where a button of the program stands: a window and, inside it, the button or the tool-bar action
// (the name of the first one that starts with boton).
struct Boton
{
    const char* ventana;
    const char* boton;
};

// QImage's equality also fails when the formats differ, so both sides are brought to one format
// before they are compared.
QImage comparable(const QImage& imagen)
{
    return imagen.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The icon guide shows the very pictures that the program's buttons carry: one row of the guide
// against every kind of window that carries its button.
class TestGuiaIconos : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestGuiaIconos()
        : SuiteConPrograma([] {
            testsupport::OpcionesEntorno opciones;
            opciones.integrar = integrarSubsistemas;
            return opciones;
        })
    { }

private slots:
    void filaDeLaGuia_esElDibujoDeSusBotones_data();
    void filaDeLaGuia_esElDibujoDeSusBotones();

private:
    QWidget* abrir(const QString& ventana);
    QImage dibujoDelBoton(QWidget* ventana, const QString& boton, int lado);
    QImage dibujoDeLaGuia(int fila);

    void prepararCaso() override;
};

void TestGuiaIconos::prepararCaso()
{
    // The windows load the practice's settings.
    m_entorno->ejecutar(muestra::guion());
}

// "menu" is the main window; "lista" the architects' list; "impreso" a new A2; the others a new
// record window of that name.
QWidget* TestGuiaIconos::abrir(const QString& ventana)
{
    // The special names are handled first; any other text falls through to abrirVentana as a
    // window name.
    if (ventana == u"menu"_s)
        return &m_entorno->menu();
    if (ventana == u"lista"_s)
        return m_entorno->abrirDesdeMenu(u"mnu_Arquitectos"_s, u"frmBuscar"_s);
    if (ventana == u"impreso"_s)
        return m_entorno->abrir(u"A2"_s);
    if (ventana == u"frmConfiguracion"_s)
        return m_entorno->abrirDesdeMenu(u"mnu_Configuracion"_s, ventana);
    return m_entorno->abrirVentana(ventana, ModoVentana::Alta);
}

// Looks for tool buttons first and for actions only when no button matches. The result is null
// when nothing matches or the match has no icon.
QImage TestGuiaIconos::dibujoDelBoton(QWidget* ventana, const QString& boton, int lado)
{
    // The name is escaped and anchored only at its start, so a short name such as tlb_Menu_1 also
    // fits tlb_Menu_11; the first match in child order is used.
    const QRegularExpression nombre(u"^"_s + QRegularExpression::escape(boton));
    QIcon icono;
    if (const QList<QToolButton*> botones = ventana->findChildren<QToolButton*>(nombre); !botones.isEmpty())
        icono = botones.constFirst()->icon();
    else if (const QList<QAction*> acciones = ventana->findChildren<QAction*>(nombre); !acciones.isEmpty())
        icono = acciones.constFirst()->icon();
    return icono.isNull() ? QImage() : comparable(icono.pixmap(lado, lado).toImage());
}

// Reuses the guide if it is already open; otherwise triggers its menu action and looks again.
QImage TestGuiaIconos::dibujoDeLaGuia(int fila)
{
    QWidget* guia = m_entorno->menu().gestorVentanas().buscar(u"frmAyudaIconos"_s);
    if (!guia) {
        if (!testsupport::triggerAction(&m_entorno->menu(), u"mnu_AyudaSimbolos"_s))
            return {};
        guia = m_entorno->menu().gestorVentanas().buscar(u"frmAyudaIconos"_s);
    }
    // Rows count from 1 but the labels from 0: row 1 is img_Icono_0 and row 16 is img_Icono_15.
    auto* imagen = guia ? guia->findChild<QLabel*>(u"img_Icono_%1"_s.arg(fila - 1)) : nullptr;
    return imagen ? comparable(imagen->pixmap().toImage()) : QImage();
}

void TestGuiaIconos::filaDeLaGuia_esElDibujoDeSusBotones_data()
{
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("boton");

    // Adds one test row per button, so guide row 8 gives four cases. The window and button go into
    // the row's name to tell them apart in a failure.
    const auto fila = [](int numero, const char* que, std::initializer_list<Boton> botones) {
        for (const Boton& boton : botones)
            QTest::addRow("%d %s: %s %s", numero, que, boton.ventana, boton.boton)
                << numero << QString::fromLatin1(boton.ventana) << QString::fromLatin1(boton.boton);
    };
    // Rows 1 to 7: the main tool bar's buttons in greys (the pictures they show until pointed at).
    fila(1, "projects", {{"menu", "tlb_Menu_1"}});
    fila(2, "architects", {{"menu", "tlb_Menu_3"}});
    fila(3, "technical architects", {{"menu", "tlb_Menu_5"}});
    fila(4, "contractors", {{"menu", "tlb_Menu_7"}});
    fila(5, "clients", {{"menu", "tlb_Menu_9"}});
    fila(6, "help", {{"menu", "tlb_Menu_11"}});
    fila(7, "exit", {{"menu", "tlb_Menu_12"}});
    fila(8, "pick and search",
         {{"lista", "tlb_BotoneraBuscar_1"},
          {"impreso", "img_Buscar"},
          {"frmProyecto", "img_Buscar_0"},
          {"frmConfiguracion", "img_Buscar_0"}});
    fila(9, "clear",
         {{"impreso", "img_Borrar"}, {"frmProyecto", "img_Borrar_0"}, {"frmConfiguracion", "img_Borrar_0"}});
    fila(10, "NIF check", {{"frmArquitecto", "img_Validar"}, {"frmCliente", "img_Validar"}});
    fila(11, "listing", {{"lista", "tlb_BotoneraExportar_1"}});
    fila(12, "spreadsheet", {{"lista", "tlb_BotoneraExportar_2"}});
    fila(13, "PDF", {{"lista", "tlb_BotoneraExportar_3"}});
    fila(14, "blank impreso", {{"lista", "tlb_BotoneraExportar_4"}});
    fila(15, "participation split", {{"frmProyecto", "img_Porcentajes"}});
    fila(16, "print", {{"impreso", "tlb_BotoneraImprimir_1"}});
}

void TestGuiaIconos::filaDeLaGuia_esElDibujoDeSusBotones()
{
    QFETCH(int, fila);
    QFETCH(QString, ventana);
    QFETCH(QString, boton);

    testsupport::ScopedDialogs dialogos;
    QWidget* conElBoton = abrir(ventana);
    QVERIFY2(conElBoton, qPrintable(ventana));
    // Row 16 is compared at 32 pixels, the others at 16. The size serves both to render the
    // button's icon and to check the guide's picture.
    const int lado = fila == 16 ? 32 : 16;
    const QImage delBoton = dibujoDelBoton(conElBoton, boton, lado);
    QVERIFY2(!delBoton.isNull(), qPrintable(boton));
    const QImage deLaGuia = dibujoDeLaGuia(fila);
    // Comparing sizes first makes a missing guide picture fail as 0 x 0 instead of as an
    // unexplained image difference.
    QCOMPARE(deLaGuia.size(), QSize(lado, lado));
    QCOMPARE(deLaGuia, delBoton);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestGuiaIconos)
#include "tst_guiaIconos.moc"
