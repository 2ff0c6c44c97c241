/*
 * Gives each test of frmInicio its own start-up environment. init() creates a program folder, a
 * database folder and a Sesion, and resets the counter and call log. Windows from nuevoInicio()
 * use that Sesion and write to m_llamadas through hooks.
 */
#include "tests/shell/tst_inicio.h"

#include "base/carpetas.h"
#include "base/finPrograma.h"
#include "base/sesion.h"

using namespace pruebasInicio;

void TestInicio::initTestCase()
{
    // A relative "Usuarios.qst" (an empty database folder) must not find a file by chance.
    QVERIFY(m_trabajo.isValid());
    QVERIFY(QDir::setCurrent(m_trabajo.path()));
    // Counting the calls lets a test check for termination; the handler is installed once, so
    // init() zeroes the count.
    modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
}

void TestInicio::init()
{
    m_programa = std::make_unique<TemporaryProgramFolder>();
    QVERIFY(m_programa->isValid());
    m_carpetaBD = std::make_unique<QTemporaryDir>();
    QVERIFY(m_carpetaBD->isValid());
    modFunciones::establecerCarpetaPrograma(m_programa->path());
    m_sesion = std::make_unique<Sesion>(m_programa->path());
    m_terminaciones = 0;
    m_llamadas.clear();
}

void TestInicio::cleanup()
{
    // The session goes first, while the program folder it was given still exists.
    m_sesion.reset();
    m_carpetaBD.reset();
    m_programa.reset();
}

std::unique_ptr<frmInicio> TestInicio::nuevoInicio()
{
    auto inicio = std::make_unique<frmInicio>(*m_sesion);
    inicio->otraCopiaEnEjecucion = [] {
        return false;
    };
    inicio->mostrarMenu = [this] {
        m_llamadas.append(QStringLiteral("menu"));
    };
    inicio->mostrarParametros = [this] {
        m_llamadas.append(QStringLiteral("parametros"));
    };
    return inicio;
}

void TestInicio::alAbrirseAyuda(QObject* contexto, std::function<void(QDialog*)> accion)
{
    // Call this before opening the modal window: exec() blocks the caller, but its nested event
    // loop fires this queued timer.
    QTimer::singleShot(0, contexto, [accion = std::move(accion)] {
        auto* ayuda = qobject_cast<frmAyudaSeleccionBD*>(QApplication::activeModalWidget());
        QVERIFY2(ayuda, "the first-run window is not the active modal window");
        accion(ayuda);
    });
}

QString TestInicio::crearBaseDeDatos()
{
    const QString fichero = m_carpetaBD->filePath(modFunciones::nombreBaseDatos);
    database::crearBaseDeDatos(fichero);
    return fichero;
}

QTEST_MAIN(TestInicio)
