#include "platform/rtf/picture.h"

#include "platform/rtf/lexer.h"
#include "platform/rtf/metafile.h"
#include "platform/rtf/textboxes.h"
#include "platform/rtf/units.h"
#include "platform/rtf/workclock.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace platform::rtf::detail {

namespace {

// Pictures larger than this are kept but not decoded.
constexpr qsizetype MaxPictureBytes = 32 * 1024 * 1024;
constexpr int MaxShownPixels = 4000;
// A metafile or text box is drawn no larger than this across or down, and scaled to the size shown.
constexpr int MaxDrawnPixels = 2000;

enum class Kind { None, Png, Jpeg, Emf, Wmf, Other };

// The value of each byte as a hex digit; -1 for any other byte.
constexpr std::array<signed char, 256> HexDigitValues = [] {
    std::array<signed char, 256> values {};
    for (int c = 0; c < 256; ++c) {
        const int value = c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'             ? c - 'a' + 10
            : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                               : -1;
        values[std::size_t(c)] = static_cast<signed char>(value);
    }
    return values;
}();

// A picture's hex digits decoded as they are read, any other byte skipped, into the bytes
// QByteArray::fromHex gives for all of them at once: that pairs the digits from the last, so that
// of an odd count the first stands alone.
class HexData
{
public:
    void reserve(qsizetype bytes) { m_bytes.resize(bytes); }

    void append(QByteArrayView text)
    {
        const qsizetype needed = m_filled + text.size() / 2 + 1;
        if (needed > m_bytes.size())
            m_bytes.resize(std::max(needed, 2 * m_bytes.size()));
        char* out = m_bytes.data() + m_filled;
        for (const char c : text) {
            const int digit = HexDigitValues[static_cast<unsigned char>(c)];
            if (digit < 0)
                continue;
            if (m_pending < 0) {
                m_pending = digit;
            } else {
                *out++ = char(m_pending << 4 | digit);
                m_pending = -1;
            }
        }
        m_filled = out - m_bytes.constData();
    }

