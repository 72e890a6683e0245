#pragma once
// Tokens of the server's SQL dialect. Literals keep their exact text: nothing inside quotes is
// ever looked at again as SQL.
#include <QString>
#include <string>
#include <vector>

namespace db::embedded {

enum class Tok {
    End,
    Ident,    // name or keyword; bracketed and double-quoted names are Ident with quoted=true
    String,   // 'text' (value has '' folded to ')
    Number,   // 12, 1.5, 1e3, .5
    Variable, // @name, @@name
    Op,       // punctuation and operators: ( ) , . ; = <> != < > <= >= + - * / % ..
};

struct Token {
    Tok kind = Tok::End;
    QString text;          // identifier (without brackets), string value, number text, variable name (with @), operator
    bool quoted = false;   // identifier written as [x] or "x"
    bool national = false; // N'...'
    int pos = 0;           // offset in the command text
    int line = 1;
    int lit = -1;          // strings and numbers: their place among the text's literals, from 0

    bool isOp(const char *op) const { return kind == Tok::Op && text == QLatin1String(op); }
    bool isWord(const char *word) const { return kind == Tok::Ident && !quoted && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }
};

// Splits the command text into tokens; throws DbError 102/105 for unterminated literals or names.
std::vector<Token> tokenize(const QString &text);

// A command text with its literals taken out: texts that differ only in their literal values
// (and not in the literals' kinds and lengths, which decide their types) have the same shape.
struct LiteralScan {
    QString shape;              // the text, each literal replaced by a mark of its kind and length
    std::vector<std::string> texts; // each literal's value (strings) or text (numbers), UTF-8, in order
    std::vector<bool> strings;  // whether literal i is a string (else a number)
    bool ok = false;            // false: a text tokenize() refuses; use the text as it is
};
// Finds the literals exactly where tokenize() does, without making the other tokens.
// The shape starts with `prefix` (the caller's own part of a key).
LiteralScan scanLiterals(const QString &text, QStringView prefix = {});

} // namespace db::embedded
