/*
 * Drives the two B4 certificate windows, another payer's and the practice's own, as a user would:
 * menu entry, maintenance list, window, print button. Most tests fill a window, print, and then
 * read back two tables, datosB4 for the stored certificate and B4 for the data of the printout;
 * others compare the preview's pages or its proposed name. The helpers abrir, elegir, listaDelTipo
 * and rellenar carry the shared steps, and all work on the program held by m_entorno. Expected
 * messages must be queued in ScopedDialogs before the action that shows them. Several checks read
 * the first row of datosB4 with no filter, so they rely on a case starting with that table empty.
 */
#include "base/persona.h"
#include "database/basedatos.h"
#include "impresos/common/dialogoTipo.h"
#include "impresos/common/informeImpreso.h"
#include "impresos/fees/frmDatosImpreso_B4.h"
#include "impresos/fees/frmDatosImpreso_B4_Propio.h"
#include "impresos/fees/integracion.h"
#include "informes/registroImpresos.h"
#include "lists/frmBuscar.h"
#include "people/copiasEnImpresos.h"
#include "people/datosProfesionales.h"
#include "people/integracion.h"
#include "platform/ui/maskeddateedit.h"
#include "tests/support/clavesLista.h"
#include "tests/support/gui.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTemporaryDir>

using testsupport::marcar;
using testsupport::pulsarTeclas;

