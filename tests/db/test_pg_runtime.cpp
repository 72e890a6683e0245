// The PostgreSQL runtime library (server/postgresql/runtime.sql) against the embedded store: the
// same expression gives the same value, or the same error number and text, on both.
#include "../PgCluster.h"
#include "../TestSupport.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/embedded/Convert.h"
#include "db/pg/PgSession.h"
#include <QChar>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

#ifndef ZEB_PG_RUNTIME
// Fallback that lets the file compile without the definition; SetUpTestSuite opens whatever path
// this gives and records a problem when it cannot be read.
#define ZEB_PG_RUNTIME ""
#endif

using db::DbError;
using db::pg::PgResult;
using db::pg::PgSession;
using db::pg::PgText;

namespace {

// One way of writing what each side gives: NULL, a date-time to the millisecond, a bit as 1 or 0,
// a number as the client writes it (15 significant digits, no trailing zeros), or the error's
// number and text.
QString outcomeOfError(const DbError &e)
{
    // Gives the error number and the description, so the two sides must agree on the error number
    // as well as on the message, in the form "error N: text".
    return QStringLiteral("error %1: %2").arg(e.number()).arg(e.description());
}

// Null becomes "NULL", Bool becomes "1" or "0", and DateTime becomes ISO text built from its
// milliseconds by isoFromMsecs; every other type uses the value's own text.
QString embeddedValue(const db::Value &v)
{
    switch (v.type()) {
    case db::Type::Null: return QStringLiteral("NULL");
    case db::Type::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case db::Type::DateTime: return QString::fromStdString(db::embedded::isoFromMsecs(v.msecs()));
    default: return v.text();
    }
}

// An empty PgText is SQL NULL. type is the PostgreSQL type number of the column, and it selects
// how the server's text is rewritten to match embeddedValue; any other type passes through as the
// server sent it.
QString pgValue(const PgText &text, unsigned type)
{
    if (!text) return QStringLiteral("NULL");
    const QString &s = *text;
    switch (type) {
    // The server writes booleans as "t" or "f"; anything other than "t" gives "0".
    case 16: return s == QLatin1String("t") ? QStringLiteral("1") : QStringLiteral("0"); // boolean
    // Read as float first so the value keeps its single precision, then widened and written by the
    // same shortest formatter as double.
    case 700: return core::formatShortest(double(s.toFloat()));                           // real
    case 701: return core::formatShortest(s.toDouble());                                  // double precision
    // Numeric text is scanned into core's decimal type and written back by plainText, so the
    // digits on both sides pass through one writer; text that fails to scan becomes a default
    // DecimalNumber rather than an error.
    case 1700: return core::plainText(core::scanNumeric(s).value_or(core::DecimalNumber{})); // numeric
    case 1114: { // timestamp: to the millisecond
        QString t = s;
        // A timestamp with no fraction first gets a decimal point.
        if (!t.contains(QLatin1Char('.'))) t += QLatin1Char('.');
        while (t.size() - t.indexOf(QLatin1Char('.')) < 4) t += QLatin1Char('0');
        return t;
    }
    default: return s;
    }
}

// One expression written twice. compare evaluates tsql in the embedded store and pg on the server,
// and expects identical outcome text.
struct Case {
    const char *tsql; // as the client writes it
    const char *pg;   // with the runtime library
};

class PgRuntime : public ::testing::Test {
protected:
    // Runs once for the whole suite. If the cluster is not running it returns early, leaving each
    // test's SetUp to report cluster->problem().
    static void SetUpTestSuite()
    {
        cluster = new zebtest::PgCluster;
        if (!cluster->running()) return;
        QFile file(QStringLiteral(ZEB_PG_RUNTIME));
        if (!file.open(QIODevice::ReadOnly)) {
            *installProblem = QStringLiteral("cannot read ") + file.fileName();
            return;
        }
        // The whole script is read as UTF-8 and sent in a single run call.
        const QString script = QString::fromUtf8(file.readAll());
        // Any DbError from connecting or from either install run is kept in installProblem, so
        // each test fails in SetUp with the server's message.
        try {
            session = new PgSession(cluster->address());
            // Raising the threshold to warning keeps the NOTICE messages the script raises from
            // being sent to this client.
            session->run(QStringLiteral("SET client_min_messages = warning"));
            // Installs the library; the second run below installs it over itself.
            session->run(script);
            session->run(script); // a database that has it already takes it again
        } catch (const DbError &e) {
            *installProblem = e.description();
        }
    }
    // The session is closed first, while the server it is connected to still exists; the pointers
    // are reset to null afterwards.
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
        delete cluster;
        cluster = nullptr;
    }
    // Runs before each test: a stopped cluster or a failed install fails every test with its own
    // message rather than with errors from each query.
    void SetUp() override
    {
        ASSERT_TRUE(cluster->running()) << cluster->problem().toStdString();
        ASSERT_TRUE(installProblem->isEmpty()) << installProblem->toStdString();
    }

    // Wraps the expression as "SELECT expr AS v" on the store's connection and formats the first
    // column with embeddedValue; an error becomes its outcome text, so errors are compared just
    // like values.
    QString embedded(const QString &expr)
    {
        try {
            db::Recordset rs = store.conn().open(QStringLiteral("SELECT ") + expr + QStringLiteral(" AS v"));
            return embeddedValue(rs.field(0));
        } catch (const DbError &e) {
            return outcomeOfError(e);
        }
    }
    // The same wrapping on the PostgreSQL session, with optional bound parameters; the first
    // column's type number decides how pgValue formats it.
    QString postgres(const QString &expr, const std::vector<PgText> &params = {})
    {
        try {
            const PgResult r = session->exec(QStringLiteral("SELECT ") + expr + QStringLiteral(" AS v"), params);
            return pgValue(r.rows.at(0).at(0), r.types.at(0));
        } catch (const DbError &e) {
            return outcomeOfError(e);
        }
    }
    // The embedded store's outcome is the expected one. EXPECT lets the loop go on past a
    // mismatch, so every failing case is reported together with both spellings.
    void compare(const std::vector<Case> &cases)
    {
        for (const Case &c : cases) {
            const QString want = embedded(QString::fromUtf8(c.tsql));
            EXPECT_EQ(postgres(QString::fromUtf8(c.pg)).toStdString(), want.toStdString()) << c.tsql << "  vs  " << c.pg;
        }
    }
    // The first column of every row as text, with NULL written "NULL"; used both for lists of ids
    // and for the lines of EXPLAIN output.
    QStringList pgColumn(const QString &sql, const std::vector<PgText> &params = {})
    {
        QStringList out;
        for (const auto &row : session->exec(sql, params).rows) out << row.at(0).value_or(QStringLiteral("NULL"));
        return out;
    }

