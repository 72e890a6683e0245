/*
 * Provides the SQL functions and the TSQL collation that registerFunctions installs on an SQLite
 * connection. The functions map NULL inputs mostly to NULL and report failures through raise as a
 * 'ZEB:number:text' error, which decodeFunctionError parses back. Text functions take a byte path
 * for plain ASCII and a QString path otherwise. Date functions turn arguments into millisecond
 * counts through dateArg and write them back through resultDate, and the session functions read
 * the SessionState passed as registration user data. The trim, case, reverse and replace helpers
 * are also used by ScalarValues, whose read parses a narrow SELECT list into postfix ops and whose
 * run evaluates them against a frame of cells.
 */
#include "db/embedded/Functions.h"
#include "core/Numeric.h"
#include <QChar>
#include <QString>
#include <QUuid>
#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace db::embedded {

namespace {

// ---- text order

inline char32_t decode(const unsigned char *&p, const unsigned char *end)
{
    // Decodes one UTF-8 sequence and advances p past it. The lead byte fixes how many continuation
    // bytes follow: 0xC3 gives extra 1 and keeps its low five bits (3), and a following 0xA9 adds
    // six bits to make 0xE9. A stray continuation byte is taken as a one-byte value. A sequence
    // cut short by end or by a non-continuation byte returns the bits gathered so far.
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

// ASCII letters are folded by arithmetic and other code points by Qt's case folding, so both sides
// of a comparison in compareText fold the same way.
inline char32_t fold(char32_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// SQLite collation callback for TSQL. The user data pointer is unused, and the lengths are byte
// counts handed straight to compareText.
int collate(void *, int na, const void *a, int nb, const void *b)
{
    return compareText(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

// ---- errors

void raise(sqlite3_context *ctx, long number, const QString &text)
{
    // The error number goes ahead of the text so decodeFunctionError can recover both from the
    // message SQLite reports: number 8134 with its text becomes 'ZEB:8134:Divide by zero error
    // encountered.'
    const QByteArray msg = "ZEB:" + QByteArray::number(qlonglong(number)) + ":" + text.toUtf8();
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

QString textArg(sqlite3_value *v)
{
    // sqlite3_value_text is called before sqlite3_value_bytes so the byte count describes the
    // UTF-8 form just produced, as SQLite requires when a value is converted.
    const unsigned char *p = sqlite3_value_text(v);
    return QString::fromUtf8(reinterpret_cast<const char *>(p), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray is
    // freed on return.
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultCell(sqlite3_context *ctx, const Cell &c)
{
    // Maps each Cell kind to its SQLite result; text is copied because the Cell belongs to the
    // caller.
    switch (c.kind) {
    case Cell::Null: sqlite3_result_null(ctx); break;
    case Cell::Int: sqlite3_result_int64(ctx, c.i); break;
    case Cell::Real: sqlite3_result_double(ctx, c.d); break;
    case Cell::Text: sqlite3_result_text(ctx, c.s.data(), int(c.s.size()), SQLITE_TRANSIENT); break;
    }
}

bool anyNull(int argc, sqlite3_value **argv)
{
    // Only the first argc values are checked, so callers pass the count of data arguments and
    // leave trailing flag arguments out of the NULL test.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

bool dateArg(sqlite3_context *ctx, sqlite3_value *v, std::int64_t &ms)
{
    // Text must parse as ISO or through parseDateText, else 241 is raised; false tells the caller
    // to stop, since the result is already set.
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const std::string_view s(p, std::size_t(sqlite3_value_bytes(v)));
        if (msecsFromIso(s, ms) || parseDateText(s, ms)) return true;
        raise(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
        return false;
    }
    // Any non-text value is a day count from msecs1900(), fraction included, rounded to the
    // nearest millisecond: 1.5 lands 1.5 times kMsPerDay after that point, and -1 lands one day
    // before it.
    ms = msecs1900() + std::int64_t(std::llround(sqlite3_value_double(v) * kMsPerDay));
    return true;
}

void resultDate(sqlite3_context *ctx, std::int64_t ms)
{
    // A count outside inDateRange raises 517 and sets no text; otherwise the count is written as
    // ISO text.
    if (!inDateRange(ms)) {
        raise(ctx, 517, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
        return;
    }
    const std::string s = isoFromMsecs(ms);
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

SessionState *session(sqlite3_context *ctx)
{
    // Returns the SessionState pointer given to sqlite3_create_function_v2 in registerFunctions;
    // the functions that use it dereference it without a check.
    return static_cast<SessionState *>(sqlite3_user_data(ctx));
}

// ---- conversions and arithmetic

void fnCvt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Arguments are the value, the source and target type codes, a style number, and a flag
    // choosing an error (nonzero) or truncation when text does not fit. A failed convert passes
    // its own number and message on to raise.
    const Cell in = cellFromValue(argv[0]);
    const SqlType from = SqlType::fromCode(sqlite3_value_int64(argv[1]));
    const SqlType to = SqlType::fromCode(sqlite3_value_int64(argv[2]));
    const int style = sqlite3_value_int(argv[3]);
    const TextFit fit = sqlite3_value_int(argv[4]) ? TextFit::Error : TextFit::Truncate;
    Cell out;
    ConvertError err;
    if (!convert(in, from, to, style, out, err, fit)) {
        raise(ctx, err.number, err.message);
        return;
    }
    resultCell(ctx, out);
}

void fnDiv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Only the two operands are tested for NULL; the third argument is the integer-mode flag.
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool intMode = sqlite3_value_int(argv[2]) != 0;
    // The zero test reads the divisor as a double, so 0, 0.0 and anything else that reads as 0.0
    // raise 8134 in either mode.
    if (sqlite3_value_double(argv[1]) == 0.0) {
        raise(ctx, 8134, QStringLiteral("Divide by zero error encountered."));
        return;
    }
    if (intMode) {
        const std::int64_t b = sqlite3_value_int64(argv[1]);
        const std::int64_t a = sqlite3_value_int64(argv[0]);
        // INT64_MIN / -1 does not fit in 64 bits and is undefined in C++, so it is raised as an
        // overflow instead of being computed.
        if (b == -1 && a == INT64_MIN) {
            raise(ctx, 8115, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
            return;
        }
        // C++ integer division truncates toward zero: 7 / -2 gives -3.
        sqlite3_result_int64(ctx, a / b);
    } else {
        // Real division is used whenever the mode flag is 0, whatever the operands' storage types.
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) / sqlite3_value_double(argv[1]));
    }
}

void fnMod(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The same zero test as in fnDiv: anything that reads as 0.0 raises 8134.
    if (sqlite3_value_double(argv[1]) == 0.0) {
        raise(ctx, 8134, QStringLiteral("Divide by zero error encountered."));
        return;
    }
    // The integer remainder is used only when both values read as integers;
    // sqlite3_value_numeric_type may convert numeric-looking text in place.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_numeric_type(argv[1]) == SQLITE_INTEGER) {
        const std::int64_t b = sqlite3_value_int64(argv[1]);
        // Any integer modulo -1 is 0, and returning 0 directly avoids INT64_MIN % -1, which traps.
        // The sign follows the dividend: -7 % 3 is -1.
        sqlite3_result_int64(ctx, b == -1 ? 0 : sqlite3_value_int64(argv[0]) % b);
    } else {
        // fmod also keeps the dividend's sign: fmod(-7.5, 2) is -1.5.
        sqlite3_result_double(ctx, std::fmod(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1])));
    }
}

void fnPlus(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // If either operand is text, + is a concatenation, with the other operand read through its
    // text form: 'a' + 1 gives 'a1'. Two integers add as int64, and any other mix adds as doubles.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT || sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        std::string s(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), std::size_t(sqlite3_value_bytes(argv[0])));
        s.append(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])), std::size_t(sqlite3_value_bytes(argv[1])));
        sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
    } else if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) + sqlite3_value_int64(argv[1]));
    } else {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
    }
}

