/*
 * Runs the architect and contractor windows against a database and judges them by what they show,
 * which messages come up and what the OTROS table holds afterwards. A typical test inserts its
 * records, opens a window by name through m_entorno, fills boxes by object name, scripts the
 * answers to the expected messages and presses cmd_Guardar or cmd_Cerrar. Saving a new record
 * closes its window and opens the list of its kind; saving an edited one leaves the window open; a
 * refused save leaves the data untouched. Two tests go on into the NIF dialog and the pick list.
 */
#include "base/gestorVentanas.h"
#include "base/receptorSeleccion.h"
#include "base/sesion.h"
#include "lists/frmBuscarSeleccionar.h"
#include "people/frmArquitecto.h"
#include "people/frmValidarNIFCIF.h"
#include "platform/ui/textlimit.h"
#include "shell/frmMenu.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/volcado.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using platform::ui::Button;
using testsupport::control;
using testsupport::pulsar;
using testsupport::ScopedDialogs;
using testsupport::teclear;
using testsupport::texto;

namespace {

constexpr ModoVentana Alta = ModoVentana::Alta;
constexpr ModoVentana Modificar = ModoVentana::Modificar;
// These names both open a window and find it again afterwards, and the tests compare with them to
// tell architect rows from contractor rows.
const QString Arquitecto = QStringLiteral("frmArquitecto");
const QString Contratista = QStringLiteral("frmContratista");
const QString CRLF = QStringLiteral("\r\n");

// The boxes of a person window and the columns that store them.
const QList<std::pair<QString, QString>> CajasYColumnas = {
    {QStringLiteral("txt_Nombre"), QStringLiteral("Nombre_Cli")},
    {QStringLiteral("txt_Apellidos"), QStringLiteral("Ape_Cli")},
    {QStringLiteral("txt_NIF"), QStringLiteral("NIF")},
    {QStringLiteral("txt_Domicilio"), QStringLiteral("Dirección_Cli")},
    {QStringLiteral("txt_CP"), QStringLiteral("cp")},
    {QStringLiteral("txt_Municipio"), QStringLiteral("Municipio_Cli")},
    {QStringLiteral("cbo_Provincia"), QStringLiteral("Provincia_Cli")},
    {QStringLiteral("txt_Telefono1"), QStringLiteral("Tfno_Cli")},
    {QStringLiteral("txt_Telefono2"), QStringLiteral("Tfno_Cli1")},
    {QStringLiteral("txt_Movil"), QStringLiteral("TelMovil")},
    {QStringLiteral("txt_Fax"), QStringLiteral("Fax_Cli")},
    {QStringLiteral("txt_Correo"), QStringLiteral("Correo_Cli")},
    {QStringLiteral("txt_Notas"), QStringLiteral("Otros")},
};

// What the user types into each box (blanks around the texts are not stored) and what is stored.
const QList<std::pair<QString, QString>> Tecleado = {
    {QStringLiteral("  Ana  "), QStringLiteral("Ana")},
    {QStringLiteral("García Pérez "), QStringLiteral("García Pérez")},
    {QStringLiteral("12345678z"), QStringLiteral("12345678z")},
    {QStringLiteral(" Calle Mayor 1"), QStringLiteral("Calle Mayor 1")},
    {QStringLiteral("42001"), QStringLiteral("42001")},
    {QStringLiteral("Soria "), QStringLiteral("Soria")},
    {QStringLiteral("Tierra de Nadie"), QStringLiteral("Tierra de Nadie")},
    {QStringLiteral("975 111 111"), QStringLiteral("975 111 111")},
    {QString(), QString()},
    {QStringLiteral("600 000 000"), QStringLiteral("600 000 000")},
    {QStringLiteral("975 222 222"), QStringLiteral("975 222 222")},
    {QStringLiteral(" ana@estudio.es "), QStringLiteral("ana@estudio.es")},
    {QStringLiteral("Llamar por la tarde"), QStringLiteral("Llamar por la tarde")},
};

// Pairs the two lists by index, so Tecleado must keep the order and the thirteen entries of
// CajasYColumnas. Its ninth text is empty, which makes txt_Telefono2 the case of a box left blank.
void teclearPersona(QWidget* ventana)
{
    for (qsizetype i = 0; i < CajasYColumnas.size(); ++i)
        teclear(ventana, CajasYColumnas.at(i).first, Tecleado.at(i).first);
}

QStringList textosDeCajas(const QWidget* ventana)
{
    QStringList textos;
    for (const auto& [caja, columna] : CajasYColumnas)
        textos.append(texto(ventana, caja));
    return textos;
}

QStringList etiquetas(const QWidget* ventana)
{
    QStringList textos;
    // The captions of the number, the name and the identity code. The contractor window has no
    // lbl_Titulo_0, so its first entry is the "-" given for a label that is not found.
    for (const char* nombre : {"lbl_Titulo_0", "lbl_Titulo_1", "lbl_Titulo_5"}) {
        const auto* etiqueta = ventana->findChild<QLabel*>(QString::fromLatin1(nombre));
        textos.append(etiqueta ? etiqueta->text() : QStringLiteral("-"));
    }
    return textos;
}

} // namespace

