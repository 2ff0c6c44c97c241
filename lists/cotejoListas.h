#pragma once

#include "lists/zonaContigua.h"

#include <QStringView>

#include <memory>

struct UCollator;

// The order of the list views: Spanish, without regard to case, accents counting only between
// texts otherwise equal, digits as characters ("10" before "9"), so that numbers and dates sort as
// the texts they show. Without a collator (the system could not make one) every text collates
// equal, as QCollator's then do, and rows keep their order.
class CotejoListas
{
public:
    CotejoListas();
    ~CotejoListas();
    CotejoListas(CotejoListas&&) noexcept = default;
    CotejoListas& operator=(CotejoListas&&) noexcept = default;

    // Below zero when a comes first, zero when they collate equal, above zero otherwise.
    int comparar(QStringView a, QStringView b) const;
    // Appends the collation key of texto to claves; keys compare as bytes, a shorter key first.
    void anadirClave(QStringView texto, ZonaContigua<char>& claves) const;

private:
    struct Cerrar
    {
        void operator()(UCollator* cotejo) const;
    };
    std::unique_ptr<UCollator, Cerrar> m_cotejo;
};