namespace {

// The perceptor the certificate keeps: its code and its kind ("AR", "AT", "CO" or "CL"), as texts,
// empty for none.
QString codigoPerceptor(const ventanaCertificadoB4& ventana)
{
    // Works on the base window, so it takes either certificate. An absent code gives an empty
    // text, which keeps it apart from a code 0, shown as "0".
    const std::optional<qint32> codigo = ventana.certificado().codPerceptor;
    return codigo ? QString::number(*codigo) : QString();
}

// The kind is read from the certificate the window keeps and not from a box. The code alone does
// not say who the perceptor is, since architect 1 and client 1 are different people.
QString tipoPerceptor(const frmDatosImpreso_B4_Propio& ventana)
{
    const std::optional<TipoPersona> tipo = ventana.certificado().tipoPerceptor;
    return tipo ? persona::siglas(*tipo) : QString();
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. The two must be renamed together, or the test loses its rows and QFETCH finds
// nothing to fetch.
class TestCertificadoB4 : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    // The base receives a function, not finished options, so the options are built when the base
    // calls it. They name the SQL script these tests take their people and invoices from, and the
    // integration that adds the fee forms.
    TestCertificadoB4()
        : SuiteConPrograma(
            [] { return testsupport::opcionesFormularios({u"certificadoB4.sql"_s}, integrarImpresosHonorarios); })
    { }

private slots:
    void ajeno_sumas_data();
    void ajeno_sumas();
    void ajeno_columnasYLista();
    void ajeno_tipoPerceptorGuardadoSeConserva_data();
    void ajeno_tipoPerceptorGuardadoSeConserva();
    void propio_importes_data();
    void propio_importes();
    void propio_tipoPorElDialogo_data();
    void propio_tipoPorElDialogo();
    void propio_mismoCodigoOtroTipo_data();
    void propio_mismoCodigoOtroTipo();
    void propio_perceptorNuevo_data();
    void propio_perceptorNuevo();
    void propio_columnasYReapertura();
    void validacion_data();
    void validacion();
    void falloEnLaImpresion_noGuardaNada();
    void edicionDePersonas_data();
    void edicionDePersonas();
    void paginas_data();
    void paginas();
    void mismoDia_nombresDistintos_data();
    void mismoDia_nombresDistintos();

private:
    // Returns nullptr when any step on the way to the window fails, so each caller checks the
    // result before using it. The default clave 0 means a new certificate, so 0 cannot be used to
    // open a stored row.
    template<typename Ventana> Ventana* abrir(const char* menu, qint32 clave = 0);
    void elegir(frmBuscarSeleccionar* lista, const QString& clave);
    // opcion is the number at the end of the radio button's name: 0 architect, 1 technical
    // architect, 2 contractor, 3 client.
    frmBuscarSeleccionar* listaDelTipo(frmDatosImpreso_B4_Propio* ventana, int opcion);
    static void rellenar(ventanaCertificadoB4* ventana, const QString& perceptor, const QString& pagador);
    // An own certificate filled for printing: the perceptor of that kind and code, the payer, the
    // amounts and the footer.
    static void rellenarPropio(frmDatosImpreso_B4_Propio* ventana, const ReferenciaPersona& perceptor,
                               const QString& pagador);
    // Has the same name as the testsupport function it calls and fills in the two folder arguments
    // for it.
    void compararConReferencia(const QString& nombre, const QString& obtenido);

    void prepararCaso() override;
};

void TestCertificadoB4::prepararCaso()
{
    // The tests send real clicks and keys and check the focus, which need the program's main
    // window on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&m_entorno->menu()));
}

// Opened through the menu and its maintenance list: a new certificate, or the stored row clave.
template<typename Ventana> Ventana* TestCertificadoB4::abrir(const char* menu, qint32 clave)
{
    // QVERIFY cannot be used in this method, because it leaves with a plain return and the method
    // returns a pointer. Each failed step therefore gives nullptr.
    if (!testsupport::triggerAction(&m_entorno->menu(), QString::fromLatin1(menu)))
        return nullptr;
    auto* lista = qobject_cast<frmBuscar*>(m_entorno->ventana(u"frmBuscar"_s));
    if (!lista)
        return nullptr;
    // The list's keys are "K" and the row's number, so clave 9 is looked up as "K9". A negative
    // position means the list does not hold that row.
    if (clave != 0) {
        const int fila = testsupport::posicionDeClave(lista->modelo(), u"K"_s + QString::number(clave));
        if (fila < 0)
            return nullptr;
        // The position found in modelo() is used as a row of the view's own model, so both must
        // keep the same order. The row has to be current before the click on cmd_Modificar.
        lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    }
    QTest::mouseClick(clave != 0 ? lista->cmd_Modificar : lista->cmd_Nuevo, Qt::LeftButton);
    // The window is looked up by the class name in its meta-object, so Ventana must declare
    // Q_OBJECT. Without it the inherited meta-object would give the base class's name and the
    // lookup would ask for another window.
    return qobject_cast<Ventana*>(m_entorno->ventana(QString::fromLatin1(Ventana::staticMetaObject.className())));
}

void TestCertificadoB4::elegir(frmBuscarSeleccionar* lista, const QString& clave)
{
    // Accepts the nullptr that listaDelTipo may return and turns it into a test failure. A failed
    // check leaves only this method, and the calling test goes on, so callers check the window's
    // state afterwards.
    QVERIFY(lista);
    const int fila = testsupport::posicionDeClave(lista->modelo(), clave);
    QVERIFY(fila >= 0);
    lista->lvw_Resultados->setCurrentIndex(lista->lvw_Resultados->model()->index(fila, 0));
    // The selection is accepted with the button, so the person reaches the certificate by the
    // list's own hand-back and not by a direct call to establecerPersona.
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
}

// The perceptor's search button, the kind opcion chosen in the perceptor-type dialog and accepted:
// the pick list it opened, or nullptr.
frmBuscarSeleccionar* TestCertificadoB4::listaDelTipo(frmDatosImpreso_B4_Propio* ventana, int opcion)
{
    // Index 0 of the button arrays belongs to the perceptor and index 1 to the payer, in
    // img_Borrar as in img_Buscar.
    QTest::mouseClick(ventana->img_Buscar.at(0), Qt::LeftButton);
    auto* dialogo = qobject_cast<DialogoTipo*>(m_entorno->ventana(u"frmSeleccionarTipoPerceptor"_s));
    // One null check covers both failures: with no dialog the radio button is null too, and so it
    // is when opcion names a button that does not exist.
    auto* tipo = dialogo ? dialogo->findChild<QRadioButton*>(u"opt_Perceptor_%1"_s.arg(opcion)) : nullptr;
    if (!tipo)
        return nullptr;
    tipo->setChecked(true);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cmd_Seleccionar"_s), Qt::LeftButton);
    // Asks for the pick list that belongs to this certificate window, the one its dialog has just
    // opened.
    return frmBuscarSeleccionar::abierta(ventana);
}

// The people as the hand-backs write them, the year and the footer.
void TestCertificadoB4::rellenar(ventanaCertificadoB4* ventana, const QString& perceptor, const QString& pagador)
{
    // The names written here are made up from the code. Printing stores the names held in the
    // database instead, so propio_columnasYReapertura fills in "Perceptor 1" and reads back
    // "Promociones del Sur SA". The name proposed for the document does use these texts, as
    // mismoDia_nombresDistintos expects.
    ventana->establecerPersona(ventanaCertificadoB4::Ranura::Perceptor, perceptor.toInt(), u"Perceptor "_s + perceptor);
    ventana->establecerPersona(ventanaCertificadoB4::Ranura::Pagador, pagador.toInt(), u"Pagador "_s + pagador);
    // The year and the place are both required to print, as validacion shows. The footer date is
    // left alone here, and tests whose result contains it write it themselves.
    ventana->txt_Ejercicio->setText(u"2008"_s);
    ventana->pieImpreso()->txt_Lugar->setText(u"Toledo"_s);
}

void TestCertificadoB4::rellenarPropio(frmDatosImpreso_B4_Propio* ventana, const ReferenciaPersona& perceptor,
                                       const QString& pagador)
{
    const QString codigo = QString::number(perceptor.codigo);
    // rellenar sets the perceptor by code only. The call after it names the same person again with
    // the kind, without which code 5 could be a contractor or someone else.
    rellenar(ventana, codigo, pagador);
    ventana->establecerPerceptor(perceptor, u"Perceptor "_s + codigo);
    ventana->txt_Rendimientos->setText(u"2000"_s);
    ventana->txt_Retencion->setText(u"300"_s);
    // 1700 is the 2000 of income less the 300 withheld, so the three amounts on the page agree.
    ventana->txt_ImporteIntegro->setText(u"1700"_s);
    ventana->pieImpreso()->txt_Fecha->setText(u"31 de enero de 2009"_s);
}

void TestCertificadoB4::compararConReferencia(const QString& nombre, const QString& obtenido)
{
    // The testsupport:: prefix is needed, because inside this class the bare name finds this
    // two-argument method first. Both folder macros must expand to string literals, as
    // QStringLiteral accepts nothing else.
    testsupport::compararConReferencia(QStringLiteral(FEES_REFERENCIAS), QStringLiteral(FEES_SALIDAS), nombre,
                                       obtenido);
}

void TestCertificadoB4::ajeno_sumas_data()
{
    QTest::addColumn<QString>("perceptor");
    QTest::addColumn<QString>("pagador");
    // SQL run before the window is opened, to alter the data the sums are taken from; empty for
    // none.
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QStringList>("esperado"); // Rendimientos, Retencion, ImporteIntegro
    // The window is given no amounts in this test: the program adds them up from the invoices
    // between the two people. Here 2.000,00 less 300,00 withheld leaves 1.700,00.
    QTest::newRow("every year of the pair, not other clients or architects")
        << u"1"_s << u"1"_s << QString() << QStringList {u"2.000,00"_s, u"300,00"_s, u"1.700,00"_s};
    // Only the payer changes from the row above, and the sums become 500,00 - 75,00 = 425,00, so
    // the invoices of client 1 are not mixed in.
    QTest::newRow("another client of the same architect")
        << u"1"_s << u"2"_s << QString() << QStringList {u"500,00"_s, u"75,00"_s, u"425,00"_s};
    // With nothing to add up the amounts are stored as Null and not as zero.
    QTest::newRow("no invoice between them")
        << u"2"_s << u"2"_s << QString() << QStringList {u"<Null>"_s, u"<Null>"_s, u"<Null>"_s};
    // The payer of an invoice is found through its project. Moving project 2 to client 2 takes
    // 1.000,00 of income and 150,00 of withholding from the pair, leaving 1.000,00 - 150,00 =
    // 850,00.
    QTest::newRow("project moved to another client")
        << u"1"_s << u"1"_s << u"UPDATE Proyectos_A SET Codigo_Cliente = 2 WHERE PryCod = 2"_s
        << QStringList {u"1.000,00"_s, u"150,00"_s, u"850,00"_s};
    // The income still adds up to 300,00, but the withholding stays Null, and so does the integral
    // amount that depends on it.
    QTest::newRow("a withholding left Null is not summed")
        << u"2"_s << u"1"_s << u"UPDATE datosB1B3B4 SET IRPF = NULL WHERE ARQCOD = 2"_s
        << QStringList {u"300,00"_s, u"<Null>"_s, u"<Null>"_s};
}

void TestCertificadoB4::ajeno_sumas()
{
    QFETCH(QString, perceptor);
    QFETCH(QString, pagador);
    QFETCH(QString, antes);
    QFETCH(QStringList, esperado);
    // The change goes in before the certificate is opened and printed, so the sums see the altered
    // data whichever moment they are taken at.
    if (!antes.isEmpty())
        m_entorno->ejecutar(antes);
    ScopedDialogs dialogos;
    // A new certificate's window closes after a successful print. QPointer turns null when that
    // happens, where a plain pointer would dangle.
    QPointer<frmDatosImpreso_B4> ventana = abrir<frmDatosImpreso_B4>("mnu_B4_Ajeno");
    QVERIFY(ventana);
    rellenar(ventana, perceptor, pagador);
    // Calls the print button's handler directly, so the print does not depend on the position or
    // focus of the toolbar.
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // The stored certificate and the data sent to the printout are written separately, so the same
    // three amounts are checked in both.
    for (const QString& tabla : {u"datosB4"_s, u"B4"_s}) {
        const Row fila
            = m_entorno->consultar(u"SELECT Rendimientos, Retencion, ImporteIntegro FROM "_s + tabla).first();
        QCOMPARE((QStringList {textoDe(fila.value(u"Rendimientos"_s)), textoDe(fila.value(u"Retencion"_s)),
                               textoDe(fila.value(u"ImporteIntegro"_s))}),
                 esperado);
    }
}

void TestCertificadoB4::ajeno_columnasYLista()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B4> ventana = abrir<frmDatosImpreso_B4>("mnu_B4_Ajeno");
    QVERIFY(ventana);
    // The title names the kind of certificate, which shows that the menu entry led to the other
    // payer's window.
    QCOMPARE(ventana->windowTitle(), u"Nuevo impreso 'Certificado de retenciones a cuenta del I.R.P.F. (ajeno)'"_s);
    // The people through the real pick lists.
    QTest::mouseClick(ventana->img_Buscar.at(0), Qt::LeftButton);
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    // In this window the perceptor's button goes straight to the architects, with no dialog asking
    // for the kind, and the payer's button goes to the clients.
    QCOMPARE(lista->windowTitle(), u"Buscar arquitecto"_s);
    elegir(lista, u"K1"_s);
    QTest::mouseClick(ventana->img_Buscar.at(1), Qt::LeftButton);
    lista = frmBuscarSeleccionar::abierta(ventana);
    QCOMPARE(lista->windowTitle(), u"Buscar cliente"_s);
    elegir(lista, u"K1"_s);
    QCOMPARE(ventana->txt_Pagador->text(), u"Promociones del Sur SA"_s);
    // Each person's box, which a long name passes, holds the name whole in its tooltip.
    QCOMPARE(ventana->txt_Pagador->toolTip(), u"Promociones del Sur SA"_s);
    QCOMPARE(ventana->txt_Perceptor->toolTip(), u"Ana Pérez Gil"_s);
    const QString largo = u"Sociedad Cooperativa de Viviendas de Protección Oficial Nuestra Señora de la Asunción"_s;
    ventana->establecerPersona(ventanaCertificadoB4::Ranura::Pagador, 1, largo);
    // Calls the same hand-back a pick uses, since no choice from the lists in this test has a name
    // this long. Client 1 gets the real name back before printing.
    QCOMPARE(ventana->txt_Pagador->toolTip(), largo);
    ventana->establecerPersona(ventanaCertificadoB4::Ranura::Pagador, 1, u"Promociones del Sur SA"_s);
    ventana->txt_Ejercicio->setFocus();
    // Letters, hyphens and commas are dropped as they are typed, so "2a0-0,8" leaves the four
    // digits 2008.
    pulsarTeclas(ventana->txt_Ejercicio, u"2a0-0,8"_s);
    QCOMPARE(ventana->txt_Ejercicio->text(), u"2008"_s);
    // A number made only of blanks passes validation and is stored as an empty text. The checks
    // below tell that from the Null of a presentation date left empty.
    ventana->txt_NumJustificante->setText(u"   "_s);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());

    // The whole row is read because its columns have different sources: names and NIF from the
    // people, the year from the box, and the Nulls from data that is absent.
    const Row fila = m_entorno->consultar(u"SELECT * FROM datosB4"_s).first();
    QCOMPARE(fila.text(u"PERNOM"_s), u"Ana Pérez Gil"_s);
    QCOMPARE(fila.value(u"PERCOD"_s).toInt(), 1);
    QCOMPARE(fila.text(u"PERNIF"_s), u"12345678Z"_s);
    QCOMPARE(textoDe(fila.value(u"PERDOM"_s)), u"<Null>"_s);
    QCOMPARE(fila.text(u"PAGNOM"_s), u"Promociones del Sur SA"_s);
    QCOMPARE(textoDe(fila.value(u"PAGTEL"_s)), u"<Null>"_s);
    QCOMPARE(fila.text(u"AgenciaTributaria"_s), u"Toledo"_s);
    QCOMPARE(fila.text(u"Ejercicio"_s), u"2008"_s);
    QCOMPARE(textoDe(fila.value(u"FechaPresentacion"_s)), u"<Null>"_s);
    QCOMPARE(textoDe(fila.value(u"NumJustificante"_s)), QString());
    // The other payer's certificate records no perceptor kind. It is TipoCertificado, "A" here and
    // "P" for the practice's own, that marks which of the two it is.
    QCOMPARE(textoDe(fila.value(u"TipoPerceptor"_s)), u"<Null>"_s);
    QCOMPARE(fila.text(u"TipoCertificado"_s), u"A"_s);
    // The preview, the window closed, and the list of other payers' certificates holds the row.
    QCOMPARE(frmVisorCrystal::abierto(m_entorno->sesion)->windowTitle(),
             u"Certificado anual de retenciones a cuenta del I.R.P.F. (ajeno)"_s);
    // The window may be destroyed only when the event loop runs, so the check repeats until the
    // QPointer is null.
    QTRY_VERIFY(!ventana);
    // The maintenance list opened by abrir is still there and must already show the new row
    // without being reopened.
    auto* buscar = qobject_cast<frmBuscar*>(m_entorno->ventana(u"frmBuscar"_s));
    QVERIFY(buscar);
    QVERIFY(testsupport::posicionDeClave(buscar->modelo(), u"K"_s + fila.text(u"Clave"_s)) >= 0);
    QVERIFY(testsupport::triggerAction(&m_entorno->menu(), u"mnu_B4_Propio"_s));
    buscar = qobject_cast<frmBuscar*>(m_entorno->ventana(u"frmBuscar"_s));
    // The lookup gives -1 for a key that is not in the list: the own certificates' list must leave
    // out a row of type "A".
    QCOMPARE(testsupport::posicionDeClave(buscar->modelo(), u"K"_s + fila.text(u"Clave"_s)), -1);
}

