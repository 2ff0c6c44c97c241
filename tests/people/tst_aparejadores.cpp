/*
 * Drives the technical architect's window through its own controls and checks the messages, the
 * rows of OTROS and whether the window closes. A test seeds rows by SQL, queues the dialogs it
 * expects, presses Save or Close, and then confirms that the queue was used up before it looks at
 * the results. Whole-database dumps taken before and after show that nothing else changed. The
 * expected codes and row positions hold only if OTROS has no other rows when a case begins.
 */
#include "base/gestorVentanas.h"
#include "base/sesion.h"
#include "people/ventanaPersona.h"
#include "shell/frmMenu.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/volcado.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

const QString Aparejador = QStringLiteral("frmAparejador");
constexpr ModoVentana Alta = ModoVentana::Alta;
constexpr ModoVentana Modificar = ModoVentana::Modificar;
const QString CRLF = QStringLiteral("\r\n");
const QString DadoDeAlta = QStringLiteral("Arquitecto técnico dado de alta correctamente");
const QString Modificado = QStringLiteral("Datos del arquitecto técnico modificados correctamente");

// The three captions that depend on the kind, in the order number, name and tax number: "Nº
// Colegiado", "Nombre", "N.I.F." for a person and "Nº Registro", "Empresa", "C.I.F." for a
// company.
QStringList etiquetas(const QWidget* ventana)
{
    QStringList textos;
    for (const char* nombre : {"lbl_Titulo_0", "lbl_Titulo_1", "lbl_Titulo_5"})
        textos.append(texto(ventana, QString::fromLatin1(nombre)));
    return textos;
}

} // namespace

// The technical-architect window driven as the user does: created and edited as a person or a
// company, its checks, its hand-back to the window that asked for it and its closing question.
class TestAparejadores : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestAparejadores()
        : SuiteConPrograma(opcionesPersonas)
    { }

private slots:
    void alta_data();
    void alta();
    void modificacionSoloDeSuFila();
    void registroInexistente();
    void validacion_data();
    void validacion();
    void devolucion_data();
    void devolucion();
    void cierre_data();
    void cierre();

private:
    void insertar(int codigo, const QString& categoria, const QVariant& esS, int numero, const QString& nombre);
};

// Writes straight to OTROS, past the window's checks, so a test can plant any category, kind and
// number. The surnames are always "Gil", esS is 0 for a person and 1 for a company, and the
// columns not named here are left to the database.
void TestAparejadores::insertar(int codigo, const QString& categoria, const QVariant& esS, int numero,
                                const QString& nombre)
{
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli, "
                                       "Ape_Cli) VALUES (:c, :cat, :s, :n, :nombre, 'Gil')"),
                        {{QStringLiteral(":c"), codigo},
                         {QStringLiteral(":cat"), categoria},
                         {QStringLiteral(":s"), esS},
                         {QStringLiteral(":n"), numero},
                         {QStringLiteral(":nombre"), nombre}});
}

void TestAparejadores::alta_data()
{
    QTest::addColumn<bool>("sociedad");
    QTest::addColumn<QStringList>("etiquetasElegidas");
    QTest::newRow("a person") << false << QStringList {"Nº Colegiado", "Nombre", "N.I.F."};
    QTest::newRow("a company keeps the surnames typed") << true << QStringList {"Nº Registro", "Empresa", "C.I.F."};
}

