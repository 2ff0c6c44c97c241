#include "people/ventanaPersona.h"
#include "platform/ui/textlimit.h"
#include "tests/people/ayudasPersonas.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::control;
using testsupport::ScopedDialogs;

// What a limited box of a person window shows is what the save stores: typing one character past
// the limit and pasting a text twice the limit leave the box at its limit, and the row holds it.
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
    m_entorno->menu();
    m_entorno->cargarDatos(testsupport::ficheroDatos(u"personas_guardado.sql"_s));
    // A client is stored only with its NIF.
    m_entorno->ejecutar(u"UPDATE CLIENTES SET NIF = '12345678Z' WHERE Codigo_Cli = 1"_s);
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
    QTest::addColumn<bool>("pegar");

    const QString arquitecto = u"SELECT %1 AS valor FROM OTROS WHERE Codigo_Cli = 1"_s;
    const QString cliente = u"SELECT %1 AS valor FROM CLIENTES WHERE Codigo_Cli = 1"_s;
    const QString guardadoArquitecto = u"Datos del arquitecto modificados correctamente"_s;
    const QString guardadoCliente = u"Datos del cliente modificados correctamente"_s;
    const QList<std::tuple<const char*, QString, QString, int, QString, QString>> cajas {
        {"architect's first name", u"frmArquitecto"_s, u"txt_Nombre"_s, 50, arquitecto.arg(u"Nombre_Cli"_s),
         guardadoArquitecto},
        {"architect's surname", u"frmArquitecto"_s, u"txt_Apellidos"_s, 40, arquitecto.arg(u"Ape_Cli"_s),
         guardadoArquitecto},
        {"architect's association", u"frmArquitecto"_s, u"txt_Colegio"_s, 50, arquitecto.arg(u"Colegio"_s),
         guardadoArquitecto},
        {"architect's telephone", u"frmArquitecto"_s, u"txt_Telefono1"_s, 15, arquitecto.arg(u"Tfno_Cli"_s),
         guardadoArquitecto},
        {"architect's fax", u"frmArquitecto"_s, u"txt_Fax"_s, 15, arquitecto.arg(u"Fax_Cli"_s), guardadoArquitecto},
        {"client's first name", u"frmCliente"_s, u"txt_Nombre"_s, 50, cliente.arg(u"Nombre_Cli"_s), guardadoCliente},
        {"client's surname", u"frmCliente"_s, u"txt_Apellidos"_s, 40, cliente.arg(u"Ape_Cli"_s), guardadoCliente},
        {"client's mobile", u"frmCliente"_s, u"txt_Movil"_s, 15, cliente.arg(u"TelMovil"_s), guardadoCliente},
    };
    for (const auto& [nombre, ventana, caja, limite, consulta, mensaje] : cajas) {
        for (const bool pegar : {false, true}) {
            QTest::addRow("%s, %s", nombre, pegar ? "pegar el doble" : "teclear uno más")
                << ventana << caja << limite << consulta << mensaje << pegar;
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
    QFETCH(bool, pegar);
    ScopedDialogs dialogos;
    QWidget* abierta = m_entorno->abrirVentana(ventana, ModoVentana::Modificar, 1);
    QVERIFY(abierta);
    auto* editada = control<QLineEdit>(abierta, caja);
    QVERIFY(editada);
    QCOMPARE(platform::ui::lengthLimit(editada), limite);

    editada->setFocus();
    editada->selectAll();
    const QString letras = u"ÁbñcdéF"_s;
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
