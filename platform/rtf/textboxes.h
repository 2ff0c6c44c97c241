#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

// Text boxes: a shape whose text stands in its {\shptxt} group. The editor shows it as a picture of
// its text in a frame, at the shape's size and place; the shape goes back as read.
namespace platform::rtf::detail {

// The text of the shape's text box, as plain text; nullopt when the shape holds none.
std::optional<QString> textBoxText(QByteArrayView shape);

// `text` drawn in a frame of `size` (the document's pixels), on an image of `pixels` (at most the
// frame's size), which is shown scaled to the frame.
QImage textBoxImage(const QString& text, const QSizeF& size, QSize pixels);

} // namespace platform::rtf::detail
