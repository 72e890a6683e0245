/*
 * Converts between a Value's stored form and the types callers ask for. Bool, integer, currency
 * and date values share one integer field, while doubles and text have their own. Dates are
 * milliseconds from 0001-01-01, reached through the Julian day of the date. Each accessor switches
 * on the stored type, so every type yields some answer, zero or empty when there is none.
 */
#include "db/Value.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/embedded/Convert.h"
#include <cmath>
#include <cstdio>

namespace db {

namespace {
// 0001-01-01 as a Julian day; the millisecond count starts there.
constexpr std::int64_t kEpochJd = 1721426;
constexpr std::int64_t kMsPerDay = 86400000;
}

const char *typeName(Type t)
{
    switch (t) {
    case Type::Null: return "null";
    case Type::Bool: return "bool";
    case Type::Integer: return "integer";
    case Type::Double: return "double";
    case Type::Currency: return "currency";
    case Type::Text: return "text";
    case Type::DateTime: return "datetime";
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

std::int64_t msecsFromDateTime(const QDateTime &dt)
{
    // Takes the date and clock time as they stand in dt, with no time-zone conversion: 0001-01-02
    // 12:00 gives 86400000 + 43200000 = 129600000.
    const std::int64_t days = dt.date().toJulianDay() - kEpochJd;
    return days * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime dateTimeFromMsecs(std::int64_t ms)
{
    std::int64_t days = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    // % truncates toward zero, so a negative remainder is moved into the previous day: -1 gives
    // day -1 at 23:59:59.999.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    // The result is always marked UTC.
    return QDateTime(QDate::fromJulianDay(days + kEpochJd), QTime::fromMSecsSinceStartOfDay(int(rest)), Qt::UTC);
}

Value Value::fromDateTime(const QDateTime &dt)
{
    // An invalid date becomes a Null value rather than a millisecond count.
    if (!dt.isValid()) return Value();
    return fromMsecs(msecsFromDateTime(dt));
}

namespace {
// The general date in the default short date format, written directly: lists of thousands of
// dates are shown at once. Same text as core::formatGeneralDate with "MM/dd/yyyy".
QString generalDate(std::int64_t ms)
{
    int y, m, d, hh, mi, ss, mss;
    embedded::civilFromMsecs(ms, y, m, d, hh, mi, ss, mss);
    // That one date is left to core::formatGeneralDate instead of the fast path below.
    if (y == 1899 && m == 12 && d == 30) return core::formatGeneralDate(dateTimeFromMsecs(ms));
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
    // The time is added only when the hours, minutes or seconds are non-zero, so milliseconds
    // alone never show. 14:07:09 on 2026-03-05 gives "03/05/2026 2:07:09 PM", and hour 0 shows as
    // 12 AM.
    if (hh != 0 || mi != 0 || ss != 0)
        n += std::snprintf(buf + n, sizeof buf - std::size_t(n), " %d:%02d:%02d %s", hh % 12 == 0 ? 12 : hh % 12, mi, ss, hh < 12 ? "AM" : "PM");
    return QString::fromLatin1(buf, n);
}
} // namespace

QString Value::text() const
{
    switch (m_type) {
    case Type::Null: return QString();
    case Type::Bool: return m_i ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer: return QString::number(m_i);
    case Type::Double: return core::formatShortest(m_d);
    case Type::Currency: return core::Currency::fromRaw(m_i).toPlainText();
    case Type::Text: return QString::fromStdString(m_s);
    case Type::DateTime: return generalDate(m_i);
    }
    return QString();
}

bool Value::toBool() const
{
    switch (m_type) {
    case Type::Null: return false;
    case Type::Bool:
    case Type::Integer:
    case Type::Currency: return m_i != 0;
    case Type::Double: return m_d != 0.0;
    case Type::Text: {
        const QString t = text().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        // Any other text is true when it reads as a non-zero number. Unreadable text reads as 0,
        // so it is false.
        return toDouble() != 0.0;
    }
    case Type::DateTime: return m_i != 0;
    }
    return false;
}

std::int64_t Value::toInt() const
{
    switch (m_type) {
    case Type::Null: return 0;
    case Type::Bool:
    case Type::Integer: return m_i;
    case Type::Double: return std::llround(m_d);
    // The raw integer is scaled down to whole units, then rounded half away from zero.
    case Type::Currency: return std::llround(double(m_i) / core::Currency::Scale);
    case Type::Text: return std::llround(toDouble());
    // Whole days since 0001-01-01, truncated toward zero.
    case Type::DateTime: return m_i / 86400000;
    }
    return 0;
}

double Value::toDouble() const
{
    switch (m_type) {
    case Type::Null: return 0;
    case Type::Bool:
    case Type::Integer: return double(m_i);
    case Type::Double: return m_d;
    case Type::Currency: return double(m_i) / core::Currency::Scale;
    case Type::Text: return core::parseNumber(text()).value_or(0.0);
    // Fractional days, so noon on the second day gives 1.5.
    case Type::DateTime: return double(m_i) / 86400000.0;
    }
    return 0;
}

core::Currency Value::toCurrency() const
{
    switch (m_type) {
    case Type::Currency: return core::Currency::fromRaw(m_i);
    case Type::Bool:
    case Type::Integer: return core::Currency::fromInt(m_i);
    case Type::Text: return core::Currency::parse(text()).value_or(core::Currency());
    // Null, Double and DateTime values go through their double value.
    default: return core::Currency::fromDouble(toDouble());
    }
}

QDateTime Value::toDateTime() const
{
    if (m_type == Type::DateTime) return dateTimeFromMsecs(m_i);
    return QDateTime();
}

bool Value::operator==(const Value &o) const
{
    // Values of different types are never equal, even Integer 1 and Double 1.0. Two Nulls always
    // are.
    if (m_type != o.m_type) return false;
    switch (m_type) {
    case Type::Null: return true;
    case Type::Double: return m_d == o.m_d;
    case Type::Text: return m_s == o.m_s;
    // Bool, Integer, Currency and DateTime all compare the shared integer field.
    default: return m_i == o.m_i;
    }
}

} // namespace db
