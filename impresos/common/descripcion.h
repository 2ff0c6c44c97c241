#pragma once

#include "impresos/common/catalogoImpresos.h"

#include <QList>
#include <QString>
#include <QStringList>

// What tells one impreso window from another in the frame's own steps: the window's name, the
// print tables a print empties, its prints (one per TipoImpreso), each with the layout, report
// code, preview caption and the list reopened after a first print, and the stored impreso whose
// changes by other workstations a store watches for (the history row and the rows it owns).
class Descripcion
{
public:
    // The description of an impreso of the catalogue ("A2", "B1B3", "CFO"…). An unknown code is a
    // programming error: it gives a description without prints, which never prints.
    static Descripcion de(const QString& codigo);

    // The window's name: its objectName, the name the lists find it by and its name in the log.
    QString formulario;
    // Emptied, in this order, by every print before the print rows are written; the first one
    // feeds the report.
    QStringList tablasImpresion;
    QList<declaracionImpresos::Impresion> impresiones;
    QString tablaHistorico;
    // The tables holding rows of a history row, and their column that names it.
    QStringList tablasPropias;
    QString claveTablasPropias;

    // The print of tipoImpreso: the only print when there is one, whatever tipoImpreso holds;
    // otherwise the print chosen by tipoImpreso, or nullptr when none is.
    const declaracionImpresos::Impresion* impresion(TipoImpreso tipoImpreso) const;
};
