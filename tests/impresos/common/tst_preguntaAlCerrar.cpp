/*
 * Edits one box in each of several stored impreso windows and checks whether the window then
 * reports a change and asks its question on closing. The data method turns each listed box into
 * two or three rows, one per way of editing it. The test method opens the stored impreso, confirms
 * it starts unchanged, applies the edit, compares the window's answer with the expected one, and
 * closes it against scripted dialogs. Qt Test runs init and cleanup around each row, so an edit in
 * one row does not reach the next.
 */
#include "base/procedimiento.h"
#include "impresos/common/ventanaImpreso.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/todosLosFormularios.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Impreso = testsupport::ImpresoGuardado;
using namespace testsupport::impresosMuestra;
using testsupport::ScopedDialogs;

namespace {

// What is done to a box of a stored impreso: a change, a change undone, or its text in other capitals.
enum class Edicion {
    Cambio,
    Deshecho,
    Mayusculas,
};

} // namespace

// Lets the enum travel through QVariant, which the data column and QFETCH need. The macro
// specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edicion)

namespace {

// The box must be a QLineEdit or a QPlainTextEdit, since what is not the first is taken to be the
// second.
void escribir(QWidget* caja, const QString& texto)
{
    if (auto* linea = qobject_cast<QLineEdit*>(caja))
        linea->setText(texto);
    else
        qobject_cast<QPlainTextEdit*>(caja)->setPlainText(texto);
}

} // namespace

// The closing question of every impreso window is asked exactly when its record differs from the
// record as loaded: an edited box is a change, an edit undone is none, and a text that differs
// from the stored one in letter case alone is none.
class TestPreguntaAlCerrar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void preguntaSoloSiCambia_data();
    void preguntaSoloSiCambia();

private:
    std::unique_ptr<testsupport::EntornoFormularios> m_entorno;
};

void TestPreguntaAlCerrar::init()
{
    m_entorno = testsupport::practicaConTodosLosFormularios();
}

void TestPreguntaAlCerrar::cleanup()
{
    m_entorno.reset();
}

void TestPreguntaAlCerrar::preguntaSoloSiCambia_data()
{
    QTest::addColumn<Impreso>("impreso");
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("editado");
    QTest::addColumn<Edicion>("edicion");

    // conMayusculas speaks of the stored text, not of editado: it is true only where the stored
    // text has letters. A text of digits such as "7" is the same in both cases, so its row would
    // fail the test's own check.
    const auto filas = [](const char* nombre, const Impreso& impreso, const QString& caja, const QString& editado,
                          bool conMayusculas) {
        const QByteArray base = QByteArray(nombre) + ", ";
        QTest::newRow(base + "a change") << impreso << caja << editado << Edicion::Cambio;
        QTest::newRow(base + "a change undone") << impreso << caja << editado << Edicion::Deshecho;
        if (conMayusculas)
            QTest::newRow(base + "in capitals") << impreso << caja << editado << Edicion::Mayusculas;
    };
    filas("A1 conditions", A1, u"txt_Condiciones"_s, u"Al contado"_s, true);
    filas("A1 footer place", A1, u"txt_Lugar"_s, u"Cuenca"_s, true);
    filas("A2 copies", A2, u"txt_NumEjemplares_0"_s, u"7"_s, false);
    filas("A2 remarks", A2, u"txt_Observaciones"_s, u"Otra nota"_s, true);
    filas("A3 use", A3, u"txt_Usos_0"_s, u"Garajes"_s, true);
    filas("A3 footer date", A3, u"txt_Fecha"_s, u"1 de mayo de 2025"_s, true);
    filas("A4 visa place", A4, u"txt_LugarVisado"_s, u"Cuenca"_s, true);
    filas("B1 invoice number", B1, u"txt_NumFactura"_s, u"2025/18"_s, false);
    filas("B1 footer place", B1, u"txt_Lugar"_s, u"Cuenca"_s, true);
    filas("other payer's B4 year", B4Ajeno, u"txt_Ejercicio"_s, u"2023"_s, false);
    filas("own B4 receipt", B4Propio, u"txt_NumJustificante"_s, u"J-9"_s, false);
    filas("own B4 footer place", B4Propio, u"txt_Lugar"_s, u"Cuenca"_s, true);
    filas("coordinator visa place", Css, u"txt_LugarVisado"_s, u"Cuenca"_s, true);
    filas("end of works demarcation", FinObra, u"txt_Apa_Demarcacion"_s, u"Cuenca"_s, true);
    filas("certificate text", Certificado, u"txt_Texto"_s, u"Otro texto"_s, true);
    filas("notice footer place", Comunicado, u"txt_Lugar"_s, u"Cuenca"_s, true);
}

void TestPreguntaAlCerrar::preguntaSoloSiCambia()
{
    QFETCH(Impreso, impreso);
    QFETCH(QString, caja);
    QFETCH(QString, editado);
    QFETCH(Edicion, edicion);
    ScopedDialogs dialogos;
    VentanaImpreso* ventana = m_entorno->abrirImpreso(QString::fromLatin1(impreso.menu),
                                                      QString::fromLatin1(impreso.ventana), impreso.clave);
    QVERIFY(ventana);
    // A window that reported a change on opening would make the later answers prove nothing about
    // the edit.
    QVERIFY(!ventana->PreguntarGuardarCambios());
    QWidget* control = ventana->findChild<QWidget*>(caja);
    QVERIFY(control);
    // Read before any edit, because both the undo and the change of capitals start from it.
    const QString guardado = testsupport::texto(ventana, caja);
    // Were both texts equal, the change would write what is already there.
    QVERIFY(guardado != editado);

    switch (edicion) {
    case Edicion::Cambio:
        escribir(control, editado);
        break;
    case Edicion::Deshecho:
        escribir(control, editado);
        // Shows that the edit was noticed, so the final false comes from the undo.
        QVERIFY(ventana->PreguntarGuardarCambios());
        escribir(control, guardado);
        break;
    case Edicion::Mayusculas: {
        // "Cuenca" becomes "CUENCA", while a text already in capitals, such as "AT", becomes "at".
        const QString otraCaja = guardado.toUpper() != guardado ? guardado.toUpper() : guardado.toLower();
        QVERIFY(otraCaja != guardado);
        escribir(control, otraCaja);
        break;
    }
    }
    QCOMPARE(ventana->PreguntarGuardarCambios(), edicion == Edicion::Cambio);
    // The closing asks exactly then; No closes without storing.
    if (edicion == Edicion::Cambio)
        dialogos->expectMessage(platform::ui::Button::No, testsupport::mensajesImpreso::Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
    // Fails if the scripted question was never asked.
    QVERIFY(dialogos->verifyAllConsumed());
}

QTEST_MAIN(TestPreguntaAlCerrar)
#include "tst_preguntaAlCerrar.moc"