// ---- texts

// Texts of plain ASCII are handled as bytes; others go through QString, character by character.
bool isAscii(const unsigned char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] >= 0x80) return false;
    return true;
}

void resultBytes(sqlite3_context *ctx, const unsigned char *p, std::int64_t n)
{
    // Negative lengths are clamped to an empty result; SQLite copies the bytes.
    sqlite3_result_text(ctx, reinterpret_cast<const char *>(p), int(std::max<std::int64_t>(0, n)), SQLITE_TRANSIENT);
}

void fnLeftRight(sqlite3_context *ctx, int, sqlite3_value **argv, bool left)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // A negative length raises 536 naming the calling function; a NULL text or count has already
    // given NULL.
    const std::int64_t n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        raise(ctx, 536,
              QStringLiteral("Invalid length parameter passed to the %1 function.").arg(left ? QLatin1String("left") : QLatin1String("right")));
        return;
    }
    const unsigned char *p = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    // In ASCII one byte is one character, so the count is capped at the length and used as a byte
    // offset: RIGHT of 'hello' with 3 starts at byte 2 and gives 'llo'.
    if (isAscii(p, bytes)) {
        const std::int64_t k = std::min<std::int64_t>(n, bytes);
        resultBytes(ctx, left ? p : p + (bytes - k), k);
        return;
    }
    const QString s = textArg(argv[0]);
    // Other texts are cut in QString units, which are UTF-16 code units; on the right side a zero
    // count gives an empty text explicitly.
    resultText(ctx, left ? s.left(qsizetype(n)) : (n == 0 ? QString() : s.right(qsizetype(n))));
}
void fnLeft(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    fnLeftRight(ctx, argc, argv, true);
}
void fnRight(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    fnLeftRight(ctx, argc, argv, false);
}

void fnSubstring(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Start is 1-based and the third argument is a length; a negative length raises 537.
    const std::int64_t start = sqlite3_value_int64(argv[1]);
    const std::int64_t len = sqlite3_value_int64(argv[2]);
    if (len < 0) {
        raise(ctx, 537, QStringLiteral("Invalid length parameter passed to the substring function."));
        return;
    }
    // Characters before position 1 count against the length, as on the server.
    std::int64_t from = start - 1, count = len;
    // Trace: start -1 with length 4 gives from -2 and count 4; moving from to 0 cuts count to 2,
    // so the first two characters come back. Start 0 with length 3 likewise returns two
    // characters.
    if (from < 0) {
        count += from;
        from = 0;
    }
    const unsigned char *p = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    if (isAscii(p, bytes)) {
        // A count used up before position 1, or a start past the end, gives an empty text, not
        // NULL.
        if (count <= 0 || from >= bytes) {
            resultBytes(ctx, p, 0);
            return;
        }
        // The length is capped at what remains after from.
        resultBytes(ctx, p + from, std::min<std::int64_t>(count, bytes - from));
        return;
    }
    const QString s = textArg(argv[0]);
    // For non-ASCII text, positions and lengths count QString UTF-16 units.
    if (count <= 0 || from >= s.size()) {
        resultText(ctx, QString());
        return;
    }
    resultText(ctx, s.mid(qsizetype(from), qsizetype(count)));
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char *p = sqlite3_value_text(argv[0]);
    // Trailing blanks are dropped before counting and leading ones are kept: 'ab  ' has length 2,
    // '  ab' length 4.
    int bytes = sqlite3_value_bytes(argv[0]);
    while (bytes > 0 && p[bytes - 1] == ' ') --bytes;
    // The ASCII test runs over the trimmed bytes only. Otherwise the count is in UTF-16 units, so
    // a character outside the basic plane counts as 2.
    if (isAscii(p, bytes)) {
        sqlite3_result_int64(ctx, bytes);
        return;
    }
    sqlite3_result_int64(ctx, QString::fromUtf8(reinterpret_cast<const char *>(p), bytes).size());
}