// The architect and contractor windows driven as the user does: opening, loading, checks, saving
// and closing, their key filters and the NIF check button.
class TestVentanas : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestVentanas()
        : SuiteConPrograma(opcionesPersonas)
    { }

private slots:
    void altaDesdeLaLista_data();
    void altaDesdeLaLista();
    void modificacion_data();
    void modificacion();
    void contratistaCambiaDeTipo();
    void registroInexistente_data();
    void registroInexistente();
    void registroBorradoAntesDeGuardar();

    void validacion_data();
    void validacion();

    void cierre_data();
    void cierre();

    void filtrosDeTeclado();
    void provinciaDeVeinticincoCaracteres();
    void botonValidarNIF_data();
    void botonValidarNIF();
    void altaDesdeLaSeleccion_data();
    void altaDesdeLaSeleccion();

private:
    void insertarArquitecto(int codigo, int numero, const QVariant& esS, const QString& nombre);
};

// Writes just five columns, so the rest of the row is left to the table. esS is 0 for a person and
// 1 for a company. The values are bound by name, since the parameters come in another order than
// the columns.
void TestVentanas::insertarArquitecto(int codigo, int numero, const QVariant& esS, const QString& nombre)
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli) "
                                       "VALUES (:c, 'ARQUITECTO', :s, :n, :nombre)"),
                        {{QStringLiteral(":c"), codigo},
                         {QStringLiteral(":s"), esS},
                         {QStringLiteral(":n"), numero},
                         {QStringLiteral(":nombre"), nombre}});
}

void TestVentanas::altaDesdeLaLista_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("sociedad");
    QTest::addColumn<QStringList>("etiquetasElegidas");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<TipoLista>("lista");

    QTest::newRow("an architect") << Arquitecto << false << QStringList {"Nº Colegiado", "Nombre", "N.I.F."}
                                  << "Arquitecto dado de alta correctamente" << TipoLista::Arquitectos;
    QTest::newRow("an architects' company keeps the surnames typed")
        << Arquitecto << true << QStringList {"Nº Registro", "Empresa", "C.I.F."}
        << "Arquitecto dado de alta correctamente" << TipoLista::Arquitectos;
    QTest::newRow("a contractor") << Contratista << false << QStringList {"-", "Nombre", "N.I.F."}
                                  << "Contratista dado de alta correctamente" << TipoLista::Contratistas;
    QTest::newRow("a contractors' company") << Contratista << true << QStringList {"-", "Empresa", "C.I.F."}
                                            << "Contratista dado de alta correctamente" << TipoLista::Contratistas;
}

void TestVentanas::altaDesdeLaLista()
{
    QFETCH(QString, nombre);
    QFETCH(bool, sociedad);
    QFETCH(QStringList, etiquetasElegidas);
    QFETCH(QString, mensaje);
    QFETCH(TipoLista, lista);
    const bool arquitecto = nombre == Arquitecto;

    // Codes run over every kind of professional and are never given out again: 7 is a
    // contractor's, 9 was deleted.
    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli) VALUES (7, 'CONSTRUCTOR', 'Obras')"));
    insertarArquitecto(9, 900, 0, QStringLiteral("Borrado"));
    // The highest code left is now 7, so counting on from the remaining rows would give 8. The new
    // record is looked for under 10, one past the deleted 9.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM OTROS WHERE Codigo_Cli = 9"));

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(nombre, Alta);
    QVERIFY(ventana);
    QVERIFY(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked());
    // On a new record the kind can be chosen; modificacion shows it locked when an architect is
    // edited.
    QVERIFY(control<QGroupBox>(ventana, "Frame2")->isEnabled());
    QCOMPARE(textosDeCajas(ventana), QStringList(CajasYColumnas.size(), QString()));
    // One entry for each row of PROVINCIAS, so the drop-down adds no blank entry of its own for
    // the empty box.
    QCOMPARE(control<QComboBox>(ventana, "cbo_Provincia")->count(),
             m_entorno->consultar(QStringLiteral("SELECT * FROM PROVINCIAS")).size());
    QCOMPARE(ventana->windowIcon().isNull(), false);
    // A fixed window without a maximise button.
    QCOMPARE(ventana->parentWidget()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), false);
    QCOMPARE(ventana->minimumSize(), ventana->maximumSize());

    teclearPersona(ventana);
    if (arquitecto) {
        // Typed as text but stored as a number: "0123" must come back as 123 below.
        teclear(ventana, QStringLiteral("txt_NumColegiado"), QStringLiteral("0123"));
        teclear(ventana, QStringLiteral("txt_Colegio"), QStringLiteral(" Soria "));
    }
    // The kind is changed after the typing because choosing a company disables txt_Apellidos. In
    // this order the row also shows what becomes of surnames that were already there.
    if (sociedad)
        pulsar(ventana, QStringLiteral("opt_Tipo_1"));
    QCOMPARE(etiquetas(ventana), etiquetasElegidas);
    QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), !sociedad);
    // Disabling the box does not clear it. The trailing blank is still there too, as trimming
    // happens only on the way to the table.
    QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->text(), QStringLiteral("García Pérez "));

    // Scripted before the press, because the message comes up while cmd_Guardar is being handled.
    dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    // A new record closes its window once it is saved. The wait allows for a close that is
    // finished by later events.
    QTRY_VERIFY(!m_entorno->ventana(nombre));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista> {lista});

    // Code 10 holds only if the test starts from a table that has never given out a code above 9.
    const auto filas = m_entorno->consultar(QStringLiteral("SELECT * FROM OTROS WHERE Codigo_Cli = 10"));
    QCOMPARE(filas.size(), 1);
    const auto& fila = filas.first();
    // The company rows compare Ape_Cli as well: the surnames are stored although their box was
    // disabled at the time.
    for (qsizetype i = 0; i < CajasYColumnas.size(); ++i)
        QCOMPARE(fila.text(CajasYColumnas.at(i).second), Tecleado.at(i).second);
    // An empty box is stored as empty text.
    QCOMPARE(fila.isNull(QStringLiteral("Tfno_Cli1")), false);
    QCOMPARE(fila.text(QStringLiteral("Categoria")),
             arquitecto ? QStringLiteral("ARQUITECTO") : QStringLiteral("CONSTRUCTOR"));
    QCOMPARE(fila.value(QStringLiteral("esS")).toInt(), sociedad ? 1 : 0);
    // The contractor rows leave both columns null, which reads as an empty QVariant. For an
    // architect the number must come back as an integer and the text trimmed.
    QCOMPARE(fila.value(QStringLiteral("NumColegiado")), arquitecto ? QVariant(123) : QVariant());
    QCOMPARE(fila.value(QStringLiteral("Colegio")), arquitecto ? QVariant(QStringLiteral("Soria")) : QVariant());
}

