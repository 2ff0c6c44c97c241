#include "base/modFunciones.h"
#include "people/frmCliente.h"
#include "people/frmValidarNIFCIF.h"
#include "platform/ui/textlimit.h"
#include "tests/people/entorno.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using platform::ui::Button;
using testsupport::control;
using testsupport::pulsar;
using testsupport::ScopedDialogs;
using testsupport::teclear;
using testsupport::texto;

namespace {

const QString Cliente = QStringLiteral("frmCliente");
constexpr ModoVentana Alta = ModoVentana::Alta;
constexpr ModoVentana Modificar = ModoVentana::Modificar;
const QString CRLF = QStringLiteral("\r\n");
const QString Modificado = QStringLiteral("Datos del cliente modificados correctamente");
const QString Pregunta = QStringLiteral("¿Desea guardar los cambios antes de salir?");

// A box of one person, the column that stores it, what the user types and what is stored.
struct Caja
{
    QString caja;
    QString columna;
    QString tecleado;
    QString guardado;
};

const QList<Caja> CajasCliente = {
    {"txt_Nombre", "Nombre_Cli", "  Ana  ", "Ana"},
    {"txt_Apellidos", "Ape_Cli", "García ", "García"},
    {"txt_NIF", "NIF", "12345678z", "12345678z"},
    {"txt_Domicilio", "Dirección_Cli", " Calle Mayor 1", "Calle Mayor 1"},
    {"txt_CP", "cp", "42001", "42001"},
    {"txt_Municipio", "Municipio_Cli", "Soria ", "Soria"},
    {"cbo_Provincia_Cliente", "Provincia_Cli", "Tierra de Nadie", "Tierra de Nadie"},
    {"txt_Telefono1", "Tfno_Cli", "975 111", "975 111"},
    {"txt_Telefono2", "tf", "", ""},
    {"txt_Movil", "TelMovil", "600", "600"},
    {"txt_Fax", "Fax_Cli", "976", "976"},
    {"txt_Correo", "Correo_Cli", " ana@a.es ", "ana@a.es"},
    {"txt_Notas", "Otros", "Por la tarde", "Por la tarde"},
};

// The representative's boxes take any key: its postal code and NIF have no filter.
const QList<Caja> CajasRepresentante = {
    {"txt_Nombre_Representante", "Nombre_Cli", "Eva ", "Eva"},
    {"txt_Apellidos_Representante", "Ape_Cli", " Ruiz", "Ruiz"},
    {"txt_NIF_Representante", "NIF", "x 1/2", "x 1/2"},
    {"txt_Domicilio_Representante", "Dirección_Cli", "Plaza 2", "Plaza 2"},
    {"txt_CP_Representante", "cp", "4a", "4a"},
    {"txt_Municipio_Representante", "Municipio_Cli", "Ágreda", "Ágreda"},
    {"cbo_Provincia_Representante", "Provincia_Cli", "Soria", "Soria"},
    {"txt_Telefono1_Representante", "Tfno_Cli", "111", "111"},
    {"txt_Telefono2_Representante", "tf", "222", "222"},
    {"txt_Movil_Representante", "TelMovil", "333", "333"},
    {"txt_Fax_Representante", "Fax_Cli", "444", "444"},
    {"txt_Correo_Representante", "Correo_Cli", "eva@r.es", "eva@r.es"},
    {"txt_Notas_Representante", "Otros", "", ""},
};

// Clients 1 (a person), 2 (a company acting through representative 1) and 3 (client 1's namesake,
// esR Null); representatives 1 and 2; the projects and withholding certificates that copy them.
const char* const Fixture[] = {
    "INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, Municipio_Cli, Provincia_Cli, "
    "Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, esR) VALUES (1, 'Luis', 'Sanz', '1A', 'Calle 1', '42001', "
    "'Soria', 'Soria', '111', '222', '333', '444', 'l@s.es', 'nota', -1)",
    "INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, Municipio_Cli, Provincia_Cli, "
    "Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, esR) VALUES (2, 'Obras SA', '', 'B2', 'Plaza 2', '42002', "
    "'Almazán', 'Soria', '555', '556', '557', '558', 'o@o.es', '', 1)",
    "INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, Municipio_Cli, Provincia_Cli, "
    "Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, esR) VALUES (3, 'Luis', 'Sanz', '1A', 'Calle 1', '42001', "
    "'Soria', 'Soria', '111', '222', '333', '444', 'l@s.es', 'nota', NULL)",
    "INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, Municipio_Cli, "
    "Provincia_Cli, Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, Representacion) VALUES (1, 'Eva', 'Ruiz', "
    "'3C', 'Rep 1', '42003', 'Soria', 'Soria', '777', '778', '779', '780', 'e@r.es', '', 'Administradora')",
    "INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, Municipio_Cli, "
    "Provincia_Cli, Tfno_Cli, tf, TelMovil, Fax_Cli, Correo_Cli, Otros, Representacion) VALUES (2, 'Otro', 'Rep', "
    "'4D', 'Rep 2', '42004', 'Soria', 'Soria', '1', '2', '3', '4', 'o@r.es', '', 'Apoderado')",
    "INSERT INTO Proyectos_A (PryCod, Codigo_Cliente, CLINOM, CLINIF, CLITEL, Codigo_Representante, REPNOM, REPNIF) "
    "VALUES (1, 1, 'Luis Sanz', '1A', '111', 2, 'Otro Rep', '4D')",
    "INSERT INTO Proyectos_A (PryCod, Codigo_Cliente, CLINOM, CLINIF, CLITEL, Codigo_Representante, REPNOM, REPNIF) "
    "VALUES (2, 2, 'Obras SA', 'B2', '555', 1, 'Eva Ruiz', '3C')",
    "INSERT INTO Proyectos_A (PryCod, Codigo_Cliente, CLINOM, CLINIF, CLITEL, Codigo_Representante, REPNOM, REPNIF) "
    "VALUES (3, 3, 'Luis Sanz', '1A', '111', 1, 'Eva Ruiz', '3C')",
    "INSERT INTO datosB4 (PAGCOD, PAGNOM, PAGNIF, TipoCertificado) VALUES (1, 'Luis Sanz', '1A', 'A')",
    // The practice's own certificates: the payer 1 is an architect, and client 1 is a perceptor.
    "INSERT INTO datosB4 (PAGCOD, PAGNOM, PAGNIF, TipoCertificado, PERCOD, TipoPerceptor) "
    "VALUES (1, 'Ana García', '9A', 'P', 9, 'AR')",
    "INSERT INTO datosB4 (PAGCOD, PAGNOM, TipoCertificado, PERCOD, PERNOM, TipoPerceptor) "
    "VALUES (7, 'Ana García', 'P', 1, 'Luis Sanz', 'CL')",
    "INSERT INTO datosB4 (PAGCOD, PAGNOM, PAGNIF, TipoCertificado) VALUES (2, 'Obras SA', 'B2', 'A')",
    "INSERT INTO datosB4 (PAGCOD, PAGNOM, PAGNIF, TipoCertificado) VALUES (3, 'Luis Sanz', '1A', 'A')",
};

// What an edit types into a client or representative, and what of it the copies receive.
struct Edicion
{
    QString nombre;
    QString nif;
    QString domicilio;
    QString cp;
    QString municipio;
    QString provincia;
    QString telefono1;
    // Never copied.
    QString telefono2;
    QString correo;
};

const Edicion EdicionCliente {"María", "9Z", "Avenida 9", "42009", "Golmayo", "Burgos", "999", "998", "m@n.es"};
const Edicion EdicionRepresentante {"Eva María", "8Y", "Rep 8", "42008", "Covaleda", "León", "888", "887", "e@m.es"};

void teclearEdicion(QWidget* ventana, const QString& sufijo, const QString& provincia, const Edicion& e)
{
    teclear(ventana, "txt_Nombre" + sufijo, e.nombre);
    teclear(ventana, "txt_NIF" + sufijo, e.nif);
    teclear(ventana, "txt_Domicilio" + sufijo, e.domicilio);
    teclear(ventana, "txt_CP" + sufijo, e.cp);
    teclear(ventana, "txt_Municipio" + sufijo, e.municipio);
    teclear(ventana, provincia, e.provincia);
    teclear(ventana, "txt_Telefono1" + sufijo, e.telefono1);
    teclear(ventana, "txt_Telefono2" + sufijo, e.telefono2);
    teclear(ventana, "txt_Correo" + sufijo, e.correo);
}

QVariantMap filaEditada(const Edicion& e)
{
    return {{"Nombre_Cli", e.nombre},       {"NIF", e.nif},
            {"Dirección_Cli", e.domicilio}, {"cp", e.cp},
            {"Municipio_Cli", e.municipio}, {"Provincia_Cli", e.provincia},
            {"Tfno_Cli", e.telefono1},      {"tf", e.telefono2},
            {"Correo_Cli", e.correo}};
}

QVariantMap copia(const QString& prefijo, const QString& nombreMostrado, const Edicion& e)
{
    return {{prefijo + "NOM", nombreMostrado},
            {prefijo + "NIF", e.nif},
            {prefijo + "DOM", e.domicilio},
            {prefijo + "MUN", e.municipio},
            {prefijo + "PRO", e.provincia},
            {prefijo + "TEL", e.telefono1},
            {prefijo + "CP", e.cp}};
}

void teclearCajas(QWidget* ventana, const QList<Caja>& cajas)
{
    for (const Caja& c : cajas)
        teclear(ventana, c.caja, c.tecleado);
}

void verRepresentante(QWidget* ventana)
{
    control<QTabWidget>(ventana, "mst_1")->setCurrentIndex(1);
}

} // namespace

