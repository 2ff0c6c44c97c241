#include "platform/rtf/metafilecost.h"

namespace platform::rtf::detail {

MetafileCost::MetafileCost(const MetafileBudget& budget)
    : m_budget(budget)
{ }

bool MetafileCost::record()
{
    if (++m_records > m_budget.records)
        m_spent = true;
    return withinTime();
}

bool MetafileCost::charge(qsizetype points, qsizetype crossings)
{
    // Reading the clock costs little against what a charge stands for, but some items cost less.
    constexpr int ChargesBetweenClocks = 8;
    m_points += points;
    m_crossings += crossings;
    if (m_points > m_budget.points || m_crossings > m_budget.crossings)
        m_spent = true;
    if (++m_uncheckedCharges >= ChargesBetweenClocks)
        withinTime();
    return !m_spent;
}

bool MetafileCost::withinTime()
{
    m_uncheckedCharges = 0;
    if (m_clock.elapsed() >= m_budget.time)
        m_spent = true;
    return !m_spent;
}

} // namespace platform::rtf::detail
