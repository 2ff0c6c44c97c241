#pragma once

#include "lists/modeloLista.h"

#include <QString>
#include <QStringList>

// The rows of a list named as the tests name them: "K" and the record's code ("K3"), or, for the
// rows of a list without codes (the reference costs), "K" and the row's first text ("KV1").
namespace testsupport {

inline QString claveDe(const FilaLista& fila)
{
    return QStringLiteral("K") + (fila.codigo ? QString::number(*fila.codigo) : fila.texto(0));
}

// The position of the row of that name; -1 if none.
inline int posicionDeClave(const ModeloLista& modelo, const QString& clave)
{
    for (int i = 0; i < modelo.numeroFilas(); ++i) {
        if (claveDe(modelo.fila(i)).compare(clave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The texts a row shows, left to right.
inline QStringList textosDe(const FilaLista& fila)
{
    QStringList textos;
    for (int columna = 0; columna < fila.valores.size(); ++columna)
        textos.append(fila.texto(columna));
    return textos;
}

} // namespace testsupport
