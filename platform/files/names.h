#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names as the system stores them: bytes, most often UTF-8, but any bytes but '/' and NUL.
// A name goes into a QString and back unchanged: each byte that is not part of valid UTF-8 is held
// as the lone surrogate U+DC80 + (byte - 0x80), which no valid UTF-8 ever decodes to.
namespace platform::files {

QString fileNameFromBytes(QByteArrayView bytes);
QByteArray fileNameToBytes(const QString& name);

// True when both paths name one existing file (the same device and inode: links and different
// spellings of the path included).
bool sameFile(const QString& first, const QString& second);

} // namespace platform::files
