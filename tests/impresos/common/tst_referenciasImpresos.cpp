#include "base/propietariosRegistros.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "impresos/a1_b2/datosA1B2.h"
#include "impresos/a2/datosA2.h"
#include "impresos/a3/datosA3.h"
#include "impresos/a4_a5/datosA4A5.h"
#include "impresos/certificates/datosCSS.h"
#include "impresos/certificates/datosCertificado.h"
#include "impresos/certificates/datosComunicado.h"
#include "impresos/certificates/datosFinObra.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/propietarioImpresos.h"
#include "impresos/fees/datosB1B3B4.h"
#include "impresos/fees/datosB4.h"
#include "people/propietarioPersonas.h"
#include "platform/db/connection.h"
#include "projects/propietarioProyectos.h"
#include "tests/support/freshdatabase.h"

#include <QMap>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using platform::db::Connection;

namespace {

// A project, two architects, two technical architects and a client nobody names yet.
const char* const Semilla = R"(
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (1, 'Casa del lago');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) VALUES
    (2, 'ARQUITECTO', 0, 'Libre', 'Zeta'), (4, 'ARQUITECTO', 0, 'Rosa', 'Luna'),
    (10, 'ARQUITECTO TECNICO', 0, 'Pedro', 'Mar'), (11, 'ARQUITECTO TECNICO', 0, 'Luis', 'Sol');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (3, 'Juan', 'Paz');
INSERT INTO Config (Municipio, IVA, IRPF) VALUES ('Toledo', 21, 15);
)";

QString ausente(const QString& quien)
{
    return quien + u" ya no existe: lo ha eliminado otro usuario. Elija otro."_s;
}

// The delete of a record by another workstation.
QString borrar(const RegistroNombrado& registro)
{
    if (registro.tipo == RegistroNombrado::Tipo::Proyecto)
        return u"DELETE FROM Proyectos_A WHERE PryCod = %1"_s.arg(registro.codigo);
    if (registro.tipo == RegistroNombrado::Tipo::Cliente)
        return u"DELETE FROM CLIENTES WHERE Codigo_Cli = %1"_s.arg(registro.codigo);
    return u"DELETE FROM OTROS WHERE Codigo_Cli = %1"_s.arg(registro.codigo);
}

// One store of an impreso naming the seed's records, as its window makes it: the column the
// record is named in ("table.column", as the catalogue declares it), the record, the message
// about it gone, the history table, and the store itself (a new row for no key).
struct Caso
{
    const char* nombre;
    QString columna;
    RegistroNombrado registro;
    QString mensaje;
    QString tabla;
    std::function<void(Connection&, std::optional<qint32>)> guardar;
};

PersonaComunicado persona(TipoPersona tipo, qint32 codigo, const QString& nombre, const QString& siglas = {})
{
    return {{tipo, codigo}, nombre, siglas};
}

