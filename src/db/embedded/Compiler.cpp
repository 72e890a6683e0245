/*
 * Translates parsed statements of the server's dialect into SQL for the embedded store, SQLite or
 * PostgreSQL, depending on what the catalogue reports. Each expression becomes an Em carrying its
 * SQL, its server type, and whether it is a literal, a plain column, constant across rows or an
 * aggregate; asType brings values to one type by the server's rules through the runtime's tsql_
 * functions (zeb. on PostgreSQL). Variables and literals turn into parameters numbered by frame
 * slot; when their values are known at compile time, comparisons and conditions are folded and
 * each fold records a Guard, the condition on the slot values under which it holds. selectCore and
 * subquery build queries, insert, update and remove build changes, createTable and createIndex
 * build definitions, and finish packs SQL, column types and PostgreSQL parameters into a SqlUnit.
 * Errors raise DbError with the server's numbers and messages.
 */
#include "db/embedded/Compiler.h"
#include "db/DbError.h"
#include "db/embedded/Functions.h"
#include <algorithm>
#include <utility>
#include <charconv>
#include <cstring>
#include <sqlite3.h>

namespace db::embedded {

// ---------------------------------------------------------------- helpers

const VarInfo *VarScope::find(const QString &name) const
{
    // Names are kept lower-cased, so @Total and @total are the same variable; nullptr when none is
    // declared.
    auto it = m_vars.constFind(name.toLower());
    return it == m_vars.constEnd() ? nullptr : &*it;
}

const VarInfo &VarScope::declare(const QString &name, const SqlType &type)
{
    const QString key = name.toLower();
    // A second declaration of the same name, in any letter case, fails.
    if (m_vars.contains(key))
        throw DbError(134,
                      QStringLiteral(
                          "The variable name '%1' has already been declared. Variable names must be unique within a query batch or stored procedure.")
                          .arg(name));
    // Slots are handed out in declaration order from m_count, the first variable getting 0; the
    // slot indexes the frame's values and names the parameter.
    VarInfo v{m_count++, type};
    return *m_vars.insert(key, v);
}

// The source gives up its statement and its PostgreSQL name, so its destructor neither finalizes
// the statement nor retires the name a second time.
SqlUnit::SqlUnit(SqlUnit &&o) noexcept
    : sql(std::move(o.sql)), colTypes(std::move(o.colTypes)), columns(std::move(o.columns)), paramSlots(std::move(o.paramSlots)), stmt(o.stmt),
      busy(o.busy), lastRows(o.lastRows)
{
    o.stmt = nullptr;
    direct = o.direct;
    directSlots = std::move(o.directSlots);
    directConsts = std::move(o.directConsts);
    scalar = std::move(o.scalar);
    paramTypes = std::move(o.paramTypes);
    returnsIdentity = o.returnsIdentity;
    pgName = std::move(o.pgName);
    pgRetired = std::move(o.pgRetired);
    o.pgName.clear();
}

// The unit's own prepared statement is finalized and its own PostgreSQL name retired before the
// other's are taken, so neither leaks nor is released twice.
SqlUnit &SqlUnit::operator=(SqlUnit &&o) noexcept
{
    if (this != &o) {
        if (stmt) sqlite3_finalize(stmt);
        sql = std::move(o.sql);
        colTypes = std::move(o.colTypes);
        columns = std::move(o.columns);
        paramSlots = std::move(o.paramSlots);
        stmt = o.stmt;
        busy = o.busy;
        lastRows = o.lastRows;
        direct = o.direct;
        directSlots = std::move(o.directSlots);
        directConsts = std::move(o.directConsts);
        scalar = std::move(o.scalar);
        paramTypes = std::move(o.paramTypes);
        returnsIdentity = o.returnsIdentity;
        // Retired through the old list before pgRetired is replaced on the next lines.
        if (!pgName.empty() && pgRetired) pgRetired->push_back(pgName);
        pgName = std::move(o.pgName);
        pgRetired = std::move(o.pgRetired);
        o.pgName.clear();
        o.stmt = nullptr;
    }
    return *this;
}

SqlUnit::~SqlUnit()
{
    if (stmt) sqlite3_finalize(stmt);
    // A statement prepared on a PostgreSQL session is let go there by the engine.
    if (!pgName.empty() && pgRetired) pgRetired->push_back(pgName);
}

// Splits a message into text pieces and placeholders: "%%" becomes one '%', and at each %s, %d or
// %i the text so far goes to `text` and `argument` is asked to fill the place. When `argument`
// returns false the '%' and its letter stay in the text. "Rows: %d%%" gives text("Rows: "),
// argument(), then text("%").
void scanErrorMessage(const QString &message, const std::function<void(const QString &)> &text, const std::function<bool()> &argument)
{
    QString piece;
    for (int k = 0; k < message.size(); ++k) {
        if (message[k] == QLatin1Char('%') && k + 1 < message.size()) {
            const QChar t = message[k + 1];
            if (t == QLatin1Char('%')) {
                piece += QLatin1Char('%');
                ++k;
                continue;
            }
            if (t == QLatin1Char('s') || t == QLatin1Char('d') || t == QLatin1Char('i')) {
                text(piece);
                piece.clear();
                if (argument()) {
                    ++k;
                    continue;
                }
            }
        }
        piece += message[k];
    }
    text(piece);
}

// A positional argument maps to its position; a named one to the parameter of that name, in any
// letter case, and an unknown name fails.
int parameterOf(const std::vector<ProcParam> &params, const ExecArg &arg, std::size_t position, const QString &procedure)
{
    if (arg.param.isEmpty()) return int(position);
    for (int j = 0; j < int(params.size()); ++j)
        if (params[std::size_t(j)].name.compare(arg.param, Qt::CaseInsensitive) == 0) return j;
    throw DbError(8145, QStringLiteral("%1 is not a parameter for procedure %2.").arg(arg.param, procedure));
}

std::string quoteIdent(const QString &name)
{
    std::string s = name.toStdString();
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += "\"\"";
        else out += c;
    }
    return out + "\"";
}

// A text holding a NUL byte is written as a hex blob cast to TEXT, two hex digits per byte, so the
// SQL text itself holds no NUL; any other text is single-quoted with quotes doubled: it's becomes
// 'it''s'.
std::string sqlLiteral(const std::string &text)
{
    if (text.find('\0') != std::string::npos) {
        static const char hex[] = "0123456789ABCDEF";
        std::string out = "CAST(X'";
        for (unsigned char c : text) {
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        return out + "' AS TEXT)";
    }
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "''";
        else out += c;
    }
    return out + "'";
}

namespace {

// Marked noreturn so that callers can end a path with it, as at the end of expr and column.
[[noreturn]] void fail(long number, const QString &msg)
{
    throw DbError(number, msg);
}

// Used by CASE and COALESCE: a branch of the result type's own kind (text, date or integer) is
// left as it is instead of converted.
bool sameFamily(const SqlType &a, const SqlType &b)
{
    if (a.isText() && b.isText()) return true;
    if (a.isDate() && b.isDate()) return true;
    if (a.isInteger() && b.isInteger()) return true;
    return false;
}

// %.17g gives enough digits to read the same double back; ".0" is appended when there is no dot,
// exponent or "nan"/"inf" letter, so 3 becomes "3.0" and reads as real, not integer.
std::string numText(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.17g", v);
    std::string s = b;
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

} // namespace

struct Compiler::Em {
    std::string sql;
    SqlType type;
    // Set only by literal(): lit then holds the value, and sql either writes it out or, with src
    // >= 0, names the parameter that carries it.
    bool literal = false;
    bool nullLiteral = false;
    Cell lit;
    int src = -1; // the frame slot a literal's value comes from: it is emitted as a parameter
    const ColumnInfo *col = nullptr; // a plain column reference
    bool rowConst = true;            // depends on no column of the query
    // Holds an aggregate call: never folded into a decision, and a grouped text column inside it
    // is not wrapped in min().
    bool aggregate = false;
    // A run of one left-associative operator is written without nested parentheses, as the
    // store's parser has a limited depth: (a + b + c), not ((a + b) + c).
    int chain = 0; // 1 numeric + -, 2 text ||, 3 *, 4 AND, 5 OR
};

// What a constant condition is: 1 true, 0 false, -1 not known before the row.
int Compiler::truthOf(const Em &e)
{
    // Only non-null literals of integer or real kind are known; a text literal or any other
    // expression gives -1. Reading a parameter's value through val() records that the answer
    // depends on it.
    if (!e.literal || e.nullLiteral) return -1;
    const Cell &v = val(e);
    if (v.kind == Cell::Int) return v.i != 0 ? 1 : 0;
    if (v.kind == Cell::Real) return v.d != 0 ? 1 : 0;
    return -1;
}

namespace {
// Texts are compared by the server's rules when `text` is set, byte by byte otherwise; any other
// cells compare as numbers. Callers pass cells of the same kind.
int compareCells(const Cell &l, const Cell &r, bool text)
{
    if (l.kind == Cell::Text) return text ? compareText(l.s.data(), int(l.s.size()), r.s.data(), int(r.s.size())) : l.s.compare(r.s);
    return l.number() < r.number() ? -1 : l.number() > r.number() ? 1 : 0;
}

// ">=" is the last branch, so it is what any other operator text gets.
bool outcomeOf(const QString &op, int c)
{
    return op == QLatin1String("=")    ? c == 0
           : op == QLatin1String("<>") ? c != 0
           : op == QLatin1String("<")  ? c < 0
           : op == QLatin1String(">")  ? c > 0
           : op == QLatin1String("<=") ? c <= 0
                                       : c >= 0;
}

// Reals are compared bit for bit, so 0.0 and -0.0 differ and a NaN matches itself: a guard holds
// only for the very same value.
bool sameCell(const Cell &a, const Cell &b)
{
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case Cell::Null: return true;
    case Cell::Int: return a.i == b.i;
    case Cell::Real: return std::memcmp(&a.d, &b.d, sizeof a.d) == 0;
    case Cell::Text: return a.s == b.s;
    }
    return false;
}
} // namespace

// Checks one recorded fold against the frame's current values. Equal wants the same kind and
// value; NotNull any non-null value; Compare redoes the comparison, against another slot when
// slot2 >= 0 or the stored value otherwise, keeps the operand order through leftIsSlot, and holds
// when the outcome is the one recorded.
bool Guard::holds(const std::vector<Cell> &values) const
{
    const Cell &v = values[std::size_t(slot)];
    switch (kind) {
    case Equal: return sameCell(v, value);
    case NotNull: return v.kind != Cell::Null;
    case Compare: {
        const Cell &o = slot2 >= 0 ? values[std::size_t(slot2)] : value;
        // Null or mixed kinds make the guard fail, since the recorded fold was made on two
        // non-null values of one kind.
        if (v.kind == Cell::Null || o.kind == Cell::Null || v.kind != o.kind) return false;
        const int c = leftIsSlot ? compareCells(v, o, text) : compareCells(o, v, text);
        return outcomeOf(op, c) == outcome;
    }
    }
    return false;
}

void Compiler::guard(Guard g)
{
    // Guards are only collected while m_guards is set.
    if (!m_guards) return;
    // A guard already recorded with the same kind, slots, operator, side and value is not added
    // again.
    for (const Guard &h : *m_guards)
        if (h.kind == g.kind && h.slot == g.slot && h.slot2 == g.slot2 && h.op == g.op && h.leftIsSlot == g.leftIsSlot && sameCell(h.value, g.value))
            return;
    m_guards->push_back(std::move(g));
}

const Cell &Compiler::val(const Em &e)
{
    // The literal's value came from a parameter slot: a result read from it holds only while the
    // slot keeps this value.
    if (e.src >= 0) {
        Guard g;
        g.kind = Guard::Equal;
        g.slot = e.src;
        g.value = e.lit;
        guard(std::move(g));
    }
    return e.lit;
}

namespace {

// Only the left operand is passed here, which keeps left associativity: a + b + c is written (a +
// b + c), while a + (b + c) keeps its parentheses.
std::string chainText(const Compiler::Em &e, int chain)
{
    if (chain != 0 && e.chain == chain && e.sql.size() >= 2) return e.sql.substr(1, e.sql.size() - 2);
    return e.sql;
}
} // namespace

// The sources one query level can name; `parent` is the enclosing query's scope, which correlated
// references reach.
struct Compiler::Scope {
    struct Source {
        QString alias; // the name the query uses for it
        QString table; // table name when it is a table
        QString db;
        std::string sqlName;
        std::vector<OutColumn> cols;
        const TableInfo *info = nullptr;
        // A table's column as the store names it; a derived table's by the name it gives it.
        std::string colSql(int i) const
        {
            return info ? info->columns[std::size_t(i)].sqlName : quoteIdent(cols[std::size_t(i)].name);
        }
        int find(const QString &c) const
        {
            for (int i = 0; i < int(cols.size()); ++i)
                if (cols[std::size_t(i)].name.compare(c, Qt::CaseInsensitive) == 0) return i;
            return -1;
        }
    };
    std::vector<Source> sources;
    const Scope *parent = nullptr;
    const std::vector<std::pair<QString, Em>> *aliases = nullptr; // ORDER BY may name select aliases
};

// The current database is upper-cased, as databaseOf returns it and catalogue keys are upper case.
Compiler::Compiler(const Catalog &catalog, const VarScope &vars, const QString &currentDb)
    : m_catalog(catalog), m_vars(vars), m_db(currentDb.toUpper()), m_pg(catalog.postgres())
{
}

std::string Compiler::rt(const char *name) const
{
    // rt("tsql_mod") gives "zeb.tsql_mod" on PostgreSQL and "tsql_mod" on SQLite.
    return m_pg ? std::string("zeb.") + name : std::string(name);
}

std::string Compiler::boolOf(const Em &e)
{
    // PostgreSQL wants a boolean where SQLite takes an integer: a literal becomes TRUE, FALSE or
    // NULL::boolean, and a literal of unknown truth (a text) is compared with 0. Other expressions
    // are written as they are.
    if (!m_pg || !e.literal) return e.sql;
    if (e.nullLiteral) return "NULL::boolean";
    const int t = truthOf(e);
    return t < 0 ? "(" + e.sql + " <> 0)" : t ? "TRUE" : "FALSE";
}

std::string Compiler::textKey(const std::string &sql) const
{
    // Texts compare the server's way: on PostgreSQL through the runtime's key in byte order ("C"),
    // on SQLite through the TSQL collation.
    return m_pg ? "zeb.tsql_key(" + sql + ") COLLATE \"C\"" : sql + " COLLATE TSQL";
}

