/*
 * Tests the updater at several levels: the editing of stored table definitions, the migration of a
 * database, whole runs over an installation, the packages made by scripts/paquete, and the
 * start-up and window. The tests of a run build an Instalacion, which lays out a 2005 program
 * folder, a database folder and an update set in temporary folders; they then change something,
 * run the update and compare its end, message, progress texts and files. The helpers read
 * databases back through short connections of their own, after the exclusive access of the code
 * under test has ended. Contents are compared as text, so that a failure shows what differs.
 */
#include "database/basedatos.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "platform/ui/singleinstance.h"
#include "tests/support/damageddatabase.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"
#include "updater/frmPrincipal.h"
#include "updater/modActualizacion.h"
#include "updater/modArranque.h"
#include "updater/modEsquema.h"
#include "updater/modManifiesto.h"
#include "updater/modMigracion.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

using modActualizacion::Fin;
using platform::db::Connection;
using platform::db::ExclusiveAccess;
using platform::ui::Button;
using platform::ui::Icon;

namespace {

// Serves as the program's file name, both in the installation and in the update set, and as the
// name of the single-instance lock that stands for a running Planora.
const QString nombrePrograma = modActualizacion::ficheroPrograma;
// Incompatibilidades.pdf has to stay first. Instalacion puts an old copy of that one in place, and
// the expectations use mid(1) for the documents that are new to the installation.
const QStringList documentos {
    QStringLiteral("Incompatibilidades.pdf"),   QStringLiteral("LC_Anteproyecto.pdf"),
    QStringLiteral("LC_ProyectoBasico.pdf"),    QStringLiteral("LC_ProyectoBasicoEjecucion.pdf"),
    QStringLiteral("LC_DireccionObra.pdf"),     QStringLiteral("LC_ExpedienteLegalizacion.pdf"),
    QStringLiteral("LC_ProyectoDemolicion.pdf")};
constexpr auto ejecutable = QFileDevice::ExeOwner | QFileDevice::ExeUser;

// Gives an empty array both for an empty file and for one that cannot be opened, so the tests that
// need a file to be absent ask QFileInfo::exists instead.
QByteArray leer(const QString& fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content and creates the file when it is missing, but not its folder. A short
// write returns false. The bits in extra are added to the permissions the file has; none are taken
// away.
bool escribir(const QString& fichero, const QByteArray& contenido, QFileDevice::Permissions extra = {})
{
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size())
        return false;
    // Closing writes out what QFile still buffers, so that the file is complete before its
    // permissions change.
    f.close();
    return !extra || f.setPermissions(f.permissions() | extra);
}

// Takes an invalid variant as a database null and spells it out, which keeps it apart from an
// empty string. A column holding the text NULL would look the same.
QString texto(const QVariant& valor)
{
    return valor.isValid() ? valor.toString() : QStringLiteral("NULL");
}

// A database of the 2005 version, made from the script that describes it.
void crearBaseAntigua(const QString& fichero, const QString& cambios = {})
{
    // SQLite takes a file of no bytes as a new, empty database, which the script then fills. A
    // failing QVERIFY leaves this function but not the test that called it.
    QVERIFY(escribir(fichero, {}));
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    conexion.executeScript(QString::fromUtf8(leer(QStringLiteral(UPDATER_TEST_DATA "/usuarios_2005.sql"))));
    // Runs last, on the filled tables, so that a test can drop, alter or add to what the 2005
    // script made.
    if (!cambios.isEmpty())
        conexion.executeScript(cambios);
    conexion.close();
}

// Opens and closes a connection for each query, so that none of the test's own is left holding the
// file when the updater asks for exclusive access to it.
platform::db::Rows consultar(const QString& fichero, const QString& sql)
{
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    const auto filas = conexion.query(sql);
    conexion.close();
    return filas;
}

// user_version is an integer in the header of a SQLite file and 0 until it is set. The 2005
// database therefore reads 0, and one whose migration was recorded reads
// modMigracion::versionActual.
int version(const QString& fichero)
{
    return consultar(fichero, QStringLiteral("PRAGMA user_version")).first().value(0).toInt();
}

// SQLite makes sqlite_sequence itself to serve AUTOINCREMENT keys, so it is no table of the
// program's. Sorting by name lets a migrated database be compared with a new one that created its
// tables in another order.
QStringList tablas(const QString& fichero)
{
    QStringList nombres;
    const auto filas = consultar(fichero,
                                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                "name <> 'sqlite_sequence' ORDER BY name"));
    for (const auto& fila : filas)
        nombres.append(fila.text(QStringLiteral("name")));
    return nombres;
}

// Each column of a table as the file declares it: position, name, declared type, NOT NULL, default, key.
QStringList columnas(const QString& fichero, const QString& tabla)
{
    // A line such as 2|PRYNOM|VARCHAR(120)|0|NULL|0 is the third column (positions start at 0),
    // may be null, has no default and is not part of the key.
    QStringList lineas;
    const auto filas
        = consultar(fichero, QStringLiteral("SELECT * FROM pragma_table_info('%1') ORDER BY cid").arg(tabla));
    for (const auto& fila : filas) {
        QStringList partes;
        for (int i = 0; i < fila.count(); ++i)
            partes.append(texto(fila.value(i)));
        lineas.append(partes.join(u'|'));
    }
    return lineas;
}

// Every row of a table in stored order, as column name → value.
QList<QMap<QString, QString>> filas(const QString& fichero, const QString& tabla)
{
    // The maps sort by column name, so rows compare equal even when the columns stand in another
    // order in the two tables; the order is left to columnas.
    QList<QMap<QString, QString>> resultado;
    // SQLite promises no order without ORDER BY, and the tests compare rows by their position.
    const auto todas = consultar(fichero, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabla));
    for (const auto& fila : todas) {
        QMap<QString, QString> valores;
        for (int i = 0; i < fila.count(); ++i)
            valores.insert(fila.columnName(i), texto(fila.value(i)));
        resultado.append(valores);
    }
    return resultado;
}

