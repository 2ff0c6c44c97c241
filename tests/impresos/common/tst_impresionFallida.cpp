#include "base/sesion.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "tests/support/damageddatabase.h"
#include "tests/support/fallosBaseDatos.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"
#include "tests/support/volcado.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::ImpresoGuardado;
using testsupport::ScopedDialogs;
using namespace testsupport::impresosMuestra;

namespace {

// What keeps the print from reading the rows it prints.
enum class Causa {
    // Another workstation holds the database for itself.
    Ocupada,
    // The first page of the impreso's print table is damaged.
    Danada,
};

const QString Selector = u"frmSeleccionarTipoCertificado"_s;

const declaracionImpresos::Impreso* impresoDe(const ImpresoGuardado& impreso)
{
    for (const declaracionImpresos::Impreso& descrito : catalogoImpresos::impresos()) {
        if (descrito.ventana == QLatin1StringView(impreso.ventana))
            return &descrito;
    }
    return nullptr;
}

QString causa(Causa causa)
{
    return causa == Causa::Ocupada ? testsupport::causa(testsupport::FalloBaseDatos::Ocupada)
                                   : u"el archivo de la base de datos está dañado"_s;
}

QString textoDeSqlite(Causa causa)
{
    return causa == Causa::Ocupada ? testsupport::textoDeSqlite(testsupport::FalloBaseDatos::Ocupada) : u"malformed"_s;
}

// The words a user must never read: SQLite's and the error log's.
bool sinTextoTecnico(const QString& texto)
{
    return !texto.contains(u"database"_s) && !texto.contains(u"malformed"_s) && !texto.contains(u"Linea"_s)
        && !texto.contains(u"Procedimiento"_s);
}

} // namespace

Q_DECLARE_METATYPE(Causa)

// Every impreso's print, and the print of the end-of-works certificate's chooser, on a database
// another workstation holds or whose print table is damaged: one plain message, no preview, the
// impreso not reported printed, nothing changed, SQLite's text in the error log only.
class TestImpresionFallida : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void impresoSinVistaPrevia_data();
    void impresoSinVistaPrevia();
    void selectorSinVistaPrevia_data();
    void selectorSinVistaPrevia();

private:
    // Keeps the database from the print for as long as the result lives (the damage for good).
    std::optional<testsupport::FalloProvocado> provocar(Causa causa, const QString& tablaImpresion);
    // What the print must leave as it was: the whole database, or, once a page is damaged, what
    // can still be read of the impreso's history table.
    QStringList estado(Causa causa, const QString& tablaHistorico);

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestImpresionFallida::init()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
}

void TestImpresionFallida::cleanup()
{
    m_entorno.reset();
}

std::optional<testsupport::FalloProvocado> TestImpresionFallida::provocar(Causa causa, const QString& tablaImpresion)
{
    const QString fichero = m_entorno->sesion.ficheroBaseDatos();
    if (causa == Causa::Danada) {
        const qint64 pagina = testsupport::rootPageOf(fichero, tablaImpresion);
        if (pagina <= 0 || !testsupport::damagePages(fichero, pagina, 1, testsupport::PageDamage::Zeros))
            qFatal("The print table could not be damaged");
        return std::nullopt;
    }
    return std::optional<testsupport::FalloProvocado>(std::in_place, testsupport::FalloBaseDatos::Ocupada, fichero);
}

QStringList TestImpresionFallida::estado(Causa causa, const QString& tablaHistorico)
{
    if (causa == Causa::Ocupada)
        return testsupport::Volcado::de(*m_entorno).lineas();
    QStringList lineas;
    for (const platform::db::Row& fila : m_entorno->consultar(u"SELECT * FROM %1"_s.arg(tablaHistorico))) {
        QStringList valores;
        for (int i = 0; i < fila.count(); ++i)
            valores.append(fila.value(i).toString());
        lineas.append(valores.join(u'|'));
    }
    return lineas;
}

void TestImpresionFallida::impresoSinVistaPrevia_data()
{
    QTest::addColumn<ImpresoGuardado>("impreso");
    QTest::addColumn<Causa>("causa");
    for (const ImpresoGuardado& impreso :
         {A1, B1, A2, A3, A4, B4Ajeno, B4Propio, Css, FinObra, Certificado, Comunicado}) {
        QTest::addRow("%s, held", impreso.ventana) << impreso << Causa::Ocupada;
        QTest::addRow("%s, damaged", impreso.ventana) << impreso << Causa::Danada;
    }
}

