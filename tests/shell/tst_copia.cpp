#include "base/modFunciones.h"
#include "database/basedatos.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "platform/ui/dialogservice.h"
#include "shell/copiaSeguridad.h"
#include "shell/documentos.h"
#include "shell/frmCopiaSeguridad.h"
#include "shell/frmMenu.h"
#include "shell/integracion.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/gui.h"
#include "tests/support/otherworkstation.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"
#include "updater/modMigracion.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <sqlite3.h>

using copiaSeguridad::Elementos;
using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;

namespace {

const QString MensajeOcupadaRestaurar
    = QStringLiteral("No se puede restaurar la base de datos pues está siendo usada por otras personas.\r\n"
                     "Espere a que se libere la base de datos e inicie de nuevo el proceso de restauración");
const QString MensajeOcupadaCopia
    = QStringLiteral("No se puede realizar la copia de seguridad pues la base de datos está siendo usada por otras "
                     "personas.\r\nEspere a que se libere la base de datos e inicie de nuevo el proceso de copia de "
                     "seguridad");
const QString CerrarPantallas = QStringLiteral(
    "Por favor, para evitar posibles errores, cierre TODAS las pantallas del programa (excepto la del propio "
    "programa) antes de proceder a ");

QByteArray contenido(const QString& fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool escribir(const QString& fichero, const QByteArray& datos)
{
    QFile f(fichero);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

// Every row of every table of the program, as text, table by table.
QStringList filas(const QString& fichero)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    QStringList resultado;
    const QStringList tablas = database::tablas();
    for (const QString& tabla : tablas) {
        const platform::db::Rows leidas = conexion.query(QStringLiteral("SELECT * FROM \"%1\"").arg(tabla));
        for (const platform::db::Row& fila : leidas) {
            QStringList valores;
            for (int i = 0; i < fila.count(); ++i)
                valores << (fila.value(i).isValid() ? fila.value(i).toString() : QStringLiteral("<Null>"));
            resultado << tabla + QLatin1Char(':') + valores.join(QLatin1Char('|'));
        }
    }
    conexion.close();
    return resultado;
}

void ejecutar(const QString& fichero, const QString& sql, const platform::db::Params& parametros = {})
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    conexion.execute(sql, parametros);
    conexion.close();
}

// A database of the program with a few people and a project.
void llenar(const QString& fichero)
{
    database::crearBaseDeDatos(fichero);
    const char* personas[][3] = {{"ARQUITECTO", "Lucía", "Ñúñez"}, {"CONSTRUCTOR", "Obras", "del Sur"}};
    for (const auto& persona : personas)
        ejecutar(fichero,
                 QStringLiteral("INSERT INTO OTROS (Categoria, Nombre_Cli, Ape_Cli) VALUES (:Categoria, :Nombre, "
                                ":Apellidos)"),
                 {{QStringLiteral(":Categoria"), QString::fromUtf8(persona[0])},
                  {QStringLiteral(":Nombre"), QString::fromUtf8(persona[1])},
                  {QStringLiteral(":Apellidos"), QString::fromUtf8(persona[2])}});
    ejecutar(fichero, QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli, NIF) VALUES (:Nombre, :NIF)"),
             {{QStringLiteral(":Nombre"), QStringLiteral("Comunidad Río")}, {QStringLiteral(":NIF"), QVariant()}});
    ejecutar(fichero, QStringLiteral("INSERT INTO Proyectos_A (Trabajo, Municipio) VALUES (:Trabajo, :Municipio)"),
             {{QStringLiteral(":Trabajo"), QStringLiteral("Vivienda unifamiliar")},
              {QStringLiteral(":Municipio"), QStringLiteral("Córdoba")}});
}

// An intact SQLite database of some other program.
bool baseAjena(const QString& fichero)
{
    sqlite3* db = nullptr;
    const bool creada = sqlite3_open(QFile::encodeName(fichero).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db,
                        "CREATE TABLE Facturas (Numero INTEGER, Importe REAL); INSERT INTO Facturas VALUES (1, 2.5);",
                        nullptr, nullptr, nullptr)
            == SQLITE_OK;
    sqlite3_close(db);
    return creada;
}

// Runs a script on a file with the stock library, as a hand editing the file would.
bool alterar(const QString& fichero, const char* guion)
{
    sqlite3* db = nullptr;
    const bool hecho = sqlite3_open(QFile::encodeName(fichero).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, guion, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return hecho;
}

// Changes the live database so that a restore shows.
void modificar(const QString& fichero)
{
    ejecutar(fichero, QStringLiteral("DELETE FROM OTROS WHERE Categoria = :Categoria"),
             {{QStringLiteral(":Categoria"), QStringLiteral("CONSTRUCTOR")}});
    ejecutar(fichero, QStringLiteral("UPDATE Proyectos_A SET Trabajo = :Trabajo"),
             {{QStringLiteral(":Trabajo"), QStringLiteral("Reforma")}});
    ejecutar(fichero, QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli) VALUES (:Nombre)"),
             {{QStringLiteral(":Nombre"), QStringLiteral("Nuevo")}});
}

