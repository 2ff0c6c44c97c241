#include "platform/rtf/reader.h"

#include <utility>

namespace platform::rtf::detail {

// A field of the body: the group of \field is the field; its result, the group of \fldrslt inside
// it, is read as text that stands in the field (and in the fields around it).
void FieldReader::fieldWord(const Keyword& keyword, const Token&)
{
    if (m_state.group().dest != Dest::Text)
        return;
    if (keyword.kw == Kw::Field) {
        if (m_state.groups.size() >= 2 && m_state.group().field == 0)
            m_state.group().field = m_state.nextGroupId++;
        return;
    }
    // A field that gave the body text before its result cannot open in front of it: that text
    // would be written twice.
    const Group* field = m_state.parentGroup();
    if (!field || field->field == 0 || m_chains.count(field->field) > 0 || field->textBefore != m_state.textAppended)
        return;
    QByteArray opening = m_state.groupBytes(*field, m_state.lexer.position()).toByteArray();
    if (!opening.endsWith(' '))
        opening.append(' ');
    std::vector<OpenField> chain;
    if (const auto outer = m_chains.find(m_state.group().chr.field); outer != m_chains.end())
        chain = outer->second;
    // What the field's group states before its result (the group outside the field is two down)
    // is in force in the result.
    const bool statesWords = field->chr != m_state.groups[m_state.groups.size() - 3].chr;
    chain.push_back({field->field, std::move(opening), statesWords});
    m_chains[field->field] = std::move(chain);
    m_state.group().chr.field = field->field;
}

// A form's check box or drop-down list kept whole shows as office suites draw it, in front of the
// text after it: characters that stand for the field (the box, the entry chosen), which go with it
// when they are deleted.
void FieldReader::showFormField(const Group& closed, qsizetype end)
{
    if (m_state.pendingGroups.isEmpty() || m_state.pendingGroups.back().id != m_state.nextGroupId - 1)
        return; // not kept in the text
    const QByteArrayView field = m_state.data.sliced(closed.start, end - closed.start);
    QString shown;
    if (const std::optional<bool> ticked = checkBoxTicked(field))
        shown = QChar(*ticked ? 0x2612 : 0x2610);
    else
        shown = sanitized(chosenEntry(field).value_or(QString()));
    if (shown.isEmpty())
        return;
    ++m_state.textAppended;
    m_state.runs.push_back({shown, m_state.group().chr, std::exchange(m_state.pendingGroups, {}), std::nullopt, true});
}

const std::vector<OpenField>* FieldReader::chain(int field) const
{
    const auto found = m_chains.find(field);
    return found == m_chains.end() ? nullptr : &found->second;
}

// A field that gave the body nothing to show goes back whole, where it stood, with what was kept of
// its inside.
void FieldReader::groupEnded(const Group& closed, qsizetype end)
{
    if (closed.field == 0 || closed.textBefore != m_state.textAppended || m_state.group().dest != Dest::Text)
        return;
    m_reader.keptGroups().dropGroupsKeptSince(closed.firstKeptId);
    m_reader.keptGroups().keepGroup(closed, end);
    if (!m_state.group().chr.hidden)
        showFormField(closed, end);
}

} // namespace platform::rtf::detail
