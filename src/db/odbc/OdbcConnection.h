#pragma once
// The hospital's own server over ODBC: every command text goes to the server unchanged (the
// client's texts are the server's language), and what comes back is read as the embedded store
// gives it: the first result set that has columns, money and decimals exact, dates as dates.
#include "db/Connection.h"

namespace db::odbc {

// The type a column of the server's type (SQL_DECIMAL, SQL_TYPE_TIMESTAMP, ...) and scale is
// read as: money and decimals of up to four places exact, as the client keeps amounts.
Type valueType(short sqlType, short scale);

// What the user reads when the server does not take the log-on, by the driver's SQLSTATE: a
// refused log-in or a server that cannot be reached, followed by the driver's reason `why`.
QString logOnFailureText(const QString &state, const QString &why);

// The connection string for the server `server` (a data source name, or a connection string
// already) with the server's log-in added. The log-in's values are braced as ODBC quotes them, so
// that a ';' or '=' in a password stays part of the password.
QString serverConnectionString(const QString &server, const QString &user, const QString &password);

// The command timeout of the workstation's settings ("odbc/commandTimeout", seconds; 30 when
// not set, 0 for none).
int commandTimeoutSetting();

class OdbcConnection : public Connection {
public:
    // "DSN=name" or a driver connection string ("Driver=...;Server=...;UID=...;PWD=...").
    // The string stays in memory only: it may hold the server's password.
    explicit OdbcConnection(QString connectionString, int commandTimeoutSeconds = 30);
    ~OdbcConnection() override;
    OdbcConnection(const OdbcConnection &) = delete;
    OdbcConnection &operator=(const OdbcConnection &) = delete;

    Recordset open(const QString &command) override;
    long execute(const QString &command) override;
    void beginTrans() override;
    void commitTrans() override;
    void rollbackTrans() override;
    int transactionDepth() const override { return m_depth; }
    int commandTimeout() const { return m_timeout; }
    const std::vector<Error> &errors() const override { return m_errors; }
    QString defaultDatabase() const override { return m_database; }
    void setDefaultDatabase(const QString &database) override;
    QString connectionString() const override { return m_connectionString; }
    bool isOpen() const override { return m_dbc != nullptr; }
    void close() override;

    // The data sources the driver manager knows (user and system), by name.
    static QStringList dataSources();

private:
    struct Statement;
    void connect();
    void ensureConnected();
    // Runs the command; the result with columns when one comes, the last row count otherwise.
    Recordset run(const QString &command, long *rowCount);
    [[noreturn]] void fail(short handleType, void *handle, const QString &what);
    std::vector<Error> diagnostics(short handleType, void *handle) const;

    QString m_connectionString;
    QString m_database;
    int m_timeout;
    void *m_env = nullptr;
    void *m_dbc = nullptr;
    bool m_lost = false;
    int m_depth = 0;
    std::vector<Error> m_errors;
};

} // namespace db::odbc
