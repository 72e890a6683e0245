// The embedded store's file as a whole: its checks, its copies, and who may have it open.
#include "db/DbError.h"
#include "db/embedded/Engine.h"
#include "db/pg/PgSession.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace db::embedded {

QString networkShareKind(long filesystemType)
{
    // The kinds of network share whose locks the store's write-ahead log cannot rely on.
    switch (static_cast<unsigned long>(filesystemType) & 0xffffffffUL) {
    case 0x6969UL: return QStringLiteral("NFS");
    case 0x517BUL: return QStringLiteral("SMB");
    case 0xFF534D42UL: return QStringLiteral("CIFS");
    case 0xFE534D42UL: return QStringLiteral("SMB2");
    default: return QString();
    }
}

namespace {

long statfsType(const QString &folder)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0) return 0;
    return static_cast<long>(fs.f_type);
}

std::function<long(const QString &)> &filesystemProbe()
{
    static std::function<long(const QString &)> probe = statfsType;
    return probe;
}

} // namespace

void Engine::setFilesystemProbe(std::function<long(const QString &)> probe)
{
    filesystemProbe() = probe ? std::move(probe) : std::function<long(const QString &)>(statfsType);
}

void Engine::refuseNetworkShare(const QString &path)
{
    const QString kind = networkShareKind(filesystemProbe()(QFileInfo(path).absolutePath()));
    if (kind.isEmpty()) return;
    throw DbError(4060, QStringLiteral("Cannot open database \"%1\": the file is on a network share (%2). A database file is one workstation's: "
                                       "on a share, two workstations' saves can corrupt it. An office of several workstations shares one "
                                       "PostgreSQL server (see \"A shared PostgreSQL server\" in the README); or copy the file to this "
                                       "workstation's own disk.")
                            .arg(path, kind));
}

void Engine::holdInUse()
{
    // Every connection to the file holds a shared lock on it for as long as it is open; restore
    // and upgrade need it alone (requireSoleUse). The lock is the open file's own (flock), apart
    // from the store's byte locks, and goes with the connection, whatever ends it.
    m_useLock = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    if (m_useLock < 0) return; // nothing to hold it with: the store's own locks still apply
    if (::flock(m_useLock, LOCK_SH | LOCK_NB) == 0) return;
    const int error = errno;
    ::close(m_useLock);
    m_useLock = -1;
    if (error == EWOULDBLOCK)
        throw DbError(3101,
                      QStringLiteral("Cannot open database \"%1\": it is being restored or upgraded. Try again when that is done.").arg(m_path));
}

void Engine::releaseInUse()
{
    if (m_useLock >= 0) ::close(m_useLock);
    m_useLock = -1;
}

void Engine::requireSoleUse()
{
    if (m_pg) {
        // A server's database is in use while another workstation has a session on it.
        const auto r =
            m_pg->exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid() "
                                      "AND application_name = 'zebonne'"));
        if (!r.rows.empty() && r.rows[0][0] && r.rows[0][0]->toLongLong() == 0) return;
        throw DbError(3101, QStringLiteral("Exclusive access could not be obtained because the database is in use: close Zebonne on every "
                                           "workstation that has it open (and any console on it), then try again."));
    }
    if (m_useLock < 0) throw DbError(3101, QStringLiteral("Exclusive access could not be obtained: the database file cannot be locked."));
    if (::flock(m_useLock, LOCK_EX | LOCK_NB) == 0) return;
    // Back to sharing it, as before the attempt.
    ::flock(m_useLock, LOCK_SH | LOCK_NB);
    throw DbError(3101, QStringLiteral("Exclusive access could not be obtained because the database is in use: close Zebonne on every "
                                       "workstation that has it open (and any console on it), then try again."));
}

namespace {

// The lines a check pragma gives other than "ok", or the store's error when it cannot run.
QStringList checkLines(sqlite3 *db, const std::string &sql, int most)
{
    QStringList lines;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char *p = sqlite3_column_text(st, 0);
            const QString line = QString::fromUtf8(p ? reinterpret_cast<const char *>(p) : "");
            if (line != QLatin1String("ok") && lines.size() < most) lines << line;
        }
    }
    if (rc != SQLITE_DONE) lines << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return lines;
}

} // namespace

