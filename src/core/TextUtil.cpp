/*
 * Thin wrappers over Qt and core/Numeric that turn bad input into an empty text or zero instead of
 * an error. The substring helpers clamp their counts and positions before calling QString. CharOf
 * maps a single code-page byte to its character.
 */
#include "core/TextUtil.h"

#include "core/Numeric.h"

#include <cmath>
#include <limits>

namespace core {

Currency ToCurrency(const QString &text)
{
    return Currency::parse(text).value_or(Currency{});
}

double ToDouble(const QString &text)
{
    return parseNumber(text).value_or(0.0);
}

// QString::left and right hand back the whole text for a negative count; here a count of no
// characters means no characters.
QString RightText(const QString &text, std::int16_t count)
{
    // A count of zero or below is caught here, because QString::right would give back the whole
    // text for a negative count.
    return count <= 0 ? QString() : text.right(count);
}

QString LeftText(const QString &text, std::int32_t count)
{
    return count <= 0 ? QString() : text.left(count);
}

QString MidText(const QString &text, const QString &start)
{
    const double position = parseNumber(start).value_or(1.0);
    // The negated comparison also catches NaN, so such a start gives the whole text too.
    if (!(position >= 1.0)) return text;
    // Rounds to the nearest whole position and makes it 0-based: start "2.5" on "abcdef" gives 3,
    // then first 2, then "cdef".
    const double first = std::round(position) - 1.0;
    if (first >= double(text.size())) return QString();
    return text.mid(qsizetype(first));
}

QString Spaces(std::int32_t count)
{
    return count <= 0 ? QString() : QString(count, u' ');
}

QString IntToText(std::int16_t value)
{
    const QString digits = QString::number(value);
    return value < 0 ? digits : u' ' + digits;
}

QString TrimUpper(const QString &text)
{
    return text.trimmed().toUpper();
}

QString CharOf(std::int16_t code)
{
    // 128..159 is where Windows-1252 differs from Latin-1.
    static constexpr char16_t kHighControls[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    if (code < 0 || code > 255) return QString();
    // Only codes 128 to 159 come from the table, at index code - 128. Every other code in range
    // becomes the UTF-16 unit of the same number.
    if (code >= 128 && code < 160) return QString(QChar(kHighControls[code - 128]));
    return QString(QChar(char16_t(code)));
}

} // namespace core
