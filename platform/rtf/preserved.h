#pragma once

#include "platform/rtf/rtf.h"

#include <QByteArray>
#include <QList>
#include <QTextDocument>
#include <QTextFormat>
#include <QVariant>

#include <memory>
#include <optional>
#include <unordered_map>

// What the reader keeps of a document that the editor does not show, where the writer finds it
// again: groups at the start of the document and the original font and colour tables (document
// properties), groups before a run of text (a property of the run's character format) and groups
// at the end of a paragraph (a property of its block format).
namespace platform::rtf::detail {

// One kept group: its raw bytes, and a number unique in the document, so that a run split by an
// edit still writes it once.
struct KeptGroup
{
    int id = 0;
    QByteArray rtf;
};

inline constexpr int GroupsBeforeProperty = QTextFormat::UserProperty + 0x5254;
inline constexpr int GroupsAtEndProperty = QTextFormat::UserProperty + 0x5255;
// (QTextFormat::UserProperty + 0x5256 holds a shown picture's group: picture.h.)
// The empty block a document or a cell needs before a table or a wrapped picture's frame that begins it
// (wrappedpictures.h): no paragraph of the file.
inline constexpr int BlockBeforeTableProperty = QTextFormat::UserProperty + 0x5257;

// The document's table of formats tells lists apart by their length only: a format holding kept
// groups or fields carries this number besides, made of their ids, so that thousands of them are
// not all compared with each other.
inline constexpr int KeptKeyProperty = QTextFormat::UserProperty + 0x5266;
void addKeptKey(QTextFormat& format, int id);

// What a format would hold as a list of formats is kept in a store the document holds instead, found
// by a number on the format (tables.h, hiddenmarks.h): a key no other entry of the program has, so
// that a format copied from another document finds nothing of that one's in the store of the
// document it is copied into.
int newStoreKey();

// A document's store of entries of one kind, held as its property `name`.
template<typename Entry> using DocumentStore = std::unordered_map<int, Entry>;

template<typename Entry> std::shared_ptr<DocumentStore<Entry>> storeOf(const QTextDocument& doc, const char* name)
{
    return doc.property(name).template value<std::shared_ptr<DocumentStore<Entry>>>();
}

// `entry` added to the document's store of its kind, made when it has none: the key that finds it.
template<typename Entry> int addToStore(QTextDocument& doc, const char* name, Entry entry)
{
    std::shared_ptr<DocumentStore<Entry>> store = storeOf<Entry>(doc, name);
    if (!store) {
        store = std::make_shared<DocumentStore<Entry>>();
        doc.setProperty(name, QVariant::fromValue(store));
    }
    const int key = newStoreKey();
    store->emplace(key, std::move(entry));
    return key;
}

QVariant toVariant(const QList<KeptGroup>& groups);
QList<KeptGroup> groupsOf(const QVariant& value);

struct FontDefinition
{
    int number = 0;
    QString name;
    int charset = 0;
    int codePage = 0; // \cpg, where the entry states one
    QByteArray rtf; // the entry as read, a group written back as it was; empty for a font to write afresh
};

// The number of the font-table entry a run was read in, so that it goes back in that entry (a font
// may stand in the table twice, in two character sets) while it shows that entry's font.
inline constexpr int FontNumberProperty = QTextFormat::UserProperty + 0x52E0;

// The font table is kept whenever the file has one; the colour table only for a document whose kept
// groups or words name colours by number (empty otherwise: the writer makes its own).
struct KeptTables
{
    int defaultFont = 0;
    QList<FontDefinition> fonts;
    // Numbers the file names fonts by (in its list table, a kept group…) that its font table does
    // not define: a font the writer adds must not take one of them.
    QList<int> namedOnly;
    // Index 0 is the automatic colour (invalid).
    QList<QColor> colors;
};

// The distance between the default tab stops the document stated (\deftab, twips), which the
// document then shows.
void setDefaultTab(QTextDocument& doc, std::optional<int> twips);
std::optional<int> defaultTab(const QTextDocument& doc);

// The document's own words the reader does not know (\deflang, \hyphauto, \viewscale…), stated before its
// first paragraph, as read: written back after the writer's own header.
void setDocumentWords(QTextDocument& doc, const QByteArray& words);
QByteArray documentWords(const QTextDocument& doc);

// The page set-up the document states for itself (\paperw, \margl, \headery… before its first
// section's own, which pageSetup() shows): written back as the document's words, so that a first
// section that states its page differently stays a section that differs.
void setDocumentPage(QTextDocument& doc, const std::optional<PageSetup>& page);
std::optional<PageSetup> documentPage(const QTextDocument& doc);

void setUnshownContent(QTextDocument& doc, const Unshown& unshown);
void setDocumentGroups(QTextDocument& doc, const QList<KeptGroup>& groups);
QList<KeptGroup> documentGroups(const QTextDocument& doc);
void setKeptTables(QTextDocument& doc, const std::optional<KeptTables>& tables);
std::optional<KeptTables> keptTables(const QTextDocument& doc);

} // namespace platform::rtf::detail