// Which selects the operation as in the registration table: 0 ltrim, 1 rtrim, 2 upper, 3 lower, 4
// reverse, 5 trim. The trims return a view into the argument, copied out by SQLITE_TRANSIENT; the
// others build a new string through textFunction.
template <int Which>
void fnText1(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view in(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), std::size_t(sqlite3_value_bytes(argv[0])));
    if (Which == 0 || Which == 1 || Which == 5) {
        // left is false only for rtrim and right is false only for ltrim, so trim (5) strips both
        // ends.
        const std::string_view t = trimBlanks(in, Which != 1, Which != 0);
        sqlite3_result_text(ctx, t.data(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    const std::string out = textFunction(Which, in);
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

void fnReplace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    auto arg = [&](int i) { return std::string_view(reinterpret_cast<const char *>(sqlite3_value_text(argv[i])), std::size_t(sqlite3_value_bytes(argv[i]))); };
    // The text is read first: reading another argument as text never moves it.
    const std::string_view sv = arg(0), a = arg(1), b = arg(2);
    // replaceText matches case-insensitively and returns a new string.
    const std::string out = replaceText(sv, a, b);
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

void fnCharIndex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text to find comes first, then the text to search, then an optional 1-based start.
    const QString a = textArg(argv[0]), s = textArg(argv[1]);
    // The start is clamped to at least 1 and made 0-based; a NULL start reads as 0 and so begins
    // at the first character.
    qsizetype from = argc > 2 ? qsizetype(std::max<std::int64_t>(1, sqlite3_value_int64(argv[2]))) - 1 : 0;
    // An empty search text finds nothing and gives 0.
    if (a.isEmpty()) {
        sqlite3_result_int64(ctx, 0);
        return;
    }
    // indexOf gives -1 when nothing is found, so adding 1 turns a miss into 0 and a 0-based hit
    // into a 1-based position: 'b' in 'ABC' gives 2, since the match ignores case.
    sqlite3_result_int64(ctx, s.indexOf(a, from, Qt::CaseInsensitive) + 1);
}

void fnReplicate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t n = sqlite3_value_int64(argv[1]);
    // A negative count yields NULL, not an error.
    if (n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textArg(argv[0]);
    // Output is capped at 8000 UTF-16 units by repeating the whole text as often as fits. 'abc'
    // times 5000 would be 15000 units, so 8000 / 3 = 2666 copies (7998 units) are returned. An
    // empty text never takes this branch, because its product is 0.
    if (s.size() * n > 8000) {
        resultText(ctx, s.repeated(qsizetype(8000 / std::max<qsizetype>(1, s.size()))));
        return;
    }
    resultText(ctx, s.repeated(qsizetype(n)));
}

void fnChar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t n = sqlite3_value_int64(argv[0]);
    // The second argument chooses the allowed range: up to 255 when nonzero, up to 0xFFFF
    // otherwise. A number outside the range, or below 0, gives NULL.
    const bool singleByte = sqlite3_value_int(argv[1]) != 0;
    if (n < 0 || n > (singleByte ? 255 : 0xFFFF)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The number becomes a single UTF-16 code unit.
    resultText(ctx, QString(QChar(char16_t(n))));
}

void fnAscii(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textArg(argv[0]);
    // An empty text has no first character and gives NULL; otherwise the result is the code of its
    // first UTF-16 unit.
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, s[0].unicode());
}

void fnStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Defaults are a width of 10 and no decimals; decimals are clamped to 0..16.
    const int len = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    const int dec = argc > 2 ? std::clamp(sqlite3_value_int(argv[2]), 0, 16) : 0;
    std::string s = fixedDecimal(sqlite3_value_double(argv[0]), dec);
    // A number too wide for the field becomes a field of asterisks (empty when the width is
    // negative); a narrower one is padded with leading blanks. If fixedDecimal yields a
    // 4-character text for width 6, two blanks are prepended.
    if (int(s.size()) > len) s = std::string(std::size_t(std::max(0, len)), '*');
    else s.insert(0, std::size_t(len - int(s.size())), ' ');
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// ---- LIKE

struct LikePattern {
    // The pattern after case folding, built once per pattern by fnLike.
    QString folded;
    // The escape character, folded like the pattern; it is read only when hasEscape is set.
    QChar escape;
    bool hasEscape = false;
};

bool likeMatch(const QString &s, qsizetype si, const LikePattern &p, qsizetype pi)
{
    // Matches s from si against the pattern from pi and recurses only at %. The caller folds both
    // texts, so every comparison here is exact on UTF-16 units.
    const QString &pat = p.folded;
    while (pi < pat.size()) {
        const QChar c = pat[pi];
        // An escape followed by another pattern character matches that character literally,
        // wildcard or not. An escape as the last pattern character falls through and is compared
        // as itself.
        if (p.hasEscape && c == p.escape && pi + 1 < pat.size()) {
            if (si >= s.size() || s[si] != pat[pi + 1]) return false;
            ++si;
            pi += 2;
            continue;
        }
        // A run of % acts as one wildcard, and a trailing one matches the rest. Otherwise the
        // remaining pattern is tried at every text position from si to the end inclusive, so % can
        // also match nothing.
        if (c == QLatin1Char('%')) {
            while (pi < pat.size() && pat[pi] == QLatin1Char('%')) ++pi;
            if (pi == pat.size()) return true;
            for (qsizetype k = si; k <= s.size(); ++k)
                if (likeMatch(s, k, p, pi)) return true;
            return false;
        }
        // Every other pattern element needs one text character, so a used-up text fails here.
        if (si >= s.size()) return false;
        if (c == QLatin1Char('_')) {
            ++si;
            ++pi;
            continue;
        }
        // A bracket set needs a closing ] with at least one character between the brackets; '[]'
        // or an unclosed '[' is compared as a literal '['.
        if (c == QLatin1Char('[')) {
            const qsizetype close = pat.indexOf(QLatin1Char(']'), pi + 1);
            if (close > pi + 1) {
                qsizetype k = pi + 1;
                bool negate = false;
                // A leading ^ inverts the set.
                if (pat[k] == QLatin1Char('^')) {
                    negate = true;
                    ++k;
                }
                bool hit = false;
                for (; k < close; ++k) {
                    // Ranges such as a-z compare UTF-16 unit values inclusively; a '-' at either
                    // end of the set is an ordinary member.
                    if (k + 2 < close && pat[k + 1] == QLatin1Char('-')) {
                        if (s[si] >= pat[k] && s[si] <= pat[k + 2]) hit = true;
                        k += 2;
                    } else if (s[si] == pat[k]) {
                        hit = true;
                    }
                }
                // The set matches when there is a hit without ^, or no hit with ^; it consumes one
                // text character and continues after ].
                if (hit == negate) return false;
                ++si;
                pi = close + 1;
                continue;
            }
        }
        if (s[si] != c) return false;
        ++si;
        ++pi;
    }
    // Once the pattern is used up, it matches only if the text is used up too.
    return si == s.size();
}

// % and _ over ASCII texts, letter case folded.
bool likeAscii(const unsigned char *s, int ns, const unsigned char *p, int np)
{
    // starP remembers the last % seen and starS the text position that % was last tried from. A
    // mismatch restarts just after that % with the text one further on, so only the last % is
    // revisited.
    int si = 0, pi = 0, starP = -1, starS = 0;
    auto low = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    while (si < ns) {
        if (pi < np && (p[pi] == '_' || low(p[pi]) == low(s[si]))) {
            ++si;
            ++pi;
            continue;
        }
        if (pi < np && p[pi] == '%') {
            starP = pi++;
            starS = si;
            continue;
        }
        // Trace 'abc' against 'a%c': a matches, % records starP 1 and starS 1, and 'c' fails on
        // 'b'. The retry puts si at 2, and 'c' matches with the pattern used up.
        if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
            continue;
        }
        return false;
    }
    while (pi < np && p[pi] == '%') ++pi;
    return pi == np;
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The byte path takes only two-argument calls with ASCII on both sides and no '[' in the
    // pattern, because likeAscii handles neither escapes nor bracket sets.
    if (argc == 2) {
        const unsigned char *sv = sqlite3_value_text(argv[0]);
        const int ns = sqlite3_value_bytes(argv[0]);
        const unsigned char *pv = sqlite3_value_text(argv[1]);
        const int np = sqlite3_value_bytes(argv[1]);
        if (isAscii(sv, ns) && isAscii(pv, np) && !std::memchr(pv, '[', std::size_t(np))) {
            sqlite3_result_int(ctx, likeAscii(sv, ns, pv, np) ? 1 : 0);
            return;
        }
    }
    // SQLite keeps auxiliary data for argument 1 while that argument is the same constant across
    // rows, so the folded pattern is built once per pattern instead of once per row.
    auto *pat = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 1));
    if (!pat) {
        pat = new LikePattern;
        pat->folded = textArg(argv[1]).toCaseFolded();
        if (argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
            const QString e = textArg(argv[2]);
            if (!e.isEmpty()) {
                // Only the first character of the escape text is used. It is folded like the
                // pattern so it compares equal to folded pattern characters.
                pat->escape = e.toCaseFolded()[0];
                pat->hasEscape = true;
            }
        }
        // SQLite takes ownership and deletes the pattern through this destructor when it drops the
        // data.
        sqlite3_set_auxdata(ctx, 1, pat, [](void *p) { delete static_cast<LikePattern *>(p); });
        // SQLite may run the destructor at once when it cannot keep the data, so the pointer is
        // read back rather than reused; a null here means the pattern is gone.
        pat = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 1));
        if (!pat) { // the store declined to keep it
            LikePattern local;
            local.folded = textArg(argv[1]).toCaseFolded();
            // Matches with a pattern built for this call only.
            sqlite3_result_int(ctx, likeMatch(textArg(argv[0]).toCaseFolded(), 0, local, 0) ? 1 : 0);
            return;
        }
    }
    // The text is folded on every row, since only the pattern is cached.
    sqlite3_result_int(ctx, likeMatch(textArg(argv[0]).toCaseFolded(), 0, *pat, 0) ? 1 : 0);
}

