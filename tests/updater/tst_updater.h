/*
 * Builds throwaway installations, update sets and build folders for the updater's tests, and reads
 * files and databases back as plain strings that can be compared directly. A test creates an
 * Instalacion, lets it run the update, and then checks the result with the reading helpers, which
 * open the database, query it and close it again within the call. Expected texts that several
 * checks need are kept here as constants and small functions, in the order in which the updater
 * shows them. Between fixtures in one process the bytes of the 2005 database are shared, since
 * building it is slow. The test class at the end declares the slots that QtTest runs.
 */
#pragma once

#include "database/basedatos.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "platform/db/presence.h"
#include "platform/ui/singleinstance.h"
#include "tests/support/damageddatabase.h"
#include "tests/support/injectedfaults.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/volcadoSqlite.h"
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
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using modActualizacion::Fin;
using platform::db::Connection;
using platform::db::ExclusiveAccess;
using platform::ui::Button;
using platform::ui::Icon;

namespace pruebasUpdater {

const QString nombrePrograma = modActualizacion::ficheroPrograma;
// The order counts. The first document is the one the fixture installs beforehand, and
// progresoDeLosFicheros skips it with mid(1); the others are expected in the progress texts in
// this order. A new document therefore goes after the first.
const QStringList documentos {
    QStringLiteral("Incompatibilidades.pdf"),   QStringLiteral("LC_Anteproyecto.pdf"),
    QStringLiteral("LC_ProyectoBasico.pdf"),    QStringLiteral("LC_ProyectoBasicoEjecucion.pdf"),
    QStringLiteral("LC_DireccionObra.pdf"),     QStringLiteral("LC_ExpedienteLegalizacion.pdf"),
    QStringLiteral("LC_ProyectoDemolicion.pdf")};
// Permission bits that escribir adds to those a new file already has, so that a program made by a
// test can be run by its owner.
constexpr auto ejecutable = QFileDevice::ExeOwner | QFileDevice::ExeUser;

// A missing or unreadable file gives the same empty array as an empty one. Comparing with known,
// non-empty contents thus also shows that the file exists, while comparing two results of this
// function does not.
inline QByteArray leer(const QString& fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file and counts a short write as a failure. Empty contents succeed, which is
// how an empty file is made. The parent folder must exist, because QFile does not create it.
inline bool escribir(const QString& fichero, const QByteArray& contenido, QFileDevice::Permissions extra = {})
{
    QFile f(fichero);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenido) != contenido.size())
        return false;
    // Closing flushes what QFile still buffers. The permissions are changed after that, and extra
    // is added to the existing ones rather than taking their place.
    f.close();
    return !extra || f.setPermissions(f.permissions() | extra);
}

// The hidden files and folders under carpeta: what a run leaves behind when it does not clean up.
inline QStringList ocultosEn(const QString& carpeta)
{
    QStringList ocultos;
    // QDir::Hidden is what makes the iterator return names that begin with a dot and go down into
    // such folders. Without NoDotAndDotDot the entries "." and ".." would pass the test below and
    // be reported as leftovers.
    QDirIterator entradas(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
    while (entradas.hasNext()) {
        entradas.next();
        if (entradas.fileName().startsWith(u'.'))
            ocultos.append(entradas.filePath());
    }
    return ocultos;
}

// Gives an invalid value a visible word, so that in a comparison it differs from an empty string.
inline QString texto(const QVariant& valor)
{
    return valor.isValid() ? valor.toString() : QStringLiteral("NULL");
}

// A database of the 2005 version, made from the script that describes it. The script's hundreds of
// statements each commit to disk: the file is made once per run of the suite and copied after that.
inline void crearBaseAntigua(const QString& fichero, const QString& cambios = {})
{
    // Holds the finished file between calls. It is empty until the first call has run the script,
    // and later calls just write these bytes out.
    static QByteArray hecha;
    if (hecha.isEmpty()) {
        // SQLite takes a file of zero bytes for a new, empty database, so the script can create
        // its tables in it. A failed QVERIFY leaves this function alone: the test is marked as
        // failed, but its caller goes on.
        QVERIFY(escribir(fichero, {}));
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        conexion.executeScript(QString::fromUtf8(leer(QStringLiteral(UPDATER_TEST_DATA "/usuarios_2005.sql"))));
        // The connection is closed before the file is read, so that the bytes kept are those of a
        // finished database.
        conexion.close();
        hecha = leer(fichero);
        QVERIFY(!hecha.isEmpty());
    } else {
        QVERIFY(escribir(fichero, hecha));
    }
    // The changes go into this copy after the common bytes have been kept, so what one test alters
    // does not turn up in the database of another.
    if (!cambios.isEmpty()) {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(fichero));
        conexion.executeScript(cambios);
        conexion.close();
    }
}

