/*
 * Turns the JSON text of a report layout into a Layout, or throws at the first thing it finds
 * wrong, so no half-read layout reaches a caller. fromResource calls load on a miss and load ends
 * in fromJson, which reads the page and the font before the bands, because items take over the
 * font as they are read. Each JSON object travels in an ObjectReader that knows its path, and the
 * read functions hand child readers down from band to item to sub-report, and from there to bands
 * again. The check for room on the page comes last, when margins and band heights are known.
 */
#include "layout.h"

#include "platform/core/error.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QSet>

namespace platform::report {

namespace {

// Reads one JSON object of the layout strictly: every key must be known, so that a misspelt
// property fails loudly instead of being ignored. Messages name the path to the offending value.
class ObjectReader
{
public:
    ObjectReader(const QJsonObject& object, QString path, const QString& source)
        : m_object(object)
        , m_path(std::move(path))
        , m_source(source)
    { }

    // Blames the object as a whole, for rules that span several of its keys; failAt points at one
    // value instead.
    [[noreturn]] void fail(const QString& what) const { failAt(m_path, what); }

    [[noreturn]] void failAt(const QString& path, const QString& what) const
    {
        throw Error(InvalidLayout, QStringLiteral("Layout \"%1\": %2: %3").arg(m_source, path, what));
    }

    // Paths grow with each step down: the root's is empty, so its key "detail" stays "detail", and
    // a size two levels below an item reads "detail.items[2].font.size".
    QString pathOf(const QString& key) const { return m_path.isEmpty() ? key : m_path + u'.' + key; }
    const QString& path() const { return m_path; }
    const QString& source() const { return m_source; }
    bool has(const QString& key) const { return m_object.contains(key); }

    // Each read function calls this with its own list before it reads. A property added to the
    // reading code must be added to that list as well, or a layout that uses it is turned away
    // here.
    void allowOnly(std::initializer_list<const char*> keys) const
    {
        QSet<QString> known;
        for (const char* key : keys)
            known.insert(QString::fromLatin1(key));
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            if (!known.contains(it.key()))
                failAt(pathOf(it.key()), QStringLiteral("unknown property"));
        }
    }

    // The fallback stands in for an absent key only. An empty text is returned as it is, and a
    // JSON null is a value of the wrong type, so it fails.
    QString string(const QString& key, const QString& fallback = {}) const
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            failAt(pathOf(key), QStringLiteral("expected text"));
        return value.toString();
    }

    // Tells a missing key from an empty text in its message, since string() alone would return an
    // empty text for both.
    QString requiredString(const QString& key) const
    {
        if (!has(key))
            failAt(pathOf(key), QStringLiteral("missing"));
        const QString value = string(key);
        if (value.isEmpty())
            failAt(pathOf(key), QStringLiteral("must not be empty"));
        return value;
    }