// The client window driven as the user does: a person or a company with its representative,
// created, loaded and edited; the checks; the closing question; the hand-back to the window that
// asked for a new client; the copies an edit rewrites; a failed save undone as a whole.
class TestClientes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void alta_data();
    void alta();
    void modificacion_data();
    void modificacion();
    void cargaIncompleta_data();
    void cargaIncompleta();
    void borradoAntesDeGuardar_data();
    void borradoAntesDeGuardar();

    void validacion_data();
    void validacion();
    void cierre_data();
    void cierre();

    void devolucion_data();
    void devolucion();
    void propagacion_data();
    void propagacion();
    void falloDeUnPaso_data();
    void falloDeUnPaso();
    void altaFallidaNoGuardaElRepresentante();

    void filtrosYBotonesNIF_data();
    void filtrosYBotonesNIF();

private:
    void cargarFixture();
    QWidget* abrir(ModoVentana modo, int codigo = 0, const QString& origen = {},
                   const seleccion::Receptor& receptor = {});

    std::unique_ptr<EntornoPersonas> m_entorno;
};

void TestClientes::init()
{
    m_entorno = std::make_unique<EntornoPersonas>();
    QVERIFY(m_entorno->esValido());
    m_entorno->menu();
}

void TestClientes::cleanup()
{
    m_entorno.reset();
    QCOMPARE(modFunciones::transaccionAbierta, false);
}

void TestClientes::cargarFixture()
{
    for (const char* sentencia : Fixture)
        m_entorno->ejecutar(QString::fromUtf8(sentencia));
}

QWidget* TestClientes::abrir(ModoVentana modo, int codigo, const QString& origen, const seleccion::Receptor& receptor)
{
    return m_entorno->abrir(Cliente, modo, codigo, origen, receptor);
}

