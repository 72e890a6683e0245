// zebonne-admin: creates and checks Zebonne databases: an embedded store's file, or the
// databases on a PostgreSQL server.
#include "TerminalPassword.h"
#include "core/PasswordHash.h"
#include "core/Paths.h"
#include "db/DbError.h"
#include "db/Quote.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "db/embedded/Provision.h"
#include "db/pg/PgCopy.h"
#include "db/pg/PgSchema.h"
#include "db/pg/PgSession.h"
#include "generator/DemoCases.h"
#include "generator/HospitalGenerator.h"
#include "generator/Reference.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Goes to stderr with the server directory filled in, and each caller returns exit status 2 after
// it.
void usage()
{
    std::fprintf(stderr,
                 "usage: zebonne-admin init STORE [--demo | --patients N]\n"
                 "                                          create a database: schema, procedures, and the demo hospital\n"
                 "                                          or a generated one of N patients (for measuring at scale)\n"
                 "       zebonne-admin check STORE          verify the store's pages, the schema and that every procedure loads\n"
                 "       zebonne-admin upgrade STORE        bring a store made by an earlier version up to date: its new tables,\n"
                 "                                          indexes and procedures (its rows are not touched), then check it\n"
                 "       zebonne-admin script [--schema] [--procedures]\n"
                 "                                          write the tables and procedures as one T-SQL script (GO between batches)\n"
                 "       zebonne-admin backup FILE COPY     copy a store in use, consistently, to COPY (a new file)\n"
                 "       zebonne-admin restore COPY FILE    check COPY, then put it back as FILE\n"
                 "       zebonne-admin add-user STORE CODE --last NAME [--first NAME] [--licence NO] [--rights A] [--dept ZEB]\n"
                 "                                          add a user; the password is asked for (never on the command line)\n"
                 "       zebonne-admin set-password STORE CODE  set a user's password and lift a lock-out\n"
                 "STORE is a database file, or a PostgreSQL server's database: \"postgresql://user@host[:port]/database\"\n"
                 "or \"host=... dbname=... user=...\" (the server's password is asked for when ~/.pgpass or PGPASSWORD\n"
                 "has none; backup and restore work on files, the server has its own tools).\n"
                 "The definition files are read from %s (set ZEBONNE_SERVER_DIR to change).\n",
                 db::embedded::serverDirectory().toUtf8().constData());
}

// Returns 1 so that a caller can end with "return fail(...)". Usage errors use 2 instead.
int fail(const QString &msg)
{
    std::fprintf(stderr, "zebonne-admin: %s\n", msg.toUtf8().constData());
    return 1;
}

int setPassword(db::Connection &conn, const QString &code, const QString &password);

// Only the shape of the text decides. Anything that is not a server address is taken as a file
// path.
bool isServer(const QString &store)
{
    return db::pg::PgSession::isAddress(store);
}

// How a store is named in what the tool prints: never with a password written into its address.
QString shown(const QString &store)
{
    return isServer(store) ? db::pg::PgSession::withoutPassword(store) : store;
}

// A store named on the command line, opened with the server's password when it wants one.
std::unique_ptr<db::embedded::EmbeddedConnection> openStore(const QString &store, bool create = false)
{
    return std::make_unique<db::embedded::EmbeddedConnection>(store, create, tools::storePassword(store));
}

