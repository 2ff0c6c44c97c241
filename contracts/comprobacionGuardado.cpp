#include "contracts/comprobacionGuardado.h"

#include <QTextDocument>
#include <QThread>

namespace {

constexpr int Milesimas = 1000;

// A document this short is checked in less than a moment, when asked.
constexpr int CaracteresEnSegundoPlano = 100'000;

} // namespace

ComprobacionGuardado::ComprobacionGuardado(QTextDocument& documento)
    : m_documento(documento)
{
    platform::rtf::SaveCheckWork trabajo = platform::rtf::saveCheckWork(documento);
    if (!trabajo || documento.characterCount() < CaracteresEnSegundoPlano)
        return;
    const platform::rtf::Progress progreso = [this](qint64 parte, qint64 total) {
        m_milesimas = total > 0 ? int(parte * Milesimas / total) : 0;
        return !m_detener;
    };
    m_hilo.reset(QThread::create([this, trabajo = std::move(trabajo), progreso] { m_resultado = trabajo(progreso); }));
    // Told on this object's thread, through its queue: whoever found the check under way and then
    // listened, without returning to the event loop in between, hears its end.
    connect(m_hilo.get(), &QThread::finished, this, &ComprobacionGuardado::alTerminarHilo, Qt::QueuedConnection);
    m_hilo->start();
}

ComprobacionGuardado::~ComprobacionGuardado()
{
    if (!m_hilo)
        return;
    m_detener = true;
    m_hilo->wait();
}

void ComprobacionGuardado::alTerminarHilo()
{
    m_hilo->wait();
    // Made: what it found stays with the document.
    if (m_resultado)
        platform::rtf::settleSaveCheck(m_documento, *m_resultado);
    m_hilo.reset();
    emit terminada();
}

QList<platform::rtf::SaveChange> ComprobacionGuardado::cambios()
{
    return platform::rtf::saveChanges(m_documento);
}
