/*
 * Drives the option dialog that a notice's coordinator search opens, through to the row that lands
 * in the notice's coordinator list. prepararCaso() leaves a new notice in m_aviso, on which the
 * cases rely; mostrar() opens the dialog, elegirOpcion() and aceptar() work it, and the selection
 * window that follows is answered through m_entorno. Closed windows are tracked with QPointers,
 * which turn null on destruction, and the cases wait for that before going on.
 */
#include "impresos/certificates/frmDatosImpreso_ComunicadoDireccionCoordinador.h"
#include "impresos/certificates/frmSeleccionarTipoCoordinador.h"
#include "impresos/common/dialogoTipo.h"
#include "informes/registroImpresos.h"
#include "tests/impresos/certificates/ayudasCertificados.h"
#include "tests/support/clavesLista.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QRadioButton>

namespace {

const QString Dialogo = u"frmSeleccionarTipoCoordinador"_s;

using Aviso = frmDatosImpreso_ComunicadoDireccionCoordinador;

} // namespace

class TestTipoCoordinador : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestTipoCoordinador()
        : SuiteConPrograma(opcionesCertificados)
    { }

private slots:
    void aceptar_abreLaListaYAnade_data();
    void aceptar_abreLaListaYAnade();
    void duplicado_rechazado_data();
    void duplicado_rechazado();
    void cancelar_noAbreNada();
    void reabrir_conservaLaOpcion();
    void avisoCerrado_cierraElDialogoYNoRecibeNada();

private:
    // A new notice, shown; its coordinator list; its coordinator button, which shows the dialog.
    QPointer<Aviso> abrirAviso();
    ModeloLista* coordinadores() const;
    DialogoTipo* mostrar(Aviso* aviso);
    DialogoTipo* dialogo() const;
    void elegirOpcion(int indice);
    void aceptar();

    void prepararCaso() override;
    QPointer<Aviso> m_aviso;
};

void TestTipoCoordinador::prepararCaso()
{
    m_aviso = abrirAviso();
    QVERIFY(m_aviso);
}

QPointer<Aviso> TestTipoCoordinador::abrirAviso()
{
    // The unique_ptr hands the new window over to the environment; what comes back is a non-owning
    // pointer.
    return qobject_cast<Aviso*>(m_entorno->mostrar(
        std::make_unique<Aviso>(*RegistroImpresos::requerido(m_entorno->sesion.partes())), ModoVentana::Alta));
}

ModeloLista* TestTipoCoordinador::coordinadores() const
{
    // Valid only while m_aviso is alive, so the case that closes the notice does not use it
    // afterwards.
    return qobject_cast<ModeloLista*>(m_aviso->lvw_CoordinadorSS->model());
}

// Takes the notice as a parameter because the last case opens a second one after m_aviso has gone
// null. The dialog is looked up as soon as the click handler returns, so that handler must not
// block until the dialog closes.
DialogoTipo* TestTipoCoordinador::mostrar(Aviso* aviso)
{
    aviso->img_Buscar_Click(Aviso::Lista::CoordinadorSS);
    return dialogo();
}

DialogoTipo* TestTipoCoordinador::dialogo() const
{
    return qobject_cast<DialogoTipo*>(m_entorno->ventana(Dialogo));
}

void TestTipoCoordinador::elegirOpcion(int indice)
{
    auto* opcion = dialogo()->findChild<QRadioButton*>(u"opt_Coordinador_%1"_s.arg(indice));
    QVERIFY(opcion);
    // Clicks near the left edge at mid height, where the radio indicator is: a button 20 pixels
    // high is hit at (5, 10). The default centre point could fall beyond the label of a wide
    // button and check nothing.
    QTest::mouseClick(opcion, Qt::LeftButton, {}, QPoint(5, opcion->height() / 2));
    QVERIFY(opcion->isChecked());
}

void TestTipoCoordinador::aceptar()
{
    dialogo()->findChild<QPushButton*>(u"cmd_Seleccionar"_s)->click();
}

void TestTipoCoordinador::aceptar_abreLaListaYAnade_data()
{
    QTest::addColumn<int>("opcion");
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("fila");
    // An option of -1 means the dialog is accepted as it opens, which proves that the initial
    // option 0 already leads to the architects.
    QTest::newRow("Arquitecto, untouched") << -1 << TipoLista::Arquitectos << u"Buscar arquitecto"_s << u"K1"_s
                                           << QStringList {u"1"_s, u"Ana Pérez Gil"_s, u"AR"_s};
    QTest::newRow("Arquitecto técnico") << 1 << TipoLista::Aparejadores << u"Buscar arquitecto técnico"_s << u"K4"_s
                                        << QStringList {u"4"_s, u"Marta Gómez"_s, u"AT"_s};
}

