#pragma once

#include <QColor>
#include <QString>

class ModeloLista;

// The rules of the project's architects list: columns name, number, share, author; the tick marks
// an architect of the practice's company; the row written in blue is the practice's own company.
namespace listaArquitectos {

enum Columna { Nombre = 0, NumCol = 1, Porcentaje = 2, EsAutor = 3 };

inline const QColor Azul = QColor(0, 0, 255);
inline const QColor Negro = QColor(0, 0, 0);

// Sets the columns and the check boxes of an empty list.
void preparar(ModeloLista& lista);
bool esPropiaSociedad(const ModeloLista& lista, int fila);
// Position of the own-company row, or -1.
int propiaSociedad(const ModeloLista& lista);
// "###0.00" with the decimal comma: 33 gives "33,00".
QString formatoPorcentaje(double valor);
// Shares the participation equally among the rows that are not the own company; the last of them
// takes what the rounding leaves, so that they always total 100. Overwrites typed shares.
void calcularPorcentajesParticipacion(ModeloLista& lista);

} // namespace listaArquitectos