    double number(const QString& key, double fallback) const
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isDouble())
            failAt(pathOf(key), QStringLiteral("expected a number"));
        return value.toDouble();
    }

    double requiredNumber(const QString& key) const
    {
        if (!has(key))
            failAt(pathOf(key), QStringLiteral("missing"));
        // The key is known to exist here, so the 0 is never what comes back: number() returns the
        // value or throws.
        return number(key, 0);
    }

    // Zero passes: only negative values are refused, so a required width of 0 is still accepted.
    // The sign check runs on the fallback too.
    double length(const QString& key, double fallback) const
    {
        const double value = number(key, fallback);
        if (value < 0)
            failAt(pathOf(key), QStringLiteral("must not be negative"));
        return value;
    }

    double requiredLength(const QString& key) const
    {
        if (!has(key))
            failAt(pathOf(key), QStringLiteral("missing"));
        return length(key, 0);
    }

    bool boolean(const QString& key, bool fallback) const
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            failAt(pathOf(key), QStringLiteral("expected true or false"));
        return value.toBool();
    }

    // A missing key fails just like a value of another type, so callers ask has() first when the
    // object is optional.
    ObjectReader object(const QString& key) const
    {
        const QJsonValue value = m_object.value(key);
        if (!value.isObject())
            failAt(pathOf(key), QStringLiteral("expected an object"));
        return ObjectReader(value.toObject(), pathOf(key), m_source);
    }

    // A missing list reads as an empty one, so callers loop over the result without asking has().
    // Each element's reader carries its index in its path, counted from 0.
    QList<ObjectReader> objects(const QString& key) const
    {
        QList<ObjectReader> result;
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            return result;
        if (!value.isArray())
            failAt(pathOf(key), QStringLiteral("expected a list"));
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString path = QStringLiteral("%1[%2]").arg(pathOf(key)).arg(i);
            if (!array.at(i).isObject())
                failAt(path, QStringLiteral("expected an object"));
            result.append(ObjectReader(array.at(i).toObject(), path, m_source));
        }
        return result;
    }

    // Matches the text exactly, case included, and gathers the names it has passed for the
    // message: "middle" for "align" fails with "is not one of left, center, right, justify". Only
    // an absent key gives the fallback; failAt never returns, so nothing needs to follow it.
    template<typename Enum>
    Enum choice(const QString& key, std::initializer_list<std::pair<const char*, Enum>> choices, Enum fallback) const
    {
        if (!has(key))
            return fallback;
        const QString value = string(key);
        QStringList names;
        for (const auto& [name, result] : choices) {
            if (value == QLatin1String(name))
                return result;
            names.append(QString::fromLatin1(name));
        }
        failAt(pathOf(key), QStringLiteral("\"%1\" is not one of %2").arg(value, names.join(QStringLiteral(", "))));
    }

private:
    // Held by value: readers are made from temporary objects, and a reference would dangle. Qt
    // shares the data between copies, so this costs little.
    QJsonObject m_object;
    QString m_path;
    QString m_source;
};

// Starts from the inherited font and replaces only what the object names: {"size": 8} under a bold
// font of size 10 gives size 8, still bold. To drop an inherited style a layout must say so, as in
// "bold": false.
Font readFont(const ObjectReader& reader, const Font& inherited)
{
    reader.allowOnly({"family", "size", "bold", "italic", "underline"});
    Font font = inherited;
    font.family = reader.string(QStringLiteral("family"), font.family);
    font.size = reader.number(QStringLiteral("size"), font.size);
    if (font.size <= 0)
        reader.failAt(reader.pathOf(QStringLiteral("size")), QStringLiteral("must be positive"));
    font.bold = reader.boolean(QStringLiteral("bold"), font.bold);
    font.italic = reader.boolean(QStringLiteral("italic"), font.italic);
    font.underline = reader.boolean(QStringLiteral("underline"), font.underline);
    return font;
}

// Shared by the top level and the sub-reports. The keys keep the order of the list, and each must
// name a field; without "sort" the list is empty.
QList<SortKey> readSort(const ObjectReader& parent)
{
    QList<SortKey> keys;
    for (const ObjectReader& reader : parent.objects(QStringLiteral("sort"))) {
        reader.allowOnly({"field", "descending"});
        keys.append(
            {reader.requiredString(QStringLiteral("field")), reader.boolean(QStringLiteral("descending"), false)});
    }
    return keys;
}

// An absent key gives an invalid QColor, which cannot be mistaken for a colour the layout chose,
// as a text that yields an invalid one fails.
QColor readColor(const ObjectReader& reader, const QString& key)
{
    if (!reader.has(key))
        return {};
    const QString text = reader.string(key);
    const QColor color = QColor::fromString(text);
    if (!color.isValid())
        reader.failAt(reader.pathOf(key), QStringLiteral("\"%1\" is not a colour").arg(text));
    return color;
}

// Declared ahead because the reading is recursive: a band reads its items, an item may be a
// sub-report, and a sub-report reads bands of its own.
Band readBand(const ObjectReader& parent, const QString& key, const Font& font, bool isDetail);

