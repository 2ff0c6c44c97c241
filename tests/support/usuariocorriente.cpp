/*
 * The constructor hands the folders to uid and gid 65534 while the process is still root, then
 * drops the effective group and user. The destructor takes both back, which works because only the
 * effective ids were changed.
 */
#include "usuariocorriente.h"

#include <QDirIterator>
#include <QFile>

#include <unistd.h>

namespace testsupport {

namespace {

// The "nobody" user and group of every Linux system.
constexpr uid_t usuario = 65534;
constexpr gid_t grupo = 65534;

bool darA(const QString& ruta)
{
    return ::chown(QFile::encodeName(ruta).constData(), usuario, grupo) == 0;
}

} // namespace

UsuarioCorriente::UsuarioCorriente(const QStringList& carpetas)
{
    if (::geteuid() != 0)
        return;
    for (const QString& carpeta : carpetas) {
        // darA stands before && so that the remaining entries are still handed over after one has
        // failed.
        m_valido = darA(carpeta) && m_valido;
        QDirIterator entradas(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
        while (entradas.hasNext())
            m_valido = darA(entradas.next()) && m_valido;
    }
    // The group goes first: changing it needs root's rights, which are gone once seteuid has
    // succeeded.
    m_cambiado = m_valido && ::setegid(grupo) == 0 && ::seteuid(usuario) == 0;
    m_valido = m_cambiado;
}

UsuarioCorriente::~UsuarioCorriente()
{
    if (m_cambiado) {
        [[maybe_unused]] const int usuarioRepuesto = ::seteuid(0);
        [[maybe_unused]] const int grupoRepuesto = ::setegid(0);
    }
}

} // namespace testsupport
