#include "platform/rtf/picture.h"

#include "platform/rtf/lexer.h"
#include "platform/rtf/units.h"

#include <QPainter>

#include <algorithm>

namespace platform::rtf::detail {

namespace {

// Pictures larger than this are kept but not decoded.
constexpr qsizetype MaxPictureBytes = 32 * 1024 * 1024;
constexpr int MaxShownPixels = 4000;

enum class Kind { None, Png, Jpeg, Other };

struct PictState
{
    Kind kind = Kind::None;
    int width = 0; // \picw: the picture's own size (pixels, or hundredths of a millimetre for metafiles)
    int height = 0;
    int goalWidth = 0; // \picwgoal: the size wanted, in twips
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    QByteArray hex;
};

// Reads the \pict group that starts at the lexer's current position (its brace already read).
void readPict(Lexer& lexer, PictState& pict)
{
    int depth = 1;
    while (depth > 0) {
        const Token token = lexer.next();
        switch (token.kind) {
        case Token::Kind::End:
            return;
        case Token::Kind::GroupStart:
            ++depth;
            break;
        case Token::Kind::GroupEnd:
            --depth;
            break;
        case Token::Kind::Word:
            if (depth != 1)
                break;
            if (token.text == "pngblip")
                pict.kind = Kind::Png;
            else if (token.text == "jpegblip")
                pict.kind = Kind::Jpeg;
            else if (token.text == "wmetafile" || token.text == "emfblip" || token.text == "macpict"
                     || token.text == "dibitmap" || token.text == "wbitmap" || token.text == "pmmetafile")
                pict.kind = pict.kind == Kind::None ? Kind::Other : pict.kind;
            else if (token.text == "picw")
                pict.width = token.parameter;
            else if (token.text == "pich")
                pict.height = token.parameter;
            else if (token.text == "picwgoal")
                pict.goalWidth = token.parameter;
            else if (token.text == "pichgoal")
                pict.goalHeight = token.parameter;
            else if (token.text == "picscalex")
                pict.scaleX = token.parameter;
            else if (token.text == "picscaley")
                pict.scaleY = token.parameter;
            break;
        case Token::Kind::Text:
            if (depth == 1 && pict.hex.size() < 2 * MaxPictureBytes)
                pict.hex.append(token.text.toByteArray());
            break;
        default:
            break;
        }
    }
}

QSizeF shownSize(const PictState& pict, const QSize& imageSize)
{
    double width = pict.goalWidth > 0 ? pict.goalWidth / TwipsPerPixel : imageSize.width();
    double height = pict.goalHeight > 0 ? pict.goalHeight / TwipsPerPixel : imageSize.height();
    width *= std::clamp(pict.scaleX, 1, 1000) / 100.0;
    height *= std::clamp(pict.scaleY, 1, 1000) / 100.0;
    return {std::clamp(width, 1.0, double(MaxShownPixels)), std::clamp(height, 1.0, double(MaxShownPixels))};
}

// Drawn at most this large and scaled to the size shown: a huge stated size costs no memory.
QImage placeholder(const QSizeF& size)
{
    constexpr int MaxPlaceholderPixels = 256;
    QSize pixels = QSize(std::max(1, int(size.width())), std::max(1, int(size.height())));
    if (pixels.width() > MaxPlaceholderPixels || pixels.height() > MaxPlaceholderPixels)
        pixels = pixels.scaled(MaxPlaceholderPixels, MaxPlaceholderPixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(235, 235, 235));
    QPainter painter(&image);
    painter.setPen(QColor(150, 150, 150));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
    painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
    return image;
}

// What a shape (\shp) states of its place before its picture: its box, what the box is measured
// from (\shpbx..., \shpby..., or the posrelh and posrelv properties when those say "ignore") and
// whether it lies behind the text. None when it states no box.
std::optional<Placement> shapePlacement(QByteArrayView group)
{
    Lexer lexer(group);
    int edges[4] = {0, 0, 0, 0}; // left, top, right, bottom
    bool stated = false;
    std::optional<Placement::Horizontal> horizontal;
    std::optional<Placement::Vertical> vertical;
    std::optional<Placement::Horizontal> propertyHorizontal;
    std::optional<Placement::Vertical> propertyVertical;
    bool behind = false;
    bool wraps = false;
    QByteArray propertyName;
    int depth = 0;
    int valueDepth = -1; // inside {\sv ...} of the property named last
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        if (token.kind == Token::Kind::GroupStart) {
            ++depth;
            continue;
        }
        if (token.kind == Token::Kind::GroupEnd) {
            if (depth-- == valueDepth)
                valueDepth = -1;
            continue;
        }
        if (token.kind == Token::Kind::Text && valueDepth == depth) {
            const int value = token.text.trimmed().toInt();
            if (propertyName == "posrelh")
                propertyHorizontal = value == 1 ? Placement::Horizontal::Page : Placement::Horizontal::Margin;
            else if (propertyName == "posrelv")
                propertyVertical = value == 1 ? Placement::Vertical::Page
                    : value == 0              ? Placement::Vertical::Margin
                                              : Placement::Vertical::Paragraph;
            else if (propertyName == "fBehindDocument")
                behind = value != 0;
            continue;
        }
        if (token.kind != Token::Kind::Word)
            continue;
        if (token.text == "shprslt")
            break; // what readers without shapes show instead
        static constexpr const char* Words[] = {"shpleft", "shptop", "shpright", "shpbottom"};
        for (std::size_t i = 0; i < std::size(Words); ++i) {
            if (token.text == Words[i]) {
                edges[i] = std::clamp(token.parameter, -MaxTwips, MaxTwips);
                stated = true;
            }
        }
        if (token.text == "shpbxpage")
            horizontal = Placement::Horizontal::Page;
        else if (token.text == "shpbxmargin" || token.text == "shpbxcolumn")
            horizontal = Placement::Horizontal::Margin;
        else if (token.text == "shpbypage")
            vertical = Placement::Vertical::Page;
        else if (token.text == "shpbymargin")
            vertical = Placement::Vertical::Margin;
        else if (token.text == "shpbypara")
            vertical = Placement::Vertical::Paragraph;
        else if (token.text == "shpfblwtxt")
            behind = token.parameter != 0;
        else if (token.text == "shpwr")
            wraps = token.parameter != 3 && token.parameter > 0;
        else if (token.text == "sv")
            valueDepth = depth;
        if (token.text == "sn") {
            // The property's name is the text that follows, up to its group's end.
            const Token name = lexer.next();
            if (name.kind == Token::Kind::Text)
                propertyName = name.text.trimmed().toByteArray();
            else if (name.kind == Token::Kind::GroupEnd)
                --depth;
        }
    }
    const QRect box(QPoint(edges[0], edges[1]), QPoint(edges[2] - 1, edges[3] - 1));
    if (!stated || box.width() <= 0 || box.height() <= 0)
        return std::nullopt;
    return Placement {box, horizontal.value_or(propertyHorizontal.value_or(Placement::Horizontal::Margin)),
                      vertical.value_or(propertyVertical.value_or(Placement::Vertical::Paragraph)), behind, wraps};
}

} // namespace

