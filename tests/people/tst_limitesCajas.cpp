/*
 * Runs the person and project windows against a loaded database and compares what a box shows with
 * what its row holds. The data functions build tables that tie a window and box to a column and a
 * limit, and the test functions open the window on a stored record, act on it and read the row
 * back with a query. One test puts in more than a box accepts; the other plants overlong text
 * straight in the tables and then edits a different box. Both lean on the records made in
 * prepararCaso, and the codes in the tables must match them.
 */
#include "base/registros.h"
#include "base/sesion.h"
#include "lists/consultaListas.h"
#include "people/ventanaPersona.h"
#include "platform/ui/textlimit.h"
#include "projects/frmProyecto.h"
#include "projects/listaProyectos.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::control;
using testsupport::ScopedDialogs;

namespace {

// A stored text longer than its box: the box that shows it, the row and column that hold it, and
// what it holds (digits for the boxes of numbers, an address for the e-mail box).
struct TextoLargo
{
    enum Clase { Letras, Digitos, Correo };
    QString caja;
    QString fila; // "TABLA WHERE clave = n"
    QString columna;
    // The most characters the box lets a user type or paste, not the size of the column.
    int limite;
    // Length of the planted text. It must be greater than limite, which the test checks, or the
    // row would prove nothing about long texts.
    int longitud;
    // Picks the branch of textoDeLongitud that makes the text. Table rows that leave it out get
    // Letras.
    Clase clase = Letras;
};
using TextosLargos = QList<TextoLargo>;

// Builds the text from its length and class alone, so the test can plant it and later call again
// with the same arguments to get the expected value. The result has exactly the length asked for,
// provided that a Correo is longer than its ten-character domain.
QString textoDeLongitud(int longitud, TextoLargo::Clase clase)
{
    if (clase == TextoLargo::Digitos) {
        QString digitos;
        // Digits run from 1 to 9 and start again without a zero, so length 15 gives
        // 123456789123456 and there is no leading zero to lose.
        for (int i = 0; i < longitud; ++i)
            digitos += QChar(u'1' + i % 9);
        return digitos;
    }
    const QString dominio = u"@correo.es"_s;
    // The domain counts towards the length: an address of 61 characters leaves 51 for the part
    // before the at sign.
    const int letras = clase == TextoLargo::Correo ? longitud - int(dominio.size()) : longitud;
    // Words with accents and blanks inside, none at either end (a save trims the ends).
    const QString palabras = u"Calle de la Peña número ÁÉ "_s;
    QString texto;
    // The phrase has 27 characters, the last a blank, so repeating it keeps the words apart.
    for (int i = 0; i < letras; ++i)
        texto += palabras.at(i % palabras.size());
    // The cut can fall on a blank: at length 60 the last index is 59, which is index 5 of the
    // phrase, the blank after "Calle". An x takes its place so that trimming cannot shorten the
    // text. An empty text does not end in a blank, so back() is not reached for it.
    if (texto.endsWith(u' '))
        texto.back() = u'x';
    // An address loses its blanks and is then padded back to its length with x. For 61 characters,
    // the 51 before the domain lose 10 blanks and get 10 x, and the domain brings the total back
    // to 61.
    return clase == TextoLargo::Correo ? texto.remove(u' ').leftJustified(letras, u'x') + dominio : texto;
}

} // namespace

// Makes the list usable as a column of test data. The macro belongs at global scope, so it stands
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(TextosLargos)

// What a limited box of a person or project window shows is what the save stores: typing one
// character past the limit and pasting a text twice the limit leave the box at its limit, and the
// row holds it. A stored text longer than its box (written by another program, or before the box
// had its limit) is shown whole, asks nothing at the closing, and goes back unchanged when the user
// edits another box.
class TestLimitesCajasPersonas : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestLimitesCajasPersonas()
        : SuiteConPrograma(opcionesPersonas)
    { }

private slots:
    // Qt Test pairs a test slot with its table by the _data suffix, so the two names have to
    // change together.
    void cajaLimitada_filaIgualALaCaja_data();
    void cajaLimitada_filaIgualALaCaja();
    void textoGuardadoLargo_seGuardaIgual_data();
    void textoGuardadoLargo_seGuardaIgual();

private:
    // Neither test calls this itself, yet both need the project window registered and the records
    // it stores.
    void prepararCaso() override;
};

