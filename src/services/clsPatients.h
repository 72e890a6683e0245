#pragma once
// The user-log class: appends what the user did to the user's open log-in record in billing.
#include "db/Connection.h"
#include <QString>

namespace services {

class clsPatients {
public:
    explicit clsPatients(db::ConnectionPtr conn) : m_conn(std::move(conn)) {}

    // Never filled by the office's screens; kept for the screens that read them.
    QString HospNum() const { return m_hospNum; }
    QString AdmissionNumber() const { return m_admissionNumber; }

    // Appends the remark to the remarks of the employee's open log-in record.
    void Update_LogFile(const QString &employeeCode, const QString &remark);

private:
    db::ConnectionPtr m_conn;
    QString m_hospNum, m_admissionNumber;
};

} // namespace services