void TestAparejadores::alta()
{
    QFETCH(bool, sociedad);
    QFETCH(QStringList, etiquetasElegidas);
    // One numbering for every professional, never given out again: 7 is a contractor's, 9 was deleted.
    insertar(7, QStringLiteral("CONSTRUCTOR"), 0, 0, QStringLiteral("Obras"));
    insertar(9, QStringLiteral("ARQUITECTO"), 0, 900, QStringLiteral("Borrado"));
    // With 9 deleted the highest code left is 7, so a number worked out from the remaining rows
    // would be 8. The new record must get 10.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM OTROS WHERE Codigo_Cli = 9"));

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Aparejador, Alta);
    QVERIFY(ventana);
    QVERIFY(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked());
    QCOMPARE(ventana->findChild<QLineEdit*>(QStringLiteral("txt_Colegio")), nullptr);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(ventana->minimumSize(), ventana->maximumSize());

    // The leading zero and the blanks around the name are there to be removed: "0123" must be
    // stored as 123 and " Marta " as "Marta".
    teclear(ventana, QStringLiteral("txt_NumColegiado"), QStringLiteral("0123"));
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral(" Marta "));
    teclear(ventana, QStringLiteral("txt_Apellidos"), QStringLiteral("Gil"));
    teclear(ventana, QStringLiteral("txt_Telefono2"), QStringLiteral("975"));
    teclear(ventana, QStringLiteral("cbo_Provincia"), QStringLiteral("Soria"));
    // The kind is chosen after the typing because a company disables the surnames box. The "Gil"
    // typed before that must still reach Ape_Cli.
    if (sociedad)
        pulsar(ventana, QStringLiteral("opt_Tipo_1"));
    QCOMPARE(etiquetas(ventana), etiquetasElegidas);
    QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), !sociedad);

    // The answer is queued before the click, since the message opens while the click is being
    // handled.
    dialogos->expectMessage(Button::Ok, DadoDeAlta);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QTRY_VERIFY(!m_entorno->ventana(Aparejador));
    // With no receiver waiting for the new record, saving it opens the maintenance list of
    // technical architects.
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista> {TipoLista::Aparejadores});

    const auto filas = m_entorno->consultar(QStringLiteral("SELECT * FROM OTROS WHERE Codigo_Cli = 10"));
    QCOMPARE(filas.size(), 1);
    const auto& fila = filas.first();
    QCOMPARE(fila.text(QStringLiteral("Categoria")), QStringLiteral("ARQUITECTO TECNICO"));
    QCOMPARE(fila.value(QStringLiteral("esS")).toInt(), sociedad ? 1 : 0);
    // Stored as the whole number, without the leading zero.
    QCOMPARE(fila.value(QStringLiteral("NumColegiado")), QVariant(123));
    // The window has no box for the association, so a new record leaves the column Null.
    QCOMPARE(fila.value(QStringLiteral("Colegio")), QVariant());
    QCOMPARE(fila.text(QStringLiteral("Nombre_Cli")), QStringLiteral("Marta"));
    QCOMPARE(fila.text(QStringLiteral("Ape_Cli")), QStringLiteral("Gil"));
    QCOMPARE(fila.text(QStringLiteral("Tfno_Cli1")), QStringLiteral("975"));
    QCOMPARE(fila.text(QStringLiteral("Provincia_Cli")), QStringLiteral("Soria"));
    // A box left blank is stored as empty text rather than Null, unlike the association above.
    QCOMPARE(fila.isNull(QStringLiteral("Fax_Cli")), false);
}

