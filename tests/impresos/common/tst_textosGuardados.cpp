#include "base/procedimiento.h"
#include "impresos/common/ventanaImpreso.h"
#include "lists/frmBuscar.h"
#include "platform/ui/maskeddateedit.h"
#include "tests/support/formularios.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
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
// program or a migrated database left it) is shown as stored and kept: a print refuses it with
// the box's own check, so that nothing is stored, printed or copied into the project from it,
// while a closing's save writes it back unchanged. A stored text the box reads (an amount in
// another form) prints as its value. An edit of its box replaces it, and the box's check applies.
class TestTextosGuardados : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reimprimirSinEditar_dejaLaFilaIgual_data();
    void reimprimirSinEditar_dejaLaFilaIgual();
    void fechaIlegible_noPasaAlProyecto_data();
    void fechaIlegible_noPasaAlProyecto();
    void importeLegible_seImprimeConFormato_data();
    void importeLegible_seImprimeConFormato();
    void textoLargo_noSeCortaAlReimprimir_data();
    void textoLargo_noSeCortaAlReimprimir();
    void editar_sustituyeElTextoGuardado();

private:
    VentanaImpreso* abrir(const Impreso& impreso);
    platform::db::Rows fila(const Impreso& impreso) const;
    void guardar(const Impreso& impreso, const QString& columna, const QVariant& valor);
    // Every project row, every column, as stored.
    QStringList proyectos() const;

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

void TestTextosGuardados::guardar(const Impreso& impreso, const QString& columna, const QVariant& valor)
{
    m_entorno->ejecutar(
        u"UPDATE %1 SET %2 = :Valor WHERE Clave = :Clave"_s.arg(QString::fromLatin1(impreso.tabla), columna),
        {{u":Valor"_s, valor}, {u":Clave"_s, impreso.clave}});
}

QStringList TestTextosGuardados::proyectos() const
{
    return volcado(m_entorno->consultar(u"SELECT * FROM Proyectos_A ORDER BY PryCod"_s));
}

namespace {

const QString Anio = u"El año ha de estar comprendido entre 1950 y 2100"_s;
const QString Mes = u"El mes no es válido"_s;
const QString Dia = u"El día del mes no es válido"_s;
const QString Incompleta = u"Por favor, complete todos los datos de la fecha"_s;
const QString NoNumerico = u"Formato numérico no válido"_s;

} // namespace

