#include "base/procedimiento.h"
#include "base/sesion.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "platform/report/pagemodel.h"
#include "platform/ui/maskeddateedit.h"
#include "platform/ui/textlimit.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using Impreso = testsupport::ImpresoGuardado;
using namespace testsupport::impresosMuestra;
using platform::ui::Button;
using testsupport::control;
using testsupport::ScopedDialogs;

namespace {

const QList<Impreso> Todos {A1, A2, A3, A4, B1, B4Ajeno, B4Propio, Css, FinObra, Certificado, Comunicado};

// count characters of a text the box accepts: digits for the digit boxes, otherwise letters with
// accents and, pasted, an emoji, which counts once (a key types one UTF-16 unit at a time).
QString texto(int cuenta, bool digitos, int semilla, bool pegado)
{
    const QStringList letras = digitos
        ? QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}
        : QStringList {u"Á"_s, u"b"_s, u"ñ"_s, pegado ? u"😀"_s : u"c"_s, u"d"_s, u"é"_s, u"F"_s};
    QString resultado;
    for (int i = 0; i < cuenta; ++i)
        resultado += letras.at((i + semilla) % letras.size());
    return resultado;
}

// The single-line boxes of a window that the user can type or paste into: a date box's mask keeps
// it to digits, and a combo box's line belongs to the combo.
QList<QLineEdit*> cajasEditables(QWidget* ventana)
{
    QList<QLineEdit*> cajas;
    const QList<QLineEdit*> todas = ventana->findChildren<QLineEdit*>();
    for (QLineEdit* caja : todas) {
        if (caja->isReadOnly() || qobject_cast<platform::ui::MaskedDateEdit*>(caja)
            || qobject_cast<QComboBox*>(caja->parentWidget()))
            continue;
        cajas.append(caja);
    }
    return cajas;
}

// A box of an impreso window limited to a number of characters, and the column that stores it.
struct CajaLimitada
{
    const char* nombre;
    Impreso impreso;
    QString caja;
    int limite;
    bool digitos;
    QString tabla;
    QString columna;
    bool variasLineas = false;
};

// The sample practice's A5 and B2.
constexpr Impreso A5 {"A5", "frmDatosImpreso_A5", 2};
constexpr Impreso B2 {"B2", "frmDatosImpreso_B2", 2};