// Texts, boxes and pictures must give their size; a sub-report may leave out width and height,
// which then are 0. A negative x is accepted, while y must not lie above the band's top.
void readRect(const ObjectReader& reader, LayoutItem& item, bool sizeRequired)
{
    const double x = reader.requiredNumber(QStringLiteral("x"));
    const double y = reader.requiredNumber(QStringLiteral("y"));
    const double width
        = sizeRequired ? reader.requiredLength(QStringLiteral("width")) : reader.length(QStringLiteral("width"), 0);
    const double height
        = sizeRequired ? reader.requiredLength(QStringLiteral("height")) : reader.length(QStringLiteral("height"), 0);
    if (y < 0)
        reader.failAt(reader.pathOf(QStringLiteral("y")), QStringLiteral("must not be negative"));
    item.rect = QRectF(x, y, width, height);
}

void readText(const ObjectReader& reader, LayoutItem& item, const Font& font)
{
    // "hidden", "showIfNotEmpty", "showIf" and "keepTogether" are only let through here; readItem
    // reads them after its switch, in one place for the kinds that have them.
    reader.allowOnly({"type",      "name",         "x",
                      "y",         "width",        "height",
                      "text",      "field",        "format",
                      "formatter", "font",         "align",
                      "valign",    "wrap",         "canGrow",
                      "fitGroup",  "hidden",       "showIfNotEmpty",
                      "showIf",    "keepTogether", "severalPagesOnly",
                      "label"});
    readRect(reader, item, true);
    item.text = reader.string(QStringLiteral("text"));
    item.field = reader.string(QStringLiteral("field"));
    item.format = reader.string(QStringLiteral("format"));
    item.formatter = reader.string(QStringLiteral("formatter"));
    // A text has one source: static text, a field or a formatter. A formatter may still stand
    // beside "text", which is what prints when the formatter returns std::nullopt.
    if (!item.field.isEmpty() && !item.formatter.isEmpty())
        reader.fail(QStringLiteral("a text takes either \"field\" or \"formatter\", not both"));
    // Asks has() rather than looking for an empty text, so that even "text": "" beside a field is
    // refused.
    if (!item.field.isEmpty() && reader.has(QStringLiteral("text")))
        reader.fail(QStringLiteral("a field text has no static \"text\""));
    if (!item.format.isEmpty() && item.field.isEmpty())
        reader.fail(QStringLiteral("\"format\" applies to a \"field\" only"));
    item.font = reader.has(QStringLiteral("font")) ? readFont(reader.object(QStringLiteral("font")), font) : font;
    item.align = reader.choice(
        QStringLiteral("align"),
        {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}, {"justify", HAlign::Justify}},
        HAlign::Left);
    item.valign
        = reader.choice(QStringLiteral("valign"),
                        {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}}, VAlign::Top);
    item.canGrow = reader.boolean(QStringLiteral("canGrow"), false);
    // Wrapping follows "canGrow" unless the layout says otherwise, so "canGrow": true is enough by
    // itself. Only an explicit "wrap": false beside it reaches the failure below, which is why
    // canGrow has to be read first.
    item.wrap = reader.boolean(QStringLiteral("wrap"), item.canGrow);
    if (item.canGrow && !item.wrap)
        reader.fail(QStringLiteral("a text that can grow always wraps"));
    item.fitGroup = reader.string(QStringLiteral("fitGroup"));
    // A fit group prints its members at one common size, the smallest that any of them needs. A
    // growing text gets taller instead of smaller, so it has no size to share.
    if (item.canGrow && !item.fitGroup.isEmpty())
        reader.fail(QStringLiteral("a text that can grow keeps its size: it takes no \"fitGroup\""));
    item.severalPagesOnly = reader.boolean(QStringLiteral("severalPagesOnly"), false);
    item.label = reader.string(QStringLiteral("label"));
}

