/*
 * Keeps the rules of the architects list directly on a ModeloLista, where the blue of a row is
 * what marks the own company. The share calculation finds that row, divides 100 among the others
 * and writes each result back as text.
 */
#include "projects/listaArquitectos.h"

#include "base/formatoNumeros.h"
#include "lists/modeloLista.h"

#include <cmath>

namespace listaArquitectos {

void preparar(ModeloLista& lista)
{
    // Same order as the Columna enum, whose values serve as column numbers.
    lista.establecerColumnas({{QStringLiteral("Nombre"), 6000},
                              {QStringLiteral("Nº Col. / Registro"), 1440},
                              {QStringLiteral("% Part."), 800},
                              {QStringLiteral("Es autor"), 1000}});
    lista.establecerCasillas(true);
}

bool esPropiaSociedad(const ModeloLista& lista, int fila)
{
    return lista.fila(fila).color == Azul;
}

int propiaSociedad(const ModeloLista& lista)
{
    for (int i = 0; i < lista.numeroFilas(); ++i) {
        if (esPropiaSociedad(lista, i))
            return i;
    }
    return -1;
}

QString formatoPorcentaje(double valor)
{
    return QString::number(formatoNumeros::redondear(valor, 2), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

void calcularPorcentajesParticipacion(ModeloLista& lista)
{
    const int filas = lista.numeroFilas();
    const int sociedad = propiaSociedad(lista);
    const int ordinarias = sociedad >= 0 ? filas - 1 : filas;
    // Empty list, or only the own company in it: nobody to share among, and the division below
    // needs at least one.
    if (ordinarias <= 0)
        return;
    // The share is taken to two decimals first and then to a whole number, halves to the even one.
    const double base = std::nearbyint(formatoNumeros::redondear(100.0 / ordinarias, 2));
    int vistas = 0;
    for (int i = 0; i < filas; ++i) {
        if (i == sociedad) {
            lista.establecerTexto(i, Porcentaje, QString());
            continue;
        }
        ++vistas;
        // Three ordinary rows: 33.33 becomes 33, so two show 33,00 and the last 100 - 66 = 34,00.
        const double parte = vistas == ordinarias ? 100.0 - base * (ordinarias - 1) : base;
        lista.establecerTexto(i, Porcentaje, formatoPorcentaje(parte));
    }
}

} // namespace listaArquitectos