// Uses a connection of its own for one query and closes it before returning. The rows outlive the
// connection, and no lock of the test's stays behind to get in the way of the updater's exclusive
// access.
inline platform::db::Rows consultar(const QString& fichero, const QString& sql)
{
    Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    const auto filas = conexion.query(sql);
    conexion.close();
    return filas;
}

inline int version(const QString& fichero)
{
    return consultar(fichero, QStringLiteral("PRAGMA user_version")).first().value(0).toInt();
}

// The first column of each row of a query, as text.
inline QStringList textos(const QString& fichero, const QString& sql)
{
    QStringList resultado;
    for (const auto& fila : consultar(fichero, sql))
        resultado.append(fila.value(0).toString());
    return resultado;
}

// SQLite creates sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is left out of
// the list of tables. volcado adds it back, because there its contents matter.
inline QStringList tablas(const QString& fichero)
{
    return textos(fichero,
                  QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                 "name <> 'sqlite_sequence' ORDER BY name"));
}

// Each column of a table as the file declares it: position, name, declared type, NOT NULL, default, key.
inline QStringList columnas(const QString& fichero, const QString& tabla)
{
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
inline QList<QMap<QString, QString>> filas(const QString& fichero, const QString& tabla)
{
    QList<QMap<QString, QString>> resultado;
    const auto todas = consultar(fichero, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabla));
    for (const auto& fila : todas) {
        // QMap keeps its keys sorted, so two tables with the same columns declared in a different
        // order give equal rows. The order of the rows still counts, and it comes from rowid.
        QMap<QString, QString> valores;
        for (int i = 0; i < fila.count(); ++i)
            valores.insert(fila.columnName(i), texto(fila.value(i)));
        resultado.append(valores);
    }
    return resultado;
}