// A folder in which nothing can be created, for whoever runs the test.
QString carpetaSoloLectura(const QTemporaryDir& base)
{
    const QString carpeta = base.filePath(QStringLiteral("solo_lectura"));
    QDir().mkpath(carpeta);
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
    QFile prueba(carpeta + QStringLiteral("/prueba"));
    if (!prueba.open(QIODevice::WriteOnly))
        return carpeta;
    // The superuser writes anywhere; the process file system refuses new files to everybody.
    prueba.close();
    prueba.remove();
    return QStringLiteral("/proc");
}

// Another process holding the database, as another workstation would.
class OtroUsuario : public testsupport::OtherWorkstation
{
public:
    OtroUsuario(const QString& modo, const QString& fichero)
        : testsupport::OtherWorkstation(QStringLiteral(DB_LOCK_HOLDER), modo, fichero)
    { }
};

} // namespace

Q_DECLARE_METATYPE(Elementos)

class TestCopia : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The data side.
    void copiaYRestauracionDevuelvenLaMismaBase();
    void restauracionDeCadaElemento_data();
    void restauracionDeCadaElemento();
    void baseOcupadaNoCambiaNada_data();
    void baseOcupadaNoCambiaNada();
    void copiaNoValidaNoCambiaNada_data();
    void copiaNoValidaNoCambiaNada();
    void copiaConOtroEsquemaNoCambiaNada_data();
    void copiaConOtroEsquemaNoCambiaNada();
    void copiaDeUnaBaseActualizadaSeRestaura();
    void destinoNoValidoNoEscribeNada_data();
    void destinoNoValidoNoEscribeNada();
    void iniNoReemplazableNoCambiaLaBase_data();
    void iniNoReemplazableNoCambiaLaBase();

    // The backup window.
    void ventanaCopiaAlCargar_data();
    void ventanaCopiaAlCargar();
    void ventanaCopiaEscribeAmbosFicheros();
    void ventanaCopiaComprobaciones();
    void ventanaCopiaBaseOcupada();
    void ventanaCopiaNombreNoValido();
    void ventanaCopiaGuardaElRecordatorio();
    void salidaConRecordatorioAbreLaCopia();

    // The restore window.
    void ventanaRestaurarAlCargarYBuscar();
    void ventanaRestaurarSinCopia();
    void ventanaRestaurarElementos_data();
    void ventanaRestaurarElementos();
    void ventanaRestaurarCopiaNoValida();
    void ventanaRestaurarBaseOcupada();
    void ventanaRestaurarHacerCopia();

private:
    QString baseDatos() const { return m_datos->filePath(QStringLiteral("Usuarios.qst")); }
    QString carpetaCopias() const { return m_copias->path() + QLatin1Char('/'); }
    // What a restore may bring back: a backup "copia" of the database and the configuration as
    // they were, then both changed.
    struct Estados
    {
        QStringList filasCopia;
        QByteArray iniCopia;
        QStringList filasActuales;
        QByteArray baseActual;
        QByteArray iniActual;
    };
    Estados copiarYCambiar();
    void abrirMenu();
    QWidget* abrirCopia();
    QWidget* abrirRestaurar();
    template<typename T> T* control(QWidget* ventana, const char* nombre)
    {
        auto* encontrado = ventana ? ventana->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
        if (!encontrado)
            qWarning("No control %s", nombre);
        return encontrado;
    }
    void clic(QWidget* ventana, const char* boton);
    QString log() const { return QString::fromUtf8(contenido(m_carpeta->filePath(QStringLiteral("Logs/Log.txt")))); }

    std::unique_ptr<testsupport::TemporaryProgramFolder> m_carpeta;
    std::unique_ptr<QTemporaryDir> m_datos;
    std::unique_ptr<QTemporaryDir> m_copias;
    std::unique_ptr<frmMenu> m_menu;
    int m_terminaciones = 0;
    modFunciones::ManejadorTerminar m_manejadorAnterior;
};

void TestCopia::init()
{
    m_datos = std::make_unique<QTemporaryDir>();
    m_copias = std::make_unique<QTemporaryDir>();
    QVERIFY(m_datos->isValid() && m_copias->isValid());
    llenar(baseDatos());
    const QByteArray ini = "[Opciones]\r\ninicio=1\r\ncopia=0\r\n[BD]\r\nruta=" + m_datos->path().toUtf8() + "/\r\n";
    m_carpeta = std::make_unique<testsupport::TemporaryProgramFolder>(ini);
    QVERIFY(m_carpeta->isValid());
    modFunciones::establecerCarpetaPrograma(m_carpeta->path());
    modFunciones::rutaBD = m_datos->path() + QLatin1Char('/');
    modFunciones::cadenaConexion = platform::db::connectionStringFor(baseDatos());
    m_terminaciones = 0;
    m_manejadorAnterior = modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
}

void TestCopia::cleanup()
{
    m_menu.reset();
    if (modFunciones::conexion().isOpen())
        modFunciones::conexion().close();
    modFunciones::establecerManejadorTerminar(m_manejadorAnterior);
    m_carpeta.reset();
    m_copias.reset();
    m_datos.reset();
}

TestCopia::Estados TestCopia::copiarYCambiar()
{
    Estados estados;
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("copia"));
    estados.filasCopia = filas(baseDatos());
    estados.iniCopia = contenido(m_carpeta->iniPath());
    modificar(baseDatos());
    if (!m_carpeta->writeIni(estados.iniCopia + "[EXPORTACION]\r\nrutaExcel=/hojas/\r\n"))
        qWarning("inicio.ini could not be changed");
    estados.filasActuales = filas(baseDatos());
    estados.baseActual = contenido(baseDatos());
    estados.iniActual = contenido(m_carpeta->iniPath());
    return estados;
}