    // Shared by all tests of the suite: created in SetUpTestSuite and deleted in
    // TearDownTestSuite.
    static zebtest::PgCluster *cluster;
    static PgSession *session;
    // Allocated at static initialisation and starts empty; SetUpTestSuite stores the first install
    // failure in it.
    static QString *installProblem;
    // Constructed anew for each test, because gtest builds a new fixture object per test.
    zebtest::TempStore store;
};
zebtest::PgCluster *PgRuntime::cluster = nullptr;
PgSession *PgRuntime::session = nullptr;
QString *PgRuntime::installProblem = new QString;

// Each T-SQL text built-in is paired with its zeb.tsql_ counterpart, across accented and non-Latin
// letters, negative, zero and out-of-range lengths and positions, empty strings and NULLs.
TEST_F(PgRuntime, TextFunctions)
{
    compare({
        {"LEFT('Peña', 3)", "zeb.tsql_left('Peña', 3)"},
        {"LEFT('abc', 10)", "zeb.tsql_left('abc', 10)"},
        {"LEFT('abc', -1)", "zeb.tsql_left('abc', -1)"},
        {"LEFT(NULL, 2)", "zeb.tsql_left(NULL, 2)"},
        {"LEFT(NULL, -2)", "zeb.tsql_left(NULL, -2)"},
        {"RIGHT('ÉCOLE  ', 3)", "zeb.tsql_right('ÉCOLE  ', 3)"},
        {"RIGHT('abc', 0)", "zeb.tsql_right('abc', 0)"},
        {"RIGHT('abc', -2)", "zeb.tsql_right('abc', -2)"},
        {"SUBSTRING('ABCDEF', 0, 3)", "zeb.tsql_substring('ABCDEF', 0, 3)"},
        {"SUBSTRING('Niño', 3, 5)", "zeb.tsql_substring('Niño', 3, 5)"},
        {"SUBSTRING('abc', -3, 2)", "zeb.tsql_substring('abc', -3, 2)"},
        {"SUBSTRING('abc', 5, 2)", "zeb.tsql_substring('abc', 5, 2)"},
        {"SUBSTRING('abc', 1, -1)", "zeb.tsql_substring('abc', 1, -1)"},
        {"LEN('ab   ')", "zeb.tsql_len('ab   ')"},
        {"LEN('')", "zeb.tsql_len('')"},
        {"LEN('  Ñ  ')", "zeb.tsql_len('  Ñ  ')"},
        {"LEN(NULL)", "zeb.tsql_len(NULL)"},
        {"'[' + LTRIM('  a b  ') + ']'", "'[' || zeb.tsql_ltrim('  a b  ') || ']'"},
        {"'[' + RTRIM('  a b  ') + ']'", "'[' || zeb.tsql_rtrim('  a b  ') || ']'"},
        {"'[' + TRIM('  ñ  ') + ']'", "'[' || zeb.tsql_trim('  ñ  ') || ']'"},
        {"UPPER('niño straße é ǆ')", "zeb.tsql_upper('niño straße é ǆ')"},
        {"UPPER('abc')", "zeb.tsql_upper('abc')"},
        {"LOWER('ÑANDÚ ÉCOLE ΟΔΟΣ İ')", "zeb.tsql_lower('ÑANDÚ ÉCOLE ΟΔΟΣ İ')"},
        {"REVERSE('Peña')", "zeb.tsql_reverse('Peña')"},
        {"REPLACE('PEÑA peña', 'ñ', 'n')", "zeb.tsql_replace('PEÑA peña', 'ñ', 'n')"},
        {"REPLACE('Abcabc', 'B', 'x')", "zeb.tsql_replace('Abcabc', 'B', 'x')"},
        {"REPLACE('aaa', 'aa', 'b')", "zeb.tsql_replace('aaa', 'aa', 'b')"},
        {"REPLACE('abc', '', 'x')", "zeb.tsql_replace('abc', '', 'x')"},
        {"REPLACE('ſun sun', 'S', 'f')", "zeb.tsql_replace('ſun sun', 'S', 'f')"},
        {"REPLACE(NULL, 'a', 'b')", "zeb.tsql_replace(NULL, 'a', 'b')"},
        {"CHARINDEX('b', 'ABC')", "zeb.tsql_charindex('b', 'ABC')"},
        {"CHARINDEX('ñ', 'PEÑA')", "zeb.tsql_charindex('ñ', 'PEÑA')"},
        {"CHARINDEX('a', 'banana', 3)", "zeb.tsql_charindex('a', 'banana', 3)"},
        {"CHARINDEX('a', 'banana', -5)", "zeb.tsql_charindex('a', 'banana', -5)"},
        {"CHARINDEX('a', 'banana', NULL)", "zeb.tsql_charindex('a', 'banana', NULL)"},
        {"CHARINDEX('a', 'abc', 10)", "zeb.tsql_charindex('a', 'abc', 10)"},
        {"CHARINDEX('', 'abc')", "zeb.tsql_charindex('', 'abc')"},
        {"CHARINDEX('z', 'abc')", "zeb.tsql_charindex('z', 'abc')"},
        {"CHARINDEX(NULL, 'abc')", "zeb.tsql_charindex(NULL, 'abc')"},
        {"REPLICATE('ñb', 3)", "zeb.tsql_replicate('ñb', 3)"},
        {"REPLICATE('x', -1)", "zeb.tsql_replicate('x', -1)"},
        {"REPLICATE('', 5)", "zeb.tsql_replicate('', 5)"},
        {"LEN(REPLICATE('abc', 3000))", "zeb.tsql_len(zeb.tsql_replicate('abc', 3000))"},
        {"SPACE(3) + 'x'", "zeb.tsql_space(3) || 'x'"},
        {"CHAR(65)", "zeb.tsql_char(65)"},
        {"CHAR(209)", "zeb.tsql_char(209)"},
        {"CHAR(300)", "zeb.tsql_char(300)"},
        {"NCHAR(300)", "zeb.tsql_nchar(300)"},
        {"NCHAR(55296)", "zeb.tsql_nchar(55296)"},
        {"ASCII('Ñandu')", "zeb.tsql_ascii('Ñandu')"},
        {"ASCII('')", "zeb.tsql_ascii('')"},
        {"UNICODE('😀')", "zeb.tsql_ascii('😀')"},
        {"STR(123.456, 10, 2)", "zeb.tsql_str(123.456, 10, 2)"},
        {"STR(2.5)", "zeb.tsql_str(2.5)"},
        {"STR(-2.5)", "zeb.tsql_str(-2.5)"},
        {"STR(12345678901.0)", "zeb.tsql_str(12345678901.0)"},
        {"STR(1.005, 6, 2)", "zeb.tsql_str(1.005, 6, 2)"},
        {"STR(5, 3, 1)", "zeb.tsql_str(5, 3, 1)"},
        {"STR(-0.001, 5, 2)", "zeb.tsql_str(-0.001, 5, 2)"},
        {"STR(NULL)", "zeb.tsql_str(NULL)"},
    });
}

