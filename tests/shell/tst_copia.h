/*
 * Support for testing backup and restore of the program's SQLite database: helpers that build,
 * change and read database files, and the test class that drives both the data side and the
 * windows. llenar creates a database with known rows, modificar then alters it, and filas turns
 * its content into text lines that can be compared before and after a restore. The database
 * helpers open and close their own connection within each call, so none stays open between steps.
 * TestCopia keeps its folders, session and menu as members, and its path functions work only once
 * the temporary folders exist.
 */
#pragma once

#include "base/finPrograma.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "platform/db/presence.h"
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
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <sqlite3.h>
#include <sys/stat.h>

using copiaSeguridad::Elementos;
using platform::ui::Button;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;

namespace pruebasCopia {

const QString MensajeOcupadaRestaurar
    = QStringLiteral("No se puede restaurar la base de datos pues está siendo usada por otras personas.\r\n"
                     "Espere a que se libere la base de datos e inicie de nuevo el proceso de restauración");
const QString MensajeOcupadaCopia
    = QStringLiteral("No se puede realizar la copia de seguridad pues la base de datos está siendo usada por otras "
                     "personas.\r\nEspere a que se libere la base de datos e inicie de nuevo el proceso de copia de "
                     "seguridad");
// Ends in an open phrase with a trailing space, so it is a prefix: the action has to be appended
// before comparing it with a whole message.
const QString CerrarPantallas = QStringLiteral(
    "Por favor, para evitar posibles errores, cierre TODAS las pantallas del programa (excepto la del propio "
    "programa) antes de proceder a ");

// Reads raw bytes without newline translation, so comparisons are exact. A file that can't be
// opened gives the same empty result as an empty file.
inline QByteArray contenido(const QString& fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool escribir(const QString& fichero, const QByteArray& datos)
{
    QFile f(fichero);
    // Comparing the byte count also catches a partial write. Empty data succeeds, since 0 equals
    // 0, and leaves a file of zero length, which baseAntigua relies on.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

// Every row of every table of the program, as text, table by table.
inline QStringList filas(const QString& fichero)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    QStringList resultado;
    // The order of this list fixes the order of the result, so two databases compare equal only if
    // their tables are read in the same sequence.
    const QStringList tablas = database::tablas();
    for (const QString& tabla : tablas) {
        // There is no ORDER BY, so rows come in the order SQLite delivers them, and the same rows
        // delivered in another order give a different list.
        const platform::db::Rows leidas = conexion.query(QStringLiteral("SELECT * FROM \"%1\"").arg(tabla));
        for (const platform::db::Row& fila : leidas) {
            QStringList valores;
            // An invalid value gets its own mark so that it differs from empty text: in a table T,
            // the values A and null give "T:A|<Null>", while A and an empty string give "T:A|".
            for (int i = 0; i < fila.count(); ++i)
                valores << (fila.value(i).isValid() ? fila.value(i).toString() : QStringLiteral("<Null>"));
            resultado << tabla + QLatin1Char(':') + valores.join(QLatin1Char('|'));
        }
    }
    conexion.close();
    return resultado;
}

inline void ejecutar(const QString& fichero, const QString& sql, const platform::db::Params& parametros = {})
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    conexion.execute(sql, parametros);
    conexion.close();
}

// A database of the program with a few people and a project.
inline void llenar(const QString& fichero)
{
    // Must come first, because the inserts below need the program's tables to exist.
    database::crearBaseDeDatos(fichero);
    // The accented letters make a text encoding error show up when rows are compared; the literals
    // are decoded as UTF-8 when they are bound.
    const char* personas[][3] = {{"ARQUITECTO", "Lucía", "Ñúñez"}, {"CONSTRUCTOR", "Obras", "del Sur"}};
    for (const auto& persona : personas)
        ejecutar(fichero,
                 QStringLiteral("INSERT INTO OTROS (Categoria, Nombre_Cli, Ape_Cli) VALUES (:Categoria, :Nombre, "
                                ":Apellidos)"),
                 {{QStringLiteral(":Categoria"), QString::fromUtf8(persona[0])},
                  {QStringLiteral(":Nombre"), QString::fromUtf8(persona[1])},
                  {QStringLiteral(":Apellidos"), QString::fromUtf8(persona[2])}});
    // The invalid QVariant leaves NIF without a value, so the sample data also covers a null
    // column.
    ejecutar(fichero, QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli, NIF) VALUES (:Nombre, :NIF)"),
             {{QStringLiteral(":Nombre"), QStringLiteral("Comunidad Río")}, {QStringLiteral(":NIF"), QVariant()}});
    ejecutar(fichero, QStringLiteral("INSERT INTO Proyectos_A (Trabajo, Municipio) VALUES (:Trabajo, :Municipio)"),
             {{QStringLiteral(":Trabajo"), QStringLiteral("Vivienda unifamiliar")},
              {QStringLiteral(":Municipio"), QStringLiteral("Córdoba")}});
}

