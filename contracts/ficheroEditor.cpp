#include "contracts/ficheroEditor.h"

#include "base/procedimiento.h"
#include "contracts/archivosEditor.h"
#include "contracts/comprobacionGuardado.h"
#include "contracts/cortesLinea.h"
#include "contracts/escrituraGuardado.h"
#include "contracts/esperaGuardado.h"
#include "platform/files/names.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printtofile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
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

// What the warning before a save names: what the file held that the editor does not show as it is,
// and what a save would not write back as it was read (each kind once; what has no name of its own
// by the words that state it).
QStringList partesNoMostradas(const platform::rtf::Unshown& noMostrado, const QList<platform::rtf::SaveChange>& cambios,
                              bool otrasPartes)
{
    QStringList partes;
    if (noMostrado.trackedChanges)
        partes.append(QStringLiteral("cambios marcados con el control de cambios, sin aceptar ni rechazar"));
    if (noMostrado.hiddenText)
        partes.append(QStringLiteral("texto oculto"));
    if (!noMostrado.lostWords.isEmpty())
        partes.append(QStringLiteral("texto que no se ha podido leer («%1»)").arg(noMostrado.lostWords));
    for (const QString& parte : platform::rtf::describeSaveChanges(cambios))
        if (!partes.contains(parte))
            partes.append(parte);
    // The reader's own findings are named when nothing else is.
    if (otrasPartes && partes.isEmpty())
        partes.append(QStringLiteral("tablas dentro de tablas, imágenes o dibujos que no sabe situar u otras partes "
                                     "que no puede conservar tal como están"));
    return partes;
}

// "a", "a y b", "a, b y c".
QString enumerar(const QStringList& partes)
{
    if (partes.size() < 2)
        return partes.join(QString());
    return partes.first(partes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + partes.last();
}

// Shows how far a document being opened has been read, with "Cancelar", once it takes more than a
// moment. Until then no event is handled; once shown, the dialog keeps the window from input. The
// window owns the dialog: should it go first, the dialog goes with it.
class ProgresoApertura
{
public:
    ProgresoApertura(QWidget* ventana, const QString& nombre)
        : m_dialogo(new QProgressDialog(QStringLiteral("Abriendo %1...").arg(nombre), QStringLiteral("Cancelar"), 0,
                                        Pasos, ventana))
    {
        m_dialogo->setWindowTitle(QStringLiteral("Abrir"));
        m_dialogo->setWindowModality(Qt::WindowModal);
        m_dialogo->setMinimumDuration(std::numeric_limits<int>::max()); // shown here, not by its own timer
        m_dialogo->setAutoClose(false);
        m_dialogo->setAutoReset(false);
        m_reloj.start();
    }
    ~ProgresoApertura()
    {
        if (!m_dialogo)
            return;
        m_dialogo->hide();
        m_dialogo->deleteLater();
    }
    ProgresoApertura(const ProgresoApertura&) = delete;
    ProgresoApertura& operator=(const ProgresoApertura&) = delete;

    // Stops the reading once the dialog has gone.
    platform::rtf::Progress seguimiento()
    {
        return [this](qint64 hecho, qint64 total) {
            if (!m_dialogo)
                return false;
            if (!m_dialogo->isVisible()) {
                if (m_reloj.elapsed() < EsperaMs)
                    return true;
                m_dialogo->show();
            }
            m_dialogo->setValue(total > 0 ? int(hecho * Pasos / total) : 0);
            QCoreApplication::processEvents();
            return m_dialogo && !m_dialogo->wasCanceled();
        };
    }

private:
    static constexpr int Pasos = 1000;
    static constexpr qint64 EsperaMs = 500;
    QPointer<QProgressDialog> m_dialogo;
    QElapsedTimer m_reloj;
};

// While a document is read into the control, its caret stands in an empty document of its own, and
// then at the start of what was read. Left in the document, the caret would be pushed to its end by
// the text read before it, and a caret moved from there has the whole document laid out first.
class CaretApartado
{
public:
    explicit CaretApartado(QTextEdit& control)
        : m_control(control)
    {
        control.setTextCursor(QTextCursor(&m_apartado));
    }
    ~CaretApartado() { m_control.setTextCursor(QTextCursor(m_control.document())); }
    CaretApartado(const CaretApartado&) = delete;
    CaretApartado& operator=(const CaretApartado&) = delete;

private:
    QTextEdit& m_control;
    QTextDocument m_apartado;
};

} // namespace