TEST_F(PgRuntime, CaseFoldingAndCaseMappingAgreeForEveryCharacter)
{
    // Every character up to the end of the planes that have letter case, one by one.
    auto ofCodePoint = [](char32_t c) {
        // A code point above U+FFFF needs a surrogate pair; anything else fits in a single UTF-16
        // unit.
        QString s;
        if (QChar::requiresSurrogates(c)) s += QChar(QChar::highSurrogate(c)), s += QChar(QChar::lowSurrogate(c));
        else s += QChar(char16_t(c));
        return s;
    };
    // The expected results come from Qt's own case folding and mapping, concatenated in code point
    // order.
    QString folded, upper, lower;
    // Code points from 1 to 0x1FFFF; the SQL below uses the same range, 1 to 131071.
    for (char32_t c = 1; c < 0x20000; ++c) {
        // The surrogate range 0xD800 to 0xDFFF holds no characters; the SQL skips the same range
        // as 55296 to 57343.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString one = ofCodePoint(c);
        // Folding is applied to the code point itself, while upper and lower are applied to a
        // one-character string, because a full case mapping can yield more than one character.
        folded += ofCodePoint(QChar::toCaseFolded(c));
        upper += one.toUpper();
        lower += one.toLower();
    }
    // One query builds all three strings over the same code points in the same order, so each
    // result is directly comparable with the string Qt built.
    const PgResult r = session->exec(QStringLiteral("SELECT string_agg(zeb.tsql_fold(chr(c)), '' ORDER BY c), string_agg(zeb.tsql_upper(chr(c)), '' ORDER BY c),"
                                                    " string_agg(zeb.tsql_lower(chr(c)), '' ORDER BY c)"
                                                    " FROM generate_series(1, 131071) c WHERE c NOT BETWEEN 55296 AND 57343"));
    const QString *want[] = {&folded, &upper, &lower};
    const char *what[] = {"fold", "upper", "lower"};
    for (int k = 0; k < 3; ++k) {
        // A NULL aggregate becomes an empty string and so fails the comparison.
        const QString got = r.rows.at(0).at(std::size_t(k)).value_or(QString());
        if (got == *want[k]) continue;
        // std::mismatch finds the first differing position; the iterator offsets are turned into
        // positions so that four UTF-16 units from each side can be printed.
        const auto at = std::mismatch(got.begin(), got.end(), want[k]->begin(), want[k]->end());
        ADD_FAILURE() << what[k] << " differs near: " << QStringView(want[k]->begin() + (at.second - want[k]->begin()), 4).toString().toStdString()
                      << " (PostgreSQL: " << QStringView(got.begin() + (at.first - got.begin()), 4).toString().toStdString() << ")";
    }
}

// For each ordered pair of texts, the store's = and < decide 0, -1 or 1. The PostgreSQL side
// compares only the tsql_key values under the "C" collation, that is byte by byte, so the key
// alone must reproduce the store's equality and order. 33 texts give 1089 pairs.
TEST_F(PgRuntime, TheKeyIsEqualAndOrderedAsTheStoresTextOrder)
{
    const char *texts[] = {"'peña'", "'PEÑA'", "'abc  '", "'ABC'", "''", "'   '", "' a'", "'a'", "'ab'", "'a b'", "'Straße'", "'STRASSE'",
                           "'ſ'", "'S'", "'K'", "'k'", "'µ'", "'Μ'", "'ς'", "'Σ'", "'İ'", "'i'", "'É'", "'e'", "'z'", "'Ñ'", "'o'", "'_'",
                           "'['", "'~'", "'a' + CHAR(9)", "'😀'", "'ﬀ'"};
    // Rewrites the T-SQL "+ CHAR(9)" concatenation into PostgreSQL's "|| chr(9)"; all other texts
    // pass through unchanged.
    auto pgText = [](QString t) { return t.replace(QLatin1String(" + CHAR(9)"), QLatin1String(" || chr(9)")); };
    for (const char *a : texts) {
        for (const char *b : texts) {
            const QString ta = QString::fromUtf8(a), tb = QString::fromUtf8(b);
            // %1 and %2 each appear twice, and a single arg(ta, tb) fills both occurrences.
            const QString want = embedded(QStringLiteral("CASE WHEN %1 = %2 THEN 0 WHEN %1 < %2 THEN -1 ELSE 1 END").arg(ta, tb));
            const QString got = postgres(QStringLiteral("CASE WHEN zeb.tsql_key(%1) COLLATE \"C\" = zeb.tsql_key(%2) THEN 0"
                                                        " WHEN zeb.tsql_key(%1) COLLATE \"C\" < zeb.tsql_key(%2) THEN -1 ELSE 1 END")
                                             .arg(pgText(ta), pgText(tb)));
            EXPECT_EQ(got, want) << a << " against " << b;
        }
    }
    // A NULL input gives a NULL key, written "NULL" by pgValue.
    EXPECT_EQ(postgres(QStringLiteral("zeb.tsql_key(NULL)")), QStringLiteral("NULL"));
}

// Each case gives text, pattern and an escape literal; a null escape means no ESCAPE clause at
// all.
TEST_F(PgRuntime, Like)
{
    struct Like {
        const char *text, *pattern, *escape;
    };
    const Like cases[] = {
        {"'muñoz'", "'MUÑ%'", nullptr}, {"'B-100'", "'%[0-9]'", nullptr}, {"'abc '", "'abc'", nullptr}, {"'abc'", "'abc '", nullptr},
        {"'abc'", "'a_c'", nullptr},     {"'a[b'", "'a[[]b'", nullptr},   {"'a]b'", "'a]b'", nullptr},   {"'a-b'", "'a[-]b'", nullptr},
        {"'abc'", "'a[^b]c'", nullptr},  {"'axc'", "'a[^b]c'", nullptr},  {"'C'", "'[a-c]'", nullptr},   {"'d'", "'[c-a]'", nullptr},
        {"'d'", "'[^c-a]'", nullptr},    {"'a/b'", "'a[!-/]b'", nullptr}, {"'ab'", "'[]ab'", nullptr},   {"'[]ab'", "'[]ab'", nullptr},
        {"'x'", "'[^]'", nullptr},       {"'%'", "'[%]'", nullptr},       {"'x'", "'[%]'", nullptr},     {"'ab'", "'%%b'", nullptr},
        {"'a.b'", "'a.b'", nullptr},     {"'axb'", "'a.b'", nullptr},     {"'a*(b$'", "'a*(b$'", nullptr}, {"'a\\b'", "'a\\b'", nullptr},
        {"''", "'%'", nullptr},          {"''", "''", nullptr},           {"'x'", "''", nullptr},        {"'ÉCOLE'", "'é%'", nullptr},
        {"'straße'", "'STRASSE'", nullptr}, {"'ſ'", "'S'", nullptr},      {"'Ñ'", "'[a-z]'", nullptr},   {"'ñ'", "'[Ñ]'", nullptr},
        {"'10%'", "'10!%'", "'!'"},      {"'100'", "'10!%'", "'!'"},      {"'a_b'", "'a\\_b'", "'\\'"},  {"'axb'", "'a\\_b'", "'\\'"},
        {"'ab'", "'ab!'", "'!'"},        {"'a%'", "'a%'", "''"},          {"'A'", "'xa'", "'X'"},        {"NULL", "'a'", nullptr},
        {"'a'", "NULL", nullptr},        {"'a'", "'a'", "NULL"},          {"'line' + CHAR(10) + 'two'", "'line_two'", nullptr},
    };
    for (const Like &c : cases) {
        QString text = QString::fromUtf8(c.text), pattern = QString::fromUtf8(c.pattern);
        const QString esc = c.escape ? QStringLiteral(" ESCAPE ") + QString::fromUtf8(c.escape) : QString();
        // The CASE gives 1 for a match, 0 for a non-match, and NULL when LIKE is unknown because
        // an operand is NULL, since neither WHEN then holds. The three-valued outcome is what gets
        // compared.
        const QString want = embedded(QStringLiteral("CASE WHEN %1 LIKE %2%3 THEN 1 WHEN NOT (%1 LIKE %2%3) THEN 0 END").arg(text, pattern, esc));
        // Only the text contains CHAR(10), so only the text is rewritten for PostgreSQL.
        text.replace(QLatin1String(" + CHAR(10) + "), QLatin1String(" || chr(10) || "));
        // The escape becomes a third argument to tsql_like instead of an ESCAPE clause.
        const QString got = postgres(QStringLiteral("CASE WHEN zeb.tsql_like(%1, %2%3) THEN 1 WHEN NOT zeb.tsql_like(%1, %2%3) THEN 0 END")
                                         .arg(text, pattern, c.escape ? QStringLiteral(", ") + QString::fromUtf8(c.escape) : QString()));
        EXPECT_EQ(got, want) << c.text << " LIKE " << c.pattern << (c.escape ? c.escape : "");
    }
}