// Order for the rows of sqlite_sequence, whose stored order may change when a table is rebuilt and
// its row is written again.
bool porNombre(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
{
    return a.value(QStringLiteral("name")) < b.value(QStringLiteral("name"));
}

// The whole content of a database: version, schema and every row of every table.
QStringList volcado(const QString& fichero)
{
    // The schema goes in as the SQL text of each object, so even a CREATE statement that was
    // merely respelled makes two dumps differ.
    QStringList lineas {QStringLiteral("version %1").arg(version(fichero))};
    const auto esquema = consultar(fichero, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    for (const auto& objeto : esquema)
        lineas.append(objeto.text(QStringLiteral("sql")));
    // tablas leaves sqlite_sequence out, but the last key given out by each table is part of what
    // must stay the same. The table exists only where some table is declared AUTOINCREMENT, as in
    // the databases used here.
    for (const QString& tabla : tablas(fichero) + QStringList {QStringLiteral("sqlite_sequence")}) {
        for (const auto& fila : filas(fichero, tabla)) {
            QStringList partes {tabla};
            for (auto it = fila.cbegin(); it != fila.cend(); ++it)
                partes.append(it.key() + u'=' + it.value());
            lineas.append(partes.join(u'|'));
        }
    }
    return lineas;
}

// Sorts CODIGO as text, so 10.10 comes before 10.2 and both before 2.1, which is the order
// costesActualizados is written in. QString::number drops trailing zeros: a cost of 1.30 appears
// as 1.3 and 1.0 as 1.
QStringList costes(const QString& fichero)
{
    QStringList lineas;
    const auto todas = consultar(fichero, QStringLiteral("SELECT * FROM Costes ORDER BY CODIGO"));
    for (const auto& fila : todas) {
        lineas.append(QStringList {fila.text(QStringLiteral("CODIGO")), fila.text(QStringLiteral("TIPO")),
                                   fila.text(QStringLiteral("DESCRIPCION")),
                                   QString::number(fila.value(QStringLiteral("CT")).toDouble()),
                                   QString::number(fila.value(QStringLiteral("CC")).toDouble())}
                          .join(u'|'));
    }
    return lineas;
}

// For calls that must be refused. Only platform::Error counts as a refusal; another exception
// passes through and fails the test.
bool fallaConError(const std::function<void()>& trabajo)
{
    try {
        trabajo();
    } catch (const platform::Error&) {
        return true;
    }
    return false;
}

// Does to the database what a whole run does, without the copies and the files: it migrates under
// exclusive access and records the version only when no step failed. The caller gets the progress
// texts, not the failures, which show in the version staying as it was. The access ends on return,
// so the file can be read again at once.
QStringList migrarConAcceso(const QString& fichero)
{
    QStringList progreso;
    ExclusiveAccess bd(fichero);
    const auto fallos = modMigracion::migrar(bd, [&](const QString& t) { progreso.append(t); });
    if (fallos.isEmpty())
        modMigracion::registrarVersion(bd);
    return progreso;
}

// An installation of the 2005 version (program folder with "inicio.ini", database folder) and the
// folder of an updater holding the new program and documents.
class Instalacion
{
public:
    // The three temporary folders are members and so exist before this body runs. Old and new
    // files get different contents, such as "programa 2005" and "programa 2008", so that a test
    // can tell from the text alone which one is in place.
    Instalacion()
    {
        crearBaseAntigua(baseDatos());
        // The folder is written with its closing separator, which the run needs in order to find
        // the database; the case RutaSinSeparador covers a path without it.
        programa.writeIni(QStringLiteral("[Opciones]\ninicio=1\n[BD]\nruta=%1/\n").arg(datos.path()).toUtf8());
        escribir(programa.filePath(nombrePrograma), "programa 2005", ejecutable);
        // The one document the installation has already. Its content differs from the new one, so
        // an unwanted replacement would show.
        escribir(programa.filePath(QStringLiteral("Documentos/Incompatibilidades.pdf")), "documento 2005");
        escribir(nuevo(nombrePrograma), "programa 2008", ejecutable);
        escribir(nuevo(QStringLiteral("Vacio.rtf")), "{\\rtf1 }");
        for (const QString& documento : documentos)
            escribir(nuevo(documento), "nuevo " + documento.toUtf8());
        // Comes last because the manifest describes the files as they are on disk at this moment.
        escribirManifiesto(QStringList {nombrePrograma, QStringLiteral("Vacio.rtf")} + documentos);
    }

    // The manifest of the update set, listing these files as they are now.
    void escribirManifiesto(const QStringList& nombres)
    {
        QList<modManifiesto::Entrada> entradas;
        // describir returns an optional that is used unchecked, so each name must be a file that
        // exists in the update set now. A file changed after this call no longer matches its
        // entry, which is how conjunto_rechazado makes its altered files.
        for (const QString& nombre : nombres)
            entradas.append(*modManifiesto::describir(nuevo(nombre)));
        escribir(nuevo(modManifiesto::nombreFichero), modManifiesto::escribir(entradas));
    }

    QString baseDatos() const { return datos.path() + QStringLiteral("/Usuarios.qst"); }
    QString carpeta() const { return programa.path(); }
    QString en(const QString& relativo) const { return programa.filePath(relativo); }
    QString nuevo(const QString& nombre) const { return actualizador.path() + u'/' + nombre; }

    // The run with the fixture's update set, or with the one in conjunto.
    modActualizacion::Resultado actualizar(const QString& conjunto = {})
    {
        // Cleared so that progreso holds the texts of the latest run alone when a test updates
        // twice.
        progreso.clear();
        return modActualizacion::actualizar(carpeta(), conjunto.isEmpty() ? actualizador.path() : conjunto,
                                            [this](const QString& t) { progreso.append(t); });
    }

    // The folders are deleted together with the fixture, so paths taken from it are good only
    // while it lives.
    testsupport::TemporaryProgramFolder programa;
    QTemporaryDir datos;
    QTemporaryDir actualizador;
    QStringList progreso;
};

// A run on a 2005 database shows this text three times: once before the migration starts, then as
// the migration's first and last text. On a database that is current already only the first of
// them remains.
const QString cambiandoTamano = QStringLiteral("Cambiando tamaño de campos en la BD del programa...");

QStringList progresoDeLaMigracion()
{
    // Compared letter for letter and in this order, so a text changed in modMigracion has to be
    // changed here in the same way.
    return {cambiandoTamano,
            QStringLiteral("Creando tabla Aparejadores_Proyecto..."),
            QStringLiteral("Creando tabla Constructores_Proyecto..."),
            QStringLiteral("Actulizando el valor del Módulo M..."),
            QStringLiteral("Añadiendo nuevos campos en las tablas..."),
            cambiandoTamano};
}

// The fixture's installation has the first of the association's documents already: it stays.
QStringList progresoDeLosFicheros()
{
    // Seven documents less the installed one give six texts, which follow the two of the program's
    // own files: eight in all.
    QStringList textos {QStringLiteral("Actualizando Planora..."), QStringLiteral("Actualizando Vacio.rtf...")};
    for (const QString& documento : documentos.mid(1))
        textos.append(QStringLiteral("Actualizando %1...").arg(documento));
    return textos;
}

// The reference costs as the update leaves the 2005 catalogue of the fixture.
const QStringList costesActualizados {
    QStringLiteral("1.1|VIVIENDAS|Vivienda unifamiliar aislada|1|1.3"),
    QStringLiteral("10.1|DOCENTES|Jardines de infancia, guarderías y centros de educación preescolar|1|1.3"),
    QStringLiteral("10.10|DOCENTES|Centros de investigación y Bibliotecas de gran importancia|1|3"),
    QStringLiteral("10.11|DOCENTES|Museos y edificaciones docentes singulares|1|3"),
    QStringLiteral("10.2|DOCENTES|Centros de Educación Primaria y Secundaria|1|1.5"),
    QStringLiteral("10.3|DOCENTES|Institutos|1|1.45"),
    QStringLiteral("10.4|DOCENTES|Centros de Formación Profesional|1|1.85"),
    QStringLiteral("10.5|DOCENTES|Centros de Educación, Artes y Oficios|1|1.6"),
    QStringLiteral("10.6|DOCENTES|Conservatorios|1|1.9"),
    QStringLiteral("10.7|DOCENTES|Escuelas de Grado Medio|1|2.25"),
    QStringLiteral("10.8|DOCENTES|Escuelas universitarias y técnicas|1|2.75"),
    QStringLiteral("10.9|DOCENTES|Colegios mayores|1|1.8"),
    QStringLiteral("2.1|GARAJES|Garajes en planta baja|0.6|0.7"),
    QStringLiteral("2.4|GARAJES|Contenedores (instalaciones básicas)|0.6|0.9"),
    QStringLiteral("3.1.1|NAVES ALMACENES|Cobertizos sin cerrar|0.8|0.3"),
    QStringLiteral("3.1.2|NAVES ALMACENES|Cobertizos cerrados|0.8|0.4"),
    QStringLiteral("3.2|NAVES ALMACENES|Naves de una planta|0.8|0.5"),
    QStringLiteral("3.3|NAVES ALMACENES|Naves de varias plantas|0.8|1.5"),
    QStringLiteral("3.4|NAVES ALMACENES|Naves con instalaciones|0.8|1.1"),
    QStringLiteral("3.5|NAVES ALMACENES|Naves con instalaciones complejas|0.8|0.9"),
    QStringLiteral("3.6|NAVES ALMACENES|Edificios industriales de varias plantas|0.8|1.1"),
    QStringLiteral("4.10|BAJO CUBIERTA|Bajo cubierta no vividera (Viv. unif. Aislada/Pareada)|0.7|0.5"),
    QStringLiteral("4.15|BAJO CUBIERTA|Bajo cubierta no vividera (Viv. unif. Entre medianeras)|0.7|0.5"),
    QStringLiteral("4.5|BAJO CUBIERTA|Bajo cubierta no vidriera (Vivienda Colectiva)|0.7|0.5"),
    QStringLiteral("5.1|URBANIZACION|Urbanización de parcelas|0.15|0.1"),
    QStringLiteral("5.2.1|URBANIZACION|Pavimentación|0.15|0.12"),
    QStringLiteral("5.2.2|URBANIZACION|Abastecimiento de agua|0.15|0.14"),
    QStringLiteral("5.2.3|URBANIZACION|Saneamiento|0.15|0.16"),
    QStringLiteral("5.2.4|URBANIZACION|Alumbrado público|0.15|0.18"),
    QStringLiteral("5.2.5|URBANIZACION|Jardinería|0.15|0.2"),
    QStringLiteral("5.2.6|URBANIZACION|Mobiliario urbano|0.15|0.22"),
    QStringLiteral("8.2|ESPECTACULOS|Clubs, salas de fiestas y discotecas en medio urbano|1|1.9"),
    QStringLiteral("8.8|ESPECTACULOS|Teatros de una planta|1|2.1"),
    QStringLiteral("9.3|RELIGIOSOS|Edificios religiosos residenciales|1|1.5"),
};

// The project's version as CMakeLists.txt sets it.
QString versionDelProyecto()
{
    // The group takes the digits and points after VERSION, so "project(Planora VERSION 1.1" gives
    // 1.1. \s matches line breaks too, which allows the call to be spread over several lines.
    // Without a match the result is empty, and version_programas checks for that.
    static const QRegularExpression proyecto(QStringLiteral(R"(project\(\s*Planora\s+VERSION\s+([0-9.]+))"));
    return proyecto.match(QString::fromUtf8(leer(QStringLiteral(PLANORA_SOURCE_DIR "/CMakeLists.txt")))).captured(1);
}

// Points the single-instance locks at a folder of the test's own while it lives, so that neither a
// Planora of this machine's user nor another test run is seen, and programs the test starts share it.
class CarpetaDeBloqueos
{
public:
    // The old value is saved in the member list before the body overwrites it. The tests make this
    // object before any SingleInstance and before they copy the environment for a process they
    // start; otherwise the lock would be taken in the user's real folder, or the process would
    // look in another one.
    CarpetaDeBloqueos()
        : m_habia(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        , m_anterior(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_carpeta.path()));
    }
    ~CarpetaDeBloqueos()
    {
        // qgetenv gives an empty array both for an empty variable and for a missing one, so
        // m_habia is what decides between setting the old value and removing the variable.
        if (m_habia)
            qputenv("XDG_RUNTIME_DIR", m_anterior);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QTemporaryDir m_carpeta;
    bool m_habia;
    QByteArray m_anterior;
};

// A build folder as scripts/paquete reads it, of a version of its own: small stand-ins for the two
// programs (executables, since the package strips them), the user guide, the empty document and
// a few templates, each text naming the version.
class ConstruccionDePrueba
{
public:
    // Both programs are copied from existing executables. QFile::copy takes the permissions along,
    // so the copies can be executed too. A failing QVERIFY leaves the constructor at that point,
    // with the folder half filled and the test marked as failed.
    ConstruccionDePrueba(const QString& version, const QString& programa, const QString& actualizador)
    {
        for (const QString& carpeta : {QStringLiteral("app"), QStringLiteral("updater"),
                                       QStringLiteral("instalacion/Contratos"), QStringLiteral("instalacion/Excel")})
            QVERIFY(QDir(m_carpeta.path()).mkpath(carpeta));
        QVERIFY(QFile::copy(programa, en(QStringLiteral("app/Planora"))));
        QVERIFY(QFile::copy(actualizador, en(QStringLiteral("updater/Planora_2"))));
        // Goes into each text so that the content of an installed file tells which package it came
        // from: "guía 1.0" against "guía 1.1".
        const QByteArray v = version.toUtf8();
        // Because of this line end the test trims the version when it reads the file back.
        QVERIFY(escribir(en(QStringLiteral("VERSION")), v + '\n'));
        QVERIFY(escribir(en(QStringLiteral("Usuarios.qst")), "base nueva " + v));
        QVERIFY(escribir(en(QStringLiteral("instalacion/ayuda.pdf")), "guía " + v));
        QVERIFY(escribir(en(QStringLiteral("instalacion/Contratos/Vacio.rtf")), "{\\rtf1 vacío " + v + '}'));
        QVERIFY(escribir(en(QStringLiteral("instalacion/Contratos/Nota_encargo.doc")), "nota de encargo " + v));
        QVERIFY(escribir(en(QStringLiteral("instalacion/Contratos/Tiempo_retribuido.doc")), "tiempo " + v));
        QVERIFY(escribir(en(QStringLiteral("instalacion/Excel/Plantilla_ListadoClientes.xlsx")), "clientes " + v));
    }

    QString path() const { return m_carpeta.path(); }
    QString en(const QString& relativo) const { return m_carpeta.filePath(relativo); }

private:
    QTemporaryDir m_carpeta;
};

// The ways actualizar_terminaSinCambiarNada prepares its installation. The values travel through
// the test's data table as int and are turned back for the switch.
enum Preparacion {
    SinIni,
    IniSinRuta,
    RutaVacia,
    RutaRelativa,
    RutaSinSeparador,
    SinBaseDatos,
    SinLogs,
    BaseBloqueada,
    NoEsBaseDatos,
    FicheroVacio,
    BaseDanada,
    ProgramaNoSustituible,
};

} // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot X from X_data, so the two
// names must match. A test that changes something for the whole process, such as the working
// folder or XDG_RUNTIME_DIR, puts it back before it ends, because the later tests run in the same
// process.
class tst_Updater : public QObject
{
    Q_OBJECT

private slots:
    // Reading and editing a stored CREATE TABLE statement
    void definicionConAncho_data();
    void definicionConAncho();
    void reconstruccion();
    void puntoDeGuardado();

    // Migration of the database
    void migracion_dejaElEsquemaDeUnaBaseNueva();
    void migracion_conservaCadaFila();
    void migracion_costesYModulo();
    void migracion_segundaEjecucion();
    void migracion_baseNuevaNoSeToca();
    void migracion_cambiosYaHechosYFallos();

    // The run
    void actualizar_completa();
    void actualizar_conservaCopiasAnteriores();
    void actualizar_terminaSinCambiarNada_data();
    void actualizar_terminaSinCambiarNada();
    void actualizar_faltaUnFichero();
    void actualizar_creaCarpetasSinCopiaDelPrograma();

    // The update set and its manifest
    void conjunto_rechazado_data();
    void conjunto_rechazado();
    void conjunto_sinDocumentosDelColegio();
    void conjunto_baseDeWindows();
    void manifiesto_interpretar_data();
    void manifiesto_interpretar();

    // The package made from the build, installed over an old installation
    void paquete_actualizaUnaInstalacionAntigua();
    void paquete_dosVersionesSobreUnaInstalacion();

    // The version the programs carry, and the updater's start
    void version_programas_data();
    void version_programas();
    void version_lineaDeInicio();
    void arranque_conPlanoraAbierto();

    // The window
    void frmPrincipal_alAbrir();
    void frmPrincipal_cambiarCarpeta();
    void frmPrincipal_actualizar();
    void frmPrincipal_salir();
};

// Each row asks for a width of 10. An empty third column means that the function must report
// nothing to change.
void tst_Updater::definicionConAncho_data()
{
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("esperada");

    QTest::newRow("width of a plain column") << "CREATE TABLE t (a VARCHAR(5), b INTEGER)"
                                             << "a"
                                             << "CREATE TABLE t (a VARCHAR(10), b INTEGER)";
    // The width goes down from 50 to 10 here: this function writes the width it is given, and it
    // is ampliarColumna that refuses to narrow a column, as reconstruccion shows.
    QTest::newRow("name matched without regard to case") << "CREATE TABLE t (PRYNOM VARCHAR(50))"
                                                         << "prynom"
                                                         << "CREATE TABLE t (PRYNOM VARCHAR(10))";
    // PRYNOMBRE comes first and begins with the name looked for, so a search that did not compare
    // whole names would change its width of 5 instead.
    QTest::newRow("a longer name that begins with the column's is another column")
        << "CREATE TABLE t (PRYNOMBRE VARCHAR(5), PRYNOM VARCHAR(50))"
        << "PRYNOM"
        << "CREATE TABLE t (PRYNOMBRE VARCHAR(5), PRYNOM VARCHAR(10))";
    QTest::newRow("quoted name with an accent") << "CREATE TABLE t (\"Dirección_Cli\" VARCHAR(50), x TEXT)"
                                                << "Dirección_Cli"
                                                << "CREATE TABLE t (\"Dirección_Cli\" VARCHAR(10), x TEXT)";
    QTest::newRow("bracketed name") << "CREATE TABLE t ([A B] VARCHAR(5))"
                                    << "A B"
                                    << "CREATE TABLE t ([A B] VARCHAR(10))";
    // What stands between the parentheses is replaced whole, blanks included, so "( 5 )" becomes
    // "(10)". The blank before the parenthesis and the constraints after it stay as they were.
    QTest::newRow("spaces inside the width and constraints after it")
        << "CREATE TABLE t (a VARCHAR ( 5 ) NOT NULL DEFAULT 'x')"
        << "a"
        << "CREATE TABLE t (a VARCHAR (10) NOT NULL DEFAULT 'x')";
    QTest::newRow("type of two words") << "CREATE TABLE t (a CHARACTER VARYING(5))"
                                       << "a"
                                       << "CREATE TABLE t (a CHARACTER VARYING(10))";
    // The name b appears first inside the comment, followed by a parenthesis that is no width.
    // Taking the comma in the comment as the end of a column would also split the list in the
    // wrong place.
    QTest::newRow("comment holding the name, a comma and parentheses")
        << "CREATE TABLE t (x TEXT, -- b (antes), c\n    b VARCHAR(5)\n)"
        << "b"
        << "CREATE TABLE t (x TEXT, -- b (antes), c\n    b VARCHAR(10)\n)";
    // The comma and the parentheses belong to the default of column a. A search that ignored
    // quotes would begin a new column in the middle of the literal.
    QTest::newRow("literal holding a comma and parentheses")
        << "CREATE TABLE t (a VARCHAR(5) DEFAULT 'x, (y)', b VARCHAR(5))"
        << "b"
        << "CREATE TABLE t (a VARCHAR(5) DEFAULT 'x, (y)', b VARCHAR(10))";
    // The parenthesis belongs to CHECK and not to the type INTEGER; writing a width there would
    // destroy the condition.
    QTest::newRow("parentheses of a constraint are no width") << "CREATE TABLE t (a INTEGER CHECK (a > 0))"
                                                              << "a" << QString();
    QTest::newRow("type without a width") << "CREATE TABLE t (a TEXT)"
                                          << "a" << QString();
    QTest::newRow("no such column") << "CREATE TABLE t (a VARCHAR(5))"
                                    << "b" << QString();
}

void tst_Updater::definicionConAncho()
{
    QFETCH(QString, sentencia);
    QFETCH(QString, columna);
    QFETCH(QString, esperada);

    // value_or turns "nothing to change" into the empty string that the last rows expect, so one
    // comparison serves both outcomes.
    QCOMPARE(modEsquema::definicionConAncho(sentencia, columna, 10).value_or(QString()), esperada);
}

// Widening or adding a column rebuilds its table: the rows, the other columns' definitions, the
// indexes, the triggers and the key sequence must all come through.
void tst_Updater::reconstruccion()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("t.qst"));
    QVERIFY(escribir(fichero, {}));
    {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        // Each object here is something a rebuild could lose: a quoted name with a blank, a
        // comment with parentheses, an index, a trigger on T, and a view and another table's
        // trigger that name T. Three rows go in and the one with key 3 is deleted, so the key
        // sequence stands at 3 while the highest key left is 2. Registro keeps three rows, since
        // the delete does not touch it.
        conexion.executeScript(QStringLiteral(
            "CREATE TABLE T (\n"
            "    Id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
            "    \"Nombre largo\" VARCHAR(20) NOT NULL DEFAULT 'sin nombre', -- the name (as typed)\n"
            "    Codigo VARCHAR(5),\n"
            "    Otro TEXT\n"
            ");\n"
            "CREATE INDEX ix_T_Codigo ON T (Codigo);\n"
            "CREATE TABLE Registro (Codigo TEXT);\n"
            "CREATE TRIGGER tr_T AFTER INSERT ON T BEGIN INSERT INTO Registro VALUES (new.Codigo); END;\n"
            "CREATE VIEW vista_T AS SELECT Codigo FROM T;\n"
            "CREATE TRIGGER tr_Registro AFTER DELETE ON Registro BEGIN DELETE FROM T WHERE Codigo = old.Codigo; END;\n"
            "INSERT INTO T (\"Nombre largo\", Codigo, Otro) VALUES ('uno', 'A1', 'x');\n"
            "INSERT INTO T (\"Nombre largo\", Codigo, Otro) VALUES ('dos', 'B2', NULL);\n"
            "INSERT INTO T (\"Nombre largo\", Codigo, Otro) VALUES ('tres', 'C3', 'z');\n"
            "DELETE FROM T WHERE Id = 3;\n"));
        conexion.close();
    }
    // Taken before the rebuild, as the expected result is worked out from what the table was.
    const auto filasAntes = filas(fichero, QStringLiteral("T"));
    const auto columnasAntes = columnas(fichero, QStringLiteral("T"));

    {
        ExclusiveAccess bd(fichero);
        // The result says whether the table was changed. VARCHAR(5) becomes VARCHAR(10) here; the
        // next call asks for 8, which is narrower than the 10 now declared, so it has to leave the
        // table alone and return false.
        QVERIFY(modEsquema::ampliarColumna(bd, QStringLiteral("T"), QStringLiteral("Codigo"), 10));
        QVERIFY(!modEsquema::ampliarColumna(bd, QStringLiteral("T"), QStringLiteral("Codigo"), 8));
        // The last argument names the column the new one goes after: "Nombre largo" is at position
        // 1, so Nuevo lands at 2.
        QVERIFY(modEsquema::anadirColumna(bd, QStringLiteral("T"), QStringLiteral("Nuevo"),
                                          QStringLiteral("VARCHAR(30)"), QStringLiteral("Nombre largo")));
        // The name differs from the column just added only in case, which SQLite ignores in names.
        // The column counts as present even though another type is asked for.
        QVERIFY(!modEsquema::anadirColumna(bd, QStringLiteral("T"), QStringLiteral("nuevo"), QStringLiteral("TEXT")));
        // A missing column, like the missing table below, is an error and not the false that means
        // "nothing to do".
        QVERIFY(
            fallaConError([&] { modEsquema::ampliarColumna(bd, QStringLiteral("T"), QStringLiteral("Falta"), 10); }));
        QVERIFY(fallaConError(
            [&] { modEsquema::ampliarColumna(bd, QStringLiteral("Falta"), QStringLiteral("Codigo"), 10); }));
    }

    // The old positions are 0 Id, 1 Nombre largo, 2 Codigo and 3 Otro. Codigo gets its new width
    // while it is still at index 2; inserting Nuevo there afterwards moves it to 3 and Otro to 4.
    QStringList esperadas = columnasAntes;
    esperadas[2].replace(QStringLiteral("VARCHAR(5)"), QStringLiteral("VARCHAR(10)"));
    esperadas.insert(2, QStringLiteral("2|Nuevo|VARCHAR(30)|0|NULL|0"));
    // A line begins with its position, a single digit in this table, which is written anew for the
    // columns that moved: "2|Codigo" becomes "3|Codigo".
    for (int i = 3; i < esperadas.size(); ++i)
        esperadas[i].replace(0, 1, QString::number(i));
    QCOMPARE(columnas(fichero, QStringLiteral("T")), esperadas);

    auto filasDespues = filas(fichero, QStringLiteral("T"));
    // take hands back the new column's value and removes it from the row in one go, so that the
    // rows left can be compared with the old ones, which had no such column.
    for (auto& fila : filasDespues)
        QCOMPARE(fila.take(QStringLiteral("Nuevo")), QStringLiteral("NULL"));
    QCOMPARE(filasDespues, filasAntes);

    // tbl_name selects the table together with its indexes and triggers, so anything extra
    // attached to T would show up as well. SQLite's default order puts capitals before small
    // letters, hence T comes first.
    const auto objetos = consultar(fichero,
                                   QStringLiteral("SELECT type, name FROM sqlite_master WHERE tbl_name = 'T' "
                                                  "ORDER BY name"));
    QStringList nombres;
    for (const auto& objeto : objetos)
        nombres.append(objeto.text(QStringLiteral("name")));
    QCOMPARE(nombres, (QStringList {QStringLiteral("T"), QStringLiteral("ix_T_Codigo"), QStringLiteral("tr_T")}));
    // The view and the other table's trigger that name the table still work on it.
    QCOMPARE(consultar(fichero, QStringLiteral("SELECT Codigo FROM vista_T")).size(), 2);

    // The deleted key 3 is not given out again, and the trigger still fires.
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    // Nombre largo is left out on purpose: it is NOT NULL, so the insert works only if the
    // column's default came through the rebuild. The number given for Codigo has ten digits, the
    // full width of the column.
    conexion.execute(QStringLiteral("INSERT INTO T (Codigo) VALUES (:Codigo)"),
                     {{QStringLiteral(":Codigo"), 1234567890}});
    // The sequence stood at 3, so the next key is 4. Had the rebuild lost it, SQLite would count
    // on from the highest key left, 2, and give out 3 again.
    QCOMPARE(conexion.lastInsertId(), 4);
    // Three rows from the setup and one from this insert. A higher number would mean that copying
    // the rows during a rebuild had fired the trigger.
    QCOMPARE(conexion.query(QStringLiteral("SELECT count(*) FROM Registro")).first().value(0).toInt(), 4);
    // Fires tr_Registro, which deletes from T by name: of the rows A1, B2 and the new one, two are
    // left.
    conexion.execute(QStringLiteral("DELETE FROM Registro WHERE Codigo = 'A1'"));
    QCOMPARE(conexion.query(QStringLiteral("SELECT count(*) FROM T")).first().value(0).toInt(), 2);
    conexion.close();
}