QString Compiler::databaseOf(const ObjectName &n) const
{
    // An unqualified name is in the current database; a qualified one must be one of the
    // catalogue's databases.
    if (n.db.isEmpty()) return m_db;
    if (!Catalog::isDatabase(n.db))
        fail(911, QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.").arg(n.db));
    return n.db.toUpper();
}

const TableInfo &Compiler::resolveTable(const ObjectName &n) const
{
    const QString db = databaseOf(n);
    const TableInfo *t = m_catalog.table(db, n.name);
    if (!t) fail(208, QStringLiteral("Invalid object name '%1'.").arg(n.display()));
    return *t;
}

Cell Compiler::convertLiteral(const Cell &in, const SqlType &from, const SqlType &to, TextFit fit)
{
    Cell out;
    ConvertError err;
    // -1 is no style; a value that does not convert fails now with the conversion's error number
    // and message.
    if (!convert(in, from, to, -1, out, err, fit)) throw DbError(err.number, err.message);
    return out;
}

std::string Compiler::param(int slot, const SqlType &type)
{
    // SQLite numbers parameters by slot: slot 0 is ?1, and a slot gets the same number wherever it
    // appears.
    if (!m_pg) return "?" + std::to_string(slot + 1);
    if (m_plpgsql) {
        // Inside PL/pgSQL a variable is named by the prefix and its slot; the session values sit
        // at kSessionSlot and below, so 0, 1 and 2 steps down are the row count, identity and
        // transaction count, and any other gives 0.
        if (slot >= 0) return m_varPrefix + "v" + std::to_string(slot);
        switch (kSessionSlot - slot) {
        case 0: return "zrowcount";
        case 1: return "zidentity";
        case 2: return "ztrancount";
        default: return "0";
        }
    }
    // PostgreSQL's parameters are numbered from 1 in each statement and prepared with their types.
    std::size_t k = 0;
    while (k < m_pgSlots.size() && m_pgSlots[k] != slot) ++k;
    if (k == m_pgSlots.size()) {
        m_pgSlots.push_back(slot);
        m_pgTypes.push_back(type);
    }
    return "$" + std::to_string(k + 1);
}

Compiler::Em Compiler::literal(const Cell &c, const SqlType &t)
{
    Em e;
    e.literal = true;
    e.lit = c;
    e.type = t;
    switch (c.kind) {
    case Cell::Null:
        e.sql = "NULL";
        e.nullLiteral = true;
        break;
    case Cell::Int: e.sql = std::to_string(c.i); break;
    case Cell::Real: e.sql = numText(c.d); break;
    case Cell::Text: e.sql = sqlLiteral(c.s); break;
    }
    return e;
}

Compiler::Em Compiler::slotLiteral(const Cell &c, const SqlType &t, int slot)
{
    // Keeps the value for folding but writes a parameter, so the same SQL serves other values of
    // that slot; src lets val() record a guard.
    Em e = literal(c, t);
    e.src = slot;
    e.sql = param(slot, t);
    return e;
}

Cell Compiler::literalCell(EK kind, const QString &text)
{
    return literalCell(kind, text.toStdString(), false);
}

Cell Compiler::literalCell(EK kind, std::string text, bool negative)
{
    if (kind == EK::String) return Cell::text(std::move(text));
    // `negative` writes the minus sign into the text so the number reads whole.
    if (negative) text.insert(text.begin(), '-');
    const char *b = text.data(), *e = b + text.size();
    // An integer that does not fit in 64 bits falls through and is read as a double.
    if (kind == EK::Integer) {
        long long v = 0;
        const auto r = std::from_chars(b, e, v);
        if (r.ec == std::errc() && r.ptr == e) return Cell::integer(v);
    }
    // Numbers are plain ASCII: read without going through the general text conversions.
    double d = 0;
    const auto r = std::from_chars(b, e, d);
    if (r.ec == std::errc() && r.ptr == e) return Cell::real(d);
    // Text that from_chars cannot read whole goes through Qt's conversion.
    return Cell::real(QString::fromStdString(text).toDouble());
}

Compiler::Em Compiler::asType(const Em &e, const SqlType &to, int style, TextFit fit)
{
    // An unknown target and a NULL literal are returned unchanged; callers pass SqlType() to mean
    // "keep as it is".
    if (!to.isKnown() || e.nullLiteral) return e;
    // A parameter whose value already has the target's form stays a parameter; any other
    // conversion of a literal is made now, for this value.
    if (e.literal && e.src >= 0 && style < 0) {
        // Cases where the parameter's value already has the target's form: the same base (not text
        // or decimal), a varchar or nvarchar that fits (varchar(10) into varchar(20), but not into
        // varchar(5)), or an integer into one of equal or higher precedence.
        const bool same = (e.type.base == to.base && !to.isText() && to.base != Base::Decimal)
                          || ((to.base == Base::VarChar || to.base == Base::NVarChar) && e.type.base == to.base
                              && (to.length <= 0 || (e.type.length > 0 && e.type.length <= to.length)))
                          || (to.isInteger() && e.type.isInteger() && precedence(e.type.base) <= precedence(to.base));
        if (same) {
            Em r = e;
            r.type = to;
            r.col = nullptr;
            return r;
        }
    }
    // Any other literal is converted now, and val() records that the result depends on its value.
    if (e.literal) {
        const Cell &v = val(e);
        // With a style, the style decides how the text reads ('31/12/2020' with 103).
        if (style >= 0) {
            Cell out;
            ConvertError err;
            if (!convert(v, e.type, to, style, out, err, fit)) throw DbError(err.number, err.message);
            return literal(out, to);
        }
        return literal(convertLiteral(v, e.type, to, fit), to);
    }
    // Values that already hold the target's form pass through.
    if (style < 0 && e.type.base == to.base && !to.isText() && to.base != Base::Decimal) {
        Em r = e;
        r.col = nullptr;
        return r;
    }
    if (style < 0 && to.isText() && e.type.isText() && (to.length <= 0 || (e.type.length > 0 && e.type.length <= to.length))) {
        Em r = e;
        r.type = to;
        return r;
    }
    if (style < 0 && to.isInteger() && e.type.isInteger() && precedence(e.type.base) <= precedence(to.base)) {
        Em r = e;
        r.type = to;
        return r;
    }
    Em r;
    if (m_pg) r.sql = pgConvert(e, to, style, fit);
    else
        r.sql = "tsql_cvt(" + e.sql + "," + std::to_string(e.type.code()) + "," + std::to_string(to.code()) + "," + std::to_string(style) + ","
                + (fit == TextFit::Error ? "1" : "0") + ")";
    r.type = to;
    // The result of a conversion is no longer a literal or a plain column, but keeps being
    // constant across rows and aggregate as its operand was.
    r.rowConst = e.rowConst;
    r.aggregate = e.aggregate;
    return r;
}

namespace {
const char *pgSourceName(const SqlType &t)
{
    // Tells the runtime which text type it reads; every base but the three named, including
    // non-text ones, reads as 'varchar'.
    switch (t.base) {
    case Base::NVarChar: return "'nvarchar'";
    case Base::NChar: return "'nchar'";
    case Base::Char: return "'char'";
    default: return "'varchar'";
    }
}
} // namespace

// A conversion on PostgreSQL: the runtime's functions where the server's rules differ from
// PostgreSQL's casts (texts read as numbers and dates, numbers and dates written as texts),
// the casts where they agree.
std::string Compiler::pgConvert(const Em &e, const SqlType &to, int style, TextFit fit)
{
    const SqlType &from = e.type;
    const std::string x = "(" + e.sql + ")";
    const bool fromText = from.isText() || !from.isKnown();
    // A value of unknown type (a NULL or a parameter of no known type) is cast to text so that the
    // runtime's text functions apply.
    const std::string tx = from.isKnown() ? x : x + "::text";
    // With no style the runtime gets style 0.
    const std::string st = std::to_string(style < 0 ? 0 : style);
    switch (to.base) {
    case Base::Char:
    case Base::VarChar:
    case Base::NChar:
    case Base::NVarChar:
    case Base::Text: {
        std::string t;
        if (fromText) t = tx;
        else if (from.base == Base::Bit) t = "zeb.tsql_bit_text(" + x + ")";
        else if (from.isInteger()) t = "zeb.tsql_int_text(" + x + ")";
        else if (from.isMoney()) t = "zeb.tsql_money_text(" + x + "," + st + ")";
        else if (from.base == Base::Decimal) t = "zeb.tsql_decimal_text(" + x + "," + std::to_string(from.scale) + ")";
        else if (from.isApproximate()) t = "zeb.tsql_float_text(" + x + ")";
        else if (from.isDate()) t = "zeb.tsql_datetime_text(" + x + "," + st + ")";
        else t = tx;
        // A target with no length limit keeps the whole text.
        if (to.length <= 0) return t;
        // Cuts to the target's length, or fails when `true` is passed and the text is too long.
        return "zeb.tsql_fit_text(" + t + "," + std::to_string(to.length) + "," + (fit == TextFit::Error ? "true" : "false") + ")";
    }
    case Base::Bit:
        if (fromText) return "zeb.tsql_to_bit(" + tx + ")";
        // Any non-zero number gives 1 and zero gives 0; NULL stays NULL: sign(abs(-5)) is 1.
        return "sign(abs(" + x + "))::smallint";
    case Base::TinyInt:
    case Base::SmallInt:
    case Base::Int:
    case Base::BigInt: {
        const char *fn = to.base == Base::TinyInt ? "zeb.tsql_to_tinyint(" : to.base == Base::SmallInt ? "zeb.tsql_to_smallint(" : to.base == Base::Int ? "zeb.tsql_to_int(" : "zeb.tsql_to_bigint(";
        const char *cast = to.base == Base::BigInt ? "bigint" : to.base == Base::Int ? "integer" : "smallint";
        if (fromText) return fn + tx + ")";
        // A date becomes its days since 1900-01-01, rounded: 1900-01-02 12:00 is 1.5 days, which
        // rounds to 2.
        if (from.isDate()) return std::string("round(extract(epoch FROM ") + x + " - timestamp '1900-01-01') / 86400)::" + cast;
        // There is no tinyint type in PostgreSQL: the runtime reads the number from its text.
        if (to.base == Base::TinyInt) return fn + x + "::text)";
        // The server cuts the fraction off, toward zero.
        if (!from.isInteger()) return "trunc(" + x + ")::" + cast;
        return x + "::" + cast;
    }
    case Base::Money:
    case Base::SmallMoney:
        if (fromText) return std::string(to.base == Base::Money ? "zeb.tsql_to_money(" : "zeb.tsql_to_smallmoney(") + tx + ")";
        // money is written as numeric(19,4), smallmoney as numeric(10,4).
        return x + (to.base == Base::Money ? "::numeric(19,4)" : "::numeric(10,4)");
    case Base::Decimal: {
        // A decimal without a precision gets 18.
        const int p = to.precision > 0 ? to.precision : 18;
        if (fromText) return "zeb.tsql_to_decimal(" + tx + "," + std::to_string(p) + "," + std::to_string(to.scale) + "," + pgSourceName(from) + ")";
        return x + "::numeric(" + std::to_string(p) + "," + std::to_string(to.scale) + ")";
    }
    case Base::Real:
    case Base::Float:
        if (fromText) return std::string(to.base == Base::Real ? "zeb.tsql_to_real(" : "zeb.tsql_to_float(") + tx + "," + pgSourceName(from) + ")";
        // A date becomes fractional days since 1900-01-01: noon on 1900-01-02 gives 1.5.
        if (from.isDate()) return "(extract(epoch FROM " + x + " - timestamp '1900-01-01') / 86400)::double precision";
        return x + (to.base == Base::Real ? "::real" : "::double precision");
    case Base::SmallDateTime:
    case Base::DateTime:
        if (fromText)
            return std::string(to.base == Base::DateTime ? "zeb.tsql_to_datetime(" : "zeb.tsql_to_smalldatetime(") + tx + "," + st + "," + pgSourceName(from) + ")";
        if (to.base == Base::SmallDateTime) {
            // To the nearest minute, as the server keeps it.
            if (from.base == Base::SmallDateTime) return x;
            if (from.isDate()) return "zeb.tsql_smalldatetime(" + x + ")";
            // A number counts days from 1900-01-01 and is then rounded to the minute.
            return "zeb.tsql_smalldatetime(zeb.tsql_addays(timestamp '1900-01-01'," + x + "::double precision))";
        }
        // timestamp(3) keeps milliseconds.
        if (from.isDate()) return x + "::timestamp(3)";
        // 1.5 gives 1900-01-02 12:00.
        return "zeb.tsql_addays(timestamp '1900-01-01'," + x + "::double precision)";
    case Base::Unknown: break;
    }
    return e.sql;
}

Compiler::Em Compiler::asText(const Em &e)
{
    if (e.type.isText() || !e.type.isKnown()) return e;
    // Any other known type is written as varchar(30); a value of unknown type passes.
    return asType(e, SqlType::of(Base::VarChar, 30));
}

Compiler::Em Compiler::asDate(const Em &e)
{
    // NULL literals stay as they are; any other non-date is converted to datetime.
    if (e.type.isDate() || e.nullLiteral) return e;
    return asType(e, SqlType::of(Base::DateTime));
}

// ---------------------------------------------------------------- expressions

Compiler::Em Compiler::expr(const Expr &e, const Scope &sc)
{
    switch (e.kind) {
    case EK::Null: {
        Em r = literal(Cell::null(), SqlType());
        return r;
    }
    case EK::Integer:
    case EK::Decimal:
    case EK::Float:
    case EK::String: {
        // The type follows the literal's text; a text's literals that are parameters have the
        // same kinds and lengths, so the same types, whatever their values.
        SqlType t;
        if (e.kind == EK::Integer) {
            bool ok = false;
            const qlonglong v = e.text.toLongLong(&ok);
            // An integer literal is int within the 32-bit range and bigint beyond it; text that
            // does not read as a 64-bit integer becomes decimal(38,0): 3000000000 is a bigint.
            t = !ok ? SqlType::of(Base::Decimal, 0, 38, 0) : SqlType::of(v >= -2147483648LL && v <= 2147483647LL ? Base::Int : Base::BigInt);
        } else if (e.kind == EK::Decimal) {
            const int dot = int(e.text.indexOf(QLatin1Char('.')));
            // The scale is the count of digits after the dot: "12.345" gives decimal(38,3).
            t = SqlType::of(Base::Decimal, 0, 38, dot < 0 ? 0 : int(e.text.size()) - dot - 1);
        } else if (e.kind == EK::Float) {
            t = SqlType::of(Base::Float);
        } else {
            // The length is the literal's length, at least 1, so '' is varchar(1); an N'' literal
            // is nvarchar.
            t = SqlType::of(e.national ? Base::NVarChar : Base::VarChar, std::max<int>(1, int(e.text.size())));
        }
        // When the text's literal values are given, this literal is the parameter at slot
        // m_litBase + litIndex, carrying its value for folding.
        if (m_litValues && e.litIndex >= 0) {
            const int slot = m_litBase + e.litIndex;
            return slotLiteral((*m_litValues)[std::size_t(slot)], t, slot);
        }
        return literal(literalCell(e.kind, e.text), t);
    }
    case EK::Variable: {
        Em r;
        // The position in `known` is the session value's index, passed to tsql_session or taken
        // down from kSessionSlot: ROWCOUNT 0, IDENTITY 1, TRANCOUNT 2.
        if (e.text.startsWith(QLatin1String("@@"))) {
            const QString n = e.text.mid(2).toUpper();
            static const QStringList known = {QStringLiteral("ROWCOUNT"), QStringLiteral("IDENTITY"), QStringLiteral("TRANCOUNT"),
                                              QStringLiteral("ERROR"), QStringLiteral("FETCH_STATUS")};
            // These two are constant texts, folded as literals.
            if (n == QLatin1String("SERVERNAME") || n == QLatin1String("VERSION")) {
                return literal(Cell::text(n == QLatin1String("SERVERNAME") ? "ZEBONNE" : "Zebonne embedded server"),
                               SqlType::of(Base::NVarChar, 128));
            }
            const int k = int(known.indexOf(n));
            if (k < 0) fail(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(e.text));
            // @@IDENTITY is decimal(38,0); the others are int.
            r.type = SqlType::of(n == QLatin1String("IDENTITY") ? Base::Decimal : Base::Int, 0, 38, 0);
            r.sql = m_pg ? param(kSessionSlot - k, r.type) : "tsql_session(" + std::to_string(k) + ")";
            return r;
        }
        const VarInfo *v = m_vars.find(e.text);
        if (!v) fail(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(e.text));
        // With the variables' values known, a NULL becomes the literal NULL under an Equal guard,
        // so it folds only while the variable stays NULL; any other value becomes a parameter
        // literal under a NotNull guard, and each fold that reads its value adds its own guard.
        if (m_inline && v->slot < int(m_inline->size())) {
            const Cell &value = (*m_inline)[std::size_t(v->slot)];
            Guard g;
            g.slot = v->slot;
            if (value.kind == Cell::Null) {
                g.kind = Guard::Equal;
                guard(std::move(g));
                Em lit = literal(value, v->type);
                lit.type = v->type;
                return lit;
            }
            g.kind = Guard::NotNull;
            guard(std::move(g));
            return slotLiteral(value, v->type, v->slot);
        }
        // Otherwise a plain parameter of the variable's declared type.
        r.sql = param(v->slot, v->type);
        r.type = v->type;
        return r;
    }
    case EK::Column: return column(e, sc);
    case EK::Star: fail(102, QStringLiteral("Incorrect syntax near '*'."));
    case EK::Unary: {
        Em a = expr(*e.args[0], sc);
        Em r;
        r.rowConst = a.rowConst;
        r.aggregate = a.aggregate;
        if (e.op == QLatin1String("NOT")) {
            // NOT of a known truth folds: NOT 1 is 0.
            if (truthOf(a) >= 0) return literal(Cell::integer(truthOf(a) ? 0 : 1), SqlType::of(Base::Bit));
            r.sql = "(NOT " + boolOf(a) + ")";
            r.type = SqlType::of(Base::Bit);
        } else if (e.op == QLatin1String("-")) {
            // A text negated is read as decimal(38,10) first: -'5' gives -5.
            if (a.type.isText()) a = asType(a, SqlType::of(Base::Decimal, 0, 38, 10));
            r.sql = "(-" + a.sql + ")";
            r.type = a.type;
        } else {
            r.sql = "(~" + a.sql + ")";
            r.type = a.type;
        }
        return r;
    }
    case EK::Binary: return binary(e, sc);
    case EK::Func: return function(e, sc);
    case EK::Case: return caseExpr(e, sc);
    case EK::Cast: {
        Em a = expr(*e.args[0], sc);
        SqlType t = e.castType;
        // A text type with no length gets 30: CAST(x AS varchar) is varchar(30).
        if (t.isText() && t.length == 0) t.length = 30;
        int style = -1;
        if (e.args.size() > 1) {
            // A CONVERT style must be written as an integer literal.
            if (e.args[1]->kind != EK::Integer) fail(8116, QStringLiteral("Argument data type is invalid for argument 3 of convert function."));
            style = e.args[1]->text.toInt();
        }
        // A NULL needs no conversion: it only takes the target's type.
        if (a.nullLiteral) {
            Em r = a;
            r.type = t;
            return r;
        }
        Em r = asType(a, t, style);
        // When asType let a non-literal through unchanged, a decimal target still gets an explicit
        // conversion so that its precision and scale apply.
        if (!r.literal && r.sql == a.sql && t.base == Base::Decimal)
            r.sql = m_pg ? pgConvert(a, t, -1, TextFit::Truncate)
                         : "tsql_cvt(" + a.sql + "," + std::to_string(a.type.code()) + "," + std::to_string(t.code()) + ",-1,0)";
        // The result of a cast is never a plain column.
        r.col = nullptr;
        return r;
    }
    case EK::IsNull: {
        Em a = expr(*e.args[0], sc);
        // Whether a literal is NULL is known now: NULL IS NULL folds to 1 and 5 IS NOT NULL to 1.
        if (a.literal) return literal(Cell::integer(a.nullLiteral != e.negated ? 1 : 0), SqlType::of(Base::Bit));
        Em r;
        r.sql = "(" + a.sql + (e.negated ? " IS NOT NULL)" : " IS NULL)");
        r.type = SqlType::of(Base::Bit);
        r.rowConst = a.rowConst;
        // A row-constant IS NULL is a decision to record or to take as assumed.
        return decided(std::move(r));
    }
    case EK::In: return in(e, sc);
    case EK::Between: {
        Em x = expr(*e.args[0], sc);
        Em lo = expr(*e.args[1], sc);
        Em hi = expr(*e.args[2], sc);
        // Both bounds go through compare, so their types are aligned with x as in any comparison;
        // NOT BETWEEN negates the pair.
        Em a = compare(QStringLiteral(">="), x, lo);
        Em b = compare(QStringLiteral("<="), x, hi);
        Em r;
        r.sql = std::string("(") + (e.negated ? "NOT " : "") + "(" + boolOf(a) + " AND " + boolOf(b) + "))";
        r.type = SqlType::of(Base::Bit);
        r.rowConst = a.rowConst && b.rowConst;
        return r;
    }
    case EK::Like: return like(e, sc);
    case EK::Exists: {
        std::vector<OutColumn> cols;
        Em r;
        // The subquery gets this scope as parent, so it may name the outer query's columns; an
        // EXISTS is never row-constant.
        r.sql = std::string(e.negated ? "(NOT " : "(") + "EXISTS (" + subquery(*e.sub, &sc, cols) + "))";
        r.type = SqlType::of(Base::Bit);
        r.rowConst = false;
        return r;
    }
    case EK::Subquery: {
        std::vector<OutColumn> cols;
        Em r;
        r.sql = "(" + subquery(*e.sub, &sc, cols) + ")";
        // A scalar subquery must give exactly one column.
        if (cols.size() != 1)
            fail(116, QStringLiteral("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS."));
        r.type = cols[0].type;
        r.rowConst = false;
        return r;
    }
    }
    fail(102, QStringLiteral("Incorrect syntax."));
}

Compiler::Em Compiler::column(const Expr &e, const Scope &sc)
{
    // The parts are right-aligned: last is the column, second last the qualifier, fourth last the
    // database; a schema part is not checked.
    const QStringList &p = e.parts;
    const QString name = p.last();
    const QString qual = p.size() >= 2 ? p[p.size() - 2] : QString();
    const QString qualDb = p.size() >= 4 ? p[p.size() - 4] : QString();

    // ORDER BY may name an alias of the select list.
    if (p.size() == 1 && sc.aliases) {
        for (const auto &a : *sc.aliases)
            if (a.first.compare(name, Qt::CaseInsensitive) == 0) return a.second;
    }
    int depth = 0;
    // The innermost scope that has the column wins; within one scope two sources that have it make
    // the name ambiguous.
    for (const Scope *s = &sc; s; s = s->parent, ++depth) {
        const Scope::Source *found = nullptr;
        int foundIdx = -1;
        for (const auto &src : s->sources) {
            if (!qual.isEmpty()) {
                const bool match =
                    src.alias.compare(qual, Qt::CaseInsensitive) == 0 && (qualDb.isEmpty() || src.db.compare(qualDb, Qt::CaseInsensitive) == 0);
                if (!match) continue;
            }
            const int i = src.find(name);
            if (i < 0) continue;
            if (found) fail(209, QStringLiteral("Ambiguous column name '%1'.").arg(name));
            found = &src;
            foundIdx = i;
        }
        if (found) {
            Em r;
            // A source without an SQL name (the filtered index's) names its columns bare.
            r.sql = (found->sqlName.empty() ? std::string() : found->sqlName + ".") + found->colSql(foundIdx);
            r.type = found->cols[std::size_t(foundIdx)].type;
            if (found->info) r.col = &found->info->columns[std::size_t(foundIdx)];
            r.rowConst = false;
            if (m_inAggregate == 0 && std::find(m_groupedText.begin(), m_groupedText.end(), r.sql) != m_groupedText.end()) {
                // One of the texts its group holds (they differ in letter case or trailing blanks only).
                r.sql = "min(" + r.sql + ")";
                r.col = nullptr;
                r.aggregate = true;
                return r;
            }
            return r;
        }
        // A qualifier naming a source at this level whose columns lack the name fails here,
        // without looking further out.
        if (!qual.isEmpty()) {
            bool sourceExists = false;
            for (const auto &src : s->sources)
                if (src.alias.compare(qual, Qt::CaseInsensitive) == 0) sourceExists = true;
            if (sourceExists) fail(207, QStringLiteral("Invalid column name '%1'.").arg(name));
        }
    }
    // No scope has a source of that qualifier.
    if (!qual.isEmpty()) fail(4104, QStringLiteral("The multi-part identifier \"%1\" could not be bound.").arg(p.join(QLatin1Char('.'))));
    fail(207, QStringLiteral("Invalid column name '%1'.").arg(name));
}

Compiler::Em Compiler::compare(const QString &op, Em l, Em r)
{
    // Bring both sides to one type, as the server does by type precedence.
    if (l.type.isDate() && !r.type.isDate() && r.type.isKnown()) r = asDate(r);
    else if (r.type.isDate() && !l.type.isDate() && l.type.isKnown()) l = asDate(l);
    else if (l.type.isNumeric() && r.type.isText()) r = asType(r, l.type.isInteger() ? SqlType::of(Base::BigInt) : SqlType::of(Base::Float));
    else if (r.type.isNumeric() && l.type.isText()) l = asType(l, r.type.isInteger() ? SqlType::of(Base::BigInt) : SqlType::of(Base::Float));
    Em out;
    // A text comparison: each side text or of unknown type, and at least one of them text.
    const bool text = (l.type.isText() || !l.type.isKnown()) && (r.type.isText() || !r.type.isKnown()) && (l.type.isText() || r.type.isText());
    // Two non-null literals of one kind fold to 1 or 0. With @n inline as 3, @n = 5 folds to 0 and
    // records a Compare guard (slot of @n, value 5, "=", outcome false), which holds for any value
    // other than 5.
    if (l.literal && r.literal && !l.nullLiteral && !r.nullLiteral && l.lit.kind == r.lit.kind) {
        const bool v = outcomeOf(op, compareCells(l.lit, r.lit, text));
        // Decided by parameters' values: the decision holds while the comparison comes out the same.
        if (l.src >= 0 || r.src >= 0) {
            Guard g;
            g.kind = Guard::Compare;
            g.leftIsSlot = l.src >= 0;
            g.slot = g.leftIsSlot ? l.src : r.src;
            g.slot2 = g.leftIsSlot ? r.src : -1;
            if (g.slot2 < 0) g.value = g.leftIsSlot ? r.lit : l.lit;
            g.op = op;
            g.text = text;
            g.outcome = v;
            guard(std::move(g));
        }
        return literal(Cell::integer(v ? 1 : 0), SqlType::of(Base::Bit));
    }
    // A decision "a <> b" is the decision "a = b" the other way round.
    if ((m_decisions || m_assumed) && op == QLatin1String("<>") && l.rowConst && r.rowConst && !l.aggregate && !r.aggregate) {
        Em eq = compare(QStringLiteral("="), l, r);
        if (eq.literal) return literal(Cell::integer(truthOf(eq) == 1 ? 0 : 1), SqlType::of(Base::Bit));
        out.sql = "(NOT " + eq.sql + ")";
        out.type = SqlType::of(Base::Bit);
        return out;
    }
    // On PostgreSQL both sides are written as text keys, the left with the "C" collation; on
    // SQLite the TSQL collation applies to the comparison.
    if (text && m_pg) out.sql = "(" + textKey(l.sql) + " " + op.toStdString() + " zeb.tsql_key(" + r.sql + "))";
    else out.sql = "(" + l.sql + " " + op.toStdString() + " " + r.sql + (text ? " COLLATE TSQL)" : ")");
    out.type = SqlType::of(Base::Bit);
    out.rowConst = l.rowConst && r.rowConst;
    out.aggregate = l.aggregate || r.aggregate;
    return decided(std::move(out));
}

Compiler::Em Compiler::decided(Em e)
{
    // Only row-constant, non-aggregate conditions are decisions, and only while decisions are
    // collected or assumed.
    if (!e.rowConst || e.aggregate || (!m_decisions && !m_assumed)) return e;
    // With assumed outcomes, a condition written the same as an assumed one becomes its truth as a
    // literal; the match is by SQL text.
    if (m_assumed) {
        for (const auto &[sql, truth] : *m_assumed)
            if (sql == e.sql) return literal(Cell::integer(truth ? 1 : 0), SqlType::of(Base::Bit));
        return e;
    }
    // Each decision is recorded once, in the order first met.
    if (std::find(m_decisions->begin(), m_decisions->end(), e.sql) == m_decisions->end()) m_decisions->push_back(e.sql);
    return e;
}

Compiler::Em Compiler::binary(const Expr &e, const Scope &sc)
{
    const QString &op = e.op;
    Em l = expr(*e.args[0], sc);
    Em r = expr(*e.args[1], sc);
    Em out;
    out.rowConst = l.rowConst && r.rowConst;
    out.aggregate = l.aggregate || r.aggregate;
    if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
        const bool isAnd = op == QLatin1String("AND");
        const int lt = truthOf(l), rt = truthOf(r);
        // A known side that absorbs decides: 0 AND x is 0, 1 OR x is 1; a known side that does not
        // drops out: 1 AND x is x.
        if (lt >= 0 || rt >= 0) {
            const int absorbing = isAnd ? 0 : 1;
            if (lt == absorbing || rt == absorbing) return literal(Cell::integer(absorbing), SqlType::of(Base::Bit));
            if (lt >= 0) return r;
            return l;
        }
        // Runs of AND and of OR each get one pair of parentheses through chainText.
        out.chain = isAnd ? 4 : 5;
        out.sql = "(" + chainText(l, out.chain) + " " + op.toStdString() + " " + boolOf(r) + ")";
        out.type = SqlType::of(Base::Bit);
        return out;
    }
    if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") || op == QLatin1String(">") || op == QLatin1String("<=")
        || op == QLatin1String(">="))
        return compare(op, l, r);

    if (op == QLatin1String("+")) {
        if (l.type.isText() || r.type.isText()) {
            // A date added to a text literal is date arithmetic, the text read as a date; any
            // other text operand makes + a concatenation.
            if (l.type.isDate() && r.type.isText() && r.literal) r = asDate(r);
            else if (r.type.isDate() && l.type.isText() && l.literal) l = asDate(l);
            if (l.type.isText() || r.type.isText()) {
                Em a = asText(l), b = asText(r);
                out.chain = 2;
                out.sql = "(" + chainText(a, 2) + " || " + b.sql + ")";
                // The lengths add up, each counted as at least 1, capped at 8000, and unknown (-1)
                // when either is: varchar(10) + varchar(5) is varchar(15). nvarchar wins over
                // varchar.
                const int len =
                    (a.type.length < 0 || b.type.length < 0) ? -1 : std::min(8000, std::max(1, a.type.length) + std::max(1, b.type.length));
                out.type = SqlType::of(a.type.base == Base::NVarChar || b.type.base == Base::NVarChar ? Base::NVarChar : Base::VarChar, len);
                // Two non-null literals fold: 'a' + 'b' is 'ab', with guards on parameters read.
                if (a.literal && b.literal && !a.nullLiteral && !b.nullLiteral) return literal(Cell::text(val(a).s + val(b).s), out.type);
                return out;
            }
        }
        if (l.type.isDate() || r.type.isDate()) {
            const Em &d = l.type.isDate() ? l : r;
            const Em &n = l.type.isDate() ? r : l;
            // A number added to a date counts days, on either side of the +.
            out.sql = rt("tsql_addays") + "(" + d.sql + "," + n.sql + ")";
            out.type = SqlType::of(Base::DateTime);
            return out;
        }
        // On SQLite the runtime's tsql_plus decides at run time; on PostgreSQL the sum is written
        // as NULL.
        if (!l.type.isKnown() && !r.type.isKnown()) {
            // Two values of no known type are NULLs: their sum is NULL.
            out.sql = m_pg ? std::string("NULL") : "tsql_plus(" + l.sql + "," + r.sql + ")";
            return out;
        }
    }
    if (op == QLatin1String("-") && l.type.isDate()) {
        if (r.type.isDate()) {
            // Date minus date goes to the runtime; date minus number adds the negated days.
            out.sql = rt("tsql_datesub") + "(" + l.sql + "," + r.sql + ")";
        } else {
            out.sql = rt("tsql_addays") + "(" + l.sql + ",-(" + asType(r, SqlType::of(Base::Float)).sql + "))";
        }
        out.type = SqlType::of(Base::DateTime);
        return out;
    }
    // A text operand is read as the other side's numeric type, or as decimal(38,10) when the other
    // side is not numeric: '2' * 3 is 2 * 3.
    if (l.type.isText()) l = asType(l, r.type.isNumeric() ? r.type : SqlType::of(Base::Decimal, 0, 38, 10));
    if (r.type.isText()) r = asType(r, l.type.isNumeric() ? l.type : SqlType::of(Base::Decimal, 0, 38, 10));
    out.type = arithmeticResult(l.type, r.type);
    const bool bothInt = l.type.isInteger() && r.type.isInteger();
    if (op == QLatin1String("/")) {
        // PostgreSQL's runtime tells integer division by the operands' types.
        out.sql = m_pg ? "zeb.tsql_div(" + l.sql + "," + r.sql + ")" : "tsql_div(" + l.sql + "," + r.sql + "," + (bothInt ? "1" : "0") + ")";
        // A non-integer division into decimal keeps at least 6 digits of scale.
        if (!bothInt && out.type.base == Base::Decimal) out.type.scale = std::max(6, out.type.scale);
    } else if (op == QLatin1String("%")) {
        out.sql = rt("tsql_mod") + "(" + l.sql + "," + r.sql + ")";
    } else if (op == QLatin1String("^")) {
        // XOR from OR and AND: bits set in either less bits set in both, 6 ^ 3 is 7 - 2 = 5.
        out.sql = "((" + l.sql + " | " + r.sql + ") - (" + l.sql + " & " + r.sql + "))";
    } else {
        // Only + and - (1) and * (3) run as chains; other operators get their own parentheses.
        out.chain = (op == QLatin1String("+") || op == QLatin1String("-")) ? 1 : op == QLatin1String("*") ? 3 : 0;
        out.sql = "(" + chainText(l, out.chain) + " " + op.toStdString() + " " + r.sql + ")";
    }
    return out;
}

