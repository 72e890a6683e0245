// Text, number, date and amount helpers: the rules every screen leans on when it reads what a
// worker typed and when it shows an amount or a date.
#include "core/Currency.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "core/TextUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

// These printers sit in the same namespace as QString and QDate, so GoogleTest finds them by
// argument-dependent lookup and a failed EXPECT_EQ shows the quoted text or the ISO date instead
// of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// An invalid QDate has no ISO text, so it prints a marker; the strict date cases expect QDate()
// often, and this keeps their failures readable.
inline void PrintTo(const QDate &d, std::ostream *os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("<invalid date>"));
}
QT_END_NAMESPACE

namespace {

using core::Currency;
// The largest raw count a Currency holds; raw counts are ten-thousandths (12345000 prints as
// 1,234.50), so this is 922337203685477.5807, the edge that the parse cases refuse past and the
// fromDouble cases clamp to.
constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();

// ---- the numeric rule ----------------------------------------------------------------------

TEST(Numeric, FollowsTheOneRuleAndParsesWhatItAccepts)
{
    // value is what parseNumber must return, or nullopt where the text is refused; isNumeric is
    // checked against the same table, so the two answers cannot drift apart.
    struct Case {
        const char16_t *text;
        std::optional<double> value;
    };
    // A comma is accepted only between groups of three digits after a first group of one to three:
    // "123,456" passes, "12,34", "1234,567" and ",123" do not. The sign must touch the digits, an
    // exponent needs digits on both sides, overflow is refused and underflow gives 0.
    const Case cases[] = {
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"12a", std::nullopt},
        {u"1.5", 1.5},
        {u" 12\t", 12.0},
        {u"+5", 5.0},
        {u"-5", -5.0},
        {u"- 5", std::nullopt},
        {u"1,234", 1234.0},
        {u"-1,234,567.25", -1234567.25},
        {u"123,456", 123456.0},
        {u"12,34", std::nullopt},
        {u"1234,567", std::nullopt},
        {u"1,,234", std::nullopt},
        {u",123", std::nullopt},
        {u"1,234,", std::nullopt},
        {u"1,234.5,6", std::nullopt},
        {u".5", 0.5},
        {u"5.", 5.0},
        {u".", std::nullopt},
        {u"-", std::nullopt},
        {u"1.2.3", std::nullopt},
        {u"1 000", std::nullopt},
        {u"1e3", 1000.0},
        {u"2E-2", 0.02},
        {u"1.5e+2", 150.0},
        {u"1e", std::nullopt},
        {u"e5", std::nullopt},
        {u"1e-", std::nullopt},
        {u"$5", std::nullopt},
        {u"(5)", std::nullopt},
        {u"\u0661\u0662", std::nullopt}, // Arabic-Indic digits are digits to Unicode, not to the office
        {u"1e999", std::nullopt},
        {u"1e-999", 0.0},
        {u"000.000", 0.0},
    };
    for (const auto &c : cases) {
        // fromUtf16 keeps the Arabic-Indic case as those two characters, so the refusal is tested
        // on real non-ASCII digits.
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(core::parseNumber(text), c.value);
        EXPECT_EQ(core::isNumeric(text), c.value.has_value());
    }
}

// Twenty-digit exponents fit no integer type; the scanner must still decide: a huge positive
// exponent is refused, a huge negative one or a zero mantissa gives 0.
TEST(Numeric, HugeExponentsDoNotOverflowTheScanner)
{
    EXPECT_FALSE(core::isNumeric(QStringLiteral("1e99999999999999999999")));
    EXPECT_EQ(core::parseNumber(QStringLiteral("1e-99999999999999999999")), 0.0);
    EXPECT_EQ(core::parseNumber(QStringLiteral("0e99999999999999999999")), 0.0);
}

// ---- currency --------------------------------------------------------------------------------