    QByteArray take()
    {
        m_bytes.truncate(m_filled);
        if (m_pending >= 0) {
            // Each byte takes the second digit of the pair before it and the first of its own.
            const qsizetype pairs = m_bytes.size();
            m_bytes.append(char(m_pending));
            auto* bytes = reinterpret_cast<unsigned char*>(m_bytes.data());
            for (qsizetype i = pairs; i > 0; --i)
                bytes[i]
                    = static_cast<unsigned char>((bytes[i - 1] & 0x0f) << 4 | (i < pairs ? bytes[i] >> 4 : m_pending));
            if (pairs > 0)
                bytes[0] >>= 4;
            m_pending = -1;
        }
        m_filled = 0;
        return std::exchange(m_bytes, {});
    }

private:
    QByteArray m_bytes; // decoded up to m_filled, room after
    qsizetype m_filled = 0;
    int m_pending = -1; // a first digit waiting for its second
};

struct PictState
{
    Kind kind = Kind::None;
    int width = 0; // \picw: the picture's own size (pixels, or hundredths of a millimetre for metafiles)
    int height = 0;
    int goalWidth = 0; // \picwgoal: the size wanted, in twips
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
    // \piccropl \piccropr, \piccropt \piccropb: twips cut off the sides before scaling, together.
    int cropWidth = 0;
    int cropHeight = 0;
    qsizetype hexSize = 0; // bytes of text taken as its data, which is hex (twice the bytes of binary data)
    HexData data;
    QByteArray binary; // its data given as it is (\binN)
};

// The picture's data, whichever way the file gave it.
QByteArray takeData(PictState& pict)
{
    return pict.binary.isEmpty() ? pict.data.take() : std::exchange(pict.binary, {});
}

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
        case Token::Kind::Word: {
            if (depth != 1)
                break;
            // A PNG or JPEG is one whatever kind was said before; any other kind only when none was.
            static constexpr std::pair<const char*, Kind> Kinds[]
                = {{"pngblip", Kind::Png},   {"jpegblip", Kind::Jpeg},   {"emfblip", Kind::Emf},
                   {"wmetafile", Kind::Wmf}, {"macpict", Kind::Other},   {"dibitmap", Kind::Other},
                   {"wbitmap", Kind::Other}, {"pmmetafile", Kind::Other}};
            static constexpr std::pair<const char*, int PictState::*> Numbers[]
                = {{"picw", &PictState::width},         {"pich", &PictState::height},
                   {"picwgoal", &PictState::goalWidth}, {"pichgoal", &PictState::goalHeight},
                   {"picscalex", &PictState::scaleX},   {"picscaley", &PictState::scaleY}};
            for (const auto& [word, kind] : Kinds) {
                if (token.text == word && (kind == Kind::Png || kind == Kind::Jpeg || pict.kind == Kind::None))
                    pict.kind = kind;
            }
            for (const auto& [word, number] : Numbers) {
                if (token.text == word)
                    pict.*number = token.parameter;
            }
            const int crop = std::clamp(token.parameter, -MaxTwips, MaxTwips);
            if (token.text == "piccropl" || token.text == "piccropr")
                pict.cropWidth = std::clamp(pict.cropWidth + crop, -2 * MaxTwips, 2 * MaxTwips);
            else if (token.text == "piccropt" || token.text == "piccropb")
                pict.cropHeight = std::clamp(pict.cropHeight + crop, -2 * MaxTwips, 2 * MaxTwips);
            break;
        }
        case Token::Kind::Text:
            if (depth == 1 && pict.hexSize < 2 * MaxPictureBytes) {
                pict.hexSize += token.text.size();
                pict.data.append(token.text);
            }
            break;
        case Token::Kind::Binary:
            if (depth == 1 && pict.hexSize < 2 * MaxPictureBytes) {
                pict.hexSize += 2 * token.text.size();
                pict.binary.append(token.text);
            }
            break;
        default:
            break;
        }
    }
}

QSizeF shownSize(const PictState& pict, const QSize& imageSize)
{
    // A cropped picture takes the room of what is left of it.
    double width = pict.goalWidth > 0 ? (double(pict.goalWidth) - pict.cropWidth) / TwipsPerPixel : imageSize.width();
    double height
        = pict.goalHeight > 0 ? (double(pict.goalHeight) - pict.cropHeight) / TwipsPerPixel : imageSize.height();
    width *= std::clamp(pict.scaleX, 1, 1000) / 100.0;
    height *= std::clamp(pict.scaleY, 1, 1000) / 100.0;
    return {std::clamp(width, 1.0, double(MaxShownPixels)), std::clamp(height, 1.0, double(MaxShownPixels))};
}

// Drawn at most this large and scaled to the size shown: a huge stated size costs no memory (and
// beyond the document's budget, hardly any). A picture of a kind the editor knows but could not draw
// says why (`caption`, also kept as the image's text under PlaceholderCaptionKey); any other is crossed.
QImage placeholder(const QSizeF& size, PictureBudget& budget, const QString& caption = {})
{
    constexpr int MaxPlaceholderPixels = 256;
    constexpr int MaxPixelsBeyondBudget = 32;
    QSize pixels = QSize(std::max(1, int(size.width())), std::max(1, int(size.height())));
    if (pixels.width() > MaxPlaceholderPixels || pixels.height() > MaxPlaceholderPixels)
        pixels = pixels.scaled(MaxPlaceholderPixels, MaxPlaceholderPixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (!budget.take(pixels))
        pixels = pixels.boundedTo(QSize(MaxPixelsBeyondBudget, MaxPixelsBeyondBudget));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(235, 235, 235));
    QPainter painter(&image);
    painter.setPen(QColor(150, 150, 150));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    if (!caption.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(std::clamp(image.height() / 4, 6, 14));
        painter.setFont(font);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, caption);
        painter.end();
        image.setText(PlaceholderCaptionKey, caption);
        return image;
    }
    painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
    painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
    return image;
}

