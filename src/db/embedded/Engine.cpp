#include "db/embedded/Engine.h"
#include "db/DbError.h"
#include "db/embedded/Lexer.h"
#include "db/embedded/Parser.h"
#include "db/embedded/PgProcedure.h"
#include "db/pg/PgSchema.h"
#include "db/pg/PgSession.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <utility>

namespace db::embedded {

struct Compiled {
    std::vector<SqlUnit> units;
    std::vector<const VarInfo *> assign;  // SELECT @a = ..., @b = ...
    std::vector<const VarInfo *> targets; // SET / DECLARE; EXEC: each argument's OUTPUT variable, then the return's
    std::vector<Guard> guards;            // what it assumes of the values it was compiled for
    bool identity = false;                // INSERT into a table with an identity column
};

// A literal of the command text that is a parameter of the plan: how its value is read.
struct LiteralSpec {
    EK kind = EK::Null; // Null: not a value (a position, a style, a length): the text must match
    bool negative = false;
};

struct Plan {
    Batch batch;
    std::vector<Stmt *> top;
    QString db;
    VarScope vars;
    std::uint64_t version = 0;
    // Each statement's compiled forms, one for each set of values that compiles differently.
    std::unordered_map<const Stmt *, std::vector<std::unique_ptr<Compiled>>> compiled;
    std::vector<std::unique_ptr<Compiled>> overflow; // forms not kept, alive while the plan runs
    // Texts that differ only in literal values share the plan: the literals are the slots from
    // litBase on, and the ones that are not values must be the same as the plan's.
    bool parameterized = false;
    bool ddl = false;
    int litBase = 0;
    std::vector<LiteralSpec> lits;
    std::vector<std::string> litTexts;
    bool tranControl = false;
    // Whether the statements of the plan itself leave the store as it was (variables aside);
    // the procedures it calls are looked at when it runs (Engine::writes).
    bool readOnly = true;
    std::vector<const Stmt *> calls;
    int writesMemo = -1; // procedures only: -1 not known yet, 0 reads, 1 writes, 2 being worked out
    // The procedures its calls name, as last found (with the database they were found from).
    std::unordered_map<const Stmt *, std::pair<std::shared_ptr<Procedure>, QString>> callees;
    std::uint64_t calleesGeneration = 0;
    bool batchWrites = true; // what Engine::writes said of the batch, for writesDb at writesGeneration
    bool batchLastStep = false; // what Engine::lastStepWrites said of it, likewise
    int lastStepMemo = -1;      // procedures only: -1 not known yet, else Engine::stepShape's answer
    int tripsMemo = -1;         // procedures only: -1 not known yet, -2 being worked out, else Engine::pgTrips of the body
    std::uint64_t tripsVersion = 0;
    std::uint64_t writesGeneration = 0;
    QString writesDb;
    int busy = 0;
};

struct Procedure {
    QString db, name;
    Stmt *def = nullptr;
    std::shared_ptr<Plan> plan;
    std::vector<const VarInfo *> params;
    // On PostgreSQL: the procedure as a function on the server, once worked out.
    std::unique_ptr<PgFunction> pg;
    bool pgBuilding = false;
};

struct Frame {
    Plan *plan = nullptr;
    QString db;
    std::vector<Cell> varValues;
    int depth = 0;
};

namespace {

constexpr std::size_t kPlanCacheSize = 256;
constexpr std::size_t kVariants = 8; // compiled forms kept for one statement
constexpr std::size_t kOverflow = 64;
long gLoopLimit = 10'000'000;

[[noreturn]] void fail(long number, const QString &msg)
{
    throw DbError(number, msg);
}

// ZEBONNE_TRACE_SQL=1 shows what each command became in the store's SQL, and what became of
// the procedures on a PostgreSQL store.
void trace(const std::string &line)
{
    static const bool on = qEnvironmentVariableIsSet("ZEBONNE_TRACE_SQL");
    if (on) std::fprintf(stderr, "[store] %s\n", line.c_str());
}

// PostgreSQL: writers take turns, as on the embedded store. Every transaction that may write
// takes this lock first (the two-number form: apart from sp_getapplock's names) and holds it
// to its end; readers never take it, so they never wait.
const char *const kPgWritersTurn = "SELECT pg_advisory_xact_lock(1514488399, 0)";

// While a command waits (for another workstation's save, for the server), the window it
// belongs to goes on painting; user input waits. Timers therefore run inside a command; a
// command sent meanwhile on the same connection is refused (EmbeddedConnection).
void keepPainting()
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// sp_getapplock: the server's lock on a name, held until the transaction ends. Saves take one on
// what they are about to check and give (a case number), so that two workstations cannot both
// pass the check.
bool isAppLock(const ObjectName &n)
{
    return n.name.compare(QLatin1String("sp_getapplock"), Qt::CaseInsensitive) == 0;
}

// The values a PRINT, RAISERROR or RETURN works out: its expression, then its list.
std::vector<const Expr *> statementValues(const Stmt &s)
{
    std::vector<const Expr *> exprs;
    if (s.expr) exprs.push_back(s.expr.get());
    for (const auto &x : s.exprs) exprs.push_back(x.get());
    return exprs;
}

void walk(const Stmt &s, Plan &p)
{
    switch (s.kind) {
    case SK::BeginTran:
    case SK::Commit:
    case SK::Rollback:
        p.tranControl = true;
        p.readOnly = false;
        break;
    case SK::CreateTable:
    case SK::CreateIndex:
    case SK::DropTable:
    case SK::CreateProcedure:
    case SK::DropProcedure:
        p.ddl = true;
        p.readOnly = false;
        break;
    case SK::Select: break; // assigning to variables changes nothing in the store
    case SK::Exec: p.calls.push_back(&s); break;
    case SK::Declare:
    case SK::Set:
    case SK::If:
    case SK::While:
    case SK::Block:
    case SK::Return:
    case SK::Break:
    case SK::Continue:
    case SK::RaiseError:
    case SK::Print:
    case SK::Use:
    case SK::Noop: break;
    default: p.readOnly = false; break;
    }
    if (s.thenStmt) walk(*s.thenStmt, p);
    if (s.elseStmt) walk(*s.elseStmt, p);
    if (s.kind != SK::CreateProcedure)
        for (const auto &b : s.body) walk(*b, p);
}

QString tableOfConstraint(const QString &msg, QString *column)
{
    // "NOT NULL constraint failed: ZEB.tbX.Col" / "UNIQUE constraint failed: ZEB.tbX.a, ZEB.tbX.b"
    QString rest = msg.section(QLatin1String(": "), 1).section(QLatin1Char(','), 0, 0).trimmed();
    const int last = int(rest.lastIndexOf(QLatin1Char('.')));
    if (column) *column = rest.mid(last + 1);
    QString table = rest.left(last);
    return table.section(QLatin1Char('.'), 1);
}

DbError storeError(sqlite3 *db, int rc)
{
    const char *m = sqlite3_errmsg(db);
    long number = 0;
    QString text;
    if (decodeFunctionError(m, number, text)) return DbError(number, text);
    const QString msg = QString::fromUtf8(m);
    const int ext = sqlite3_extended_errcode(db);
    QString column;
    switch (ext) {
    case SQLITE_CONSTRAINT_NOTNULL: {
        const QString table = tableOfConstraint(msg, &column);
        return DbError(515,
                       QStringLiteral("Cannot insert the value NULL into column '%1', table '%2'; column does not allow nulls.").arg(column, table));
    }
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: {
        const QString table = tableOfConstraint(msg, nullptr);
        return DbError(2627,
                       QStringLiteral("Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in object 'dbo.%1'.").arg(table));
    }
    case SQLITE_CONSTRAINT_UNIQUE: {
        const QString table = tableOfConstraint(msg, &column);
        return DbError(2601, QStringLiteral("Cannot insert duplicate key row in object 'dbo.%1' with unique key on '%2'.").arg(table, column));
    }
    default: break;
    }
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        return DbError(1222, QStringLiteral("Lock request time out period exceeded: another workstation is saving. Try again."));
    if ((rc & 0xFF) == SQLITE_READONLY) return DbError(3906, QStringLiteral("Failed to update database because the database is read-only."));
    if ((rc & 0xFF) == SQLITE_FULL) return DbError(1105, QStringLiteral("Could not allocate space: the disk is full."));
    if ((rc & 0xFF) == SQLITE_INTERRUPT) return DbError(3617, QStringLiteral("The command was cancelled."));
    return DbError(50000, QStringLiteral("Embedded server error: %1").arg(msg));
}

db::Value toValue(sqlite3_stmt *st, int i, const SqlType &t)
{
    const int rt = sqlite3_column_type(st, i);
    if (rt == SQLITE_NULL) return db::Value();
    switch (t.base) {
    case Base::Bit:
        if (rt == SQLITE_TEXT) {
            Cell out;
            ConvertError err;
            const char *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            if (convert(Cell::text(p), SqlType(), t, -1, out, err)) return db::Value::fromBool(out.i != 0);
        }
        return db::Value::fromBool(sqlite3_column_double(st, i) != 0);
    case Base::TinyInt:
    case Base::SmallInt:
    case Base::Int:
    case Base::BigInt:
        if (rt == SQLITE_INTEGER) return db::Value::fromInt(sqlite3_column_int64(st, i));
        return db::Value::fromInt(std::llround(sqlite3_column_double(st, i)));
    case Base::Money:
    case Base::SmallMoney:
        if (rt == SQLITE_INTEGER) return db::Value::fromCurrency(core::Currency::fromInt(sqlite3_column_int64(st, i)));
        return db::Value::fromCurrency(core::Currency::fromDouble(sqlite3_column_double(st, i)));
    case Base::Decimal:
    case Base::Real:
    case Base::Float: return db::Value::fromDouble(sqlite3_column_double(st, i));
    case Base::SmallDateTime:
    case Base::DateTime: {
        if (rt == SQLITE_TEXT) {
            const char *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            const std::string_view s(p, std::size_t(sqlite3_column_bytes(st, i)));
            std::int64_t ms;
            if (msecsFromIso(s, ms) || parseDateText(s, ms)) return db::Value::fromMsecs(ms);
            return db::Value::fromUtf8(p, s.size());
        }
        return db::Value::fromMsecs(msecs1900() + std::llround(sqlite3_column_double(st, i) * kMsPerDay));
    }
    case Base::Unknown:
        if (rt == SQLITE_INTEGER) return db::Value::fromInt(sqlite3_column_int64(st, i));
        if (rt == SQLITE_FLOAT) return db::Value::fromDouble(sqlite3_column_double(st, i));
        [[fallthrough]];
    default: {
        const char *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        return db::Value::fromUtf8(p, std::size_t(sqlite3_column_bytes(st, i)));
    }
    }
}

// ---------------------------------------------------------------- PostgreSQL's values

// The type a parameter is prepared with (PostgreSQL's oid).
unsigned pgOid(const SqlType &t)
{
    switch (t.base) {
    case Base::Bit:
    case Base::TinyInt:
    case Base::SmallInt: return 21; // int2
    case Base::Int: return 23;      // int4
    case Base::BigInt: return 20;   // int8
    case Base::Money:
    case Base::SmallMoney:
    case Base::Decimal: return 1700; // numeric
    case Base::Real: return 700;     // float4
    case Base::Float: return 701;    // float8
    case Base::SmallDateTime:
    case Base::DateTime: return 1114; // timestamp
    case Base::Char:
    case Base::NChar: return 1042; // bpchar
    case Base::VarChar:
    case Base::NVarChar: return 1043; // varchar
    default: return 25;               // text
    }
}

// A value as PostgreSQL reads a parameter of the type: false for NULL.
bool pgParamText(const Cell &c, const SqlType &t, std::string &out)
{
    switch (c.kind) {
    case Cell::Null: return false;
    case Cell::Int: out = std::to_string(t.base == Base::Bit ? (c.i != 0 ? 1 : 0) : c.i); return true;
    case Cell::Real:
        if (t.isInteger()) out = std::to_string(std::llround(c.d));
        else out = shortestNumber(c.d);
        return true;
    case Cell::Text:
        if (c.s.find('\0') != std::string::npos) throw pg::PgSession::nulRefused();
        out = c.s;
        return true;
    }
    return false;
}

// PostgreSQL's "2026-12-13 09:00:00.5" as the stored form, "2026-12-13 09:00:00.500".
std::string storedDate(const char *p, int n)
{
    std::string s(p, std::size_t(n));
    if (s.size() < 19) return s;
    std::string frac = s.size() > 20 && s[19] == '.' ? s.substr(20) : std::string();
    frac.resize(3, '0');
    return s.substr(0, 19) + "." + frac;
}

bool pgIsDate(unsigned oid)
{
    return oid == 1114 || oid == 1184;
}

// A value PostgreSQL wrote as text (its type's oid, 0 when not known), as the engine keeps it.
Cell cellFromPg(const char *p, int n, unsigned oid, const SqlType &t)
{
    if (oid == 16) return Cell::integer(*p == 't' ? 1 : 0);
    const bool intLike = t.isInteger() || (!t.isKnown() && (oid == 20 || oid == 21 || oid == 23));
    const bool realLike = (t.isNumeric() && !t.isInteger()) || (!t.isKnown() && (oid == 700 || oid == 701 || oid == 1700));
    if (intLike) {
        char *end = nullptr;
        const long long v = std::strtoll(p, &end, 10);
        if (end && *end == '\0') return Cell::integer(v);
        return Cell::integer(std::llround(std::strtod(p, nullptr)));
    }
    if (realLike) return Cell::real(std::strtod(p, nullptr));
    if (t.isDate() || pgIsDate(oid)) return Cell::text(storedDate(p, n));
    return Cell::text(std::string(p, std::size_t(n)));
}

// The same, as the client reads a result set's value.
db::Value valueFromPg(const char *p, int n, unsigned oid, const SqlType &t)
{
    switch (t.base) {
    case Base::Bit: return db::Value::fromBool(std::strtod(p, nullptr) != 0 || *p == 't');
    case Base::TinyInt:
    case Base::SmallInt:
    case Base::Int:
    case Base::BigInt: {
        char *end = nullptr;
        const long long v = std::strtoll(p, &end, 10);
        return db::Value::fromInt(end && *end == '\0' ? v : std::llround(std::strtod(p, nullptr)));
    }
    case Base::Money:
    case Base::SmallMoney: return db::Value::fromCurrency(core::Currency::fromDouble(std::strtod(p, nullptr)));
    case Base::Decimal:
    case Base::Real:
    case Base::Float: return db::Value::fromDouble(std::strtod(p, nullptr));
    case Base::SmallDateTime:
    case Base::DateTime: {
        const std::string s = storedDate(p, n);
        std::int64_t ms;
        if (msecsFromIso(s, ms)) return db::Value::fromMsecs(ms);
        return db::Value::fromUtf8(p, std::size_t(n));
    }
    case Base::Unknown: {
        const Cell cell = cellFromPg(p, n, oid, t);
        if (cell.kind == Cell::Int) return db::Value::fromInt(cell.i);
        if (cell.kind == Cell::Real) return db::Value::fromDouble(cell.d);
        if (pgIsDate(oid)) {
            std::int64_t ms;
            if (msecsFromIso(cell.s, ms)) return db::Value::fromMsecs(ms);
        }
        return db::Value::fromUtf8(cell.s);
    }
    default: return db::Value::fromUtf8(p, std::size_t(n));
    }
}

Cell pgCell(const pg::PgRows &r, int row, int c, const SqlType &t)
{
    if (r.isNull(row, c)) return Cell::null();
    return cellFromPg(r.value(row, c), r.length(row, c), r.type(c), t);
}

db::Value pgValue(const pg::PgRows &r, int row, int c, const SqlType &t)
{
    if (r.isNull(row, c)) return db::Value();
    return valueFromPg(r.value(row, c), r.length(row, c), r.type(c), t);
}

Cell toCell(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return Cell::null();
    case SQLITE_INTEGER: return Cell::integer(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return Cell::real(sqlite3_column_double(st, i));
    default: {
        const char *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        return Cell::text(std::string(p, std::size_t(sqlite3_column_bytes(st, i))));
    }
    }
}

} // namespace

// ---------------------------------------------------------------- running statements

struct Runner {
    Engine &e;
    Engine::Outcome &out;
    bool firstOnly;

