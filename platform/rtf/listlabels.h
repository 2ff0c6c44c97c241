#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QTextBlock;
class QTextDocument;
class QTextListFormat;

// The text layout numbers every list from 1 and draws a bullet as a disc, circle or square. A
// numbered list read from a document that starts elsewhere ("iii." where the layout would say "i.")
// keeps its first number, a bullet list its sign (a dash, an arrow, a tick), and their items leave
// their label out of the layout: whoever draws the document on screen or paper draws those labels
// with drawOwnLabels(), after the document itself.
namespace platform::rtf {

// The label of a list item that the layout leaves out, as the document numbers it; empty for an item
// whose label the layout draws and for a paragraph outside lists.
QString ownLabel(const QTextBlock& block);

// Draws the labels the layout leaves out for the blocks that meet `exposed`, in the document's
// coordinates, where the layout would have drawn them.
void drawOwnLabels(QPainter& painter, const QTextDocument& doc, const QRectF& exposed);

// A copy of `doc` to print: each label the layout leaves out stands as text in front of its item,
// where it would be drawn, and the item's text starts where it did.
std::unique_ptr<QTextDocument> printableCopy(const QTextDocument& doc);

namespace detail {

// The number of a list's first item: 1 unless the list says another.
int firstNumber(const QTextListFormat& format);
// True unless the block is an item whose label the layout leaves out.
bool labelDrawnByLayout(const QTextBlock& block);
// Calls `visit` with each block laid out that may meet `exposed`, in order, and its bounding
// rectangle: the blocks of the flow from the first that does not end above it, within a table only
// the rows that may meet it, and in each row's cells the blocks down to the first that starts below
// it. A repaint visits about as many blocks as it shows, however long the document or its tables.
void forEachBlockShown(const QTextDocument& doc, const QRectF& exposed,
                       const std::function<void(const QTextBlock&, const QRectF&)>& visit);

} // namespace detail

} // namespace platform::rtf
