#include "tests/lists/tst_fallosListas.h"

#include "base/sesion.h"
#include "impresos/a2/integracion.h"
#include "impresos/a3/integracion.h"
#include "impresos/common/integracion.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modInformes.h"
#include "lists/barraEstadoLista.h"
#include "lists/controlesLista.h"
#include "lists/frmBuscar.h"
#include "lists/frmBuscarSeleccionar.h"
#include "lists/integracion.h"
#include "lists/modeloLista.h"
#include "people/copiasEnImpresos.h"
#include "people/integracion.h"
#include "projects/propietarioProyectos.h"
#include "settings/datosConfiguracion.h"
#include "shell/frmMenu.h"
#include "tests/lists/ayudasListas.h"
#include "tests/support/clavesLista.h"
#include "tests/support/damageddatabase.h"
#include "tests/support/gui.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/volcado.h"
#include "tests/support/writeduringmessages.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using platform::ui::Buttons;
using testsupport::causa;
using testsupport::FalloProvocado;
using testsupport::FallosBaseDatos;
using testsupport::textoDeSqlite;
using Fallo = testsupport::FalloBaseDatos;

namespace {

// Every list of the main window's menu, with a row of it that nothing else names (so that only
// the database can keep it from being deleted) and the statements that make that row.
struct ListaDelMenu
{
    const char* accion;
    const char* clave;
    const char* preparacion;
};

constexpr ListaDelMenu ListasDelMenu[] = {
    {"mnu_Proyectos", "K1", ""},
    {"mnu_Arquitectos", "K4", ""},
    {"mnu_Aparejadores", "K12",
     "INSERT INTO OTROS (Codigo_Cli, Categoria, NumColegiado, Nombre_Cli, Ape_Cli) VALUES (12, 'ARQUITECTO TECNICO', "
     "302, 'Eva', 'Sin Obras')"},
    {"mnu_Contratistas", "K11",
     "INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli, Ape_Cli) VALUES (11, 'CONSTRUCTOR', 'Reformas', "
     "'Libres')"},
    {"mnu_Clientes", "K2", ""},
    {"mnu_A1", "K1", ""},
    {"mnu_B2", "K2", ""},
    {"mnu_A2", "K1", ""},
    {"mnu_A3", "K1", ""},
    {"mnu_A4", "K1", ""},
    {"mnu_A5", "K2", ""},
    {"mnu_CSS", "K1", ""},
    {"mnu_B1", "K1", ""},
    {"mnu_B3", "K2", ""},
    {"mnu_B4_Ajeno", "K1", ""},
    {"mnu_B4_Propio", "K2", ""},
    {"mnu_CertificadoFinObra", "K1", ""},
    {"mnu_Certificado", "K1", ""},
    {"mnu_ComunicadoDireccionCoordinador", "K1", ""},
};

void pulsarBuscar(VentanaLista* lista)
{
    lista->tlb_BotoneraBuscar->actions().first()->trigger();
}

} // namespace

void TestFallosListas::init()
{
    m_dialogos = std::make_unique<testsupport::ScopedDialogs>();
    testsupport::OpcionesEntorno opciones = opcionesListas();
    opciones.datos.append(testsupport::ficheroDatos(u"buscar.sql"_s));
    opciones.integrar = [](frmMenu& menu) {
        testsupport::integrarListasCompletas(menu);
        integrarImpresos(menu);
        integrarProfesionales(menu);
        integrarImpresoA2(menu);
        integrarImpresoA3(menu);
        propietarioProyectos::registrar(menu.gestorVentanas().sesion());
        // No fee impresos: an edited person has no copies in them.
        copiasEnImpresos::registrar(menu.gestorVentanas().sesion().partes(), {});
        datosConfiguracion::registrarUsos(menu.gestorVentanas().sesion());
    };
    m_entorno = std::make_unique<testsupport::EntornoPrograma>(std::move(opciones));
    QVERIFY(m_entorno->esValido());
}

