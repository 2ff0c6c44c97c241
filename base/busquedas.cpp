/*
 * Linear scans that find a list row by its key or a combo entry by its text. The view overloads
 * hand over the view's model, and the presence test is the position lookup compared with -1, so
 * both follow one matching rule.
 */
#include "base/busquedas.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTreeView>

namespace modFunciones {

bool estaEnListview(const QAbstractItemModel* lista, const QString& clave)
{
    return getPosicionElementoEnLista(lista, clave) != -1;
}

bool estaEnListview(const QTreeView* lista, const QString& clave)
{
    return estaEnListview(lista->model(), clave);
}

int getPosicionElementoEnLista(const QAbstractItemModel* lista, const QString& clave)
{
    // A view that has no model yet arrives here as null and is answered like an empty list.
    if (!lista)
        return -1;
    const int filas = lista->rowCount();
    for (int fila = 0; fila < filas; ++fila) {
        const QString claveFila = lista->index(fila, 0).data(RolClave).toString();
        // A match in model row 0 returns 1, so the row index is the result less one.
        if (claveFila.compare(clave, Qt::CaseInsensitive) == 0)
            return fila + 1;
    }
    return -1;
}

int getPosicionElementoEnLista(const QTreeView* lista, const QString& clave)
{
    // The view's own model, so that a sorted or filtered list answers in the order it shows.
    return getPosicionElementoEnLista(lista->model(), clave);
}

int getListIndex(const QComboBox* combo, const QString& texto)
{
    const QString buscado = texto.toUpper();
    const int entradas = combo->count();
    for (int indice = 0; indice < entradas; ++indice) {
        if (combo->itemText(indice).toUpper() == buscado)
            return indice;
    }
    return -1;
}

} // namespace modFunciones
