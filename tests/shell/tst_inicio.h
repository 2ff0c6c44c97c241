/*
 * Shared ground for the tests of the program's start: the message texts they expect, helpers that
 * read files and reach the database over a connection of their own, and the test class. Qt Test
 * runs init before each test and cleanup after it, and the members carry the state a test shares
 * with its window: program folder, session, database folder and the record of what the start did.
 * The helpers hold nothing open when they return, so a test can lock, damage or compare the
 * database file straight afterwards.
 */
#pragma once

#include "base/conversiones.h"
#include "base/selectorCarpetas.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "platform/db/presence.h"
#include "shell/copiaSeguridad.h"
#include "shell/frmAyudaSeleccionBD.h"
#include "shell/frmInicio.h"
#include "tests/support/damageddatabase.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/injectedfaults.h"
#include "tests/support/otherworkstation.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/volcadoSqlite.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using platform::ui::Button;
using platform::ui::Buttons;
using platform::ui::Icon;
using testsupport::ScopedDialogs;
using testsupport::TemporaryProgramFolder;

// Lets a kind of page damage be a column of a data table and be fetched by type; the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(testsupport::PageDamage)

namespace pruebasInicio {

// The three rate questions are compared whole with what was shown, so a change of wording, spacing
// or line break in the program has to be repeated here.
const QString textoA = QStringLiteral("No se han establecido valores para el IVA ni el IRPF.\n"
                                      "Se han asignado los siguientes valores por defecto: \n\n"
                                      "    - IVA: 16%\n"
                                      "    - IRPF: 15%\n\n"
                                      "¿Desea cambiar estos valores asignados por defecto?");
const QString textoB = QStringLiteral("No se han establecido valores para el IVA.\n"
                                      "Se ha asignado el siguiente valor por defecto: \n\n"
                                      "    - IVA: 16%\n\n"
                                      "¿Desea cambiar este valor asignado por defecto?");
const QString textoC = QStringLiteral("No se han establecido valores para el IRPF.\n"
                                      "Se han asignado el siguiente valor por defecto: \n\n"
                                      "    - IRPF: 15%\n\n"
                                      "¿Desea cambiar este valor asignado por defecto?");
// Just the beginning of the message: the scripted dialogs accept a fragment, and
// carpetaSinBaseDatos compares the whole text.
const QString sinBaseDatos = QStringLiteral("No se ha podido encontrar el fichero que contiene la base de datos");
const QString comentarioOcupada = QStringLiteral(
    "Planora - frmInicio - compactarBD: No se ha compactado la base de datos porque otro equipo la tiene abierta.");

// A file that cannot be opened gives the same empty result as an empty file, so a log that was
// never written reads as no text. Where the difference matters, ask QFile::exists.
inline QByteArray leerFichero(const QString& ruta)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

// "clave=valor" lines of a profile file, in file order.
inline QStringList clavesEnOrden(const QString& ruta)
{
    QStringList claves;
    const QStringList lineas = QString::fromUtf8(leerFichero(ruta)).split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString& linea : lineas) {
        // Section headings and blank lines have no equals sign and drop out, so the list shows
        // keys and their order but not their section.
        if (linea.contains(QLatin1Char('=')))
            claves.append(linea.trimmed());
    }
    return claves;
}

// Runs the statements in order, with no transaction around them, and closes the connection so that
// the caller can read the file's bytes next.
inline void ejecutarSql(const QString& baseDatos, const QStringList& sentencias)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos));
    for (const QString& sentencia : sentencias)
        conexion.execute(sentencia);
    conexion.close();
}

inline platform::db::Rows leerConfig(const QString& baseDatos)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos));
    const platform::db::Rows filas = conexion.query(QStringLiteral("SELECT IVA, IRPF, Municipio FROM Config"));
    conexion.close();
    return filas;
}

} // namespace pruebasInicio

// TestInicio's slots are defined by theme in tst_inicio.cpp, tst_inicio_arranque.cpp, tst_inicio_primeraEjecucion.cpp
// and tst_inicio_registro.cpp.
class TestInicio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aEntero16_data();
    void aEntero16();

    void registrarError_bloque_data();
    void registrarError_bloque();
    void registrarError_tamano_data();
    void registrarError_tamano();
    void registrarError_carpetaLogs_data();
    void registrarError_carpetaLogs();

    void cambiarRuta_data();
    void cambiarRuta();

    void ayuda_controles();
    void primeraEjecucion_data();
    void primeraEjecucion();
    void primeraEjecucion_sinCarpeta_data();
    void primeraEjecucion_sinCarpeta();
    void primeraEjecucion_iniNoEscribible();
    void primeraEjecucion_carpetaInicial_data();
    void primeraEjecucion_carpetaInicial();

    void otraCopia();
    void inicioNoValido_data();
    void inicioNoValido();
    void inicioDanado_data();
    void inicioDanado();
    void carpetaSinBaseDatos_data();
    void carpetaSinBaseDatos();
    void ficheroQueNoEsBaseDatos();
    void baseDeLaVersionWindows();
    void baseDeOtraVersion_data();
    void baseDeOtraVersion();
    void baseVolcada_arrancaComoActual();
    void tiposImpositivos_data();
    void tiposImpositivos();
    void arranqueCompleto();
    void compactacionOcupada_data();
    void compactacionOcupada();
    void compactacionSinEscritura_data();
    void compactacionSinEscritura();
    void compactacionBDDanada();
    void esperaBDEnUsoExclusivo_data();
    void esperaBDEnUsoExclusivo();
    void bdDanada_data();
    void bdDanada();
    void bdDanadaSeRestaura_data();
    void bdDanadaSeRestaura();

    void finDelPrograma_data();
    void finDelPrograma();
    void finPedidoPorElSistema_data();
    void finPedidoPorElSistema();

private:
    // The caller owns the window and has to call Form_Load itself; hooks such as
    // otraCopiaEnEjecucion or esperaBDOcupada are set between the two.
    std::unique_ptr<frmInicio> nuevoInicio();
    // Runs accion on the first-run window once it is shown modally; nothing happens after the test
    // when it never comes.
    void alAbrirseAyuda(QObject* contexto, std::function<void(QDialog*)> accion);
    // Returns the path of a new database in m_carpetaBD. Its Config table has no row yet, so a
    // test that wants no question about rates has to insert them.
    QString crearBaseDeDatos();
    QString log() const
    {
        return QString::fromUtf8(pruebasInicio::leerFichero(m_programa->filePath(QStringLiteral("Logs/Log.txt"))));
    }
    // Counts error blocks by their heading. A plain remark in the log has no such heading and
    // counts as 0.
    static int bloques(const QString& log)
    {
        return int(log.count(QStringLiteral("Se ha producido el siguiente error: ")));
    }

    QTemporaryDir m_trabajo;
    std::unique_ptr<TemporaryProgramFolder> m_programa;
    // A new session for each test, as a new start of the program has.
    std::unique_ptr<Sesion> m_sesion;
    std::unique_ptr<QTemporaryDir> m_carpetaBD;
    // The end of the program is counted here, not carried out, so the test can go on and check
    // that it was asked for exactly once or not at all.
    int m_terminaciones = 0;
    // The windows the start opened, in order, such as "menu" and then "parametros".
    QStringList m_llamadas;
};
