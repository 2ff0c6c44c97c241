#include "base/modFunciones.h"
#include "database/basedatos.h"
#include "platform/db/connection.h"
#include "platform/db/exclusive.h"
#include "shell/frmAyudaSeleccionBD.h"
#include "shell/frmInicio.h"
#include "tests/support/damageddatabase.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/otherworkstation.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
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

Q_DECLARE_METATYPE(testsupport::PageDamage)

namespace {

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
const QString sinBaseDatos = QStringLiteral("No se ha podido encontrar el fichero que contiene la base de datos");
const QString comentarioOcupada = QStringLiteral(
    "Planora - [No se ha podido realizar la compactación al estar la base de datos abierta por otro usuario]");

QByteArray leerFichero(const QString& ruta)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

// "clave=valor" lines of a profile file, in file order.
QStringList clavesEnOrden(const QString& ruta)
{
    QStringList claves;
    const QStringList lineas = QString::fromUtf8(leerFichero(ruta)).split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString& linea : lineas) {
        if (linea.contains(QLatin1Char('=')))
            claves.append(linea.trimmed());
    }
    return claves;
}

void ejecutarSql(const QString& baseDatos, const QStringList& sentencias)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos));
    for (const QString& sentencia : sentencias)
        conexion.execute(sentencia);
    conexion.close();
}

platform::db::Rows leerConfig(const QString& baseDatos)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos));
    const platform::db::Rows filas = conexion.query(QStringLiteral("SELECT IVA, IRPF, Municipio FROM Config"));
    conexion.close();
    return filas;
}

} // namespace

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
    void carpetaSinBaseDatos_data();
    void carpetaSinBaseDatos();
    void ficheroQueNoEsBaseDatos();
    void baseDeLaVersionWindows();
    void tiposImpositivos_data();
    void tiposImpositivos();
    void arranqueCompleto();
    void compactacionOcupada_data();
    void compactacionOcupada();
    void compactacionBDDanada();
    void esperaBDEnUsoExclusivo_data();
    void esperaBDEnUsoExclusivo();
    void bdDanada_data();
    void bdDanada();

    void finDelPrograma_data();
    void finDelPrograma();

private:
    std::unique_ptr<frmInicio> nuevoInicio();
    // Runs accion on the first-run window once it is shown modally; nothing happens after the test
    // when it never comes.
    void alAbrirseAyuda(QObject* contexto, std::function<void(QDialog*)> accion);
    QString crearBaseDeDatos();
    QString log() const { return QString::fromUtf8(leerFichero(m_programa->filePath(QStringLiteral("Logs/Log.txt")))); }
    static int bloques(const QString& log)
    {
        return int(log.count(QStringLiteral("Se ha producido el siguiente error: ")));
    }

    QTemporaryDir m_trabajo;
    std::unique_ptr<TemporaryProgramFolder> m_programa;
    std::unique_ptr<QTemporaryDir> m_carpetaBD;
    int m_terminaciones = 0;
    QStringList m_llamadas;
};

void TestInicio::initTestCase()
{
    // A relative "Usuarios.qst" (an empty database folder) must not find a file by chance.
    QVERIFY(m_trabajo.isValid());
    QVERIFY(QDir::setCurrent(m_trabajo.path()));
    modFunciones::establecerManejadorTerminar([this] { ++m_terminaciones; });
}

void TestInicio::init()
{
    m_programa = std::make_unique<TemporaryProgramFolder>();
    QVERIFY(m_programa->isValid());
    m_carpetaBD = std::make_unique<QTemporaryDir>();
    QVERIFY(m_carpetaBD->isValid());
    modFunciones::establecerCarpetaPrograma(m_programa->path());
    modFunciones::rutaBD.clear();
    modFunciones::cadenaConexion.clear();
    m_terminaciones = 0;
    m_llamadas.clear();
}

void TestInicio::cleanup()
{
    if (modFunciones::conexion().isOpen())
        modFunciones::conexion().close();
    m_carpetaBD.reset();
    m_programa.reset();
}

std::unique_ptr<frmInicio> TestInicio::nuevoInicio()
{
    auto inicio = std::make_unique<frmInicio>();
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

// ---- conversion of "inicio" ----

void TestInicio::aEntero16_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("valor");
    QTest::addColumn<int>("error");

    QTest::newRow("uno") << "1" << 1 << 0;
    QTest::newRow("cero") << "0" << 0 << 0;
    QTest::newRow("blancos alrededor") << " 1 " << 1 << 0;
    QTest::newRow("signo menos") << "-5" << -5 << 0;
    QTest::newRow("signo más y blanco") << "+ 7" << 7 << 0;
    QTest::newRow("máximo") << "32767" << 32767 << 0;
    QTest::newRow("mínimo") << "-32768" << -32768 << 0;
    QTest::newRow("decimal hacia arriba") << "1,6" << 2 << 0;
    QTest::newRow("medio hacia el par de abajo") << "2,5" << 2 << 0;
    QTest::newRow("medio hacia el par de arriba") << "3,5" << 4 << 0;
    QTest::newRow("vacío") << "" << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("sólo blancos") << "   " << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("letras") << "abc" << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("número y letras") << "1a" << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("sólo signo") << "-" << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("uno por encima del máximo") << "32768" << 0 << int(platform::errors::Overflow);
    QTest::newRow("uno por debajo del mínimo") << "-32769" << 0 << int(platform::errors::Overflow);
    QTest::newRow("enorme") << QString(400, QLatin1Char('9')) << 0 << int(platform::errors::Overflow);
}

void TestInicio::aEntero16()
{
    QFETCH(QString, texto);
    QFETCH(int, valor);
    QFETCH(int, error);

    std::optional<int> numeroError;
    QString descripcion;
    qint16 resultado = 0;
    try {
        resultado = modFunciones::aEntero16(texto);
    } catch (const platform::Error& e) {
        numeroError = e.number();
        descripcion = e.description();
    }
    if (error == 0) {
        QVERIFY2(!numeroError, qPrintable(descripcion));
        QCOMPARE(int(resultado), valor);
    } else {
        QVERIFY(numeroError);
        QCOMPARE(*numeroError, error);
        QCOMPARE(descripcion,
                 error == platform::errors::Overflow ? QStringLiteral("Desbordamiento")
                                                     : QStringLiteral("No coinciden los tipos"));
    }
}