void TestCopia::abrirMenu()
{
    m_menu = std::make_unique<frmMenu>();
    integrarServicios(*m_menu);
    m_menu->resize(1100, 850);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
}

QWidget* TestCopia::abrirCopia()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, CerrarPantallas + QStringLiteral("realizar la copia de seguridad"));
    if (!triggerAction(m_menu.get(), QStringLiteral("mnu_RealizarCopia")))
        return nullptr;
    return m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad"));
}

QWidget* TestCopia::abrirRestaurar()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, CerrarPantallas + QStringLiteral("restaurar la copia de seguridad"));
    if (!triggerAction(m_menu.get(), QStringLiteral("mnu_RestaurarCopia")))
        return nullptr;
    return m_menu->gestorVentanas().buscar(QStringLiteral("frmRestaurarCopiaSeguridad"));
}

void TestCopia::clic(QWidget* ventana, const char* boton)
{
    auto* pulsado = control<QPushButton>(ventana, boton);
    QVERIFY(pulsado);
    QTest::mouseClick(pulsado, Qt::LeftButton);
}

// The data side.

void TestCopia::copiaYRestauracionDevuelvenLaMismaBase()
{
    const QStringList antes = filas(baseDatos());
    QVERIFY(antes.size() > 100); // the shipped provinces and the rows added
    const QByteArray ini = contenido(m_carpeta->iniPath());

    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("lunes"));
    const QString copia = carpetaCopias() + QStringLiteral("lunes.mee");
    QVERIFY(platform::db::isIntactDatabase(copia, database::tablas()));
    QCOMPARE(filas(copia), antes);
    QCOMPARE(contenido(carpetaCopias() + QStringLiteral("inicio.ini.bak")), ini);

    modificar(baseDatos());
    QVERIFY(filas(baseDatos()) != antes);
    QCOMPARE(copiaSeguridad::comprobarCopia(copia, Elementos::SoloBD), std::nullopt);
    copiaSeguridad::restaurarCopia(copia, Elementos::SoloBD, baseDatos(), m_carpeta->iniPath());
    QCOMPARE(filas(baseDatos()), antes);

    // A second backup under the same name replaces both files.
    modificar(baseDatos());
    QVERIFY(m_carpeta->writeIni(ini + "[EXPORTACION]\r\nrutaPdf=/pdf/\r\n"));
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("lunes"));
    QCOMPARE(filas(copia), filas(baseDatos()));
    QCOMPARE(contenido(carpetaCopias() + QStringLiteral("inicio.ini.bak")), contenido(m_carpeta->iniPath()));
}

void TestCopia::restauracionDeCadaElemento_data()
{
    QTest::addColumn<Elementos>("elementos");
    QTest::addColumn<bool>("base");
    QTest::addColumn<bool>("ini");

    QTest::newRow("database and configuration") << Elementos::BDeInicio << true << true;
    QTest::newRow("database only, configuration beside it untouched") << Elementos::SoloBD << true << false;
    QTest::newRow("configuration only") << Elementos::SoloInicio << false << true;
}

void TestCopia::restauracionDeCadaElemento()
{
    QFETCH(Elementos, elementos);
    QFETCH(bool, base);
    QFETCH(bool, ini);

    const Estados estados = copiarYCambiar();

    copiaSeguridad::restaurarCopia(carpetaCopias() + QStringLiteral("copia.mee"), elementos, baseDatos(),
                                   m_carpeta->iniPath());
    QCOMPARE(filas(baseDatos()), base ? estados.filasCopia : estados.filasActuales);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini ? estados.iniCopia : estados.iniActual);
}

void TestCopia::baseOcupadaNoCambiaNada_data()
{
    QTest::addColumn<QString>("modo");

    QTest::newRow("another user reading") << "read";
    QTest::newRow("another user writing") << "write";
    QTest::newRow("another user holding it exclusively") << "exclusive";
}

void TestCopia::baseOcupadaNoCambiaNada()
{
    QFETCH(QString, modo);

    const Estados estados = copiarYCambiar();

    OtroUsuario otro(modo, baseDatos());
    QVERIFY(otro.ready());
    try {
        copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("nueva"));
        QFAIL("the backup went ahead");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::DatabaseBusy);
    }
    QVERIFY(!QFile::exists(carpetaCopias() + QStringLiteral("nueva.mee")));
    try {
        copiaSeguridad::restaurarCopia(carpetaCopias() + QStringLiteral("copia.mee"), Elementos::BDeInicio, baseDatos(),
                                       m_carpeta->iniPath());
        QFAIL("the restore went ahead");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), platform::errors::DatabaseBusy);
    }
    QCOMPARE(contenido(baseDatos()), estados.baseActual);
    QCOMPARE(contenido(m_carpeta->iniPath()), estados.iniActual);
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("copia.mee"), QStringLiteral("inicio.ini.bak")}));
}

