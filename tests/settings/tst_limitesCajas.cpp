#include "base/formatoNumeros.h"
#include "platform/ui/textlimit.h"
#include "shell/frmMenu.h"
#include "tests/settings/ayudasConfiguracion.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/suiteConPrograma.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::control;
using testsupport::ScopedDialogs;

namespace {

enum class Ventana { Configuracion, Coste };

// A box the user types into, its limit, and the column of the row its save stores it in: the
// settings row of table Config, or the new row of table Costes.
struct CajaLimitada
{
    const char* nombre = "";
    Ventana ventana = Ventana::Configuracion;
    QString caja;
    int limite = 0;
    // The box takes digits only (its key filter drops the rest) and stores a number.
    bool numero = false;
    QString columna;
};

const QList<CajaLimitada>& cajasLimitadas()
{
    static const QList<CajaLimitada> cajas {
        {"module M", Ventana::Configuracion, u"txt_ModuloM"_s, 8, true, u"Modulo"_s},
        {"VAT", Ventana::Configuracion, u"txt_Iva"_s, 2, true, u"IVA"_s},
        {"withholding", Ventana::Configuracion, u"txt_Irpf"_s, 2, true, u"IRPF"_s},
        {"tax office", Ventana::Configuracion, u"txt_UbicacionAgenciaTributaria"_s, 50, false, u"AgenciaTributaria"_s},
        {"cost's code", Ventana::Coste, u"txt_Codigo"_s, 5, false, u"CODIGO"_s},
        {"cost's type", Ventana::Coste, u"txt_Tipo"_s, 50, false, u"TIPO"_s},
        {"cost's description", Ventana::Coste, u"txt_Descripcion"_s, 100, false, u"DESCRIPCION"_s},
        {"cost's Ct", Ventana::Coste, u"txt_Ct"_s, 8, true, u"CT"_s},
        {"cost's Cc", Ventana::Coste, u"txt_Cc"_s, 8, true, u"CC"_s},
    };
    return cajas;
}

// cuenta characters of a text the box accepts: digits for a number box, otherwise letters with
// accents and, pasted, an emoji, which counts once (a key types one UTF-16 unit at a time).
QString texto(int cuenta, bool digitos, bool pegado)
{
    const QStringList letras = digitos
        ? QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}
        : QStringList {u"Á"_s, u"b"_s, u"ñ"_s, pegado ? u"😀"_s : u"c"_s, u"d"_s, u"é"_s, u"F"_s};
    QString resultado;
    for (int i = 0; i < cuenta; ++i)
        resultado += letras.at((i + 2) % letras.size());
    return resultado;
}

// A valid new cost, box by box, for the boxes a row does not walk.
const std::pair<const char*, QString> CosteValido[] {
    {"txt_Codigo", u"9.9"_s}, {"txt_Tipo", u"OFICINAS"_s}, {"txt_Descripcion", u"Oficinas"_s},
    {"txt_Ct", u"1"_s},       {"txt_Cc", u"2"_s},
};

} // namespace

Q_DECLARE_METATYPE(CajaLimitada)
Q_DECLARE_METATYPE(Ventana)

// What a limited box of the settings window or of the reference-cost dialog shows is what the save
// stores: typing one character past the limit and pasting a text twice the limit leave the box at
// its limit, and the stored row holds the box's text.
class TestLimitesCajasConfiguracion : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestLimitesCajasConfiguracion()
        : SuiteConPrograma(opcionesConfiguracion)
    { }

private slots:
    void cajaLimitada_filaIgualALaCaja_data();
    void cajaLimitada_filaIgualALaCaja();
    void cajasEditables_todasEnLaTabla_data();
    void cajasEditables_todasEnLaTabla();

private:
    // The settings window on tab "Parámetros", or the reference-cost dialog opened for a new cost
    // from tab "Costes de referencia" and filled with a valid cost.
    QWidget* abrir(Ventana ventana);
    void prepararCaso() override;
};

void TestLimitesCajasConfiguracion::prepararCaso()
{
    m_entorno->ejecutar(u"INSERT INTO Config (Modulo, IVA, IRPF, AgenciaTributaria) VALUES (485, 16, 15, 'Huesca')"_s);
}