// Edits a company into a person and checks the whole database afterwards, so that a write to the
// project's or datosB4's copy of its data would fail the test as surely as a wrong value in OTROS.
void TestAparejadores::modificacionSoloDeSuFila()
{
    insertar(4, QStringLiteral("ARQUITECTO TECNICO"), 1, 40, QStringLiteral("Estudio"));
    // No WHERE is needed, as the row just inserted is the only one. Neither value is changed
    // later, so both must come through the save as they are.
    m_entorno->ejecutar(QStringLiteral("UPDATE OTROS SET Colegio = 'Soria', Provincia_Cli = 'Provincia de Ultramar'"));
    // Copies of its data elsewhere keep their values.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 4)"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO datosB4 (PERCOD, PERNOM, TipoCertificado, TipoPerceptor) "
                                       "VALUES (4, 'Estudio Gil', 'P', 'AT')"));
    // Taken once the seeding is done and before the window opens. It is edited below into the
    // state the save should leave.
    testsupport::Volcado esperado = testsupport::Volcado::de(*m_entorno);
    // The notice that the maintenance list hears, to search again when it is next activated.
    QSignalSpy guardados(&m_entorno->menu().gestorVentanas(), &GestorVentanas::registroGuardado);

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Aparejador, Modificar, 4);
    QVERIFY(control<QRadioButton>(ventana, "opt_Tipo_1")->isChecked());
    QCOMPARE(etiquetas(ventana), (QStringList {"Nº Registro", "Empresa", "C.I.F."}));
    QCOMPARE(texto(ventana, "cbo_Provincia"), QStringLiteral("Provincia de Ultramar"));
    QCOMPARE(texto(ventana, "txt_NumColegiado"), QStringLiteral("40"));
    // The kind can change when editing.
    QVERIFY(control<QGroupBox>(ventana, "Frame2")->isEnabled());
    pulsar(ventana, QStringLiteral("opt_Tipo_0"));
    teclear(ventana, QStringLiteral("txt_NumColegiado"), QStringLiteral("041"));
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Marta"));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    // Saving an edit keeps the window open, announces the record once and opens no list, whereas
    // saving a new record closes the window.
    QCOMPARE(m_entorno->ventana(Aparejador), ventana);
    QCOMPARE(guardados.count(), 1);
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista>());

    // Its row alone changes; the association, which the window does not show, is kept.
    const QString vacio;
    // Position 0 is the only row. The kind goes from 1 to 0 and "041" is stored as 41. The boxes
    // that insertar did not fill are saved as empty text, while Colegio, Ape_Cli and Provincia_Cli
    // are not listed here because they must keep their values.
    esperado.cambiar(QStringLiteral("OTROS"), 0,
                     {{"esS", 0},
                      {"NumColegiado", 41},
                      {"Nombre_Cli", "Marta"},
                      {"NIF", vacio},
                      {"Dirección_Cli", vacio},
                      {"cp", vacio},
                      {"Municipio_Cli", vacio},
                      {"Tfno_Cli", vacio},
                      {"Tfno_Cli1", vacio},
                      {"TelMovil", vacio},
                      {"Fax_Cli", vacio},
                      {"Correo_Cli", vacio},
                      {"Otros", vacio}});
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), esperado.lineas());
}

// Nothing is seeded, so code 99 has no row to load. Opening must show one message, return no
// window and leave the database as it was.
void TestAparejadores::registroInexistente()
{
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok,
                            QStringLiteral("No se han podido cargar los datos del arquitecto técnico "
                                           "seleccionado"));
    // No empty window is left for a save to write over the record: it does not open.
    QVERIFY(!m_entorno->abrirVentana(Aparejador, Modificar, 99));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(!m_entorno->ventana(Aparejador));
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
}

