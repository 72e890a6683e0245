#pragma once
// The hospital's five databases on a PostgreSQL server: each database a schema, each table and
// column under its name in lower case (the server's names ignore letter case, so nothing is
// lost), each type the nearest PostgreSQL type that holds every value exactly. Texts are
// compared the server's way (letter case and trailing blanks aside) through zeb.tsql_key, the
// runtime's comparison key, ordered in the "C" collation: every index on text columns is built
// on that key, and a primary key of texts has a unique index on it too, so that "abc" and
// "ABC " are the same key as they are on the hospital's server.
#include "db/embedded/Ast.h"
#include "db/embedded/SqlType.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace db::pg {

// A name as PostgreSQL is given it: lower case, always quoted ("patient_data", "tbmaster").
QString pgName(const QString &name);
// "varchar(20)", "timestamp(3)", "numeric(19,4)", ...
QString pgType(const embedded::SqlType &t);

// One CREATE TABLE of the server's dialect as PostgreSQL's statements (the table and the comments
// that keep its names and types); the indexes its keys need are added to `indexes`.
QStringList createTableStatements(const QString &database, const embedded::Stmt &s, QStringList *indexes);
// One CREATE INDEX, on a table of the given columns.
QString createIndexStatement(const QString &database, const embedded::Stmt &s, const std::vector<std::pair<QString, embedded::SqlType>> &columns);

// The statements that make one database's tables and indexes from its definition script (the
// server's dialect, batches separated by GO): the schema, the tables, then the indexes; with
// `wanted`, only the tables it names (and their indexes).
// Throws DbError naming what the script holds that has no PostgreSQL form here.
QStringList tableStatements(const QString &database, const QString &script, const std::function<bool(const QString &)> &wanted = {});
// Every database's, from the definition files under serverDir/schema.
QStringList schemaStatements(const QString &serverDir);

class PgSession;
// The runtime (serverDir/postgresql/runtime.sql) made on the server, or made again when the
// server has another version of it (its digest is schema zeb's comment). Its functions are
// replaced in place: the tables and the indexes built on them stay.
void installRuntime(PgSession &session, const QString &serverDir);

} // namespace db::pg
