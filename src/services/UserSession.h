#pragma once
// The log-on component: who is working, with which rights, on which database.
#include "db/Connection.h"
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace ui {
class Messages;
class ScreenHost;
}

namespace services {

// What the log-on dialog collected.
struct LogOnRequest {
    QString employeeCode;
    QString password;
    QString dataSource; // the database file, a server's data source ("DSN=name") or connection string, or a PostgreSQL address
    // The server's own log-in, for a server whose data source does not keep one (a PostgreSQL
    // server's user is part of its address). Used to connect and then forgotten: never kept in
    // the session, the settings or a log.
    QString serverUser;
    QString serverPassword;
};

class UserSession {
public:
    // How many failed log-ons in a row lock a code, and for how long.
    static constexpr int kMaxFailures = 5;
    static constexpr int kLockMinutes = 5;

    UserSession(ui::ScreenHost *host, ui::Messages *messages, QString defaultDataSource);
    ~UserSession();

    QString PasswordDeptCode;

    // Shows the log-on dialog until the user logs on or gives up; true when connected.
    bool ShowMain();
    // The check behind the dialog: opens the data source and verifies the code and password
    // against the stored hash. Returns an empty text on success, else what to tell the user.
    QString logOn(const LogOnRequest &request);

    bool Connected() const { return m_connected; }
    db::ConnectionPtr SQLCONNECTION() const { return m_conn; }
    db::ConnectionPtr sqlconection() const { return m_conn; }
    QString employeecode() const { return m_code; }
    QString EmployeeName() const { return m_name; }
    QString LicenceNumber() const { return m_licence; }
    bool have_rights(const QString &code) const;
    QString ServerName() const { return m_server; }
    QString Database() const { return m_database; }
    QString dataSource() const { return m_dataSource; }

    // The database this workstation's log-on offers (the one last logged on to), and keeping
    // this session's for next time: a file's path, a server's data source, or a PostgreSQL
    // server's host, port, database and user; never a password.
    static QString rememberedDataSource();
    void rememberDataSource() const;

    // The authorisation dialogs' check: the typed text is the employee code (letter case
    // ignored) followed by the password (letter case kept), verified against the stored hash.
    bool verifyCodeAndPassword(const QString &typed);

    // Ends the session's open log-in record and closes the connection.
    void logOff();

    // For tests: connect with an already open connection as the given user, without a dialog.
    bool logOnWith(db::ConnectionPtr conn, const QString &employeeCode, const QString &password);

private:
    QString check(db::ConnectionPtr conn, const QString &code, const QString &password, const QString &dataSource);
    enum class Attempt { Good, Unknown, Locked, Inactive, Wrong, WrongNowLocked };
    // One counted try of a code and password (the log-on's and the authorisation's); the
    // employee's row comes back in `employee` when the code is known and the try counted.
    Attempt countedCheck(db::Connection &conn, const QString &code, const QString &password, bool isLogOn, db::Recordset *employee);
    static QString reasonOf(Attempt a);
    void audit(db::Connection &conn, const QString &code, bool success, const QString &reason);

    ui::ScreenHost *m_host;
    ui::Messages *m_messages;
    QString m_defaultDataSource;
    bool m_connected = false;
    db::ConnectionPtr m_conn;
    QString m_code, m_name, m_licence, m_rights, m_server, m_database, m_dataSource;
};

} // namespace services
