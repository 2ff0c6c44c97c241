#include "platform/rtf/savecheck.h"

#include "platform/rtf/keywords.h"

#include <QObject>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace platform::rtf::detail {

// The save check of a document, kept with it as its child: the bytes it was read from until the
// check is made, then what a save would lose of them.
class SaveCheck : public QObject
{
    Q_OBJECT

public:
    // A check made when first asked for.
    SaveCheck(QTextDocument& doc, const QByteArray& read)
        : QObject(&doc)
        , m_read(read)
    {
        connect(&doc, &QTextDocument::contentsChanged, this, [this] { m_changed = true; });
    }
    // A check already made.
    SaveCheck(QTextDocument& doc, const QList<SaveChange>& changes)
        : QObject(&doc)
        , m_changes(changes)
    { }

    const QList<SaveChange>& changes(const QTextDocument& doc);
    bool fromWritten() const { return !m_changes && !m_changed; }
    const QByteArray& read() const { return m_read; }
    // The check as work of its own, to be made on any thread; empty once made.
    SaveCheckWork work(const QTextDocument& doc) const;

private:
    QByteArray writtenAsRead(const QTextDocument& doc) const;

    QByteArray m_read;
    bool m_changed = false; // the document changed since it was read
    std::optional<QList<SaveChange>> m_changes;
};

namespace {

// The check needs what the writer writes of the document, not its pictures, which go back from
// their groups as read: none is decoded or drawn. The document-wide settings the writer follows are
// the editor's, not the file's.
void readWords(const QByteArray& bytes, QTextDocument* doc, const QFont& font, qreal indent,
               const Progress& progress = {})
{
    doc->setDefaultFont(font);
    doc->setIndentWidth(indent);
    readWithin(bytes, doc, nullptr, progress, PictureBudget::none());
}

SaveCheck* saveCheckOf(const QTextDocument& doc)
{
    return doc.findChild<SaveCheck*>(QString(), Qt::FindDirectChildrenOnly);
}

// What the user is told a lost word or destination is part of: the first kind whose names it is
// one of (`prefixes`: whose names it begins with).
SaveChange::Kind kindOf(const QByteArray& name)
{
    using Kind = SaveChange::Kind;
    struct Names
    {
        Kind kind;
        bool prefixes;
        std::initializer_list<const char*> names;
    };
    static const Names Kinds[] = {
        {Kind::PageBorder, true, {"pgbrdr"}},
        {Kind::ColumnBreak, false, {"column"}},
        {Kind::PageBreak, false, {"page", "pagebb"}},
        {Kind::Paragraph, false, {"par"}},
        {Kind::FormField, true, {"formfield", "ff"}},
        {Kind::Field, true, {"field", "fld"}},
        {Kind::Note, true, {"footnote", "chftn", "ftn", "aftn"}},
        {Kind::Comment, true, {"annotation", "atn"}},
        {Kind::HeaderOrFooter, true, {"header", "footer"}},
        {Kind::Picture, true, {"pict", "shp", "object", "obj", "do", "nonshppict", "sp", "sn", "sv"}},
        {Kind::Fonts, false, {"falt", "panose", "fname", "fontemb", "fontfile"}},
        {Kind::Bookmark, true, {"bkmk"}},
        {Kind::MergedCells, false, {"clmgf", "clmrg", "clvmgf", "clvmrg"}},
        {Kind::Numbering, true, {"pn", "ls", "ilvl", "list", "level"}},
        {Kind::Border, true, {"brdr"}},
        {Kind::Border, false, {"box", "brsp"}},
        {Kind::Table, true, {"row", "cell", "nest", "trowd", "cl", "tr", "itap", "intbl"}},
        {Kind::Protection, false, {"protect"}},
        {Kind::WidowControl, false, {"widctlpar", "nowidctlpar"}},
        {Kind::Kerning, true, {"kerning"}},
        {Kind::Section, false, {"sect"}}, // and every word a section sets
    };
    for (const Names& kind : Kinds) {
        if (std::any_of(kind.names.begin(), kind.names.end(),
                        [&](const char* word) { return kind.prefixes ? name.startsWith(word) : name == word; }))
            return kind.kind;
    }
    const Keyword* keyword = findKeyword(name);
    return keyword && keyword->kw == Kw::SectionWord ? Kind::Section : Kind::Other;
}

// What `written` holds in place of what `read` held in another form: cells merged across, written
// as one wide cell. Such a cell has no edge (\cellx) nor end (\cell) of its own for each cell
// joined to it (\clmrg), nor its first cell's \clmgf: the edges the written text lacks, up to the
// joined cells it lacks, stand for those joined cells, their first cells and their ends.
WordCounts meaningOfWritten(const WordCounts& read, WordCounts written)
{
    const auto fewer = [&](const char* word) {
        return std::max(0, read.words.value(word) - written.words.value(word));
    };
    const int spans = std::min(fewer("cellx"), fewer("clmrg"));
    if (spans > 0) {
        const int firsts = std::min(spans, fewer("clmgf"));
        written.words["cellx"] += spans;
        written.words["cell"] += spans;
        written.words["clmrg"] += spans;
        if (firsts > 0)
            written.words["clmgf"] += firsts;
    }
    return written;
}

void appendFewer(QList<SaveChange>* lost, const QHash<QByteArray, int>& read, const QHash<QByteArray, int>& written,
                 bool destinations, std::optional<SaveChange::Kind> kind = {})
{
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        const int times = written.value(it.key());
        if (times < it.value())
            lost->append(
                {kind.value_or(kindOf(it.key())), QString::fromLatin1(it.key()), destinations, it.value(), times});
    }
}

} // namespace