Compiler::Em Compiler::like(const Expr &e, const Scope &sc)
{
    Em x = expr(*e.args[0], sc);
    Em p = asText(expr(*e.args[1], sc));
    Em xt = asText(x);
    // The runtime's tsql_like does the matching; any range added below only narrows the rows, and
    // the call still decides each one.
    std::string call = rt("tsql_like") + "(" + xt.sql + "," + p.sql;
    if (e.args.size() > 2) call += "," + asText(expr(*e.args[2], sc)).sql;
    call += ")";
    Em out;
    out.type = SqlType::of(Base::Bit);
    out.rowConst = x.rowConst && p.rowConst;
    if (e.negated) {
        out.sql = "(NOT " + call + ")";
        return out;
    }
    // A pattern that starts with fixed text narrows the search to a range of the column's index.
    if (m_pg && x.col && x.type.isText() && p.rowConst && e.args.size() == 2) {
        if (p.literal && !p.nullLiteral) {
            // The pattern's value shapes the SQL, so val() records a guard on it.
            const std::string &pat = val(p).s;
            const std::size_t cut = pat.find_first_of("%_[");
            if (cut == 0) {
                out.sql = call;
                return out;
            }
            if (cut == std::string::npos) {
                out.sql = "(" + textKey(x.sql) + " = zeb.tsql_key(" + p.sql + ") AND " + call + ")";
                return out;
            }
        }
        out.sql = "(" + textKey(x.sql) + " >= zeb.tsql_like_lo(" + p.sql + ") AND " + textKey(x.sql) + " < zeb.tsql_like_hi(" + p.sql + ") AND " + call
                  + ")";
        return out;
    }
    // On SQLite a literal pattern's fixed prefix bounds the column under the TSQL collation:
    // 'Smi%' reads col >= 'Smi' plus an upper bound, and 'Smith' reads col = 'Smith'; an empty
    // prefix gets no range.
    if (x.col && x.type.isText() && p.rowConst && e.args.size() == 2) {
        if (p.literal && !p.nullLiteral) {
            const std::string &pat = val(p).s;
            const std::size_t cut = pat.find_first_of("%_[");
            const std::string prefix = pat.substr(0, cut);
            if (!prefix.empty()) {
                if (cut == std::string::npos) {
                    out.sql = "(" + x.sql + " = " + sqlLiteral(prefix) + " COLLATE TSQL AND " + call + ")";
                } else {
                    out.sql = "(" + x.sql + " >= " + sqlLiteral(prefix) + " COLLATE TSQL AND " + x.sql + " < "
                              + sqlLiteral(prefix + "\xF4\x8F\xBF\xBF") + " COLLATE TSQL AND " + call + ")";
                }
                return out;
            }
        } else if (!p.literal) {
            // A non-literal row-constant pattern is bounded by the runtime's lo and hi functions.
            out.sql = "(" + x.sql + " >= tsql_like_lo(" + p.sql + ") COLLATE TSQL AND " + x.sql + " < tsql_like_hi(" + p.sql + ") COLLATE TSQL AND "
                      + call + ")";
            return out;
        }
    }
    out.sql = call;
    return out;
}

