#pragma once
// Moves the rows of an embedded store into the same tables on a PostgreSQL server (made by
// PgSchema): every table of the five databases, in one transaction, through COPY.
#include <QString>
#include <functional>

namespace db::embedded {
class EmbeddedConnection;
}

namespace db::pg {

class PgSession;

// Copies every table's rows; the identity columns go on from the largest number copied.
// `progress`, when given, hears of each table once it is done. Throws DbError; then nothing
// of the copy is left on the server.
void copyTables(embedded::EmbeddedConnection &from, PgSession &to, const std::function<void(const QString &table, long long rows)> &progress = {});

// A database made whole from an embedded store: the runtime library (serverDir/postgresql/
// runtime.sql), the schemas and tables (serverDir/schema), the rows, then the indexes (built
// once over all the rows, faster than kept up row by row) and the planner's statistics.
void buildFrom(embedded::EmbeddedConnection &from, PgSession &to, const QString &serverDir,
               const std::function<void(const QString &table, long long rows)> &progress = {});

} // namespace db::pg
