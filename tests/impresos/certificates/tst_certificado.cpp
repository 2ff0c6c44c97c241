/*
 * Drives the certificate window as a user would, from choosing the architect to the printed pages,
 * and checks the two tables behind it. datosCERTIFICADO keeps the history of certificates, while
 * CERTIFICADO holds the row that is printed, with the architect's data copied in. Tests open the
 * window new or on a row stored by guardado(), fill it, print or close it, then read both tables
 * and the viewer. Expected dialogs are queued before the action that raises them, and
 * verifyAllConsumed() checks that they came. Row counts assume that both tables start out empty.
 */
#include "base/sesion.h"
#include "impresos/certificates/datosCertificado.h"
#include "impresos/certificates/frmDatosImpreso_Certificado.h"
#include "impresos/common/cajaTextoLimitada.h"
#include "informes/modInformes.h"
#include "lists/frmBuscar.h"
#include "tests/impresos/certificates/ayudasCertificados.h"
#include "tests/support/clavesLista.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"
#include "tests/support/volcado.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Ventana finds a window that is already open; Formulario is the name under which the window and
// its list are opened.
const QString Ventana = u"frmDatosImpreso_Certificado"_s;
const QString Formulario = u"Certificado"_s;
const QString SinArquitecto = u"No se han podido cargar los datos del arquitecto emisor del certificado"_s;

} // namespace

// Qt Test runs the private slots as tests and uses each slot ending in _data to supply the rows of
// its namesake. The helpers sit under plain private, so they are not run as tests.
class TestCertificado : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    // The function itself is passed, not its result, so the base class decides when the options
    // are built.
    TestCertificado()
        : SuiteConPrograma(opcionesCertificados)
    { }

private slots:
    void direccion_data();
    void direccion();

    void nuevo_eligeArquitectoImprimeYReabreLaLista();
    void guardado_muestraElNombreActualYReimprime();
    void guardado_arquitectoBorrado();
    void validacion_data();
    void validacion();
    void borrarArquitecto_dejaTextoYPie();
    void texto_limite();
    void fallos_noGuardanNada_data();
    void fallos_noGuardanNada();
    void cierre_siGuardaSoloElHistorico();
    void devolucion_enVentanaCerradaNoHaceNada();
    void arquitectoNuevo_vuelveAlCertificado();
    void paginas_data();
    void paginas();

private:
    // Both openers return null when no window came up or it is of another type, so callers check
    // the pointer before using it.
    frmDatosImpreso_Certificado* nuevo();
    frmDatosImpreso_Certificado* modificar(qint32 clave);
    // Chooses the architect of list key clave ("K2") through the window's pick list.
    bool elegirArquitecto(frmDatosImpreso_Certificado* ventana, const QString& clave);
    qint32 guardado(const QString& texto = u"Que el edificio cumple."_s);
};

frmDatosImpreso_Certificado* TestCertificado::nuevo()
{
    return qobject_cast<frmDatosImpreso_Certificado*>(m_entorno->abrir(Formulario));
}

frmDatosImpreso_Certificado* TestCertificado::modificar(qint32 clave)
{
    return qobject_cast<frmDatosImpreso_Certificado*>(m_entorno->abrir(Formulario, clave));
}

// The search button has to be clicked first, because elegir() works on the pick list that is open
// at that moment.
bool TestCertificado::elegirArquitecto(frmDatosImpreso_Certificado* ventana, const QString& clave)
{
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    return m_entorno->elegir(clave);
}

// Stores a certificate without going through the window and returns its key. The name given is
// shorter than the one OTROS yields for architect 1, which lets tests tell the stored name from
// the current one. The fixed place and date also keep printed pages the same from day to day.
qint32 TestCertificado::guardado(const QString& texto)
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    // No key is passed, which makes this an insert; the new key is then read from the same
    // connection that inserted the row.
    datosCertificado::guardarHistorico(conexion, {1, u"Ana Pérez"_s, texto, u"Toledo"_s, u"1 de mayo de 2025"_s},
                                       std::nullopt);
    return qint32(conexion.lastInsertId());
}