void TestVentanas::modificacion_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QVariant>("esS");
    QTest::addColumn<bool>("sociedad");
    // True when the kind cannot be changed while editing, which holds for architects and not for
    // contractors.
    QTest::addColumn<bool>("tipoFijo");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("an architect") << Arquitecto << QVariant(0) << false << true
                                  << "Datos del arquitecto modificados correctamente";
    QTest::newRow("an architects' company")
        << Arquitecto << QVariant(1) << true << true << "Datos del arquitecto modificados correctamente";
    // Null is read as a person, and the save then writes 0 in its place, as the check of esS
    // expects.
    QTest::newRow("an architect whose kind is Null shows as a person")
        << Arquitecto << QVariant() << false << true << "Datos del arquitecto modificados correctamente";
    QTest::newRow("a contractors' company")
        << Contratista << QVariant(1) << true << false << "Datos del contratista modificados correctamente";
}

void TestVentanas::modificacion()
{
    QFETCH(QString, nombre);
    QFETCH(QVariant, esS);
    QFETCH(bool, sociedad);
    QFETCH(bool, tipoFijo);
    QFETCH(QString, mensaje);
    const bool arquitecto = nombre == Arquitecto;

    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Colegio, Nombre_Cli, Ape_Cli, "
                       "Provincia_Cli, \"Dirección_Cli\") VALUES (5, :c, :s, :n, 'Soria', 'Luis', 'Sanz', "
                       "'Provincia de Ultramar', 'Plaza 2')"),
        {{QStringLiteral(":c"), arquitecto ? QStringLiteral("ARQUITECTO") : QStringLiteral("CONSTRUCTOR")},
         {QStringLiteral(":s"), esS},
         {QStringLiteral(":n"), arquitecto ? QVariant(77) : QVariant()}});
    // The notice that the maintenance list hears, to search again when it is next activated.
    QSignalSpy guardados(&m_entorno->menu().gestorVentanas(), &GestorVentanas::registroGuardado);

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(nombre, Modificar, 5);
    QVERIFY(ventana);
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_1")->isChecked(), sociedad);
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked(), !sociedad);
    QCOMPARE(control<QGroupBox>(ventana, "Frame2")->isEnabled(), !tipoFijo);
    QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), !sociedad);
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Luis"));
    QCOMPARE(texto(ventana, "txt_Domicilio"), QStringLiteral("Plaza 2"));
    // A province the list does not hold shows as typed.
    QCOMPARE(texto(ventana, "cbo_Provincia"), QStringLiteral("Provincia de Ultramar"));
    if (arquitecto) {
        QCOMPARE(texto(ventana, "txt_NumColegiado"), QStringLiteral("77"));
        QCOMPARE(texto(ventana, "txt_Colegio"), QStringLiteral("Soria"));
        // The number as last loaded or saved: 77 here, and 78 once the save below has gone
        // through.
        QCOMPARE(qobject_cast<frmArquitecto*>(ventana)->numeroOriginal(), 77);
    }

    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Luis Miguel"));
    if (arquitecto)
        teclear(ventana, QStringLiteral("txt_NumColegiado"), QStringLiteral("78"));
    dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    // Unlike a new record, an edited one keeps its window after the save, and no list is opened
    // for it.
    QCOMPARE(m_entorno->ventana(nombre), ventana);
    // One save gives exactly one notice. The spy was attached before the window opened, so a
    // notice sent while loading would be counted too.
    QCOMPARE(guardados.count(), 1);
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista>());
    const auto fila = m_entorno->consultar(QStringLiteral("SELECT * FROM OTROS WHERE Codigo_Cli = 5")).first();
    QCOMPARE(fila.text(QStringLiteral("Nombre_Cli")), QStringLiteral("Luis Miguel"));
    QCOMPARE(fila.value(QStringLiteral("esS")), QVariant(sociedad ? 1 : 0));
    if (arquitecto) {
        QCOMPARE(fila.value(QStringLiteral("NumColegiado")).toInt(), 78);
        QCOMPARE(qobject_cast<frmArquitecto*>(ventana)->numeroOriginal(), 78);
    }

    // The saved data are the new snapshot: closing asks nothing.
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QTRY_VERIFY(!m_entorno->ventana(nombre));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestVentanas::contratistaCambiaDeTipo()
{
    // A contractors' company that the test turns into a person, so esS has to go from 1 to 0.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli) "
                                       "VALUES (3, 'CONSTRUCTOR', 1, 'Obras', 'Sur')"));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Contratista, Modificar, 3);
    pulsar(ventana, QStringLiteral("opt_Tipo_0"));
    QCOMPARE(etiquetas(ventana), (QStringList {"-", "Nombre", "N.I.F."}));
    // A change of kind alone is no unsaved change, but it is stored with the next save.
    QCOMPARE(qobject_cast<VentanaPersona*>(ventana)->PreguntarGuardarCambios(), false);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Datos del contratista modificados correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT esS FROM OTROS WHERE Codigo_Cli = 3")).first().value(0),
             QVariant(0));
}