Compiler::Em Compiler::in(const Expr &e, const Scope &sc)
{
    Em x = expr(*e.args[0], sc);
    Em out;
    out.type = SqlType::of(Base::Bit);
    out.rowConst = false;
    const bool text = x.type.isText();
    // A text left side is compared by its key (the TSQL collation on SQLite).
    std::string lhs = text ? textKey(x.sql) : x.sql;
    if (e.sub) {
        std::vector<OutColumn> cols;
        std::string q = subquery(*e.sub, &sc, cols);
        if (cols.size() != 1)
            fail(116, QStringLiteral("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS."));
        // On PostgreSQL the subquery is read as a derived table whose single column is "_c0", and
        // its values are converted to the left side's date type or written as text keys.
        if (m_pg && ((x.type.isDate() && cols[0].type.isText()) || text)) {
            // The subquery's values as the left side is compared with: converted, or as text keys.
            Em c;
            c.sql = "\"_c0\"";
            c.type = cols[0].type;
            c.rowConst = false;
            const std::string v = text ? "zeb.tsql_key(" + c.sql + ")" : asType(c, x.type).sql;
            std::vector<OutColumn> numbered;
            q = "SELECT " + v + " FROM (" + subquery(*e.sub, &sc, numbered, true) + ") AS \"_in\"";
        } else if (x.type.isDate() && cols[0].type.isText()) {
            std::vector<OutColumn> numbered;
            q = "SELECT tsql_cvt(\"_c0\"," + std::to_string(cols[0].type.code()) + "," + std::to_string(x.type.code()) + ",-1,0) FROM ("
                + subquery(*e.sub, &sc, numbered, true) + ")";
        }
        out.sql = std::string("(") + lhs + (e.negated ? " NOT IN (" : " IN (") + q + "))";
        return out;
    }
    std::string list;
    for (std::size_t i = 1; i < e.args.size(); ++i) {
        Em v = expr(*e.args[i], sc);
        // Each listed value is aligned with x as in compare; a text x meeting a numeric literal is
        // itself turned into float, with lhs rewritten, and stays float for the rest of the list.
        if (x.type.isDate() && !v.type.isDate()) v = asDate(v);
        else if (x.type.isNumeric() && v.type.isText()) v = asType(v, x.type.isInteger() ? SqlType::of(Base::BigInt) : SqlType::of(Base::Float));
        else if (x.type.isText() && v.type.isNumeric() && v.literal)
            x = asType(x, SqlType::of(Base::Float)), lhs = x.sql, v = asType(v, SqlType::of(Base::Float));
        if (!list.empty()) list += ",";
        // On PostgreSQL each value of a text list is written as its key, to match lhs.
        list += m_pg && x.type.isText() ? "zeb.tsql_key(" + v.sql + ")" : v.sql;
        out.rowConst = out.rowConst && v.rowConst;
    }
    out.sql = std::string("(") + lhs + (e.negated ? " NOT IN (" : " IN (") + list + "))";
    return out;
}

Compiler::Em Compiler::caseExpr(const Expr &e, const Scope &sc)
{
    std::size_t i = 0;
    std::unique_ptr<Em> operand;
    // With an operand, args start with it and each WHEN is compared with it by "=", with the
    // comparison's type rules.
    if (e.hasOperand) operand = std::make_unique<Em>(expr(*e.args[i++], sc));
    std::vector<Em> conds, results;
    const std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    for (; i + 1 < end + 1 && i < end; i += 2) {
        Em w = expr(*e.args[i], sc);
        conds.push_back(operand ? compare(QStringLiteral("="), *operand, w) : w);
        results.push_back(expr(*e.args[i + 1], sc));
    }
    if (e.hasElse) results.push_back(expr(*e.args.back(), sc));
    SqlType t;
    // The result type is the highest of the non-NULL results by higher(); a CASE of NULLs only has
    // unknown type.
    for (const Em &r : results)
        if (!r.nullLiteral) t = t.isKnown() ? higher(t, r.type) : r.type;
    Em out;
    out.type = t;
    out.sql = "(CASE";
    for (std::size_t k = 0; k < conds.size(); ++k)
        out.sql += " WHEN " + boolOf(conds[k]) + " THEN " + asType(results[k], sameFamily(results[k].type, t) ? SqlType() : t).sql;
    if (e.hasElse) out.sql += " ELSE " + asType(results.back(), sameFamily(results.back().type, t) ? SqlType() : t).sql;
    out.sql += " END)";
    out.rowConst = false;
    for (const Em &r : results) out.aggregate = out.aggregate || r.aggregate;
    for (const Em &c : conds) out.aggregate = out.aggregate || c.aggregate;
    return out;
}