    enum class Flow { Next, Return, Break, Continue };

    // Prepared statement with the frame's variables bound; the guard resets it afterwards.
    struct Bound {
        sqlite3_stmt *st = nullptr;
        SqlUnit *unit = nullptr;
        bool temp = false;
        ~Bound()
        {
            if (!st) return;
            if (temp) sqlite3_finalize(st);
            else {
                sqlite3_reset(st);
                unit->busy = false;
            }
        }
    };

    // PostgreSQL: the statement prepared on the session once, then run with the frame's values.
    void pgPrepare(SqlUnit &u)
    {
        if (u.pgName.empty()) {
            // A statement the server refuses to prepare spoils the transaction: the command's
            // savepoint comes first.
            if (e.m_pgAround == Engine::PgAround::Pending) {
                e.control("SAVEPOINT zebcmd");
                e.m_pgAround = Engine::PgAround::Taken;
            }
            trace(u.sql);
            std::vector<unsigned> types;
            for (const SqlType &t : u.paramTypes) types.push_back(pgOid(t));
            const std::string name = "zeb" + std::to_string(++e.m_pgStatements);
            e.m_pg->prepare(name, u.sql, types);
            u.pgName = name;
            u.pgRetired = e.m_pgRetired;
        }
    }

    // `changes`: the unit is a change or a call, which takes the writers' turn when its command
    // is to take it with it.
    pg::PgRows pgRun(SqlUnit &u, Frame &f, bool changes = false)
    {
        pgPrepare(u);
        const std::size_t n = u.paramSlots.size();
        std::vector<std::string> texts(n);
        std::vector<const char *> values(n, nullptr);
        std::vector<int> lengths(n, 0);
        for (std::size_t k = 0; k < n; ++k) {
            const int slot = u.paramSlots[k];
            Cell session;
            const Cell *c = nullptr;
            if (slot >= 0) {
                if (slot < int(f.varValues.size())) c = &f.varValues[std::size_t(slot)];
            } else {
                const SessionState &ss = e.m_session;
                switch (kSessionSlot - slot) {
                case 0: session = Cell::integer(ss.rowcount); break;
                case 1: session = ss.identity ? Cell::integer(ss.identity) : Cell::null(); break;
                case 2: session = Cell::integer(ss.trancount); break;
                default: session = Cell::integer(0); break;
                }
                c = &session;
            }
            if (c && pgParamText(*c, u.paramTypes[k], texts[k])) {
                values[k] = texts[k].c_str();
                lengths[k] = int(texts[k].size());
            }
        }
        if (e.m_pgAround == Engine::PgAround::Pending) {
            e.m_pgAround = Engine::PgAround::Sent;
            return e.m_pg->execPreparedBetween("SAVEPOINT zebcmd", u.pgName, values, lengths, "RELEASE zebcmd");
        }
        if (changes && e.m_pgAround == Engine::PgAround::Turn) {
            e.m_pgAround = Engine::PgAround::Off;
            return e.m_pg->execPreparedBetween(kPgWritersTurn, u.pgName, values, lengths, nullptr);
        }
        return e.m_pg->execPrepared(u.pgName, values, lengths);
    }

    void prepare(SqlUnit &u, sqlite3_stmt **st)
    {
        const char *tail = nullptr;
        trace(u.sql);
        const int rc = sqlite3_prepare_v3(e.m_db, u.sql.c_str(), int(u.sql.size()), SQLITE_PREPARE_PERSISTENT, st, &tail);
        if (rc != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(e.m_db));
            if (*st) sqlite3_finalize(*st);
            *st = nullptr;
            fail(50000, QStringLiteral("Embedded server could not prepare a statement: %1").arg(msg));
        }
        if (u.paramSlots.empty()) {
            const int n = sqlite3_bind_parameter_count(*st);
            for (int k = 1; k <= n; ++k) {
                const char *name = sqlite3_bind_parameter_name(*st, k);
                u.paramSlots.push_back(name ? std::atoi(name + 1) - 1 : -1);
            }
        }
    }

    void bind(SqlUnit &u, Frame &f, Bound &b)
    {
        if (!u.stmt) prepare(u, &u.stmt);
        if (u.busy) {
            prepare(u, &b.st);
            b.temp = true;
        } else {
            b.st = u.stmt;
            b.unit = &u;
            u.busy = true;
        }
        for (std::size_t k = 0; k < u.paramSlots.size(); ++k) {
            const int slot = u.paramSlots[k];
            const int idx = int(k) + 1;
            if (slot < 0 || slot >= int(f.varValues.size())) {
                sqlite3_bind_null(b.st, idx);
                continue;
            }
            const Cell &c = f.varValues[std::size_t(slot)];
            switch (c.kind) {
            case Cell::Null: sqlite3_bind_null(b.st, idx); break;
            case Cell::Int: sqlite3_bind_int64(b.st, idx, c.i); break;
            case Cell::Real: sqlite3_bind_double(b.st, idx, c.d); break;
            // The frame's values stay as they are while the statement runs (it is stepped and
            // reset before any variable changes), so the store reads them where they are.
            case Cell::Text: sqlite3_bind_text(b.st, idx, c.s.data(), int(c.s.size()), SQLITE_STATIC); break;
            }
        }
    }

    [[noreturn]] void stepFailed(int rc) { throw storeError(e.m_db, rc); }

