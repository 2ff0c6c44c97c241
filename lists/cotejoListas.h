#pragma once

#include "lists/zonaContigua.h"
#include "platform/core/collator.h"

#include <QStringView>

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
    // Appends the collation key of texto to claves; keys compare as bytes, a shorter key first.
    void anadirClave(QStringView texto, ZonaContigua<char>& claves) const;

private:
    platform::Collator m_cotejo;
};
