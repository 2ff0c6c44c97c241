/*
 * Holds the fixed content of the A2 sheet and derives column names from document numbers. The
 * table ties each document's number to its tab, its row there and either a fixed title with its
 * label or a name box. The lookup goes the other way, from a name box to its document number, and
 * a number from either source can be passed to the three column builders.
 */
#include "impresos/a2/hojaDocumentos.h"

namespace hojaDocumentos {

// clang-format off
const std::array<Documento, NumDocumentos> documentos {{
    {1,  0, 1,  "Comunicación de encargo profesional", -1, 33},
    {2,  0, 2,  "Costes de referencia", -1, 32},
    {3,  0, 3,  "Factura de honorarios", -1, 31},
    {4,  0, 4,  nullptr, 0, -1},
    {28, 0, 5,  nullptr, 9, -1},
    {5,  1, 1,  "Estudio Previo", -1, 42},
    {6,  1, 2,  "Anteproyecto", -1, 41},
    {7,  1, 3,  "Proyecto Básico", -1, 40},
    {8,  1, 4,  "Proyecto de Ejecución", -1, 39},
    {9,  1, 5,  "Proyecto Básico y de Ejecución", -1, 38},
    {10, 1, 6,  "Dirección de Obra", -1, 37},
    {11, 1, 7,  "Libro de Órdenes", -1, 55},
    {29, 1, 8,  "Estudio / Estudio Básico de Seguridad y Salud", -1, 19},
    {12, 1, 9,  nullptr, 1, -1},
    {30, 1, 10, nullptr, 10, -1},
    {13, 2, 1,  "Plan General", -1, 60},
    {14, 2, 2,  "Normas Urbanísticas", -1, 59},
    {15, 2, 3,  "Estudio de Detalle", -1, 58},
    {31, 2, 4,  "Plan Especial", -1, 57},
    {16, 2, 5,  "Plan Parcial", -1, 20},
    {32, 2, 6,  "Proyecto de Actuación", -1, 21},
    {17, 2, 7,  "Proyecto de Urbanización", -1, 56},
    {18, 2, 8,  nullptr, 2, -1},
    {19, 2, 9,  nullptr, 3, -1},
    {20, 3, 1,  "Derribos", -1, 62},
    {21, 3, 2,  "Informes, Certificados", -1, 61},
    {22, 3, 3,  nullptr, 4, -1},
    {23, 3, 4,  nullptr, 5, -1},
    {24, 4, 1,  "Copias idénticas al trabajo original", -1, 18},
    {25, 4, 2,  nullptr, 6, -1},
    {26, 4, 3,  nullptr, 7, -1},
    {27, 4, 4,  nullptr, 8, -1},
}};
// clang-format on

const std::array<const char*, NumPestanas> pestanas {
    "General", "Edificación", "Urbanismo y obra civil", "Otros trabajos", "Otros documentos",
};

int documentoDeNombre(int caja)
{
    // Must agree with the cajaNombre values of the table: caja 9 gives 28 here, and the row of
    // document 28 holds 9.
    static constexpr std::array<int, NumNombres> numeros {4, 12, 18, 19, 22, 23, 25, 26, 27, 28, 30};
    // An index outside 0 to 10 throws std::out_of_range; the -1 of a document with a fixed title
    // becomes a huge unsigned index and throws too.
    return numeros.at(std::size_t(caja));
}

QString columnaEjemplares(int numero)
{
    // Width 2 with a zero fill pads single digits: 7 gives NDOC07, 12 gives NDOC12.
    return QStringLiteral("NDOC%1").arg(numero, 2, 10, QLatin1Char('0'));
}

QString columnaVB(int numero)
{
    return QStringLiteral("VBDOC%1").arg(numero, 2, 10, QLatin1Char('0'));
}

QString columnaNombre(int numero)
{
    return QStringLiteral("TXTDOC%1").arg(numero, 2, 10, QLatin1Char('0'));
}

} // namespace hojaDocumentos