// An intact SQLite database of some other program.
inline bool baseAjena(const QString& fichero)
{
    sqlite3* db = nullptr;
    const bool creada = sqlite3_open(QFile::encodeName(fichero).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db,
                        "CREATE TABLE Facturas (Numero INTEGER, Importe REAL); INSERT INTO Facturas VALUES (1, 2.5);",
                        nullptr, nullptr, nullptr)
            == SQLITE_OK;
    // Runs on failure too, because sqlite3_open normally hands back a handle even when it reports
    // an error, and closing a null one does nothing.
    sqlite3_close(db);
    return creada;
}

// A database as the 2005 version of the program left it, which the updater starts from.
inline bool baseAntigua(const QString& fichero)
{
    // Truncates whatever was there, so the script starts from nothing; SQLite takes a file of zero
    // length as an empty database.
    if (!escribir(fichero, QByteArray()))
        return false;
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(fichero));
    conexion.executeScript(QString::fromUtf8(contenido(QStringLiteral(UPDATER_TEST_DATA "/usuarios_2005.sql"))));
    conexion.close();
    return true;
}

// Runs a script on a file with the stock library, as a hand editing the file would.
inline bool alterar(const QString& fichero, const char* guion)
{
    sqlite3* db = nullptr;
    // sqlite3_exec stops at the first statement that fails. Without a transaction in the script,
    // the earlier statements stay applied, so false doesn't mean that the file is unchanged.
    const bool hecho = sqlite3_open(QFile::encodeName(fichero).constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, guion, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return hecho;
}

// Changes the live database so that a restore shows.
inline void modificar(const QString& fichero)
{
    // One delete, one update and one insert, each in a different table. After llenar, the "Obras"
    // person goes, "Vivienda unifamiliar" becomes "Reforma" and a client "Nuevo" joins "Comunidad
    // Río".
    ejecutar(fichero, QStringLiteral("DELETE FROM OTROS WHERE Categoria = :Categoria"),
             {{QStringLiteral(":Categoria"), QStringLiteral("CONSTRUCTOR")}});
    ejecutar(fichero, QStringLiteral("UPDATE Proyectos_A SET Trabajo = :Trabajo"),
             {{QStringLiteral(":Trabajo"), QStringLiteral("Reforma")}});
    ejecutar(fichero, QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli) VALUES (:Nombre)"),
             {{QStringLiteral(":Nombre"), QStringLiteral("Nuevo")}});
}

// A folder in which nothing can be created, for whoever runs the test.
inline QString carpetaSoloLectura(const QTemporaryDir& base)
{
    const QString carpeta = base.filePath(QStringLiteral("solo_lectura"));
    QDir().mkpath(carpeta);
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
    // Creating a file is the real check, since the permission bits alone don't bind the superuser.
    QFile prueba(carpeta + QStringLiteral("/prueba"));
    if (!prueba.open(QIODevice::WriteOnly))
        return carpeta;
    // The superuser writes anywhere; the process file system refuses new files to everybody.
    prueba.close();
    // Takes the probe file away again, so that the folder is left empty when the other path is
    // returned.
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

} // namespace pruebasCopia

// Lets Elementos travel inside a QVariant, as the data columns of Qt Test require. The macro has
// to stand at global scope, hence after the namespace closes.
Q_DECLARE_METATYPE(Elementos)