// The rows pin down one rule: postal code, town and province each bring their own ", " in front
// when they hold more than blanks, and only the finished line is trimmed.
void TestCertificado::direccion_data()
{
    QTest::addColumn<QVariant>("calle");
    QTest::addColumn<QVariant>("cp");
    QTest::addColumn<QVariant>("municipio");
    QTest::addColumn<QVariant>("provincia");
    QTest::addColumn<QString>("linea");
    // A default QVariant is invalid and stands for a column without a value.
    const QVariant nulo;
    QTest::newRow("every part") << QVariant(u"Calle Mayor 3"_s) << QVariant(u"45001"_s) << QVariant(u"Toledo"_s)
                                << QVariant(u"Toledo"_s) << u"Calle Mayor 3, 45001, Toledo, Toledo"_s;
    QTest::newRow("no postal code") << QVariant(u"Calle Mayor 3"_s) << nulo << QVariant(u"Toledo"_s)
                                    << QVariant(u"Toledo"_s) << u"Calle Mayor 3, Toledo, Toledo"_s;
    QTest::newRow("the street alone") << QVariant(u"Calle Mayor 3"_s) << nulo << nulo << nulo << u"Calle Mayor 3"_s;
    QTest::newRow("nothing") << nulo << nulo << nulo << nulo << QString();
    // The separator belongs to the part that follows it, so without a street the line starts with
    // a comma.
    QTest::newRow("no street: a leading separator")
        << nulo << QVariant(u"45001"_s) << nulo << QVariant(u"Toledo"_s) << u", 45001, Toledo"_s;
    QTest::newRow("empty and blank parts are missing ones")
        << QVariant(u"Calle Mayor 3"_s) << QVariant(QString()) << QVariant(u"   "_s) << QVariant(u"Toledo"_s)
        << u"Calle Mayor 3, Toledo"_s;
    // The parts are joined with their own blanks, which is why "45001 " leaves a blank before the
    // next comma. Only the two blanks at the start and the one at the end of the line go.
    QTest::newRow("inner blanks kept, the line trimmed")
        << QVariant(u"  Calle  Mayor "_s) << QVariant(u"45001 "_s) << nulo << QVariant(u" Toledo "_s)
        << u"Calle  Mayor , 45001 ,  Toledo"_s;
}

void TestCertificado::direccion()
{
    QFETCH(QVariant, calle);
    QFETCH(QVariant, cp);
    QFETCH(QVariant, municipio);
    QFETCH(QVariant, provincia);
    QFETCH(QString, linea);
    // The row is built by hand with the column names of OTROS, so the rule is checked without
    // database or window.
    Row arquitecto;
    arquitecto.append(u"Dirección_Cli"_s, calle);
    arquitecto.append(u"cp"_s, cp);
    arquitecto.append(u"Municipio_Cli"_s, municipio);
    arquitecto.append(u"Provincia_Cli"_s, provincia);
    QCOMPARE(datosCertificado::direccion(arquitecto), linea);
}

