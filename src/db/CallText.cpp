/*
 * Builds a procedure call's text by appending to one string. Each argument is first given the lead
 * or a separator, then its quoted or plain value.
 */
#include "db/CallText.h"
#include "db/Quote.h"

namespace db {

Call::Call(const QString &procedure, const QString &lead, const QString &separator) : m_text(procedure), m_lead(lead), m_separator(separator) {}

void Call::separate(const QString &separator)
{
    // Only the first argument gets the lead and each later one its separator, so "P" with "a" then
    // "b" becomes "P 'a','b'".
    m_text += m_first ? m_lead : separator;
    m_first = false;
}

Call &Call::arg(const QString &value)
{
    return arg(value, m_separator);
}

Call &Call::arg(const QString &value, const QString &separatorBefore)
{
    separate(separatorBefore);
    m_text += quoted(value);
    return *this;
}

Call &Call::number(long long value, const QString &separatorBefore)
{
    separate(separatorBefore);
    m_text += QString::number(value);
    return *this;
}

Call &Call::args(std::initializer_list<Named> values)
{
    for (const Named &v : values) arg(v.value);
    return *this;
}

} // namespace db