void TestVentanas::registroInexistente_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("architect") << Arquitecto << "No se han podido cargar los datos del arquitecto seleccionado";
    QTest::newRow("contractor") << Contratista << "No se han podido cargar los datos del contratista seleccionado";
}

void TestVentanas::registroInexistente()
{
    QFETCH(QString, nombre);
    QFETCH(QString, mensaje);
    ScopedDialogs dialogos;
    // The message comes up inside abrirVentana, so its answer has to be in place before that call.
    dialogos->expectMessage(Button::Ok, mensaje);
    // The same dump is taken again at the end, to show that a failed load changes nothing in the
    // data.
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    QWidget* ventana = m_entorno->abrirVentana(nombre, Modificar, 999);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QVERIFY(dialogos->shown().last().text.contains(QStringLiteral("No se ha cambiado nada")));
    // No empty window is left for a save to write over the record.
    QVERIFY(!ventana);
    QVERIFY(!m_entorno->ventana(nombre));
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
}

void TestVentanas::registroBorradoAntesDeGuardar()
{
    insertarArquitecto(4, 40, 0, QStringLiteral("Eva"));
    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Arquitecto, Modificar, 4);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Eva María"));
    // Deleted meanwhile from another workstation.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM OTROS WHERE Codigo_Cli = 4"));
    // The save finds no row with code 4 and asks what to do. The answer is No, and the empty table
    // below shows that the record is not created again.
    dialogos->expectMessage(Button::No,
                            QStringLiteral("No se ha podido hallar el arquitecto seleccionado para su "
                                           "modificación: otro equipo lo ha eliminado"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    // The window stays open with the typed text, so a failed save does not cost the user the work.
    QCOMPARE(m_entorno->ventana(Arquitecto), ventana);
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Eva María"));
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM OTROS")).size(), 0);
    // A failed save must leave no trace behind: no open transaction, no open connection and no
    // override cursor. Whatever was left over would still be in force for the next operation.
    QCOMPARE(m_entorno->sesion.conexion().transactionDepth(), 0);
    QCOMPARE(m_entorno->sesion.conexion().isOpen(), false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestVentanas::validacion_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<ModoVentana>("modo");
    // The number at the end of the opt_Tipo_ button's name, 0 for a person and 1 for a company. It
    // also decides whether the messages speak of colegiado or of registro.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("nombrePersona");
    QTest::addColumn<QString>("correo");
    // Empty when the data are stored.
    QTest::addColumn<QString>("mensaje");
    // Object name of the box that must have the focus after a refusal. It is empty in the rows
    // that are stored.
    QTest::addColumn<QString>("foco");

    // Second line of the messages about a missing value; revise is the one for a wrong number. The
    // refusals are compared in full, so a change of wording in the windows has to be made here as
    // well.
    const QString escriba = CRLF + QStringLiteral("Por favor, escriba un valor");
    const QString revise = CRLF + QStringLiteral("Por favor, revise el número proporcionado");
    const QString sinArroba = QStringLiteral("Dirección de correo incorrecta: No contiene la @");
    const QString sinPunto
        = QStringLiteral("Dirección de correo incorrecta: No se ha proporcionado el '.' del dominio");
    const QString sinDominio = QStringLiteral(
        "Dirección de correo incorrecta: No se ha proporcionado el dominio de la dirección (p.ej: '.com')");
    // Takes plain literals and turns them into the types of the columns. After the name of the
    // case, the arguments follow the order of the eight columns above.
    const auto fila = [](const char* caso, const QString& nombre, ModoVentana modo, int tipo, const char* numero,
                         const char* persona, const char* correo, const QString& mensaje, const char* foco) {
        QTest::newRow(caso) << nombre << modo << tipo << QString::fromUtf8(numero) << QString::fromUtf8(persona)
                            << QString::fromUtf8(correo) << mensaje << QString::fromLatin1(foco);
    };

    fila("no number", Arquitecto, Alta, 0, "", "Ana", "", "El número de colegiado es obligatorio." + escriba,
         "txt_NumColegiado");
    // Blanks count as no value at all: the message is the one for a missing number, not the one
    // for a bad integer.
    fila("blanks for a company's number", Arquitecto, Alta, 1, "   ", "Estudio", "",
         "El número de registro es obligatorio." + escriba, "txt_NumColegiado");
    fila("a pasted number that is not one", Arquitecto, Alta, 0, "12a", "Ana", "",
         "El número de colegiado ha de ser un número entero." + revise, "txt_NumColegiado");
    fila("a pasted number that is not one, editing", Arquitecto, Modificar, 1, "1.5", "Estudio", "",
         "El número de registro ha de ser un número entero." + revise, "txt_NumColegiado");
    // Number 50 belongs to a person, 60 to a company and 70 to a technical architect. A new record
    // clashes only within its own category and kind, so a person is refused 50 but may take 60 or
    // 70.
    fila("another architect's number", Arquitecto, Alta, 0, "50", "Ana", "",
         "Ya existe un arquitecto con ese número de colegiado." + revise, "txt_NumColegiado");
    fila("another company's number", Arquitecto, Alta, 1, "60", "Estudio", "",
         "Ya existe una sociedad con ese número de registro." + revise, "txt_NumColegiado");
    fila("a company's number for a person", Arquitecto, Alta, 0, "60", "Ana", "", "", "");
    fila("a person's number for a company", Arquitecto, Alta, 1, "50", "Estudio", "", "", "");
    fila("a technical architect's number", Arquitecto, Alta, 0, "70", "Ana", "", "", "");
    // Editing is treated differently: record 4 goes from 40 to 50 and is stored, although record 1
    // has that number.
    fila("another architect's number when editing", Arquitecto, Modificar, 0, "50", "Ana", "", "", "");
    fila("no name", Arquitecto, Alta, 0, "1", "  ", "", "El nombre del arquitecto es obligatorio." + escriba,
         "txt_Nombre");
    fila("no company name", Arquitecto, Alta, 1, "1", "", "", "El nombre de la sociedad es obligatorio." + escriba,
         "txt_Nombre");
    // The contractor rows give no number, and none is asked for: the name is the first complaint.
    fila("no contractor name", Contratista, Alta, 0, "", "", "", "El nombre del contratista es obligatorio." + escriba,
         "txt_Nombre");
    fila("no contractors' company name", Contratista, Modificar, 1, "", " ", "",
         "El nombre de la sociedad es obligatorio." + escriba, "txt_Nombre");
    fila("an address without at sign", Arquitecto, Alta, 0, "1", "Ana", "ana.estudio.es", sinArroba, "txt_Correo");
    fila("a dot only before the at sign", Contratista, Alta, 0, "", "Ana", "ana.g@estudio", sinPunto, "txt_Correo");
    // The dot has to come after the at sign and have something behind it. In ana.g@estudio the dot
    // stands too early, which gives the second message; here it is the last character, which gives
    // the third.
    fila("the domain's dot last", Arquitecto, Alta, 0, "1", "Ana", "ana@estudio.", sinDominio, "txt_Correo");
    // The check looks no further than that: "@.e" has an at sign, a dot after it and one character
    // behind the dot, and is stored.
    fila("nothing before the at sign nor before the dot", Contratista, Alta, 0, "", "Ana", "@.e", "", "");
    // The address is optional, and blanks alone count as none.
    fila("an address of blanks", Arquitecto, Alta, 0, "1", "Ana", "   ", "", "");
}

void TestVentanas::validacion()
{
    QFETCH(QString, nombre);
    QFETCH(ModoVentana, modo);
    QFETCH(int, tipo);
    QFETCH(QString, numero);
    QFETCH(QString, nombrePersona);
    QFETCH(QString, correo);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);

    insertarArquitecto(1, 50, 0, QStringLiteral("Persona"));
    insertarArquitecto(2, 60, 1, QStringLiteral("Sociedad"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli) "
                                       "VALUES (3, 'ARQUITECTO TECNICO', 0, 70, 'Técnico')"));
    // The record that the Modificar rows open. It is stored with the kind under test from the
    // start, because an architect's kind is locked while editing and opt_Tipo_ could not change it
    // then.
    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli) "
                       "VALUES (4, :c, :s, 40, 'Editado')"),
        {{QStringLiteral(":c"), nombre == Arquitecto ? QStringLiteral("ARQUITECTO") : QStringLiteral("CONSTRUCTOR")},
         {QStringLiteral(":s"), tipo}});
    // Taken after the inserts, so that a difference found later comes from the window's own work.
    const auto antes = testsupport::Volcado::de(*m_entorno).lineas();

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(nombre, modo, modo == Alta ? 0 : 4);
    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    // Set as a paste would, past the key filters.
    if (auto* caja = ventana->findChild<QLineEdit*>(QStringLiteral("txt_NumColegiado")))
        caja->setText(numero);
    control<QLineEdit>(ventana, "txt_Nombre")->setText(nombrePersona);
    control<QLineEdit>(ventana, "txt_Correo")->setText(correo);
    auto* persona = qobject_cast<VentanaPersona*>(ventana);

    const bool aceptado = mensaje.isEmpty();
    // This fragment is common to the success messages of both windows, for new and for edited
    // records.
    if (aceptado)
        dialogos->expectMessage(Button::Ok, QStringLiteral("correctamente"));
    else
        dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    if (aceptado) {
        // cancelarCierre gives the outcome of the save: 0 when the data were stored and 1 when
        // they were refused, as checked further down. The -1 makes a window of another class fail
        // the comparison.
        QCOMPARE(persona ? persona->cancelarCierre() : -1, 0);
        QVERIFY(testsupport::Volcado::de(*m_entorno).lineas() != antes);
        return;
    }
    // The scripted expectation is met by a fragment. Here the whole text must be equal, so nothing
    // may be added to it.
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Exclamation);
    // The focus must go to the box at fault. It is retried because a focus change may take effect
    // only with later events.
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(ventana, foco));
    QCOMPARE(persona->cancelarCierre(), 1);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(m_entorno->ventana(nombre), ventana);
}