// The numbers refer to the rows that validacion() seeds: 50 is a technical architect's, 60 a
// company's, 70 an architect's, and 40 belongs to the row being edited.
void TestAparejadores::validacion_data()
{
    QTest::addColumn<ModoVentana>("modo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("correo");
    // Empty when the data are stored.
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");

    // A refusal about a missing value or a repeated number has a second line: escriba for the
    // missing value, revise for the repeated number.
    const QString escriba = CRLF + QStringLiteral("Por favor, escriba un valor");
    const QString revise = CRLF + QStringLiteral("Por favor, revise el número proporcionado");
    // Passes the values in the order in which the columns were added, which QTest requires. The
    // literals are read as UTF-8 because the messages carry accents.
    const auto fila = [](const char* caso, ModoVentana modo, int tipo, const char* numero, const char* nombre,
                         const char* correo, const QString& mensaje, const char* foco) {
        QTest::newRow(caso) << modo << tipo << QString::fromUtf8(numero) << QString::fromUtf8(nombre)
                            << QString::fromUtf8(correo) << mensaje << QString::fromLatin1(foco);
    };

    fila("no number, a person", Alta, 0, "", "Marta", "", "El número de colegiado es obligatorio." + escriba,
         "txt_NumColegiado");
    fila("a number of blanks, a company", Modificar, 1, "  ", "Estudio", "",
         "El número de registro es obligatorio." + escriba, "txt_NumColegiado");
    fila("another technical architect's number", Alta, 0, "50", "Marta", "",
         "Ya existe un arquitecto técnico con ese número de colegiado." + revise, "txt_NumColegiado");
    fila("another company's number", Alta, 1, "60", "Estudio", "",
         "Ya existe una sociedad con ese número de registro." + revise, "txt_NumColegiado");
    // A number is refused only within the same category and kind. A person may therefore take 60,
    // which a company has, or 70, which an architect has.
    fila("a company's number for a person", Alta, 0, "60", "Marta", "", "", "");
    fila("an architect's number", Alta, 0, "70", "Marta", "", "", "");
    // The check for repeated numbers applies to new records alone: when editing, row 4 may take
    // the 50 that row 1 already has.
    fila("another technical architect's number when editing", Modificar, 0, "50", "Marta", "", "", "");
    fila("no name, a person", Alta, 0, "1", " ", "", "El nombre del arquitecto técnico es obligatorio." + escriba,
         "txt_Nombre");
    fila("no name, a company", Modificar, 1, "1", "", "", "El nombre de la sociedad es obligatorio." + escriba,
         "txt_Nombre");
    // The dot has to come after the at sign. In "m.g@estudio" the only one comes before it, so the
    // address is refused, while "@marta.es" is accepted.
    fila("a dot only before the at sign", Alta, 0, "1", "Marta", "m.g@estudio",
         "Dirección de correo incorrecta: No se ha proporcionado el '.' del dominio", "txt_Correo");
    fila("an at sign first, then a name and a dot", Alta, 0, "1", "Marta", "@marta.es", "", "");
}

void TestAparejadores::validacion()
{
    QFETCH(ModoVentana, modo);
    QFETCH(int, tipo);
    QFETCH(QString, numero);
    QFETCH(QString, nombre);
    QFETCH(QString, correo);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);

    const QString tecnico = QStringLiteral("ARQUITECTO TECNICO");
    insertar(1, tecnico, 0, 50, QStringLiteral("Persona"));
    insertar(2, tecnico, 1, 60, QStringLiteral("Sociedad"));
    insertar(3, QStringLiteral("ARQUITECTO"), 0, 70, QStringLiteral("Arquitecta"));
    // Seeded with the kind of the case, so that pressing the option below does not change the kind
    // of the edited record. When a new record is being created, it is just one more row.
    insertar(4, tecnico, tipo, 40, QStringLiteral("Editado"));
    const auto antes = testsupport::Volcado::de(*m_entorno).lineas();

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Aparejador, modo, modo == Alta ? 0 : 4);
    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    control<QLineEdit>(ventana, "txt_NumColegiado")->setText(numero);
    control<QLineEdit>(ventana, "txt_Nombre")->setText(nombre);
    control<QLineEdit>(ventana, "txt_Correo")->setText(correo);

    const bool aceptado = mensaje.isEmpty();
    // Both success notices contain "correctamente", so one fragment serves new and edited records.
    // For a refusal, the full text is compared again further down.
    dialogos->expectMessage(Button::Ok, aceptado ? QStringLiteral("correctamente") : mensaje);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    auto* persona = qobject_cast<VentanaPersona*>(ventana);
    // An accepted case only has to show that something was stored. It returns before the window is
    // used again, because saving a new record closes it and the pointer may no longer be valid.
    if (aceptado) {
        QVERIFY(testsupport::Volcado::de(*m_entorno).lineas() != antes);
        return;
    }
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    // The focus must end in the box at fault. It is waited for, since it may move only once
    // pending events have run.
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(ventana, foco));
    // A refused save must leave cancelarCierre() at 1 and every table unchanged.
    QCOMPARE(persona->cancelarCierre(), 1);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
}

void TestAparejadores::devolucion_data()
{
    QTest::addColumn<bool>("sociedad");
    QTest::addColumn<QStringList>("recibidas");

    // Code 3 follows the contractor seeded with 2. The brackets hold seven texts joined by bars:
    // number, name, surnames, tax number, address, municipality and province. The last four are
    // empty, hence the four bars after "Gil".
    QTest::newRow("a person, its number as stored")
        << false << QStringList {QStringLiteral("AT 3 'Marta Gil' [123|Marta|Gil||||]")};
    QTest::newRow("a company with surnames in its closed box")
        << true << QStringList {QStringLiteral("AT 3 'Marta Gil' [123|Marta|Gil||||]")};
}