// What init puts in a new store: the tables and procedures, and with --demo or --patients the
// hospital (its row, the demo's log-ons, the patients). Returns the log-ons made, to be printed.
QStringList fill(db::embedded::EmbeddedConnection &conn, const QString &server, bool demo, long long patients)
{
    // The schema comes first, then the procedures, then the reference rows, because the reference
    // scripts and the generator write into the tables made here.
    db::embedded::createSchema(conn, server);
    db::embedded::loadProcedures(conn, server);
    // A hospital, demo or generated, opens as it is: its own row and the demo's log-ons.
    const QStringList logons = demo || patients > 0 ? generator::addReference(conn, server) : QStringList();
    // In the demo, 40% of the visits fall in the last 30 days, some fall today, and today is the
    // real date, so the lists look current. The generator classifies no one here; the classified
    // patients in the summary come from addDemoCases.
    if (demo) {
        generator::Options o;
        o.patients = 300;
        o.classify = false;
        o.recentPercent = 40;
        o.recentDays = 30;
        o.visitsToday = true;
        o.today = QDate::currentDate();
        const generator::Counts c = generator::generate(conn, o);
        // The demo cases are added after the generated patients, with the same today.
        const generator::DemoCounts d = generator::addDemoCases(conn, o.today);
        std::printf(
            "Demo hospital: %lld patients, %lld in-patient admissions, %lld out-patient and %lld emergency visits, %lld bill lines;\n"
            "%d classified (%d of them expired, %d with the discount computed), %d discharge notices (%d cleared), %d Medicare shares, %d special arrangements, %d sponsor charges, %d fund allocations\n",
            c.patients, c.inpatients, c.outpatients, c.er, c.billLines, d.classified, d.expired, d.discounted, d.notices, d.cleared, d.medicare,
            d.special, d.sponsored, d.allocated);
    }
    // A generated hospital keeps the generator's defaults apart from its size and today. main
    // never lets --demo and --patients come together, so only one of these two branches runs.
    if (patients > 0) {
        QElapsedTimer timer;
        timer.start();
        generator::Options o;
        // main keeps N between 1 and 50,000,000, which fits in an int.
        o.patients = int(patients);
        o.today = QDate::currentDate();
        const generator::Counts c =
            generator::generate(conn, o, [&](long long done) { std::fprintf(stderr, "\r%lld of %lld patients", done, patients); });
        std::fprintf(stderr, "\n");
        // elapsed() gives milliseconds, so 12345 ms prints as 12.3 s.
        std::printf("Generated %lld patients, %lld in-patient admissions, %lld out-patient and %lld emergency visits, "
                    "%lld bill lines in %.1f s\n",
                    c.patients, c.inpatients, c.outpatients, c.er, c.billLines, timer.elapsed() / 1000.0);
    }
    return logons;
}

void printLogOns(const QStringList &logons)
{
    // The list is empty for a store made without --demo or --patients, and then no heading is
    // printed.
    if (logons.isEmpty()) return;
    std::printf("Demo log-ons (demo only, never for real use):\n");
    for (const QString &l : logons) std::printf("  %s\n", l.toUtf8().constData());
}

int init(const QString &file, bool demo, long long patients)
{
    // An existing file is never opened here. So the clean-up after a failure only removes what
    // this run made.
    if (QFileInfo::exists(file)) return fail(QStringLiteral("%1 already exists; remove it first or choose another name").arg(file));
    const QString server = db::embedded::serverDirectory();
    // The definition files are checked before anything is created on disk.
    if (!QFileInfo::exists(server + QStringLiteral("/schema"))) return fail(QStringLiteral("no definition files at %1").arg(server));
    // A new account has no folder for its data yet (~/.local/share/zebonne): it is made.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return fail(QStringLiteral("cannot make the folder %1").arg(QFileInfo(file).absolutePath()));
    try {
        db::embedded::EmbeddedConnection conn(file, true);
        printLogOns(fill(conn, server, demo, patients));
    } catch (const db::DbError &e) {
        // Leaving the try block has already closed conn. The store's file and its -wal and -shm
        // companions are removed so that init can be run again under the same name.
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        return fail(e.description());
    }
    // 1048576 is the number of bytes in a MiB.
    std::printf("Created %s (%.1f MiB)\n", file.toUtf8().constData(), double(QFileInfo(file).size()) / 1048576.0);
    return 0;
}

// Tables of Zebonne's databases (their schemas) already on the server.
long long zebonneTables(db::pg::PgSession &session)
{
    // The schema names are the catalogue's database names in lower case. They are passed joined by
    // commas as one bound parameter, and string_to_array splits them on the server.
    QStringList schemas;
    for (const QString &db : db::embedded::Catalog::databases()) schemas << db.toLower();
    const db::pg::PgResult r = session.exec(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = ANY (string_to_array($1, ','))"),
                                            {schemas.join(QLatin1Char(','))});
    // A missing row or a NULL count both count as no tables.
    return r.rows.empty() || !r.rows[0][0] ? 0 : r.rows[0][0]->toLongLong();
}