void TestClientes::alta_data()
{
    QTest::addColumn<bool>("sociedad");
    // Representative boxes typed while "Sociedad" was chosen, before going back to a person.
    QTest::addColumn<bool>("restosDeRepresentante");
    QTest::newRow("a person") << false << false;
    QTest::newRow("a company with its representative") << true << false;
    QTest::newRow("a person with leftovers on the closed representative tab") << false << true;
}

void TestClientes::alta()
{
    QFETCH(bool, sociedad);
    QFETCH(bool, restosDeRepresentante);
    // Each table numbers on its own and never gives a code out again: the last client was 7 and
    // the last representative 4, both deleted.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli) VALUES (7, 'Borrado')"));
    m_entorno->ejecutar(QStringLiteral("DELETE FROM CLIENTES"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli) VALUES (4, 'Borrado')"));
    m_entorno->ejecutar(QStringLiteral("DELETE FROM REPRESENTANTES"));

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Alta);
    QVERIFY(ventana);
    auto* pestanas = control<QTabWidget>(ventana, "mst_1");
    QVERIFY(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked());
    QCOMPARE(pestanas->isTabEnabled(1), false);
    QCOMPARE(pestanas->tabText(0), QStringLiteral("Cliente"));
    QCOMPARE(pestanas->tabText(1), QStringLiteral("Representante"));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_1")->text(), QStringLiteral("Nombre"));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_5")->text(), QStringLiteral("N.I.F."));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_13")->text(), QStringLiteral("Nombre"));
    QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_0")->text(), QStringLiteral("Apellidos"));
    QCOMPARE(control<QComboBox>(ventana, "cbo_Provincia_Representante")->count(),
             m_entorno->consultar(QStringLiteral("SELECT * FROM PROVINCIAS")).size());
    QCOMPARE(ventana->windowIcon().isNull(), false);
    QCOMPARE(ventana->minimumSize(), ventana->maximumSize());

    teclearCajas(ventana, CajasCliente);
    if (sociedad || restosDeRepresentante) {
        pulsar(ventana, QStringLiteral("opt_Tipo_1"));
        QCOMPARE(pestanas->isTabEnabled(1), true);
        QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_1")->text(), QStringLiteral("Empresa"));
        QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_5")->text(), QStringLiteral("C.I.F."));
        QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), false);
        verRepresentante(ventana);
        teclearCajas(ventana, CajasRepresentante);
        teclear(ventana, QStringLiteral("txt_Representacion"), QStringLiteral(" Administradora "));
    }
    if (restosDeRepresentante) {
        pulsar(ventana, QStringLiteral("opt_Tipo_0"));
        QCOMPARE(pestanas->isTabEnabled(1), false);
        // Switching clears nothing.
        QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QStringLiteral("Eva "));
        QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), true);
    }

    dialogos->expectMessage(Button::Ok, QStringLiteral("Cliente dado de alta correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QTRY_VERIFY(!m_entorno->ventana(Cliente));
    QCOMPARE(m_entorno->listasAbiertas(), QStringList {QStringLiteral("CLIENTES")});

    const auto clientes = m_entorno->consultar(QStringLiteral("SELECT * FROM CLIENTES"));
    QCOMPARE(clientes.size(), 1);
    QCOMPARE(clientes.first().value(QStringLiteral("Codigo_Cli")).toInt(), 8);
    for (const Caja& c : CajasCliente)
        QCOMPARE(clientes.first().text(c.columna), c.guardado);
    QCOMPARE(clientes.first().isNull(QStringLiteral("tf")), false);
    const auto representantes = m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES"));
    QCOMPARE(representantes.size(), sociedad ? 1 : 0);
    QCOMPARE(clientes.first().value(QStringLiteral("esR")).toInt(), sociedad ? 5 : -1);
    if (!sociedad)
        return;
    const auto& representante = representantes.first();
    QCOMPARE(representante.value(QStringLiteral("Codigo_Cli")).toInt(), 5);
    for (const Caja& c : CajasRepresentante)
        QCOMPARE(representante.text(c.columna), c.guardado);
    QCOMPARE(representante.text(QStringLiteral("Representacion")), QStringLiteral("Administradora"));
}

void TestClientes::modificacion_data()
{
    QTest::addColumn<int>("codigo");
    // The option chosen before saving.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("sociedadAlCargar");
    // esR after the save, and the representatives stored after a second save of the same window.
    QTest::addColumn<int>("esR");
    QTest::addColumn<int>("representantes");

    QTest::newRow("a person") << 1 << 0 << false << -1 << 2;
    QTest::newRow("a client whose esR is Null loads as a person") << 3 << 0 << false << -1 << 2;
    QTest::newRow("a company keeps its representative's code") << 2 << 1 << true << 1 << 2;
    QTest::newRow("a person becomes a company with a new representative") << 1 << 1 << false << 3 << 3;
    QTest::newRow("a company becomes a person and its representative stays") << 2 << 0 << true << -1 << 2;
}

void TestClientes::modificacion()
{
    QFETCH(int, codigo);
    QFETCH(int, tipo);
    QFETCH(bool, sociedadAlCargar);
    QFETCH(int, esR);
    QFETCH(int, representantes);
    cargarFixture();
    QWidget* lista = m_entorno->mostrarSustituto(std::make_unique<QWidget>(), QStringLiteral("frmBuscar"));

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, codigo);
    auto* pestanas = control<QTabWidget>(ventana, "mst_1");
    auto* clave = control<QLabel>(ventana, "lbl_CodRepresentante");
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_1")->isChecked(), sociedadAlCargar);
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked(), !sociedadAlCargar);
    QCOMPARE(pestanas->isTabEnabled(1), sociedadAlCargar);
    QCOMPARE(control<QLineEdit>(ventana, "txt_Apellidos")->isEnabled(), !sociedadAlCargar);
    QCOMPARE(clave->isVisible(), false);
    QCOMPARE(texto(ventana, "txt_Telefono2"), sociedadAlCargar ? QStringLiteral("556") : QStringLiteral("222"));
    QCOMPARE(texto(ventana, "cbo_Provincia_Cliente"), QStringLiteral("Soria"));
    if (sociedadAlCargar) {
        QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Obras SA"));
        QCOMPARE(control<QLabel>(ventana, "lbl_Titulo_1")->text(), QStringLiteral("Empresa"));
        QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QStringLiteral("Eva"));
        QCOMPARE(texto(ventana, "txt_Telefono2_Representante"), QStringLiteral("778"));
        QCOMPARE(texto(ventana, "txt_Representacion"), QStringLiteral("Administradora"));
        QCOMPARE(clave->text(), QStringLiteral("1"));
    } else {
        QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Luis"));
        QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QString());
        QCOMPARE(clave->text(), QString());
    }

    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    teclear(ventana, QStringLiteral("txt_Notas"), QStringLiteral("editado"));
    if (tipo == 1) {
        verRepresentante(ventana);
        teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa"));
        teclear(ventana, QStringLiteral("txt_Apellidos_Representante"), QStringLiteral("Gil"));
        teclear(ventana, QStringLiteral("txt_Representacion"), QStringLiteral("Gerente"));
    }
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->ventana(Cliente), ventana);
    QCOMPARE(lista->property("Actualizar").toBool(), true);
    QCOMPARE(m_entorno->listasAbiertas(), QStringList());

    const auto leerCliente = [&] {
        return m_entorno
            ->consultar(QStringLiteral("SELECT * FROM CLIENTES WHERE Codigo_Cli = :c"),
                        {{QStringLiteral(":c"), codigo}})
            .first();
    };
    QCOMPARE(leerCliente().text(QStringLiteral("Otros")), QStringLiteral("editado"));
    QCOMPARE(leerCliente().value(QStringLiteral("esR")).toInt(), esR);
    QCOMPARE(clave->text(), esR > 0 ? QString::number(esR) : (sociedadAlCargar ? QStringLiteral("1") : QString()));
    if (esR > 0) {
        const auto representante = m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES WHERE "
                                                                       "Codigo_Cli = :c"),
                                                        {{QStringLiteral(":c"), esR}});
        QCOMPARE(representante.first().text(QStringLiteral("Nombre_Cli")), QStringLiteral("Rosa"));
        QCOMPARE(representante.first().text(QStringLiteral("Representacion")), QStringLiteral("Gerente"));
    }

    // A second save of the same window rewrites the rows it stored.
    teclear(ventana, QStringLiteral("txt_Notas"), QStringLiteral("otra vez"));
    if (tipo == 1)
        teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa María"));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES")).size(), representantes);
    QCOMPARE(leerCliente().value(QStringLiteral("esR")).toInt(), esR);
    if (esR > 0)
        QCOMPARE(m_entorno
                     ->consultar(QStringLiteral("SELECT Nombre_Cli FROM REPRESENTANTES WHERE Codigo_Cli = :c"),
                                 {{QStringLiteral(":c"), esR}})
                     .first()
                     .text(QStringLiteral("Nombre_Cli")),
                 QStringLiteral("Rosa María"));

    // The saved data are the new snapshot: closing asks nothing.
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QTRY_VERIFY(!m_entorno->ventana(Cliente));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestClientes::cargaIncompleta_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("the client is gone") << 99 << "No se han podido cargar los datos del cliente seleccionado";
    QTest::newRow("its representative is gone")
        << 4 << "No se han podido cargar los datos del representante seleccionado";
}