QList<SaveChange> lostOnSave(const WordCounts& read, const WordCounts& writtenAsWords)
{
    const WordCounts written = meaningOfWritten(read, writtenAsWords);
    QList<SaveChange> lost;
    appendFewer(&lost, read.destinations, written.destinations, true);
    appendFewer(&lost, read.words, written.words, false);
    appendFewer(&lost, read.fonts, written.fonts, false, SaveChange::Kind::Fonts);
    std::sort(lost.begin(), lost.end(), [](const SaveChange& a, const SaveChange& b) {
        return std::tie(a.kind, a.name, a.destination) < std::tie(b.kind, b.name, b.destination);
    });
    return lost;
}

const QList<SaveChange>& SaveCheck::changes(const QTextDocument& doc)
{
    if (!m_changes) {
        m_changes = lostOnSave(countWords(m_read), countWords(writtenAsRead(doc)));
        m_read = QByteArray();
    }
    return *m_changes;
}

SaveCheckWork SaveCheck::work(const QTextDocument& doc) const
{
    if (m_changes)
        return {};
    // Its own copy of what it needs: the bytes read (shared, never changed) and the settings the
    // writer follows. The document is read again into one of the work's own, so that the window's
    // document is never touched from another thread.
    return [bytes = m_read, font = doc.defaultFont(),
            indent = doc.indentWidth()](const Progress& progress) -> std::optional<QList<SaveChange>> {
        // Reading is the first half of the work, writing the second.
        constexpr qint64 Half = 1000;
        const auto half = [&progress](qint64 before) {
            return [&progress, before](qint64 done, qint64 total) {
                return !progress || progress(before + (total > 0 ? done * Half / total : 0), 2 * Half);
            };
        };
        QTextDocument asRead;
        const auto reading = half(0);
        bool stopped = false;
        readWords(bytes, &asRead, font, indent, [&](qint64 done, qint64 total) {
            stopped = !reading(done, total);
            return !stopped;
        });
        if (stopped)
            return std::nullopt;
        const std::optional<QByteArray> written = write(asRead, half(Half));
        if (!written)
            return std::nullopt;
        return lostOnSave(countWords(bytes), countWords(*written));
    };
}

// What the writer writes of the document as the reader left it.
QByteArray SaveCheck::writtenAsRead(const QTextDocument& doc) const
{
    if (!m_changed)
        return write(doc);
    QTextDocument asRead;
    readWords(m_read, &asRead, doc.defaultFont(), doc.indentWidth());
    return write(asRead);
}

QList<SaveChange> allSaveChanges(const QTextDocument& doc)
{
    SaveCheck* check = saveCheckOf(doc);
    return check ? check->changes(doc) : QList<SaveChange>();
}

void checkSaveWhenAsked(QTextDocument& doc, const QByteArray& read)
{
    delete saveCheckOf(doc);
    new SaveCheck(doc, read);
}

