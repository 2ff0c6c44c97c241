#pragma once

#include <QMap>
#include <QString>

// The stored texts of an impreso's typed fields (dates, amounts) that read as no value of their
// type: a date '31/02/2008' or '01/02/____', an amount '1,234.50', as an earlier program or a
// migrated database left them, or in another form than the program writes ('1851,85'). Keyed by
// history column. A field whose stored text is kept here is shown as stored and written back
// unchanged while its box shows it; any other text in the box (an edit, a project's date) drops
// it, and from then on the box's value and check apply.
using TextosGuardados = QMap<QString, QString>;