void TestClientes::cargaIncompleta()
{
    QFETCH(int, codigo);
    QFETCH(QString, mensaje);
    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, NIF, esR) VALUES (4, 'Obras', 'B4', 50)"));
    const bool cliente = codigo == 4;

    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, mensaje);
    QWidget* ventana = abrir(Modificar, codigo);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_0")->isChecked(), false);
    QCOMPARE(control<QRadioButton>(ventana, "opt_Tipo_1")->isChecked(), cliente);
    QCOMPARE(texto(ventana, "txt_Nombre"), cliente ? QStringLiteral("Obras") : QString());
    QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QString());
    QCOMPARE(texto(ventana, "lbl_CodRepresentante"), QString());
    if (!cliente)
        return;

    // The next save stores a new representative for the client.
    verRepresentante(ventana);
    teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa"));
    teclear(ventana, QStringLiteral("txt_Apellidos_Representante"), QStringLiteral("Gil"));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    const auto representantes = m_entorno->consultar(QStringLiteral("SELECT Codigo_Cli FROM REPRESENTANTES"));
    QCOMPARE(representantes.size(), 1);
    const int nuevo = representantes.first().value(0).toInt();
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT esR FROM CLIENTES")).first().value(0).toInt(), nuevo);
    QCOMPARE(texto(ventana, "lbl_CodRepresentante"), QString::number(nuevo));
}

void TestClientes::borradoAntesDeGuardar_data()
{
    QTest::addColumn<QString>("borrado");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("the client") << "DELETE FROM CLIENTES WHERE Codigo_Cli = 2"
                                << "No se ha podido hallar el cliente seleccionado para su modificación";
    QTest::newRow("its representative")
        << "DELETE FROM REPRESENTANTES WHERE Codigo_Cli = 1"
        << "No se ha podido hallar el reprentante del cliente seleccionado para su modificación";
}