void TestFallosListas::cleanup()
{
    // The report connection a PDF listing leaves open goes before the program's database.
    frmVisorCrystal::cerrarAbierto(m_entorno->sesion);
    modInformes::cerrar(m_entorno->sesion);
    m_entorno.reset();
    m_dialogos.reset();
}

frmBuscar* TestFallosListas::abrirLista(const QString& accion)
{
    return qobject_cast<frmBuscar*>(m_entorno->abrirDesdeMenu(accion, u"frmBuscar"_s));
}

QStringList TestFallosListas::claves(const VentanaLista* lista) const
{
    QStringList resultado;
    for (int i = 0; i < lista->modelo().numeroFilas(); ++i)
        resultado.append(testsupport::claveDe(lista->modelo().fila(i)));
    return resultado;
}

QString TestFallosListas::baseDatos() const
{
    return m_entorno->baseDatos.file();
}

std::unique_ptr<FalloProvocado> TestFallosListas::provocar(Fallo fallo) const
{
    return std::make_unique<FalloProvocado>(fallo, baseDatos(), QStringLiteral(DB_LOCK_HOLDER));
}

void TestFallosListas::sinTextoDeSqlite(Fallo fallo) const
{
    for (const platform::ui::Message& mensaje : (*m_dialogos)->shown()) {
        QVERIFY2(!mensaje.text.contains(textoDeSqlite(fallo)), qPrintable(mensaje.text));
        QVERIFY2(!mensaje.text.contains(u"Se ha producido el siguiente error"_s), qPrintable(mensaje.text));
    }
}

void TestFallosListas::busqueda_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<Fallo>("fallo");
    for (const ListaDelMenu& lista : ListasDelMenu) {
        for (const auto& [fallo, nombre] : FallosBaseDatos) {
            QTest::addRow("%s, %s", lista.accion, nombre) << QString::fromLatin1(lista.accion) << fallo;
        }
    }
}

// The search that opens a list, on a database that may not be read: one plain message with a
// retry, the failure said in the status bar instead of a count of 0, and, once the other
// workstation lets go, every row. Reads go on while another workstation writes, on a full disk and
// on a file that refuses writes.
void TestFallosListas::busqueda()
{
    QFETCH(QString, accion);
    QFETCH(Fallo, fallo);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    const QStringList todas = claves(lista);
    QVERIFY(!todas.isEmpty());
    const QString log = m_entorno->log();

    auto provocado = provocar(fallo);
    QVERIFY(provocado->preparado());
    const bool seLee = fallo != Fallo::Ocupada;
    if (!seLee)
        (*m_dialogos)->expectMessage(Button::Cancel, causa(fallo));
    lista = abrirLista(accion);
    QVERIFY(lista);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    sinTextoDeSqlite(fallo);

    if (seLee) {
        QVERIFY((*m_dialogos)->shown().isEmpty());
        QCOMPARE(claves(lista), todas);
        QCOMPARE(lista->sta_1->texto(), BarraEstadoLista::textoCuenta(int(todas.size())));
        return;
    }
    const platform::ui::Message& aviso = (*m_dialogos)->shown().constFirst();
    QCOMPARE((*m_dialogos)->shown().size(), 1);
    QCOMPARE(aviso.buttons, Buttons::RetryCancel);
    QCOMPARE(aviso.title, u"Aviso"_s);
    QVERIFY2(aviso.text.contains(u"No se ha modificado nada"_s), qPrintable(aviso.text));
    QVERIFY2(aviso.text.contains(u"Inténtelo de nuevo en unos segundos"_s), qPrintable(aviso.text));
    // Nothing reads as "no records": no rows to act on, and no count of 0.
    QCOMPARE(lista->modelo().numeroFilas(), 0);
    QCOMPARE(lista->sta_1->texto(), u"Búsqueda no realizada: no se han podido leer los datos"_s);
    QVERIFY(!lista->cmd_Modificar->isEnabled());
    QVERIFY(!lista->cmd_Eliminar->isEnabled());
    // SQLite's words are in the log.
    QVERIFY(m_entorno->log().mid(log.size()).contains(textoDeSqlite(fallo)));
    QVERIFY(!m_entorno->sesion.conexion().isOpen());

    // Once the other workstation lets go, the search lists every row, the first current.
    provocado.reset();
    pulsarBuscar(lista);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE(claves(lista), todas);
    QCOMPARE(lista->sta_1->texto(), BarraEstadoLista::textoCuenta(int(todas.size())));
    QCOMPARE(lista->lvw_Resultados->currentIndex().row(), 0);
    QVERIFY(lista->cmd_Modificar->isEnabled());
}

