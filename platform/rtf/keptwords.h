#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTextFormat>

#include <optional>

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
// line of each side of a border). A selector (\rtlch, \ltrch, \hich, \loch, \dbch) says which
// kind of characters the words after it speak of (\hich\af3 and \dbch\af8 name two fonts): a
// setting takes the place of the same word only after the last selector, and a selector stated
// again right where it is still in force adds nothing.
enum class KeptWordKind { Setting, Listed, Selector };

// Adds the word as read to `words`; false when there was no room for it (the word is lost).
bool keepWord(QString& words, KeptWordKind kind, QByteArrayView name, bool hasParameter, int parameter);

// Adds the settings `more` (words kept as read) to `words` one by one; false when some found no room.
bool keepSettings(QString& words, const QString& more);

// The words of a run's kept `words` up to the first that \plain may not end in every reader: those
// may be stated once for a paragraph's runs outside any group. \plain ends the kinds of characters and
// their fonts, sizes and effects, revision-save ids and languages everywhere; tracked changes, borders,
// raised text and words the reader does not know end with their run only inside its group.
QByteArray wordsEndedByPlain(const QByteArray& words);

// Where the word `name` last stands in `words`, and what it states (nullopt for no number): nothing
// when it is not there.
struct KeptValue
{
    qsizetype at = -1;
    std::optional<int> value;
};
KeptValue lastKept(const QString& words, QByteArrayView name);

// Takes the word `name` out of `words` where it states `value`; true when it did.
bool takeRepeatedWord(QString& words, QByteArrayView name, int value);

// The words of a tracked insertion (\revised, its author \revauth, its time \revdttm) taken out of
// `words`: what the user types is no part of another author's insertion.
QString withoutInsertion(QString words);

// Whether `words` mark their text, or a paragraph's mark, as a tracked insertion (\revised in force).
bool marksInsertion(const QString& words);

// \lin and \rin, the indents from the start and end of the line, where they repeat \li and \ri: not
// kept as read but written from the indents shown, so that they follow an edit. Bits of the block's
// property: LineStartRepeated, LineEndRepeated.
inline constexpr int RepeatedIndentsProperty = QTextFormat::UserProperty + 0x52A0;
inline constexpr int LineStartRepeated = 1;
inline constexpr int LineEndRepeated = 2;

// A paragraph mark hidden (\v) or deleted as a tracked change (\deleted): a number of its own and the
// word it goes back with ({int, QString}). A paragraph split in the editor leaves the property on both
// halves: the mark read ends the last block holding its number, and only that one goes back hidden.
inline constexpr int HiddenMarkProperty = QTextFormat::UserProperty + 0x52A1;

// The words a table cell's definition (\clftsWidth3\clwWidth4536, and the row's words before the
// first cell) holds that the editor does not show, written back before its \cellx.
inline constexpr int KeptCellWordsProperty = QTextFormat::UserProperty + 0x52A4;

} // namespace platform::rtf::detail
