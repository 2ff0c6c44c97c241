#include "base/procedimiento.h"
#include "base/sesion.h"
#include "base/ventanaEditor.h"
#include "impresos/common/ventanaImpreso.h"
#include "informes/frmVisorCrystal.h"
#include "tests/support/fallosBaseDatos.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"
#include "tests/support/volcado.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::Button;
using testsupport::FalloProvocado;
using testsupport::ScopedDialogs;
using testsupport::textoDeSqlite;
using Fallo = testsupport::FalloBaseDatos;
using namespace testsupport::impresosMuestra;

namespace {

// A record window or a stored impreso of the sample practice, and a box of it to edit.
struct Ventana
{
    const char* nombre;
    qint32 codigo;
    // The menu entry of an impreso's list; none for a record window.
    const char* menuImpreso;
    const char* caja;
};

} // namespace

Q_DECLARE_METATYPE(Ventana)

namespace {

constexpr Ventana Ventanas[] = {
    {"frmCliente", 1, nullptr, "txt_Nombre"},
    {"frmArquitecto", 1, nullptr, "txt_Nombre"},
    {"frmAparejador", 4, nullptr, "txt_Nombre"},
    {"frmContratista", 5, nullptr, "txt_Nombre"},
    {"frmProyecto", 1, nullptr, "txt_Trabajo"},
    {A1.ventana, A1.clave, A1.menu, "txt_Lugar"},
    {B1.ventana, B1.clave, B1.menu, "txt_Lugar"},
    {A2.ventana, A2.clave, A2.menu, "txt_Observaciones"},
    {A3.ventana, A3.clave, A3.menu, "txt_Fecha"},
    {A4.ventana, A4.clave, A4.menu, "txt_LugarVisado"},
    {B4Ajeno.ventana, B4Ajeno.clave, B4Ajeno.menu, "txt_Ejercicio"},
    {B4Propio.ventana, B4Propio.clave, B4Propio.menu, "txt_Lugar"},
    {Css.ventana, Css.clave, Css.menu, "txt_LugarVisado"},
    {FinObra.ventana, FinObra.clave, FinObra.menu, "txt_Apa_Demarcacion"},
    {Certificado.ventana, Certificado.clave, Certificado.menu, "txt_Texto"},
    {Comunicado.ventana, Comunicado.clave, Comunicado.menu, "txt_Lugar"},
};

// Digits, so that a box of numbers takes it as well as one of words.
const QString Editado = u"2031"_s;

// The window the end-of-works certificate's print opens to choose the certificate's kind.
const QString SelectorCertificado = u"frmSeleccionarTipoCertificado"_s;

// What the user reads first.
QString avisoEsperado(Fallo fallo)
{
    return u"No se ha guardado nada: "_s + testsupport::causa(fallo);
}

// The words a user must never read: the technical ones and the error log's.
bool sinTextoTecnico(const QString& texto, Fallo fallo)
{
    return !texto.contains(textoDeSqlite(fallo)) && !texto.contains(u"Linea"_s) && !texto.contains(u"Procedimiento"_s);
}

} // namespace

// A save that meets a busy, full or read-only database, or one a newer version on another
// workstation has updated, in every record window and every impreso; and the print of every
// impreso, which saves it first, on the same databases: one plain message, nothing stored nor
// printed, the file as it was to the byte, the window open with what was typed, the technical text
// in the log only; once the cause is gone, the same save or print stores it.
class TestFallosBaseDatos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sinPerderDatos_data();
    void sinPerderDatos();

private:
    QWidget* abrir(const Ventana& ventana);
    // The save of the window: its save button, or for an impreso "Sí" to the closing question.
    void guardar(ScopedDialogs& dialogos, QWidget* ventana, const Ventana& datos, const QString& aviso);

    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestFallosBaseDatos::init()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
}

void TestFallosBaseDatos::cleanup()
{
    m_entorno.reset();
}

QWidget* TestFallosBaseDatos::abrir(const Ventana& ventana)
{
    if (ventana.menuImpreso) {
        return m_entorno->abrirImpreso(QString::fromLatin1(ventana.menuImpreso), QString::fromLatin1(ventana.nombre),
                                       ventana.codigo);
    }
    return m_entorno->abrirVentana(QString::fromLatin1(ventana.nombre), ModoVentana::Modificar, ventana.codigo);
}