// ---- error log ----

void TestInicio::registrarError_bloque_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("comentario");
    QTest::addColumn<QString>("procedimiento");
    QTest::addColumn<int>("linea");
    QTest::addColumn<bool>("mostrar");

    QTest::newRow("base de datos ocupada, sin línea, en silencio")
        << int(platform::errors::DatabaseBusy) << "La base de datos está en uso" << comentarioOcupada << "compactarBD"
        << 0 << false;
    QTest::newRow("desbordamiento mostrado") << 6 << "Desbordamiento"
                                             << "Planora"
                                             << "comprobarBD" << 120 << true;
    QTest::newRow("textos vacíos") << 0 << ""
                                   << ""
                                   << "" << 10 << true;
}

void TestInicio::registrarError_bloque()
{
    QFETCH(int, numero);
    QFETCH(QString, descripcion);
    QFETCH(QString, comentario);
    QFETCH(QString, procedimiento);
    QFETCH(int, linea);
    QFETCH(bool, mostrar);
    ScopedDialogs dialogos;
    if (mostrar)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: ") + procedimiento);

    modFunciones::registrarError(numero, descripcion, comentario, QStringLiteral("frmInicio"), procedimiento, linea,
                                 mostrar);

    const QString texto = log();
    const QString asteriscos(70, QLatin1Char('*'));
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    QCOMPARE(lineas.size(), 13); // twelve lines, each ending in CR LF
    QCOMPARE(lineas.at(0), asteriscos);
    QCOMPARE(lineas.at(1), QStringLiteral("Se ha producido el siguiente error: "));
    QCOMPARE(lineas.at(2), QString());
    QCOMPARE(lineas.at(3), QStringLiteral("Formulario: frmInicio"));
    QCOMPARE(lineas.at(4), QStringLiteral("Procedimiento: ") + procedimiento);
    QCOMPARE(lineas.at(5), QStringLiteral("Linea: %1").arg(linea));
    QCOMPARE(lineas.at(6), QStringLiteral("Número: %1").arg(numero));
    QCOMPARE(lineas.at(7), QStringLiteral("Descripción: ") + descripcion);
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^Día: \d\d/\d\d/\d{4}$)")).match(lineas.at(8)).hasMatch(),
             qPrintable(lineas.at(8)));
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^Hora: \d\d:\d\d:\d\d$)")).match(lineas.at(9)).hasMatch(),
             qPrintable(lineas.at(9)));
    QCOMPARE(lineas.at(10), QStringLiteral("Comentario: ") + comentario);
    QCOMPARE(lineas.at(11), asteriscos);
    QCOMPARE(lineas.at(12), QString());

    if (mostrar) {
        QCOMPARE(dialogos->shown().size(), 1);
        const platform::ui::Message& mensaje = dialogos->shown().first();
        QCOMPARE(mensaje.text, texto);
        QCOMPARE(mensaje.title, QStringLiteral("Aviso"));
        QCOMPARE(mensaje.buttons, Buttons::Ok);
        QCOMPARE(mensaje.icon, Icon::None);
    } else {
        QCOMPARE(dialogos->shown().size(), 0);
    }
}

void TestInicio::registrarError_tamano_data()
{
    QTest::addColumn<qint64>("tamanoPrevio"); // -1: no file
    QTest::addColumn<bool>("anadido");

    QTest::newRow("sin fichero") << qint64(-1) << false;
    QTest::newRow("fichero vacío") << qint64(0) << true;
    QTest::newRow("exactamente 2.000.000 bytes") << qint64(2'000'000) << true;
    QTest::newRow("2.000.001 bytes") << qint64(2'000'001) << false;
}

void TestInicio::registrarError_tamano()
{
    QFETCH(qint64, tamanoPrevio);
    QFETCH(bool, anadido);
    const QString ruta = m_programa->filePath(QStringLiteral("Logs/Log.txt"));
    if (tamanoPrevio >= 0) {
        QFile previo(ruta);
        QVERIFY(previo.open(QIODevice::WriteOnly));
        QCOMPARE(previo.write(QByteArray(tamanoPrevio, 'x')), tamanoPrevio);
    }

    modFunciones::registrarError(53, QStringLiteral("No se ha encontrado el archivo"), QStringLiteral("Planora"),
                                 QStringLiteral("modFunciones"), QStringLiteral("prueba"), 0, false);

    const QByteArray contenido = leerFichero(ruta);
    const qsizetype inicioBloque = contenido.indexOf('*');
    QCOMPARE(inicioBloque, anadido ? tamanoPrevio : 0);
    QCOMPARE(bloques(QString::fromUtf8(contenido)), 1);
    QVERIFY(contenido.endsWith(QByteArray(70, '*') + "\r\n"));
}

void TestInicio::registrarError_carpetaLogs_data()
{
    QTest::addColumn<bool>("logsEsFichero");
    QTest::addColumn<bool>("mostrar");

    QTest::newRow("falta la carpeta Logs") << false << true;
    QTest::newRow("Logs no es una carpeta, mostrado") << true << true;
    QTest::newRow("Logs no es una carpeta, en silencio") << true << false;
}

void TestInicio::registrarError_carpetaLogs()
{
    QFETCH(bool, logsEsFichero);
    QFETCH(bool, mostrar);
    const QString logs = m_programa->filePath(QStringLiteral("Logs"));
    QVERIFY(QDir(logs).removeRecursively());
    if (logsEsFichero) {
        QFile fichero(logs);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
    }
    ScopedDialogs dialogos;
    if (mostrar)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Descripción: Permiso denegado"));

    modFunciones::registrarError(70, QStringLiteral("Permiso denegado"), QStringLiteral("Planora"),
                                 QStringLiteral("modFunciones"), QStringLiteral("prueba"), 30, mostrar);

    QCOMPARE(bloques(log()), logsEsFichero ? 0 : 1);
    QCOMPARE(dialogos->shown().size(), mostrar ? 1 : 0);
}

