#include "base/propietariosRegistros.h"
#include "database/basedatos.h"
#include "impresos/a1_b2/datosA1B2.h"
#include "impresos/a2/datosA2.h"
#include "impresos/a3/datosA3.h"
#include "impresos/a4_a5/datosA4A5.h"
#include "impresos/certificates/datosCSS.h"
#include "impresos/certificates/datosCertificado.h"
#include "impresos/certificates/datosComunicado.h"
#include "impresos/certificates/datosFinObra.h"
#include "impresos/common/integracion.h"
#include "impresos/fees/datosB1B3B4.h"
#include "impresos/fees/datosB4.h"
#include "people/propietarioPersonas.h"
#include "platform/db/connection.h"
#include "projects/propietarioProyectos.h"
#include "tests/support/freshdatabase.h"

#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using platform::db::Connection;

namespace {

// A project, an architect, a technical architect and a client nobody names yet.
const char* const Semilla = R"(
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (1, 'Casa del lago');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES
    (2, 'ARQUITECTO', 0, 'Libre', 'Zeta'), (10, 'ARQUITECTO TECNICO', 0, 'Pedro', 'Mar');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (3, 'Juan', 'Paz');
INSERT INTO Config (Municipio, IVA, IRPF) VALUES ('Toledo', 21, 15);
)";

const QString BorrarProyecto = u"DELETE FROM Proyectos_A WHERE PryCod = 1"_s;
const QString BorrarArquitecto = u"DELETE FROM OTROS WHERE Codigo_Cli = 2"_s;
const QString BorrarAparejador = u"DELETE FROM OTROS WHERE Codigo_Cli = 10"_s;
const QString BorrarCliente = u"DELETE FROM CLIENTES WHERE Codigo_Cli = 3"_s;

QString ausente(const QString& quien)
{
    return quien + u" ya no existe: lo ha eliminado otro usuario. Elija otro."_s;
}

// One save of an impreso naming the seed's records, as its window makes it.
struct Caso
{
    const char* nombre;
    QString borrar;
    QString mensaje;
    std::function<void(Connection&)> guardar;
};

PersonaComunicado persona(TipoPersona tipo, qint32 codigo, const QString& nombre)
{
    return {{tipo, codigo}, nombre, {}};
}

ImpresoComunicado comunicado()
{
    ImpresoComunicado c;
    c.codProyecto = 1;
    c.proyecto = u"Casa del lago"_s;
    c.directoresObra = {persona(TipoPersona::Arquitecto, 2, u"Libre Zeta"_s)};
    c.directoresEjecucion = {persona(TipoPersona::Aparejador, 10, u"Pedro Mar"_s)};
    c.coordinadores = {persona(TipoPersona::Aparejador, 10, u"Pedro Mar"_s)};
    return c;
}

datosB4::CertificadoB4 certificadoB4(std::optional<TipoPersona> tipoPerceptor, qint32 perceptor, const QString& nombre,
                                     qint32 pagador, const QString& nombrePagador)
{
    datosB4::CertificadoB4 c;
    c.tipoPerceptor = tipoPerceptor;
    c.codPerceptor = perceptor;
    c.perceptor = nombre;
    c.codPagador = pagador;
    c.pagador = nombrePagador;
    c.ejercicio = u"2024"_s;
    return c;
}