// The definition is filled in while still mutable and handed out as const, so item copies can
// share it. BandRenderer files its link indexes under the definition's address, which is a further
// reason not to alter one after reading.
std::shared_ptr<const SubreportLayout> readSubreport(const ObjectReader& reader, LayoutItem& item, const Font& font)
{
    reader.allowOnly({"type", "name", "x", "y", "width", "height", "dataSet", "link", "sort", "font", "header",
                      "detail", "footer", "frame"});
    readRect(reader, item, false);
    auto definition = std::make_shared<SubreportLayout>();
    definition->dataSet = reader.requiredString(QStringLiteral("dataSet"));
    if (reader.has(QStringLiteral("frame"))) {
        const ObjectReader frame = reader.object(QStringLiteral("frame"));
        frame.allowOnly({"thickness"});
        // "frame": {} already asks for a frame, 0.2 mm thick; without the key the member keeps its
        // default.
        definition->frame = frame.length(QStringLiteral("thickness"), 0.2);
        // Width is optional for a sub-report, but a frame has to be drawn to some right edge, so
        // here it must be above 0.
        if (item.rect.width() <= 0)
            reader.failAt(reader.pathOf(QStringLiteral("width")), QStringLiteral("a framed sub-report needs a width"));
    }
    if (reader.has(QStringLiteral("link"))) {
        const ObjectReader link = reader.object(QStringLiteral("link"));
        link.allowOnly({"field", "subField"});
        definition->linkField = link.requiredString(QStringLiteral("field"));
        // The same column name is assumed on both sides unless "subField" differs: {"field": "id"}
        // links the record's id to the sub-report rows' id.
        definition->subLinkField = link.string(QStringLiteral("subField"), definition->linkField);
    }
    definition->sort = readSort(reader);
    // The sub-report's own font is laid over the one it inherits, then passed to its three bands
    // and through them to any sub-report nested inside.
    const Font inner
        = reader.has(QStringLiteral("font")) ? readFont(reader.object(QStringLiteral("font")), font) : font;
    definition->header = readBand(reader, QStringLiteral("header"), inner, false);
    definition->detail = readBand(reader, QStringLiteral("detail"), inner, false);
    definition->footer = readBand(reader, QStringLiteral("footer"), inner, false);
    // readBand accepts a missing band, so the one band a sub-report cannot do without is checked
    // here, after the reading.
    if (!definition->detail.present)
        reader.failAt(reader.pathOf(QStringLiteral("detail")), QStringLiteral("missing"));
    return definition;
}

LayoutItem readItem(const ObjectReader& reader, const Font& font)
{
    LayoutItem item;
    item.kind = reader.choice(QStringLiteral("type"),
                              {{"text", LayoutItem::Kind::Text},
                               {"line", LayoutItem::Kind::Line},
                               {"box", LayoutItem::Kind::Box},
                               {"picture", LayoutItem::Kind::Picture},
                               {"subreport", LayoutItem::Kind::Subreport}},
                              LayoutItem::Kind::Text);
    // choice() has returned Text for a missing type, so this check is what makes the key
    // compulsory; the fallback never gets further than this line.
    if (!reader.has(QStringLiteral("type")))
        reader.failAt(reader.pathOf(QStringLiteral("type")), QStringLiteral("missing"));
    item.name = reader.string(QStringLiteral("name"));

    switch (item.kind) {
    case LayoutItem::Kind::Text:
        readText(reader, item, font);
        break;
    case LayoutItem::Kind::Line: {
        reader.allowOnly({"type", "name", "x1", "y1", "x2", "y2", "thickness", "hidden", "showIfNotEmpty", "showIf",
                          "extendToBottom", "keepTogether"});
        const QPointF from(reader.requiredNumber(QStringLiteral("x1")), reader.requiredNumber(QStringLiteral("y1")));
        const QPointF to(reader.requiredNumber(QStringLiteral("x2")), reader.requiredNumber(QStringLiteral("y2")));
        // Lines have no "x" and "y" and so do not pass through readRect; the rule against starting
        // above the band is applied to both ends here.
        if (from.y() < 0 || to.y() < 0)
            reader.fail(QStringLiteral("a line must not start above its band"));
        // The rectangle is left as the two points make it, not normalized: a line from (50, 10) to
        // (20, 10) has width -30. Code that takes the rectangle for an ordinary box must allow for
        // negative sizes.
        item.rect = QRectF(from, to);
        item.thickness = reader.length(QStringLiteral("thickness"), item.thickness);
        item.extendToBottom = reader.boolean(QStringLiteral("extendToBottom"), false);
        break;
    }
    case LayoutItem::Kind::Box:
        reader.allowOnly({"type", "name", "x", "y", "width", "height", "thickness", "fill", "hidden", "showIfNotEmpty",
                          "showIf", "extendToBottom", "keepTogether"});
        readRect(reader, item, true);
        item.thickness = reader.length(QStringLiteral("thickness"), item.thickness);
        item.fill = readColor(reader, QStringLiteral("fill"));
        item.extendToBottom = reader.boolean(QStringLiteral("extendToBottom"), false);
        break;
    case LayoutItem::Kind::Picture:
        reader.allowOnly({"type", "name", "x", "y", "width", "height", "source", "keepAspect", "hidden",
                          "showIfNotEmpty", "showIf", "keepTogether"});
        readRect(reader, item, true);
        item.source = reader.requiredString(QStringLiteral("source"));
        item.keepAspect = reader.boolean(QStringLiteral("keepAspect"), true);
        break;
    case LayoutItem::Kind::Subreport:
        item.subreport = readSubreport(reader, item, font);
        // Leaves before the common properties below: "hidden", "showIf" and the others are not in
        // the sub-report's list of keys, so readSubreport has already refused them.
        return item;
    }
    item.hidden = reader.boolean(QStringLiteral("hidden"), false);
    item.showIfNotEmpty = reader.string(QStringLiteral("showIfNotEmpty"));
    item.showIf = reader.string(QStringLiteral("showIf"));
    item.keepTogether = reader.string(QStringLiteral("keepTogether"));
    return item;
}

