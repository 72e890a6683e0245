/*
 * Splits the server's SQL command text into tokens and, in a second scan that builds no tokens,
 * finds the same literals and rewrites the text into a shape. tokenize walks the text once,
 * skipping blanks and comments while counting lines, and emits names, quoted names, strings,
 * numbers, variables and operators, followed by one End token. Strings and numbers get a running
 * literal index. scanLiterals applies the same recognition rules with ASCII shortcuts. It copies
 * everything between literals into the shape, writes a mark for each literal's kind and
 * type-deciding size, and collects the literal values in order.
 */
#include "db/embedded/Lexer.h"
#include <cstring>
#include "db/DbError.h"

namespace db::embedded {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$') || c == QLatin1Char('@');
}

[[noreturn]] void syntax(long number, const QString &msg)
{
    throw DbError(number, msg);
}

} // namespace

// Returns the tokens in text order, always closed by one End token whose pos is the text length.
// Throws DbError 113 for an unclosed block comment, 105 for an unclosed quote or bracket, and 102
// for a stray character or a bare "@" or "@@".
std::vector<Token> tokenize(const QString &text)
{
    std::vector<Token> out;
    const int n = int(text.size());
    int i = 0;
    int line = 1;
    int lits = 0;
    // Lookahead past the end yields a null QChar, which matches none of the characters tested, so
    // the branches below need no bounds checks.
    auto at = [&](int k) { return k < n ? text[k] : QChar(); };

    while (i < n) {
        const QChar c = text[i];
        // Newlines are tested before isSpace so that every one of them advances the 1-based line
        // number kept in each token.
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A line comment stops at its newline without consuming it, so the newline branch still
        // counts that line.
        if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            while (i < n && text[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (text[i] == QLatin1Char('\n')) ++line;
                if (text[i] == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                    continue;
                }
                if (text[i] == QLatin1Char('*') && at(i + 1) == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                    continue;
                }
                ++i;
            }
            if (depth > 0) syntax(113, QStringLiteral("Missing end comment mark '*/'."));
            continue;
        }

        Token t;
        t.pos = i;
        t.line = line;

        // N is a prefix only when the quote follows at once; "N 'x'" gives the name N and then a
        // plain string.
        const bool national = (c == QLatin1Char('N') || c == QLatin1Char('n')) && at(i + 1) == QLatin1Char('\'');
        if (c == QLatin1Char('\'') || national) {
            if (national) ++i;
            ++i;
            QString value;
            bool closed = false;
            while (i < n) {
                const QChar d = text[i];
                // A doubled quote stands for one quote, so 'it''s' yields the value it's, and
                // scanning goes on past both quotes.
                if (d == QLatin1Char('\'')) {
                    if (at(i + 1) == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // Strings may span lines, and those newlines still count toward the line of later
                // tokens.
                if (d == QLatin1Char('\n')) ++line;
                value += d;
                ++i;
            }
            // The message quotes at most the first 60 characters of what was read before the text
            // ran out.
            if (!closed) syntax(105, QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(value.left(60)));
            t.kind = Tok::String;
            t.text = value;
            t.national = national;
            // Strings and numbers share one counter in text order; scanLiterals produces its texts
            // in this same order.
            t.lit = lits++;
            out.push_back(std::move(t));
            continue;
        }
        // Both [name] and "name" become quoted identifiers; a doubled closing character stands for
        // itself, so [a]]b] gives a]b.
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            ++i;
            QString value;
            bool closed = false;
            while (i < n) {
                if (text[i] == close) {
                    if (at(i + 1) == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed) syntax(105, QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(value.left(60)));
            t.kind = Tok::Ident;
            t.text = value;
            t.quoted = true;
            out.push_back(std::move(t));
            continue;
        }
        // A variable is "@" or "@@" followed by name characters; the token keeps its @ signs, so
        // @@ROWCOUNT stays as written.
        if (c == QLatin1Char('@')) {
            int j = i + 1;
            if (at(j) == QLatin1Char('@')) ++j;
            while (j < n && isIdentPart(text[j])) ++j;
            t.kind = Tok::Variable;
            t.text = text.mid(i, j - i);
            // A lone "@", or "@@" with nothing after it, has no name and is refused.
            if (t.text.size() < 2 || t.text == QLatin1String("@@")) syntax(102, QStringLiteral("Incorrect syntax near '@'."));
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        // A number is digits, then an optional point and fraction; ".5" and "5." are both numbers.
        // The number token never includes a sign.
        if (c.isDigit() || (c == QLatin1Char('.') && at(i + 1).isDigit())) {
            int j = i;
            while (j < n && text[j].isDigit()) ++j;
            if (at(j) == QLatin1Char('.')) {
                ++j;
                while (j < n && text[j].isDigit()) ++j;
            }
            // An exponent is taken only when a digit, or a sign and a digit, follows the e:
            // "1e+3x" gives the number "1e+3" and then the name x, while "1e" gives the number "1"
            // and then the name e.
            if ((at(j) == QLatin1Char('e') || at(j) == QLatin1Char('E'))
                && (at(j + 1).isDigit() || ((at(j + 1) == QLatin1Char('+') || at(j + 1) == QLatin1Char('-')) && at(j + 2).isDigit()))) {
                j += 2;
                while (j < n && text[j].isDigit()) ++j;
            }
            t.kind = Tok::Number;
            t.text = text.mid(i, j - i);
            t.lit = lits++;
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        // Names start with a letter, _ or #; after that, digits, $ and @ may also appear.
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(text[j])) ++j;
            t.kind = Tok::Ident;
            t.text = text.mid(i, j - i);
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        // Two-character operators are tried first, so "<=" is one token rather than "<" and "=",
        // and "a..b" gets a ".." token.
        static const char *const twoChar[] = {"<>", "!=", "<=", ">=", "!<", "!>", "..", "+=", "-=", "*=", "/="};
        bool matched = false;
        for (const char *op : twoChar) {
            if (c == QLatin1Char(op[0]) && at(i + 1) == QLatin1Char(op[1])) {
                t.kind = Tok::Op;
                t.text = QString::fromLatin1(op);
                i += 2;
                matched = true;
                break;
            }
        }
        if (!matched) {
            // Any other character, including a lone "!", ends tokenizing with error 102.
            if (QStringLiteral("(),.;=<>+-*/%&|^~").contains(c)) {
                t.kind = Tok::Op;
                t.text = QString(c);
                ++i;
            } else {
                syntax(102, QStringLiteral("Incorrect syntax near '%1'.").arg(c));
            }
        }
        out.push_back(std::move(t));
    }
    // The End token carries the last line number so that an error at the end of the text can
    // report it.
    Token end;
    end.kind = Tok::End;
    end.pos = n;
    end.line = line;
    out.push_back(end);
    return out;
}

} // namespace db::embedded

namespace db::embedded {

namespace {

// What decides a number literal's type: the kind of number, the digits after the point, and
// where an integer falls among the types (with a minus sign before it, too).
// The scan looks at every character: plain ASCII is decided without the Unicode tables.
inline bool identStartFast(QChar c)
{
    // Gives the same answer as isIdentStart, but decides ASCII characters by range and uses the
    // Unicode tables only above 127.
    const char16_t u = c.unicode();
    if (u < 128) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == '#';
    return isIdentStart(c);
}

// Same answers as isIdentPart, with the same ASCII shortcut.
inline bool identPartFast(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '#' || u == '$' || u == '@';
    return isIdentPart(c);
}

// Only ASCII 0-9 are decided by range; other Unicode digits still count as digits, as they do in
// tokenize.
inline bool digitFast(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) return u >= '0' && u <= '9';
    return c.isDigit();
}

// ASCII characters by what the scan does with them: kPlain ones start nothing it looks for,
// kWord ones start a name.
struct AsciiClasses {
    // Built at compile time. plain marks characters that cannot start a literal, comment, quoted
    // name, variable, number or name, or the mark character 1. The "." is not plain because ".5"
    // starts a number.
    bool plain[128] = {};
    bool word[128] = {};
    constexpr AsciiClasses()
    {
        for (int c = 0; c < 128; ++c) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#';
            word[c] = letter;
            const bool starts = letter || (c >= '0' && c <= '9') || c == 1 || c == '-' || c == '/' || c == '\'' || c == '[' || c == '"' || c == '@'
                                || c == '.';
            plain[c] = !starts;
        }
    }
};
constexpr AsciiClasses kAscii;
constexpr const bool *kPlain = kAscii.plain;
constexpr const bool *kWord = kAscii.word;

// A literal's mark in the shape: \1, its kind, what decides its type, \1.
struct Mark {
    // Room for a mark. The longest one is \1, a kind letter, 19 digits and \1, which is 22 units.
    char16_t c[32];
    int n = 0;
    void put(char ch) { c[n++] = char16_t(ch); }
    // Writes v in decimal, most significant digit first; 0 writes "0".
    void number(qsizetype v)
    {
        char digits[20];
        int nd = 0;
        do {
            digits[nd++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (nd > 0) put(digits[--nd]);
    }
};

void numberClass(QStringView t, Mark &m)
{
    qsizetype dot = -1;
    for (qsizetype k = 0; k < t.size(); ++k) {
        const QChar c = t[k];
        if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
            m.put('F');
            return;
        }
        if (c == QLatin1Char('.')) dot = k;
    }
    if (dot >= 0) {
        m.put('D');
        m.number(t.size() - dot - 1);
        return;
    }
    m.put('I');
    // Up to 9 digits is always an int, whatever the sign.
    if (t.size() <= 9) {
        // Nine digits are at most 999999999, which fits an int, and the number text never includes
        // a sign.
        m.put('1');
        return;
    }
    // Longer texts are judged by value, so "0000000001" still gets class 1.
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // Class 2 is 2147483648, which fits an int only when negated. Class 4 is 9223372036854775808,
    // which fits a 64-bit integer only when negated. Class 5 covers anything beyond that, and
    // class 3 covers the other values that fit 64 bits.
    if (!ok) m.put(t == QLatin1String("9223372036854775808") ? '4' : '5');
    else if (v <= 2147483647LL) m.put('1');
    else if (v == 2147483648LL) m.put('2');
    else m.put('3');
}

} // namespace

// Returns ok false, with a partial result, wherever tokenize would reject the text or where the
// text already holds the mark character 1. Otherwise the shape is prefix + text, each literal
// replaced by its mark.
LiteralScan scanLiterals(const QString &text, QStringView prefix)
{
    LiteralScan out;
    const int n = int(text.size());
    const QChar *d = text.constData();
    out.texts.reserve(32);
    out.strings.reserve(32);
    auto at = [&](int k) { return k < n ? d[k] : QChar(); };
    // The shape is written straight into its buffer, which grows when the marks need more room
    // than the literals they stand for.
    out.shape.resize(prefix.size() + n + 64);
    // w is refreshed after every resize because resizing can move the buffer. A mark can be longer
    // than the literal it replaces: '' (2 units) becomes \1S0\1 (4 units).
    char16_t *w = reinterpret_cast<char16_t *>(out.shape.data());
    qsizetype used = 0;
    auto put = [&](const void *from, qsizetype count) {
        if (used + count > out.shape.size()) {
            out.shape.resize(std::max(out.shape.size() * 2, used + count));
            w = reinterpret_cast<char16_t *>(out.shape.data());
        }
        std::memcpy(w + used, from, std::size_t(count) * sizeof(char16_t));
        used += count;
    };
    // The prefix goes first so that it becomes part of every shape.
    put(prefix.data(), prefix.size());
    // Text between literals, including comments and names, is copied in bulk from here when the
    // next literal is met, so comments count toward the shape.
    int run = 0; // start of the text not yet copied into the shape
    // Adds the mark's closing \1, copies the pending text up to the literal's start, then the
    // mark, and moves run past the literal.
    auto markAt = [&](int from, int to, Mark &m) {
        m.put('\1');
        put(d + run, from - run);
        put(m.c, m.n);
        run = to;
    };
    int i = 0;
    while (i < n) {
        const QChar c = d[i];
        const char16_t cu = c.unicode();
        // Blanks, commas, operators and the like start nothing the scan looks for.
        if (cu < 128 && kPlain[cu]) {
            // Plain characters stay in the pending run and cost nothing here.
            ++i;
            continue;
        }
        // A name (one that is not N'...').
        if (cu < 128 && kWord[cu] && !((cu == 'N' || cu == 'n') && at(i + 1) == QLatin1Char('\''))) {
            // Names are skipped whole, so the digits in "a1" never start a number; N' is left for
            // the string branch.
            int j = i + 1;
            while (j < n && identPartFast(d[j])) ++j;
            i = j;
            continue;
        }
        // A literal mark in the source could not be told apart from a real mark, so such texts get
        // no shape.
        if (cu == 1) return out; // the shape's own mark: never shared
        // Line comments are skipped up to their newline, so a quote inside "-- it's" does not
        // start a string.
        if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            while (i < n && d[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        // Block comments nest as in tokenize; an unclosed one gives ok false, where tokenize
        // throws 113.
        if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (d[i] == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
                    ++depth;
                    i += 2;
                    continue;
                }
                if (d[i] == QLatin1Char('*') && at(i + 1) == QLatin1Char('/')) {
                    --depth;
                    i += 2;
                    continue;
                }
                ++i;
            }
            if (depth > 0) return out;
            continue;
        }
        // N' starts a national string, which is marked N instead of S.
        const bool national = (c == QLatin1Char('N') || c == QLatin1Char('n')) && at(i + 1) == QLatin1Char('\'');
        if (c == QLatin1Char('\'') || national) {
            const int from = i;
            i += national ? 2 : 1;
            const int first = i;
            // The closing quote, where a doubled quote stands for one. Whether the text is
            // plain ASCII is noted on the way.
            const char16_t *u = reinterpret_cast<const char16_t *>(d);
            // doubled counts '' pairs, so that the ASCII path can size the value before copying
            // it.
            int doubled = 0;
            bool closed = false;
            // The OR of every unit inside the quotes; it stays below 128 only when the whole
            // content is ASCII.
            char16_t high = 0;
            while (i < n) {
                const char16_t ch = u[i];
                if (ch == u'\'') {
                    if (i + 1 < n && u[i + 1] == u'\'') {
                        ++doubled;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                high |= ch;
                ++i;
            }
            // An unclosed string gives ok false, where tokenize throws 105.
            if (!closed) return out;
            // The value in UTF-8, and its length as the server counts it (UTF-16 units).
            std::string value;
            // Measured in UTF-16 units, so a character outside the Basic Multilingual Plane counts
            // as 2, whatever its UTF-8 length.
            qsizetype length;
            // With ASCII content, each unit is one byte. For 'it''s' there are 5 units and 1
            // doubled pair, which gives 4 bytes: it's.
            if (high < 128) {
                value.resize(std::size_t(i - first - doubled));
                char *w = value.data();
                // Copied a run between quotes at a time, each doubled quote as one.
                for (int k = first; k < i;) {
                    int e = k;
                    while (e < i && u[e] != u'\'') ++e;
                    for (int m = k; m < e; ++m) *w++ = char(u[m]);
                    if (e == i) break;
                    *w++ = '\'';
                    k = e + 2;
                }
                length = qsizetype(value.size());
            } else {
                // Non-ASCII content is unescaped in a QString, and its UTF-16 length is read
                // before it is converted to UTF-8.
                QString v(d + first, i - first);
                if (doubled) v.replace(QLatin1String("''"), QLatin1String("'"));
                length = v.size();
                value = v.toStdString();
            }
            // Steps past the closing quote, so the literal's end passed to markAt includes that
            // quote.
            ++i;
            Mark m;
            m.put('\1');
            // 'abc' and 'xyz' both become \1S3\1 and share a shape; 'ab' becomes \1S2\1 and does
            // not.
            m.put(national ? 'N' : 'S');
            m.number(length);
            markAt(from, i, m);
            out.texts.push_back(std::move(value));
            out.strings.push_back(true);
            continue;
        }
        // Quoted names are skipped unchanged, so quotes inside [it's] start nothing. An unclosed
        // one gives ok false, as tokenize refuses it.
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            ++i;
            bool closed = false;
            while (i < n) {
                if (d[i] == close) {
                    if (at(i + 1) == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed) return out;
            continue;
        }
        // Variables are skipped whole, so digits in @v1 are not read as numbers.
        if (c == QLatin1Char('@')) {
            int j = i + 1;
            if (at(j) == QLatin1Char('@')) ++j;
            while (j < n && identPartFast(d[j])) ++j;
            i = j;
            continue;
        }
        // Number boundaries follow exactly the same rules as tokenize.
        if (digitFast(c) || (c == QLatin1Char('.') && digitFast(at(i + 1)))) {
            int j = i;
            while (j < n && digitFast(d[j])) ++j;
            if (at(j) == QLatin1Char('.')) {
                ++j;
                while (j < n && digitFast(d[j])) ++j;
            }
            if ((at(j) == QLatin1Char('e') || at(j) == QLatin1Char('E'))
                && (digitFast(at(j + 1)) || ((at(j + 1) == QLatin1Char('+') || at(j + 1) == QLatin1Char('-')) && digitFast(at(j + 2))))) {
                j += 2;
                while (j < n && digitFast(d[j])) ++j;
            }
            const QStringView num(d + i, j - i);
            Mark m;
            m.put('\1');
            m.put('#');
            // For example, "42" gives \1#I1\1, "1.50" gives \1#D2\1 and "1e3" gives \1#F\1.
            numberClass(num, m);
            markAt(i, j, m);
            // The number's text as written. Non-ASCII digits become '?', so the text keeps one
            // byte per UTF-16 unit.
            std::string digitsText(std::size_t(num.size()), '?');
            for (qsizetype k = 0; k < num.size(); ++k)
                if (num[k].unicode() < 128) digitsText[std::size_t(k)] = char(num[k].unicode());
            out.texts.push_back(std::move(digitsText));
            out.strings.push_back(false);
            i = j;
            continue;
        }
        // Names that start with a non-ASCII letter are skipped whole.
        if (identStartFast(c)) {
            int j = i + 1;
            while (j < n && identPartFast(d[j])) ++j;
            i = j;
            continue;
        }
        // Anything else, such as a lone "-", "/" or ".", or a non-ASCII symbol, stays in the
        // pending run.
        ++i;
    }
    // Copies the text after the last literal and trims the buffer to the units actually written.
    put(d + run, n - run);
    out.shape.resize(used);
    out.ok = true;
    return out;
}

} // namespace db::embedded
