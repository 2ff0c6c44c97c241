#include "base/sesion.h"
#include "platform/db/exclusive.h"
#include "tests/informes/tst_informes.h"
#include "tests/support/injectedfaults.h"

#include <optional>

using namespace pruebasInformes;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::function<void(Sesion&)>)

namespace {

// Another workstation holding the database for itself, with the wait for it cut short.
class BaseOcupada
{
public:
    explicit BaseOcupada(const QString& fichero)
        : m_espera(testsupport::InjectedFaults::Disk::Sound, 50)
        , m_otroPuesto(fichero)
    { }

private:
    testsupport::InjectedFaults m_espera;
    platform::db::ExclusiveAccess m_otroPuesto;
};

const QString Causa = u"otro equipo está usando la base de datos"_s;

} // namespace

void TestInformes::listadoConBaseOcupada_data()
{
    QTest::addColumn<QString>("diseno");
    QTest::addColumn<std::function<void(Sesion&)>>("iniciar");
    QTest::addColumn<TipoLista>("tipoLista");

    QTest::newRow("projects") << u"crListadoProyectos"_s << std::function<void(Sesion&)>([](Sesion& sesion) {
        modInformes::iniciarInforme_ListadoProyectos(sesion);
    }) << TipoLista::Proyectos;
    QTest::newRow("architects") << u"crListadoArquitectos"_s << std::function<void(Sesion&)>([this](Sesion& sesion) {
        modInformes::iniciarInforme_ListadoArquitectos(sesion, m_listados);
    }) << TipoLista::Arquitectos;
    QTest::newRow("technical architects")
        << u"crListadoAparejadores"_s << std::function<void(Sesion&)>([this](Sesion& sesion) {
               modInformes::iniciarInforme_ListadoAparejadores(sesion, m_listados);
           })
        << TipoLista::Aparejadores;
    QTest::newRow("contractors") << u"crListadoContratistas"_s << std::function<void(Sesion&)>([this](Sesion& sesion) {
        modInformes::iniciarInforme_ListadoContratistas(sesion, m_listados);
    }) << TipoLista::Contratistas;
    QTest::newRow("clients") << u"crListadoClientes"_s << std::function<void(Sesion&)>([this](Sesion& sesion) {
        modInformes::iniciarInforme_ListadoClientes(sesion, m_listados);
    }) << TipoLista::Clientes;
    QTest::newRow("reference costs") << u"crListadoCostesDeReferencia"_s
                                     << std::function<void(Sesion&)>([this](Sesion& sesion) {
                                            modInformes::iniciarInforme_CostesReferencia(sesion, m_listados);
                                        })
                                     << TipoLista::Costes;
}

// Every listing, shown, written as PDF or as a spreadsheet, while another workstation holds the
// database: one plain message (SQLite's words in the log only); given up, no preview, no file,
// nothing opened, instead of an empty listing that would read as "no records".
void TestInformes::listadoConBaseOcupada()
{
    QFETCH(QString, diseno);
    QFETCH(std::function<void(Sesion&)>, iniciar);
    QFETCH(TipoLista, tipoLista);
    const QString pdf = m_carpeta->filePath(u"Listado.pdf"_s);
    const QString libro = copiarPlantilla(tipoLista);
    const std::optional<BaseOcupada> ocupada(std::in_place, m_sesion->ficheroBaseDatos());

    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Cancel, Causa);
    QVERIFY(!modInformes::mostrarInforme(*m_sesion, diseno, u"Listado"_s, iniciar));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(vistasVisibles().isEmpty());
    QVERIFY(!modInformes::informeActual(*m_sesion));

    // The PDF listing leaves the fault to its caller, which says it the same way; no file is made.
    try {
        modInformes::exportarInformePdf(*m_sesion, diseno, u"Listado"_s, iniciar, pdf);
        QFAIL("A PDF listing of a database held by another workstation was written");
    } catch (const platform::Error& error) {
        QVERIFY(fallosBaseDatos::avisoLectura(error));
    }
    QVERIFY(!QFile::exists(pdf));

    if (!libro.isEmpty()) {
        // The earlier workbook (here the bare template) stays as it was, and is not opened.
        const QByteArray antes = leerFichero(libro);
        dialogos->expectMessage(Button::Cancel, Causa);
        modExcel::escribirExcel(*m_sesion, m_listados, libro, tipoLista);
        QVERIFY(dialogos->verifyAllConsumed());
        QVERIFY(dialogos->openedDocuments().isEmpty());
        QCOMPARE(leerFichero(libro), antes);
    }
    for (const platform::ui::Message& mensaje : dialogos->shown()) {
        QCOMPARE(mensaje.buttons, platform::ui::Buttons::RetryCancel);
        QVERIFY2(mensaje.text.contains(u"Inténtelo de nuevo en unos segundos"_s), qPrintable(mensaje.text));
        QVERIFY2(!mensaje.text.contains(u"database is locked"_s), qPrintable(mensaje.text));
    }
    QVERIFY(textoDelLog().contains(u"database is locked"_s));
}

// The rows were bound while the database could be read, and another workstation takes it before the
// preview lays them out: the same plain words, no empty preview, the report released.
void TestInformes::vistaConBaseOcupadaAlMostrar()
{
    modInformes::crearInforme(*m_sesion, u"crListadoClientes"_s);
    modInformes::conectar(*m_sesion);
    modInformes::iniciarInforme_ListadoClientes(*m_sesion, m_listados);
    const std::optional<BaseOcupada> ocupada(std::in_place, m_sesion->ficheroBaseDatos());

    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, Causa);
    QVERIFY(!frmVisorCrystal::mostrar(*m_sesion, u"Listado de clientes"_s));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(!dialogos->shown().constFirst().text.contains(u"database is locked"_s));
    QVERIFY(vistasVisibles().isEmpty());
    QVERIFY(!frmVisorCrystal::abierto(*m_sesion));
    QVERIFY(!modInformes::informeActual(*m_sesion));
    QVERIFY(textoDelLog().contains(u"database is locked"_s));
}
