#pragma once
// The one answer to "is this text a number?" for every screen, amount box and conversion.
//
// A text is numeric when it reads, in this order:
//   - optional blanks (any white space) at the start;
//   - an optional sign, "+" or "-", directly before the number;
//   - digits, where commas may separate thousands: a first group of 1 to 3 digits, then groups of
//     exactly 3 digits, each after one comma ("1,234,567"; not "12,34", "1234,567" or "1,,234");
//   - at most one decimal point; digits may stand on either side of it, but the number has at
//     least one digit in all (".5" and "5." are numeric, "." is not);
//   - an optional exponent: "e" or "E", an optional sign, one or more digits ("1.5E3", "2e-2");
//   - optional blanks at the end.
// Only the ASCII digits 0-9 count. Empty or blank text is not numeric, nor is "12a", "1 000",
// "$5" or "(5)". A number too large for a double ("1e999") is not numeric either; one too small
// for it ("1e-999") reads as 0.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace core {

bool isNumeric(const QString &text);
// The value of a numeric text; nullopt when the text is not numeric.
std::optional<double> parseNumber(const QString &text);

// An exact decimal value, value = (negative ? -1 : 1) * digits * 10^exponent. It keeps amounts
// out of binary floating point until they are rounded for display or for the server.
struct DecimalNumber {
    bool negative = false;
    std::string digits; // ASCII digits without leading zeros; empty means zero
    std::int64_t exponent = 0;

    bool isZero() const { return digits.empty(); }
    // The number of digits before the decimal point when written out plainly (<= 0 below 1).
    std::int64_t magnitude() const { return std::int64_t(digits.size()) + exponent; }
};

// The decimal value of a numeric text; nullopt when the text does not follow the rule above.
// Unlike parseNumber it has no range limit.
std::optional<DecimalNumber> scanNumeric(const QString &text);

// The decimal value of a finite double to 15 significant digits, as a person reads the figure:
// 0.1 is 1 * 10^-1 and not the binary fraction just below it, and the noise that arithmetic
// leaves in the last bits is gone (0.1 + 0.2 gives 3 * 10^-1). Not finite: zero.
DecimalNumber decimalOf15(double value);

// Rounded half away from zero to the given number of decimals (2.345 -> 2.35, -2.345 -> -2.35);
// the result has at most that many decimals (its exponent is at least -decimals).
DecimalNumber roundedTo(const DecimalNumber &value, int decimals);

// Exactly `decimals` decimals after rounding half away from zero, with a comma between thousands
// when asked; a leading minus only when the rounded value is not zero. Meant for amounts: the
// text is written out in full, so the value's magnitude should be that of a double at most.
QString fixedText(const DecimalNumber &value, int decimals, bool thousands);
// Plain decimal text without exponent, thousands separators or trailing zeros: "1500.5", "51",
// "0.51", "-3".
QString plainText(const DecimalNumber &value);

} // namespace core
