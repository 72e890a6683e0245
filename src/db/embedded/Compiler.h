#pragma once
// Turns statements of the server's dialect into the store's SQL, with the server's typing rules:
// every expression knows its type, texts compare without regard to case, dates convert from
// "mm/dd/yyyy" texts, money keeps four decimals. Typed values never become SQL text: literals
// are re-quoted by the emitter and variables are bound parameters.
#include "db/Recordset.h"
#include "db/embedded/Ast.h"
#include "db/embedded/Catalog.h"
#include "db/embedded/Convert.h"
#include "db/embedded/Functions.h"
#include <QHash>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace db::embedded {

struct VarInfo {
    int slot = 0;
    SqlType type;
};

class VarScope {
public:
    const VarInfo *find(const QString &name) const;
    const VarInfo &declare(const QString &name, const SqlType &type); // throws 134 when declared twice
    int count() const { return m_count; }
    // Every variable, by slot.
    std::vector<VarInfo> all() const
    {
        std::vector<VarInfo> out(static_cast<std::size_t>(m_count));
        for (const VarInfo &v : m_vars) out[std::size_t(v.slot)] = v;
        return out;
    }

private:
    QHash<QString, VarInfo> m_vars;
    int m_count = 0;
};

// One statement of the store, prepared once and run many times.
struct SqlUnit {
    std::string sql;
    std::vector<SqlType> colTypes;
    std::shared_ptr<const db::ColumnSet> columns;
    std::vector<int> paramSlots; // parameter i+1 takes frame slot paramSlots[i] (a session value: below)
    std::vector<SqlType> paramTypes; // PostgreSQL: each parameter's type, which it is prepared with
    bool returnsIdentity = false;    // PostgreSQL: an INSERT that gives back the identity values it made
    std::string pgName;              // PostgreSQL: the name it is prepared under, once it is
    std::shared_ptr<std::vector<std::string>> pgRetired; // where that name goes when the unit does
    sqlite3_stmt *stmt = nullptr;
    bool busy = false;
    std::size_t lastRows = 0; // rows of the last run, to size the next result at once
    // Values that are only parameters and constants are read without the store: a slot of the
    // frame for each, or -1 with the constant in directConsts.
    bool direct = false;
    std::vector<int> directSlots;
    std::vector<Cell> directConsts;
    // Values made from parameters and constants by text functions alone: worked out here.
    std::shared_ptr<const ScalarValues> scalar;

    SqlUnit() = default;
    SqlUnit(const SqlUnit &) = delete;
    SqlUnit &operator=(const SqlUnit &) = delete;
    SqlUnit(SqlUnit &&o) noexcept;
    SqlUnit &operator=(SqlUnit &&o) noexcept;
    ~SqlUnit();
};

struct OutColumn {
    QString name;
    SqlType type;
};

// What a statement compiled for particular values assumes of them: the compiled form serves
// again whenever every guard holds for the values of the moment.
struct Guard {
    enum Kind { Equal, NotNull, Compare };
    Kind kind = Equal;
    int slot = -1;
    int slot2 = -1; // Compare: the other side's slot, or -1 when it is the fixed value
    Cell value;     // Equal: the value; Compare: the other side's fixed value
    QString op;     // Compare: = <> < > <= >=
    bool text = false;
    bool leftIsSlot = true; // Compare: whether `slot` is the left side
    bool outcome = false;
    bool holds(const std::vector<Cell> &values) const;
};

// A parameter that is one of the session's values rather than a slot of the frame:
// kSessionSlot - k for @@ROWCOUNT (k = 0), @@IDENTITY (1), @@TRANCOUNT (2), @@ERROR (3), @@FETCH_STATUS (4).
constexpr int kSessionSlot = -2;

// What a user function of the hospital's databases turns into.
struct ServerFunction {
    QString db, name;
};

class Compiler {
public:
    Compiler(const Catalog &catalog, const VarScope &vars, const QString &currentDb);

    // A query; when assignVars is given, the items are "@v = expr" and their variables are returned.
    SqlUnit select(const Select &s, std::vector<const VarInfo *> *assignVars = nullptr);
    // "SELECT e1, e2, ..." without FROM: values of SET, IF, DECLARE, EXEC arguments, RETURN.
    SqlUnit values(const std::vector<const Expr *> &exprs);
    // "SELECT CASE WHEN cond THEN 1 ELSE 0 END"
    SqlUnit condition(const Expr &cond);
    SqlUnit insert(const Stmt &s);
    SqlUnit update(const Stmt &s);
    SqlUnit remove(const Stmt &s);
    // CREATE TABLE / INDEX: the store's DDL.
    std::string createTable(const Stmt &s, QString &physical);
    std::string createIndex(const Stmt &s);

    // Variables are written into the statement as their current values, and what they decide
    // is decided now: the store then plans the statement for the search actually made. The
    // values themselves stay parameters; what was decided by them is kept as guards.
    void inlineVariables(const std::vector<Cell> *values) { m_inline = values; }
    // The command text's literals are parameters: literal i is the value in slot base + i.
    void literalSlots(const std::vector<Cell> *values, int base)
    {
        m_litValues = values;
        m_litBase = base;
    }
    void keepGuards(std::vector<Guard> *guards) { m_guards = guards; }