void TestClientes::borradoAntesDeGuardar()
{
    QFETCH(QString, borrado);
    QFETCH(QString, mensaje);
    cargarFixture();
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, 2);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Obras Nuevas"));
    // Deleted meanwhile from another workstation.
    m_entorno->ejecutar(borrado);
    const QStringList antes = Volcado::de(*m_entorno).lineas();
    dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(m_entorno->ventana(Cliente), ventana);
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Obras Nuevas"));
    QCOMPARE(modFunciones::transaccionAbierta, false);
    QCOMPARE(modFunciones::conexion().isOpen(), false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestClientes::validacion_data()
{
    QTest::addColumn<ModoVentana>("modo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("nif");
    QTest::addColumn<QString>("correo");
    QTest::addColumn<QString>("nombreRepresentante");
    QTest::addColumn<QString>("apellidosRepresentante");
    // Empty when the data are stored.
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<int>("pestana");

    const QString escriba = CRLF + QStringLiteral("Por favor, escriba un valor");
    const auto fila
        = [](const char* caso, ModoVentana modo, int tipo, const char* nombre, const char* nif, const char* correo,
             const char* nombreRep, const char* apellidosRep, const QString& mensaje, const char* foco, int pestana) {
              QTest::newRow(caso) << modo << tipo << QString::fromUtf8(nombre) << QString::fromUtf8(nif)
                                  << QString::fromUtf8(correo) << QString::fromUtf8(nombreRep)
                                  << QString::fromUtf8(apellidosRep) << mensaje << QString::fromLatin1(foco) << pestana;
          };

    fila("no name, a person", Alta, 0, "", "1A", "", "", "", "El nombre del cliente es obligatorio." + escriba,
         "txt_Nombre", 0);
    fila("a name of blanks, a company", Modificar, 1, "   ", "B2", "", "Eva", "Ruiz",
         "El nombre de la sociedad es obligatorio." + escriba, "txt_Nombre", 0);
    fila("no NIF, a person", Alta, 0, "Ana", "", "", "", "", "El NIF del cliente es obligatorio." + escriba, "txt_NIF",
         0);
    fila("a NIF of blanks, a company", Alta, 1, "Obras", "  ", "", "Eva", "Ruiz",
         "El NIF del cliente es obligatorio." + escriba, "txt_NIF", 0);
    fila("an address without at sign", Alta, 0, "Ana", "1A", "ana.a.es", "", "",
         "Dirección de correo incorrecta: No contiene la @", "txt_Correo", 0);
    fila("a dot only before the at sign", Modificar, 1, "Obras", "B2", "o.b@obras", "Eva", "Ruiz",
         "Dirección de correo incorrecta: No se ha proporcionado el '.' del dominio", "txt_Correo", 0);
    fila("the domain's dot last", Alta, 0, "Ana", "1A", "ana@a.", "", "",
         "Dirección de correo incorrecta: No se ha proporcionado el dominio de la dirección (p.ej: '.com')",
         "txt_Correo", 0);
    fila("an at sign first, then a dot and more", Alta, 0, "Ana", "1A", "@a .e", "", "", "", "", 0);
    fila("an address of blanks", Alta, 0, "Ana", "1A", "   ", "", "", "", "", 0);
    fila("a company without its representative's name", Alta, 1, "Obras", "B2", "", " ", "Ruiz",
         "El nombre del representante es obligatorio." + escriba, "txt_Nombre_Representante", 1);
    fila("a company without its representative's surnames", Modificar, 1, "Obras", "B2", "", "Eva", "",
         "Los apellidos del representante son obligatorios." + escriba, "txt_Apellidos_Representante", 1);
    fila("a person's empty representative is not looked at", Modificar, 0, "Ana", "1A", "", "", "", "", "", 0);
    fila("a complete company", Alta, 1, "Obras", "B2", "o@o.es", "Eva", "Ruiz", "", "", 0);
}

void TestClientes::validacion()
{
    QFETCH(ModoVentana, modo);
    QFETCH(int, tipo);
    QFETCH(QString, nombre);
    QFETCH(QString, nif);
    QFETCH(QString, correo);
    QFETCH(QString, nombreRepresentante);
    QFETCH(QString, apellidosRepresentante);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    QFETCH(int, pestana);
    cargarFixture();
    const QStringList antes = Volcado::de(*m_entorno).lineas();

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(modo, modo == Alta ? 0 : 2);
    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    control<QLineEdit>(ventana, "txt_Nombre")->setText(nombre);
    control<QLineEdit>(ventana, "txt_NIF")->setText(nif);
    control<QLineEdit>(ventana, "txt_Correo")->setText(correo);
    control<QLineEdit>(ventana, "txt_Nombre_Representante")->setText(nombreRepresentante);
    control<QLineEdit>(ventana, "txt_Apellidos_Representante")->setText(apellidosRepresentante);
    auto* pestanas = control<QTabWidget>(ventana, "mst_1");
    // The user stands on the other tab of the one the check brings forward.
    pestanas->setCurrentIndex(tipo == 1 ? 1 - pestana : 0);
    auto* cliente = qobject_cast<frmCliente*>(ventana);

    const bool aceptado = mensaje.isEmpty();
    dialogos->expectMessage(Button::Ok, aceptado ? QStringLiteral("correctamente") : mensaje);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    if (aceptado) {
        QCOMPARE(cliente->cancelarCierre(), 0);
        QVERIFY(Volcado::de(*m_entorno).lineas() != antes);
        return;
    }
    QCOMPARE(dialogos->shown().last().text, mensaje);
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().last().icon, platform::ui::Icon::Exclamation);
    QCOMPARE(pestanas->currentIndex(), pestana);
    QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(ventana, foco));
    QCOMPARE(cliente->cancelarCierre(), 1);
    QCOMPARE(Volcado::de(*m_entorno).lineas(), antes);
    QCOMPARE(m_entorno->ventana(Cliente), ventana);
    QCOMPARE(texto(ventana, "txt_Nombre"), nombre);
}

