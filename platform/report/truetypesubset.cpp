/*
 * Walks from the used glyphs through the composites they refer to, then rebuilds the font around
 * the outlines reached. The glyph ids pass through a worklist that marks each one kept. The kept
 * outlines are copied into a new glyf table while a matching loca table is written beside it. The
 * finished tables go to sfnt(), which lays out the directory, pads the tables and writes the file
 * checksum last, since that sum covers all the other bytes.
 */
#include "truetypesubset.h"

#include "fonttables.h"

#include <QRawFont>

#include <algorithm>
#include <map>

namespace platform::report {

namespace {

using fonttables::u16;
using fonttables::u32;

void put16(QByteArray& data, quint16 value)
{
    data.append(char(value >> 8));
    data.append(char(value & 0xFF));
}

void put32(QByteArray& data, quint32 value)
{
    put16(data, quint16(value >> 16));
    put16(data, quint16(value & 0xFFFF));
}

void set32(QByteArray& data, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// Sums the table as big-endian 32-bit words, wrapping on overflow. A last word that is cut short
// is filled with zeros, so a 5-byte table adds its fifth byte as the top byte of a second word.
// The sum is therefore the same before and after sfnt() pads the table.
quint32 checksum(const QByteArray& table)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | (at + i < table.size() ? quint8(table[at + i]) : 0);
        sum += word;
    }
    return sum;
}

// Packs four characters with the first in the top byte, so comparing tags as numbers orders them
// as their bytes do. The name needs four characters, hence the trailing space in "cvt ".
constexpr quint32 tag(const char* name)
{
    return (quint32(quint8(name[0])) << 24) | (quint32(quint8(name[1])) << 16) | (quint32(quint8(name[2])) << 8)
        | quint32(quint8(name[3]));
}

// The outlines of one font as its loca table cuts its glyf table.
class Outlines
{
public:
    Outlines(const QRawFont& font, int glyphCount)
        : m_glyf(font.fontTable("glyf"))
        , m_loca(font.fontTable("loca"))
        , m_longOffsets(u16(font.fontTable("head"), 50) == 1)
        , m_glyphCount(glyphCount)
    { }

    QByteArray glyph(quint32 id) const
    {
        if (id >= quint32(m_glyphCount))
            return {};
        // A glyph ends where the next one starts, so even the last id reads one more loca entry.
        // Equal offsets mean a glyph without an outline, such as a space, and give an empty
        // result.
        const qsizetype start = offset(id);
        const qsizetype end = offset(id + 1);
        if (start < 0 || end <= start || end > m_glyf.size())
            return {};
        return m_glyf.mid(start, end - start);
    }

    // The glyphs a composite glyph is built from.
    static std::vector<quint32> components(const QByteArray& glyph)
    {
        std::vector<quint32> result;
        // The header is 10 bytes long, and its first field, the contour count, is negative for a
        // composite glyph only.
        if (glyph.size() < 10 || qint16(u16(glyph, 0)) >= 0)
            return result;
        constexpr quint16 ArgsAreWords = 0x0001, HasScale = 0x0008, MoreComponents = 0x0020, HasXYScale = 0x0040,
                          HasTwoByTwo = 0x0080;
        qsizetype at = 10;
        quint16 flags = MoreComponents;
        while ((flags & MoreComponents) && at + 4 <= glyph.size()) {
            flags = u16(glyph, at);
            result.push_back(u16(glyph, at + 2));
            // Each record has a variable length: flags and glyph id (4 bytes), two arguments as
            // words or bytes, then at most one kind of scale. Flags 0x0029 give 4 + 4 + 2 = 10
            // bytes, so the next record after offset 10 is at 20.
            at += 4 + ((flags & ArgsAreWords) ? 4 : 2);
            if (flags & HasScale)
                at += 2;
            else if (flags & HasXYScale)
                at += 4;
            else if (flags & HasTwoByTwo)
                at += 8;
        }
        return result;
    }

private:
    qsizetype offset(quint32 id) const
    {
        // Short offsets are stored halved, so a stored 50 means byte 100.
        return m_longOffsets ? qsizetype(u32(m_loca, qsizetype(id) * 4))
                             : qsizetype(u16(m_loca, qsizetype(id) * 2)) * 2;
    }

