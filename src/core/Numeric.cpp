/*
 * Parses numeric text into an exact DecimalNumber and turns DecimalNumbers back into text.
 * scanNumeric is the single parser. parseNumber goes from it to a double through from_chars, and
 * decimalOf15 goes the other way by printing a double with 15 significant digits and scanning that
 * text. roundedTo rounds half away from zero on the digit string, and fixedText builds on it.
 * normalize keeps equal values in one form throughout.
 */
#include "core/Numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace core {

namespace {

// Larger exponents than this say nothing more: the value is out of every range already.
constexpr std::int64_t kExponentCap = 1'000'000'000;

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Leading zeros off, trailing zeros folded into the exponent, and no minus on zero, so that
// equal values have equal pieces.
void normalize(DecimalNumber &d)
{
    // No digits or only zeros means zero: the value resets to the default, which drops any minus
    // sign and exponent.
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d = DecimalNumber{};
        return;
    }
    d.digits.erase(0, first);
    const auto last = d.digits.find_last_not_of('0');
    // For example, digits "0012300" with exponent -4 become "123" with exponent -2, the same 1.23.
    const auto trailing = d.digits.size() - 1 - last;
    d.digits.erase(last + 1);
    d.exponent += std::int64_t(trailing);
}

std::optional<DecimalNumber> scanAscii(const char *text)
{
    // fromLatin1 is enough here because to_chars writes only ASCII.
    return scanNumeric(QString::fromLatin1(text));
}

} // namespace

std::optional<DecimalNumber> scanNumeric(const QString &text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i].isSpace()) ++i;
    while (end > i && text[end - 1].isSpace()) --end;
    // Empty or blank text is not numeric.
    if (i == end) return std::nullopt;

    DecimalNumber result;
    if (text[i] == u'+' || text[i] == u'-') {
        result.negative = text[i] == u'-';
        ++i;
    }

    std::string digits;
    std::int64_t decimals = 0;

    // Whole part; a comma closes a group, and every group after the first has three digits.
    int groupLength = 0;
    bool separated = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            digits.push_back(char(c.unicode()));
            ++groupLength;
        } else if (c == u',') {
            // The first group may have 1 to 3 digits and every later group exactly 3, so "1,234"
            // passes while "12,34" and ",123" fail.
            const bool groupOk = separated ? groupLength == 3 : (groupLength >= 1 && groupLength <= 3);
            if (!groupOk) return std::nullopt;
            separated = true;
            groupLength = 0;
        } else {
            break;
        }
    }
    // The last group must be complete too, so "1,23" and "1," fail.
    if (separated && groupLength != 3) return std::nullopt;

    if (i < end && text[i] == u'.') {
        for (++i; i < end && isAsciiDigit(text[i]); ++i) {
            digits.push_back(char(text[i].unicode()));
            ++decimals;
        }
    }
    // A lone "." or a bare sign leaves no digits and is not numeric, while ".5" and "5." each have
    // one.
    if (digits.empty()) return std::nullopt;

    std::int64_t exponent = 0;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        if (i == end || !isAsciiDigit(text[i])) return std::nullopt;
        // The exponent saturates at kExponentCap instead of overflowing int64, so a very long
        // exponent still scans.
        for (; i < end && isAsciiDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), kExponentCap);
        if (negativeExponent) exponent = -exponent;
    }
    // Any character left over, as in "12a" or "1 000", makes the text non-numeric.
    if (i != end) return std::nullopt;

    result.digits = std::move(digits);
    // Digits after the point shift the exponent. For example, "12.50e1" gives digits 1250 and
    // exponent 1-2=-1, which normalize turns into 125 with exponent 0.
    result.exponent = exponent - decimals;
    normalize(result);
    return result;
}

bool isNumeric(const QString &text)
{
    return parseNumber(text).has_value();
}

