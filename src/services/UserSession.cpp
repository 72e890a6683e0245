#include "services/UserSession.h"
#include "core/PasswordHash.h"
#include "db/Quote.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "services/LogOnDialog.h"
#include "ui/ScreenHost.h"
#include <QFileInfo>
#include <QSysInfo>

namespace services {

namespace {
const QString kWrong = QStringLiteral("The employee code or the password is not correct.");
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
    try {
        conn = db::openConnection(request.dataSource.trimmed());
        conn->setDefaultDatabase(QStringLiteral("ZEB"));
        // A damaged store is refused before anyone works on it.
        if (auto *store = dynamic_cast<db::embedded::EmbeddedConnection *>(conn.get())) {
            const QStringList problems = store->engine().integrityProblems(true, 3);
            if (!problems.isEmpty())
                return QStringLiteral("The database is damaged and cannot be used (%1). Ask the administrator to restore it from a backup.")
                    .arg(problems.first());
        }
    } catch (const db::DbError &e) {
        return QStringLiteral("The database cannot be opened: %1").arg(e.description());
    }
    return check(conn, code, request.password, request.dataSource.trimmed());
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

QString UserSession::check(db::ConnectionPtr conn, const QString &code, const QString &password, const QString &dataSource)
{
    try {
        db::Recordset rs = conn->open(
            QStringLiteral(
                "SELECT EmployeeID, EmployeeName, ISNULL(LisenceNumber, '') AS LisenceNumber, Rights, ISNULL(PasswordHash, '') AS PasswordHash, "
                "FailedAttempts, LockedUntil, Status, CASE WHEN LockedUntil > GETDATE() THEN 1 ELSE 0 END AS Locked "
                "FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = %1")
                .arg(db::quoted(code)));
        if (rs.eof()) {
            audit(*conn, code, false, QStringLiteral("unknown employee code"));
            return kWrong;
        }
        if (rs.field("Locked").toInt() == 1) {
            audit(*conn, code, false, QStringLiteral("locked"));
            return QStringLiteral("Too many failed log-ons: this employee code is locked until %1. Try again then, or ask the administrator.")
                .arg(rs.field("LockedUntil").toDateTime().toString(QStringLiteral("h:mm AP")));
        }
        if (rs.field("Status").text().trimmed() != QLatin1String("A")) {
            audit(*conn, code, false, QStringLiteral("inactive employee"));
            return QStringLiteral("This employee code is no longer active.");
        }
        if (!core::verifyPassword(password, rs.field("PasswordHash").text())) {
            const int failures = int(rs.field("FailedAttempts").toInt()) + 1;
            const bool lock = failures >= kMaxFailures;
            conn->execute(QStringLiteral("UPDATE BUILD_FILE..tbCoEmployee SET FailedAttempts = %1%2 WHERE EmployeeID = %3")
                              .arg(lock ? 0 : failures)
                              .arg(lock ? QStringLiteral(", LockedUntil = DATEADD(minute, %1, GETDATE())").arg(kLockMinutes) : QString())
                              .arg(db::quoted(code)));
            audit(*conn, code, false, lock ? QStringLiteral("wrong password; locked") : QStringLiteral("wrong password"));
            if (lock) return QStringLiteral("Too many failed log-ons: this employee code is locked for %1 minutes.").arg(kLockMinutes);
            return kWrong;
        }
        conn->execute(QStringLiteral("UPDATE BUILD_FILE..tbCoEmployee SET FailedAttempts = 0, LockedUntil = NULL, LastLogOn = GETDATE() "
                                     "WHERE EmployeeID = %1")
                          .arg(db::quoted(code)));
        audit(*conn, code, true, QString());
        conn->execute(QStringLiteral("INSERT INTO BILLING..tbBilling_UserLogin (EmployeeID, DeptCode, WorkStation, Remarks) VALUES (%1, %2, %3, '')")
                          .arg(db::quoted(code), db::quoted(PasswordDeptCode), db::quoted(QSysInfo::machineHostName().left(50))));
        m_code = rs.field("EmployeeID").text();
        m_name = rs.field("EmployeeName").text();
        m_licence = rs.field("LisenceNumber").text();
        m_rights = rs.field("Rights").text();
        m_conn = std::move(conn);
        m_dataSource = dataSource;
        m_server = QStringLiteral("Embedded");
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

bool UserSession::verifyCodeAndPassword(const QString &typed) const
{
    if (!m_connected || m_code.isEmpty() || !typed.startsWith(m_code, Qt::CaseInsensitive)) return false;
    const QString password = typed.mid(m_code.size());
    try {
        db::Recordset rs =
            m_conn->open(QStringLiteral("SELECT ISNULL(PasswordHash, '') AS PasswordHash FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = %1")
                             .arg(db::quoted(m_code)));
        return !rs.eof() && core::verifyPassword(password, rs.field("PasswordHash").text());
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
