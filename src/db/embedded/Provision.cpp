/*
 * Makes, checks and upgrades a store from the definition files under the server directory. A new
 * store gets each database's schema script and then its procedure scripts, split into GO batches
 * and run with that database as the default; on PostgreSQL the runtime and table statements run in
 * one server transaction instead. Checking and upgrading both first build a throwaway reference
 * store in a temporary directory from the same files, then compare the live store with it: catalog
 * tables and columns, the server's column types, and procedure texts. Upgrading adds what is
 * missing or makes again what differs, inside one transaction that is rolled back on any
 * exception.
 */
#include "db/embedded/Provision.h"
#include "core/Paths.h"
#include "db/embedded/Engine.h"
#include "db/pg/PgSchema.h"
#include "db/pg/PgSession.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <map>
#include <sqlite3.h>

#ifndef ZEB_SOURCE_SERVER_DIR
// Without a source directory from the build, the last fallback is an empty string, and paths built
// from it then begin with "/schema/" or "/procedures/".
#define ZEB_SOURCE_SERVER_DIR ""
#endif

namespace db::embedded {

// Lookup order: a non-empty ZEBONNE_SERVER_DIR wins, so an empty variable counts as unset; then
// the installed data directory, when one is found; then the build's source tree.
QString serverDirectory()
{
    const QString env = qEnvironmentVariable("ZEBONNE_SERVER_DIR");
    if (!env.isEmpty()) return env;
    const QString installed = core::installedDataDirectory(QStringLiteral("server"));
    if (!installed.isEmpty()) return installed;
    return QString::fromUtf8(ZEB_SOURCE_SERVER_DIR); // a developer's build
}

// A line separates batches when, trimmed of whitespace (a trailing carriage return included), it
// equals GO in any case. The separator is dropped, and each kept line gets its newline back.
// Batches that hold only whitespace are left out, so "A\nGO\n\nGO\nB" gives two batches, "A\n" and
// "B\n", and a script without GO is one batch.
QStringList scriptBatches(const QString &text)
{
    QStringList batches;
    QString cur;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            if (!cur.trimmed().isEmpty()) batches << cur;
            cur.clear();
        } else {
            cur += line + QLatin1Char('\n');
        }
    }
    // The text after the last GO is a batch too, so a script need not end with GO.
    if (!cur.trimmed().isEmpty()) batches << cur;
    return batches;
}

// The default database is swapped for the whole file and put back afterwards, both on success and
// when a batch throws DbError. The rethrown error keeps the number and puts the file's name before
// the description. Batches run in file order, and the first failure stops the rest, with the
// earlier batches already executed.
void runScriptFile(EmbeddedConnection &conn, const QString &path, const QString &database)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(50000, QStringLiteral("Cannot read %1").arg(path));
    const QString before = conn.defaultDatabase();
    conn.setDefaultDatabase(database);
    try {
        for (const QString &batch : scriptBatches(QString::fromUtf8(f.readAll()))) conn.execute(batch);
    } catch (const DbError &e) {
        conn.setDefaultDatabase(before);
        throw DbError(e.number(), QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), e.description()));
    }
    conn.setDefaultDatabase(before);
}

