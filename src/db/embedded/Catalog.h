#pragma once
// What the store holds: the five databases, their tables and columns with the server's types.
#include "db/embedded/SqlType.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace db::pg {
class PgSession;
}

namespace db::embedded {

struct ColumnInfo {
    QString name;
    SqlType type;
    bool notNull = false;
    bool identity = false;
    bool hasDefault = false;
    std::string sqlName; // as the store's SQL names it
};

struct TableInfo {
    QString db;       // upper case
    QString name;     // as created
    QString physical; // "DB.name", the store's table
    std::string sqlName; // as the store's SQL names it
    std::vector<ColumnInfo> columns;
    QHash<QString, int> byName; // lower-case name -> index
    int column(const QString &name) const { return byName.value(name.toLower(), -1); }
};

class Catalog {
public:
    static const QStringList &databases();
    static bool isDatabase(const QString &name);

    void load(sqlite3 *db);                            // everything
    void reload(sqlite3 *db, const QString &physical); // one table (after CREATE), or drop when gone
    // Everything, from a PostgreSQL store: its tables carry their names as created and their
    // columns the server's types as comments (db::pg::tableStatements writes them).
    void load(db::pg::PgSession &pg);
    // Whether the store is PostgreSQL: the compiler writes that store's SQL.
    bool postgres() const { return m_pg; }
    const TableInfo *table(const QString &db, const QString &name) const;
    std::vector<const TableInfo *> tables() const;
    std::uint64_t version() const { return m_version; }
    void bump() { ++m_version; }

    static QString physicalName(const QString &db, const QString &name) { return db.toUpper() + QLatin1Char('.') + name; }

private:
    QHash<QString, std::shared_ptr<TableInfo>> m_tables; // key: upper "DB.NAME"
    std::uint64_t m_version = 1;
    bool m_pg = false;
};

} // namespace db::embedded