// An operation on the file under way for as long as it lives.
class FicheroEditor::Ocupacion
{
public:
    explicit Ocupacion(FicheroEditor& fichero)
        : m_fichero(fichero)
    {
        ++m_fichero.m_operaciones;
    }
    ~Ocupacion()
    {
        --m_fichero.m_operaciones;
        m_fichero.avisarSiLibre();
    }
    Ocupacion(const Ocupacion&) = delete;
    Ocupacion& operator=(const Ocupacion&) = delete;

private:
    FicheroEditor& m_fichero;
};

// A save writing a large document: where, and who hears its end.
struct FicheroEditor::EscrituraEnCurso
{
    std::unique_ptr<EscrituraGuardado> escritura;
    QString ruta;
    AlGuardar alGuardar;
};

// A save waiting for the check: where it writes, who hears its end, and the wait the window shows,
// which holds the check meanwhile.
struct FicheroEditor::GuardadoPendiente
{
    GuardadoPendiente(QWidget* ventana, std::unique_ptr<ComprobacionGuardado> comprobacion, QString ruta,
                      AlGuardar alGuardar)
        : ruta(std::move(ruta))
        , alGuardar(std::move(alGuardar))
        , espera(ventana, std::move(comprobacion))
    { }

    QString ruta;
    AlGuardar alGuardar;
    EsperaGuardado espera;
};

FicheroEditor::FicheroEditor(QWidget* ventana, QTextEdit* documento)
    : m_ventana(ventana)
    , m_documento(documento)
{ }

FicheroEditor::~FicheroEditor() = default;

bool FicheroEditor::entrar(const Operacion& operacion)
{
    if (ocupado())
        return false;
    operacion(Paso());
    return true;
}

QString FicheroEditor::guardandoEn() const
{
    if (m_escritura)
        return m_escritura->ruta;
    if (m_pendiente)
        return m_pendiente->ruta;
    return {};
}

void FicheroEditor::usar(const Paso& /*paso*/, const std::function<void()>& uso)
{
    const Ocupacion ocupacion(*this);
    uso();
}

void FicheroEditor::avisarSiLibre()
{
    QTimer::singleShot(0, this, [this] {
        if (!ocupado())
            emit libre();
    });
}

void FicheroEditor::nuevo(const Paso& /*paso*/)
{
    vaciar();
}

void FicheroEditor::vaciar()
{
    m_ruta.clear();
    ponerTitulo(SinTitulo);
    m_documento->clear();
    archivosEditor::cargar(archivosEditor::documentoVacio(), *m_documento->document());
    m_documento->setWordWrapMode(cortesLinea::modoPara(*m_documento->document()));
    m_documento->moveCursor(QTextCursor::Start);
    m_modificado = false;
    m_origen.clear();
    m_partesNoMostradas = QStringList();
    // A save waiting for the check goes with it (the window begins nothing while one waits).
    m_pendiente.reset();
    m_comprobacion.reset();
}

