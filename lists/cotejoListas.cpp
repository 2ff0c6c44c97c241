#include "lists/cotejoListas.h"

#include "lists/filasLista.h"

#include <QLocale>
#include <QtDebug>

namespace {

const QLocale Espanol(QLocale::Spanish, QLocale::Spain);

} // namespace

CotejoListas::CotejoListas()
    : m_cotejo(Espanol)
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

Rangos rangosDeCotejo(const FilasLista& filas, int columna)
{
    // The weights of the Spanish letters are read from the collator once.
    static const platform::table::CollationOrder orden(Espanol, textoDe);
    // A column the rows do not have is empty in every row: one rank for all.
    if (columna < 0 || columna >= filas.columnas())
        return {std::vector<int>(size_t(filas.almacenadas()), 0), 1};
    return platform::table::collationRanks(filas.celdas(), columna + 1, orden);
}
