#pragma once

#include <QStringList>

#include <sys/types.h>

namespace testsupport {

// Runs this process as an ordinary user until it goes out of scope, so that file permissions stop
// it as they stop a user at a workstation (they do not stop the superuser). The folders given,
// and everything in them, become that user's first. A process that is not the superuser is left as
// it is: the permissions bite already.
class UsuarioCorriente
{
public:
    explicit UsuarioCorriente(const QStringList& carpetas);
    ~UsuarioCorriente();
    UsuarioCorriente(const UsuarioCorriente&) = delete;
    UsuarioCorriente& operator=(const UsuarioCorriente&) = delete;

    // False when the change of user failed (the test cannot show what it means to).
    bool valido() const { return m_valido; }

private:
    bool m_cambiado = false;
    bool m_valido = true;
};

} // namespace testsupport
