/*
 * Tests the date help that one window shares between its date boxes. Each test builds a small
 * window with a plain box, two date boxes and their help; moving the focus must show or hide the
 * help at once, so most checks follow the focus change with no event processing between. The focus
 * tests first wait for the window to be active, because Qt gives the keyboard focus only inside
 * the active window.
 */
#include "platform/ui/maskeddateedit.h"
#include "shell/ayudaFecha.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MaskedDateEdit;

namespace {

// A window with two date boxes sharing one help, and a plain box to leave them for.
struct VentanaFechas
{
    VentanaFechas()
    {
        ventana.setObjectName(u"frmPrueba"_s);
        auto* capas = new QVBoxLayout(&ventana);
        otra = new QLineEdit(&ventana);
        primera = new MaskedDateEdit(&ventana);
        primera->setObjectName(u"msk_Primera"_s);
        segunda = new MaskedDateEdit(&ventana);
        segunda->setObjectName(u"msk_Segunda"_s);
        ayuda = new AyudaFecha(&ventana, u"frmPrueba"_s);
        ayuda->vigilar(primera);
        ayuda->vigilar(segunda);
        for (QWidget* control : {static_cast<QWidget*>(otra), static_cast<QWidget*>(primera),
                                 static_cast<QWidget*>(segunda), static_cast<QWidget*>(ayuda)})
            capas->addWidget(control);
        ventana.show();
        ventana.activateWindow();
    }

    // Held by value, while the widgets below are its children: destroying the window deletes them,
    // so nothing else may.
    QWidget ventana;
    QLineEdit* otra;
    MaskedDateEdit* primera;
    MaskedDateEdit* segunda;
    AyudaFecha* ayuda;
};

} // namespace

class TestEntrada : public QObject
{
    Q_OBJECT

private slots:
    void ayudaFecha_seMuestraEnteraYSeOculta_data();
    void ayudaFecha_seMuestraEnteraYSeOculta();
    void ayudaFecha_unaParaVariasCajas();
    void ayudaFecha_texto();
};

void TestEntrada::ayudaFecha_seMuestraEnteraYSeOculta_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<int>("razon");
    QTest::newRow("vacía, con el tabulador") << QString() << int(Qt::TabFocusReason);
    QTest::newRow("llena, con el tabulador") << u"05/03/2024"_s << int(Qt::TabFocusReason);
    QTest::newRow("a medias, hacia atrás") << u"05/03/2___"_s << int(Qt::BacktabFocusReason);
    QTest::newRow("llena, con el ratón") << u"05/03/2024"_s << int(Qt::MouseFocusReason);
}

void TestEntrada::ayudaFecha_seMuestraEnteraYSeOculta()
{
    QFETCH(QString, fecha);
    QFETCH(int, razon);
    VentanaFechas v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    // The focus starts elsewhere: setFocus on a box that already had it would send no focus event,
    // and the help would not be asked to show.
    v.otra->setFocus();
    if (!fecha.isEmpty())
        v.primera->setText(fecha);
    // The caret starts at the end, so finding it at 0 later proves that gaining the focus moved
    // it.
    v.primera->setCursorPosition(v.primera->maskedText().size());
    QVERIFY(v.ayuda->isHidden());

    v.primera->setFocus(Qt::FocusReason(razon));

    // Shown at once, whole, and the caret at the start of the box.
    QVERIFY(v.ayuda->isVisible());
    QVERIFY(v.ayuda->lbl_AyudaFecha->isVisible());
    QVERIFY(v.ayuda->img_Ayuda->isVisible());
    QCOMPARE(v.primera->cursorPosition(), 0);
    const QSize mostrado = v.ayuda->size();
    // A layout pass still pending would run here; the size taken before must already be the final
    // one.
    QCoreApplication::processEvents();
    QCOMPARE(v.ayuda->size(), mostrado);
    QVERIFY(!mostrado.isEmpty());
    const QLabel* texto = v.ayuda->lbl_AyudaFecha;
    // The wrapped text needs this height at the label's width; a lower label would cut lines off.
    QVERIFY(texto->height() >= texto->heightForWidth(texto->width()));

    v.otra->setFocus(Qt::TabFocusReason);
    QVERIFY(v.ayuda->isHidden());
    // The visit changes no text: the half-typed 05/03/2___ comes back as it was, and an untouched
    // box still shows its blank mask.
    QCOMPARE(v.primera->maskedText(), fecha.isEmpty() ? MaskedDateEdit::Blank : fecha);
}

void TestEntrada::ayudaFecha_unaParaVariasCajas()
{
    VentanaFechas v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.primera->setFocus(Qt::TabFocusReason);
    // Qt sends the first box's focus-out before the second's focus-in, so the shared help must end
    // up visible.
    v.segunda->setFocus(Qt::TabFocusReason);
    QVERIFY(v.ayuda->isVisible());
    QCOMPARE(v.segunda->cursorPosition(), 0);
    QCOMPARE(v.ventana.findChildren<AyudaFecha*>().size(), 1);
    v.otra->setFocus(Qt::TabFocusReason);
    QVERIFY(v.ayuda->isHidden());
}

void TestEntrada::ayudaFecha_texto()
{
    VentanaFechas v;
    const QString texto = v.ayuda->lbl_AyudaFecha->text();
    QCOMPARE(texto.size(), 263);
    QVERIFY(texto.startsWith(u"  El formato de la fecha ha de ser dd/mm/aaaa."_s + QString(103, u' ') + u"# Día"_s));
    QVERIFY(texto.endsWith(u"# Año: 4 dígitos (por ejemplo: 2005)"_s));
    QCOMPARE(v.ayuda->objectName(), u"shp_Ayuda"_s);
}

QTEST_MAIN(TestEntrada)
#include "tst_entrada.moc"
