/*
 * Writes rows of values into the XML of a workbook template by searching and editing its bytes,
 * without an XML parser, so the parts it does not touch stay as the template has them.
 * addDateStyle adds a date format to the style sheet and returns the index of the new cell style;
 * fillSheet takes such an index and puts it on the date cells it writes. containsDates tells
 * beforehand whether the rows hold a date that would use it. Template markup that lacks a needed
 * part ends in an Error thrown by invalid.
 */
#include "sheetxml.h"

#include "platform/core/error.h"
#include "workbooktemplate.h"

#include <QDateTime>

#include <cmath>

namespace platform::xlsx {

namespace {

// Counted in UTF-16 units of the text itself, not in bytes written: an "&" counts as one although
// it goes out as the five bytes of "&amp;".
constexpr qsizetype MaxCellText = 32767;

[[noreturn]] void invalid(const QString& what)
{
    throw Error(InvalidWorkbook, QStringLiteral("The template is not a usable workbook: %1").arg(what));
}

// The position just after the start tag of element name at or after from, and whether the tag
// closes itself; -1 when there is none. A longer name with the same beginning does not count.
std::pair<qsizetype, bool> findStartTag(const QByteArray& xml, const QByteArray& name, qsizetype from,
                                        qsizetype& tagStart)
{
    const QByteArray open = '<' + name;
    for (qsizetype at = xml.indexOf(open, from); at >= 0; at = xml.indexOf(open, at + 1)) {
        const qsizetype next = at + open.size();
        if (next >= xml.size())
            break;
        const char c = xml.at(next);
        // The character after the name has to end it: a search for "numFmt" passes over
        // "<numFmts", which the counting loops in addDateStyle rely on.
        if (c != ' ' && c != '>' && c != '/' && c != '\t' && c != '\r' && c != '\n')
            continue;
        const qsizetype end = xml.indexOf('>', next);
        if (end < 0)
            break;
        // Set only when a tag is found. Otherwise the caller's variable keeps its old value, so
        // the returned position must be tested before tagStart is read.
        tagStart = at;
        return {end + 1, xml.at(end - 1) == '/'};
    }
    return {-1, false};
}

// The value of an attribute of a start tag, empty when it has none.
std::pair<qsizetype, qsizetype> attributeSpan(const QByteArray& tag, const QByteArray& name)
{
    const QByteArray key = name + '=';
    // A match at 0 would have no character before it to test; in a start tag the "<" and the
    // element's name come first.
    for (qsizetype at = tag.indexOf(key); at > 0; at = tag.indexOf(key, at + 1)) {
        const qsizetype quote = at + key.size();
        // The white space before the key keeps the end of a longer name from matching: asked for
        // r, the "r=" inside xr="1" is passed over.
        if (!std::isspace(static_cast<unsigned char>(tag.at(at - 1))) || quote >= tag.size())
            continue;
        const char mark = tag.at(quote);
        if (mark != '"' && mark != '\'')
            continue;
        const qsizetype close = tag.indexOf(mark, quote + 1);
        if (close > quote)
            return {quote + 1, close};
    }
    return {-1, -1};
}

// A missing attribute and an empty one both come back empty; attributeSpan tells them apart.
QByteArray attribute(const QByteArray& tag, const QByteArray& name)
{
    const auto [begin, end] = attributeSpan(tag, name);
    return begin < 0 ? QByteArray() : tag.mid(begin, end - begin);
}

// A tag that has no count comes back unchanged; none is added.
QByteArray withCount(QByteArray tag, qsizetype count)
{
    const auto [begin, end] = attributeSpan(tag, "count");
    if (begin >= 0)
        tag.replace(begin, end - begin, QByteArray::number(count));
    return tag;
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Expects a code point that isXmlChar has let through. U+20AC takes the third branch and gives the
// bytes E2 82 AC.
void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Appends text as XML character data in UTF-8: characters XML 1.0 cannot carry (controls, lone
// surrogates, U+FFFE and U+FFFF) are left out, and the text is cut to what a cell holds.
void appendText(QByteArray& out, const QString& text)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        // A proper surrogate pair becomes one code point. A half without its partner stays in the
        // surrogate range, where isXmlChar turns it down.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), text.at(i + 1).unicode());
            units = 2;
        }
        if (!isXmlChar(c))
            continue;
        // Tested with the whole character, so a pair is never split: after 32766 units a pair
        // would make 32768, and the text ends before it.
        if (length + units > MaxCellText)
            break;
        length += units;
        // Steps over the second half of a pair; the loop's own increment takes the first.
        i += units - 1;
        switch (c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'\r':
            // A bare carriage return would be read back as a line feed.
            out += "&#13;";
            break;
        default:
            appendUtf8(out, c);
        }
    }
}

// White space at the ends, or a line feed anywhere, may be dropped by a reader unless the element
// asks for it to be preserved.
bool needsPreserve(const QString& text)
{
    if (text.isEmpty())
        return false;
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    };
    return blank(text.front()) || blank(text.back()) || text.contains(u'\n');
}