void TestTipoCoordinador::aceptar_abreLaListaYAnade()
{
    QFETCH(int, opcion);
    QFETCH(TipoLista, tipoLista);
    QFETCH(QString, titulo);
    QFETCH(QString, clave);
    QFETCH(QStringList, fila);
    ScopedDialogs dialogos;
    QPointer<DialogoTipo> ventana = mostrar(m_aviso);
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), QString());
    QCOMPARE(ventana->findChild<QWidget*>(u"fra_1"_s)->property("title").toString(),
             u"Seleccione el tipo de coordinador"_s);
    QCOMPARE(ventana->seleccion(), 0);
    guardarCaptura(&m_entorno->menu(), u"frmSeleccionarTipoCoordinador"_s);
    if (opcion >= 0)
        elegirOpcion(opcion);
    aceptar();
    // The dialog may be destroyed only once events run, so its end is awaited rather than checked
    // at once.
    QTRY_VERIFY(ventana.isNull());

    frmBuscarSeleccionar* lista = m_entorno->seleccion();
    QVERIFY(lista);
    QCOMPARE(lista->TipoLista, tipoLista);
    QCOMPARE(lista->windowTitle(), titulo);
    QCOMPARE(lista->Origen, std::optional(OrigenSeleccion::ImpresoComunicadoCoordinador));
    QVERIFY(m_entorno->elegir(clave));
    QCOMPARE(coordinadores()->numeroFilas(), 1);
    // The added row keeps the key it had in the selection list, while its first column shows the
    // bare code: K4 gives "4".
    QCOMPARE(testsupport::claveDe(coordinadores()->fila(0)), clave);
    QCOMPARE(testsupport::textosDe(coordinadores()->fila(0)), fila);
    // A successful choice closes the selection window; a rejected one leaves it open, as
    // duplicado_rechazado() checks.
    QTRY_VERIFY(!m_entorno->seleccion());
    QCOMPARE(dialogos->shown().size(), 0);
}

void TestTipoCoordinador::duplicado_rechazado_data()
{
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("mensaje");
    // The two messages differ in more than the profession: only the architect's says "de obra"
    // before "del impreso". Each is expected literally.
    QTest::newRow("architect")
        << 0 << u"K1"_s
        << u"El arquitecto seleccionado ya se encuentra incluido en la lista de coordinadores de "
           "Seguridad y Salud de obra del impreso"_s;
    QTest::newRow("technical architect")
        << 1 << u"K4"_s
        << u"El arquitecto técnico seleccionado ya se encuentra incluido en la lista de coordinadores de Seguridad y "
           "Salud del impreso"_s;
}

void TestTipoCoordinador::duplicado_rechazado()
{
    QFETCH(int, opcion);
    QFETCH(QString, clave);
    QFETCH(QString, mensaje);
    const qint64 codigo = clave.mid(1).toLongLong();
    // Plants a row with the code and type of the coming choice but another name: K4 gives code 4
    // and "AT". The rejection therefore cannot depend on the name, and "Ya está" later shows that
    // the old row was not overwritten.
    coordinadores()->agregarFila({codigo, {codigo, u"Ya está"_s, opcion == 0 ? u"AR"_s : u"AT"_s}});
    ScopedDialogs dialogos;
    mostrar(m_aviso);
    elegirOpcion(opcion);
    aceptar();
    // The expected message is queued before the choice, because it appears while elegir() runs.
    dialogos->expectMessage(Button::Ok, mensaje);
    QVERIFY(m_entorno->elegir(clave));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(coordinadores()->numeroFilas(), 1);
    QCOMPARE(coordinadores()->fila(0).texto(1), u"Ya está"_s);
    QVERIFY(m_entorno->seleccion());
}

void TestTipoCoordinador::cancelar_noAbreNada()
{
    ScopedDialogs dialogos;
    QPointer<DialogoTipo> ventana = mostrar(m_aviso);
    QVERIFY(ventana);
    ventana->findChild<QPushButton*>(u"cmd_Cerrar"_s)->click();
    QTRY_VERIFY(ventana.isNull());
    QVERIFY(!m_entorno->seleccion());
    QCOMPARE(coordinadores()->numeroFilas(), 0);
}

void TestTipoCoordinador::reabrir_conservaLaOpcion()
{
    ScopedDialogs dialogos;
    QPointer<DialogoTipo> ventana = mostrar(m_aviso);
    elegirOpcion(1);
    // Shown again while open: the same dialog, its option kept.
    QCOMPARE(mostrar(m_aviso), ventana.data());
    QCOMPARE(ventana->seleccion(), 1);
    ventana->findChild<QPushButton*>(u"cmd_Cerrar"_s)->click();
    // The first dialog must be gone before the next mostrar(), which could otherwise find it again
    // with option 1 still checked.
    QTRY_VERIFY(ventana.isNull());
    // Closed and opened again: it starts on "Arquitecto".
    ventana = mostrar(m_aviso);
    QVERIFY(ventana);
    QCOMPARE(ventana->seleccion(), 0);
}

void TestTipoCoordinador::avisoCerrado_cierraElDialogoYNoRecibeNada()
{
    ScopedDialogs dialogos;
    QPointer<DialogoTipo> ventana = mostrar(m_aviso);
    aceptar();
    QVERIFY(m_entorno->seleccion());
    // The notice is closed while its selection window is still open, so the later choice has no
    // list left to receive it.
    QVERIFY(procedimiento::cerrarVentana(m_aviso));
    QTRY_VERIFY(m_aviso.isNull());
    // The choice must still go through, without any message, although the notice is already
    // destroyed.
    QVERIFY(m_entorno->elegir(u"K1"_s));
    QCOMPARE(dialogos->shown().size(), 0);

    // A dialog left open closes with its notice.
    QPointer<Aviso> otro = abrirAviso();
    ventana = mostrar(otro);
    QVERIFY(ventana);
    QVERIFY(procedimiento::cerrarVentana(otro));
    QTRY_VERIFY(ventana.isNull());
}

QTEST_MAIN(TestTipoCoordinador)
#include "tst_tipoCoordinador.moc"