// ---- folder picker ----

void TestInicio::cambiarRuta_data()
{
    QTest::addColumn<int>("indicacion");
    QTest::addColumn<std::optional<QString>>("elegida"); // nullopt: no dialog may be shown
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("resultado");

    const QString base = QStringLiteral("Por favor, seleccione el directorio en el que se ");
    QTest::newRow("cancelado") << 1 << std::optional<QString>(QString())
                               << base + "encuentra la base de datos a emplear" << QString();
    QTest::newRow("carpeta de la base de datos")
        << 1 << std::optional<QString>(QStringLiteral("/srv/Datos")) << base + "encuentra la base de datos a emplear"
        << "/srv/Datos/";
    QTest::newRow("carpeta de Excel") << 2 << std::optional<QString>(QStringLiteral("/home/u/Excel"))
                                      << base + "exportarán los documentos Excel"
                                      << "/home/u/Excel/";
    QTest::newRow("carpeta de PDF con barra final")
        << 3 << std::optional<QString>(QStringLiteral("/home/u/PDF/")) << base + "exportarán los documentos PDF"
        << "/home/u/PDF/";
    QTest::newRow("raíz para la copia") << 4 << std::optional<QString>(QStringLiteral("/"))
                                        << base + "creará la copia de seguridad"
                                        << "/";
    QTest::newRow("carpeta del documento")
        << 5 << std::optional<QString>(QStringLiteral("/home/u/Doc")) << base + "creará el documento"
        << "/home/u/Doc/";
    QTest::newRow("indicación 0") << 0 << std::optional<QString>() << QString() << QString();
    QTest::newRow("indicación 6") << 6 << std::optional<QString>() << QString() << QString();
}

void TestInicio::cambiarRuta()
{
    QFETCH(int, indicacion);
    QFETCH(std::optional<QString>, elegida);
    QFETCH(QString, titulo);
    QFETCH(QString, resultado);
    ScopedDialogs dialogos;
    if (elegida)
        dialogos->expectFolder(*elegida, titulo);

    QCOMPARE(modFunciones::cambiarRuta(nullptr, indicacion), resultado);
    QVERIFY(dialogos->verifyAllConsumed());
}

// ---- first-run window ----

void TestInicio::ayuda_controles()
{
    ScopedDialogs dialogos;
    frmAyudaSeleccionBD ayuda;
    QCOMPARE(ayuda.windowTitle(), QStringLiteral("Ayuda selección de la base de datos"));
    QVERIFY(ayuda.isModal());

    auto* mst_2 = ayuda.findChild<QTabWidget*>(QStringLiteral("mst_2"));
    QVERIFY(mst_2);
    QCOMPARE(mst_2->count(), 3);
    QCOMPARE(mst_2->tabText(0), QStringLiteral("Paso 1"));
    QCOMPARE(mst_2->tabText(2), QStringLiteral("Paso 3"));
    QCOMPARE(mst_2->currentIndex(), 0);
    auto* mst_1 = ayuda.findChild<QTabWidget*>(QStringLiteral("mst_1"));
    QVERIFY(mst_1);
    QCOMPARE(mst_1->tabText(0), QStringLiteral("Instalación local"));
    QCOMPARE(mst_1->tabText(1), QStringLiteral("Instalación en red"));

    auto* continuar = ayuda.findChild<QPushButton*>(QStringLiteral("cmd_Continuar"));
    QVERIFY(continuar);
    QCOMPARE(continuar->text(), QStringLiteral("&Continuar >>"));

    for (int indice : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        const QString nombre = QStringLiteral("lbl_TextoAyuda_%1").arg(indice);
        auto* label = ayuda.findChild<QLabel*>(nombre);
        QVERIFY2(label && !label->text().isEmpty(), qPrintable(nombre));
    }
    QCOMPARE(ayuda.findChild<QLabel*>(QStringLiteral("lbl_TextoAyuda_0"))->text(),
             QStringLiteral("El primer paso importante es recordar en qué ubicación (directorio o ruta) instaló la "
                            "parte 'Servidor' del programa. "));
    QCOMPARE(ayuda.findChild<QLabel*>(QStringLiteral("lbl_Numeracion_3"))->text(), QStringLiteral("IMPORTANTE:"));
    auto* imagen = ayuda.findChild<QLabel*>(QStringLiteral("img_PantallaSeleccion"));
    QVERIFY(imagen);
    QCOMPARE(imagen->pixmap().size(), QSize(324, 331));
}

void TestInicio::primeraEjecucion_data()
{
    QTest::addColumn<QString>("cierre");

    QTest::newRow("botón Continuar") << "boton";
    QTest::newRow("tecla Escape") << "escape";
    QTest::newRow("cerrar la ventana") << "cerrar";
}

