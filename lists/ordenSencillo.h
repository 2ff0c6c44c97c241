#pragma once

#include <QByteArrayView>

#include <array>
#include <optional>
#include <vector>

// The list views' order for texts made only of the characters Spanish text mostly uses (printable
// ASCII and the Latin-1 letters and signs of Spanish and its neighbours), told without making a
// collation key per text. Each of those characters collates as one letter (or sign) of its own,
// carrying at most one accent, so two such texts compare as the collator compares them: first by
// their letters without case or accent, left to right, a text that ends first before the longer,
// then, when all letters match, by the first accent that differs. The weights of the letters and
// accents are read from the collator itself once.
class PesosCotejo
{
public:
    PesosCotejo();

    // The weights of the list views' collator, made once.
    static const PesosCotejo& deListas();

    // The weight of each letter of the UTF-8 text, one byte each (never 0), written from destino,
    // which has room for as many bytes as the text; the number of letters, or -1 when the text has
    // a character whose weights are not here.
    qsizetype escribirLetras(QByteArrayView utf8, unsigned char* destino) const;
    // For two texts the table knows whose letters weigh the same: below zero when a comes first by
    // its accents, zero when they collate equal, above zero otherwise.
    int compararAcentos(QByteArrayView a, QByteArrayView b) const;

private:
    // By Latin-1 character: the weight of its letter (0: not known) and of its accent (0: none).
    std::array<unsigned char, 256> m_letra {};
    std::array<unsigned char, 256> m_acento {};
};

// Dense ranks (from 0) of distinct texts in the list views' order, and their number; nullopt when
// some text has a character the weights do not know (its order is then the collator's to tell).
std::optional<std::vector<int>> rangosSencillos(const std::vector<QByteArrayView>& textos, int& numero);