void TestTextosGuardados::reimprimirSinEditar_dejaLaFilaIgual_data()
{
    QTest::addColumn<Impreso>("impreso");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("rechazo"); // the box's check refusing the print; empty: printed

    const auto fila = [](const char* nombre, const Impreso& impreso, const QString& columna, const QVariant& guardado,
                         const QString& caja, const QString& mostrado, const QString& rechazo) {
        QTest::newRow(nombre) << impreso << columna << guardado << caja << mostrado << rechazo;
    };
    fila("own B4, income under English settings", B4Propio, u"Rendimientos"_s, u"1,234.50"_s, u"txt_Rendimientos"_s,
         u"1,234.50"_s, NoNumerico);
    fila("own B4, integral amount that is no number", B4Propio, u"ImporteIntegro"_s, u"abc"_s, u"txt_ImporteIntegro"_s,
         u"abc"_s, NoNumerico);
    fila("own B4, withholding without thousands point", B4Propio, u"Retencion"_s, u"1851,85"_s, u"txt_Retencion"_s,
         u"1851,85"_s, QString());
    fila("own B4, integral amount as empty text", B4Propio, u"ImporteIntegro"_s, u""_s, u"txt_ImporteIntegro"_s,
         QString(), QString());
    fila("own B4, an impossible presentation date", B4Propio, u"FechaPresentacion"_s, u"31/02/2008"_s,
         u"msk_FechaPresentacion"_s, u"31/02/2008"_s, Dia);
    fila("other payer's B4, a half-typed presentation date", B4Ajeno, u"FechaPresentacion"_s, u"01/02/____"_s,
         u"msk_FechaPresentacion"_s, u"01/02/____"_s, Anio);
    fila("other payer's B4, a date in words", B4Ajeno, u"FechaPresentacion"_s, u"sin fecha"_s,
         u"msk_FechaPresentacion"_s, u"sin fecha"_s, Incompleta);
    fila("end of works, a half-typed licence date", FinObra, u"FECHALICENCIA"_s, u"01/02/____"_s,
         u"msk_FechaLicenciaObras"_s, u"01/02/____"_s, Anio);
    fila("end of works, a licence date without month", FinObra, u"FECHALICENCIA"_s, u"12/__/2008"_s,
         u"msk_FechaLicenciaObras"_s, u"12/__/2008"_s, Mes);
    fila("end of works, an ISO licence date", FinObra, u"FECHALICENCIA"_s, u"2008-03-15"_s, u"msk_FechaLicenciaObras"_s,
         u"2008-03-15"_s, Anio);
    fila("end of works, an impossible end date", FinObra, u"FFIN"_s, u"31/02/2008"_s, u"msk_FechaFinObra"_s,
         u"31/02/2008"_s, Dia);
    fila("coordinator, an ISO visa date", Css, u"FECHAVIS"_s, u"2008-03-15"_s, u"msk_FechaVisado"_s, u"2008-03-15"_s,
         Anio);
    fila("A4, an impossible visa date", A4, u"FECHAVIS"_s, u"31/02/2008"_s, u"msk_FechaVisado"_s, u"31/02/2008"_s, Dia);
    fila("A4, a date as empty text", A4, u"FECHAVIS"_s, u""_s, u"msk_FechaVisado"_s,
         platform::ui::MaskedDateEdit::Blank, QString());
}

void TestTextosGuardados::reimprimirSinEditar_dejaLaFilaIgual()
{
    QFETCH(Impreso, impreso);
    QFETCH(QString, columna);
    QFETCH(QVariant, guardado);
    QFETCH(QString, caja);
    QFETCH(QString, mostrado);
    QFETCH(QString, rechazo);
    guardar(impreso, columna, guardado);
    const QStringList antes = volcado(fila(impreso));
    QVERIFY(antes.contains(columna + u" QString "_s + guardado.toString()));

    ScopedDialogs dialogos;
    VentanaImpreso* ventana = abrir(impreso);
    QVERIFY(ventana);
    auto* mostrada = control<QLineEdit>(ventana, caja);
    QVERIFY(mostrada);
    QCOMPARE(mostrada->displayText(), mostrado);

    if (!rechazo.isEmpty())
        dialogos->expectMessage(Button::Ok, rechazo);
    testsupport::imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    const QStringList despues = volcado(fila(impreso));
    if (!rechazo.isEmpty()) {
        // Refused: nothing stored, the focus on the box to correct, the text still shown.
        QCOMPARE(despues, antes);
        QCOMPARE(QApplication::focusWidget(), mostrada);
        QCOMPARE(mostrada->displayText(), mostrado);
    } else if (qstrcmp(impreso.ventana, B4Ajeno.ventana) != 0) {
        QCOMPARE(despues, antes);
    } else {
        // The other payer's certificate sums its amounts afresh from the stored invoices at each print.
        const QString tecleada = columna + u" QString "_s + guardado.toString();
        QVERIFY2(despues.contains(tecleada), qPrintable(despues.join(u'\n')));
    }
}

// A stored date that reads as no date, untouched: the print refuses it, and a closing's save
// after another edit writes it back as it was; neither gives the project the date read by
// position ('2008-03-15' as 20/08/0003), even where the project has none yet.
void TestTextosGuardados::fechaIlegible_noPasaAlProyecto_data()
{
    QTest::addColumn<Impreso>("impreso");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("columnaProyecto");
    QTest::addColumn<QString>("columnaPie"); // the footer date's
    QTest::newRow("end of works, end date") << FinObra << u"FFIN"_s << u"EXPFFO"_s << u"FECHA"_s;
    QTest::newRow("A4, visa date") << A4 << u"FECHAVIS"_s << u"EXPFV"_s << u"FECHAA4"_s;
    QTest::newRow("coordinator, visa date") << Css << u"FECHAVIS"_s << u"EXPFV"_s << u"FECHA"_s;
}

