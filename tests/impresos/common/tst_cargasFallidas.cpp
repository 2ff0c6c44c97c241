#include "base/abandonoVentana.h"
#include "base/cargaVentana.h"
#include "base/procedimiento.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "base/ventanaEditor.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/ventanaImpreso.h"
#include "lists/frmBuscar.h"
#include "people/ventanaPersona.h"
#include "tests/support/fallosBaseDatos.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"
#include "tests/support/volcado.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::ScopedDialogs;
using namespace testsupport::impresosMuestra;

// Another workstation holding the database for itself while the window loads.
constexpr auto BaseOcupada = testsupport::FalloBaseDatos::Ocupada;

namespace {

// What keeps the window from reading its record.
enum class Causa {
    // Another workstation holds the database for itself while the window loads.
    Ocupada,
    // Another workstation deleted the record after the list showed it.
    Borrado,
};

// A stored record or impreso of the sample practice, opened from its maintenance list.
struct Ventana
{
    const char* nombre;
    // The list's menu entry (without "mnu_") and the row's code.
    const char* menu;
    qint32 codigo;
    // The table and key column of a record window; empty for an impreso, whose history table the
    // catalogue names.
    const char* tabla;
    const char* clave;
};

} // namespace

Q_DECLARE_METATYPE(Causa)
Q_DECLARE_METATYPE(Ventana)

namespace {

QString avisoEsperado(Causa causa)
{
    return causa == Causa::Ocupada ? u"No se ha podido abrir la ventana: "_s + testsupport::causa(BaseOcupada)
                                   : u"ya no está en la base de datos"_s;
}

// The key of the stored row the window shows.
std::pair<QString, QString> tablaDe(const Ventana& ventana)
{
    if (ventana.tabla)
        return {QString::fromLatin1(ventana.tabla), QString::fromLatin1(ventana.clave)};
    for (const declaracionImpresos::Impreso& impreso : catalogoImpresos::impresos()) {
        if (impreso.ventana == QLatin1StringView(ventana.nombre))
            return {impreso.tablaHistorico, u"Clave"_s};
    }
    return {};
}

// The words a user must never read: SQLite's and the error log's.
bool sinTextoTecnico(const QString& texto)
{
    return !texto.contains(testsupport::textoDeSqlite(BaseOcupada)) && !texto.contains(u"Linea"_s)
        && !texto.contains(u"Procedimiento"_s);
}

} // namespace

// A window whose load meets a busy database or finds its record deleted: one plain message, the
// window never left open as an empty record for a save to write over the stored one, nothing
// changed, SQLite's text in the error log only, and the program going on.
class TestCargasFallidas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cargaFallidaNoDejaNadaQueGuardar_data();
    void cargaFallidaNoDejaNadaQueGuardar();
    void ventanaNuevaConLaBaseOcupada_data();
    void ventanaNuevaConLaBaseOcupada();
    void configuracionConLaBaseOcupada();
    void ventanaMostradaPeseATodoNoGuarda_data();
    void ventanaMostradaPeseATodoNoGuarda();

private:
    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestCargasFallidas::init()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
}

void TestCargasFallidas::cleanup()
{
    m_entorno.reset();
}

void TestCargasFallidas::cargaFallidaNoDejaNadaQueGuardar_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<Causa>("causa");

    const Ventana ventanas[] = {
        {"frmCliente", "Clientes", 1, "CLIENTES", "Codigo_Cli"},
        {"frmArquitecto", "Arquitectos", 1, "OTROS", "Codigo_Cli"},
        {"frmAparejador", "Aparejadores", 4, "OTROS", "Codigo_Cli"},
        {"frmContratista", "Contratistas", 5, "OTROS", "Codigo_Cli"},
        {"frmProyecto", "Proyectos", 1, "Proyectos_A", "PryCod"},
        {A1.ventana, A1.menu, A1.clave, nullptr, nullptr},
        {B1.ventana, B1.menu, B1.clave, nullptr, nullptr},
        {A2.ventana, A2.menu, A2.clave, nullptr, nullptr},
        {A3.ventana, A3.menu, A3.clave, nullptr, nullptr},
        {A4.ventana, A4.menu, A4.clave, nullptr, nullptr},
        {B4Ajeno.ventana, B4Ajeno.menu, B4Ajeno.clave, nullptr, nullptr},
        {B4Propio.ventana, B4Propio.menu, B4Propio.clave, nullptr, nullptr},
        {Css.ventana, Css.menu, Css.clave, nullptr, nullptr},
        {FinObra.ventana, FinObra.menu, FinObra.clave, nullptr, nullptr},
        {Certificado.ventana, Certificado.menu, Certificado.clave, nullptr, nullptr},
        {Comunicado.ventana, Comunicado.menu, Comunicado.clave, nullptr, nullptr},
    };
    for (const Ventana& ventana : ventanas) {
        QTest::addRow("%s, busy at load", ventana.nombre) << ventana << Causa::Ocupada;
        QTest::addRow("%s, deleted meanwhile", ventana.nombre) << ventana << Causa::Borrado;
    }
}

