#pragma once
#include "db/Connection.h"
#include <QDateTime>
#include <functional>
#include <memory>

namespace db::embedded {

class Engine;

// A connection to the embedded server: the store file holding the hospital's databases.
class EmbeddedConnection : public Connection {
public:
    // create: make an empty store (the five databases, no tables) when the file does not exist.
    // A PostgreSQL address (db::pg::PgSession::isAddress) opens that server's database instead;
    // the password, when the server wants one, is handed on and kept nowhere (not even one
    // written into the address: connectionString() leaves it out).
    explicit EmbeddedConnection(const QString &path, bool create = false, const QString &password = QString());
    ~EmbeddedConnection() override;

    Recordset open(const QString &command) override;
    long execute(const QString &command) override;
    void beginTrans() override;
    void commitTrans() override;
    void rollbackTrans() override;
    int transactionDepth() const override;
    const std::vector<Error> &errors() const override { return m_errors; }
    QString defaultDatabase() const override;
    void setDefaultDatabase(const QString &database) override;
    QString connectionString() const override;
    bool isOpen() const override { return m_engine != nullptr; }
    void close() override;
    int textLength(const QString &table, const QString &column) override;

    // Another connection to the same store, for work that runs beside this one's (a long
    // update on a thread of its own). On a PostgreSQL server it logs in as this one did, with
    // the password given at log-on that nothing but the open session keeps.
    std::shared_ptr<EmbeddedConnection> another();

    // Every result set of a batch, for the console.
    std::vector<Recordset> openAll(const QString &command);
    void setClock(std::function<QDateTime()> clock);
    // How long a writer waits for another workstation's save before giving up (Msg 1222).
    void setBusyTimeout(int milliseconds);
    Engine &engine();

private:
    EmbeddedConnection(const QString &path, std::unique_ptr<Engine> engine);
    template <typename F>
    auto guarded(F &&f) -> decltype(f());

    QString m_path;
    std::unique_ptr<Engine> m_engine;
    std::vector<Error> m_errors;
    bool m_running = false;
};

} // namespace db::embedded