QStringList Engine::openingProblems(int most)
{
    if (m_pg) return {};
    // The schema is read whole, and the pages of the tables a log-on reads are checked; the
    // rest of the file, which grows with the hospital, is for zebonne-admin check and backup.
    QStringList problems;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_schema", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
    if (rc != SQLITE_DONE) problems << QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(st);
    // The store's own tables (the procedures, ...), then the hospital's that a log-on reads.
    std::vector<std::string> tables;
    if (problems.isEmpty()) {
        rc = sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE '%.%' AND name NOT LIKE 'sqlite_%'", -1,
                                &st, nullptr);
        while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    for (const char *table : {"BUILD_FILE.tbCoEmployee", "PATIENT_DATA.tbHospitalInfo", "BUILD_FILE.tbCoLogonAudit", "BILLING.tbBilling_UserLogin"}) {
        const QString name = QString::fromLatin1(table);
        if (m_catalog.table(name.section(QLatin1Char('.'), 0, 0), name.section(QLatin1Char('.'), 1))) tables.emplace_back(table);
    }
    for (const std::string &table : tables) {
        if (problems.size() >= most) break;
        problems << checkLines(m_db, "PRAGMA quick_check(\"" + table + "\")", most - int(problems.size()));
    }
    return problems;
}

namespace {

// Whether a text is well-formed UTF-8 (what the store writes; a damaged page may not be).
void utf8Ok(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const auto *p = static_cast<const unsigned char *>(sqlite3_value_blob(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    bool ok = true;
    for (int i = 0; ok && i < n;) {
        const unsigned char c = p[i];
        const int more = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        ok = more >= 0 && i + more < n;
        for (int k = 1; ok && k <= more; ++k) ok = (p[i + k] & 0xC0) == 0x80;
        i += 1 + more;
    }
    sqlite3_result_int(ctx, ok ? 1 : 0);
}

// What a column's stored values must look like, as a condition of the store's SQL. A date is
// the store's form of a day that exists (through the day number: date() alone takes 02-30).
std::string storedForm(const SqlType &t, const std::string &c)
{
    if (t.isInteger()) return "typeof(" + c + ") IN ('integer', 'null')";
    if (t.isNumeric()) return "(typeof(" + c + ") IN ('integer', 'real', 'null') OR " + c + " = '')";
    if (t.isDate())
        return "(" + c + " IS NULL OR (typeof(" + c + ") = 'text' AND " + c
               + " GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]' AND date(julianday(substr(" + c
               + ", 1, 10))) = substr(" + c + ", 1, 10)))";
    if (t.isText()) return "(" + c + " IS NULL OR (typeof(" + c + ") = 'text' AND zeb_utf8_ok(" + c + ")))";
    return "1";
}

} // namespace

QStringList Engine::valueProblems(int most)
{
    if (m_pg) return {};
    QStringList problems;
    sqlite3_create_function(m_db, "zeb_utf8_ok", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, utf8Ok, nullptr, nullptr);
    for (const TableInfo *t : m_catalog.tables()) {
        if (problems.size() >= most) break;
        std::string where;
        for (const ColumnInfo &col : t->columns) {
            const std::string form = storedForm(col.type, col.sqlName);
            if (form == "1") continue;
            where += (where.empty() ? "NOT (" : " AND ") + form;
        }
        if (where.empty()) continue;
        where += ")";
        // The rows that hold a damaged value; then which of their values it is.
        std::string sql = "SELECT rowid";
        for (const ColumnInfo &col : t->columns) sql += ", " + storedForm(col.type, col.sqlName) + ", quote(" + col.sqlName + ")";
        sql += " FROM " + t->sqlName + " WHERE " + where + " LIMIT " + std::to_string(most);
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            problems << QStringLiteral("%1..%2 cannot be read: %3").arg(t->db, t->name, QString::fromUtf8(sqlite3_errmsg(m_db)));
            sqlite3_finalize(st);
            continue;
        }
        while ((rc = sqlite3_step(st)) == SQLITE_ROW && problems.size() < most) {
            for (std::size_t k = 0; k < t->columns.size(); ++k) {
                if (sqlite3_column_int(st, int(1 + 2 * k)) != 0) continue;
                const unsigned char *v = sqlite3_column_text(st, int(2 + 2 * k));
                problems << QStringLiteral("damaged value in %1..%2.%3 (row %4): %5 is not a %6")
                                .arg(t->db, t->name, t->columns[k].name)
                                .arg(sqlite3_column_int64(st, 0))
                                .arg(QString::fromUtf8(v ? reinterpret_cast<const char *>(v) : "").left(60), t->columns[k].type.name());
                if (problems.size() >= most) break;
            }
        }
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            problems << QStringLiteral("%1..%2 cannot be read: %3").arg(t->db, t->name, QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_finalize(st);
    }
    sqlite3_create_function(m_db, "zeb_utf8_ok", 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
    return problems;
}

QStringList Engine::integrityProblems(bool quick, int most)
{
    if (m_pg) throw DbError(50000, QStringLiteral("A PostgreSQL server checks its own files; this check is for the embedded store."));
    QStringList problems;
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QByteArray(quick ? "PRAGMA quick_check(" : "PRAGMA integrity_check(") + QByteArray::number(most) + ")";
    int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const QString line = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            if (line != QLatin1String("ok")) problems << line;
        }
    }
    if (rc != SQLITE_DONE) problems << QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(st);
    // A page can be damaged and still link up: the full check reads every value as its type.
    if (!quick && problems.isEmpty()) problems = valueProblems(most);
    return problems;
}

namespace {
// Copies one store into another with the store's online backup: pages are copied in steps, and
// a step that meets a writer's lock waits and goes on, so the copy is of one moment.
void copyStore(sqlite3 *from, sqlite3 *to)
{
    sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) throw DbError(3013, QStringLiteral("The copy cannot start: %1").arg(QString::fromUtf8(sqlite3_errmsg(to))));
    int rc;
    do {
        rc = sqlite3_backup_step(b, 256);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) throw DbError(3013, QStringLiteral("The copy failed: %1").arg(QString::fromUtf8(sqlite3_errstr(rc))));
}
} // namespace

