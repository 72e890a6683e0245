#pragma once
// The small text and number helpers of modMain that every screen uses. They keep their old names
// so that a screen reads the way the office's design writes it; none of them ever fails, they
// answer with an empty text or 0 instead.
#include <QString>
#include <cstdint>

#include "core/Currency.h"

namespace core {

// The amount in a typed or stored text; 0 when the text is not numeric (core/Numeric.h) or is
// beyond the currency range. "1,234.56789" gives 1234.5679.
Currency ToCurrency(const QString &text);
// The number in a text; 0 when the text is not numeric.
double ToDouble(const QString &text);

// The last count characters; the whole text when it is shorter, an empty text when count <= 0.
QString RightText(const QString &text, std::int16_t count);
// The first count characters; the whole text when it is shorter, an empty text when count <= 0.
QString LeftText(const QString &text, std::int32_t count);
// The text from the 1-based position given in start to its end. The position is read as a
// number and rounded to the nearest whole one (half away from zero). A start that is not numeric
// or is below 1 counts as 1 and gives the whole text; a start past the end gives an empty text.
QString MidText(const QString &text, const QString &start);

// count blanks; an empty text when count <= 0.
QString Spaces(std::int32_t count);
// The decimal text with a leading blank for 0 and positive numbers, a leading minus otherwise:
// 7 -> " 7", -7 -> "-7", 0 -> " 0". Callers trim it where the blank is not wanted.
QString IntToText(std::int16_t value);
// Upper case, without leading and trailing white space.
QString TrimUpper(const QString &text);
// The one-character text of a code of the Windows-1252 code page the workstations use: 96 -> "`",
// 209 -> "Ñ", 128 -> "€". The five codes that page leaves unassigned (129, 141, 143, 144, 157)
// give the control character of the same number, as Windows does. Outside 0..255: empty text.
QString CharOf(std::int16_t code);

} // namespace core
