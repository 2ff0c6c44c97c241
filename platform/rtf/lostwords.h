#pragma once

#include "platform/rtf/lexer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::rtf::detail {

// The words of text a reading could not keep (groups nested too deep, text after the document's last
// brace, a group too damaged to be written back), for the warning before a save to name: the first
// of them as read, and how many more. Fed the tokens of what is lost one by one, as the reader meets
// them; a word is what stands between blanks, its \'hh and \uN characters included, holding a letter
// or digit. Long runs of hex digits, and runs holding signs no text is made of, are a picture's data
// or other bytes read as text, not words.
class LostWords
{
public:
    static constexpr qsizetype MostNamed = 30;

    void add(const Token& token);
    // Every token of `rtf`.
    void addAll(QByteArrayView rtf);

    // Ends the word being read, as the end of what is lost does.
    void endWord();

    // Forgets the words after the first `count`, to be named again (those of a group lost whole).
    void keepFirst(qsizetype count);

    bool isEmpty() const { return m_named.isEmpty(); }
    qsizetype count() const { return m_named.size() + m_more; }
    // The words named, then how many more there are: "uno dos tres … y 12 palabras más".
    QString sample() const;

private:
    void append(QChar c);

    QStringList m_named;
    qsizetype m_more = 0;
    QString m_word;
    qsizetype m_wordLength = 0; // its characters, also those beyond what a name keeps
    bool m_letters = false; // a letter or digit among them
    bool m_hexDigits = true; // hex digits alone
    bool m_data = false; // a character no text is made of: bytes of data read as text
    int m_fallbackLeft = 0; // characters after \uN that stand for it in other readers
};

} // namespace platform::rtf::detail