// Reading dates covers valid and impossible days, the bounds of the range, many textual layouts,
// blank strings, styled CONVERT, smalldatetime rounding and ISDATE. The writing part then formats
// three date-times in every style listed.
TEST_F(PgRuntime, DatesReadAndWritten)
{
    compare({
        {"CAST('02/29/2024' AS datetime)", "zeb.tsql_to_datetime('02/29/2024')"},
        {"CAST('02/29/2023' AS datetime)", "zeb.tsql_to_datetime('02/29/2023')"},
        {"CAST('01/01/1753' AS datetime)", "zeb.tsql_to_datetime('01/01/1753')"},
        {"CAST('12/31/1752' AS datetime)", "zeb.tsql_to_datetime('12/31/1752')"},
        {"CAST('12/31/9999 23:59:59.999' AS datetime)", "zeb.tsql_to_datetime('12/31/9999 23:59:59.999')"},
        {"CAST('2021-02-30 00:00:00.000' AS datetime)", "zeb.tsql_to_datetime('2021-02-30 00:00:00.000')"},
        {"CAST('2021-03-00 00:00:00.000' AS datetime)", "zeb.tsql_to_datetime('2021-03-00 00:00:00.000')"},
        {"CAST('2021-02-30' AS datetime)", "zeb.tsql_to_datetime('2021-02-30')"},
        {"CAST('20240229' AS datetime)", "zeb.tsql_to_datetime('20240229')"},
        {"CAST('2024-02-29T10:30:00' AS datetime)", "zeb.tsql_to_datetime('2024-02-29T10:30:00')"},
        {"CAST('2024/2/9 7:05' AS datetime)", "zeb.tsql_to_datetime('2024/2/9 7:05')"},
        {"CAST('Jan 2 2020' AS datetime)", "zeb.tsql_to_datetime('Jan 2 2020')"},
        {"CAST('January 2, 2020 1:05PM' AS datetime)", "zeb.tsql_to_datetime('January 2, 2020 1:05PM')"},
        {"CAST('2 Jan 49' AS datetime)", "zeb.tsql_to_datetime('2 Jan 49')"},
        {"CAST('02-Jan-2020' AS datetime)", "zeb.tsql_to_datetime('02-Jan-2020')"},
        {"CAST('13:05:10.5' AS datetime)", "zeb.tsql_to_datetime('13:05:10.5')"},
        {"CAST('' AS datetime)", "zeb.tsql_to_datetime('')"},
        {"CAST('   ' AS datetime)", "zeb.tsql_to_datetime('   ')"},
        {"CAST('1/2/50 12:00 AM' AS datetime)", "zeb.tsql_to_datetime('1/2/50 12:00 AM')"},
        {"CAST('13/45/2020' AS datetime)", "zeb.tsql_to_datetime('13/45/2020')"},
        {"CAST('01/02/2020 25:00' AS datetime)", "zeb.tsql_to_datetime('01/02/2020 25:00')"},
        {"CAST('01/02/2020 10' AS datetime)", "zeb.tsql_to_datetime('01/02/2020 10')"},
        {"CAST('01/02/2020 10 pm' AS datetime)", "zeb.tsql_to_datetime('01/02/2020 10 pm')"},
        {"CAST('01/02/2020 13:00 PM' AS datetime)", "zeb.tsql_to_datetime('01/02/2020 13:00 PM')"},
        {"CAST('01/02/2020 10:20:30.9996' AS datetime)", "zeb.tsql_to_datetime('01/02/2020 10:20:30.9996')"},
        {"CAST('01/02/2020 10:20:30:0005' AS datetime)", "zeb.tsql_to_datetime('01/02/2020 10:20:30:0005')"},
        {"CAST('Peña' AS datetime)", "zeb.tsql_to_datetime('Peña')"},
        {"CAST(NULL AS datetime)", "zeb.tsql_to_datetime(NULL)"},
        // Day first: read from a column (the store converts a literal before it looks at the style).
        {"(SELECT CONVERT(datetime, x, 103) FROM (SELECT '31/12/2020' AS x) d)", "zeb.tsql_to_datetime('31/12/2020', 103)"},
        {"(SELECT CONVERT(datetime, x, 4) FROM (SELECT '31.12.20' AS x) d)", "zeb.tsql_to_datetime('31.12.20', 4)"},
        {"(SELECT CONVERT(datetime, x, 105) FROM (SELECT '31-12-2020 10:00' AS x) d)", "zeb.tsql_to_datetime('31-12-2020 10:00', 105)"},
        {"(SELECT CONVERT(datetime, x, 101) FROM (SELECT '31/12/2020' AS x) d)", "zeb.tsql_to_datetime('31/12/2020', 101)"},
        {"(SELECT CONVERT(datetime, x, 101) FROM (SELECT '12/31/2020' AS x) d)", "zeb.tsql_to_datetime('12/31/2020', 101)"},
        {"(SELECT CONVERT(datetime, x, 103) FROM (SELECT '12/01/2020' AS x) d)", "zeb.tsql_to_datetime('12/01/2020', 103)"},
        {"CONVERT(datetime, '31/12/2020')", "zeb.tsql_to_datetime('31/12/2020')"},
        {"CONVERT(smalldatetime, '01/02/2020 10:20:30')", "zeb.tsql_to_smalldatetime('01/02/2020 10:20:30')"},
        {"CONVERT(smalldatetime, '12/31/2020 23:59:45')", "zeb.tsql_to_smalldatetime('12/31/2020 23:59:45')"},
        {"ISDATE('02/29/2024')", "zeb.tsql_isdate('02/29/2024')"},
        {"ISDATE('02/30/2024')", "zeb.tsql_isdate('02/30/2024')"},
        {"ISDATE('')", "zeb.tsql_isdate('')"},
        {"ISDATE('  ')", "zeb.tsql_isdate('  ')"},
        {"ISDATE('01/01/1700')", "zeb.tsql_isdate('01/01/1700')"},
        {"ISDATE(NULL)", "zeb.tsql_isdate(NULL)"},
    });
    // Every style, morning and afternoon, one- and two-digit days and hours.
    const char *dates[] = {"'02/09/2024 08:05:09.007'", "'12/31/1999 23:59:59.997'", "'01/01/1753 12:00'"};
    // 40 styles across 3 dates make 120 cases.
    const int styles[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 24, 26, 100, 101, 102, 103, 104, 105,
                          106, 107, 108, 109, 110, 111, 112, 113, 114, 120, 121, 126, 130};
    // The expressions are stored as std::string because Case holds raw pointers. The vector must
    // be complete before any pointer is taken and must outlive compare, or the c_str pointers
    // would dangle.
    std::vector<std::pair<std::string, std::string>> exprs;
    for (const char *d : dates) {
        for (int s : styles) {
            // Each pair casts the same literal and then writes it in style s, with CONVERT on the
            // store and tsql_datetime_text on the server.
            exprs.emplace_back(QStringLiteral("CONVERT(varchar(40), CAST(%1 AS datetime), %2)").arg(QString::fromUtf8(d)).arg(s).toStdString(),
                               QStringLiteral("zeb.tsql_datetime_text(zeb.tsql_to_datetime(%1), %2)").arg(QString::fromUtf8(d)).arg(s).toStdString());
        }
    }
    std::vector<Case> styleCases;
    // The c_str pointers stay valid only because exprs is not changed after this loop.
    for (const auto &e : exprs) styleCases.push_back({e.first.c_str(), e.second.c_str()});
    compare(styleCases);
}

