#pragma once

#include "platform/rtf/readerparts.h"
#include "platform/rtf/readerstate.h"

#include <QByteArrayView>

class QTextDocument;

// The reader behind read(): one pass over the tokens with a stack of group states (readerstate.h).
// The reader itself only walks the tokens and the groups and hands each word, text and closing group
// to the handler of the destination it belongs to; the text of a paragraph gathers until its \par,
// when the formatting then in force makes its block (readerparts.h, readertext.cpp).
namespace platform::rtf::detail {

class Reader
{
public:
    Reader(QByteArrayView data, QTextDocument* doc, const Progress& progress = {},
           const PictureBudget& pictures = PictureBudget())
        : m_state(data, doc, [this] { return !m_progress || m_progress(m_state.tokenStart, m_state.data.size()); })
        , m_pictures(*this, m_state, pictures)
        , m_progress(progress)
    { }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool run(QString* error);
    bool cancelled() const { return m_cancelled; }

    // The handlers, each of one destination (or of the body's text).
    TextReader& text() { return m_text; }
    FontTableReader& fonts() { return m_fonts; }
    ColorTableReader& colors() { return m_colors; }
    StyleReader& styles() { return m_styles; }
    ListReader& lists() { return m_lists; }
    FieldReader& fields() { return m_fields; }
    PictureReader& pictures() { return m_pictures; }
    TableReader& tables() { return m_tables; }
    NoteReader& notes() { return m_notes; }
    SectionReader& sections() { return m_sections; }
    KeptGroupReader& keptGroups() { return m_keptGroups; }
    KeptWordReader& keptWords() { return m_keptWords; }

    // Text bytes are decoded together, in the code page of their font, so that both halves of a
    // double-byte character meet.
    void bufferBytes(QByteArrayView bytes);
    void flushBytes();
    // The characters after \uN that stand for it in readers without Unicode, to be skipped.
    void skipFallback(int characters) { m_fallbackLeft = characters; }

private:
    bool readAll(QString* error);
    void dispatch(const Token& token, bool starred);
    bool consumeFallback(const Token& token);
    void groupStart();
    void groupEnd();
    void controlWord(const Token& token, bool starred);
    void destinationWord(const Keyword& keyword, const Token& token);
    void documentWord(const Keyword& keyword, const Token& token);
    void controlSymbol(char symbol);
    void textBytes(QByteArrayView bytes);
    void escapedByte(char byte);

    // What each kind of control word does: the handler it goes to, chosen by its kind.
    using WordRoute = void (*)(Reader&, const Keyword&, const Token&);
    static WordRoute wordRoute(Kw kind);

    ReaderState m_state;
    TextReader m_text {*this, m_state};
    FontTableReader m_fonts {*this, m_state};
    ColorTableReader m_colors {*this, m_state};
    StyleReader m_styles {*this, m_state};
    ListReader m_lists {*this, m_state};
    FieldReader m_fields {*this, m_state};
    PictureReader m_pictures;
    TableReader m_tables {*this, m_state};
    NoteReader m_notes {*this, m_state};
    SectionReader m_sections {*this, m_state};
    KeptGroupReader m_keptGroups {*this, m_state};
    KeptWordReader m_keptWords {*this, m_state};

    Progress m_progress;
    qsizetype m_nextReport = 0; // where the progress is told next
    bool m_cancelled = false;
    int m_skippedDepth = 0; // groups open beyond MaxDepth
    bool m_tooDeep = false;
    bool m_ended = false; // the outermost group has closed
    bool m_starred = false;
    int m_fallbackLeft = 0; // characters still to skip after \u
    QByteArray m_bytes; // text bytes not yet decoded
    int m_bytesCodePage = WesternCodePage;
};

} // namespace platform::rtf::detail
