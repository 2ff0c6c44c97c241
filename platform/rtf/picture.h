#pragma once

#include "platform/rtf/metafile.h"
#include "platform/rtf/rtf.h"

#include <QByteArrayView>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSemaphore>
#include <QSizeF>
#include <QTextFormat>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// Pictures of RTF (\pict groups, alone, inside Word's {\*\shppict} or in a shape's {\shp}, which
// sizes them to its box) as the editor shows them.
namespace platform::rtf::detail {

// Where a floating picture (a shape, {\shp}) stands: its box in twips from the edge of what it is
// placed against, horizontally the text area (margin, column, paragraph or character, the same in
// the editor's single column) or the page, vertically its paragraph, the text area or the page. Text
// goes on under or over it as if it were not there.
struct Placement
{
    enum class Horizontal { Margin, Page };
    enum class Vertical { Paragraph, Margin, Page };

    QRect box;
    Horizontal horizontal = Horizontal::Margin;
    Vertical vertical = Vertical::Paragraph;
    bool behindText = false; // \shpfblwtxt1, or fBehindDocument
    // How the text goes round the box (\shpwr1 above and below, 2 square, 4 tight, 5 through); None
    // when it runs on under or over it (\shpwr3, or none said).
    enum class Wrap { None, AboveAndBelow, Square, Tight, Through };
    Wrap wrap = Wrap::None;
    int wrapSides = 0; // \shpwrk: the text on both sides (0), on its left only (1), its right only (2), the wider (3)
    // Where it is aligned across (the posh property: 1 left, 2 centre, 3 right, 4 inside, 5
    // outside); 0 at its box's place.
    int alignment = 0;
    // The room the text keeps from each side of the box, twips (dxWrapDistLeft... properties).
    QMargins wrapDistance {180, 0, 180, 0};

    bool textWraps() const { return wrap != Wrap::None; }

    bool operator==(const Placement&) const = default;
};

struct Picture
{
    QImage image; // the picture, or a placeholder of its size for kinds that are not decoded
    QSizeF size; // as shown, in the document's pixels
    // None: the picture stands in the text, as does a shape the text wraps round (see `wrapped`).
    std::optional<Placement> floating;
    // A shape the text wraps round, as placed: shown at a side of its paragraph with the text
    // flowing round it where it can be (wrappedpictures.h), otherwise in the text where it is anchored.
    std::optional<Placement> wrapped;
    // A picture being decoded apart has no image yet, but its number there (see PictureDecoding).
    std::optional<std::size_t> decoding;
};

// What a document's pictures may cost together: the memory of their images (4 bytes a pixel, each
// held at most at the size it is shown, and a photograph's while it is decoded, at the size its
// decoder makes before scaling it to that), the pixels its photographs state (what decoding them
// costs, whatever their data holds) and the processor time their drawing and decoding take, each on
// its own thread (never the wall clock, summed over threads, that a loaded machine stretches: the
// same document shows the same pictures however busy the machine is). A picture beyond it
// shows as a box of its size; its group is kept as read all the same. Its pictures may be decoded on
// several threads at once, each taking and giving back its part.
class PictureBudget
{
public:
    static constexpr qint64 DocumentBytes = 256 * 1024 * 1024;
    static constexpr std::chrono::milliseconds DocumentDrawing {10'000};
    // The pixels of the photographs a document decodes, and of any one of them, as they state them.
    static constexpr qint64 DocumentPixels = 1'000'000'000;
    static constexpr qint64 PhotographPixels = 256 * 1024 * 1024;

    explicit PictureBudget(qint64 bytes = DocumentBytes, std::chrono::milliseconds drawing = DocumentDrawing,
                           qint64 pixels = DocumentPixels)
        : m_bytes(bytes)
        , m_drawing(std::chrono::nanoseconds(drawing).count())
        , m_pixels(pixels)
    { }
    PictureBudget(const PictureBudget& other)
        : m_bytes(other.m_bytes.load())
        , m_drawing(other.m_drawing.load())
        , m_pixels(other.m_pixels.load())
    { }
    PictureBudget& operator=(const PictureBudget&) = delete;
    // Nothing at all: every picture shows as a small box, none decoded or drawn (for a reading that
    // needs only the document's words).
    static PictureBudget none() { return PictureBudget(0, std::chrono::milliseconds(0), 0); }

    // Takes the memory of an image of `pixels`; false, taking nothing, when that much is not left.
    bool take(QSize pixels);
    // Gives back what an image not kept took.
    void give(QSize pixels);
    // Takes the pixels of a photograph of `stated` pixels to decode, while time is left; false,
    // taking nothing, beyond what is left or what one photograph may state.
    bool takeDecoding(QSize stated);
    bool timeLeft() const { return m_drawing.load() > 0; }
    // What one metafile may cost to draw: its own budget, within the drawing time the document has left.
    MetafileBudget metafile() const;
    // Charges the processor time a drawing or decoding took on its thread.
    void drew(std::chrono::nanoseconds time);

private:
    std::atomic<qint64> m_bytes;
    std::atomic<qint64> m_drawing; // nanoseconds
    std::atomic<qint64> m_pixels;
};

// Decodes pictures on other threads while the document goes on being read, holding the data of
// only a few more than it decodes at once; the pictures of one document share its budget. What each
// takes is taken in the order they come: one whose decoding finds the memory taken by those being
// decoded waits for them to give it back, so that which pictures show does not depend on the threads.
class PictureDecoding
{
public:
    explicit PictureDecoding(PictureBudget budget = PictureBudget());
    // Drops the pictures not yet started and waits for the others.
    ~PictureDecoding();
    PictureDecoding(const PictureDecoding&) = delete;
    PictureDecoding& operator=(const PictureDecoding&) = delete;