void TestCopia::copiaNoValidaNoCambiaNada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<Elementos>("elementos");
    QTest::addColumn<QString>("mensaje");

    const QString noValida = QStringLiteral("no es una copia de seguridad de la base de datos del programa");
    QTest::newRow("text file renamed") << "texto" << Elementos::SoloBD << noValida;
    QTest::newRow("empty file") << "vacio" << Elementos::SoloBD << noValida;
    QTest::newRow("truncated database") << "truncada" << Elementos::BDeInicio << noValida;
    QTest::newRow("database of another program") << "ajena" << Elementos::SoloBD << noValida;
    QTest::newRow("CLIENTES holding only its key") << "soloClave" << Elementos::SoloBD << noValida;
    QTest::newRow("a column of another type") << "otroTipo" << Elementos::SoloBD << noValida;
    QTest::newRow("a trigger deleting OTROS on each new client") << "disparador" << Elementos::BDeInicio << noValida;
    QTest::newRow("a view the program does not create") << "vista" << Elementos::SoloBD << noValida;
    QTest::newRow("a newer schema version") << "posterior" << Elementos::SoloBD << noValida;
    QTest::newRow("the database in use itself") << "enUso" << Elementos::SoloBD << "es la propia base de datos en uso";
    QTest::newRow("backup file missing") << "inexistente" << Elementos::SoloBD
                                         << "No se ha encontrado la copia de seguridad";
    QTest::newRow("configuration missing beside a good backup")
        << "sinIni" << Elementos::BDeInicio << "No se ha encontrado el fichero";
    QTest::newRow("configuration only, missing")
        << "sinIni" << Elementos::SoloInicio << "No se ha encontrado el fichero";
}

void TestCopia::copiaNoValidaNoCambiaNada()
{
    QFETCH(QString, caso);
    QFETCH(Elementos, elementos);
    QFETCH(QString, mensaje);

    // A sound backup of the program, then changed by hand.
    const QHash<QString, const char*> alteraciones {
        {QStringLiteral("soloClave"),
         "DROP TABLE CLIENTES; CREATE TABLE CLIENTES (Codigo_Cli INTEGER PRIMARY KEY AUTOINCREMENT);"},
        {QStringLiteral("otroTipo"),
         "ALTER TABLE CLIENTES RENAME COLUMN Nombre_Cli TO Viejo; ALTER TABLE CLIENTES ADD COLUMN Nombre_Cli BLOB;"},
        {QStringLiteral("disparador"),
         "CREATE TRIGGER limpieza AFTER INSERT ON CLIENTES BEGIN DELETE FROM OTROS; END;"},
        {QStringLiteral("vista"), "CREATE VIEW Todos AS SELECT * FROM OTROS;"},
        {QStringLiteral("posterior"), "PRAGMA user_version = 99;"},
    };
    const QString copia
        = caso == QLatin1String("enUso") ? baseDatos() : carpetaCopias() + caso + QStringLiteral(".mee");
    if (caso != QLatin1String("sinIni"))
        QVERIFY(escribir(carpetaCopias() + QStringLiteral("inicio.ini.bak"), "[BD]\r\nruta=/otra/\r\n"));
    if (caso == QLatin1String("texto")) {
        QVERIFY(escribir(copia, "Esto no es una base de datos.\r\n"));
    } else if (caso == QLatin1String("vacio")) {
        QVERIFY(escribir(copia, QByteArray()));
    } else if (caso == QLatin1String("truncada")) {
        const QByteArray entera = contenido(baseDatos());
        QVERIFY(escribir(copia, entera.left(entera.size() / 2)));
    } else if (caso == QLatin1String("ajena")) {
        QVERIFY(baseAjena(copia));
    } else if (alteraciones.contains(caso)) {
        copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), caso);
        QVERIFY(alterar(copia, alteraciones.value(caso)));
    } else if (caso == QLatin1String("sinIni")) {
        copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), caso);
        QVERIFY(QFile::remove(carpetaCopias() + QStringLiteral("inicio.ini.bak")));
    }
    modificar(baseDatos());
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());

    const auto problema = copiaSeguridad::comprobarCopia(copia, elementos, baseDatos());
    QVERIFY(problema);
    QVERIFY2(problema->contains(mensaje), qPrintable(*problema));
    QVERIFY(problema->endsWith(QStringLiteral("\r\nNo se ha restaurado nada.")));
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             copiaSeguridad::restaurarCopia(copia, elementos, baseDatos(), m_carpeta->iniPath()));
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
}

// A sound database of the program with one object more or defined otherwise: each could refuse
// or change rows behind the program's back, so none is restored and nothing is touched.
void TestCopia::copiaConOtroEsquemaNoCambiaNada_data()
{
    QTest::addColumn<QByteArray>("guion");
    QTest::addColumn<QByteArray>("cambiado"); // what the changed definition now holds

    // Definitions changed in place, as a hand editing the file can.
    const QByteArray cambiarClientes = "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = %1 "
                                       "WHERE name = 'CLIENTES'; PRAGMA writable_schema = OFF;";
    QTest::newRow("index") << QByteArray("CREATE INDEX ix_nif ON CLIENTES (NIF);") << QByteArray("ix_nif");
    QTest::newRow("unique index on CLIENTES(esR)")
        << QByteArray("CREATE UNIQUE INDEX ux_representante ON CLIENTES (esR);") << QByteArray("ux_representante");
    QTest::newRow("partial index") << QByteArray("CREATE INDEX ix_parcial ON CLIENTES (NIF) WHERE NIF IS NOT NULL;")
                                   << QByteArray("ix_parcial");
    QTest::newRow("CHECK on CLIENTES")
        << QByteArray(cambiarClientes).replace("%1", "substr(sql, 1, length(sql) - 1) || ', CHECK (esR > 0))'")
        << QByteArray("CHECK (esR > 0)");
    QTest::newRow("DEFAULT changed")
        << QByteArray(cambiarClientes).replace("%1", "replace(sql, 'VARCHAR(255)', 'VARCHAR(255) DEFAULT ''x''')")
        << QByteArray("DEFAULT 'x'");
    QTest::newRow("extra table") << QByteArray("CREATE TABLE Notas (Texto TEXT);") << QByteArray("Notas");
    QTest::newRow("extra view") << QByteArray("CREATE VIEW Todos AS SELECT * FROM OTROS;") << QByteArray("Todos");
    QTest::newRow("extra trigger") << QByteArray(
        "CREATE TRIGGER sinCambios BEFORE UPDATE ON Config BEGIN SELECT RAISE(IGNORE); END;")
                                   << QByteArray("sinCambios");
}

