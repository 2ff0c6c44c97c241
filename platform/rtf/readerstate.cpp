#include "platform/rtf/readerstate.h"

#include "platform/rtf/symbolfonts.h"

namespace platform::rtf::detail {

const Group* ReaderState::parentGroup() const
{
    return groups.size() >= 2 ? &groups[groups.size() - 2] : nullptr;
}

const FontEntry* ReaderState::font(int number) const
{
    auto found = fonts.find(number < 0 ? defaultFont : number);
    if (found == fonts.end())
        found = fonts.find(defaultFont); // a font missing from the table reads as the default one
    return found == fonts.end() ? nullptr : &found->second;
}

// The colour table's entry, invalid for the automatic colour and for entries the table lacks.
QColor ReaderState::colorAt(int index) const
{
    return index > 0 && size_t(index) < colors.size() ? colors[size_t(index)] : QColor();
}

int ReaderState::codePage()
{
    const int number = group().dest == Dest::FontTable ? definingFont : group().chr.font;
    if (const FontEntry* entry = font(number)) {
        if (entry->codePage > 0)
            return entry->codePage;
        // A symbol font's name is letters; its text is glyphs.
        if (entry->charset == SymbolCharset && group().dest != Dest::FontTable)
            return symbolCodePage(entry->name);
        if (const int page = codePageOfCharset(entry->charset); page > 0)
            return page;
    }
    return documentCodePage;
}

} // namespace platform::rtf::detail