    db::Recordset fetch(SqlUnit &u, Frame &f)
    {
        if (e.m_pg) {
            const pg::PgRows r = pgRun(u, f);
            const int n = int(u.colTypes.size()), rows = r.rows();
            std::vector<db::Value> cells;
            cells.reserve(std::size_t(rows) * std::size_t(n));
            for (int i = 0; i < rows; ++i)
                for (int c = 0; c < n; ++c) cells.push_back(pgValue(r, i, c, u.colTypes[std::size_t(c)]));
            e.m_session.rowcount = rows;
            return db::Recordset(u.columns, std::move(cells));
        }
        Bound b;
        bind(u, f, b);
        const int n = int(u.colTypes.size());
        std::vector<db::Value> cells;
        cells.reserve(u.lastRows * std::size_t(n));
        int rc;
        while ((rc = sqlite3_step(b.st)) == SQLITE_ROW)
            for (int i = 0; i < n; ++i) cells.push_back(toValue(b.st, i, u.colTypes[std::size_t(i)]));
        if (rc != SQLITE_DONE) stepFailed(rc);
        e.m_session.rowcount = n ? std::int64_t(cells.size() / std::size_t(n)) : 0;
        u.lastRows = std::size_t(e.m_session.rowcount);
        return db::Recordset(u.columns, std::move(cells));
    }