// Follows a new certificate through its whole life: choice of architect, printing, both table
// rows, the viewer, the window closing by itself and the list coming back.
void TestCertificado::nuevo_eligeArquitectoImprimeYReabreLaLista()
{
    ScopedDialogs dialogos;
    // A QPointer turns null when the window is deleted, which is what the wait near the end of
    // this test looks for.
    QPointer<frmDatosImpreso_Certificado> ventana = nuevo();
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Nuevo certificado"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Villanueva de la Sierra"_s);
    QVERIFY(ventana->txt_NomArq->isReadOnly());

    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* seleccion = m_entorno->seleccion();
    QVERIFY(seleccion);
    QCOMPARE(seleccion->windowTitle(), u"Buscar arquitecto"_s);
    QCOMPARE(seleccion->TipoLista, TipoLista::Arquitectos);
    QCOMPARE(seleccion->Origen, std::optional(OrigenSeleccion::ImpresoCertificadoArquitecto));
    QVERIFY(m_entorno->elegir(u"K1"_s));
    // Without a chosen architect the code compares as 0, so the check fails instead of reading an
    // empty optional.
    QCOMPARE(ventana->codigoArquitecto().value_or(0), 1);
    QCOMPARE(ventana->txt_NomArq->text(), u"Ana Pérez Gil"_s);
    guardarCaptura(&m_entorno->menu(), u"frmDatosImpreso_Certificado"_s);

    QTest::keyClicks(ventana->txt_Texto, u"  Que la obra "_s);
    // appendPlainText starts a new paragraph, which gives the line break between the two pieces.
    // The stored text loses the two leading blanks but keeps the blank before that break and the
    // two breaks at the end.
    ventana->txt_Texto->appendPlainText(u"está terminada.\n\n"_s);
    ventana->pieImpreso()->txt_Fecha->setText(u" 2 de junio de 2025 "_s);
    // Printing goes through the toolbar action here, which also checks that the button is
    // connected; other tests call the handler directly.
    ventana->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());

    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosCERTIFICADO"_s);
    QCOMPARE(historico.size(), 1);
    const Row& fila = historico.first();
    QCOMPARE(fila.value(u"CodArq"_s).toInt(), 1);
    QCOMPARE(fila.text(u"NomArq"_s), u"Ana Pérez Gil"_s);
    // Blanks trimmed, line breaks kept.
    QCOMPARE(fila.text(u"Texto"_s), u"Que la obra \nestá terminada.\n\n"_s);
    QCOMPARE(fila.text(u"Lugar"_s), u"Villanueva de la Sierra"_s);
    QCOMPARE(fila.text(u"Fecha"_s), u"2 de junio de 2025"_s);

    // The print row carries what the history row does not need: the architect's number, college,
    // NIF and address, read from OTROS by code.
    const Rows impresion = m_entorno->consultar(u"SELECT * FROM CERTIFICADO"_s);
    QCOMPARE(impresion.size(), 1);
    const Row& copia = impresion.first();
    QCOMPARE(copia.value(u"CodArq"_s).toInt(), 1);
    QCOMPARE(copia.text(u"NomArq"_s), u"Ana Pérez Gil"_s);
    QCOMPARE(copia.text(u"NumColegiado"_s), u"1234"_s);
    QCOMPARE(copia.text(u"Colegio"_s), u"COA Castilla-La Mancha"_s);
    QCOMPARE(copia.text(u"NIF"_s), u"12345678Z"_s);
    // This is the result of datosCertificado::direccion for a row with all four parts.
    QCOMPARE(copia.text(u"Direccion"_s), u"Calle Mayor 3, 45001, Toledo, Toledo"_s);
    QCOMPARE(copia.text(u"Texto"_s), u"Que la obra \nestá terminada.\n\n"_s);
    QCOMPARE(copia.text(u"Fecha"_s), u"2 de junio de 2025"_s);

    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Certificado"_s);
    // Its PDF proposes a name that says whose it is.
    QCOMPARE(vista->documentName(), u"Certificado Ana Pérez Gil 2 de junio de 2025"_s);
    // The deletion may need a turn of the event loop, so the test waits for it instead of checking
    // once.
    QTRY_VERIFY(ventana.isNull());
    // The list of certificates rebuilt, showing the stored one.
    frmBuscar* lista = m_entorno->lista();
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), u"Impresos encontrados de la categoría 'Certificado'"_s);
    QVERIFY(testsupport::posicionDeClave(lista->modelo(), u"K"_s + fila.text(u"Clave"_s)) >= 0);
    // Printing must not leave the session's connection open.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
}

