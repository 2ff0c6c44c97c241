#include "tests/support/fallosBaseDatos.h"

using namespace Qt::StringLiterals;
using platform::db::InjectedFaults;

namespace testsupport {

QString causa(FalloBaseDatos fallo)
{
    switch (fallo) {
    case FalloBaseDatos::Ocupada:
    case FalloBaseDatos::Escribiendo:
        return u"otro equipo está usando la base de datos"_s;
    case FalloBaseDatos::DiscoLleno:
        return u"el disco donde está la base de datos está lleno"_s;
    case FalloBaseDatos::SoloLectura:
        return u"la base de datos o su carpeta son de solo lectura"_s;
    }
    return {};
}

QString textoDeSqlite(FalloBaseDatos fallo)
{
    switch (fallo) {
    case FalloBaseDatos::Ocupada:
    case FalloBaseDatos::Escribiendo:
        return u"database is locked"_s;
    case FalloBaseDatos::DiscoLleno:
        return u"database or disk is full"_s;
    case FalloBaseDatos::SoloLectura:
        return u"attempt to write a readonly database"_s;
    }
    return {};
}

FalloProvocado::FalloProvocado(FalloBaseDatos fallo, const QString& baseDatos, const QString& programaOtroPuesto)
{
    constexpr int esperaCorta = 50;
    switch (fallo) {
    case FalloBaseDatos::Ocupada:
        m_inyectados.emplace(InjectedFaults::Disk::Sound, esperaCorta);
        if (!programaOtroPuesto.isEmpty())
            m_otroProceso = std::make_unique<OtherWorkstation>(programaOtroPuesto, u"exclusive"_s, baseDatos);
        else
            m_exclusiva.emplace(baseDatos);
        break;
    case FalloBaseDatos::Escribiendo:
        m_inyectados.emplace(InjectedFaults::Disk::Sound, esperaCorta);
        if (!programaOtroPuesto.isEmpty()) {
            m_otroProceso = std::make_unique<OtherWorkstation>(programaOtroPuesto, u"write"_s, baseDatos);
        } else {
            m_otraConexion = std::make_unique<platform::db::Connection>();
            m_otraConexion->open(platform::db::connectionStringFor(baseDatos));
            m_escritura.emplace(*m_otraConexion);
        }
        break;
    case FalloBaseDatos::DiscoLleno:
        m_inyectados.emplace(InjectedFaults::Disk::Full);
        break;
    case FalloBaseDatos::SoloLectura:
        m_inyectados.emplace(InjectedFaults::Disk::ReadOnly);
        break;
    }
}

FalloProvocado::~FalloProvocado() = default;

} // namespace testsupport