    // Runs a query for its last row (variable assignment) or its first (values); false when no row.
    bool row(SqlUnit &u, Frame &f, std::vector<Cell> &cells, bool last = false)
    {
        if (u.direct) {
            cells.clear();
            for (std::size_t k = 0; k < u.directSlots.size(); ++k) {
                const int slot = u.directSlots[k];
                cells.push_back(slot < 0 ? u.directConsts[k] : slot < int(f.varValues.size()) ? f.varValues[std::size_t(slot)] : Cell::null());
            }
            if (last) e.m_session.rowcount = 1;
            return true;
        }
        if (u.scalar && u.scalar->run(f.varValues, cells)) {
            if (last) e.m_session.rowcount = 1;
            return true;
        }
        if (e.m_pg) {
            const pg::PgRows r = pgRun(u, f);
            const int rows = r.rows();
            if (last) e.m_session.rowcount = rows;
            if (rows == 0) return false;
            const int at = last ? rows - 1 : 0;
            cells.clear();
            for (int c = 0; c < r.columns(); ++c) cells.push_back(pgCell(r, at, c, c < int(u.colTypes.size()) ? u.colTypes[std::size_t(c)] : SqlType()));
            return true;
        }
        Bound b;
        bind(u, f, b);
        bool any = false;
        int rc;
        std::int64_t count = 0;
        while ((rc = sqlite3_step(b.st)) == SQLITE_ROW) {
            ++count;
            if (!any || last) {
                cells.clear();
                for (int i = 0; i < sqlite3_column_count(b.st); ++i) cells.push_back(toCell(b.st, i));
                any = true;
            }
            if (!last) break;
        }
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) stepFailed(rc);
        if (last) e.m_session.rowcount = count;
        return any;
    }

    std::int64_t change(SqlUnit &u, Frame &f)
    {
        if (e.m_pg) {
            const pg::PgRows r = pgRun(u, f, true);
            const std::int64_t n = r.affected();
            e.m_session.rowcount = n;
            // The identity values it made: the last is @@IDENTITY.
            if (u.returnsIdentity && r.rows() > 0) e.m_session.identity = std::strtoll(r.value(r.rows() - 1, 0), nullptr, 10);
            return n;
        }
        Bound b;
        bind(u, f, b);
        int rc;
        while ((rc = sqlite3_step(b.st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) stepFailed(rc);
        const std::int64_t n = sqlite3_changes64(e.m_db);
        e.m_session.rowcount = n;
        return n;
    }

    void assign(Frame &f, const VarInfo &v, const Cell &value, const SqlType &from)
    {
        Cell outCell;
        ConvertError err;
        if (!convert(value, from, v.type, -1, outCell, err)) fail(err.number, err.message);
        f.varValues[std::size_t(v.slot)] = std::move(outCell);
    }

    // Every item assigns a variable, and there is no table, filter or grouping: one row of values.
    static bool assignsOnly(const Select &sel)
    {
        if (sel.cores.size() != 1 || !sel.orderBy.empty()) return false;
        const SelectCore &core = sel.cores[0];
        if (!core.from.empty() || core.where || !core.groupBy.empty() || core.having || core.top || core.distinct) return false;
        for (const auto &it : core.items)
            if (it.assignVar.isEmpty() || !it.expr) return false;
        return true;
    }

    static bool recompiles(const Stmt &s) { return (s.kind == SK::Select || s.kind == SK::Insert) && s.select && s.select->recompile; }

    std::unique_ptr<Compiled> build(Stmt &s, Frame &f)
    {
        Plan &p = *f.plan;
        ++e.m_compilations;
        auto c = std::make_unique<Compiled>();
        Compiler comp(e.m_catalog, p.vars, f.db);
        comp.keepGuards(&c->guards);
        if (p.parameterized) comp.literalSlots(&f.varValues, p.litBase);
        // OPTION (RECOMPILE): planned for the values the variables hold now.
        if (recompiles(s)) comp.inlineVariables(&f.varValues);
        switch (s.kind) {
        case SK::Select: {
            bool assigns = false;
            for (const auto &it : s.select->cores.front().items) assigns = assigns || !it.assignVar.isEmpty();
            if (assigns && assignsOnly(*s.select)) {
                // SELECT @a = x, @b = y without a table: values, worked out here when they can be.
                std::vector<const Expr *> exprs;
                for (const auto &it : s.select->cores[0].items) {
                    exprs.push_back(it.expr.get());
                    c->assign.push_back(p.vars.find(it.assignVar));
                    if (!c->assign.back()) fail(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(it.assignVar));
                }
                c->units.push_back(comp.values(exprs));
                break;
            }
            c->units.push_back(comp.select(*s.select, assigns ? &c->assign : nullptr));
            break;
        }
        case SK::Insert:
            c->units.push_back(comp.insert(s));
            for (const auto &col : comp.resolveTable(s.table).columns) c->identity = c->identity || col.identity;
            break;
        case SK::Update: c->units.push_back(comp.update(s)); break;
        case SK::Delete: c->units.push_back(comp.remove(s)); break;
        case SK::Truncate: {
            Stmt d;
            d.kind = SK::Delete;
            d.table = s.table;
            c->units.push_back(comp.remove(d));
            break;
        }
        case SK::Set:
            c->units.push_back(comp.values({s.expr.get()}));
            c->targets.push_back(p.vars.find(s.variable));
            if (!c->targets.back()) fail(137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(s.variable));
            break;
        case SK::Declare:
            for (const auto &d : s.decls) {
                c->targets.push_back(p.vars.find(d.name));
                std::vector<const Expr *> one;
                if (d.init) one.push_back(d.init.get());
                c->units.push_back(comp.values(one));
            }
            break;
        case SK::If:
        case SK::While: c->units.push_back(comp.condition(*s.expr)); break;
        case SK::Exec: {
            std::vector<const Expr *> exprs;
            for (const auto &a : s.args) {
                if (a.value) exprs.push_back(a.value.get());
                c->targets.push_back(a.output && a.value && a.value->kind == EK::Variable ? p.vars.find(a.value->text) : nullptr);
            }
            c->targets.push_back(s.returnVar.isEmpty() ? nullptr : p.vars.find(s.returnVar));
            c->units.push_back(comp.values(exprs));
            break;
        }
        case SK::RaiseError:
        case SK::Print:
        case SK::Return: {
            c->units.push_back(comp.values(statementValues(s)));
            break;
        }
        default: break;
        }
        return c;
    }

    // The statement compiled for the values of the moment: a kept form whose guards hold, or a
    // new one. Forms are dropped only while no other call of the same plan is running.
    Compiled &compiled(Stmt &s, Frame &f)
    {
        Plan &p = *f.plan;
        if (p.version != e.m_catalog.version() && p.busy <= 1) {
            p.compiled.clear();
            p.overflow.clear();
            p.version = e.m_catalog.version();
        }
        auto &variants = p.compiled[&s];
        for (auto &c : variants) {
            bool holds = true;
            for (const Guard &g : c->guards)
                if (!g.holds(f.varValues)) {
                    holds = false;
                    break;
                }
            if (holds) return *c;
        }
        std::unique_ptr<Compiled> c = build(s, f);
        Compiled &ref = *c;
        if (variants.size() < kVariants) {
            variants.push_back(std::move(c));
        } else if (p.busy <= 1) {
            variants.erase(variants.begin());
            variants.push_back(std::move(c));
        } else {
            if (p.overflow.size() >= kOverflow && p.busy <= 1) p.overflow.clear();
            p.overflow.push_back(std::move(c));
        }
        return ref;
    }

    Flow block(std::vector<Stmt *> &stmts, Frame &f)
    {
        for (Stmt *s : stmts) {
            const Flow fl = exec(*s, f);
            if (fl != Flow::Next) return fl;
        }
        return Flow::Next;
    }

    Flow block(std::vector<StmtP> &stmts, Frame &f)
    {
        for (auto &s : stmts) {
            const Flow fl = exec(*s, f);
            if (fl != Flow::Next) return fl;
        }
        return Flow::Next;
    }

    bool truth(Stmt &s, Frame &f)
    {
        std::vector<Cell> cells;
        return row(compiled(s, f).units[0], f, cells) && !cells.empty() && cells[0].kind == Cell::Int && cells[0].i != 0;
    }

    Flow exec(Stmt &s, Frame &f)
    {
        switch (s.kind) {
        case SK::Noop: return Flow::Next;
        case SK::Select: {
            Compiled &c = compiled(s, f);
            if (!c.assign.empty()) {
                std::vector<Cell> cells;
                if (row(c.units[0], f, cells, true))
                    for (std::size_t k = 0; k < c.assign.size(); ++k) assign(f, *c.assign[k], cells[k], c.units[0].colTypes[k]);
                return Flow::Next;
            }
            if (firstOnly && !out.results.empty()) {
                std::vector<Cell> cells;
                row(c.units[0], f, cells, true);
                return Flow::Next;
            }
            out.results.push_back(fetch(c.units[0], f));
            return Flow::Next;
        }
        case SK::Insert: {
            if (s.execSource) fail(102, QStringLiteral("INSERT ... EXEC is not supported by the embedded server."));
            Compiled &c = compiled(s, f);
            out.rowsAffected = long(change(c.units[0], f));
            if (c.identity && !e.m_pg) e.m_session.identity = sqlite3_last_insert_rowid(e.m_db);
            return Flow::Next;
        }
        case SK::Update:
        case SK::Delete:
        case SK::Truncate: out.rowsAffected = long(change(compiled(s, f).units[0], f)); return Flow::Next;
        case SK::Declare: {
            Compiled &c = compiled(s, f);
            for (std::size_t k = 0; k < s.decls.size(); ++k) {
                f.varValues[std::size_t(c.targets[k]->slot)] = Cell::null();
                if (s.decls[k].init) {
                    std::vector<Cell> cells;
                    row(c.units[k], f, cells);
                    assign(f, *c.targets[k], cells.at(0), c.units[k].colTypes[0]);
                }
            }
            return Flow::Next;
        }
        case SK::Set: {
            Compiled &c = compiled(s, f);
            std::vector<Cell> cells;
            row(c.units[0], f, cells);
            assign(f, *c.targets[0], cells.at(0), c.units[0].colTypes[0]);
            return Flow::Next;
        }
        case SK::If:
            if (truth(s, f)) return exec(*s.thenStmt, f);
            if (s.elseStmt) return exec(*s.elseStmt, f);
            return Flow::Next;
        case SK::While: {
            long guard = 0;
            while (truth(s, f)) {
                if (++guard > gLoopLimit) fail(50000, QStringLiteral("A WHILE loop ran more than %1 times and was stopped.").arg(gLoopLimit));
                const Flow fl = exec(*s.thenStmt, f);
                if (fl == Flow::Break) break;
                if (fl == Flow::Return) return fl;
            }
            return Flow::Next;
        }
        case SK::Block: return block(s.body, f);
        case SK::Return: return Flow::Return;
        case SK::Break: return Flow::Break;
        case SK::Continue: return Flow::Continue;
        case SK::BeginTran: e.beginTransaction(); return Flow::Next;
        case SK::Commit: e.commitTransaction(); return Flow::Next;
        case SK::Rollback: e.rollbackTransaction(); return Flow::Next;
        case SK::Exec: return call(s, f);
        case SK::RaiseError: {
            Compiled &c = compiled(s, f);
            std::vector<Cell> cells;
            row(c.units[0], f, cells);
            long number = 50000;
            std::size_t first = 0;
            if (s.expr) {
                number = long(cells.at(0).number());
                first = 1;
            }
            QString msg = QString::fromStdString(cells.at(first).s);
            // RAISERROR('... %s ... %d', 16, 1, a, b): the arguments after severity and state.
            std::size_t argi = first + 3;
            QString text;
            scanErrorMessage(
                msg, [&](const QString &piece) { text += piece; },
                [&] {
                    if (s.expr || argi >= cells.size()) return false;
                    const Cell &a = cells[argi++];
                    text += a.kind == Cell::Text   ? QString::fromStdString(a.s)
                            : a.kind == Cell::Int  ? QString::number(a.i)
                            : a.kind == Cell::Real ? QString::number(a.d)
                                                   : QStringLiteral("(null)");
                    return true;
                });
            fail(number, text);
        }
        case SK::Print: return Flow::Next;
        case SK::Use: {
            if (!Catalog::isDatabase(s.variable))
                fail(911, QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.").arg(s.variable));
            f.db = s.variable.toUpper();
            if (f.depth == 0) e.m_defaultDb = f.db;
            return Flow::Next;
        }
        case SK::CreateTable: {
            Compiler comp(e.m_catalog, f.plan->vars, f.db);
            if (e.m_pg) {
                const QString db = comp.databaseOf(s.table);
                if (e.m_catalog.table(db, s.table.name))
                    fail(2714, QStringLiteral("There is already an object named '%1' in the database.").arg(s.table.name));
                QStringList indexes;
                const QStringList tables = pg::createTableStatements(db, s, &indexes);
                e.m_pg->run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + pg::pgName(db));
                for (const QString &sql : tables + indexes) e.m_pg->run(sql);
                e.m_schemaDirty = true;
                e.reloadCatalog();
                return Flow::Next;
            }
            QString physical;
            const std::string sql = comp.createTable(s, physical);
            e.exec(sql.c_str());
            e.m_schemaDirty = true;
            e.m_catalog.reload(e.m_db, physical);
            return Flow::Next;
        }
        case SK::CreateIndex: {
            Compiler comp(e.m_catalog, f.plan->vars, f.db);
            if (e.m_pg) {
                const TableInfo &t = comp.resolveTable(s.table);
                std::vector<std::pair<QString, SqlType>> columns;
                for (const auto &c : t.columns) columns.emplace_back(c.name, c.type);
                e.m_pg->run(pg::createIndexStatement(t.db, s, columns));
                return Flow::Next;
            }
            const std::string sql = comp.createIndex(s);
            e.exec(sql.c_str());
            return Flow::Next;
        }
        case SK::DropTable: {
            Compiler comp(e.m_catalog, f.plan->vars, f.db);
            const QString db = comp.databaseOf(s.table);
            const TableInfo *t = e.m_catalog.table(db, s.table.name);
            if (!t) {
                if (s.ifExists) return Flow::Next;
                fail(3701,
                     QStringLiteral("Cannot drop the table '%1', because it does not exist or you do not have permission.").arg(s.table.display()));
            }
            const QString physical = t->physical;
            e.exec(("DROP TABLE " + t->sqlName).c_str());
            e.m_schemaDirty = true;
            if (e.m_pg) e.reloadCatalog();
            else e.m_catalog.reload(e.m_db, physical);
            return Flow::Next;
        }
        case SK::CreateProcedure: {
            Compiler comp(e.m_catalog, f.plan->vars, f.db);
            const QString db = comp.databaseOf(s.proc);
            const bool replace = s.unique;
            if (e.m_pg) {
                try {
                    e.m_pg->exec(replace ? QStringLiteral("INSERT INTO zeb.zeb_procedures (db, name, source) VALUES ($1, $2, $3) "
                                                          "ON CONFLICT (db, lower(name)) DO UPDATE SET name = EXCLUDED.name, source = EXCLUDED.source")
                                         : QStringLiteral("INSERT INTO zeb.zeb_procedures (db, name, source) VALUES ($1, $2, $3)"),
                                 {db, s.proc.name, s.source});
                } catch (const DbError &err) {
                    if (err.number() == 2601 || err.number() == 2627)
                        fail(2714, QStringLiteral("There is already an object named '%1' in the database.").arg(s.proc.name));
                    throw;
                }
                e.m_schemaDirty = true;
                e.forgetProcedures();
                return Flow::Next;
            }
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(e.m_db,
                               replace ? "INSERT OR REPLACE INTO zeb_procedures (db, name, source) VALUES (?1, ?2, ?3)"
                                       : "INSERT INTO zeb_procedures (db, name, source) VALUES (?1, ?2, ?3)",
                               -1, &st, nullptr);
            const QByteArray a = db.toUtf8(), b = s.proc.name.toUtf8(), c = s.source.toUtf8();
            sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc == SQLITE_CONSTRAINT) fail(2714, QStringLiteral("There is already an object named '%1' in the database.").arg(s.proc.name));
            if (rc != SQLITE_DONE) throw storeError(e.m_db, rc);
            e.m_schemaDirty = true;
            e.forgetProcedures(); // every caller's knowledge of what it calls goes with it
            return Flow::Next;
        }
        case SK::DropProcedure: {
            Compiler comp(e.m_catalog, f.plan->vars, f.db);
            const QString db = comp.databaseOf(s.proc);
            if (e.m_pg) {
                const long n = e.m_pg->exec(QStringLiteral("DELETE FROM zeb.zeb_procedures WHERE db = $1 AND lower(name) = lower($2)"), {db, s.proc.name})
                                   .affected;
                e.m_schemaDirty = true;
                if (n == 0 && !s.ifExists)
                    fail(3701, QStringLiteral("Cannot drop the procedure '%1', because it does not exist or you do not have permission.")
                                   .arg(s.proc.display()));
                e.forgetProcedures();
                return Flow::Next;
            }
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(e.m_db, "DELETE FROM zeb_procedures WHERE db = ?1 AND name = ?2", -1, &st, nullptr);
            const QByteArray a = db.toUtf8(), b = s.proc.name.toUtf8();
            sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_finalize(st);
            e.m_schemaDirty = true;
            if (sqlite3_changes(e.m_db) == 0 && !s.ifExists)
                fail(
                    3701,
                    QStringLiteral("Cannot drop the procedure '%1', because it does not exist or you do not have permission.").arg(s.proc.display()));
            e.forgetProcedures(); // every caller's knowledge of what it calls goes with it
            return Flow::Next;
        }
        }
        return Flow::Next;
    }

    // sp_getapplock @Resource = name [, @LockMode = ...]: on PostgreSQL a transaction's advisory
    // lock on the name (letter case and trailing blanks aside, as the server compares names);
    // the embedded store's writer already holds the whole store for its command. Granted: 0.
    template <class Argument>
    Flow appLock(Stmt &s, Frame &f, Compiled &c, Argument &&argument)
    {
        QString resource;
        bool found = false;
        std::size_t vi = 0;
        for (std::size_t k = 0; k < s.args.size(); ++k) {
            const ExecArg &a = s.args[k];
            if (!a.value) continue;
            const Cell &v = argument(vi++);
            if ((a.param.isEmpty() && k == 0) || a.param.compare(QLatin1String("@Resource"), Qt::CaseInsensitive) == 0) {
                if (v.kind != Cell::Text) fail(8114, QStringLiteral("Error converting data type to nvarchar: @Resource must be a name."));
                resource = QString::fromStdString(v.s);
                found = true;
            }
        }
        if (!found) fail(201, QStringLiteral("Procedure or function 'sp_getapplock' expects parameter '@Resource', which was not supplied."));
        if (e.m_pg) {
            if (!e.storeInTransaction())
                fail(1222, QStringLiteral("sp_getapplock needs a transaction: the lock on '%1' would not be held.").arg(resource));
            e.m_pg->exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(zeb.tsql_key($1), 0))"), {resource});
        }
        e.m_session.rowcount = 0;
        if (const VarInfo *v = c.targets.empty() ? nullptr : c.targets.back()) f.varValues[std::size_t(v->slot)] = Cell::integer(0);
        return Flow::Next;
    }

    // A procedure called through its function on the server: one round trip. Its result sets,
    // the session's values after it and its parameters' values come back as rows.
    void pgCall(Procedure &proc, PgFunction &fn, Frame &pf)
    {
        SqlUnit &u = fn.call;
        if (u.sql.empty()) {
            std::string args;
            for (std::size_t i = 0; i < proc.params.size(); ++i) {
                args += "$" + std::to_string(i + 1) + ", ";
                u.paramSlots.push_back(proc.params[i]->slot);
                u.paramTypes.push_back(proc.params[i]->type);
            }
            const std::size_t n = proc.params.size();
            args += "$" + std::to_string(n + 1) + ", $" + std::to_string(n + 2) + ", $" + std::to_string(n + 3);
            u.paramSlots.insert(u.paramSlots.end(), {kSessionSlot - 2, kSessionSlot, kSessionSlot - 1});
            u.paramTypes.insert(u.paramTypes.end(), {SqlType::of(Base::Int), SqlType::of(Base::BigInt), SqlType::of(Base::Decimal, 0, 38, 0)});
            u.sql = "SELECT zrs, zvals FROM " + fn.name + "(" + args + ")";
        }
        const pg::PgRows r = pgRun(u, pf, true);
        std::vector<std::optional<std::string>> vals;
        const PgShape *shape = nullptr;
        bool keep = false;
        std::vector<db::Value> cells;
        auto endSet = [&] {
            if (shape && keep) out.results.push_back(db::Recordset(shape->columns, std::move(cells)));
            cells.clear();
            shape = nullptr;
        };
        for (int i = 0; i < r.rows(); ++i) {
            const int zrs = std::atoi(r.value(i, 0));
            if (r.isNull(i, 1) || !parsePgTextArray(r.value(i, 1), vals))
                fail(50000, QStringLiteral("The server's answer for procedure '%1' could not be read.").arg(proc.name));
            if (zrs < 0) {
                // A result set begins: the procedure that gave it says what its columns are.
                endSet();
                const QString full = vals.empty() || !vals[0] ? QString() : QString::fromStdString(*vals[0]);
                const int dot = int(full.indexOf(QLatin1Char('.')));
                std::shared_ptr<Procedure> from = dot > 0 ? e.procedure(full.left(dot), full.mid(dot + 1)) : nullptr;
                PgFunction *f = from ? e.pgFunctionOf(*from) : nullptr;
                if (!f || -zrs > int(f->shapes.size())) fail(50000, QStringLiteral("The server's answer for procedure '%1' could not be read.").arg(proc.name));
                shape = &f->shapes[std::size_t(-zrs - 1)];
                keep = !(firstOnly && !out.results.empty());
                if (!keep) shape = nullptr;
            } else if (zrs > 0) {
                if (!shape) continue;
                for (std::size_t c = 0; c < shape->colTypes.size(); ++c) {
                    const auto &v = c < vals.size() ? vals[c] : std::nullopt;
                    cells.push_back(v ? valueFromPg(v->data(), int(v->size()), 0, shape->colTypes[c]) : db::Value());
                }
            } else {
                endSet();
                auto cell = [&](std::size_t k, const SqlType &t) {
                    return k < vals.size() && vals[k] ? cellFromPg(vals[k]->data(), int(vals[k]->size()), 0, t) : Cell::null();
                };
                const Cell rc = cell(0, SqlType::of(Base::BigInt)), id = cell(1, SqlType::of(Base::BigInt));
                e.m_session.rowcount = rc.kind == Cell::Int ? rc.i : 0;
                e.m_session.identity = id.kind == Cell::Int ? id.i : 0;
                for (std::size_t p = 0; p < proc.params.size(); ++p)
                    pf.varValues[std::size_t(proc.params[p]->slot)] = cell(p + 2, proc.params[p]->type);
            }
        }
        endSet();
    }

    // The procedure a call names, kept with the calling plan until procedures change.
    std::shared_ptr<Procedure> callee(const Stmt &s, Frame &f)
    {
        Plan &p = *f.plan;
        if (p.calleesGeneration != e.m_procGeneration) {
            p.callees.clear();
            p.calleesGeneration = e.m_procGeneration;
        }
        auto it = p.callees.find(&s);
        if (it != p.callees.end() && it->second.second == f.db && it->second.first->plan->busy == 0) return it->second.first;
        Compiler comp(e.m_catalog, p.vars, f.db);
        std::shared_ptr<Procedure> proc = e.procedure(comp.databaseOf(s.proc), s.proc.name);
        if (proc && proc->plan->busy == 0) p.callees[&s] = {proc, f.db};
        return proc;
    }

    Flow call(Stmt &s, Frame &f)
    {
        Compiled &c = compiled(s, f);
        const SqlUnit &argUnit = c.units[0];
        std::vector<Cell> values;
        if (!argUnit.direct && !argUnit.colTypes.empty() && !s.args.empty()) row(c.units[0], f, values);
        // Arguments that are parameters or constants are read where they are.
        auto argument = [&](std::size_t k) -> const Cell & {
            if (!argUnit.direct) return values.at(k);
            const int slot = argUnit.directSlots.at(k);
            return slot < 0 ? argUnit.directConsts[k] : f.varValues.at(std::size_t(slot));
        };
        if (isAppLock(s.proc)) return appLock(s, f, c, argument);
        std::shared_ptr<Procedure> proc = callee(s, f);
        if (!proc) fail(2812, QStringLiteral("Could not find stored procedure '%1'.").arg(s.proc.display()));
        if (f.depth >= 32) fail(217, QStringLiteral("Maximum stored procedure, function, trigger, or view nesting level exceeded (limit 32)."));
        const std::vector<ProcParam> &params = proc->def->params;
        if (s.args.size() > params.size()) fail(8144, QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(proc->name));

        Frame pf;
        pf.plan = proc->plan.get();
        pf.db = proc->db;
        pf.depth = f.depth + 1;
        pf.varValues.assign(std::size_t(std::max(1, proc->plan->vars.count())), Cell::null());
        // Which parameters were given, and the parameter each argument went to: on the stack
        // for the usual number of them.
        constexpr std::size_t kOnStack = 64;
        char givenStack[kOnStack] = {};
        int argParamStack[kOnStack];
        std::vector<char> givenHeap;
        std::vector<int> argParamHeap;
        char *given = givenStack;
        int *argParam = argParamStack;
        if (params.size() > kOnStack) {
            givenHeap.assign(params.size(), 0);
            given = givenHeap.data();
        }
        if (s.args.size() > kOnStack) {
            argParamHeap.resize(s.args.size());
            argParam = argParamHeap.data();
        }
        std::fill(argParam, argParam + s.args.size(), -1);
        // A statement of the batch itself (not in a loop, not in a procedure) runs once.
        const bool once = f.depth == 0 && f.plan->parameterized && s.batchTop;
        std::size_t vi = 0;
        for (std::size_t k = 0; k < s.args.size(); ++k) {
            const ExecArg &a = s.args[k];
            const int pi = parameterOf(params, a, k, proc->name);
            if (!a.value) continue; // DEFAULT or an empty place
            argParam[k] = pi;
            // A literal of a statement that runs once is not read again: its text is taken
            // rather than copied.
            Cell *literal = nullptr;
            if (once && argUnit.direct) {
                const int slot = argUnit.directSlots[vi];
                if (slot >= f.plan->litBase) literal = &f.varValues.at(std::size_t(slot));
            }
            const Cell &v = argument(vi);
            const SqlType &from = c.units[0].colTypes.at(vi);
            ++vi;
            Cell conv;
            ConvertError err;
            const SqlType &to = params[std::size_t(pi)].type;
            // A text longer than its parameter is refused, never cut: what the screen shows
            // must be what is stored.
            if (!(literal ? convert(std::move(*literal), from, to, -1, conv, err, TextFit::Error) : convert(v, from, to, -1, conv, err, TextFit::Error))) {
                if (err.number == 8152)
                    fail(8152, QStringLiteral("String or binary data would be truncated: the value for parameter '%1' of procedure '%2' is longer "
                                              "than its %3 characters.")
                                   .arg(params[std::size_t(pi)].name, proc->name)
                                   .arg(to.length));
                fail(8114, QStringLiteral("Error converting data type %1 to %2.")
                               .arg(from.isKnown() ? QString::fromLatin1(from.affinityDecl()) : QStringLiteral("varchar"),
                                    QString::fromLatin1(to.affinityDecl())));
            }
            pf.varValues[std::size_t(proc->params[std::size_t(pi)]->slot)] = std::move(conv);
            given[std::size_t(pi)] = 1;
        }
        for (std::size_t j = 0; j < params.size(); ++j) {
            if (given[j]) continue;
            if (!params[j].defaultValue) {
                if (params[j].output) continue;
                fail(201,
                     QStringLiteral("Procedure or function '%1' expects parameter '%2', which was not supplied.").arg(proc->name, params[j].name));
            }
            VarScope none;
            Compiler dc(e.m_catalog, none, proc->db);
            SqlUnit du = dc.values({params[j].defaultValue.get()});
            std::vector<Cell> dv;
            Frame empty;
            row(du, empty, dv);
            assign(pf, *proc->params[j], dv.at(0), du.colTypes.at(0));
        }
        // Where OUTPUT values and the return go, read now: the compiled form is not used again.
        std::vector<const VarInfo *> targets;
        for (const VarInfo *v : c.targets)
            if (v) {
                targets = c.targets;
                break;
            }
        PgFunction *fn = e.m_pg && !e.pgRunsHere(*proc) ? e.pgReady(*proc) : nullptr;
        if (fn) {
            pgCall(*proc, *fn, pf);
        } else {
            proc->plan->busy++;
            try {
                const Flow fl = block(proc->plan->top, pf);
                Q_UNUSED(fl);
            } catch (...) {
                if (--proc->plan->busy == 0) proc->plan->overflow.clear();
                throw;
            }
            if (--proc->plan->busy == 0) proc->plan->overflow.clear();
        }
        if (targets.empty()) return Flow::Next;
        for (std::size_t k = 0; k < s.args.size(); ++k) {
            const VarInfo *v = targets[k];
            const int pi = argParam[k];
            if (v && pi >= 0) assign(f, *v, pf.varValues[std::size_t(proc->params[std::size_t(pi)]->slot)], params[std::size_t(pi)].type);
        }
        if (const VarInfo *v = targets.back()) f.varValues[std::size_t(v->slot)] = Cell::integer(0);
        return Flow::Next;
    }
};