TEST(Currency, ParseIsExactAndRoundsHalfAwayFromZero)
{
    struct Case {
        const char *text;
        // The expected count of ten-thousandths, or nullopt where parse must refuse the text.
        std::optional<std::int64_t> raw;
    };
    // Rounding to four decimals is half away from zero on the decimal text: "1.23455" gives 12346
    // and "-1.23455" gives -12346. "922337203685477.58075" is refused because it rounds up to
    // .5808, one past kMaxRaw; "0e99999999999999" is 0 because its mantissa is zero.
    const Case cases[] = {
        {"1,234.5", 12345000},
        {"0.00005", 1},
        {"-0.00005", -1},
        {"0.000049999", 0},
        {"-0.000049999", 0},
        {"1.23455", 12346},
        {"-1.23455", -12346},
        {"9.99995", 100000},
        {"0.5e-4", 1},
        {"1e-30", 0},
        {"0.1", 1000}, // a decimal tenth, not the binary fraction just below it
        {"922337203685477.5807", kMaxRaw},
        {"-922337203685477.5807", -kMaxRaw},
        {"922337203685477.5808", std::nullopt},
        {"922337203685477.58075", std::nullopt},
        {"1e15", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1e99999999999999", std::nullopt},
        {"0e99999999999999", 0},
        {"12a", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Currency::parse(QString::fromLatin1(c.text));
        // A mismatch in whether a value came back ends the whole test here, before the next line
        // could read an empty optional.
        ASSERT_EQ(parsed.has_value(), c.raw.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->raw(), *c.raw);
        }
    }
}

TEST(Currency, FromDoubleRoundsTheWrittenFigureHalfAwayFromZero)
{
    struct Case {
        double value;
        std::int64_t raw;
    };
    // 2.00015 is held in binary slightly off that figure, yet 20002 is expected, so rounding works
    // on the written figure; 1e300 clamps to kMaxRaw, minus infinity to -kMaxRaw, and NaN becomes
    // 0.
    const Case cases[] = {
        {2.00015, 20002},
        {-2.00015, -20002},
        {0.00005, 1},
        {-0.00005, -1},
        {1.23454, 12345},
        {-1.23454, -12345},
        {1e300, kMaxRaw},
        {-std::numeric_limits<double>::infinity(), -kMaxRaw},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw);
    }
    // 1.0005 * 0.7 comes out of the multiplication as 0.70034999999999992; written out it is
    // 0.70035, a half, and the office rounds that up.
    EXPECT_EQ((Currency::fromRaw(10005) * 0.7).raw(), 7004);
    // The negative product mirrors the positive one: -0.70035 rounds away from zero to -7004.
    EXPECT_EQ((Currency::fromRaw(-10005) * 0.7).raw(), -7004);
}

TEST(Currency, Text)
{
    struct Plain {
        std::int64_t raw;
        const char *text;
    };
    // toPlainText drops trailing zeros and a bare point: 510000 is "51". The int64 minimum, one
    // further from zero than -kMaxRaw, still prints in full.
    const Plain plain[] = {
        {15005000, "1500.5"}, {510000, "51"},
        {-5100, "-0.51"},     {0, "0"},
        {1, "0.0001"},        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto &c : plain) EXPECT_EQ(Currency::fromRaw(c.raw).toPlainText(), QString::fromLatin1(c.text)) << c.raw;

    struct Fixed {
        std::int64_t raw;
        int decimals;
        bool thousands;
        const char *text;
    };
    // toFixed rounds half away from zero to the asked decimals: 9999999 is 999.9999 and carries to
    // 1,000.00, -50 is -0.005 and becomes -0.01, -49 becomes "0.00" with no minus sign. Asking for
    // seven decimals gives no padding past the four held: "1.2345".
    const Fixed fixed[] = {
        {12345000, 2, true, "1,234.50"},
        {-12345000, 2, true, "-1,234.50"},
        {-12345000, 2, false, "-1234.50"},
        {1000000000000, 2, true, "100,000,000.00"},
        {9999999, 2, true, "1,000.00"},
        {-50, 2, false, "-0.01"},
        {-49, 2, false, "0.00"},
        {123, 0, false, "0"},
        {5000, 0, false, "1"},
        {12345, 7, false, "1.2345"},
        {kMaxRaw, 4, true, "922,337,203,685,477.5807"},
    };
    for (const auto &c : fixed) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(Currency::fromRaw(c.raw).toFixed(c.decimals, c.thousands), QString::fromLatin1(c.text));
    }
}

