/*
 * Writes a laid-out report as text that can be compared, and describes the paper it goes on.
 * dump() walks the pages and their items in stored order, so a changed drawing order shows up as a
 * difference. itemText() picks the fields that matter for the item's kind and joins them from the
 * small helpers, with millimetre values going through mm().
 */
#include "pagemodel.h"

#include <QPageSize>
#include <QStringList>

namespace platform::report {

namespace {

QString mm(double value)
{
    // Rounded to hundredths of a millimetre so that the dump does not depend on the last bits
    // of floating-point arithmetic; "-0.00" would be noise.
    QString text = QString::number(value, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

QString rectText(const QRectF& rect)
{
    return QStringLiteral("[%1 %2 %3x%4]").arg(mm(rect.x()), mm(rect.y()), mm(rect.width()), mm(rect.height()));
}

QString quoted(const QString& text)
{
    QString result = text;
    // Backslashes go first; done later, they would double the ones added for quotes and line
    // breaks. The text a"b comes out as "a\"b".
    result.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'"', QStringLiteral("\\\""))
        .replace(u'\n', QStringLiteral("\\n"));
    return u'"' + result + u'"';
}

QString fontText(const Font& font)
{
    QString style;
    if (font.bold)
        style += u'B';
    if (font.italic)
        style += u'I';
    if (font.underline)
        style += u'U';
    QString text = QStringLiteral("%1 %2").arg(quoted(font.family), QString::number(font.size));
    // Bold italic Arial at 10 points gives "Arial" 10 BI; a plain font ends after the size.
    return style.isEmpty() ? text : text + u' ' + style;
}

QString alignText(HAlign align, VAlign valign)
{
    // Both tables are indexed by enum value, so their order must follow HAlign and VAlign.
    static const char* const horizontal[] = {"left", "center", "right", "justify"};
    static const char* const vertical[] = {"top", "center", "bottom"};
    return QStringLiteral("%1/%2").arg(QLatin1String(horizontal[int(align)]), QLatin1String(vertical[int(valign)]));
}

QString nameText(const PageItem& item)
{
    return item.name.isEmpty() ? QString() : u'#' + item.name;
}

QString itemText(const PageItem& item)
{
    switch (item.kind) {
    case PageItem::Kind::Text: {
        QStringList lines;
        for (const TextLine& line : item.lines)
            lines.append(quoted(line.text));
        // One arg() call fills all the places in a single pass, so a %1 inside a name or a printed
        // text stays as it is.
        return QStringLiteral("text%1 %2 %3 %4 lh=%5 %6")
            .arg(nameText(item), rectText(item.rect), fontText(item.font), alignText(item.align, item.valign),
                 mm(item.lineHeight), lines.join(QStringLiteral(" / ")));
    }
    case PageItem::Kind::Line:
        return QStringLiteral("line%1 [%2 %3 -> %4 %5] w=%6")
            .arg(nameText(item), mm(item.line.x1()), mm(item.line.y1()), mm(item.line.x2()), mm(item.line.y2()),
                 mm(item.thickness));
    case PageItem::Kind::Box:
        // QColor::name() leaves out alpha, so fills that differ only in opacity read the same
        // here.
        return QStringLiteral("box%1 %2 w=%3%4")
            .arg(nameText(item), rectText(item.rect), mm(item.thickness),
                 item.fill.isValid() ? QStringLiteral(" fill=") + item.fill.name() : QString());
    case PageItem::Kind::Picture:
        return QStringLiteral("picture%1 %2 %3%4")
            .arg(nameText(item), rectText(item.rect), quoted(item.source),
                 item.keepAspect ? QString() : QStringLiteral(" stretch"));
    }
    return {};
}

} // namespace

QPageLayout PageModel::pageLayout() const
{
    // The paper is A4 whatever pageSize holds, so whoever fills the model must keep pageSize and
    // orientation in step with it.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString PageModel::dump() const
{
    QString text
        = QStringLiteral("pages %1, %2 x %3 mm\n").arg(pages.size()).arg(mm(pageSize.width()), mm(pageSize.height()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        text += QStringLiteral("page %1\n").arg(i + 1);
        for (const PageItem& item : pages.at(i).items)
            text += QStringLiteral("  ") + itemText(item) + u'\n';
    }
    return text;
}

} // namespace platform::report
