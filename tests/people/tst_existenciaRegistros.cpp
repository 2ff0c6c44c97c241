#include "people/existenciaRegistros.h"
#include "platform/db/connection.h"
#include "tests/support/freshdatabase.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using platform::db::Connection;
using Tipo = RegistroNombrado::Tipo;

Q_DECLARE_METATYPE(RegistroNombrado)
Q_DECLARE_METATYPE(EstadoRegistro)

namespace {

// One record of each kind others name, and a professional of each category: 1 an architect, 2 a
// technical architect, 3 a contractor; client 1 with representative 1; project 1. Code 9 is no
// record of any kind.
const QString Registros = uR"(
INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli) VALUES (1, 'ARQUITECTO', 'Ana');
INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli) VALUES (2, 'ARQUITECTO TECNICO', 'Blas');
INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli) VALUES (3, 'CONSTRUCTOR', 'Obras Cid');
INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli) VALUES (1, 'Dora');
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli) VALUES (1, 'Eloy');
INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (1, 'Vivienda')
)"_s;

} // namespace

// Whether a record others name is still there, asked by its kind: every kind, projects included,
// answers from its own table; a professional filed under another category is told apart from one
// gone; and a save's check refuses only the new references that are not there.
class TestExistenciaRegistros : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_base.isValid());
        m_base.run(Registros);
        m_conexion.open(m_base.connectionString());
    }

    void estado_data()
    {
        QTest::addColumn<RegistroNombrado>("registro");
        QTest::addColumn<EstadoRegistro>("esperado");
        const auto fila = [](const char* nombre, Tipo tipo, qint32 codigo, EstadoRegistro esperado) {
            QTest::newRow(nombre) << RegistroNombrado {tipo, codigo} << esperado;
        };
        fila("arquitecto", Tipo::Arquitecto, 1, EstadoRegistro::Existe);
        fila("arquitecto ahora aparejador", Tipo::Arquitecto, 2, EstadoRegistro::OtroTipo);
        fila("arquitecto eliminado", Tipo::Arquitecto, 9, EstadoRegistro::Eliminado);
        fila("aparejador", Tipo::Aparejador, 2, EstadoRegistro::Existe);
        fila("aparejador ahora contratista", Tipo::Aparejador, 3, EstadoRegistro::OtroTipo);
        fila("aparejador eliminado", Tipo::Aparejador, 9, EstadoRegistro::Eliminado);
        fila("contratista", Tipo::Contratista, 3, EstadoRegistro::Existe);
        fila("contratista ahora arquitecto", Tipo::Contratista, 1, EstadoRegistro::OtroTipo);
        fila("contratista eliminado", Tipo::Contratista, 9, EstadoRegistro::Eliminado);
        fila("cliente", Tipo::Cliente, 1, EstadoRegistro::Existe);
        // A professional's code is no client's: the clients have a table of their own.
        fila("cliente con el código de un profesional", Tipo::Cliente, 3, EstadoRegistro::Eliminado);
        fila("representante", Tipo::Representante, 1, EstadoRegistro::Existe);
        fila("representante eliminado", Tipo::Representante, 9, EstadoRegistro::Eliminado);
        fila("proyecto", Tipo::Proyecto, 1, EstadoRegistro::Existe);
        fila("proyecto eliminado", Tipo::Proyecto, 9, EstadoRegistro::Eliminado);
    }

    void estado()
    {
        QFETCH(RegistroNombrado, registro);
        QFETCH(EstadoRegistro, esperado);
        QCOMPARE(existenciaRegistros::estado(m_conexion, registro), esperado);
    }

    void comprobarNuevos_data()
    {
        QTest::addColumn<RegistroNombrado>("citado");
        QTest::addColumn<bool>("yaGuardado");
        QTest::addColumn<std::optional<EstadoRegistro>>("rechazo");
        QTest::newRow("proyecto que existe")
            << RegistroNombrado {Tipo::Proyecto, 1} << false << std::optional<EstadoRegistro>();
        QTest::newRow("proyecto eliminado")
            << RegistroNombrado {Tipo::Proyecto, 9} << false << std::optional(EstadoRegistro::Eliminado);
        QTest::newRow("arquitecto que es otra cosa")
            << RegistroNombrado {Tipo::Arquitecto, 3} << false << std::optional(EstadoRegistro::OtroTipo);
        // What the stored record names already is written back as it is.
        QTest::newRow("eliminado ya guardado")
            << RegistroNombrado {Tipo::Cliente, 9} << true << std::optional<EstadoRegistro>();
    }

    void comprobarNuevos()
    {
        QFETCH(RegistroNombrado, citado);
        QFETCH(bool, yaGuardado);
        QFETCH(std::optional<EstadoRegistro>, rechazo);
        const QList<RegistroCitado> citados {{RegistroNombrado {Tipo::Cliente, 1}, u"Dora"_s}, {citado, u"Citado"_s}};
        const QList<RegistroNombrado> guardados = yaGuardado ? QList {citado} : QList<RegistroNombrado> {};
        try {
            existenciaRegistros::comprobarNuevos(m_conexion, citados, guardados);
            QVERIFY2(!rechazo, "a save naming a record that is not there was let through");
        } catch (const RegistroDesaparecido& desaparecido) {
            QVERIFY2(rechazo, "a save naming records that are there was refused");
            QCOMPARE(desaparecido.estado(), *rechazo);
            QCOMPARE(desaparecido.citado().registro, citado);
            QCOMPARE(desaparecido.citado().nombre, u"Citado"_s);
        }
    }

    void cleanupTestCase() { m_conexion.close(); }

private:
    testsupport::FreshDatabase m_base;
    Connection m_conexion;
};

QTEST_MAIN(TestExistenciaRegistros)
#include "tst_existenciaRegistros.moc"