void TestCertificadoB4::ajeno_tipoPerceptorGuardadoSeConserva_data()
{
    // Both ways of storing a reopened row are covered, because each writes datosB4 and either
    // could overwrite the kind.
    QTest::addColumn<bool>("imprimir"); // else saved by the closing question
    QTest::newRow("a save of the footer date") << false;
    QTest::newRow("a print") << true;
}

// The other payer's certificate never writes the perceptor's kind: a kind a row holds (from an
// earlier program, or a row that was the practice's own) stays.
void TestCertificadoB4::ajeno_tipoPerceptorGuardadoSeConserva()
{
    QFETCH(bool, imprimir);
    // The row is of type "A" and yet holds the kind "AR", which a certificate created in this
    // window would leave Null. Only a row inserted by hand gives that start.
    m_entorno->ejecutar(
        u"INSERT INTO datosB4 (Clave, PERCOD, PERNOM, PAGCOD, PAGNOM, Ejercicio, LUGAR, FECHA, TipoPerceptor, "
        "TipoCertificado) VALUES (9, 1, 'Ana Pérez Gil', 1, 'Promociones del Sur SA', '2008', 'Toledo', '2009', "
        "'AR', 'A')"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B4> ventana = abrir<frmDatosImpreso_B4>("mnu_B4_Ajeno", 9);
    QVERIFY(ventana);
    // Changing the date gives the window something to save. It makes the closing question appear,
    // and the new date read back proves that the row was really written.
    ventana->pieImpreso()->txt_Fecha->setText(u"1 de abril de 2009"_s);
    if (imprimir) {
        ventana->tlb_BotoneraImprimir_ButtonClick();
        QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    } else {
        // The answer is queued first, because the question appears while cerrarVentana is still
        // running.
        dialogos->expectMessage(Button::Yes, Pregunta);
        QVERIFY(procedimiento::cerrarVentana(ventana));
    }
    QVERIFY(dialogos->verifyAllConsumed());
    const Row fila = m_entorno->consultar(u"SELECT FECHA, TipoPerceptor FROM datosB4 WHERE Clave = 9"_s).first();
    QCOMPARE(fila.text(u"FECHA"_s), u"1 de abril de 2009"_s);
    QCOMPARE(fila.text(u"TipoPerceptor"_s), u"AR"_s);
    // No answer is queued for this close, since the print has already stored the change of date.
    if (imprimir)
        QVERIFY(procedimiento::cerrarVentana(ventana));
}

void TestCertificadoB4::propio_importes_data()
{
    QTest::addColumn<QStringList>("tecleado"); // income, withholding, integral ("" leaves it)
    // The boxes show amounts without thousands separators, such as "1000,00", while the stored
    // values are compared as textoDe writes them, "1.000,00". That is why the two columns differ.
    QTest::addColumn<QStringList>("enCajas");
    QTest::addColumn<QStringList>("guardado");
    // The decimal point typed in "150.5" is accepted and shown as a comma, and the integral amount
    // is filled in as 1000 - 150,50 = 849,50.
    QTest::newRow("integral computed") << QStringList {u"1000"_s, u"150.5"_s, QString()}
                                       << QStringList {u"1000,00"_s, u"150,50"_s, u"849,50"_s}
                                       << QStringList {u"1.000,00"_s, u"150,50"_s, u"849,50"_s};
    // 1000 - 150 would give 850,00, but an amount typed into the integral box is the one that
    // counts, even one as different as 0,50.
    QTest::newRow("integral typed keeps its value")
        << QStringList {u"1000"_s, u"150"_s, u",5"_s} << QStringList {u"1000,00"_s, u"150,00"_s, u"0,50"_s}
        << QStringList {u"1.000,00"_s, u"150,00"_s, u"0,50"_s};
    // A sign and a comma with no digit before them make a valid amount: "-,5" becomes -0,50. The
    // other two boxes stay empty and are stored as Null.
    QTest::newRow("negative integral typed")
        << QStringList {QString(), QString(), u"-,5"_s} << QStringList {QString(), QString(), u"-0,50"_s}
        << QStringList {u"<Null>"_s, u"<Null>"_s, u"-0,50"_s};
    // The computed amount may be negative: 100 - 250 = -150,00, and the certificate prints with no
    // message.
    QTest::newRow("withholding above income")
        << QStringList {u"100"_s, u"250"_s, QString()} << QStringList {u"100,00"_s, u"250,00"_s, u"-150,00"_s}
        << QStringList {u"100,00"_s, u"250,00"_s, u"-150,00"_s};
    QTest::newRow("all empty") << QStringList {QString(), QString(), QString()}
                               << QStringList {QString(), QString(), QString()}
                               << QStringList {u"<Null>"_s, u"<Null>"_s, u"<Null>"_s};
    // Eighteen digits are typed and the last four are not taken. The integral amount stays empty
    // because there is no withholding to subtract.
    QTest::newRow("fourteen keys at most") << QStringList {u"123456789012345678"_s, QString(), QString()}
                                           << QStringList {u"12345678901234,00"_s, QString(), QString()}
                                           << QStringList {u"12.345.678.901.234,00"_s, u"<Null>"_s, u"<Null>"_s};
    // "pegar:" pastes the rest: the limit is the same as for typing, and a paste past it is refused
    // whole, never cut to another amount.
    QTest::newRow("fourteen pasted") << QStringList {u"pegar:12345678901234"_s, u"pegar:12,5"_s, QString()}
                                     << QStringList {u"12345678901234,00"_s, u"12,50"_s, u"12345678901221,50"_s}
                                     << QStringList {u"12.345.678.901.234,00"_s, u"12,50"_s,
                                                     u"12.345.678.901.221,50"_s};
    // With both pastes refused the boxes keep what they had, nothing, so no integral amount is
    // computed either.
    QTest::newRow("twenty-eight pasted: refused")
        << QStringList {u"pegar:1234567890123456789012345678"_s, u"pegar:1234567890123456789012345678"_s, QString()}
        << QStringList {QString(), QString(), QString()} << QStringList {u"<Null>"_s, u"<Null>"_s, u"<Null>"_s};
}

void TestCertificadoB4::propio_importes()
{
    QFETCH(QStringList, tecleado);
    QFETCH(QStringList, enCajas);
    QFETCH(QStringList, guardado);
    ScopedDialogs dialogos;
    frmDatosImpreso_B4_Propio* ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio");
    QVERIFY(ventana);
    rellenar(ventana, u"3"_s, u"1"_s);
    // Technical architect 3 only serves to pass the check for a perceptor; the amounts do not
    // depend on who it is.
    ventana->establecerPerceptor({TipoPersona::Aparejador, 3}, u"Perceptor 3"_s);
    // The order must match that of the three texts in each data column, as the loop pairs them by
    // index.
    const std::array<QLineEdit*, 3> cajas {ventana->txt_Rendimientos, ventana->txt_Retencion,
                                           ventana->txt_ImporteIntegro};
    for (std::size_t i = 0; i < cajas.size(); ++i) {
        if (tecleado.at(qsizetype(i)).isEmpty())
            continue;
        cajas.at(i)->setFocus();
        // By the time the integral box is reached it may hold a computed amount. Selecting it all
        // makes the new text replace it: ",5" must give 0,50 and not be added to 850,00.
        cajas.at(i)->selectAll();
        const QString& entrada = tecleado.at(qsizetype(i));
        // "pegar:" is six characters long, so mid(6) leaves just the text to paste. It goes
        // through the application's clipboard and replaces what was there.
        if (entrada.startsWith(u"pegar:"_s)) {
            QGuiApplication::clipboard()->setText(entrada.mid(6));
            cajas.at(i)->paste();
        } else {
            pulsarTeclas(cajas.at(i), entrada);
        }
        // Leaving each box, as a user does, lets its text be formatted and the integral amount be
        // computed before the next box is filled.
        ventana->txt_NumJustificante->setFocus();
    }
    QCOMPARE((QStringList {cajas[0]->text(), cajas[1]->text(), cajas[2]->text()}), enCajas);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    const Row fila = m_entorno->consultar(u"SELECT * FROM datosB4"_s).first();
    QCOMPARE((QStringList {textoDe(fila.value(u"Rendimientos"_s)), textoDe(fila.value(u"Retencion"_s)),
                           textoDe(fila.value(u"ImporteIntegro"_s))}),
             guardado);
}

void TestCertificadoB4::propio_tipoPorElDialogo_data()
{
    // Values from 0 to 3 choose that radio button, -1 accepts the dialog without touching it and
    // -2 closes it with its own close button.
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("clave"); // row chosen; empty: the pick list is closed unchosen
    QTest::addColumn<QStringList>("esperado"); // code, name, kind
    // The dialog starts with the architect option checked, so accepting it as it stands opens the
    // architects' list.
    QTest::newRow("untouched gives an architect")
        << -1 << u"Buscar arquitecto"_s << u"K2"_s << QStringList {u"2"_s, u"Luis Mora"_s, u"AR"_s};
    QTest::newRow("technical architect") << 1 << u"Buscar arquitecto técnico"_s << u"K3"_s
                                         << QStringList {u"3"_s, u"Eva Sanz"_s, u"AT"_s};
    QTest::newRow("contractor") << 2 << u"Buscar constructor"_s << u"K5"_s
                                << QStringList {u"5"_s, u"Obras Sur"_s, u"CO"_s};
    // Client 1 shares its code with architect 1: the kind tells them apart.
    QTest::newRow("client") << 3 << u"Buscar cliente"_s << u"K1"_s
                            << QStringList {u"1"_s, u"Promociones del Sur SA"_s, u"CL"_s};
    // The client option is accepted, but that alone must not turn the stored architect into a
    // client: the kind changes only together with the person.
    QTest::newRow("pick list closed unchosen keeps the perceptor")
        << 3 << u"Buscar cliente"_s << QString() << QStringList {u"1"_s, u"Ana Pérez Gil"_s, u"AR"_s};
    QTest::newRow("dialog cancelled keeps the perceptor")
        << -2 << QString() << QString() << QStringList {u"1"_s, u"Ana Pérez Gil"_s, u"AR"_s};
}

void TestCertificadoB4::propio_tipoPorElDialogo()
{
    QFETCH(int, opcion);
    QFETCH(QString, titulo);
    QFETCH(QString, clave);
    QFETCH(QStringList, esperado);
    // The certificate starts with architect 1 as its perceptor, so a pick, a list closed without a
    // choice and a cancelled dialog can be told apart by what remains.
    m_entorno->ejecutar(
        u"INSERT INTO datosB4 (Clave, PERCOD, PERNOM, PAGCOD, PAGNOM, Ejercicio, LUGAR, FECHA, TipoPerceptor, "
        "TipoCertificado) VALUES (8, 1, 'Ana Pérez Gil', 2, 'Luis Mora', '2008', 'Toledo', '2009', 'AR', 'P')"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B4_Propio> ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio", 8);
    QVERIFY(ventana);
    QCOMPARE(tipoPerceptor(*ventana), u"AR"_s);
    QTest::mouseClick(ventana->img_Buscar.at(0), Qt::LeftButton);
    auto* dialogo = qobject_cast<DialogoTipo*>(m_entorno->ventana(u"frmSeleccionarTipoPerceptor"_s));
    QVERIFY(dialogo);
    // The row with opcion -1 depends on this initial choice.
    QVERIFY(dialogo->findChild<QRadioButton*>(u"opt_Perceptor_0"_s)->isChecked());
    if (opcion == -2) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cmd_Cerrar"_s), Qt::LeftButton);
        // Cancelling the kind must not lead on to a pick list.
        QVERIFY(!frmBuscarSeleccionar::abierta(ventana));
    } else {
        if (opcion >= 0)
            dialogo->findChild<QRadioButton*>(u"opt_Perceptor_%1"_s.arg(opcion))->setChecked(true);
        QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cmd_Seleccionar"_s), Qt::LeftButton);
        frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
        QVERIFY(lista);
        QCOMPARE(lista->windowTitle(), titulo);
        // The origin tells the list who is waiting for the person, and this one belongs to the own
        // certificate's perceptor.
        QCOMPARE(lista->Origen, std::optional(OrigenSeleccion::ImpresoB4PropioPerceptor));
        // Nothing written before a person is handed back.
        QCOMPARE(tipoPerceptor(*ventana), u"AR"_s);
        if (clave.isEmpty())
            QVERIFY(procedimiento::cerrarVentana(lista));
        else
            elegir(lista, clave);
    }
    // The dialog has to be gone on every path, including the one where it was cancelled. The wait
    // allows for a deletion left to the event loop.
    QTRY_VERIFY(!m_entorno->ventana(u"frmSeleccionarTipoPerceptor"_s));
    // Code, name and kind are compared together, because a change to only one of them would
    // describe a person who does not exist.
    QCOMPARE((QStringList {codigoPerceptor(*ventana), ventana->txt_Perceptor->text(), tipoPerceptor(*ventana)}),
             esperado);
    // What is stored is the person the window shows.
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // The row is looked up by its key: printing a reopened certificate updates row 8, and the
    // update must hold the same three values as the window.
    const Row fila
        = m_entorno->consultar(u"SELECT PERCOD, PERNOM, TipoPerceptor FROM datosB4 WHERE Clave = 8"_s).first();
    QCOMPARE((QStringList {fila.text(u"PERCOD"_s), fila.text(u"PERNOM"_s), fila.text(u"TipoPerceptor"_s)}), esperado);
    procedimiento::cerrarVentana(ventana);
}

void TestCertificadoB4::propio_mismoCodigoOtroTipo_data()
{
    QTest::addColumn<QString>("guardado"); // the kind stored with the certificate
    QTest::addColumn<int>("opcion"); // the kind chosen in the dialog
    QTest::addColumn<QString>("elegido");
    // Clients and the people of OTROS are numbered apart: each of the other three kinds can share a
    // code, and a name, with a client.
    const struct
    {
        const char* siglas;
        int opcion;
        const char* nombre;
    } otros[] = {{"AR", 0, "architect"}, {"AT", 1, "technical architect"}, {"CO", 2, "contractor"}};
    // Each entry gives two rows, six in all. "AT", for example, gives a stored client replaced by
    // option 1 and a stored technical architect replaced by option 3. addRow formats its name as
    // printf does, which is why nombre is a char pointer.
    for (const auto& otro : otros) {
        QTest::addRow("client, then the %s of its code", otro.nombre)
            << u"CL"_s << otro.opcion << QString::fromLatin1(otro.siglas);
        QTest::addRow("%s, then the client of its code", otro.nombre)
            << QString::fromLatin1(otro.siglas) << 3 << u"CL"_s;
    }
}

// A client and another person share code 40 and the name "Eva Pons", not the NIF. The certificate
// stored with one of them, reopened, and the other picked through the dialog and the pick list:
// the print stores the kind and the NIF of the person picked.
void TestCertificadoB4::propio_mismoCodigoOtroTipo()
{
    // One of guardado and elegido is "CL" in every row, and otro takes the one that is not. Stored
    // "CL" and chosen "AT" make otro "AT", so the person put in OTROS gets the category ARQUITECTO
    // TECNICO.
    QFETCH(QString, guardado);
    QFETCH(int, opcion);
    QFETCH(QString, elegido);
    const QString otro = guardado == u"CL"_s ? elegido : guardado;
    const QString categoria = otro == u"AR"_s ? u"ARQUITECTO"_s
        : otro == u"AT"_s                     ? u"ARQUITECTO TECNICO"_s
                                              : u"CONSTRUCTOR"_s;
    // The two NIFs differ only in their last letter, O for the person in OTROS and C for the
    // client. That letter later shows which table the printed data came from.
    m_entorno->ejecutar(
        u"INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF) VALUES (40, '%1', 0, 'Eva', 'Pons', "
        "'40000000O');"
        "INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF) VALUES (40, 'Eva', 'Pons', '40000000C');"
        "INSERT INTO datosB4 (Clave, PERCOD, PERNOM, PAGCOD, PAGNOM, Ejercicio, LUGAR, FECHA, TipoPerceptor, "
        "TipoCertificado) VALUES (9, 40, 'Eva Pons', 2, 'Luis Mora', '2008', 'Toledo', '2009', '%2', 'P')"_s.arg(
            categoria, guardado));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B4_Propio> ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio", 9);
    QVERIFY(ventana);
    elegir(listaDelTipo(ventana, opcion), u"K40"_s);
    QTRY_VERIFY(!frmBuscarSeleccionar::abierta(ventana));
    // The name is the same before and after the pick, so it proves nothing about who was chosen.
    // The kind checked next does.
    QCOMPARE(ventana->txt_Perceptor->text(), u"Eva Pons"_s);
    QCOMPARE(tipoPerceptor(*ventana), elegido);

    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // Choosing a client must bring the NIF ending in C, and choosing one of the other three kinds
    // the one ending in O.
    const QString nif = elegido == u"CL"_s ? u"40000000C"_s : u"40000000O"_s;
    const Row fila
        = m_entorno->consultar(u"SELECT PERCOD, PERNIF, TipoPerceptor FROM datosB4 WHERE Clave = 9"_s).first();
    QCOMPARE((QStringList {fila.text(u"PERCOD"_s), fila.text(u"PERNIF"_s), fila.text(u"TipoPerceptor"_s)}),
             (QStringList {u"40"_s, nif, elegido}));
    // The printout's data must name the same person as the stored row, so the NIF is checked in B4
    // as well.
    QCOMPARE(m_entorno->consultar(u"SELECT PERNIF FROM B4"_s).first().text(u"PERNIF"_s), nif);
    procedimiento::cerrarVentana(ventana);
}

void TestCertificadoB4::propio_perceptorNuevo_data()
{
    // Differs from siglas in every row, so a kind that was merely left unchanged cannot pass for
    // the new one.
    QTest::addColumn<QString>("guardado"); // the perceptor's kind stored with the certificate
    QTest::addColumn<int>("opcion"); // the kind chosen in the dialog
    QTest::addColumn<QString>("siglas");
    QTest::addColumn<QString>("ventanaPersona");
    QTest::addColumn<QString>("alta"); // the person window's message on saving
    QTest::addColumn<QString>("tabla");
    // The stored perceptor is of another kind, and the new client's code is technical architect
    // 3's: the certificate takes the kind and the code of the person just saved.
    QTest::newRow("architect") << u"CL"_s << 0 << u"AR"_s << u"frmArquitecto"_s
                               << u"Arquitecto dado de alta correctamente"_s << u"OTROS"_s;
    QTest::newRow("technical architect") << u"AR"_s << 1 << u"AT"_s << u"frmAparejador"_s
                                         << u"Arquitecto técnico dado de alta correctamente"_s << u"OTROS"_s;
    QTest::newRow("contractor") << u"CL"_s << 2 << u"CO"_s << u"frmContratista"_s
                                << u"Contratista dado de alta correctamente"_s << u"OTROS"_s;
    // Clients are saved in CLIENTES and the other three kinds in OTROS, so tabla says where to
    // look for the new row.
    QTest::newRow("client") << u"AR"_s << 3 << u"CL"_s << u"frmCliente"_s << u"Cliente dado de alta correctamente"_s
                            << u"CLIENTES"_s;
}

// A perceptor created from the pick list the perceptor-type dialog opened: the kind chosen, the
// pick list's New button, the person window filled in and saved. The certificate shows the new
// person, and its print stores that person's kind, code and NIF.
void TestCertificadoB4::propio_perceptorNuevo()
{
    QFETCH(QString, guardado);
    QFETCH(int, opcion);
    QFETCH(QString, siglas);
    QFETCH(QString, ventanaPersona);
    QFETCH(QString, alta);
    QFETCH(QString, tabla);
    // The suite itself integrates only the fee forms. This test also opens the windows where
    // people are created, so it adds their integration before opening anything.
    integrarProfesionales(m_entorno->menu());
    m_entorno->ejecutar(
        u"INSERT INTO datosB4 (Clave, PERCOD, PERNOM, PAGCOD, PAGNOM, Ejercicio, LUGAR, FECHA, TipoPerceptor, "
        "TipoCertificado) VALUES (8, 1, 'Anterior', 2, 'Luis Mora', '2008', 'Toledo', '2009', '%1', 'P')"_s.arg(
            guardado));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B4_Propio> ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio", 8);
    QVERIFY(ventana);
    frmBuscarSeleccionar* lista = listaDelTipo(ventana, opcion);
    QVERIFY(lista);
    QTest::mouseClick(lista->cmd_Nuevo, Qt::LeftButton);
    // Asking for a new person closes the pick list. The certificate now waits for the person
    // window, not for a selection.
    QTRY_VERIFY(!frmBuscarSeleccionar::abierta(ventana));

    QWidget* persona = m_entorno->ventana(ventanaPersona);
    QVERIFY(persona);
    // Types into a box found by its object name. QVERIFY2 inside the lambda leaves only the
    // lambda, so a missing box marks the test as failed while the lines after the call still run.
    const auto teclear = [persona](const QString& caja, const QString& texto) {
        auto* control = persona->findChild<QLineEdit*>(caja);
        QVERIFY2(control, qPrintable(caja));
        control->setFocus();
        QTest::keyClicks(control, texto);
    };
    // Not every kind of person has this box, so it is filled only where the window has one.
    if (auto* numero = persona->findChild<QLineEdit*>(u"txt_NumColegiado"_s))
        teclear(numero->objectName(), u"777"_s);
    teclear(u"txt_Nombre"_s, u"Rosa"_s);
    teclear(u"txt_Apellidos"_s, u"Nieto Sanz"_s);
    teclear(u"txt_NIF"_s, u"77777777B"_s);
    dialogos->expectMessage(Button::Ok, alta);
    QTest::mouseClick(persona->findChild<QPushButton*>(u"cmd_Guardar"_s), Qt::LeftButton);
    // The person window closes itself once the save has been confirmed.
    QTRY_VERIFY(!m_entorno->ventana(ventanaPersona));
    QVERIFY(dialogos->verifyAllConsumed());
    // The program assigns the new person's code, so the test finds it through the NIF it typed.
    // Exactly one row proves that the person was saved once.
    const Rows nuevas = m_entorno->consultar(u"SELECT Codigo_Cli FROM %1 WHERE NIF = '77777777B'"_s.arg(tabla));
    QCOMPARE(nuevas.size(), 1);
    const QString codigo = nuevas.first().text(u"Codigo_Cli"_s);

    QVERIFY(ventana);
    // The certificate takes the new person when the window is saved, with no further pick: the
    // stored "Anterior" must be gone and the kind must be the one chosen in the dialog.
    QCOMPARE((QStringList {codigoPerceptor(*ventana), ventana->txt_Perceptor->text(), tipoPerceptor(*ventana)}),
             (QStringList {codigo, u"Rosa Nieto Sanz"_s, siglas}));
    ventana->pieImpreso()->txt_Lugar->setText(u"Toledo"_s);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    const QStringList esperado {codigo, u"Rosa Nieto Sanz"_s, u"77777777B"_s};
    const Row fila
        = m_entorno->consultar(u"SELECT PERCOD, PERNOM, PERNIF, TipoPerceptor FROM datosB4 WHERE Clave = 8"_s).first();
    QCOMPARE((QStringList {fila.text(u"PERCOD"_s), fila.text(u"PERNOM"_s), fila.text(u"PERNIF"_s)}), esperado);
    QCOMPARE(fila.text(u"TipoPerceptor"_s), siglas);
    // The printout's data must hold the new person too, with a NIF that the certificate window was
    // never given directly.
    const Row impresion = m_entorno->consultar(u"SELECT PERCOD, PERNOM, PERNIF FROM B4"_s).first();
    QCOMPARE((QStringList {impresion.text(u"PERCOD"_s), impresion.text(u"PERNOM"_s), impresion.text(u"PERNIF"_s)}),
             esperado);
    procedimiento::cerrarVentana(ventana);
}

void TestCertificadoB4::propio_columnasYReapertura()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B4_Propio> ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio");
    QVERIFY(ventana);
    // Code 1 is also architect 1, so the kind given next decides whose data is stored: the
    // client's name and NIF are expected below. Payer 2 comes out as Luis Mora, an architect,
    // because the practice is the payer here.
    rellenar(ventana, u"1"_s, u"2"_s);
    ventana->establecerPerceptor({TipoPersona::Cliente, 1}, u"Perceptor 1"_s);
    ventana->msk_FechaPresentacion->setFocus();
    // Only the digits are typed and the mask supplies the separators: "31012009" is stored as
    // 31/01/2009.
    pulsarTeclas(ventana->msk_FechaPresentacion, u"31012009"_s);
    // The blanks around the number are removed when it is stored, leaving "J-1".
    ventana->txt_NumJustificante->setText(u" J-1 "_s);
    ventana->txt_Rendimientos->setText(u"1234,5"_s);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    const Row fila = m_entorno->consultar(u"SELECT * FROM datosB4"_s).first();
    QCOMPARE(fila.text(u"PERNOM"_s), u"Promociones del Sur SA"_s);
    QCOMPARE(fila.text(u"PERNIF"_s), u"B45000000"_s);
    QCOMPARE(fila.text(u"PAGNOM"_s), u"Luis Mora"_s);
    QCOMPARE(fila.text(u"FechaPresentacion"_s), u"31/01/2009"_s);
    QCOMPARE(fila.text(u"NumJustificante"_s), u"J-1"_s);
    QCOMPARE(fila.text(u"Rendimientos"_s), u"1.234,50"_s);
    QCOMPARE(fila.text(u"TipoPerceptor"_s), u"CL"_s);
    QCOMPARE(fila.text(u"TipoCertificado"_s), u"P"_s);
    const Row impresion = m_entorno->consultar(u"SELECT * FROM B4"_s).first();
    QCOMPARE(impresion.text(u"PERNOM"_s), u"Promociones del Sur SA"_s);
    QCOMPARE(impresion.text(u"Rendimientos"_s), u"1.234,50"_s);
    QTRY_VERIFY(!ventana);

    // Reopened: the stored texts, no change found; a printed reopening asks nothing.
    ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio", fila.value(u"Clave"_s).toInt());
    QVERIFY(ventana);
    // A reopened amount shows its thousands separator, unlike one just typed. The comparison with
    // the stored row must not take that for a change.
    QCOMPARE(ventana->txt_Rendimientos->text(), u"1.234,50"_s);
    QCOMPARE(ventana->msk_FechaPresentacion->maskedText(), u"31/01/2009"_s);
    QCOMPARE(tipoPerceptor(*ventana), u"CL"_s);
    // False means there is nothing to save. No answer is queued, so no question is expected.
    QVERIFY(!ventana->PreguntarGuardarCambios());
    // A change of kind alone is no change.
    const QString perceptor = ventana->txt_Perceptor->text();
    // Code and name stay the same and only the kind goes from client to architect. The window
    // takes the new kind but still has nothing to ask about.
    ventana->establecerPerceptor({TipoPersona::Arquitecto, 1}, perceptor);
    QCOMPARE(tipoPerceptor(*ventana), u"AR"_s);
    QVERIFY(!ventana->PreguntarGuardarCambios());
    // The client is put back before printing, so the row is not rewritten with architect 1's data.
    ventana->establecerPerceptor({TipoPersona::Cliente, 1}, perceptor);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestCertificadoB4::validacion_data()
{
    QTest::addColumn<QString>("cambio");
    // The expected message is compared exactly, and foco names the control that must have the
    // focus once the message has been closed.
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    // With both people missing only the perceptor is asked for: the checks stop at the first one
    // that fails.
    QTest::newRow("no perceptor nor payer")
        << u"personas"_s << u"Por favor, seleccione un perceptor"_s << u"txt_Perceptor"_s;
    QTest::newRow("no payer") << u"pagador"_s << u"Por favor, seleccione un pagador"_s << u"txt_Pagador"_s;
    QTest::newRow("no year") << u"ejercicio"_s << u"Por favor, proporcione el año del ejercicio"_s
                             << u"txt_Ejercicio"_s;
    QTest::newRow("date half typed") << u"fecha"_s << u"El año ha de estar comprendido entre 1950 y 2100"_s
                                     << u"msk_FechaPresentacion"_s;
    QTest::newRow("amount no number") << u"importe"_s
                                      << u"Formato numérico no válido.\r\nPor favor, revise el valor proporcionado"_s
                                      << u"txt_Retencion"_s;
    QTest::newRow("no place") << u"lugar"_s << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
                              << u"txt_Lugar"_s;
}

void TestCertificadoB4::validacion()
{
    QFETCH(QString, cambio);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    frmDatosImpreso_B4_Propio* ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio");
    QVERIFY(ventana);
    // The certificate is first made complete and then one thing is spoilt, so the message can only
    // come from that one.
    rellenar(ventana, u"3"_s, u"1"_s);
    ventana->establecerPerceptor({TipoPersona::Aparejador, 3}, u"Perceptor 3"_s);
    if (cambio == u"personas"_s) {
        QTest::mouseClick(ventana->img_Borrar.at(0), Qt::LeftButton);
        QTest::mouseClick(ventana->img_Borrar.at(1), Qt::LeftButton);
        // Clearing the perceptor must remove its kind as well as its code and name. A kind left
        // behind would be attached to whoever came next.
        QCOMPARE(tipoPerceptor(*ventana), QString());
    } else if (cambio == u"pagador"_s) {
        QTest::mouseClick(ventana->img_Borrar.at(1), Qt::LeftButton);
    } else if (cambio == u"ejercicio"_s) {
        ventana->txt_Ejercicio->clear();
    } else if (cambio == u"fecha"_s) {
        ventana->msk_FechaPresentacion->setFocus();
        // Only day and month are typed. The missing year is what the message about 1950 to 2100
        // refers to.
        pulsarTeclas(ventana->msk_FechaPresentacion, u"3101"_s);
    } else if (cambio == u"importe"_s) {
        ventana->txt_Retencion->setFocus();
        // Each of these keys is allowed in an amount, but together they are no number. Leaving the
        // box must keep the text as typed, so the user can correct it when the print refuses it.
        pulsarTeclas(ventana->txt_Retencion, u"1-2"_s);
        ventana->pieImpreso()->txt_Lugar->setFocus();
        QCOMPARE(ventana->txt_Retencion->text(), u"1-2"_s);
    } else {
        // Any value of cambio not named above ends here, so a new data row needs its own branch or
        // it will test the missing place.
        ventana->pieImpreso()->txt_Lugar->clear();
    }
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().text, mensaje);
    // The user must be left in the box that needs correcting, so the focus is checked after the
    // message and not before it.
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    // A refused print stores nothing, not even the parts that were valid.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosB4"_s).size(), 0);
    // The filled window still has unsaved data, so closing it asks the question, and the answer No
    // discards it.
    dialogos->expectMessage(Button::No, Pregunta);
    procedimiento::cerrarVentana(ventana);
}