QList<CajaLimitada> cajasLimitadas()
{
    QList<CajaLimitada> cajas {
        {"A2 copies", A2, u"txt_NumEjemplares_0"_s, 3, true, u"datosA2"_s, u"NDOC01"_s},
        {"A2 document name", A2, u"txt_NombreDocumento_0"_s, 50, false, u"datosA2"_s, u"TXTDOC04"_s},
        {"A2 place", A2, u"txt_Lugar"_s, 50, false, u"datosA2"_s, u"LUGAR"_s},
        {"A2 date", A2, u"txt_Fecha"_s, 30, false, u"datosA2"_s, u"FECHA"_s},
        {"A2 remarks", A2, u"txt_Observaciones"_s, 250, false, u"datosA2"_s, u"OBSDOC"_s, true},
        {"A1 place", A1, u"txt_Lugar"_s, 50, false, u"datosA1B2"_s, u"LUGAR_A1"_s},
        {"A1 date", A1, u"txt_Fecha"_s, 30, false, u"datosA1B2"_s, u"FECHA_A1"_s},
        {"A1 conditions", A1, u"txt_Condiciones"_s, 200, false, u"datosA1B2"_s, u"CONDICIONES"_s, true},
        {"B2 place", B2, u"txt_Lugar"_s, 50, false, u"datosA1B2"_s, u"LUGAR_B2"_s},
        {"B2 date", B2, u"txt_Fecha"_s, 30, false, u"datosA1B2"_s, u"FECHA_B2"_s},
        {"A3 place", A3, u"txt_Lugar"_s, 50, false, u"datosA3"_s, u"LUGAR"_s},
        {"A3 date", A3, u"txt_Fecha"_s, 30, false, u"datosA3"_s, u"FECHA"_s},
        {"A4 visa place", A4, u"txt_LugarVisado"_s, 20, false, u"datosA4A5"_s, u"LUGARVIS"_s},
        {"A4 place", A4, u"txt_Lugar"_s, 50, false, u"datosA4A5"_s, u"LUGARA4"_s},
        {"A4 date", A4, u"txt_Fecha"_s, 30, false, u"datosA4A5"_s, u"FECHAA4"_s},
        {"A5 town planning", A5, u"txt_PlaneamientoMunicipio"_s, 40, false, u"datosA4A5"_s, u"PLAMUN"_s},
        {"A5 plot planning", A5, u"txt_PlaneamientoParcela"_s, 40, false, u"datosA4A5"_s, u"PLAPAR"_s},
        {"A5 remarks", A5, u"txt_Observaciones"_s, 250, false, u"datosA4A5"_s, u"OBS"_s, true},
        {"A5 plots, planning", A5, u"txt_Par_Pla"_s, 100, false, u"datosA4A5"_s, u"PLAN1"_s, true},
        {"A5 heights, project", A5, u"txt_Alt_Pro"_s, 100, false, u"datosA4A5"_s, u"PROY5"_s, true},
        {"A5 place", A5, u"txt_Lugar"_s, 50, false, u"datosA4A5"_s, u"LUGARA5"_s},
        {"B1 invoice number", B1, u"txt_NumFactura"_s, 7, false, u"datosB1B3B4"_s, u"NUMFAC"_s},
        {"B1 client register", B1, u"txt_NumRegCliente"_s, 7, false, u"datosB1B3B4"_s, u"REGCLI"_s},
        {"B1 place", B1, u"txt_Lugar"_s, 50, false, u"datosB1B3B4"_s, u"LUGAR"_s},
        {"B1 date", B1, u"txt_Fecha"_s, 30, false, u"datosB1B3B4"_s, u"FECHA"_s},
        {"B1 words", B1, u"txt_TotalAbonado_Texto"_s, 250, false, u"datosB1B3B4"_s, u"TXTABON"_s, true},
        {"B4 year", B4Ajeno, u"txt_Ejercicio"_s, 4, true, u"datosB4"_s, u"Ejercicio"_s},
        {"B4 receipt", B4Ajeno, u"txt_NumJustificante"_s, 20, false, u"datosB4"_s, u"NumJustificante"_s},
        {"B4 place", B4Ajeno, u"txt_Lugar"_s, 50, false, u"datosB4"_s, u"LUGAR"_s},
        {"B4 date", B4Ajeno, u"txt_Fecha"_s, 30, false, u"datosB4"_s, u"FECHA"_s},
        {"own B4 receipt", B4Propio, u"txt_NumJustificante"_s, 20, false, u"datosB4"_s, u"NumJustificante"_s},
        {"own B4 place", B4Propio, u"txt_Lugar"_s, 50, false, u"datosB4"_s, u"LUGAR"_s},
        {"CSS visa place", Css, u"txt_LugarVisado"_s, 20, false, u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s,
         u"LUGARVIS"_s},
        {"CSS place", Css, u"txt_Lugar"_s, 50, false, u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s, u"LUGAR"_s},
        {"CSS date", Css, u"txt_Fecha"_s, 30, false, u"datosCOORDINADOR_SEGURIDAD_Y_SALUD"_s, u"FECHA"_s},
        {"end of works, technical architect's demarcation", FinObra, u"txt_Apa_Demarcacion"_s, 20, false,
         u"datosFinObra"_s, u"APADEM"_s},
        {"end of works, architect's place", FinObra, u"txt_Arq_LugarExpedicion"_s, 50, false, u"datosFinObra"_s,
         u"LUGAR2"_s},
        {"end of works date", FinObra, u"txt_Fecha"_s, 30, false, u"datosFinObra"_s, u"FECHA"_s},
        {"certificate place", Certificado, u"txt_Lugar"_s, 50, false, u"datosCERTIFICADO"_s, u"Lugar"_s},
        {"notice place", Comunicado, u"txt_Lugar"_s, 50, false, u"datosCOMUNICADO_DIRECCION_Y_COORDINADOR"_s,
         u"LUGAR"_s},
    };
    return cajas;
}

// Whether a column is printed as it is stored: the places, dates and the invoice's words.
bool enPapel(const QString& columna)
{
    static const QRegularExpression impresas(u"^(LUGAR|FECHA|TXTABON)"_s, QRegularExpression::CaseInsensitiveOption);
    return impresas.match(columna).hasMatch();
}

// Every text the open preview prints, each item's lines run together without blanks (a wrapped
// line loses the blank it breaks at).
QStringList textosImpresos(Sesion& sesion)
{
    QStringList textos;
    const frmVisorCrystal* vista = frmVisorCrystal::abierto(sesion);
    if (!vista)
        return textos;
    // A text its box cannot hold goes on under the same name on a continuation sheet: the texts of
    // one name are one text.
    QHash<QString, qsizetype> porNombre;
    for (const platform::report::Page& pagina : vista->pageModel().pages) {
        for (const platform::report::PageItem& item : pagina.items) {
            QString texto;
            for (const platform::report::TextLine& linea : item.lines)
                texto += linea.text;
            texto.remove(u' ');
            const auto visto = item.name.isEmpty() ? porNombre.cend() : porNombre.constFind(item.name);
            if (visto != porNombre.cend()) {
                textos[*visto] += texto;
                continue;
            }
            if (!item.name.isEmpty())
                porNombre.insert(item.name, textos.size());
            textos.append(texto);
        }
    }
    return textos;
}