// An absent band comes back with present unset and only the bare key as its name. One that exists
// is named by its full path, such as "groups[0].header", which tells apart the headers of several
// groups.
Band readBand(const ObjectReader& parent, const QString& key, const Font& font, bool isDetail)
{
    Band band;
    band.name = key;
    if (!parent.has(key))
        return band;
    const ObjectReader reader = parent.object(key);
    // Only the report's own detail band may ask for a blank form when there are no rows. A
    // sub-report's detail is read with isDetail false, so the key is unknown there.
    if (isDetail)
        reader.allowOnly({"height", "items", "newPageBefore", "newPageAfter", "blankWhenNoRows"});
    else
        reader.allowOnly({"height", "items", "newPageBefore", "newPageAfter"});
    band.present = true;
    band.name = reader.path();
    band.height = reader.requiredLength(QStringLiteral("height"));
    band.newPageBefore = reader.boolean(QStringLiteral("newPageBefore"), false);
    band.newPageAfter = reader.boolean(QStringLiteral("newPageAfter"), false);
    // Read without asking isDetail: in the other bands the key has just been refused, so this can
    // only give false.
    band.blankWhenNoRows = reader.boolean(QStringLiteral("blankWhenNoRows"), false);
    for (const ObjectReader& itemReader : reader.objects(QStringLiteral("items")))
        band.items.append(readItem(itemReader, font));
    return band;
}

} // namespace

// A4 is 210 by 297 mm upright; landscape swaps the two, giving 297 wide by 210 high.
QSizeF Layout::pageSize() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