// The PostgreSQL side always converts each literal with tsql_to_datetime before calling the
// function, while the T-SQL side passes the string itself. The cases cover month-end and leap-day
// carries, fractional and overflowing amounts, the ends of the date range, NULLs, and unknown
// parts such as fortnight and bogus, where both sides must give the same outcome.
TEST_F(PgRuntime, DateArithmeticAndParts)
{
    compare({
        {"DATEADD(day, 1, '02/28/2024')", "zeb.tsql_dateadd('day', 1, zeb.tsql_to_datetime('02/28/2024'))"},
        {"DATEADD(month, 1, '01/31/2021')", "zeb.tsql_dateadd('month', 1, zeb.tsql_to_datetime('01/31/2021'))"},
        {"DATEADD(mm, 1, '01/31/2024 10:30')", "zeb.tsql_dateadd('mm', 1, zeb.tsql_to_datetime('01/31/2024 10:30'))"},
        {"DATEADD(year, 1, '02/29/2024')", "zeb.tsql_dateadd('year', 1, zeb.tsql_to_datetime('02/29/2024'))"},
        {"DATEADD(quarter, -1, '05/31/2024')", "zeb.tsql_dateadd('quarter', -1, zeb.tsql_to_datetime('05/31/2024'))"},
        {"DATEADD(day, -1, '03/01/2024')", "zeb.tsql_dateadd('day', -1, zeb.tsql_to_datetime('03/01/2024'))"},
        {"DATEADD(day, 1.9, '01/01/2020')", "zeb.tsql_dateadd('day', 1.9, zeb.tsql_to_datetime('01/01/2020'))"},
        {"DATEADD(week, 2, '12/25/2020')", "zeb.tsql_dateadd('week', 2, zeb.tsql_to_datetime('12/25/2020'))"},
        {"DATEADD(hour, 25, '12/31/2020 23:00')", "zeb.tsql_dateadd('hour', 25, zeb.tsql_to_datetime('12/31/2020 23:00'))"},
        {"DATEADD(minute, -90, '01/01/2021')", "zeb.tsql_dateadd('minute', -90, zeb.tsql_to_datetime('01/01/2021'))"},
        {"DATEADD(ms, 1500, '01/01/2021')", "zeb.tsql_dateadd('ms', 1500, zeb.tsql_to_datetime('01/01/2021'))"},
        {"DATEADD(year, 1, '12/31/9999')", "zeb.tsql_dateadd('year', 1, zeb.tsql_to_datetime('12/31/9999'))"},
        {"DATEADD(day, 1, '12/31/9999')", "zeb.tsql_dateadd('day', 1, zeb.tsql_to_datetime('12/31/9999'))"},
        {"DATEADD(day, -1, '01/01/1753')", "zeb.tsql_dateadd('day', -1, zeb.tsql_to_datetime('01/01/1753'))"},
        {"DATEADD(day, NULL, '01/01/2020')", "zeb.tsql_dateadd('day', NULL, zeb.tsql_to_datetime('01/01/2020'))"},
        {"DATEADD(fortnight, 1, '01/01/2020')", "zeb.tsql_dateadd('fortnight', 1, zeb.tsql_to_datetime('01/01/2020'))"},
        {"DATEADD(fortnight, 1, NULL)", "zeb.tsql_dateadd('fortnight', 1, NULL)"},
        {"CAST('02/28/2024' AS datetime) + 1.5", "zeb.tsql_addays(zeb.tsql_to_datetime('02/28/2024'), 1.5)"},
        {"CAST('03/01/2024' AS datetime) - CAST('02/28/2024 12:00' AS datetime)",
         "zeb.tsql_datesub(zeb.tsql_to_datetime('03/01/2024'), zeb.tsql_to_datetime('02/28/2024 12:00'))"},
        {"DATEDIFF(year, '12/31/2020', '01/01/2021')", "zeb.tsql_datediff('year', zeb.tsql_to_datetime('12/31/2020'), zeb.tsql_to_datetime('01/01/2021'))"},
        {"DATEDIFF(quarter, '03/31/2020', '04/01/2021')", "zeb.tsql_datediff('quarter', zeb.tsql_to_datetime('03/31/2020'), zeb.tsql_to_datetime('04/01/2021'))"},
        {"DATEDIFF(month, '01/31/2021', '02/01/2021')", "zeb.tsql_datediff('month', zeb.tsql_to_datetime('01/31/2021'), zeb.tsql_to_datetime('02/01/2021'))"},
        {"DATEDIFF(day, '01/01/2021 23:59', '01/02/2021 00:01')",
         "zeb.tsql_datediff('day', zeb.tsql_to_datetime('01/01/2021 23:59'), zeb.tsql_to_datetime('01/02/2021 00:01'))"},
        {"DATEDIFF(week, '01/09/2021', '01/10/2021')", "zeb.tsql_datediff('week', zeb.tsql_to_datetime('01/09/2021'), zeb.tsql_to_datetime('01/10/2021'))"},
        {"DATEDIFF(hour, '01/01/2021 10:59', '01/01/2021 08:01')",
         "zeb.tsql_datediff('hour', zeb.tsql_to_datetime('01/01/2021 10:59'), zeb.tsql_to_datetime('01/01/2021 08:01'))"},
        {"DATEDIFF(second, '01/01/2021', '01/01/2021 00:00:59.999')",
         "zeb.tsql_datediff('second', zeb.tsql_to_datetime('01/01/2021'), zeb.tsql_to_datetime('01/01/2021 00:00:59.999'))"},
        {"DATEDIFF(ms, '01/01/1753', '12/31/9999')", "zeb.tsql_datediff('ms', zeb.tsql_to_datetime('01/01/1753'), zeb.tsql_to_datetime('12/31/9999'))"},
        {"DATEDIFF(day, NULL, '12/31/9999')", "zeb.tsql_datediff('day', NULL, zeb.tsql_to_datetime('12/31/9999'))"},
        {"DATEPART(week, '01/01/2022')", "zeb.tsql_datepart('week', zeb.tsql_to_datetime('01/01/2022'))"},
        {"DATEPART(wk, '12/31/2024')", "zeb.tsql_datepart('wk', zeb.tsql_to_datetime('12/31/2024'))"},
        {"DATEPART(weekday, '02/29/2024')", "zeb.tsql_datepart('weekday', zeb.tsql_to_datetime('02/29/2024'))"},
        {"DATEPART(dayofyear, '12/31/2024')", "zeb.tsql_datepart('dayofyear', zeb.tsql_to_datetime('12/31/2024'))"},
        {"DATEPART(quarter, '08/15/2024')", "zeb.tsql_datepart('quarter', zeb.tsql_to_datetime('08/15/2024'))"},
        {"DATEPART(hh, '08/15/2024 13:14:15.678')", "zeb.tsql_datepart('hh', zeb.tsql_to_datetime('08/15/2024 13:14:15.678'))"},
        {"DATEPART(mi, '08/15/2024 13:14:15.678')", "zeb.tsql_datepart('mi', zeb.tsql_to_datetime('08/15/2024 13:14:15.678'))"},
        {"DATEPART(ss, '08/15/2024 13:14:15.678')", "zeb.tsql_datepart('ss', zeb.tsql_to_datetime('08/15/2024 13:14:15.678'))"},
        {"DATEPART(ms, '08/15/2024 13:14:15.678')", "zeb.tsql_datepart('ms', zeb.tsql_to_datetime('08/15/2024 13:14:15.678'))"},
        {"YEAR('12/31/2026') * 100 + MONTH('12/31/2026')",
         "zeb.tsql_datepart('year', zeb.tsql_to_datetime('12/31/2026')) * 100 + zeb.tsql_datepart('month', zeb.tsql_to_datetime('12/31/2026'))"},
        {"DAY('02/29/2024')", "zeb.tsql_datepart('day', zeb.tsql_to_datetime('02/29/2024'))"},
        {"DATENAME(month, '02/29/2024')", "zeb.tsql_datename('month', zeb.tsql_to_datetime('02/29/2024'))"},
        {"DATENAME(weekday, '02/29/2024')", "zeb.tsql_datename('weekday', zeb.tsql_to_datetime('02/29/2024'))"},
        {"DATENAME(year, '02/29/2024')", "zeb.tsql_datename('year', zeb.tsql_to_datetime('02/29/2024'))"},
        {"DATENAME(dayofyear, '02/29/2024')", "zeb.tsql_datename('dayofyear', zeb.tsql_to_datetime('02/29/2024'))"},
        {"DATENAME(bogus, '02/29/2024')", "zeb.tsql_datename('bogus', zeb.tsql_to_datetime('02/29/2024'))"},
        {"PATIENT_DATA.dbo.Compute_Age('02/29/2000', '02/28/2018')",
         "zeb.tsql_compute_age(zeb.tsql_to_datetime('02/29/2000'), zeb.tsql_to_datetime('02/28/2018'))"},
        {"PATIENT_DATA.dbo.Compute_Age('02/29/2000', '03/01/2018')",
         "zeb.tsql_compute_age(zeb.tsql_to_datetime('02/29/2000'), zeb.tsql_to_datetime('03/01/2018'))"},
        {"PATIENT_DATA.dbo.Compute_Age('12/31/1999 23:00', '12/31/2000')",
         "zeb.tsql_compute_age(zeb.tsql_to_datetime('12/31/1999 23:00'), zeb.tsql_to_datetime('12/31/2000'))"},
        {"PATIENT_DATA.dbo.Compute_Age(NULL, '12/31/2000')", "zeb.tsql_compute_age(NULL, zeb.tsql_to_datetime('12/31/2000'))"},
    });
}