bool FicheroEditor::leerArchivo(const QString& ruta, const QString& despues)
{
    const Ocupacion ocupacion(*this);
    // The check of the document read before is of no use once another is read into its place.
    m_pendiente.reset();
    m_comprobacion.reset();
    ProgresoApertura progreso(m_ventana, nombreDeRuta(ruta));
    std::optional<QString> motivo;
    {
        const CaretApartado caret(*m_documento);
        // Read with its lines broken anywhere, whatever lays it out meanwhile measuring each line once;
        // then broken as the document read asks, before the caret has it laid out.
        const QTextOption::WrapMode antes = m_documento->wordWrapMode();
        m_documento->setWordWrapMode(QTextOption::WrapAnywhere);
        motivo = archivosEditor::cargar(ruta, *m_documento->document(), progreso.seguimiento());
        m_documento->setWordWrapMode(motivo ? antes : cortesLinea::modoPara(*m_documento->document()));
    }
    if (!motivo) {
        m_origen = ruta;
        // Known when a save would write over the file; found meanwhile.
        m_partesNoMostradas.reset();
        m_comprobacion = std::make_unique<ComprobacionGuardado>(*m_documento->document());
        return true;
    }
    // Stopped by the user: the file stays as it is and the editor starts afresh, untitled.
    if (motivo->isEmpty()) {
        vaciar();
        return false;
    }
    QString mensaje = archivosEditor::mensajeNoAbierto(ruta, *motivo);
    if (!despues.isEmpty())
        mensaje += QLatin1Char('\n') + despues;
    procedimiento::aviso(mensaje, m_ventana);
    return false;
}

bool FicheroEditor::cargarSinNombre(const Paso& /*paso*/, const QString& ruta, const QString& despues)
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

void FicheroEditor::preguntarGuardar(const Paso& paso, Operacion seguir, std::function<void()> quedar)
{
    if (!m_modificado)
        return seguir(paso);
    platform::ui::Button respuesta = platform::ui::Button::None;
    {
        const Ocupacion ocupacion(*this);
        respuesta
            = platform::ui::message(QStringLiteral("El texto del archivo ") + (m_ruta.isEmpty() ? SinTitulo : m_ruta)
                                        + QStringLiteral(" ha cambiado.\n\n¿Desea guardar los cambios?"),
                                    platform::ui::Buttons::YesNoCancel, platform::ui::Icon::Question,
                                    QStringLiteral("Pregunta"), platform::ui::Button::None, m_ventana);
    }
    if (respuesta == platform::ui::Button::Yes) {
        // A document whose save did not happen is not given up.
        guardarEn(m_ruta, [paso, seguir = std::move(seguir), quedar = std::move(quedar)](bool guardado) {
            if (guardado)
                seguir(paso);
            else if (quedar)
                quedar();
        });
    } else if (respuesta == platform::ui::Button::No) {
        seguir(paso);
    } else if (quedar) {
        quedar();
    }
}

void FicheroEditor::tomarPartes()
{
    const QList<platform::rtf::SaveChange> cambios = m_comprobacion->cambios();
    m_comprobacion.reset();
    tomarPartes(cambios);
}

void FicheroEditor::tomarPartes(const QList<platform::rtf::SaveChange>& cambios)
{
    const QTextDocument& leido = *m_documento->document();
    m_partesNoMostradas
        = partesNoMostradas(platform::rtf::unshownContent(leido), cambios, platform::rtf::changesOnSave(leido));
}

bool FicheroEditor::avisarAntesDeCambiar(const QString& ruta, bool* otroNombre)
{
    using platform::ui::Button;
    const Button respuesta = platform::ui::message(
        QStringLiteral("El archivo ") + ruta
            + QStringLiteral(" contiene partes que el editor no muestra tal como son: ")
            + enumerar(*m_partesNoMostradas)
            + QStringLiteral(". Si se guarda sobre él, esas partes pueden cambiar o perderse.\n\n"
                             "¿Desea guardarlo con otro nombre (Guardar como...)?"),
        platform::ui::Buttons::YesNoCancel, platform::ui::Icon::Exclamation, QStringLiteral("Aviso"), Button::Yes,
        m_ventana);
    *otroNombre = respuesta == Button::Yes;
    return respuesta == Button::Yes || respuesta == Button::No;
}