void TestClientes::cierre_data()
{
    QTest::addColumn<QString>("cambio");
    // None: no question is asked.
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("nombreGuardado");

    QTest::newRow("untouched") << "" << Button::None << true << "Obras SA";
    QTest::newRow("only the letter case") << "OBRAS sa" << Button::None << true << "Obras SA";
    QTest::newRow("typed and deleted again") << "*borrado" << Button::None << true << "Obras SA";
    QTest::newRow("a blank added, No") << "Obras SA " << Button::No << true << "Obras SA";
    QTest::newRow("changed, Cancel") << "Obras Nuevas" << Button::Cancel << false << "Obras SA";
    QTest::newRow("changed, Yes") << "Obras Nuevas" << Button::Yes << true << "Obras Nuevas";
    QTest::newRow("only the kind, No") << "*tipo" << Button::No << true << "Obras SA";
    QTest::newRow("only the representation, Cancel") << "*representacion" << Button::Cancel << false << "Obras SA";
    QTest::newRow("only a representative's box, Yes") << "*representante" << Button::Yes << true << "Obras SA";
    QTest::newRow("emptied, Yes refused by the checks") << "*vacio" << Button::Yes << false << "Obras SA";
}

void TestClientes::cierre()
{
    QFETCH(QString, cambio);
    QFETCH(Button, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, nombreGuardado);
    cargarFixture();

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, 2);
    if (cambio == QLatin1String("*tipo")) {
        pulsar(ventana, QStringLiteral("opt_Tipo_0"));
    } else if (cambio == QLatin1String("*borrado")) {
        auto* caja = control<QLineEdit>(ventana, "txt_Fax");
        QTest::keyClicks(caja, QStringLiteral("9"));
        QTest::keyClick(caja, Qt::Key_Backspace);
    } else if (cambio == QLatin1String("*vacio")) {
        control<QLineEdit>(ventana, "txt_Nombre")->clear();
    } else if (cambio == QLatin1String("*representacion")) {
        control<QLineEdit>(ventana, "txt_Representacion")->setText(QStringLiteral("Consejera"));
    } else if (cambio == QLatin1String("*representante")) {
        control<QLineEdit>(ventana, "txt_Movil_Representante")->setText(QStringLiteral("699"));
    } else if (!cambio.isEmpty()) {
        control<QLineEdit>(ventana, "txt_Nombre")->setText(cambio);
    }
    auto* cliente = qobject_cast<frmCliente*>(ventana);
    QCOMPARE(cliente->PreguntarGuardarCambios(), respuesta != Button::None);

    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta, Pregunta);
    if (cambio == QLatin1String("*vacio"))
        dialogos->expectMessage(Button::Ok, QStringLiteral("El nombre de la sociedad es obligatorio."));
    else if (respuesta == Button::Yes)
        dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(dialogos->verifyAllConsumed());
    if (respuesta != Button::None) {
        const auto& pregunta = dialogos->shown().first();
        QCOMPARE(pregunta.title, QStringLiteral("Pregunta"));
        QCOMPARE(pregunta.buttons, platform::ui::Buttons::YesNoCancel);
        QCOMPARE(pregunta.icon, platform::ui::Icon::Question);
    }
    QTRY_COMPARE(m_entorno->ventana(Cliente) == nullptr, cerrada);
    const auto fila = m_entorno->consultar(QStringLiteral("SELECT * FROM CLIENTES WHERE Codigo_Cli = 2")).first();
    QCOMPARE(fila.text(QStringLiteral("Nombre_Cli")), nombreGuardado);
    QCOMPARE(fila.value(QStringLiteral("esR")).toInt(), 1);
    if (cambio == QLatin1String("*representante") || !cerrada) {
        const QString movil = m_entorno
                                  ->consultar(QStringLiteral("SELECT TelMovil FROM REPRESENTANTES WHERE "
                                                             "Codigo_Cli = 1"))
                                  .first()
                                  .text(QStringLiteral("TelMovil"));
        QCOMPARE(movil, cerrada ? QStringLiteral("699") : QStringLiteral("779"));
    }
    if (!cerrada)
        QCOMPARE(cliente->PreguntarGuardarCambios(), true);
}

void TestClientes::devolucion_data()
{
    QTest::addColumn<bool>("sociedad");
    QTest::addColumn<bool>("alCerrar");
    QTest::addColumn<QStringList>("recibidas");

    // The asking window reads the stored representative of the client itself.
    const QStringList cliente = {QStringLiteral("CL 4 'Obras Sur' [Obras|Sur|B7|||]")};
    QTest::newRow("a company") << true << false << cliente;
    QTest::newRow("a person with representative leftovers") << false << false << cliente;
    QTest::newRow("saved by the closing question") << true << true << cliente;
}