// On PostgreSQL the runtime and every schema statement run in one transaction, and the engine's
// catalog is reloaded afterwards so that it sees the new tables; the embedded scripts are then not
// run. Otherwise each database's schema/<db>.sql is run, and a database without that file is
// skipped silently.
void createSchema(EmbeddedConnection &conn, const QString &serverDir)
{
    if (pg::PgSession *pg = conn.engine().postgres()) {
        // The runtime the compiled commands call, then the tables and indexes, in one transaction.
        pg->run(QStringLiteral("BEGIN"));
        try {
            pg::installRuntime(*pg, serverDir);
            for (const QString &sql : pg::schemaStatements(serverDir)) pg->run(sql);
            pg->run(QStringLiteral("COMMIT"));
        } catch (...) {
            try {
                pg->run(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            throw;
        }
        conn.engine().reloadCatalog();
        return;
    }
    for (const QString &db : Catalog::databases()) {
        const QString path = serverDir + QStringLiteral("/schema/") + db + QStringLiteral(".sql");
        if (QFileInfo::exists(path)) runScriptFile(conn, path, db);
    }
}

void loadProcedures(EmbeddedConnection &conn, const QString &serverDir)
{
    for (const QString &db : Catalog::databases()) {
        QDir dir(serverDir + QStringLiteral("/procedures/") + db);
        const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString &f : files) runScriptFile(conn, dir.filePath(f), db);
    }
}

// Builds the text without touching any store: all tables first, then all procedures. Each
// database's part opens with a USE line, and every batch is trimmed and closed by its own GO. A
// database with no schema file or no procedure files adds nothing to that section, and an
// unreadable file throws DbError naming it.
QString definitionScript(const QString &serverDir, bool schema, bool procedures)
{
    QString out = QStringLiteral("-- Zebonne: the tables and stored procedures of the hospital's five databases, as the\n"
                                 "-- client expects them. Run it with the server's own tools on a server that lacks them.\n");
    auto read = [](const QString &path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(50000, QStringLiteral("Cannot read %1").arg(path));
        return QString::fromUtf8(f.readAll());
    };
    auto part = [&](const QString &db, const QString &title, const QStringList &texts) {
        if (texts.isEmpty()) return;
        out += QStringLiteral("\n-- %1 of %2\nUSE %2\nGO\n").arg(title, db);
        for (const QString &text : texts)
            for (const QString &batch : scriptBatches(text)) out += batch.trimmed() + QStringLiteral("\nGO\n");
    };
    if (schema) {
        for (const QString &db : Catalog::databases()) {
            const QString path = serverDir + QStringLiteral("/schema/") + db + QStringLiteral(".sql");
            if (QFileInfo::exists(path)) part(db, QStringLiteral("Tables"), {read(path)});
        }
    }
    if (procedures) {
        for (const QString &db : Catalog::databases()) {
            QDir dir(serverDir + QStringLiteral("/procedures/") + db);
            QStringList texts;
            for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) texts << read(dir.filePath(f));
            part(db, QStringLiteral("Stored procedures"), texts);
        }
    }
    return out;
}

// The reference store is declared after the QTemporaryDir, so it is destroyed before the directory
// is removed. Problems collect as readable lines in this order: catalog tables and columns, then
// column types on the PostgreSQL server, then procedure files without a procedure, then whatever
// compileAllProcedures appends.
QStringList checkStore(EmbeddedConnection &conn, const QString &serverDir)
{
    QStringList problems;
    QTemporaryDir tmp;
    EmbeddedConnection reference(tmp.path() + QStringLiteral("/reference.zdb"), true);
    createSchema(reference, serverDir);
    const Catalog &want = reference.engine().catalog();
    const Catalog &have = conn.engine().catalog();
    for (const TableInfo *t : want.tables()) {
        const TableInfo *h = have.table(t->db, t->name);
        if (!h) {
            problems << QStringLiteral("missing table %1..%2").arg(t->db, t->name);
            continue;
        }
        for (const ColumnInfo &c : t->columns) {
            // A negative index means the store's table has no column of that name.
            const int i = h->column(c.name);
            if (i < 0) problems << QStringLiteral("missing column %1..%2.%3").arg(t->db, t->name, c.name);
            else if (!(h->columns[std::size_t(i)].type == c.type))
                problems << QStringLiteral("column %1..%2.%3 is %4, expected %5")
                                .arg(t->db, t->name, c.name, h->columns[std::size_t(i)].type.name(), c.type.name());
        }
    }
    // On PostgreSQL the catalogue knows each column's type as it was declared; the server's own
    // type is compared too, so that a column changed there by other means is named.
    if (pg::PgSession *pg = conn.engine().postgres()) {
        // The runtime is brought up to the client's version first: its functions are replaced
        // in place, and the procedures' functions are made against it below.
        pg::installRuntime(*pg, serverDir);
        QStringList schemas;
        // The schemas are the lower-cased database names. They go as one comma-joined parameter,
        // which string_to_array splits again on the server.
        for (const QString &db : Catalog::databases()) schemas << db.toLower();
        const pg::PgResult r =
            pg->exec(QStringLiteral("SELECT n.nspname || '.' || c.relname || '.' || a.attname, format_type(a.atttypid, a.atttypmod) "
                                    "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped AND n.nspname = ANY (string_to_array($1, ','))"),
                     {schemas.join(QLatin1Char(','))});
        QHash<QString, QString> onServer;
        // Keyed by schema.table.column as the server spells it; a NULL cell becomes an empty
        // string.
        for (const auto &row : r.rows) onServer.insert(row[0].value_or(QString()), row[1].value_or(QString()));
        // pgType's short names as format_type writes them.
        auto written = [](QString t) {
            // Example: varchar(50) becomes character varying(50), because mid(7) keeps "(50)";
            // char(10) becomes character(10); timestamp(3) gets " without time zone" appended. Any
            // other name passes through unchanged.
            if (t.startsWith(QLatin1String("varchar("))) return QStringLiteral("character varying") + t.mid(7);
            if (t.startsWith(QLatin1String("char("))) return QStringLiteral("character") + t.mid(4);
            if (t.startsWith(QLatin1String("timestamp("))) return t + QStringLiteral(" without time zone");
            return t;
        };
        for (const TableInfo *t : want.tables()) {
            for (const ColumnInfo &c : t->columns) {
                // The key is built lower-cased, in the same schema.table.column form as the
                // server's rows above.
                const auto it = onServer.constFind(QStringLiteral("%1.%2.%3").arg(t->db.toLower(), t->name.toLower(), c.name.toLower()));
                if (it == onServer.constEnd()) continue; // missing: named above
                const QString expected = written(pg::pgType(c.type));
                if (*it != expected)
                    problems << QStringLiteral("column %1..%2.%3 is %4 on the server, expected %5").arg(t->db, t->name, c.name, *it, expected);
            }
        }
    }
    // Each procedures/<db>/<name>.sql file must have a procedure named db.name, compared without
    // regard to case. Only the name is checked here; whether the procedure binds is left to
    // compileAllProcedures.
    const QStringList present = conn.engine().procedureNames();
    for (const QString &db : Catalog::databases()) {
        QDir dir(serverDir + QStringLiteral("/procedures/") + db);
        for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            const QString name = QFileInfo(f).completeBaseName();
            if (!present.contains(db + QLatin1Char('.') + name, Qt::CaseInsensitive))
                problems << QStringLiteral("missing procedure %1..%2").arg(db, name);
        }
    }
    conn.engine().compileAllProcedures(&problems);
    return problems;
}