// A database on a PostgreSQL server: the runtime, the tables and the procedures, and with
// --demo or --patients the hospital, made as for a file (in a temporary store) and copied to
// the server whole. A database that holds Zebonne's tables already is left as it is.
int initServer(const QString &address, bool demo, long long patients)
{
    const QString server = db::embedded::serverDirectory();
    if (!QFileInfo::exists(server + QStringLiteral("/schema"))) return fail(QStringLiteral("no definition files at %1").arg(server));
    try {
        // The password is asked for once. It serves the target session, the connection that loads
        // procedures and the clean-up session.
        const QString password = tools::storePassword(address);
        db::pg::PgSession target(address, password);
        const QString where = QStringLiteral("database \"%1\" on the PostgreSQL server").arg(target.database());
        // Any table found refuses the run, for example "(12 tables)". Nothing has been written at
        // this point.
        if (const long long tables = zebonneTables(target))
            return fail(QStringLiteral("%1 holds Zebonne's databases already (%2 tables); init never writes over them. "
                                       "Choose an empty database, or remove them with the server's own tools first.")
                            .arg(where)
                            .arg(tables));
        QStringList logons;
        long long procedures = 0;
        try {
            // The hospital is built in a temporary file store exactly as init builds one, then
            // copied table by table to the server by buildFrom.
            if (demo || patients > 0) {
                // The temporary folder and its contents go when this block ends. hospital is
                // declared after staging, so it is closed first.
                QTemporaryDir staging;
                if (!staging.isValid()) return fail(QStringLiteral("no room for the temporary store: %1").arg(staging.errorString()));
                db::embedded::EmbeddedConnection hospital(staging.filePath(QStringLiteral("hospital.zdb")), true);
                logons = fill(hospital, server, demo, patients);
                // Progress is shown only on a terminal, so a redirected stderr gets no "\r" lines.
                const bool terminal = isatty(STDERR_FILENO);
                db::pg::buildFrom(hospital, target, server, [terminal](const QString &table, long long rows) {
                    if (terminal) std::fprintf(stderr, "\r%-45s %12lld rows copied", table.toUtf8().constData(), rows);
                });
                // Seventy spaces between two "\r" wipe the last progress line.
                if (terminal) std::fprintf(stderr, "\r%-70s\r", "");
                // The procedures go through the server's own CREATE PROCEDURE, kept beside the tables.
                db::embedded::EmbeddedConnection conn(address, true, password);
                db::embedded::loadProcedures(conn, server);
                // The count is what the engine lists after loading, and it is printed in the
                // summary.
                procedures = conn.engine().procedureNames().size();
            } else {
                // Without a hospital, the tables and procedures are made directly on the server.
                db::embedded::EmbeddedConnection conn(address, true, password);
                db::embedded::createSchema(conn, server);
                db::embedded::loadProcedures(conn, server);
                procedures = conn.engine().procedureNames().size();
            }
        } catch (const db::DbError &) {
            // What was made before the failure goes again, so that init can simply be run again.
            try {
                // Every Zebonne schema is dropped with CASCADE, and IF EXISTS lets schemas not
                // made yet pass. An error during this clean-up is swallowed, so the error rethrown
                // below is the one reported.
                QStringList schemas;
                for (const QString &db : db::embedded::Catalog::databases()) schemas << db::pg::pgName(db);
                db::pg::PgSession(address, password).run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schemas.join(QStringLiteral(", "))));
            } catch (const db::DbError &) {
            }
            // The outer catch turns the rethrown error into exit status 1.
            throw;
        }
        printLogOns(logons);
        // The tables are counted again on the server, so the figure is what was made.
        std::printf("Created Zebonne's databases in %s: %lld tables, %lld procedures\n", where.toUtf8().constData(), zebonneTables(target),
                    procedures);
        return 0;
    } catch (const db::DbError &e) {
        return fail(e.description());
    }
}

