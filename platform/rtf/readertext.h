#pragma once

#include "platform/rtf/readerstate.h"

namespace platform::rtf::detail {

// The body's text: characters, the formatting of runs and paragraphs, the words that end a paragraph,
// and the paragraphs made of them (readerparagraphs.cpp), up to the document's end.
class TextReader : public ReaderPart
{
public:
    using ReaderPart::ReaderPart;

    void appendText(const QString& text);
    void unicodeWord(const Keyword& keyword, const Token& token);
    void symbolWord(const Keyword& keyword, const Token& token);
    void characterWord(const Keyword& keyword, const Token& token);
    static void applyCharacterWord(const Keyword& keyword, bool hasParameter, int parameter, CharState& chr);
    void breakWord(const Keyword& keyword, const Token& token);
    void paragraphWord(const Keyword& keyword, const Token& token);
    void tabWord(const Keyword& keyword, const Token& token);
    void breakParagraph(ParagraphBreak kind);
    void endParagraph(bool endsCell = false, bool endsNestedCell = false);
    bool bodyStarted() const;
    void finish();
    QTextCharFormat charFormat(const CharState& chr);
    QTextCharFormat makeCharFormat(const CharState& chr, const QString& family, const QColor& foreground,
                                   const QColor& background) const;
    QTextBlockFormat blockFormat(const ParState& par, int listLevel) const;
    void groupEnded(const Group& closed);
};

} // namespace platform::rtf::detail
