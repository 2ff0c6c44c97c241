#pragma once

#include <QByteArray>
#include <QTextFormat>
#include <QVariant>

#include <vector>

// Fields (\field): the instruction stays as read, the result is the text the editor shows. Each run
// of a result carries the fields it stands in, outermost first, with the bytes that open each one
// up to its result ("{\field{\*\fldinst PAGE}{\fldrslt "); the writer opens and closes them around
// the runs, so that a field goes back as a field and a result the user deleted whole takes its
// field with it.
namespace platform::rtf::detail {

inline constexpr int FieldChainProperty = QTextFormat::UserProperty + 0x5265;

struct OpenField
{
    int id = 0; // unique in the document
    QByteArray opening;
};

QVariant toVariant(const std::vector<OpenField>& chain);
std::vector<OpenField> fieldChainOf(const QVariant& value);

} // namespace platform::rtf::detail
