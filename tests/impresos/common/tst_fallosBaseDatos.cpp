#include "base/procedimiento.h"
#include "base/sesion.h"
#include "base/ventanaEditor.h"
#include "impresos/common/ventanaImpreso.h"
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

// What the user reads first.
QString avisoEsperado(Fallo fallo)
{
    return u"No se ha guardado nada: "_s + testsupport::causa(fallo);
}

} // namespace

// A save that meets a busy, full or read-only database, in every record window and every impreso:
// one plain message, nothing stored, the window open with what was typed, SQLite's text in the log
// only; once the cause is gone, the same save stores it.
class TestFallosBaseDatos : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void guardadoSinPerderDatos_data();
    void guardadoSinPerderDatos();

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

void TestFallosBaseDatos::guardadoSinPerderDatos_data()
{
    QTest::addColumn<Ventana>("ventana");
    QTest::addColumn<Fallo>("fallo");

    const Ventana ventanas[] = {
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
    for (const Ventana& ventana : ventanas) {
        for (const auto& [fallo, nombre] : testsupport::FallosBaseDatos)
            QTest::addRow("%s, %s", ventana.nombre, nombre) << ventana << fallo;
    }
}

void TestFallosBaseDatos::guardadoSinPerderDatos()
{
    QFETCH(Ventana, ventana);
    QFETCH(Fallo, fallo);
    ScopedDialogs dialogos;
    const QPointer<QWidget> abierta = abrir(ventana);
    QVERIFY(abierta);
    const QString caja = QString::fromLatin1(ventana.caja);
    // Digits, so that a box of numbers takes it as well as one of words.
    const QString editado = u"2031"_s;
    testsupport::teclear(abierta, caja, editado);
    QCOMPARE(testsupport::texto(abierta, caja), editado);
    const QStringList antes = testsupport::Volcado::de(*m_entorno).lineas();
    QVERIFY(!antes.join(u'\n').contains(editado));

    {
        const FalloProvocado provocado(fallo, m_entorno->sesion.ficheroBaseDatos());
        guardar(dialogos, abierta, ventana, avisoEsperado(fallo));
        QVERIFY(dialogos->verifyAllConsumed());
    }
    const platform::ui::Message aviso = dialogos->shown().last();
    QCOMPARE(aviso.title, u"Aviso"_s);
    QVERIFY2(aviso.text.contains(u"Los datos siguen en esta ventana"_s), qPrintable(aviso.text));
    QVERIFY2(!aviso.text.contains(textoDeSqlite(fallo)) && !aviso.text.contains(u"Linea"_s), qPrintable(aviso.text));
    QVERIFY2(m_entorno->log().contains(textoDeSqlite(fallo)), qPrintable(m_entorno->log()));
    QCOMPARE(m_entorno->ventana(QString::fromLatin1(ventana.nombre)), abierta.data());
    QCOMPARE(testsupport::texto(abierta, caja), editado);
    QCOMPARE(testsupport::Volcado::de(*m_entorno).lineas(), antes);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());

    // The cause gone, the same save stores what the window kept.
    guardar(dialogos, abierta, ventana, {});
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(testsupport::Volcado::de(*m_entorno).lineas().join(u'\n').contains(editado));
}

QTEST_MAIN(TestFallosBaseDatos)
#include "tst_fallosBaseDatos.moc"
