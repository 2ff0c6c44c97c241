#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QTextFormat>
#include <QVariant>

#include <optional>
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
    // The field's own group states words before its result (\fldedit, or any a damaged file put
    // there), which the result's text takes: the writer states the run's properties again inside
    // the result, so that the text reads back as it was shown.
    bool statesWords = false;
};

// The name of a field's instruction ("TOC", "FORMTEXT"…) in the opening of its group.
QByteArrayView instructionName(QByteArrayView opening);

// Whether the field is a form's text field, whose result is what the user fills in.
bool isFormText(const OpenField& field);

// A character shown for a field kept whole because its result is empty, a form's check box (☐ or
// ☒, as office suites draw it): the field is kept in front of it; the character is not written.
inline constexpr int ShownOnlyProperty = QTextFormat::UserProperty + 0x526C;

// Whether a field (its group as read) is a form's check box, and if so whether it is ticked: its
// \ffres, or its \ffdefres where \ffres says 25 (none of its own) or nothing.
std::optional<bool> checkBoxTicked(QByteArrayView field);

// The entry a form's drop-down list (a field as read) shows: the one its \ffres chooses (its
// \ffdefres where \ffres says 25 or nothing), of its {\*\ffl} entries; nullopt for another field.
std::optional<QString> chosenEntry(QByteArrayView field);

QVariant toVariant(const std::vector<OpenField>& chain);
std::vector<OpenField> fieldChainOf(const QVariant& value);

} // namespace platform::rtf::detail
