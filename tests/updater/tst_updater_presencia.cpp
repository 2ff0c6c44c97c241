#include "tests/updater/tst_updater.h"

using namespace pruebasUpdater;
using testsupport::InjectedMarkAccess;

namespace {

const QString marcaDeOtroEquipo = QStringLiteral(".Usuarios.qst.otro-equipo.4242.0123456789abcdef.abierto");

} // namespace

void tst_Updater::presencia_marcaDeOtraCuenta_data()
{
    QTest::addColumn<int>("acceso"); // InjectedMarkAccess::Access
    QTest::addColumn<bool>("actualiza");

    QTest::newRow("a stale mark of another account, only readable")
        << int(InjectedMarkAccess::Access::ReadOnly) << true;
    QTest::newRow("a mark that may not be opened") << int(InjectedMarkAccess::Access::None) << false;
}

// A mark another account left behind (mode 0444: this account may only read it) stops nothing and is
// cleared. A mark that may not be opened at all refuses the run, but never silently: the box names
// its file and what to do once that workstation is surely closed, and the status line says why
// nothing was done.
void tst_Updater::presencia_marcaDeOtraCuenta()
{
    QFETCH(int, acceso);
    QFETCH(bool, actualiza);
    Instalacion instalacion;
    const QByteArray antes = leer(instalacion.baseDatos());
    const QString marca = instalacion.datos.filePath(marcaDeOtroEquipo);
    QVERIFY(escribir(marca, "otro-equipo\n4242\n"));
    QVERIFY(QFile::setPermissions(marca, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const InjectedMarkAccess inyectado {InjectedMarkAccess::Access(acceso)};

    const auto resultado = instalacion.actualizar();

    if (actualiza) {
        QCOMPARE(resultado.fin, Fin::Correcto);
        QVERIFY(!QFileInfo::exists(marca));
        return;
    }
    QCOMPARE(resultado.fin, Fin::BaseAbierta);
    const QString& texto = resultado.mensaje.text;
    QVERIFY2(texto.contains(QStringLiteral("No se ha modificado nada"))
                 && texto.contains(QStringLiteral("La marca '%1' no dice qué equipo la dejó").arg(marca))
                 && texto.contains(QStringLiteral("borre ese fichero y vuelva a ejecutar la actualización")),
             qPrintable(texto));
    QCOMPARE(leer(instalacion.baseDatos()), antes);
    QVERIFY(QFileInfo::exists(marca));
    QCOMPARE(instalacion.progreso.last(), QStringLiteral("No actualizado: el programa está abierto"));
}

void tst_Updater::presencia_lineaDeEstadoTrasUnRechazo_data()
{
    QTest::addColumn<QString>("causa");
    QTest::addColumn<QString>("estado");

    QTest::newRow("the program open on another workstation") << "abierto"
                                                             << "No actualizado: el programa está abierto";
    QTest::newRow("a database of a later version") << "posterior"
                                                   << "No actualizado: base de datos más nueva";
}

// A run refused over the database leaves the window's status line saying so, never the step it had
// reached ("Realizando copia seguridad de la BD programa...").
void tst_Updater::presencia_lineaDeEstadoTrasUnRechazo()
{
    QFETCH(QString, causa);
    QFETCH(QString, estado);
    testsupport::ScopedDialogs dialogos;
    Instalacion instalacion;
    std::optional<platform::db::Presence> abierto;
    if (causa == QLatin1String("abierto")) {
        abierto.emplace(instalacion.baseDatos());
    } else {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(instalacion.baseDatos()));
        conexion.execute(QStringLiteral("PRAGMA user_version = %1").arg(versionEsquema + 1));
        conexion.close();
    }
    frmPrincipal ventana(instalacion.actualizador.path());
    ventana.show();
    dialogos->expectFolder(QDir::cleanPath(instalacion.carpeta()));
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar")), Qt::LeftButton);
    dialogos->expectMessage(Button::Ok, QStringLiteral("compruebe que el programa PlanoraBrenix está cerrado"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha modificado nada"));

    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Actualizar")), Qt::LeftButton);

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana.findChild<QLabel*>(QStringLiteral("lbl_Mensaje"))->text(), estado);
}