void TestCargasFallidas::cargaFallidaNoDejaNadaQueGuardar()
{
    QFETCH(Ventana, ventana);
    QFETCH(Causa, causa);
    const QString nombre = QString::fromLatin1(ventana.nombre);
    ScopedDialogs dialogos;
    const QPointer<frmBuscar> lista = m_entorno->abrirLista(QString::fromLatin1(ventana.menu));
    QVERIFY(lista);
    QVERIFY(testsupport::EntornoPrograma::seleccionarFila(*lista, u"K"_s + QString::number(ventana.codigo)));
    if (causa == Causa::Borrado) {
        const auto [tabla, clave] = tablaDe(ventana);
        QVERIFY(!tabla.isEmpty());
        m_entorno->ejecutar(u"DELETE FROM %1 WHERE %2 = :codigo"_s.arg(tabla, clave), {{u":codigo"_s, ventana.codigo}});
    }
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    {
        std::optional<testsupport::FalloProvocado> ocupa;
        if (causa == Causa::Ocupada)
            ocupa.emplace(BaseOcupada, m_entorno->sesion.ficheroBaseDatos());
        dialogos->expectMessage(Button::Ok, avisoEsperado(causa));
        QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QCOMPARE(dialogos->shown().size(), 1);
    const platform::ui::Message aviso = dialogos->shown().last();
    QCOMPARE(aviso.title, u"Aviso"_s);
    QVERIFY2(aviso.text.contains(u"No se ha cambiado nada"_s), qPrintable(aviso.text));
    QVERIFY2(sinTextoTecnico(aviso.text), qPrintable(aviso.text));
    if (causa == Causa::Ocupada) {
        QVERIFY(aviso.text.contains(u"Inténtelo de nuevo en unos segundos"_s));
        QVERIFY2(m_entorno->log().contains(testsupport::textoDeSqlite(BaseOcupada)), qPrintable(m_entorno->log()));
    }

    // No empty window is left to be saved over the record; the list stays, and so does the program.
    QCoreApplication::processEvents();
    QVERIFY(!m_entorno->ventana(nombre));
    QVERIFY(lista);
    QCOMPARE(m_entorno->terminaciones(), 0);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QVERIFY(dialogos->verifyAllConsumed());

    // The other workstation gone, the same row opens as ever.
    if (causa == Causa::Ocupada) {
        QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
        QWidget* abierta = m_entorno->ventana(nombre);
        QVERIFY(abierta);
        QVERIFY(!abandonoVentana::abandonada(abierta));
        QVERIFY(dialogos->verifyAllConsumed());
    }
}

void TestCargasFallidas::ventanaNuevaConLaBaseOcupada_data()
{
    QTest::addColumn<QString>("nombre");
    for (const char* nombre : {"frmCliente", "frmArquitecto", "frmProyecto", B1.ventana, A2.ventana})
        QTest::newRow(nombre) << QString::fromLatin1(nombre);
}

// A new record's window reads the database too (provinces, the configured architects, the
// practice's town): held by another workstation, it is said plainly and the window does not open.
void TestCargasFallidas::ventanaNuevaConLaBaseOcupada()
{
    QFETCH(QString, nombre);
    ScopedDialogs dialogos;
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    {
        const testsupport::FalloProvocado ocupa(BaseOcupada, m_entorno->sesion.ficheroBaseDatos());
        dialogos->expectMessage(Button::Ok, avisoEsperado(Causa::Ocupada));
        QVERIFY(!m_entorno->abrirComoLista(nombre, ModoVentana::Alta));
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QVERIFY(!m_entorno->ventana(nombre));
    QCOMPARE(m_entorno->terminaciones(), 0);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
}

// The settings window reads its row and the reference costs: held, it does not open, and nothing it
// never showed can be stored.
void TestCargasFallidas::configuracionConLaBaseOcupada()
{
    ScopedDialogs dialogos;
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    {
        const testsupport::FalloProvocado ocupa(BaseOcupada, m_entorno->sesion.ficheroBaseDatos());
        dialogos->expectMessage(Button::Ok, avisoEsperado(Causa::Ocupada));
        QVERIFY(!m_entorno->abrirDesdeMenu(u"mnu_Configuracion"_s, u"frmConfiguracion"_s));
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QCOMPARE(dialogos->shown().size(), 1);
    QVERIFY(sinTextoTecnico(dialogos->shown().last().text));
    QVERIFY(m_entorno->log().contains(u"CargarCostesDeReferencia"_s));
    QVERIFY(!m_entorno->ventana(u"frmConfiguracion"_s));
    QCOMPARE(m_entorno->terminaciones(), 0);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);

    // Once free, it opens with the stored settings.
    QVERIFY(m_entorno->abrirDesdeMenu(u"mnu_Configuracion"_s, u"frmConfiguracion"_s));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestCargasFallidas::ventanaMostradaPeseATodoNoGuarda_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<qint32>("codigo");
    QTest::addColumn<Causa>("causa");
    QTest::newRow("architect, busy") << u"frmArquitecto"_s << 1 << Causa::Ocupada;
    QTest::newRow("project, busy") << u"frmProyecto"_s << 1 << Causa::Ocupada;
    QTest::newRow("project, deleted") << u"frmProyecto"_s << 99 << Causa::Borrado;
    QTest::newRow("impreso A1, busy") << QString::fromLatin1(A1.ventana) << A1.clave << Causa::Ocupada;
    QTest::newRow("invoice B1, deleted") << QString::fromLatin1(B1.ventana) << 99 << Causa::Borrado;
}

// An opener that shows a window whose load did not finish (as a careless one might): none of the
// window's buttons stores anything, its closing asks nothing, it closes by itself and the program
// goes on.
void TestCargasFallidas::ventanaMostradaPeseATodoNoGuarda()
{
    QFETCH(QString, nombre);
    QFETCH(qint32, codigo);
    QFETCH(Causa, causa);
    ScopedDialogs dialogos;
    std::unique_ptr<QWidget> nueva = m_entorno->sesion.registros().ventanas.crear(nombre, m_entorno->sesion);
    QVERIFY(nueva);
    auto* editor = dynamic_cast<VentanaEditor*>(nueva.get());
    QVERIFY(editor);
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    {
        std::optional<testsupport::FalloProvocado> ocupa;
        if (causa == Causa::Ocupada)
            ocupa.emplace(BaseOcupada, m_entorno->sesion.ficheroBaseDatos());
        dialogos->expectMessage(Button::Ok, avisoEsperado(causa));
        const bool impreso = nombre.startsWith(u"frmDatosImpreso"_s);
        editor->iniciar(m_entorno->sesion,
                        {ModoVentana::Modificar,
                         impreso ? std::nullopt : std::optional(codigo),
                         impreso ? std::optional(codigo) : std::nullopt,
                         {}});
        QVERIFY(dialogos->verifyAllConsumed());
    }
    const QPointer<QWidget> ventana = nueva.get();
    QVERIFY(abandonoVentana::abandonada(ventana));
    nueva.release()->show();
    QVERIFY(!ventana->isEnabled());

    // Every way to store: the buttons, the print, the closing.
    for (auto* boton : ventana->findChildren<QPushButton*>())
        QTest::mouseClick(boton, Qt::LeftButton);
    if (auto* barra = ventana->findChild<QToolBar*>(u"tlb_BotoneraImprimir"_s))
        barra->actions().first()->trigger();
    // Called as the closing's "Sí" calls them, past the disabled buttons.
    if (auto* persona = dynamic_cast<VentanaPersona*>(ventana.data()))
        persona->cmd_Guardar_Click();
    if (auto* impreso = qobject_cast<VentanaImpreso*>(ventana.data()))
        impreso->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(ventana);
    // It closes by itself, asking nothing.
    QCoreApplication::processEvents();
    QVERIFY(ventana->isHidden());
    QVERIFY(ventana->close());
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(m_entorno->terminaciones(), 0);
    delete ventana.data();
}

QTEST_MAIN(TestCargasFallidas)
#include "tst_cargasFallidas.moc"
