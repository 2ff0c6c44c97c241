#include "base/procedimiento.h"
#include "impresos/common/ventanaImpreso.h"
#include "lists/frmBuscar.h"
#include "platform/ui/maskeddateedit.h"
#include "tests/support/formularios.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::control;
using testsupport::ScopedDialogs;

namespace {

// A stored impreso of the sample practice: its menu entry, window, history table and key.
struct Impreso
{
    const char* menu;
    const char* ventana;
    const char* tabla;
    qint32 clave;
};

} // namespace

Q_DECLARE_METATYPE(Impreso)

namespace {

constexpr Impreso A4 {"A4", "frmDatosImpreso_A4", "datosA4A5", 1};
constexpr Impreso Css {"CSS", "frmDatosImpreso_CSS", "datosCOORDINADOR_SEGURIDAD_Y_SALUD", 1};
constexpr Impreso FinObra {"CertificadoFinObra", "frmDatosImpreso_CertificadoFinObra", "datosFinObra", 1};
constexpr Impreso B4Ajeno {"B4_Ajeno", "frmDatosImpreso_B4", "datosB4", 1};
constexpr Impreso B4Propio {"B4_Propio", "frmDatosImpreso_B4_Propio", "datosB4", 2};

// Every column of a row as stored: its name, its storage class and its value.
QStringList volcado(const platform::db::Rows& filas)
{
    QStringList lineas;
    for (const platform::db::Row& fila : filas) {
        for (int i = 0; i < fila.count(); ++i) {
            const QVariant& valor = fila.value(i);
            lineas.append(fila.columnName(i) + u" "_s + QString::fromLatin1(valor.typeName()) + u" "_s
                          + valor.toString());
        }
    }
    return lineas;
}

} // namespace

// A stored text that a typed field of an impreso cannot read (a date or an amount as an earlier
// program or a migrated database left it) is shown as stored and written back unchanged by a
// reprint that does not touch it; an edit of its box replaces it, and the box's check applies.
class TestTextosGuardados : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reimprimirSinEditar_dejaLaFilaIgual_data();
    void reimprimirSinEditar_dejaLaFilaIgual();
    void editar_sustituyeElTextoGuardado();

private:
    VentanaImpreso* abrir(const Impreso& impreso);
    platform::db::Rows fila(const Impreso& impreso) const;

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestTextosGuardados::init()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
}

void TestTextosGuardados::cleanup()
{
    m_entorno.reset();
}

VentanaImpreso* TestTextosGuardados::abrir(const Impreso& impreso)
{
    return m_entorno->abrirImpreso(QString::fromLatin1(impreso.menu), QString::fromLatin1(impreso.ventana),
                                   impreso.clave);
}

platform::db::Rows TestTextosGuardados::fila(const Impreso& impreso) const
{
    return m_entorno->consultar(u"SELECT * FROM %1 WHERE Clave = :Clave"_s.arg(QString::fromLatin1(impreso.tabla)),
                                {{u":Clave"_s, impreso.clave}});
}

