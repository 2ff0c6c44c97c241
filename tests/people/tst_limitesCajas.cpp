#include "people/ventanaPersona.h"
#include "platform/ui/textlimit.h"
#include "projects/integracion.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::control;
using testsupport::ScopedDialogs;

// What a limited box of a person or project window shows is what the save stores: typing one
// character past the limit and pasting a text twice the limit leave the box at its limit, and the
// row holds it.
class TestLimitesCajasPersonas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cajaLimitada_filaIgualALaCaja_data();
    void cajaLimitada_filaIgualALaCaja();

private:
    std::unique_ptr<testsupport::EntornoPrograma> m_entorno;
};

void TestLimitesCajasPersonas::init()
{
    m_entorno = std::make_unique<testsupport::EntornoPrograma>(opcionesPersonas());
    QVERIFY(m_entorno->esValido());
    integrarProyectos(m_entorno->menu());
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"personas_guardado.sql"_s));
    // A client is stored only with its NIF.
    m_entorno->ejecutar(u"UPDATE CLIENTES SET NIF = '12345678Z' WHERE Codigo_Cli = 1"_s);
    // A project that stores as it is: a title and no architects.
    m_entorno->ejecutar(u"INSERT INTO Proyectos_A (PryCod, Trabajo) VALUES (9, 'Casa')"_s);
}

void TestLimitesCajasPersonas::cleanup()
{
    m_entorno.reset();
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

    const QString arquitecto = u"SELECT %1 AS valor FROM OTROS WHERE Codigo_Cli = 1"_s;
    const QString cliente = u"SELECT %1 AS valor FROM CLIENTES WHERE Codigo_Cli = 1"_s;
    const QString proyecto = u"SELECT %1 AS valor FROM Proyectos_A WHERE PryCod = 9"_s;
    const QString guardadoArquitecto = u"Datos del arquitecto modificados correctamente"_s;
    const QString guardadoCliente = u"Datos del cliente modificados correctamente"_s;
    const QString guardadoProyecto = u"Datos del proyecto modificados correctamente"_s;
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
    QWidget* abierta = m_entorno->abrirVentana(ventana, ModoVentana::Modificar, ventana == u"frmProyecto"_s ? 9 : 1);
    QVERIFY(abierta);
    // A combo box's text is its edit line's.
    auto* combo = abierta->findChild<QComboBox*>(caja);
    auto* editada = combo ? combo->lineEdit() : control<QLineEdit>(abierta, caja);
    QVERIFY(editada);
    QCOMPARE(platform::ui::lengthLimit(editada), limite);

    editada->setFocus();
    editada->selectAll();
    const QString letras = digitos ? u"1234567"_s : u"ÁbñcdéF"_s;
    QString escrito;
    for (int i = 0; i < (pegar ? 2 * limite : limite + 1); ++i)
        escrito += letras.at(i % letras.size());
    if (pegar) {
        QApplication::clipboard()->setText(escrito);
        editada->paste();
    } else {
        testsupport::pulsarTeclas(editada, escrito);
    }
    QCOMPARE(editada->text(), escrito.left(limite));

    dialogos->expectMessage(Button::Ok, mensaje);
    testsupport::pulsar(abierta, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(consulta).first().text(u"valor"_s), escrito.left(limite));
}

QTEST_MAIN(TestLimitesCajasPersonas)
#include "tst_limitesCajas.moc"