void TestVentanas::cierre_data()
{
    QTest::addColumn<ModoVentana>("modo");
    // The new name, or a marker with an asterisk for a change made in another way. An empty text
    // leaves the window as it was opened.
    QTest::addColumn<QString>("cambio");
    // None: no question is asked.
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("nombreGuardado");

    QTest::newRow("untouched") << Modificar << "" << Button::None << true << "Luis";
    // Changes are compared without regard to case, so "LUIS" over "Luis" closes without a question
    // and the stored name keeps its form.
    QTest::newRow("only the letter case") << Modificar << "LUIS" << Button::None << true << "Luis";
    QTest::newRow("only the kind") << Modificar << "*tipo" << Button::None << true << "Luis";
    // What counts is the text at closing time, not that keys were pressed.
    QTest::newRow("typed and deleted again") << Modificar << "*borrado" << Button::None << true << "Luis";
    // The comparison does not trim: "Luis " brings the question, although storing it would drop
    // the blank.
    QTest::newRow("a blank added") << Modificar << "Luis " << Button::No << true << "Luis";
    QTest::newRow("changed, Cancel") << Modificar << "Pedro" << Button::Cancel << false << "Luis";
    QTest::newRow("changed, No") << Modificar << "Pedro" << Button::No << true << "Luis";
    QTest::newRow("changed, Yes") << Modificar << "Pedro" << Button::Yes << true << "Pedro";
    // Two messages come here: the question, answered Yes, and then the refusal of the empty name.
    // The window has to stay open, since nothing was stored.
    QTest::newRow("emptied, Yes refused by the checks") << Modificar << "*vacio" << Button::Yes << false << "Luis";
    QTest::newRow("new, Yes") << Alta << "Pedro" << Button::Yes << true << "Pedro";
}