    // Starts decoding data of the image format named, shown at size; its number.
    std::size_t start(QByteArray data, const char* format, const QSizeF& size);
    void waitForDone();
    // A picture started, once waited for: its image, or a box of its size that says why it is not
    // shown (its data does not decode, or the budget had no room for it).
    QImage image(std::size_t number);
    PictureBudget& budget() { return m_budget; }

private:
    struct Decoded
    {
        QImage image;
        QSizeF size;
        bool beyondBudget; // not decoded for want of memory or time
    };

    PictureBudget m_budget;
    std::vector<std::unique_ptr<Decoded>> m_decoded; // each written by its own task alone
    QSemaphore m_room; // pictures whose data may be held
    QThreadPool m_pool;
};

// The picture of a group, when it holds one: PNG and JPEG are decoded, metafiles drawn and text
// boxes painted, each at most at the size shown, within the budget of `apart` (or one of its own);
// other kinds (bitmaps), and any beyond the budget, give a placeholder of the size they state, a
// photograph whose data does not decode one that says so (UnreadableCaption). A
// PNG or JPEG whose size shown the group states is decoded in `apart`, when given.
std::optional<Picture> pictureOf(QByteArrayView group, PictureDecoding* apart = nullptr);

// read() (reader.cpp) with the budget its pictures share: PictureBudget::none() for a reading that
// needs only what the writer writes of the document, as the save check's does, or only its text.
bool readWithin(const QByteArray& data, QTextDocument* doc, QString* error, const Progress& progress,
                const PictureBudget& pictures);

// What the box of a picture not drawn for its budget says (a photograph, metafile or text box alike),
// and the key of the image's text that holds what a box says.
inline const QString NotDrawnCaption
    = QStringLiteral("Imagen no mostrada: supera el límite de dibujo; se conservará al guardar");
inline const QString PlaceholderCaptionKey = QStringLiteral("Description");
// What the box of a photograph (PNG or JPEG) whose data does not decode says.
inline const QString UnreadableCaption
    = QStringLiteral("Imagen no mostrada: no se ha podido leer; se conservará al guardar");

// Kept pictures carry their group in this property of their image format, to be written back as
// they were.
inline constexpr int PictureGroupProperty = QTextFormat::UserProperty + 0x5256;
// A floating picture stands in the text as an image of no size at its anchor, whose format holds its
// placement (see floatingpictures.h).
inline constexpr int FloatingBoxProperty = QTextFormat::UserProperty + 0x5261; // QRect, twips
inline constexpr int FloatingRelationProperty = QTextFormat::UserProperty + 0x5262; // horizontal + 3 * vertical
inline constexpr int FloatingBehindProperty = QTextFormat::UserProperty + 0x5263;

} // namespace platform::rtf::detail
