#include "formatters.h"

namespace platform::report {

namespace {

template<typename Function> const Function* find(const QHash<QString, Function>& functions, const QString& name)
{
    const auto it = functions.constFind(name);
    return it == functions.cend() ? nullptr : &it.value();
}

} // namespace

void FormatterRegistry::addFormat(const QString& name, ValueFormat format)
{
    m_formats.insert(name, std::move(format));
}

void FormatterRegistry::addFormatter(const QString& name, RowFormatter formatter)
{
    m_formatters.insert(name, std::move(formatter));
}

void FormatterRegistry::addCondition(const QString& name, Condition condition)
{
    m_conditions.insert(name, std::move(condition));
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

FormatterRegistry& formatters()
{
    static FormatterRegistry registry;
    return registry;
}

} // namespace platform::report
