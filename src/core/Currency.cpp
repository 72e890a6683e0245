#include "core/Currency.h"

#include "core/Numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace core {

namespace {

// The range is kept symmetric so that negating an amount can never overflow.
constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = -kMaxRaw;
// 10^15 and more times Scale is beyond 2^63.
constexpr std::int64_t kMaxMagnitude = 15;

std::optional<std::int64_t> rawOf(const DecimalNumber &value)
{
    if (value.isZero()) return 0;
    if (value.magnitude() > kMaxMagnitude) return std::nullopt;
    const DecimalNumber rounded = roundedTo(value, 4);
    if (rounded.isZero()) return 0;

    std::string scaled = rounded.digits;
    scaled.append(std::size_t(rounded.exponent + 4), '0');
    std::uint64_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(scaled.data(), scaled.data() + scaled.size(), magnitude);
    if (ec != std::errc{} || magnitude > std::uint64_t(kMaxRaw)) return std::nullopt;
    const auto raw = std::int64_t(magnitude);
    return rounded.negative ? -raw : raw;
}

DecimalNumber decimalOfRaw(std::int64_t raw)
{
    DecimalNumber d;
    if (raw == 0) return d;
    d.negative = raw < 0;
    // Negating through unsigned arithmetic keeps the lowest int64 well defined.
    const std::uint64_t magnitude = d.negative ? 0 - std::uint64_t(raw) : std::uint64_t(raw);
    d.digits = std::to_string(magnitude);
    d.exponent = -4;
    return d;
}

} // namespace

Currency Currency::fromDouble(double v)
{
    if (std::isnan(v)) return Currency{};
    // Stored amounts already carry four decimals: when the scaled value is a whole number to
    // well within a double's precision, it is the amount, and no decimal reading is needed.
    if (std::fabs(v) < 1e11) {
        const double scaled = v * double(Scale);
        const double whole = std::nearbyint(scaled);
        if (std::fabs(scaled - whole) < 1e-4) return fromRaw(static_cast<std::int64_t>(whole));
    }
    // Amounts computed in floating point are read to 15 significant digits first: 1.0005 * 0.7
    // gives 0.70034999999999992, which is the half 0.70035 to anyone reading it, and rounds up.
    const auto raw = std::isinf(v) ? std::nullopt : rawOf(decimalOf15(v));
    if (!raw) return fromRaw(v < 0 ? kMinRaw : kMaxRaw);
    return fromRaw(*raw);
}

std::optional<Currency> Currency::parse(const QString &text)
{
    const auto value = scanNumeric(text);
    if (!value) return std::nullopt;
    const auto raw = rawOf(*value);
    if (!raw) return std::nullopt;
    return fromRaw(*raw);
}

QString Currency::toPlainText() const
{
    return plainText(decimalOfRaw(m_raw));
}

QString Currency::toFixed(int decimals, bool thousands) const
{
    return fixedText(decimalOfRaw(m_raw), std::clamp(decimals, 0, 4), thousands);
}

} // namespace core