namespace {
// name -> text of the store's own objects of one kind (indexes: their CREATE statements).
std::map<std::string, std::string> storeObjects(sqlite3 *db, const char *sql)
{
    // Column 0 becomes the key and column 1 the value. A NULL cell reads as an empty string, a
    // repeated key keeps its last row, and stepping stops at the first result that is not a row.
    std::map<std::string, std::string> out;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw DbError(50000, QString::fromUtf8(sqlite3_errmsg(db)));
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int i) {
            const unsigned char *p = sqlite3_column_text(st, i);
            return p ? std::string(reinterpret_cast<const char *>(p)) : std::string();
        };
        out[text(0)] = text(1);
    }
    sqlite3_finalize(st);
    return out;
}

// sqlite3_exec runs every statement in the text. Its error message is copied into the DbError
// before it is freed, and a failure without a message reads "unknown error".
void storeExec(sqlite3 *db, const std::string &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        throw DbError(50000, msg);
    }
}
// The procedures whose text differs from the definitions' made again, the missing ones added.
void replaceProcedures(EmbeddedConnection &conn, const std::map<std::string, std::string> &want, const std::map<std::string, std::string> &have,
                       QStringList &changed)
{
    // Both maps take "db..name" to source text and iterate in name order. An identical text is
    // left alone. Otherwise an existing procedure is dropped first and the wanted source is
    // executed with its own database as the default, so it is reported as replaced or added.
    for (const auto &[name, source] : want) {
        const auto it = have.find(name);
        if (it != have.end() && it->second == source) continue;
        const QString qname = QString::fromStdString(name);
        // The database is whatever comes before the first "..", e.g. "A..p" gives "A".
        const QString database = qname.section(QStringLiteral(".."), 0, 0);
        if (it != have.end()) conn.execute(QStringLiteral("DROP PROCEDURE %1").arg(qname));
        const QString before = conn.defaultDatabase();
        conn.setDefaultDatabase(database);
        try {
            conn.execute(QString::fromStdString(source));
        } catch (...) {
            conn.setDefaultDatabase(before);
            throw;
        }
        conn.setDefaultDatabase(before);
        changed << QStringLiteral("procedure %1 %2").arg(qname, it == have.end() ? QStringLiteral("added") : QStringLiteral("replaced"));
    }
}

