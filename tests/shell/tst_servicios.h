/*
 * Holds the expected message texts, the input helpers and the test class that the service tests
 * share. A test states through ScopedDialogs which dialogs it expects, runs a program function or
 * a menu entry, and then compares what was shown. The message texts are compared in full, so line
 * breaks and leading blanks count. The test object owns the program folder, the session on it and
 * the menu or window under test, and the tests build their file paths from that folder.
 */
#pragma once

#include "base/busquedas.h"
#include "base/comprobaciones.h"
#include "base/finPrograma.h"
#include "base/procedimiento.h"
#include "base/sesion.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/maskeddateedit.h"
#include "resources/imagenes.h"
#include "shell/documentos.h"
#include "shell/frmMenu.h"
#include "shell/integracion.h"
#include "tests/support/gui.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

using platform::ui::Button;
using testsupport::pulsarTeclas;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;

namespace pruebasServicios {

const QString CRLF = QStringLiteral("\r\n");

// Picks the pair of functions under test: Numeros stands for admitirNumeros and LetrasNumeros for
// admitirLetrasNumeros.
enum class Filtro { Numeros, LetrasNumeros };
// How text reaches a filtered box.
enum class Via { Tecleado, Pegado, MayusculasInsertar, Soltado };

// Starts with a line break because the validation's text does; dropping it here makes the full
// comparison in cif() fail.
const QString MensajeLongitud = CRLF + QStringLiteral("  - La longitud del CIF no es válida.") + CRLF
    + QStringLiteral("      * Ha de tener 9 caracteres (sin el separador entre la letra y el número)") + CRLF
    + QStringLiteral("      * O bien 10 caracteres (si se incluye el guión separador entre la letra y el número)");

const QString MensajePrimeraLetra = CRLF
    + QStringLiteral("  - La primera letra no corresponde a un CIF válido o no es una letra.") + CRLF + CRLF
    + QStringLiteral("  - Los caracteres válidos son:") + CRLF + QStringLiteral("      * A - Sociedad Anónima") + CRLF
    + QStringLiteral("      * B - Sociedad de responsabilidad limitada") + CRLF
    + QStringLiteral("      * C - Sociedad colectiva") + CRLF + QStringLiteral("      * D - Sociedad comanditaria")
    + CRLF + QStringLiteral("      * E - Comunidad de bienes") + CRLF
    + QStringLiteral("      * F - Sociedad cooperativa") + CRLF + QStringLiteral("      * G - Asociación") + CRLF
    + QStringLiteral("      * H - Comunidad de propietarios") + CRLF + QStringLiteral("      * K - Formato antiguo")
    + CRLF + QStringLiteral("      * L - Formato antiguo") + CRLF + QStringLiteral("      * M - Formato antiguo") + CRLF
    + QStringLiteral("      * N - Formato antiguo") + CRLF + QStringLiteral("      * P - Corporación local") + CRLF
    + QStringLiteral("      * Q - Organismo autónomo") + CRLF
    + QStringLiteral("      * S - Órgano de la administración");

// Builds the message for a wrong control character: the one found, then the digit and the letter
// that would be right. For B12345678 the call is mensajeControl("8", "4", "D"). The three values
// go in with one arg() call, so a value is not searched for markers itself.
inline QString mensajeControl(const char* aparece, const char* cifra, const char* letra)
{
    return CRLF + QStringLiteral("  - El dígito de control (último carácter del CIF) no es válido.") + CRLF
        + QStringLiteral("      * Aparece '%1' y debería ser '%2' ó '%3'")
              .arg(QLatin1String(aparece), QLatin1String(cifra), QLatin1String(letra));
}

const QString MensajeNoEncontrado = QStringLiteral(
    "No se ha podido encontrar el documento en la ruta indicada.\r\n"
    "Puede que haya sido borrado o cambiado de ubicación.\r\n"
    "Por favor, compruébelo e inténtelo de nuevo\r\n\r\n"
    "También puede copiar el documento a un ordenador que tenga instalado un visor de documentos PDF y abrirlo allí.");
// Shared by the document entries and the help entry, which both give this advice when no viewer is
// installed.
const QString MensajeSinPrograma
    = QStringLiteral("No tiene ningún programa asociado con los ficheros de tipo '*.pdf'.\r\n"
                     "Por favor, instale uno (por ejemplo, Acrobat Reader) e inténtelo de nuevo.");
// The help entry gives this text for a missing file too, where the document entries give
// MensajeNoEncontrado.
const QString MensajeAyuda = QStringLiteral("No se ha podido mostrar la ayuda. Por favor, inténtelo de nuevo");

// Sends the text to the box as widget input instead of calling setText(), so that a filter
// attached to the box has its chance to act. The caller places the cursor or the selection first;
// a drop goes by its own position instead.
inline void introducir(QLineEdit* caja, Via via, const QString& texto)
{
    switch (via) {
    case Via::Tecleado:
        pulsarTeclas(caja, texto);
        return;
    case Via::Pegado:
        // What the context menu's "Paste" runs.
        QApplication::clipboard()->setText(texto);
        caja->paste();
        return;
    case Via::MayusculasInsertar: {
        // Replaces whatever the clipboard held, so a test that depends on earlier clipboard
        // content must set it again after this.
        QApplication::clipboard()->setText(texto);
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
        QApplication::sendEvent(caja, &pulsada);
        return;
    }
    case Via::Soltado: {
        QMimeData datos;
        datos.setText(texto);
        // Dragged in and dropped past the end of the text.
        const QPoint final(caja->width() - 2, caja->height() / 2);
        // The enter event goes first, as in a real drag: Qt delivers a drop to the widget that
        // accepted the enter. Both events point to the same data object, which must outlive them.
        QDragEnterEvent entrar(final, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &entrar);
        QDropEvent soltar(final, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &soltar);
        return;
    }
    }
}

// Returns an empty string when the log cannot be opened, so a log that was never written makes the
// caller's contains() checks fail in the normal way.
inline QString leerLog(const testsupport::TemporaryProgramFolder& carpeta)
{
    QFile log(carpeta.filePath(QStringLiteral("Logs/Log.txt")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll());
}

// A child window whose closing check gives the answer it is built with.
class VentanaConCierre : public QWidget
{
public:
    explicit VentanaConCierre(bool aceptar)
        : m_aceptar(aceptar)
    { }

protected:
    // A refused event keeps the widget open and makes QWidget::close() return false.
    void closeEvent(QCloseEvent* evento) override { evento->setAccepted(m_aceptar); }

private:
    bool m_aceptar;
};

} // namespace pruebasServicios

// Lets these types travel in a QVariant, which QTest::addColumn and QFETCH need. The macro has to
// stand outside the namespace, hence the qualified names.
Q_DECLARE_METATYPE(pruebasServicios::Filtro)
Q_DECLARE_METATYPE(procedimiento::Marco)
Q_DECLARE_METATYPE(pruebasServicios::Via)

// TestServicios's slots are defined by theme in tst_servicios.cpp, tst_servicios_ayuda.cpp and
// tst_servicios_entrada.cpp.
class TestServicios : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each data row, not once per slot, so rows do
    // not inherit each other's menu or folder state.
    void init();
    void cleanup();

