/*
 * Keeps what the reader found but the editor does not show as dynamic properties of the
 * QTextDocument itself, so it lives as long as the document and needs no table beside it. Setters
 * turn an absent or empty value into an invalid QVariant, which makes QObject::setProperty()
 * remove the property, so a second call leaves nothing of the first. Getters read a missing
 * property back as nullopt, false or an empty value.
 */
#include "platform/rtf/preserved.h"

#include "platform/rtf/rtf.h"
#include "platform/rtf/savecheck.h"
#include "platform/rtf/units.h"

#include <QTextDocument>
#include <QTextOption>
#include <QVariant>

#include <atomic>

// Has to stand outside any namespace and ahead of the first QVariant::fromValue() or value() of
// the type below.
Q_DECLARE_METATYPE(platform::rtf::detail::KeptTables)

namespace platform::rtf::detail {

namespace {

// The dotted prefix keeps these names from matching a property QTextDocument declares, which
// setProperty() would write instead of adding one.
constexpr const char* DocumentGroupsName = "platform.rtf.documentGroups";
constexpr const char* TablesName = "platform.rtf.tables";
constexpr const char* PageSetupName = "platform.rtf.pageSetup";
constexpr const char* DocumentPageName = "platform.rtf.documentPage";
constexpr const char* ChangesOnSaveName = "platform.rtf.changesOnSave";
constexpr const char* DefaultTabName = "platform.rtf.defaultTab";
constexpr const char* DocumentWordsName = "platform.rtf.documentWords";
constexpr const char* TrackedChangesName = "platform.rtf.trackedChanges";
constexpr const char* HiddenTextName = "platform.rtf.hiddenText";
constexpr const char* LostWordsName = "platform.rtf.lostWords";

} // namespace

// A format without the key counts as 0, and the order of ids matters: 2 then 3 gives 2 * 31 + 3 =
// 65, while 3 then 2 gives 95.
void addKeptKey(QTextFormat& format, int id)
{
    format.setProperty(KeptKeyProperty, format.intProperty(KeptKeyProperty) * 31 + id);
}

int newStoreKey()
{
    // Relaxed order is enough, as callers need only distinct numbers and no other data is handed
    // over through the counter.
    static std::atomic<int> next {1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Flattens the groups to id, bytes, id, bytes, so two groups make a list of four; groupsOf()
// relies on that order.
QVariant toVariant(const QList<KeptGroup>& groups)
{
    QVariantList list;
    for (const KeptGroup& group : groups) {
        list.append(group.id);
        list.append(group.rtf);
    }
    return list;
}

QList<KeptGroup> groupsOf(const QVariant& value)
{
    QList<KeptGroup> groups;
    const QVariantList list = value.toList();
    // Stops before an id that has no bytes after it: a list of five gives two groups.
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        groups.append({list.at(i).toInt(), list.at(i + 1).toByteArray()});
    return groups;
}

void setUnshownContent(QTextDocument& doc, const Unshown& unshown)
{
    doc.setProperty(TrackedChangesName, unshown.trackedChanges ? QVariant(true) : QVariant());
    doc.setProperty(HiddenTextName, unshown.hiddenText ? QVariant(true) : QVariant());
    doc.setProperty(LostWordsName, unshown.lostWords.isEmpty() ? QVariant() : QVariant(unshown.lostWords));
}

// The property holds the twips as stated, so defaultTab() returns them without a round trip
// through pixels. With none, the distance goes back to that of a fresh QTextOption.
void setDefaultTab(QTextDocument& doc, std::optional<int> twips)
{
    doc.setProperty(DefaultTabName, twips ? QVariant(*twips) : QVariant());
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(twips ? *twips / TwipsPerPixel : QTextOption().tabStopDistance());
    doc.setDefaultTextOption(option);
}

std::optional<int> defaultTab(const QTextDocument& doc)
{
    // Tested for validity and not for zero, so a stated 0 stays distinct from none stated.
    const QVariant value = doc.property(DefaultTabName);
    return value.isValid() ? std::optional(value.toInt()) : std::nullopt;
}

void setDocumentWords(QTextDocument& doc, const QByteArray& words)
{
    doc.setProperty(DocumentWordsName, words.isEmpty() ? QVariant() : QVariant(words));
}

QByteArray documentWords(const QTextDocument& doc)
{
    return doc.property(DocumentWordsName).toByteArray();
}

void setDocumentGroups(QTextDocument& doc, const QList<KeptGroup>& groups)
{
    doc.setProperty(DocumentGroupsName, groups.isEmpty() ? QVariant() : toVariant(groups));
}

QList<KeptGroup> documentGroups(const QTextDocument& doc)
{
    return groupsOf(doc.property(DocumentGroupsName));
}

void setKeptTables(QTextDocument& doc, const std::optional<KeptTables>& tables)
{
    doc.setProperty(TablesName, tables ? QVariant::fromValue(*tables) : QVariant());
}

std::optional<KeptTables> keptTables(const QTextDocument& doc)
{
    const QVariant value = doc.property(TablesName);
    return value.canConvert<KeptTables>() ? std::optional(value.value<KeptTables>()) : std::nullopt;
}

void setDocumentPage(QTextDocument& doc, const std::optional<PageSetup>& page)
{
    doc.setProperty(DocumentPageName, page ? QVariant::fromValue(*page) : QVariant());
}

std::optional<PageSetup> documentPage(const QTextDocument& doc)
{
    const QVariant value = doc.property(DocumentPageName);
    return value.canConvert<PageSetup>() ? std::optional(value.value<PageSetup>()) : std::nullopt;
}

} // namespace platform::rtf::detail

namespace platform::rtf {

std::optional<PageSetup> pageSetup(const QTextDocument& doc)
{
    const QVariant value = doc.property(detail::PageSetupName);
    return value.canConvert<PageSetup>() ? std::optional(value.value<PageSetup>()) : std::nullopt;
}

bool changesOnSave(const QTextDocument& doc)
{
    // Either source is enough: the flag, or a list of save changes that is not empty.
    return doc.property(detail::ChangesOnSaveName).toBool() || !saveChanges(doc).isEmpty();
}

void setChangesOnSave(QTextDocument& doc, bool changes)
{
    doc.setProperty(detail::ChangesOnSaveName, changes ? QVariant(true) : QVariant());
    // The list has to go with the flag, or changesOnSave() would still answer true; setting the
    // flag leaves the list alone.
    if (!changes)
        detail::setSaveChanges(doc, {});
}

void setPageSetup(QTextDocument& doc, const std::optional<PageSetup>& setup)
{
    doc.setProperty(detail::PageSetupName, setup ? QVariant::fromValue(*setup) : QVariant());
}

Unshown unshownContent(const QTextDocument& doc)
{
    // Filled by position, so the order here must follow that of the members of Unshown.
    return {doc.property(detail::TrackedChangesName).toBool(), doc.property(detail::HiddenTextName).toBool(),
            doc.property(detail::LostWordsName).toString()};
}

} // namespace platform::rtf
