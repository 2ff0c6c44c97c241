#pragma once

#include "platform/db/row.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform::report {

// Writes one field value as text ("#,##0.00", "dd/mm/yyyy", …); Null never reaches it.
using ValueFormat = std::function<QString(const QVariant& value)>;
// Composes a text from the whole record; std::nullopt keeps the text the layout gives the item.
using RowFormatter = std::function<std::optional<QString>(const platform::db::Row& row)>;
// Decides, per record, whether an item prints.
using Condition = std::function<bool(const platform::db::Row& row)>;

// The named functions layouts refer to: value formats ("format" of a field text), row formatters
// ("formatter" of a text) and conditions ("showIf" of an item). The subsystem that owns a layout
// registers its functions; registering a name again replaces the function. A row formatter or
// condition may name the columns it reads, so that a report's rows can be read with only the
// columns its layout needs; one registered without them may read any column.
class FormatterRegistry
{
public:
    void addFormat(const QString& name, ValueFormat format);
    void addFormatter(const QString& name, RowFormatter formatter);
    void addFormatter(const QString& name, RowFormatter formatter, const QStringList& columns);
    void addCondition(const QString& name, Condition condition);
    void addCondition(const QString& name, Condition condition, const QStringList& columns);

    // nullptr when the name is not registered.
    const ValueFormat* format(const QString& name) const;
    const RowFormatter* formatter(const QString& name) const;
    const Condition* condition(const QString& name) const;

    // The columns a registered row formatter or condition reads (a column a row lacks is one it
    // does without); std::nullopt when it may read any, or is not registered.
    std::optional<QStringList> formatterColumns(const QString& name) const;
    std::optional<QStringList> conditionColumns(const QString& name) const;

private:
    QHash<QString, ValueFormat> m_formats;
    QHash<QString, RowFormatter> m_formatters;
    QHash<QString, Condition> m_conditions;
    QHash<QString, QStringList> m_formatterColumns;
    QHash<QString, QStringList> m_conditionColumns;
};

// The registry of a report given none: it names nothing.
const FormatterRegistry& noFormatters();

} // namespace platform::report