    // Qt Test pairs slots by name: the one ending in _data fills the table, then its partner runs
    // once per row. Renaming one without the other breaks the pair.
    void filtroCodigos_data();
    void filtroCodigos();
    void filtroEnCaja_data();
    void filtroEnCaja();

    void letraNIF_data();
    void letraNIF();
    void letraNIFDeNumeroNegativo();
    void cif_data();
    void cif();

    void fecha_data();
    void fecha();
    void validarFechaEnCaja_data();
    void validarFechaEnCaja();

    void busquedaEnLista_data();
    void busquedaEnLista();
    void busquedaEnListaOrdenada();
    void busquedaEnCombo_data();
    void busquedaEnCombo();

    void cargarPDF_data();
    void cargarPDF();
    void entradasDeDocumentos_data();
    void entradasDeDocumentos();
    void entradaDeAyuda_data();
    void entradaDeAyuda();
    void documentoDeAyuda();
    void carpetaDocumentos();

    void ejecutarProcedimiento_data();
    void ejecutarProcedimiento();
    void pregunta_data();
    void pregunta();
    void cerrarVentana_data();
    void cerrarVentana();
    void fijarMarco_data();
    void fijarMarco();

    void guiaDeIconos_data();
    void guiaDeIconos();

private:
    // The caller checks the result for null before it uses the box.
    QLineEdit* cajaVisible();

    // Members are destroyed from the last to the first, so the menu goes before the session it was
    // built on, and the session before its folder. Keep this order when adding members.
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_carpeta;
    // The program's session on the program folder of the test, made by init().
    std::unique_ptr<Sesion> m_sesion;
    // Made by the tests that need a menu, from *m_sesion, and so must not outlive the session.
    std::unique_ptr<frmMenu> m_menu;
    // Parent of the widgets a test puts in it, which are deleted along with it.
    std::unique_ptr<QWidget> m_ventana;
    modFunciones::ManejadorTerminar m_manejadorAnterior;
};
