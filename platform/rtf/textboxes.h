#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSizeF>
#include <QString>

// Text boxes: a shape whose text stands in its {\shptxt} group. The editor shows it as a picture of
// its text in a frame, at the shape's size and place; the shape goes back as read.
namespace platform::rtf::detail {

// The shape's text box group (`{\shptxt ...}`, whole); empty when the shape holds none.
QByteArrayView textBoxGroup(QByteArrayView shape);
// The inside of a text box group as a document of its own, whose text is the box's.
QByteArray textBoxDocument(QByteArrayView group);

// `text` drawn in a frame of `size` (the document's pixels), on an image of `pixels` (at most the
// frame's size), which is shown scaled to the frame.
QImage textBoxImage(const QString& text, const QSizeF& size, QSize pixels);

} // namespace platform::rtf::detail