void FicheroEditor::guardar(const Paso& /*paso*/, AlGuardar alGuardar)
{
    guardarEn(m_ruta, std::move(alGuardar));
}

void FicheroEditor::guardarEn(const QString& ruta, AlGuardar alGuardar)
{
    std::optional<bool> guardado;
    {
        const Ocupacion ocupacion(*this);
        guardado = intentarGuardar(ruta, alGuardar);
    }
    // Told once the operation is over, so that what follows it (a new document, the window closed)
    // may begin.
    if (guardado && alGuardar)
        alGuardar(*guardado);
}

std::optional<bool> FicheroEditor::intentarGuardar(QString ruta, AlGuardar& alGuardar)
{
    // The file a document was read from, however it was opened, is not changed without a word
    // while the document holds what the editor does not show as it is.
    for (;;) {
        if (ruta.isEmpty()) {
            ruta = platform::ui::dialogs().saveFileName(m_ventana, QStringLiteral("Guardar como"), m_ultimoArchivo,
                                                        FiltroRtf + QStringLiteral(";;Todos los archivos (*)"));
            if (ruta.isEmpty())
                return false;
            m_ultimoArchivo = ruta;
        }
        if (!platform::files::sameFile(ruta, m_origen))
            break;
        if (!m_partesNoMostradas) {
            // A file that could not be read in its place left the document as it was, without its check.
            if (!m_comprobacion)
                m_comprobacion = std::make_unique<ComprobacionGuardado>(*m_documento->document());
            // Unchanged since it was read, the document is written first and the check made from
            // what is written, at a fraction of its cost; the check under way is given up.
            if (m_comprobacion->enCurso() && platform::rtf::checkFromWritten(*m_documento->document())) {
                m_comprobacion.reset();
                return escribir(ruta, alGuardar, true);
            }
            if (m_comprobacion->enCurso()) {
                // The save goes on when the check ends; the window answers meanwhile.
                m_pendiente = std::make_unique<GuardadoPendiente>(m_ventana, std::move(m_comprobacion), ruta,
                                                                  std::move(alGuardar));
                const int espera = ++m_numeroEspera;
                const auto alTerminar = [this, espera](bool cancelada) {
                    if (m_pendiente && espera == m_numeroEspera)
                        alTerminarEspera(cancelada);
                };
                connect(&m_pendiente->espera, &EsperaGuardado::terminada, this, [alTerminar] { alTerminar(false); });
                connect(&m_pendiente->espera, &EsperaGuardado::cancelada, this, [alTerminar] { alTerminar(true); });
                return std::nullopt;
            }
            tomarPartes();
        }
        if (m_partesNoMostradas->isEmpty())
            break;
        bool otroNombre = false;
        if (!avisarAntesDeCambiar(ruta, &otroNombre))
            return false;
        if (!otroNombre)
            break;
        ruta.clear();
    }
    return escribir(ruta, alGuardar);
}

void FicheroEditor::alTerminarEspera(bool cancelada)
{
    const QString ruta = m_pendiente->ruta;
    AlGuardar alGuardar = std::move(m_pendiente->alGuardar);
    m_comprobacion = m_pendiente->espera.devolverComprobacion();
    m_pendiente.reset();
    if (!cancelada)
        return guardarEn(ruta, std::move(alGuardar));
    {
        const Ocupacion ocupacion(*this);
        procedimiento::aviso(QStringLiteral("No se ha guardado el documento en ") + ruta
                                 + QStringLiteral(".\nSe ha cancelado antes de escribirlo: el archivo no se ha "
                                                  "modificado."),
                             m_ventana);
    }
    if (alGuardar)
        alGuardar(false);
}