// Days since 1899-12-30 as the spreadsheet counts them: it believes 1900 was a leap year, so
// dates before March 1900 are one day lower.
std::optional<double> dateSerial(const QDate& date, const QTime& time)
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    if (!date.isValid() || date < QDate(1900, 1, 1) || date > QDate(9999, 12, 31))
        return std::nullopt;
    double serial = double(date.toJulianDay() - epoch);
    // 1 January 1900 is 2 days after the epoch and becomes 1; 28 February becomes 59. 1 March
    // keeps its 61, which leaves 60 for the 29 February that never was.
    if (date < QDate(1900, 3, 1))
        serial -= 1;
    // The time is the fraction of the day gone by: noon is 43200000 of 86400000 milliseconds and
    // adds 0.5.
    if (time.isValid())
        serial += time.msecsSinceStartOfDay() / 86400000.0;
    return serial;
}

// column counts from 0 and row from 1: column 0 and row 6 give r="A6".
void appendReference(QByteArray& out, int column, int row)
{
    out += " r=\"";
    out += columnName(column);
    out += QByteArray::number(row);
    out += '"';
}

// number and extra go in unescaped: number must be plain digits, and extra one or more whole
// attributes with a space in front.
void appendNumberCell(QByteArray& out, int column, int row, const QByteArray& number, const char* extra = "")
{
    out += "<c";
    appendReference(out, column, row);
    out += extra;
    out += "><v>";
    out += number;
    out += "</v></c>";
}

// The text is kept inside the cell itself, so the workbook's table of shared strings needs no
// change.
void appendTextCell(QByteArray& out, int column, int row, const QString& text)
{
    out += "<c";
    appendReference(out, column, row);
    out += needsPreserve(text) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
    appendText(out, text);
    out += "</t></is></c>";
}

void appendCell(QByteArray& out, int column, int row, const QVariant& value, const QByteArray& dateAttribute)
{
    if (!value.isValid() || value.isNull())
        return;
    // The type held decides, not what the value could be turned into: a string of digits falls to
    // the default and stays text.
    switch (value.typeId()) {
    case QMetaType::Bool:
        appendNumberCell(out, column, row, value.toBool() ? "1" : "0", " t=\"b\"");
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        appendNumberCell(out, column, row, QByteArray::number(value.toLongLong()));
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        appendNumberCell(out, column, row, QByteArray::number(value.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Infinity and not-a-number have no form in a cell; they stay empty.
        if (std::isfinite(number))
            appendNumberCell(out, column, row, QByteArray::number(number, 'g', QLocale::FloatingPointShortest));
        return;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const bool isDate = value.typeId() == QMetaType::QDate;
        const QDateTime moment = isDate ? QDateTime() : value.toDateTime();
        const QDate date = isDate ? value.toDate() : moment.date();
        const QTime time = isDate ? QTime() : moment.time();
        // A date the spreadsheet cannot count, such as one in 1850, is written as text without its
        // time, and an invalid one leaves the cell empty.
        if (const std::optional<double> serial = dateSerial(date, time))
            appendNumberCell(out, column, row, QByteArray::number(*serial, 'g', QLocale::FloatingPointShortest),
                             dateAttribute.constData());
        else if (date.isValid())
            appendTextCell(out, column, row, date.toString(QStringLiteral("dd/MM/yyyy")));
        return;
    }
    default: {
        const QString text = value.toString();
        if (!text.isEmpty())
            appendTextCell(out, column, row, text);
        return;
    }
    }
}

} // namespace

QByteArray columnName(int column)
{
    QByteArray name;
    // There is no digit for zero, hence the n - 1 in both places. Column 25 gives Z; column 26
    // starts with n = 27, gives A, goes on with n = 1 and gives another A: AA.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(char('A' + (n - 1) % 26));
    return name;
}

