#include "services/clsPatients.h"
#include "db/Quote.h"

namespace services {

void clsPatients::Update_LogFile(const QString &employeeCode, const QString &remark)
{
    if (!m_conn) throw db::DbError(db::err::ConnectionClosed, QStringLiteral("There is no connection to the hospital's database."));
    const db::Recordset rs = m_conn->open(QStringLiteral("Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = '")
                                          + db::escaped(employeeCode) + QStringLiteral("' and LogOutDate is null;"));
    // Billing keeps the whole log in one text: the new remark goes after what is there. A user
    // without an open log-in record gets an empty text, which changes nothing.
    QString remarks;
    if (!rs.eof()) remarks = rs.field(QStringLiteral("Remarks")).text() + remark;
    m_conn->execute(QStringLiteral("Billing..sp_Billing_UpdateLogRemarks '") + db::escaped(employeeCode) + QStringLiteral("', '")
                    + db::escaped(remarks) + QStringLiteral("'"));
}

} // namespace services