// A search of a filled list that cannot read keeps the rows it had and says what they are; the
// listings it offered stay offered (only a search that found nothing turns them off).
void TestFallosListas::busquedaConservaLasFilas()
{
    frmBuscar* lista = abrirLista(u"mnu_Clientes"_s);
    QVERIFY(lista);
    const QStringList antes = claves(lista);
    QCOMPARE(antes.size(), 6);
    const QStringList volcado = testsupport::Volcado::de(*m_entorno).lineas();

    auto provocado = provocar(Fallo::Ocupada);
    QVERIFY(provocado->preparado());
    lista->cbo_CampoBusqueda->setCurrentIndex(1);
    lista->msk_ValorBusqueda->setText(u"nadie"_s);
    (*m_dialogos)->expectMessage(Button::Cancel, causa(Fallo::Ocupada));
    pulsarBuscar(lista);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE(claves(lista), antes);
    QCOMPARE(lista->sta_1->texto(), u"Búsqueda no realizada: se muestran los 6 registros de la búsqueda anterior"_s);
    QCOMPARE(lista->cbo_CampoBusqueda->currentIndex(), 1);
    QCOMPARE(lista->msk_ValorBusqueda->text(), u"nadie"_s);
    QVERIFY(lista->cmd_Modificar->isEnabled());
    for (int boton = 1; boton <= 3; ++boton)
        QVERIFY(lista->tlb_BotoneraExportar->actions().at(boton - 1)->isEnabled());
    provocado.reset();
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), volcado);
}

// A damaged file says so, with what to do, instead of an empty or partial list; the rows of the
// search before stay.
void TestFallosListas::busquedaEnBaseDanada()
{
    frmBuscar* lista = abrirLista(u"mnu_Clientes"_s);
    QVERIFY(lista);
    const QStringList antes = claves(lista);
    const qint64 pagina = testsupport::rootPageOf(baseDatos(), u"CLIENTES"_s);
    QVERIFY(pagina > 0);
    QVERIFY(testsupport::damagePages(baseDatos(), pagina, 1, testsupport::PageDamage::Random));

    (*m_dialogos)->expectMessage(Button::Cancel, u"el archivo de la base de datos está dañado"_s);
    pulsarBuscar(lista);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    const platform::ui::Message& aviso = (*m_dialogos)->shown().constFirst();
    QCOMPARE(aviso.buttons, Buttons::RetryCancel);
    QVERIFY2(aviso.text.contains(u"Restaure cuanto antes la última copia de seguridad"_s), qPrintable(aviso.text));
    QVERIFY2(!aviso.text.contains(u"malformed"_s), qPrintable(aviso.text));
    QCOMPARE(claves(lista), antes);
    QVERIFY(lista->sta_1->texto().startsWith(u"Búsqueda no realizada"_s));
}

// "Reintentar" while the other workstation has let go: the same search runs again and lists its
// rows, with no further message.
void TestFallosListas::reintentarTrasLaEspera()
{
    auto provocado = provocar(Fallo::Ocupada);
    QVERIFY(provocado->preparado());
    testsupport::ScriptedDialogService& respuestas = m_dialogos->service();
    std::optional<testsupport::StepDuringMessages::Installation> seVa(
        std::in_place, respuestas,
        testsupport::StepDuringMessages::onceAt(causa(Fallo::Ocupada), [&provocado] { provocado.reset(); }));
    respuestas.expectMessage(Button::Retry, causa(Fallo::Ocupada));
    frmBuscar* lista = abrirLista(u"mnu_Arquitectos"_s);
    seVa.reset();
    QVERIFY(lista);
    QVERIFY(respuestas.verifyAllConsumed());
    QCOMPARE(respuestas.shown().size(), 1);
    QCOMPARE(claves(lista), (QStringList {"K3", "K10", "K1", "K2", "K4", "K5"}));
    QCOMPARE(lista->sta_1->texto(), u"Número de registros hallados: 6"_s);
}

