#pragma once

#include "platform/report/pagemodel.h"

#include <QMarginsF>
#include <QString>
#include <QStringList>

namespace testsupport {

// The rows of one growing part of a report (a sub-report) as its pages must show them.
struct FilasEsperadas
{
    QString fila; // name of the text that prints once per row
    QStringList textos; // the texts of those rows, in order
    QString cabecera; // a static text of the part's header, above its rows on every page they reach
    bool enMarco = false; // the rows of each page lie in a box (the frame) with the header
    QStringList despues; // names of texts that print after the last row
};

// What a report whose rows run over pages keeps, whatever their number: every item inside the
// page's margins, every row once and in order below its header, inside its frame, the texts that
// follow the rows after the last one, and no text's lines over another's. The first fault found, or
// empty text.
QString faltaEnPaginas(const platform::report::PageModel& paginas, const QMarginsF& margenes,
                       const FilasEsperadas& filas);

} // namespace testsupport
