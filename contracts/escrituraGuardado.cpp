#include "contracts/escrituraGuardado.h"

#include "contracts/archivosEditor.h"

#include <QDeadlineTimer>
#include <QTextEdit>
#include <QThread>

#include <utility>

namespace {

// The work of one slice: the window answers within about this much.
constexpr int RebanadaMs = 40;
constexpr int AvanceMs = 100;
// Of the thousandths the dialog shows, those of writing the document; the rest are the storing's.
constexpr int MilesimasEscritura = 900;
constexpr int Milesimas = 1000;

} // namespace

EscrituraGuardado::EscrituraGuardado(QWidget* ventana, QTextEdit& documento, QString ruta, const QString& nombre,
                                     bool comprobar)
    : m_ventana(ventana)
    , m_documento(&documento)
    , m_ruta(std::move(ruta))
    , m_nombre(nombre)
    , m_comprobar(comprobar)
    , m_escritura(*documento.document())
{
    m_rebanadas.setInterval(0);
    connect(&m_rebanadas, &QTimer::timeout, this, &EscrituraGuardado::seguir);
    connect(&m_avance, &QTimer::timeout, this, [this] {
        if (m_dialogo && m_trabajo && m_bytes > 0)
            m_dialogo->poner(MilesimasEscritura
                             + int(m_trabajo->escritos * (Milesimas - MilesimasEscritura) / m_bytes));
    });
}

EscrituraGuardado::~EscrituraGuardado()
{
    if (m_hilo)
        m_hilo->wait();
    if (m_documento && m_soloLectura)
        m_documento->setReadOnly(*m_soloLectura);
}

bool EscrituraGuardado::empezar()
{
    switch (m_escritura.writeUntil(QDeadlineTimer(RebanadaMs))) {
    case platform::rtf::Writing::State::DocumentChanged:
        m_fallo = archivosEditor::motivoDocumentoCambiado();
        return true;
    case platform::rtf::Writing::State::Written:
        if (m_comprobar)
            break;
        // Little enough to be stored at once.
        m_fallo = archivosEditor::guardar(m_ruta, m_escritura.take());
        return true;
    case platform::rtf::Writing::State::Going:
        break;
    }
    // Nothing may change the document until it is stored: what reaches the window waits behind
    // the dialog, and the control takes no typing, dropping nor pasting.
    m_soloLectura = m_documento->isReadOnly();
    m_documento->setReadOnly(true);
    m_cursor.emplace();
    mostrar();
    m_rebanadas.start();
    return false;
}

void EscrituraGuardado::mostrar()
{
    m_dialogo.emplace(m_ventana, QStringLiteral("Guardando %1...").arg(m_nombre), QString());
    m_dialogo->poner(m_escritura.permille() * MilesimasEscritura / Milesimas);
}

void EscrituraGuardado::seguir()
{
    switch (m_escritura.writeUntil(QDeadlineTimer(RebanadaMs))) {
    case platform::rtf::Writing::State::Going:
        m_dialogo->poner(m_escritura.permille() * MilesimasEscritura / Milesimas);
        return;
    case platform::rtf::Writing::State::DocumentChanged:
        m_rebanadas.stop();
        return terminar(archivosEditor::motivoDocumentoCambiado());
    case platform::rtf::Writing::State::Written:
        m_rebanadas.stop();
        m_partes = m_escritura.take();
        return escrito();
    }
}

void EscrituraGuardado::escrito()
{
    m_dialogo->poner(MilesimasEscritura);
    const platform::rtf::SaveCheckWork trabajo = m_comprobar
        ? platform::rtf::saveCheckWork(*m_documento->document(), m_partes)
        : platform::rtf::SaveCheckWork();
    if (trabajo)
        return comprobar(trabajo);
    if (m_comprobar) {
        // Nothing to check from: the caller finds it by itself.
        QTimer::singleShot(0, this, &EscrituraGuardado::comprobada);
        return;
    }
    almacenar(m_ruta);
}

// The check counts on a thread of its own, which touches nothing but its copies and its Trabajo.
void EscrituraGuardado::comprobar(const platform::rtf::SaveCheckWork& trabajo)
{
    m_trabajo = std::make_shared<Trabajo>();
    m_hilo.reset(QThread::create([resultado = m_trabajo, trabajo] { resultado->cambios = trabajo({}); }));
    connect(m_hilo.get(), &QThread::finished, this, &EscrituraGuardado::alComprobar, Qt::QueuedConnection);
    m_hilo->start();
}

void EscrituraGuardado::alComprobar()
{
    m_hilo->wait();
    m_hilo.reset();
    m_cambios = std::move(m_trabajo->cambios);
    m_trabajo.reset();
    // Whatever the caller asks the user next is not shown under the progress.
    m_dialogo.reset();
    emit comprobada();
}

// The bytes go to the disk on a thread of their own, which touches nothing but them and its Trabajo.
void EscrituraGuardado::almacenar(const QString& ruta)
{
    // What was written stands for the document only while it has not changed.
    if (m_escritura.documentChanged()) {
        QTimer::singleShot(0, this, [this] { terminar(archivosEditor::motivoDocumentoCambiado()); });
        return;
    }
    if (!m_dialogo)
        mostrar();
    m_dialogo->poner(MilesimasEscritura);
    m_bytes = 0;
    for (const QByteArray& parte : std::as_const(m_partes))
        m_bytes += parte.size();
    m_trabajo = std::make_shared<Trabajo>();
    m_hilo.reset(QThread::create([resultado = m_trabajo, ruta, partes = std::exchange(m_partes, {})] {
        resultado->fallo = archivosEditor::guardar(ruta, partes, &resultado->escritos);
    }));
    connect(m_hilo.get(), &QThread::finished, this, &EscrituraGuardado::alAlmacenar, Qt::QueuedConnection);
    m_avance.start(AvanceMs);
    m_hilo->start();
}

void EscrituraGuardado::alAlmacenar()
{
    m_hilo->wait();
    m_hilo.reset();
    m_avance.stop();
    terminar(m_trabajo->fallo);
}

void EscrituraGuardado::terminar(std::optional<QString> fallo)
{
    m_fallo = std::move(fallo);
    if (m_documento && m_soloLectura)
        m_documento->setReadOnly(*std::exchange(m_soloLectura, std::nullopt));
    m_dialogo.reset();
    m_cursor.reset();
    emit terminada();
}
