/*
 * Converts values between the server's types the way the server does. Dates are counted as
 * milliseconds from 0001-01-01 00:00 and stored as 23-character "yyyy-mm-dd hh:mi:ss.mmm" texts,
 * and texts are read in the server's date and number forms. Numbers are written out by type and
 * style. Both forms of convert go through convertCell: it first reads a date-typed source into
 * milliseconds, then switches on the target type. On failure it fills ConvertError with the
 * server's error number and message and returns false. The calendar helpers daysFromCivil and
 * civilFromDays underlie each date conversion here.
 */
#include "db/embedded/Convert.h"
#include "core/Numeric.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace db::embedded {

namespace {

constexpr std::int64_t kDaysTo1970 = 719162; // 0001-01-01 .. 1970-01-01

// Days from 1970-01-01 to the given date, negative before it, using a year that starts in March so
// the leap day falls last. Trace for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe
// 135080, and 4*146097 + 135080 - 719468 = 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year. March gives (0+2)/5 = 0, and January (m+9 = 10) gives 1532/5 =
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

// Inverse of daysFromCivil. It splits the day count into 400-year eras of 146097 days, then a year
// within the era, then a March-based month mp, which is shifted back to January-based with the
// year moved on for January and February.
void civilFromDays(std::int64_t z, int &y, int &m, int &d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

int daysInMonth(int y, int m)
{
    static const int dm[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: 2000 has 29 days in February and 1900 has 28.
    if (m == 2) return (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 29 : 28;
    return dm[m - 1];
}

const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string trimmed(std::string_view s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

// Cursor over a date text.
struct Scan {
    std::string_view s;
    std::size_t p = 0;
    bool end() const { return p >= s.size(); }
    char peek() const { return p < s.size() ? s[p] : '\0'; }
    void blanks()
    {
        while (!end() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    }
    // Reads at most maxDigits digits and returns how many it read, 0 when none. The default of 9
    // keeps value below 10^9, inside int.
    int digits(int &value, int maxDigits = 9)
    {
        int n = 0;
        value = 0;
        while (!end() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[p]))) {
            value = value * 10 + (s[p] - '0');
            ++p;
            ++n;
        }
        return n;
    }
    bool eat(char c)
    {
        if (peek() == c) {
            ++p;
            return true;
        }
        return false;
    }
    // Matches the first three letters against kMonths without regard to case and returns 1..12, or
    // 0 with the cursor left in place when none matches. Any letters after them are skipped, so
    // "Jan" and "January" both give 1.
    int month()
    {
        for (int i = 0; i < 12; ++i) {
            if (p + 3 <= s.size() && strncasecmp(s.data() + p, kMonths[i], 3) == 0) {
                p += 3;
                while (!end() && std::isalpha(static_cast<unsigned char>(s[p]))) ++p; // full month names
                return i + 1;
            }
        }
        return 0;
    }
};

int fullYear(int y, int ndigits)
{
    // Two-digit years pivot at 50: 49 gives 2049 and 50 gives 1950.
    if (ndigits <= 2) return y < 50 ? 2000 + y : 1900 + y;
    return y;
}

// Reads an optional time after a date and needs the rest of the text to be consumed by it. An
// empty rest is midnight. A bare hour is accepted only with AM/PM, as in "3PM".
bool parseTime(Scan &sc, int &hh, int &mi, int &ss, int &ms)
{
    hh = mi = ss = ms = 0;
    sc.blanks();
    if (sc.end()) return true;
    if (sc.digits(hh, 2) == 0) return false;
    bool hasMinutes = false;
    if (sc.eat(':')) {
        if (sc.digits(mi, 2) == 0) return false;
        hasMinutes = true;
        if (sc.eat(':')) {
            if (sc.digits(ss, 2) == 0) return false;
            if (sc.eat('.') || sc.eat(':')) {
                int frac = 0;
                const int n = sc.digits(frac, 9);
                if (n == 0) return false;
                // The fraction is scaled by its own digit count: ".5" gives 500 ms and ".123456"
                // gives 123 ms. ".9996" would round to 1000, so it is held at 999 and never
                // carries into the seconds.
                double f = frac / std::pow(10.0, n);
                ms = int(std::lround(f * 1000));
                if (ms == 1000) ms = 999;
            }
        }
    }
    sc.blanks();
    if (!sc.end()) {
        const char a = char(std::toupper(static_cast<unsigned char>(sc.peek())));
        // The AM/PM hour must be 1..12. 12AM becomes 0 and 1PM becomes 13.
        if ((a == 'A' || a == 'P') && sc.p + 1 < sc.s.size() && std::toupper(static_cast<unsigned char>(sc.s[sc.p + 1])) == 'M') {
            if (hh < 1 || hh > 12) return false;
            if (a == 'A' && hh == 12) hh = 0;
            if (a == 'P' && hh != 12) hh += 12;
            sc.p += 2;
        } else if (!hasMinutes) {
            return false;
        }
    } else if (!hasMinutes) {
        return false;
    }
    sc.blanks();
    // Rejects trailing text and hours, minutes or seconds out of range, such as "24:00".
    return sc.end() && hh < 24 && mi < 60 && ss < 60;
}

bool validDate(int y, int m, int d)
{
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

std::string pad2(int v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Only an optional sign followed by digits is accepted. "1.5", " 7" and a lone "-" all fail.
bool parseIntText(const std::string &t, std::int64_t &v)
{
    std::size_t p = 0;
    bool neg = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
        neg = t[p] == '-';
        ++p;
    }
    if (p >= t.size()) return false;
    unsigned long long acc = 0;
    for (; p < t.size(); ++p) {
        if (!std::isdigit(static_cast<unsigned char>(t[p]))) return false;
        acc = acc * 10 + unsigned(t[p] - '0');
        if (acc > 9223372036854775807ULL) return false;
    }
    v = neg ? -std::int64_t(acc) : std::int64_t(acc);
    return true;
}

// Decimal text: sign, digits, one point; commas and a currency sign only where money allows them.
bool parseDecimalText(const std::string &t, bool moneyRules, bool allowExponent, double &v)
{
    std::string clean;
    std::size_t p = 0;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) clean += t[p++];
    if (moneyRules && p < t.size() && t[p] == '$') ++p;
    bool digits = false, point = false;
    for (; p < t.size(); ++p) {
        const char c = t[p];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            clean += c;
            digits = true;
            continue;
        }
        if (c == '.' && !point) {
            clean += c;
            point = true;
            continue;
        }
        if (c == ',' && moneyRules && !point) continue;
        if ((c == 'e' || c == 'E') && allowExponent && digits) {
            clean += c;
            ++p;
            if (p < t.size() && (t[p] == '+' || t[p] == '-')) clean += t[p++];
            bool expDigits = false;
            for (; p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])); ++p) {
                clean += t[p];
                expDigits = true;
            }
            if (!expDigits || p != t.size()) return false;
            break;
        }
        return false;
    }
    if (!digits) return false;
    v = std::strtod(clean.c_str(), nullptr);
    return std::isfinite(v);
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Number to text for CONVERT to a character type. Money styles: 0 gives two decimals, 1 gives two
// decimals with thousands separators, 2 gives four decimals. A decimal keeps its own scale.
// Approximate types use six significant digits, so 1234567.0 gives "1.23457e+06".
std::string textOfNumber(const Cell &in, const SqlType &from, int style)
{
    if (in.kind == Cell::Int && !from.isMoney() && from.base != Base::Decimal && !from.isApproximate()) return std::to_string(in.i);
    const double v = in.number();
    if (from.isMoney()) {
        if (style == 1) return fixedDecimal(v, 2, true);
        if (style == 2) return fixedDecimal(v, 4);
        return fixedDecimal(v, 2);
    }
    if (from.base == Base::Decimal) return fixedDecimal(v, from.scale);
    if (from.isApproximate() || in.kind == Cell::Real) {
        // A real whose type is unknown is written in full rather than at six digits.
        if (from.base == Base::Unknown) return shortestNumber(v);
        char b[64];
        std::snprintf(b, sizeof b, "%.6g", v);
        return b;
    }
    return std::to_string(in.i);
}

// Cuts `s` to its first `chars` characters (UTF-8 code points), if it is longer.
void truncateChars(std::string &s, int chars, bool &truncated)
{
    truncated = false;
    if (chars <= 0 || s.size() <= std::size_t(chars)) return; // never more characters than bytes
    int count = 0;
    for (std::size_t p = 0; p < s.size(); ++p) {
        if ((static_cast<unsigned char>(s[p]) & 0xC0) != 0x80) {
            if (count == chars) {
                truncated = true;
                s.resize(p);
                return;
            }
            ++count;
        }
    }
}

} // namespace

