#pragma once
// The embedded server: one store file holding the hospital's five databases, running the
// command texts the client sends.
#include "db/Recordset.h"
#include "db/embedded/Catalog.h"
#include "db/embedded/Compiler.h"
#include "db/embedded/Functions.h"
#include <QDateTime>
#include <QHash>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace db::pg {
class PgSession;
}

namespace db::embedded {

struct Plan;
struct Procedure;
struct Frame;
struct PgFunction;

// The kind of network share a filesystem type (statfs's f_type) is ("NFS", "SMB", "CIFS",
// "SMB2"), or empty for a workstation's own disk.
QString networkShareKind(long filesystemType);

class Engine {
public:
    enum class Open { CreateIfMissing, MustExist };
    explicit Engine(const QString &path, Open mode = Open::MustExist);
    // The same databases on a PostgreSQL server (made by zebonne-admin init): the commands are
    // compiled to PostgreSQL's SQL and run on the session.
    Engine(std::unique_ptr<db::pg::PgSession> session, Open mode);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    struct Outcome {
        std::vector<db::Recordset> results;
        long rowsAffected = 0;
    };
    // Runs a command text; with firstOnly, result sets after the first are not kept.
    Outcome run(const QString &text, bool firstOnly = true);

    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const { return m_session.trancount; }

    QString defaultDatabase() const { return m_defaultDb; }
    void setDefaultDatabase(const QString &db);
    QString path() const { return m_path; }

    // The most times one WHILE loop may run before it is stopped as runaway.
    static void setLoopLimit(long iterations);

    // The server's clock, GETDATE(); the system clock unless a test fixes it.
    void setClock(std::function<QDateTime()> clock);
    void setBusyTimeout(int milliseconds);

    const Catalog &catalog() const { return m_catalog; }
    // Reads the tables again (after they were made or changed by other means than a command).
    void reloadCatalog();
    sqlite3 *handle() const { return m_db; } // null on PostgreSQL
    db::pg::PgSession *postgres() const { return m_pg.get(); }

    // The store's own integrity check (quick: the faster one, without matching indexes to
    // tables; the full one also reads every value as its column's type); its first problems,
    // none when the store is sound.
    QStringList integrityProblems(bool quick, int most = 20);
    // What opening for work checks without reading the whole file: the header and the schema,
    // and the pages of the tables a log-on reads (the full checks are zebonne-admin's).
    QStringList openingProblems(int most = 3);
    // Values that no longer read as their column's type: a damaged page whose links still hold.
    QStringList valueProblems(int most = 20);
    // Restore and upgrade: throws DbError 3101 while any other connection, of this program or
    // another, has the file open; from then on nobody else can open it until this one closes.
    void requireSoleUse();
    // Tests: how the kind of filesystem under a folder is read (statfs's f_type); null resets.
    static void setFilesystemProbe(std::function<long(const QString &)> probe);
    // A consistent copy of the store, taken while other workstations go on working.
    void backupTo(const QString &file);
    // Replaces the store's contents with those of another store file.
    void restoreFrom(const QString &file);

    // Command texts whose plans are kept (at most a fixed number, most recent first).
    std::size_t cachedPlans() const;
    // How many times a statement was compiled (for the store's SQL) since the engine opened.
    std::uint64_t compilations() const { return m_compilations; }

    // Stored procedures kept in the store.
    QStringList procedureNames() const;                            // "DB.name"
    void compileProcedure(const QString &db, const QString &name); // parse and bind every statement; throws
    void compileAllProcedures(QStringList *failures);              // "DB.name: error" for each one that does not bind

private:
    friend struct Runner;
    std::shared_ptr<Plan> plan(const QString &text, const struct LiteralScan &scan);
    std::shared_ptr<Procedure> procedure(const QString &db, const QString &name);
    // Whether running the plan may change the store: its own statements, or a procedure it
    // calls, at any depth. Procedures keep the answer (memo); a batch's plan asks each time.
    bool writes(Plan &p, const QString &db, bool memo);
    // Whether the plan changes the store by at most one statement that is the last thing it
    // does (procedures keep the answer): a failure then leaves nothing of the command behind.
    bool lastStepWrites(Plan &p, const QString &db);
    int stepShape(const Stmt &s, Plan &p, const QString &db);
    void exec(const char *sql);
    bool storeInTransaction() const;
    // PostgreSQL: the procedure's function, worked out once (null or unusable: the procedure is
    // run statement by statement here), and the same made sure of on the server.
    PgFunction *pgFunctionOf(Procedure &proc);
    PgFunction *pgReady(Procedure &proc);
    bool pgInstall(PgFunction &fn);
    // PostgreSQL: whether a procedure is better run here than as its function: it changes
    // nothing and needs the server for one statement at most, its other statements being
    // values worked out here. The statement is then sent as it stands, prepared once, and its
    // rows come back in their own columns: the function would cost more than it saves.
    bool pgRunsHere(Procedure &proc);
    int pgTrips(const Stmt &s, Plan &p, const QString &db); // round trips a statement needs at most (2: more than one)
    int pgTrips(Procedure &proc);
    // Whether the plan is one statement the store runs all or nothing by itself.
    bool atomicAlone(Plan &p, const QString &db);
    void setUp();
    void control(const char *sql); // BEGIN, COMMIT, savepoints: prepared once, kept
    void ensureSystemTables(bool create);
    static void refuseNetworkShare(const QString &path);
    void holdInUse();
    void releaseInUse();
    void schemaRolledBack();

    QString m_path;
    sqlite3 *m_db = nullptr;
    int m_useLock = -1; // a descriptor of the file holding the shared "in use" lock
    std::unique_ptr<db::pg::PgSession> m_pg;
    std::uint64_t m_pgStatements = 0; // names of statements prepared on the PostgreSQL session
    // PostgreSQL, inside a transaction: a command that is one statement sends its savepoint,
    // itself and the savepoint's release in one round trip (Sent). A statement the server has
    // not prepared yet takes the savepoint before it is prepared, and releases it after (Taken).
    // A change that runs alone (outside a transaction) takes the writers' turn with it (Turn).
    enum class PgAround { Off, Pending, Taken, Sent, Turn };
    PgAround m_pgAround = PgAround::Off;
    std::shared_ptr<std::vector<std::string>> m_pgRetired; // prepared there, no longer wanted
    int m_busyTimeout = 10000; // milliseconds a writer waits for another workstation's save
    Catalog m_catalog;
    SessionState m_session;
    QString m_defaultDb = QStringLiteral("ZEB");
    bool m_tranIsSavepoint = false;
    bool m_schemaDirty = false; // tables or procedures changed since the last commit
    // Parsed and prepared command texts, most recent first.
    std::list<std::pair<QString, std::shared_ptr<Plan>>> m_lru;
    std::unordered_map<QString, std::list<std::pair<QString, std::shared_ptr<Plan>>>::iterator> m_plans;
    QHash<QString, std::shared_ptr<Procedure>> m_procs;
    std::unordered_map<const char *, sqlite3_stmt *> m_control;
    std::uint64_t m_compilations = 0;
    std::uint64_t m_procGeneration = 1; // grows whenever the kept procedures are forgotten
    void forgetProcedures();
    QString m_shapeDb, m_shapePrefix; // the start of every shape key: the default database
};

} // namespace db::embedded