Compiler::Em Compiler::function(const Expr &e, const Scope &sc)
{
    // Builtins are matched by the last part in upper case.
    const QString name = e.parts.last().toUpper();
    Em out;
    auto args = [&](std::size_t n) {
        if (e.args.size() != n) fail(174, QStringLiteral("The %1 function requires %2 argument(s).").arg(e.parts.last()).arg(n));
    };
    auto argRange = [&](std::size_t lo, std::size_t hi) {
        if (e.args.size() < lo || e.args.size() > hi)
            fail(174, QStringLiteral("The %1 function requires %2 to %3 arguments.").arg(e.parts.last()).arg(lo).arg(hi));
    };
    auto arg = [&](std::size_t i) { return expr(*e.args[i], sc); };
    // An aggregate's argument reads the rows of the group, not the group's own value.
    auto aggregateArg = [&] {
        ++m_inAggregate;
        try {
            Em a = expr(*e.args[0], sc);
            --m_inAggregate;
            return a;
        } catch (...) {
            --m_inAggregate;
            throw;
        }
    };
    // A datepart is written as a bare word, which parses as a column, and becomes a lower-case
    // text literal: DATEADD(Day, 1, d) writes 'day'.
    auto datePart = [&](std::size_t i) {
        const Expr &a = *e.args[i];
        if (a.kind != EK::Column || a.parts.size() != 1) fail(155, QStringLiteral("'%1' is not a recognized datepart option.").arg(a.text));
        return sqlLiteral(a.parts[0].toLower().toStdString());
    };
    // A call is constant across rows only when all its used arguments are, and aggregate when any
    // of them is.
    auto finish = [&](std::vector<Em> used) {
        for (const Em &u : used) {
            out.rowConst = out.rowConst && u.rowConst;
            out.aggregate = out.aggregate || u.aggregate;
        }
        return out;
    };

    // Functions of the hospital's databases: DB.dbo.name(...)
    if (e.parts.size() >= 2) {
        if (name == QLatin1String("COMPUTE_AGE")) {
            args(2);
            Em a = asDate(arg(0)), b = asDate(arg(1));
            out.sql = rt("tsql_compute_age") + "(" + a.sql + "," + b.sql + ")";
            out.type = SqlType::of(Base::Int);
            return finish({a, b});
        }
        if (name == QLatin1String("FN_GETCHIEFCOMPLAINT")) {
            args(1);
            // The description for the given id from that table, or '' when no row matches.
            const TableInfo *t = m_catalog.table(QStringLiteral("BUILD_FILE"), QStringLiteral("tbChiefComplaint"));
            if (!t) fail(208, QStringLiteral("Invalid object name 'BUILD_FILE..tbChiefComplaint'."));
            Em a = arg(0);
            const int desc = t->column(QStringLiteral("Description")), id = t->column(QStringLiteral("ChiefComplaintID"));
            if (desc < 0 || id < 0) fail(207, QStringLiteral("Invalid column name in 'BUILD_FILE..tbChiefComplaint'."));
            out.sql = "coalesce((SELECT " + t->columns[std::size_t(desc)].sqlName + " FROM " + t->sqlName + " WHERE "
                      + t->columns[std::size_t(id)].sqlName + " = " + a.sql + "), '')";
            out.type = SqlType::of(Base::VarChar, 200);
            return finish({a});
        }
        fail(4121, QStringLiteral("Cannot find either column \"%1\" or the user-defined function or aggregate \"%2\", or the name is ambiguous.")
                       .arg(e.parts[e.parts.size() - 2], e.parts.join(QLatin1Char('.'))));
    }

    if (name == QLatin1String("COUNT") || name == QLatin1String("COUNT_BIG")) {
        out.aggregate = true;
        out.rowConst = false;
        // COUNT is int and COUNT_BIG bigint; COUNT(DISTINCT text) counts text keys, so texts the
        // server calls equal count once.
        out.type = SqlType::of(name == QLatin1String("COUNT") ? Base::Int : Base::BigInt);
        if (e.star) {
            out.sql = "count(*)";
            return out;
        }
        args(1);
        Em a = aggregateArg();
        out.sql = std::string("count(") + (e.distinct ? "DISTINCT " : "") + (a.type.isText() && e.distinct ? textKey(a.sql) : a.sql) + ")";
        return out;
    }
    if (name == QLatin1String("SUM") || name == QLatin1String("AVG") || name == QLatin1String("MIN") || name == QLatin1String("MAX")) {
        args(1);
        Em a = aggregateArg();
        // SUM and AVG refuse text and date arguments.
        if ((name == QLatin1String("SUM") || name == QLatin1String("AVG")) && (a.type.isText() || a.type.isDate()))
            fail(8117, QStringLiteral("Operand data type %1 is invalid for %2 operator.").arg(a.type.name(), name.toLower()));
        const std::string d = e.distinct ? "DISTINCT " : "";
        out.aggregate = true;
        out.rowConst = false;
        out.type = a.type;
        // SUM and AVG of an integer give int, or bigint for a bigint argument; MIN and MAX keep
        // the argument's type.
        if (out.type.isInteger() && name != QLatin1String("MIN") && name != QLatin1String("MAX"))
            out.type = SqlType::of(a.type.base == Base::BigInt ? Base::BigInt : Base::Int);
        // On PostgreSQL an integer average is cut toward zero and cast back to the integer type.
        if (m_pg && name == QLatin1String("AVG") && a.type.isInteger())
            out.sql = "trunc(avg(" + d + a.sql + "))::" + (out.type.base == Base::BigInt ? "bigint" : "integer");
        else if (m_pg && a.type.isText() && (name == QLatin1String("MIN") || name == QLatin1String("MAX")))
            // The least or greatest text the server's way: ordered by the text key.
            out.sql = "(array_agg(" + a.sql + " ORDER BY " + textKey(a.sql) + (name == QLatin1String("MAX") ? " DESC" : "") + ") FILTER (WHERE " + a.sql
                      + " IS NOT NULL))[1]";
        else if (m_pg && !a.type.isKnown()) out.sql = name.toLower().toStdString() + "(" + d + a.sql + ")";
        else if (name == QLatin1String("AVG") && a.type.isInteger()) out.sql = "CAST(avg(" + d + a.sql + ") AS INTEGER)";
        else if (name == QLatin1String("SUM") && !a.type.isKnown()) out.sql = "total(" + d + a.sql + ")";
        else out.sql = name.toLower().toStdString() + "(" + d + a.sql + (a.type.isText() && !a.col ? " COLLATE TSQL" : "") + ")";
        return out;
    }
    if (name == QLatin1String("ISNULL")) {
        args(2);
        Em a = arg(0), b = arg(1);
        // The type is the first argument's when known, the second's otherwise, and the second is
        // converted to the first's type.
        const SqlType t = a.type.isKnown() ? a.type : b.type;
        Em bb = a.type.isKnown() ? asType(b, t) : b;
        out.sql = (m_pg ? "coalesce(" : "ifnull(") + a.sql + "," + bb.sql + ")";
        out.type = t;
        return finish({a, b});
    }
    if (name == QLatin1String("COALESCE")) {
        if (e.args.size() < 2) fail(189, QStringLiteral("The coalesce function requires 2 to n arguments."));
        std::vector<Em> v;
        SqlType t;
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            v.push_back(arg(i));
            // The type is the highest of the non-NULL arguments; arguments of another family are
            // converted to it.
            if (!v.back().nullLiteral) t = t.isKnown() ? higher(t, v.back().type) : v.back().type;
        }
        out.sql = "coalesce(";
        for (std::size_t i = 0; i < v.size(); ++i) out.sql += (i ? "," : "") + asType(v[i], sameFamily(v[i].type, t) ? SqlType() : t).sql;
        out.sql += ")";
        out.type = t;
        return finish(v);
    }
    if (name == QLatin1String("NULLIF")) {
        args(2);
        Em a = arg(0), b = arg(1);
        Em c = compare(QStringLiteral("="), a, b);
        // Written as a CASE over compare, so the two sides are aligned as in "=".
        out.sql = "(CASE WHEN " + c.sql + " THEN NULL ELSE " + a.sql + " END)";
        out.type = a.type;
        return finish({a, b});
    }
    if (name == QLatin1String("LEN") || name == QLatin1String("DATALENGTH")) {
        args(1);
        Em a = asText(arg(0));
        // DATALENGTH counts bytes: octet_length on PostgreSQL, the length of the text cast to BLOB
        // on SQLite.
        if (m_pg) out.sql = (name == QLatin1String("LEN") ? "zeb.tsql_len(" : "octet_length(") + a.sql + ")";
        else out.sql = (name == QLatin1String("LEN") ? "tsql_len(" : "length(CAST(") + a.sql + (name == QLatin1String("LEN") ? ")" : " AS BLOB))");
        out.type = SqlType::of(Base::Int);
        return finish({a});
    }
    if (name == QLatin1String("LEFT") || name == QLatin1String("RIGHT")) {
        args(2);
        Em a = asText(arg(0)), n = asType(arg(1), SqlType::of(Base::BigInt));
        out.sql = rt(name == QLatin1String("LEFT") ? "tsql_left" : "tsql_right") + "(" + a.sql + "," + n.sql + ")";
        out.type = SqlType::of(a.type.base == Base::NVarChar || a.type.base == Base::NChar ? Base::NVarChar : Base::VarChar, a.type.length);
        // A literal count below the source's length narrows the result: LEFT of a varchar(50) by 3
        // is varchar(3), and a count of 0 gives length 1.
        if (n.literal && val(n).kind == Cell::Int && n.lit.i >= 0 && (a.type.length <= 0 || n.lit.i < a.type.length))
            out.type.length = std::max<int>(1, int(n.lit.i));
        return finish({a, n});
    }
    if (name == QLatin1String("SUBSTRING")) {
        args(3);
        Em a = asText(arg(0)), s = asType(arg(1), SqlType::of(Base::BigInt)), n = asType(arg(2), SqlType::of(Base::BigInt));
        out.sql = rt("tsql_substring") + "(" + a.sql + "," + s.sql + "," + n.sql + ")";
        out.type = SqlType::of(Base::VarChar, a.type.length);
        return finish({a, s, n});
    }
    if (name == QLatin1String("LTRIM") || name == QLatin1String("RTRIM") || name == QLatin1String("UPPER") || name == QLatin1String("LOWER")
        || name == QLatin1String("REVERSE") || name == QLatin1String("TRIM")) {
        args(1);
        Em a = asText(arg(0));
        // The runtime function is tsql_ with the lower-case name, e.g. tsql_rtrim.
        out.sql = rt(("tsql_" + name.toLower().toStdString()).c_str()) + "(" + a.sql + ")";
        // An argument of unknown type gives varchar(8000).
        out.type = a.type.isKnown() ? a.type : SqlType::of(Base::VarChar, 8000);
        return finish({a});
    }
    if (name == QLatin1String("REPLACE")) {
        args(3);
        Em a = asText(arg(0)), b = asText(arg(1)), c = asText(arg(2));
        out.sql = rt("tsql_replace") + "(" + a.sql + "," + b.sql + "," + c.sql + ")";
        out.type = SqlType::of(Base::VarChar, 8000);
        return finish({a, b, c});
    }
    if (name == QLatin1String("CHARINDEX")) {
        argRange(2, 3);
        Em a = asText(arg(0)), b = asText(arg(1));
        std::vector<Em> used{a, b};
        out.sql = rt("tsql_charindex") + "(" + a.sql + "," + b.sql;
        // The optional third argument is passed as it is.
        if (e.args.size() == 3) {
            Em c = arg(2);
            out.sql += "," + c.sql;
            used.push_back(c);
        }
        out.sql += ")";
        out.type = SqlType::of(Base::Int);
        return finish(used);
    }
    if (name == QLatin1String("REPLICATE")) {
        args(2);
        Em a = asText(arg(0)), n = arg(1);
        out.sql = rt("tsql_replicate") + "(" + a.sql + "," + n.sql + ")";
        out.type = SqlType::of(Base::VarChar, 8000);
        return finish({a, n});
    }
    if (name == QLatin1String("SPACE")) {
        args(1);
        Em n = arg(0);
        // SPACE(n) is n blanks through tsql_replicate.
        out.sql = rt("tsql_replicate") + "(' '," + n.sql + ")";
        out.type = SqlType::of(Base::VarChar, 8000);
        return finish({n});
    }
    if (name == QLatin1String("CHAR") || name == QLatin1String("NCHAR")) {
        args(1);
        Em n = arg(0);
        // On SQLite one runtime function serves both, with 1 for CHAR and 0 for NCHAR.
        if (m_pg) out.sql = std::string(name == QLatin1String("CHAR") ? "zeb.tsql_char(" : "zeb.tsql_nchar(") + n.sql + ")";
        else out.sql = "tsql_char(" + n.sql + "," + (name == QLatin1String("CHAR") ? "1" : "0") + ")";
        out.type = SqlType::of(Base::VarChar, 1);
        return finish({n});
    }
    if (name == QLatin1String("ASCII") || name == QLatin1String("UNICODE")) {
        args(1);
        Em a = asText(arg(0));
        out.sql = rt("tsql_ascii") + "(" + a.sql + ")";
        out.type = SqlType::of(Base::Int);
        return finish({a});
    }
    if (name == QLatin1String("STR")) {
        argRange(1, 3);
        // The value is read as float; a length and a decimals argument are passed as they are.
        Em a = asType(arg(0), SqlType::of(Base::Float));
        std::vector<Em> used{a};
        out.sql = rt("tsql_str") + "(" + a.sql;
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            Em b = arg(i);
            out.sql += "," + b.sql;
            used.push_back(b);
        }
        out.sql += ")";
        out.type = SqlType::of(Base::VarChar, 10);
        return finish(used);
    }
    if (name == QLatin1String("GETDATE") || name == QLatin1String("SYSDATETIME") || name == QLatin1String("CURRENT_TIMESTAMP")) {
        args(0);
        // All three read the same runtime clock function.
        out.sql = rt("tsql_getdate") + "()";
        out.type = SqlType::of(Base::DateTime);
        return out;
    }
    if (name == QLatin1String("DATEADD")) {
        args(3);
        Em n = arg(1), d = asDate(arg(2));
        // DATEADD(part, number, date) passes its arguments in the same order.
        out.sql = rt("tsql_dateadd") + "(" + datePart(0) + "," + n.sql + "," + d.sql + ")";
        out.type = SqlType::of(Base::DateTime);
        return finish({n, d});
    }
    if (name == QLatin1String("DATEDIFF")) {
        args(3);
        Em a = asDate(arg(1)), b = asDate(arg(2));
        out.sql = rt("tsql_datediff") + "(" + datePart(0) + "," + a.sql + "," + b.sql + ")";
        out.type = SqlType::of(Base::Int);
        return finish({a, b});
    }
    if (name == QLatin1String("DATEPART") || name == QLatin1String("DATENAME")) {
        args(2);
        Em d = asDate(arg(1));
        out.sql = rt(name == QLatin1String("DATEPART") ? "tsql_datepart" : "tsql_datename") + "(" + datePart(0) + "," + d.sql + ")";
        out.type = name == QLatin1String("DATEPART") ? SqlType::of(Base::Int) : SqlType::of(Base::NVarChar, 30);
        return finish({d});
    }
    if (name == QLatin1String("YEAR") || name == QLatin1String("MONTH") || name == QLatin1String("DAY")) {
        args(1);
        Em d = asDate(arg(0));
        out.sql = rt("tsql_datepart") + "('" + name.toLower().toStdString() + "'," + d.sql + ")";
        out.type = SqlType::of(Base::Int);
        return finish({d});
    }
    if (name == QLatin1String("ISDATE") || name == QLatin1String("ISNUMERIC")) {
        args(1);
        Em a = arg(0);
        // The date of a date value is known: 1 unless it is NULL.
        if (name == QLatin1String("ISDATE") && a.type.isDate()) {
            out.sql = "(CASE WHEN " + a.sql + " IS NULL THEN 0 ELSE 1 END)";
        } else {
            a = asText(a);
            out.sql = rt(("tsql_" + name.toLower().toStdString()).c_str()) + "(" + a.sql + ")";
        }
        out.type = SqlType::of(Base::Int);
        return finish({a});
    }
    if (name == QLatin1String("ABS") || name == QLatin1String("FLOOR") || name == QLatin1String("CEILING") || name == QLatin1String("SIGN")) {
        args(1);
        Em a = arg(0);
        if (a.type.isText()) a = asType(a, SqlType::of(Base::Float));
        // On PostgreSQL the builtins are named as written, CEILING as ceil; on SQLite only abs is
        // native.
        if (m_pg) out.sql = (name == QLatin1String("CEILING") ? std::string("ceil") : name.toLower().toStdString()) + "(" + a.sql + ")";
        else out.sql = (name == QLatin1String("ABS") ? "abs(" : "tsql_" + name.toLower().toStdString() + "(") + a.sql + ")";
        out.type = a.type;
        // FLOOR, CEILING and SIGN of a decimal give scale 0; ABS keeps the scale.
        if (out.type.base == Base::Decimal && name != QLatin1String("ABS")) out.type.scale = 0;
        return finish({a});
    }
    if (name == QLatin1String("ROUND")) {
        argRange(2, 3);
        Em a = arg(0), n = arg(1);
        if (a.type.isText()) a = asType(a, SqlType::of(Base::Float));
        std::vector<Em> used{a, n};
        out.sql = rt("tsql_round") + "(" + a.sql + "," + n.sql;
        if (e.args.size() == 3) {
            Em f = arg(2);
            out.sql += "," + f.sql;
            used.push_back(f);
        }
        out.sql += ")";
        out.type = a.type;
        return finish(used);
    }
    if (name == QLatin1String("POWER") || name == QLatin1String("SQRT") || name == QLatin1String("EXP") || name == QLatin1String("LOG")) {
        std::vector<Em> used;
        // On PostgreSQL one-argument LOG is ln; the two-argument form becomes log(base, x), built
        // in the loop.
        if (m_pg) out.sql = name == QLatin1String("LOG") ? (e.args.size() == 2 ? "log(" : "ln(") : name.toLower().toStdString() + "(";
        else out.sql = "tsql_math('" + name.toLower().toStdString() + "'";
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            Em a = asType(arg(i), SqlType::of(Base::Float));
            // LOG(x, base) is PostgreSQL's log(base, x)
            if (m_pg && name == QLatin1String("LOG") && e.args.size() == 2 && i == 1) out.sql = "log(" + a.sql + "," + out.sql.substr(4);
            else out.sql += (m_pg && i == 0 ? "" : ",") + a.sql;
            used.push_back(a);
        }
        out.sql += ")";
        out.type = SqlType::of(Base::Float);
        return finish(used);
    }
    if (name == QLatin1String("SCOPE_IDENTITY") || name == QLatin1String("IDENT_CURRENT")) {
        out.type = SqlType::of(Base::Decimal, 0, 38, 0);
        // Both read the session's identity value; their arguments, if any, are not read.
        out.sql = m_pg ? param(kSessionSlot - 1, out.type) : "tsql_session(1)";
        return out;
    }
    if (name == QLatin1String("NEWID")) {
        args(0);
        out.sql = m_pg ? "upper(gen_random_uuid()::text)" : "tsql_newid()";
        out.type = SqlType::of(Base::VarChar, 36);
        // A new value for each row, so never row-constant.
        out.rowConst = false;
        return out;
    }
    fail(195, QStringLiteral("'%1' is not a recognized built-in function name.").arg(e.parts.last()));
}

