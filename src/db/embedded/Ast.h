#pragma once
// Syntax tree of a command text in the server's dialect.
#include "db/embedded/SqlType.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db::embedded {

struct Select;
struct Expr;
using ExprP = std::unique_ptr<Expr>;

// A possibly qualified object name: db.schema.name (any part may be empty).
struct ObjectName {
    QString db, schema, name;
    bool empty() const { return name.isEmpty(); }
    QString display() const;
};

enum class EK {
    Null,
    Integer,
    Decimal,
    Float,
    String,   // literals (text holds the literal's text/value)
    Column,   // parts: [db, schema, table, column] right-aligned in `parts`
    Variable, // text: @name
    Star,     // parts: optional qualifier
    Unary,    // op: "-", "+", "~", "NOT"
    Binary,   // op: + - * / % = <> < > <= >= AND OR & | ^
    Func,     // name parts in `parts`, args; distinct; star (COUNT(*))
    Case,     // args: [operand?] when1 then1 ... [else]; hasOperand, hasElse
    Cast,     // args[0]; castType; style in args[1] for CONVERT
    IsNull,   // args[0]; negated
    In,       // args[0] then list; or sub; negated
    Between,  // args[0..2]; negated
    Like,     // args[0], args[1], optional escape args[2]; negated
    Exists,   // sub; negated
    Subquery, // sub (scalar)
};

struct Expr {
    EK kind = EK::Null;
    QString text;
    QString op;
    QStringList parts;
    std::vector<ExprP> args;
    std::unique_ptr<Select> sub;
    SqlType castType;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool hasOperand = false;
    bool hasElse = false;
    bool national = false;
    int pos = 0;
    // A literal of the command text that stands for its value (not for a position or a style):
    // its place among the text's literals, or -1.
    int litIndex = -1;
};

struct SelectItem {
    ExprP expr; // null for * items
    QString alias;
    bool hasAlias = false;
    QString assignVar; // SELECT @v = expr
    bool star = false;
    QString starQualifier;
};

struct TableSource;
using TableSourceP = std::unique_ptr<TableSource>;

enum class JoinType { None, Inner, Left, Right, Full, Cross };

struct TableSource {
    ObjectName table;            // a table
    std::unique_ptr<Select> sub; // or a derived table
    QString alias;
    JoinType join = JoinType::None; // how this source joins the ones before it
    ExprP on;
};

struct SelectCore {
    bool distinct = false;
    ExprP top;
    bool topPercent = false;
    std::vector<SelectItem> items;
    std::vector<TableSourceP> from; // first has join None; comma-separated ones are Cross
    ExprP where;
    std::vector<ExprP> groupBy;
    ExprP having;
};

struct OrderItem {
    ExprP expr;
    bool desc = false;
};

struct Select {
    std::vector<SelectCore> cores;
    std::vector<bool> unionAll; // between cores[i] and cores[i+1]
    std::vector<OrderItem> orderBy;
    bool recompile = false; // OPTION (RECOMPILE): compiled afresh with the variables' values
};

enum class SK {
    Select,
    Insert,
    Update,
    Delete,
    Declare,
    Set,
    If,
    While,
    Block,
    Return,
    Break,
    Continue,
    BeginTran,
    Commit,
    Rollback,
    Exec,
    CreateTable,
    CreateIndex,
    DropTable,
    CreateProcedure,
    DropProcedure,
    RaiseError,
    Print,
    Use,
    Noop,
    Truncate,
};

struct Stmt;
using StmtP = std::unique_ptr<Stmt>;

struct ColumnDef {
    QString name;
    SqlType type;
    bool identity = false;
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
    ExprP defaultValue;
};

struct ExecArg {
    QString param; // @name = value, or empty
    ExprP value;   // null means DEFAULT
    bool output = false;
};

struct ProcParam {
    QString name;
    SqlType type;
    ExprP defaultValue;
    bool output = false;
};

struct SetItem {
    QStringList column; // qualified column parts
    QString variable;   // SET @v = ... inside UPDATE
    ExprP value;
};

struct Stmt {
    SK kind = SK::Noop;
    int pos = 0;
    int line = 1;
    bool batchTop = false; // a statement of a command text itself, not inside a block or loop: it runs once per run
    // Select / Insert ... SELECT
    std::unique_ptr<Select> select;
    // Insert / Update / Delete / tables
    ObjectName table;
    QStringList columns;
    std::vector<std::vector<ExprP>> rows;
    std::vector<SetItem> sets;
    std::vector<TableSourceP> from;
    ExprP where;
    std::unique_ptr<Stmt> execSource; // INSERT ... EXEC
    // Declare
    struct Decl {
        QString name;
        SqlType type;
        ExprP init;
    };
    std::vector<Decl> decls;
    // Set / Return / If / While / Print / RaiseError
    QString variable;
    ExprP expr;
    std::vector<ExprP> exprs;
    StmtP thenStmt, elseStmt;
    std::vector<StmtP> body;
    // Exec
    ObjectName proc;
    std::vector<ExecArg> args;
    QString returnVar;
    // Create table / index / procedure
    std::vector<ColumnDef> columnDefs;
    std::vector<QStringList> uniques;
    QStringList primaryKey;
    QString indexName;
    bool unique = false;
    bool ifExists = false;
    std::vector<ProcParam> params;
    QString source; // CREATE PROCEDURE text
};

struct Batch {
    std::vector<StmtP> statements;
    // The literals of the text that became values, in the order written; owned by the statements.
    std::vector<Expr *> literals;
    int literalCount = 0; // every string and number literal of the text
};

} // namespace db::embedded