void TestInicio::primeraEjecucion()
{
    QFETCH(QString, cierre);
    const QString baseDatos = crearBaseDeDatos();
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=0\r\n"));
    const QString carpeta = QDir(m_carpetaBD->path()).absolutePath();
    ScopedDialogs dialogos;
    dialogos->expectFolder(carpeta, QStringLiteral("encuentra la base de datos a emplear"));
    dialogos->expectMessage(Button::No, textoA);

    QObject contexto;
    alAbrirseAyuda(&contexto, [cierre](QDialog* ayuda) {
        if (cierre == QLatin1String("boton"))
            QTest::mouseClick(ayuda->findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);
        else if (cierre == QLatin1String("escape"))
            QTest::keyClick(ayuda, Qt::Key_Escape);
        else
            ayuda->close();
    });
    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QCOMPARE(m_terminaciones, 0);
    QVERIFY(dialogos->verifyAllConsumed());
    const QString programa = m_programa->path();
    const QStringList esperadas = {
        QStringLiteral("inicio=1"),
        QStringLiteral("ruta_instalacion=") + programa,
        QStringLiteral("ruta=") + carpeta + QLatin1Char('/'),
        QStringLiteral("P1=") + programa + QStringLiteral("Contratos/Nota_encargo.doc"),
        QStringLiteral("P2=") + programa + QStringLiteral("Contratos/Tiempo_retribuido.doc"),
        QStringLiteral("P3=") + programa + QStringLiteral("Contratos/Trabajos_de_edificacion.doc"),
        QStringLiteral("P4=") + programa + QStringLiteral("Contratos/Trabajos_de_urbanismo.doc"),
        QStringLiteral("P5=") + programa + QStringLiteral("Contratos/Trabajos_especiales.doc"),
    };
    QCOMPARE(clavesEnOrden(m_programa->iniPath()), esperadas);
    QCOMPARE(modFunciones::rutaBD, carpeta + QLatin1Char('/'));
    QCOMPARE(modFunciones::cadenaConexion, QStringLiteral("Provider=SQLite;Data Source=%1;").arg(baseDatos));
    QCOMPARE(inicio->progreso(), 55);
    QVERIFY(inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    QVERIFY(!modFunciones::conexion().isOpen());
}

void TestInicio::primeraEjecucion_sinCarpeta_data()
{
    QTest::addColumn<bool>("cancelar");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("selección cancelada")
        << true
        << "Para que el programa funcione es necesario seleccionar la ubicación de la base de datos del programa";
    QTest::newRow("carpeta sin la base de datos")
        << false
        << "El directorio seleccionado no contiene la base de datos del programa.\n"
           "Por favor, seleccione la ruta en la que instaló la base de datos";
}

void TestInicio::primeraEjecucion_sinCarpeta()
{
    QFETCH(bool, cancelar);
    QFETCH(QString, mensaje);
    const QByteArray ini = "[Opciones]\r\ninicio=0\r\ncopia=1\r\n";
    QVERIFY(m_programa->writeIni(ini));
    ScopedDialogs dialogos;
    dialogos->expectFolder(cancelar ? QString() : m_carpetaBD->path());
    dialogos->expectMessage(Button::Ok, mensaje);

    QObject contexto;
    alAbrirseAyuda(&contexto, [](QDialog* ayuda) {
        QTest::mouseClick(ayuda->findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);
    });
    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QCOMPARE(m_terminaciones, 1);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().text, mensaje);
    QCOMPARE(dialogos->shown().first().icon, Icon::Exclamation);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    QCOMPARE(modFunciones::rutaBD, QString());
    QCOMPARE(inicio->progreso(), 25);
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

void TestInicio::primeraEjecucion_carpetaInicial_data()
{
    QTest::addColumn<std::optional<QString>>("preparada");
    QTest::addColumn<bool>("enLaPreparada");

    QTest::newRow("la carpeta que preparó la instalación") << std::optional<QString>(QString()) << true;
    QTest::newRow("sin carpeta preparada: la del usuario") << std::optional<QString>() << false;
    QTest::newRow("carpeta preparada que no existe: la del usuario")
        << std::optional<QString>(QStringLiteral("/no/existe/Planora Servidor")) << false;
}

void TestInicio::primeraEjecucion_carpetaInicial()
{
    QFETCH(std::optional<QString>, preparada);
    QFETCH(bool, enLaPreparada);
    const QString carpeta = preparada && preparada->isEmpty() ? m_carpetaBD->path() : preparada.value_or(QString());
    const QByteArray anterior = qgetenv("PLANORA_DATOS");
    const auto restaurar = qScopeGuard([anterior] {
        if (anterior.isNull())
            qunsetenv("PLANORA_DATOS");
        else
            qputenv("PLANORA_DATOS", anterior);
    });
    if (preparada)
        qputenv("PLANORA_DATOS", carpeta.toLocal8Bit());
    else
        qunsetenv("PLANORA_DATOS");
    ScopedDialogs dialogos;
    dialogos->expectFolder(QString());
    dialogos->expectMessage(Button::Ok, QStringLiteral("Para que el programa funcione"));

    frmAyudaSeleccionBD ayuda;
    ayuda.show();
    QTest::mouseClick(ayuda.findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->pickerStarts(), QStringList {enLaPreparada ? carpeta : QDir::homePath()});
}

// A program folder in which "inicio.ini" cannot be written: the failure is reported under the
// first-run window, and the start-up's database check then ends the program.
void TestInicio::primeraEjecucion_iniNoEscribible()
{
    crearBaseDeDatos();
    const QByteArray ini = "[Opciones]\r\ninicio=0\r\n";
    QVERIFY(m_programa->writeIni(ini));
    ScopedDialogs dialogos;
    dialogos->expectFolder(m_carpetaBD->path());
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: Form_Unload\r\n"));
    dialogos->expectMessage(Button::Ok, sinBaseDatos);

    QObject contexto;
    alAbrirseAyuda(&contexto, [](QDialog* ayuda) {
        QTest::mouseClick(ayuda->findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);
    });
    const auto inicio = nuevoInicio();
    {
        const testsupport::FileSizeLimit nadaSePuedeEscribir(0);
        inicio->Form_Load();
    }

    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogos->shown().first().text.contains(
        QStringLiteral("No se ha podido escribir la clave 'ruta_instalacion' de la sección [BD]")));
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    QCOMPARE(modFunciones::rutaBD, QString());
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

// ---- phase 1 ----

void TestInicio::otraCopia()
{
    ScopedDialogs dialogos;
    const auto inicio = nuevoInicio();
    inicio->otraCopiaEnEjecucion = [] {
        return true;
    };
    // What this start was asked to open goes to the running copy before the end.
    int entregas = 0;
    inicio->entregarAOtraCopia = [&entregas, this] {
        QCOMPARE(m_terminaciones, 0);
        ++entregas;
    };

    inicio->Form_Load();

    QCOMPARE(entregas, 1);
    QCOMPARE(m_terminaciones, 1);
    QCOMPARE(inicio->progresos(), QList<int>({5}));
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (const QWidget* ventana : ventanas)
        QVERIFY2(!ventana->isVisible(), qPrintable(ventana->objectName()));
    QVERIFY(!QFile::exists(m_programa->iniPath()));
    QCOMPARE(log(), QString());
}

void TestInicio::inicioNoValido_data()
{
    QTest::addColumn<std::optional<QByteArray>>("ini"); // nullopt: no "inicio.ini"
    QTest::addColumn<int>("numero");

    QTest::newRow("sin inicio.ini") << std::optional<QByteArray>() << int(platform::errors::TypeMismatch);
    QTest::newRow("inicio vacío") << std::optional<QByteArray>("[Opciones]\r\ninicio=\r\ncopia=0\r\n")
                                  << int(platform::errors::TypeMismatch);
    QTest::newRow("inicio no numérico") << std::optional<QByteArray>("[Opciones]\r\ninicio=sí\r\n")
                                        << int(platform::errors::TypeMismatch);
    // A database folder that would be fine is not read when "inicio" cannot be understood.
    QTest::newRow("inicio desbordado con ruta")
        << std::optional<QByteArray>("[Opciones]\r\ninicio=70000\r\n[BD]\r\nruta=@RUTA@\r\n")
        << int(platform::errors::Overflow);
    QByteArray binario;
    for (int i = 0; i < 256; ++i)
        binario.append(char(i));
    QTest::newRow("fichero binario") << std::optional<QByteArray>(binario.repeated(4))
                                     << int(platform::errors::TypeMismatch);
}

void TestInicio::inicioNoValido()
{
    QFETCH(std::optional<QByteArray>, ini);
    QFETCH(int, numero);
    crearBaseDeDatos();
    if (ini)
        QVERIFY(m_programa->writeIni(QByteArray(*ini).replace("@RUTA@", m_carpetaBD->path().toUtf8() + '/')));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Número: %1\r\n").arg(numero));
    dialogos->expectMessage(Button::Ok, sinBaseDatos);

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().at(0).title, QStringLiteral("Aviso"));
    QVERIFY(dialogos->shown().at(0).text.contains(QStringLiteral("Procedimiento: comprobarBD\r\n")));
    QCOMPARE(dialogos->shown().at(1).icon, Icon::Exclamation);
    QCOMPARE(m_terminaciones, 1);
    QCOMPARE(bloques(log()), 1);
    QCOMPARE(modFunciones::leerIni(modFunciones::ficheroIni(), QStringLiteral("Opciones"), QStringLiteral("inicio")),
             QStringLiteral("0"));
    if (!ini)
        QCOMPARE(clavesEnOrden(m_programa->iniPath()), QStringList({QStringLiteral("inicio=0")}));
    QCOMPARE(inicio->progresos(), QList<int>({5, 15, 45}));
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

void TestInicio::carpetaSinBaseDatos_data()
{
    QTest::addColumn<QString>("ruta"); // @BD@: the test's database folder

    QTest::newRow("carpeta vacía") << "@BD@/";
    QTest::newRow("carpeta inexistente") << "@BD@/no/existe/";
    QTest::newRow("ruta de 10.000 caracteres") << QLatin1Char('/') + QString(9998, QLatin1Char('a')) + QLatin1Char('/');
}

void TestInicio::carpetaSinBaseDatos()
{
    QFETCH(QString, ruta);
    ruta.replace(QStringLiteral("@BD@"), m_carpetaBD->path());
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=" + ruta.toUtf8()
                                 + "\r\n[EXPORTACION]\r\nrutaExcel=/home/u/Excel/\r\n"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, sinBaseDatos);

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().text,
             QStringLiteral("No se ha podido encontrar el fichero que contiene la base de datos del programa. Puede "
                            "que haya sido borrado o cambiado de su ubicación.\n\nA continuación el programa se "
                            "cerrará. Cuando lo vuelva a ejecutar se le solicitará que indique la ubicación de la "
                            "base de datos."));
    QCOMPARE(m_terminaciones, 1);
    QCOMPARE(clavesEnOrden(m_programa->iniPath()),
             QStringList({QStringLiteral("inicio=0"), QStringLiteral("copia=1"), QStringLiteral("ruta=") + ruta,
                          QStringLiteral("rutaExcel=/home/u/Excel/")}));
    QCOMPARE(modFunciones::rutaBD, ruta.left(254));
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