void Engine::backupTo(const QString &file)
{
    if (m_pg) throw DbError(3013, QStringLiteral("A PostgreSQL server's databases are copied with its own tools (pg_dump), not here."));
    sqlite3 *to = nullptr;
    const QByteArray p = file.toUtf8();
    if (sqlite3_open_v2(p.constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString msg = to ? QString::fromUtf8(sqlite3_errmsg(to)) : QStringLiteral("out of memory");
        sqlite3_close_v2(to);
        throw DbError(3013, QStringLiteral("Cannot write \"%1\": %2").arg(file, msg));
    }
    // A copy holds what the store holds: its owner's alone.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        copyStore(m_db, to);
    } catch (...) {
        sqlite3_close_v2(to);
        throw;
    }
    sqlite3_close_v2(to);
}

void Engine::restoreFrom(const QString &file)
{
    if (m_pg) throw DbError(3013, QStringLiteral("A PostgreSQL server's databases are restored with its own tools (pg_restore), not here."));
    sqlite3 *from = nullptr;
    const QByteArray p = file.toUtf8();
    if (sqlite3_open_v2(p.constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString msg = from ? QString::fromUtf8(sqlite3_errmsg(from)) : QStringLiteral("out of memory");
        sqlite3_close_v2(from);
        throw DbError(3013, QStringLiteral("Cannot read \"%1\": %2").arg(file, msg));
    }
    try {
        copyStore(from, m_db);
    } catch (...) {
        sqlite3_close_v2(from);
        throw;
    }
    sqlite3_close_v2(from);
    m_plans.clear();
    m_lru.clear();
    forgetProcedures();
    m_catalog.load(m_db);
}

} // namespace db::embedded
