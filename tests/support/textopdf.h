#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// What pdftotext (poppler-utils, installed by the set-up) reads from a PDF. A missing pdftotext or
// a failed read is an error for the test, never a reason to skip it.
struct TextoPdf
{
    bool leido = false;
    QString texto;
    QString error;
};

// opciones go before the file, e.g. {"-layout"}.
TextoPdf leerTextoPdf(const QString& pdf, const QStringList& opciones = {});

} // namespace testsupport