void TestCopia::copiaConOtroEsquemaNoCambiaNada()
{
    QFETCH(QByteArray, guion);
    QFETCH(QByteArray, cambiado);

    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_copias->path(), QStringLiteral("copia"));
    const QString copia = carpetaCopias() + QStringLiteral("copia.mee");
    QVERIFY(alterar(copia, guion.constData()));
    // The change took, and the file is intact: only its schema tells it from the program's.
    QVERIFY(contenido(copia).contains(cambiado));
    QVERIFY(platform::db::isIntactDatabase(copia, database::tablas()));
    modificar(baseDatos());
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());
    const QByteArray copiaAntes = contenido(copia);
    const QByteArray iniCopia = contenido(carpetaCopias() + QStringLiteral("inicio.ini.bak"));

    for (const Elementos elementos : {Elementos::SoloBD, Elementos::BDeInicio}) {
        const auto problema = copiaSeguridad::comprobarCopia(copia, elementos, baseDatos());
        QVERIFY(problema);
        QVERIFY2(problema->contains(QStringLiteral("no es una copia de seguridad de la base de datos del programa")),
                 qPrintable(*problema));
        QVERIFY_THROWS_EXCEPTION(platform::Error,
                                 copiaSeguridad::restaurarCopia(copia, elementos, baseDatos(), m_carpeta->iniPath()));
    }
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
    QCOMPARE(contenido(copia), copiaAntes);
    QCOMPARE(contenido(carpetaCopias() + QStringLiteral("inicio.ini.bak")), iniCopia);
}

// A database the updater brought from the 2005 version to this one was written by other
// statements than a new one (narrower columns widened, tables added), yet it is the program's own.
void TestCopia::copiaDeUnaBaseActualizadaSeRestaura()
{
    const QString antigua = m_copias->filePath(QStringLiteral("antigua.mee"));
    {
        QFile fichero(antigua);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
    }
    {
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(antigua));
        conexion.executeScript(QString::fromUtf8(contenido(QStringLiteral(UPDATER_TEST_DATA "/usuarios_2005.sql"))));
        conexion.close();
    }
    {
        platform::db::ExclusiveAccess acceso(antigua);
        QVERIFY(modMigracion::migrar(acceso, [](const QString&) {}).isEmpty());
        modMigracion::registrarVersion(acceso);
    }
    QVERIFY(escribir(carpetaCopias() + QStringLiteral("inicio.ini.bak"), contenido(m_carpeta->iniPath())));

    QCOMPARE(copiaSeguridad::comprobarCopia(antigua, Elementos::SoloBD, baseDatos()), std::nullopt);
    copiaSeguridad::restaurarCopia(antigua, Elementos::SoloBD, baseDatos(), m_carpeta->iniPath());
    QCOMPARE(filas(baseDatos()), filas(antigua));
}

void TestCopia::destinoNoValidoNoEscribeNada_data()
{
    QTest::addColumn<QString>("carpeta"); // relative to the backup folder; "*" a folder nobody can write
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("explicacion"); // our own words the description holds, if any

    QTest::newRow("read-only folder") << "*"
                                      << "copia" << platform::errors::PathFileAccess << "";
    QTest::newRow("missing folder") << "no/existe"
                                    << "copia" << platform::errors::PathNotFound << "";
    QTest::newRow("name with a slash") << ""
                                       << "copias/lunes" << qint32(52) << "no puede contener los caracteres";
    QTest::newRow("name with a backslash") << ""
                                           << "copias\\lunes" << qint32(52) << "no puede contener los caracteres";
    QTest::newRow("name of 300 characters") << "" << QString(300, u'x') << qint32(52) << "es demasiado largo";
    QTest::newRow("a folder named like the backup file") << ""
                                                         << "carpeta existente" << platform::errors::PathFileAccess
                                                         << "Ya existe una carpeta llamada 'carpeta existente.mee'";
}

void TestCopia::destinoNoValidoNoEscribeNada()
{
    QFETCH(QString, carpeta);
    QFETCH(QString, nombre);
    QFETCH(qint32, numero);
    QFETCH(QString, explicacion);

    QDir().mkpath(carpetaCopias() + QStringLiteral("copias"));
    QDir().mkpath(carpetaCopias() + QStringLiteral("carpeta existente.mee"));
    const QString destino = carpeta == QLatin1String("*") ? carpetaSoloLectura(*m_copias) : carpetaCopias() + carpeta;
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());
    try {
        copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), destino, nombre);
        QFAIL("the backup was written");
    } catch (const platform::Error& error) {
        QCOMPARE(error.number(), numero);
        QVERIFY(!error.description().isEmpty());
        QVERIFY2(error.description().contains(explicacion), qPrintable(error.description()));
    }
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
    QVERIFY(QDir(carpetaCopias() + QStringLiteral("copias")).isEmpty());
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestCopia::iniNoReemplazableNoCambiaLaBase_data()
{
    QTest::addColumn<bool>("discoLleno");

    QTest::newRow("nothing can be written (full disk)") << true;
    QTest::newRow("a folder where inicio.ini should be") << false;
}

