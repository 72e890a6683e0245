#include "db/embedded/Lexer.h"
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

std::vector<Token> tokenize(const QString &text)
{
    std::vector<Token> out;
    const int n = int(text.size());
    int i = 0;
    int line = 1;
    auto at = [&](int k) { return k < n ? text[k] : QChar(); };

    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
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

        const bool national = (c == QLatin1Char('N') || c == QLatin1Char('n')) && at(i + 1) == QLatin1Char('\'');
        if (c == QLatin1Char('\'') || national) {
            if (national) ++i;
            ++i;
            QString value;
            bool closed = false;
            while (i < n) {
                const QChar d = text[i];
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
                if (d == QLatin1Char('\n')) ++line;
                value += d;
                ++i;
            }
            if (!closed) syntax(105, QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(value.left(60)));
            t.kind = Tok::String;
            t.text = value;
            t.national = national;
            out.push_back(std::move(t));
            continue;
        }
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
        if (c == QLatin1Char('@')) {
            int j = i + 1;
            if (at(j) == QLatin1Char('@')) ++j;
            while (j < n && isIdentPart(text[j])) ++j;
            t.kind = Tok::Variable;
            t.text = text.mid(i, j - i);
            if (t.text.size() < 2 || t.text == QLatin1String("@@")) syntax(102, QStringLiteral("Incorrect syntax near '@'."));
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && at(i + 1).isDigit())) {
            int j = i;
            while (j < n && text[j].isDigit()) ++j;
            if (at(j) == QLatin1Char('.')) {
                ++j;
                while (j < n && text[j].isDigit()) ++j;
            }
            if ((at(j) == QLatin1Char('e') || at(j) == QLatin1Char('E'))
                && (at(j + 1).isDigit() || ((at(j + 1) == QLatin1Char('+') || at(j + 1) == QLatin1Char('-')) && at(j + 2).isDigit()))) {
                j += 2;
                while (j < n && text[j].isDigit()) ++j;
            }
            t.kind = Tok::Number;
            t.text = text.mid(i, j - i);
            out.push_back(std::move(t));
            i = j;
            continue;
        }
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(text[j])) ++j;
            t.kind = Tok::Ident;
            t.text = text.mid(i, j - i);
            out.push_back(std::move(t));
            i = j;
            continue;
        }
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
    Token end;
    end.kind = Tok::End;
    end.pos = n;
    end.line = line;
    out.push_back(end);
    return out;
}

} // namespace db::embedded
