#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextListFormat>

#include <memory>

namespace platform::rtf {
struct SaveChange;
}

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextList;
class QTextTable;
class QTextTableCellFormat;

// What the RTF tests share: documents made from a body or a fixture file, and the descriptions of
// what a document holds that the tests compare.
namespace rtftest {

// The document's text, one entry per paragraph.
QStringList blockTexts(const QTextDocument& doc);

QString number(double value);

// A character format as the reader of a document sees it: family and size resolved against the
// document's default font, then the effects and colours that are set.
QString describe(const QTextCharFormat& format, const QTextDocument& doc);

QString listStyleName(QTextListFormat::Style style);

QString describe(const QTextBlock& block);

// The whole document, a line per paragraph and per run; runs that look the same are merged, since
// where a document splits them does not show.
QString dump(const QTextDocument& doc);

// Each paragraph's text, with its list (numbered by first appearance), style and level in front
// when it is a list item.
QString describeLists(const QTextDocument& doc);

// The label the text layout draws for a list item: its number, or its bullet's style.
QString layoutLabel(const QTextList& list, const QTextBlock& block);

// Each paragraph's text after the label the editor draws for it: its number, or its bullet's style.
QString describeLabels(const QTextDocument& doc);

// Each paragraph as the editor shows it, joined by '|': the label in front of its text (drawn by the
// layout or apart from it), or the text alone.
QString shownLabels(const QTextDocument& doc);

QString describeBorders(const QTextTableCellFormat& format);

// Each table of the document: its column widths in twips (and its cells' padding, when not the
// usual 108), then a line per row with each cell's
// paragraphs (joined by '/'), the rows and columns it spans when more than one, and its borders;
// '^' stands for a cell merged into the one above; a table inside a cell stands in brackets, its rows
// joined by ';' and its cells by ','.
QString describeTables(const QTextDocument& doc);

// The paragraphs outside tables, joined by '|'.
QString textOutsideTables(const QTextDocument& doc);

// The format of the run that holds `word`.
QString formatOf(const QTextDocument& doc, const QString& word);

QString blockFormatOf(const QTextDocument& doc, const QString& start);

QByteArray fixture(const QString& name);

std::unique_ptr<QTextDocument> newDocument();

std::unique_ptr<QTextDocument> readDocument(const QByteArray& data, bool* ok = nullptr);

// Writes what was read back and reads it again: the writer's output is always well formed, and
// reading it loses nothing that writing it again would show.
void checkRewriteIsStable(const QTextDocument& doc);

// A document as word processors begin one: fonts Arial (the default), Times New Roman, Symbol and a
// Cyrillic Arial; colours red and blue.
QByteArray rtf(const char* body);

// The first table of the body, outside any other; null when there is none.
QTextTable* firstTable(const QTextDocument& doc);

// The images of every picture of the document's body, in order.
QList<QImage> documentImages(const QTextDocument& doc);

// A PNG of side × side pixels of one colour, as the hex digits of a \pict.
QByteArray pngHex(QColor color, int side = 4);

// The words and destinations a save would lose, as "\word" and "{\*}\destination".
QStringList lostNames(const QList<platform::rtf::SaveChange>& changes);

} // namespace rtftest