// The box of a picture not drawn because the document's budget (or its own) has no room for it:
// photographs, metafiles and text boxes alike say so, lest the user take the picture for lost.
QImage beyondBudget(const QSizeF& size, PictureBudget& budget)
{
    return placeholder(size, budget, NotDrawnCaption);
}

// The most pixels a picture shown at `shown` is held at.
QSize shownPixels(const QSizeF& shown)
{
    return QSize(int(std::ceil(shown.width())), int(std::ceil(shown.height())))
        .boundedTo(QSize(MaxShownPixels, MaxShownPixels))
        .expandedTo(QSize(1, 1));
}

// The pixels a PNG or JPEG of `full` pixels is held at when shown at `shown`: no more than those of
// the size shown, its proportions kept.
QSize heldSize(QSize full, const QSizeF& shown)
{
    const QSize limit = shownPixels(shown);
    if (full.width() <= limit.width() && full.height() <= limit.height())
        return full;
    return full.scaled(limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// A PNG or JPEG decoded at `held` pixels.
QImage decodedImage(const QByteArray& data, const char* format, QSize held)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    if (reader.size().isValid() && held != reader.size())
        reader.setScaledSize(held);
    return reader.read();
}

// The pixels a PNG or JPEG of `full` pixels is decoded into before it is scaled to `held`: a JPEG's
// decoder makes it a half, a quarter or an eighth of its size at the most, the smallest of them no
// smaller than `held` (as Qt's reader asks it); a PNG is decoded whole.
QSize decodedPixels(const char* format, QSize full, QSize held)
{
    if (qstrcmp(format, "JPEG") != 0 || held == full)
        return full;
    const int ratio = std::min(full.width() / held.width(), full.height() / held.height());
    const int denominator = ratio >= 8 ? 8 : ratio >= 4 ? 4 : ratio >= 2 ? 2 : 1;
    return QSize((full.width() + denominator - 1) / denominator, (full.height() + denominator - 1) / denominator);
}

// Takes from `budget` what decoding a photograph of `full` pixels to hold it at `held` costs besides
// the memory it is held in: the pixels it states and the memory its decoder fills before scaling it.
// That memory, to give back once decoded; nothing, taking nothing, when the budget has not that much.
std::optional<QSize> takeDecoding(PictureBudget& budget, const char* format, QSize full, QSize held)
{
    const QSize decoded = decodedPixels(format, full, held);
    const QSize extra = decoded == held ? QSize(0, 0) : decoded;
    if (!budget.take(extra))
        return std::nullopt;
    if (!budget.takeDecoding(full)) {
        budget.give(extra);
        return std::nullopt;
    }
    return extra;
}

// Takes the memory a photograph is held in, then what decoding it costs (takeDecoding), tried again
// after `wait` (when given) should the budget not have it; nothing, taking nothing, when it has not.
std::optional<QSize> takeHeldAndDecoding(PictureBudget& budget, const char* format, QSize full, QSize held,
                                         const std::function<void()>& wait = {})
{
    if (!budget.take(held))
        return std::nullopt;
    std::optional<QSize> extra = takeDecoding(budget, format, full, held);
    if (!extra && wait) {
        wait();
        extra = takeDecoding(budget, format, full, held);
    }
    if (!extra)
        budget.give(held);
    return extra;
}

// The photograph decoded at `held` pixels, what it costs taken already (takeDecoding): the processor
// time its decoding took on this thread counted, its `extra` memory given back; null when the
// document's time is spent (`spent` set) or it does not decode.
QImage decodedWithin(PictureBudget& budget, const QByteArray& data, const char* format, QSize held, QSize extra,
                     bool& spent)
{
    QImage image;
    spent = !budget.timeLeft();
    if (!spent) {
        const ThreadCpuTimer clock;
        image = decodedImage(data, format, held);
        budget.drew(clock.elapsed());
    }
    budget.give(extra);
    return image;
}

// The box of a photograph whose data does not decode: it says so, and that its group is kept.
QImage unreadable(const QSizeF& size, PictureBudget& budget)
{
    return placeholder(size, budget, UnreadableCaption);
}

// The pixels a PNG or JPEG states in its header; invalid when it states none.
QSize statedPixels(const QByteArray& data, const char* format)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    return QImageReader(&buffer, format).size();
}

