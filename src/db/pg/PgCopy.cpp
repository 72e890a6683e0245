/*
 * Copies an embedded SQLite-backed store into tables on a PostgreSQL server. copyTables reads each
 * catalog table with one SELECT of its columns and turns every row into COPY's text form: fields
 * split by tabs, NULL as \N, each row ended by a newline. It sends the rows in chunks of about 1
 * MiB through the session's copyBegin, copyPut and copyEnd, all inside one transaction that is
 * rolled back on any exception. buildFrom sets the order of the whole job: the runtime, the schema
 * statements other than indexes, the rows, then the held-back indexes and ANALYZE. The SQLite
 * memory map is switched off for the copy, and a scope guard puts it back.
 */
#include "db/pg/PgCopy.h"
#include "db/DbError.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "db/pg/PgSchema.h"
#include "db/pg/PgSession.h"
#include <QFile>
#include <cmath>
#include <string>
#include <sqlite3.h>

namespace db::pg {

using embedded::Base;
using embedded::SqlType;

namespace {

// A text value in COPY's text form: backslash, tab, line ends escaped.
void putText(QByteArray &out, const char *p, int n)
{
    // Bytes are copied one by one, and only four characters are escaped. A tab inside a value
    // becomes the two characters backslash and t, so COPY does not take it for a column break.
    // Every other byte, multi-byte UTF-8 included, passes through unchanged.
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        switch (c) {
        // The backslash is doubled because COPY reads a lone backslash as the start of an escape.
        // This also keeps a stored text "\N" apart from the NULL marker.
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

// A number the store keeps as a double, written with the places its type has.
void putNumber(QByteArray &out, sqlite3_stmt *st, int i, const SqlType &t)
{
    // A value SQLite holds as an integer is written exactly, whatever the declared type. A Decimal
    // column holding 5 gives "5", not "5.00".
    if (sqlite3_column_type(st, i) == SQLITE_INTEGER) {
        out += QByteArray::number(qlonglong(sqlite3_column_int64(st, i)));
        return;
    }
    if (sqlite3_column_type(st, i) == SQLITE_TEXT) { // a number kept as text is written as it is
        putText(out, reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
        return;
    }
    // Only a value stored as a real (or another storage class SQLite converts) is formatted here.
    // Money gives 4 places, so 3.14159 becomes "3.1416". A Decimal of scale 2 gives "3.14". Real
    // and Float use 17 significant digits, enough to read back the same double. Any other numeric
    // type is rounded to the nearest integer, halves away from zero, so 2.5 gives 3 and -2.5 gives
    // -3.
    const double v = sqlite3_column_double(st, i);
    switch (t.base) {
    case Base::Money:
    case Base::SmallMoney: out += QByteArray::number(v, 'f', 4); break;
    case Base::Decimal: out += QByteArray::number(v, 'f', t.scale); break;
    case Base::Real:
    case Base::Float: out += QByteArray::number(v, 'g', 17); break;
    default: out += QByteArray::number(qlonglong(std::llround(v))); break;
    }
}

} // namespace

// All tables or none reach the server. Each table's rows go through one COPY, and the identity
// sequences are moved past the copied values before the next table starts.
void copyTables(embedded::EmbeddedConnection &from, PgSession &to, const std::function<void(const QString &, long long)> &progress)
{
    sqlite3 *db = from.engine().handle();
    // Every page is read once: through the page cache rather than the memory map, so that a
    // big store is copied in little memory. The setting is put back afterwards.
    sqlite3_int64 mapped = 0;
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA mmap_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) mapped = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_exec(db, "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
    // The guard's destructor runs on a normal return and also while an exception leaves the
    // function, so the map size is restored either way.
    struct PutBack {
        sqlite3 *db;
        sqlite3_int64 mapped;
        ~PutBack() { sqlite3_exec(db, ("PRAGMA mmap_size = " + std::to_string(mapped)).c_str(), nullptr, nullptr, nullptr); }
    } putBack{db, mapped};
    // BEGIN comes before the first COPY, so every table's rows commit together or are rolled back
    // together.
    to.run(QStringLiteral("BEGIN"));
    try {
        for (const embedded::TableInfo *t : from.engine().catalog().tables()) {
            // The target is built with pgName, the same naming createTableStatements used, so it
            // names the table the schema step made.
            const QString target = pgName(t->db) + QLatin1Char('.') + pgName(t->name);
            QStringList names;
            std::string select = "SELECT ";
            for (std::size_t k = 0; k < t->columns.size(); ++k) {
                names << pgName(t->columns[k].name);
                // Source columns keep their original names in double quotes for SQLite. Field i of
                // each output row matches position i of the COPY column list built alongside.
                select += (k ? ", \"" : "\"") + t->columns[k].name.toStdString() + "\"";
            }
            select += " FROM \"" + t->physical.toStdString() + "\"";
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, select.c_str(), -1, &st, nullptr) != SQLITE_OK)
                throw DbError(50000, QStringLiteral("Cannot read %1: %2").arg(t->physical, QString::fromUtf8(sqlite3_errmsg(db))));
            // The explicit column list makes COPY take the fields in the SELECT's order, however
            // the table declares them.
            to.copyBegin(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(target, names.join(QStringLiteral(", "))));
            QByteArray chunk;
            long long rows = 0;
            int rc;
            // rc is kept after the loop to tell a normal end (SQLITE_DONE) from a read error.
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                for (int i = 0; i < int(t->columns.size()); ++i) {
                    if (i) chunk += '\t';
                    const SqlType &type = t->columns[std::size_t(i)].type;
                    if (sqlite3_column_type(st, i) == SQLITE_NULL) chunk += "\\N";
                    else if (type.isNumeric()) putNumber(chunk, st, i, type);
                    else putText(chunk, reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
                }
                chunk += '\n';
                ++rows;
                // Memory is bounded by flushing once the buffer passes 1 << 20 = 1048576 bytes.
                // Each chunk ends at a row boundary because the check follows the newline.
                if (chunk.size() > (1 << 20)) {
                    to.copyPut(chunk);
                    chunk.clear();
                }
            }
            // The statement is finalized before the error check, so it is freed on both paths.
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) throw DbError(50000, QStringLiteral("Cannot read %1: %2").arg(t->physical, QString::fromUtf8(sqlite3_errmsg(db))));
            // The remainder is sent here. An empty table sends no data, but its COPY still begins
            // and ends.
            if (!chunk.isEmpty()) to.copyPut(chunk);
            // A row the server refuses shows up when the COPY ends. In the setval below, the third
            // argument is false for an empty table, so the next identity is 1. With a max of 42,
            // it is true, so the next identity is 43.
            to.copyEnd();
            // New rows are numbered on from the copied ones.
            for (const auto &c : t->columns)
                if (c.identity)
                    to.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), GREATEST(1, (SELECT max(%1) FROM %2)), "
                                           "(SELECT max(%1) FROM %2) IS NOT NULL)")
                                .arg(pgName(c.name), target),
                            {target, c.name.toLower()});
            // Progress is reported only after the table's rows and sequences are done, keyed as
            // "database..table", with the count of rows read.
            if (progress) progress(t->db + QStringLiteral("..") + t->name, rows);
        }
        // COMMIT is reached only after every catalog table has been copied.
        to.run(QStringLiteral("COMMIT"));
    } catch (...) {
        // Errors from ROLLBACK are swallowed so that the rethrow below passes on the first
        // failure, not the rollback's.
        try {
            to.run(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

// The steps must run in this order: the tables' defaults and index keys call zeb functions from
// the runtime, and the indexes need the tables and are cheaper to build once the rows are in.
void buildFrom(embedded::EmbeddedConnection &from, PgSession &to, const QString &serverDir, const std::function<void(const QString &, long long)> &progress)
{
    // Runs first because defaults and index expressions refer to zeb.tsql_getdate and
    // zeb.tsql_key.
    installRuntime(to, serverDir);
    QStringList indexes;
    for (const QString &sql : schemaStatements(serverDir)) {
        // Index statements are told apart by their leading text. Both createTableStatements and
        // createIndexStatement start theirs with "CREATE UNIQUE INDEX" or "CREATE INDEX".
        // Everything else runs now, before copyTables opens its transaction, so a failed copy
        // rolls back only the rows.
        if (sql.startsWith(QLatin1String("CREATE UNIQUE INDEX")) || sql.startsWith(QLatin1String("CREATE INDEX"))) indexes << sql;
        else to.run(sql);
    }
    copyTables(from, to, progress);
    // A unique index built here fails if the copied rows hold duplicate keys, for example texts
    // differing only in case or trailing blanks.
    for (const QString &sql : indexes) to.run(sql);
    // ANALYZE gathers statistics once every row and index is present.
    to.run(QStringLiteral("ANALYZE"));
}

} // namespace db::pg
