#include "base/procedimiento.h"
#include "impresos/common/ventanaImpreso.h"
#include "platform/db/connection.h"
#include "projects/datosProyectos.h"
#include "settings/pestanaUsuarios.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::control;
using testsupport::pulsar;
using testsupport::ScopedDialogs;
using testsupport::teclear;

// Every kind of stored value that its field's type cannot read, in each window that shows one: a
// project's dates, an architect's number, the settings' numbers and codes, an impreso's dates and
// amounts (and, in the data, a project architect's share). Loaded, it shows as stored; a save of
// something else writes it back exactly, value and storage class; typed over, the box's value is
// stored instead.
class TestValoresGuardados : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void guardarOtraCosa_loDejaIgual_editarLoSustituye_data();
    void guardarOtraCosa_loDejaIgual_editarLoSustituye();
    void participacionIlegible_vuelveComoSeLeyo_data();
    void participacionIlegible_vuelveComoSeLeyo();

private:
    // The window that shows the record of clase, open on it.
    QWidget* abrir(const QString& clase);
    // Saves the window of clase as its user does: after a change of another box when otraCosa, or
    // of the box alone.
    void guardar(const QString& clase, QWidget* ventana, bool otraCosa);
    // The column as stored: its text and its storage class.
    QStringList almacenado(const QString& tabla, const QString& donde, const QString& columna) const;

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

namespace {

const QString VentanaConfiguracion = u"configuracion"_s;
const QString Proyecto = u"proyecto"_s;
const QString Arquitecto = u"arquitecto"_s;
const QString FinObra = u"finObra"_s;
const QString B4Propio = u"b4Propio"_s;
// The settings' architect 3, whose code the window keeps without a box of its own.
const QString CodigoArquitecto3 = u"codigo del arquitecto 3"_s;

// What the window shows of the kept value: its box's text or, for a code kept without a box, the
// code as the window's save writes it.
QString mostradoPor(QWidget* ventana, const QString& caja)
{
    if (caja == CodigoArquitecto3)
        return ventana->findChild<PestanaUsuarios*>()->textoCodigo(PestanaUsuarios::Puesto::Arquitecto3);
    return control<QLineEdit>(ventana, caja)->displayText();
}

} // namespace

void TestValoresGuardados::init()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
    m_entorno->ejecutar(u"INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (90, 'Casa')"_s);
    m_entorno->ejecutar(u"INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli) "
                        "VALUES (90, 'ARQUITECTO', 0, 1, 'Ana')"_s);
}

void TestValoresGuardados::cleanup()
{
    m_entorno.reset();
}

QWidget* TestValoresGuardados::abrir(const QString& clase)
{
    if (clase == Proyecto)
        return m_entorno->abrirVentana(u"frmProyecto"_s, ModoVentana::Modificar, 90);
    if (clase == Arquitecto)
        return m_entorno->abrirVentana(u"frmArquitecto"_s, ModoVentana::Modificar, 90);
    if (clase == VentanaConfiguracion)
        return m_entorno->abrirDesdeMenu(u"mnu_Configuracion"_s, u"frmConfiguracion"_s);
    const testsupport::ImpresoGuardado impreso
        = clase == FinObra ? testsupport::impresosMuestra::FinObra : testsupport::impresosMuestra::B4Propio;
    return m_entorno->abrirImpreso(QString::fromLatin1(impreso.menu), QString::fromLatin1(impreso.ventana),
                                   impreso.clave);
}

void TestValoresGuardados::guardar(const QString& clase, QWidget* ventana, bool otraCosa)
{
    ScopedDialogs dialogos;
    if (clase == Proyecto || clase == Arquitecto) {
        if (otraCosa && clase == Proyecto)
            teclear(ventana, u"txt_Notas"_s, u"Llamar"_s);
        else if (otraCosa)
            teclear(ventana, u"txt_Telefono1"_s, u"975 22 33 44"_s);
        dialogos->expectMessage(Button::Ok,
                                clase == Proyecto ? u"Datos del proyecto modificados correctamente"_s
                                                  : u"Datos del arquitecto modificados correctamente"_s);
        pulsar(ventana, u"cmd_Guardar"_s);
    } else if (clase == VentanaConfiguracion) {
        if (otraCosa)
            teclear(ventana, u"txt_UbicacionAgenciaTributaria"_s, u"Soria"_s);
        dialogos->expectMessage(Button::Ok, u"La configuración se ha guardado correctamente"_s);
        pulsar(ventana, u"cmd_Guardar"_s);
    } else {
        // An impreso stores its history row when it closes.
        if (otraCosa)
            teclear(ventana, u"txt_Fecha"_s, u"1 de enero de 2009"_s);
        dialogos->expectMessage(Button::Yes, testsupport::mensajesImpreso::Pregunta);
        QVERIFY(procedimiento::cerrarVentana(ventana));
    }
    QVERIFY(dialogos->verifyAllConsumed());
}