QString textoDeCaja(const QWidget* caja)
{
    if (const auto* linea = qobject_cast<const QLineEdit*>(caja))
        return linea->text();
    return qobject_cast<const QPlainTextEdit*>(caja)->toPlainText();
}

} // namespace

// What a limited box shows is what the impreso stores: typing past the limit and pasting a text
// twice as long leave the box at its limit, and the stored row holds the box's text. And no
// single-line box of an impreso keeps a control character.
class TestLimitesCajas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cajaLimitada_registroIgualALaCaja_data();
    void cajaLimitada_registroIgualALaCaja();
    void cajasDeUnaLinea_sinCaracteresDeControl_data();
    void cajasDeUnaLinea_sinCaracteresDeControl();
    void textoGuardadoLargo_seMuestraEnteroYSeConserva_data();
    void textoGuardadoLargo_seMuestraEnteroYSeConserva();

private:
    VentanaImpreso* abrir(const Impreso& impreso);

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestLimitesCajas::init()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
}

void TestLimitesCajas::cleanup()
{
    m_entorno.reset();
}

VentanaImpreso* TestLimitesCajas::abrir(const Impreso& impreso)
{
    return m_entorno->abrirImpreso(QString::fromLatin1(impreso.menu), QString::fromLatin1(impreso.ventana),
                                   impreso.clave);
}

void TestLimitesCajas::cajaLimitada_registroIgualALaCaja_data()
{
    QTest::addColumn<Impreso>("impreso");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("digitos");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<bool>("pegar");

    for (const CajaLimitada& c : cajasLimitadas()) {
        if (c.variasLineas)
            continue;
        for (const bool pegar : {false, true}) {
            QTest::addRow("%s, %s", c.nombre, pegar ? "pegar el doble" : "teclear uno más")
                << c.impreso << c.caja << c.limite << c.digitos << c.tabla << c.columna << pegar;
        }
    }
}

void TestLimitesCajas::cajaLimitada_registroIgualALaCaja()
{
    QFETCH(Impreso, impreso);
    QFETCH(QString, caja);
    QFETCH(int, limite);
    QFETCH(bool, digitos);
    QFETCH(QString, tabla);
    QFETCH(QString, columna);
    QFETCH(bool, pegar);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = abrir(impreso);
    QVERIFY(ventana);
    auto* editada = control<QLineEdit>(ventana, caja);
    QVERIFY(editada);
    QCOMPARE(platform::ui::lengthLimit(editada), limite);

    editada->setFocus();
    editada->selectAll();
    QString esperado;
    if (pegar) {
        const QString pegado = texto(2 * limite, digitos, 3, true);
        QApplication::clipboard()->setText(pegado);
        editada->paste();
        esperado = platform::ui::leftCharacters(pegado, limite);
    } else {
        const QString tecleado = texto(limite + 1, digitos, 0, false);
        testsupport::pulsarTeclas(editada, tecleado);
        esperado = platform::ui::leftCharacters(tecleado, limite);
    }
    QCOMPARE(editada->text(), esperado);
    QCOMPARE(platform::ui::characterCount(editada->text()), limite);

    dialogos->expectMessage(Button::Yes, testsupport::mensajesImpreso::Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    const platform::db::Rows filas = m_entorno->consultar(
        u"SELECT %1 AS valor FROM %2 WHERE Clave = :Clave"_s.arg(columna, tabla), {{u":Clave"_s, impreso.clave}});
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().text(u"valor"_s), editada ? editada->text() : QString());
}

void TestLimitesCajas::cajasDeUnaLinea_sinCaracteresDeControl_data()
{
    QTest::addColumn<Impreso>("impreso");
    QTest::addColumn<QString>("pegado");
    QTest::addColumn<QString>("esperado");
    const QList<std::tuple<const char*, QString, QString>> pegados {
        {"newline", u"An\na"_s, u"An a"_s},
        {"ESC of a terminal colour", u"\x1b[31mAna"_s, u"[31mAna"_s},
        {"BEL", u"A\an\aa"_s, u"Ana"_s},
        {"NUL", QStringView(u"An\0a", 4).toString(), u"Ana"_s},
    };
    for (const Impreso& impreso : Todos) {
        for (const auto& [nombre, pegado, esperado] : pegados)
            QTest::addRow("%s, %s", impreso.menu, nombre) << impreso << pegado << esperado;
    }
}