ImpresoComunicado comunicado()
{
    ImpresoComunicado c;
    c.codProyecto = 1;
    c.proyecto = u"Casa del lago"_s;
    c.directoresObra = {persona(TipoPersona::Arquitecto, 2, u"Libre Zeta"_s)};
    c.directoresEjecucion = {persona(TipoPersona::Aparejador, 10, u"Pedro Mar"_s)};
    c.coordinadores = {persona(TipoPersona::Aparejador, 11, u"Luis Sol"_s, u"AT"_s)};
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

datosB4::Destino destino(std::optional<qint32> clave)
{
    return clave ? datosB4::Destino::guardado(*clave) : datosB4::Destino::nuevo();
}

const std::vector<Caso>& casos()
{
    static const std::vector<Caso> todos = [] {
        using T = RegistroNombrado::Tipo;
        const RegistroNombrado proyecto {T::Proyecto, 1};
        const RegistroNombrado arquitecto {T::Arquitecto, 2};
        const QString sinProyecto = ausente(u"El proyecto Casa del lago"_s);
        const QString sinArquitecto = ausente(u"El arquitecto Libre Zeta"_s);
        const auto conProyecto = [](auto impreso) {
            impreso.codProyecto = 1;
            impreso.proyecto = u"Casa del lago"_s;
            return impreso;
        };
        datosB1B3B4::FacturaHonorarios factura = conProyecto(datosB1B3B4::FacturaHonorarios {});
        factura.codEmisor = 2;
        factura.emisor = u"Libre Zeta"_s;
        const auto ajeno = certificadoB4({}, 2, u"Libre Zeta"_s, 3, u"Juan Paz"_s);
        const auto propio = certificadoB4(TipoPersona::Aparejador, 10, u"Pedro Mar"_s, 2, u"Libre Zeta"_s);
        ImpresoCertificado certificado;
        certificado.codArq = 2;
        certificado.nomArq = u"Libre Zeta"_s;
        // The notice's lists keep no names: a person gone is named by the part the list gives.
        return std::vector<Caso> {
            {"A1", u"datosA1B2.PRYCOD"_s, proyecto, sinProyecto, u"datosA1B2"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosA1B2::guardarHistorico(c, conProyecto(ImpresoA1 {}), clave);
             }},
            {"B2", u"datosA1B2.PRYCOD"_s, proyecto, sinProyecto, u"datosA1B2"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosA1B2::guardarHistorico(c, conProyecto(ImpresoB2 {}), clave);
             }},
            {"A2", u"datosA2.PRYCOD"_s, proyecto, sinProyecto, u"datosA2"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosA2::guardarHistorico(c, conProyecto(ImpresoA2 {}), clave);
             }},
            {"A3", u"datosA3.PRYCOD"_s, proyecto, sinProyecto, u"datosA3"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosA3::guardarHistorico(c, conProyecto(ImpresoA3 {}), clave);
             }},
            {"A4", u"datosA4A5.PRYCOD"_s, proyecto, sinProyecto, u"datosA4A5"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosA4A5::guardarHistorico(c, conProyecto(ImpresoA4 {}), clave);
             }},
            {"A5", u"datosA4A5.PRYCOD"_s, proyecto, sinProyecto, u"datosA4A5"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosA4A5::guardarHistorico(c, conProyecto(ImpresoA5 {}), clave);
             }},
            {"coordinator appointment", u"datosCOORDINADOR_SEGURIDAD_Y_SALUD.PRYCOD"_s, proyecto, sinProyecto,
             u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosCSS::guardarHistorico(c, conProyecto(ImpresoCSS {}), clave);
             }},
            {"end of works", u"datosFinObra.PRYCOD"_s, proyecto, sinProyecto, u"datosFinObra"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosFinObra::guardarHistorico(c, conProyecto(ImpresoFinObra {}), clave);
             }},
            {"certificate", u"datosCERTIFICADO.CodArq"_s, arquitecto, sinArquitecto, u"datosCERTIFICADO"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosCertificado::guardarHistorico(c, certificado, clave);
             }},
            {"notice", u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR.PRYCOD"_s, proyecto, sinProyecto,
             u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s,
             [](Connection& c, std::optional<qint32> clave) {
                 datosComunicado::guardarHistorico(c, comunicado(), clave);
             }},
            {"notice, a works director", u"DirectoresObra_Impreso.Codigo_DirectorObra"_s, arquitecto,
             ausente(u"El arquitecto elegido"_s), u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s,
             [](Connection& c, std::optional<qint32> clave) {
                 datosComunicado::guardarHistorico(c, comunicado(), clave);
             }},
            {"notice, an execution director",
             u"DirectoresDeEjecucion_Impreso.Codigo_DirectorEjec"_s,
             {T::Aparejador, 10},
             ausente(u"El aparejador elegido"_s),
             u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s,
             [](Connection& c, std::optional<qint32> clave) {
                 datosComunicado::guardarHistorico(c, comunicado(), clave);
             }},
            {"notice, a coordinator",
             u"CoordinadorSS_Impreso.Codigo_Coordinador"_s,
             {T::Aparejador, 11},
             ausente(u"El aparejador elegido"_s),
             u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s,
             [](Connection& c, std::optional<qint32> clave) {
                 datosComunicado::guardarHistorico(c, comunicado(), clave);
             }},
            {"fee invoice", u"datosB1B3B4.PRYCOD"_s, proyecto, sinProyecto, u"datosB1B3B4"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosB1B3B4::guardarHistorico(c, factura, clave);
             }},
            {"fee invoice, its issuer", u"datosB1B3B4.ARQCOD"_s, arquitecto, sinArquitecto, u"datosB1B3B4"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosB1B3B4::guardarHistorico(c, factura, clave);
             }},
            {"client's certificate, its perceptor", u"datosB4.PERCOD"_s, arquitecto, sinArquitecto, u"datosB4"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosB4::guardarAjeno(c, ajeno, destino(clave));
             }},
            {"client's certificate, its payer",
             u"datosB4.PAGCOD"_s,
             {T::Cliente, 3},
             ausente(u"El cliente Juan Paz"_s),
             u"datosB4"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosB4::guardarAjeno(c, ajeno, destino(clave));
             }},
            {"own certificate, a technical architect perceptor",
             u"datosB4.PERCOD"_s,
             {T::Aparejador, 10},
             ausente(u"El aparejador Pedro Mar"_s),
             u"datosB4"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosB4::guardarPropio(c, propio, destino(clave));
             }},
            {"own certificate, its paying architect", u"datosB4.PAGCOD"_s, arquitecto, sinArquitecto, u"datosB4"_s,
             [=](Connection& c, std::optional<qint32> clave) {
                 datosB4::guardarPropio(c, propio, destino(clave));
             }},
        };
    }();
    return todos;
}