// Milliseconds since 0001-01-01 00:00:00.000. kDaysTo1970 moves the 1970-based day count to that
// origin.
std::int64_t msecsFromCivil(int y, int m, int d, int hh, int mi, int ss, int ms)
{
    return (daysFromCivil(y, unsigned(m), unsigned(d)) + kDaysTo1970) * kMsPerDay + ((std::int64_t(hh) * 60 + mi) * 60 + ss) * 1000 + ms;
}

void civilFromMsecs(std::int64_t msecs, int &y, int &m, int &d, int &hh, int &mi, int &ss, int &ms)
{
    // Floored division, so a negative count still gives a time of day in 0..kMsPerDay-1 and moves
    // the day back by one.
    std::int64_t days = msecs / kMsPerDay;
    std::int64_t rest = msecs % kMsPerDay;
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    civilFromDays(days - kDaysTo1970, y, m, d);
    ms = int(rest % 1000);
    rest /= 1000;
    ss = int(rest % 60);
    rest /= 60;
    mi = int(rest % 60);
    hh = int(rest / 60);
}

// Gives the fixed 23-character form that msecsFromIso reads back and that date results are stored
// in.
std::string isoFromMsecs(std::int64_t msecs)
{
    int y, m, d, hh, mi, ss, ms;
    civilFromMsecs(msecs, y, m, d, hh, mi, ss, ms);
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, hh, mi, ss, ms);
    return b;
}

