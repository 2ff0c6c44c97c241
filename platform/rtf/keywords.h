#pragma once

#include <QByteArrayView>

namespace platform::rtf::detail {

// What a control word does, as far as the reader acts on it.
enum class Kw {
    FontTable,
    ColorTable,
    SkipDestination,
    ListMarker,
    Pn,
    PnBullet,
    PnNumbered,
    PnContinue,
    CodePage,
    AnsiCodePage,
    DefaultFont,
    UnicodeSkip,
    Unicode,
    Font,
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Foreground,
    Background,
    Super,
    Sub,
    NoSuperSub,
    Hidden,
    ParagraphDefault,
    Align,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    PageBreakBefore,
    ListOverride,
    ParagraphListLevel,
    Par,
    Page,
    Cell,
    Row,
    Character,
    PageSetup, // paper size, margins and orientation of the document or its section
    ListTable, // Word's list definitions
    ListOverrideTable, // their numbers as paragraphs name them (\ls)
    List, // one definition
    ListLevel, // one of its levels
    LevelNumberFormat, // the numbering of a level: decimal, letters, roman, bullet
    ListId, // the definition's identifier
    ListOverrideEntry, // one override
};

struct Keyword
{
    Kw kw;
    int value = 0; // the character, code page or alignment the keyword stands for
};

// The meaning of a control word, or null for a word the reader passes over.
const Keyword* findKeyword(QByteArrayView word);

} // namespace platform::rtf::detail