void TestLimitesCajasPersonas::prepararCaso()
{
    // The project window and its list; the projects' owner is wired by the suite's program already.
    m_entorno->sesion.registros().ventanas.registrar(u"frmProyecto"_s, [] { return std::make_unique<frmProyecto>(); });
    listaProyectos::registrar(consultaListas::definiciones(m_entorno->sesion.partes()));
    // The load comes before the statements below: the UPDATE needs client 1 to be there already,
    // or it would change nothing.
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"personas_guardado.sql"_s));
    // A client is stored only with its NIF.
    m_entorno->ejecutar(u"UPDATE CLIENTES SET NIF = '12345678Z' WHERE Codigo_Cli = 1"_s);
    // A project that stores as it is: a title and no architects.
    m_entorno->ejecutar(u"INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (9, 'Casa')"_s);
}

void TestLimitesCajasPersonas::cajaLimitada_filaIgualALaCaja_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("digitos");
    QTest::addColumn<bool>("pegar");

    // The %1 is filled with the column of each box, and the alias valor lets the test read the
    // result under one name whatever the column is.
    const QString arquitecto = u"SELECT %1 AS valor FROM OTROS WHERE Codigo_Cli = 1"_s;
    const QString cliente = u"SELECT %1 AS valor FROM CLIENTES WHERE Codigo_Cli = 1"_s;
    const QString proyecto = u"SELECT %1 AS valor FROM Proyectos_A WHERE PryCod = 9"_s;
    const QString guardadoArquitecto = u"Datos del arquitecto modificados correctamente"_s;
    const QString guardadoCliente = u"Datos del cliente modificados correctamente"_s;
    const QString guardadoProyecto = u"Datos del proyecto modificados correctamente"_s;
    // Fields in order: row label, window, box, limit, query for the stored value, message expected
    // on saving, and whether the box takes digits. The structured binding below follows this
    // order.
    const QList<std::tuple<const char*, QString, QString, int, QString, QString, bool>> cajas {
        {"architect's first name", u"frmArquitecto"_s, u"txt_Nombre"_s, 50, arquitecto.arg(u"Nombre_Cli"_s),
         guardadoArquitecto, false},
        {"architect's surname", u"frmArquitecto"_s, u"txt_Apellidos"_s, 40, arquitecto.arg(u"Ape_Cli"_s),
         guardadoArquitecto, false},
        {"architect's association", u"frmArquitecto"_s, u"txt_Colegio"_s, 50, arquitecto.arg(u"Colegio"_s),
         guardadoArquitecto, false},
        {"architect's telephone", u"frmArquitecto"_s, u"txt_Telefono1"_s, 15, arquitecto.arg(u"Tfno_Cli"_s),
         guardadoArquitecto, false},
        {"architect's fax", u"frmArquitecto"_s, u"txt_Fax"_s, 15, arquitecto.arg(u"Fax_Cli"_s), guardadoArquitecto,
         false},
        {"client's first name", u"frmCliente"_s, u"txt_Nombre"_s, 50, cliente.arg(u"Nombre_Cli"_s), guardadoCliente,
         false},
        {"client's surname", u"frmCliente"_s, u"txt_Apellidos"_s, 40, cliente.arg(u"Ape_Cli"_s), guardadoCliente,
         false},
        {"client's mobile", u"frmCliente"_s, u"txt_Movil"_s, 15, cliente.arg(u"TelMovil"_s), guardadoCliente, false},
        {"project's title", u"frmProyecto"_s, u"txt_Trabajo"_s, 100, proyecto.arg(u"Trabajo"_s), guardadoProyecto,
         false},
        {"project's site", u"frmProyecto"_s, u"txt_Emplazamiento"_s, 70, proyecto.arg(u"Emplazamiento"_s),
         guardadoProyecto, false},
        {"project's town", u"frmProyecto"_s, u"txt_Municipio"_s, 50, proyecto.arg(u"Municipio"_s), guardadoProyecto,
         false},
        {"project's province", u"frmProyecto"_s, u"cbo_Provincia"_s, 25, proyecto.arg(u"Provincia"_s), guardadoProyecto,
         false},
        {"project's expedient number", u"frmProyecto"_s, u"txt_NumExpediente"_s, 15, proyecto.arg(u"EXPNUM"_s),
         guardadoProyecto, true},
    };
    for (const auto& [nombre, ventana, caja, limite, consulta, mensaje, digitos] : cajas) {
        // Each box gives two rows, one typed and one pasted, so the 13 boxes make 26 runs.
        for (const bool pegar : {false, true}) {
            QTest::addRow("%s, %s", nombre, pegar ? "pegar el doble" : "teclear uno más")
                << ventana << caja << limite << consulta << mensaje << digitos << pegar;
        }
    }
}