// Every editable single-line box of every impreso window: a paste with control characters keeps
// the text without them, where the user sees it, a NUL cutting nothing.
void TestLimitesCajas::cajasDeUnaLinea_sinCaracteresDeControl()
{
    QFETCH(Impreso, impreso);
    QFETCH(QString, pegado);
    QFETCH(QString, esperado);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = abrir(impreso);
    QVERIFY(ventana);
    const QList<QLineEdit*> cajas = cajasEditables(ventana);
    QVERIFY(!cajas.isEmpty());
    for (QLineEdit* caja : cajas) {
        caja->selectAll();
        QApplication::clipboard()->setText(pegado);
        caja->paste();
        QVERIFY2(!caja->text().contains(QRegularExpression(u"[\\x00-\\x1f\\x7f]"_s)), qPrintable(caja->objectName()));
        // A box that keeps letters keeps all of them; a box of digits none.
        QVERIFY2(caja->text() == esperado || !caja->text().contains(u'n'),
                 qPrintable(caja->objectName() + u": "_s + caja->text()));
    }
    testsupport::cerrarSinGuardar(dialogos, ventana);
}

// A stored text longer than its box (another program's, or from before the box had its limit) is
// the practice's: every limited box shows it whole, a reprint stores it unchanged, and a key typed
// at its end is refused rather than cutting it, so that the box, the row and the paper agree.
void TestLimitesCajas::textoGuardadoLargo_seMuestraEnteroYSeConserva_data()
{
    QTest::addColumn<Impreso>("impreso");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<bool>("teclear");
    for (const CajaLimitada& c : cajasLimitadas()) {
        for (const int largo : {c.limite + 1, 2 * c.limite}) {
            for (const bool teclear : {false, true}) {
                QTest::addRow("%s, %d stored, %s", c.nombre, largo, teclear ? "typed at its end" : "reprinted")
                    << c.impreso << c.caja << c.tabla << c.columna << texto(largo, c.digitos, 2, false) << teclear;
            }
        }
    }
}

void TestLimitesCajas::textoGuardadoLargo_seMuestraEnteroYSeConserva()
{
    QFETCH(Impreso, impreso);
    QFETCH(QString, caja);
    QFETCH(QString, tabla);
    QFETCH(QString, columna);
    QFETCH(QString, guardado);
    QFETCH(bool, teclear);
    m_entorno->ejecutar(u"UPDATE %1 SET %2 = :Valor WHERE Clave = :Clave"_s.arg(tabla, columna),
                        {{u":Valor"_s, guardado}, {u":Clave"_s, impreso.clave}});
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = abrir(impreso);
    QVERIFY(ventana);
    auto* mostrada = control<QWidget>(ventana, caja);
    QVERIFY(mostrada);
    QCOMPARE(textoDeCaja(mostrada), guardado);

    if (teclear) {
        mostrada->setFocus();
        if (auto* linea = qobject_cast<QLineEdit*>(mostrada))
            linea->end(false);
        else
            qobject_cast<QPlainTextEdit*>(mostrada)->moveCursor(QTextCursor::End);
        testsupport::pulsarTeclas(mostrada, guardado.right(1));
        QCOMPARE(textoDeCaja(mostrada), guardado);
    }
    testsupport::imprimir(ventana);
    // The end-of-works certificate prints through its variant chooser: the joint certificate.
    if (QWidget* variantes = m_entorno->ventana(u"frmSeleccionarTipoCertificado"_s)) {
        control<QRadioButton>(variantes, u"opt_Impreso_0"_s)->setChecked(true);
        control<QPushButton>(variantes, u"cmd_Imprimir"_s)->click();
    }
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::db::Rows filas = m_entorno->consultar(
        u"SELECT %1 AS valor FROM %2 WHERE Clave = :Clave"_s.arg(columna, tabla), {{u":Clave"_s, impreso.clave}});
    QCOMPARE(filas.size(), 1);
    QCOMPARE(filas.first().text(u"valor"_s), guardado);
    QCOMPARE(textoDeCaja(mostrada), guardado);
    // The paper holds it whole too: a smaller font or more lines, never a line dropped.
    if (enPapel(columna)) {
        const QStringList impresos = textosImpresos(m_entorno->sesion);
        QVERIFY2(!impresos.isEmpty(), "no preview");
        const QString buscado = QString(guardado).remove(u' ');
        QVERIFY2(std::any_of(impresos.cbegin(), impresos.cend(),
                             [&](const QString& impreso) { return impreso.contains(buscado); }),
                 qPrintable(impresos.join(u'|')));
    }
    // Nothing differs from what is stored: closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

QTEST_MAIN(TestLimitesCajas)
#include "tst_limitesCajas.moc"