QStringList TestValoresGuardados::almacenado(const QString& tabla, const QString& donde, const QString& columna) const
{
    const platform::db::Rows filas
        = m_entorno->consultar(u"SELECT %1 AS v, typeof(%1) AS t FROM %2 WHERE %3"_s.arg(columna, tabla, donde));
    return filas.isEmpty() ? QStringList() : QStringList {filas.first().text(u"v"_s), filas.first().text(u"t"_s)};
}

void TestValoresGuardados::guardarOtraCosa_loDejaIgual_editarLoSustituye_data()
{
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("donde");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("tecleado"); // empty: the box is no user's to type in
    QTest::addColumn<QStringList>("editado");

    const QStringList sinEditar;
    QTest::newRow("project visa date, no such day")
        << Proyecto << u"Proyectos_A"_s << u"PryCod = 90"_s << u"EXPFV"_s << QVariant(u"31/02/2008"_s)
        << u"msk_FechaVisado"_s << u"31/02/2008"_s << u"15032008"_s << QStringList {u"2008-03-15"_s, u"text"_s};
    QTest::newRow("project end date, digits only")
        << Proyecto << u"Proyectos_A"_s << u"PryCod = 90"_s << u"EXPFFO"_s << QVariant(qlonglong(20080315))
        << u"msk_FechaFinDeObra"_s << u"20080315"_s << u"01042009"_s << QStringList {u"2009-04-01"_s, u"text"_s};
    QTest::newRow("architect's number with a letter")
        << Arquitecto << u"OTROS"_s << u"Codigo_Cli = 90"_s << u"NumColegiado"_s << QVariant(u"12A"_s)
        << u"txt_NumColegiado"_s << u"12A"_s << u"9876"_s << QStringList {u"9876"_s, u"integer"_s};
    QTest::newRow("architect's number, a decimal")
        << Arquitecto << u"OTROS"_s << u"Codigo_Cli = 90"_s << u"NumColegiado"_s << QVariant(12.5)
        << u"txt_NumColegiado"_s << u"12.5"_s << u"9876"_s << QStringList {u"9876"_s, u"integer"_s};
    QTest::newRow("settings' module in words")
        << VentanaConfiguracion << u"Config"_s << u"1 = 1"_s << u"Modulo"_s << QVariant(u"487,5 euros"_s)
        << u"txt_ModuloM"_s << u"487,5 euros"_s << u"487,5"_s << QStringList {u"487.5"_s, u"real"_s};
    QTest::newRow("settings' VAT rate as bytes")
        << VentanaConfiguracion << u"Config"_s << u"1 = 1"_s << u"IVA"_s << QVariant(QByteArray("21 %")) << u"txt_Iva"_s
        << u"21 %"_s << u"21"_s << QStringList {u"21"_s, u"integer"_s};
    QTest::newRow("settings' architect code, a decimal")
        << VentanaConfiguracion << u"Config"_s << u"1 = 1"_s << u"CodArq3"_s << QVariant(3.5) << CodigoArquitecto3
        << u"3.5"_s << QString() << sinEditar;
    QTest::newRow("end of works, licence date in digits only")
        << FinObra << u"datosFinObra"_s << u"Clave = 1"_s << u"FECHALICENCIA"_s << QVariant(qlonglong(20080315))
        << u"msk_FechaLicenciaObras"_s << u"20080315"_s << u"15032008"_s << QStringList {u"15/03/2008"_s, u"text"_s};
    QTest::newRow("own B4, income under English settings")
        << B4Propio << u"datosB4"_s << u"Clave = 2"_s << u"Rendimientos"_s << QVariant(u"1,234.50"_s)
        << u"txt_Rendimientos"_s << u"1,234.50"_s << u"1500"_s << QStringList {u"1.500,00"_s, u"text"_s};
    QTest::newRow("own B4, withholding as bytes")
        << B4Propio << u"datosB4"_s << u"Clave = 2"_s << u"Retencion"_s << QVariant(QByteArray("1851,85"))
        << u"txt_Retencion"_s << u"1851,85"_s << u"200"_s << QStringList {u"200,00"_s, u"text"_s};
}