void TestCopia::iniNoReemplazableNoCambiaLaBase()
{
    QFETCH(bool, discoLleno);

    const Estados estados = copiarYCambiar();
    const QString ini = discoLleno ? m_carpeta->iniPath() : m_carpeta->filePath(QStringLiteral("Logs"));
    std::optional<testsupport::FileSizeLimit> limite;
    if (discoLleno)
        limite.emplace(0);

    // "inicio.ini" cannot be replaced: the database is not restored on its own either.
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             copiaSeguridad::restaurarCopia(carpetaCopias() + QStringLiteral("copia.mee"),
                                                            Elementos::BDeInicio, baseDatos(), ini));
    limite.reset();
    QCOMPARE(contenido(baseDatos()), estados.baseActual);
    QCOMPARE(contenido(m_carpeta->iniPath()), estados.iniActual);
}

// The backup window.

void TestCopia::ventanaCopiaAlCargar_data()
{
    QTest::addColumn<QByteArray>("copia"); // the line in [Opciones], empty for none
    QTest::addColumn<bool>("marcada");
    QTest::addColumn<bool>("error");

    QTest::newRow("copia 1 ticks the box") << QByteArray("copia=1\r\n") << true << false;
    QTest::newRow("copia 0 leaves it unticked") << QByteArray("copia=0\r\n") << false << false;
    QTest::newRow("copia 2 leaves it unticked") << QByteArray("copia=2\r\n") << false << false;
    QTest::newRow("copia missing is reported") << QByteArray() << false << true;
    QTest::newRow("copia empty is reported") << QByteArray("copia=\r\n") << false << true;
}

void TestCopia::ventanaCopiaAlCargar()
{
    QFETCH(QByteArray, copia);
    QFETCH(bool, marcada);
    QFETCH(bool, error);

    QVERIFY(m_carpeta->writeIni("[Opciones]\r\ninicio=1\r\n" + copia + "[BD]\r\nruta=" + m_datos->path().toUtf8()
                                + "/\r\n"));
    abrirMenu();
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, CerrarPantallas + QStringLiteral("realizar la copia de seguridad"));
    if (error)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: Form_Load"));
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_RealizarCopia")));
    QVERIFY(dialogos->verifyAllConsumed());

    QWidget* ventana = m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad"));
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Realizar copia de seguridad"));
    QCOMPARE(control<QCheckBox>(ventana, "chk_RecordarCopia")->isChecked(), marcada);
    const QString documentosUsuario = modShellBrowse::obtenerCarpetaEspecial(modShellBrowse::CarpetaDocumentos);
    QCOMPARE(control<QLabel>(ventana, "lbl_RutaCopia")->text(),
             (documentosUsuario.isEmpty() ? QDir::homePath() : documentosUsuario) + QLatin1Char('/'));
    QCOMPARE(control<QLineEdit>(ventana, "txt_NombreCopia")->text(),
             QStringLiteral("PlanoraBrenix - ")
                 + QLocale(QLocale::Spanish, QLocale::Spain).toString(QDate::currentDate(), QLocale::LongFormat));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_3")->text(), QStringLiteral("Nombre de la copia de seguridad:"));
    QCOMPARE(qobject_cast<frmCopiaSeguridad*>(ventana)->SalirAlTerminar, false);
    if (error)
        QVERIFY(log().contains(QStringLiteral("Formulario: frmCopiaSeguridad\r\nProcedimiento: Form_Load\r\n")));
}

