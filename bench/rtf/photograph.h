#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRandomGenerator>

// A photograph-like JPEG of 2400 × 1800: smooth colour with noise, which JPEG does not shrink much.
// seed varies the noise; shift moves the red ramp, so that pictures also differ in colour.
inline QByteArray photograph(int seed, int shift = 0)
{
    QImage image(2400, 1800, QImage::Format_RGB32);
    QRandomGenerator random {quint32(seed)};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random.bounded(60));
            line[x] = qRgb((x / 10 + noise + shift) % 256, (y / 8 + noise) % 256, (x + y) / 20 % 256);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 92);
    return jpeg;
}
