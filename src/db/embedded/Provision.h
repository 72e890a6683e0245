#pragma once
// Building a store from the server's definition files: server/schema/<DB>.sql (tables and
// indexes of one database) and server/procedures/<DB>/<name>.sql (one stored procedure each).
#include "db/embedded/EmbeddedConnection.h"
#include <QString>
#include <QStringList>

namespace db::embedded {

// Where the definition files are: $ZEBONNE_SERVER_DIR, else beside the installed binary
// (../share/zebonne/server), else the source tree the binary was built from.
QString serverDirectory();

// Splits a script into batches at lines that hold only "GO".
QStringList scriptBatches(const QString &text);
// Runs every batch of a file with `database` as the default database; throws DbError naming the file.
void runScriptFile(EmbeddedConnection &conn, const QString &path, const QString &database);

void createSchema(EmbeddedConnection &conn, const QString &serverDir);
void loadProcedures(EmbeddedConnection &conn, const QString &serverDir);

// Compares the store with the definition files: missing tables or columns, columns of another
// type, procedures missing or not binding. Empty when all is well.
// The definition files as one T-SQL script for the hospital's own server: each database's
// tables, then each database's procedures, with USE before each database's part and GO after
// every batch, in the order a new store is made in.
QString definitionScript(const QString &serverDir, bool schema, bool procedures);

QStringList checkStore(EmbeddedConnection &conn, const QString &serverDir);

// Brings a store made by an earlier version up to the definition files, without touching its
// rows: indexes that are missing are made, indexes defined otherwise now are made again, and
// procedures whose text changed (or that are missing) are replaced. All in one transaction.
// Returns what it changed, one line each; tables and columns are left to checkStore to name.
QStringList upgradeStore(EmbeddedConnection &conn, const QString &serverDir);

} // namespace db::embedded
