#pragma once
// A session with a PostgreSQL server through libpq: SQL with parameters in, rows out as text,
// and the server's errors as the numbers the client knows from the hospital's server.
#include "db/DbError.h"
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db::pg {

// A parameter or a value of a row: text as PostgreSQL writes it, or NULL.
using PgText = std::optional<QString>;

struct PgResult {
    std::vector<QString> columns;
    std::vector<unsigned> types; // each column's type (PostgreSQL's oid)
    std::vector<std::vector<PgText>> rows;
    long affected = 0; // rows an INSERT, UPDATE or DELETE changed
};

// The rows of a prepared statement's run, read where libpq keeps them.
class PgRows {
public:
    explicit PgRows(pg_result *r = nullptr) : m_r(r) {}
    ~PgRows();
    PgRows(PgRows &&o) noexcept : m_r(o.m_r) { o.m_r = nullptr; }
    PgRows &operator=(PgRows &&o) noexcept;
    PgRows(const PgRows &) = delete;
    PgRows &operator=(const PgRows &) = delete;
    int rows() const;
    int columns() const;
    unsigned type(int c) const;
    bool isNull(int row, int c) const;
    const char *value(int row, int c) const;
    int length(int row, int c) const;
    long affected() const; // rows an INSERT, UPDATE or DELETE changed

private:
    pg_result *m_r = nullptr;
};

class PgSession {
public:
    // `address`: "postgresql://user@host[:port]/database" or libpq's "key=value" form. The
    // password, when the server asks for one and the user's ~/.pgpass has none, is given here;
    // it is handed to libpq and kept nowhere else. Throws DbError: 18456 when the log-in is
    // refused or a password is wanted, 4060 when the database does not exist, 10061 when the
    // server cannot be reached (given up after 10 seconds, unless the address or
    // PGCONNECT_TIMEOUT says otherwise).
    explicit PgSession(const QString &address, const QString &password = QString());
    ~PgSession();
    // Another session to the same server, database and user, logged in as this one was (with
    // the password libpq keeps for the open session, which nothing else keeps).
    std::unique_ptr<PgSession> another() const;
    PgSession(const PgSession &) = delete;
    PgSession &operator=(const PgSession &) = delete;

    // Runs one statement (parameters $1, $2, ...). Throws DbError with the server's number;
    // the SQLSTATE is the error's source.
    PgResult exec(const QString &sql, const std::vector<PgText> &params = {});
    // A statement kept on the server under `name`, its parameters of the given types (oids).
    void prepare(const std::string &name, const std::string &sql, const std::vector<unsigned> &types);
    // Runs a statement prepared before; a parameter is its text, or null for NULL.
    PgRows execPrepared(const std::string &name, const std::vector<const char *> &values, const std::vector<int> &lengths);
    // The same with a statement before and after it (a savepoint taken, then released; either
    // may be null), the three in one round trip and one transaction. A failure of any throws;
    // the ones after it did not run.
    PgRows execPreparedBetween(const char *before, const std::string &name, const std::vector<const char *> &values, const std::vector<int> &lengths,
                               const char *after);
    // Runs statements without parameters or results (a script, BEGIN, COMMIT).
    void run(const QString &sql);

    // COPY ... FROM STDIN: begin it, hand over its text in pieces, end it (the server then
    // checks and stores all of it, or none).
    void copyBegin(const QString &sql);
    void copyPut(const QByteArray &data);
    void copyEnd();

    // Whether a store's address names a PostgreSQL database ("postgresql://..." or libpq's
    // "host=... dbname=..." form) rather than an embedded store's file.
    static bool isAddress(const QString &address);

    // Whether the server wants a password that was not given (so the log-on can ask for it).
    static bool wantsPassword(const QString &address);

    // The address without a password written into it ("postgresql://clerk:secret@host/db",
    // "... password=secret"), rebuilt in the "key=value" form; the password comes back in
    // `password`. An address without one is returned as it is. What a log-on remembers and what
    // a connection shows of itself is this, never the password.
    static QString withoutPassword(const QString &address, QString *password = nullptr);
    // An address in the "key=value" form from its parts; empty parts are left out (libpq's
    // defaults then apply: the local socket, port 5432, the user's own name).
    static QString makeAddress(const QString &host, const QString &port, const QString &database, const QString &user);
    // What an address names, as libpq reads it ("host", "port", "dbname", "user", ...): only
    // the parts it gives; empty when it cannot be read.
    static QMap<QString, QString> addressParts(const QString &address);

    // Runs while a command waits for the server, every 20 ms (the window goes on painting).
    void setIdle(std::function<void()> idle) { m_idle = std::move(idle); }
    // The refusal of a text the server cannot hold whole (one with the character 0).
    static DbError nulRefused();

    // Whether a transaction is open on the session (failed or not); no round trip.
    bool inTransaction() const;

    QString user() const;
    QString database() const;
    // The server's notices (PRINT's messages, warnings) since the last exec() or run().
    const QStringList &notices() const { return m_notices; }
    // Statements sent to the server so far (each a round trip): what a command costs over a network.
    std::uint64_t roundTrips() const { return m_roundTrips; }

private:
    PgSession() = default;
    void connect(const char *const *keys, const char *const *values, bool expand, bool passwordGiven);
    [[noreturn]] void fail(pg_result *r);
    pg_result *nextResult();
    pg_result *lastResult();
    pg_conn *m_conn = nullptr;
    QStringList m_notices;
    std::uint64_t m_roundTrips = 0;
    std::function<void()> m_idle;
};

// The client's error for a PostgreSQL error: its SQLSTATE, primary message, and what it names.
DbError errorFromState(const QString &state, const QString &message, const QString &detail, const QString &table, const QString &column,
                       const QString &constraint);

} // namespace db::pg