std::optional<double> parseNumber(const QString &text)
{
    const auto d = scanNumeric(text);
    if (!d) return std::nullopt;
    // Zero is answered before the range checks, so "0e999" reads as 0.
    if (d->isZero()) return 0.0;
    // Doubles reach about 1.8e308 and underflow to zero below about 4.9e-324.
    if (d->magnitude() > 310) return std::nullopt;
    // Values far below the smallest subnormal read as 0 without calling from_chars.
    if (d->magnitude() < -330) return 0.0;

    std::string plain;
    if (d->negative) plain.push_back('-');
    plain += d->digits;
    plain += 'e';
    // The text handed to from_chars is the exact digits plus "e" and the exponent, so the double
    // is rounded only once.
    plain += std::to_string(d->exponent);

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // When from_chars finds the value out of range, a large magnitude is not numeric and a tiny
    // one reads as 0.
    if (ec == std::errc::result_out_of_range) return d->magnitude() > 0 ? std::nullopt : std::optional<double>(0.0);
    if (ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

DecimalNumber decimalOf15(double value)
{
    if (!std::isfinite(value)) return {};
    char buffer[64] = {};
    // Scientific format with 14 digits after the point gives 15 significant digits, such as
    // "1.00000000000000e-01" for 0.1, which scanAscii reads back exactly.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific, 14);
    *result.ptr = '\0';
    return scanAscii(buffer).value_or(DecimalNumber{});
}

DecimalNumber roundedTo(const DecimalNumber &value, int decimals)
{
    DecimalNumber result = value;
    normalize(result);
    // dropped counts the digits beyond the wanted decimals. For example, 2.345, held as 2345e-3,
    // drops 1 digit when rounded to 2 decimals.
    const std::int64_t dropped = -(result.exponent + decimals);
    if (result.isZero() || dropped <= 0) return result;

    const auto length = std::int64_t(result.digits.size());
    // When more digits would be dropped than exist, the value lies below half a unit of the last
    // kept place, so it rounds to zero.
    if (dropped > length) return {};
    // Only the first dropped digit decides: 5 or more rounds the magnitude up. Because the sign is
    // kept apart, this rounds half away from zero.
    const bool up = result.digits[std::size_t(length - dropped)] >= '5';
    result.digits.erase(std::size_t(length - dropped));
    result.exponent = -decimals;
    if (up) {
        auto pos = result.digits.size();
        while (pos > 0 && result.digits[pos - 1] == '9') result.digits[--pos] = '0';
        if (pos == 0) result.digits.insert(result.digits.begin(), '1');
        else ++result.digits[pos - 1];
    }
    normalize(result);
    return result;
}

QString fixedText(const DecimalNumber &value, int decimals, bool thousands)
{
    decimals = std::max(decimals, 0);
    const DecimalNumber rounded = roundedTo(value, decimals);

    // The rounded value times 10^decimals, an integer, written out in full.
    std::string scaled = rounded.digits;
    if (!rounded.isZero()) scaled.append(std::size_t(rounded.exponent + decimals), '0');
    // Zero padding leaves at least one whole digit. For example, 0.05 at 2 decimals scales to "5",
    // is padded to "005" and shows as "0.05".
    if (scaled.size() < std::size_t(decimals) + 1) scaled.insert(0, std::size_t(decimals) + 1 - scaled.size(), '0');

    const std::size_t wholeLength = scaled.size() - std::size_t(decimals);
    QString text;
    text.reserve(qsizetype(scaled.size() + wholeLength / 3 + 2));
    if (rounded.negative && !rounded.isZero()) text += u'-';
    for (std::size_t k = 0; k < wholeLength; ++k) {
        // A comma goes before each digit that starts a group of three counted from the right. For
        // example, wholeLength 7 puts commas before positions 1 and 4, giving "1,234,567".
        if (thousands && k > 0 && (wholeLength - k) % 3 == 0) text += u',';
        text += QChar(scaled[k]);
    }
    if (decimals > 0) {
        text += u'.';
        text += QLatin1StringView(scaled.data() + wholeLength, qsizetype(decimals));
    }
    return text;
}

QString plainText(const DecimalNumber &value)
{
    DecimalNumber d = value;
    normalize(d);
    if (d.isZero()) return QStringLiteral("0");

    std::string text;
    if (d.negative) text.push_back('-');
    // point is the count of whole digits. For example, 123e-1 has point 2 and gives "12.3", while
    // 5e-3 has point -2 and gives "0.005".
    const std::int64_t point = d.magnitude();
    if (d.exponent >= 0) {
        text += d.digits;
        text.append(std::size_t(d.exponent), '0');
    } else if (point > 0) {
        text.append(d.digits, 0, std::size_t(point));
        text.push_back('.');
        text.append(d.digits, std::size_t(point));
    } else {
        text += "0.";
        text.append(std::size_t(-point), '0');
        text += d.digits;
    }
    return QString::fromLatin1(text);
}

} // namespace core