void TestFallosListas::busquedaSeleccionar_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::newRow("projects") << TipoLista::Proyectos;
    QTest::newRow("architects, persons only") << TipoLista::ArquitectosSimple;
    QTest::newRow("authors, with check boxes") << TipoLista::ArquitectosAutores;
    QTest::newRow("clients") << TipoLista::Clientes;
    QTest::newRow("reference costs") << TipoLista::Costes;
}

// The pick list's search behaves as the maintenance list's.
void TestFallosListas::busquedaSeleccionar()
{
    QFETCH(TipoLista, tipoLista);
    auto provocado = provocar(Fallo::Ocupada);
    QVERIFY(provocado->preparado());
    (*m_dialogos)->expectMessage(Button::Cancel, causa(Fallo::Ocupada));
    frmBuscarSeleccionar* lista
        = frmBuscarSeleccionar::abrir(&m_entorno->menu(), PeticionSeleccion {tipoLista, u"Elegir"_s, {}, 0, {}});
    QVERIFY(lista);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    sinTextoDeSqlite(Fallo::Ocupada);
    QCOMPARE(lista->modelo().numeroFilas(), 0);
    QCOMPARE(lista->sta_1->texto(), u"Búsqueda no realizada: no se han podido leer los datos"_s);
    QVERIFY(!lista->cmd_Seleccionar->isEnabled());

    provocado.reset();
    pulsarBuscar(lista);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QVERIFY(lista->modelo().numeroFilas() > 0);
    QCOMPARE(lista->sta_1->texto(), BarraEstadoLista::textoCuenta(lista->modelo().numeroFilas()));
    QCOMPARE(lista->lvw_Resultados->currentIndex().row(), 0);
    QVERIFY(lista->cmd_Seleccionar->isEnabled());
}

void TestFallosListas::eliminar_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("preparacion");
    QTest::addColumn<Fallo>("fallo");
    for (const ListaDelMenu& lista : ListasDelMenu) {
        for (const auto& [fallo, nombre] : FallosBaseDatos) {
            QTest::addRow("%s, %s", lista.accion, nombre)
                << QString::fromLatin1(lista.accion) << QString::fromLatin1(lista.clave)
                << QString::fromLatin1(lista.preparacion) << fallo;
        }
    }
}

// A deletion the database does not take: the plain words of the saves, nothing deleted anywhere,
// the list as it was, SQLite's text in the log only. Once the fault is gone, the same row is
// deleted.
void TestFallosListas::eliminar()
{
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QString, preparacion);
    QFETCH(Fallo, fallo);

    if (!preparacion.isEmpty())
        m_entorno->ejecutar(preparacion);
    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    QVERIFY(testsupport::EntornoPrograma::seleccionarFila(*lista, clave));
    const QStringList filas = claves(lista);
    const QString estado = lista->sta_1->texto();
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    const QString log = m_entorno->log();

    {
        const std::unique_ptr<FalloProvocado> provocado = provocar(fallo);
        QVERIFY(provocado->preparado());
        const QByteArray bytes = testsupport::bytesDe(baseDatos());
        // Held for itself, the database cannot even tell whether others name the record: nothing
        // is asked. Otherwise the question comes first and the deletion meets the fault.
        if (fallo != Fallo::Ocupada)
            (*m_dialogos)->expectMessage(Button::Yes, u"¿Está seguro de eliminar"_s);
        (*m_dialogos)->expectMessage(Button::Ok, u"No se ha eliminado nada: "_s + causa(fallo));
        QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
        QVERIFY((*m_dialogos)->verifyAllConsumed());
        // Not a byte written, not even a change counter moved.
        QVERIFY(testsupport::bytesDe(baseDatos()) == bytes);
    }
    sinTextoDeSqlite(fallo);
    QCOMPARE((*m_dialogos)->shown().size(), fallo == Fallo::Ocupada ? 1 : 2);
    QCOMPARE((*m_dialogos)->shown().last().title, u"Aviso"_s);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(claves(lista), filas);
    QCOMPARE(lista->sta_1->texto(), estado);
    QVERIFY(m_entorno->log().mid(log.size()).contains(textoDeSqlite(fallo)));
    QVERIFY(!m_entorno->sesion.conexion().isOpen());

    // Nothing was left half done: the same deletion now goes through.
    (*m_dialogos)->expectMessage(Button::Yes, u"¿Está seguro de eliminar"_s);
    (*m_dialogos)->expectMessage(Button::Ok, u"Operación de borrado realizada correctamente"_s);
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE(testsupport::posicionDeClave(lista->modelo(), clave), -1);
    QCOMPARE(lista->modelo().numeroFilas(), int(filas.size()) - 1);
}