// Every column the catalogue declares as naming a person or a project, as "table.column".
QStringList columnasDeclaradas()
{
    QStringList columnas;
    for (const declaracionImpresos::Historico& historico : catalogoImpresos::historicos()) {
        if (!historico.columnaProyecto.isEmpty())
            columnas.append(historico.tabla + u'.' + historico.columnaProyecto);
        for (const declaracionImpresos::Mencion& mencion : historico.personas)
            columnas.append((mencion.tabla.isEmpty() ? historico.tabla : mencion.tabla) + u'.' + mencion.codigo);
    }
    return columnas;
}

} // namespace

// Every impreso's store checks, inside its transaction, what its rows name as the catalogue
// declares it: a record picked in the window and deleted by another workstation meanwhile stops
// the store, named, with nothing written; a record the stored impreso named already is written back
// as stored, whatever became of it.
class TestReferenciasImpresos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void eliminadoTrasElegir_data();
    void eliminadoTrasElegir();
    void guardadoSinCambiar_data();
    void guardadoSinCambiar();
    void otroTipoTrasElegir_data();
    void otroTipoTrasElegir();

private:
    // Every row of every table, one line each.
    QStringList volcado();
    std::optional<RegistroDesaparecido> guardarEnTransaccion(const Caso& c);

    std::unique_ptr<testsupport::FreshDatabase> m_base;
    // Where the impresos, the people and the projects register where they name records; its
    // program folder is never read.
    Sesion m_sesion {QString()};
};

