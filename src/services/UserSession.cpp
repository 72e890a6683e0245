#include "services/UserSession.h"
#include "core/PasswordHash.h"
#include "db/Quote.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "db/odbc/OdbcConnection.h"
#include "db/pg/PgSession.h"
#include "services/LogOnDialog.h"
#include "ui/ScreenHost.h"
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>

namespace services {

namespace {
// One refusal for every reason (an unknown, inactive or locked code, a wrong password), so that
// it tells nobody which codes exist; it says the lock-out rule to everyone alike.
const QString kWrong = QStringLiteral("The employee code or the password is not correct. After %1 failed tries a code is locked for %2 minutes.")
                           .arg(UserSession::kMaxFailures)
                           .arg(UserSession::kLockMinutes);

// What the audit keeps of a typed code that names nobody: never the text itself, which may be a
// password typed into the wrong box.
const QString kUnknownCode = QStringLiteral("(unknown code)");

// A hash that no password matches, checked when the code is unknown or cannot log on, so that
// every refusal takes the time of a real check.
const QString &dummyHash()
{
    static const QString hash = core::hashPassword(QStringLiteral("no-such-employee"));
    return hash;
}
}

UserSession::UserSession(ui::ScreenHost *host, ui::Messages *messages, QString defaultDataSource)
    : m_host(host), m_messages(messages), m_defaultDataSource(std::move(defaultDataSource))
{
}

UserSession::~UserSession() = default;

bool UserSession::ShowMain()
{
    LogOnDialog dialog(*this, m_defaultDataSource);
    const int rc = m_host ? m_host->showModal(dialog) : dialog.exec();
    return rc == QDialog::Accepted && m_connected;
}

QString UserSession::logOn(const LogOnRequest &request)
{
    const QString code = request.employeeCode.trimmed();
    if (code.isEmpty()) return QStringLiteral("Type your employee code.");
    if (request.dataSource.trimmed().isEmpty()) return QStringLiteral("Choose the database to work on.");
    db::ConnectionPtr conn;
    const QString source = request.dataSource.trimmed();
    const bool postgres = db::pg::PgSession::isAddress(source);
    try {
        // A database file is named as it stands; a server gets the log-in typed for it: an ODBC
        // server in its connection string, a PostgreSQL server beside its address (the user is
        // part of the address; an empty password box leaves it to the user's ~/.pgpass).
        if (postgres) conn = db::openConnection(source, request.serverPassword);
        else if (db::isServerConnectionString(source))
            conn = db::openConnection(db::odbc::serverConnectionString(source, request.serverUser, request.serverPassword));
        else conn = db::openConnection(source);
        conn->setDefaultDatabase(QStringLiteral("ZEB"));
        // A damaged store is refused before anyone works on it: its header, schema and the
        // tables a log-on reads are checked here, the whole file by zebonne-admin check and the
        // nightly backup (reading all of it would cost seconds to minutes on a big hospital). A
        // PostgreSQL server checks its own.
        auto *store = dynamic_cast<db::embedded::EmbeddedConnection *>(conn.get());
        if (store && !store->engine().postgres()) {
            const QStringList problems = store->engine().openingProblems(3);
            if (!problems.isEmpty())
                return QStringLiteral("The database is damaged and cannot be used (%1). Ask the administrator to restore it from a backup.")
                    .arg(problems.first());
        }
    } catch (const db::DbError &e) {
        return QStringLiteral("The database cannot be opened: %1").arg(e.description());
    }
    // What is kept of a server's address (and remembered on the workstation) never holds a password.
    return check(conn, code, request.password, postgres ? db::pg::PgSession::withoutPassword(source) : source);
}

QString UserSession::rememberedDataSource()
{
    return QSettings().value(QStringLiteral("logon/dataSource")).toString();
}

void UserSession::rememberDataSource() const
{
    if (m_connected && !m_dataSource.isEmpty()) QSettings().setValue(QStringLiteral("logon/dataSource"), m_dataSource);
}

bool UserSession::logOnWith(db::ConnectionPtr conn, const QString &employeeCode, const QString &password)
{
    return check(std::move(conn), employeeCode.trimmed(), password, QString()).isEmpty();
}

void UserSession::audit(db::Connection &conn, const QString &code, bool success, const QString &reason)
{
    try {
        conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLogonAudit (EmployeeID, DeptCode, Success, WorkStation, Reason) "
                                    "VALUES (%1, %2, %3, %4, %5)")
                         .arg(db::quoted(code.left(20)), db::quoted(PasswordDeptCode), success ? QStringLiteral("1") : QStringLiteral("0"),
                              db::quoted(QSysInfo::machineHostName().left(50)), db::quoted(reason)));
    } catch (const db::DbError &) {
        // A log-on is not refused because its record could not be written.
    }
}