// A shape's \shpwr: 1 above and below, 2 square, 4 tight, 5 through; anything else none.
Placement::Wrap wrapOf(int word)
{
    using Wrap = Placement::Wrap;
    constexpr Wrap Wraps[] = {Wrap::None, Wrap::AboveAndBelow, Wrap::Square, Wrap::None, Wrap::Tight, Wrap::Through};
    return word >= 0 && word < int(std::size(Wraps)) ? Wraps[word] : Wrap::None;
}

// A dxWrapDistLeft... property, in EMUs (914400 an inch), as twips.
void setWrapDistance(QMargins& distance, QByteArrayView name, int emus)
{
    const int value = std::clamp(emus / 635, 0, MaxTwips);
    if (name == "dxWrapDistLeft")
        distance.setLeft(value);
    else if (name == "dxWrapDistRight")
        distance.setRight(value);
    else if (name == "dyWrapDistTop")
        distance.setTop(value);
    else if (name == "dyWrapDistBottom")
        distance.setBottom(value);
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
    Placement::Wrap wrap = Placement::Wrap::None;
    int wrapSides = 0;
    int alignment = 0;
    QMargins distance = Placement().wrapDistance;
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
            else if (propertyName == "posh")
                alignment = value;
            else if (propertyName.startsWith("dxWrapDist") || propertyName.startsWith("dyWrapDist"))
                setWrapDistance(distance, propertyName, value);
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
            wrap = wrapOf(token.parameter);
        else if (token.text == "shpwrk")
            wrapSides = token.parameter;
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
    return Placement {box,
                      horizontal.value_or(propertyHorizontal.value_or(Placement::Horizontal::Margin)),
                      vertical.value_or(propertyVertical.value_or(Placement::Vertical::Paragraph)),
                      behind,
                      wrap,
                      wrapSides,
                      alignment,
                      distance};
}

qint64 bytesOf(QSize pixels)
{
    return qint64(std::max(0, pixels.width())) * std::max(0, pixels.height()) * 4;
}

// Takes `amount` from what is left; false, taking nothing, when that much is not left.
bool takeFrom(std::atomic<qint64>& left, qint64 amount)
{
    qint64 now = left.load();
    do {
        if (amount > now)
            return false;
    } while (!left.compare_exchange_weak(now, now - amount));
    return true;
}

} // namespace

bool PictureBudget::take(QSize pixels)
{
    return takeFrom(m_bytes, bytesOf(pixels));
}

void PictureBudget::give(QSize pixels)
{
    m_bytes += bytesOf(pixels);
}

bool PictureBudget::takeDecoding(QSize stated)
{
    const qint64 pixels = bytesOf(stated) / 4;
    return pixels <= PhotographPixels && takeFrom(m_pixels, pixels);
}

MetafileBudget PictureBudget::metafile() const
{
    MetafileBudget budget;
    budget.time = std::max(
        std::chrono::milliseconds(0),
        std::min(budget.time,
                 std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(m_drawing.load()))));
    return budget;
}

void PictureBudget::drew(std::chrono::nanoseconds time)
{
    m_drawing -= time.count();
}

PictureDecoding::PictureDecoding(PictureBudget budget)
    : m_budget(budget)
    , m_room(2 * QThread::idealThreadCount())
{ }

PictureDecoding::~PictureDecoding()
{
    m_pool.clear();
    m_pool.waitForDone();
}

