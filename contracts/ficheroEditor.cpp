#include "contracts/ficheroEditor.h"

#include "base/procedimiento.h"
#include "contracts/archivosEditor.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/dialogservice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

const QString SinTitulo = QStringLiteral("Sin título");
const QString Sufijo = QStringLiteral(" - PLANORA BRENIX");
const QString FiltroRtf = QStringLiteral("Documentos RTF (*.rtf)");

// The name after the last separator of a path (the whole text when it has none).
QString nombreDeRuta(const QString& ruta)
{
    const qsizetype barra = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    return ruta.mid(barra + 1);
}

// Shows how far a document being opened has been read, with "Cancelar", once it takes more than a
// moment. Until then no event is handled; once shown, the dialog keeps the window from input.
class ProgresoApertura
{
public:
    ProgresoApertura(QWidget* ventana, const QString& nombre)
        : m_dialogo(QStringLiteral("Abriendo %1...").arg(nombre), QStringLiteral("Cancelar"), 0, Pasos, ventana)
    {
        m_dialogo.setWindowTitle(QStringLiteral("Abrir"));
        m_dialogo.setWindowModality(Qt::WindowModal);
        m_dialogo.setMinimumDuration(std::numeric_limits<int>::max()); // shown here, not by its own timer
        m_dialogo.setAutoClose(false);
        m_dialogo.setAutoReset(false);
        m_reloj.start();
    }

    platform::rtf::Progress seguimiento()
    {
        return [this](qint64 hecho, qint64 total) {
            if (!m_dialogo.isVisible()) {
                if (m_reloj.elapsed() < EsperaMs)
                    return true;
                m_dialogo.show();
            }
            m_dialogo.setValue(total > 0 ? int(hecho * Pasos / total) : 0);
            QCoreApplication::processEvents();
            return !m_dialogo.wasCanceled();
        };
    }

private:
    static constexpr int Pasos = 1000;
    static constexpr qint64 EsperaMs = 500;
    QProgressDialog m_dialogo;
    QElapsedTimer m_reloj;
};

} // namespace

FicheroEditor::FicheroEditor(QWidget* ventana, QTextEdit* documento)
    : m_ventana(ventana)
    , m_documento(documento)
{ }

void FicheroEditor::nuevo()
{
    m_ruta.clear();
    ponerTitulo(SinTitulo);
    m_documento->clear();
    archivosEditor::cargar(archivosEditor::documentoVacio(), *m_documento->document());
    m_documento->moveCursor(QTextCursor::Start);
    m_modificado = false;
}

bool FicheroEditor::leerArchivo(const QString& ruta, const QString& despues)
{
    ProgresoApertura progreso(m_ventana, nombreDeRuta(ruta));
    const std::optional<QString> motivo
        = archivosEditor::cargar(ruta, *m_documento->document(), progreso.seguimiento());
    if (!motivo)
        return true;
    // Stopped by the user: the file stays as it is and the editor starts afresh, untitled.
    if (motivo->isEmpty()) {
        nuevo();
        return false;
    }
    QString mensaje = archivosEditor::mensajeNoAbierto(ruta, *motivo);
    if (!despues.isEmpty())
        mensaje += QLatin1Char('\n') + despues;
    procedimiento::aviso(mensaje, m_ventana);
    return false;
}

bool FicheroEditor::cargarSinNombre(const QString& ruta, const QString& despues)
{
    if (!leerArchivo(ruta, despues))
        return false;
    m_documento->moveCursor(QTextCursor::Start);
    m_ruta.clear();
    ponerTitulo(nombreDeRuta(ruta));
    m_modificado = false;
    return true;
}

void FicheroEditor::ponerTitulo(const QString& nombre)
{
    m_ventana->setWindowTitle(nombre + Sufijo);
}

bool FicheroEditor::preguntarGuardar()
{
    if (!m_modificado)
        return true;
    const platform::ui::Button respuesta
        = platform::ui::message(QStringLiteral("El texto del archivo ") + (m_ruta.isEmpty() ? SinTitulo : m_ruta)
                                    + QStringLiteral(" ha cambiado.\n\n¿Desea guardar los cambios?"),
                                platform::ui::Buttons::YesNoCancel, platform::ui::Icon::Question,
                                QStringLiteral("Pregunta"), platform::ui::Button::None, m_ventana);
    if (respuesta == platform::ui::Button::Yes)
        // A document whose save did not happen is not given up.
        return guardar();
    return respuesta == platform::ui::Button::No;
}

bool FicheroEditor::guardar()
{
    QString ruta = m_ruta;
    // A file holding what the editor cannot write back as it was is not changed without a word:
    // asked once, before its first save over itself.
    if (!ruta.isEmpty() && platform::rtf::changesOnSave(*m_documento->document())) {
        const platform::ui::Button respuesta = platform::ui::message(
            QStringLiteral("El archivo ") + ruta
                + QStringLiteral(
                    " contiene partes que el editor no puede conservar tal como están o no puede mostrar (por "
                    "ejemplo, texto oculto, tablas dentro de tablas, o imágenes y dibujos que no sabe situar), y "
                    "pueden cambiar si se guarda sobre él.\n\n¿Desea guardarlo "
                    "con otro nombre (Guardar como...)?"),
            platform::ui::Buttons::YesNoCancel, platform::ui::Icon::Exclamation, QStringLiteral("Aviso"),
            platform::ui::Button::None, m_ventana);
        if (respuesta == platform::ui::Button::Cancel || respuesta == platform::ui::Button::None)
            return false;
        if (respuesta == platform::ui::Button::Yes)
            ruta.clear();
    }
    if (ruta.isEmpty()) {
        ruta = platform::ui::dialogs().saveFileName(m_ventana, QStringLiteral("Guardar como"), m_ultimoArchivo,
                                                    FiltroRtf + QStringLiteral(";;Todos los archivos (*)"));
        if (ruta.isEmpty())
            return false;
        m_ultimoArchivo = ruta;
    }
    QString error;
    if (!archivosEditor::guardar(*m_documento->document(), ruta, &error)) {
        procedimiento::aviso(QStringLiteral("No se ha podido guardar el documento en ") + ruta + QStringLiteral(".\n")
                                 + error,
                             m_ventana);
        return false;
    }
    m_ruta = ruta;
    ponerTitulo(nombreDeRuta(ruta));
    m_modificado = false;
    // What was saved is what the editor holds: later saves change nothing more.
    platform::rtf::setChangesOnSave(*m_documento->document(), false);
    return true;
}

void FicheroEditor::guardarComo()
{
    const QString anterior = m_ruta;
    m_ruta.clear();
    if (!guardar())
        m_ruta = anterior;
}

void FicheroEditor::abrir()
{
    if (!preguntarGuardar())
        return;
    // A named document is read again from its file, dropping the edits the user chose not to keep.
    QString ruta = m_ruta;
    if (ruta.isEmpty()) {
        ruta = platform::ui::dialogs().openFileName(m_ventana, QStringLiteral("Abrir"), m_ultimoArchivo, FiltroRtf);
        if (ruta.isEmpty())
            return;
        m_ultimoArchivo = ruta;
    }
    // A file that cannot be read changes nothing, so the name never points at a file not shown.
    if (!leerArchivo(ruta))
        return;
    m_documento->moveCursor(QTextCursor::Start);
    m_ruta = ruta;
    ponerTitulo(nombreDeRuta(ruta));
    m_modificado = false;
}