void TestTextosGuardados::reimprimirSinEditar_dejaLaFilaIgual_data()
{
    QTest::addColumn<Impreso>("impreso");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<bool>("todaLaFila");

    const auto fila = [](const char* nombre, const Impreso& impreso, const QString& columna, const QVariant& guardado,
                         const QString& caja, const QString& mostrado) {
        // The other payer's certificate sums its amounts afresh from the stored invoices at each print.
        QTest::newRow(nombre) << impreso << columna << guardado << caja << mostrado
                              << (qstrcmp(impreso.ventana, B4Ajeno.ventana) != 0);
    };
    fila("own B4, income under English settings", B4Propio, u"Rendimientos"_s, u"1,234.50"_s, u"txt_Rendimientos"_s,
         u"1,234.50"_s);
    fila("own B4, withholding without thousands point", B4Propio, u"Retencion"_s, u"1851,85"_s, u"txt_Retencion"_s,
         u"1851,85"_s);
    fila("own B4, integral amount as empty text", B4Propio, u"ImporteIntegro"_s, u""_s, u"txt_ImporteIntegro"_s,
         QString());
    fila("own B4, an impossible presentation date", B4Propio, u"FechaPresentacion"_s, u"31/02/2008"_s,
         u"msk_FechaPresentacion"_s, u"31/02/2008"_s);
    fila("other payer's B4, a half-typed presentation date", B4Ajeno, u"FechaPresentacion"_s, u"01/02/____"_s,
         u"msk_FechaPresentacion"_s, u"01/02/____"_s);
    fila("end of works, a half-typed licence date", FinObra, u"FECHALICENCIA"_s, u"01/02/____"_s,
         u"msk_FechaLicenciaObras"_s, u"01/02/____"_s);
    fila("end of works, an ISO licence date", FinObra, u"FECHALICENCIA"_s, u"2008-03-15"_s, u"msk_FechaLicenciaObras"_s,
         u"2008-03-15"_s);
    fila("end of works, an impossible end date", FinObra, u"FFIN"_s, u"31/02/2008"_s, u"msk_FechaFinObra"_s,
         u"31/02/2008"_s);
    fila("coordinator, an ISO visa date", Css, u"FECHAVIS"_s, u"2008-03-15"_s, u"msk_FechaVisado"_s, u"2008-03-15"_s);
    fila("A4, an impossible visa date", A4, u"FECHAVIS"_s, u"31/02/2008"_s, u"msk_FechaVisado"_s, u"31/02/2008"_s);
    fila("A4, a date as empty text", A4, u"FECHAVIS"_s, u""_s, u"msk_FechaVisado"_s,
         platform::ui::MaskedDateEdit::Blank);
}

void TestTextosGuardados::reimprimirSinEditar_dejaLaFilaIgual()
{
    QFETCH(Impreso, impreso);
    QFETCH(QString, columna);
    QFETCH(QVariant, guardado);
    QFETCH(QString, caja);
    QFETCH(QString, mostrado);
    QFETCH(bool, todaLaFila);
    m_entorno->ejecutar(
        u"UPDATE %1 SET %2 = :Valor WHERE Clave = :Clave"_s.arg(QString::fromLatin1(impreso.tabla), columna),
        {{u":Valor"_s, guardado}, {u":Clave"_s, impreso.clave}});
    const QStringList antes = volcado(fila(impreso));
    QVERIFY(antes.contains(columna + u" QString "_s + guardado.toString()));

    ScopedDialogs dialogos;
    VentanaImpreso* ventana = abrir(impreso);
    QVERIFY(ventana);
    auto* mostrada = control<QLineEdit>(ventana, caja);
    QVERIFY(mostrada);
    QCOMPARE(mostrada->displayText(), mostrado);

    testsupport::imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    const QStringList despues = volcado(fila(impreso));
    if (todaLaFila) {
        QCOMPARE(despues, antes);
    } else {
        const QString tecleada = columna + u" QString "_s + guardado.toString();
        QVERIFY2(despues.contains(tecleada), qPrintable(despues.join(u'\n')));
    }
}

// An edit of the box drops the stored text: the box's check applies to what the user typed, and
// what it reads as is stored.
void TestTextosGuardados::editar_sustituyeElTextoGuardado()
{
    m_entorno->ejecutar(u"UPDATE datosFinObra SET FECHALICENCIA = '2008-03-15' WHERE Clave = 1"_s);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = abrir(FinObra);
    QVERIFY(ventana);
    auto* licencia = control<platform::ui::MaskedDateEdit>(ventana, u"msk_FechaLicenciaObras"_s);
    QVERIFY(licencia);
    licencia->setFocus();
    QTest::keyClicks(licencia, u"3102"_s);
    QCOMPARE(licencia->displayText(), u"31/02/____"_s);
    dialogos->expectMessage(Button::Ok);
    testsupport::imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(u"SELECT FECHALICENCIA FROM datosFinObra WHERE Clave = 1"_s)
                 .first()
                 .text(u"FECHALICENCIA"_s),
             u"2008-03-15"_s);

    licencia->selectAll();
    QTest::keyClicks(licencia, u"15032008"_s);
    testsupport::imprimir(ventana);
    QCOMPARE(m_entorno->consultar(u"SELECT FECHALICENCIA FROM datosFinObra WHERE Clave = 1"_s)
                 .first()
                 .text(u"FECHALICENCIA"_s),
             u"15/03/2008"_s);
}

QTEST_MAIN(TestTextosGuardados)
#include "tst_textosGuardados.moc"