void TestImpresionFallida::impresoSinVistaPrevia()
{
    QFETCH(ImpresoGuardado, impreso);
    QFETCH(Causa, causa);
    const declaracionImpresos::Impreso* descrito = impresoDe(impreso);
    QVERIFY(descrito);
    ScopedDialogs dialogos;
    const QPointer<VentanaImpreso> ventana = m_entorno->abrirImpreso(
        QString::fromLatin1(impreso.menu), QString::fromLatin1(impreso.ventana), impreso.clave);
    QVERIFY(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    const QStringList antes = estado(causa, descrito->tablaHistorico);
    {
        const auto provocado = provocar(causa, descrito->tablasImpresion.first());
        QVERIFY(!provocado || provocado->preparado());
        dialogos->expectMessage(Button::Ok, u"No se ha impreso nada, ni se ha guardado: "_s + ::causa(causa));
        testsupport::imprimir(ventana);
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QCOMPARE(dialogos->shown().size(), 1);
    QVERIFY2(sinTextoTecnico(dialogos->shown().first().text), qPrintable(dialogos->shown().first().text));
    // The user pressed print: what to do next is printing again, not saving.
    if (causa == Causa::Ocupada)
        QVERIFY(dialogos->shown().first().text.endsWith(u"Vuelva a imprimir dentro de unos momentos."_s));
    QVERIFY2(m_entorno->log().contains(textoDeSqlite(causa)), qPrintable(m_entorno->log()));
    // Nothing printed, nothing stored: the window stays as it was, with no chooser or preview.
    QCoreApplication::processEvents();
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QVERIFY(!m_entorno->ventana(Selector));
    QCOMPARE(m_entorno->ventana(QString::fromLatin1(impreso.ventana)), ventana.data());
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    QCOMPARE(estado(causa, descrito->tablaHistorico), antes);
}

void TestImpresionFallida::selectorSinVistaPrevia_data()
{
    QTest::addColumn<Causa>("causa");
    QTest::newRow("held after the certificate was stored") << Causa::Ocupada;
    QTest::newRow("print table damaged after the certificate was stored") << Causa::Danada;
}

// The chooser reads the print table the certificate window wrote through the report's own
// connection: a fault it meets there is said with "Reintentar"; given up, the chooser stays open
// and no preview without rows stands for the certificate.
void TestImpresionFallida::selectorSinVistaPrevia()
{
    QFETCH(Causa, causa);
    ScopedDialogs dialogos;
    const QPointer<VentanaImpreso> ventana = m_entorno->abrirImpreso(
        QString::fromLatin1(FinObra.menu), QString::fromLatin1(FinObra.ventana), FinObra.clave);
    QVERIFY(ventana);
    testsupport::imprimir(ventana);
    const QPointer<QWidget> selector = m_entorno->ventana(Selector);
    QVERIFY(selector);
    QVERIFY(dialogos->verifyAllConsumed());
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    {
        const auto provocado = provocar(causa, u"FinObra"_s);
        dialogos->expectMessage(Button::Cancel, u"No se han podido leer los datos: "_s + ::causa(causa));
        testsupport::pulsar(selector, u"cmd_Imprimir"_s);
        QVERIFY(dialogos->verifyAllConsumed());
    }
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().buttons, platform::ui::Buttons::RetryCancel);
    QVERIFY2(sinTextoTecnico(dialogos->shown().first().text), qPrintable(dialogos->shown().first().text));
    QVERIFY2(m_entorno->log().contains(textoDeSqlite(causa)), qPrintable(m_entorno->log()));
    QCoreApplication::processEvents();
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QVERIFY(selector);
    QVERIFY(selector->isVisible());
    if (causa == Causa::Ocupada) {
        QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
        // The database free again, the chooser prints the certificate.
        testsupport::pulsar(selector, u"cmd_Imprimir"_s);
        QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
        QCOMPARE(frmVisorCrystal::abierto(m_entorno->sesion)->windowTitle(),
                 u"Certificado final de la dirección de obra"_s);
        QVERIFY(dialogos->verifyAllConsumed());
    }
}

QTEST_MAIN(TestImpresionFallida)
#include "tst_impresionFallida.moc"
