#include "lists/cotejoListas.h"

#include <QLocale>
#include <QtDebug>

CotejoListas::CotejoListas()
    : m_cotejo(QLocale(QLocale::Spanish, QLocale::Spain))
{
    switch (m_cotejo.failure()) {
    case platform::Collator::Failure::None:
        break;
    case platform::Collator::Failure::Open:
        qWarning("No se ha podido crear el cotejo de las listas: %d", m_cotejo.status());
        break;
    case platform::Collator::Failure::Setup:
        qWarning("No se ha podido preparar el cotejo de las listas: %d", m_cotejo.status());
        break;
    }
}

void CotejoListas::anadirClave(QStringView texto, ZonaContigua<char>& claves) const
{
    const qsizetype antes = claves.numero();
    const qsizetype longitud = m_cotejo.writeSortKey(texto, [&](qsizetype sitio) {
        claves.redimensionar(antes);
        return claves.anadirSinValor(sitio);
    });
    // The key with the zero that ends it, without the room left over.
    claves.redimensionar(antes + longitud);
}