// A PostgreSQL server's databases: the runtime, the tables a later version added (with their
// indexes) and the procedures, in one transaction. The indexes of the tables it has are the
// server's own business (check compares the columns' types).
QStringList upgradeServer(EmbeddedConnection &conn, pg::PgSession &pg, const QString &serverDir,
                          const std::map<std::string, std::string> &wantProcedures)
{
    // The runtime is installed before the transaction opens. Table statements run only for a
    // database where at least one new table is made: the predicate returns false for tables the
    // catalog already has and records each new name once.
    QStringList changed;
    pg::installRuntime(pg, serverDir);
    bool tablesMade = false;
    conn.beginTrans();
    try {
        for (const QString &db : Catalog::databases()) {
            QFile f(serverDir + QStringLiteral("/schema/") + db + QStringLiteral(".sql"));
            if (!f.exists()) continue;
            if (!f.open(QIODevice::ReadOnly)) throw DbError(50000, QStringLiteral("Cannot read %1").arg(f.fileName()));
            QStringList made;
            const QStringList statements = pg::tableStatements(db, QString::fromUtf8(f.readAll()), [&](const QString &name) {
                if (conn.engine().catalog().table(db, name)) return false;
                if (!made.contains(name)) made << name;
                return true;
            });
            if (made.isEmpty()) continue;
            for (const QString &sql : statements) pg.run(sql);
            for (const QString &name : made) changed << QStringLiteral("table %1.%2 made").arg(db, name);
            tablesMade = true;
        }
        // The catalog is reloaded before the procedures are replaced, so that they meet the tables
        // just made.
        if (tablesMade) conn.engine().reloadCatalog();
        std::map<std::string, std::string> have;
        for (const auto &row : pg.exec(QStringLiteral("SELECT db || '..' || name, source FROM zeb.zeb_procedures")).rows)
            have[row[0].value_or(QString()).toStdString()] = row[1].value_or(QString()).toStdString();
        replaceProcedures(conn, wantProcedures, have, changed);
        conn.commitTrans();
    } catch (...) {
        // Rollback happens only if a transaction is still open. A catalog that was reloaded for
        // new tables is reloaded again, so that it stops listing tables the rollback removed.
        if (conn.transactionDepth() > 0) conn.rollbackTrans();
        if (tablesMade) conn.engine().reloadCatalog();
        throw;
    }
    return changed;
}

} // namespace

// The reference gets both schema and procedures. Its indexes and procedure texts are read before
// the PostgreSQL branch, which uses only the procedures.
QStringList upgradeStore(EmbeddedConnection &conn, const QString &serverDir)
{
    QStringList changed;
    QTemporaryDir tmp;
    EmbeddedConnection reference(tmp.path() + QStringLiteral("/reference.zdb"), true);
    createSchema(reference, serverDir);
    loadProcedures(reference, serverDir);
    // Indexes that SQLite makes itself have NULL sql and are left out, so only declared indexes
    // are compared.
    const char *indexes = "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL";
    const char *procedures = "SELECT db || '..' || name, source FROM zeb_procedures";
    const auto wantIndexes = storeObjects(reference.engine().handle(), indexes);
    const auto wantProcedures = storeObjects(reference.engine().handle(), procedures);
    if (pg::PgSession *server = conn.engine().postgres()) return upgradeServer(conn, *server, serverDir, wantProcedures);
    sqlite3 *db = conn.engine().handle();
    conn.beginTrans();
    bool tablesMade = false;
    try {
        // Tables a later version added are made, empty; no table a store has is changed.
        const char *tables = "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name LIKE '%.%'";
        // Only tables whose names contain a dot are compared, which leaves out zeb_procedures and
        // SQLite's own tables.
        const auto wantTables = storeObjects(reference.engine().handle(), tables);
        const auto hadTables = storeObjects(db, tables);
        for (const auto &[name, sql] : wantTables) {
            if (hadTables.count(name)) continue;
            storeExec(db, sql);
            tablesMade = true;
            changed << QStringLiteral("table %1 made").arg(QString::fromStdString(name));
        }
        const auto haveIndexes = storeObjects(db, indexes);
        // These are read after the new tables were made, so the indexes of the new tables are made
        // below too. tableOf covers every index of the reference, so at() finds each wanted index.
        const auto haveTables = storeObjects(db, "SELECT name, '' FROM sqlite_master WHERE type = 'table'");
        const auto tableOf = storeObjects(reference.engine().handle(), "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index'");
        for (const auto &[name, sql] : wantIndexes) {
            // An index of a table the store lacks is for checkStore to name.
            if (!haveTables.count(tableOf.at(name))) continue;
            const auto it = haveIndexes.find(name);
            if (it != haveIndexes.end() && it->second == sql) continue;
            // An index of that name exists, so it is dropped before the new definition is run.
            if (it != haveIndexes.end()) storeExec(db, "DROP INDEX \"" + name + "\"");
            storeExec(db, sql);
            changed << QStringLiteral("index %1 %2").arg(QString::fromStdString(name), it == haveIndexes.end() ? QStringLiteral("made") : QStringLiteral("made again"));
        }
        replaceProcedures(conn, wantProcedures, storeObjects(db, procedures), changed);
        conn.commitTrans();
    } catch (...) {
        if (conn.transactionDepth() > 0) conn.rollbackTrans();
        if (tablesMade) conn.engine().reloadCatalog();
        throw;
    }
    // The catalog is reloaded only after the commit, so the new tables become known; on failure
    // the catch reloads it after rolling back.
    if (tablesMade) conn.engine().reloadCatalog();
    return changed;
}

} // namespace db::embedded