// ---- modMain utilities -----------------------------------------------------------------------

TEST(TextUtil, ToCurrencyAndToDoubleGiveZeroForWhatIsNotANumber)
{
    struct Case {
        const char *text;
        double number;
        std::int64_t raw;
    };
    // Text that isNumeric refuses gives zero from both helpers. "1,234.56789" rounds to 12345679
    // raw. 1e20 is a valid double but past kMaxRaw, and ToCurrency gives 0 for it rather than
    // clamping.
    const Case cases[] = {
        {"", 0.0, 0},      {"12a", 0.0, 0},   {"abc", 0.0, 0}, {"1.5", 1.5, 15000}, {" -7 ", -7.0, -70000}, {"1,234.56789", 1234.56789, 12345679},
        {"12,34", 0.0, 0}, {"1e20", 1e20, 0}, // a number, but beyond any amount the office keeps
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::ToDouble(QString::fromLatin1(c.text)), c.number);
        EXPECT_EQ(core::ToCurrency(QString::fromLatin1(c.text)).raw(), c.raw);
    }
}

// Counts beyond the text's length give the whole text; zero and negative counts give empty text
// rather than failing.
TEST(TextUtil, LeftAndRightTextNeverHandBackMoreThanAsked)
{
    const QString text = QStringLiteral("abc");
    EXPECT_EQ(core::RightText(text, 2), u"bc");
    EXPECT_EQ(core::RightText(text, 5), u"abc");
    EXPECT_EQ(core::RightText(text, 0), u"");
    EXPECT_EQ(core::RightText(text, -1), u"");
    EXPECT_EQ(core::LeftText(text, 2), u"ab");
    EXPECT_EQ(core::LeftText(text, 5), u"abc");
    EXPECT_EQ(core::LeftText(text, 0), u"");
    EXPECT_EQ(core::LeftText(text, -1), u"");
}

