/*
 * Parses a command batch into statement and expression trees by recursive descent over the tokens
 * from tokenize, and can also read a lone type name. The Parser holds the token vector and a
 * cursor; cur, peek and next never move past the closing End token. Expression precedence runs OR,
 * AND, NOT, predicates, additive, multiplicative, unary, then primary, each level calling the
 * next. Each string or number node is recorded as it is made, with its token's literal index, and
 * batch hands back those whose index is still set. Syntax errors are DbError 102 with the token's
 * line, and nesting that goes too deep gives 191.
 */
#include "db/embedded/Parser.h"
#include "db/DbError.h"
#include <QSet>

namespace db::embedded {

// A database part always brings the schema slot with it: db x, schema empty and name t give
// "x..t", while schema s and name t alone give "s.t".
QString ObjectName::display() const
{
    QString s;
    if (!db.isEmpty()) s = db + QLatin1Char('.') + schema + QLatin1Char('.');
    else if (!schema.isEmpty()) s = schema + QLatin1Char('.');
    return s + name;
}

namespace {

// Unquoted words that cannot be used as names or aliases, compared upper-cased; [FROM] or "FROM"
// is always accepted because quoted tokens are never checked.
const QSet<QString> &reserved()
{
    static const QSet<QString> words = {
        QStringLiteral("FROM"),     QStringLiteral("WHERE"),   QStringLiteral("GROUP"),     QStringLiteral("ORDER"),    QStringLiteral("HAVING"),
        QStringLiteral("UNION"),    QStringLiteral("JOIN"),    QStringLiteral("INNER"),     QStringLiteral("LEFT"),     QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),     QStringLiteral("OUTER"),   QStringLiteral("CROSS"),     QStringLiteral("ON"),       QStringLiteral("AND"),
        QStringLiteral("OR"),       QStringLiteral("NOT"),     QStringLiteral("AS"),        QStringLiteral("INTO"),     QStringLiteral("VALUES"),
        QStringLiteral("SET"),      QStringLiteral("SELECT"),  QStringLiteral("INSERT"),    QStringLiteral("UPDATE"),   QStringLiteral("DELETE"),
        QStringLiteral("IF"),       QStringLiteral("ELSE"),    QStringLiteral("BEGIN"),     QStringLiteral("END"),      QStringLiteral("WHILE"),
        QStringLiteral("RETURN"),   QStringLiteral("DECLARE"), QStringLiteral("EXEC"),      QStringLiteral("EXECUTE"),  QStringLiteral("WHEN"),
        QStringLiteral("THEN"),     QStringLiteral("CASE"),    QStringLiteral("IS"),        QStringLiteral("IN"),       QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"),  QStringLiteral("NULL"),    QStringLiteral("ALL"),       QStringLiteral("DISTINCT"), QStringLiteral("TOP"),
        QStringLiteral("BY"),       QStringLiteral("ASC"),     QStringLiteral("DESC"),      QStringLiteral("WITH"),     QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("PRINT"),   QStringLiteral("RAISERROR"), QStringLiteral("BREAK"),    QStringLiteral("CONTINUE"),
        QStringLiteral("CREATE"),   QStringLiteral("DROP"),    QStringLiteral("TRUNCATE"),  QStringLiteral("USE"),      QStringLiteral("OPTION"),
        QStringLiteral("ESCAPE"),   QStringLiteral("EXISTS"),  QStringLiteral("DEFAULT"),   QStringLiteral("ELSE"),
    };
    return words;
}

// Words that start a statement. They end the arguments of an EXEC, decide whether a batch opens
// with a bare procedure call, and keep RETURN from reading the next statement as its value.
const QSet<QString> &statementWords()
{
    static const QSet<QString> words = {
        QStringLiteral("SELECT"),  QStringLiteral("INSERT"),   QStringLiteral("UPDATE"), QStringLiteral("DELETE"),    QStringLiteral("DECLARE"),
        QStringLiteral("SET"),     QStringLiteral("IF"),       QStringLiteral("WHILE"),  QStringLiteral("BEGIN"),     QStringLiteral("RETURN"),
        QStringLiteral("BREAK"),   QStringLiteral("CONTINUE"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),  QStringLiteral("EXEC"),
        QStringLiteral("EXECUTE"), QStringLiteral("CREATE"),   QStringLiteral("DROP"),   QStringLiteral("RAISERROR"), QStringLiteral("PRINT"),
        QStringLiteral("USE"),     QStringLiteral("TRUNCATE"), QStringLiteral("END"),    QStringLiteral("ELSE"),      QStringLiteral("THROW"),
        QStringLiteral("ALTER"),
    };
    return words;
}

// Nesting beyond this is refused rather than followed down the stack.
constexpr int kMaxDepth = 200;

// Used once per text. It keeps a reference to the text, so the text must outlive the Parser.
class Parser {
public:
    // Tokenizing happens in the constructor, so lexical errors are thrown before any parsing
    // starts.
    Parser(const QString &text) : m_text(text), m_toks(tokenize(text)) {}

    // A batch may open with a procedure call without EXEC: "myproc 1, 2" becomes an Exec
    // statement. This is accepted only as the first statement.
    Batch batch()
    {
        Batch b;
        skipSemis();
        if (cur().kind == Tok::Ident && !cur().quoted && !isStatementWord(cur()) && !cur().isWord("WITH")) {
            b.statements.push_back(execCall(false));
            skipSemis();
        } else if (cur().kind == Tok::Ident && cur().quoted && peek(1).kind != Tok::Op) {
            b.statements.push_back(execCall(false));
            skipSemis();
        }
        while (cur().kind != Tok::End) {
            b.statements.push_back(statement());
            skipSemis();
        }
        // Literals whose index was later cleared (ORDER BY positions, CONVERT styles) are left
        // out, but literalCount still counts every literal token, so it can be larger than
        // literals.size().
        for (Expr *e : m_literals)
            if (e->litIndex >= 0) b.literals.push_back(e);
        for (const Token &t : m_toks)
            if (t.lit >= 0) ++b.literalCount;
        return b;
    }

