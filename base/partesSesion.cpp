/*
 * Compares the requested parts with the provided ones by type; names serve only the error message.
 */
#include "base/partesSesion.h"

void PartesSesion::comprobar() const
{
    QStringList faltan;
    for (const auto& [tipo, nombre] : m_requeridas) {
        if (!m_provistas.contains(tipo))
            faltan.append(nombre);
    }
    if (!faltan.isEmpty()) {
        // The map is ordered by type_index, so sorting gives the message a stable order.
        faltan.sort();
        throw ErrorCableado(QStringLiteral("Nadie ha conectado estas partes, que otras usan: %1")
                                .arg(faltan.join(QStringLiteral(", "))));
    }
}
