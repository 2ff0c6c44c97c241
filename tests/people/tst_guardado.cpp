/*
 * Exercises what saving a professional or a client does beyond the edited row. Most tests load the
 * fixture, open a window through m_entorno, type into its boxes, queue the expected dialogs and
 * press a button; the queue must be filled before the click that uses it up. Database effects are
 * checked by comparing dumps of the tables or by querying the rows concerned. The failure tests
 * add that the window keeps what was typed. Others check the program's wiring, the hand-back of
 * new records, and the insert, update and delete functions called directly on the session's
 * connection.
 */
#include "base/errorCableado.h"
#include "base/registros.h"
#include "base/sesion.h"
#include "impresos/fees/copiasPersonas.h"
#include "lists/modeloLista.h"
#include "people/datosProfesionales.h"
#include "people/integracion.h"
#include "people/ventanaPersona.h"
#include "platform/db/connection.h"
#include "projects/propietarioProyectos.h"
#include "shell/frmMenu.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/injectedfaults.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/volcado.h"
#include "tests/support/writeduringmessages.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::control;
using testsupport::pulsar;
using testsupport::ScopedDialogs;
using testsupport::teclear;
using testsupport::texto;

namespace {

// Besides opening the window, this name is looked up in the error log after "Formulario: " by
// falloDeUnPaso.
const QString Arquitecto = QStringLiteral("frmArquitecto");
const QString Contratista = QStringLiteral("frmContratista");

// The new data typed into architect 1 (or company 2).
struct Edicion
{
    // Typed as text, it is expected as the number 101 in OTROS but as text in the copies kept in
    // Config and in the projects.
    QString numero = QStringLiteral("101");
    // There is no surname here: the one already stored stays, so architect 1 becomes "Ana María
    // García" wherever the full name is copied.
    QString nombre = QStringLiteral("Ana María");
    QString nif = QStringLiteral("9Z");
    QString domicilio = QStringLiteral("Avenida 9");
    QString cp = QStringLiteral("42009");
    QString municipio = QStringLiteral("Golmayo");
    QString provincia = QStringLiteral("Burgos");
    QString telefono = QStringLiteral("999");
    QString fax = QStringLiteral("888");
    QString movil = QStringLiteral("666");
    QString correo = QStringLiteral("nueva@a.es");
};

// Reads the whole file for a byte-by-byte comparison. A file that cannot be opened gives an empty
// array, the same result as an empty file.
QByteArray contenido(const QString& fichero)
{
    QFile leido(fichero);
    return leido.open(QIODevice::ReadOnly) ? leido.readAll() : QByteArray();
}

} // namespace

// What a save does beyond its own row: the copies of an edited professional, the whole save undone
// by any failure, the hand-back of a new record to the window that asked for it, the codes.
class TestGuardado : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestGuardado()
        : SuiteConPrograma(opcionesPersonas)
    { }

private slots:
    void copiasSinDueno_detienenElArranque_data();
    void copiasSinDueno_detienenElArranque();
    void propagacionDeArquitecto_data();
    void propagacionDeArquitecto();
    void propagacionDeContratista();
    void falloDeUnPaso_data();
    void falloDeUnPaso();
    void siConRegistroBorrado_mantieneLaVentana();

    void devolucionDeArquitecto_data();
    void devolucionDeArquitecto();
    void devolucionDeContratista();

    void medioCaracter_rechazadoNombrandoSuCaja();
    void codigosNuncaReutilizados();
    void cambiosDeOtroPuesto_data();
    void cambiosDeOtroPuesto();
    void baseDeDatosOcupadaPorOtroPuesto();
    void baseQueNoAdmiteElGuardado_data();
    void baseQueNoAdmiteElGuardado();
    void eliminarSoloEseProfesional();
    void numeroIlegible_seConservaAlGuardarOtraCosa_data();
    void numeroIlegible_seConservaAlGuardarOtraCosa();

private:
    void cargarFixture();
    void teclearEdicion(QWidget* ventana, const Edicion& e);
};

// Called by the tests that depend on the fixture's codes and row positions. The tests that expect
// the first new record to receive code 1 leave it out.
void TestGuardado::cargarFixture()
{
    m_entorno->cargarDatos(testsupport::ficheroDatos(QStringLiteral("personas_guardado.sql")));
}

// Types every field of the edit and leaves the surname, the second phone and the remaining boxes
// alone, so the expected dumps must account for those separately.
void TestGuardado::teclearEdicion(QWidget* ventana, const Edicion& e)
{
    teclear(ventana, QStringLiteral("txt_NumColegiado"), e.numero);
    teclear(ventana, QStringLiteral("txt_Nombre"), e.nombre);
    teclear(ventana, QStringLiteral("txt_NIF"), e.nif);
    teclear(ventana, QStringLiteral("txt_Domicilio"), e.domicilio);
    teclear(ventana, QStringLiteral("txt_CP"), e.cp);
    teclear(ventana, QStringLiteral("txt_Municipio"), e.municipio);
    teclear(ventana, QStringLiteral("cbo_Provincia"), e.provincia);
    teclear(ventana, QStringLiteral("txt_Telefono1"), e.telefono);
    teclear(ventana, QStringLiteral("txt_Fax"), e.fax);
    teclear(ventana, QStringLiteral("txt_Movil"), e.movil);
    teclear(ventana, QStringLiteral("txt_Correo"), e.correo);
}