bool msecsFromIso(std::string_view t, std::int64_t &msecs)
{
    // Only the exact stored form is taken here. Anything else is left to parseDateText.
    if (t.size() != 23 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':' || t[19] != '.') return false;
    auto num = [&](std::size_t a, std::size_t n, int &out) {
        out = 0;
        for (std::size_t k = a; k < a + n; ++k) {
            if (t[k] < '0' || t[k] > '9') return false;
            out = out * 10 + (t[k] - '0');
        }
        return true;
    };
    int y, m, d, hh, mi, ss, ms;
    if (!num(0, 4, y) || !num(5, 2, m) || !num(8, 2, d) || !num(11, 2, hh) || !num(14, 2, mi) || !num(17, 2, ss) || !num(20, 3, ms)) return false;
    msecs = msecsFromCivil(y, m, d, hh, mi, ss, ms);
    return true;
}

// Day 0 for numbers that stand for dates: 1.5 is 1900-01-02 12:00.
std::int64_t msecs1900()
{
    return msecsFromCivil(1900, 1, 1);
}

bool inDateRange(std::int64_t msecs)
{
    // The bounds are worked out once, on first call: 1753-01-01 through 9999-12-31 23:59:59.999.
    static const std::int64_t lo = msecsFromCivil(1753, 1, 1);
    static const std::int64_t hi = msecsFromCivil(9999, 12, 31, 23, 59, 59, 999);
    return msecs >= lo && msecs <= hi;
}