    // The whole text must be one type; for example, "int x" fails on the x.
    SqlType typeOnly()
    {
        SqlType t = type();
        if (cur().kind != Tok::End) error();
        return t;
    }

private:
    const Token &cur() const { return m_toks[m_i]; }
    // Clamped to the last token, which is End, so lookahead far past the end reads End.
    const Token &peek(int k) const { return m_toks[std::min(m_i + std::size_t(k), m_toks.size() - 1)]; }
    void next()
    {
        // Stays on End, so repeated next() calls at the end are harmless.
        if (m_i + 1 < m_toks.size()) ++m_i;
    }
    // The comparison is case-insensitive because the word is upper-cased before the lookup.
    bool isStatementWord(const Token &t) const { return t.kind == Tok::Ident && !t.quoted && statementWords().contains(t.text.toUpper()); }
    bool isReserved(const Token &t) const { return t.kind == Tok::Ident && !t.quoted && reserved().contains(t.text.toUpper()); }

    [[noreturn]] void error() const { error(cur()); }
    // A string token is shown in quotes and cut to 40 characters; the End token gets its own
    // message with no line.
    [[noreturn]] void error(const Token &t) const
    {
        if (t.kind == Tok::End) throw DbError(102, QStringLiteral("Incorrect syntax near the end of the command."));
        QString near = t.text;
        if (t.kind == Tok::String) near = QLatin1Char('\'') + t.text.left(40) + QLatin1Char('\'');
        throw DbError(102, QStringLiteral("Incorrect syntax near '%1' (line %2).").arg(near).arg(t.line));
    }
    // A run of operators builds a tree as deep as the run is long.
    void chained(int &links)
    {
        // Loops build left-deep trees without recursion, so Depth never sees them. Each link
        // counts here instead: at depth 10, the 191st OR gives 201, which is over 200, and raises
        // error 191.
        if (++links + m_depth > kMaxDepth)
            throw DbError(
                191, QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries."));
    }
    bool acceptOp(const char *op)
    {
        if (cur().isOp(op)) {
            next();
            return true;
        }
        return false;
    }
    bool acceptWord(const char *w)
    {
        if (cur().isWord(w)) {
            next();
            return true;
        }
        return false;
    }
    void expectOp(const char *op)
    {
        if (!acceptOp(op)) error();
    }
    void expectWord(const char *w)
    {
        if (!acceptWord(w)) error();
    }
    void skipSemis()
    {
        while (acceptOp(";")) {
        }
    }

    QString identifier()
    {
        // Unquoted reserved words are refused as names; quoted ones pass.
        if (cur().kind != Tok::Ident || isReserved(cur())) error();
        QString s = cur().text;
        next();
        return s;
    }

    // a, a.b, a.b.c, a..c, [a].[b]
    QStringList dottedName()
    {
        // Gives the parts in order, for example ["a","b","c"] for a.b.c.
        QStringList parts;
        parts << identifier();
        while (true) {
            if (cur().isOp(".")) {
                next();
                if (cur().isOp("*")) {
                    // For "t.*" the cursor goes back onto the ".", leaving ".*" for the caller and
                    // returning ["t"].
                    m_i--;
                    break;
                }
                parts << identifier();
            } else if (cur().isOp("..")) {
                next();
                parts << QString();
                parts << identifier();
            } else {
                break;
            }
        }
        return parts;
    }

    // The last part is the name, the one before it the schema, and a third part from the end the
    // database; four or more parts are an error.
    ObjectName objectName()
    {
        const int pos = cur().pos;
        Q_UNUSED(pos);
        QStringList p = dottedName();
        ObjectName n;
        if (p.size() > 3) error();
        n.name = p.last();
        if (p.size() >= 2) n.schema = p[p.size() - 2];
        if (p.size() == 3) n.db = p[0];
        return n;
    }

    // Takes any identifier as the type name and leaves the judging to SqlType::parse. A value of
    // -2 means no size was given and -1 means MAX: varchar(MAX) passes -1 and -2, decimal(10,2)
    // passes 10 and 2.
    SqlType type()
    {
        if (cur().kind != Tok::Ident) error();
        const QString name = cur().text;
        next();
        // PRECISION is dropped, so "double precision" is parsed as "double".
        if (cur().isWord("PRECISION")) next(); // double precision
        int a = -2, b = -2;
        if (acceptOp("(")) {
            if (cur().isWord("MAX")) {
                a = -1;
                next();
            } else if (cur().kind == Tok::Number) {
                a = cur().text.toInt();
                next();
            } else error();
            if (acceptOp(",")) {
                if (cur().kind != Tok::Number) error();
                b = cur().text.toInt();
                next();
            }
            expectOp(")");
        }
        SqlType t = SqlType::parse(name, a, b);
        // Unknown names raise error 2715, which parseTypeName turns into an empty result.
        if (!t.isKnown()) throw DbError(2715, QStringLiteral("Column, parameter, or variable: cannot find data type %1.").arg(name));
        return t;
    }

    // ---------- expressions ----------
    ExprP make(EK k)
    {
        // The node's pos is that of the current token, so where make is called relative to next()
        // decides which token the node points at.
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->pos = cur().pos;
        return e;
    }

    // Every nested expression, such as one in parentheses, a function argument or a subquery,
    // passes through here and counts toward the depth limit.
    ExprP expr()
    {
        Depth d(*this);
        return orExpr();
    }

    ExprP orExpr()
    {
        ExprP l = andExpr();
        int links = 0;
        // Left-associative: a OR b OR c gives OR(OR(a,b),c).
        while (cur().isWord("OR")) {
            chained(links);
            next();
            ExprP e = make(EK::Binary);
            e->op = QStringLiteral("OR");
            e->args.push_back(std::move(l));
            e->args.push_back(andExpr());
            l = std::move(e);
        }
        return l;
    }

    ExprP andExpr()
    {
        ExprP l = notExpr();
        int links = 0;
        while (cur().isWord("AND")) {
            chained(links);
            next();
            ExprP e = make(EK::Binary);
            e->op = QStringLiteral("AND");
            e->args.push_back(std::move(l));
            e->args.push_back(notExpr());
            l = std::move(e);
        }
        return l;
    }

    // NOT recurses, so NOT NOT x nests two Unary nodes, and each one counts toward the depth
    // limit.
    ExprP notExpr()
    {
        Depth d(*this);
        if (cur().isWord("NOT")) {
            next();
            ExprP e = make(EK::Unary);
            e->op = QStringLiteral("NOT");
            e->args.push_back(notExpr());
            return e;
        }
        return predicate();
    }

    // A predicate holds at most one comparison. In "a = b = c", parsing stops after a = b and
    // leaves the second "=" for the caller, which then fails.
    ExprP predicate()
    {
        if (cur().isWord("EXISTS")) {
            ExprP e = make(EK::Exists);
            next();
            expectOp("(");
            e->sub = select();
            expectOp(")");
            return e;
        }
        ExprP l = additive();
        // The two-character forms appear after "<" and ">" in this list, but the tokens are
        // already whole, so "<=" never matches "<".
        static const char *const cmp[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
        for (const char *op : cmp) {
            if (cur().isOp(op)) {
                ExprP e = make(EK::Binary);
                next();
                QString o = QString::fromLatin1(op);
                // Rewritten to the usual forms: "!=" becomes "<>", "!<" becomes ">=" and "!>"
                // becomes "<=", so later stages see only these.
                if (o == QLatin1String("!=")) o = QStringLiteral("<>");
                if (o == QLatin1String("!<")) o = QStringLiteral(">=");
                if (o == QLatin1String("!>")) o = QStringLiteral("<=");
                e->op = o;
                e->args.push_back(std::move(l));
                e->args.push_back(additive());
                return e;
            }
        }
        // IS [NOT] NULL stores its operand as args[0] and the NOT as negated.
        if (cur().isWord("IS")) {
            ExprP e = make(EK::IsNull);
            next();
            e->negated = acceptWord("NOT");
            expectWord("NULL");
            e->args.push_back(std::move(l));
            return e;
        }
        bool neg = false;
        // NOT here belongs to IN, LIKE or BETWEEN, as in "x NOT IN (1,2)"; any other NOT is left
        // for the caller.
        if (cur().isWord("NOT") && (peek(1).isWord("IN") || peek(1).isWord("LIKE") || peek(1).isWord("BETWEEN"))) {
            neg = true;
            next();
        }
        if (cur().isWord("IN")) {
            ExprP e = make(EK::In);
            next();
            e->negated = neg;
            e->args.push_back(std::move(l));
            expectOp("(");
            // IN (SELECT ...) stores the subquery in sub; otherwise args holds the left side
            // followed by each listed value.
            if (cur().isWord("SELECT")) {
                e->sub = select();
            } else {
                do {
                    e->args.push_back(expr());
                } while (acceptOp(","));
            }
            expectOp(")");
            return e;
        }
        if (cur().isWord("BETWEEN")) {
            ExprP e = make(EK::Between);
            next();
            e->negated = neg;
            e->args.push_back(std::move(l));
            // The bounds are parsed at the additive level so that the AND between them is not
            // taken as a logical AND.
            e->args.push_back(additive());
            expectWord("AND");
            e->args.push_back(additive());
            return e;
        }
        if (cur().isWord("LIKE")) {
            ExprP e = make(EK::Like);
            next();
            e->negated = neg;
            e->args.push_back(std::move(l));
            e->args.push_back(additive());
            // A LIKE with ESCAPE has a third argument.
            if (acceptWord("ESCAPE")) e->args.push_back(additive());
            return e;
        }
        if (neg) error();
        return l;
    }

    // The bitwise &, | and ^ share a precedence level with + and -, so a + b & c groups as (a + b)
    // & c.
    ExprP additive()
    {
        ExprP l = multiplicative();
        int links = 0;
        while (cur().isOp("+") || cur().isOp("-") || cur().isOp("&") || cur().isOp("|") || cur().isOp("^")) {
            chained(links);
            ExprP e = make(EK::Binary);
            e->op = cur().text;
            next();
            e->args.push_back(std::move(l));
            e->args.push_back(multiplicative());
            l = std::move(e);
        }
        return l;
    }

    ExprP multiplicative()
    {
        ExprP l = unary();
        int links = 0;
        while (cur().isOp("*") || cur().isOp("/") || cur().isOp("%")) {
            chained(links);
            ExprP e = make(EK::Binary);
            e->op = cur().text;
            next();
            e->args.push_back(std::move(l));
            e->args.push_back(unary());
            l = std::move(e);
        }
        return l;
    }

    // A minus before a number is folded into the literal: -5 becomes the Integer "-5", with no
    // Unary node. A unary plus is dropped, and ~ is kept.
    ExprP unary()
    {
        Depth d(*this);
        if (cur().isOp("-") || cur().isOp("+") || cur().isOp("~")) {
            const QString op = cur().text;
            ExprP e = make(EK::Unary);
            next();
            ExprP inner = unary();
            // A signed number is one literal, so that -5 stays a constant.
            if (op == QLatin1String("-") && (inner->kind == EK::Integer || inner->kind == EK::Decimal || inner->kind == EK::Float)
                && !inner->text.startsWith(QLatin1Char('-'))) {
                // The number keeps its literal index. "- -5" folds only once, because the inner
                // text already starts with "-", so the outer minus becomes a Unary node.
                inner->text.prepend(QLatin1Char('-'));
                return inner;
            }
            if (op == QLatin1String("+")) return inner;
            e->op = op;
            e->args.push_back(std::move(inner));
            return e;
        }
        return primary();
    }

    // Strings and numbers are recorded in m_literals with their token's literal index, so that
    // batch can report them.
    ExprP primary()
    {
        const Token &t = cur();
        switch (t.kind) {
        case Tok::String: {
            ExprP e = make(EK::String);
            e->text = t.text;
            e->national = t.national;
            e->litIndex = t.lit;
            m_literals.push_back(e.get());
            next();
            return e;
        }
        case Tok::Number: {
            // The kind comes from the text: an e gives Float, a point gives Decimal, anything else
            // gives Integer. For example, "1." is Decimal.
            ExprP e = make(EK::Integer);
            e->text = t.text;
            if (t.text.contains(QLatin1Char('e')) || t.text.contains(QLatin1Char('E'))) e->kind = EK::Float;
            else if (t.text.contains(QLatin1Char('.'))) e->kind = EK::Decimal;
            e->litIndex = t.lit;
            m_literals.push_back(e.get());
            next();
            return e;
        }
        case Tok::Variable: {
            ExprP e = make(EK::Variable);
            e->text = t.text;
            next();
            return e;
        }
        case Tok::Op:
            // Parentheses make no node of their own; they only group, or enclose a subquery.
            if (t.isOp("(")) {
                next();
                if (cur().isWord("SELECT")) {
                    ExprP e = make(EK::Subquery);
                    e->sub = select();
                    expectOp(")");
                    return e;
                }
                ExprP e = expr();
                expectOp(")");
                return e;
            }
            // A "*" where an expression is expected becomes a Star node with no qualifier.
            if (t.isOp("*")) {
                ExprP e = make(EK::Star);
                next();
                return e;
            }
            error();
        case Tok::Ident: break;
        case Tok::End: error();
        }
        if (t.isWord("NULL")) {
            ExprP e = make(EK::Null);
            next();
            return e;
        }
        if (t.isWord("CASE")) return caseExpr();
        // CAST and CONVERT are read as such only before "(", so a column with one of these names
        // still parses as a column.
        if (t.isWord("CAST") && peek(1).isOp("(")) {
            ExprP e = make(EK::Cast);
            next();
            expectOp("(");
            e->args.push_back(expr());
            expectWord("AS");
            e->castType = type();
            expectOp(")");
            return e;
        }
        if (t.isWord("CONVERT") && peek(1).isOp("(")) {
            ExprP e = make(EK::Cast);
            e->op = QStringLiteral("CONVERT");
            next();
            expectOp("(");
            e->castType = type();
            expectOp(",");
            e->args.push_back(expr());
            if (acceptOp(",")) {
                e->args.push_back(expr());
                e->args.back()->litIndex = -1; // the style decides the conversion
            }
            expectOp(")");
            return e;
        }
        // Reserved words cannot start a name here, except LEFT and RIGHT, which may be functions.
        if (isReserved(t) && !(t.isWord("LEFT") || t.isWord("RIGHT"))) error();
        ExprP e = make(EK::Column);
        // Names here may be function names that happen to be reserved (LEFT, RIGHT).
        QStringList parts;
        parts << t.text;
        next();
        while (true) {
            // "t.*" or "db.t.*" becomes a Star node that holds its qualifier parts.
            if (cur().isOp(".") && peek(1).isOp("*")) {
                next();
                next();
                ExprP s = make(EK::Star);
                s->parts = parts;
                return s;
            }
            if (cur().isOp(".")) {
                next();
                parts << identifier();
                continue;
            }
            if (cur().isOp("..")) {
                next();
                parts << QString() << identifier();
                continue;
            }
            break;
        }
        // A name followed by "(" is a function call. Its parts stay whole, so a schema-qualified
        // function keeps its schema.
        if (cur().isOp("(")) {
            e->kind = EK::Func;
            e->parts = parts;
            next();
            // COUNT() has no args; COUNT(*) sets star and has no args either.
            if (acceptOp(")")) return e;
            if (cur().isOp("*")) {
                next();
                e->star = true;
                expectOp(")");
                return e;
            }
            // DISTINCT sets a flag; ALL is accepted and has no effect.
            if (acceptWord("DISTINCT")) e->distinct = true;
            else acceptWord("ALL");
            do {
                e->args.push_back(expr());
            } while (acceptOp(","));
            expectOp(")");
            return e;
        }
        // A bare LEFT or RIGHT that is not a call is refused; [left] and left.x pass as column
        // names.
        if ((parts.first().compare(QLatin1String("LEFT"), Qt::CaseInsensitive) == 0
             || parts.first().compare(QLatin1String("RIGHT"), Qt::CaseInsensitive) == 0)
            && parts.size() == 1 && !t.quoted)
            error(t);
        e->parts = parts;
        return e;
    }

    // args holds the optional operand, then WHEN/THEN pairs, then the optional ELSE, and
    // hasOperand and hasElse tell how to read it. For example, CASE x WHEN 1 THEN 'a' ELSE 'b' END
    // gives [x,1,'a','b'].
    ExprP caseExpr()
    {
        ExprP e = make(EK::Case);
        next();
        if (!cur().isWord("WHEN")) {
            e->hasOperand = true;
            e->args.push_back(expr());
        }
        // At least one WHEN is required.
        if (!cur().isWord("WHEN")) error();
        while (acceptWord("WHEN")) {
            e->args.push_back(expr());
            expectWord("THEN");
            e->args.push_back(expr());
        }
        if (acceptWord("ELSE")) {
            e->hasElse = true;
            e->args.push_back(expr());
        }
        expectWord("END");
        return e;
    }

    // ---------- SELECT ----------
    std::unique_ptr<Select> select(bool statementLevel = false)
    {
        // Cores are joined by UNION, and unionAll[i] tells whether core i+1 joined with ALL. ORDER
        // BY and OPTION apply to the whole union.
        Depth d(*this);
        auto s = std::make_unique<Select>();
        s->cores.push_back(selectCore());
        while (cur().isWord("UNION")) {
            next();
            s->unionAll.push_back(acceptWord("ALL"));
            if (acceptOp("(")) {
                s->cores.push_back(selectCore());
                expectOp(")");
            } else {
                s->cores.push_back(selectCore());
            }
        }
        if (cur().isWord("ORDER")) {
            next();
            expectWord("BY");
            do {
                OrderItem o;
                o.expr = expr();
                if (o.expr->kind == EK::Integer) o.expr->litIndex = -1; // a position, not a value
                if (acceptWord("DESC")) o.desc = true;
                else acceptWord("ASC");
                s->orderBy.push_back(std::move(o));
            } while (acceptOp(","));
        }
        // OPTION is read only for a statement-level SELECT. RECOMPILE sets a flag; any other hint
        // is skipped up to the next "," or ")".
        if (statementLevel && cur().isWord("OPTION")) {
            next();
            expectOp("(");
            do {
                if (cur().isWord("RECOMPILE")) s->recompile = true;
                // The hint's first word must be a name, so a reserved word here is an error.
                identifier();
                while (cur().kind != Tok::End && !cur().isOp(",") && !cur().isOp(")")) next(); // other hints
            } while (acceptOp(","));
            expectOp(")");
        }
        return s;
    }

    SelectCore selectCore()
    {
        SelectCore c;
        expectWord("SELECT");
        if (acceptWord("DISTINCT")) c.distinct = true;
        else acceptWord("ALL");
        if (acceptWord("TOP")) {
            if (acceptOp("(")) {
                c.top = expr();
                expectOp(")");
            } else {
                // Without parentheses, TOP takes a single number or variable, so in "TOP 5 * FROM
                // t" the "*" is not read as a multiplication.
                if (cur().kind != Tok::Number && cur().kind != Tok::Variable) error();
                c.top = primary();
            }
            if (acceptWord("PERCENT")) c.topPercent = true;
        }
        do {
            c.items.push_back(selectItem());
        } while (acceptOp(","));
        if (acceptWord("FROM")) c.from = fromList();
        if (acceptWord("WHERE")) c.where = expr();
        if (cur().isWord("GROUP")) {
            next();
            expectWord("BY");
            do {
                c.groupBy.push_back(expr());
            } while (acceptOp(","));
        }
        if (acceptWord("HAVING")) c.having = expr();
        return c;
    }

    // A string or a non-reserved name can follow an item as its alias, as in "a 'x'" or "a b";
    // FROM, WHERE and the like end the item instead.
    bool aliasFollows() const
    {
        const Token &t = cur();
        if (t.kind == Tok::String) return true;
        if (t.kind == Tok::Ident && (t.quoted || !isReserved(t))) return true;
        return false;
    }

    // Forms read, in this order: *, @v = expr (assignment), alias = expr, then expr with an
    // optional [AS] alias, where an expression that is t.* becomes a qualified star.
    SelectItem selectItem()
    {
        SelectItem it;
        if (cur().isOp("*")) {
            next();
            it.star = true;
            return it;
        }
        // "@v = expr" is checked first, so it assigns to a variable rather than naming a column.
        if (cur().kind == Tok::Variable && peek(1).isOp("=")) {
            it.assignVar = cur().text;
            next();
            next();
            it.expr = expr();
            return it;
        }
        // "total = a + b" and "'total' = a + b" both name the column total.
        if ((cur().kind == Tok::Ident && (cur().quoted || !isReserved(cur())) && peek(1).isOp("="))
            || (cur().kind == Tok::String && peek(1).isOp("="))) {
            it.alias = cur().text;
            it.hasAlias = true;
            next();
            next();
            it.expr = expr();
            return it;
        }
        it.expr = expr();
        // The Star node is dropped, and its parts are kept as the item's qualifier text, for
        // example "t" or "db.t".
        if (it.expr->kind == EK::Star) {
            it.star = true;
            it.starQualifier = it.expr->parts.join(QLatin1Char('.'));
            it.expr.reset();
            return it;
        }
        if (acceptWord("AS")) {
            if (!aliasFollows()) error();
            it.alias = cur().text;
            it.hasAlias = true;
            next();
        } else if (aliasFollows()) {
            it.alias = cur().text;
            it.hasAlias = true;
            next();
        }
        return it;
    }

    // Lock hints are read and dropped: WITH (...) in any form, or a bare (NOLOCK),
    // (READUNCOMMITTED), (ROWLOCK) or (UPDLOCK).
    void tableHints()
    {
        if (cur().isWord("WITH") && peek(1).isOp("(")) {
            next();
        } else if (!(cur().isOp("(") && peek(1).kind == Tok::Ident
                     && (peek(1).isWord("NOLOCK") || peek(1).isWord("READUNCOMMITTED") || peek(1).isWord("ROWLOCK") || peek(1).isWord("UPDLOCK")))) {
            return;
        }
        expectOp("(");
        // Everything up to ")" is skipped; reaching the end of the text first is an error.
        while (!cur().isOp(")")) {
            if (cur().kind == Tok::End) error();
            next();
        }
        next();
    }

    // A source is a parenthesized SELECT or a name, followed by an optional alias and hints.
    TableSourceP tableSource()
    {
        auto s = std::make_unique<TableSource>();
        if (acceptOp("(")) {
            s->sub = select();
            expectOp(")");
        } else {
            s->table = objectName();
        }
        // With AS, the alias must be an identifier; without AS, any quoted or non-reserved name
        // becomes the alias.
        if (acceptWord("AS")) {
            s->alias = identifier();
        } else if (cur().kind == Tok::Ident && (cur().quoted || !isReserved(cur()))) {
            s->alias = cur().text;
            next();
        }
        tableHints();
        // A derived table with no alias is refused with error 102.
        if (s->sub && s->alias.isEmpty()) throw DbError(102, QStringLiteral("A derived table needs an alias."));
        return s;
    }

    // The first source keeps the default join type. Later sources are joined by comma or by a JOIN
    // form and carry their type.
    std::vector<TableSourceP> fromList()
    {
        std::vector<TableSourceP> list;
        list.push_back(tableSource());
        while (true) {
            JoinType jt = JoinType::None;
            // A comma joins like CROSS JOIN, with no ON.
            if (acceptOp(",")) {
                auto s = tableSource();
                s->join = JoinType::Cross;
                list.push_back(std::move(s));
                continue;
            }
            if (cur().isWord("JOIN")) {
                next();
                jt = JoinType::Inner;
            } else if (cur().isWord("INNER")) {
                next();
                expectWord("JOIN");
                jt = JoinType::Inner;
            } else if (cur().isWord("LEFT")) {
                next();
                acceptWord("OUTER");
                expectWord("JOIN");
                jt = JoinType::Left;
            } else if (cur().isWord("RIGHT")) {
                next();
                acceptWord("OUTER");
                expectWord("JOIN");
                jt = JoinType::Right;
            } else if (cur().isWord("FULL")) {
                next();
                acceptWord("OUTER");
                expectWord("JOIN");
                jt = JoinType::Full;
            } else if (cur().isWord("CROSS")) {
                next();
                expectWord("JOIN");
                jt = JoinType::Cross;
            } else break;
            auto s = tableSource();
            s->join = jt;
            // Every join except CROSS needs ON.
            if (jt != JoinType::Cross) {
                expectWord("ON");
                s->on = expr();
            }
            list.push_back(std::move(s));
        }
        return list;
    }

    // ---------- statements ----------
    StmtP mk(SK k)
    {
        // The statement's pos and line are those of the token it starts with.
        auto s = std::make_unique<Stmt>();
        s->kind = k;
        s->pos = cur().pos;
        s->line = cur().line;
        return s;
    }

    // Tells whether RETURN has a value. The end of the text, ";", a statement word or an operator
    // other than (, - or + means it has none.
    bool startsExpression() const
    {
        const Token &t = cur();
        if (t.kind == Tok::End || t.isOp(";")) return false;
        if (isStatementWord(t)) return false;
        return t.kind != Tok::Op || t.isOp("(") || t.isOp("-") || t.isOp("+");
    }

    StmtP statement()
    {
        Depth d(*this);
        const Token &t = cur();
        // Every statement starts with an unquoted word, so a quoted name or an operator here is an
        // error.
        if (t.kind != Tok::Ident || t.quoted) error();
        const QString w = t.text.toUpper();
        if (w == QLatin1String("SELECT")) {
            StmtP s = mk(SK::Select);
            s->select = select(true);
            return s;
        }
        if (w == QLatin1String("INSERT")) return insertStmt();
        if (w == QLatin1String("UPDATE")) return updateStmt();
        if (w == QLatin1String("DELETE")) return deleteStmt();
        if (w == QLatin1String("DECLARE")) return declareStmt();
        if (w == QLatin1String("SET")) return setStmt();
        // Semicolons between the THEN statement and ELSE are skipped, so "IF x SELECT 1; ELSE
        // SELECT 2" works. An ELSE goes with the nearest IF.
        if (w == QLatin1String("IF")) {
            StmtP s = mk(SK::If);
            next();
            s->expr = expr();
            s->thenStmt = statement();
            skipSemis();
            if (acceptWord("ELSE")) s->elseStmt = statement();
            return s;
        }
        if (w == QLatin1String("WHILE")) {
            StmtP s = mk(SK::While);
            next();
            s->expr = expr();
            s->thenStmt = statement();
            return s;
        }
        if (w == QLatin1String("BEGIN")) {
            // BEGIN TRAN and BEGIN TRANSACTION become BeginTran; any other BEGIN opens a block
            // that runs to END.
            if (peek(1).isWord("TRAN") || peek(1).isWord("TRANSACTION")) {
                StmtP s = mk(SK::BeginTran);
                next();
                next();
                // A transaction name is taken only when it is not a statement or reserved word, so
                // "BEGIN TRAN SELECT 1" keeps its SELECT.
                if (cur().kind == Tok::Ident && !isStatementWord(cur()) && !isReserved(cur())) next();
                return s;
            }
            StmtP s = mk(SK::Block);
            next();
            skipSemis();
            // A block must be closed by END; reaching the end of the text first is an error.
            while (!cur().isWord("END")) {
                if (cur().kind == Tok::End) error();
                s->body.push_back(statement());
                skipSemis();
            }
            next();
            return s;
        }
        if (w == QLatin1String("COMMIT") || w == QLatin1String("ROLLBACK")) {
            StmtP s = mk(w == QLatin1String("COMMIT") ? SK::Commit : SK::Rollback);
            next();
            // TRAN, TRANSACTION or WORK may follow, then an optional name under the same rule as
            // BEGIN TRAN.
            if (acceptWord("TRAN") || acceptWord("TRANSACTION") || acceptWord("WORK")) {
                if (cur().kind == Tok::Ident && !isStatementWord(cur()) && !isReserved(cur())) next();
            }
            return s;
        }
        if (w == QLatin1String("RETURN")) {
            StmtP s = mk(SK::Return);
            next();
            if (startsExpression()) s->expr = expr();
            return s;
        }
        if (w == QLatin1String("BREAK")) {
            StmtP s = mk(SK::Break);
            next();
            return s;
        }
        if (w == QLatin1String("CONTINUE")) {
            StmtP s = mk(SK::Continue);
            next();
            return s;
        }
        // With the keyword, EXEC is allowed anywhere in the batch.
        if (w == QLatin1String("EXEC") || w == QLatin1String("EXECUTE")) return execCall(true);
        if (w == QLatin1String("CREATE") || w == QLatin1String("ALTER")) return createStmt();
        if (w == QLatin1String("DROP")) return dropStmt();
        if (w == QLatin1String("TRUNCATE")) {
            StmtP s = mk(SK::Truncate);
            next();
            expectWord("TABLE");
            s->table = objectName();
            return s;
        }
        // The arguments go into exprs in order.
        if (w == QLatin1String("RAISERROR")) {
            StmtP s = mk(SK::RaiseError);
            next();
            expectOp("(");
            do {
                s->exprs.push_back(expr());
            } while (acceptOp(","));
            expectOp(")");
            // WITH options are read as names and dropped.
            if (acceptWord("WITH")) {
                do {
                    identifier();
                } while (acceptOp(","));
            }
            return s;
        }
        // THROW becomes a RaiseError statement: its number goes in expr and its message in
        // exprs[0].
        if (w == QLatin1String("THROW")) {
            StmtP s = mk(SK::RaiseError);
            next();
            ExprP num = expr();
            expectOp(",");
            s->exprs.push_back(expr());
            expectOp(",");
            // The third value is parsed and not kept.
            expr();
            s->expr = std::move(num);
            return s;
        }
        if (w == QLatin1String("PRINT")) {
            StmtP s = mk(SK::Print);
            next();
            s->expr = expr();
            return s;
        }
        // The database name is kept in variable.
        if (w == QLatin1String("USE")) {
            StmtP s = mk(SK::Use);
            next();
            s->variable = identifier();
            return s;
        }
        // Any other leading word is an error.
        error();
    }

    // INTO is optional. The source can be VALUES rows, a SELECT, a parenthesized SELECT, an EXEC,
    // or DEFAULT VALUES, which leaves rows, select and execSource empty.
    StmtP insertStmt()
    {
        StmtP s = mk(SK::Insert);
        next();
        acceptWord("INTO");
        s->table = objectName();
        tableHints();
        // A "(" opens a column list unless SELECT follows, in which case it starts the source.
        if (cur().isOp("(") && !peek(1).isWord("SELECT")) {
            next();
            do {
                s->columns << identifier();
            } while (acceptOp(","));
            expectOp(")");
        }
        if (acceptWord("VALUES")) {
            do {
                expectOp("(");
                std::vector<ExprP> row;
                do {
                    // A DEFAULT value becomes a null ExprP at that position in the row.
                    row.push_back(cur().isWord("DEFAULT") ? (next(), ExprP()) : expr());
                } while (acceptOp(","));
                expectOp(")");
                s->rows.push_back(std::move(row));
            } while (acceptOp(","));
        } else if (cur().isWord("SELECT")) {
            // A bare SELECT is read at statement level, so it can carry OPTION.
            s->select = select(true);
        } else if (cur().isOp("(") && peek(1).isWord("SELECT")) {
            next();
            s->select = select();
            expectOp(")");
        } else if (cur().isWord("EXEC") || cur().isWord("EXECUTE")) {
            s->execSource = execCall(true);
        } else if (cur().isWord("DEFAULT")) {
            next();
            expectWord("VALUES");
        } else {
            error();
        }
        return s;
    }

    StmtP updateStmt()
    {
        StmtP s = mk(SK::Update);
        next();
        // UPDATE TOP is refused.
        if (acceptWord("TOP")) error();
        s->table = objectName();
        tableHints();
        expectWord("SET");
        do {
            SetItem it;
            if (cur().kind == Tok::Variable) {
                it.variable = cur().text;
                next();
            } else {
                it.column = dottedName();
            }
            // A compound assignment is rewritten: "x += 1" becomes x = x + 1, with the target read
            // again as a Column or Variable node.
            if (cur().isOp("+=") || cur().isOp("-=") || cur().isOp("*=") || cur().isOp("/=")) {
                const QString op = cur().text.left(1);
                next();
                ExprP rhs = expr();
                ExprP e = make(EK::Binary);
                e->op = op;
                // Both parts and text are set; only one of them is non-empty, matching the node's
                // kind.
                ExprP lhs = make(it.variable.isEmpty() ? EK::Column : EK::Variable);
                lhs->parts = it.column;
                lhs->text = it.variable;
                e->args.push_back(std::move(lhs));
                e->args.push_back(std::move(rhs));
                it.value = std::move(e);
            } else {
                expectOp("=");
                it.value = cur().isWord("DEFAULT") ? (next(), ExprP()) : expr();
            }
            s->sets.push_back(std::move(it));
        } while (acceptOp(","));
        if (acceptWord("FROM")) s->from = fromList();
        if (acceptWord("WHERE")) s->where = expr();
        return s;
    }

    StmtP deleteStmt()
    {
        StmtP s = mk(SK::Delete);
        next();
        // FROM after DELETE is optional; a second FROM brings a join list.
        acceptWord("FROM");
        s->table = objectName();
        tableHints();
        if (acceptWord("FROM")) s->from = fromList();
        else if (cur().kind == Tok::Ident && !isReserved(cur()) && !isStatementWord(cur())) {
            // DELETE FROM table alias WHERE ...
            auto src = std::make_unique<TableSource>();
            // With "DELETE FROM dbo.t a WHERE ...", dbo.t becomes the single source aliased a, and
            // the target becomes the alias a, the same as in the "DELETE a FROM dbo.t a" form.
            src->table = s->table;
            src->alias = identifier();
            s->from.push_back(std::move(src));
            s->table = ObjectName{QString(), QString(), s->from.front()->alias};
        }
        if (acceptWord("WHERE")) s->where = expr();
        return s;
    }

    StmtP declareStmt()
    {
        StmtP s = mk(SK::Declare);
        next();
        do {
            if (cur().kind != Tok::Variable) error();
            Stmt::Decl d;
            d.name = cur().text;
            next();
            acceptWord("AS");
            // DECLARE @t TABLE and cursors are refused with error 102.
            if (cur().isWord("TABLE") || cur().isWord("CURSOR"))
                throw DbError(102, QStringLiteral("Table variables and cursors are not supported by the embedded server."));
            d.type = type();
            if (acceptOp("=")) d.init = expr();
            s->decls.push_back(std::move(d));
        } while (acceptOp(","));
        return s;
    }

    StmtP setStmt()
    {
        StmtP s = mk(SK::Set);
        next();
        if (cur().kind == Tok::Variable) {
            s->variable = cur().text;
            next();
            // "SET @v += 1" is rewritten to @v = @v + 1.
            if (cur().isOp("+=") || cur().isOp("-=") || cur().isOp("*=") || cur().isOp("/=")) {
                ExprP e = make(EK::Binary);
                e->op = cur().text.left(1);
                next();
                ExprP lhs = make(EK::Variable);
                lhs->text = s->variable;
                e->args.push_back(std::move(lhs));
                e->args.push_back(expr());
                s->expr = std::move(e);
                return s;
            }
            expectOp("=");
            s->expr = expr();
            return s;
        }
        // SET NOCOUNT ON, SET DATEFORMAT mdy, SET ANSI_NULLS ON ...: session options the store keeps fixed.
        s->kind = SK::Noop;
        // Only the option name and at most one word or number are read: "SET NOCOUNT ON" and "SET
        // DATEFORMAT mdy" both become Noop.
        identifier();
        if (cur().kind == Tok::Ident || cur().kind == Tok::Number) next();
        return s;
    }

    // keyword is false for a bare call at the start of a batch. "@r = proc" stores the return
    // variable.
    StmtP execCall(bool keyword)
    {
        StmtP s = mk(SK::Exec);
        if (keyword) next();
        // EXEC with a parenthesized command text is refused with error 102.
        if (cur().isOp("(")) throw DbError(102, QStringLiteral("Dynamic SQL (EXEC with a command text) is not supported by the embedded server."));
        if (cur().kind == Tok::Variable && peek(1).isOp("=")) {
            s->returnVar = cur().text;
            next();
            next();
        }
        if (cur().kind != Tok::Ident) error();
        s->proc = objectName();
        // Arguments run to the end of the statement.
        if (cur().kind == Tok::End || cur().isOp(";") || (isStatementWord(cur()) && !cur().isWord("DEFAULT"))) return s;
        // Arguments run until one is not followed by a comma.
        while (true) {
            ExecArg a;
            // In "EXEC p , 2", the first argument is empty and takes the parameter's default.
            if (cur().isOp(",")) { // an empty argument takes the parameter's default
                s->args.push_back(std::move(a));
                next();
                continue;
            }
            // "@p = value" names the parameter; otherwise the argument is positional.
            if (cur().kind == Tok::Variable && peek(1).isOp("=")) {
                a.param = cur().text;
                next();
                next();
            }
            // DEFAULT leaves the value null.
            if (cur().isWord("DEFAULT")) {
                next();
            } else if (cur().kind == Tok::Ident && !cur().quoted && !isReserved(cur()) && !cur().isWord("NULL")
                       && (peek(1).isOp(",") || peek(1).kind == Tok::End || peek(1).isOp(";"))) {
                // A bare word argument is taken as text, as the server does.
                a.value = make(EK::String);
                // In "EXEC p abc", abc is passed as the string 'abc', but only when a comma, ";"
                // or the end of the text follows it.
                a.value->text = cur().text;
                next();
            } else {
                a.value = expr();
            }
            // Either OUTPUT or OUT marks the argument as an output.
            if (acceptWord("OUTPUT") || acceptWord("OUT")) a.output = true;
            s->args.push_back(std::move(a));
            if (!acceptOp(",")) break;
            // A trailing comma, as in "EXEC p 1,", adds one empty argument at the end.
            if (cur().kind == Tok::End || cur().isOp(";")) {
                s->args.push_back(ExecArg());
                break;
            }
        }
        return s;
    }

    StmtP createStmt()
    {
        // The start of the CREATE or ALTER keyword, which begins the procedure source kept at the
        // end.
        const int start = cur().pos;
        const bool alter = cur().isWord("ALTER");
        next();
        bool unique = false;
        // UNIQUE, CLUSTERED and NONCLUSTERED can precede INDEX; UNIQUE before anything else is
        // refused.
        if (acceptWord("UNIQUE")) unique = true;
        acceptWord("CLUSTERED");
        acceptWord("NONCLUSTERED");
        if (acceptWord("INDEX")) {
            StmtP s = mk(SK::CreateIndex);
            s->unique = unique;
            s->indexName = identifier();
            expectWord("ON");
            s->table = objectName();
            expectOp("(");
            do {
                s->columns << identifier();
                if (!acceptWord("ASC")) acceptWord("DESC");
            } while (acceptOp(","));
            expectOp(")");
            if (acceptWord("WHERE")) // a filtered index
                s->where = expr();
            return s;
        }
        // CREATE UNIQUE TABLE and CREATE UNIQUE PROC are refused.
        if (unique) error();
        if (acceptWord("TABLE")) {
            // ALTER TABLE is refused; only CREATE TABLE is read.
            if (alter) error();
            StmtP s = mk(SK::CreateTable);
            s->table = objectName();
            expectOp("(");
            do {
                if (cur().isWord("CONSTRAINT")) {
                    next();
                    identifier();
                }
                if (cur().isWord("PRIMARY")) {
                    next();
                    expectWord("KEY");
                    acceptWord("CLUSTERED");
                    acceptWord("NONCLUSTERED");
                    s->primaryKey = columnList();
                } else if (cur().isWord("UNIQUE")) {
                    next();
                    acceptWord("CLUSTERED");
                    acceptWord("NONCLUSTERED");
                    s->uniques.push_back(columnList());
                } else {
                    s->columnDefs.push_back(columnDef());
                }
            } while (acceptOp(","));
            expectOp(")");
            return s;
        }
        if (acceptWord("PROC") || acceptWord("PROCEDURE")) {
            StmtP s = mk(SK::CreateProcedure);
            s->unique = alter; // ALTER replaces
            s->proc = objectName();
            // The parameter list may or may not be in parentheses.
            const bool paren = acceptOp("(");
            if (cur().kind == Tok::Variable) {
                do {
                    ProcParam p;
                    if (cur().kind != Tok::Variable) error();
                    p.name = cur().text;
                    next();
                    acceptWord("AS");
                    p.type = type();
                    // A default is a single unary-level term, so "= -1" folds to one literal and a
                    // following OUTPUT is not swallowed.
                    if (acceptOp("=")) p.defaultValue = unary();
                    if (acceptWord("OUTPUT") || acceptWord("OUT")) p.output = true;
                    s->params.push_back(std::move(p));
                } while (acceptOp(","));
            }
            if (paren) expectOp(")");
            // WITH options, such as RECOMPILE, are read as names and dropped.
            if (acceptWord("WITH")) {
                do {
                    identifier();
                } while (acceptOp(","));
            }
            expectWord("AS");
            // The body runs to the end of the batch, so any statement after CREATE PROC becomes
            // part of the procedure.
            while (cur().kind != Tok::End) {
                s->body.push_back(statement());
                skipSemis();
            }
            // The source is the text from CREATE or ALTER to the end of the batch, with comments
            // and literals as written.
            s->source = m_text.mid(start);
            return s;
        }
        error();
    }

    // ASC and DESC after each column are accepted and dropped.
    QStringList columnList()
    {
        QStringList cols;
        expectOp("(");
        do {
            cols << identifier();
            if (!acceptWord("ASC")) acceptWord("DESC");
        } while (acceptOp(","));
        expectOp(")");
        return cols;
    }

    ColumnDef columnDef()
    {
        ColumnDef c;
        c.name = identifier();
        c.type = type();
        // A text type without a length gets length 1, so char becomes char(1).
        if (c.type.isText() && c.type.length == 0) c.type.length = 1;
        while (true) {
            if (acceptWord("IDENTITY")) {
                c.identity = true;
                // The seed and increment of IDENTITY(...) are skipped.
                if (acceptOp("(")) {
                    while (!cur().isOp(")")) {
                        if (cur().kind == Tok::End) error();
                        next();
                    }
                    next();
                }
            } else if (cur().isWord("NOT") && peek(1).isWord("NULL")) {
                next();
                next();
                c.notNull = true;
            } else if (acceptWord("NULL")) {
            } else if (acceptWord("CONSTRAINT")) {
                identifier();
            } else if (acceptWord("DEFAULT")) {
                // DEFAULT takes a unary-level term, such as -1, (0) or a function call.
                c.defaultValue = unary();
            } else if (cur().isWord("PRIMARY")) {
                next();
                expectWord("KEY");
                acceptWord("CLUSTERED");
                acceptWord("NONCLUSTERED");
                c.primaryKey = true;
            } else if (acceptWord("UNIQUE")) {
                c.unique = true;
            } else if (acceptWord("COLLATE")) {
                identifier();
            } else {
                break;
            }
        }
        return c;
    }

    // Only DROP TABLE and DROP PROC are accepted, with an optional IF EXISTS.
    StmtP dropStmt()
    {
        next();
        StmtP s;
        if (acceptWord("TABLE")) s = mk(SK::DropTable);
        else if (acceptWord("PROC") || acceptWord("PROCEDURE")) s = mk(SK::DropProcedure);
        else error();
        if (cur().isWord("IF") && peek(1).isWord("EXISTS")) {
            next();
            next();
            s->ifExists = true;
        }
        if (s->kind == SK::DropTable) s->table = objectName();
        else s->proc = objectName();
        return s;
    }

    // Counts the recursive levels on entry and gives them back on scope exit, including during an
    // exception. A level beyond 200 raises error 191.
    struct Depth {
        Parser &p;
        explicit Depth(Parser &parser) : p(parser)
        {
            if (++p.m_depth > kMaxDepth)
                throw DbError(
                    191,
                    QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries."));
        }
        ~Depth() { --p.m_depth; }
    };

    // Needed only for the procedure source; it is a reference, so the caller's text must stay
    // alive during parsing.
    const QString &m_text;
    std::vector<Token> m_toks;
    // Pointers to nodes owned by the tree being built; batch copies those with a literal index
    // into the Batch.
    std::vector<Expr *> m_literals; // literal expressions as they were made
    std::size_t m_i = 0;
    int m_depth = 0;
};

} // namespace

// Throws DbError for any lexical or syntax error; no partial batch is returned.
Batch parseBatch(const QString &text)
{
    Parser p(text);
    return p.batch();
}

// Any DbError, whether from tokenize, the syntax or an unknown type, gives a default-constructed
// SqlType instead of an exception.
SqlType parseTypeName(const QString &text)
{
    try {
        Parser p(text);
        return p.typeOnly();
    } catch (const DbError &) {
        return SqlType();
    }
}

} // namespace db::embedded