// Each step of the migration runs in a savepoint of the exclusive connection: a step that fails
// half-way leaves nothing of itself behind, and the steps before it stay.
void tst_Updater::puntoDeGuardado()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("t.qst"));
    QVERIFY(escribir(fichero, {}));
    ExclusiveAccess bd(fichero);
    bd.execute(QStringLiteral("CREATE TABLE T (Codigo TEXT)"));
    // Inserts through bd itself, so that the row belongs to whichever savepoint is open at the
    // time of the call.
    const auto insertar = [&](const QString& codigo) {
        bd.execute(QStringLiteral("INSERT INTO T (Codigo) VALUES (:Codigo)"), {{QStringLiteral(":Codigo"), codigo}});
    };

    bd.inSavepoint([&] { insertar(QStringLiteral("kept")); });
    // The insert succeeds before the ALTER fails on a table that does not exist, so there is
    // something to undo. The error must also come out of inSavepoint, or the caller could not
    // count the step as failed.
    QVERIFY(fallaConError([&] {
        bd.inSavepoint([&] {
            insertar(QStringLiteral("undone"));
            bd.execute(QStringLiteral("ALTER TABLE Falta ADD COLUMN x TEXT"));
        });
    }));
    // The inner error is caught while the outer savepoint is still open. Only "inner" may be
    // undone then, and the outer block goes on to its normal end with "outer" kept.
    bd.inSavepoint([&] {
        insertar(QStringLiteral("outer"));
        QVERIFY(fallaConError([&] {
            bd.inSavepoint([&] {
                insertar(QStringLiteral("inner"));
                // Thrown by hand, with no statement having failed: leaving the block by an
                // exception is what undoes the savepoint, not an error of SQLite's.
                throw platform::Error(platform::errors::DatabaseCommand, QStringLiteral("inner step refused"));
            });
        }));
    });

    QStringList codigos;
    // Read through bd, which still holds the file at this point.
    for (const auto& fila : bd.query(QStringLiteral("SELECT Codigo FROM T ORDER BY rowid")))
        codigos.append(fila.text(QStringLiteral("Codigo")));
    QCOMPARE(codigos, (QStringList {QStringLiteral("kept"), QStringLiteral("outer")}));
}