void TestInicio::ficheroQueNoEsBaseDatos()
{
    const QString ruta = m_carpetaBD->path() + QLatin1Char('/');
    const QByteArray basura = QByteArray("Esto no es una base de datos.\n").repeated(200);
    {
        QFile fichero(ruta + modFunciones::nombreBaseDatos);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write(basura);
    }
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + ruta.toUtf8() + "\r\n"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: Form_Load\r\n"));

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_terminaciones, 1);
    QCOMPARE(bloques(log()), 1);
    QCOMPARE(leerFichero(ruta + modFunciones::nombreBaseDatos), basura);
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    QCOMPARE(m_llamadas, QStringList());
}

// A database of the earlier Windows program gets one message of its own; neither the file nor
// "inicio.ini" is written, and nothing opens it.
void TestInicio::baseDeLaVersionWindows()
{
    const QString ruta = m_carpetaBD->path() + QLatin1Char('/');
    const QByteArray jet = QByteArray::fromHex("00010000") + "Standard Jet DB" + QByteArray(4096, '\0');
    {
        QFile fichero(ruta + modFunciones::nombreBaseDatos);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write(jet);
    }
    const QByteArray ini = "[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=" + ruta.toUtf8() + "\r\n";
    QVERIFY(m_programa->writeIni(ini));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("versión para Windows"));

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().text,
             QStringLiteral("El fichero 'Usuarios.qst' de la carpeta de la base de datos es una base de datos de la "
                            "versión para Windows del programa, que esta versión no puede leer. No se ha modificado "
                            "nada.\n\nA continuación el programa se cerrará."));
    QCOMPARE(m_terminaciones, 1);
    QCOMPARE(bloques(log()), 0);
    QCOMPARE(leerFichero(ruta + modFunciones::nombreBaseDatos), jet);
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    QVERIFY(!modFunciones::conexion().isOpen());
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

