#pragma once

#include "platform/rtf/picture.h"

#include <QString>
#include <QTextFormat>

#include <optional>

class QTextCursor;
class QTextFrame;

// A picture the text wraps round (a shape with square or tight wrapping, placed down from its
// paragraph's top) is shown in a frame floating at the left or right of its paragraph, so that the
// paragraph's text flows round it on screen and in print. The frame stands in front of the
// paragraph's block and says how far into the paragraph the picture stood; the writer puts the
// picture back there. Any other shape the text wraps round stands in the text, where it is anchored.
namespace platform::rtf::detail {

// The column a paragraph stands in, in twips: its left edge from the page's, and its width (0 when
// it is not known).
struct TextColumn
{
    int left = 0;
    int width = 0;
};

// The frame a shape the text wraps round floats in, at `size` (pixels), in a paragraph of `column`:
// none when it cannot float at a side of its paragraph.
std::optional<QTextFrameFormat> wrappedPictureFrame(const Placement& shape, const QSizeF& size,
                                                    const TextColumn& column);

// The picture's image format holds its frame in this property (a QTextFrameFormat) until the
// picture is placed in it.
inline constexpr int WrappingFrameProperty = QTextFormat::UserProperty + 0x5290;
// The frame's format holds how many characters of its paragraph stood before the picture.
inline constexpr int PictureAnchorProperty = QTextFormat::UserProperty + 0x5291;

// Inserts the picture's frame at the cursor, which must stand at the end of a block, with the
// picture in it, `anchor` characters into the paragraph that follows; leaves the cursor in the
// empty block after the frame, where that paragraph goes.
void insertWrappedPicture(QTextCursor& cursor, const QTextImageFormat& picture, int anchor);

// Whether the frame is a wrapped picture's.
bool isWrappedPictureFrame(const QTextFrame& frame);

// The picture a wrapped picture's frame holds (its format holds the groups to write); an invalid
// format once the picture was deleted.
QTextImageFormat wrappedPicture(const QTextFrame& frame);

// Text typed into a wrapped picture's frame, which goes on in the picture's paragraph, in the
// format of its first piece: empty unless the user typed there.
struct TypedText
{
    QString text;
    QTextCharFormat format;
};
TypedText textBesideWrappedPicture(const QTextFrame& frame);

} // namespace platform::rtf::detail