std::size_t PictureDecoding::start(QByteArray data, const char* format, const QSizeF& size)
{
    m_decoded.push_back(std::make_unique<Decoded>(Decoded {QImage(), size, false}));
    Decoded* decoded = m_decoded.back().get();
    const std::size_t number = m_decoded.size() - 1;
    // Its memory taken now, at the size it is held at, with what decoding it costs: beyond the
    // budget it is not decoded at all.
    const QSize full = statedPixels(data, format);
    if (!full.isValid())
        return number;
    decoded->beyondBudget = true; // until it is given its room
    const QSize held = heldSize(full, size);
    // Waiting for those being decoded gives back their memory.
    const std::optional<QSize> extra
        = takeHeldAndDecoding(m_budget, format, full, held, [this] { m_pool.waitForDone(); });
    if (!extra)
        return number;
    decoded->beyondBudget = false;
    m_room.acquire();
    m_pool.start([this, decoded, data = std::move(data), format, held, extra = *extra] {
        decoded->image = decodedWithin(m_budget, data, format, held, extra, decoded->beyondBudget);
        m_room.release();
    });
    return number;
}

void PictureDecoding::waitForDone()
{
    m_pool.waitForDone();
}

QImage PictureDecoding::image(std::size_t number)
{
    const Decoded& decoded = *m_decoded.at(number);
    if (!decoded.image.isNull())
        return decoded.image;
    return decoded.beyondBudget ? beyondBudget(decoded.size, m_budget) : unreadable(decoded.size, m_budget);
}

namespace {

// A shape without a picture that holds a text box: its text in a frame of the shape's size. The text
// is read only once the budget has room for the frame.
std::optional<Picture> textBox(QByteArrayView group, std::optional<Placement> placement, PictureBudget& budget)
{
    if (!placement || placement->box.isEmpty())
        return std::nullopt;
    const QByteArrayView textGroup = textBoxGroup(group);
    if (textGroup.isEmpty())
        return std::nullopt;
    const QSizeF size(std::clamp(placement->box.width() / TwipsPerPixel, 1.0, double(MaxShownPixels)),
                      std::clamp(placement->box.height() / TwipsPerPixel, 1.0, double(MaxShownPixels)));
    std::optional<Placement> wrapped;
    if (placement->textWraps())
        wrapped = std::exchange(placement, std::nullopt);
    const QSize held = size.toSize().boundedTo(QSize(MaxDrawnPixels, MaxDrawnPixels)).expandedTo(QSize(1, 1));
    if (!budget.take(held))
        return Picture {beyondBudget(size, budget), size, placement, wrapped, std::nullopt};
    // Its text, without the formatting: no picture in it drawn, nor the text of a text box inside
    // it read (a box shows its own text).
    QTextDocument text;
    readWithin(textBoxDocument(textGroup), &text, nullptr, {}, PictureBudget::none());
    return Picture {textBoxImage(text.toPlainText().trimmed(), size, held), size, placement, wrapped, std::nullopt};
}

} // namespace