std::optional<bool> FicheroEditor::escribir(const QString& ruta, AlGuardar& alGuardar, bool comprobar)
{
    auto escritura = std::make_unique<EscrituraGuardado>(m_ventana, *m_documento, ruta, nombreDeRuta(ruta), comprobar);
    if (escritura->empezar())
        return alEscribir(ruta, escritura->fallo());
    // Goes on between the window's events; its end is told through the event queue.
    m_escritura
        = std::make_unique<EscrituraEnCurso>(EscrituraEnCurso {std::move(escritura), ruta, std::move(alGuardar)});
    connect(m_escritura->escritura.get(), &EscrituraGuardado::comprobada, this, &FicheroEditor::alComprobarEscrito,
            Qt::QueuedConnection);
    connect(m_escritura->escritura.get(), &EscrituraGuardado::terminada, this, &FicheroEditor::alTerminarEscritura,
            Qt::QueuedConnection);
    return std::nullopt;
}

void FicheroEditor::alComprobarEscrito()
{
    EscrituraGuardado& escritura = *m_escritura->escritura;
    const QString ruta = m_escritura->ruta;
    bool otroNombre = false;
    if (escritura.cambios()) {
        platform::rtf::settleSaveCheck(*m_documento->document(), *escritura.cambios());
        tomarPartes(*escritura.cambios());
        const bool seguir = m_partesNoMostradas->isEmpty() || avisarAntesDeCambiar(ruta, &otroNombre);
        if (seguir && !otroNombre)
            return escritura.almacenar(ruta);
        if (!seguir) {
            const std::unique_ptr<EscrituraEnCurso> dejada = std::move(m_escritura);
            avisarSiLibre();
            if (dejada->alGuardar)
                dejada->alGuardar(false);
            return;
        }
    }
    // Under another name, asked now; or, with no check made from what was written, over the file
    // once checked the usual way: the document written afresh, once this writing has let it go.
    AlGuardar alGuardar = std::move(m_escritura->alGuardar);
    m_escritura.reset();
    guardarEn(otroNombre ? QString() : ruta, std::move(alGuardar));
}

void FicheroEditor::alTerminarEscritura()
{
    const std::unique_ptr<EscrituraEnCurso> terminada = std::move(m_escritura);
    bool guardado = false;
    {
        const Ocupacion ocupacion(*this);
        guardado = alEscribir(terminada->ruta, terminada->escritura->fallo());
    }
    if (terminada->alGuardar)
        terminada->alGuardar(guardado);
}

bool FicheroEditor::alEscribir(const QString& ruta, const std::optional<QString>& fallo)
{
    if (fallo) {
        procedimiento::aviso(QStringLiteral("No se ha podido guardar el documento en ") + ruta + QStringLiteral(".\n")
                                 + *fallo,
                             m_ventana);
        return false;
    }
    // The file read now holds what the editor wrote: later saves lose nothing more.
    if (platform::files::sameFile(ruta, m_origen)) {
        m_partesNoMostradas = QStringList();
        platform::rtf::setChangesOnSave(*m_documento->document(), false);
    }
    m_ruta = ruta;
    ponerTitulo(nombreDeRuta(ruta));
    m_modificado = false;
    return true;
}

QString FicheroEditor::pdfPropuesto() const
{
    const QString documento = !m_ruta.isEmpty() ? m_ruta : m_origen;
    const QString nombre = documento.isEmpty() ? QStringLiteral("Documento") : QFileInfo(documento).completeBaseName();
    QString carpeta;
    if (!m_ruta.isEmpty())
        carpeta = QFileInfo(m_ruta).absolutePath();
    else if (!m_ultimoArchivo.isEmpty())
        carpeta = QFileInfo(m_ultimoArchivo).absolutePath();
    else
        carpeta = platform::ui::documentsFolder();
    return platform::ui::proposedPdfFile(carpeta, nombre);
}

void FicheroEditor::guardarComo(const Paso& /*paso*/)
{
    guardarEn(QString(), {});
}

void FicheroEditor::abrir(const Paso& paso, std::function<void()> leido)
{
    preguntarGuardar(paso, [this, leido = std::move(leido)](const Paso&) {
        const Ocupacion ocupacion(*this);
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
        leido();
    });
}