void TestFallosBaseDatos::guardar(ScopedDialogs& dialogos, QWidget* ventana, const Ventana& datos, const QString& aviso)
{
    if (datos.menuImpreso) {
        // A stored impreso closes without a word once it is saved.
        dialogos->expectMessage(Button::Yes, testsupport::mensajesImpreso::Pregunta);
        if (!aviso.isEmpty())
            dialogos->expectMessage(Button::Ok, aviso);
        procedimiento::cerrarVentana(ventana);
        return;
    }
    // A record window says it saved ("Datos del cliente modificados correctamente", …).
    dialogos->expectMessage(Button::Ok, aviso.isEmpty() ? u"correctamente"_s : aviso);
    testsupport::pulsar(ventana, u"cmd_Guardar"_s);
}

void TestFallosBaseDatos::sinPerderDatos_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<Fallo>("fallo");
    QTest::addColumn<bool>("imprime");

    for (const Ventana& ventana : Ventanas) {
        for (const auto& [fallo, nombre] : testsupport::FallosBaseDatos) {
            QTest::addRow("%s, %s", ventana.nombre, nombre) << ventana << fallo << false;
            if (ventana.menuImpreso)
                QTest::addRow("%s, print, %s", ventana.nombre, nombre) << ventana << fallo << true;
        }
    }
}

void TestFallosBaseDatos::sinPerderDatos()
{
    QFETCH(Ventana, ventana);
    QFETCH(Fallo, fallo);
    QFETCH(bool, imprime);
    ScopedDialogs dialogos;
    const QPointer<QWidget> abierta = abrir(ventana);
    QVERIFY(abierta);
    const QString caja = QString::fromLatin1(ventana.caja);
    testsupport::teclear(abierta, caja, Editado);
    QCOMPARE(testsupport::texto(abierta, caja), Editado);
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    QVERIFY(!antes.join(u'\n').contains(Editado));
    const QString log = m_entorno->log();

    {
        const QString fichero = m_entorno->sesion.ficheroBaseDatos();
        const FalloProvocado provocado(fallo, fichero);
        const QByteArray bytes = testsupport::bytesDe(fichero);
        if (imprime) {
            dialogos->expectMessage(Button::Ok,
                                    u"No se ha impreso nada, ni se ha guardado: "_s + testsupport::causa(fallo));
            testsupport::imprimir(abierta);
        } else {
            guardar(dialogos, abierta, ventana, avisoEsperado(fallo));
        }
        QVERIFY(dialogos->verifyAllConsumed());
        QVERIFY(testsupport::bytesDe(fichero) == bytes);
    }
    const platform::ui::Message aviso = dialogos->shown().last();
    QCOMPARE(aviso.title, u"Aviso"_s);
    QVERIFY2(aviso.text.contains(u"Los datos siguen en esta ventana"_s), qPrintable(aviso.text));
    QVERIFY2(sinTextoTecnico(aviso.text, fallo), qPrintable(aviso.text));
    QVERIFY2(m_entorno->log().mid(log.size()).contains(textoDeSqlite(fallo)), qPrintable(m_entorno->log()));
    if (imprime) {
        // Nothing printed: no preview, nor the end-of-works certificate's chooser.
        QCOMPARE(dialogos->shown().size(), 1);
        QCoreApplication::processEvents();
        QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
        QVERIFY(!m_entorno->ventana(SelectorCertificado));
    }
    QCOMPARE(m_entorno->ventana(QString::fromLatin1(ventana.nombre)), abierta.data());
    QCOMPARE(testsupport::texto(abierta, caja), Editado);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());

    // The cause gone, the same save or print stores what the window kept (and the print goes on).
    if (imprime)
        testsupport::imprimir(abierta);
    else
        guardar(dialogos, abierta, ventana, {});
    QVERIFY(dialogos->verifyAllConsumed());
    if (imprime)
        QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion) || m_entorno->ventana(SelectorCertificado));
    QVERIFY(testsupport::Volcado::de(*m_entorno).lineas().join(u'\n').contains(Editado));
}

QTEST_MAIN(TestFallosBaseDatos)
#include "tst_fallosBaseDatos.moc"
