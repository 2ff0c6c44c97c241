#pragma once

#include <QList>
#include <QString>

// The built-in contract templates shipped in the program's "Contratos" folder: plain wording that a
// practice edits to its needs. Bracketed texts are the blanks to fill in.
namespace plantillas {

enum class Estilo {
    Titulo,
    Apartado,
    Parrafo,
    Firma,
};

struct Bloque
{
    Estilo estilo;
    QString texto;
};

struct Plantilla
{
    // File name in the "Contratos" folder.
    QString fichero;
    QList<Bloque> bloques;
};

QList<Plantilla> todas();

} // namespace plantillas