bool containsDates(const QList<QVariantList>& rows)
{
    for (const QVariantList& row : rows) {
        for (const QVariant& value : row) {
            // The same test appendCell makes, so dates that would be written as text do not count.
            // The time is left out because it does not affect whether there is a serial.
            if ((value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
                && dateSerial(value.toDate(), QTime()))
                return true;
        }
    }
    return false;
}

std::pair<QByteArray, int> addDateStyle(const QByteArray& styles)
{
    QByteArray result = styles;
    qsizetype tagStart = 0;

    // The number format, numbered after the highest one the workbook defines.
    int formatId = 164;
    // Formats 164 and 170 lead to 171; a format numbered below 164 leaves the number at 164.
    for (qsizetype from = 0;;) {
        const auto [end, selfClosing] = findStartTag(result, "numFmt", from, tagStart);
        if (end < 0)
            break;
        formatId = std::max(formatId, attribute(result.mid(tagStart, end - tagStart), "numFmtId").toInt() + 1);
        from = end;
    }
    const QByteArray format = "<numFmt numFmtId=\"" + QByteArray::number(formatId) + "\" formatCode=\"dd/mm/yyyy\"/>";
    if (const auto [end, selfClosing] = findStartTag(result, "numFmts", 0, tagStart); end >= 0) {
        // Kept apart because the searches that follow move tagStart.
        const qsizetype listStart = tagStart;
        const QByteArray tag = result.mid(listStart, end - listStart);
        if (selfClosing) {
            // Taking off the "/>" opens the empty list, so it can hold the format and then be
            // closed by a tag of its own.
            result.replace(listStart, tag.size(), withCount(tag.chopped(2) + '>', 1) + format + "</numFmts>");
        } else {
            const qsizetype close = result.indexOf("</numFmts>", end);
            if (close < 0)
                invalid(QStringLiteral("unterminated number formats"));
            qsizetype count = 0;
            // The limit at close keeps out numFmt elements further on in the style sheet, which
            // are not part of this list.
            for (qsizetype at = end; findStartTag(result, "numFmt", at, tagStart).first >= 0 && tagStart < close;
                 at = tagStart + 1)
                ++count;
            // The later position is changed first: a count that goes from 9 to 10 makes the start
            // tag longer and would move close.
            result.insert(close, format);
            result.replace(listStart, tag.size(), withCount(tag, count + 1));
        }
    } else {
        // The list of number formats has to be the first child of the style sheet, so it goes
        // right after the start tag.
        const auto [sheetEnd, ignored] = findStartTag(result, "styleSheet", 0, tagStart);
        if (sheetEnd < 0)
            invalid(QStringLiteral("no style sheet"));
        result.insert(sheetEnd, "<numFmts count=\"1\">" + format + "</numFmts>");
    }

    // The cell style that uses it, added after the existing ones.
    const auto [xfsEnd, xfsSelfClosing] = findStartTag(result, "cellXfs", 0, tagStart);
    const qsizetype xfsStart = tagStart;
    const qsizetype close = xfsEnd < 0 ? -1 : result.indexOf("</cellXfs>", xfsEnd);
    if (xfsEnd < 0 || xfsSelfClosing || close < 0)
        invalid(QStringLiteral("no cell styles"));
    // Cells refer to styles by their place in this list, from 0, so the number of styles already
    // there is the index of the one added: with three, the new one is 3 and the count becomes 4.
    int index = 0;
    for (qsizetype at = xfsEnd; findStartTag(result, "xf", at, tagStart).first >= 0 && tagStart < close;
         at = tagStart + 1)
        ++index;
    result.insert(close,
                  "<xf numFmtId=\"" + QByteArray::number(formatId)
                      + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>");
    result.replace(xfsStart, xfsEnd - xfsStart, withCount(result.mid(xfsStart, xfsEnd - xfsStart), index + 1));
    return {result, index};
}

// Builds the sheet in order: what comes before the cell data, the template's rows above
// FirstDataRow, the new rows, and the rest. Template rows from FirstDataRow on are dropped.
// dateStyle must be an index into the styles of the same workbook.
QByteArray fillSheet(const QByteArray& sheet, const QList<QVariantList>& rows, int dateStyle)
{
    qsizetype dataStart = 0;
    const auto [contentStart, selfClosing] = findStartTag(sheet, "sheetData", 0, dataStart);
    if (contentStart < 0)
        invalid(QStringLiteral("the first sheet has no cell data"));
    qsizetype contentEnd = contentStart;
    qsizetype suffixStart = contentStart;
    // For an empty <sheetData/> the content ends where it starts, so the loop over the template's
    // rows stops at once.
    if (!selfClosing) {
        contentEnd = sheet.indexOf("</sheetData>", contentStart);
        if (contentEnd < 0)
            invalid(QStringLiteral("the first sheet's cell data are not terminated"));
        // sizeof counts the closing zero of the literal as well, hence the - 1.
        suffixStart = contentEnd + qsizetype(sizeof("</sheetData>") - 1);
    }

    QByteArray out;
    // Only an estimate to save reallocations. The test for no rows keeps first() from being called
    // on an empty list.
    out.reserve(sheet.size() + rows.size() * 64 * (rows.isEmpty() ? 0 : rows.first().size() + 1));
    out += sheet.left(dataStart);
    out += "<sheetData>";

    // Rows 1 to 5 exactly as the template has them; a row without a number follows the last.
    int lastKeptRow = 0;
    int rowNumber = 0;
    qsizetype rowStart = 0;
    for (qsizetype at = contentStart;;) {
        const auto [tagEnd, emptyRow] = findStartTag(sheet, "row", at, rowStart);
        if (tagEnd < 0 || rowStart >= contentEnd)
            break;
        qsizetype rowEnd = tagEnd;
        if (!emptyRow) {
            rowEnd = sheet.indexOf("</row>", tagEnd);
            if (rowEnd < 0 || rowEnd > contentEnd)
                invalid(QStringLiteral("a row of the first sheet is not terminated"));
            rowEnd += qsizetype(sizeof("</row>") - 1);
        }
        const QByteArray number = attribute(sheet.mid(rowStart, tagEnd - rowStart), "r");
        // After a row with r="2", a row without a number counts as 3.
        rowNumber = number.isEmpty() ? rowNumber + 1 : number.toInt();
        if (rowNumber < FirstDataRow) {
            out += sheet.mid(rowStart, rowEnd - rowStart);
            lastKeptRow = rowNumber;
        }
        at = rowEnd;
    }

    const QByteArray dateAttribute = " s=\"" + QByteArray::number(dateStyle) + '"';
    int columns = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = FirstDataRow + int(i);
        const QVariantList& values = rows.at(i);
        columns = std::max(columns, int(values.size()));
        // Remembered so that a row that gets no cells can be taken back. Its number is used up all
        // the same, and the rows below it keep their places.
        const qsizetype before = out.size();
        out += "<row r=\"" + QByteArray::number(row) + "\">";
        const qsizetype cellsStart = out.size();
        for (qsizetype column = 0; column < values.size(); ++column)
            appendCell(out, int(column), row, values.at(column), dateAttribute);
        if (out.size() == cellsStart)
            out.truncate(before); // a row of empty cells needs no element
        else
            out += "</row>";
    }
    out += "</sheetData>";
    out += sheet.mid(suffixStart);

    // The used range the sheet declares covers the new rows.
    qsizetype dimensionStart = 0;
    const auto [dimensionEnd, ignored] = findStartTag(out, "dimension", 0, dimensionStart);
    // The declared range stands before the cell data, so a match after that point is left alone. A
    // sheet that declares none gets none.
    if (dimensionEnd >= 0 && dimensionStart < out.indexOf("<sheetData>")) {
        const QByteArray tag = out.mid(dimensionStart, dimensionEnd - dimensionStart);
        const QByteArray reference = attribute(tag, "ref");
        // "A1:H20" gives "H20". A single cell such as "C4" has no colon, so indexOf gives -1 and
        // the whole reference is taken.
        const QByteArray last = reference.mid(reference.indexOf(':') + 1);
        qsizetype letters = 0;
        while (letters < last.size() && std::isalpha(static_cast<unsigned char>(last.at(letters))))
            ++letters;
        int templateColumns = 0;
        // Reads the letters as a column number from 1, the reverse of columnName: AB is 1 * 26 + 2
        // = 28.
        for (qsizetype i = 0; i < letters; ++i)
            templateColumns = templateColumns * 26 + (std::toupper(static_cast<unsigned char>(last.at(i))) - 'A' + 1);
        const int lastColumn = std::max({templateColumns, columns, 1});
        // The last new row is one less than the sum because the first sits on FirstDataRow itself.
        // The template's own last row counts too, so the range does not shrink when its rows were
        // dropped.
        const int lastRow = std::max(
            {last.mid(letters).toInt(), lastKeptRow, rows.isEmpty() ? 1 : FirstDataRow + int(rows.size()) - 1});
        const QByteArray end = columnName(lastColumn - 1) + QByteArray::number(lastRow);
        const QByteArray range = end == "A1" ? QByteArray("A1") : "A1:" + end;
        out.replace(dimensionStart, tag.size(), "<dimension ref=\"" + range + "\"/>");
    }
    return out;
}

} // namespace platform::xlsx