void TestValoresGuardados::guardarOtraCosa_loDejaIgual_editarLoSustituye()
{
    QFETCH(QString, clase);
    QFETCH(QString, tabla);
    QFETCH(QString, donde);
    QFETCH(QString, columna);
    QFETCH(QVariant, guardado);
    QFETCH(QString, caja);
    QFETCH(QString, mostrado);
    QFETCH(QString, tecleado);
    QFETCH(QStringList, editado);
    m_entorno->ejecutar(u"UPDATE %1 SET %2 = :Valor WHERE %3"_s.arg(tabla, columna, donde), {{u":Valor"_s, guardado}});
    const QStringList antes = almacenado(tabla, donde, columna);
    QCOMPARE(antes.value(0), guardado.toString());

    QPointer<QWidget> ventana = abrir(clase);
    QVERIFY(ventana);
    QCOMPARE(mostradoPor(ventana, caja), mostrado);
    guardar(clase, ventana, true);
    QCOMPARE(almacenado(tabla, donde, columna), antes);
    if (tecleado.isEmpty())
        return;

    if (!ventana)
        ventana = abrir(clase);
    QVERIFY(ventana);
    auto* mostrada = control<QLineEdit>(ventana, caja);
    mostrada->setFocus();
    teclear(ventana, caja, tecleado);
    guardar(clase, ventana, false);
    QCOMPARE(almacenado(tabla, donde, columna), editado);
}

// A stored share that is no number (the project's check refuses it before any save of the
// window) goes back as it was read when the project's architects are rewritten; a share set in
// its place is stored as the program writes shares.
void TestValoresGuardados::participacionIlegible_vuelveComoSeLeyo_data()
{
    QTest::addColumn<QVariant>("guardada");
    QTest::newRow("a word") << QVariant(u"mitad"_s);
    QTest::newRow("blanks and a percent sign") << QVariant(u" 50 % "_s);
    QTest::newRow("a blob") << QVariant(QByteArray("\x01\x02", 2));
}

void TestValoresGuardados::participacionIlegible_vuelveComoSeLeyo()
{
    QFETCH(QVariant, guardada);
    m_entorno->ejecutar(u"INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq) "
                        "VALUES (90, 90, '1', :Porcentaje)"_s,
                        {{u":Porcentaje"_s, guardada}});
    const QString donde = u"PryCod = 90"_s;
    const QStringList antes = almacenado(u"Arquitectos_Proyecto"_s, donde, u"PorPar_Arq"_s);

    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    const auto reescribir = [&](const QList<datosProyectos::ArquitectoProyecto>& arquitectos) {
        platform::db::Transaction transaccion(conexion);
        datosProyectos::reescribirEnlaces(conexion, 90, {arquitectos, {}, {}, {}});
        transaccion.commit();
    };
    QList<datosProyectos::ArquitectoProyecto> leidos = datosProyectos::arquitectos(conexion, 90);
    QCOMPARE(leidos.size(), 1);
    QVERIFY(!leidos.first().porcentaje.centesimas);
    QVERIFY(!leidos.first().porcentaje.vacia());
    reescribir(leidos);
    QCOMPARE(almacenado(u"Arquitectos_Proyecto"_s, donde, u"PorPar_Arq"_s), antes);

    leidos.first().porcentaje = datosProyectos::participacionDe(25);
    reescribir(leidos);
    QCOMPARE(almacenado(u"Arquitectos_Proyecto"_s, donde, u"PorPar_Arq"_s), (QStringList {u"25,00"_s, u"text"_s}));
}

QTEST_MAIN(TestValoresGuardados)
#include "tst_valoresGuardados.moc"