// ---------------------------------------------------------------- queries

void Compiler::addSource(Scope &sc, const TableSource &src, std::string &fromSql)
{
    Scope::Source s;
    // Each source gets its own SQL alias "_sN" from the counter, which the SQL uses; the scope
    // keeps the query's own alias for name lookup.
    s.sqlName = "\"_s" + std::to_string(++m_aliasCounter) + "\"";
    if (src.sub) {
        std::vector<OutColumn> cols;
        // A derived table is compiled with the enclosing query's scope, not this one, so it cannot
        // name the sources beside it.
        const std::string q = subquery(*src.sub, sc.parent, cols);
        // Every column of a derived table must have a name, as it is read by its names.
        for (const auto &c : cols)
            if (c.name.isEmpty()) fail(8155, QStringLiteral("No column name was specified for column of '%1'.").arg(src.alias));
        s.cols = cols;
        s.alias = src.alias;
        fromSql += "(" + q + ") AS " + s.sqlName;
    } else {
        const TableInfo &t = resolveTable(src.table);
        s.info = &t;
        s.table = t.name;
        s.db = t.db;
        s.alias = src.alias.isEmpty() ? t.name : src.alias;
        for (const auto &c : t.columns) s.cols.push_back(OutColumn{c.name, c.type});
        fromSql += t.sqlName + " AS " + s.sqlName;
    }
    // Two sources with one alias, in any letter case, fail.
    for (const auto &other : sc.sources)
        if (other.alias.compare(s.alias, Qt::CaseInsensitive) == 0)
            fail(1011, QStringLiteral("The correlation name '%1' is specified multiple times in a FROM clause.").arg(s.alias));
    sc.sources.push_back(std::move(s));
}

namespace {
// Whether two expressions are written the same (names without regard to letter case; literals,
// subqueries aside, with their values).
bool sameExpr(const Expr &a, const Expr &b)
{
    // Any expression with a subquery counts as different.
    if (a.kind != b.kind || a.sub || b.sub || a.negated != b.negated || a.distinct != b.distinct || a.star != b.star
        || a.hasOperand != b.hasOperand || a.hasElse != b.hasElse || a.national != b.national || !(a.castType == b.castType))
        return false;
    const bool literal = a.kind == EK::String || a.kind == EK::Integer || a.kind == EK::Decimal || a.kind == EK::Float;
    // Literals must be written exactly the same, so 'A' and 'a' differ; names and other texts
    // ignore letter case.
    if (literal ? a.text != b.text : a.text.compare(b.text, Qt::CaseInsensitive) != 0) return false;
    if (a.op.compare(b.op, Qt::CaseInsensitive) != 0 || a.parts.size() != b.parts.size() || a.args.size() != b.args.size()) return false;
    for (qsizetype i = 0; i < a.parts.size(); ++i)
        if (a.parts[i].compare(b.parts[i], Qt::CaseInsensitive) != 0) return false;
    for (std::size_t i = 0; i < a.args.size(); ++i) {
        if (!a.args[i] || !b.args[i]) {
            if (a.args[i] || b.args[i]) return false;
            continue;
        }
        if (!sameExpr(*a.args[i], *b.args[i])) return false;
    }
    return true;
}
} // namespace

// Compiles one SELECT: FROM sources in order, each ON compiled as it comes (so it sees only
// sources already added), then the GROUP BY terms, the items, WHERE, GROUP BY, HAVING, ORDER BY
// and LIMIT. With `numbered` the items are named "_c0", "_c1" and so on, as derived tables and
// INSERT read them.
std::string Compiler::selectCore(const SelectCore &c, const Scope *parent, std::vector<OutColumn> &cols, std::vector<Em> &items, bool numbered,
                                 const std::vector<OrderItem> *order, std::vector<const VarInfo *> *assignVars)
{
    Scope sc;
    sc.parent = parent;
    std::string from;
    for (const auto &src : c.from) {
        if (src->join == JoinType::None) {
            addSource(sc, *src, from);
        } else {
            switch (src->join) {
            case JoinType::Inner: from += " INNER JOIN "; break;
            case JoinType::Left: from += " LEFT JOIN "; break;
            case JoinType::Right: from += " RIGHT JOIN "; break;
            case JoinType::Full: from += " FULL JOIN "; break;
            default: from += " CROSS JOIN "; break;
            }
            addSource(sc, *src, from);
            if (src->on) from += " ON " + boolOf(expr(*src->on, sc));
        }
    }

    // GROUP BY first: on PostgreSQL a text column is grouped by its text key, as the server
    // groups texts, and the items, HAVING and ORDER BY then show one text of each group.
    std::vector<std::string> groupTerms;
    std::vector<std::string> grouped;
    // On PostgreSQL an expression written again is another expression to it (its literals are
    // other parameters): a grouping expression that is an item of the list is named by its place.
    std::vector<int> groupItem(c.groupBy.size(), -1);
    for (std::size_t j = 0; j < c.groupBy.size(); ++j) {
        const Expr &gx = *c.groupBy[j];
        // On PostgreSQL a non-column grouping expression written the same as an item is named by
        // the item's place, filled in once the items are placed.
        if (m_pg && gx.kind != EK::Column) {
            for (std::size_t i = 0; i < c.items.size() && groupItem[j] < 0; ++i)
                if (!c.items[i].star && c.items[i].assignVar.isEmpty() && c.items[i].expr && sameExpr(*c.items[i].expr, gx)) groupItem[j] = int(i);
        }
        if (groupItem[j] >= 0) {
            groupTerms.emplace_back();
            continue;
        }
        Em g = expr(gx, sc);
        // On PostgreSQL a text column is grouped by its key and listed in `grouped`, so items
        // reading it outside aggregates become min() of it.
        if (m_pg && g.type.isText() && g.col) {
            grouped.push_back(g.sql);
            groupTerms.push_back(textKey(g.sql));
        } else {
            // On SQLite a computed text is grouped under the TSQL collation; a column already has
            // it.
            groupTerms.push_back(g.type.isText() && !g.col && !m_pg ? textKey(g.sql) : g.sql);
        }
    }
    // DISTINCT on PostgreSQL, for a list of columns: grouped by every column instead, a text
    // column by its key, so that texts the server calls equal are one row.
    bool distinctGroups = false;
    std::vector<std::string> distinctTerms(c.items.size());
    if (m_pg && c.distinct && c.groupBy.empty() && !c.items.empty()) {
        distinctGroups = true;
        // Only a list made only of plain column items is regrouped; any other DISTINCT stays
        // DISTINCT.
        for (const auto &it : c.items) distinctGroups = distinctGroups && !it.star && it.assignVar.isEmpty() && it.expr && it.expr->kind == EK::Column;
        for (std::size_t i = 0; distinctGroups && i < c.items.size(); ++i) {
            Em g = expr(*c.items[i].expr, sc);
            if (!g.type.isText() || !g.col) continue;
            grouped.push_back(g.sql);
            distinctTerms[i] = textKey(g.sql);
        }
    }
    // A subquery sees the groups of the queries around it too; WHERE reads rows, not groups.
    const std::vector<std::string> outer = m_groupedText;
    struct Grouping {
        std::vector<std::string> &now;
        std::vector<std::string> before;
        ~Grouping() { now = std::move(before); }
    } grouping{m_groupedText, m_groupedText};
    m_groupedText.insert(m_groupedText.end(), grouped.begin(), grouped.end());

    std::string list;
    std::vector<std::pair<QString, Em>> aliases;
    bool anyAssign = false, anyPlain = false;
    auto addItem = [&](const QString &name, const Em &em) {
        const int k = int(cols.size());
        if (!list.empty()) list += ", ";
        list += em.sql;
        // Derived tables are read by their column names, so every named item carries its name.
        if (numbered) list += " AS \"_c" + std::to_string(k) + "\"";
        else if (!name.isEmpty()) list += " AS " + quoteIdent(name);
        cols.push_back(OutColumn{name, em.type});
        items.push_back(em);
        if (!name.isEmpty()) aliases.emplace_back(name, em);
    };
    std::vector<int> itemPos(c.items.size(), -1); // each item's place in the list
    for (const SelectItem &it : c.items) {
        if (it.star) {
            anyPlain = true;
            bool any = false;
            for (const auto &src : sc.sources) {
                if (!it.starQualifier.isEmpty()) {
                    // A qualifier may be written with database and schema; only its last part is
                    // matched against aliases.
                    const QString q = it.starQualifier.section(QLatin1Char('.'), -1);
                    if (src.alias.compare(q, Qt::CaseInsensitive) != 0) continue;
                }
                for (const auto &col : src.cols) {
                    Em em;
                    // The column's index is its place in src.cols, taken from its address.
                    em.sql = src.sqlName + "." + src.colSql(int(&col - src.cols.data()));
                    em.type = col.type;
                    em.rowConst = false;
                    addItem(col.name, em);
                    any = true;
                }
            }
            if (!any) {
                if (sc.sources.empty()) fail(263, QStringLiteral("Must specify table to select from."));
                fail(4104, QStringLiteral("The multi-part identifier \"%1\" could not be bound.").arg(it.starQualifier));
            }
            continue;
        }
        itemPos[std::size_t(&it - c.items.data())] = int(cols.size());
        Em em = expr(*it.expr, sc);
        if (!it.assignVar.isEmpty()) {
            anyAssign = true;
            const VarInfo *v = m_vars.find(it.assignVar);
            if (!v) fail(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(it.assignVar));
            if (assignVars) assignVars->push_back(v);
            addItem(QString(), em);
            continue;
        }
        anyPlain = true;
        QString name = it.alias;
        // An unaliased column keeps the column's name; any other unaliased expression has no name.
        if (!it.hasAlias && it.expr->kind == EK::Column) name = it.expr->parts.last();
        addItem(name, em);
    }
    // Assigning items cannot be mixed with returned ones, and are allowed only when the caller
    // collects the assigned variables.
    if (anyAssign && (anyPlain || !assignVars))
        fail(141, QStringLiteral("A SELECT statement that assigns a value to a variable must not be combined with data-retrieval operations."));

    std::string sql = std::string("SELECT ") + (c.distinct && !distinctGroups ? "DISTINCT " : "") + list;
    if (!from.empty()) sql += " FROM " + from;
    if (c.where) {
        // WHERE reads rows, so it sees only the outer queries' grouped texts, not this one's.
        std::vector<std::string> groups = std::exchange(m_groupedText, outer);
        sql += " WHERE " + boolOf(expr(*c.where, sc));
        m_groupedText = std::move(groups);
    }
    for (std::size_t j = 0; j < groupTerms.size(); ++j)
        if (groupItem[j] >= 0) groupTerms[j] = std::to_string(itemPos[std::size_t(groupItem[j])] + 1);
    if (distinctGroups)
        for (std::size_t i = 0; i < c.items.size(); ++i)
            groupTerms.push_back(distinctTerms[i].empty() ? std::to_string(itemPos[i] + 1) : distinctTerms[i]);
    if (!groupTerms.empty()) {
        sql += " GROUP BY ";
        for (std::size_t i = 0; i < groupTerms.size(); ++i) sql += (i ? ", " : "") + groupTerms[i];
    }
    if (c.having) sql += " HAVING " + boolOf(expr(*c.having, sc));
    if (order && !order->empty()) {
        // ORDER BY sees the same sources and also the list's aliases.
        Scope osc;
        osc.sources = sc.sources;
        osc.parent = parent;
        osc.aliases = &aliases;
        sql += " ORDER BY ";
        for (std::size_t i = 0; i < order->size(); ++i) {
            const OrderItem &o = (*order)[i];
            std::string term;
            if (o.expr->kind == EK::Integer) {
                const int k = o.expr->text.toInt();
                // A position must name an item, from 1 to the list's length.
                if (k < 1 || k > int(cols.size()))
                    fail(108, QStringLiteral("The ORDER BY position number %1 is out of range of the number of items in the select list.").arg(k));
                // PostgreSQL takes a position only as itself: the item is ordered by its text key.
                if (m_pg && cols[std::size_t(k - 1)].type.isText()) term = textKey(items[std::size_t(k - 1)].sql);
                else term = std::to_string(k) + (cols[std::size_t(k - 1)].type.isText() ? " COLLATE TSQL" : "");
            } else {
                // An item of a grouped list written again is ordered by that item, likewise.
                int same = -1;
                // On PostgreSQL, in a grouped or regrouped list, an ORDER BY expression written
                // the same as an item is ordered by that item's SQL.
                if (m_pg && (!c.groupBy.empty() || distinctGroups))
                    for (std::size_t k = 0; k < c.items.size() && same < 0; ++k)
                        if (!c.items[k].star && c.items[k].expr && itemPos[k] >= 0 && sameExpr(*c.items[k].expr, *o.expr)) same = itemPos[k];
                if (same >= 0) {
                    const Em &ie = items[std::size_t(same)];
                    term = ie.type.isText() ? textKey(ie.sql) : ie.sql;
                } else {
                    Em oe = expr(*o.expr, osc);
                    term = oe.type.isText() ? textKey(oe.sql) : oe.sql;
                }
            }
            sql += (i ? ", " : "") + term + (o.desc ? " DESC" : "");
        }
    }
    if (c.top) {
        if (c.topPercent) fail(102, QStringLiteral("TOP ... PERCENT is not supported by the embedded server."));
        Em t = expr(*c.top, sc);
        // TOP becomes LIMIT, written after ORDER BY.
        sql += " LIMIT " + t.sql;
    }
    return sql;
}

