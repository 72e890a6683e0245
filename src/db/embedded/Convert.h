#pragma once
// Values as the store keeps them, and the server's conversions between types.
// Storage: integers and bits as integers, money/decimal/float as reals (money rounded to four
// decimals), texts as UTF-8, date-times as "yyyy-mm-dd hh:mm:ss.mmm" texts so that they sort.
#include "db/embedded/SqlType.h"
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace db::embedded {

struct Cell {
    enum Kind : std::uint8_t { Null, Int, Real, Text } kind = Null;
    std::int64_t i = 0;
    double d = 0;
    std::string s;

    static Cell null() { return Cell(); }
    static Cell integer(std::int64_t v)
    {
        Cell c;
        c.kind = Int;
        c.i = v;
        return c;
    }
    static Cell real(double v)
    {
        Cell c;
        c.kind = Real;
        c.d = v;
        return c;
    }
    static Cell text(std::string v)
    {
        Cell c;
        c.kind = Text;
        c.s = std::move(v);
        return c;
    }
    bool isNull() const { return kind == Null; }
    double number() const { return kind == Int ? double(i) : d; }
};

struct ConvertError {
    long number = 0;
    QString message;
};

enum class TextFit { Truncate, Error }; // CAST truncates silently; storing into a column refuses

// Converts `in`, whose declared type is `from` (Unknown: judge by the cell), to `to`.
// style is a CONVERT style, or -1. Returns false and fills err when the server would refuse.
bool convert(const Cell &in, const SqlType &from, const SqlType &to, int style, Cell &out, ConvertError &err, TextFit fit = TextFit::Truncate);
// The same, free to take `in`'s text rather than copy it (`in` is left unspecified).
bool convert(Cell &&in, const SqlType &from, const SqlType &to, int style, Cell &out, ConvertError &err, TextFit fit = TextFit::Truncate);

// Date-times as milliseconds since 0001-01-01 00:00:00.
constexpr std::int64_t kMsPerDay = 86400000;
std::int64_t msecsFromCivil(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0, int ms = 0);
void civilFromMsecs(std::int64_t msecs, int &y, int &m, int &d, int &hh, int &mi, int &ss, int &ms);
std::string isoFromMsecs(std::int64_t msecs);
// Parses the stored form quickly; false when the text is not in it.
bool msecsFromIso(std::string_view text, std::int64_t &msecs);
// Parses the date texts the server accepts: mm/dd/yyyy [time], yyyy-mm-dd[Thh:mm:ss[.mmm]],
// yyyymmdd, "Jan 2 2020", "2 Jan 2020", a time alone, "" (1900-01-01). dmy when dayFirst.
bool parseDateText(std::string_view text, std::int64_t &msecs, bool dayFirst = false);
std::string formatDateStyle(std::int64_t msecs, int style);
std::int64_t msecs1900();
bool inDateRange(std::int64_t msecs);

// Rounds half away from zero at `scale` decimals, judging the value by its 15 significant digits
// (so 2.675 rounds to 2.68 as the server's exact decimals would).
double roundHalfAway(double v, int scale);
std::string fixedDecimal(double v, int scale, bool thousands = false);
std::string shortestNumber(double v);

} // namespace db::embedded
