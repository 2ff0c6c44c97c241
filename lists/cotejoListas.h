#pragma once

#include "platform/core/collator.h"
#include "platform/table/collationranks.h"

#include <QStringView>

class FilasLista;

// The order of the list views: Spanish, without regard to case, accents counting only between
// texts otherwise equal, digits as characters ("10" before "9"), so that numbers and dates sort as
// the texts they show. Without a collator (the system could not make one) every text collates
// equal, as QCollator's then do, and rows keep their order.
class CotejoListas
{
public:
    CotejoListas();

    // Below zero when a comes first, zero when they collate equal, above zero otherwise.
    int comparar(QStringView a, QStringView b) const { return m_cotejo.compare(a, b); }

private:
    platform::Collator m_cotejo;
};

// The place of each stored row's text of one column in the list views' order (FilasLista numbers
// its stored rows apart from the order they are shown in): rows whose texts collate equal share a
// rank, ranks dense from 0.
using Rangos = platform::table::Ranks;

// The ranks of a column of the rows, its values ranked by the texts the list shows for them.
Rangos rangosDeCotejo(const FilasLista& filas, int columna);