// Text is converted into every integer size, bit, money, decimal and float, including empty,
// signed, out-of-range and malformed input, and numbers are written back as text. ISNUMERIC, ROUND
// with and without truncation, and / and % are also checked, including zero divisors and the
// overflow of the most negative integer divided by -1.
TEST_F(PgRuntime, NumbersReadWrittenAndRounded)
{
    compare({
        {"CAST(' 42 ' AS int)", "zeb.tsql_to_int(' 42 ')"},
        {"CAST('' AS int)", "zeb.tsql_to_int('')"},
        {"CAST('-2147483648' AS int)", "zeb.tsql_to_int('-2147483648')"},
        {"CAST('2147483648' AS int)", "zeb.tsql_to_int('2147483648')"},
        {"CAST('1.5' AS int)", "zeb.tsql_to_int('1.5')"},
        {"CAST('abc' AS int)", "zeb.tsql_to_int('abc')"},
        {"CAST('+' AS int)", "zeb.tsql_to_int('+')"},
        {"CAST('9223372036854775807' AS bigint)", "zeb.tsql_to_bigint('9223372036854775807')"},
        {"CAST('-9223372036854775808' AS bigint)", "zeb.tsql_to_bigint('-9223372036854775808')"},
        {"CAST('32768' AS smallint)", "zeb.tsql_to_smallint('32768')"},
        {"CAST('-1' AS tinyint)", "zeb.tsql_to_tinyint('-1')"},
        {"CAST('255' AS tinyint)", "zeb.tsql_to_tinyint('255')"},
        {"CAST(NULL AS int)", "zeb.tsql_to_int(NULL)"},
        {"CAST('TRUE' AS bit)", "zeb.tsql_to_bit('TRUE')"},
        {"CAST(' false ' AS bit)", "zeb.tsql_to_bit(' false ')"},
        {"CAST('0.0' AS bit)", "zeb.tsql_to_bit('0.0')"},
        {"CAST('2e3' AS bit)", "zeb.tsql_to_bit('2e3')"},
        {"CAST('yes' AS bit)", "zeb.tsql_to_bit('yes')"},
        {"CAST('1.23456789' AS money)", "zeb.tsql_to_money('1.23456789')"},
        {"CAST('1.00005' AS money)", "zeb.tsql_to_money('1.00005')"},
        {"CAST('-1.00005' AS money)", "zeb.tsql_to_money('-1.00005')"},
        {"CAST('2.00015' AS money)", "zeb.tsql_to_money('2.00015')"},
        {"CAST('$1,234.5' AS money)", "zeb.tsql_to_money('$1,234.5')"},
        {"CAST('-$5' AS money)", "zeb.tsql_to_money('-$5')"},
        {"CAST('' AS money)", "zeb.tsql_to_money('')"},
        {"CAST('1.2.3' AS money)", "zeb.tsql_to_money('1.2.3')"},
        {"CAST('1e3' AS money)", "zeb.tsql_to_money('1e3')"},
        {"CAST('922337203685478' AS money)", "zeb.tsql_to_money('922337203685478')"},
        {"CAST('2.675' AS numeric(10,2))", "zeb.tsql_to_decimal('2.675', 10, 2)"},
        {"CAST('-2.5' AS numeric(10,0))", "zeb.tsql_to_decimal('-2.5', 10, 0)"},
        {"CAST('123.45' AS numeric(4,2))", "zeb.tsql_to_decimal('123.45', 4, 2)"},
        {"CAST('99.995' AS numeric(4,2))", "zeb.tsql_to_decimal('99.995', 4, 2)"},
        {"CAST('' AS numeric(4,2))", "zeb.tsql_to_decimal('', 4, 2)"},
        {"CAST('1e2' AS decimal(9,2))", "zeb.tsql_to_decimal('1e2', 9, 2)"},
        {"CAST('.5' AS decimal(9,2))", "zeb.tsql_to_decimal('.5', 9, 2)"},
        {"CAST('1.5e3' AS float)", "zeb.tsql_to_float('1.5e3')"},
        {"CAST('' AS float)", "zeb.tsql_to_float('')"},
        {"CAST('1e999' AS float)", "zeb.tsql_to_float('1e999')"},
        {"CAST('1e-999' AS float)", "zeb.tsql_to_float('1e-999')"},
        {"CAST('0.1' AS float) + CAST('0.2' AS float)", "zeb.tsql_to_float('0.1') + zeb.tsql_to_float('0.2')"},
        {"CAST('3.14' AS real)", "zeb.tsql_to_real('3.14')"},
        {"CAST('x1' AS float)", "zeb.tsql_to_float('x1')"},
        {"CONVERT(varchar, 42)", "zeb.tsql_int_text(42)"},
        {"CONVERT(varchar, CAST(1234.5 AS money))", "zeb.tsql_money_text(1234.5)"},
        {"CONVERT(varchar, CAST(1234567.125 AS money), 1)", "zeb.tsql_money_text(1234567.125, 1)"},
        {"CONVERT(varchar, CAST(-1234.5678 AS money), 2)", "zeb.tsql_money_text(-1234.5678, 2)"},
        {"CONVERT(varchar, CAST(0.005 AS money))", "zeb.tsql_money_text(0.005)"},
        {"CONVERT(varchar, CAST(2.5 AS numeric(9,3)))", "zeb.tsql_decimal_text(2.5, 3)"},
        {"CONVERT(varchar, CAST(1234567 AS float))", "zeb.tsql_float_text(1234567)"},
        {"CONVERT(varchar, CAST(0.00001234 AS float))", "zeb.tsql_float_text(0.00001234)"},
        {"CONVERT(varchar, CAST(3.5 AS float))", "zeb.tsql_float_text(3.5)"},
        {"CONVERT(varchar, CAST(-123456.5 AS float))", "zeb.tsql_float_text(-123456.5)"},
        {"CONVERT(varchar, CAST(1 AS bit))", "zeb.tsql_bit_text(1::smallint)"},
        {"ISNUMERIC('12a')", "zeb.tsql_isnumeric('12a')"},
        {"ISNUMERIC(' 1500 ')", "zeb.tsql_isnumeric(' 1500 ')"},
        {"ISNUMERIC('-12.50')", "zeb.tsql_isnumeric('-12.50')"},
        {"ISNUMERIC('1234567890123456')", "zeb.tsql_isnumeric('1234567890123456')"},
        {"CAST(' 1500 ' AS money)", "zeb.tsql_to_money(' 1500 ')"},
        {"CAST('+0012.5' AS float)", "zeb.tsql_to_float('+0012.5')"},
        {"CAST('123456789012345.123456789012345' AS float)", "zeb.tsql_to_float('123456789012345.123456789012345')"},
        {"CAST('1234567890123456.5' AS float)", "zeb.tsql_to_float('1234567890123456.5')"},
        {"ISNUMERIC(' 1,234.5e3 ')", "zeb.tsql_isnumeric(' 1,234.5e3 ')"},
        {"ISNUMERIC('12,34')", "zeb.tsql_isnumeric('12,34')"},
        {"ISNUMERIC('.')", "zeb.tsql_isnumeric('.')"},
        {"ISNUMERIC('5.')", "zeb.tsql_isnumeric('5.')"},
        {"ISNUMERIC('-.5')", "zeb.tsql_isnumeric('-.5')"},
        {"ISNUMERIC('$5')", "zeb.tsql_isnumeric('$5')"},
        {"ISNUMERIC('1e999')", "zeb.tsql_isnumeric('1e999')"},
        {"ISNUMERIC('1e-999')", "zeb.tsql_isnumeric('1e-999')"},
        {"ISNUMERIC('')", "zeb.tsql_isnumeric('')"},
        {"ISNUMERIC(NULL)", "zeb.tsql_isnumeric(NULL)"},
        {"ROUND(2.345, 2)", "zeb.tsql_round(2.345, 2)"},
        {"ROUND(-2.345, 2)", "zeb.tsql_round(-2.345, 2)"},
        {"ROUND(2.675, 2, 1)", "zeb.tsql_round(2.675, 2, 1)"},
        {"ROUND(0.29, 2, 1)", "zeb.tsql_round(0.29, 2, 1)"},
        {"ROUND(1250, -2)", "zeb.tsql_round(1250, -2)"},
        {"ROUND(1234.5678, -2)", "zeb.tsql_round(1234.5678, -2)"},
        {"ROUND(1234, 1)", "zeb.tsql_round(1234, 1)"},
        {"ROUND(CAST(2.5 AS float), 0)", "zeb.tsql_round(2.5::double precision, 0)"},
        {"ROUND(CAST(1.00005 AS money), 4)", "zeb.tsql_round(1.00005::numeric(19,4), 4)"},
        {"ROUND(NULL, 2)", "zeb.tsql_round(NULL::numeric, 2)"},
        {"7 / 2", "zeb.tsql_div(7, 2)"},
        {"-7 / 2", "zeb.tsql_div(-7, 2)"},
        {"7 / 2.0", "zeb.tsql_div(7, 2.0)"},
        {"1 / 3.0", "zeb.tsql_div(1, 3.0)"},
        {"1 / 0", "zeb.tsql_div(1, 0)"},
        {"1.5 / 0", "zeb.tsql_div(1.5, 0)"},
        {"CAST(-9223372036854775808 AS bigint) / -1", "zeb.tsql_div((-9223372036854775808)::bigint, -1)"},
        {"-2147483648 / -1", "zeb.tsql_div(-2147483648, -1)"},
        {"NULL / 0", "zeb.tsql_div(NULL::integer, 0)"},
        {"7 % 3", "zeb.tsql_mod(7, 3)"},
        {"-7 % 3", "zeb.tsql_mod(-7, 3)"},
        {"7 % -1", "zeb.tsql_mod(7, -1)"},
        {"5 % 0", "zeb.tsql_mod(5, 0)"},
        {"7.5 % 2", "zeb.tsql_mod(7.5, 2)"},
        {"0.3 % 0.1", "zeb.tsql_mod(0.3, 0.1)"},
        {"CAST(-7.5 AS float) % 2", "zeb.tsql_mod(-7.5::double precision, 2)"},
    });
}