void TestGuardado::copiasSinDueno_detienenElArranque_data()
{
    QTest::addColumn<bool>("proyectos");
    QTest::addColumn<bool>("honorarios");
    // True registers the owners of the copies before the person windows. Both orders have to work,
    // because the check runs only once the wiring has ended.
    QTest::addColumn<bool>("duenosPrimero");
    // The missing parts exactly as the error lists them, in that order and separated by commas;
    // empty when the wiring is complete.
    QTest::addColumn<QString>("faltan");

    QTest::newRow("both owners wired after the person windows") << true << true << false << QString();
    QTest::newRow("both owners wired before the person windows") << true << true << true << QString();
    QTest::newRow("fee impresos never wired") << true << false << false << QStringLiteral("copiasEnImpresos");
    QTest::newRow("projects never wired") << false << true << true << QStringLiteral("copiasEnProyectos");
    QTest::newRow("neither wired") << false << false << false << QStringLiteral("copiasEnImpresos, copiasEnProyectos");
}

// A program wired with the person windows but without the owner of the copies an edit is carried
// into stops when its wiring ends, naming what is missing, instead of saving a renamed person
// without its copies; and the window that would do so is never made.
void TestGuardado::copiasSinDueno_detienenElArranque()
{
    QFETCH(bool, proyectos);
    QFETCH(bool, honorarios);
    QFETCH(bool, duenosPrimero);
    QFETCH(QString, faltan);

    // Declared before the session that uses its path, so the folder is removed only after the
    // session has been destroyed.
    const QTemporaryDir carpeta;
    Sesion sesion(carpeta.path());
    frmMenu menu(sesion);
    // Registers just the owners the row asks for, and is called on one side or the other of
    // integrarProfesionales according to duenosPrimero.
    const auto duenos = [&] {
        if (proyectos)
            propietarioProyectos::registrar(sesion);
        if (honorarios)
            copiasPersonas::registrar(sesion);
    };
    // The expected error names only owners of copies, so the lists are supplied here to keep them
    // from being reported as missing too.
    testsupport::proveerListas(sesion.partes());
    if (duenosPrimero)
        duenos();
    integrarProfesionales(menu);
    if (!duenosPrimero)
        duenos();

    // With everything wired, comprobar must return without throwing, and both the architect's and
    // the client's windows can be made.
    if (faltan.isEmpty()) {
        sesion.partes().comprobar();
        QVERIFY(sesion.registros().ventanas.crear(Arquitecto, sesion));
        QVERIFY(sesion.registros().ventanas.crear(QStringLiteral("frmCliente"), sesion));
        return;
    }
    try {
        sesion.partes().comprobar();
        QFAIL("The wiring was accepted without the owner of the copies");
    } catch (const ErrorCableado& error) {
        const QString mensaje = QString::fromStdString(error.what());
        // The ": " in front makes the comparison cover the whole list. If both owners were
        // reported, the text would end in "copiasEnImpresos, copiasEnProyectos", and a row
        // expecting only "copiasEnProyectos" would fail, since a comma and not a colon precedes
        // that name.
        QVERIFY2(mensaje.endsWith(QStringLiteral(": ") + faltan), qPrintable(mensaje));
    }
    // The refusal does not depend on comprobar alone: making either window throws as well, even
    // when just one of the two owners is missing.
    QVERIFY_THROWS_EXCEPTION(ErrorCableado, sesion.registros().ventanas.crear(Arquitecto, sesion));
    QVERIFY_THROWS_EXCEPTION(ErrorCableado, sesion.registros().ventanas.crear(QStringLiteral("frmCliente"), sesion));
}

// The company name in Config decides how much of architect 1's edit reaches the settings, hence
// one row without it and one with it; code 2 is the company itself.
void TestGuardado::propagacionDeArquitecto_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("nombreSociedad");
    QTest::newRow("the practice's first architect, no company name") << 1 << "";
    QTest::newRow("the practice's first architect, with a company name") << 1 << "Estudio";
    QTest::newRow("the practice's company") << 2 << "Estudio";
}