// The architect's code links the certificate to OTROS, and the stored name is a copy. Reopening
// looks the name up again, and printing writes the current one back into the history.
void TestCertificado::guardado_muestraElNombreActualYReimprime()
{
    const qint32 clave = guardado();
    m_entorno->ejecutar(u"UPDATE OTROS SET Nombre_Cli = 'Ana María' WHERE Codigo_Cli = 1"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_Certificado> ventana = modificar(clave);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Modificar certificado"_s);
    // The list shows the name stored, the window the architect's current one.
    const ModeloLista& lista = m_entorno->lista()->modelo();
    QVERIFY(testsupport::textosDe(lista.fila(lista.posicion(clave))).contains(u"Ana Pérez"_s));
    QCOMPARE(ventana->txt_NomArq->text(), u"Ana María Pérez Gil"_s);
    QCOMPARE(ventana->txt_Texto->toPlainText(), u"Que el edificio cumple."_s);

    // The second pass shows that printing a stored certificate can be repeated: the window stays
    // open, the history row is updated under its key instead of duplicated, and the print table
    // still holds one row.
    for (int vez = 0; vez < 2; ++vez) {
        ventana->tlb_BotoneraImprimir_ButtonClick();
        QVERIFY(dialogos->verifyAllConsumed());
        QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
        const Rows historico = m_entorno->consultar(u"SELECT Clave, NomArq FROM datosCERTIFICADO"_s);
        QCOMPARE(historico.size(), 1);
        QCOMPARE(historico.first().value(u"Clave"_s).toInt(), clave);
        QCOMPARE(historico.first().text(u"NomArq"_s), u"Ana María Pérez Gil"_s);
        QCOMPARE(m_entorno->contar(u"CERTIFICADO"_s), 1);
    }
    // Printing has saved everything, so closing asks nothing.
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QCOMPARE(dialogos->shown().size(), 0);
}

// Covers an architect who can no longer be found: the window falls back on the stored name, and
// neither saving nor printing may lose it.
void TestCertificado::guardado_arquitectoBorrado()
{
    const qint32 clave = guardado();
    const QString nombre
        = m_entorno->consultar(u"SELECT NomArq FROM datosCERTIFICADO WHERE Clave = :Clave"_s, {{u":Clave"_s, clave}})
              .first()
              .text(u"NomArq"_s);
    // With an empty name the comparisons below would hold even if the fallback did nothing.
    QVERIFY(!nombre.isEmpty());
    // The row stays in OTROS, but with another category it no longer counts as an architect, which
    // has the same effect as deleting it.
    m_entorno->ejecutar(u"UPDATE OTROS SET Categoria = 'CONSTRUCTOR' WHERE Codigo_Cli = 1"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_Certificado> ventana = modificar(clave);
    QVERIFY(ventana);
    QCOMPARE(ventana->codigoArquitecto().value_or(0), 1);
    // The architect gone shows as the certificate keeps it.
    QCOMPARE(ventana->txt_NomArq->text(), nombre);
    QCOMPARE(dialogos->shown().size(), 0);
    // Showing the stored name in place of a current one must not count as a change by the user.
    QVERIFY(!ventana->PreguntarGuardarCambios());

    // A save of the date alone writes the stored name back as it was.
    ventana->pieImpreso()->txt_Fecha->setText(u"2 de junio de 2025"_s);
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    Rows historico = m_entorno->consultar(u"SELECT Clave, CodArq, NomArq, Fecha FROM datosCERTIFICADO"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().value(u"CodArq"_s).toInt(), 1);
    QCOMPARE(historico.first().text(u"NomArq"_s), nombre);
    QCOMPARE(historico.first().text(u"Fecha"_s), u"2 de junio de 2025"_s);

    // The architect gone before the certificate was reopened is the stored one, kept: nobody
    // deleted it here, so the certificate is stored naming it as it did and printed with the name
    // it keeps and without the architect's other data, as the print says.
    ventana = modificar(clave);
    QVERIFY(ventana);
    // The message is a notice, not a refusal: after it the history is saved, the print row written
    // and the viewer opened.
    dialogos->expectMessage(Button::Ok, SinArquitecto);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    historico = m_entorno->consultar(u"SELECT Clave, CodArq, NomArq FROM datosCERTIFICADO"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().value(u"Clave"_s).toInt(), clave);
    QCOMPARE(historico.first().value(u"CodArq"_s).toInt(), 1);
    QCOMPARE(historico.first().text(u"NomArq"_s), nombre);
    const Rows impresion = m_entorno->consultar(u"SELECT NomArq, NIF FROM CERTIFICADO"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"NomArq"_s), nombre);
    QCOMPARE(impresion.first().text(u"NIF"_s), QString());
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
}

// largo is the length of the stored text. The rows with 0 fail on another field, so an empty text
// is no error in itself. foco names the field that must receive the focus after the message.
void TestCertificado::validacion_data()
{
    // The architect's list key; none: the stored one cleared.
    QTest::addColumn<QString>("arquitecto");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<int>("largo");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no architect") << QString() << u"Toledo"_s << u"hoy"_s << 0
                                  << u"Por favor, seleccione un arquitecto"_s << u"txt_NomArq"_s;
    QTest::newRow("a blank footer place")
        << u"K1"_s << u"   "_s << u"hoy"_s << 0 << u"Por favor, escriba el lugar (necesario para el pie del impreso)"_s
        << u"txt_Lugar"_s;
    QTest::newRow("no footer date") << u"K1"_s << u"Toledo"_s << QString() << 0
                                    << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s
                                    << u"txt_Fecha"_s;
    // One character past the limit is the shortest text that has to be refused.
    QTest::newRow("a text past the limit") << u"K1"_s << u"Toledo"_s << u"hoy"_s << datosCertificado::LimiteTexto + 1
                                           << datosCertificado::avisoLimiteTexto() << u"txt_Texto"_s;
}

void TestCertificado::validacion()
{
    QFETCH(QString, arquitecto);
    QFETCH(QString, lugar);
    QFETCH(QString, fecha);
    QFETCH(int, largo);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    // A stored text past the limit loads uncut; validation refuses it.
    const qint32 clave = guardado();
    // Written straight into the table, because typing and pasting in the window stop at the limit.
    m_entorno->ejecutar(u"UPDATE datosCERTIFICADO SET Texto = '%1'"_s.arg(QString(largo, u'a')));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_Certificado> ventana = modificar(clave);
    QVERIFY(ventana);
    QCOMPARE(ventana->txt_Texto->toPlainText().size(), largo);
    // An empty key clears the stored architect, since a reopened certificate already has one.
    if (arquitecto.isEmpty())
        QTest::mouseClick(ventana->img_Borrar, Qt::LeftButton);
    else
        QVERIFY(elegirArquitecto(ventana, arquitecto));
    ventana->pieImpreso()->txt_Lugar->setText(lugar);
    ventana->pieImpreso()->txt_Fecha->setText(fecha);
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().first().title, u"Aviso"_s);
    // Asks the window for its focus widget instead of the application, so the check holds even if
    // the test window is not the active one.
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    // A refused print writes nothing: the print table stays empty, and the stored place is still
    // Toledo, even in the row that blanks it on screen.
    QCOMPARE(m_entorno->contar(u"CERTIFICADO"_s), 0);
    QCOMPARE(m_entorno->consultar(u"SELECT Lugar FROM datosCERTIFICADO"_s).first().text(u"Lugar"_s), u"Toledo"_s);
    // The fields were changed and not saved, so closing asks; No discards them.
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// Clearing removes the architect's code and name together and leaves the text and the footer
// alone. Printing is then refused as if no architect had been chosen.
void TestCertificado::borrarArquitecto_dejaTextoYPie()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_Certificado* ventana = nuevo();
    QVERIFY(ventana);
    QVERIFY(elegirArquitecto(ventana, u"K2"_s));
    QCOMPARE(ventana->codigoArquitecto().value_or(0), 2);
    ventana->txt_Texto->setPlainText(u"Texto"_s);
    QTest::mouseClick(ventana->img_Borrar, Qt::LeftButton);
    QVERIFY(!ventana->codigoArquitecto());
    QCOMPARE(ventana->txt_NomArq->text(), QString());
    QCOMPARE(ventana->txt_Texto->toPlainText(), u"Texto"_s);
    QCOMPARE(ventana->pieImpreso()->txt_Lugar->text(), u"Villanueva de la Sierra"_s);
    dialogos->expectMessage(Button::Ok, u"Por favor, seleccione un arquitecto"_s);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
}