// A whole-store pass (the page check, an index made again) reads every page once: through the
// page cache rather than the memory map, so the tool stays small beside a big store.
void readOnce(db::embedded::EmbeddedConnection &conn)
{
    // An mmap_size of 0 turns off memory-mapped reads for this connection only. Its result is not
    // checked.
    sqlite3_exec(conn.engine().handle(), "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
}

// For a file, the pages are checked first. The schema and procedures are checked only if the pages
// are sound, so a damaged file reports its page problems alone. Any problem gives exit status 1.
int check(const QString &store)
{
    try {
        const auto conn = openStore(store);
        QStringList problems;
        // A file's pages first: a damaged file is named before anything is read from it. A
        // PostgreSQL server looks after its own files.
        if (!conn->engine().postgres()) {
            readOnce(*conn);
            problems = conn->engine().integrityProblems(false);
        }
        // checkStore compares the store with the definition files in the server directory.
        if (problems.isEmpty()) problems = db::embedded::checkStore(*conn, db::embedded::serverDirectory());
        for (const QString &p : problems) std::printf("%s\n", p.toUtf8().constData());
        if (!problems.isEmpty()) {
            std::printf("%lld problem(s) found\n", static_cast<long long>(problems.size()));
            return 1;
        }
        // shown() keeps a password in a server address out of the output.
        std::printf("%s: schema and %lld procedures are in order\n", shown(store).toUtf8().constData(),
                    static_cast<long long>(conn->engine().procedureNames().size()));
        return 0;
    } catch (const db::DbError &e) {
        return fail(e.description());
    }
}

// The order is sole use, the page check for files, the upgrade, then a full check. Problems from
// either check are printed the same way and give exit status 1.
int upgrade(const QString &file)
{
    try {
        const auto store = openStore(file);
        db::embedded::EmbeddedConnection &conn = *store;
        // Nobody works on a store while its definitions change under them.
        conn.engine().requireSoleUse();
        QStringList problems;
        if (!conn.engine().postgres()) {
            readOnce(conn);
            problems = conn.engine().integrityProblems(false);
        }
        if (problems.isEmpty()) {
            // Each change is printed on its own line. An empty list means the store already
            // matched the definitions.
            const QStringList changed = db::embedded::upgradeStore(conn, db::embedded::serverDirectory());
            for (const QString &c : changed) std::printf("%s\n", c.toUtf8().constData());
            if (changed.isEmpty()) std::printf("%s: nothing to bring up to date\n", shown(file).toUtf8().constData());
            // The check runs only after an upgrade, so its result describes the upgraded store.
            problems = db::embedded::checkStore(conn, db::embedded::serverDirectory());
        }
        for (const QString &p : problems) std::printf("%s\n", p.toUtf8().constData());
        if (!problems.isEmpty()) {
            std::printf("%lld problem(s) found\n", static_cast<long long>(problems.size()));
            return 1;
        }
        return 0;
    } catch (const db::DbError &e) {
        return fail(e.description());
    }
}

// Only files are handled; main turns away server addresses before this is reached. A target that
// exists already is refused before anything is opened.
int backup(const QString &store, const QString &file)
{
    if (QFileInfo::exists(file)) return fail(QStringLiteral("%1 exists already; a backup never overwrites a file.").arg(file));
    try {
        db::embedded::EmbeddedConnection conn(store);
        conn.engine().backupTo(file);
        db::embedded::EmbeddedConnection copy(file);
        // The copy is opened as a store in its own right and its pages are checked. Only the first
        // problem is named.
        const QStringList problems = copy.engine().integrityProblems(true);
        if (!problems.isEmpty()) return fail(QStringLiteral("the copy %1 is not sound: %2").arg(file, problems.first()));
    } catch (const db::DbError &e) {
        // A copy left half-made by an error is removed, and both connections are already closed
        // here.
        QFile::remove(file);
        return fail(e.description());
    }
    std::printf("Backed up %s to %s (%.1f MiB)\n", store.toUtf8().constData(), file.toUtf8().constData(), double(QFileInfo(file).size()) / 1048576.0);
    return 0;
}

// source lives in its own block, so the backup is closed again before the target is opened and
// replaced.
int restore(const QString &file, const QString &store)
{
    try {
        {
            // The backup is checked whole before it replaces anything.
            db::embedded::EmbeddedConnection source(file);
            QStringList problems = source.engine().integrityProblems(false);
            // As in check, the schema is compared only when the pages are sound.
            if (problems.isEmpty()) problems = db::embedded::checkStore(source, db::embedded::serverDirectory());
            if (!problems.isEmpty()) return fail(QStringLiteral("%1 cannot be restored: %2").arg(file, problems.first()));
        }
        // true lets a restore put back a store whose file no longer exists.
        db::embedded::EmbeddedConnection conn(store, true);
        // A workstation still working on the store would go on writing over what is put back.
        conn.engine().requireSoleUse();
        conn.engine().restoreFrom(file);
    } catch (const db::DbError &e) {
        return fail(e.description());
    }
    std::printf("Restored %s from %s\n", store.toUtf8().constData(), file.toUtf8().constData());
    return 0;
}

// The password is asked for twice only on a terminal. Piped input is read once, so a script can
// supply it. A mismatch returns an empty string, which callers treat like an empty entry.
QString askNewPassword()
{
    const QString a = tools::readPassword("New password: ");
    if (isatty(STDIN_FILENO)) {
        const QString b = tools::readPassword("Again: ");
        if (a != b) return QString();
    }
    return a;
}

int setPassword(db::Connection &conn, const QString &code, const QString &password)
{
    // Nothing is written for a short password. The limit of 6 matches the one for the demo users.
    if (password.size() < 6) return fail(QStringLiteral("the password must have at least 6 characters (nothing was changed)"));
    const QString hash = core::hashPassword(password);
    if (hash.isEmpty()) return fail(QStringLiteral("the password could not be hashed"));
    // Clearing FailedAttempts and LockedUntil lifts a lock-out along with the new password. n is
    // the number of rows changed.
    const long n = conn.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoEmployee SET PasswordHash = %1, FailedAttempts = 0, "
                                               "LockedUntil = NULL, PasswordChanged = GETDATE() WHERE EmployeeID = %2")
                                    .arg(db::quoted(hash), db::quoted(code)));
    // Any count other than one is reported as a missing user.
    if (n != 1) return fail(QStringLiteral("there is no user %1").arg(code));
    return 0;
}