void setSaveChanges(QTextDocument& doc, const QList<SaveChange>& changes)
{
    delete saveCheckOf(doc);
    if (!changes.isEmpty())
        new SaveCheck(doc, changes);
}

} // namespace platform::rtf::detail

namespace platform::rtf {

QList<SaveChange> saveChanges(const QTextDocument& doc)
{
    return detail::allSaveChanges(doc);
}

SaveCheckWork saveCheckWork(const QTextDocument& doc)
{
    const detail::SaveCheck* check = detail::saveCheckOf(doc);
    return check ? check->work(doc) : SaveCheckWork();
}

void settleSaveCheck(QTextDocument& doc, const QList<SaveChange>& changes)
{
    detail::setSaveChanges(doc, changes);
}

bool checkFromWritten(const QTextDocument& doc)
{
    const detail::SaveCheck* check = detail::saveCheckOf(doc);
    return check && check->fromWritten();
}

SaveCheckWork saveCheckWork(const QTextDocument& doc, const QList<QByteArray>& written)
{
    const detail::SaveCheck* check = detail::saveCheckOf(doc);
    if (!check || !check->fromWritten())
        return {};
    return [read = check->read(), written](const Progress&) -> std::optional<QList<SaveChange>> {
        return detail::lostOnSave(detail::countWords(read), detail::countWords(written.join()));
    };
}

namespace {

// What a part of the file that a save would change is, in the user's words.
QString nameOf(SaveChange::Kind kind)
{
    using Kind = SaveChange::Kind;
    static constexpr std::pair<Kind, const char16_t*> Names[]
        = {{Kind::PageBorder, u"bordes de página"},
           {Kind::ColumnBreak, u"saltos de columna"},
           {Kind::PageBreak, u"saltos de página"},
           {Kind::Section, u"el formato de las secciones"},
           {Kind::Paragraph, u"párrafos"},
           {Kind::Table, u"partes de tablas"},
           {Kind::Field, u"campos"},
           {Kind::FormField, u"campos de formulario"},
           {Kind::Note, u"notas al pie o al final"},
           {Kind::Comment, u"comentarios"},
           {Kind::HeaderOrFooter, u"encabezados o pies de página"},
           {Kind::Picture, u"imágenes, dibujos u objetos"},
           {Kind::Bookmark, u"marcadores"},
           {Kind::MergedCells, u"celdas combinadas"},
           {Kind::Numbering, u"la numeración y sus niveles"},
           {Kind::Border, u"bordes de párrafos o celdas"},
           {Kind::Protection, u"texto protegido"},
           {Kind::WidowControl, u"el control de líneas viudas y huérfanas"},
           {Kind::Kerning, u"el ajuste del espacio entre caracteres (kerning)"},
           {Kind::Fonts, u"la descripción de los tipos de letra (familia, paso, nombres alternativos)"}};
    const auto found
        = std::find_if(std::begin(Names), std::end(Names), [kind](const auto& name) { return name.first == kind; });
    return found != std::end(Names) ? QString::fromUtf16(found->second) : QString();
}

} // namespace

QStringList describeSaveChanges(const QList<SaveChange>& changes)
{
    // The words named at most; the rest counted.
    constexpr qsizetype MostNamed = 30;
    QList<SaveChange::Kind> kinds;
    QSet<QString> seen;
    QStringList others;
    qsizetype unnamed = 0;
    for (const SaveChange& change : changes) {
        if (change.kind == SaveChange::Kind::Other) {
            const QString word = u'\\' + change.name;
            if (seen.contains(word))
                continue;
            seen.insert(word);
            if (others.size() < MostNamed)
                others.append(word);
            else
                ++unnamed;
        } else if (!kinds.contains(change.kind)) {
            kinds.append(change.kind); // a few dozen kinds at the most
        }
    }
    std::sort(kinds.begin(), kinds.end());
    QStringList parts;
    for (const SaveChange::Kind kind : std::as_const(kinds))
        parts.append(nameOf(kind));
    if (!others.isEmpty()) {
        QString named = others.join(QStringLiteral(", "));
        if (unnamed > 0)
            named += QStringLiteral(" y %1 más").arg(unnamed);
        parts.append(QStringLiteral("otras marcas de formato (%1)").arg(named));
    }
    return parts;
}

} // namespace platform::rtf

#include "savecheck.moc"
