#pragma once
// The one seam between the screens and the hospital's database: command text in, results out.
#include "db/DbError.h"
#include "db/Recordset.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection {
public:
    virtual ~Connection() = default;

    // A query or procedure call; its first result set, fully fetched.
    virtual Recordset open(const QString &command) = 0;
    // A command whose results, if any, are discarded. Returns the rows affected by its last statement.
    virtual long execute(const QString &command) = 0;

    virtual void beginTrans() = 0;
    virtual void commitTrans() = 0;
    virtual void rollbackTrans() = 0;
    virtual int transactionDepth() const = 0;

    // Errors of the last command (empty after a command that succeeded).
    virtual const std::vector<Error> &errors() const = 0;

    virtual QString defaultDatabase() const = 0;
    virtual void setDefaultDatabase(const QString &database) = 0;
    virtual QString connectionString() const = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    // The number of characters a text column holds ("ZEB..tbZEBAssessment", "ZEBNum"), read
    // from the server's schema; 0 when the column is not text with a length, or not known.
    virtual int textLength(const QString &table, const QString &column) { return 0; }
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Opens a connection from its connection string:
//   "Provider=Embedded;Data Source=/path/hospital.zdb" (or just a file path) for the embedded server,
//   "DSN=name" or "Driver=...;Server=..." for the hospital's server over ODBC,
//   "postgresql://user@host[:port]/db" or "host=... dbname=... user=..." for a PostgreSQL server,
//   with `password` when that server wants one (given to the server, kept nowhere).
// Throws DbError when the connection cannot be opened.
ConnectionPtr openConnection(const QString &connectionString, const QString &password = QString());
// True for the hospital's server ("DSN=..." or a driver connection string), false for a file.
bool isServerConnectionString(const QString &connectionString);

// Keeps every command text sent through it; tests and diagnostics wrap the real connection in it.
// A test can also make a chosen command fail, to see that a screen recovers.
class RecordingConnection : public Connection {
public:
    explicit RecordingConnection(ConnectionPtr inner);

    const std::vector<QString> &commands() const { return m_commands; }
    void clearCommands() { m_commands.clear(); }
    // The next command for which `matches` is true fails with `error` instead of reaching the server.
    // `thenOnRollback`, when given, runs once the transaction it failed in has been rolled back
    // (what another workstation did meanwhile, say).
    void failWhen(std::function<bool(const QString &)> matches, Error error, std::function<void()> thenOnRollback = {});

    Recordset open(const QString &command) override;
    long execute(const QString &command) override;
    void beginTrans() override;
    void commitTrans() override;
    void rollbackTrans() override;
    int transactionDepth() const override { return m_inner->transactionDepth(); }
    const std::vector<Error> &errors() const override;
    QString defaultDatabase() const override { return m_inner->defaultDatabase(); }
    void setDefaultDatabase(const QString &d) override { m_inner->setDefaultDatabase(d); }
    QString connectionString() const override { return m_inner->connectionString(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    void close() override { m_inner->close(); }
    int textLength(const QString &table, const QString &column) override { return m_inner->textLength(table, column); }

    Connection &inner() { return *m_inner; }

private:
    void record(const QString &command);

    ConnectionPtr m_inner;
    std::vector<QString> m_commands;
    std::function<bool(const QString &)> m_failMatch;
    Error m_failError;
    std::function<void()> m_failThen, m_onRollback;
    std::vector<Error> m_injected;
    bool m_useInjected = false;
};

} // namespace db