std::string likePrefix(sqlite3_value *v)
{
    const std::string p(reinterpret_cast<const char *>(sqlite3_value_text(v)), std::size_t(sqlite3_value_bytes(v)));
    // Returns the pattern up to its first %, _ or [, or the whole pattern when it has none:
    // 'abc%d' gives 'abc'.
    return p.substr(0, p.find_first_of("%_["));
}

void fnLikeLo(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The literal prefix of the pattern serves as the lower bound of the texts it can match.
    const std::string s = likePrefix(argv[0]);
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

void fnLikeHi(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string s = likePrefix(argv[0]) + "\xF4\x8F\xBF\xBF"; // after every text that starts with the prefix
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// ---- dates

enum class Part { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond, Bad };

Part partOf(sqlite3_value *v)
{
    // The part name is matched exactly, case included: 'dd' and 'day' give Day, while 'DAY' gives
    // Bad. Note that 'y' means day of year here, not year.
    const std::string p(reinterpret_cast<const char *>(sqlite3_value_text(v)));
    static const struct {
        const char *n;
        Part p;
    } names[] = {
        {"year", Part::Year},      {"yy", Part::Year},       {"yyyy", Part::Year}, {"quarter", Part::Quarter}, {"qq", Part::Quarter},
        {"q", Part::Quarter},      {"month", Part::Month},   {"mm", Part::Month},  {"m", Part::Month},         {"dayofyear", Part::DayOfYear},
        {"dy", Part::DayOfYear},   {"y", Part::DayOfYear},   {"day", Part::Day},   {"dd", Part::Day},          {"d", Part::Day},
        {"week", Part::Week},      {"wk", Part::Week},       {"ww", Part::Week},   {"weekday", Part::Weekday}, {"dw", Part::Weekday},
        {"w", Part::Weekday},      {"hour", Part::Hour},     {"hh", Part::Hour},   {"minute", Part::Minute},   {"mi", Part::Minute},
        {"n", Part::Minute},       {"second", Part::Second}, {"ss", Part::Second}, {"s", Part::Second},        {"millisecond", Part::Millisecond},
        {"ms", Part::Millisecond},
    };
    for (const auto &n : names)
        if (p == n.n) return n.p;
    return Part::Bad;
}

void badPart(sqlite3_context *ctx, sqlite3_value *v)
{
    // Raises 155, quoting the part name as given.
    raise(ctx, 155, QStringLiteral("'%1' is not a recognized datepart option.").arg(textArg(v)));
}

std::int64_t dayNumber(std::int64_t ms)
{
    // Floor division, so instants before zero map to the earlier day: -1 ms is day -1, not day 0.
    return ms >= 0 ? ms / kMsPerDay : (ms - kMsPerDay + 1) / kMsPerDay;
}

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The part is checked before the NULL test, so a bad part raises 155 even when the other
    // arguments are NULL.
    const Part part = partOf(argv[0]);
    if (part == Part::Bad) {
        badPart(ctx, argv[0]);
        return;
    }
    if (anyNull(3, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t ms;
    if (!dateArg(ctx, argv[2], ms)) return;
    // The count is truncated toward zero: 2.9 adds 2 and -2.9 subtracts 2.
    const std::int64_t n = std::int64_t(std::trunc(sqlite3_value_double(argv[1])));
    switch (part) {
    case Part::Year:
    case Part::Quarter:
    case Part::Month: {
        int y, m, d, hh, mi, ss, mss;
        civilFromMsecs(ms, y, m, d, hh, mi, ss, mss);
        // Years and quarters are counted in months and added to the month index y*12 + (m-1).
        // Floor division turns the total back, so negative totals still give months 1 to 12.
        const std::int64_t months = part == Part::Year ? n * 12 : part == Part::Quarter ? n * 3 : n;
        std::int64_t total = std::int64_t(y) * 12 + (m - 1) + months;
        const std::int64_t ny = total >= 0 ? total / 12 : (total - 11) / 12;
        const int nm = int(total - ny * 12) + 1;
        // Years outside 1753..9999 raise 517 before a date is built.
        if (ny < 1753 || ny > 9999) {
            raise(ctx, 517, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
            return;
        }
        // The month's last day stands in for a day it does not have (Jan 31 + 1 month = Feb 28 or 29).
        static const int dm[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int last = dm[nm - 1];
        // February has 29 days in years divisible by 4, except centuries not divisible by 400:
        // 2024 and 2000 get 29, 1900 gets 28.
        if (nm == 2 && (ny % 4 == 0 && (ny % 100 != 0 || ny % 400 == 0))) last = 29;
        // The time of day carries over unchanged; resultDate still checks the range.
        resultDate(ctx, msecsFromCivil(int(ny), nm, std::min(d, last), hh, mi, ss, mss));
        return;
    }
    case Part::DayOfYear:
    case Part::Day:
    // Day, day of year and weekday all move by whole days.
    case Part::Weekday: resultDate(ctx, ms + n * kMsPerDay); return;
    case Part::Week: resultDate(ctx, ms + n * 7 * kMsPerDay); return;
    case Part::Hour: resultDate(ctx, ms + n * 3600000); return;
    case Part::Minute: resultDate(ctx, ms + n * 60000); return;
    case Part::Second: resultDate(ctx, ms + n * 1000); return;
    case Part::Millisecond: resultDate(ctx, ms + n); return;
    case Part::Bad: break;
    }
}

void fnAddDays(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t ms;
    if (!dateArg(ctx, argv[0], ms)) return;
    // A fractional day count is scaled and rounded to the nearest millisecond: 0.5 adds half of
    // kMsPerDay.
    resultDate(ctx, ms + std::int64_t(std::llround(sqlite3_value_double(argv[1]) * kMsPerDay)));
}

void fnDateSub(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t a, b;
    // If the first date fails, the second is not read; each failure has already set the error.
    if (!dateArg(ctx, argv[0], a) || !dateArg(ctx, argv[1], b)) return;
    // The difference a - b is placed after msecs1900() and written as a date text, so two equal
    // dates give the msecs1900 date itself.
    const std::string s = isoFromMsecs(msecs1900() + (a - b));
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const Part part = partOf(argv[0]);
    if (part == Part::Bad) {
        badPart(ctx, argv[0]);
        return;
    }
    if (anyNull(3, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t a, b;
    if (!dateArg(ctx, argv[1], a) || !dateArg(ctx, argv[2], b)) return;
    int ya, ma, da, ha, mia, sa, msa, yb, mb, db, hb, mib, sb, msb;
    civilFromMsecs(a, ya, ma, da, ha, mia, sa, msa);
    civilFromMsecs(b, yb, mb, db, hb, mib, sb, msb);
    // Boundaries crossed, not whole periods elapsed.
    std::int64_t r = 0;
    switch (part) {
    // Trace: 2023-12-31 to 2024-01-01 gives 1 year, 1 quarter and 1 month, though the dates are
    // one day apart.
    case Part::Year: r = yb - ya; break;
    // Quarters are indexed y*4 + (m-1)/3, so months 1 to 3 share a quarter.
    case Part::Quarter: r = (std::int64_t(yb) * 4 + (mb - 1) / 3) - (std::int64_t(ya) * 4 + (ma - 1) / 3); break;
    case Part::Month: r = (std::int64_t(yb) * 12 + mb) - (std::int64_t(ya) * 12 + ma); break;
    case Part::DayOfYear:
    case Part::Day:
    case Part::Weekday: r = dayNumber(b) - dayNumber(a); break;
    case Part::Week: {
        // Weeks start on Sunday; 0001-01-01 was a Monday.
        r = (dayNumber(b) + 1) / 7 - (dayNumber(a) + 1) / 7;
        break;
    }
    // Hour, minute and second counts subtract the truncated quotients of the two millisecond
    // values.
    case Part::Hour: r = b / 3600000 - a / 3600000; break;
    case Part::Minute: r = b / 60000 - a / 60000; break;
    case Part::Second: r = b / 1000 - a / 1000; break;
    case Part::Millisecond: r = b - a; break;
    case Part::Bad: break;
    }
    // The result must fit a 32-bit signed integer. With 3600000 ms per hour as used above, a
    // millisecond difference over about 596 hours (about 24.8 days) raises 535.
    if (r > 2147483647LL || r < -2147483648LL) {
        raise(ctx, 535,
              QStringLiteral(
                  "The datediff function resulted in an overflow. The number of dateparts separating two date/time instances is too large."));
        return;
    }
    sqlite3_result_int64(ctx, r);
}

int weekday(std::int64_t ms)
{
    // dayNumber 0 gives 2 (Monday) and dayNumber 6 gives 1 (Sunday).
    return int((dayNumber(ms) + 1) % 7) + 1;
} // Sunday = 1

void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const Part part = partOf(argv[0]);
    if (part == Part::Bad) {
        badPart(ctx, argv[0]);
        return;
    }
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t ms;
    if (!dateArg(ctx, argv[1], ms)) return;
    int y, m, d, hh, mi, ss, mss;
    civilFromMsecs(ms, y, m, d, hh, mi, ss, mss);
    std::int64_t r = 0;
    switch (part) {
    case Part::Year: r = y; break;
    case Part::Quarter: r = (m - 1) / 3 + 1; break;
    case Part::Month: r = m; break;
    // Day of year counts January 1 of the same year as 1.
    case Part::DayOfYear: r = dayNumber(ms) - dayNumber(msecsFromCivil(y, 1, 1)) + 1; break;
    case Part::Day: r = d; break;
    case Part::Week: {
        const std::int64_t jan1 = msecsFromCivil(y, 1, 1);
        // Weeks run Sunday to Saturday with January 1 in week 1; adding weekday(jan1)-1 makes each
        // Sunday start a new week. If January 1 is a Saturday (weekday 7), January 2 gives (1 + 6)
        // / 7 + 1 = 2.
        r = (dayNumber(ms) - dayNumber(jan1) + (weekday(jan1) - 1)) / 7 + 1;
        break;
    }
    case Part::Weekday: r = weekday(ms); break;
    case Part::Hour: r = hh; break;
    case Part::Minute: r = mi; break;
    case Part::Second: r = ss; break;
    case Part::Millisecond: r = mss; break;
    case Part::Bad: break;
    }
    sqlite3_result_int64(ctx, r);
}

void fnDateName(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const Part part = partOf(argv[0]);
    if (part == Part::Bad) {
        badPart(ctx, argv[0]);
        return;
    }
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t ms;
    if (!dateArg(ctx, argv[1], ms)) return;
    int y, m, d, hh, mi, ss, mss;
    civilFromMsecs(ms, y, m, d, hh, mi, ss, mss);
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    static const char *const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (part == Part::Month) {
        // The names are static literals, so SQLITE_STATIC lets SQLite use them without copying.
        sqlite3_result_text(ctx, months[m - 1], -1, SQLITE_STATIC);
        return;
    }
    if (part == Part::Weekday) {
        sqlite3_result_text(ctx, days[weekday(ms) - 1], -1, SQLITE_STATIC);
        return;
    }
    // Other parts are their numbers, as text.
    std::int64_t r = 0;
    switch (part) {
    case Part::Year: r = y; break;
    case Part::Quarter: r = (m - 1) / 3 + 1; break;
    case Part::Day: r = d; break;
    case Part::Hour: r = hh; break;
    case Part::Minute: r = mi; break;
    case Part::Second: r = ss; break;
    case Part::Millisecond: r = mss; break;
    // Day of year and week go to fnDatePart, which sets an integer result for them.
    default: fnDatePart(ctx, argc, argv); return;
    }
    const std::string s = std::to_string(r);
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The time comes from the session's clock, which is why tsql_getdate is registered as
    // non-deterministic; the result goes through the same range check as other dates.
    const QDateTime now = session(ctx)->clock();
    const QDate d = now.date();
    const QTime t = now.time();
    resultDate(ctx, msecsFromCivil(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()));
}

void fnComputeAge(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::int64_t b, a;
    // The birth date comes first, then the date the age is taken at.
    if (!dateArg(ctx, argv[0], b) || !dateArg(ctx, argv[1], a)) return;
    int yb, mb, db, yA, mA, dA, x;
    // x receives the unused time parts.
    civilFromMsecs(b, yb, mb, db, x, x, x, x);
    civilFromMsecs(a, yA, mA, dA, x, x, x, x);
    int age = yA - yb;
    // The age is one year less until the birthday is reached: for a birth on 2000-06-15, the age
    // is 23 on 2024-06-14 and 24 on 2024-06-15.
    if (mA < mb || (mA == mb && dA < db)) --age;
    sqlite3_result_int64(ctx, age);
}

void fnIsDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL gives 0 rather than NULL, and so does an empty text below.
    if (anyNull(1, argv)) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const std::string s(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), std::size_t(sqlite3_value_bytes(argv[0])));
    std::int64_t ms;
    // A date must both parse and fall inside inDateRange.
    const bool ok = !s.empty() && (msecsFromIso(s, ms) || parseDateText(s, ms)) && inDateRange(ms);
    sqlite3_result_int(ctx, ok ? 1 : 0);
}

void fnIsNumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL gives 0; any other value is passed to core::isNumeric in its text form.
    if (anyNull(1, argv)) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int(ctx, core::isNumeric(textArg(argv[0])) ? 1 : 0);
}

// ---- numbers

void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Arguments are the value, the number of decimals (negative rounds left of the point) and an
    // optional truncate flag.
    const int n = sqlite3_value_int(argv[1]);
    const bool truncate = argc > 2 && sqlite3_value_int(argv[2]) != 0;
    // An integer needs no rounding at zero or more decimals and is returned as is.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && n >= 0) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    const double v = sqlite3_value_double(argv[0]);
    double r;
    if (truncate) {
        // Truncation handles negative n as well: for 1299 with n -2, f is 0.01, 12.99 truncates to
        // 12, and 12 / 0.01 gives 1200.
        const double f = std::pow(10.0, n);
        r = std::trunc(v * f) / f;
    } else if (n >= 0) {
        // Decimals beyond 15 are capped.
        r = roundHalfAway(v, std::min(n, 15));
    } else {
        const double f = std::pow(10.0, -n);
        // Negative n rounds in units of 10^-n: divide, round to a whole number, then multiply
        // back.
        r = roundHalfAway(v / f, 0) * f;
    }
    // An integer input keeps an integer result.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) sqlite3_result_int64(ctx, std::int64_t(r));
    else sqlite3_result_double(ctx, r);
}

template <int Which>
void fnNum1(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Which is 0 for floor, 1 for ceiling, 2 for sign. An integer is its own floor and ceiling, so
    // only sign changes it.
    if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_value_int64(argv[0]);
        sqlite3_result_int64(ctx, Which == 2 ? (v > 0) - (v < 0) : v);
        return;
    }
    const double v = sqlite3_value_double(argv[0]);
    // Reals keep real results, sign included (-1.0, 0.0 or 1.0).
    sqlite3_result_double(ctx, Which == 0 ? std::floor(v) : Which == 1 ? std::ceil(v) : double((v > 0) - (v < 0)));
}

void fnMath(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Here every argument, the function name included, is tested for NULL.
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string f(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const double a = argc > 1 ? sqlite3_value_double(argv[1]) : 0, b = argc > 2 ? sqlite3_value_double(argv[2]) : 0;
    double r = 0;
    // Any name other than power, sqrt or exp computes the natural log.
    if (f == "power") r = std::pow(a, b);
    else if (f == "sqrt") r = std::sqrt(a);
    else if (f == "exp") r = std::exp(a);
    else r = std::log(a);
    // NaN or infinity raises 3623: sqrt(-1), log(0) and overflowing powers all land here.
    if (!std::isfinite(r)) {
        raise(ctx, 3623, QStringLiteral("An invalid floating point operation occurred."));
        return;
    }
    sqlite3_result_double(ctx, r);
}

void fnSession(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    SessionState *s = session(ctx);
    // Selector 0 gives the row count, 1 the identity (NULL while it is zero) and 2 the transaction
    // count; any other selector gives 0.
    switch (sqlite3_value_int(argv[0])) {
    case 0: sqlite3_result_int64(ctx, s->rowcount); break;
    case 1:
        if (s->identity) sqlite3_result_int64(ctx, s->identity);
        else sqlite3_result_null(ctx);
        break;
    case 2: sqlite3_result_int64(ctx, s->trancount); break;
    default: sqlite3_result_int64(ctx, 0); break;
    }
}

void fnNewId(sqlite3_context *ctx, int, sqlite3_value **)
{
    // A new random UUID, as uppercase text without braces.
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

} // namespace

int compareText(const char *a, int na, const char *b, int nb)
{
    auto *pa = reinterpret_cast<const unsigned char *>(a);
    auto *pb = reinterpret_cast<const unsigned char *>(b);
    // Trailing blanks are dropped from both sides first, so 'a' and 'a  ' compare equal.
    const unsigned char *ea = pa + na, *eb = pb + nb;
    while (ea > pa && ea[-1] == ' ') --ea;
    while (eb > pb && eb[-1] == ' ') --eb;
    while (pa < ea && pb < eb) {
        // Two ASCII bytes compare after A-Z are lowered.
        if (*pa < 0x80 && *pb < 0x80) {
            unsigned char ca = *pa++, cb = *pb++;
            if (ca >= 'A' && ca <= 'Z') ca += 32;
            if (cb >= 'A' && cb <= 'Z') cb += 32;
            if (ca != cb) return ca < cb ? -1 : 1;
            continue;
        }
        // When either side is non-ASCII, both sides decode one code point and compare after
        // folding, so code point order decides.
        const char32_t ca = fold(decode(pa, ea)), cb = fold(decode(pb, eb));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the longer one sorts after: 'ab' comes before 'abc'.
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return 0;
}

bool decodeFunctionError(const char *message, long &number, QString &text)
{
    // Only messages made by raise are recognised: 'ZEB:', then a decimal number, then ':'.
    if (!message || std::strncmp(message, "ZEB:", 4) != 0) return false;
    char *end = nullptr;
    number = std::strtol(message + 4, &end, 10);
    // The number must be followed by ':'; the text after it is read as UTF-8.
    if (!end || *end != ':') return false;
    text = QString::fromUtf8(end + 1);
    return true;
}

Cell cellFromValue(sqlite3_value *v)
{
    // BLOB values fall to the default branch and are read through their text form.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Cell::integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return Cell::real(sqlite3_value_double(v));
    case SQLITE_NULL: return Cell::null();
    default: {
        const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return Cell::text(std::string(p, std::size_t(sqlite3_value_bytes(v))));
    }
    }
}

void registerFunctions(sqlite3 *db, SessionState *s)
{
    // SQLITE_DETERMINISTIC lets SQLite treat equal arguments as giving equal results, so it may
    // factor calls out and allow them in indexes; getdate, session and newid leave the flag off.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct F {
        const char *name;
        int n;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
        bool deterministic;
    };
    // A name with more than one argument count is registered once per count, and SQLite picks the
    // entry by the number of arguments at the call.
    const F fns[] = {
        {"tsql_cvt", 5, fnCvt, true},
        {"tsql_div", 3, fnDiv, true},
        {"tsql_mod", 2, fnMod, true},
        {"tsql_plus", 2, fnPlus, true},
        {"tsql_left", 2, fnLeft, true},
        {"tsql_right", 2, fnRight, true},
        {"tsql_substring", 3, fnSubstring, true},
        {"tsql_len", 1, fnLen, true},
        {"tsql_ltrim", 1, fnText1<0>, true},
        {"tsql_rtrim", 1, fnText1<1>, true},
        {"tsql_upper", 1, fnText1<2>, true},
        {"tsql_lower", 1, fnText1<3>, true},
        {"tsql_reverse", 1, fnText1<4>, true},
        {"tsql_trim", 1, fnText1<5>, true},
        {"tsql_replace", 3, fnReplace, true},
        {"tsql_charindex", 2, fnCharIndex, true},
        {"tsql_charindex", 3, fnCharIndex, true},
        {"tsql_replicate", 2, fnReplicate, true},
        {"tsql_char", 2, fnChar, true},
        {"tsql_ascii", 1, fnAscii, true},
        {"tsql_str", 1, fnStr, true},
        {"tsql_str", 2, fnStr, true},
        {"tsql_str", 3, fnStr, true},
        {"tsql_like", 2, fnLike, true},
        {"tsql_like", 3, fnLike, true},
        {"tsql_like_lo", 1, fnLikeLo, true},
        {"tsql_like_hi", 1, fnLikeHi, true},
        {"tsql_dateadd", 3, fnDateAdd, true},
        {"tsql_addays", 2, fnAddDays, true},
        {"tsql_datesub", 2, fnDateSub, true},
        {"tsql_datediff", 3, fnDateDiff, true},
        {"tsql_datepart", 2, fnDatePart, true},
        {"tsql_datename", 2, fnDateName, true},
        {"tsql_compute_age", 2, fnComputeAge, true},
        {"tsql_isdate", 1, fnIsDate, true},
        {"tsql_isnumeric", 1, fnIsNumeric, true},
        {"tsql_round", 2, fnRound, true},
        {"tsql_round", 3, fnRound, true},
        {"tsql_floor", 1, fnNum1<0>, true},
        {"tsql_ceiling", 1, fnNum1<1>, true},
        {"tsql_sign", 1, fnNum1<2>, true},
        {"tsql_math", 2, fnMath, true},
        {"tsql_math", 3, fnMath, true},
        {"tsql_getdate", 0, fnGetDate, false},
        {"tsql_session", 1, fnSession, false},
        {"tsql_newid", 0, fnNewId, false},
    };
    // Every function gets s as user data, which session() reads back.
    for (const F &f : fns) sqlite3_create_function_v2(db, f.name, f.n, f.deterministic ? det : SQLITE_UTF8, s, f.fn, nullptr, nullptr, nullptr);
    // The collation gets no user data, since compareText needs none.
    sqlite3_create_collation_v2(db, "TSQL", SQLITE_UTF8, nullptr, collate, nullptr);
}

// ---- text functions shared with the server's own evaluation

std::string_view trimBlanks(std::string_view s, bool left, bool right)
{
    // Trimming blanks never cuts a character in two, whatever the text holds.
    std::size_t a = 0, b = s.size();
    // Only the space character counts as a blank; tabs and newlines stay.
    if (left)
        while (a < b && s[a] == ' ') ++a;
    if (right)
        while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

std::string textFunction(int which, std::string_view in)
{
    // Codes 0, 1 and 5 are the trims, with the same sides as in fnText1.
    if (which == 0 || which == 1 || which == 5) return std::string(trimBlanks(in, which != 1, which != 0));
    const auto *p = reinterpret_cast<const unsigned char *>(in.data());
    // ASCII upper and lower work byte by byte with the C library's toupper and tolower.
    if ((which == 2 || which == 3) && isAscii(p, int(in.size()))) {
        std::string out(in);
        for (char &c : out) c = which == 2 ? char(std::toupper(static_cast<unsigned char>(c))) : char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
    QString s = QString::fromUtf8(in.data(), qsizetype(in.size()));
    switch (which) {
    case 2: s = s.toUpper(); break;
    case 3: s = s.toLower(); break;
    // Reverse works on the UTF-16 units of the QString.
    case 4: std::reverse(s.begin(), s.end()); break;
    default: break;
    }
    // Any other code returns the text after a round trip through QString.
    return s.toStdString();
}

std::string replaceText(std::string_view sv, std::string_view a, std::string_view b)
{
    const auto *sp = reinterpret_cast<const unsigned char *>(sv.data());
    const auto *ap = reinterpret_cast<const unsigned char *>(a.data());
    const auto *bp = reinterpret_cast<const unsigned char *>(b.data());
    const int sn = int(sv.size()), an = int(a.size()), bn = int(b.size());
    // Plain ASCII (the usual case) is replaced byte by byte, letter case aside.
    if (isAscii(sp, sn) && isAscii(ap, an) && isAscii(bp, bn)) {
        // An empty search text leaves the input as is.
        if (an == 0) return std::string(sv);
        std::string out;
        out.reserve(std::size_t(sn));
        int i = 0;
        // Scans left to right and replaces non-overlapping matches: replacing 'aa' in 'aAa' with
        // 'x' matches at 0, and the last 'a' is too short to match, giving 'xa'.
        while (i < sn) {
            bool match = i + an <= sn;
            for (int k = 0; match && k < an; ++k) match = std::tolower(sp[i + k]) == std::tolower(ap[k]);
            if (match) {
                out.append(b);
                i += an;
            } else {
                out += char(sp[i++]);
            }
        }
        return out;
    }
    QString s = QString::fromUtf8(sv.data(), qsizetype(sv.size()));
    const QString from = QString::fromUtf8(a.data(), qsizetype(a.size()));
    if (from.isEmpty()) return std::string(sv);
    // Other texts are replaced by QString, which also ignores case.
    s.replace(from, QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive);
    return s.toStdString();
}

// ---- values worked out without the store

bool ScalarValues::expr(std::string_view sql, std::size_t &i)
{
    // Parses one expression starting at i and appends it to m_ops in postfix order: arguments
    // first, then the call that uses them. On success i points just past the expression; on false,
    // read gives up on the whole text.
    auto skipBlanks = [&] {
        while (i < sql.size() && sql[i] == ' ') ++i;
    };
    skipBlanks();
    if (i >= sql.size()) return false;
    const char c = sql[i];
    // A parameter ?N with 1 to 6 digits and N at least 1 becomes slot N-1, so '?3' reads frame[2].
    if (c == '?') {
        std::size_t j = i + 1;
        int n = 0;
        while (j < sql.size() && j - i <= 6 && std::isdigit(static_cast<unsigned char>(sql[j]))) n = n * 10 + (sql[j++] - '0');
        if (j == i + 1 || n < 1) return false;
        Op op;
        op.kind = Op::Slot;
        op.slot = n - 1;
        m_ops.push_back(std::move(op));
        i = j;
        return true;
    }
    // A quoted text becomes a constant, with '' standing for one quote; a text with no closing
    // quote fails.
    if (c == '\'') {
        std::string text;
        std::size_t j = i + 1;
        for (;;) {
            if (j >= sql.size()) return false;
            if (sql[j] == '\'') {
                if (j + 1 < sql.size() && sql[j + 1] == '\'') {
                    text += '\'';
                    j += 2;
                    continue;
                }
                break;
            }
            text += sql[j++];
        }
        Op op;
        op.value = Cell::text(std::move(text));
        m_ops.push_back(std::move(op));
        i = j + 1;
        return true;
    }
    // NULL counts only as a whole word ended by the end of the text, a comma, a ')' or a blank; it
    // is pushed as a default Op.
    if (sql.substr(i, 4) == "NULL" && (i + 4 == sql.size() || sql[i + 4] == ',' || sql[i + 4] == ')' || sql[i + 4] == ' ')) {
        m_ops.push_back(Op{});
        i += 4;
        return true;
    }
    static const struct {
        std::string_view name;
        int fn, args;
    } known[] = {{"tsql_ltrim", 0, 1},   {"tsql_rtrim", 1, 1},   {"tsql_upper", 2, 1}, {"tsql_lower", 3, 1},
                 {"tsql_reverse", 4, 1}, {"tsql_trim", 5, 1},    {"tsql_replace", 6, 3}, {"ifnull", 7, 2}};
    std::size_t j = i;
    while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
    const std::string_view name = sql.substr(i, j - i);
    for (const auto &k : known) {
        // The name must be followed at once by '(', with no blank between them.
        if (k.name != name || j >= sql.size() || sql[j] != '(') continue;
        i = j + 1;
        // Arguments are parsed recursively; a missing comma or ')' fails the whole expression.
        for (int a = 0; a < k.args; ++a) {
            if (a > 0) {
                skipBlanks();
                if (i >= sql.size() || sql[i] != ',') return false;
                ++i;
            }
            if (!expr(sql, i)) return false;
        }
        skipBlanks();
        if (i >= sql.size() || sql[i] != ')') return false;
        ++i;
        Op op;
        op.kind = Op::Call;
        op.fn = k.fn;
        // The call is pushed after its arguments, so run finds them on top of the stack:
        // 'tsql_upper(?1)' becomes a slot 0 op followed by a call with code 2.
        m_ops.push_back(std::move(op));
        return true;
    }
    return false;
}

bool ScalarValues::read(std::string_view sql)
{
    // Each read starts from empty ops and a zero count.
    m_ops.clear();
    m_count = 0;
    constexpr std::string_view head = "SELECT ";
    // Only text that starts with 'SELECT' and one blank is taken; anything else returns false.
    if (sql.substr(0, head.size()) != head) return false;
    std::size_t i = head.size();
    for (;;) {
        if (!expr(sql, i)) return false;
        // m_count counts top-level expressions, and run checks it against the final stack.
        ++m_count;
        while (i < sql.size() && sql[i] == ' ') ++i;
        if (i == sql.size()) return true;
        // Expressions are separated by commas, and blanks before the end are allowed.
        if (sql[i] != ',') return false;
        ++i;
    }
}

bool ScalarValues::run(const std::vector<Cell> &frame, std::vector<Cell> &out) const
{
    // A few values deep at most: the stack stays small.
    std::vector<Cell> stack;
    stack.reserve(8);
    for (const Op &op : m_ops) {
        switch (op.kind) {
        // A slot beyond the frame reads as NULL.
        case Op::Slot: stack.push_back(op.slot < int(frame.size()) ? frame[std::size_t(op.slot)] : Cell::null()); break;
        case Op::Const: stack.push_back(op.value); break;
        case Op::Call: {
            if (op.fn == 7) { // ifnull: the first that is not NULL, as it is
                // The second argument is popped; the first stays, and is replaced only if it is
                // NULL.
                Cell b = std::move(stack.back());
                stack.pop_back();
                if (stack.back().isNull()) stack.back() = std::move(b);
                break;
            }
            // Replace takes three arguments and every other call one.
            const std::size_t n = op.fn == 6 ? 3 : 1;
            const std::size_t base = stack.size() - n;
            bool null = false;
            // A NULL argument makes the result NULL; a non-NULL argument that is not text stops
            // the run with false.
            for (std::size_t k = base; k < stack.size(); ++k) {
                if (stack[k].isNull()) null = true;
                else if (stack[k].kind != Cell::Text) return false;
            }
            Cell r = Cell::null();
            if (!null) {
                if (op.fn == 6) r = Cell::text(replaceText(stack[base].s, stack[base + 1].s, stack[base + 2].s));
                else if (op.fn == 0 || op.fn == 1 || op.fn == 5) {
                    // Trimmed where it stands.
                    std::string &t = stack[base].s;
                    const std::string_view v = trimBlanks(t, op.fn != 1, op.fn != 0);
                    // Trace for '  ab ' under ltrim: the view starts at offset 2 with length 3,
                    // erase(5) removes nothing, and erase(0, 2) leaves 'ab '. The tail is erased
                    // first so that from still points at the same bytes when the head is removed.
                    const std::size_t from = std::size_t(v.data() - t.data()), len = v.size();
                    t.erase(from + len);
                    t.erase(0, from);
                    r = std::move(stack[base]);
                } else r = Cell::text(textFunction(op.fn, stack[base].s));
            }
            // The arguments are dropped and the result takes their place.
            stack.resize(base);
            stack.push_back(std::move(r));
            break;
        }
        }
    }
    // Each top-level expression leaves one value, so a full run ends with m_count cells, returned
    // in select-list order.
    if (stack.size() != m_count) return false;
    out = std::move(stack);
    return true;
}

} // namespace db::embedded
