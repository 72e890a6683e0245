#pragma once
// A stored procedure as a PL/pgSQL function on a PostgreSQL store: a call is one round trip,
// whatever the procedure does. The function returns rows (zrs, zvals):
//   zrs = -k, zvals {"DB.name"}  a result set begins: the k-th query of that procedure gave it
//                                (a called procedure's result sets come through its caller)
//   zrs = k,  zvals {values}     a row of it, every value as text
//   zrs = 0,  zvals {...}        the last row: @@ROWCOUNT and @@IDENTITY after the procedure,
//                                then each parameter's value (the OUTPUT ones are read back)
#include "db/Recordset.h"
#include "db/embedded/Ast.h"
#include "db/embedded/Catalog.h"
#include "db/embedded/Compiler.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db::embedded {

struct PgShape {
    std::shared_ptr<const db::ColumnSet> columns;
    std::vector<SqlType> colTypes;
};

struct PgFunction {
    bool usable = false;
    QString why;            // why the procedure stays with the client, when it is not usable
    std::string name;       // zebproc."db.name"
    std::string bareName;   // db.name, as the server's catalogue has it
    std::string definition; // the statements that make it
    std::string version;    // a digest of the definition, kept as the function's comment
    std::vector<PgShape> shapes; // the procedure's queries that give result sets, k = 1, 2, ...
    std::vector<QString> callees; // "DB.name" of the procedures it calls
    // Set by the engine: whether the server has this version, and the call (prepared once).
    bool installed = false;
    SqlUnit call;
};

// What the translation needs to know of a procedure it calls.
struct PgCallee {
    const Stmt *def = nullptr; // CREATE PROCEDURE
    QString db, name;
    const PgFunction *function = nullptr; // null or unusable: the caller cannot be a function either
    const VarScope *vars = nullptr;       // its variables, the parameters among them
};

// Builds the function of a procedure (`def` is its CREATE PROCEDURE, `vars` its variables with
// the parameters first). Constructs a function cannot hold (transactions, definitions, USE, a
// call of a procedure that is not a function) leave it unusable, with the reason.
PgFunction buildPgFunction(const Catalog &catalog, const QString &db, const QString &name, const Stmt &def, const VarScope &vars,
                           const std::vector<const VarInfo *> &params, const std::function<PgCallee(const ObjectName &, const QString &db)> &callee);

// The function's name for a procedure.
std::string pgFunctionName(const QString &db, const QString &name);

// Reads PostgreSQL's text form of a one-dimensional text array ({a,"b c",NULL}).
bool parsePgTextArray(const char *text, std::vector<std::optional<std::string>> &out);

} // namespace db::embedded