// Compares a migrated 2005 database with one that database::crearBaseDeDatos makes today. A table,
// column, index or trigger added to the new schema therefore has to be added to the migration too,
// or this test fails.
void tst_Updater::migracion_dejaElEsquemaDeUnaBaseNueva()
{
    QTemporaryDir carpeta;
    const QString antigua = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    const QString nueva = carpeta.filePath(QStringLiteral("Nueva.qst"));
    crearBaseAntigua(antigua);
    database::crearBaseDeDatos(nueva);

    QCOMPARE(migrarConAcceso(antigua), progresoDeLaMigracion());

    QCOMPARE(tablas(antigua), tablas(nueva));
    // The table's name is put in front on both sides so that a failure says which table differs.
    for (const QString& tabla : tablas(nueva))
        QCOMPARE(tabla + u':' + columnas(antigua, tabla).join(u','), tabla + u':' + columnas(nueva, tabla).join(u','));
    // Tables are left out because a table that was altered or rebuilt may be stored with a text
    // other than a new one's although its columns are the same; columnas has compared those.
    const QString otrosObjetos
        = QStringLiteral("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || sql AS o FROM "
                         "sqlite_master WHERE type IN ('index', 'trigger', 'view') ORDER BY name");
    QStringList objetosAntigua;
    QStringList objetosNueva;
    for (const auto& fila : consultar(antigua, otrosObjetos))
        objetosAntigua.append(fila.text(QStringLiteral("o")));
    for (const auto& fila : consultar(nueva, otrosObjetos))
        objetosNueva.append(fila.text(QStringLiteral("o")));
    QCOMPARE(objetosAntigua, objetosNueva);
    QCOMPARE(version(antigua), modMigracion::versionActual);
    // These two tables are new to a 2005 database and must come without rows.
    for (const QString& tabla : {QStringLiteral("Aparejadores_Proyecto"), QStringLiteral("Constructores_Proyecto")})
        QCOMPARE(filas(antigua, tabla).size(), 0);
}

void tst_Updater::migracion_conservaCadaFila()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    crearBaseAntigua(fichero);
    // Holds the old tables only, so the ones the migration creates are not looked at in the loop
    // below.
    QMap<QString, QList<QMap<QString, QString>>> antes;
    for (const QString& tabla : tablas(fichero))
        antes.insert(tabla, filas(fichero, tabla));
    auto secuenciasAntes = filas(fichero, QStringLiteral("sqlite_sequence"));
    std::sort(secuenciasAntes.begin(), secuenciasAntes.end(), porNombre);

    migrarConAcceso(fichero);

    for (auto tabla = antes.cbegin(); tabla != antes.cend(); ++tabla) {
        if (tabla.key() == u"Costes")
            continue; // edited by the update; checked on its own
        const auto despues = filas(fichero, tabla.key());
        QCOMPARE(despues.size(), tabla.value().size());
        for (qsizetype i = 0; i < despues.size(); ++i) {
            QMap<QString, QString> fila = despues.at(i);
            QMap<QString, QString> esperada = tabla.value().at(i);
            // The update sets the module in each row of Config, so the expectation is changed for
            // that one column and the rest of the row is still compared.
            if (tabla.key() == u"Config")
                esperada.insert(QStringLiteral("Modulo"), QStringLiteral("485"));
            // Columns the update adds come empty.
            for (auto it = fila.begin(); it != fila.end();) {
                // Goes through the migrated row and takes out the columns the old row did not
                // have, once they have proved to be null. erase returns the next position, so the
                // iterator is moved on by hand only for the columns that stay.
                if (esperada.contains(it.key())) {
                    ++it;
                    continue;
                }
                QCOMPARE(tabla.key() + u'.' + it.key() + u'=' + it.value(),
                         tabla.key() + u'.' + it.key() + QStringLiteral("=NULL"));
                it = fila.erase(it);
            }
            QCOMPARE(fila, esperada);
        }
    }
    auto secuencias = filas(fichero, QStringLiteral("sqlite_sequence"));
    std::sort(secuencias.begin(), secuencias.end(), porNombre);
    // The lists have the same length although the migration adds tables, because SQLite writes a
    // table's row in sqlite_sequence at its first insert and the new tables are empty.
    QCOMPARE(secuencias, secuenciasAntes);

    // A deleted project's code is not given out again.
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    conexion.execute(QStringLiteral("INSERT INTO Proyectos_A (Trabajo) VALUES (:Trabajo)"),
                     {{QStringLiteral(":Trabajo"), QStringLiteral("Después de actualizar")}});
    // An AUTOINCREMENT key is one more than the stored sequence, so 13 shows that the old sequence
    // of 12 was carried over.
    QCOMPARE(conexion.lastInsertId(), 13);
    conexion.close();
}

void tst_Updater::migracion_costesYModulo()
{
    QTemporaryDir carpeta;
    const QString fichero = carpeta.filePath(QStringLiteral("Usuarios.qst"));
    crearBaseAntigua(fichero);

    migrarConAcceso(fichero);

    // The expected list is the whole table, so a code that should have been deleted, one left with
    // its old value or one added twice makes the comparison fail.
    QCOMPARE(costes(fichero), costesActualizados);
    const auto config = filas(fichero, QStringLiteral("Config"));
    // With two rows in Config the loop shows that the update reaches more than the first of them.
    QCOMPARE(config.size(), 2);
    for (const auto& fila : config)
        QCOMPARE(fila.value(QStringLiteral("Modulo")), QStringLiteral("485"));
}

// A database that is current already is left exactly as it is: the practice's module M and
// reference costs edited since the first run stay, and the deleted codes stay deleted.
void tst_Updater::migracion_segundaEjecucion()
{
    Instalacion instalacion;
    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);
    {
        // Each of these edits contradicts what the update writes: the module is no longer 485,
        // code 2.4 has 0.95 where the update leaves 0.9, and 3.6 is gone. A migration that ran
        // again would bring at least one of them back.
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(instalacion.baseDatos()));
        conexion.execute(QStringLiteral("UPDATE Config SET Modulo = 512.5"));
        conexion.execute(QStringLiteral("UPDATE Costes SET CC = 0.95 WHERE CODIGO = '2.4'"));
        conexion.execute(QStringLiteral("DELETE FROM Costes WHERE CODIGO = '3.6'"));
        conexion.close();
    }
    const QStringList antes = volcado(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::Correcto);
    QCOMPARE(volcado(instalacion.baseDatos()), antes);
    // In a first run the fourth text would be the migration's own. Here the copy of the program
    // follows directly, so no step of the migration was announced.
    QCOMPARE(instalacion.progreso.mid(0, 4),
             (QStringList {QStringLiteral("Iniciando el proceso de actualización..."),
                           QStringLiteral("Realizando copia seguridad de la BD programa..."), cambiandoTamano,
                           QStringLiteral("Realizando copia seguridad Planora...")}));
}

// A new database is of the current version from the start: the update must leave it alone
// instead of adding the 2008 reference costs to the practice's own.
void tst_Updater::migracion_baseNuevaNoSeToca()
{
    Instalacion instalacion;
    QVERIFY(QFile::remove(instalacion.baseDatos()));
    database::crearBaseDeDatos(instalacion.baseDatos());
    // The recorded version is what marks this database as current, so the rest of the test means
    // something only if a new database carries it.
    QCOMPARE(version(instalacion.baseDatos()), modMigracion::versionActual);
    const QStringList antes = volcado(instalacion.baseDatos());

    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QCOMPARE(volcado(instalacion.baseDatos()), antes);
}

// A database migrated in part: the changes that are there already pass silently, the statements on
// a missing table fail, the rest is done, and the version stays unrecorded so that a later run
// tries again. The run ends with the failed steps instead of the success message.
void tst_Updater::migracion_cambiosYaHechosYFallos()
{
    Instalacion instalacion;
    QFile::remove(instalacion.baseDatos());
    // Each line puts something in the way of a step: A4 is gone, A2 has CLIMUN already,
    // Aparejadores_Proyecto exists and holds a row, and Costes has an entry of the practice's own
    // under a code the update also uses.
    crearBaseAntigua(instalacion.baseDatos(),
                     QStringLiteral("DROP TABLE A4;\n"
                                    "ALTER TABLE A2 ADD COLUMN CLIMUN VARCHAR(50);\n"
                                    "CREATE TABLE Aparejadores_Proyecto (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                    "PryCod INTEGER, Codigo_Apa INTEGER);\n"
                                    "INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 3);\n"
                                    "INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) "
                                    "VALUES ('3.5', 'PROPIO', 'Nave del estudio', 1, 1);\n"));
    {
        // A column declared wider than the update asks for is never narrowed.
        ExclusiveAccess bd(instalacion.baseDatos());
        // The surrounding block ends this exclusive access before the run asks for its own.
        modEsquema::ampliarColumna(bd, QStringLiteral("datosA2"), QStringLiteral("PRYNOM"), 120);
    }

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::ConFallos);
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    const QString noExiste = QStringLiteral("No existe la tabla 'A4'");
    // Four statements work on A4, and each is reported with its own line. arg replaces all the
    // places marked %1 at once, so the one text serves the four of them.
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("PlanoraBrenix se ha actualizado, pero no se han podido realizar los siguientes cambios "
                            "en la base de datos del programa:\n"
                            "Línea 290: %1\nLínea 300: %1\nLínea 310: %1\nLínea 740: %1\n"
                            "Por favor, póngase en contacto con el Soporte Técnico del programa")
                 .arg(noExiste));
    // The last text is empty because the label is cleared at the end even when steps have failed.
    QCOMPARE(instalacion.progreso.last(), QString());
    QCOMPARE(version(instalacion.baseDatos()), 0);
    QVERIFY(columnas(instalacion.baseDatos(), QStringLiteral("datosA2"))
                .contains(QStringLiteral("2|PRYNOM|VARCHAR(120)|0|NULL|0")));
    // The row shows that the existing table was kept and not created anew over the old one.
    QCOMPARE(filas(instalacion.baseDatos(), QStringLiteral("Aparejadores_Proyecto")).size(), 1);
    const auto propio
        = consultar(instalacion.baseDatos(), QStringLiteral("SELECT TIPO FROM Costes WHERE CODIGO = '3.5'"));
    // One row, still of type PROPIO: the update neither added its own 3.5 beside it nor wrote over
    // it.
    QCOMPARE(propio.size(), 1);
    QCOMPARE(propio.first().text(QStringLiteral("TIPO")), QStringLiteral("PROPIO"));
    // Failed steps in the database do not keep the program's files from being replaced.
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
}

void tst_Updater::actualizar_completa()
{
    Instalacion instalacion;
    // Kept to prove further down that the database file did change; the copy is compared by
    // content instead.
    const QByteArray baseAntigua = leer(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::Correcto);
    QCOMPARE(resultado.mensaje.text, QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008"));
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Información"));
    QCOMPARE(resultado.mensaje.icon, Icon::Information);
    // The order is part of the test: the database is copied before it is migrated, the old program
    // is copied before the new files go in, and the empty text at the end clears the label.
    const QStringList progreso
        = QStringList {QStringLiteral("Iniciando el proceso de actualización..."),
                       QStringLiteral("Realizando copia seguridad de la BD programa..."), cambiandoTamano}
        + progresoDeLaMigracion() + QStringList {QStringLiteral("Realizando copia seguridad Planora...")}
        + progresoDeLosFicheros() + QStringList {QString()};
    QCOMPARE(instalacion.progreso, progreso);

    QCOMPARE(version(instalacion.baseDatos()), modMigracion::versionActual);
    // The copy is the database as it was, made under the same lock as the migration.
    const QString copiaBase = instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"));
    QCOMPARE(version(copiaBase), 0);
    const QString referencia = instalacion.datos.filePath(QStringLiteral("referencia.qst"));
    crearBaseAntigua(referencia);
    // Compared as content and not as bytes, since two SQLite files with the same content need not
    // be laid out alike. The reference is made afresh from the 2005 script.
    QCOMPARE(volcado(copiaBase), volcado(referencia));
    QVERIFY(baseAntigua != leer(instalacion.baseDatos()));

    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008"))), QByteArray("programa 2005"));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    // Replacing the file must not lose the execute bit, or the practice could not start the new
    // program.
    QVERIFY(QFileInfo(instalacion.en(nombrePrograma)).permissions() & QFileDevice::ExeOwner);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    // The association's documents go only where the installation lacks them: the practice may
    // have put newer ones in place.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/Incompatibilidades.pdf"))), QByteArray("documento 2005"));
    for (const QString& documento : documentos.mid(1))
        QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/") + documento)), "nuevo " + documento.toUtf8());
    // Nothing temporary is left beside the replaced files.
    QDirIterator ficheros(instalacion.carpeta(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Names that begin with a point are hidden files, which the iterator shows only because
    // QDir::Hidden is given.
    QStringList ocultos;
    while (ficheros.hasNext()) {
        ficheros.next();
        if (ficheros.fileName().startsWith(u'.'))
            ocultos.append(ficheros.filePath());
    }
    QCOMPARE(ocultos, QStringList());
}

// Copies of the old version left by an earlier run are the only ones there may be: a later run
// keeps them and makes its own beside them.
void tst_Updater::actualizar_conservaCopiasAnteriores()
{
    Instalacion instalacion;
    QVERIFY(escribir(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst")), "copia de la base de 2005"));
    QVERIFY(escribir(instalacion.en(QStringLiteral("Logs/Planora_2008")), "copia del programa de 2005"));

    // The copies under the plain names exist already, so the first run takes the number 2 and the
    // second the number 3. The second run starts from a migrated database and the 2008 program,
    // and that is what its copies hold.
    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);
    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))), QByteArray("copia de la base de 2005"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008"))), QByteArray("copia del programa de 2005"));
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008_2.qst"))), 0);
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008_3.qst"))), modMigracion::versionActual);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008_2"))), QByteArray("programa 2005"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008_3"))), QByteArray("programa 2008"));
}