    // For a procedure compiled to a PL/pgSQL function: variables are the function's own
    // (<prefix>v<slot>), the session's values its variables zrowcount, zidentity and ztrancount.
    void plpgsqlVariables(const std::string &prefix = std::string())
    {
        m_plpgsql = true;
        m_varPrefix = prefix;
    }
    // A condition of the function's variables alone (no column), such as "@Hosp = ''", decides
    // per call which form of a query serves: collected here, or taken as given (true or false)
    // and folded away, so that each form is planned once.
    void collectDecisions(std::vector<std::string> *out) { m_decisions = out; }
    void assumeDecisions(const std::vector<std::pair<std::string, bool>> *given) { m_assumed = given; }
    // An expression's SQL, and its type.
    std::string valueSql(const Expr &e, SqlType *type);
    // A condition as the store's boolean.
    std::string conditionSql(const Expr &e);
    // An expression converted to `to` (a constant converted now).
    std::string convertedSql(const Expr &e, const SqlType &to, TextFit fit);
    // A value of type `from`, given as SQL, converted to `to`.
    std::string convertSql(const std::string &sql, const SqlType &from, const SqlType &to, TextFit fit);

    // The value of a literal as the compiler reads its text.
    static Cell literalCell(EK kind, const QString &text);
    // The same from the literal's UTF-8 text, with a minus sign before it when negative.
    static Cell literalCell(EK kind, std::string text, bool negative);

    const TableInfo &resolveTable(const ObjectName &n) const;
    QString databaseOf(const ObjectName &n) const;

    // Converts a literal at compile time; throws DbError like the server would at run time.
    static Cell convertLiteral(const Cell &in, const SqlType &from, const SqlType &to, TextFit fit);

    struct Em;
    struct Scope;

private:
    Em expr(const Expr &e, const Scope &sc);
    Em column(const Expr &e, const Scope &sc);
    Em function(const Expr &e, const Scope &sc);
    Em binary(const Expr &e, const Scope &sc);
    Em compare(const QString &op, Em l, Em r);
    Em like(const Expr &e, const Scope &sc);
    Em caseExpr(const Expr &e, const Scope &sc);
    Em in(const Expr &e, const Scope &sc);
    Em asType(const Em &e, const SqlType &to, int style = -1, TextFit fit = TextFit::Truncate);
    Em asText(const Em &e);
    Em asDate(const Em &e);
    Em literal(const Cell &c, const SqlType &t);
    Em slotLiteral(const Cell &c, const SqlType &t, int slot);
    // A literal's value for a decision: when it stands for a parameter, the decision becomes a guard.
    const Cell &val(const Em &e);
    int truthOf(const Em &e);
    void guard(Guard g);
    std::string subquery(const Select &s, const Scope *parent, std::vector<OutColumn> &cols, bool numbered = false);
    std::string selectCore(const SelectCore &c, const Scope *parent, std::vector<OutColumn> &cols, std::vector<Em> &items, bool numbered,
                           const std::vector<OrderItem> *order, std::vector<const VarInfo *> *assignVars);
    void addSource(Scope &sc, const TableSource &src, std::string &fromSql);
    std::string param(int slot, const SqlType &type);
    // The store's name of a runtime function ("tsql_len" or "zeb.tsql_len").
    std::string rt(const char *name) const;
    // A condition where the store wants one: PostgreSQL's are booleans, not the numbers 1 and 0.
    std::string boolOf(const Em &e);
    // A text as the store compares it the server's way.
    std::string textKey(const std::string &sql) const;
    std::string pgConvert(const Em &e, const SqlType &to, int style, TextFit fit);
    SqlUnit finish(std::string sql, const std::vector<OutColumn> &cols);
    SqlUnit valuesOf(const std::vector<const Expr *> &exprs);

    const Catalog &m_catalog;
    const VarScope &m_vars;
    QString m_db;
    int m_aliasCounter = 0;
    const std::vector<Cell> *m_inline = nullptr;
    const std::vector<Cell> *m_litValues = nullptr;
    int m_litBase = 0;
    std::vector<Guard> *m_guards = nullptr;
    bool m_pg = false; // writing PostgreSQL's SQL
    bool m_plpgsql = false;
    std::string m_varPrefix;
    // PostgreSQL: the text columns the query being compiled is grouped by (through their text
    // key), which its items show as min(column); inside an aggregate they are left as they are.
    std::vector<std::string> m_groupedText;
    int m_inAggregate = 0;
    std::vector<std::string> *m_decisions = nullptr;
    const std::vector<std::pair<std::string, bool>> *m_assumed = nullptr;
    Em decided(Em e);
    std::vector<int> m_pgSlots;      // PostgreSQL: $n takes the slot m_pgSlots[n-1]
    std::vector<SqlType> m_pgTypes;  // and has that type
};

// RAISERROR's message read into its pieces: texts (with "%%" as "%"), and the places of its
// arguments ("%s", "%d", "%i"). `argument` is called for each place in turn and gives true when it
// filled it; otherwise the place stays in the text as written.
void scanErrorMessage(const QString &message, const std::function<void(const QString &)> &text, const std::function<bool()> &argument);

// The parameter an argument of a call goes to: by its name (@name = value), else by its place.
// Throws 8145 for a name the procedure does not have.
int parameterOf(const std::vector<ProcParam> &params, const ExecArg &arg, std::size_t position, const QString &procedure);

std::string quoteIdent(const QString &name);
std::string sqlLiteral(const std::string &text);

} // namespace db::embedded