const std::vector<Caso>& casos()
{
    static const std::vector<Caso> todos = [] {
        const QString proyecto = ausente(u"El proyecto Casa del lago"_s);
        const QString arquitecto = ausente(u"El arquitecto Libre Zeta"_s);
        const auto conProyecto = [](auto impreso) {
            impreso.codProyecto = 1;
            impreso.proyecto = u"Casa del lago"_s;
            return impreso;
        };
        datosB1B3B4::FacturaHonorarios factura = conProyecto(datosB1B3B4::FacturaHonorarios {});
        factura.codEmisor = 2;
        factura.emisor = u"Libre Zeta"_s;
        return std::vector<Caso> {
            {"A1, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosA1B2::guardarHistorico(c, conProyecto(ImpresoA1 {}), std::nullopt);
             }},
            {"B2, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosA1B2::guardarHistorico(c, conProyecto(ImpresoB2 {}), std::nullopt);
             }},
            {"A2, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosA2::guardarHistorico(c, conProyecto(ImpresoA2 {}), std::nullopt);
             }},
            {"A3, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosA3::guardarHistorico(c, conProyecto(ImpresoA3 {}), std::nullopt);
             }},
            {"A4, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosA4A5::guardarHistorico(c, conProyecto(ImpresoA4 {}), std::nullopt);
             }},
            {"A5, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosA4A5::guardarHistorico(c, conProyecto(ImpresoA5 {}), std::nullopt);
             }},
            {"coordinator appointment, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosCSS::guardarHistorico(c, conProyecto(ImpresoCSS {}), std::nullopt);
             }},
            {"end of works, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosFinObra::guardarHistorico(c, conProyecto(ImpresoFinObra {}), std::nullopt);
             }},
            {"certificate, its architect", BorrarArquitecto, arquitecto,
             [](Connection& c) {
                 ImpresoCertificado impreso;
                 impreso.codArq = 2;
                 impreso.nomArq = u"Libre Zeta"_s;
                 datosCertificado::guardarHistorico(c, impreso, std::nullopt);
             }},
            {"notice, its project", BorrarProyecto, proyecto,
             [](Connection& c) {
                 datosComunicado::guardarHistorico(c, comunicado(), std::nullopt);
             }},
            {"notice, a works director", BorrarArquitecto, arquitecto,
             [](Connection& c) {
                 datosComunicado::guardarHistorico(c, comunicado(), std::nullopt);
             }},
            {"notice, an execution director and coordinator", BorrarAparejador, ausente(u"El aparejador Pedro Mar"_s),
             [](Connection& c) {
                 datosComunicado::guardarHistorico(c, comunicado(), std::nullopt);
             }},
            {"fee invoice, its project", BorrarProyecto, proyecto,
             [=](Connection& c) {
                 datosB1B3B4::guardarHistorico(c, factura, std::nullopt);
             }},
            {"fee invoice, its issuer", BorrarArquitecto, arquitecto,
             [=](Connection& c) {
                 datosB1B3B4::guardarHistorico(c, factura, std::nullopt);
             }},
            {"client's certificate, its perceptor", BorrarArquitecto, arquitecto,
             [](Connection& c) {
                 datosB4::guardarAjeno(c, certificadoB4({}, 2, u"Libre Zeta"_s, 3, u"Juan Paz"_s),
                                       datosB4::Destino::nuevo());
             }},
            {"client's certificate, its payer", BorrarCliente, ausente(u"El cliente Juan Paz"_s),
             [](Connection& c) {
                 datosB4::guardarAjeno(c, certificadoB4({}, 2, u"Libre Zeta"_s, 3, u"Juan Paz"_s),
                                       datosB4::Destino::nuevo());
             }},
            {"own certificate, a technical architect perceptor", BorrarAparejador,
             ausente(u"El aparejador Pedro Mar"_s),
             [](Connection& c) {
                 datosB4::guardarPropio(c,
                                        certificadoB4(TipoPersona::Aparejador, 10, u"Pedro Mar"_s, 2, u"Libre Zeta"_s),
                                        datosB4::Destino::nuevo());
             }},
            {"own certificate, its paying architect", BorrarArquitecto, arquitecto,
             [](Connection& c) {
                 datosB4::guardarPropio(c,
                                        certificadoB4(TipoPersona::Aparejador, 10, u"Pedro Mar"_s, 2, u"Libre Zeta"_s),
                                        datosB4::Destino::nuevo());
             }},
        };
    }();
    return todos;
}

} // namespace

// Every impreso's save, with a record it names deleted by another workstation after the pick:
// inside the save's transaction the owner is asked, nothing is stored, and the record is named.
class TestReferenciasImpresos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void guardar_data();
    void guardar();

private:
    // Every row of every table, one line each.
    QStringList volcado();

    std::unique_ptr<testsupport::FreshDatabase> m_base;
};

void TestReferenciasImpresos::initTestCase()
{
    declararImpresos();
    propietarioPersonas::registrar();
    propietarioProyectos::registrar();
}

void TestReferenciasImpresos::init()
{
    m_base = std::make_unique<testsupport::FreshDatabase>();
    QVERIFY(m_base->isValid());
    m_base->run(QString::fromUtf8(Semilla));
}

QStringList TestReferenciasImpresos::volcado()
{
    QStringList lineas;
    for (const QString& tabla : database::tablas()) {
        for (const platform::db::Row& fila : m_base->query(u"SELECT * FROM \"%1\""_s.arg(tabla))) {
            QStringList valores;
            for (int i = 0; i < fila.count(); ++i)
                valores.append(testsupport::textoDe(fila.value(i)));
            lineas.append(tabla + u": "_s + valores.join(u"; "_s));
        }
    }
    return lineas;
}

void TestReferenciasImpresos::guardar_data()
{
    QTest::addColumn<int>("caso");
    for (std::size_t i = 0; i < casos().size(); ++i)
        QTest::newRow(casos().at(i).nombre) << int(i);
}

void TestReferenciasImpresos::guardar()
{
    QFETCH(int, caso);
    const Caso& c = casos().at(std::size_t(caso));

    // Stored whole while everything it names exists.
    {
        Connection conexion;
        conexion.open(m_base->connectionString());
        platform::db::Transaction transaccion(conexion);
        c.guardar(conexion);
        transaccion.rollback();
    }
    // Another workstation deletes the record; this one then stores.
    m_base->execute(c.borrar);
    const QStringList antes = volcado();
    Connection conexion;
    conexion.open(m_base->connectionString());
    std::optional<QString> mensaje;
    try {
        platform::db::Transaction transaccion(conexion);
        c.guardar(conexion);
        transaccion.commit();
    } catch (const RegistroDesaparecido& desaparecido) {
        mensaje = desaparecido.mensaje();
    }
    conexion.close();
    QVERIFY2(mensaje, "the save stored an impreso naming a record that is gone");
    QCOMPARE(*mensaje, c.mensaje);
    QCOMPARE(volcado(), antes);
}

QTEST_MAIN(TestReferenciasImpresos)
#include "tst_referenciasImpresos.moc"
