#include "platform/rtf/codepages.h"

#include "platform/rtf/symbolfonts.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <utility>

namespace platform::rtf::detail {

int codePageOfCharset(int charset)
{
    static constexpr std::array<std::pair<int, int>, 18> table {{
        {SymbolCharset, WesternCodePage}, // symbol fonts: the bytes are glyph numbers, kept as Western
        {77, 10000}, // Mac Roman
        {128, 932}, // Shift-JIS
        {129, 949}, // Hangul
        {130, 1361}, // Johab
        {134, 936}, // GB2312
        {136, 950}, // Big5
        {161, 1253}, // Greek
        {162, 1254}, // Turkish
        {163, 1258}, // Vietnamese
        {177, 1255}, // Hebrew
        {178, 1256}, // Arabic
        {186, 1257}, // Baltic
        {204, 1251}, // Cyrillic
        {222, 874}, // Thai
        {238, 1250}, // Central European
        {254, 437}, // PC 437
        {255, 850}, // OEM
    }};
    for (const auto& [set, codePage] : table) {
        if (set == charset)
            return codePage;
    }
    return 0;
}

QString CodePageDecoder::decode(int codePage, QByteArrayView bytes)
{
    if (isSymbolCodePage(codePage))
        return symbolText(codePage, bytes);
    return decoderFor(codePage).decode(bytes);
}

namespace {

// The names ICU knows a Windows code page by, Windows-1252's last.
QList<QByteArray> codePageNames(int codePage)
{
    QList<QByteArray> names;
    switch (codePage) {
    case 10000:
        names = {"macintosh"};
        break;
    case 65001:
        names = {"UTF-8"};
        break;
    case 20127:
        names = {"US-ASCII"};
        break;
    default:
        if (codePage >= 28591 && codePage <= 28606)
            names.append("ISO-8859-" + QByteArray::number(codePage - 28590));
        names.append("windows-" + QByteArray::number(codePage));
        names.append("cp" + QByteArray::number(codePage));
        names.append("IBM" + QByteArray::number(codePage));
        break;
    }
    names.append("windows-1252");
    return names;
}

} // namespace

QStringDecoder& CodePageDecoder::decoderFor(int codePage)
{
    const auto found = m_decoders.find(codePage);
    if (found != m_decoders.end())
        return found->second;

    constexpr auto flags = QStringDecoder::Flag::Stateless;
    for (const QByteArray& name : codePageNames(codePage)) {
        QStringDecoder decoder(name.constData(), flags);
        if (decoder.isValid())
            return m_decoders.emplace(codePage, std::move(decoder)).first->second;
    }
    // Without ICU only Latin-1 is sure to exist; it still keeps every byte as a character.
    return m_decoders.emplace(codePage, QStringDecoder(QStringDecoder::Latin1, flags)).first->second;
}

QByteArray CodePageEncoder::bytesOf(int codePage, char16_t character)
{
    QHash<char16_t, QByteArray>& found = m_found[codePage];
    if (const auto known = found.constFind(character); known != found.cend())
        return *known;
    auto encoder = m_encoders.find(codePage);
    if (encoder == m_encoders.end()) {
        QStringEncoder chosen;
        for (const QByteArray& name : codePageNames(codePage)) {
            chosen = QStringEncoder(name.constData(), QStringEncoder::Flag::Stateless);
            if (chosen.isValid())
                break;
        }
        encoder = m_encoders.emplace(codePage, std::move(chosen)).first;
    }
    QByteArray bytes;
    if (encoder->second.isValid()) {
        const QChar text[] = {QChar(character)};
        bytes = encoder->second.encode(QStringView(text, 1));
        // An encoder puts a substitute for what the code page lacks: only bytes read back as the
        // character stand for it.
        if (bytes.isEmpty() || m_check.decode(codePage, bytes) != QStringView(text, 1))
            bytes.clear();
    }
    found.insert(character, bytes);
    return bytes;
}

} // namespace platform::rtf::detail