// args holds the code, then flag and value pairs. Each flag needs a non-empty value after it, so
// "C1 --last" alone shows the usage and returns 2.
int addUser(const QString &file, const QStringList &args)
{
    const QString code = args.value(0);
    QString last, first, licence, rights, dept = QStringLiteral("ZEB");
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const QString v = args.value(i + 1);
        if (v.isEmpty()) {
            usage();
            return 2;
        }
        if (a == QLatin1String("--last")) last = v;
        else if (a == QLatin1String("--first")) first = v;
        else if (a == QLatin1String("--licence")) licence = v;
        else if (a == QLatin1String("--rights")) rights = v;
        else if (a == QLatin1String("--dept")) dept = v;
        else {
            usage();
            return 2;
        }
        // This skips the value the flag has just used.
        ++i;
    }
    if (code.isEmpty() || last.isEmpty()) {
        usage();
        return 2;
    }
    try {
        const auto store = openStore(file);
        db::embedded::EmbeddedConnection &conn = *store;
        // With no --first, the name is the last name alone, for example "LAST" rather than "LAST,
        // FIRST".
        const QString name = first.isEmpty() ? last : last + QStringLiteral(", ") + first;
        // The row goes in without a password hash, before the password is asked for. A licence
        // that is not given is stored as NULL, while first name and rights are stored as empty
        // strings.
        conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, FirstName, EmployeeName, DeptCode, "
                                    "LisenceNumber, Rights) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                         .arg(db::quoted(code), db::quoted(last), db::quoted(first), db::quoted(name), db::quoted(dept),
                              licence.isEmpty() ? QStringLiteral("NULL") : db::quoted(licence), db::quoted(rights)));
        const QString pw = askNewPassword();
        if (pw.isEmpty()) {
            // The row is deleted again, so a failed add leaves no user without a password.
            conn.execute(QStringLiteral("DELETE BUILD_FILE..tbCoEmployee WHERE EmployeeID = %1").arg(db::quoted(code)));
            return fail(QStringLiteral("the passwords did not match or were empty; the user was not added"));
        }
        const int rc = setPassword(conn, code, pw);
        if (rc != 0) {
            // The same undo runs when setPassword refuses the password, and its exit status is
            // passed on.
            conn.execute(QStringLiteral("DELETE BUILD_FILE..tbCoEmployee WHERE EmployeeID = %1").arg(db::quoted(code)));
            return rc;
        }
        std::printf("Added %s (%s)\n", code.toUtf8().constData(), name.toUtf8().constData());
        return 0;
    } catch (const db::DbError &e) {
        return fail(e.description());
    }
}