void TestCopia::ventanaCopiaEscribeAmbosFicheros()
{
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    modFunciones::conexion().open(modFunciones::cadenaConexion);

    ScopedDialogs dialogos;
    dialogos->expectFolder(m_copias->path(), QStringLiteral("se creará la copia de seguridad"));
    clic(ventana, "cmd_Cambiar");
    QCOMPARE(control<QLabel>(ventana, "lbl_RutaCopia")->text(), carpetaCopias());

    auto* nombre = control<QLineEdit>(ventana, "txt_NombreCopia");
    nombre->clear();
    QTest::keyClicks(nombre, QStringLiteral("  lunes  "));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("Copia de seguridad realizada correctamente en: ") + carpetaCopias());
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Information);
    QCOMPARE(filas(carpetaCopias() + QStringLiteral("lunes.mee")), filas(baseDatos()));
    QCOMPARE(contenido(carpetaCopias() + QStringLiteral("inicio.ini.bak")), contenido(m_carpeta->iniPath()));
    // The shared connection was closed for the copy; the window stays open.
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));

    // Cancelling the folder picker keeps the folder.
    dialogos->expectFolder(QString());
    clic(ventana, "cmd_Cambiar");
    QCOMPARE(control<QLabel>(ventana, "lbl_RutaCopia")->text(), carpetaCopias());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestCopia::ventanaCopiaComprobaciones()
{
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    m_menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));
    auto* ruta = control<QLabel>(ventana, "lbl_RutaCopia");
    auto* nombre = control<QLineEdit>(ventana, "txt_NombreCopia");
    ScopedDialogs dialogos;

    // A blank name.
    ruta->setText(carpetaCopias());
    nombre->setText(QStringLiteral("   "));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Debe proporcionar un nombre para la copia de seguridad"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(nombre->hasFocus());

    // No folder.
    ruta->clear();
    nombre->setText(QStringLiteral("copia"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("Debe seleccionar el directorio donde realizar la copia de seguridad"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(control<QPushButton>(ventana, "cmd_Cambiar")->hasFocus());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Exclamation);

    // No database folder in the configuration: nothing visible happens.
    ruta->setText(carpetaCopias());
    QVERIFY(m_carpeta->writeIni("[Opciones]\r\ninicio=1\r\ncopia=0\r\n[BD]\r\nruta=\r\n"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::Files), QStringList());
}

void TestCopia::ventanaCopiaBaseOcupada()
{
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    const QByteArray base = contenido(baseDatos());

    OtroUsuario otro(QStringLiteral("read"), baseDatos());
    QVERIFY(otro.ready());
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, MensajeOcupadaCopia);
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    // Told once, then logged without showing the log's text.
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    QVERIFY(
        log().contains(QStringLiteral("Formulario: frmCopiaSeguridad\r\nProcedimiento: cmd_IniciarCopia_Click\r\n")));
    QVERIFY(log().contains(QStringLiteral("Número: -2147467259\r\n")));
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(contenido(baseDatos()), base);
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
}

void TestCopia::ventanaCopiaNombreNoValido()
{
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(QStringLiteral("Copia 03/03/2008"));
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());

    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Nombre de archivo incorrecto"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogos->shown().first().text.contains(QStringLiteral("Procedimiento: cmd_IniciarCopia_Click")));
    QCOMPARE(QDir(m_copias->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
}

void TestCopia::ventanaCopiaGuardaElRecordatorio()
{
    QVERIFY(
        m_carpeta->writeIni("[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=" + m_datos->path().toUtf8() + "/\r\n"));
    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    auto* casilla = control<QCheckBox>(ventana, "chk_RecordarCopia");
    QVERIFY(casilla->isChecked());

    // Unticked and cancelled: "0" is written although no backup was made.
    QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(8, casilla->height() / 2));
    QVERIFY(!casilla->isChecked());
    clic(ventana, "cmd_Salir");
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QCOMPARE(modFunciones::leerIni(modFunciones::claveIni::copia), QStringLiteral("0"));

    // Ticked and closed by the frame: "1". Opened from the menu, closing does not end the program.
    ventana = abrirCopia();
    QVERIFY(ventana);
    casilla = control<QCheckBox>(ventana, "chk_RecordarCopia");
    QVERIFY(!casilla->isChecked());
    casilla->setChecked(true);
    qobject_cast<QMdiSubWindow*>(ventana->parentWidget())->close();
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QCOMPARE(modFunciones::leerIni(modFunciones::claveIni::copia), QStringLiteral("1"));
    QCOMPARE(m_terminaciones, 0);
}

