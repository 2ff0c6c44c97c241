#pragma once

#include "lists/cotejoListas.h"

#include <vector>

class FilasLista;

// The place of each stored row's text of one column in the list views' order (FilasLista numbers
// its stored rows apart from the order they are shown in). Rows whose texts collate equal share a
// rank, and ranks are dense from 0.
struct Rangos
{
    std::vector<int> deFila;
    int numero = 0;
};

// Ranked once per distinct value (lists repeat their towns, provinces and names a lot), or row by
// row for a long column of texts that hardly repeat (descriptions, file numbers), where gathering
// the distinct values would cost more than it saves: a column whose texts are all of the usual
// characters (numbers and dates always are) by their letters' weights, any other by collation keys
// written back to back in one buffer and compared as bytes.
Rangos rangosDeCotejo(const FilasLista& filas, int columna);