// A new client asked for by another window is handed to that window's receiver.
void TestClientes::devolucion()
{
    QFETCH(bool, sociedad);
    QFETCH(bool, alCerrar);
    QFETCH(QStringList, recibidas);
    // Codes 3 and 2 were given out before.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli) VALUES (3, 'Otro')"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli) VALUES (2, 'Otro')"));

    prueba::Pide pide;
    ScopedDialogs dialogos;
    QWidget* cliente = abrir(Alta, 0, QStringLiteral("FRMPROYECTO_CLIENTE"), pide.receptor());
    teclear(cliente, QStringLiteral("txt_Nombre"), QStringLiteral("Obras "));
    teclear(cliente, QStringLiteral("txt_Apellidos"), QStringLiteral("Sur"));
    teclear(cliente, QStringLiteral("txt_NIF"), QStringLiteral(" B7"));
    pulsar(cliente, QStringLiteral("opt_Tipo_1"));
    verRepresentante(cliente);
    teclear(cliente, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Eva"));
    teclear(cliente, QStringLiteral("txt_Apellidos_Representante"), QStringLiteral("Ruiz "));
    teclear(cliente, QStringLiteral("txt_NIF_Representante"), QStringLiteral("5X"));
    teclear(cliente, QStringLiteral("txt_Representacion"), QStringLiteral("Administradora"));
    if (!sociedad)
        pulsar(cliente, QStringLiteral("opt_Tipo_0"));
    if (alCerrar)
        dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, QStringLiteral("Cliente dado de alta correctamente"));
    pulsar(cliente, alCerrar ? QStringLiteral("cmd_Cerrar") : QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!m_entorno->ventana(Cliente));
    // The client is stored and no list is reopened for a window that asked for it.
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM CLIENTES WHERE Codigo_Cli = 4")).size(), 1);
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES")).size(), sociedad ? 2 : 1);
    QCOMPARE(m_entorno->listasAbiertas(), QStringList());
    QCOMPARE(pide.recibidas, recibidas);
}

void TestClientes::propagacion_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("tipo");
    QTest::newRow("a person") << 1 << 0;
    QTest::newRow("a company and its representative") << 2 << 1;
    QTest::newRow("a company turned into a person") << 2 << 0;
}

void TestClientes::propagacion()
{
    QFETCH(int, codigo);
    QFETCH(int, tipo);
    cargarFixture();
    Volcado esperado = Volcado::de(*m_entorno);

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, codigo);
    teclearEdicion(ventana, QString(), QStringLiteral("cbo_Provincia_Cliente"), EdicionCliente);
    // Typed on the representative's tab in every case: a person's leftovers are copied nowhere.
    if (codigo == 2) {
        verRepresentante(ventana);
        teclearEdicion(ventana, QStringLiteral("_Representante"), QStringLiteral("cbo_Provincia_Representante"),
                       EdicionRepresentante);
        teclear(ventana, QStringLiteral("txt_Representacion"), QStringLiteral("Apoderada"));
    }
    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    dialogos->expectMessage(Button::Ok, Modificado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    const bool persona = codigo == 1;
    const QString nombreCliente = persona ? QStringLiteral("María Sanz") : EdicionCliente.nombre;
    QVariantMap cliente = filaEditada(EdicionCliente);
    cliente.insert(QStringLiteral("esR"), tipo == 1 ? 1 : -1);
    esperado.cambiar(QStringLiteral("CLIENTES"), codigo - 1, cliente);
    // Found by the client's code: never the namesake with the same NIF, nor the practice's own
    // certificate whose payer code is an architect's, nor a perceptor copy.
    esperado.cambiar(QStringLiteral("Proyectos_A"), codigo - 1,
                     copia(QStringLiteral("CLI"), nombreCliente, EdicionCliente));
    esperado.cambiar(QStringLiteral("datosB4"), persona ? 0 : 3,
                     copia(QStringLiteral("PAG"), nombreCliente, EdicionCliente));
    if (tipo == 1) {
        QVariantMap representante = filaEditada(EdicionRepresentante);
        representante.insert(QStringLiteral("Representacion"), QStringLiteral("Apoderada"));
        esperado.cambiar(QStringLiteral("REPRESENTANTES"), 0, representante);
        // Every project of the representative, whichever client it names.
        const QVariantMap rep = copia(QStringLiteral("REP"), QStringLiteral("Eva María Ruiz"), EdicionRepresentante);
        esperado.cambiar(QStringLiteral("Proyectos_A"), 1, rep);
        esperado.cambiar(QStringLiteral("Proyectos_A"), 2, rep);
    }
    QCOMPARE(Volcado::de(*m_entorno).lineas(), esperado.lineas());
}

void TestClientes::falloDeUnPaso_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("procedimiento");
    QTest::addColumn<bool>("alCerrar");

    QTest::newRow("the representative") << "REPRESENTANTES"
                                        << "cmd_Guardar_Click" << false;
    QTest::newRow("the client") << "CLIENTES"
                                << "cmd_Guardar_Click" << false;
    QTest::newRow("the certificates") << "datosB4"
                                      << "ActualizarDatosCliente_DatosB4" << false;
    QTest::newRow("the projects, the last step") << "Proyectos_A"
                                                 << "ActualizarDatosCliente_Proyecto" << false;
    QTest::newRow("the projects, on closing") << "Proyectos_A"
                                              << "ActualizarDatosCliente_Proyecto" << true;
}