    QByteArray m_glyf;
    QByteArray m_loca;
    bool m_longOffsets;
    int m_glyphCount;
};

QByteArray sfnt(const std::map<quint32, QByteArray>& tables)
{
    const quint16 count = quint16(tables.size());
    quint16 power = 1;
    quint16 selector = 0;
    // The directory header wants the largest power of two not above the table count, and its
    // exponent. Nine tables give power 8 and selector 3, so the fields are 128, 3 and 144 - 128 =
    // 16.
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    QByteArray file;
    put32(file, 0x00010000);
    put16(file, count);
    put16(file, quint16(power * 16));
    put16(file, selector);
    put16(file, quint16(count * 16 - power * 16));
    quint32 offset = 12 + 16 * quint32(count);
    // The map runs in ascending tag order, which the directory requires. The second loop must keep
    // this same order, as the offsets written here assume it.
    for (const auto& [name, table] : tables) {
        put32(file, name);
        put32(file, checksum(table));
        put32(file, offset);
        put32(file, quint32(table.size()));
        // Offsets advance by the padded size while the directory states the real one: a 10-byte
        // table moves the next by 12.
        offset += (quint32(table.size()) + 3) & ~3u;
    }
    qsizetype head = -1;
    for (const auto& [name, table] : tables) {
        if (name == tag("head"))
            head = file.size();
        file.append(table);
        file.append((4 - table.size() % 4) % 4, '\0');
    }
    // The whole file's checksum lands on the agreed value.
    if (head >= 0)
        set32(file, head + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

} // namespace

QByteArray trueTypeSubset(const QRawFont& font, const std::vector<bool>& usedGlyphs)
{
    QByteArray head = font.fontTable("head");
    const QByteArray maxp = font.fontTable("maxp");
    // These sizes cover the fields read and patched below: the head bytes up to 51 and the glyph
    // count at bytes 4 and 5 of maxp.
    if (font.fontTable("glyf").isEmpty() || head.size() < 54 || maxp.size() < 6)
        return {};
    const int glyphCount = u16(maxp, 4);
    const Outlines outlines(font, glyphCount);

    std::vector<bool> kept(size_t(glyphCount), false);
    std::vector<quint32> pending;
    for (size_t id = 0; id < usedGlyphs.size() && id < kept.size(); ++id) {
        if (usedGlyphs[id])
            pending.push_back(quint32(id));
    }
    pending.push_back(0); // .notdef
    while (!pending.empty()) {
        const quint32 id = pending.back();
        pending.pop_back();
        // Skipping glyphs already kept ends the loop even when composites refer to each other in a
        // circle. The range check drops component ids the font does not have.
        if (id >= kept.size() || kept[id])
            continue;
        kept[id] = true;
        for (const quint32 component : Outlines::components(outlines.glyph(id)))
            pending.push_back(component);
    }

    QByteArray glyf;
    QByteArray loca;
    for (int id = 0; id < glyphCount; ++id) {
        // The offset is noted before the outline is added, so a dropped glyph shares its offset
        // with the next and reads as empty. If glyph 0 has 10 bytes and glyph 1 is dropped, the
        // entries are 0, 12, 12.
        put32(loca, quint32(glyf.size()));
        if (kept[size_t(id)]) {
            glyf.append(outlines.glyph(quint32(id)));
            glyf.append((4 - glyf.size() % 4) % 4, '\0');
        }
    }
    put32(loca, quint32(glyf.size()));

    // The field must be zero while sfnt() sums the head table and the file, as both checksums are
    // defined that way.
    set32(head, 8, 0); // checkSumAdjustment, set once the file is whole
    head[50] = 0;
    head[51] = 1; // long loca offsets
    std::map<quint32, QByteArray> tables {
        {tag("head"), head}, {tag("maxp"), maxp}, {tag("loca"), loca}, {tag("glyf"), glyf}};
    for (const char* name : {"hhea", "hmtx", "cvt ", "fpgm", "prep"}) {
        const QByteArray table = font.fontTable(name);
        if (!table.isEmpty())
            tables.emplace(tag(name), table);
    }
    return sfnt(tables);
}

} // namespace platform::report
