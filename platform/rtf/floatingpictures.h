#pragma once

#include <QRectF>

class QPainter;
class QTextDocument;

// A floating picture read from a document (a shape placed against its paragraph, the text area or
// the page) stands in the text at its anchor, where the text layout would give it the room of an
// inline picture. A view that shows it at its place gives it none with placeFloatingPictures(), and
// draws it with drawFloatingPictures(): in front of the text, or behind it when the document says so,
// the text running on as if it were not there. Printing and writing see it as before.
namespace platform::rtf {

// Makes the layout of `doc` give floating pictures no room (the document's own pictures in the text
// are drawn as before). Once for each layout the document gets.
void placeFloatingPictures(QTextDocument& doc);

// Draws the floating pictures that meet `exposed` (document coordinates): those behind the text, or
// those in front of it.
void drawFloatingPictures(QPainter& painter, const QTextDocument& doc, const QRectF& exposed, bool behindText);

// Where the floating picture at `position` (its anchor's position in the document) is shown, in
// document coordinates; an empty rectangle when no floating picture stands there.
QRectF floatingPictureRect(const QTextDocument& doc, int position);

} // namespace platform::rtf