// Typing and pasting meet the limit differently: typing fills up to it and drops the rest, while a
// paste goes in whole or not at all.
void TestCertificado::texto_limite()
{
    ScopedDialogs dialogos;
    frmDatosImpreso_Certificado* ventana = nuevo();
    QVERIFY(ventana);
    const int limite = datosCertificado::LimiteTexto;
    ventana->txt_Texto->setPlainText(QString(limite - 2, u'x'));
    // setPlainText leaves the cursor at the start, so without this move the letters would go in
    // front of the text and the ending checked below would not match.
    ventana->txt_Texto->moveCursor(QTextCursor::End);
    // Typing stops at the limit.
    QTest::keyClicks(ventana->txt_Texto, u"abcd"_s);
    // Two places were free, so of "abcd" only "ab" goes in.
    QCOMPARE(ventana->txt_Texto->toPlainText().size(), limite);
    QVERIFY(ventana->txt_Texto->toPlainText().endsWith(u"xab"_s));
    // A paste that would pass it is refused whole, with the warning.
    ventana->txt_Texto->setPlainText(QString(limite - 3, u'x'));
    ventana->txt_Texto->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(u"12345"_s);
    dialogos->expectMessage(Button::Ok, datosCertificado::avisoLimiteTexto());
    ventana->txt_Texto->paste();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(ventana->txt_Texto->toPlainText(), QString(limite - 3, u'x'));
    // One that fits goes in.
    QGuiApplication::clipboard()->setText(u"123"_s);
    ventana->txt_Texto->paste();
    QCOMPARE(ventana->txt_Texto->toPlainText().size(), limite);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// disparador completes a BEFORE trigger that rejects the write, and procedimiento is the name the
// first error message must show. In the last row the history insert goes through and the print
// insert fails, so the history row has to be undone as well.
void TestCertificado::fallos_noGuardanNada_data()
{
    QTest::addColumn<bool>("alta");
    QTest::addColumn<QString>("disparador");
    QTest::addColumn<QString>("procedimiento");
    QTest::newRow("new, history row refused") << true << u"INSERT ON datosCERTIFICADO"_s << u"guardarDatosHistorico"_s;
    QTest::newRow("stored, history row refused")
        << false << u"UPDATE ON datosCERTIFICADO"_s << u"guardarDatosHistorico"_s;
    QTest::newRow("new, print row refused") << true << u"INSERT ON CERTIFICADO"_s << u"guardarDatosTemporal"_s;
}

// Both tables must look after the failure as they did before it, and the window must keep what was
// entered so that the user can try again.
void TestCertificado::fallos_noGuardanNada()
{
    QFETCH(bool, alta);
    QFETCH(QString, disparador);
    // This local does not get in the way of the procedimiento namespace used at the end: a name
    // followed by :: is looked up among namespaces and types only.
    QFETCH(QString, procedimiento);
    const qint32 clave = guardado();
    // The certificate and the row 'anterior' are inserted before the trigger exists, as it would
    // reject them too. 'anterior' shows later whether the previous print row survived.
    m_entorno->ejecutar(
        u"INSERT INTO CERTIFICADO (Texto) VALUES ('anterior');"
        "CREATE TRIGGER rechazo BEFORE %1 BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END;"_s.arg(disparador));
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_Certificado> ventana = alta ? nuevo() : modificar(clave);
    QVERIFY(ventana);
    QVERIFY(elegirArquitecto(ventana, u"K2"_s));
    ventana->txt_Texto->setPlainText(u"Nuevo texto"_s);
    ventana->pieImpreso()->txt_Fecha->setText(u"hoy"_s);
    // One failure raises two messages in this order: first the procedure that failed, then the
    // general text.
    dialogos->expectMessage(Button::Ok, u"Procedimiento: "_s + procedimiento);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows historico = m_entorno->consultar(u"SELECT CodArq, Texto FROM datosCERTIFICADO"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().text(u"Texto"_s), u"Que el edificio cumple."_s);
    const Rows impresion = m_entorno->consultar(u"SELECT Texto FROM CERTIFICADO"_s);
    QCOMPARE(impresion.size(), 1);
    QCOMPARE(impresion.first().text(u"Texto"_s), u"anterior"_s);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    QCOMPARE(ventana->txt_Texto->toPlainText(), u"Nuevo texto"_s);
    // The mode is unchanged, so a new try still inserts a new certificate or updates the stored
    // one.
    QCOMPARE(ventana->tag(), alta ? ModoVentana::Alta : ModoVentana::Modificar);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// Answering Yes on closing stores the certificate without printing it: one history row, no print
// row and no viewer.
void TestCertificado::cierre_siGuardaSoloElHistorico()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_Certificado> ventana = nuevo();
    QVERIFY(ventana);
    QVERIFY(elegirArquitecto(ventana, u"K2"_s));
    QCOMPARE(ventana->codigoArquitecto().value_or(0), 2);
    // An empty text is a certificate all the same.
    dialogos->expectMessage(Button::Yes, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    QVERIFY(dialogos->verifyAllConsumed());
    const Rows historico = m_entorno->consultar(u"SELECT * FROM datosCERTIFICADO"_s);
    QCOMPARE(historico.size(), 1);
    QCOMPARE(historico.first().value(u"CodArq"_s).toInt(), 2);
    QCOMPARE(textoDe(historico.first().value(u"Texto"_s)), QString());
    QCOMPARE(m_entorno->contar(u"CERTIFICADO"_s), 0);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
}

// The pick list outlives the certificate that opened it, so a choice can arrive when there is no
// window left to take it.
void TestCertificado::devolucion_enVentanaCerradaNoHaceNada()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_Certificado> ventana = nuevo();
    QVERIFY(ventana);
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    QVERIFY(m_entorno->seleccion());
    QVERIFY(procedimiento::cerrarVentana(ventana));
    // The window must really be gone before choosing; otherwise the choice would still reach a
    // living window and the test would prove nothing.
    QTRY_VERIFY(ventana.isNull());
    QVERIFY(m_entorno->elegir(u"K2"_s));
    QCOMPARE(dialogos->shown().size(), 0);
}

// An architect created from the pick list goes straight back to the certificate that was waiting,
// without being looked up in the list again.
void TestCertificado::arquitectoNuevo_vuelveAlCertificado()
{
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_Certificado> ventana = nuevo();
    QVERIFY(ventana);
    QTest::mouseClick(ventana->img_Buscar, Qt::LeftButton);
    frmBuscarSeleccionar* seleccion = m_entorno->seleccion();
    QVERIFY(seleccion);
    seleccion->cmd_Nuevo->click();
    QWidget* arquitecto = m_entorno->ventana(u"frmArquitecto"_s);
    QVERIFY(arquitecto);
    // QVERIFY2 returns from the lambda only: a missing box marks the test as failed, but the lines
    // after the call still run. The boxes are found by object name, so the window's class is not
    // needed here.
    const auto teclear = [arquitecto](const QString& caja, const QString& texto) {
        auto* control = arquitecto->findChild<QLineEdit*>(caja);
        QVERIFY2(control, qPrintable(caja));
        QTest::keyClicks(control, texto);
    };
    teclear(u"txt_NumColegiado"_s, u"555"_s);
    // The blank at the end is not kept, as the full name expected below has a single blank between
    // its parts.
    teclear(u"txt_Nombre"_s, u"Nueva "_s);
    teclear(u"txt_Apellidos"_s, u"Arquitecta"_s);
    teclear(u"txt_NIF"_s, u"12345678Z"_s);
    dialogos->expectMessage(Button::Ok, u"Arquitecto dado de alta correctamente"_s);
    arquitecto->findChild<QPushButton*>(u"cmd_Guardar"_s)->click();
    // The window closes once the save has succeeded, so its absence is awaited before the database
    // is read.
    QTRY_VERIFY(!m_entorno->ventana(u"frmArquitecto"_s));
    const Rows nuevo = m_entorno->consultar(u"SELECT Codigo_Cli FROM OTROS WHERE NumColegiado = 555"_s);
    // Exactly one row is required before first() supplies the code that the certificate must now
    // hold.
    QCOMPARE(nuevo.size(), 1);
    QCOMPARE(ventana->codigoArquitecto().value_or(0), nuevo.first().text(u"Codigo_Cli"_s).toInt());
    QCOMPARE(ventana->txt_NomArq->text(), u"Nueva Arquitecta"_s);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// The text also picks the route: an empty one prints the blank form from the list, any other is
// stored and printed from the window.
void TestCertificado::paginas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("a short text") << u"Que la obra de referencia ha sido terminada."_s << u"certificado_corto.txt"_s;
    QString largo;
    // Numbered paragraphs make it visible in the reference where a page ends and whether any text
    // was lost at the break.
    for (int parrafo = 1; parrafo <= 40; ++parrafo)
        largo += u"%1. Que la obra cumple las condiciones de la licencia y del proyecto visado, con las "
                 "modificaciones aprobadas durante su ejecución.\n"_s.arg(parrafo);
    QTest::newRow("a text over several pages") << largo << u"certificado_largo.txt"_s;
    QTest::newRow("the blank form") << QString() << u"certificado_blanco.txt"_s;
}

void TestCertificado::paginas()
{
    QFETCH(QString, texto);
    QFETCH(QString, referencia);
    ScopedDialogs dialogos;
    if (texto.isEmpty()) {
        frmBuscar* lista = m_entorno->abrirLista(Formulario);
        QVERIFY(lista);
        // A leftover print row would put its text on the blank form. The count of 0 after the
        // export shows that the table was emptied first.
        m_entorno->ejecutar(u"INSERT INTO CERTIFICADO (Texto) VALUES ('anterior')"_s);
        lista->tlb_BotoneraExportar->actions().at(3)->trigger();
        QCOMPARE(m_entorno->contar(u"CERTIFICADO"_s), 0);
    } else {
        // Going through a stored certificate gives the page the fixed place and date from
        // guardado(), so the reference does not depend on the day of the run.
        QPointer<frmDatosImpreso_Certificado> ventana = modificar(guardado(texto));
        QVERIFY(ventana);
        ventana->tlb_BotoneraImprimir_ButtonClick();
    }
    QVERIFY(dialogos->verifyAllConsumed());
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), u"Certificado"_s);
    // Kept as the last step, because a failed comparison returns from the helper and not from this
    // test.
    compararConReferencia(referencia, vista->pageModel());
}

// The class is declared in this source file, so its moc output has to be included here, after the
// declaration, for the test slots to be found.
QTEST_MAIN(TestCertificado)
#include "tst_certificado.moc"