std::string Compiler::subquery(const Select &s, const Scope *parent, std::vector<OutColumn> &cols, bool numbered)
{
    std::vector<Em> items;
    // A single query compiles directly, with its ORDER BY.
    if (s.cores.size() == 1) return selectCore(s.cores[0], parent, cols, items, numbered, &s.orderBy, nullptr);
    std::string sql;
    for (std::size_t i = 0; i < s.cores.size(); ++i) {
        std::vector<OutColumn> c;
        std::vector<Em> it;
        // PostgreSQL orders a union only by its columns as they are: the union is read as a
        // derived table, by numbered names, and ordered outside.
        const bool pgOrder = m_pg && !s.orderBy.empty();
        const std::string part = selectCore(s.cores[i], parent, c, it, (numbered || pgOrder) && i == 0, nullptr, nullptr);
        if (i == 0) {
            cols = c;
        } else {
            if (c.size() != cols.size())
                fail(
                    205,
                    QStringLiteral(
                        "All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions in their target lists."));
            // A union's column names come from its first query; a column of unknown type in it (a
            // NULL) takes a later query's type.
            for (std::size_t k = 0; k < c.size(); ++k)
                if (!cols[k].type.isKnown()) cols[k].type = c[k].type;
            sql += s.unionAll[i - 1] ? " UNION ALL " : " UNION ";
        }
        // The store does not allow ORDER BY or LIMIT inside a compound part.
        if (s.cores[i].top) sql += "SELECT * FROM (" + part + ")" + (m_pg ? " AS \"_u" + std::to_string(i) + "\"" : "");
        else sql += part;
    }
    if (!s.orderBy.empty()) {
        if (m_pg) {
            std::string list;
            for (std::size_t k = 0; k < cols.size(); ++k) {
                list += (k ? ", " : "") + std::string("\"_c") + std::to_string(k) + "\"";
                if (!numbered && !cols[k].name.isEmpty()) list += " AS " + quoteIdent(cols[k].name);
            }
            // On PostgreSQL the union is read as "_u" and its numbered columns get their names
            // back, unless the caller wants them numbered.
            sql = "SELECT " + list + " FROM (" + sql + ") AS \"_u\"";
        }
        sql += " ORDER BY ";
        for (std::size_t i = 0; i < s.orderBy.size(); ++i) {
            const OrderItem &o = s.orderBy[i];
            int k = 0;
            // A union's ORDER BY names a column by position or by its column name; anything else
            // fails.
            if (o.expr->kind == EK::Integer) {
                k = o.expr->text.toInt();
            } else if (o.expr->kind == EK::Column) {
                for (std::size_t j = 0; j < cols.size(); ++j)
                    if (cols[j].name.compare(o.expr->parts.last(), Qt::CaseInsensitive) == 0) {
                        k = int(j) + 1;
                        break;
                    }
            }
            if (k < 1 || k > int(cols.size()))
                fail(104, QStringLiteral(
                              "ORDER BY items must appear in the select list if the statement contains a UNION, INTERSECT or EXCEPT operator."));
            std::string term = std::to_string(k) + (cols[std::size_t(k - 1)].type.isText() ? " COLLATE TSQL" : "");
            if (m_pg) {
                term = "\"_u\".\"_c" + std::to_string(k - 1) + "\"";
                if (cols[std::size_t(k - 1)].type.isText()) term = textKey(term);
            }
            sql += (i ? ", " : "") + term + (o.desc ? " DESC" : "");
        }
    }
    return sql;
}

SqlUnit Compiler::finish(std::string sql, const std::vector<OutColumn> &cols)
{
    SqlUnit u;
    u.sql = std::move(sql);
    if (m_pg) {
        // PostgreSQL's parameter list belongs to this statement, and the next starts from $1
        // again.
        u.paramSlots = std::move(m_pgSlots);
        u.paramTypes = std::move(m_pgTypes);
        m_pgSlots.clear();
        m_pgTypes.clear();
    } else if (ScalarValues sv; sv.read(u.sql)) {
        u.scalar = std::make_shared<const ScalarValues>(std::move(sv));
    }
    std::vector<db::Column> dc;
    for (const auto &c : cols) {
        u.colTypes.push_back(c.type);
        dc.push_back(db::Column{c.name, c.type.valueType(), c.type.isKnown() ? c.type.name() : QString()});
    }
    u.columns = std::make_shared<db::ColumnSet>(std::move(dc));
    return u;
}

SqlUnit Compiler::select(const Select &s, std::vector<const VarInfo *> *assignVars)
{
    std::vector<OutColumn> cols;
    std::string sql;
    // A SELECT that assigns variables must be a single query and keeps its assigning items.
    if (assignVars) {
        if (s.cores.size() != 1)
            fail(141, QStringLiteral("A SELECT statement that assigns a value to a variable must not be combined with data-retrieval operations."));
        std::vector<Em> items;
        sql = selectCore(s.cores[0], nullptr, cols, items, false, &s.orderBy, assignVars);
    } else {
        sql = subquery(s, nullptr, cols);
    }
    return finish(std::move(sql), cols);
}

SqlUnit Compiler::values(const std::vector<const Expr *> &exprs)
{
    // On PostgreSQL, outside PL/pgSQL, the values are compiled first in SQLite's form, where a
    // bare "?n" parameter is recognisable, to learn whether they can be read directly; m_pg is put
    // back even when that fails.
    if (m_pg && !m_plpgsql) {
        // Values that are parameters and constants, or text functions of them, are worked out
        // here, as for the embedded store, without a round trip to the server: the embedded
        // store's form says which they are. The server's form is for the rest.
        m_pg = false;
        SqlUnit local;
        try {
            local = values(exprs);
        } catch (...) {
            m_pg = true;
            throw;
        }
        m_pg = true;
        SqlUnit u = valuesOf(exprs);
        u.direct = local.direct;
        u.directSlots = std::move(local.directSlots);
        u.directConsts = std::move(local.directConsts);
        u.scalar = std::move(local.scalar);
        return u;
    }
    return valuesOf(exprs);
}

SqlUnit Compiler::valuesOf(const std::vector<const Expr *> &exprs)
{
    Scope sc;
    std::string sql = "SELECT ";
    std::vector<OutColumn> cols;
    // Direct means every value is a bare "?n" parameter or a constant that comes from no
    // parameter; such values are read without running the SQL.
    bool direct = !exprs.empty();
    std::vector<int> picks;
    std::vector<Cell> consts;
    for (std::size_t i = 0; i < exprs.size(); ++i) {
        Em e = expr(*exprs[i], sc);
        sql += (i ? ", " : "") + e.sql;
        cols.push_back(OutColumn{QString(), e.type});
        // A bare parameter ("?n") or a constant is its value as it stands.
        int slot = -1;
        // "?3" gives slot 2; a constant gets -1, and its value goes to consts: SELECT @a, 5 with
        // @a at slot 2 gives picks {2, -1} and consts {NULL, 5}.
        if (e.sql.size() > 1 && e.sql[0] == '?' && e.sql.find_first_not_of("0123456789", 1) == std::string::npos) slot = std::stoi(e.sql.substr(1)) - 1;
        else if (!e.literal || e.src >= 0) direct = false;
        picks.push_back(slot);
        consts.push_back(slot < 0 ? e.lit : Cell::null());
    }
    // No values is SELECT NULL.
    if (exprs.empty()) sql += "NULL";
    SqlUnit u = finish(std::move(sql), cols);
    if (direct) {
        u.direct = true;
        u.directSlots = std::move(picks);
        u.directConsts = std::move(consts);
    }
    return u;
}

std::string Compiler::valueSql(const Expr &e, SqlType *type)
{
    // An empty scope: the expression can name variables but no columns.
    Scope sc;
    Em v = expr(e, sc);
    if (type) *type = v.type;
    return v.sql;
}

std::string Compiler::conditionSql(const Expr &e)
{
    Scope sc;
    return boolOf(expr(e, sc));
}

std::string Compiler::convertedSql(const Expr &e, const SqlType &to, TextFit fit)
{
    Scope sc;
    Em v = expr(e, sc);
    if (v.nullLiteral) return "NULL";
    return asType(v, to, -1, fit).sql;
}

std::string Compiler::convertSql(const std::string &sql, const SqlType &from, const SqlType &to, TextFit fit)
{
    Em v;
    v.sql = sql;
    v.type = from;
    v.rowConst = false;
    return asType(v, to, -1, fit).sql;
}

SqlUnit Compiler::condition(const Expr &cond)
{
    Scope sc;
    Em e = expr(cond, sc);
    // The CASE makes a NULL or false condition 0 and a true one 1.
    return finish("SELECT CASE WHEN " + boolOf(e) + " THEN 1 ELSE 0 END", {OutColumn{QString(), SqlType::of(Base::Int)}});
}

// ---------------------------------------------------------------- changes

SqlUnit Compiler::insert(const Stmt &s)
{
    const TableInfo &t = resolveTable(s.table);
    std::vector<int> target;
    // Without a column list every column but the identity is filled; naming the identity column
    // fails.
    if (s.columns.isEmpty()) {
        for (int i = 0; i < int(t.columns.size()); ++i)
            if (!t.columns[std::size_t(i)].identity) target.push_back(i);
    } else {
        for (const QString &c : s.columns) {
            const int i = t.column(c);
            if (i < 0) fail(207, QStringLiteral("Invalid column name '%1'.").arg(c));
            if (t.columns[std::size_t(i)].identity)
                fail(
                    544,
                    QStringLiteral("Cannot insert explicit value for identity column in table '%1' when IDENTITY_INSERT is set to OFF.").arg(t.name));
            target.push_back(i);
        }
    }
    std::string sql = "INSERT INTO " + t.sqlName;
    // PostgreSQL gives back the identity values it made, for @@IDENTITY.
    std::string returning;
    // On PostgreSQL the identity column is returned by RETURNING, and returnsIdentity marks the
    // unit.
    if (m_pg)
        for (const auto &c : t.columns)
            if (c.identity) returning = " RETURNING " + c.sqlName;
    auto done = [&](std::string text) {
        SqlUnit u = finish(text + returning, {});
        u.returnsIdentity = !returning.empty();
        return u;
    };
    // No values and no SELECT writes DEFAULT VALUES.
    if (s.rows.empty() && !s.select) return done(sql + " DEFAULT VALUES");
    sql += " (";
    for (std::size_t k = 0; k < target.size(); ++k) sql += (k ? ", " : "") + t.columns[std::size_t(target[k])].sqlName;
    sql += ")";
    auto mismatch = [&](std::size_t got) {
        // Without a column list any count mismatch is the table-definition error; with one, too
        // few values is 109 and too many is 110.
        if (s.columns.isEmpty()) fail(213, QStringLiteral("Column name or number of supplied values does not match table definition."));
        if (got < target.size())
            fail(
                109,
                QStringLiteral(
                    "There are more columns in the INSERT statement than values specified in the VALUES clause. The number of values in the VALUES clause must match the number of columns specified in the INSERT statement."));
        fail(
            110,
            QStringLiteral(
                "There are fewer columns in the INSERT statement than values specified in the VALUES clause. The number of values in the VALUES clause must match the number of columns specified in the INSERT statement."));
    };
    if (s.select) {
        std::vector<OutColumn> cols;
        // The source query's columns are numbered "_c0"... and each is converted to its target
        // column's type, failing when text is too long.
        const std::string q = subquery(*s.select, nullptr, cols, true);
        if (cols.size() != target.size()) mismatch(cols.size());
        sql += " SELECT ";
        for (std::size_t k = 0; k < cols.size(); ++k) {
            Em src;
            src.sql = "\"_c" + std::to_string(k) + "\"";
            src.type = cols[k].type;
            sql += (k ? ", " : "") + asType(src, t.columns[std::size_t(target[k])].type, -1, TextFit::Error).sql;
        }
        sql += " FROM (" + q + (m_pg ? ") AS \"_i\"" : ") WHERE 1");
        return done(std::move(sql));
    }
    sql += " VALUES ";
    Scope sc;
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        const auto &row = s.rows[r];
        if (row.size() != target.size()) mismatch(row.size());
        sql += r ? ", (" : "(";
        for (std::size_t k = 0; k < row.size(); ++k) {
            const ColumnInfo &col = t.columns[std::size_t(target[k])];
            // A DEFAULT in a VALUES row is refused.
            if (!row[k]) fail(102, QStringLiteral("DEFAULT in a VALUES list is not supported by the embedded server; leave the column out instead."));
            // Each value is converted to its column's type, failing when text is too long for it.
            Em v = asType(expr(*row[k], sc), col.type, -1, TextFit::Error);
            sql += (k ? ", " : "") + v.sql;
        }
        sql += ")";
    }
    return done(std::move(sql));
}