void TestClientes::falloDeUnPaso()
{
    QFETCH(QString, tabla);
    QFETCH(QString, procedimiento);
    QFETCH(bool, alCerrar);
    cargarFixture();
    m_entorno->ejecutar(QStringLiteral("CREATE TRIGGER fallo BEFORE UPDATE ON \"%1\" "
                                       "BEGIN SELECT RAISE(ABORT, 'fallo forzado'); END")
                            .arg(tabla));
    const QStringList antes = Volcado::de(*m_entorno).lineas();

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Modificar, 2);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Nuevo nombre"));
    verRepresentante(ventana);
    teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Rosa"));
    if (alCerrar)
        dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, QStringLiteral("fallo forzado"));
    pulsar(ventana, alCerrar ? QStringLiteral("cmd_Cerrar") : QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    QCOMPARE(Volcado::de(*m_entorno).lineas(), antes);
    // The window stays open with what was typed, and closing it still asks.
    QCOMPARE(m_entorno->ventana(Cliente), ventana);
    QCOMPARE(texto(ventana, "txt_Nombre"), QStringLiteral("Nuevo nombre"));
    QCOMPARE(texto(ventana, "txt_Nombre_Representante"), QStringLiteral("Rosa"));
    QCOMPARE(texto(ventana, "lbl_CodRepresentante"), QStringLiteral("1"));
    QCOMPARE(qobject_cast<frmCliente*>(ventana)->PreguntarGuardarCambios(), true);
    QCOMPARE(modFunciones::transaccionAbierta, false);
    QCOMPARE(modFunciones::conexion().isOpen(), false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QFile log(m_entorno->ficheroLog());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString registro = QString::fromUtf8(log.readAll());
    QVERIFY2(registro.contains(QStringLiteral("Procedimiento: ") + procedimiento), qPrintable(registro));
    QVERIFY(registro.contains(QStringLiteral("Formulario: frmCliente")));
}

void TestClientes::altaFallidaNoGuardaElRepresentante()
{
    m_entorno->ejecutar(QStringLiteral("CREATE TRIGGER fallo BEFORE INSERT ON CLIENTES "
                                       "BEGIN SELECT RAISE(ABORT, 'fallo forzado'); END"));
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Alta);
    teclear(ventana, QStringLiteral("txt_Nombre"), QStringLiteral("Obras"));
    teclear(ventana, QStringLiteral("txt_NIF"), QStringLiteral("B1"));
    pulsar(ventana, QStringLiteral("opt_Tipo_1"));
    verRepresentante(ventana);
    teclear(ventana, QStringLiteral("txt_Nombre_Representante"), QStringLiteral("Eva"));
    teclear(ventana, QStringLiteral("txt_Apellidos_Representante"), QStringLiteral("Ruiz"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("fallo forzado"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT * FROM REPRESENTANTES")).size(), 0);
    // The undone representative leaves no code behind, so the next save stores it anew.
    QCOMPARE(texto(ventana, "lbl_CodRepresentante"), QString());

    m_entorno->ejecutar(QStringLiteral("DROP TRIGGER fallo"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Cliente dado de alta correctamente"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!m_entorno->ventana(Cliente));
    const auto representantes = m_entorno->consultar(QStringLiteral("SELECT Codigo_Cli FROM REPRESENTANTES"));
    QCOMPARE(representantes.size(), 1);
    QCOMPARE(m_entorno->consultar(QStringLiteral("SELECT esR FROM CLIENTES")).first().value(0),
             representantes.first().value(0));
}

void TestClientes::filtrosYBotonesNIF_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("nif");
    // Empty when the dialog opens.
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("opcion");

    QTest::newRow("a person's NIF") << 0 << "img_Validar"
                                    << "12345678z"
                                    << "" << 0;
    QTest::newRow("a company's CIF") << 1 << "img_Validar"
                                     << "b-1234567"
                                     << "" << 1;
    QTest::newRow("a company's empty CIF") << 1 << "img_Validar"
                                           << ""
                                           << "Por favor, proporcione un valor para el CIF" << -1;
    QTest::newRow("the representative's NIF, always a person's") << 1 << "img_Validar_Representante"
                                                                 << " 1234 "
                                                                 << "" << 0;
    QTest::newRow("the representative's blank NIF") << 1 << "img_Validar_Representante"
                                                    << "  "
                                                    << "Por favor, proporcione un valor para el NIF" << -1;
}

void TestClientes::filtrosYBotonesNIF()
{
    QFETCH(int, tipo);
    QFETCH(QString, boton);
    QFETCH(QString, nif);
    QFETCH(QString, mensaje);
    QFETCH(int, opcion);

    ScopedDialogs dialogos;
    QWidget* ventana = abrir(Alta);
    // The client's boxes filter their keys; the representative's take any.
    auto* nifCliente = control<QLineEdit>(ventana, "txt_NIF");
    testsupport::pulsarTeclas(nifCliente, QStringLiteral("x-1 2ñ.-3"));
    QCOMPARE(nifCliente->text(), QStringLiteral("x-123"));
    auto* cp = control<QLineEdit>(ventana, "txt_CP");
    QTest::keyClicks(cp, QStringLiteral("4a2"));
    QCOMPARE(cp->text(), QStringLiteral("42"));
    QCOMPARE(platform::ui::lengthLimit(control<QLineEdit>(ventana, "txt_Representacion")), 30);

    pulsar(ventana, QStringLiteral("opt_Tipo_%1").arg(tipo));
    const bool representante = boton.endsWith(QLatin1String("_Representante"));
    if (representante)
        verRepresentante(ventana);
    const QString caja = representante ? QStringLiteral("txt_NIF_Representante") : QStringLiteral("txt_NIF");
    control<QLineEdit>(ventana, caja)->setText(nif);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok, mensaje);
    pulsar(ventana, boton);
    QVERIFY(dialogos->verifyAllConsumed());

    auto* dialogo = qobject_cast<frmValidarNIFCIF*>(m_entorno->ventana(QStringLiteral("frmValidarNIFCIF")));
    if (opcion < 0) {
        QCOMPARE(dialogo, nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), control<QWidget>(ventana, caja));
        return;
    }
    QVERIFY(dialogo);
    QCOMPARE(dialogo->lbl_Identificador->text(), nif.trimmed().toUpper());
    QCOMPARE(dialogo->opt_Identificador_0->isChecked(), opcion == 0);
    QCOMPARE(dialogo->opt_Identificador_1->isChecked(), opcion == 1);
    QCOMPARE(dialogo->ControlDestino.data(), control<QLineEdit>(ventana, caja));
}

QTEST_MAIN(TestClientes)
#include "tst_clientes.moc"