void TestInicio::tiposImpositivos_data()
{
    QTest::addColumn<QStringList>("preparacion");
    QTest::addColumn<QString>("mensaje"); // empty: no question
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<QVariant>("iva");
    QTest::addColumn<QVariant>("irpf");
    QTest::addColumn<QVariant>("municipio");

    const QStringList vacia;
    QTest::newRow("tabla vacía, No") << vacia << textoA << Button::No << QVariant(16) << QVariant(15) << QVariant();
    QTest::newRow("tabla vacía, Sí") << vacia << textoA << Button::Yes << QVariant(16) << QVariant(15) << QVariant();
    QTest::newRow("fila sin tipos") << QStringList({QStringLiteral("INSERT INTO Config (Municipio) VALUES ('Teruel')")})
                                    << textoA << Button::No << QVariant(16) << QVariant(15)
                                    << QVariant(QStringLiteral("Teruel"));
    QTest::newRow("falta el IVA") << QStringList({QStringLiteral("INSERT INTO Config (IRPF) VALUES (7)")}) << textoB
                                  << Button::Yes << QVariant(16) << QVariant(7) << QVariant();
    QTest::newRow("falta el IRPF") << QStringList({QStringLiteral("INSERT INTO Config (IVA) VALUES (21)")}) << textoC
                                   << Button::No << QVariant(21) << QVariant(15) << QVariant();
    QTest::newRow("IVA e IRPF a cero cuentan como valores")
        << QStringList({QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (0, 0)")}) << QString() << Button::None
        << QVariant(0) << QVariant(0) << QVariant();
}

void TestInicio::tiposImpositivos()
{
    QFETCH(QStringList, preparacion);
    QFETCH(QString, mensaje);
    QFETCH(Button, respuesta);
    QFETCH(QVariant, iva);
    QFETCH(QVariant, irpf);
    QFETCH(QVariant, municipio);
    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos, preparacion);
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;
    if (!mensaje.isEmpty())
        dialogos->expectMessage(respuesta, mensaje);

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    if (!mensaje.isEmpty()) {
        const platform::ui::Message& mostrado = dialogos->shown().first();
        QCOMPARE(mostrado.text, mensaje);
        QCOMPARE(mostrado.title, QStringLiteral("Aviso"));
        QCOMPARE(mostrado.icon, Icon::Question);
        QCOMPARE(mostrado.buttons, Buttons::YesNo);
        QCOMPARE(mostrado.defaultButton, Button::No);
    }
    const platform::db::Rows filas = leerConfig(baseDatos);
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().value(QStringLiteral("IVA")).toInt(), iva.toInt());
    QCOMPARE(filas.first().value(QStringLiteral("IRPF")).toInt(), irpf.toInt());
    QCOMPARE(filas.first().value(QStringLiteral("Municipio")), municipio);
    QCOMPARE(inicio->progresos(), QList<int>({5, 15, 25, 35, 45, 55}));
    QVERIFY(!modFunciones::conexion().isOpen());

    inicio->tmr_1_Timer();

    const bool parametros = respuesta == Button::Yes;
    QCOMPARE(m_llamadas,
             parametros ? QStringList({QStringLiteral("menu"), QStringLiteral("parametros")})
                        : QStringList({QStringLiteral("menu")}));
    QCOMPARE(m_terminaciones, 0);
    QCOMPARE(log(), QString());
}

// ---- phase 2 ----

void TestInicio::arranqueCompleto()
{
    const QString baseDatos = crearBaseDeDatos();
    // Space freed by a dropped table is what the compaction gives back.
    ejecutarSql(baseDatos,
                {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)"),
                 QStringLiteral("CREATE TABLE Relleno (Texto VARCHAR(255))")});
    {
        platform::db::Connection conexion;
        conexion.open(platform::db::connectionStringFor(baseDatos));
        platform::db::Transaction transaccion(conexion);
        for (int i = 0; i < 2000; ++i)
            conexion.execute(QStringLiteral("INSERT INTO Relleno (Texto) VALUES (:Texto)"),
                             {{QStringLiteral(":Texto"), QString(250, QLatin1Char('x'))}});
        transaccion.commit();
        conexion.execute(QStringLiteral("DROP TABLE Relleno"));
        conexion.close();
    }
    const qint64 tamanoAntes = QFileInfo(baseDatos).size();
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;

    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    QVERIFY(inicio->isVisible());
    QCOMPARE(m_llamadas, QStringList());

    QTRY_COMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(inicio->progresos(), QList<int>({5, 15, 25, 35, 45, 55, 65, 75, 85, 95, 100}));
    QVERIFY(!inicio->isVisible());
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    QVERIFY(QFileInfo(baseDatos).size() < tamanoAntes);
    QCOMPARE(QDir(m_carpetaBD->path()).entryList(QDir::Files), QStringList({modFunciones::nombreBaseDatos}));
    QCOMPARE(leerConfig(baseDatos).first().value(QStringLiteral("IVA")).toInt(), 21);
    QCOMPARE(log(), QString());
    QCOMPARE(m_terminaciones, 0);
}

void TestInicio::compactacionOcupada_data()
{
    QTest::addColumn<bool>("accesoExclusivo");

    QTest::newRow("otra conexión escribiendo") << false;
    QTest::newRow("otro acceso exclusivo") << true;
}