TEST(TextUtil, MidTextStartsAtTheOneBasedPosition)
{
    struct Case {
        const char *start;
        const char *expected;
    };
    // The start position is itself text read as a number: blank, non-numeric, zero or negative
    // starts at the first character, "2.5" starts at the third, and any position past the end
    // ("7", "1e300") gives empty text.
    const Case cases[] = {
        {"3", "cdef"},   {" 6 ", "f"},   {"1", "abcdef"}, {"0", "abcdef"}, {"-2", "abcdef"},
        {"x", "abcdef"}, {"", "abcdef"}, {"2.5", "cdef"}, {"7", ""},       {"1e300", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(core::MidText(QStringLiteral("abcdef"), QString::fromLatin1(c.start)), QString::fromLatin1(c.expected));
    }
}

TEST(TextUtil, SpacesIntToTextTrimUpper)
{
    EXPECT_EQ(core::Spaces(3), u"   ");
    EXPECT_EQ(core::Spaces(0), u"");
    EXPECT_EQ(core::Spaces(-4), u"");

    // IntToText puts a space where a minus would go, so positive and negative numbers of equal
    // digits line up; both ends of the 16-bit range are checked.
    EXPECT_EQ(core::IntToText(7), u" 7");
    EXPECT_EQ(core::IntToText(-7), u"-7");
    EXPECT_EQ(core::IntToText(0), u" 0");
    EXPECT_EQ(core::IntToText(32767), u" 32767");
    EXPECT_EQ(core::IntToText(-32768), u"-32768");

    // Tabs are trimmed along with spaces, and non-ASCII letters such as ñ are uppercased too.
    EXPECT_EQ(core::TrimUpper(QStringLiteral("  dela cruz, señor\t")), u"DELA CRUZ, SEÑOR");
}

TEST(TextUtil, CharOfUsesTheWindows1252CodePage)
{
    struct Case {
        std::int16_t code;
        char16_t expected;
    };
    // Codes 128 to 159 follow Windows-1252, where the unassigned 129 and 157 come back as the
    // control character of the same number; 160 to 255 match Latin-1.
    const Case cases[] = {
        {96, u'`'},  {65, u'A'},  {209, u'Ñ'}, {255, u'ÿ'},      {160, u'\u00A0'}, {128, u'€'},
        {150, u'–'}, {153, u'™'}, {159, u'Ÿ'}, {129, u'\u0081'}, {157, u'\u009D'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(core::CharOf(c.code), QString(QChar(c.expected)));
    }
    // Code 0 gives a one-character text, not an empty one; anything outside 0 to 255 gives empty
    // text.
    EXPECT_EQ(core::CharOf(0).size(), 1);
    EXPECT_EQ(core::CharOf(256), u"");
    EXPECT_EQ(core::CharOf(-1), u"");
}

// ---- formats ---------------------------------------------------------------------------------

TEST(Format, DatesAndTimes)
{
    // Month and day are padded to two digits, a QDateTime shows only its date, and an invalid date
    // gives empty text.
    EXPECT_EQ(core::formatDateMDY(QDate(2024, 3, 7)), u"03/07/2024");
    EXPECT_EQ(core::formatDateMDY(QDateTime(QDate(1999, 12, 31), QTime(23, 59))), u"12/31/1999");
    EXPECT_EQ(core::formatDateMDY(QDate()), u"");

    struct Clock {
        QTime time;
        const char *twelve;
        const char *twentyFour;
    };
    // Midnight shows as 12 AM and noon as 12 PM in the twelve-hour form; the 24-hour form pads the
    // hour.
    const Clock clocks[] = {
        {QTime(13, 5, 9), "01:05:09 PM", "13:05:09"},
        {QTime(0, 0, 0), "12:00:00 AM", "00:00:00"},
        {QTime(12, 30, 0), "12:30:00 PM", "12:30:00"},
        {QTime(11, 59, 59), "11:59:59 AM", "11:59:59"},
    };
    for (const auto &c : clocks) {
        SCOPED_TRACE(c.twentyFour);
        EXPECT_EQ(core::formatTime12(c.time), QString::fromLatin1(c.twelve));
        EXPECT_EQ(core::formatTime24(c.time), QString::fromLatin1(c.twentyFour));
    }
}

TEST(Format, GeneralDateShowsTheTimeOnlyWhenThereIsOne)
{
    const QDate day(2024, 3, 7);
    struct Case {
        QDateTime value;
        const char *expected;
    };
    // The time appears only when whole seconds are non-zero (the 500 ms case shows none), with an
    // unpadded hour. On legacyZeroDate only the time shows, even at midnight.
    const Case cases[] = {
        {QDateTime(day, QTime(0, 0)), "03/07/2024"},
        {QDateTime(day, QTime(13, 5, 9)), "03/07/2024 1:05:09 PM"},
        {QDateTime(day, QTime(0, 0, 1)), "03/07/2024 12:00:01 AM"},
        {QDateTime(day, QTime(0, 0, 0, 500)), "03/07/2024"},
        {QDateTime(day, QTime(23, 59)), "03/07/2024 11:59:00 PM"},
        {QDateTime(core::legacyZeroDate(), QTime(14, 0)), "2:00:00 PM"},
        {QDateTime(core::legacyZeroDate(), QTime(0, 0)), "12:00:00 AM"},
        {QDateTime(), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(core::formatGeneralDate(c.value), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(core::formatGeneralDate(day), u"03/07/2024");

    // A workstation set to another short date format shows its own date, the same time.
    const core::WorkstationSettings workstation{QStringLiteral("dd-MM-yyyy")};
    EXPECT_EQ(workstation.generalDate(QDateTime(day, QTime(13, 5, 9))), u"07-03-2024 1:05:09 PM");
    EXPECT_EQ(workstation.shortDate(day), u"07-03-2024");
}

TEST(Format, ParseDateMDYIsStrict)
{
    struct Case {
        const char *text;
        QDate expected;
    };
    // One- or two-digit month and day are accepted, the year needs four digits and may not be
    // 0000, surrounding spaces are trimmed, 29 February passes only in a leap year, and an empty
    // input mask or a trailing time is refused.
    const Case cases[] = {
        {"03/07/2024", QDate(2024, 3, 7)},
        {"3/7/2024", QDate(2024, 3, 7)},
        {" 12/31/1999 ", QDate(1999, 12, 31)},
        {"02/29/2024", QDate(2024, 2, 29)},
        {"02/29/2023", QDate()},
        {"13/01/2024", QDate()},
        {"00/10/2024", QDate()},
        {"01/00/2024", QDate()},
        {"1/1/24", QDate()},
        {"01/01/0000", QDate()},
        {"123/1/2024", QDate()},
        {"03-07-2024", QDate()},
        {"03/07/2024 10:00", QDate()},
        {"__/__/____", QDate()},
        {"", QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::parseDateMDY(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(Format, AmountsOfDoubles)
{
    struct Case {
        double value;
        const char *money;
        const char *fixed2;
        const char *shortest;
    };
    // formatMoney and formatSystemNumber agree: two decimals with grouping; formatFixed2 is the
    // same without grouping; formatShortest gives the fewest digits with no exponent (1e-7 is
    // 0.0000001). Two-decimal rounding uses the written figure: 2.675, held as 2.67499..., gives
    // 2.68. -0.004 and -0.0 lose their minus sign.
    const Case cases[] = {
        {1234.5, "1,234.50", "1234.50", "1234.5"},
        {-1234.5, "-1,234.50", "-1234.50", "-1234.5"},
        {1500.5, "1,500.50", "1500.50", "1500.5"},
        {51, "51.00", "51.00", "51"},
        {0.51, "0.51", "0.51", "0.51"},
        {0, "0.00", "0.00", "0"},
        {-0.0, "0.00", "0.00", "0"},
        {2.675, "2.68", "2.68", "2.675"}, // binary 2.67499999...
        {-2.675, "-2.68", "-2.68", "-2.675"},
        {999.995, "1,000.00", "1000.00", "999.995"},
        {-0.004, "0.00", "0.00", "-0.004"},
        {0.1 + 0.2, "0.30", "0.30", "0.3"},
        {1.15 * 0.7, "0.81", "0.81", "0.805"}, // 0.80499999999999994 out of the multiplication
        {1234567890.126, "1,234,567,890.13", "1234567890.13", "1234567890.126"},
        {1e-7, "0.00", "0.00", "0.0000001"},
        {1e20, "100,000,000,000,000,000,000.00", "100000000000000000000.00", "100000000000000000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(core::formatMoney(c.value), QString::fromLatin1(c.money));
        EXPECT_EQ(core::formatSystemNumber(c.value), QString::fromLatin1(c.money));
        EXPECT_EQ(core::formatFixed2(c.value), QString::fromLatin1(c.fixed2));
        EXPECT_EQ(core::formatShortest(c.value), QString::fromLatin1(c.shortest));
    }
}

TEST(Format, AmountsOfCurrency)
{
    // Currency amounts round from four decimals to two, -1234.5678 to -1,234.57, while
    // formatShortest keeps all four.
    const Currency amount = Currency::fromRaw(-12345678); // -1234.5678
    EXPECT_EQ(core::formatMoney(amount), u"-1,234.57");
    EXPECT_EQ(core::formatSystemNumber(amount), u"-1,234.57");
    EXPECT_EQ(core::formatFixed2(amount), u"-1234.57");
    EXPECT_EQ(core::formatShortest(amount), u"-1234.5678");
}

} // namespace