UserSession::Attempt UserSession::countedCheck(db::Connection &conn, const QString &code, const QString &password, bool isLogOn,
                                               db::Recordset *employee)
{
    db::Recordset rs =
        conn.open(QStringLiteral("SELECT EmployeeID, EmployeeName, ISNULL(LisenceNumber, '') AS LisenceNumber, Rights, "
                                 "ISNULL(PasswordHash, '') AS PasswordHash, Status FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = %1")
                      .arg(db::quoted(code)));
    if (rs.eof()) {
        core::verifyPassword(password, dummyHash());
        return Attempt::Unknown;
    }
    // The try is counted before the password is looked at (see the procedure).
    db::Recordset attempt =
        conn.open(QStringLiteral("BUILD_FILE..sp_Bui_LogOnAttempt %1,%2,%3").arg(db::quoted(code)).arg(kMaxFailures).arg(kLockMinutes));
    if (attempt.eof() || attempt.field("Allowed").toInt() != 1) {
        core::verifyPassword(password, dummyHash());
        return Attempt::Locked;
    }
    const bool good = core::verifyPassword(password, rs.field("PasswordHash").text());
    const bool active = rs.field("Status").text().trimmed() == QLatin1String("A");
    db::Recordset result = conn.open(QStringLiteral("BUILD_FILE..sp_Bui_LogOnResult %1,%2,%3,%4,%5")
                                         .arg(db::quoted(code))
                                         .arg(good && active ? 1 : 0)
                                         .arg(isLogOn ? 1 : 0)
                                         .arg(kMaxFailures)
                                         .arg(kLockMinutes));
    if (employee) *employee = rs;
    if (!good) return !result.eof() && result.field("Locked").toInt() == 1 ? Attempt::WrongNowLocked : Attempt::Wrong;
    return active ? Attempt::Good : Attempt::Inactive;
}

QString UserSession::reasonOf(Attempt a)
{
    switch (a) {
    case Attempt::Unknown: return QStringLiteral("unknown employee code");
    case Attempt::Locked: return QStringLiteral("locked");
    case Attempt::Wrong: return QStringLiteral("wrong password");
    case Attempt::WrongNowLocked: return QStringLiteral("wrong password; locked");
    case Attempt::Inactive: return QStringLiteral("inactive employee");
    case Attempt::Good: break;
    }
    return QString();
}

QString UserSession::check(db::ConnectionPtr conn, const QString &code, const QString &password, const QString &dataSource)
{
    try {
        db::Recordset rs;
        const Attempt a = countedCheck(*conn, code, password, true, &rs);
        if (a != Attempt::Good) {
            audit(*conn, a == Attempt::Unknown ? kUnknownCode : code, false, reasonOf(a));
            return kWrong;
        }
        audit(*conn, code, true, QString());
        conn->execute(QStringLiteral("INSERT INTO BILLING..tbBilling_UserLogin (EmployeeID, DeptCode, WorkStation, Remarks) VALUES (%1, %2, %3, '')")
                          .arg(db::quoted(code), db::quoted(PasswordDeptCode), db::quoted(QSysInfo::machineHostName().left(50))));
        m_code = rs.field("EmployeeID").text();
        m_name = rs.field("EmployeeName").text();
        m_licence = rs.field("LisenceNumber").text();
        m_rights = rs.field("Rights").text();
        m_conn = std::move(conn);
        m_dataSource = dataSource;
        auto *store = dynamic_cast<db::embedded::EmbeddedConnection *>(m_conn.get());
        m_server = store && store->engine().postgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("Embedded");
        m_database = dataSource.isEmpty() ? m_conn->connectionString() : dataSource;
        m_connected = true;
        return QString();
    } catch (const db::DbError &e) {
        return QStringLiteral("The log-on could not be checked: %1").arg(e.description());
    }
}

bool UserSession::have_rights(const QString &code) const
{
    return m_connected && !code.isEmpty() && m_rights.contains(code, Qt::CaseInsensitive);
}

bool UserSession::verifyCodeAndPassword(const QString &typed)
{
    if (!m_connected || m_code.isEmpty()) return false;
    // Counted and audited like a log-on: the supervisor's code locks after the same tries.
    try {
        if (!typed.startsWith(m_code, Qt::CaseInsensitive)) {
            core::verifyPassword(typed, dummyHash());
            audit(*m_conn, m_code, false, QStringLiteral("authorisation: the code typed is not the user's"));
            return false;
        }
        const Attempt a = countedCheck(*m_conn, m_code, typed.mid(m_code.size()), false, nullptr);
        audit(*m_conn, m_code, a == Attempt::Good,
              a == Attempt::Good ? QStringLiteral("authorisation") : QStringLiteral("authorisation: ") + reasonOf(a));
        return a == Attempt::Good;
    } catch (const db::DbError &) {
        return false;
    }
}

void UserSession::logOff()
{
    if (m_conn && m_conn->isOpen()) {
        try {
            m_conn->execute(
                QStringLiteral("UPDATE BILLING..tbBilling_UserLogin SET LogOutDate = GETDATE() WHERE EmployeeID = %1 AND LogOutDate IS NULL")
                    .arg(db::quoted(m_code)));
        } catch (const db::DbError &) {
        }
        m_conn->close();
    }
    m_connected = false;
}

} // namespace services