void TestCopia::salidaConRecordatorioAbreLaCopia()
{
    QVERIFY(
        m_carpeta->writeIni("[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=" + m_datos->path().toUtf8() + "/\r\n"));
    abrirMenu();
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea salir del programa?"));
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_Salir")));
    QVERIFY(dialogos->verifyAllConsumed());
    // The main window stays open with the backup window, which ends the program when it closes.
    QVERIFY(m_menu->isVisible());
    auto* ventana
        = qobject_cast<frmCopiaSeguridad*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QVERIFY(ventana);
    QVERIFY(ventana->SalirAlTerminar);
    QCOMPARE(m_terminaciones, 0);

    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(QStringLiteral("al salir"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Copia de seguridad realizada correctamente"));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(QFile::exists(carpetaCopias() + QStringLiteral("al salir.mee")));
    QCOMPARE(m_terminaciones, 0);
    clic(ventana, "cmd_Salir");
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(dialogos->verifyAllConsumed());
}

// The restore window.

void TestCopia::ventanaRestaurarAlCargarYBuscar()
{
    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    m_menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Restaurar copia de seguridad"));
    QVERIFY(control<QRadioButton>(ventana, "opt_Restaurar_1")->isChecked());
    QCOMPARE(control<QRadioButton>(ventana, "opt_Restaurar_0")->text(), QStringLiteral("BD y fichero de inicio"));
    QCOMPARE(control<QRadioButton>(ventana, "opt_Restaurar_2")->text(), QStringLiteral("Sólo fichero de inicio"));
    auto* ruta = control<QLineEdit>(ventana, "txt_NombreCopia");
    QCOMPARE(ruta->text(), QString());

    ScopedDialogs dialogos;
    const QString copia = carpetaCopias() + QStringLiteral("lunes.mee");
    dialogos->expectOpenFile(copia, QStringLiteral("Seleccione la copia de seguridad que desee restaurar"));
    clic(ventana, "cmd_Buscar");
    QCOMPARE(ruta->text(), copia);
    QTRY_VERIFY(control<QPushButton>(ventana, "cmd_RestaurarCopia")->hasFocus());

    // Cancelled: the earlier choice stays and nothing is shown.
    dialogos->expectOpenFile(QString());
    clic(ventana, "cmd_Buscar");
    QCOMPARE(ruta->text(), copia);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 0);

    // Closed, it starts again with "Sólo BD" and no path.
    control<QRadioButton>(ventana, "opt_Restaurar_0")->setChecked(true);
    clic(ventana, "cmd_Salir");
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmRestaurarCopiaSeguridad")));
    ventana = abrirRestaurar();
    QVERIFY(ventana);
    QVERIFY(control<QRadioButton>(ventana, "opt_Restaurar_1")->isChecked());
    QCOMPARE(control<QLineEdit>(ventana, "txt_NombreCopia")->text(), QString());
}

void TestCopia::ventanaRestaurarSinCopia()
{
    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    m_menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Debe seleccionar la copia de seguridad a restaurar"));
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(control<QPushButton>(ventana, "cmd_Buscar")->hasFocus());
}

void TestCopia::ventanaRestaurarElementos_data()
{
    QTest::addColumn<int>("opcion");
    QTest::addColumn<bool>("base");
    QTest::addColumn<bool>("ini");

    QTest::newRow("database and configuration") << 0 << true << true;
    QTest::newRow("database only") << 1 << true << false;
    QTest::newRow("configuration only") << 2 << false << true;
}

void TestCopia::ventanaRestaurarElementos()
{
    QFETCH(int, opcion);
    QFETCH(bool, base);
    QFETCH(bool, ini);

    const Estados estados = copiarYCambiar();

    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    modFunciones::conexion().open(modFunciones::cadenaConexion);
    control<QRadioButton>(ventana, qPrintable(QStringLiteral("opt_Restaurar_%1").arg(opcion)))->setChecked(true);
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(carpetaCopias() + QStringLiteral("copia.mee"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Copia de seguridad restaurada correctamente"));
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().text, QStringLiteral("Copia de seguridad restaurada correctamente"));
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Información"));
    QVERIFY(!modFunciones::conexion().isOpen());
    QCOMPARE(filas(baseDatos()), base ? estados.filasCopia : estados.filasActuales);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini ? estados.iniCopia : estados.iniActual);
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmRestaurarCopiaSeguridad")));
}

void TestCopia::ventanaRestaurarCopiaNoValida()
{
    // A text file renamed, and a good backup without its configuration beside it.
    const QString texto = carpetaCopias() + QStringLiteral("texto.mee");
    QVERIFY(escribir(texto, "no soy una base de datos"));
    const QString sinIni = m_datos->filePath(QStringLiteral("sinIni.mee"));
    copiaSeguridad::realizarCopia(baseDatos(), m_carpeta->iniPath(), m_datos->path(), QStringLiteral("sinIni"));
    QVERIFY(QFile::remove(m_datos->filePath(QStringLiteral("inicio.ini.bak"))));
    modificar(baseDatos());
    const QByteArray base = contenido(baseDatos());
    const QByteArray ini = contenido(m_carpeta->iniPath());

    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    ScopedDialogs dialogos;
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(texto);
    dialogos->expectMessage(Button::Ok, QStringLiteral("no es una copia de seguridad de la base de datos"));
    clic(ventana, "cmd_RestaurarCopia");

    control<QRadioButton>(ventana, "opt_Restaurar_0")->setChecked(true);
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(sinIni);
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha encontrado el fichero"));
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    for (const platform::ui::Message& mostrado : dialogos->shown()) {
        QCOMPARE(mostrado.title, QStringLiteral("Aviso"));
        QCOMPARE(mostrado.icon, platform::ui::Icon::Exclamation);
    }
    QCOMPARE(contenido(baseDatos()), base);
    QCOMPARE(contenido(m_carpeta->iniPath()), ini);
}

void TestCopia::ventanaRestaurarBaseOcupada()
{
    const Estados estados = copiarYCambiar();

    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    control<QRadioButton>(ventana, "opt_Restaurar_0")->setChecked(true);
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(carpetaCopias() + QStringLiteral("copia.mee"));

    OtroUsuario otro(QStringLiteral("read"), baseDatos());
    QVERIFY(otro.ready());
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, MensajeOcupadaRestaurar);
    clic(ventana, "cmd_RestaurarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().text, MensajeOcupadaRestaurar);
    QVERIFY(log().contains(
        QStringLiteral("Formulario: frmRestaurarCopiaSeguridad\r\nProcedimiento: cmd_RestaurarCopia_Click\r\n")));
    QVERIFY(log().contains(QStringLiteral("Número: -2147467259\r\n")));
    QCOMPARE(contenido(baseDatos()), estados.baseActual);
    QCOMPARE(contenido(m_carpeta->iniPath()), estados.iniActual);
}

void TestCopia::ventanaRestaurarHacerCopia()
{
    abrirMenu();
    QWidget* ventana = abrirRestaurar();
    QVERIFY(ventana);
    clic(ventana, "cmd_HacerCopia");
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmRestaurarCopiaSeguridad")));
    auto* copia
        = qobject_cast<frmCopiaSeguridad*>(m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QVERIFY(copia);
    QVERIFY(!copia->SalirAlTerminar);
    clic(copia, "cmd_Salir");
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmCopiaSeguridad")));
    QCOMPARE(m_terminaciones, 0);
}

QTEST_MAIN(TestCopia)
#include "tst_copia.moc"