// The key is what an index is built on: the planner must use it for equality and for a
// pattern's range, and the rows found must be the embedded store's.
TEST_F(PgRuntime, AnIndexOnTheKeyServesEqualityAndLike)
{
    // 24 names covering accents, case variants, trailing spaces, ß against SS, brackets and a
    // leading underscore; they get ids 1 to 24.
    const char *names[] = {"PEÑA", "peña  ", "Peñafiel", "MUÑOZ", "Muñoz-Reyes", "MUNOZ", "DELA CRUZ", "O'BRIEN", "ÉCOLE", "ecole",
                           "STRASSE", "straße", "a", "B", "á", "Á", "z", "Ñ", "n", "o", "ab", "a b", "[x]", "_u"};
    // The embedded store's script uses GO separators and the three-part name ZEB..tbName.
    QString tsql = QStringLiteral("CREATE TABLE ZEB..tbName (ID int PRIMARY KEY, Name varchar(50))\nGO\n");
    // An expression index on the key under the "C" collation, plus 5000 filler rows with ids 1001
    // to 6000 so the planner has a reason to prefer the index; the named rows stay below id 1000.
    QString pg = QStringLiteral("CREATE TABLE tbname (id integer PRIMARY KEY, name varchar(50));"
                                "CREATE INDEX ixname ON tbname ((zeb.tsql_key(name) COLLATE \"C\"));"
                                "INSERT INTO tbname SELECT 1000 + k, 'FILLER' || k FROM generate_series(1, 5000) k;");
    int id = 0;
    for (const char *n : names) {
        // Single quotes are doubled for SQL literals, so O'BRIEN is written 'O''BRIEN'.
        const QString literal = QStringLiteral("'") + QString::fromUtf8(n).replace(QLatin1String("'"), QLatin1String("''")) + QStringLiteral("'");
        // id is incremented once here and reused on the next line, so the same name has the same
        // ID on both sides.
        tsql += QStringLiteral("INSERT INTO ZEB..tbName VALUES (%1, %2)\n").arg(++id).arg(literal);
        pg += QStringLiteral("INSERT INTO tbname VALUES (%1, %2);").arg(id).arg(literal);
    }
    store.script(tsql);
    // ANALYZE gathers statistics, so the planner's costs reflect the full table when EXPLAIN is
    // checked.
    session->run(pg + QStringLiteral("ANALYZE tbname;"));

    // The IDs in the store that match a WHERE clause, ordered by ID unless another order is given.
    auto embeddedIds = [&](const QString &where, const QString &order = QStringLiteral("ID")) {
        QStringList ids;
        db::Recordset rs = store.conn().open(QStringLiteral("SELECT ID FROM ZEB..tbName WHERE ") + where + QStringLiteral(" ORDER BY ") + order);
        for (; !rs.eof(); rs.moveNext()) ids << rs.field(0).text();
        return ids;
    };
    // $1 is bound to the value as a parameter, not spliced into the SQL text.
    const QString equal = QStringLiteral("zeb.tsql_key(name) COLLATE \"C\" = zeb.tsql_key($1)");
    // tsql_like_lo and tsql_like_hi bound a key range the index can serve, and tsql_like then
    // checks each row inside that range exactly, so the bounds only have to enclose every match.
    const QString range = QStringLiteral("zeb.tsql_key(name) COLLATE \"C\" >= zeb.tsql_like_lo($1) AND zeb.tsql_key(name) COLLATE \"C\" < zeb.tsql_like_hi($1)"
                                         " AND zeb.tsql_like(name, $1)");
    // Includes trailing spaces, an accented capital, and a value that no row has, which must give
    // an empty list on both sides.
    for (const char *v : {"peña", "PEÑA   ", "ÉCOLE", "straße", "Á", "nobody"}) {
        const QString value = QString::fromUtf8(v);
        const QString literal = QStringLiteral("'") + value + QStringLiteral("'");
        EXPECT_EQ(pgColumn(QStringLiteral("SELECT id FROM tbname WHERE ") + equal + QStringLiteral(" ORDER BY id"), {value}),
                  embeddedIds(QStringLiteral("Name = ") + literal))
            << v;
        // The plan text must name ixname, showing that the equality is served by the index.
        EXPECT_TRUE(pgColumn(QStringLiteral("EXPLAIN SELECT id FROM tbname WHERE ") + equal, {value}).join(QLatin1Char('\n')).contains(QLatin1String("ixname")))
            << v;
    }
    // Prefixes, a _ wildcard, the bracket escape [[], a pattern that is entirely literal, and %z,
    // which has no fixed prefix at all.
    for (const char *p : {"peñ%", "MU_OZ%", "mu%", "e%", "O'%", "str%", "a%", "[[]%", "_u", "%z"}) {
        const QString pattern = QString::fromUtf8(p);
        // A copy is made because replace works in place; the pattern itself stays unescaped for
        // the parameter.
        const QString literal = QStringLiteral("'") + QString(pattern).replace(QLatin1String("'"), QLatin1String("''")) + QStringLiteral("'");
        EXPECT_EQ(pgColumn(QStringLiteral("SELECT id FROM tbname WHERE ") + range + QStringLiteral(" ORDER BY id"), {pattern}),
                  embeddedIds(QStringLiteral("Name LIKE ") + literal))
            << p;
    }
    // A pattern with a fixed prefix must reach the index through the range.
    EXPECT_TRUE(pgColumn(QStringLiteral("EXPLAIN SELECT id FROM tbname WHERE ") + range, {QStringLiteral("peñ%")}).join(QLatin1Char('\n')).contains(QLatin1String("ixname")));
    // The whole table in the store's order, equal names by their ID.
    EXPECT_EQ(pgColumn(QStringLiteral("SELECT id FROM tbname WHERE id < 1000 ORDER BY zeb.tsql_key(name) COLLATE \"C\", id")),
              embeddedIds(QStringLiteral("1 = 1"), QStringLiteral("Name, ID")));
}

} // namespace