// Ordering for sorting rows by their "name" column. A row without that column counts as having an
// empty name and comes first.
inline bool porNombre(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
{
    return a.value(QStringLiteral("name")) < b.value(QStringLiteral("name"));
}

// The whole content of a database: version, schema and every row of every table.
inline QStringList volcado(const QString& fichero)
{
    QStringList lineas {QStringLiteral("version %1").arg(version(fichero))};
    // Sorting by name makes the dump independent of the order in which tables and indexes were
    // created. What is compared is the stored SQL text, so a difference in spacing or quoting
    // shows up too.
    const auto esquema = consultar(fichero, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    for (const auto& objeto : esquema)
        lineas.append(objeto.text(QStringLiteral("sql")));
    // sqlite_sequence holds the last number given out by each AUTOINCREMENT table. With it in the
    // dump, a migration that keeps the rows but loses the counters is noticed. The database must
    // have that table, or the query on it fails.
    for (const QString& tabla : tablas(fichero) + QStringList {QStringLiteral("sqlite_sequence")}) {
        for (const auto& fila : filas(fichero, tabla)) {
            QStringList partes {tabla};
            // A row of table Notas whose column Texto holds "a" becomes "Notas|Texto=a". With more
            // columns the pairs follow in alphabetical order of the column names.
            for (auto it = fila.cbegin(); it != fila.cend(); ++it)
                partes.append(it.key() + u'=' + it.value());
            lineas.append(partes.join(u'|'));
        }
    }
    return lineas;
}

inline QStringList costes(const QString& fichero)
{
    QStringList lineas;
    const auto todas = consultar(fichero, QStringLiteral("SELECT * FROM Costes ORDER BY CODIGO"));
    for (const auto& fila : todas) {
        // The two coefficients go through double, and QString::number writes at most six
        // significant digits: a stored 1.30 reads "1.3" and 1.0 reads "1", whatever form the
        // column keeps them in.
        lineas.append(QStringList {fila.text(QStringLiteral("CODIGO")), fila.text(QStringLiteral("TIPO")),
                                   fila.text(QStringLiteral("DESCRIPCION")),
                                   QString::number(fila.value(QStringLiteral("CT")).toDouble()),
                                   QString::number(fila.value(QStringLiteral("CC")).toDouble())}
                          .join(u'|'));
    }
    return lineas;
}

// True just for platform::Error. An exception of another type passes through to the test, so it
// cannot be mistaken for the expected failure.
inline bool fallaConError(const std::function<void()>& trabajo)
{
    try {
        trabajo();
    } catch (const platform::Error&) {
        return true;
    }
    return false;
}

// Runs the migration by itself, without the copies and files of a whole update, and returns its
// progress texts. The version is registered when migrar reports no failures. The failures
// themselves are not returned: a caller recognises them by the version that stayed as it was.
inline QStringList migrarConAcceso(const QString& fichero)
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
    // Builds the installation first and the update set second. Old and new files have different
    // contents, so one look at a file tells whether it was replaced.
    Instalacion()
    {
        crearBaseAntigua(baseDatos());
        // The path ends in a slash on purpose: the updater does not find the database when the
        // closing separator is missing, which actualizar_terminaSinCambiarNada checks with a row
        // of its own.
        programa.writeIni(QStringLiteral("[Opciones]\ninicio=1\n[BD]\nruta=%1/\n").arg(datos.path()).toUtf8());
        escribir(programa.filePath(nombrePrograma), "programa 2005", ejecutable);
        // The one document the installation has from the start. Its text differs from that of the
        // set, so a test can see that the update left it in place.
        escribir(programa.filePath(QStringLiteral("Documentos/Incompatibilidades.pdf")), "documento 2005");
        escribir(nuevo(nombrePrograma), "programa 2008", ejecutable);
        escribir(nuevo(QStringLiteral("Vacio.rtf")), "{\\rtf1 }");
        for (const QString& documento : documentos)
            escribir(nuevo(documento), "nuevo " + documento.toUtf8());
        // Has to come last, because the manifest describes the files as they are on disk at this
        // moment.
        escribirManifiesto(QStringList {nombrePrograma, QStringLiteral("Vacio.rtf")} + documentos);
    }

    // The manifest of the update set, listing these files as they are now.
    void escribirManifiesto(const QStringList& nombres)
    {
        QList<modManifiesto::Entrada> entradas;
        // The result of describir is dereferenced without a check, so the files named must already
        // be in the update folder. A test that alters a file of the set afterwards keeps the old
        // description unless it calls this method again.
        for (const QString& nombre : nombres)
            entradas.append(*modManifiesto::describir(nuevo(nombre)));
        escribir(nuevo(modManifiesto::nombreFichero), modManifiesto::escribir(entradas));
    }

    // The database lies in a folder apart from the program, and the updater learns of it through
    // "inicio.ini" alone.
    QString baseDatos() const { return datos.path() + QStringLiteral("/Usuarios.qst"); }
    QString carpeta() const { return programa.path(); }
    // Path inside the installation, whereas nuevo gives the path of a file in the update set. The
    // same file name can be valid in both.
    QString en(const QString& relativo) const { return programa.filePath(relativo); }
    QString nuevo(const QString& nombre) const { return actualizador.path() + u'/' + nombre; }

    // The run with the fixture's update set, or with the one in conjunto.
    modActualizacion::Resultado actualizar(const QString& conjunto = {})
    {
        // Starts the list afresh, so that after a second run on the same fixture it holds the
        // texts of that run and not those of both.
        progreso.clear();
        return modActualizacion::actualizar(carpeta(), conjunto.isEmpty() ? actualizador.path() : conjunto,
                                            [this](const QString& t) { progreso.append(t); });
    }

    testsupport::TemporaryProgramFolder programa;
    // Both QTemporaryDir folders are deleted together with the fixture. Paths taken from them are
    // of no use after that.
    QTemporaryDir datos;
    QTemporaryDir actualizador;
    QStringList progreso;
};

// The migration shows this text first and last, and a complete run shows it once more just before
// the migration, so three times in total.
const QString cambiandoTamano = QStringLiteral("Cambiando tamaño de campos en la BD del programa...");

// The texts are compared letter by letter with what the updater reports, spelling included. A
// change to one of them has to be made on both sides.
inline QStringList progresoDeLaMigracion()
{
    return {cambiandoTamano,
            QStringLiteral("Creando tabla Aparejadores_Proyecto..."),
            QStringLiteral("Creando tabla Constructores_Proyecto..."),
            QStringLiteral("Actulizando el valor del Módulo M..."),
            QStringLiteral("Añadiendo nuevos campos en las tablas..."),
            cambiandoTamano};
}

// The fixture's installation has the first of the association's documents already: it stays.
inline QStringList progresoDeLosFicheros()
{
    // The program comes first, then the empty document, then the association's documents. With the
    // seven documents of the list this makes 2 + 6 = 8 texts.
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
inline QString versionDelProyecto()
{
    // Takes the number after VERSION, so "project(Planora VERSION 1.2.3" gives "1.2.3". The \s
    // parts also match line breaks, so the call may be spread over several lines. Without a match
    // the result is an empty string.
    static const QRegularExpression proyecto(QStringLiteral(R"(project\(\s*Planora\s+VERSION\s+([0-9.]+))"));
    return proyecto.match(QString::fromUtf8(leer(QStringLiteral(PLANORA_SOURCE_DIR "/CMakeLists.txt")))).captured(1);
}

// Points the single-instance locks at a folder of the test's own while it lives, so that neither a
// Planora of this machine's user nor another test run is seen, and programs the test starts share it.
class CarpetaDeBloqueos
{
public:
    // The old value is read in the initialiser list, before the body overwrites the variable. The
    // members must stay in this order of declaration, or at least ahead of the qputenv call.
    CarpetaDeBloqueos()
        : m_habia(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        , m_anterior(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_carpeta.path()));
    }
    // Runs before m_carpeta is destroyed, so the variable no longer points at the folder when the
    // folder is deleted.
    ~CarpetaDeBloqueos()
    {
        if (m_habia)
            qputenv("XDG_RUNTIME_DIR", m_anterior);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QTemporaryDir m_carpeta;
    // qgetenv returns an empty array both for an unset variable and for an empty one. This flag
    // tells them apart, so that an unset variable is unset again and not left empty.
    bool m_habia;
    QByteArray m_anterior;
};

// A build folder as scripts/paquete reads it, of a version of its own: small stand-ins for the two
// programs (executables, since the package strips them), the user guide, the empty document and
// a few templates, each text naming the version.
class ConstruccionDePrueba
{
public:
    // The programs are stand-ins that answer --version with versionDeProgramas (by default the
    // build's version).
    explicit ConstruccionDePrueba(const QString& version, const QString& versionDeProgramas = {})
    {
        // The folders are made first because escribir does not create them. A QVERIFY that fails
        // here ends the constructor and leaves the rest of the build unwritten.
        for (const QString& carpeta : {QStringLiteral("app"), QStringLiteral("updater"),
                                       QStringLiteral("instalacion/Contratos"), QStringLiteral("instalacion/Excel")})
            QVERIFY(QDir(m_carpeta.path()).mkpath(carpeta));
        // Giving the programs another version than the VERSION file makes a build that contradicts
        // itself. Left empty, both agree.
        const QByteArray dice = (versionDeProgramas.isEmpty() ? version : versionDeProgramas).toUtf8();
        // A shell script that prints its line whatever its arguments are; for version 1.2.3 that
        // is "Planora 1.2.3".
        QVERIFY(escribir(en(QStringLiteral("app/Planora")), "#!/bin/sh\necho 'Planora " + dice + "'\n", ejecutable));
        QVERIFY(escribir(en(QStringLiteral("updater/Planora_2")), "#!/bin/sh\necho 'Planora_2 " + dice + "'\n",
                         ejecutable));
        const QByteArray v = version.toUtf8();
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

// The states a test can put an installation in before the run. They travel through the data table
// as int and are cast back in the test, whose switch does the preparing: a new value needs a case
// there and a row in the table.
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
    DiscoLleno,
    SoloLectura,
    ProgramaNoSustituible,
};

// Runs a command to its end; its standard error on failure.
inline QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    // Waits up to 300000 ms, that is five minutes. A program that cannot be started fails here as
    // well, and the exit code is looked at after the exit status because it means nothing after a
    // crash. An empty result stands for success, so comparing it with QString() shows the error
    // output when the check fails.
    if (!proceso.waitForFinished(300000) || proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(programa, QString::fromLocal8Bit(proceso.readAllStandardError()));
    return {};
}

} // namespace pruebasUpdater

// tst_Updater's slots are defined by theme in tst_updater.cpp, tst_updater_actualizar.cpp, tst_updater_migracion.cpp,
// tst_updater_escalera.cpp (the ladder of versions),
// tst_updater_paquete.cpp, tst_updater_todoONada.cpp, tst_updater_interrupcion.cpp and tst_updater_ventana.cpp.
class tst_Updater : public QObject
{
    Q_OBJECT

private slots:
    // Reading and editing a stored CREATE TABLE statement
    void definicionConAncho_data();
    // QtTest calls the slot with the same name plus _data first and then this one once per row of
    // its table. The two are tied by name alone, so they have to be renamed together.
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
    void migracion_dosVecesIgual_data();
    void migracion_dosVecesIgual();
    void migracion_volcadoDeUnaBaseActual();
    void escalera_laProximaVersionConservaLaPractica_data();
    void escalera_laProximaVersionConservaLaPractica();
    void escalera_losDatosDe2005SoloParaUnaBaseDe2005();
    void escalera_situaPorLaForma_data();
    void escalera_situaPorLaForma();
    void actualizar_conElProgramaAbiertoEnOtroEquipo_data();
    void actualizar_conElProgramaAbiertoEnOtroEquipo();
    void presencia_marcaDeOtraCuenta_data();
    void presencia_marcaDeOtraCuenta();
    void presencia_lineaDeEstadoTrasUnRechazo_data();
    void presencia_lineaDeEstadoTrasUnRechazo();

    // The run
    void actualizar_completa();
    void actualizar_conservaCopiasAnteriores();
    void actualizar_terminaSinCambiarNada_data();
    void actualizar_terminaSinCambiarNada();
    void actualizar_faltaUnFichero();
    void actualizar_creaCarpetasSinCopiaDelPrograma();
    void actualizar_instalaLoComprobado();
    void actualizar_todoONada_data();
    void actualizar_todoONada();
    void migracion_paraSiElDiscoSeLlena();
    void actualizar_baseMasNueva();
    void actualizar_podaCopias_data();
    void actualizar_podaCopias();

    // A run that ends early, finished or undone at the next start
    void interrupcion_cadaPaso_data();
    void interrupcion_cadaPaso();
    void interrupcion_sinBaseDeDatos();
    void interrupcion_ficheroNoSustituible();
    void interrupcion_falloTrasLaBase();
    void interrupcion_registroInservible_data();
    void interrupcion_registroInservible();
    void interrupcion_sinCarpetaDeTrabajo();
    void interrupcion_baseEnOtraCarpeta();

    // The update set and its manifest
    void conjunto_rechazado_data();
    void conjunto_rechazado();
    void conjunto_sinDocumentosDelColegio();
    void conjunto_baseDeWindows();
    void manifiesto_defectuoso_data();
    void manifiesto_defectuoso();
    void manifiesto_interpretar_data();
    void manifiesto_interpretar();

    // The package made from the build, installed over an old installation
    void paquete_actualizaUnaInstalacionAntigua();
    void paquete_dosVersionesSobreUnaInstalacion();
    void paquete_rechazaUnaConstruccionDeOtraVersion();
    void paquete_ayuda();

    // The version the programs carry, and the updater's start
    void version_programas_data();
    void version_programas();
    void version_lineaDeInicio();
    void arranque_conPlanoraAbierto();

    // The window
    void frmPrincipal_alAbrir();
    void frmPrincipal_nombraLaVersion_data();
    void frmPrincipal_nombraLaVersion();
    void frmPrincipal_cambiarCarpeta();
    void frmPrincipal_actualizar();
    void frmPrincipal_salir();
};