// Reads the server's date texts into milliseconds. dayFirst chooses dd/mm over mm/dd when the
// first two numbers are both short. Whatever follows the date is read as a time. An empty or
// all-blank text is 1900-01-01 00:00.
bool parseDateText(std::string_view text, std::int64_t &msecs, bool dayFirst)
{
    const std::string t = trimmed(text);
    if (t.empty()) {
        msecs = msecs1900();
        return true;
    }
    Scan sc{t};
    int y = 0, m = 0, d = 0, hh = 0, mi = 0, ss = 0, ms = 0;

    if (std::isalpha(static_cast<unsigned char>(sc.peek()))) {
        // "Jan 2 2020", "January 2, 2020"
        m = sc.month();
        if (m == 0) return false;
        sc.blanks();
        if (sc.digits(d, 2) == 0) return false;
        sc.eat(',');
        sc.blanks();
        const int n = sc.digits(y, 4);
        if (n != 4 && n != 2) return false;
        y = fullYear(y, n);
    } else {
        int a = 0;
        const std::size_t start = sc.p;
        const int na = sc.digits(a, 8);
        if (na == 0) return false;
        const char sep = sc.peek();
        // Eight digits are yyyymmdd: "20200131" gives 2020-01-31, optionally followed by 'T' or a
        // space and a time.
        if (na == 8 && (sc.end() || sep == ' ' || sep == 'T')) {
            y = a / 10000;
            m = a / 100 % 100;
            d = a % 100;
            sc.eat('T');
        } else if (sep == ':') {
            // A colon after the first number means a time with no date. The time is read again
            // from the start and put on 1900-01-01, so "13:45" is 1900-01-01 13:45.
            sc.p = start; // a time alone
            y = 1900;
            m = 1;
            d = 1;
            if (!parseTime(sc, hh, mi, ss, ms)) return false;
            if (!validDate(y, m, d)) return false;
            msecs = msecsFromCivil(y, m, d, hh, mi, ss, ms);
            return true;
        } else if (sep == '-' || sep == '/' || sep == '.') {
            sc.p++;
            if (na == 4) { // yyyy-mm-dd, yyyy/mm/dd
                y = a;
                // The same separator must come between month and day: "2020-01-31" passes and
                // "2020-01/31" fails.
                if (sc.digits(m, 2) == 0 || !sc.eat(sep) || sc.digits(d, 2) == 0) return false;
                sc.eat('T');
            } else if (na <= 2) {
                int b = 0;
                if (std::isalpha(static_cast<unsigned char>(sc.peek()))) { // 02-Jan-2020
                    d = a;
                    m = sc.month();
                    if (m == 0) return false;
                } else {
                    if (sc.digits(b, 2) == 0) return false;
                    // For "03/04/2020", month-first gives 4 March and dayFirst gives 3 April.
                    if (dayFirst) {
                        d = a;
                        m = b;
                    } else {
                        m = a;
                        d = b;
                    }
                }
                // The separator after the day or month name must repeat before the year, as in
                // "02-Jan-2020".
                if (!sc.eat(sep)) return false;
                const int ny = sc.digits(y, 4);
                if (ny != 4 && ny != 2) return false;
                y = fullYear(y, ny);
            } else {
                return false;
            }
        } else if (sep == ' ' && na <= 2) { // "2 Jan 2020"
            d = a;
            sc.blanks();
            m = sc.month();
            if (m == 0) return false;
            sc.blanks();
            const int ny = sc.digits(y, 4);
            if (ny != 4 && ny != 2) return false;
            y = fullYear(y, ny);
        } else {
            return false;
        }
    }
    if (!validDate(y, m, d)) return false;
    if (!parseTime(sc, hh, mi, ss, ms)) return false;
    msecs = msecsFromCivil(y, m, d, hh, mi, ss, ms);
    return true;
}

