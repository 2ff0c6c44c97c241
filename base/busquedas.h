#pragma once

#include <QString>
#include <Qt>

class QAbstractItemModel;
class QComboBox;
class QTreeView;

// Lookups of an entry in a list control: a row of a list view by its key, an entry of a combo box
// by its text. Each visits every entry on every call; nothing is cached.
namespace modFunciones {

// The role that holds a list-view row's key ("K" followed by the record's code) in column 0.
inline constexpr int RolClave = Qt::UserRole + 1;

// True when a row of the list has the key, compared without regard to case (a row without a key
// has the empty key).
bool estaEnListview(const QAbstractItemModel* lista, const QString& clave);
bool estaEnListview(const QTreeView* lista, const QString& clave);
// The 1-based position of the first row with that key, in the order the list shows, or -1.
int getPosicionElementoEnLista(const QAbstractItemModel* lista, const QString& clave);
int getPosicionElementoEnLista(const QTreeView* lista, const QString& clave);
// The 0-based index of the first entry whose text equals texto in capitals, or -1.
int getListIndex(const QComboBox* combo, const QString& texto);

} // namespace modFunciones