namespace {
// Finds which FROM source an UPDATE or DELETE changes.
int targetSource(const std::vector<TableSourceP> &from, const ObjectName &target)
{
    // The target is found first as an alias (when written without database or schema), then as an
    // unaliased table of that name and database, then as any table of that name.
    for (int i = 0; i < int(from.size()); ++i) {
        const TableSource &s = *from[std::size_t(i)];
        if (target.db.isEmpty() && target.schema.isEmpty() && !s.alias.isEmpty() && s.alias.compare(target.name, Qt::CaseInsensitive) == 0) return i;
    }
    for (int i = 0; i < int(from.size()); ++i) {
        const TableSource &s = *from[std::size_t(i)];
        if (!s.sub && s.alias.isEmpty() && s.table.name.compare(target.name, Qt::CaseInsensitive) == 0
            && (target.db.isEmpty() || s.table.db.compare(target.db, Qt::CaseInsensitive) == 0))
            return i;
    }
    for (int i = 0; i < int(from.size()); ++i) {
        const TableSource &s = *from[std::size_t(i)];
        if (!s.sub && s.table.name.compare(target.name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}
} // namespace

SqlUnit Compiler::update(const Stmt &s)
{
    Scope sc;
    std::string head, from, where;
    const TableInfo *t = nullptr;
    std::string targetEmit;
    // Without FROM the target is the only source.
    if (s.from.empty()) {
        TableSource src;
        src.table = s.table;
        std::string f;
        addSource(sc, src, f);
        t = sc.sources[0].info;
        targetEmit = sc.sources[0].sqlName;
        head = "UPDATE " + f;
    } else {
        const int ti = targetSource(s.from, s.table);
        if (ti < 0) fail(208, QStringLiteral("Invalid object name '%1'.").arg(s.table.display()));
        std::vector<std::string> conds;
        std::string targetSql;
        for (int i = 0; i < int(s.from.size()); ++i) {
            const TableSource &src = *s.from[std::size_t(i)];
            // Only inner and cross joins are taken: the target leaves the join, and the ON
            // conditions become part of WHERE.
            if (src.join == JoinType::Left || src.join == JoinType::Right || src.join == JoinType::Full)
                fail(102, QStringLiteral("An outer join in UPDATE ... FROM is not supported by the embedded server."));
            std::string part;
            addSource(sc, src, part);
            if (i == ti) {
                targetSql = part;
                t = sc.sources.back().info;
                targetEmit = sc.sources.back().sqlName;
                if (!t) fail(4421, QStringLiteral("Derived table '%1' is not updatable.").arg(src.alias));
            } else {
                from += from.empty() ? part : ", " + part;
            }
        }
        // ON conditions are compiled once all sources are in scope.
        for (const auto &src : s.from)
            if (src->on) conds.push_back(expr(*src->on, sc).sql);
        head = "UPDATE " + targetSql;
        for (const auto &c : conds) where += (where.empty() ? "" : " AND ") + c;
    }
    std::string sets;
    for (const SetItem &it : s.sets) {
        if (!it.variable.isEmpty()) fail(102, QStringLiteral("SET @variable inside UPDATE is not supported by the embedded server."));
        const QString colName = it.column.last();
        // A qualified column must name the target by its alias.
        if (it.column.size() >= 2) {
            const QString q = it.column[it.column.size() - 2];
            bool ok = false;
            for (const auto &src : sc.sources)
                if (src.sqlName == targetEmit && src.alias.compare(q, Qt::CaseInsensitive) == 0) ok = true;
            if (!ok) fail(4104, QStringLiteral("The multi-part identifier \"%1\" could not be bound.").arg(it.column.join(QLatin1Char('.'))));
        }
        const int ci = t->column(colName);
        if (ci < 0) fail(207, QStringLiteral("Invalid column name '%1'.").arg(colName));
        const ColumnInfo &col = t->columns[std::size_t(ci)];
        // Identity columns cannot be set.
        if (col.identity) fail(8102, QStringLiteral("Cannot update identity column '%1'.").arg(col.name));
        if (!it.value) fail(102, QStringLiteral("SET column = DEFAULT is not supported by the embedded server."));
        // Each value is converted to its column's type, failing when text is too long.
        Em v = asType(expr(*it.value, sc), col.type, -1, TextFit::Error);
        sets += (sets.empty() ? "" : ", ") + col.sqlName + " = " + v.sql;
    }
    // WHERE is ANDed after the join conditions, in its own parentheses.
    if (s.where) where += (where.empty() ? "" : " AND ") + std::string("(") + boolOf(expr(*s.where, sc)) + ")";
    std::string sql = head + " SET " + sets;
    if (!from.empty()) sql += " FROM " + from;
    if (!where.empty()) sql += " WHERE " + where;
    return finish(std::move(sql), {});
}

SqlUnit Compiler::remove(const Stmt &s)
{
    Scope sc;
    // Without FROM a plain DELETE on the one source.
    if (s.from.empty()) {
        TableSource src;
        src.table = s.table;
        std::string f;
        addSource(sc, src, f);
        std::string sql = "DELETE FROM " + f;
        if (s.where) sql += " WHERE " + boolOf(expr(*s.where, sc));
        return finish(std::move(sql), {});
    }
    const int ti = targetSource(s.from, s.table);
    if (ti < 0) fail(208, QStringLiteral("Invalid object name '%1'.").arg(s.table.display()));
    std::string from;
    for (const auto &src : s.from) {
        if (src->join == JoinType::None) {
            addSource(sc, *src, from);
        } else {
            switch (src->join) {
            case JoinType::Inner: from += " INNER JOIN "; break;
            case JoinType::Left: from += " LEFT JOIN "; break;
            case JoinType::Right: from += " RIGHT JOIN "; break;
            case JoinType::Full: from += " FULL JOIN "; break;
            default: from += " CROSS JOIN "; break;
            }
            addSource(sc, *src, from);
            if (src->on) from += " ON " + boolOf(expr(*src->on, sc));
        }
    }
    const auto &target = sc.sources[std::size_t(ti)];
    if (!target.info) fail(4421, QStringLiteral("Derived table '%1' is not updatable.").arg(target.alias));
    // With FROM, the target's rows are those whose row key (rowid on SQLite, ctid on PostgreSQL)
    // the join selects.
    const char *rowKey = m_pg ? "ctid" : "rowid";
    std::string sql = "DELETE FROM " + target.info->sqlName + " WHERE " + rowKey + " IN (SELECT " + target.sqlName + "." + rowKey + " FROM " + from;
    if (s.where) sql += " WHERE " + boolOf(expr(*s.where, sc));
    sql += ")";
    return finish(std::move(sql), {});
}

// ---------------------------------------------------------------- definitions

std::string Compiler::createTable(const Stmt &s, QString &physical)
{
    if (m_pg)
        fail(50000, QStringLiteral("Tables of a PostgreSQL store are made from the definition files, by zebonne-admin; '%1' was not made.")
                        .arg(s.table.display()));
    const QString db = databaseOf(s.table);
    // A table that already exists in the catalogue fails.
    if (m_catalog.table(db, s.table.name)) fail(2714, QStringLiteral("There is already an object named '%1' in the database.").arg(s.table.name));
    physical = Catalog::physicalName(db, s.table.name);
    int identityCol = -1;
    // At most one identity column.
    for (int i = 0; i < int(s.columnDefs.size()); ++i)
        if (s.columnDefs[std::size_t(i)].identity) {
            if (identityCol >= 0)
                fail(2744, QStringLiteral("Multiple identity columns specified for table '%1'. Only one identity column per table is allowed.")
                               .arg(s.table.name));
            identityCol = i;
        }
    QStringList pk = s.primaryKey;
    // A PRIMARY KEY constraint and a column marked PRIMARY KEY cannot both be given, nor two
    // marked columns.
    for (const auto &c : s.columnDefs)
        if (c.primaryKey) {
            if (!pk.isEmpty()) fail(8110, QStringLiteral("Cannot add multiple PRIMARY KEY constraints to table '%1'.").arg(s.table.name));
            pk << c.name;
        }
    std::vector<QStringList> uniques = s.uniques;
    // The identity column becomes the store's row key; a different primary key stays as a unique key.
    if (identityCol >= 0) {
        const QString idName = s.columnDefs[std::size_t(identityCol)].name;
        if (!(pk.size() == 1 && pk[0].compare(idName, Qt::CaseInsensitive) == 0) && !pk.isEmpty()) uniques.push_back(pk);
        pk.clear();
    }
    std::string sql = "CREATE TABLE " + quoteIdent(physical) + " (";
    QStringList seen;
    for (int i = 0; i < int(s.columnDefs.size()); ++i) {
        const ColumnDef &c = s.columnDefs[std::size_t(i)];
        if (seen.contains(c.name.toLower()))
            fail(2705, QStringLiteral("Column names in each table must be unique. Column name '%1' in table '%2' is specified more than once.")
                           .arg(c.name, s.table.name));
        seen << c.name.toLower();
        sql += i ? ", " : "";
        sql += quoteIdent(c.name) + " ";
        if (i == identityCol) {
            if (!c.type.isInteger())
                fail(2749, QStringLiteral(
                               "Identity column '%1' must be of data type int, bigint, smallint, tinyint, or decimal or numeric with a scale of 0.")
                               .arg(c.name));
            // Written as INTEGER PRIMARY KEY, which Catalog::load reads back as the identity.
            sql += "INTEGER PRIMARY KEY AUTOINCREMENT";
            continue;
        }
        // Text columns get the TSQL collation, so their comparisons, ordering and uniqueness
        // follow the server's rules.
        sql += c.type.name().toUpper().toStdString();
        if (c.type.isText()) sql += " COLLATE TSQL";
        // Primary key columns are NOT NULL.
        if (c.notNull || pk.contains(c.name, Qt::CaseInsensitive)) sql += " NOT NULL";
        if (c.defaultValue) {
            const Expr &d = *c.defaultValue;
            // GETDATE() as a default calls the runtime's clock; any other default must be a
            // constant, converted to the column's type.
            if (d.kind == EK::Func && d.parts.size() == 1 && (d.parts[0].compare(QLatin1String("GETDATE"), Qt::CaseInsensitive) == 0))
                sql += " DEFAULT (tsql_getdate())";
            else {
                Scope sc;
                Em v = expr(d, sc);
                if (!v.literal) fail(102, QStringLiteral("A column default must be a constant or GETDATE()."));
                sql += " DEFAULT " + asType(v, c.type, -1, TextFit::Error).sql;
            }
        }
        if (c.unique) sql += " UNIQUE";
    }
    // Each named column must be one of the table's, in any letter case.
    auto colList = [&](const QStringList &cols) {
        std::string out = "(";
        for (int k = 0; k < cols.size(); ++k) {
            bool found = false;
            for (const auto &c : s.columnDefs) found = found || c.name.compare(cols[k], Qt::CaseInsensitive) == 0;
            if (!found) fail(1911, QStringLiteral("Column name '%1' does not exist in the target table.").arg(cols[k]));
            out += (k ? ", " : "") + quoteIdent(cols[k]);
        }
        return out + ")";
    };
    if (!pk.isEmpty()) sql += ", PRIMARY KEY " + colList(pk);
    for (const auto &u : uniques) sql += ", UNIQUE " + colList(u);
    sql += ")";
    return sql;
}

std::string Compiler::createIndex(const Stmt &s)
{
    if (m_pg)
        fail(50000, QStringLiteral("Indexes of a PostgreSQL store are made from the definition files, by zebonne-admin; '%1' was not made.")
                        .arg(s.indexName));
    const TableInfo &t = resolveTable(s.table);
    // The index's name carries the database, "DB.name", so indexes of different databases do not
    // clash.
    std::string sql = std::string("CREATE ") + (s.unique ? "UNIQUE " : "") + "INDEX " + quoteIdent(t.db + QLatin1Char('.') + s.indexName) + " ON "
                      + quoteIdent(t.physical) + " (";
    for (int k = 0; k < s.columns.size(); ++k) {
        // Each indexed column must be one of the table's.
        if (t.column(s.columns[k]) < 0) fail(1911, QStringLiteral("Column name '%1' does not exist in the target table or view.").arg(s.columns[k]));
        sql += (k ? ", " : "") + quoteIdent(s.columns[k]);
    }
    sql += ")";
    if (s.where) {
        // A filtered index names its table's columns bare.
        Scope sc;
        // The source has no SQL name, so the filter names columns bare.
        Scope::Source src;
        src.info = &t;
        src.alias = t.name;
        src.table = t.name;
        src.db = t.db;
        for (const auto &c : t.columns) src.cols.push_back(OutColumn{c.name, c.type});
        sc.sources.push_back(std::move(src));
        Em w = expr(*s.where, sc);
        // A filter using the clock or session values is refused.
        if (w.sql.find("tsql_getdate") != std::string::npos || w.sql.find("tsql_session") != std::string::npos)
            fail(10609, QStringLiteral("Filtered index '%1' cannot be created on table '%2' because the filter uses a value that changes.")
                            .arg(s.indexName, t.name));
        sql += " WHERE " + w.sql;
    }
    return sql;
}

} // namespace db::embedded