// Date to text by CONVERT style. Styles of 100 and over, and 0 or below, give a four-digit year,
// and styles 1..14 give two digits: 1 gives "01/31/20" and 101 gives "01/31/2020". Styles 20, 21
// and 26 use the same table with or without 100 added.
std::string formatDateStyle(std::int64_t msecs, int style)
{
    int y, m, d, hh, mi, ss, ms;
    civilFromMsecs(msecs, y, m, d, hh, mi, ss, ms);
    const bool century = style >= 100 || style < 0 || style == 0;
    const int base = style >= 100 ? style - 100 : style;
    const std::string yy = century ? std::to_string(y) : pad2(y % 100);
    char b[64];
    // Twelve-hour clock with the hour padded by a space: 13:05 gives " 1:05PM", and 00:05 gives
    // "12:05AM".
    auto ampm = [&](bool withSeconds) {
        const int h12 = hh % 12 == 0 ? 12 : hh % 12;
        if (withSeconds) std::snprintf(b, sizeof b, "%2d:%02d:%02d:%03d%s", h12, mi, ss, ms, hh < 12 ? "AM" : "PM");
        else std::snprintf(b, sizeof b, "%2d:%02d%s", h12, mi, hh < 12 ? "AM" : "PM");
        return std::string(b);
    };
    auto dd = [&] {
        char t[4];
        std::snprintf(t, sizeof t, "%2d", d);
        return std::string(t);
    };
    // Negative styles and 100 use the default form, "Jan  2 2020  1:05PM", where the day is
    // space-padded by dd. Any style not listed falls to the same form.
    switch (style < 0 ? 0 : (style == 100 ? 0 : base)) {
    case 0: return std::string(kMonths[m - 1]) + " " + dd() + " " + std::to_string(y) + " " + ampm(false);
    case 1: return pad2(m) + "/" + pad2(d) + "/" + yy;
    case 2: return yy + "." + pad2(m) + "." + pad2(d);
    case 3: return pad2(d) + "/" + pad2(m) + "/" + yy;
    case 4: return pad2(d) + "." + pad2(m) + "." + yy;
    case 5: return pad2(d) + "-" + pad2(m) + "-" + yy;
    case 6: return pad2(d) + " " + kMonths[m - 1] + " " + yy;
    case 7: return std::string(kMonths[m - 1]) + " " + pad2(d) + ", " + yy;
    case 8:
    case 24: std::snprintf(b, sizeof b, "%02d:%02d:%02d", hh, mi, ss); return b;
    case 9: return std::string(kMonths[m - 1]) + " " + dd() + " " + std::to_string(y) + " " + ampm(true);
    case 10: return pad2(m) + "-" + pad2(d) + "-" + yy;
    case 11: return yy + "/" + pad2(m) + "/" + pad2(d);
    case 12: return yy + pad2(m) + pad2(d);
    case 13: std::snprintf(b, sizeof b, "%02d %s %04d %02d:%02d:%02d:%03d", d, kMonths[m - 1], y, hh, mi, ss, ms); return b;
    case 14: std::snprintf(b, sizeof b, "%02d:%02d:%02d:%03d", hh, mi, ss, ms); return b;
    case 20: std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hh, mi, ss); return b;
    case 21: std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, hh, mi, ss, ms); return b;
    case 26: std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", y, m, d, hh, mi, ss, ms); return b;
    default: return std::string(kMonths[m - 1]) + " " + dd() + " " + std::to_string(y) + " " + ampm(false);
    }
}

// thousands inserts group separators, used by money style 1.
std::string fixedDecimal(double v, int scale, bool thousands)
{
    if (!std::isfinite(v)) return "0";
    // The office's one rule for amounts: read to 15 significant digits, round half away from zero.
    return core::fixedText(core::roundedTo(core::decimalOf15(v), scale), scale, thousands).toStdString();
}

double roundHalfAway(double v, int scale)
{
    // A value that is plainly close to a whole number of the last place (not near a half) rounds
    // to it: the decimal route below would give the same, much more slowly.
    static const double kPow10[] = {1, 10, 100, 1000, 10000};
    if (scale >= 0 && scale <= 4 && std::fabs(v) < 1e9) {
        const double m = v * kPow10[scale];
        const double k = std::nearbyint(m);
        // k != 0 sends values near zero down the decimal route, and fabs(v) < 1e9 keeps m well
        // inside the integers a double holds exactly. For v = 1.2 and scale 4, m is about
        // 12000.000000000002, so it returns 1.2. For v = 2.675 and scale 2, m is
        // 267.49999999999997, which is not close to a whole number, so the decimal route gives
        // 2.68.
        if (k != 0 && std::fabs(m - k) < 1e-3) return k / kPow10[scale];
    }
    return std::strtod(fixedDecimal(v, scale).c_str(), nullptr);
}