// The source is quoted in each error message and also serves as the layout's name when the JSON
// gives none.
Layout Layout::fromJson(const QByteArray& json, const QString& source)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw Error(InvalidLayout,
                    QStringLiteral("Layout \"%1\": not valid JSON at offset %2: %3")
                        .arg(source)
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    if (!document.isObject())
        throw Error(InvalidLayout, QStringLiteral("Layout \"%1\": the top level must be an object").arg(source));

    const ObjectReader root(document.object(), QString(), source);
    root.allowOnly({"name", "page", "font", "sort", "reportHeader", "pageHeader", "continuationHeader", "groups",
                    "detail", "pageFooter", "reportFooter"});
    Layout layout;
    layout.name = root.string(QStringLiteral("name"), source);
    if (root.has(QStringLiteral("page"))) {
        const ObjectReader page = root.object(QStringLiteral("page"));
        page.allowOnly({"size", "orientation", "margins"});
        // A missing size counts as A4, which is also what pageSize() assumes, so any other size
        // must stop here.
        if (page.string(QStringLiteral("size"), QStringLiteral("A4")) != QLatin1String("A4"))
            page.failAt(page.pathOf(QStringLiteral("size")), QStringLiteral("only A4 is supported"));
        layout.orientation = page.choice(QStringLiteral("orientation"),
                                         {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}},
                                         QPageLayout::Portrait);
        if (page.has(QStringLiteral("margins"))) {
            const ObjectReader margins = page.object(QStringLiteral("margins"));
            margins.allowOnly({"left", "top", "right", "bottom"});
            // Each margin falls back to its own default, so a layout may change just one and keep
            // the other three.
            layout.margins = QMarginsF(margins.length(QStringLiteral("left"), layout.margins.left()),
                                       margins.length(QStringLiteral("top"), layout.margins.top()),
                                       margins.length(QStringLiteral("right"), layout.margins.right()),
                                       margins.length(QStringLiteral("bottom"), layout.margins.bottom()));
        }
    }
    // Has to come before the bands: each text copies its font while it is read, so a font set
    // later would not reach it.
    if (root.has(QStringLiteral("font")))
        layout.font = readFont(root.object(QStringLiteral("font")), layout.font);
    layout.sort = readSort(root);
    layout.reportHeader = readBand(root, QStringLiteral("reportHeader"), layout.font, false);
    layout.pageHeader = readBand(root, QStringLiteral("pageHeader"), layout.font, false);
    layout.continuationHeader = readBand(root, QStringLiteral("continuationHeader"), layout.font, false);
    for (const ObjectReader& reader : root.objects(QStringLiteral("groups"))) {
        reader.allowOnly({"field", "header", "footer", "continuedSuffix"});
        layout.groups.append({reader.requiredString(QStringLiteral("field")),
                              readBand(reader, QStringLiteral("header"), layout.font, false),
                              readBand(reader, QStringLiteral("footer"), layout.font, false),
                              reader.string(QStringLiteral("continuedSuffix"))});
    }
    // The one call that passes true, which opens "blankWhenNoRows" to this band alone.
    layout.detail = readBand(root, QStringLiteral("detail"), layout.font, true);
    layout.pageFooter = readBand(root, QStringLiteral("pageFooter"), layout.font, false);
    layout.reportFooter = readBand(root, QStringLiteral("reportFooter"), layout.font, false);

    const QSizeF page = layout.pageSize();
    // Counts the page header and the continuation heading together, as on a page that carries
    // both. With margins of 10 above and below, a header of 20, a heading of 10 and a footer of
    // 15, a portrait page keeps 297 - 20 - 20 - 10 - 15 = 232 mm, a landscape one 145. These are
    // design heights.
    const double bodyHeight = page.height() - layout.margins.top() - layout.margins.bottom() - layout.pageHeader.height
        - layout.continuationHeader.height - layout.pageFooter.height;
    // No room at all is an error, not just less than none: margins of 105 on each side of a
    // portrait page add up to its 210 mm and fail.
    if (layout.margins.left() + layout.margins.right() >= page.width() || bodyHeight <= 0)
        root.fail(QStringLiteral("the margins and the page header and footer leave no room for the body"));
    return layout;
}

// A file that cannot be opened raises FileNotFound whatever the cause, with the system's reason in
// the message; faults in the content raise InvalidLayout from fromJson.
Layout Layout::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(errors::FileNotFound,
                    QStringLiteral("Layout \"%1\" cannot be read: %2").arg(path, file.errorString()));
    // The path becomes the source, and so the layout's name unless the JSON has one.
    return fromJson(file.readAll(), path);
}

// Takes the bare name: "invoice" stands for ":/informes/invoice.json". The hash has no lock, so
// calls must not overlap between threads.
Layout Layout::fromResource(const QString& name)
{
    // A compiled-in layout never changes, and a print reads its layout each time: each is read
    // once, and every report gets a copy (its lists shared until a report changes them).
    static QHash<QString, Layout> loaded;
    auto it = loaded.constFind(name);
    // load() runs before the insertion, so a layout that fails to read leaves no entry, and the
    // next call for that name tries again.
    if (it == loaded.cend())
        it = loaded.insert(name, load(QStringLiteral(":/informes/%1.json").arg(name)));
    return it.value();
}

} // namespace platform::report