std::optional<Picture> pictureOf(QByteArrayView group, PictureDecoding* apart)
{
    Lexer lexer(group);
    PictState pict;
    pict.data.reserve(std::min(group.size() / 2, MaxPictureBytes));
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
    // Only a shape states a place, in words that all begin so.
    std::optional<Placement> placement = group.contains("\\shp") ? shapePlacement(group) : std::optional<Placement>();
    PictureBudget alone;
    PictureBudget& budget = apart ? apart->budget() : alone;
    if (!found || pict.kind == Kind::None)
        return textBox(group, placement, budget);

    std::optional<Placement> wrapped;
    if (placement) {
        pict.goalWidth = placement->box.width();
        pict.goalHeight = placement->box.height();
        pict.scaleX = pict.scaleY = 100;
        pict.cropWidth = pict.cropHeight = 0; // the shape's box is what shows
        if (placement->textWraps()) // in the text's way rather than over it
            wrapped = std::exchange(placement, std::nullopt);
    }
    QImage image;
    if ((pict.kind == Kind::Png || pict.kind == Kind::Jpeg) && pict.hexSize <= 2 * MaxPictureBytes) {
        const char* format = pict.kind == Kind::Png ? "PNG" : "JPEG";
        // Shown at the size stated, whatever its image holds: what it holds can wait.
        if (apart && pict.goalWidth > 0 && pict.goalHeight > 0) {
            const QSizeF size = shownSize(pict, QSize());
            return Picture {QImage(), size, placement, wrapped, apart->start(takeData(pict), format, size)};
        }
        // Its size shown is its own, scaled: what it holds is read first.
        const QByteArray data = takeData(pict);
        const QSize full = statedPixels(data, format);
        if (full.isValid()) {
            const QSizeF size = shownSize(pict, full);
            const QSize held = heldSize(full, size);
            const std::optional<QSize> extra = takeHeldAndDecoding(budget, format, full, held);
            if (!extra)
                return Picture {beyondBudget(size, budget), size, placement, wrapped, std::nullopt};
            bool spent = false;
            image = decodedWithin(budget, data, format, held, *extra, spent);
            if (!image.isNull())
                return Picture {image, size, placement, wrapped, std::nullopt};
            if (spent)
                return Picture {beyondBudget(size, budget), size, placement, wrapped, std::nullopt};
        }
    }
    // A kind not decoded here, or a photograph whose data does not decode: a box of the stated size.
    // The stated size, whatever its magnitude, within what is shown.
    const auto withinShown = [](double value) {
        return int(std::clamp(value, 0.0, double(MaxShownPixels)));
    };
    const bool metafile = pict.kind == Kind::Emf || pict.kind == Kind::Wmf;
    QSize stated(withinShown(pict.width), withinShown(pict.height));
    if ((pict.kind == Kind::Other || metafile) && pict.goalWidth <= 0) // hundredths of a mm
        stated = QSize(withinShown(pict.width * 96.0 / 2540.0), withinShown(pict.height * 96.0 / 2540.0));
    const QSizeF size = shownSize(pict, stated.isValid() && !stated.isEmpty() ? stated : QSize(96, 96));
    const bool tooLarge = pict.hexSize > 2 * MaxPictureBytes;
    const bool photograph = pict.kind == Kind::Png || pict.kind == Kind::Jpeg;
    if (photograph)
        return Picture {tooLarge ? beyondBudget(size, budget) : unreadable(size, budget), size, placement, wrapped,
                        std::nullopt};
    if (!metafile)
        return Picture {placeholder(size, budget), size, placement, wrapped, std::nullopt};
    // A metafile is drawn at the size it is shown (at most MaxDrawnPixels across and down), within
    // the document's budget; one not understood at all names its kind, one beyond the budget says it
    // was not drawn and will be kept, lest the user take it for lost.
    const MetafileKind kind = pict.kind == Kind::Emf ? MetafileKind::Emf : MetafileKind::Wmf;
    const QSize drawn = size.toSize().boundedTo(QSize(MaxDrawnPixels, MaxDrawnPixels)).expandedTo(QSize(1, 1));
    const QByteArray data = tooLarge ? QByteArray() : takeData(pict);
    bool overBudget = true;
    if (!tooLarge && budget.take(drawn)) {
        const ThreadCpuTimer clock;
        const std::optional<QImage> drawing = drawMetafile(data, kind, drawn, budget.metafile(), &overBudget);
        budget.drew(clock.elapsed());
        if (drawing)
            return Picture {*drawing, size, placement, wrapped, std::nullopt};
        budget.give(drawn);
    }
    if (overBudget)
        return Picture {beyondBudget(size, budget), size, placement, wrapped, std::nullopt};
    const QString caption = kind == MetafileKind::Emf ? QStringLiteral("Imagen EMF") : QStringLiteral("Imagen WMF");
    return Picture {placeholder(size, budget, caption), size, placement, wrapped, std::nullopt};
}

} // namespace platform::rtf::detail