// Whole values below 1e15 print without a point, so 3.0 gives "3". Others print to 15 significant
// digits, so 0.1 gives "0.1".
std::string shortestNumber(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(std::int64_t(v));
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

namespace {
bool convertCell(const Cell &in, Cell *steal, const SqlType &from, const SqlType &to, int style, Cell &out, ConvertError &err, TextFit fit);
} // namespace

bool convert(const Cell &in, const SqlType &from, const SqlType &to, int style, Cell &out, ConvertError &err, TextFit fit)
{
    return convertCell(in, nullptr, from, to, style, out, err, fit);
}

// Passing &in lets a text result take the source's string rather than copy it.
bool convert(Cell &&in, const SqlType &from, const SqlType &to, int style, Cell &out, ConvertError &err, TextFit fit)
{
    return convertCell(in, &in, from, to, style, out, err, fit);
}

namespace {
// `steal`, when given, is `in` itself, whose text may be taken rather than copied.
bool convertCell(const Cell &in, Cell *steal, const SqlType &from, const SqlType &to, int style, Cell &out, ConvertError &err, TextFit fit)
{
    // NULL converts to NULL of any type, and an unknown target leaves the value as it is.
    if (in.isNull() || !to.isKnown()) {
        out = in;
        return true;
    }
    // A date-typed source may hold ISO or other text, or a number of days since 1900 whose
    // fraction is the time of day. srcText covers only texts that are not date-typed.
    const bool srcDate = from.isDate();
    const bool srcText = in.kind == Cell::Text && !srcDate;
    auto fail = [&](long number, const QString &message) {
        err.number = number;
        err.message = message;
        return false;
    };
    auto srcTypeName = [&] { return from.isKnown() ? QString::fromLatin1(from.affinityDecl()) : QStringLiteral("varchar"); };

    std::int64_t dateMs = 0;
    if (srcDate) {
        if (in.kind == Cell::Text) {
            if (!msecsFromIso(in.s, dateMs) && !parseDateText(in.s, dateMs))
                return fail(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
        } else {
            dateMs = msecs1900() + std::int64_t(std::llround(in.number() * kMsPerDay));
        }
    }

    switch (to.base) {
    case Base::Unknown: out = in; return true;
    case Base::Bit: {
        if (srcDate) return fail(529, QStringLiteral("Explicit conversion from data type datetime to bit is not allowed."));
        // "true" and "false" match without regard to case, and a blank text is 0. Any other text
        // must be a number, and a nonzero number gives 1: "0.0" gives 0 and "abc" raises 245.
        if (srcText) {
            const std::string t = trimmed(in.s);
            if (strcasecmp(t.c_str(), "true") == 0) {
                out = Cell::integer(1);
                return true;
            }
            if (strcasecmp(t.c_str(), "false") == 0 || t.empty()) {
                out = Cell::integer(0);
                return true;
            }
            double v;
            if (!parseDecimalText(t, false, true, v))
                return fail(245, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type bit.").arg(q(in.s)));
            out = Cell::integer(v != 0 ? 1 : 0);
            return true;
        }
        out = Cell::integer(in.number() != 0 ? 1 : 0);
        return true;
    }
    case Base::TinyInt:
    case Base::SmallInt:
    case Base::Int:
    case Base::BigInt: {
        std::int64_t v = 0;
        const char *tn = to.base == Base::TinyInt ? "tinyint" : to.base == Base::SmallInt ? "smallint" : to.base == Base::Int ? "int" : "bigint";
        if (srcText) {
            const std::string t = trimmed(in.s);
            // A blank text becomes 0, but "1.5" fails with 245 because integer texts take no
            // point.
            if (t.empty()) v = 0;
            else if (!parseIntText(t, v))
                return fail(
                    245, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.").arg(q(in.s), QLatin1String(tn)));
        } else if (srcDate) {
            // A date becomes whole days since 1900 rounded to nearest: 1900-01-02 12:00 is 1.5 and
            // gives 2.
            v = std::llround(double(dateMs - msecs1900()) / kMsPerDay);
        } else if (in.kind == Cell::Int) {
            v = in.i;
        } else {
            // Money rounds half away from zero and other reals truncate toward zero: money 2.5
            // gives 3 and float 2.7 gives 2. The 9.2e18 check keeps the cast to int64 within
            // range.
            const double d = from.isMoney() ? std::round(in.d) : std::trunc(in.d);
            if (!(std::fabs(d) < 9.2e18))
                return fail(8115, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(QLatin1String(tn)));
            v = std::int64_t(d);
        }
        // Each integer type has its own bounds: tinyint is 0..255, so 300 or -1 raises 8115.
        const std::int64_t lo = to.base == Base::TinyInt ? 0 : to.base == Base::SmallInt ? -32768 : to.base == Base::Int ? -2147483648LL : INT64_MIN;
        const std::int64_t hi = to.base == Base::TinyInt ? 255 : to.base == Base::SmallInt ? 32767 : to.base == Base::Int ? 2147483647LL : INT64_MAX;
        if (v < lo || v > hi)
            return fail(8115, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(QLatin1String(tn)));
        out = Cell::integer(v);
        return true;
    }
    case Base::Money:
    case Base::SmallMoney: {
        double v = 0;
        if (srcText) {
            const std::string t = trimmed(in.s);
            if (!t.empty() && !parseDecimalText(t, true, false, v))
                return fail(235, QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax."));
        } else if (srcDate) {
            return fail(529, QStringLiteral("Explicit conversion from data type datetime to money is not allowed."));
        } else {
            v = in.number();
        }
        // The limit is checked before rounding to money's four decimals.
        if (std::fabs(v) > 922337203685477.0)
            return fail(8115, QStringLiteral("Arithmetic overflow error converting expression to data type money."));
        out = Cell::real(roundHalfAway(v, 4));
        return true;
    }
    case Base::Decimal: {
        double v = 0;
        if (srcText) {
            // Unlike money and float, a blank text fails here, because parseDecimalText needs at
            // least one digit.
            if (!parseDecimalText(trimmed(in.s), false, false, v))
                return fail(8114, QStringLiteral("Error converting data type %1 to numeric.").arg(srcTypeName()));
        } else if (srcDate) {
            return fail(529, QStringLiteral("Explicit conversion from data type datetime to numeric is not allowed."));
        } else {
            v = in.number();
        }
        const double r = roundHalfAway(v, to.scale);
        // The check uses the rounded value: decimal(5,2) takes 999.99, but 999.995 rounds to
        // 1000.00 and raises 8115.
        if (std::fabs(r) >= std::pow(10.0, to.precision - to.scale))
            return fail(8115, QStringLiteral("Arithmetic overflow error converting %1 to data type numeric.").arg(srcTypeName()));
        out = Cell::real(r);
        return true;
    }
    case Base::Real:
    case Base::Float: {
        double v = 0;
        if (srcText) {
            const std::string t = trimmed(in.s);
            if (!t.empty() && !parseDecimalText(t, false, true, v))
                return fail(8114, QStringLiteral("Error converting data type %1 to float.").arg(srcTypeName()));
        } else if (srcDate) {
            // A date becomes fractional days since 1900, so 1900-01-02 12:00 gives 1.5.
            v = double(dateMs - msecs1900()) / kMsPerDay;
        } else {
            v = in.number();
        }
        // real keeps only single precision: the value is narrowed to float and widened back.
        out = Cell::real(to.base == Base::Real ? double(float(v)) : v);
        return true;
    }
    case Base::Char:
    case Base::VarChar:
    case Base::NChar:
    case Base::NVarChar:
    case Base::Text: {
        std::string s;
        if (srcDate) s = formatDateStyle(dateMs, style);
        else if (in.kind == Cell::Text) s = steal ? std::move(steal->s) : in.s;
        else if (from.base == Base::Bit) s = in.number() != 0 ? "1" : "0";
        else s = textOfNumber(in, from, style);
        bool cut = false;
        truncateChars(s, to.length, cut);
        // With TextFit::Error, a cut text raises 8152. Otherwise the cut text is the result.
        if (cut && fit == TextFit::Error) return fail(8152, QStringLiteral("String or binary data would be truncated."));
        out = Cell::text(std::move(s));
        return true;
    }
    case Base::SmallDateTime:
    case Base::DateTime: {
        std::int64_t ms = 0;
        if (srcDate) {
            ms = dateMs;
        } else if (srcText) {
            // Styles 3, 4 and 5, and 103, 104 and 105, read "dd?mm?yyyy". The ISO stored form is
            // tried before the general parser.
            const bool dayFirst = style == 3 || style == 103 || style == 4 || style == 104 || style == 5 || style == 105;
            if (!msecsFromIso(in.s, ms) && !parseDateText(in.s, ms, dayFirst))
                return fail(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
        } else {
            ms = msecs1900() + std::int64_t(std::llround(in.number() * kMsPerDay));
        }
        if (!inDateRange(ms))
            return fail(
                242,
                QStringLiteral("The conversion of a %1 data type to a datetime data type resulted in an out-of-range value.").arg(srcTypeName()));
        // smalldatetime rounds to the nearest minute: 12:00:29.999 gives 12:00, and 12:00:30.000
        // gives 12:01.
        if (to.base == Base::SmallDateTime) ms = (ms + 30000) / 60000 * 60000;
        out = Cell::text(isoFromMsecs(ms));
        return true;
    }
    }
    // A target base the switch does not list leaves the value unchanged.
    out = in;
    return true;
}
} // namespace

} // namespace db::embedded