void TestInicio::compactacionOcupada()
{
    QFETCH(bool, accesoExclusivo);
    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos, {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)")});
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;
    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    QCOMPARE(inicio->progreso(), 55);

    platform::db::Connection otra;
    std::unique_ptr<platform::db::Transaction> escritura;
    std::unique_ptr<platform::db::ExclusiveAccess> exclusivo;
    if (accesoExclusivo) {
        exclusivo = std::make_unique<platform::db::ExclusiveAccess>(baseDatos);
    } else {
        otra.open(platform::db::connectionStringFor(baseDatos));
        escritura = std::make_unique<platform::db::Transaction>(otra);
        otra.execute(QStringLiteral("UPDATE Config SET Municipio = :Municipio"),
                     {{QStringLiteral(":Municipio"), QStringLiteral("Soria")}});
    }

    inicio->tmr_1_Timer();

    QCOMPARE(dialogos->shown().size(), 0);
    const QString texto = log();
    QCOMPARE(bloques(texto), 1);
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: compactarBD\r\n")));
    QVERIFY(texto.contains(QStringLiteral("Número: -2147467259\r\n")));
    QVERIFY(texto.contains(QStringLiteral("Comentario: ") + comentarioOcupada + QStringLiteral("\r\n")));
    QCOMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(inicio->progresos(), QList<int>({5, 15, 25, 35, 45, 55, 100}));
    QVERIFY(!inicio->isVisible());
    QCOMPARE(m_terminaciones, 0);
}

// A damaged database is not rebuilt from what can still be read: the file keeps every row, the
// user is told once, the log has the details, and the program opens.
void TestInicio::compactacionBDDanada()
{
    const QString baseDatos = crearBaseDeDatos();
    QStringList clientes {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)")};
    for (int i = 1; i <= 20; ++i)
        clientes.append(QStringLiteral("INSERT INTO CLIENTES (Nombre_Cli) VALUES ('Cliente %1')").arg(i));
    ejecutarSql(baseDatos, clientes);
    QVERIFY(testsupport::damageTable(baseDatos, QStringLiteral("CLIENTES")));
    QVERIFY(!platform::db::isIntactDatabase(baseDatos));
    const QByteArray danada = leerFichero(baseDatos);
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("La base de datos del programa está dañada."));

    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    inicio->tmr_1_Timer();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().icon, Icon::Exclamation);
    QCOMPARE(leerFichero(baseDatos), danada);
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(baseDatos));
    QCOMPARE(conexion.query(QStringLiteral("SELECT Codigo_Cli FROM CLIENTES")).size(), 20);
    conexion.close();
    const QString texto = log();
    QCOMPARE(bloques(texto), 1);
    QVERIFY(texto.contains(QStringLiteral("Procedimiento: compactarBD\r\n")));
    QVERIFY(texto.contains(QStringLiteral("Número: 3049\r\n")));
    QCOMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(inicio->progreso(), 100);
    QCOMPARE(m_terminaciones, 0);
}

// Another workstation holds the database for itself for 100 s, well beyond the wait's own limit:
// the splash says at once that the program waits, and the user may give up; once the database is
// free the start goes on.
void TestInicio::esperaBDEnUsoExclusivo_data()
{
    QTest::addColumn<bool>("cancelar");

    QTest::newRow("el usuario deja de esperar") << true;
    QTest::newRow("el otro equipo deja libre la base de datos") << false;
}

void TestInicio::esperaBDEnUsoExclusivo()
{
    QFETCH(bool, cancelar);
    const QString baseDatos = crearBaseDeDatos();
    ejecutarSql(baseDatos, {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)")});
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    const QByteArray base = leerFichero(baseDatos);
    const QByteArray ini = leerFichero(m_programa->iniPath());
    auto otro = std::make_unique<testsupport::OtherWorkstation>(QStringLiteral(DB_LOCK_HOLDER),
                                                                QStringLiteral("exclusive"), baseDatos);
    QVERIFY(otro->ready());
    ScopedDialogs dialogos;
    const auto inicio = nuevoInicio();
    inicio->esperaBDOcupada = std::chrono::seconds(100);
    auto* espera = inicio->findChild<QLabel*>(QStringLiteral("lbl_Espera"));
    auto* boton = inicio->findChild<QPushButton*>(QStringLiteral("cmd_Cancelar"));
    QVERIFY(espera && boton);

    // While the start waits, the notice is looked for; a start that never shows it is given up
    // after a while, and the test fails.
    QString avisado;
    QTimer sondeo;
    sondeo.setInterval(20);
    connect(&sondeo, &QTimer::timeout, inicio.get(), [&] {
        if (!espera->isVisible())
            return;
        sondeo.stop();
        avisado = espera->text();
        QVERIFY(boton->isVisible());
        if (cancelar)
            QTest::mouseClick(boton, Qt::LeftButton);
        else
            otro.reset();
    });
    sondeo.start();
    QTimer::singleShot(30000, boton, &QPushButton::click);
    inicio->Form_Load();

    QVERIFY2(avisado.contains(QStringLiteral("Otro equipo está usando la base de datos en exclusiva")),
             qPrintable(avisado));
    QVERIFY(avisado.contains(QStringLiteral("Esperando a que quede libre")));
    QVERIFY(!espera->isVisible());
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 0);
    QCOMPARE(log(), QString());
    if (cancelar) {
        QCOMPARE(m_terminaciones, 1);
        QCOMPARE(inicio->progreso(), 45);
        QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
        otro.reset();
    } else {
        QCOMPARE(m_terminaciones, 0);
        QCOMPARE(inicio->progreso(), 55);
        QVERIFY(inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    }
    QCOMPARE(leerFichero(baseDatos), base);
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    QVERIFY(!modFunciones::conexion().isOpen());
}

// Pages that a failing disk or a broken copy left zeroed or filled with noise, in the middle of
// the file or where table Config lives: the user is told once, in our words, that the database is
// damaged, the file is left as it was, and the program opens so that the last backup can be put back.
void TestInicio::bdDanada_data()
{
    QTest::addColumn<QString>("pagina"); // "medio" or "Config"
    QTest::addColumn<testsupport::PageDamage>("dano");

    QTest::newRow("páginas a cero en medio") << "medio" << testsupport::PageDamage::Zeros;
    QTest::newRow("páginas aleatorias en medio") << "medio" << testsupport::PageDamage::Random;
    QTest::newRow("página de Config a cero") << "Config" << testsupport::PageDamage::Zeros;
    QTest::newRow("página de Config aleatoria") << "Config" << testsupport::PageDamage::Random;
}

void TestInicio::bdDanada()
{
    QFETCH(QString, pagina);
    QFETCH(testsupport::PageDamage, dano);

    const QString baseDatos = crearBaseDeDatos();
    // Enough clients for the middle of the file to be theirs, far from the schema's pages.
    ejecutarSql(baseDatos,
                {QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (21, 15)"),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                "INSERT INTO CLIENTES (Nombre_Cli, Ape_Cli) "
                                "SELECT 'Cliente ' || i, 'Apellidos del cliente ' || i FROM n")});
    const qint64 primera = pagina == QLatin1String("Config")
        ? testsupport::rootPageOf(baseDatos, QStringLiteral("Config"))
        : testsupport::pageCountOf(baseDatos) / 2;
    QVERIFY(primera > 1);
    QVERIFY(testsupport::damagePages(baseDatos, primera, pagina == QLatin1String("Config") ? 1 : 3, dano));
    const QByteArray danada = leerFichero(baseDatos);
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    const QByteArray ini = leerFichero(m_programa->iniPath());
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("La base de datos del programa está dañada."));

    const auto inicio = nuevoInicio();
    inicio->Form_Load();
    QVERIFY(inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    inicio->tmr_1_Timer();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().icon, Icon::Exclamation);
    QCOMPARE(leerFichero(baseDatos), danada);
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    const QString texto = log();
    QCOMPARE(bloques(texto), 1);
    QVERIFY2(texto.contains(QStringLiteral("Número: 3049\r\n")), qPrintable(texto));
    QCOMPARE(m_llamadas, QStringList({QStringLiteral("menu")}));
    QCOMPARE(inicio->progreso(), 100);
    QCOMPARE(m_terminaciones, 0);
}

