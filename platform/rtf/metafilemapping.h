#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace platform::rtf::detail {

// Whether every number of a transform, a rectangle, is finite.
bool isFinite(const QTransform& transform);
bool isFinite(const QRectF& rect);

// How a metafile's logical units reach the picture's pixels: the mapping mode, the window and the
// viewport, the world transform and, for an EMF, the frame of the picture on its reference device.
// A change that would make the mapping unusable (numbers not finite, nothing left to invert) is
// refused and leaves it as it was.
class MetafileMapping
{
public:
    // A WMF's window is the whole picture; an EMF's units reach its reference device, whose frame
    // is the picture.
    enum class Kind { WindowIsPicture, DeviceFrame };

    // What a saved drawing state keeps of the mapping.
    struct State
    {
        int mapMode = 1; // MM_TEXT
        QPointF windowOrigin;
        QSizeF windowExtent {1, 1};
        QPointF viewportOrigin;
        QSizeF viewportExtent {1, 1};
        QTransform world;
    };

    MetafileMapping(Kind kind, QSize size);

    const State& state() const { return m_state; }
    // Puts a saved state back: false, and the mapping left as it was, when it is unusable.
    bool restore(const State& state);

    // EMF: the frame of the picture on the reference device (its pixels), and that device's pixels
    // to the millimetre.
    void setDeviceFrame(const QRectF& frame, QSizeF pixelsPerMillimetre);
    void setMapMode(int mode);
    void setWindowOrigin(QPointF origin);
    void setWindowExtent(QSizeF extent);
    void setViewportOrigin(QPointF origin);
    void setViewportExtent(QSizeF extent);
    // The window's origin moved, the window's or viewport's extent scaled (each way, by a fraction).
    void offsetWindowOrigin(QPointF offset) { setWindowOrigin(m_state.windowOrigin + offset); }
    void scaleWindowExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator);
    void scaleViewportExtent(double xNumerator, double xDenominator, double yNumerator, double yDenominator);
    void setWorldTransform(const QTransform& transform);
    // MWT_IDENTITY 1, MWT_LEFTMULTIPLY 2, MWT_RIGHTMULTIPLY 3, MWT_SET 4. A transform of numbers that
    // are not finite, or that leaves none, is refused.
    void modifyWorldTransform(const QTransform& transform, int mode);

    // Logical units onto the picture's pixels.
    const QTransform& transform() const { return m_transform; }
    // An EMF's reference device's pixels onto the picture (a WMF has no device of its own).
    QTransform deviceTransform() const;

private:
    // The mapping changed by `change`, unless the transform it makes is unusable: then left as it was.
    template<typename Change> void change(Change change);
    // Logical units onto the image, without the world transform.
    QTransform pageTransform() const;
    // The transform the mapping makes now; nothing when it is unusable.
    std::optional<QTransform> usableTransform() const;

    Kind m_kind;
    QSize m_size;
    QRectF m_deviceFrame;
    QSizeF m_pixelsPerMillimetre {96 / 25.4, 96 / 25.4};
    State m_state;
    QTransform m_transform;
};

} // namespace platform::rtf::detail
