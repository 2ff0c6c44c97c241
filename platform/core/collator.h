#pragma once

#include <QStringView>
#include <QtGlobal>

#include <memory>

class QLocale;
struct UCollator;

namespace platform {

// An ICU collator for a locale, set up as QCollator sets one up that ignores case, reads digits as
// characters ("10" before "9") and counts punctuation: its comparisons and sort keys order texts as
// such a QCollator orders them. A collator that could not be made compares every text equal and
// writes empty keys; failure() and status() tell its owner why. Not to be shared between threads.
class Collator
{
public:
    // The step at which making the collator failed.
    enum class Failure { None, Open, Setup };

    explicit Collator(const QLocale& locale);
    ~Collator();
    Collator(Collator&&) noexcept = default;
    Collator& operator=(Collator&&) noexcept = default;

    bool isValid() const { return m_collator != nullptr; }
    Failure failure() const { return m_failure; }
    // The ICU status (a UErrorCode) of the step that failed.
    int status() const { return m_status; }

    // Below zero when a comes first, zero when they collate equal, above zero otherwise.
    int compare(QStringView a, QStringView b) const;

    // Writes the sort key of text into the caller's buffer and returns its length, the zero that
    // ends it included (0 without a collator: nothing written). giveRoom(size) returns a char* to
    // size bytes at the key's place; when the key needs more, it is called again and its room
    // replaces the first. Keys compare as bytes, the key that is the start of another first.
    template<typename GiveRoom> qsizetype writeSortKey(QStringView text, GiveRoom&& giveRoom) const
    {
        if (!isValid())
            return 0;
        // Room for the usual key; a longer one is written again into the room it asks for.
        qsizetype room = 16 + 2 * text.size();
        for (;;) {
            const qsizetype length = sortKeyInto(text, giveRoom(room), room);
            if (length <= room)
                return length;
            room = length;
        }
    }

private:
    // Writes as much of text's key as room bytes hold; returns the length of the whole key.
    qsizetype sortKeyInto(QStringView text, char* into, qsizetype room) const;

    struct Close
    {
        void operator()(UCollator* collator) const;
    };
    std::unique_ptr<UCollator, Close> m_collator;
    Failure m_failure = Failure::None;
    int m_status = 0;
};

} // namespace platform
