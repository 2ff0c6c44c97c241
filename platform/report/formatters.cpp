/*
 * Keeps named functions in three hashes, for value formats, row formatters and conditions, and
 * beside the last two a hash of the columns each function said it reads. Registration updates a
 * function and its column list together; lookup goes through two small helpers that turn an
 * unknown name into nullptr or std::nullopt.
 */
#include "formatters.h"

namespace platform::report {

namespace {

// The pointer aims into the hash itself, so it holds only until the next registration, which may
// move or replace the entry.
template<typename Function> const Function* find(const QHash<QString, Function>& functions, const QString& name)
{
    const auto it = functions.constFind(name);
    return it == functions.cend() ? nullptr : &it.value();
}

std::optional<QStringList> columnsOf(const QHash<QString, QStringList>& columns, const QString& name)
{
    const auto it = columns.constFind(name);
    return it == columns.cend() ? std::nullopt : std::optional(it.value());
}

} // namespace

void FormatterRegistry::addFormat(const QString& name, ValueFormat format)
{
    m_formats.insert(name, std::move(format));
}

void FormatterRegistry::addFormatter(const QString& name, RowFormatter formatter)
{
    m_formatters.insert(name, std::move(formatter));
    // A name registered again without columns must lose its old list, or the list would go on
    // describing the replaced function.
    m_formatterColumns.remove(name);
}

void FormatterRegistry::addFormatter(const QString& name, RowFormatter formatter, const QStringList& columns)
{
    m_formatters.insert(name, std::move(formatter));
    // An empty list is stored too: it says the function reads no column, whereas no entry means it
    // may read any.
    m_formatterColumns.insert(name, columns);
}

void FormatterRegistry::addCondition(const QString& name, Condition condition)
{
    m_conditions.insert(name, std::move(condition));
    m_conditionColumns.remove(name);
}

void FormatterRegistry::addCondition(const QString& name, Condition condition, const QStringList& columns)
{
    m_conditions.insert(name, std::move(condition));
    m_conditionColumns.insert(name, columns);
}

const ValueFormat* FormatterRegistry::format(const QString& name) const
{
    return find(m_formats, name);
}

const RowFormatter* FormatterRegistry::formatter(const QString& name) const
{
    return find(m_formatters, name);
}

const Condition* FormatterRegistry::condition(const QString& name) const
{
    return find(m_conditions, name);
}

std::optional<QStringList> FormatterRegistry::formatterColumns(const QString& name) const
{
    return columnsOf(m_formatterColumns, name);
}

std::optional<QStringList> FormatterRegistry::conditionColumns(const QString& name) const
{
    return columnsOf(m_conditionColumns, name);
}

const FormatterRegistry& noFormatters()
{
    static const FormatterRegistry none;
    return none;
}

} // namespace platform::report