void TestVentanas::cierre()
{
    QFETCH(ModoVentana, modo);
    QFETCH(QString, cambio);
    QFETCH(Button, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, nombreGuardado);
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli) "
                                       "VALUES (1, 'CONSTRUCTOR', 0, 'Luis')"));

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Contratista, modo, 1);
    if (cambio == QLatin1String("*tipo")) {
        pulsar(ventana, QStringLiteral("opt_Tipo_1"));
    } else if (cambio == QLatin1String("*borrado")) {
        auto* caja = control<QLineEdit>(ventana, "txt_Fax");
        QTest::keyClicks(caja, QStringLiteral("9"));
        QTest::keyClick(caja, Qt::Key_Backspace);
    } else if (cambio == QLatin1String("*vacio")) {
        control<QLineEdit>(ventana, "txt_Nombre")->clear();
    } else if (!cambio.isEmpty()) {
        control<QLineEdit>(ventana, "txt_Nombre")->setText(cambio);
    }

    // The expectations follow the order in which the messages come: the question first, then the
    // outcome of the save it leads to.
    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta, QStringLiteral("¿Desea guardar los cambios antes de salir?"));
    if (cambio == QLatin1String("*vacio"))
        dialogos->expectMessage(Button::Ok, QStringLiteral("El nombre del contratista es obligatorio."));
    else if (respuesta == Button::Yes)
        dialogos->expectMessage(Button::Ok, QStringLiteral("correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(dialogos->verifyAllConsumed());
    if (respuesta != Button::None)
        testsupport::compararPreguntaAlCerrar(dialogos->shown().first());
    QTRY_COMPARE(m_entorno->ventana(Contratista) == nullptr, cerrada);
    // Ordering by code puts the record under test last: the new one in the Alta row, and the one
    // inserted above in the others.
    const auto nombres = m_entorno->consultar(QStringLiteral("SELECT Nombre_Cli FROM OTROS ORDER BY Codigo_Cli"));
    QCOMPARE(nombres.last().text(QStringLiteral("Nombre_Cli")), nombreGuardado);
    // A new record stored on closing reopens its list as the save button does.
    QCOMPARE(m_entorno->listasAbiertas(),
             modo == Alta ? QList<TipoLista> {TipoLista::Contratistas} : QList<TipoLista>());
}

void TestVentanas::filtrosDeTeclado()
{
    QWidget* ventana = m_entorno->abrirVentana(Arquitecto, Alta);
    auto* numero = control<QLineEdit>(ventana, "txt_NumColegiado");
    // Only digits get in, and five at most: the letter, the hyphen, the blank and the comma are
    // dropped, and the 6 finds the box full.
    QTest::keyClicks(numero, QStringLiteral("1a-2 ,3456"));
    QCOMPARE(numero->text(), QStringLiteral("12345"));
    auto* cp = control<QLineEdit>(ventana, "txt_CP");
    QTest::keyClicks(cp, QStringLiteral("4x2.0-01"));
    QCOMPARE(cp->text(), QStringLiteral("42001"));
    auto* nif = control<QLineEdit>(ventana, "txt_NIF");
    // Plain letters and digits pass; ñ, é, the blank and the slash do not. The hyphen after x
    // stays, while the one between 7 and 8 is dropped.
    testsupport::pulsarTeclas(nif, QStringLiteral("x-12 345ñ6é7-8/l"));
    QCOMPARE(nif->text(), QStringLiteral("x-12345678l"));
    // These limits are read from the boxes. The one for the notes is reached by typing instead:
    // 260 key presses must leave 255 characters.
    QCOMPARE(platform::ui::lengthLimit(control<QLineEdit>(ventana, "txt_Nombre")), 50);
    QCOMPARE(platform::ui::lengthLimit(control<QLineEdit>(ventana, "txt_Apellidos")), 40);
    QCOMPARE(platform::ui::lengthLimit(control<QLineEdit>(ventana, "txt_Telefono1")), 15);
    auto* notas = control<QPlainTextEdit>(ventana, "txt_Notas");
    QTest::keyClicks(notas, QString(260, QLatin1Char('n')));
    QCOMPARE(notas->toPlainText().size(), 255);
}

void TestVentanas::provinciaDeVeinticincoCaracteres()
{
    QWidget* ventana = m_entorno->abrirVentana(Contratista, Alta);
    auto* provincia = control<QComboBox>(ventana, "cbo_Provincia");
    // The edit line inside the combo box. Within this test the variable hides the helper function
    // texto().
    QLineEdit* texto = provincia->lineEdit();
    provincia->setFocus();
    QTRY_VERIFY(provincia->hasFocus());
    QTest::keyClicks(provincia, QString(30, QLatin1Char('p')));
    QCOMPARE(texto->text().size(), 25);
    // Backspace at the end leaves 24 characters, so q takes the 25th place and r is refused. A
    // full box has to accept keys again as soon as there is room.
    texto->end(false);
    QTest::keyClick(provincia, Qt::Key_Backspace);
    QTest::keyClicks(provincia, QStringLiteral("qr"));
    QCOMPARE(texto->text(), QString(24, QLatin1Char('p')) + QLatin1Char('q'));
    // Typing over a selection replaces it, as in every limited box.
    texto->selectAll();
    QTest::keyClicks(provincia, QStringLiteral("q"));
    QCOMPARE(texto->text(), QStringLiteral("q"));
    // A longer text pasted or set is cut at the limit at once.
    texto->setText(QString(40, QLatin1Char('x')));
    QCOMPARE(texto->text(), QString(25, QLatin1Char('x')));
}

void TestVentanas::botonValidarNIF_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("identificador");
    // The option the dialog must open with: 0 for NIF, 1 for CIF, and -1 when no dialog is to
    // open.
    QTest::addColumn<int>("opcion");

    // The wording follows the kind chosen, NIF for a person and CIF for a company, and not the
    // window.
    QTest::newRow("empty, person") << Arquitecto << 0 << ""
                                   << "Por favor, proporcione un valor para el NIF"
                                   << "" << -1;
    QTest::newRow("empty, company") << Contratista << 1 << ""
                                    << "Por favor, proporcione un valor para el CIF"
                                    << "" << -1;
    QTest::newRow("a person's") << Contratista << 0 << "12345678z"
                                << ""
                                << "12345678Z" << 0;
    // The text has no control character and the dialog opens all the same: the button only asks
    // for a text to be there, and the check is left to the dialog, whose label shows it in upper
    // case.
    QTest::newRow("a company's") << Arquitecto << 1 << "b-1234567"
                                 << ""
                                 << "B-1234567" << 1;
}