void TestLimitesCajasPersonas::cajaLimitada_filaIgualALaCaja()
{
    QFETCH(QString, ventana);
    QFETCH(QString, caja);
    QFETCH(int, limite);
    QFETCH(QString, consulta);
    QFETCH(QString, mensaje);
    QFETCH(bool, digitos);
    QFETCH(bool, pegar);
    ScopedDialogs dialogos;
    // The codes repeat those in the queries of the data function: project 9, or code 1 for the
    // architect and the client. Changing one side alone would compare the box with another row.
    QWidget* abierta = m_entorno->abrirVentana(ventana, ModoVentana::Modificar, ventana == u"frmProyecto"_s ? 9 : 1);
    QVERIFY(abierta);
    // A combo box's text is its edit line's.
    auto* combo = abierta->findChild<QComboBox*>(caja);
    // lineEdit() is null for a combo box that is not editable, and the check below then stops the
    // test.
    auto* editada = combo ? combo->lineEdit() : control<QLineEdit>(abierta, caja);
    QVERIFY(editada);
    // Compares the limit set on the box with the table first, so a changed limit shows up here and
    // not as a puzzling text difference later.
    QCOMPARE(platform::ui::lengthLimit(editada), limite);

    editada->setFocus();
    // With the old content selected, the new text replaces it. Otherwise the stored text would use
    // up part of the limit and the box would not hold the first characters of escrito.
    editada->selectAll();
    const QString letras = digitos ? u"1234567"_s : u"ÁbñcdéF"_s;
    QString escrito;
    // For a limit of 15, typing sends 16 characters and pasting 30. With digits the typed text is
    // 1234567123456712, and the box must keep 123456712345671.
    for (int i = 0; i < (pegar ? 2 * limite : limite + 1); ++i)
        escrito += letras.at(i % letras.size());
    if (pegar) {
        QApplication::clipboard()->setText(escrito);
        editada->paste();
    } else {
        testsupport::pulsarTeclas(editada, escrito);
    }
    // Checked before saving, so a failure here points at the box and a failure in the last
    // comparison points at the save.
    QCOMPARE(editada->text(), escrito.left(limite));

    // The message is announced before the button is pressed, because the save raises it during the
    // press.
    dialogos->expectMessage(Button::Ok, mensaje);
    testsupport::pulsar(abierta, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(consulta).first().text(u"valor"_s), escrito.left(limite));
}