void TestTextosGuardados::fechaIlegible_noPasaAlProyecto()
{
    QFETCH(Impreso, impreso);
    QFETCH(QString, columna);
    QFETCH(QString, columnaProyecto);
    QFETCH(QString, columnaPie);
    guardar(impreso, columna, u"2008-03-15"_s);
    m_entorno->ejecutar(u"UPDATE Proyectos_A SET %1 = NULL"_s.arg(columnaProyecto));
    const QStringList antes = proyectos();

    ScopedDialogs dialogos;
    QPointer<VentanaImpreso> ventana = abrir(impreso);
    QVERIFY(ventana);
    dialogos->expectMessage(Button::Ok, Anio);
    testsupport::imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(proyectos(), antes);

    auto* pie = control<QLineEdit>(ventana, u"txt_Fecha"_s);
    QVERIFY(pie);
    pie->setText(u"1 de enero de 2009"_s);
    dialogos->expectMessage(Button::Yes, testsupport::mensajesImpreso::Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::db::Rows guardada = fila(impreso);
    QCOMPARE(guardada.first().text(columnaPie), u"1 de enero de 2009"_s);
    QCOMPARE(guardada.first().text(columna), u"2008-03-15"_s);
    QCOMPARE(proyectos(), antes);
}

// A stored amount the box reads, in another form than the program writes, prints as its value
// formatted; the history row keeps it as it was.
void TestTextosGuardados::importeLegible_seImprimeConFormato_data()
{
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("impreso");
    QTest::newRow("without thousands points") << u"Rendimientos"_s << u"1000000000"_s << u"1.000.000.000,00"_s;
    QTest::newRow("without cents") << u"Retencion"_s << u"1851,85"_s << u"1.851,85"_s;
}

void TestTextosGuardados::importeLegible_seImprimeConFormato()
{
    QFETCH(QString, columna);
    QFETCH(QString, guardado);
    QFETCH(QString, impreso);
    guardar(B4Propio, columna, guardado);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = abrir(B4Propio);
    QVERIFY(ventana);
    testsupport::imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->consultar(u"SELECT %1 FROM B4"_s.arg(columna)).first().text(columna), impreso);
    QCOMPARE(fila(B4Propio).first().text(columna), guardado);
}

// A stored text longer than its box shows as far as the box holds it; a reprint that does not
// edit it stores it whole, and closing asks nothing about it.
void TestTextosGuardados::textoLargo_noSeCortaAlReimprimir_data()
{
    QTest::addColumn<Impreso>("impreso");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("other payer's B4, receipt number of 23")
        << B4Ajeno << u"NumJustificante"_s << u"txt_NumJustificante"_s << u"12345678901234567890123"_s;
    QTest::newRow("A4, visa place of 25")
        << A4 << u"LUGARVIS"_s << u"txt_LugarVisado"_s << u"Colegio de la Demarcación"_s;
    QTest::newRow("coordinator, footer place of 60")
        << Css << u"LUGAR"_s << u"txt_Lugar"_s << u"Villanueva de la Serena, Badajoz, Extremadura, España, UE.."_s;
}

void TestTextosGuardados::textoLargo_noSeCortaAlReimprimir()
{
    QFETCH(Impreso, impreso);
    QFETCH(QString, columna);
    QFETCH(QString, caja);
    QFETCH(QString, guardado);
    guardar(impreso, columna, guardado);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = abrir(impreso);
    QVERIFY(ventana);
    auto* mostrada = control<QLineEdit>(ventana, caja);
    QVERIFY(mostrada);
    QVERIFY(guardado.startsWith(mostrada->text()));
    testsupport::imprimir(ventana);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(fila(impreso).first().text(columna), guardado);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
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