void TestFallosListas::filaActual_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("valor");
    QTest::newRow("projects, every row") << "mnu_Proyectos" << -1 << "";
    QTest::newRow("clients by surname") << "mnu_Clientes" << 2 << "o";
    QTest::newRow("A2 by project") << "mnu_A2" << 1 << "a";
    QTest::newRow("fee invoices") << "mnu_B1" << -1 << "";
}

// After every search that finds rows the first is the current and selected row; sorting keeps
// it current; a row the user unselects is still the one Edit and Delete act on.
void TestFallosListas::filaActual()
{
    QFETCH(QString, accion);
    QFETCH(int, campo);
    QFETCH(QString, valor);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    if (campo >= 0) {
        lista->cbo_CampoBusqueda->setCurrentIndex(campo);
        lista->msk_ValorBusqueda->setText(valor);
        pulsarBuscar(lista);
    }
    QTreeView* vista = lista->lvw_Resultados;
    QVERIFY(lista->modelo().numeroFilas() > 1);
    QCOMPARE(vista->currentIndex().row(), 0);
    QCOMPARE(vista->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(vista->selectionModel()->selectedRows().first().row(), 0);
    const QString primera = testsupport::claveDe(lista->modelo().fila(0));

    // Sorted by a column, the same record stays current wherever it goes.
    emit vista->header()->sectionClicked(1);
    QCOMPARE(testsupport::claveDe(lista->modelo().fila(vista->currentIndex().row())), primera);

    // Unselected with Ctrl and a click, it is still the row a deletion names.
    const QModelIndex actual = vista->currentIndex();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::ControlModifier, vista->visualRect(actual).center());
    QVERIFY(vista->selectionModel()->selectedRows().isEmpty());
    (*m_dialogos)->expectMessage(Button::No, u"¿Está seguro de eliminar"_s);
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

// "No hay ningún registro en la lista" is for an empty list, and only for it.
void TestFallosListas::listaVaciaSinFilaActual()
{
    frmBuscar* lista = abrirLista(u"mnu_Clientes"_s);
    QVERIFY(lista);
    lista->cbo_CampoBusqueda->setCurrentIndex(1);
    lista->msk_ValorBusqueda->setText(u"ninguno así"_s);
    (*m_dialogos)->expectMessage(Button::Ok, u"No se han encontrado datos que cumplan el criterio de búsqueda"_s);
    pulsarBuscar(lista);
    QCOMPARE(lista->modelo().numeroFilas(), 0);
    QCOMPARE(lista->sta_1->texto(), u"Número de registros hallados: 0"_s);
    (*m_dialogos)->expectMessage(Button::Ok, u"No hay ningún registro en la lista"_s);
    lista->cmd_Modificar->setEnabled(true);
    QTest::mouseClick(lista->cmd_Modificar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

QTEST_MAIN(TestFallosListas)