void tst_Updater::actualizar_terminaSinCambiarNada_data()
{
    // mensaje is the exact text for the early ends and a regular expression for Fin::Error.
    // progreso holds the last texts shown, and migrada tells whether the database had been brought
    // up to date before the run stopped.
    QTest::addColumn<int>("preparacion");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QStringList>("progreso");
    QTest::addColumn<bool>("migrada");

    const QString sinIni = QStringLiteral("No se ha encontrado el fichero 'inicio.ini' necesario para poder actualizar "
                                          "el programa.\nPor favor, inténtelo de nuevo. En caso de obtener el mismo "
                                          "resultado póngase en contacto con el Soporte Técnico del programa");
    const QString sinBase = QStringLiteral("No se ha podido localizar la base de datos del programa en la ruta "
                                           "indicada.\nPor favor, inténtelo de nuevo. En caso de obtener el mismo "
                                           "resultado póngase en contacto con el Soporte Técnico del programa");
    const QStringList iniciando {QStringLiteral("Iniciando el proceso de actualización...")};
    // An error clears the label, hence the empty text at the end. The ends with a warning do not,
    // so their last text is the opening one.
    const QStringList copiando
        = iniciando + QStringList {QStringLiteral("Realizando copia seguridad de la BD programa..."), QString()};
    const int aviso = int(Fin::SinBaseDatos);
    const int error = int(Fin::Error);

    QTest::newRow("no inicio.ini: the label is not touched")
        << int(SinIni) << int(Fin::SinIni) << sinIni << QStringList() << false;
    QTest::newRow("inicio.ini without the database folder")
        << int(IniSinRuta) << aviso << sinBase << iniciando << false;
    QTest::newRow("empty folder, a database in the working folder")
        << int(RutaVacia) << aviso << sinBase << iniciando << false;
    QTest::newRow("relative folder naming the database from the working folder")
        << int(RutaRelativa) << aviso << sinBase << iniciando << false;
    QTest::newRow("folder without its closing separator")
        << int(RutaSinSeparador) << aviso << sinBase << iniciando << false;
    QTest::newRow("no database in the folder") << int(SinBaseDatos) << aviso << sinBase << iniciando << false;
    // From here on part of the message comes from the system or from SQLite. The pattern fixes the
    // opening words, the line at the end and, where it matters, a word in between.
    QTest::newRow("no Logs folder: the copy fails")
        << int(SinLogs) << error << "^Ha ocurrido el siguiente error: .*Logs.* \\(Línea: 140\\)$" << copiando << false;
    QTest::newRow("database held by another connection")
        << int(BaseBloqueada) << error << "^Ha ocurrido el siguiente error: .* \\(Línea: 200\\)$" << copiando << false;
    QTest::newRow("a text file under the database's name")
        << int(NoEsBaseDatos) << error << "^Ha ocurrido el siguiente error: .* \\(Línea: 200\\)$" << copiando << false;
    QTest::newRow("an empty file under the database's name")
        << int(FicheroVacio) << error
        << "^Ha ocurrido el siguiente error: .*no es una base de datos.* \\(Línea: 200\\)$" << copiando << false;
    QTest::newRow("a damaged database is neither copied nor migrated")
        << int(BaseDanada) << error
        << "^Ha ocurrido el siguiente error: La base de datos .* está dañada.* \\(Línea: 140\\)$" << copiando << false;
    // The single row that expects a migrated database: the files are replaced after the migration
    // is complete, and a failure there does not take it back.
    QTest::newRow("the program file cannot be replaced, after the migration")
        << int(ProgramaNoSustituible) << error << "^Ha ocurrido el siguiente error: .* \\(Línea: 1540\\)$"
        << QStringList {QStringLiteral("Actualizando Planora..."), QString()} << true;
}

// Each way the run ends early: its message, the progress texts it showed (for the later failures
// the last ones), and the database untouched to the byte when nothing ran on it.
void tst_Updater::actualizar_terminaSinCambiarNada()
{
    QFETCH(int, preparacion);
    QFETCH(int, fin);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, progreso);
    QFETCH(bool, migrada);

    Instalacion instalacion;
    const QString ruta = QStringLiteral("[BD]\nruta=%1\n");
    // The working folder belongs to the whole process, so it is put back right after the run,
    // before a failing check can leave the function.
    const QString anterior = QDir::currentPath();
    // Optional, because only one case needs a second connection. The transaction is declared after
    // the connection it uses and is therefore destroyed before it.
    std::optional<Connection> otra;
    std::optional<platform::db::Transaction> transaccion;
    switch (Preparacion(preparacion)) {
    case SinIni:
        QVERIFY(QFile::remove(instalacion.programa.iniPath()));
        break;
    case IniSinRuta:
        QVERIFY(instalacion.programa.writeIni("[Opciones]\ninicio=1\n[BD]\nruta_instalacion=/\n"));
        break;
    // The process works in the database's own folder here, so a bare "Usuarios.qst" would be found
    // there. The run has to refuse an empty folder and not fall back on the working one.
    case RutaVacia:
        QVERIFY(instalacion.programa.writeIni(ruta.arg(QString()).toUtf8()));
        QDir::setCurrent(instalacion.datos.path());
        break;
    case RutaRelativa:
        // With a database folder /tmp/abc the ini gets "abc/" and the process works one level
        // above, so the relative path does lead to the database. It must be refused all the same,
        // as its meaning would change with the folder the updater is started from.
        QVERIFY(instalacion.programa.writeIni(ruta.arg(QDir(instalacion.datos.path()).dirName() + u'/').toUtf8()));
        QDir::setCurrent(instalacion.datos.path() + QStringLiteral("/.."));
        break;
    case RutaSinSeparador:
        QVERIFY(instalacion.programa.writeIni(ruta.arg(instalacion.datos.path()).toUtf8()));
        break;
    case SinBaseDatos:
        QVERIFY(QFile::rename(instalacion.baseDatos(), instalacion.baseDatos() + QStringLiteral(".otra")));
        break;
    case SinLogs:
        QVERIFY(QDir(instalacion.en(QStringLiteral("Logs"))).removeRecursively());
        break;
    case BaseBloqueada:
        otra.emplace();
        otra->open(platform::db::connectionStringFor(instalacion.baseDatos()));
        transaccion.emplace(*otra);
        // Changes no value, but an UPDATE inside a transaction takes SQLite's write lock, which
        // stays until transaccion ends.
        otra->execute(QStringLiteral("UPDATE Config SET IVA = IVA"));
        break;
    case NoEsBaseDatos:
        // Thirty bytes repeated 200 times make 6000, well beyond the header of a SQLite file, so
        // it is refused for what it contains and not for being short.
        QVERIFY(escribir(instalacion.baseDatos(), QByteArray("Esto no es una base de datos.\n").repeated(200)));
        break;
    case FicheroVacio:
        // SQLite itself would open a file of no bytes as an empty database, so the run has to
        // notice this case on its own. The pattern in the data row looks for the words that say
        // so.
        QVERIFY(escribir(instalacion.baseDatos(), QByteArray()));
        break;
    case BaseDanada: {
        // The damage goes into a table of its own, made just for this. The connection is closed
        // before damageTable works on the file.
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(instalacion.baseDatos()));
        conexion.executeScript(QStringLiteral("CREATE TABLE Notas (Texto TEXT); INSERT INTO Notas VALUES ('a'); "
                                              "INSERT INTO Notas VALUES ('b');"));
        conexion.close();
        QVERIFY(testsupport::damageTable(instalacion.baseDatos(), QStringLiteral("Notas")));
        break;
    }
    case ProgramaNoSustituible:
        // A folder under the program's name cannot be replaced by a file.
        QVERIFY(QFile::remove(instalacion.en(nombrePrograma)));
        QVERIFY(QDir(instalacion.carpeta()).mkdir(nombrePrograma));
        break;
    }
    // Read after the preparation, since several cases replace the database themselves. Where the
    // file was moved away both readings are empty and still compare equal.
    const QByteArray base = leer(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();
    QDir::setCurrent(anterior);
    // Ends the other connection's transaction before the file is compared with what it was.
    transaccion.reset();

    QCOMPARE(int(resultado.fin), fin);
    if (resultado.fin == Fin::Error) {
        QVERIFY2(QRegularExpression(mensaje).match(resultado.mensaje.text).hasMatch(),
                 qPrintable(resultado.mensaje.text));
        QCOMPARE(resultado.mensaje.title, QStringLiteral("Error"));
        QCOMPARE(resultado.mensaje.icon, Icon::Critical);
    } else {
        QCOMPARE(resultado.mensaje.text, mensaje);
        QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
        QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    }
    // Compares the end of the list only, as many texts as the row gives: for a program that cannot
    // be replaced, the last two of a long run.
    QCOMPARE(instalacion.progreso.mid(instalacion.progreso.size() - progreso.size()), progreso);
    if (migrada) {
        QCOMPARE(version(instalacion.baseDatos()), modMigracion::versionActual);
        // The checks below are about an untouched installation and do not hold once the migration
        // has been done.
        return;
    }
    QCOMPARE(leer(instalacion.baseDatos()), base);
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
}

void tst_Updater::actualizar_faltaUnFichero()
{
    Instalacion instalacion;
    // The manifest still lists the document, so the run can find the gap before it needs the file.
    QVERIFY(QFile::remove(instalacion.nuevo(QStringLiteral("LC_DireccionObra.pdf"))));

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::FaltaFichero);
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("No se ha podido localizar el fichero LC_DireccionObra.pdf en los "
                            "ficheros extraídos.\nPor favor, inténtelo de nuevo para "
                            "actualizar correctamente el programa"));
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    // The update set is checked before anything is changed.
    QCOMPARE(instalacion.progreso, QStringList {QStringLiteral("Iniciando el proceso de actualización...")});
    QCOMPARE(version(instalacion.baseDatos()), 0);
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    // Four documents stand before the missing one in the list. None of them may have been copied,
    // which shows that the set was checked as a whole first.
    for (const QString& documento : documentos) {
        const QString destino = instalacion.en(QStringLiteral("Documentos/") + documento);
        if (documento == QStringLiteral("Incompatibilidades.pdf"))
            QCOMPARE(leer(destino), QByteArray("documento 2005"));
        else
            QVERIFY2(!QFileInfo::exists(destino), qPrintable(destino));
    }
}

void tst_Updater::conjunto_rechazado_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<bool>("alterado");

    // alterado chooses between two ends: NoCoincide when a file's content is not what the manifest
    // says, FaltaFichero when a file is missing or not listed. A manifest that cannot be read
    // counts as missing, so it is the manifest's own name that the message gives.
    QTest::newRow("no manifest") << "sin manifiesto" << modManifiesto::nombreFichero << false;
    QTest::newRow("manifest naming a file outside the set") << "fuera" << modManifiesto::nombreFichero << false;
    QTest::newRow("manifest with a malformed line") << "mal formado" << modManifiesto::nombreFichero << false;
    QTest::newRow("program not listed") << "sin programa" << nombrePrograma << false;
    QTest::newRow("empty document not listed") << "sin Vacio.rtf" << QStringLiteral("Vacio.rtf") << false;
    // "programa 2009" has the same 13 bytes in length as the listed "programa 2008", so the size
    // cannot give the change away and the hash has to.
    QTest::newRow("program altered, same size") << "programa alterado" << nombrePrograma << true;
    QTest::newRow("document truncated") << "documento cortado" << QStringLiteral("LC_DireccionObra.pdf") << true;
    // Notas.txt is no file the program knows. Being listed is enough for it to be required and
    // checked.
    QTest::newRow("listed extra file missing") << "extra ausente" << QStringLiteral("Notas.txt") << false;
    QTest::newRow("listed extra file altered") << "extra alterado" << QStringLiteral("Notas.txt") << true;
    QTest::newRow("updater altered") << "actualizador alterado" << QStringLiteral("Planora_2") << true;
}

