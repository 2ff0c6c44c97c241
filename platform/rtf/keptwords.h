#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTextFormat>

// Control words the editor does not show, kept with the run or the paragraph they were read with and
// written back with it, in their order: effects such as outline and shadow, languages, paragraph
// borders and shading patterns, keeping lines together, and the marks of tracked changes. Each
// property holds the words as read ("\keepn\brdrb\brdrs\brdrw10"); a QString, so that the
// document's table of formats tells formats apart by their words.
namespace platform::rtf::detail {

inline constexpr int KeptCharacterWordsProperty = QTextFormat::UserProperty + 0x5282;
inline constexpr int KeptParagraphWordsProperty = QTextFormat::UserProperty + 0x5283;

// The most a run or paragraph keeps: far more than any word processor states for one.
inline constexpr qsizetype MaxKeptWords = 4096;

// How a word joins the words kept before it: a setting takes the place of the same word stated
// before; a listed word may stand several times, each saying something of its own (a bar tab, the
// line of each side of a border).
enum class KeptWordKind { Setting, Listed };

// Adds the word as read to `words`; false when there was no room for it (the word is lost).
bool keepWord(QString& words, KeptWordKind kind, QByteArrayView name, bool hasParameter, int parameter);

} // namespace platform::rtf::detail
