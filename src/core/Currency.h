#pragma once
// Fixed-point money with four decimals, the precision the hospital's server keeps.
#include <QString>
#include <cstdint>
#include <optional>

namespace core {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Rounds half away from zero to four decimals, reading v to 15 significant digits first so
    // that floating-point noise does not tip a half; beyond the range it saturates, NaN gives 0.
    static Currency fromDouble(double v);
    static constexpr Currency fromInt(std::int64_t v) { return fromRaw(v * Scale); }
    // Exact decimal parse of a numeric text (see core/Numeric.h): "1,234.5"; "-0.00005" rounds
    // half away from zero to -0.0001. nullopt when not numeric or beyond the range.
    static std::optional<Currency> parse(const QString &text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // Plain decimal text without thousands separators and without trailing zeros: "1500.5", "51", "-0.51".
    QString toPlainText() const;
    // Fixed number of decimals (0..4), optional thousands separators: 1234.5 -> "1,234.50".
    QString toFixed(int decimals, bool thousands) const;

    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Currency &operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    Currency operator*(double f) const { return fromDouble(toDouble() * f); }
    constexpr bool operator==(const Currency &o) const { return m_raw == o.m_raw; }
    constexpr bool operator!=(const Currency &o) const { return m_raw != o.m_raw; }
    constexpr bool operator<(const Currency &o) const { return m_raw < o.m_raw; }
    constexpr bool operator<=(const Currency &o) const { return m_raw <= o.m_raw; }
    constexpr bool operator>(const Currency &o) const { return m_raw > o.m_raw; }
    constexpr bool operator>=(const Currency &o) const { return m_raw >= o.m_raw; }

private:
    std::int64_t m_raw = 0;
};

} // namespace core