void TestLimitesCajasPersonas::textoGuardadoLargo_seGuardaIgual_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<TextosLargos>("textos");
    QTest::addColumn<QString>("editada");
    QTest::addColumn<QString>("mensaje");

    // Every limited text box of a person, each holding more than it lets type.
    const auto persona
        = [](const QString& fila, const QString& sufijo, const QString& provincia, const QString& telefono2) {
              // The suffix changes only the box names: with _Representante the first box is
              // txt_Nombre_Representante, but its column is still Nombre_Cli. The province box and
              // the second telephone's column do not follow that pattern between tables, so
              // callers pass them whole.
              return TextosLargos {
                  {u"txt_Nombre"_s + sufijo, fila, u"Nombre_Cli"_s, 50, 64},
                  {u"txt_Apellidos"_s + sufijo, fila, u"Ape_Cli"_s, 40, 60},
                  {u"txt_Domicilio"_s + sufijo, fila, u"Dirección_Cli"_s, 50, 71},
                  {u"txt_CP"_s + sufijo, fila, u"cp"_s, 5, 9, TextoLargo::Digitos},
                  {u"txt_NIF"_s + sufijo, fila, u"NIF"_s, 15, 22},
                  {u"txt_Municipio"_s + sufijo, fila, u"Municipio_Cli"_s, 50, 66},
                  {provincia, fila, u"Provincia_Cli"_s, 25, 33},
                  {u"txt_Correo"_s + sufijo, fila, u"Correo_Cli"_s, 50, 61, TextoLargo::Correo},
                  {u"txt_Telefono1"_s + sufijo, fila, u"Tfno_Cli"_s, 15, 21, TextoLargo::Digitos},
                  {u"txt_Movil"_s + sufijo, fila, u"TelMovil"_s, 15, 19, TextoLargo::Digitos},
                  {u"txt_Fax"_s + sufijo, fila, u"Fax_Cli"_s, 15, 18, TextoLargo::Digitos},
                  {u"txt_Notas"_s + sufijo, fila, u"Otros"_s, 255, 300},
                  {u"txt_Telefono2"_s + sufijo, fila, telefono2, 15, 24, TextoLargo::Digitos},
              };
          };
    // The box a row edits keeps a short text.
    const auto sin = [](TextosLargos textos, const QString& caja) {
        // The list is taken by value, so the caller's list stays complete for the next pass of the
        // loop. Names must match exactly: leaving out txt_Notas for the client keeps
        // txt_Notas_Representante with its long text.
        textos.removeIf([&caja](const TextoLargo& texto) { return texto.caja == caja; });
        return textos;
    };

    const QString arquitecto = u"OTROS WHERE Codigo_Cli = 1"_s;
    TextosLargos delArquitecto = persona(arquitecto, {}, u"cbo_Provincia"_s, u"Tfno_Cli1"_s);
    delArquitecto.append({u"txt_Colegio"_s, arquitecto, u"Colegio"_s, 50, 58});
    delArquitecto.append({u"txt_NumColegiado"_s, arquitecto, u"NumColegiado"_s, 5, 7, TextoLargo::Digitos});
    const QString aparejador = u"OTROS WHERE Codigo_Cli = 4"_s;
    TextosLargos delAparejador = persona(aparejador, {}, u"cbo_Provincia"_s, u"Tfno_Cli1"_s);
    delAparejador.append({u"txt_NumColegiado"_s, aparejador, u"NumColegiado"_s, 5, 6, TextoLargo::Digitos});
    const TextosLargos delContratista
        = persona(u"OTROS WHERE Codigo_Cli = 3"_s, {}, u"cbo_Provincia"_s, u"Tfno_Cli1"_s);
    TextosLargos delCliente = persona(u"CLIENTES WHERE Codigo_Cli = 1"_s, {}, u"cbo_Provincia_Cliente"_s, u"tf"_s);
    const QString representante = u"REPRESENTANTES WHERE Codigo_Cli = 5"_s;
    // The client window shows two rows of different tables, so both sets go in one list. The test
    // links client 1 to representative 5 through esR before it opens the window.
    delCliente.append(persona(representante, u"_Representante"_s, u"cbo_Provincia_Representante"_s, u"tf"_s));
    delCliente.append({u"txt_Representacion"_s, representante, u"Representacion"_s, 30, 41});
    const QString proyecto = u"Proyectos_A WHERE PryCod = 9"_s;
    // This list goes in whole, without sin, because the box edited for the project, txt_Notas, is
    // not in it.
    const TextosLargos delProyecto {
        {u"txt_Trabajo"_s, proyecto, u"Trabajo"_s, 100, 120},
        {u"txt_Emplazamiento"_s, proyecto, u"Emplazamiento"_s, 70, 85},
        {u"txt_Municipio"_s, proyecto, u"Municipio"_s, 50, 57},
        {u"cbo_Provincia"_s, proyecto, u"Provincia"_s, 25, 31},
        {u"txt_NumExpediente"_s, proyecto, u"EXPNUM"_s, 15, 17, TextoLargo::Digitos},
    };

    const QString arquitectoGuardado = u"Datos del arquitecto modificados correctamente"_s;
    const QString aparejadorGuardado = u"Datos del arquitecto técnico modificados correctamente"_s;
    const QString contratistaGuardado = u"Datos del contratista modificados correctamente"_s;
    const QString clienteGuardado = u"Datos del cliente modificados correctamente"_s;
    // Two edited boxes for four windows make eight rows, and the project adds a ninth.
    for (const QString& editada : {u"txt_Telefono2"_s, u"txt_Notas"_s}) {
        // Held in a variable so that the pointer from constData() stays valid for the four rows
        // below.
        const QByteArray cual = editada == u"txt_Notas"_s ? "notes edited" : "telephone edited";
        QTest::addRow("architect, %s", cual.constData())
            << u"frmArquitecto"_s << 1 << sin(delArquitecto, editada) << editada << arquitectoGuardado;
        QTest::addRow("technical architect, %s", cual.constData())
            << u"frmAparejador"_s << 4 << sin(delAparejador, editada) << editada << aparejadorGuardado;
        QTest::addRow("contractor, %s", cual.constData())
            << u"frmContratista"_s << 3 << sin(delContratista, editada) << editada << contratistaGuardado;
        QTest::addRow("client and representative, %s", cual.constData())
            << u"frmCliente"_s << 1 << sin(delCliente, editada) << editada << clienteGuardado;
    }
    QTest::newRow("project, notes edited")
        << u"frmProyecto"_s << 9 << delProyecto << u"txt_Notas"_s << u"Datos del proyecto modificados correctamente"_s;
}