// ---- how the program ends after a failed start ----

void TestInicio::finDelPrograma_data()
{
    QTest::addColumn<QByteArray>("contenido"); // of "Usuarios.qst"; "<carpeta>" makes it a folder
    QTest::addColumn<QString>("ocupadaEn"); // the lock another workstation holds, if any
    QTest::addColumn<QString>("mensaje"); // a fragment of the last message shown

    const QString bloqueInicio = QStringLiteral("Procedimiento: Form_Load");
    QByteArray completa;
    {
        QTemporaryDir carpeta;
        database::crearBaseDeDatos(carpeta.filePath(QStringLiteral("bd")));
        completa = leerFichero(carpeta.filePath(QStringLiteral("bd")));
    }
    QByteArray otroPrograma;
    {
        QTemporaryDir carpeta;
        const QString fichero = carpeta.filePath(QStringLiteral("bd"));
        QFile(fichero).open(QIODevice::WriteOnly);
        ejecutarSql(fichero, {QStringLiteral("CREATE TABLE Notas (Texto TEXT)")});
        otroPrograma = leerFichero(fichero);
    }
    QTest::newRow("texto que no es una base de datos")
        << QByteArray("Esto no es una base de datos.\n").repeated(200) << QString() << bloqueInicio;
    QTest::newRow("fichero vacío") << QByteArray() << QString() << bloqueInicio;
    QTest::newRow("base de datos truncada") << completa.left(3000) << QString() << bloqueInicio;
    QTest::newRow("base de datos de otro programa") << otroPrograma << QString() << bloqueInicio;
    QTest::newRow("una carpeta con el nombre del fichero") << QByteArray("<carpeta>") << QString() << sinBaseDatos;
    QTest::newRow("en uso exclusivo por otro equipo")
        << completa << QStringLiteral("exclusive")
        << QStringLiteral("No se ha podido abrir la base de datos porque otro equipo la está usando en exclusiva");
}

// The program, started in a process of its own, shows the failure and ends normally, leaving the
// database file as it was.
void TestInicio::finDelPrograma()
{
    QFETCH(QByteArray, contenido);
    QFETCH(QString, ocupadaEn);
    QFETCH(QString, mensaje);
    const QString baseDatos = m_carpetaBD->filePath(modFunciones::nombreBaseDatos);
    if (contenido == "<carpeta>") {
        QVERIFY(QDir().mkpath(baseDatos));
    } else {
        QFile fichero(baseDatos);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write(contenido);
    }
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=" + m_carpetaBD->path().toUtf8() + "/\r\n"));
    std::unique_ptr<testsupport::OtherWorkstation> otro;
    if (!ocupadaEn.isEmpty()) {
        otro = std::make_unique<testsupport::OtherWorkstation>(QStringLiteral(DB_LOCK_HOLDER), ocupadaEn, baseDatos);
        QVERIFY(otro->ready());
    }

    QProcess programa;
    programa.start(QStringLiteral(SHELL_ARRANQUE), {m_programa->path(), QStringLiteral("200")});
    QVERIFY(programa.waitForFinished(120000));
    const QString salida = QString::fromUtf8(programa.readAllStandardOutput());

    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 0);
    const QStringList mensajes = salida.split(QStringLiteral("\n----\n"), Qt::SkipEmptyParts);
    QVERIFY2(!mensajes.isEmpty() && mensajes.last().contains(mensaje), qPrintable(salida));
    QVERIFY2(!salida.contains(QStringLiteral("database is locked")), qPrintable(salida));
    QVERIFY(!salida.contains(QStringLiteral("menu")));
    if (contenido != "<carpeta>")
        QCOMPARE(leerFichero(baseDatos), contenido);
}

QTEST_MAIN(TestInicio)

#include "tst_inicio.moc"