// ---------------------------------------------------------------- engine

void Engine::setLoopLimit(long iterations)
{
    gLoopLimit = iterations;
}

Engine::Engine(const QString &path, Open mode) : m_path(path)
{
    const bool exists = QFileInfo::exists(path);
    if (!exists && mode == Open::MustExist) throw DbError(4060, QStringLiteral("Cannot open database \"%1\": the file does not exist.").arg(path));
    // An empty file is left as it is: the store's set-up would write into it.
    if (exists && mode == Open::MustExist && QFileInfo(path).size() == 0)
        throw DbError(4060, QStringLiteral("\"%1\" is not a Zebonne database (the file is empty).").arg(path));
    refuseNetworkShare(path);
    const QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A new store holds patients' records and password hashes: its owner's alone (its journal
    // files take the store's permissions).
    if (rc == SQLITE_OK && !exists) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (rc != SQLITE_OK) {
        const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw DbError(4060, QStringLiteral("Cannot open database \"%1\": %2").arg(path, msg));
    }
    m_session.clock = [] { return QDateTime::currentDateTime(); };
    setBusyTimeout(m_busyTimeout);
    sqlite3_extended_result_codes(m_db, 1);
    registerFunctions(m_db, &m_session);
    try {
        holdInUse();
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA foreign_keys = ON");
        exec("PRAGMA synchronous = NORMAL");
        // Reads go through memory-mapped pages and a larger page cache: a hospital's file is big
        // and the finder's searches touch rows all over it.
        exec("PRAGMA mmap_size = 4294967296");
        exec("PRAGMA cache_size = -65536");
        ensureSystemTables(mode == Open::CreateIfMissing);
        m_catalog.load(m_db);
    } catch (...) {
        releaseInUse();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

Engine::Engine(std::unique_ptr<db::pg::PgSession> session, Open mode)
    : m_path(session->database()), m_pg(std::move(session)), m_pgRetired(std::make_shared<std::vector<std::string>>())
{
    m_session.clock = [] { return QDateTime::currentDateTime(); };
    // A command that waits for another workstation's save (or a long report) leaves its window
    // painting, and gives up waiting for the save as the embedded store does.
    m_pg->setIdle(keepPainting);
    setBusyTimeout(m_busyTimeout);
    ensureSystemTables(mode == Open::CreateIfMissing);
    reloadCatalog();
}

bool Engine::storeInTransaction() const
{
    return m_pg ? m_pg->inTransaction() : !sqlite3_get_autocommit(m_db);
}

void Engine::reloadCatalog()
{
    if (m_pg) m_catalog.load(*m_pg);
    else m_catalog.load(m_db);
}

Engine::~Engine()
{
    m_plans.clear();
    m_lru.clear();
    m_procs.clear();
    for (auto &c : m_control)
        if (c.second) sqlite3_finalize(c.second);
    if (m_db) sqlite3_close_v2(m_db);
    releaseInUse();
}

void Engine::control(const char *sql)
{
    if (m_pg) {
        if (std::strcmp(sql, "BEGIN IMMEDIATE") != 0) {
            m_pg->run(QString::fromLatin1(sql));
            return;
        }
        // As on the embedded store, a transaction that may write takes the writers' turn as it
        // begins: what it reads from then on is what the writers before it left.
        try {
            m_pg->run(QStringLiteral("BEGIN; ") + QLatin1String(kPgWritersTurn));
        } catch (...) {
            if (m_pg->inTransaction()) {
                try {
                    m_pg->run(QStringLiteral("ROLLBACK"));
                } catch (...) {
                }
            }
            throw;
        }
        return;
    }
    sqlite3_stmt *&st = m_control[sql];
    if (!st && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        st = nullptr;
        throw storeError(m_db, sqlite3_errcode(m_db));
    }
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) throw storeError(m_db, rc);
}

void Engine::exec(const char *sql)
{
    if (m_pg) {
        m_pg->run(QString::fromUtf8(sql));
        return;
    }
    char *err = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        sqlite3_free(err);
        throw storeError(m_db, rc);
    }
}

void Engine::ensureSystemTables(bool create)
{
    if (m_pg) {
        const auto r = m_pg->exec(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'zeb' AND tablename = 'zeb_procedures'"));
        if (!r.rows.empty() && r.rows[0][0] != QLatin1String("0")) return;
        if (!create)
            throw DbError(4060, QStringLiteral("Database \"%1\" on the PostgreSQL server holds no Zebonne databases: make them with zebonne-admin init.")
                                    .arg(m_path));
        m_pg->run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS zeb; "
                                 "CREATE TABLE zeb.zeb_procedures (db text NOT NULL, name text NOT NULL, source text NOT NULL); "
                                 "CREATE UNIQUE INDEX zeb_procedures_key ON zeb.zeb_procedures (db, lower(name)); "
                                 "CREATE TABLE IF NOT EXISTS zeb.zeb_meta (key text PRIMARY KEY, value text); "
                                 "INSERT INTO zeb.zeb_meta VALUES ('format', '1') ON CONFLICT DO NOTHING"));
        return;
    }
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master WHERE name = 'zeb_procedures'", -1, &st, nullptr);
    int n = 0;
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (n > 0) return;
    // A file that is not empty and not ours is refused rather than written into.
    sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    int objects = 0;
    if (sqlite3_step(st) == SQLITE_ROW) objects = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (objects > 0) throw DbError(4060, QStringLiteral("\"%1\" is not a Zebonne database.").arg(m_path));
    // Opening never turns an empty file into a store; creating one is a deliberate step.
    if (!create) throw DbError(4060, QStringLiteral("\"%1\" is not a Zebonne database (the file is empty).").arg(m_path));
    exec("CREATE TABLE zeb_procedures (db TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE, source TEXT NOT NULL, "
         "PRIMARY KEY (db, name))");
    exec("CREATE TABLE zeb_meta (key TEXT PRIMARY KEY, value TEXT)");
    exec("INSERT INTO zeb_meta VALUES ('format', '1')");
}

