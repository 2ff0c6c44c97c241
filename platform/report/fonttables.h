#pragma once

#include <QByteArray>

namespace platform::report::fonttables {

// Big-endian numbers of a font's tables, 0 when past the table's end.
inline quint16 u16(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint16((quint8(data[at]) << 8) | quint8(data[at + 1]));
}

inline qint16 s16(const QByteArray& data, qsizetype at)
{
    return qint16(u16(data, at));
}

inline quint32 u32(const QByteArray& data, qsizetype at)
{
    return (quint32(u16(data, at)) << 16) | u16(data, at + 2);
}

} // namespace platform::report::fonttables
