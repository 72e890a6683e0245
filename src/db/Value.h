#pragma once
// A field value as the screens read it, with the conversions the office's client has always
// applied: a null reads as an empty text, dates render in the workstation's date format.
#include "core/Currency.h"
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <string>

namespace db {

enum class Type : std::uint8_t { Null, Bool, Integer, Double, Currency, Text, DateTime };

const char *typeName(Type t);

class Value {
public:
    Value() = default;
    static Value null() { return Value(); }
    static Value fromBool(bool b)
    {
        Value v;
        v.m_type = Type::Bool;
        v.m_i = b ? 1 : 0;
        return v;
    }
    static Value fromInt(std::int64_t i)
    {
        Value v;
        v.m_type = Type::Integer;
        v.m_i = i;
        return v;
    }
    static Value fromDouble(double d)
    {
        Value v;
        v.m_type = Type::Double;
        v.m_d = d;
        return v;
    }
    static Value fromCurrency(core::Currency c)
    {
        Value v;
        v.m_type = Type::Currency;
        v.m_i = c.raw();
        return v;
    }
    static Value fromText(const QString &s)
    {
        Value v;
        v.m_type = Type::Text;
        v.m_s = s.toStdString();
        return v;
    }
    static Value fromUtf8(std::string s)
    {
        Value v;
        v.m_type = Type::Text;
        v.m_s = std::move(s);
        return v;
    }
    static Value fromUtf8(const char *p, std::size_t n)
    {
        Value v;
        v.m_type = Type::Text;
        v.m_s.assign(p, n);
        return v;
    }
    // Milliseconds since 0001-01-01 00:00:00, without time zone (the server's datetime has none).
    static Value fromMsecs(std::int64_t ms)
    {
        Value v;
        v.m_type = Type::DateTime;
        v.m_i = ms;
        return v;
    }
    static Value fromDateTime(const QDateTime &dt);
    static Value fromDate(const QDate &d) { return fromDateTime(QDateTime(d, QTime(0, 0))); }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    // Legacy text rendering: "" for null, "True"/"False", shortest-form numbers, the general date format.
    QString text() const;
    const std::string &utf8() const { return m_s; } // raw text of a Text value
    bool toBool() const;
    std::int64_t toInt() const;        // 0 when null or not numeric
    double toDouble() const;           // 0 when null or not numeric
    core::Currency toCurrency() const; // 0 when null or not numeric
    QDateTime toDateTime() const;      // invalid when null or not a date
    std::int64_t msecs() const { return m_i; }

    bool operator==(const Value &o) const;

private:
    Type m_type = Type::Null;
    union {
        std::int64_t m_i = 0;
        double m_d;
    };
    std::string m_s;
};

// Date-time helpers for the milliseconds representation above.
std::int64_t msecsFromDateTime(const QDateTime &dt);
QDateTime dateTimeFromMsecs(std::int64_t ms);

} // namespace db