void Engine::setDefaultDatabase(const QString &db)
{
    if (!Catalog::isDatabase(db))
        throw DbError(911, QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.").arg(db));
    m_defaultDb = db.toUpper();
}

void Engine::setClock(std::function<QDateTime()> clock)
{
    m_session.clock = std::move(clock);
    // The server reads its clock itself; a clock fixed here is the moment it is fixed.
    if (m_pg)
        m_pg->exec(QStringLiteral("SELECT set_config('zeb.clock', $1, false)"),
                   {m_session.clock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
}

std::shared_ptr<Plan> Engine::plan(const QString &text, const LiteralScan &scan)
{
    // Texts of one shape share a plan; a text the shape scan cannot read is its own key.
    const QString key = scan.ok ? scan.shape : m_defaultDb + QChar(0x1E) + text;
    auto it = m_plans.find(key);
    if (it != m_plans.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        Plan &cached = *it->second->second;
        bool same = cached.busy == 0 && (!scan.ok || cached.litTexts.size() == scan.texts.size());
        for (std::size_t i = 0; same && i < cached.lits.size(); ++i)
            if (cached.lits[i].kind == EK::Null && cached.litTexts[i] != scan.texts[i]) same = false;
        if (same) return it->second->second;
    }
    auto p = std::make_shared<Plan>();
    p->batch = parseBatch(text);
    p->db = m_defaultDb;
    p->version = m_catalog.version();
    for (auto &s : p->batch.statements) {
        p->top.push_back(s.get());
        s->batchTop = true;
        walk(*s, *p);
    }
    // Variables belong to the whole batch, wherever they are declared.
    std::function<void(Stmt &)> declare = [&](Stmt &s) {
        if (s.kind == SK::Declare)
            for (const auto &d : s.decls) p->vars.declare(d.name, d.type);
        if (s.kind == SK::CreateProcedure) return;
        if (s.thenStmt) declare(*s.thenStmt);
        if (s.elseStmt) declare(*s.elseStmt);
        for (auto &b : s.body) declare(*b);
    };
    for (auto &s : p->batch.statements) declare(*s);
    p->litBase = p->vars.count();
    if (scan.ok) {
        // Every literal not known to be a value must match; definitions are never shared.
        p->litTexts = scan.texts;
        p->lits.assign(scan.texts.size(), LiteralSpec());
        bool consistent = !p->ddl && p->batch.literalCount == int(scan.texts.size());
        std::vector<LiteralSpec> lits(scan.texts.size());
        for (const Expr *e : p->batch.literals) {
            if (!consistent) break;
            const std::size_t i = std::size_t(e->litIndex);
            const bool isString = e->kind == EK::String;
            QString t = e->text;
            const bool negative = !isString && t.startsWith(QLatin1Char('-'));
            if (negative) t.remove(0, 1);
            if (i >= scan.texts.size() || scan.strings[i] != isString || scan.texts[i] != t.toStdString()) consistent = false;
            else lits[i] = LiteralSpec{e->kind, negative};
        }
        if (consistent) {
            p->lits = std::move(lits);
            p->parameterized = true;
        }
    }
    if (it == m_plans.end()) {
        m_lru.emplace_front(key, p);
        m_plans.emplace(key, m_lru.begin());
        if (m_lru.size() > kPlanCacheSize) {
            m_plans.erase(m_lru.back().first);
            m_lru.pop_back();
        }
    } else if (it->second->second->busy == 0) {
        it->second->second = p; // the same shape with other fixed literals takes the place
    }
    return p;
}

std::shared_ptr<Procedure> Engine::procedure(const QString &db, const QString &name)
{
    const QString key = db.toUpper() + QLatin1Char('.') + name.toUpper();
    auto it = m_procs.constFind(key);
    if (it != m_procs.constEnd() && (*it)->plan->busy == 0) return *it;
    QString source, stored;
    if (m_pg) {
        const auto r =
            m_pg->exec(QStringLiteral("SELECT name, source FROM zeb.zeb_procedures WHERE db = $1 AND lower(name) = lower($2)"), {db.toUpper(), name});
        if (!r.rows.empty()) {
            stored = r.rows[0][0].value_or(QString());
            source = r.rows[0][1].value_or(QString());
        }
    } else {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name, source FROM zeb_procedures WHERE db = ?1 AND name = ?2", -1, &st, nullptr);
        const QByteArray a = db.toUpper().toUtf8(), b = name.toUtf8();
        sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            stored = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            source = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
    }
    if (source.isEmpty()) return nullptr;
    auto proc = std::make_shared<Procedure>();
    proc->db = db.toUpper();
    proc->name = stored;
    proc->plan = std::make_shared<Plan>();
    proc->plan->batch = parseBatch(source);
    if (proc->plan->batch.statements.size() != 1 || proc->plan->batch.statements[0]->kind != SK::CreateProcedure)
        throw DbError(50000, QStringLiteral("The stored text of procedure '%1' is damaged.").arg(stored));
    proc->def = proc->plan->batch.statements[0].get();
    proc->plan->db = proc->db;
    for (const auto &prm : proc->def->params) proc->params.push_back(&proc->plan->vars.declare(prm.name, prm.type));
    std::function<void(Stmt &)> declare = [&](Stmt &s) {
        if (s.kind == SK::Declare)
            for (const auto &d : s.decls) proc->plan->vars.declare(d.name, d.type);
        if (s.thenStmt) declare(*s.thenStmt);
        if (s.elseStmt) declare(*s.elseStmt);
        for (auto &x : s.body) declare(*x);
    };
    for (auto &x : proc->def->body) {
        proc->plan->top.push_back(x.get());
        declare(*x);
        walk(*x, *proc->plan);
    }
    // Pointers into the scope stay valid: the scope is complete before anything runs.
    proc->params.clear();
    for (const auto &prm : proc->def->params) proc->params.push_back(proc->plan->vars.find(prm.name));
    if (it == m_procs.constEnd()) m_procs.insert(key, proc);
    return proc;
}

PgFunction *Engine::pgFunctionOf(Procedure &proc)
{
    if (proc.pg) return proc.pg.get();
    if (proc.pgBuilding) return nullptr; // a procedure that calls itself stays with the client
    proc.pgBuilding = true;
    auto callee = [this](const ObjectName &n, const QString &db) {
        PgCallee c;
        const VarScope none;
        Compiler comp(m_catalog, none, db);
        std::shared_ptr<Procedure> p;
        try {
            p = procedure(comp.databaseOf(n), n.name);
        } catch (const DbError &) {
        }
        if (!p) return c;
        c.def = p->def;
        c.db = p->db;
        c.name = p->name;
        c.function = pgFunctionOf(*p);
        c.vars = &p->plan->vars;
        // The callee stays alive with the procedures kept (m_procs) until they are forgotten.
        return c;
    };
    PgFunction fn = buildPgFunction(m_catalog, proc.db, proc.name, *proc.def, proc.plan->vars, proc.params, callee);
    proc.pgBuilding = false;
    if (!fn.usable) trace((proc.db + QLatin1Char('.') + proc.name + QStringLiteral(" runs here: ") + fn.why).toStdString());
    proc.pg = std::make_unique<PgFunction>(std::move(fn));
    return proc.pg.get();
}

bool Engine::pgInstall(PgFunction &fn)
{
    if (fn.installed) return true;
    if (!fn.usable) return false;
    const QString bare = QString::fromStdString(fn.bareName);
    auto current = [&] {
        const auto r = m_pg->exec(QStringLiteral("SELECT obj_description(p.oid, 'pg_proc') FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                                 "WHERE n.nspname = 'zebproc' AND p.proname = $1"),
                                  {bare});
        return r.rows.size() == 1 && r.rows[0][0] && r.rows[0][0]->toStdString() == fn.version;
    };
    bool ok = current();
    if (!ok) {
        // Made in the command's transaction (a savepoint of its own, so that a refusal leaves the
        // transaction usable); undone with it, when it is undone, and then made again later.
        const bool inside = storeInTransaction();
        trace(fn.definition);
        const std::string make = "CREATE SCHEMA IF NOT EXISTS zebproc; DROP FUNCTION IF EXISTS " + fn.name + "; " + fn.definition + "; COMMENT ON FUNCTION "
                                 + fn.name + " IS " + sqlLiteral(fn.version) + "; ";
        try {
            if (inside) {
                m_pg->run(QString::fromStdString("SAVEPOINT zebfn; " + make + "RELEASE zebfn"));
                m_schemaDirty = true;
                ok = true;
            } else {
                // Workstations make a function in turn, as writers save: one that finds it made
                // meanwhile leaves it, rather than dropping it under another one's call.
                m_pg->run(QStringLiteral("BEGIN; ") + QLatin1String(kPgWritersTurn));
                ok = current();
                if (!ok) m_pg->run(QString::fromStdString(make));
                m_pg->run(QStringLiteral("COMMIT"));
                ok = true;
            }
        } catch (const DbError &e) {
            if (storeInTransaction()) m_pg->run(QLatin1String(inside ? "ROLLBACK TO zebfn; RELEASE zebfn" : "ROLLBACK"));
            // Another workstation may have made it at the same moment; otherwise (no right to
            // make functions) the procedure runs here for this session.
            ok = current();
            if (!ok) {
                fn.usable = false;
                fn.why = e.description();
                trace(fn.name + " not made: " + fn.why.toStdString());
                return false;
            }
        }
    }
    for (const QString &full : fn.callees) {
        const int dot = int(full.indexOf(QLatin1Char('.')));
        std::shared_ptr<Procedure> p = procedure(full.left(dot), full.mid(dot + 1));
        PgFunction *f = p ? pgFunctionOf(*p) : nullptr;
        if (!f || !pgInstall(*f)) return false;
    }
    fn.installed = true;
    return true;
}

bool Engine::atomicAlone(Plan &p, const QString &db)
{
    if (p.top.size() != 1 || p.tranControl || p.ddl) return false;
    const Stmt &s = *p.top[0];
    switch (s.kind) {
    case SK::Insert: return !s.execSource;
    case SK::Update:
    case SK::Delete:
    case SK::Truncate: return true;
    case SK::Exec: {
        if (isAppLock(s.proc)) return false;
        // Arguments that are only variables and constants: the call is the one statement.
        for (const auto &a : s.args)
            if (a.value && a.value->kind != EK::Variable && a.value->kind != EK::String && a.value->kind != EK::Integer
                && a.value->kind != EK::Decimal && a.value->kind != EK::Float && a.value->kind != EK::Null)
                return false;
        Compiler comp(m_catalog, p.vars, db);
        std::shared_ptr<Procedure> proc;
        try {
            proc = procedure(comp.databaseOf(s.proc), s.proc.name);
        } catch (const DbError &) {
            return false;
        }
        return proc && pgReady(*proc);
    }
    default: return false;
    }
}

namespace {
constexpr int kManyTrips = 2; // more than one: a loop, a change, a transaction
} // namespace

int Engine::pgTrips(const Stmt &s, Plan &p, const QString &db)
{
    // Values that the client works out itself cost no trip; any other statement costs one.
    auto local = [&](const std::vector<const Expr *> &exprs) {
        if (exprs.empty()) return true;
        try {
            Compiler comp(m_catalog, p.vars, db);
            const SqlUnit u = comp.values(exprs);
            return u.direct || u.scalar != nullptr;
        } catch (const DbError &) {
            return false;
        }
    };
    auto sum = [](int a, int b) { return std::min(kManyTrips, a + b); };
    switch (s.kind) {
    case SK::Noop:
    case SK::Break:
    case SK::Continue: return 0;
    case SK::Set: return local({s.expr.get()}) ? 0 : 1;
    case SK::Declare: {
        int n = 0;
        for (const auto &d : s.decls)
            if (d.init && !local({d.init.get()})) n = sum(n, 1);
        return n;
    }
    case SK::Print:
    case SK::RaiseError:
    case SK::Return: return local(statementValues(s)) ? 0 : 1;
    case SK::Select: {
        if (!Runner::assignsOnly(*s.select)) return 1;
        std::vector<const Expr *> exprs;
        for (const auto &it : s.select->cores[0].items) exprs.push_back(it.expr.get());
        return local(exprs) ? 0 : 1;
    }
    case SK::If: {
        Compiler comp(m_catalog, p.vars, db);
        int n = 1;
        try {
            const SqlUnit u = comp.condition(*s.expr);
            if (u.direct || u.scalar) n = 0;
        } catch (const DbError &) {
        }
        const int a = s.thenStmt ? pgTrips(*s.thenStmt, p, db) : 0;
        const int b = s.elseStmt ? pgTrips(*s.elseStmt, p, db) : 0;
        return sum(n, std::max(a, b));
    }
    case SK::Block: {
        int n = 0;
        for (const auto &x : s.body) n = sum(n, pgTrips(*x, p, db));
        return n;
    }
    case SK::Exec: {
        if (isAppLock(s.proc)) return kManyTrips;
        std::vector<const Expr *> exprs;
        for (const auto &a : s.args)
            if (a.value) exprs.push_back(a.value.get());
        const int args = local(exprs) ? 0 : 1;
        Compiler comp(m_catalog, p.vars, db);
        std::shared_ptr<Procedure> proc;
        try {
            proc = procedure(comp.databaseOf(s.proc), s.proc.name);
        } catch (const DbError &) {
        }
        return proc ? sum(args, pgTrips(*proc)) : kManyTrips;
    }
    default: return kManyTrips; // a loop, a change, a transaction, a definition
    }
}

int Engine::pgTrips(Procedure &proc)
{
    Plan &p = *proc.plan;
    if (p.tripsVersion != m_catalog.version()) p.tripsMemo = -1;
    if (p.tripsMemo == -2) return kManyTrips; // a procedure that calls itself
    if (p.tripsMemo == -1) {
        p.tripsMemo = -2;
        int n = 0;
        for (const Stmt *x : p.top) n = std::min(kManyTrips, n + pgTrips(*x, p, proc.db));
        p.tripsMemo = n;
        p.tripsVersion = m_catalog.version();
    }
    return p.tripsMemo;
}

bool Engine::pgRunsHere(Procedure &proc)
{
    return m_pg && !writes(*proc.plan, proc.db, true) && pgTrips(proc) <= 1;
}

PgFunction *Engine::pgReady(Procedure &proc)
{
    PgFunction *fn = pgFunctionOf(proc);
    return fn && pgInstall(*fn) ? fn : nullptr;
}

QStringList Engine::procedureNames() const
{
    QStringList out;
    if (m_pg) {
        for (const auto &row : m_pg->exec(QStringLiteral("SELECT db, name FROM zeb.zeb_procedures ORDER BY db, name COLLATE \"C\"")).rows)
            out << row[0].value_or(QString()) + QLatin1Char('.') + row[1].value_or(QString());
        return out;
    }
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT db, name FROM zeb_procedures ORDER BY db, name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) + QLatin1Char('.')
                   + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return out;
}

void Engine::compileProcedure(const QString &db, const QString &name)
{
    std::shared_ptr<Procedure> proc = procedure(db, name);
    if (!proc) throw DbError(2812, QStringLiteral("Could not find stored procedure '%1'.").arg(name));
    Outcome out;
    Runner r{*this, out, true};
    Frame f;
    f.plan = proc->plan.get();
    f.db = proc->db;
    f.varValues.assign(std::size_t(std::max(1, f.plan->vars.count())), Cell::null());
    std::function<void(Stmt &)> bindAll = [&](Stmt &s) {
        switch (s.kind) {
        case SK::CreateTable:
        case SK::CreateIndex:
        case SK::DropTable:
        case SK::CreateProcedure:
        case SK::DropProcedure:
        case SK::Use: return;
        default: break;
        }
        r.compiled(s, f);
        if (s.kind == SK::Insert) Compiler(m_catalog, f.plan->vars, f.db).resolveTable(s.table);
        if (s.kind == SK::Exec && !isAppLock(s.proc)) {
            Compiler comp(m_catalog, f.plan->vars, f.db);
            if (!procedure(comp.databaseOf(s.proc), s.proc.name))
                throw DbError(2812, QStringLiteral("Could not find stored procedure '%1'.").arg(s.proc.display()));
        }
        // Prepare every unit, so that the store checks the emitted SQL too. On PostgreSQL a
        // statement planned afresh for its variables' values (OPTION (RECOMPILE)) is prepared
        // when it runs: planned here for no values, its NULLs would be typed as no call sends them.
        for (auto &u : r.compiled(s, f).units) {
            if (m_pg) {
                if (!Runner::recompiles(s)) r.pgPrepare(u);
                continue;
            }
            Runner::Bound b;
            r.bind(u, f, b);
        }
        if (s.thenStmt) bindAll(*s.thenStmt);
        if (s.elseStmt) bindAll(*s.elseStmt);
        for (auto &x : s.body) bindAll(*x);
    };
    for (Stmt *s : proc->plan->top) bindAll(*s);
    // On PostgreSQL the procedure is made a function on the server now, when it can be one.
    if (m_pg) pgReady(*proc);
}

void Engine::compileAllProcedures(QStringList *failures)
{
    for (const QString &full : procedureNames()) {
        const int dot = int(full.indexOf(QLatin1Char('.')));
        try {
            compileProcedure(full.left(dot), full.mid(dot + 1));
        } catch (const DbError &e) {
            if (failures) *failures << full + QStringLiteral(": ") + e.description();
        }
    }
}

void Engine::beginTransaction()
{
    if (m_session.trancount == 0) {
        // Inside a running command the store already has a transaction open: nest a savepoint.
        m_tranIsSavepoint = storeInTransaction();
        control(m_tranIsSavepoint ? "SAVEPOINT zebtran" : "BEGIN IMMEDIATE");
    }
    ++m_session.trancount;
}

void Engine::commitTransaction()
{
    if (m_session.trancount == 0) throw DbError(3902, QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    if (m_session.trancount == 1 && storeInTransaction()) control(m_tranIsSavepoint ? "RELEASE zebtran" : "COMMIT");
    --m_session.trancount;
    if (!storeInTransaction()) m_schemaDirty = false;
}

void Engine::rollbackTransaction()
{
    if (m_session.trancount == 0) throw DbError(3903, QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    m_session.trancount = 0;
    if (storeInTransaction()) {
        if (m_tranIsSavepoint) {
            control("ROLLBACK TO zebtran");
            control("RELEASE zebtran");
        } else {
            control("ROLLBACK");
        }
    }
    schemaRolledBack();
}

void Engine::schemaRolledBack()
{
    // Tables or procedures created or dropped inside what was undone are gone again (or back).
    if (!m_schemaDirty) return;
    reloadCatalog();
    forgetProcedures();
    m_schemaDirty = false;
}

bool Engine::writes(Plan &p, const QString &db, bool memo)
{
    if (!p.readOnly) return true;
    if (p.calls.empty()) return false;
    if (memo && (p.writesMemo == 0 || p.writesMemo == 1)) return p.writesMemo == 1;
    if (p.writesMemo == 2) return true; // a procedure that calls itself: taken as writing
    const int before = p.writesMemo;
    p.writesMemo = 2;
    bool w = false;
    for (const Stmt *s : p.calls) {
        Compiler comp(m_catalog, p.vars, db);
        std::shared_ptr<Procedure> proc;
        try {
            proc = procedure(comp.databaseOf(s->proc), s->proc.name);
        } catch (const DbError &) {
        }
        // A procedure that cannot be found or read is taken as writing; running it says why.
        if (!proc || writes(*proc->plan, proc->db, true)) {
            w = true;
            break;
        }
    }
    p.writesMemo = memo ? (w ? 1 : 0) : before;
    return w;
}

namespace {
// What running statements does to the store, as far as undoing a failed command goes.
enum StepShape { kReads = 0, kLastStepWrites = 1, kOther = 2 };

// Statements run one after the other: only the last may change the store.
template <class List, class ShapeOf>
int shapeOfList(const List &stmts, ShapeOf &&shapeOf)
{
    int shape = kReads;
    for (std::size_t k = 0; k < stmts.size(); ++k) {
        const int one = shapeOf(*stmts[k]);
        if (one == kOther || (one == kLastStepWrites && k + 1 < stmts.size())) return kOther;
        shape = std::max(shape, one);
    }
    return shape;
}
} // namespace

int Engine::stepShape(const Stmt &s, Plan &p, const QString &db)
{
    switch (s.kind) {
    case SK::Select:
    case SK::Declare:
    case SK::Set:
    case SK::Print:
    case SK::RaiseError:
    case SK::Return:
    case SK::Break:
    case SK::Continue:
    case SK::Noop: return kReads;
    case SK::Insert: return s.execSource ? kOther : kLastStepWrites;
    case SK::Update:
    case SK::Delete:
    case SK::Truncate: return kLastStepWrites;
    case SK::If: {
        const int a = s.thenStmt ? stepShape(*s.thenStmt, p, db) : kReads;
        const int b = s.elseStmt ? stepShape(*s.elseStmt, p, db) : kReads;
        return std::max(a, b);
    }
    case SK::While: return s.thenStmt && stepShape(*s.thenStmt, p, db) == kReads ? kReads : kOther;
    case SK::Block: return shapeOfList(s.body, [&](const Stmt &x) { return stepShape(x, p, db); });
    case SK::Exec: {
        Compiler comp(m_catalog, p.vars, db);
        std::shared_ptr<Procedure> proc;
        try {
            proc = procedure(comp.databaseOf(s.proc), s.proc.name);
        } catch (const DbError &) {
        }
        if (!proc) return kOther;
        Plan &callee = *proc->plan;
        if (callee.lastStepMemo == -2) return kOther; // calls itself
        if (callee.lastStepMemo < 0) {
            callee.lastStepMemo = -2;
            callee.lastStepMemo = shapeOfList(callee.top, [&](const Stmt &x) { return stepShape(x, callee, proc->db); });
        }
        // Output values are stored after the procedure's change, and storing one can fail.
        bool outputs = false;
        for (const auto &a : s.args) outputs = outputs || a.output;
        return callee.lastStepMemo == kLastStepWrites && outputs ? kOther : callee.lastStepMemo;
    }
    default: return kOther;
    }
}

bool Engine::lastStepWrites(Plan &p, const QString &db)
{
    if (p.tranControl || p.ddl) return false;
    return shapeOfList(p.top, [&](const Stmt &x) { return stepShape(x, p, db); }) != kOther;
}

namespace {
// A writer waits for another workstation's save a little at a time, painting meanwhile.
int waitForLock(void *engineTimeout, int tries)
{
    constexpr int kStep = 20;
    if (tries * kStep >= *static_cast<int *>(engineTimeout)) return 0; // give up: Msg 1222
    sqlite3_sleep(kStep);
    keepPainting();
    return 1;
}
} // namespace

void Engine::setBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    if (m_pg) {
        m_pg->exec(QStringLiteral("SELECT set_config('lock_timeout', $1, false)"), {QString::number(milliseconds)});
        return;
    }
    sqlite3_busy_handler(m_db, waitForLock, &m_busyTimeout);
}

Engine::Outcome Engine::run(const QString &text, bool firstOnly)
{
    Outcome out;
    if (m_shapeDb != m_defaultDb) {
        m_shapeDb = m_defaultDb;
        m_shapePrefix = m_defaultDb + QChar(0x1F);
    }
    LiteralScan scan = scanLiterals(text, m_shapePrefix);
    std::shared_ptr<Plan> p = plan(text, scan);
    Frame f;
    f.plan = p.get();
    f.db = m_defaultDb;
    f.varValues.assign(std::size_t(std::max(1, p->litBase + (p->parameterized ? int(p->lits.size()) : 0))), Cell::null());
    if (p->parameterized) {
        for (std::size_t i = 0; i < p->lits.size(); ++i) {
            const LiteralSpec &l = p->lits[i];
            if (l.kind == EK::Null) continue;
            f.varValues[std::size_t(p->litBase) + i] = Compiler::literalCell(l.kind, std::move(scan.texts[i]), l.negative);
        }
    }
    // A command is all or nothing: what it changed is undone when it fails part-way. A batch
    // that manages its own transaction is left to do so.
    // A command that only reads (a procedure that only reads, too) runs as a reader: it takes no
    // write lock, so it never waits for another workstation's save.
    // Whether it writes is kept with the plan until procedures change.
    if (p->writesGeneration != m_procGeneration || p->writesDb != f.db) {
        p->batchWrites = writes(*p, f.db, false);
        p->batchLastStep = p->batchWrites && lastStepWrites(*p, f.db);
        p->writesGeneration = m_procGeneration;
        p->writesDb = f.db;
    }
    const int tranBefore = m_session.trancount;
    const bool inTransaction = storeInTransaction();
    // PostgreSQL's failed statement spoils the whole transaction it is in, reading or writing:
    // inside one, every command takes a savepoint, so that its failure leaves the caller's
    // transaction usable, as on the server.
    const bool wrap = !p->tranControl && (p->batchWrites || (m_pg && inTransaction));
    // On PostgreSQL one statement is all or nothing by itself: a command that is one change,
    // or one call of a procedure the server runs as a function, needs no transaction around it
    // (two round trips fewer).
    const bool alone = m_pg && wrap && !inTransaction && atomicAlone(*p, f.db);
    const bool ownTransaction = wrap && !inTransaction && !alone;
    // Inside a transaction, a command whose only change is its last step needs no savepoint:
    // the store undoes a statement that fails as a whole. On its own, a command still takes
    // the write lock first, so that what it reads cannot change before it writes.
    const bool savepoint = wrap && inTransaction && (!p->batchLastStep || m_pg);
    // On PostgreSQL a command of one statement sends the savepoint and its release with it,
    // unless OUTPUT values are still to be stored after it (storing one can fail).
    bool outputs = false;
    if (p->top.size() == 1 && p->top[0]->kind == SK::Exec)
        for (const auto &a : p->top[0]->args) outputs = outputs || a.output;
    const bool around = m_pg && savepoint && !outputs && atomicAlone(*p, f.db);
    // A change that runs alone takes the writers' turn in the same round trip and the same
    // transaction as itself.
    m_pgAround = around ? PgAround::Pending : alone ? PgAround::Turn : PgAround::Off;
    if (m_pg && !inTransaction && !m_pgRetired->empty()) {
        // Statements no plan keeps any more are let go on the server, all in one round trip.
        std::string sql;
        for (const std::string &name : *m_pgRetired) sql += "DEALLOCATE " + name + ";";
        m_pgRetired->clear();
        exec(sql.c_str());
    }
    try {
        if (ownTransaction) control("BEGIN IMMEDIATE");
        else if (savepoint && !around) control("SAVEPOINT zebcmd");
    } catch (...) {
        // A server that went away took the caller's transaction with it.
        if (!storeInTransaction()) {
            m_session.trancount = 0;
            schemaRolledBack();
        }
        throw;
    }
    p->busy++;
    try {
        Runner r{*this, out, firstOnly};
        r.block(p->top, f);
        if (wrap && m_session.trancount != tranBefore)
            throw DbError(
                266,
                QStringLiteral(
                    "Transaction count after EXECUTE indicates a mismatching number of BEGIN and COMMIT statements. Previous count = %1, current count = %2.")
                    .arg(tranBefore)
                    .arg(m_session.trancount));
        const PgAround sent = std::exchange(m_pgAround, PgAround::Off);
        if (ownTransaction) control("COMMIT");
        else if (savepoint && (!around || sent == PgAround::Taken)) control("RELEASE zebcmd");
        if (!storeInTransaction()) m_schemaDirty = false;
    } catch (...) {
        const PgAround sent = std::exchange(m_pgAround, PgAround::Off);
        if (--p->busy == 0) p->overflow.clear();
        // A command sent with its savepoint has one to undo only when it reached the server.
        if ((ownTransaction || (savepoint && (!around || sent != PgAround::Pending))) && storeInTransaction()) {
            try {
                if (ownTransaction) {
                    control("ROLLBACK");
                } else {
                    control("ROLLBACK TO zebcmd");
                    control("RELEASE zebcmd");
                }
            } catch (...) {
            }
            m_session.trancount = tranBefore;
            schemaRolledBack();
        }
        // The store may have ended a transaction by itself (a full disk, a lost lock).
        if (!storeInTransaction()) {
            m_session.trancount = 0;
            schemaRolledBack();
        }
        throw;
    }
    if (--p->busy == 0) p->overflow.clear();
    return out;
}

void Engine::forgetProcedures()
{
    m_procs.clear();
    ++m_procGeneration;
}

std::size_t Engine::cachedPlans() const
{
    return m_lru.size();
}

} // namespace db::embedded