void TestVentanas::botonValidarNIF()
{
    QFETCH(QString, nombre);
    QFETCH(int, tipo);
    QFETCH(QString, nif);
    QFETCH(QString, mensaje);
    QFETCH(QString, identificador);
    QFETCH(int, opcion);

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(nombre, Alta);
    // Chosen before the button is pressed, since the kind decides both the wording of the message
    // and the option handed to the dialog.
    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    teclear(ventana, QStringLiteral("txt_NIF"), nif);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, QStringLiteral("img_Validar"));
    QVERIFY(dialogos->verifyAllConsumed());

    auto* dialogo = qobject_cast<frmValidarNIFCIF*>(m_entorno->ventana(QStringLiteral("frmValidarNIFCIF")));
    // With an empty box no dialog opens, and the focus goes to txt_NIF, where the value is
    // missing.
    if (opcion < 0) {
        QCOMPARE(dialogo, nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(ventana, "txt_NIF"));
        return;
    }
    QVERIFY(dialogo);
    QCOMPARE(dialogo->lbl_Identificador->text(), identificador);
    QCOMPARE(dialogo->opt_Identificador_0->isChecked(), opcion == 0);
    QCOMPARE(dialogo->opt_Identificador_1->isChecked(), opcion == 1);
    // The target must be this window's own box, because that is where the dialog writes a
    // correction the user accepts.
    QCOMPARE(dialogo->ControlDestino.data(), control<QLineEdit>(ventana, "txt_NIF"));
}