// A missing, altered or unlisted file of the update set stops the run with that file's message
// before the database, its copy or any installed file is touched.
void tst_Updater::conjunto_rechazado()
{
    QFETCH(QString, cambio);
    QFETCH(QString, fichero);
    QFETCH(bool, alterado);

    Instalacion instalacion;
    const QStringList todos = QStringList {nombrePrograma, QStringLiteral("Vacio.rtf")} + documentos;
    const QString manifiesto = instalacion.nuevo(modManifiesto::nombreFichero);
    if (cambio == QStringLiteral("sin manifiesto")) {
        QVERIFY(QFile::remove(manifiesto));
    } else if (cambio == QStringLiteral("fuera")) {
        // The line is well formed, with 64 hexadecimal digits and a size, so the only reason to
        // refuse it is a name that leads out of the folder.
        QVERIFY(escribir(manifiesto, leer(manifiesto) + QByteArray(64, 'a') + " 4 ../inicio.ini\n"));
    } else if (cambio == QStringLiteral("mal formado")) {
        QVERIFY(escribir(manifiesto, leer(manifiesto) + "Planora 12\n"));
    } else if (cambio == QStringLiteral("sin programa")) {
        // The program is the first name in the list. Its file stays in the set, so what is missing
        // is its entry alone.
        instalacion.escribirManifiesto(todos.mid(1));
    } else if (cambio == QStringLiteral("sin Vacio.rtf")) {
        QStringList sinVacio = todos;
        sinVacio.removeAt(1);
        instalacion.escribirManifiesto(sinVacio);
    } else if (cambio == QStringLiteral("programa alterado")) {
        QVERIFY(escribir(instalacion.nuevo(nombrePrograma), "programa 2009", ejecutable));
    } else if (cambio == QStringLiteral("documento cortado")) {
        QVERIFY(escribir(instalacion.nuevo(fichero), "nuevo"));
    } else if (cambio == QStringLiteral("extra ausente")) {
        // The file has to exist while the manifest is written, because describir reads it; it is
        // removed afterwards.
        QVERIFY(escribir(instalacion.nuevo(fichero), "notas"));
        instalacion.escribirManifiesto(todos + QStringList {fichero});
        QVERIFY(QFile::remove(instalacion.nuevo(fichero)));
    } else if (cambio == QStringLiteral("extra alterado")) {
        QVERIFY(escribir(instalacion.nuevo(fichero), "notas"));
        instalacion.escribirManifiesto(todos + QStringList {fichero});
        // Again the same length, with one letter in another case.
        QVERIFY(escribir(instalacion.nuevo(fichero), "notaS"));
    } else if (cambio == QStringLiteral("actualizador alterado")) {
        QVERIFY(escribir(instalacion.nuevo(fichero), "actualizador", ejecutable));
        instalacion.escribirManifiesto(todos + QStringList {fichero});
        QVERIFY(escribir(instalacion.nuevo(fichero), "actualizadoR", ejecutable));
    }
    // Taken just before the run, for the check that not a byte of the database changes.
    const QByteArray base = leer(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();

    if (alterado) {
        QCOMPARE(resultado.fin, Fin::NoCoincide);
        QCOMPARE(resultado.mensaje.text,
                 QStringLiteral("El fichero %1 de los ficheros extraídos no coincide con el que describe el manifiesto "
                                "de la actualización (manifiesto.sha256): está dañado o ha sido modificado. No se ha "
                                "cambiado nada.\nPor favor, vuelva a extraer los ficheros de la actualización e "
                                "inténtelo de nuevo")
                     .arg(fichero));
    } else {
        QCOMPARE(resultado.fin, Fin::FaltaFichero);
        QCOMPARE(resultado.mensaje.text,
                 QStringLiteral("No se ha podido localizar el fichero %1 en los ficheros extraídos.\nPor favor, "
                                "inténtelo de nuevo para actualizar correctamente el programa")
                     .arg(fichero));
    }
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(leer(instalacion.baseDatos()), base);
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    // The fixture has no Vacio.rtf in Contratos, so finding one there would mean that the
    // replacement of files had begun.
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))));
}

// The association's documents may be left out of an update set: the installed ones stay as they
// were and the closing message names them.
void tst_Updater::conjunto_sinDocumentosDelColegio()
{
    Instalacion instalacion;
    for (const QString& documento : documentos)
        QVERIFY(QFile::remove(instalacion.nuevo(documento)));
    // The documents are absent from the folder and from the manifest alike. Had they stayed
    // listed, the run would have stopped at the first gap, as in actualizar_faltaUnFichero.
    instalacion.escribirManifiesto({nombrePrograma, QStringLiteral("Vacio.rtf")});

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::Correcto);
    // The message names the documents in the order of documentos, the installed
    // Incompatibilidades.pdf among them: it tells what the set lacked, not what the installation
    // lacks.
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008\n\nLa actualización no "
                            "incluía estos documentos, que se han dejado como estaban: ")
                 + documentos.join(QStringLiteral(", ")) + u'.');
    QCOMPARE(version(instalacion.baseDatos()), modMigracion::versionActual);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/Incompatibilidades.pdf"))), QByteArray("documento 2005"));
    // The installation did not have this one either, so nothing may appear under its name.
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Documentos/LC_Anteproyecto.pdf"))));
    QVERIFY(!instalacion.progreso.contains(QStringLiteral("Actualizando LC_Anteproyecto.pdf...")));
}

// A database of the earlier Windows program is named as such; nothing is copied or changed.
void tst_Updater::conjunto_baseDeWindows()
{
    Instalacion instalacion;
    // Only the opening of such a file followed by zeros, so the run has to recognise the format
    // from its first bytes.
    const QByteArray jet = QByteArray::fromHex("00010000") + "Standard Jet DB" + QByteArray(4096, '\0');
    QVERIFY(escribir(instalacion.baseDatos(), jet));

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::BaseDeWindows);
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("La base de datos de la ruta indicada es de la versión para Windows del programa, que "
                            "esta versión no puede leer. No se ha modificado nada."));
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(leer(instalacion.baseDatos()), jet);
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
}

// Runs a command to its end; its standard error on failure.
QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    // The limit is five minutes. A program that could not be started makes waitForFinished fail as
    // well, in which case the error text after the name is empty.
    if (!proceso.waitForFinished(300000) || proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(programa, QString::fromLocal8Bit(proceso.readAllStandardError()));
    return {};
}

// The package as a practice receives it: its update set, run through the updater's window over an
// installation of the 2005 version, brings the database to the current schema, replaces the
// program and the empty document and names the documents the set does not include.
void tst_Updater::paquete_actualizaUnaInstalacionAntigua()
{
    QTemporaryDir salida;
    // The second argument sends the package to a temporary folder, so the build folder under test
    // stays as it is.
    QCOMPARE(ejecutar(QStringLiteral(PLANORA_SOURCE_DIR "/scripts/paquete"),
                      {QStringLiteral(PLANORA_BUILD_DIR), salida.path()}),
             QString());
    const QStringList paquetes = QDir(salida.path()).entryList({QStringLiteral("Planora-*-linux-x86_64.tar.gz")});
    // The name contains the version, so it is found by pattern. Exactly one match makes first()
    // below the right one.
    QCOMPARE(paquetes.size(), 1);
    QCOMPARE(ejecutar(QStringLiteral("tar"),
                      {QStringLiteral("-xzf"), salida.filePath(paquetes.first()), QStringLiteral("-C"), salida.path()}),
             QString());
    // The archive unpacks into a folder named like itself without the seven characters of
    // ".tar.gz".
    QString raiz = paquetes.first();
    raiz.chop(int(qstrlen(".tar.gz")));
    const QDir paquete(salida.filePath(raiz));
    for (const QString& fichero :
         {QStringLiteral("Planora/Planora"), QStringLiteral("Planora/Planora_2"), QStringLiteral("Planora/inicio.ini"),
          QStringLiteral("Planora/ayuda.pdf"), QStringLiteral("Planora/Contratos/Vacio.rtf"),
          QStringLiteral("Planora/Contratos/Nota_encargo.doc"),
          QStringLiteral("Planora/Contratos/Trabajos_especiales.doc"), QStringLiteral("Servidor/Usuarios.qst"),
          QStringLiteral("Actualizacion/Planora_2"), QStringLiteral("Actualizacion/manifiesto.sha256")})
        QVERIFY2(QFileInfo(paquete.filePath(fichero)).isFile(), qPrintable(fichero));
    // Only checks that there are templates at all, so adding or renaming one needs no change here.
    QVERIFY(QDir(paquete.filePath(QStringLiteral("Planora/Excel"))).entryList(QDir::Files).size() > 0);
    QCOMPARE(version(paquete.filePath(QStringLiteral("Servidor/Usuarios.qst"))), modMigracion::versionActual);

    // The old installation: the 2005 database, an old program, and none of the new files.
    Instalacion instalacion;
    const QString actualizacion = paquete.filePath(QStringLiteral("Actualizacion"));
    const auto manifiesto = modManifiesto::leer(actualizacion);
    QVERIFY(manifiesto);
    QStringList incluidos;
    for (const auto& entrada : *manifiesto)
        incluidos.append(entrada.nombre);
    QVERIFY(incluidos.contains(nombrePrograma));
    QVERIFY(incluidos.contains(QStringLiteral("Vacio.rtf")));
    // A build may or may not include the association's documents, so the expected message is
    // worked out from the manifest and not fixed.
    QStringList noIncluidos;
    for (const QString& documento : documentos) {
        if (!incluidos.contains(documento))
            noIncluidos.append(documento);
    }

    // Made before the window, so that the dialogs the window opens are answered from the script
    // below.
    testsupport::ScopedDialogs dialogos;
    frmPrincipal ventana(actualizacion);
    ventana.show();
    // The answers are queued before the click because mouseClick returns only when the button's
    // handler, dialogs included, has finished.
    dialogos->expectFolder(QDir::cleanPath(instalacion.carpeta()));
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar")), Qt::LeftButton);
    dialogos->expectMessage(Button::Ok, QStringLiteral("compruebe que el programa PlanoraBrenix está cerrado"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("se ha actualizado correctamente"));
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Actualizar")), Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());

    QString esperado = QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008");
    if (!noIncluidos.isEmpty()) {
        esperado += QStringLiteral("\n\nLa actualización no incluía estos documentos, que se han dejado como "
                                   "estaban: ")
            + noIncluidos.join(QStringLiteral(", ")) + u'.';
    }
    // expectMessage was given a fragment. The whole text, with the names of the documents left
    // out, is compared here.
    QCOMPARE(dialogos->shown().last().text, esperado);

    const QString nueva = instalacion.datos.filePath(QStringLiteral("Nueva.qst"));
    database::crearBaseDeDatos(nueva);
    QCOMPARE(tablas(instalacion.baseDatos()), tablas(nueva));
    for (const QString& tabla : tablas(nueva)) {
        QCOMPARE(tabla + u':' + columnas(instalacion.baseDatos(), tabla).join(u','),
                 tabla + u':' + columnas(nueva, tabla).join(u','));
    }
    QCOMPARE(version(instalacion.baseDatos()), modMigracion::versionActual);
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))), 0);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008"))), QByteArray("programa 2005"));
    // The expected file comes from the package's program folder and not from its update set, which
    // also shows that the two hold the same program.
    QCOMPARE(leer(instalacion.en(nombrePrograma)), leer(paquete.filePath(QStringLiteral("Planora/Planora"))));
    QVERIFY(QFileInfo(instalacion.en(nombrePrograma)).permissions() & QFileDevice::ExeOwner);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))),
             leer(paquete.filePath(QStringLiteral("Planora/Contratos/Vacio.rtf"))));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/Incompatibilidades.pdf"))),
             incluidos.contains(QStringLiteral("Incompatibilidades.pdf"))
                 ? leer(paquete.filePath(QStringLiteral("Actualizacion/Incompatibilidades.pdf")))
                 : QByteArray("documento 2005"));
}