void TestReferenciasImpresos::initTestCase()
{
    propietarioImpresos::registrar(m_sesion);
    propietarioPersonas::registrar(m_sesion);
    propietarioProyectos::registrar(m_sesion);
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

// One row for each column the catalogue declares and each store that names a record there: a
// declared column no store is tried on fails, so that no column is left unchecked.
// Stores the case's impreso in a transaction of its own, as a save does: the refusal of a record it
// names, or nothing when it was stored.
std::optional<RegistroDesaparecido> TestReferenciasImpresos::guardarEnTransaccion(const Caso& c)
{
    Connection conexion;
    conexion.open(m_base->connectionString());
    try {
        platform::db::Transaction transaccion(conexion);
        c.guardar(conexion, std::nullopt);
        transaccion.commit();
    } catch (const RegistroDesaparecido& desaparecido) {
        return desaparecido;
    }
    return std::nullopt;
}

void TestReferenciasImpresos::eliminadoTrasElegir_data()
{
    QTest::addColumn<int>("caso");
    for (const QString& columna : columnasDeclaradas()) {
        bool probada = false;
        for (std::size_t i = 0; i < casos().size(); ++i) {
            if (casos().at(i).columna != columna)
                continue;
            probada = true;
            QTest::newRow(qPrintable(columna + u": "_s + QString::fromUtf8(casos().at(i).nombre))) << int(i);
        }
        if (!probada)
            QTest::newRow(qPrintable(columna + u": no store tried"_s)) << -1;
    }
}

void TestReferenciasImpresos::eliminadoTrasElegir()
{
    QFETCH(int, caso);
    QVERIFY2(caso >= 0, "a column the catalogue declares has no store that names a record in it");
    const Caso& c = casos().at(std::size_t(caso));

    // Stored whole while everything it names exists.
    {
        Connection conexion;
        conexion.open(m_base->connectionString());
        platform::db::Transaction transaccion(conexion);
        c.guardar(conexion, std::nullopt);
        transaccion.rollback();
    }
    // Another workstation deletes the record; this one then stores.
    m_base->execute(borrar(c.registro));
    const QStringList antes = volcado();
    const std::optional<RegistroDesaparecido> rechazo = guardarEnTransaccion(c);
    QVERIFY2(rechazo, "the store kept an impreso naming a record that is gone");
    QCOMPARE(rechazo->mensaje(), c.mensaje);
    QCOMPARE(volcado(), antes);
}

void TestReferenciasImpresos::guardadoSinCambiar_data()
{
    QTest::addColumn<int>("caso");
    for (std::size_t i = 0; i < casos().size(); ++i)
        QTest::newRow(casos().at(i).nombre) << int(i);
}

// A stored impreso whose record was deleted before it was reopened (an older database let people
// go freely) is stored again unchanged: stored, naming the record as it did.
void TestReferenciasImpresos::guardadoSinCambiar()
{
    QFETCH(int, caso);
    const Caso& c = casos().at(std::size_t(caso));
    Connection conexion;
    conexion.open(m_base->connectionString());
    {
        platform::db::Transaction transaccion(conexion);
        c.guardar(conexion, std::nullopt);
        transaccion.commit();
    }
    const qint32 clave
        = conexion.query(u"SELECT MAX(Clave) AS Clave FROM "_s + c.tabla).first().value(u"Clave"_s).toInt();
    m_base->execute(borrar(c.registro));

    try {
        platform::db::Transaction transaccion(conexion);
        c.guardar(conexion, clave);
        transaccion.commit();
    } catch (const RegistroDesaparecido& desaparecido) {
        QFAIL(qPrintable(u"refused: "_s + desaparecido.mensaje()));
    }
    QCOMPARE(conexion.query(u"SELECT COUNT(*) AS Filas FROM "_s + c.tabla).first().value(u"Filas"_s).toInt(), 1);
    // The in-use check still finds the record named where it was.
    QVERIFY(!m_sesion.registros().nombrados.usos(conexion, c.registro).isEmpty());
}

void TestReferenciasImpresos::otroTipoTrasElegir_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("clase");
    using T = RegistroNombrado::Tipo;
    const QMap<T, QString> clases {
        {T::Arquitecto, u"arquitecto"_s}, {T::Aparejador, u"arquitecto técnico"_s}, {T::Contratista, u"constructor"_s}};
    for (std::size_t i = 0; i < casos().size(); ++i) {
        if (clases.contains(casos().at(i).registro.tipo))
            QTest::newRow(casos().at(i).nombre) << int(i) << clases.value(casos().at(i).registro.tipo);
    }
}

// A professional picked, then filed by another workstation under a category of no kind: the
// store is refused, saying the person is no longer of its kind rather than gone.
void TestReferenciasImpresos::otroTipoTrasElegir()
{
    QFETCH(int, caso);
    QFETCH(QString, clase);
    const Caso& c = casos().at(std::size_t(caso));
    m_base->execute(u"UPDATE OTROS SET Categoria = 'OTRA' WHERE Codigo_Cli = %1"_s.arg(c.registro.codigo));
    const QStringList antes = volcado();
    const std::optional<RegistroDesaparecido> rechazo = guardarEnTransaccion(c);
    QVERIFY2(rechazo, "the store kept an impreso naming a person no longer of its kind");
    QCOMPARE(rechazo->estado(), EstadoRegistro::OtroTipo);
    QString esperado = c.mensaje;
    esperado.replace(u" ya no existe: lo ha eliminado"_s, u" ya no es "_s + clase + u": lo ha cambiado"_s);
    esperado.replace(u" ya no existe: la ha eliminado"_s, u" ya no es "_s + clase + u": la ha cambiado"_s);
    QCOMPARE(rechazo->mensaje(), esperado);
    QCOMPARE(volcado(), antes);
}

QTEST_MAIN(TestReferenciasImpresos)
#include "tst_referenciasImpresos.moc"