std::optional<Picture> pictureOf(QByteArrayView group)
{
    Lexer lexer(group);
    PictState pict;
    bool found = false;
    // The first \pict of the group: the group itself, or the one inside {\*\shppict ...}.
    int depth = 0;
    bool pictNext = false;
    while (!found) {
        const Token token = lexer.next();
        if (token.kind == Token::Kind::End)
            break;
        if (token.kind == Token::Kind::GroupStart) {
            ++depth;
            pictNext = true;
            continue;
        }
        if (token.kind == Token::Kind::GroupEnd) {
            --depth;
            pictNext = false;
            continue;
        }
        if (token.kind == Token::Kind::Word && token.text == "pict" && pictNext) {
            readPict(lexer, pict);
            found = true;
            break;
        }
        if (!(token.kind == Token::Kind::Symbol && token.symbol == '*'))
            pictNext = token.kind == Token::Kind::Word && token.text == "shppict" ? pictNext : false;
    }
    if (!found || pict.kind == Kind::None)
        return std::nullopt;

    QImage image;
    if ((pict.kind == Kind::Png || pict.kind == Kind::Jpeg) && pict.hex.size() <= 2 * MaxPictureBytes) {
        const QByteArray data = QByteArray::fromHex(pict.hex);
        image.loadFromData(data, pict.kind == Kind::Png ? "PNG" : "JPEG");
    }
    std::optional<Placement> placement = shapePlacement(group);
    if (placement) {
        pict.goalWidth = placement->box.width();
        pict.goalHeight = placement->box.height();
        pict.scaleX = pict.scaleY = 100;
        if (placement->textWraps) // shown where it is anchored, in the text's way rather than over it
            placement.reset();
    }
    if (!image.isNull()) {
        if (image.width() > MaxShownPixels || image.height() > MaxShownPixels)
            image = image.scaled(MaxShownPixels, MaxShownPixels, Qt::KeepAspectRatio);
        return Picture {image, shownSize(pict, image.size()), placement};
    }
    // A kind not decoded here, or data that does not decode: a placeholder of the stated size.
    // The stated size, whatever its magnitude, within what is shown.
    const auto shownPixels = [](double value) {
        return int(std::clamp(value, 0.0, double(MaxShownPixels)));
    };
    QSize stated(shownPixels(pict.width), shownPixels(pict.height));
    if (pict.kind == Kind::Other && pict.goalWidth <= 0) // hundredths of a mm
        stated = QSize(shownPixels(pict.width * 96.0 / 2540.0), shownPixels(pict.height * 96.0 / 2540.0));
    const QSizeF size = shownSize(pict, stated.isValid() && !stated.isEmpty() ? stated : QSize(96, 96));
    return Picture {placeholder(size), size, placement};
}

} // namespace platform::rtf::detail