// Two packages of different versions, made by scripts/paquete, update one installation in turn:
// the program's own files are replaced and the old ones kept in "Logs" (the second run beside the
// first run's copies), the templates go only where the installation lacks them, and the updater
// that may be running from the installation keeps the file it runs from.
void tst_Updater::paquete_dosVersionesSobreUnaInstalacion()
{
    // Stand-ins for the two programs, different in each version.
    const ConstruccionDePrueba version10(QStringLiteral("1.0"), QStringLiteral("/bin/true"),
                                         QStringLiteral("/bin/false"));
    // The same two system programs the other way round: each installed program then differs from
    // one version to the next without anything being compiled.
    const ConstruccionDePrueba version11(QStringLiteral("1.1"), QStringLiteral("/bin/false"),
                                         QStringLiteral("/bin/true"));
    QTemporaryDir desempaquetado;
    QStringList conjuntos;
    for (const auto* construccion : {&version10, &version11}) {
        // The version is read from the build folder, as the script does, and trimmed of its line
        // end.
        const QString version = QString::fromUtf8(leer(construccion->en(QStringLiteral("VERSION")))).trimmed();
        // The package goes into the build folder unless told otherwise.
        QCOMPARE(ejecutar(QStringLiteral(PLANORA_SOURCE_DIR "/scripts/paquete"), {construccion->path()}), QString());
        const QString nombre = QStringLiteral("Planora-%1-linux-x86_64").arg(version);
        const QString paquete = construccion->en(nombre + QStringLiteral(".tar.gz"));
        QVERIFY2(QFileInfo(paquete).isFile(), qPrintable(paquete));
        // The source folder must not receive a package when no target is given.
        QVERIFY(!QFileInfo::exists(QStringLiteral(PLANORA_SOURCE_DIR "/") + nombre + QStringLiteral(".tar.gz")));
        QCOMPARE(ejecutar(QStringLiteral("tar"),
                          {QStringLiteral("-xzf"), paquete, QStringLiteral("-C"), desempaquetado.path()}),
                 QString());
        const QString conjunto = desempaquetado.filePath(nombre + QStringLiteral("/Actualizacion"));
        const QByteArray manifiesto = leer(conjunto + u'/' + modManifiesto::nombreFichero);
        // The manifest's first line is a comment with the version, which interpretar has to skip;
        // manifiesto_interpretar covers the reading.
        QVERIFY2(manifiesto.startsWith("# Planora " + version.toUtf8() + '\n'), manifiesto.constData());
        conjuntos.append(conjunto);
    }
    const QString conjunto10 = conjuntos.at(0);
    const QString conjunto11 = conjuntos.at(1);

    // The program's own files: where each goes, and its copies in "Logs" after the first and the second run.
    struct Sustituido
    {
        // The name in the manifest and the update set, which has no folder part.
        QString nombre;
        // The place below the program folder, which may be a sub-folder: Vacio.rtf goes to
        // Contratos.
        QString destino;
        // The year goes before the extension, so ayuda.pdf is kept as ayuda_2008.pdf; a name
        // without an extension gets it at the end.
        QString copia;
        // The plain name is taken by the first run's copy, so this one gets the next number, as in
        // ayuda_2008_2.pdf.
        QString segundaCopia;
    };
    const QList<Sustituido> sustituidos {
        {nombrePrograma, nombrePrograma, QStringLiteral("Logs/Planora_2008"), QStringLiteral("Logs/Planora_2008_2")},
        {QStringLiteral("Planora_2"), QStringLiteral("Planora_2"), QStringLiteral("Logs/Planora_2_2008"),
         QStringLiteral("Logs/Planora_2_2008_2")},
        {QStringLiteral("ayuda.pdf"), QStringLiteral("ayuda.pdf"), QStringLiteral("Logs/ayuda_2008.pdf"),
         QStringLiteral("Logs/ayuda_2008_2.pdf")},
        {QStringLiteral("Vacio.rtf"), QStringLiteral("Contratos/Vacio.rtf"), QStringLiteral("Logs/Vacio_2008.rtf"),
         QStringLiteral("Logs/Vacio_2008_2.rtf")},
    };
    const QStringList plantillas {QStringLiteral("Nota_encargo.doc"), QStringLiteral("Tiempo_retribuido.doc"),
                                  QStringLiteral("Plantilla_ListadoClientes.xlsx")};
    const auto manifiesto = modManifiesto::leer(conjunto10);
    QVERIFY(manifiesto);
    QStringList nombres;
    for (const auto& entrada : *manifiesto)
        nombres.append(entrada.nombre);
    // The manifest must list exactly these seven files. Both lists are sorted because the order of
    // the entries is not part of the test.
    QStringList esperados = plantillas;
    for (const Sustituido& fichero : sustituidos)
        esperados.append(fichero.nombre);
    nombres.sort();
    esperados.sort();
    QCOMPARE(nombres, esperados);

    // An installation of the 2005 version with its own copies of the program's files, a contract
    // template the practice has edited and no "Excel" folder.
    Instalacion instalacion;
    QVERIFY(escribir(instalacion.en(QStringLiteral("Planora_2")), "actualizador 2005", ejecutable));
    QVERIFY(escribir(instalacion.en(QStringLiteral("ayuda.pdf")), "guía 2005"));
    QVERIFY(escribir(instalacion.en(QStringLiteral("Contratos/Vacio.rtf")), "{\\rtf1 vacío 2005}"));
    QVERIFY(escribir(instalacion.en(QStringLiteral("Contratos/Nota_encargo.doc")), "nota del estudio"));
    QVERIFY(QDir(instalacion.en(QStringLiteral("Excel"))).removeRecursively());
    // The contents are read now because the run replaces the files, and the copies in "Logs" are
    // compared with these.
    QMap<QString, QByteArray> antes;
    for (const Sustituido& fichero : sustituidos)
        antes.insert(fichero.nombre, leer(instalacion.en(fichero.destino)));
    // The updater as it would be running from the installation: open, at its inode.
    QFile actualizadorEnUso(instalacion.en(QStringLiteral("Planora_2")));
    // The open handle stays with the file it was opened on, whatever happens later to the name.
    // That is the position of a program running from this path.
    QVERIFY(actualizadorEnUso.open(QIODevice::ReadOnly));
    struct stat enUso
    {
    };
    QCOMPARE(::fstat(actualizadorEnUso.handle(), &enUso), 0);

    QCOMPARE(instalacion.actualizar(conjunto10).mensaje.text,
             QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008\n\nLa actualización no "
                            "incluía estos documentos, que se han dejado como estaban: ")
                 + documentos.join(QStringLiteral(", ")) + u'.');
    // After the first run each file is the one from the 1.0 set, and its copy is what the
    // installation had before.
    for (const Sustituido& fichero : sustituidos) {
        QCOMPARE(leer(instalacion.en(fichero.destino)), leer(conjunto10 + u'/' + fichero.nombre));
        QCOMPARE(leer(instalacion.en(fichero.copia)), antes.value(fichero.nombre));
    }
    QVERIFY(QFileInfo(instalacion.en(QStringLiteral("Planora_2"))).permissions() & QFileDevice::ExeOwner);
    struct stat instalado
    {
    };
    QCOMPARE(::stat(QFile::encodeName(instalacion.en(QStringLiteral("Planora_2"))).constData(), &instalado), 0);
    // Another inode means that a new file was put in the old one's place. Writing into the
    // existing file would have kept the inode and changed the program under the running process.
    QVERIFY(instalado.st_ino != enUso.st_ino);
    // Read only now, through the handle opened before the run: the old content is still whole.
    QCOMPARE(actualizadorEnUso.readAll(), QByteArray("actualizador 2005"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Nota_encargo.doc"))), QByteArray("nota del estudio"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Tiempo_retribuido.doc"))), QByteArray("tiempo 1.0"));
    // The "Excel" folder was removed above, so the run had to create it before it could put the
    // template there.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Excel/Plantilla_ListadoClientes.xlsx"))), QByteArray("clientes 1.0"));
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))), 0);

    // The practice edits a template that the first run installed; then the second version comes.
    QVERIFY(escribir(instalacion.en(QStringLiteral("Contratos/Tiempo_retribuido.doc")), "tiempo del estudio"));
    QCOMPARE(instalacion.actualizar(conjunto11).fin, Fin::Correcto);
    // The first copies still hold the 2005 files, and the second ones hold what the first package
    // had installed.
    for (const Sustituido& fichero : sustituidos) {
        QCOMPARE(leer(instalacion.en(fichero.destino)), leer(conjunto11 + u'/' + fichero.nombre));
        QCOMPARE(leer(instalacion.en(fichero.copia)), antes.value(fichero.nombre));
        QCOMPARE(leer(instalacion.en(fichero.segundaCopia)), leer(conjunto10 + u'/' + fichero.nombre));
    }
    QCOMPARE(leer(instalacion.en(QStringLiteral("ayuda.pdf"))), QByteArray("guía 1.1"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Nota_encargo.doc"))), QByteArray("nota del estudio"));
    // A template counts as present whoever put it there, so the one that the first run installed
    // and the practice then edited is kept.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Tiempo_retribuido.doc"))), QByteArray("tiempo del estudio"));
    // Still the 1.0 text although nobody edited it: the updater goes by whether the template
    // exists and does not compare its content.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Excel/Plantilla_ListadoClientes.xlsx"))), QByteArray("clientes 1.0"));
    // The second run found a database that was already migrated, and that is what it copied.
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008_2.qst"))), modMigracion::versionActual);
}

void tst_Updater::version_programas_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("nombre");

    // The programs of the build under test, which must have been built before this test runs.
    QTest::newRow("Planora") << QStringLiteral(PLANORA_BUILD_DIR "/app/Planora") << QStringLiteral("Planora");
    QTest::newRow("Planora_2") << QStringLiteral(PLANORA_BUILD_DIR "/updater/Planora_2") << QStringLiteral("Planora_2");
}

// "--version" is answered before anything of the program starts: with no display at all, and
// while a Planora is running.
void tst_Updater::version_programas()
{
    QFETCH(QString, programa);
    QFETCH(QString, nombre);

    const QString esperada = versionDelProyecto();
    // If the version could not be read from CMakeLists.txt the comparison at the end would be with
    // a wrong text, so the test stops here with a clearer failure.
    QVERIFY(!esperada.isEmpty());
    CarpetaDeBloqueos bloqueos;
    // Holds the lock a running Planora would hold. The started program looks for it in the same
    // folder, because the environment copied below already has the changed XDG_RUNTIME_DIR.
    platform::ui::SingleInstance planora(nombrePrograma);
    QVERIFY(planora.tryLock());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // No platform plugin has this name, so a program that created its graphical application first
    // would end with an error and not with exit code 0.
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("ninguna"));
    entorno.remove(QStringLiteral("DISPLAY"));
    entorno.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.start(programa, {QStringLiteral("--version")});
    QVERIFY(proceso.waitForFinished(30000));
    QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proceso.exitCode(), 0);
    // The whole output is compared, so any other line on standard output makes the test fail as
    // well.
    QCOMPARE(QString::fromUtf8(proceso.readAllStandardOutput()), nombre + u' ' + esperada + u'\n');
}

// The line Planora writes when it starts names its version (here a second copy, which then ends).
void tst_Updater::version_lineaDeInicio()
{
    CarpetaDeBloqueos bloqueos;
    platform::ui::SingleInstance planora(nombrePrograma);
    QVERIFY(planora.tryLock());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // This time the program has to get past the start of its graphical part, and the offscreen
    // plugin lets it do so without a display.
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.start(QStringLiteral(PLANORA_BUILD_DIR "/app/Planora"), QStringList());
    // The program ends by itself because the lock is taken. A copy that went on running would use
    // up the 30 seconds and fail here.
    QVERIFY(proceso.waitForFinished(30000));
    const QString salida = QString::fromUtf8(proceso.readAllStandardError());
    QVERIFY2(salida.contains(QStringLiteral("Planora %1, carpeta del programa ").arg(versionDelProyecto())),
             qPrintable(salida));
}