// Predicts the complete dump. The tables are read before the edit, each change the save should
// make is applied to that copy, and the result is compared with the tables afterwards. A copy left
// behind fails the comparison, and so does a write to a row that should have stayed as it was.
void TestGuardado::propagacionDeArquitecto()
{
    QFETCH(int, codigo);
    QFETCH(QString, nombreSociedad);
    cargarFixture();
    // Set before the dump is taken, so this value is part of the starting state and not a change
    // to be predicted.
    m_entorno->ejecutar(QStringLiteral("UPDATE Config SET SocNom = :n"), {{QStringLiteral(":n"), nombreSociedad}});
    testsupport::Volcado esperado = testsupport::Volcado::de(*m_entorno);

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Arquitecto, ModoVentana::Modificar, codigo);
    const Edicion e;
    teclearEdicion(ventana, e);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del arquitecto modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    const bool sociedad = codigo == 2;
    // The name as the copies hold it: "Ana María" for the company, and "Ana María García" for
    // architect 1, whose stored surname is appended.
    const QString nombreMostrado = sociedad ? e.nombre : e.nombre + QStringLiteral(" García");
    // Rows are counted from 0 in the dump, so code 1 is row 0 and code 2 is row 1. The second
    // phone was not typed: architect 1 is expected with its 222, the company with an empty text.
    esperado.cambiar(QStringLiteral("OTROS"), codigo - 1,
                     {{"NumColegiado", 101},
                      {"Nombre_Cli", e.nombre},
                      {"NIF", e.nif},
                      {"Dirección_Cli", e.domicilio},
                      {"cp", e.cp},
                      {"Municipio_Cli", e.municipio},
                      {"Provincia_Cli", e.provincia},
                      {"Tfno_Cli", e.telefono},
                      {"Fax_Cli", e.fax},
                      {"TelMovil", e.movil},
                      {"Correo_Cli", e.correo},
                      {"Tfno_Cli1", sociedad ? QString() : QStringLiteral("222")}});
    // Boxes the edit leaves empty are written back as empty text, which the prediction has to
    // include for the company's college and notes.
    if (sociedad)
        esperado.cambiar(QStringLiteral("OTROS"), 1, {{"Colegio", QString()}, {"Otros", QString()}});
    // The settings keep the contact data once, under column names of their own. Both branches
    // below use this map, but for an architect it applies only in one case.
    const QVariantMap contacto = {
        {"NIF", e.nif},
        {"Domicilio", e.domicilio},
        {"CP", e.cp},
        {"Municipio", e.municipio},
        {"Provincia", e.provincia},
        {"Telefono", e.telefono},
        {"Fax", e.fax},
        {"TfnMovil", e.movil},
        {"CorreoElectronico", e.correo},
    };
    // The company's edit reaches its name and number in the settings and, without condition, the
    // contact data.
    if (sociedad) {
        esperado.cambiar(QStringLiteral("Config"), 0, {{"SocNom", e.nombre}, {"SocReg", e.numero}});
        esperado.cambiar(QStringLiteral("Config"), 0, contacto);
    } else {
        // Only the first of the practice's architects follows; the second keeps its copy.
        esperado.cambiar(QStringLiteral("Config"), 0, {{"Arq1Nom", nombreMostrado}, {"Arq1Col", e.numero}});
        // The contact data follow architect 1 only while the practice has no company name. With
        // "Estudio" stored, the settings change in Arq1Nom and Arq1Col and keep their address,
        // phones and mail.
        if (nombreSociedad.isEmpty())
            esperado.cambiar(QStringLiteral("Config"), 0, contacto);
    }
    // The rows of this professional, found by its code: never those of the other professional with
    // the same number, nor those of the client with the same code.
    const QList<int> filasProyecto = sociedad ? QList<int> {1} : QList<int> {0, 2};
    // These rows take just the registration number from the edit; a change in any other of their
    // columns would fail the final comparison.
    for (const int fila : filasProyecto)
        esperado.cambiar(QStringLiteral("Arquitectos_Proyecto"), fila, {{"NumCol", e.numero}});
    // The fee tables repeat the same seven columns under different prefixes: "ARQ" gives ARQNOM
    // and "PER" gives PERNOM. Fax, mobile and mail have no copy there.
    const auto copia = [&](const QString& prefijo) {
        return QVariantMap {{prefijo + "NOM", nombreMostrado},
                            {prefijo + "NIF", e.nif},
                            {prefijo + "DOM", e.domicilio},
                            {prefijo + "MUN", e.municipio},
                            {prefijo + "PRO", e.provincia},
                            {prefijo + "TEL", e.telefono},
                            {prefijo + "CP", e.cp}};
    };
    esperado.cambiar(QStringLiteral("datosB1B3B4"), codigo - 1, copia(QStringLiteral("ARQ")));
    // Architect 1 owns rows 0 and 1 and the company row 3. Row 2 belongs to neither list, so it
    // must come through both edits unchanged.
    const QList<int> filasCertificado = sociedad ? QList<int> {3} : QList<int> {0, 1};
    for (const int fila : filasCertificado)
        esperado.cambiar(QStringLiteral("datosB4"), fila, copia(QStringLiteral("PER")));

    // Compares every dumped line, including the tables the prediction never touched.
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), esperado.lineas());
}

// Same method as for the architect, with a single box edited: the name must reach the contractor's
// own row and the copy in the project.
void TestGuardado::propagacionDeContratista()
{
    cargarFixture();
    testsupport::Volcado esperado = testsupport::Volcado::de(*m_entorno);
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Contratista, ModoVentana::Modificar, 3);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Pedro José"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del contratista modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    // Only the name was typed, yet the other columns are listed because the save writes the whole
    // record, and boxes left empty go in as empty text.
    esperado.cambiar(QStringLiteral("OTROS"), 2,
                     {{"Nombre_Cli", "Pedro José"},
                      {"NIF", ""},
                      {"Dirección_Cli", ""},
                      {"cp", ""},
                      {"Municipio_Cli", ""},
                      {"Provincia_Cli", ""},
                      {"Tfno_Cli", ""},
                      {"Tfno_Cli1", ""},
                      {"TelMovil", ""},
                      {"Fax_Cli", ""},
                      {"Correo_Cli", ""},
                      {"Otros", ""}});
    // The project holds the full name, so the typed "Pedro José" is joined to the stored "Obras".
    esperado.cambiar(QStringLiteral("Proyectos_A"), 0, {{"CONNOM", "Pedro José Obras"}});
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), esperado.lineas());
}

// Each row makes one table refuse updates. The steps range from the professional's own row to the
// certificates, the last one, so a failure is tried both with little and with much of the save
// already done.
void TestGuardado::falloDeUnPaso_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("tabla");
    // Procedure name expected in the error log, which shows in what step the save stopped; a
    // failure in the professional's own row is logged under the button's handler.
    QTest::addColumn<QString>("procedimiento");
    // True saves through the closing question instead of the save button, which must undo and
    // report the failure in the same way.
    QTest::addColumn<bool>("alCerrar");

    QTest::newRow("the settings") << Arquitecto << 1 << "Config"
                                  << "ActualizarDatosArquitecto_Configuracion" << false;
    QTest::newRow("the projects") << Arquitecto << 1 << "Arquitectos_Proyecto"
                                  << "ActualizarDatosArquitecto_Proyecto" << false;
    QTest::newRow("the fee invoices") << Arquitecto << 1 << "datosB1B3B4"
                                      << "ActualizarDatosArquitecto_DatosB1B3B4" << false;
    QTest::newRow("the certificates, the last step") << Arquitecto << 1 << "datosB4"
                                                     << "ActualizarDatosArquitecto_DatosB4" << false;
    QTest::newRow("the certificates, on closing") << Arquitecto << 1 << "datosB4"
                                                  << "ActualizarDatosArquitecto_DatosB4" << true;
    QTest::newRow("the row itself") << Arquitecto << 1 << "OTROS"
                                    << "cmd_Guardar_Click" << false;
    QTest::newRow("the contractor's projects, on closing") << Contratista << 3 << "Proyectos_A"
                                                           << "ActualizarDatosConstructor_Proyecto" << true;
}