// TestCopia's slots are defined by theme in tst_copia.cpp and tst_copia_ventanas.cpp.
class TestCopia : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and cleanup after it, and does so again for
    // each data row, so rows don't share a setup made here.
    void init();
    void cleanup();

    // The data side.
    void copiaYRestauracionDevuelvenLaMismaBase();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix: it
    // fills the table first, then the test runs once per row. Renaming one without the other
    // breaks the pair.
    void restauracionDeCadaElemento_data();
    void restauracionDeCadaElemento();
    void sinCopiaDeLaSustituidaNoCambiaNada_data();
    void sinCopiaDeLaSustituidaNoCambiaNada();
    void baseOcupadaNoCambiaNada_data();
    void baseOcupadaNoCambiaNada();
    void copiaNoValidaNoCambiaNada_data();
    void copiaNoValidaNoCambiaNada();
    void copiaConObjetosPropiosSeRestaura_data();
    void copiaConObjetosPropiosSeRestaura();
    void copiaAntiguaSeActualizaAlRestaurar();
    void restauracionConOtroEquipoAbierto();
    void restauracionSobreUnaBasePosterior();
    void copiaDeUnaBaseActualizadaSeRestaura();
    void copiaVolcadaSeRestauraConSuVersion();
    void copiaIni_data();
    void copiaIni();
    void destinoNoValidoNoEscribeNada_data();
    void destinoNoValidoNoEscribeNada();
    void iniNoReemplazableNoCambiaLaBase_data();
    void iniNoReemplazableNoCambiaLaBase();
    void restauracionGuardaLaSustituidaTalCual_data();
    void restauracionGuardaLaSustituidaTalCual();
    void restauracionSobreVaciaQueFallaNoLaToca();

    // The backup window.
    void ventanaCopiaAlCargar_data();
    void ventanaCopiaAlCargar();
    void ventanaCopiaEscribeAmbosFicheros();
    void ventanaCopiaComprobaciones();
    void ventanaCopiaBaseOcupada();
    void ventanaCopiaNombreNoValido();
    void ventanaCopiaGuardaElRecordatorio();
    void salidaConRecordatorioAbreLaCopia();
    void ventanaCopiaNoSustituyeSinPreguntar_data();
    void ventanaCopiaNoSustituyeSinPreguntar();
    void ventanaCopiaNoSustituyeLaCopiaIniSinPreguntar_data();
    void ventanaCopiaNoSustituyeLaCopiaIniSinPreguntar();
    void restaurarAbreDondeSeHizoLaCopia();

    // The restore window.
    void ventanaRestaurarAlCargarYBuscar();
    void ventanaRestaurarSinCopia();
    void ventanaRestaurarElementos_data();
    void ventanaRestaurarElementos();
    void ventanaRestaurarCopiaNoValida();
    void ventanaRestaurarBaseOcupada();
    void ventanaRestaurarConObjetosPropios();
    void ventanaRestaurarConOtroEquipoAbierto();
    void ventanaRestaurarHacerCopia();

private:
    QString baseDatos() const { return m_datos->filePath(QStringLiteral("Usuarios.qst")); }
    // Ends in a slash, so a file name can be appended directly.
    QString carpetaCopias() const { return m_copias->path() + QLatin1Char('/'); }
    // What a restore may bring back: a backup "copia" of the database and the configuration as
    // they were, then both changed.
    struct Estados
    {
        QStringList filasCopia;
        QByteArray iniCopia;
        QStringList filasActuales;
        // Raw bytes rather than rows, so a comparison also notices a rewrite of the file that
        // leaves its rows alike.
        QByteArray baseActual;
        QByteArray iniActual;
    };
    Estados copiarYCambiar();
    void abrirMenu();
    QWidget* abrirCopia();
    QWidget* abrirRestaurar();
    // Searches the window's descendants by object name and by type, so a right name with the wrong
    // T also gives null. A null window is accepted and ends in the same warning; callers must
    // check the result before using it.
    template<typename T> T* control(QWidget* ventana, const char* nombre)
    {
        auto* encontrado = ventana ? ventana->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
        if (!encontrado)
            qWarning("No control %s", nombre);
        return encontrado;
    }
    void clic(QWidget* ventana, const char* boton);
    QString log() const
    {
        // Gives empty text while the log file doesn't exist.
        return QString::fromUtf8(pruebasCopia::contenido(m_carpeta->filePath(QStringLiteral("Logs/Log.txt"))));
    }

    // Members are destroyed in reverse order of declaration, so the menu goes before the session,
    // and the session before the program folder it was made on. Keep this order when adding
    // members.
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_carpeta;
    // The program's session on the program folder of the test, made by init().
    std::unique_ptr<Sesion> m_sesion;
    std::unique_ptr<QTemporaryDir> m_datos;
    std::unique_ptr<QTemporaryDir> m_copias;
    std::unique_ptr<frmMenu> m_menu;
    // Qt Test runs all the test functions on one object, so this initial zero applies once and the
    // count carries over between tests unless it is set again.
    int m_terminaciones = 0;
    modFunciones::ManejadorTerminar m_manejadorAnterior;
};