// Planora_2 refuses to start while Planora runs on the workstation; otherwise it holds Planora's
// lock while its window is open, so that Planora cannot start during the update.
void tst_Updater::arranque_conPlanoraAbierto()
{
    CarpetaDeBloqueos bloqueos;
    Instalacion instalacion;
    const QByteArray base = leer(instalacion.baseDatos());
    testsupport::ScopedDialogs dialogos;
    {
        platform::ui::SingleInstance planora(nombrePrograma);
        QVERIFY(planora.tryLock());
        dialogos->expectMessage(Button::Ok, QStringLiteral("está abierto en este equipo. Ciérrelo"));
        // A refused start returns 1 after its message, and the window is never reached.
        QCOMPARE(modArranque::ejecutar(instalacion.actualizador.path()), 1);
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos->shown().last().icon, Icon::Exclamation);
    }

    bool planoraRechazado = false;
    // ejecutar does not return until its event loop ends, so the check is queued beforehand and
    // runs as soon as the loop starts, while the updater's window is open.
    QTimer::singleShot(0, [&] {
        // A temporary object: should it get the lock after all, it is destroyed at the end of this
        // line.
        planoraRechazado = !platform::ui::SingleInstance(nombrePrograma).tryLock();
        // The window is made inside ejecutar and the test has no pointer to it, so it is looked up
        // among the application's windows.
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmPrincipal*>(ventana) && ventana->isVisible())
                ventana->close();
        }
        // Ends the loop even if a window of an earlier test were still about.
        QCoreApplication::exit(0);
    });
    QCOMPARE(modArranque::ejecutar(instalacion.actualizador.path()), 0);
    QVERIFY(planoraRechazado);
    // The lock must be free again once ejecutar has returned, or Planora could not be started
    // after the update.
    QVERIFY(platform::ui::SingleInstance(nombrePrograma).tryLock());

    QCOMPARE(leer(instalacion.baseDatos()), base);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    // Opening and closing the window made no copy in "Logs", so no update was started.
    QCOMPARE(QDir(instalacion.en(QStringLiteral("Logs"))).entryList(QDir::Files), QStringList());
}

void tst_Updater::manifiesto_interpretar_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<bool>("valido");

    // Sixty-four hexadecimal digits in the form of a SHA-256. The reading looks at the form only
    // and compares with no file, so any digits will do.
    const QByteArray h(64, 'a');
    QTest::newRow("two files, CRLF, blank line")
        << QByteArray(h + " 10 Planora\r\n\r\n" + h + " 2 Vacio.rtf\r\n")
        << QStringList {QStringLiteral("Planora"), QStringLiteral("Vacio.rtf")} << true;
    // The name runs to the end of the line, so blanks within it belong to it, while the doubled
    // blanks before the size and the name do not.
    QTest::newRow("a name with blanks") << QByteArray(h + "  7  Mi documento.pdf\n")
                                        << QStringList {QStringLiteral("Mi documento.pdf")} << true;
    // An empty manifest is well formed. It is the run that then misses the program in it, as the
    // row "program not listed" of conjunto_rechazado shows.
    QTest::newRow("empty manifest") << QByteArray() << QStringList() << true;
    QTest::newRow("parent folder") << QByteArray(h + " 1 ../Planora\n") << QStringList() << false;
    QTest::newRow("absolute path") << QByteArray(h + " 1 /usr/bin/Planora\n") << QStringList() << false;
    QTest::newRow("sub-folder") << QByteArray(h + " 1 Documentos/a.pdf\n") << QStringList() << false;
    // A backslash is an ordinary character in a Linux file name, but it is refused here like the
    // other separators.
    QTest::newRow("backslash") << QByteArray(h + " 1 ..\\Planora\n") << QStringList() << false;
    QTest::newRow("dot dot alone") << QByteArray(h + " 1 ..\n") << QStringList() << false;
    // One digit short of the 64 that a hash has.
    QTest::newRow("short hash") << QByteArray(QByteArray(63, 'a') + " 1 Planora\n") << QStringList() << false;
    QTest::newRow("no size") << QByteArray(h + " Planora\n") << QStringList() << false;
    // Two entries for one name could disagree, as the sizes 1 and 2 do here, so the manifest is
    // refused as a whole.
    QTest::newRow("repeated name") << QByteArray(h + " 1 Planora\n" + h + " 2 Planora\n") << QStringList() << false;
    QTest::newRow("comment naming the version")
        << QByteArray("# Planora 1.1\n" + h + " 10 Planora\n") << QStringList {QStringLiteral("Planora")} << true;
}

void tst_Updater::manifiesto_interpretar()
{
    QFETCH(QByteArray, texto);
    QFETCH(QStringList, nombres);
    QFETCH(bool, valido);

    const auto entradas = modManifiesto::interpretar(texto);
    // For a malformed manifest there is no list at all, not even of the lines that were good, so
    // nothing is left to compare.
    QCOMPARE(entradas.has_value(), valido);
    if (!entradas)
        return;
    QStringList leidos;
    for (const auto& entrada : *entradas)
        leidos.append(entrada.nombre);
    QCOMPARE(leidos, nombres);
    // What is written reads back the same.
    const auto releidas = modManifiesto::interpretar(modManifiesto::escribir(*entradas));
    QVERIFY(releidas);
    QCOMPARE(releidas->size(), entradas->size());
}

void tst_Updater::actualizar_creaCarpetasSinCopiaDelPrograma()
{
    Instalacion instalacion;
    // Without an old program there is nothing to keep, so the run has to leave out the copy and
    // its progress text and still end well.
    QVERIFY(QFile::remove(instalacion.en(nombrePrograma)));
    // Contratos and Documentos are removed whole, so the run must create a folder before it puts a
    // file into it.
    QVERIFY(QDir(instalacion.en(QStringLiteral("Contratos"))).removeRecursively());
    QVERIFY(QDir(instalacion.en(QStringLiteral("Documentos"))).removeRecursively());

    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QVERIFY(!instalacion.progreso.contains(QStringLiteral("Realizando copia seguridad Planora...")));
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Planora_2008"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    QVERIFY(QFileInfo(instalacion.en(nombrePrograma)).permissions() & QFileDevice::ExeOwner);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/LC_ProyectoDemolicion.pdf"))),
             QByteArray("nuevo LC_ProyectoDemolicion.pdf"));
}

void tst_Updater::frmPrincipal_alAbrir()
{
    // An empty folder is enough: the update set is not needed until the update is started.
    QTemporaryDir actualizador;
    frmPrincipal ventana(actualizador.path());
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    QCOMPARE(ventana.windowTitle(), QStringLiteral("Actualización 2008 - PLANORA BRENIX /"));
    QCOMPARE(ventana.size(), QSize(384, 168));
    // Equal limits keep the user from resizing the window.
    QCOMPARE(ventana.minimumSize(), ventana.maximumSize());
    const auto* titulo = ventana.findChild<QLabel*>(QStringLiteral("lbl_Titulo"));
    QVERIFY(titulo);
    QCOMPARE(titulo->text(),
             QStringLiteral("Indique la ruta donde tiene instalado PlanoraBrenix 2005 (se muestra la "
                            "ruta de instalación por defecto del programa)"));
    const auto* ruta = ventana.findChild<QLabel*>(QStringLiteral("lbl_RutaInstalacion"));
    QVERIFY(ruta);
    QCOMPARE(ruta->text(), modActualizacion::carpetaInstalacionPorDefecto());
    // The default path ends in a separator, while a folder from the picker comes without one;
    // frmPrincipal_actualizar covers that second form.
    QVERIFY(ruta->text().endsWith(u'/'));
    QVERIFY(ventana.findChild<QLabel*>(QStringLiteral("lbl_Mensaje"))->text().isEmpty());

    auto* actualizar = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Actualizar"));
    auto* salir = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Salir"));
    auto* cambiar = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar"));
    QVERIFY(actualizar && salir && cambiar);
    QCOMPARE(actualizar->text(), QStringLiteral("&Actualizar"));
    QCOMPARE(salir->text(), QStringLiteral("&Salir"));
    QCOMPARE(cambiar->text(), QStringLiteral("&Cambiar"));
    // The focus arrives with the window's events, so it is waited for and not read at once. The
    // two tabs then check the order Actualizar, Salir, Cambiar.
    QTRY_VERIFY(actualizar->hasFocus());
    QTest::keyClick(&ventana, Qt::Key_Tab);
    QTRY_VERIFY(salir->hasFocus());
    QTest::keyClick(&ventana, Qt::Key_Tab);
    QTRY_VERIFY(cambiar->hasFocus());
}

void tst_Updater::frmPrincipal_cambiarCarpeta()
{
    testsupport::ScopedDialogs dialogos;
    QTemporaryDir actualizador;
    frmPrincipal ventana(actualizador.path());
    ventana.show();
    auto* cambiar = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar"));
    const auto* ruta = ventana.findChild<QLabel*>(QStringLiteral("lbl_RutaInstalacion"));
    const QString titulo = QStringLiteral("Seleccione la ruta en la que está instalado el programa");

    // An empty answer is what the picker gives when it is cancelled, and the path shown must then
    // stay as it was.
    dialogos->expectFolder(QString(), titulo);
    QTest::mouseClick(cambiar, Qt::LeftButton);
    QCOMPARE(ruta->text(), modActualizacion::carpetaInstalacionPorDefecto());

    // The folder does not have to exist, since the window only shows what was chosen.
    dialogos->expectFolder(QStringLiteral("/srv/estudio/Planora"), titulo);
    QTest::mouseClick(cambiar, Qt::LeftButton);
    QCOMPARE(ruta->text(), QStringLiteral("/srv/estudio/Planora"));
    QVERIFY(dialogos->verifyAllConsumed());
}

void tst_Updater::frmPrincipal_actualizar()
{
    testsupport::ScopedDialogs dialogos;
    Instalacion instalacion;
    frmPrincipal ventana(instalacion.actualizador.path());
    ventana.show();
    const auto* mensaje = ventana.findChild<QLabel*>(QStringLiteral("lbl_Mensaje"));
    auto* actualizar = ventana.findChild<QPushButton*>(QStringLiteral("cmd_Actualizar"));

    // The folder as the picker gives it, without its closing separator.
    dialogos->expectFolder(QDir::cleanPath(instalacion.carpeta()));
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar")), Qt::LeftButton);
    // The manifest still lists the file, so the run ends with the message for a missing one.
    QFile::remove(instalacion.nuevo(QStringLiteral("Vacio.rtf")));
    dialogos->expectMessage(Button::Ok, QStringLiteral("compruebe que el programa PlanoraBrenix está cerrado"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se ha podido localizar el fichero Vacio.rtf"));
    QTest::mouseClick(actualizar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());
    // A run that ends with a warning leaves its last text in the label; the successful one further
    // down clears it.
    QCOMPARE(mensaje->text(), QStringLiteral("Iniciando el proceso de actualización..."));
    QCOMPARE(version(instalacion.baseDatos()), 0);

    // Written with the same bytes as in the fixture, because the manifest is not renewed and
    // another content would be reported as altered.
    QVERIFY(escribir(instalacion.nuevo(QStringLiteral("Vacio.rtf")), "{\\rtf1 }"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("compruebe que el programa PlanoraBrenix está cerrado"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("se ha actualizado correctamente"));
    QTest::mouseClick(actualizar, Qt::LeftButton);
    QVERIFY(dialogos->verifyAllConsumed());

    const auto& mostrados = dialogos->shown();
    // Two clicks with two boxes each, the request to close the program and the result, so
    // positions 2 and 3 belong to the second run.
    QCOMPARE(mostrados.size(), 4);
    QCOMPARE(mostrados.at(2).text,
             QStringLiteral("Por favor, compruebe que el programa PlanoraBrenix está cerrado antes "
                            "de actualizarlo.\nSi está abierto, ciérrelo pues en caso contrario "
                            "no se actualizará"));
    QCOMPARE(mostrados.at(2).title, QStringLiteral("Información"));
    QCOMPARE(mostrados.at(2).icon, Icon::Information);
    QCOMPARE(mostrados.at(3).title, QStringLiteral("Información"));
    QCOMPARE(mensaje->text(), QString());
    // The second run did the migration that the first, stopped before it touched anything, had
    // left undone.
    QCOMPARE(version(instalacion.baseDatos()), modMigracion::versionActual);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/LC_ProyectoDemolicion.pdf"))),
             QByteArray("nuevo LC_ProyectoDemolicion.pdf"));
}

void tst_Updater::frmPrincipal_salir()
{
    QTemporaryDir actualizador;
    frmPrincipal ventana(actualizador.path());
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Salir")), Qt::LeftButton);
    // Waits for the window to disappear, so the test also holds if closing takes another turn of
    // the event loop.
    QTRY_VERIFY(!ventana.isVisible());
}

// Makes the main function with a QApplication, which the window tests need. The .moc file after it
// holds the meta-object code of tst_Updater, needed here because a class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_MAIN(tst_Updater)
#include "tst_updater.moc"