void TestGuardado::falloDeUnPaso()
{
    QFETCH(QString, nombre);
    QFETCH(int, codigo);
    QFETCH(QString, tabla);
    QFETCH(QString, procedimiento);
    QFETCH(bool, alCerrar);
    cargarFixture();
    // RAISE(ABORT) makes the first update of the table fail. In SQLite it undoes only that
    // statement and leaves the transaction open, so the steps that had already succeeded disappear
    // only if the program rolls the whole save back.
    m_entorno->ejecutar(QStringLiteral("CREATE TRIGGER fallo BEFORE UPDATE ON \"%1\" "
                                       "BEGIN SELECT RAISE(ABORT, 'fallo forzado'); END")
                            .arg(tabla));
    // Read after the trigger is in place and before the window opens; the dump after the failure
    // must equal it line by line.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(nombre, ModoVentana::Modificar, codigo);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Nuevo nombre"));
    if (alCerrar)
        dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea guardar los cambios antes de salir?"));
    // The trigger's own text has to reach the user within the message.
    dialogos->expectMessage(Button::Ok, QStringLiteral("fallo forzado"));
    {
        // The failure is shown once the save's transaction has ended: another workstation can
        // write while the box is on screen.
        const testsupport::WriteDuringMessages::Installation escritura(
            dialogos.service(), m_entorno->baseDatos.file(),
            QStringLiteral("DELETE FROM CLIENTES WHERE Codigo_Cli = 99"));
        pulsar(ventana, alCerrar ? QStringLiteral("cmd_Cerrar") : QStringLiteral("cmd_Guardar"));
        // An empty list means that the other station's write was never held up while the box was
        // on screen. That write matches no row, or the comparison with the earlier dump would
        // fail.
        QCOMPARE(escritura->blocked(), QStringList());
    }
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    // The window stays open with what was typed, and closing it still asks.
    QCOMPARE(m_entorno->ventana(nombre), ventana);
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Nuevo nombre"));
    QCOMPARE(qobject_cast<VentanaPersona*>(ventana)->PreguntarGuardarCambios(), true);
    // The failed save must release whatever it took: no transaction left open, the connection
    // closed and the wait cursor removed. Otherwise the next save would start from a state it does
    // not expect.
    QCOMPARE(m_entorno->sesion.conexion().transactionDepth(), 0);
    QCOMPARE(m_entorno->sesion.conexion().isOpen(), false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QFile log(m_entorno->programa.filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString registro = QString::fromUtf8(log.readAll());
    // The log is read from disk, as a maintainer would find it, and must name both the step that
    // failed and the window it came from.
    QVERIFY2(registro.contains(QStringLiteral("Procedimiento: ") + procedimiento), qPrintable(registro));
    QVERIFY(registro.contains(QStringLiteral("Formulario: ") + nombre));
}

// The record deleted elsewhere while it was being edited: the save stores nothing and says that
// another workstation deleted it; "No" keeps the window open with what was typed, "Sí" closes it.
void TestGuardado::siConRegistroBorrado_mantieneLaVentana()
{
    cargarFixture();
    ScopedDialogs dialogos;
    // A QPointer becomes null when the window is destroyed, which the end of the test relies on to
    // see that it is gone.
    QPointer<QWidget> ventana = m_entorno->abrirVentana(Arquitecto, ModoVentana::Modificar, 1);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Nuevo nombre"));
    // Deleted after the window has read the record, so the window learns of it only when its
    // update finds no row.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM OTROS WHERE Codigo_Cli = 1"));
    const QString borrado = QStringLiteral("No se ha podido hallar el arquitecto seleccionado para su modificación: "
                                           "otro equipo lo ha eliminado");
    // The order matters: Yes to the closing question starts the save, and that save then brings up
    // the second question.
    dialogos->expectMessage(Button::Yes, QStringLiteral("¿Desea guardar los cambios antes de salir?"));
    dialogos->expectMessage(Button::No, borrado);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->ventana(Arquitecto), ventana.data());
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Nuevo nombre"));
    QCOMPARE(m_entorno->sesion.conexion().transactionDepth(), 0);

    // The save button asks the same; "Sí" gives the window up without a further question.
    dialogos->expectMessage(Button::Yes, borrado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!ventana);
    // Saving must not have brought the deleted record back by inserting it anew.
    QVERIFY(m_entorno->consultar(QStringLiteral("SELECT Codigo_Cli FROM OTROS WHERE Codigo_Cli = 1")).isEmpty());
}

// In the expected text, the kind and code are followed by the shown name in quotes and, in
// brackets, the fields of the list's row separated by bars.
void TestGuardado::devolucionDeArquitecto_data()
{
    QTest::addColumn<bool>("sociedad");
    // "guardar", "cerrar" (saved by the closing question), "cancelar" (not saved), or "pide cerrada"
    // (saved after the asking window closed).
    QTest::addColumn<QString>("como");
    QTest::addColumn<QStringList>("recibidas");

    // The registration number typed "0123" is handed back as the number stored, 123.
    const QString persona = QStringLiteral("AR 1 'Ana Gil' [123|Ana|Gil|5X|Calle 5|Soria|Soria]");
    // Number, name, surname, NIF, address, town and province, in that order. For a company the
    // surname is empty, which leaves two bars together after "Ana Gil".
    QTest::newRow("a person") << false << "guardar" << QStringList {persona};
    QTest::newRow("a company, its name whole")
        << true << "guardar" << QStringList {QStringLiteral("AR 1 'Ana Gil' [123|Ana Gil||5X|Calle 5|Soria|Soria]")};
    QTest::newRow("saved by the closing question") << false << "cerrar" << QStringList {persona};
    QTest::newRow("not saved: nothing handed back") << false << "cancelar" << QStringList {};
    QTest::newRow("the asking window closed meanwhile") << false << "pide cerrada" << QStringList {};
}

// A new architect asked for by another window (through the pick list's New button) is handed to
// that window's receiver once stored: its kind, its code, its name and its row as the architects'
// list shows it.
void TestGuardado::devolucionDeArquitecto()
{
    QFETCH(bool, sociedad);
    QFETCH(QString, como);
    QFETCH(QStringList, recibidas);

    // Held by pointer so that the row "pide cerrada" can destroy it while the architect's window
    // is still open; the QPointer then tells whether it is still there to be asked.
    auto pide = std::make_unique<prueba::Pide>();
    const QPointer<prueba::Pide> vigilado = pide.get();
    ScopedDialogs dialogos;
    // Code 0 goes with a new record; the receiver passed last is where the stored architect will
    // be delivered.
    QWidget* arquitecto = m_entorno->abrirVentana(Arquitecto, ModoVentana::Alta, 0,
                                                  OrigenSeleccion::ProyectoCoordinador, pide->receptor());
    if (sociedad)
        pulsar(arquitecto, QStringLiteral("opt_Tipo_1"));
    teclear(arquitecto, QStringLiteral("txt_NumColegiado"), QStringLiteral("0123"));
    // Blanks are typed around the name and after the surname and address on purpose: the record
    // handed back must read "Ana", "Gil" and "Calle 5".
    teclear(arquitecto, QStringLiteral("txt_Nombre"), QStringLiteral(" Ana "));
    teclear(arquitecto, QStringLiteral("txt_Apellidos"), sociedad ? QString() : QStringLiteral("Gil "));
    // A company has one name and no surname, so the whole "Ana Gil" replaces the name typed above.
    if (sociedad)
        control<QLineEdit>(arquitecto, "txt_Nombre")->setText(QStringLiteral("Ana Gil"));
    teclear(arquitecto, QStringLiteral("txt_Domicilio"), QStringLiteral("Calle 5 "));
    teclear(arquitecto, QStringLiteral("txt_NIF"), QStringLiteral("5X"));
    teclear(arquitecto, QStringLiteral("txt_CP"), QStringLiteral("42005"));
    teclear(arquitecto, QStringLiteral("txt_Municipio"), QStringLiteral("Soria"));
    teclear(arquitecto, QStringLiteral("cbo_Provincia"), QStringLiteral("Soria"));
    // Gone before the save starts: the architect must still be stored, with nobody left to receive
    // it.
    if (como == QLatin1String("pide cerrada"))
        pide.reset();
    const bool guardar = como != QLatin1String("cancelar");
    // Only the rows that leave through the close button meet the question: "cerrar" answers Yes
    // and goes on to store, "cancelar" answers No.
    if (como == QLatin1String("cerrar") || !guardar)
        dialogos->expectMessage(guardar ? Button::Yes : Button::No,
                                QStringLiteral("¿Desea guardar los cambios antes de salir?"));
    if (guardar)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Arquitecto dado de alta correctamente"));
    pulsar(arquitecto,
           como == QLatin1String("guardar") || como == QLatin1String("pide cerrada") ? QStringLiteral("cmd_Guardar")
                                                                                     : QStringLiteral("cmd_Cerrar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!m_entorno->ventana(Arquitecto));
    // The record is stored, and no list is reopened for a window that asked for it.
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM OTROS WHERE Codigo_Cli = 1")).size(), guardar ? 1 : 0);
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista>());
    // When the asking window has been destroyed there is nothing to read, so an empty list stands
    // in for what it received.
    QCOMPARE(vigilado ? vigilado->recibidas : QStringList(), recibidas);
}

// The contractor's counterpart of the test above, with the boxes beyond name, surname and NIF left
// empty so that the row handed back shows how missing fields appear.
void TestGuardado::devolucionDeContratista()
{
    prueba::Pide pide;
    ScopedDialogs dialogos;
    QWidget* contratista = m_entorno->abrirVentana(Contratista, ModoVentana::Alta, 0,
                                                   OrigenSeleccion::ImpresoB4PropioPerceptor, pide.receptor());
    teclear(contratista, QStringLiteral("txt_Nombre"), QStringLiteral("Obras"));
    teclear(contratista, QStringLiteral("txt_Apellidos"), QStringLiteral("Sur"));
    teclear(contratista, QStringLiteral("txt_NIF"), QStringLiteral("B7"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Contratista dado de alta correctamente"));
    pulsar(contratista, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!m_entorno->ventana(Contratista));
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista>());
    // A contractor's row starts with its name: it has no registration number.
    QCOMPARE(pide.recibidas, QStringList {QStringLiteral("CO 1 'Obras Sur' [Obras|Sur|B7|||]")});
}

void TestGuardado::cambiosDeOtroPuesto_data()
{
    QTest::addColumn<Button>("respuesta");

    QTest::newRow("Sí: the window's values replace the other's") << Button::Yes;
    QTest::newRow("No: nothing stored, the window keeps what was typed") << Button::No;
}

// Two stations edit one client: the later save sees the earlier one and asks before overwriting it.
void TestGuardado::cambiosDeOtroPuesto()
{
    QFETCH(Button, respuesta);
    cargarFixture();
    // The client check demands a NIF. Setting it before the window opens makes it part of what the
    // window read, so it is not taken for another station's change.
    m_entorno->ejecutar(QStringLiteral("UPDATE CLIENTES SET NIF = '12345678Z' WHERE Codigo_Cli = 1"));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(QStringLiteral("frmCliente"), ModoVentana::Modificar, 1);
    // Changed after the window has read the client, so the window still holds the earlier, empty
    // phone when it saves.
    m_entorno->ejecutar(QStringLiteral("UPDATE CLIENTES SET Tfno_Cli = '777' WHERE Codigo_Cli = 1"));
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Clienta"));

    dialogos->expectMessage(respuesta, QStringLiteral("Otro usuario ha modificado este registro"));
    if (respuesta == Button::Yes)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del cliente modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    // Name and phone joined by a bar, which shows at once whose values are in the row:
    // "Cliente|777" is the other station's, "Clienta|" the window's.
    const auto cliente = [this] {
        const platform::db::Row fila
            = m_entorno->consultar(QStringLiteral("SELECT Nombre_Cli, Tfno_Cli FROM CLIENTES WHERE Codigo_Cli = 1"))
                  .first();
        return fila.text(QStringLiteral("Nombre_Cli")) + u'|' + fila.text(QStringLiteral("Tfno_Cli"));
    };
    QVERIFY(m_entorno->ventana(QStringLiteral("frmCliente")));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Nombre")), QStringLiteral("Clienta"));
    if (respuesta == Button::No) {
        QCOMPARE(cliente(), QStringLiteral("Cliente|777"));
        return;
    }
    // The window writes all its values, not only the edited one: the phone it read as empty
    // replaces the 777 stored meanwhile.
    QCOMPARE(cliente(), QStringLiteral("Clienta|"));
    // The window now holds what it stored: a further save asks nothing.
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Clienta Dos"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del cliente modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(cliente(), QStringLiteral("Clienta Dos|"));
}

// Another workstation holds the database in a write longer than the save waits: the save stores
// nothing and says so plainly, the window keeps what was typed, and a save once it is free stores it.
void TestGuardado::baseDeDatosOcupadaPorOtroPuesto()
{
    cargarFixture();
    m_entorno->ejecutar(QStringLiteral("UPDATE CLIENTES SET NIF = '12345678Z' WHERE Codigo_Cli = 1"));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(QStringLiteral("frmCliente"), ModoVentana::Modificar, 1);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Clienta"));
    // Reads the stored name from the database itself, independently of what the window shows.
    const auto nombre = [this] {
        return m_entorno->consultar(QStringLiteral("SELECT Nombre_Cli FROM CLIENTES WHERE Codigo_Cli = 1"))
            .first()
            .text(QStringLiteral("Nombre_Cli"));
    };

    platform::db::Connection otroPuesto;
    otroPuesto.open(m_entorno->sesion.cadenaConexion());
    // Held by pointer so that the write can be ended halfway through the test. While it lasts, the
    // save cannot obtain the database.
    auto escritura = std::make_unique<platform::db::Transaction>(otroPuesto);
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se ha guardado nada: otro equipo está usando la base de "
                                           "datos"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::ui::Message aviso = dialogos->shown().last();
    QCOMPARE(aviso.title, QStringLiteral("Aviso"));
    // SQLite's own wording for a busy database must not reach the user.
    QVERIFY2(!aviso.text.contains(QStringLiteral("locked")), qPrintable(aviso.text));
    QVERIFY(m_entorno->ventana(QStringLiteral("frmCliente")));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Nombre")), QStringLiteral("Clienta"));
    // Ends the other station's write. The name read next shows that the refused save left nothing
    // behind, and the second click then has the database free.
    escritura.reset();
    QCOMPARE(nombre(), QStringLiteral("Cliente"));
    QVERIFY(!m_entorno->sesion.conexion().isOpen());

    dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del cliente modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(nombre(), QStringLiteral("Clienta"));
}

void TestGuardado::baseQueNoAdmiteElGuardado_data()
{
    // Selects how baseQueNoAdmiteElGuardado spoils the database; "sinDiario" has no test of its
    // own there and falls to the last branch.
    QTest::addColumn<QString>("causa");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("updated from another workstation meanwhile")
        << u"actualizada"_s
        << u"No se ha guardado nada: la base de datos del programa es de una versión posterior a la de este "
           "programa: ya la ha actualizado la versión nueva de otro equipo.\n\nLos datos siguen en esta ventana. "
           "Este equipo debe actualizarse antes de usarla"_s;
    QTest::newRow("the file removed while the program is open")
        << u"borrada"_s << u"No se ha guardado nada: no se encuentra el archivo de la base de datos"_s;
    QTest::newRow("the file swapped for a named pipe while the program is open")
        << u"tuberia"_s << u"No se ha guardado nada: no se encuentra el archivo de la base de datos"_s;
    // A read-only mount, or a share that refuses new files: the journal cannot be made.
    QTest::newRow("a folder that takes no new file")
        << u"sinDiario"_s << u"No se ha guardado nada: la carpeta de la base de datos no admite ficheros nuevos"_s;
}

// A database this workstation cannot write to now: one an update run from another workstation has
// migrated while the window was open, a file gone from its folder (or a named pipe in its place), a
// folder that takes no new file.
// The save says the real cause plainly, never the error log's block, keeps what was typed and
// changes nothing in the file.
void TestGuardado::baseQueNoAdmiteElGuardado()
{
    QFETCH(QString, causa);
    QFETCH(QString, mensaje);
    cargarFixture();
    m_entorno->ejecutar(QStringLiteral("UPDATE CLIENTES SET NIF = '12345678Z' WHERE Codigo_Cli = 1"));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(QStringLiteral("frmCliente"), ModoVentana::Modificar, 1);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Clienta"));
    const QString baseDatos = m_entorno->sesion.ficheroBaseDatos();
    // Path where the database's contents can be read: the usual one, or the renamed file once it
    // has been set aside.
    QString fichero = baseDatos;
    // Filled only in the row that needs it; the injected fault then lasts until the test function
    // ends.
    std::optional<testsupport::InjectedFaults> sinFicherosNuevos;
    if (causa == u"actualizada") {
        platform::db::Connection otroPuesto;
        otroPuesto.open(m_entorno->sesion.cadenaConexion());
        // Raising the stored number by one is what an update run from a newer program would leave:
        // if it was 7, the window finds 8 when it saves and must refuse.
        const int version = otroPuesto.query(QStringLiteral("PRAGMA user_version")).first().value(0).toInt();
        otroPuesto.setSchemaVersion(version + 1);
        otroPuesto.close();
    } else if (causa == u"borrada" || causa == u"tuberia") {
        // The file is renamed and not deleted, so its bytes can still be compared and it can be
        // put back at the end.
        fichero = baseDatos + QStringLiteral(".apartada");
        QVERIFY(QFile::rename(baseDatos, fichero));
        // A pipe does exist under the database's name, so a mere test for existence would pass;
        // opening it for reading would also wait until something wrote to it. The user must get
        // the same message as for a missing file.
        if (causa == u"tuberia")
            QCOMPARE(::mkfifo(QFile::encodeName(baseDatos).constData(), 0600), 0);
    } else {
        sinFicherosNuevos.emplace(testsupport::InjectedFaults::Disk::FolderReadOnly);
    }
    // Read after the database has been tampered with, so a raised schema number counts as the
    // starting state and only the save could make a difference.
    const QByteArray antes = contenido(fichero);

    dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));

    QVERIFY(dialogos->verifyAllConsumed());
    // A single box: the plain explanation must not be followed by a second, technical one.
    QCOMPARE(dialogos->shown().size(), 1);
    const platform::ui::Message aviso = dialogos->shown().last();
    // "Número" would come from the error log's block and "database" from SQLite's English text;
    // neither belongs in this message.
    QVERIFY2(!aviso.text.contains(QStringLiteral("Número")) && !aviso.text.contains(QStringLiteral("database")),
             qPrintable(aviso.text));
    QVERIFY(m_entorno->ventana(QStringLiteral("frmCliente")));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Nombre")), QStringLiteral("Clienta"));
    QCOMPARE(contenido(fichero), antes);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    // The pipe has to go first, because QFile::rename does not replace an existing file and the
    // database could not return to its name.
    if (causa == u"tuberia")
        QVERIFY(QFile::remove(baseDatos));
    if (causa == u"borrada" || causa == u"tuberia")
        QVERIFY(QFile::rename(fichero, baseDatos));
}

// Half a character (a lone surrogate, as a broken paste leaves it) cannot be stored: the save is
// refused naming the box that holds it, which gets the focus, and nothing is written.
void TestGuardado::medioCaracter_rechazadoNombrandoSuCaja()
{
    cargarFixture();
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(QStringLiteral("frmCliente"), ModoVentana::Modificar, 1);
    auto* nombre = ventana->findChild<QLineEdit*>(QStringLiteral("txt_Nombre"));
    QVERIFY(nombre);
    // 0xD83D is the first half of a UTF-16 pair. Without the second half it has no valid UTF-8
    // form, so the text cannot be stored as typed.
    const QString roto = QStringLiteral("Clienta ") + QChar(0xD83D);
    nombre->setText(roto);
    const testsupport::Volcado antes = testsupport::Volcado::de(*m_entorno);
    dialogos->expectMessage(Button::Ok, QStringLiteral("El campo 'Nombre' contiene un carácter incompleto"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes.lineas());
    QCOMPARE(m_entorno->ventana(QStringLiteral("frmCliente")), ventana);
    QTRY_VERIFY(nombre->hasFocus());
}

// Calls the data functions directly, without a window, on the session's connection, which is
// therefore opened and closed by hand. One record is reused with its category, number or code
// changed between calls, so each step depends on those before it.
void TestGuardado::codigosNuncaReutilizados()
{
    auto& conexion = m_entorno->sesion.conexion();
    conexion.open(m_entorno->sesion.cadenaConexion());
    datosProfesionales::Profesional p;
    p.esSociedad = false;
    p.numColegiado = QStringLiteral("1");
    p.categoria = datosProfesionales::CategoriaArquitecto;
    QCOMPARE(datosProfesionales::insertar(conexion, p), 1);
    p.categoria = datosProfesionales::CategoriaConstructor;
    QCOMPARE(datosProfesionales::insertar(conexion, p), 2);
    // A contractor keeps no number, whatever the record holds.
    QCOMPARE(conexion.query(QStringLiteral("SELECT NumColegiado FROM OTROS WHERE Codigo_Cli = 2")).first().value(0),
             QVariant());
    // Code 2 was the highest in use when it was deleted. Taking the highest remaining code plus
    // one would give 2 again, and records that still name the old contractor would then point to a
    // different person; the next insert must give 3.
    datosProfesionales::eliminar(conexion, 2);
    p.categoria = datosProfesionales::CategoriaAparejador;
    QCOMPARE(datosProfesionales::insertar(conexion, p), 3);
    p.codigo = 2;
    // Updating a code that no longer exists returns false and throws nothing; that is how a caller
    // can tell that the record has been deleted.
    QCOMPARE(datosProfesionales::actualizar(conexion, p), false);
    p.codigo = 3;
    QCOMPARE(datosProfesionales::actualizar(conexion, p), true);
    p.numColegiado = QStringLiteral("1x");
    // An architect's or technical architect's number must be a whole number, and one that is not
    // raises an error instead of being cut down to 1.
    QVERIFY_THROWS_EXCEPTION(platform::Error, datosProfesionales::actualizar(conexion, p));
    conexion.close();
}

// Deletes professional 1 and checks the table OTROS apart from the rest: two rows must remain
// there, with codes 2 and 3, while every other table keeps its lines exactly, copies of the
// deleted professional and the client with the same code included.
void TestGuardado::eliminarSoloEseProfesional()
{
    cargarFixture();
    testsupport::Volcado esperado = testsupport::Volcado::de(*m_entorno);
    auto& conexion = m_entorno->sesion.conexion();
    conexion.open(m_entorno->sesion.cadenaConexion());
    datosProfesionales::eliminar(conexion, 1);
    conexion.close();
    const QStringList despues = testsupport::Volcado::de(*m_entorno).lineas();
    QStringList sinElBorrado = esperado.lineas();
    // Dump lines begin with their table's name and a bracket, so this prefix drops OTROS from the
    // expected lines; the same is done below with the lines read after the deletion.
    sinElBorrado.removeIf([](const QString& linea) { return linea.startsWith(QLatin1String("OTROS[")); });
    QStringList otros = despues.filter(QStringLiteral("OTROS["));
    QCOMPARE(otros.size(), 2);
    QVERIFY(otros.at(0).contains(QStringLiteral("Codigo_Cli=2")));
    QVERIFY(otros.at(1).contains(QStringLiteral("Codigo_Cli=3")));
    QStringList resto = despues;
    resto.removeIf([](const QString& linea) { return linea.startsWith(QLatin1String("OTROS[")); });
    QCOMPARE(resto, sinElBorrado);
}

// A stored number that is no whole number (an earlier program's, another tool's) shows as stored,
// asks nothing at the closing, and goes back as it was stored, storage class included, with a save
// of something else; an edit of its box puts the box's check back.
void TestGuardado::numeroIlegible_seConservaAlGuardarOtraCosa_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<QString>("modificados");
    // A QVariant and not a text, so that 12.5 is bound as a number and the others as text.
    QTest::addColumn<QVariant>("guardado");
    const QList<std::tuple<const char*, QString, QString, const char*>> ventanas {
        {"architect", Arquitecto, datosProfesionales::CategoriaArquitecto,
         "Datos del arquitecto modificados correctamente"},
        {"technical architect", QStringLiteral("frmAparejador"), datosProfesionales::CategoriaAparejador,
         "Datos del arquitecto técnico modificados correctamente"},
    };
    // Values the box's own check would refuse, yet a stored record may hold them. Empty text is
    // among them because it is not the same as NULL and must not turn into it.
    const QList<std::pair<const char*, QVariant>> numeros {
        {"letters", QStringLiteral("12A")},
        {"a blank inside", QStringLiteral("1 2")},
        {"a decimal", 12.5},
        {"longer than the box", QStringLiteral("COAM-2008-0001")},
        {"empty text", QStringLiteral("")},
    };
    // Every window is combined with every number: two by five gives ten rows.
    for (const auto& [nombre, ventana, categoria, modificados] : ventanas) {
        for (const auto& [caso, numero] : numeros) {
            QTest::addRow("%s, %s", nombre, caso) << ventana << categoria << QString::fromUtf8(modificados) << numero;
        }
    }
}

void TestGuardado::numeroIlegible_seConservaAlGuardarOtraCosa()
{
    QFETCH(QString, ventana);
    QFETCH(QString, categoria);
    QFETCH(QString, modificados);
    QFETCH(QVariant, guardado);
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli) "
                                       "VALUES (20, :Categoria, 0, :Numero, 'Ana')"),
                        {{QStringLiteral(":Categoria"), categoria}, {QStringLiteral(":Numero"), guardado}});
    // typeof returns SQLite's storage class, which a comparison of the shown text would miss: a
    // number and a text may read the same.
    const auto almacenado = [this] {
        return m_entorno->consultar(QStringLiteral(
            "SELECT NumColegiado, typeof(NumColegiado) AS t, Tfno_Cli FROM OTROS WHERE Codigo_Cli = 20"));
    };
    // The reference is what the database returns and not what was bound, because a column's
    // affinity may convert a value as it is stored.
    const platform::db::Rows antes = almacenado();
    ScopedDialogs dialogos;
    QWidget* abierta = m_entorno->abrirVentana(ventana, ModoVentana::Modificar, 20);
    QVERIFY(abierta);
    // The box shows the stored value as text even though it would not pass as typed input: 12.5
    // appears as "12.5".
    QCOMPARE(texto(abierta, QStringLiteral("txt_NumColegiado")), guardado.toString());

    // Any other box will do: the save must go through although the number, left alone, would fail
    // the check.
    teclear(abierta, QStringLiteral("txt_Telefono1"), QStringLiteral("975 22 33 44"));
    dialogos->expectMessage(Button::Ok, modificados);
    pulsar(abierta, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::db::Rows despues = almacenado();
    QCOMPARE(despues.first().text(QStringLiteral("Tfno_Cli")), QStringLiteral("975 22 33 44"));
    QCOMPARE(despues.first().text(QStringLiteral("t")), antes.first().text(QStringLiteral("t")));
    QCOMPARE(despues.first().value(QStringLiteral("NumColegiado")),
             antes.first().value(QStringLiteral("NumColegiado")));

    // Edited, the number is the box's to check again.
    control<QLineEdit>(abierta, QStringLiteral("txt_NumColegiado"))->setText(QStringLiteral("9x"));
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("El número de colegiado ha de ser un número entero.\r\n"
                                           "Por favor, revise el número proporcionado"));
    pulsar(abierta, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    // The refused edit leaves the old number in place, not the 9 with which "9x" begins.
    QCOMPARE(almacenado().first().value(QStringLiteral("NumColegiado")),
             antes.first().value(QStringLiteral("NumColegiado")));
}

QTEST_MAIN(TestGuardado)
#include "tst_guardado.moc"