void TestCertificadoB4::falloEnLaImpresion_noGuardaNada()
{
    // The trigger makes SQLite refuse each insert into B4. The row put in before it shows whether
    // a failed print leaves the earlier contents in place.
    m_entorno->ejecutar(u"INSERT INTO B4 (PERNOM) VALUES ('Anterior');"
                        "CREATE TRIGGER rechazo BEFORE INSERT ON B4 BEGIN SELECT RAISE(ABORT, 'no'); END;"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B4> ventana = abrir<frmDatosImpreso_B4>("mnu_B4_Ajeno");
    QVERIFY(ventana);
    rellenar(ventana, u"1"_s, u"1"_s);
    // A failure shows two messages, first the name of the procedure that failed and then the
    // general text, and they are expected in that order.
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosTemporal"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // The trigger acts only on B4, yet datosB4 must stay empty too: the stored certificate and the
    // printout's data are kept both or neither.
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosB4"_s).size(), 0);
    QCOMPARE(m_entorno->consultar(u"SELECT PERNOM FROM B4"_s).first().text(u"PERNOM"_s), u"Anterior"_s);
    // The window has to survive the failure with its contents, so that the user can try again.
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_Ejercicio->text(), u"2008"_s);

    // "Sí" on closing stores the history row alone; a failure there keeps the window open.
    m_entorno->ejecutar(u"CREATE TRIGGER rechazo2 BEFORE INSERT ON datosB4 BEGIN SELECT RAISE(ABORT, 'no'); END;"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosHistorico"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    // False means the window refused to close. If it closed after a failed save, the user's data
    // would be lost.
    QVERIFY(!procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(ventana);
    QCOMPARE(m_entorno->consultar(u"SELECT * FROM datosB4"_s).size(), 0);
    m_entorno->ejecutar(u"DROP TRIGGER rechazo2"_s);
    // Answering No stores nothing, so this time the window closes.
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

void TestCertificadoB4::edicionDePersonas_data()
{
    QTest::addColumn<QString>("persona");
    QTest::addColumn<QList<int>>("reescritas"); // rows whose copies are rewritten
    // Rows: 1 "A" perceptor 1 payer 1; 2 "P" kind AR perceptor 1; 3 "P" kind CL perceptor 1;
    // 4 "P" payer 1 (an architect); 5 "A" perceptor 2 payer 2.
    QTest::newRow("architect 1") << u"arquitecto"_s << QList<int> {1, 2};
    // Row 4 also has payer 1, but in a "P" certificate that payer is an architect, so client 1's
    // new name must not reach it.
    QTest::newRow("client 1") << u"cliente"_s << QList<int> {1};
}

void TestCertificadoB4::edicionDePersonas()
{
    QFETCH(QString, persona);
    QFETCH(QList<int>, reescritas);
    // The names are left out and so are Null at the start: a row with "Nuevo Nombre" afterwards
    // can only have been rewritten.
    m_entorno->ejecutar(u"INSERT INTO datosB4 (Clave, PERCOD, PAGCOD, TipoPerceptor, TipoCertificado) VALUES "
                        "(1, 1, 1, NULL, 'A'), (2, 1, 2, 'AR', 'P'), (3, 1, 2, 'CL', 'P'), (4, 3, 1, 'AT', 'P'),"
                        "(5, 2, 2, NULL, 'A')"_s);
    datosProfesionales::DatosPersona datos;
    datos.nombre = u"Nuevo"_s;
    datos.apellidos = u"Nombre"_s;
    // The functions under test take a connection, so the test opens its own on the same database
    // file and closes it before reading the results.
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    if (persona == u"arquitecto"_s)
        copiasEnImpresos::ActualizarDatosArquitecto_DatosB4(*copiasEnImpresos::requeridas(m_entorno->sesion.partes()),
                                                            conexion, 1, datos);
    else
        copiasEnImpresos::ActualizarDatosCliente_DatosB4(*copiasEnImpresos::requeridas(m_entorno->sesion.partes()),
                                                         conexion, 1, datos);
    conexion.close();
    // Only one copied name is watched in each case, the perceptor's for the architect and the
    // payer's for the client.
    const QString columna = persona == u"arquitecto"_s ? u"PERNOM"_s : u"PAGNOM"_s;
    // The order matters, because the list of keys is compared with reescritas position by
    // position.
    const Rows filas = m_entorno->consultar(u"SELECT Clave, %1 AS Nombre FROM datosB4 ORDER BY Clave"_s.arg(columna));
    QList<int> obtenidas;
    for (const Row& fila : filas) {
        if (fila.text(u"Nombre"_s) == u"Nuevo Nombre"_s)
            obtenidas.append(fila.value(u"Clave"_s).toInt());
    }
    QCOMPARE(obtenidas, reescritas);
}

void TestCertificadoB4::paginas_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("other payer") << u"mnu_B4_Ajeno"_s << u"b4_ajeno.txt"_s;
    QTest::newRow("own") << u"mnu_B4_Propio"_s << u"b4_propio.txt"_s;
    // An empty menu stands for the blank form, which has no window to open.
    QTest::newRow("blank") << QString() << u"b4_blanco.txt"_s;
}

void TestCertificadoB4::paginas()
{
    QFETCH(QString, menu);
    QFETCH(QString, referencia);
    ScopedDialogs dialogos;
    if (menu.isEmpty()) {
        // Prints the form without data and without a certificate window. The preview it leaves is
        // then read like the others.
        QVERIFY(informeImpreso::imprimirEnBlanco(
            m_entorno->sesion, *RegistroImpresos::requerido(m_entorno->sesion.partes()), &m_entorno->menu(), {u"B4"_s},
            u"crImpresoB4"_s, u"B4"_s, u"Certificado anual de retenciones a cuenta del I.R.P.F."_s));
    } else if (menu == u"mnu_B4_Ajeno"_s) {
        frmDatosImpreso_B4* ventana = abrir<frmDatosImpreso_B4>("mnu_B4_Ajeno");
        QVERIFY(ventana);
        rellenar(ventana, u"1"_s, u"1"_s);
        // A fixed date keeps the page equal to the stored reference whatever day the test runs.
        ventana->pieImpreso()->txt_Fecha->setText(u"31 de enero de 2009"_s);
        ventana->tlb_BotoneraImprimir_ButtonClick();
    } else {
        frmDatosImpreso_B4_Propio* ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio");
        QVERIFY(ventana);
        // Contractor 5 is paid by architect 2, and rellenarPropio writes the amounts, since no
        // invoices are added up for the practice's own certificate.
        rellenarPropio(ventana, {TipoPersona::Contratista, 5}, u"2"_s);
        ventana->tlb_BotoneraImprimir_ButtonClick();
    }
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    // The page is compared as a text dump of its model, so the result does not depend on how the
    // screen draws it.
    compararConReferencia(referencia, frmVisorCrystal::abierto(m_entorno->sesion)->pageModel().dump());
}

void TestCertificadoB4::mismoDia_nombresDistintos_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("other payer: by its payer")
        << u"mnu_B4_Ajeno"_s
        << QStringList {
               u"Certificado anual de retenciones a cuenta del I.R.P.F. (ajeno) Pagador 1 2008 31 de enero de 2009"_s,
               u"Certificado anual de retenciones a cuenta del I.R.P.F. (ajeno) Pagador 2 2008 31 de enero de 2009"_s};
    // The payer is the same both times and the perceptor changes, so the name has to carry the
    // perceptor. For the other payer's certificate it is the reverse.
    QTest::newRow("own: by its perceptor")
        << u"mnu_B4_Propio"_s
        << QStringList {
               u"Certificado anual de retenciones a cuenta del I.R.P.F. (propio) Perceptor 5 2008 31 de enero de 2009"_s,
               u"Certificado anual de retenciones a cuenta del I.R.P.F. (propio) Perceptor 3 2008 31 de enero de 2009"_s};
}

// Two certificates of one kind printed the same day propose two names: each says whose it is and
// its year, with the whole date.
void TestCertificadoB4::mismoDia_nombresDistintos()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, esperados);
    QStringList nombres;
    // Each turn opens, prints and reads one preview. The name is taken before the next turn, when
    // abierto has to give the newer preview.
    for (int vez = 0; vez < 2; ++vez) {
        ScopedDialogs dialogos;
        if (menu == u"mnu_B4_Ajeno"_s) {
            frmDatosImpreso_B4* ventana = abrir<frmDatosImpreso_B4>("mnu_B4_Ajeno");
            QVERIFY(ventana);
            // The turns 0 and 1 give payers 1 and 2 for the same perceptor.
            rellenar(ventana, u"1"_s, QString::number(vez + 1));
            ventana->pieImpreso()->txt_Fecha->setText(u"31 de enero de 2009"_s);
            ventana->tlb_BotoneraImprimir_ButtonClick();
        } else {
            frmDatosImpreso_B4_Propio* ventana = abrir<frmDatosImpreso_B4_Propio>("mnu_B4_Propio");
            QVERIFY(ventana);
            rellenarPropio(ventana,
                           vez == 0 ? ReferenciaPersona {TipoPersona::Contratista, 5}
                                    : ReferenciaPersona {TipoPersona::Aparejador, 3},
                           u"1"_s);
            ventana->tlb_BotoneraImprimir_ButtonClick();
        }
        QVERIFY(dialogos->verifyAllConsumed());
        frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
        QVERIFY(vista);
        nombres.append(vista->documentName());
    }
    // Both the texts and their order count: the first name expected is that of the first
    // certificate printed.
    QCOMPARE(nombres, esperados);
}

// Provides main and runs the suite. The class is declared in a .cpp, so the moc output has to be
// included after it for its meta-object to be compiled.
QTEST_MAIN(TestCertificadoB4)
#include "tst_certificadoB4.moc"