int changePassword(const QString &file, const QString &code)
{
    try {
        const auto store = openStore(file);
        db::embedded::EmbeddedConnection &conn = *store;
        // The user is looked up before the prompt, so no one types a password for a code that does
        // not exist.
        if (conn.open(QStringLiteral("SELECT EmployeeID FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = %1").arg(db::quoted(code))).recordCount()
            == 0)
            return fail(QStringLiteral("there is no user %1").arg(code));
        const QString pw = askNewPassword();
        if (pw.isEmpty()) return fail(QStringLiteral("the passwords did not match or were empty; nothing was changed"));
        const int rc = setPassword(conn, code, pw);
        if (rc == 0) std::printf("Password of %s set\n", code.toUtf8().constData());
        return rc;
    } catch (const db::DbError &e) {
        return fail(e.description());
    }
}

} // namespace

// Dispatches on the first argument. Exit status 2 means a usage error, 1 a failure reported by
// fail, and 0 success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    core::setApplicationIdentity();
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == QLatin1String("init")) {
        bool demo = false;
        long long patients = 0;
        for (int i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--demo")) demo = true;
            else if (args[i] == QLatin1String("--patients") && i + 1 < args.size()) {
                bool ok = false;
                patients = args[++i].toLongLong(&ok);
                // Text that is not a number, such as "abc", sets ok to false. A value outside 1 to
                // 50,000,000 is refused the same way.
                if (!ok || patients < 1 || patients > 50000000) {
                    usage();
                    return 2;
                }
            } else {
                usage();
                return 2;
            }
        }
        // A demo and a generated hospital cannot both be made in one store.
        if (demo && patients > 0) {
            usage();
            return 2;
        }
        // The form of the store argument alone picks between server and file.
        return isServer(args[1]) ? initServer(args[1], demo, patients) : init(args[1], demo, patients);
    }
    if (args.size() == 2 && args[0] == QLatin1String("check")) return check(args[1]);
    // What a database file needs from this tool, a PostgreSQL server does with its own.
    if (args.size() == 3 && args[0] == QLatin1String("backup") && (isServer(args[1]) || isServer(args[2])))
        return fail(QStringLiteral("a PostgreSQL server's databases are copied with its own tools (pg_dump), not with backup."));
    // These tests come before the backup and restore dispatch below, so a server address never
    // reaches the file-based handlers.
    if (args.size() == 3 && args[0] == QLatin1String("restore") && (isServer(args[1]) || isServer(args[2])))
        return fail(QStringLiteral("a PostgreSQL server's databases are restored with its own tools (pg_restore), not with restore."));
    if (args.size() == 2 && args[0] == QLatin1String("upgrade")) return upgrade(args[1]);
    // Any word after "script" other than the two flags shows the usage.
    if (!args.isEmpty() && args[0] == QLatin1String("script")) {
        // Both parts when neither is named.
        bool schema = args.contains(QStringLiteral("--schema")), procedures = args.contains(QStringLiteral("--procedures"));
        for (const QString &a : args.mid(1))
            if (a != QLatin1String("--schema") && a != QLatin1String("--procedures")) {
                usage();
                return 2;
            }
        if (!schema && !procedures) schema = procedures = true;
        try {
            // The script is written raw to stdout as UTF-8, so it can be redirected into a file.
            const QByteArray text = db::embedded::definitionScript(db::embedded::serverDirectory(), schema, procedures).toUtf8();
            std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
        } catch (const db::DbError &e) {
            return fail(e.description());
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("backup")) return backup(args[1], args[2]);
    if (args.size() == 3 && args[0] == QLatin1String("restore")) return restore(args[1], args[2]);
    // Everything after the store goes to addUser, which checks the code and flags itself.
    if (args.size() >= 3 && args[0] == QLatin1String("add-user")) return addUser(args[1], args.mid(2));
    if (args.size() == 3 && args[0] == QLatin1String("set-password")) return changePassword(args[1], args[2]);
    // Anything not matched above, including a known command with the wrong number of arguments,
    // ends here.
    usage();
    return 2;
}
