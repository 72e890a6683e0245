#include "db/embedded/Catalog.h"
#include "db/DbError.h"
#include "db/pg/PgSession.h"
#include <sqlite3.h>

namespace db::embedded {

const QStringList &Catalog::databases()
{
    // The fixed set of database names, in upper case; isDatabase upper-cases its argument first,
    // so a lower-case spelling matches too.
    static const QStringList dbs = {QStringLiteral("ZEB"), QStringLiteral("PATIENT_DATA"), QStringLiteral("BILLING"), QStringLiteral("BUILD_FILE"),
                                    QStringLiteral("RADIOLOGY")};
    return dbs;
}

bool Catalog::isDatabase(const QString &name)
{
    return databases().contains(name.toUpper());
}

namespace {
// Wraps the whole name in double quotes and doubles any quote inside it, so "Db.Orders" stays one
// identifier, dot included, as the store's tables are named.
std::string quoted(const QString &name)
{
    std::string out = "\"";
    for (char c : name.toStdString()) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}
} // namespace

static std::shared_ptr<TableInfo> readTable(sqlite3 *db, const QString &physical)
{
    // The part before the first dot is the database and the rest is the table name:
    // "billing.Orders" gives db "BILLING" and name "Orders".
    const int dot = physical.indexOf(QLatin1Char('.'));
    auto t = std::make_shared<TableInfo>();
    t->db = physical.left(dot).toUpper();
    t->name = physical.mid(dot + 1);
    t->physical = physical;
    t->sqlName = quoted(physical);
    const QByteArray sql = "PRAGMA table_info(\"" + physical.toUtf8().replace("\"", "\"\"") + "\")";
    sqlite3_stmt *st = nullptr;
    // A failed prepare raises the store's own message as a DbError.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) throw DbError(50000, QString::fromUtf8(sqlite3_errmsg(db)));
    int pkCount = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        const QString decl = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        c.type = SqlType::fromDeclared(decl);
        c.sqlName = quoted(c.name);
        c.notNull = sqlite3_column_int(st, 3) != 0;
        c.hasDefault = sqlite3_column_type(st, 4) != SQLITE_NULL;
        const bool pk = sqlite3_column_int(st, 5) != 0;
        if (pk) ++pkCount;
        // The store writes identity columns as its own row key, declared "INTEGER".
        c.identity = pk && decl.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        t->byName.insert(c.name.toLower(), int(t->columns.size()));
        t->columns.push_back(std::move(c));
    }
    sqlite3_finalize(st);
    // With a key of two or more columns no single column is the row key, so no column is an
    // identity.
    if (pkCount > 1)
        for (auto &c : t->columns) c.identity = false;
    // An identity column is the row key and cannot hold NULL.
    for (auto &c : t->columns)
        if (c.identity) c.notNull = true;
    return t;
}

void Catalog::load(sqlite3 *db)
{
    m_tables.clear();
    sqlite3_stmt *st = nullptr;
    // Only names with a dot can be tables of the databases; the loop below also drops those whose
    // prefix is not one of the known databases.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%.%'", -1, &st, nullptr);
    QStringList names;
    while (sqlite3_step(st) == SQLITE_ROW) names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString &n : names) {
        const QString dbName = n.left(n.indexOf(QLatin1Char('.')));
        if (!isDatabase(dbName)) continue;
        m_tables.insert(n.toUpper(), readTable(db, n));
    }
    // The version moves on even when nothing was found, so anything compiled against the old
    // catalogue can tell.
    ++m_version;
}

void Catalog::reload(sqlite3 *db, const QString &physical)
{
    sqlite3_stmt *st = nullptr;
    // COLLATE NOCASE finds the table whatever letter case the caller used; `actual` keeps the
    // stored spelling for readTable.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1, &st, nullptr);
    const QByteArray p = physical.toUtf8();
    sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    QString actual;
    if (sqlite3_step(st) == SQLITE_ROW) actual = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // No row means the table is gone, and its entry is dropped under the caller's name,
    // upper-cased like every key.
    if (actual.isEmpty()) m_tables.remove(physical.toUpper());
    else m_tables.insert(actual.toUpper(), readTable(db, actual));
    ++m_version;
}

void Catalog::load(db::pg::PgSession &pg)
{
    m_pg = true;
    m_tables.clear();
    QStringList schemas;
    // The IN list of the query below: each database name lower-cased and single-quoted, e.g.
    // 'billing', joined by commas.
    for (const QString &d : databases()) schemas << QLatin1Char('\'') + d.toLower() + QLatin1Char('\'');
    // One row per column, ordered by schema, table and column number; only ordinary tables that
    // carry a table comment are read.
    const db::pg::PgResult r = pg.exec(QStringLiteral(
        "SELECT n.nspname, obj_description(c.oid, 'pg_class'), col_description(c.oid, a.attnum), a.attnotnull, a.attidentity <> '', "
        "a.atthasdef, c.relname, a.attname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "WHERE c.relkind = 'r' AND n.nspname IN (%1) AND obj_description(c.oid, 'pg_class') IS NOT NULL ORDER BY n.nspname, c.relname, a.attnum")
                                               .arg(schemas.join(QLatin1Char(','))));
    std::shared_ptr<TableInfo> t;
    for (const auto &row : r.rows) {
        const QString db = row[0].value_or(QString()).toUpper(), name = row[1].value_or(QString());
        // Rows arrive grouped by table, so a new TableInfo starts whenever the database or the
        // table's name changes.
        if (!t || t->db != db || t->name != name) {
            t = std::make_shared<TableInfo>();
            t->db = db;
            t->name = name;
            t->physical = physicalName(db, name);
            t->sqlName = quoted(db.toLower()) + "." + quoted(row[6].value_or(QString()));
            m_tables.insert(t->physical.toUpper(), t);
        }
        // "HospNum varchar(20)": the name as created, then the server's type.
        const QString comment = row[2].value_or(QString());
        // A comment with no space, or none at all, leaves the column with its PostgreSQL name and
        // an unknown type.
        const int space = int(comment.indexOf(QLatin1Char(' ')));
        ColumnInfo c;
        c.name = space > 0 ? comment.left(space) : row[7].value_or(QString());
        c.type = SqlType::fromDeclared(space > 0 ? comment.mid(space + 1) : QString());
        c.sqlName = quoted(row[7].value_or(QString()));
        // PostgreSQL sends booleans as the texts "t" and "f".
        c.notNull = row[3] == QLatin1String("t");
        c.identity = row[4] == QLatin1String("t");
        // An identity column is filled by the store, so it counts as having a default.
        c.hasDefault = row[5] == QLatin1String("t") || c.identity;
        t->byName.insert(c.name.toLower(), int(t->columns.size()));
        t->columns.push_back(std::move(c));
    }
    ++m_version;
}

const TableInfo *Catalog::table(const QString &db, const QString &name) const
{
    // Both parts are upper-cased, so the lookup ignores letter case.
    auto it = m_tables.constFind(db.toUpper() + QLatin1Char('.') + name.toUpper());
    return it == m_tables.constEnd() ? nullptr : it->get();
}

std::vector<const TableInfo *> Catalog::tables() const
{
    std::vector<const TableInfo *> out;
    for (const auto &t : m_tables) out.push_back(t.get());
    return out;
}

} // namespace db::embedded