// A new technical architect asked for by another window is handed to that window's receiver.
void TestAparejadores::devolucion()
{
    QFETCH(bool, sociedad);
    QFETCH(QStringList, recibidas);
    insertar(2, QStringLiteral("CONSTRUCTOR"), 0, 0, QStringLiteral("Obras"));

    // Declared here so that it outlives the save, during which the receiver appends to its
    // recibidas.
    prueba::Pide pide;
    ScopedDialogs dialogos;
    QWidget* aparejador
        = m_entorno->abrirVentana(Aparejador, Alta, 0, OrigenSeleccion::ProyectoAparejador, pide.receptor());
    teclear(aparejador, QStringLiteral("txt_NumColegiado"), QStringLiteral("0123"));
    teclear(aparejador, QStringLiteral("txt_Nombre"), QStringLiteral("Marta"));
    // The trailing blank must be gone from what the receiver gets: "Marta Gil" as the full name
    // and "Gil" as the surnames.
    teclear(aparejador, QStringLiteral("txt_Apellidos"), QStringLiteral("Gil "));
    if (sociedad)
        pulsar(aparejador, QStringLiteral("opt_Tipo_1"));
    dialogos->expectMessage(Button::Ok, DadoDeAlta);
    pulsar(aparejador, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!m_entorno->ventana(Aparejador));
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM OTROS WHERE Codigo_Cli = 3")).size(), 1);
    // Since a receiver took the new record, the maintenance list is not opened, in contrast to
    // alta().
    QCOMPARE(m_entorno->listasAbiertas(), QList<TipoLista>());
    QCOMPARE(pide.recibidas, recibidas);
}

void TestAparejadores::cierre_data()
{
    // What is done before closing: nothing when empty, a press on the company option for "*tipo",
    // and otherwise the text is the new name.
    QTest::addColumn<QString>("cambio");
    // None: no question is asked.
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("nombreGuardado");
    QTest::addColumn<int>("esS");

    QTest::newRow("untouched") << "" << Button::None << true << "Marta" << 0;
    // A name that differs only in letter case does not count as a change, so the window closes
    // without asking and "Marta" stays stored.
    QTest::newRow("only the letter case") << "MARTA" << Button::None << true << "Marta" << 0;
    // Cancel keeps the window open and the row at esS 0, though the company option stays chosen on
    // screen. With Yes, the next case, the same change is stored as 1.
    QTest::newRow("only the kind, Cancel") << "*tipo" << Button::Cancel << false << "Marta" << 0;
    QTest::newRow("only the kind, Yes") << "*tipo" << Button::Yes << true << "Marta" << 1;
    QTest::newRow("changed, No") << "Rosa" << Button::No << true << "Marta" << 0;
    QTest::newRow("changed, Yes") << "Rosa" << Button::Yes << true << "Rosa" << 0;
}

void TestAparejadores::cierre()
{
    QFETCH(QString, cambio);
    QFETCH(Button, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, nombreGuardado);
    QFETCH(int, esS);
    insertar(1, QStringLiteral("ARQUITECTO TECNICO"), 0, 10, QStringLiteral("Marta"));

    ScopedDialogs dialogos;
    QWidget* ventana = m_entorno->abrirVentana(Aparejador, Modificar, 1);
    if (cambio == QLatin1String("*tipo"))
        pulsar(ventana, QStringLiteral("opt_Tipo_1"));
    else if (!cambio.isEmpty())
        control<QLineEdit>(ventana, "txt_Nombre")->setText(cambio);
    // Queued in the order they appear: first the question and then, only after Yes, the notice
    // that the data were saved.
    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta, QStringLiteral("¿Desea guardar los cambios antes de salir?"));
    if (respuesta == Button::Yes)
        dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_COMPARE(m_entorno->ventana(Aparejador) == nullptr, cerrada);
    // The seeded row is the only one in OTROS, so the first row read is the edited one.
    const auto fila = m_entorno->consultar(QStringLiteral("SELECT Nombre_Cli, esS FROM OTROS")).first();
    QCOMPARE(fila.text(QStringLiteral("Nombre_Cli")), nombreGuardado);
    QCOMPARE(fila.value(QStringLiteral("esS")).toInt(), esS);
    // The window's controls are read only when it stayed open, as a closed one may already be
    // destroyed. The unsaved choice of kind must still be there.
    if (!cerrada)
        QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_1")->isChecked(), true);
}

QTEST_MAIN(TestAparejadores)
#include "tst_aparejadores.moc"