void TestLimitesCajasPersonas::textoGuardadoLargo_seGuardaIgual()
{
    QFETCH(QString, ventana);
    QFETCH(int, codigo);
    QFETCH(TextosLargos, textos);
    QFETCH(QString, editada);
    QFETCH(QString, mensaje);
    // Technical architect 4 and representative 5 are created before the long texts are written,
    // since an UPDATE on a missing row changes nothing and raises no error. They are added in each
    // run, whichever window is tested.
    m_entorno->ejecutar(u"INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli) "
                        "VALUES (4, 'APAREJADOR', 0, 7, 'Luis', 'Técnico')"_s);
    m_entorno->ejecutar(u"INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (5, 'Rosa', 'Díaz')"_s);
    m_entorno->ejecutar(u"UPDATE CLIENTES SET esR = 5 WHERE Codigo_Cli = 1"_s);
    for (const TextoLargo& texto : std::as_const(textos)) {
        // Splits fila into its parts: "OTROS WHERE Codigo_Cli = 1" gives the condition "Codigo_Cli
        // = 1" here and the table OTROS below.
        const QString donde = texto.fila.section(u" WHERE "_s, 1);
        // Writes straight to the table, past the boxes and their limits. The text goes in as a
        // bound value, while the column name is quoted, as it may hold an accent, like
        // Dirección_Cli.
        m_entorno->ejecutar(
            u"UPDATE %1 SET \"%2\" = :texto WHERE %3"_s.arg(texto.fila.section(u' ', 0, 0), texto.columna, donde),
            {{u":texto"_s, textoDeLongitud(texto.longitud, texto.clase)}});
    }
    // Reads the value from the database and not from the window. fila already carries its WHERE,
    // so it can follow FROM as it is.
    const auto guardado = [this](const TextoLargo& texto) {
        return m_entorno->consultar(u"SELECT \"%1\" AS valor FROM %2"_s.arg(texto.columna, texto.fila))
            .first()
            .text(u"valor"_s);
    };

    ScopedDialogs dialogos;
    // Shown whole, and nothing to ask about at the closing.
    QPointer<QWidget> abierta = m_entorno->abrirVentana(ventana, ModoVentana::Modificar, codigo);
    QVERIFY(abierta);
    for (const TextoLargo& texto : std::as_const(textos)) {
        QVERIFY2(texto.longitud > texto.limite, qPrintable(texto.caja));
        QCOMPARE(testsupport::texto(abierta, texto.caja), textoDeLongitud(texto.longitud, texto.clase));
    }
    testsupport::pulsar(abierta, u"cmd_Cerrar"_s);
    // Waits with the event loop running, since the window may be destroyed some time after the
    // button is pressed.
    QTRY_VERIFY(!abierta);
    QVERIFY(dialogos->verifyAllConsumed());

    // Another box edited and stored: the long texts go back as they were.
    abierta = m_entorno->abrirVentana(ventana, ModoVentana::Modificar, codigo);
    QVERIFY(abierta);
    // These 11 characters fit the telephone box's limit of 15, so this edit is not cut itself.
    testsupport::teclear(abierta, editada, u"976 123 456"_s);
    dialogos->expectMessage(Button::Ok, mensaje);
    testsupport::pulsar(abierta, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    for (const TextoLargo& texto : std::as_const(textos)) {
        const QString esperado = textoDeLongitud(texto.longitud, texto.clase);
        // The failure text names the box, since the loop goes through as many as 26 of them for
        // the client.
        QVERIFY2(guardado(texto) == esperado, qPrintable(u"%1: stored '%2'"_s.arg(texto.caja, guardado(texto))));
    }
}

// The test class is defined in this source with Q_OBJECT, so the moc output must be included here,
// after the class.
QTEST_MAIN(TestLimitesCajasPersonas)
#include "tst_limitesCajas.moc"
