#pragma once

#include "lists/zonaContigua.h"

#include <QStringView>

#include <memory>
#include <vector>

class FilasLista;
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

// The place of each stored row's text of one column in the list views' order (FilasLista numbers
// its stored rows apart from the order they are shown in). Rows whose texts collate equal share a
// rank, and ranks are dense from 0.
struct Rangos
{
    std::vector<int> deFila;
    int numero = 0;
};

// Collation keys are made once per distinct value (lists repeat their towns, provinces and names a
// lot), written back to back in one buffer and compared as bytes; a column of numbers and dates
// alone needs no collator.
Rangos rangosDeCotejo(const FilasLista& filas, int columna);