void TestVentanas::altaDesdeLaSeleccion_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<OrigenSeleccion>("origen");
    QTest::addColumn<int>("tipo");
    // Whether the kind can still be changed in the window. It is locked for the two settings
    // origins, which ask for a person or for a company, and free for a project.
    QTest::addColumn<bool>("tipoLibre");
    QTest::addColumn<QStringList>("etiquetasMostradas");

    QTest::newRow("arquitecto de la configuración")
        << TipoLista::ArquitectosSimple << OrigenSeleccion::ConfiguracionArquitecto << 0 << false
        << QStringList {"Nº Colegiado", "Nombre", "N.I.F."};
    QTest::newRow("sociedad de la configuración")
        << TipoLista::ArquitectosSociedad << OrigenSeleccion::ConfiguracionSociedad << 1 << false
        << QStringList {"Nº Registro", "Empresa", "C.I.F."};
    QTest::newRow("arquitecto de un proyecto") << TipoLista::Arquitectos << OrigenSeleccion::ProyectoArquitecto << 0
                                               << true << QStringList {"Nº Colegiado", "Nombre", "N.I.F."};
}

// The pick list's New button opens the architect window set to the kind its list shows.
void TestVentanas::altaDesdeLaSeleccion()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(OrigenSeleccion, origen);
    QFETCH(int, tipo);
    QFETCH(bool, tipoLibre);
    QFETCH(QStringList, etiquetasMostradas);

    ScopedDialogs dialogos;
    QWidget* solicitante = m_entorno->mostrarSustituto(std::make_unique<QWidget>(), QStringLiteral("frmConfiguracion"));
    // The receptor does nothing with a selection, because the test never picks a row and goes
    // through the New button instead.
    frmBuscarSeleccionar* lista
        = frmBuscarSeleccionar::abrir(solicitante,
                                      {tipoLista, QStringLiteral("Buscar arquitecto"), origen, 0,
                                       seleccion::Receptor::con<seleccion::Persona>(solicitante, [](const auto&) {})});
    QVERIFY(lista);
    pulsar(lista, QStringLiteral("cmd_Nuevo"));

    QWidget* ventana = m_entorno->ventana(Arquitecto);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Nuevo arquitecto"));
    QVERIFY(control<QRadioButton>(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo))->isChecked());
    QCOMPARE(control<QGroupBox>(ventana, "Frame2")->isEnabled(), tipoLibre);
    QCOMPARE(etiquetas(ventana), etiquetasMostradas);
    // The surnames box follows the kind here as well, though no opt_Tipo_ button was pressed.
    QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), tipo == 0);
    // A kind set by the list must not count as an unsaved change: no answer is scripted, and the
    // window has to close without asking.
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QTRY_VERIFY(!m_entorno->ventana(Arquitecto));
    QVERIFY(dialogos->verifyAllConsumed());
}

// QTEST_MAIN supplies main. The .moc include after it is needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestVentanas)
#include "tst_ventanas.moc"