QWidget* TestLimitesCajasConfiguracion::abrir(Ventana ventana)
{
    QWidget* configuracion = abrirConfiguracion(*m_entorno);
    auto* pestanas = control<QTabWidget>(configuracion, u"mst_1"_s);
    if (!pestanas)
        return nullptr;
    if (ventana == Ventana::Configuracion) {
        pestanas->setCurrentIndex(1);
        return configuracion;
    }
    pestanas->setCurrentIndex(2);
    if (!testsupport::triggerAction(configuracion, u"tlb_BotoneraCostes_1"_s))
        return nullptr;
    QWidget* dialogo = m_entorno->menu().gestorVentanas().buscar(u"frmAddModCosteReferencia"_s);
    if (!dialogo)
        return nullptr;
    for (const auto& [caja, valor] : CosteValido)
        testsupport::teclear(dialogo, QString::fromLatin1(caja), valor);
    return dialogo;
}

void TestLimitesCajasConfiguracion::cajaLimitada_filaIgualALaCaja_data()
{
    QTest::addColumn<CajaLimitada>("caja");
    QTest::addColumn<bool>("pegar");
    for (const CajaLimitada& caja : cajasLimitadas()) {
        for (const bool pegar : {false, true})
            QTest::addRow("%s, %s", caja.nombre, pegar ? "pegar el doble" : "teclear uno más") << caja << pegar;
    }
}

void TestLimitesCajasConfiguracion::cajaLimitada_filaIgualALaCaja()
{
    QFETCH(CajaLimitada, caja);
    QFETCH(bool, pegar);
    ScopedDialogs dialogos;
    QWidget* ventana = abrir(caja.ventana);
    QVERIFY(ventana);
    auto* editada = control<QLineEdit>(ventana, caja.caja);
    QVERIFY(editada);
    QCOMPARE(platform::ui::lengthLimit(editada), caja.limite);

    editada->setFocus();
    editada->selectAll();
    const QString escrito = texto(pegar ? 2 * caja.limite : caja.limite + 1, caja.numero, pegar);
    if (pegar) {
        QApplication::clipboard()->setText(escrito);
        editada->paste();
    } else {
        testsupport::pulsarTeclas(editada, escrito);
    }
    QCOMPARE(editada->text(), platform::ui::leftCharacters(escrito, caja.limite));
    QCOMPARE(platform::ui::characterCount(editada->text()), caja.limite);

    const bool configuracion = caja.ventana == Ventana::Configuracion;
    dialogos->expectMessage(Button::Ok,
                            configuracion ? u"La configuración se ha guardado correctamente"_s
                                          : u"Coste de referencia dado de alta correctamente"_s);
    testsupport::pulsar(ventana, u"cmd_Guardar"_s);
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::db::Rows filas = m_entorno->consultar(
        u"SELECT %1 AS valor FROM %2"_s.arg(caja.columna, configuracion ? u"Config"_s : u"Costes"_s));
    QCOMPARE(filas.size(), 1);
    if (caja.numero)
        QCOMPARE(filas.first().value(u"valor"_s).toDouble(), formatoNumeros::leer(editada->text()).value_or(-1));
    else
        QCOMPARE(filas.first().text(u"valor"_s), editada->text());
}

void TestLimitesCajasConfiguracion::cajasEditables_todasEnLaTabla_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::newRow("settings window") << Ventana::Configuracion;
    QTest::newRow("reference-cost dialog") << Ventana::Coste;
}

// The table above walks every box of the window the user can type into: the others only show what
// a pick list, a folder dialog or the opener wrote.
void TestLimitesCajasConfiguracion::cajasEditables_todasEnLaTabla()
{
    QFETCH(Ventana, ventana);
    ScopedDialogs dialogos;
    const QWidget* abierta = abrir(ventana);
    QVERIFY(abierta);
    QStringList editables;
    for (const QLineEdit* caja : abierta->findChildren<QLineEdit*>()) {
        if (!caja->isHidden() && !caja->isReadOnly() && caja->isEnabled())
            editables.append(caja->objectName());
    }
    QStringList enLaTabla;
    for (const CajaLimitada& caja : cajasLimitadas()) {
        if (caja.ventana == ventana)
            enLaTabla.append(caja.caja);
    }
    editables.sort();
    enLaTabla.sort();
    QCOMPARE(editables, enLaTabla);
}

QTEST_MAIN(TestLimitesCajasConfiguracion)
#include "tst_limitesCajas.moc"
