#pragma once

#include "impresos/a3/cifra.h"

#include <QString>

#include <array>
#include <functional>

namespace platform {
class Error;
}

// The figures of form A3: each use row's reference cost (surface × Ct × Cc × Cr × module M) and
// cost per square metre, and the totals. Every figure is a Cifra, the text of its box with the
// number it reads as; the computation works on the numbers and writes each figure back as a
// formatted text cut to its box's length.
namespace calculoA3 {

inline constexpr int NumFilas = 6;

// The kinds of figure box, each with its length limit.
enum class Caja { Superficie, Ct, Cc, Cr, Modulo, CRef, Coste, PEM };
int limite(Caja caja);

// One use row: the use's name and its figures.
struct Fila
{
    QString uso;
    Cifra superficie;
    Cifra ct;
    Cifra cc;
    Cifra cr;
    Cifra cref;
    Cifra coste;
};

// What the computation reads and writes: the six rows, the one module of the impreso and the three
// totals (which have no length limit).
struct Cifras
{
    std::array<Fila, NumFilas> filas;
    Cifra modulo;
    Cifra totalSuperficie;
    Cifra totalCRef;
    Cifra totalCoste;
};

// A figure written into a box of the given length. A longer number loses its decimals, or its
// comma, as far as needed, but never a digit of its integer part, a thousands point or its sign:
// "12,00" in four places is "12,0", "9.999,00" is "9.999". Any other text is cut at the limit.
Cifra ajustar(const Cifra& cifra, int limite);

// The leading-comma completion of a box being left: ",5" gives "0,5" and "-,5" gives "-0,5"
// (blanks around dropped); any other text is returned unchanged.
QString completarComa(const QString& texto);

// The figure a box takes when it loses the focus: the completion of its text, then its display
// format, cut to the box. Cr is formatted only in a row with a use (uso, trimmed, not empty), where
// an empty Cr becomes "1,0000"; in a row without one it keeps its text.
Cifra alSalir(Caja caja, const QString& texto, const QString& uso = {});

// Row fila's reference cost, when it has a use and its surface, Ct, Cc, Cr and the module all read
// as numbers, then its cost per square metre when its surface and reference cost read as numbers.
// A figure the row cannot compute keeps its text. Throws platform::Error (division by zero) when
// the surface is zero, after the reference cost has been written.
void calcularCosteReferencia(Cifras& cifras, int fila);

// The surface and reference-cost totals over the figures that read as numbers, and the average
// cost per square metre of those two totals as shown (0,00 for a zero surface total).
void calcularTotalesResumen(Cifras& cifras);

// Every row in order, then the totals. A row that fails is handed to fallo and the rest goes on.
void calcularValores(Cifras& cifras, const std::function<void(const platform::Error&)>& fallo = {});

} // namespace calculoA3
