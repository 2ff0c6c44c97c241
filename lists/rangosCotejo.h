#pragma once

#include <vector>

class FilasLista;

// The place of each row's text of one column in the list views' order: Spanish, without regard to
// case, accents counting only between texts otherwise equal, digits as characters ("10" before
// "9"). Rows whose texts collate equal share a rank, and ranks are dense from 0.
struct Rangos
{
    std::vector<int> deFila;
    int numero = 0;
};

// Collation keys are made once per distinct text (lists repeat their towns, provinces and names a
// lot), written back to back in one buffer and compared as bytes.
Rangos rangosDeCotejo(const FilasLista& filas, int columna);
