#include "services/BillingService.h"
#include "core/Currency.h"
#include "db/Quote.h"
#include "services/frmSearchListing.h"
#include "ui/ScreenHost.h"

namespace services {

namespace {

db::Connection &connected(const db::ConnectionPtr &conn)
{
    if (!conn || !conn->isOpen())
        throw db::DbError(db::err::ConnectionClosed, QStringLiteral("The billing component is not connected to the hospital's database."));
    return *conn;
}

// Billing keeps an admission (all digits) on the in-patient bill and every other visit on the
// out-patient bill.
bool isInPatientNumber(const QString &number)
{
    if (number.isEmpty()) return false;
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

struct BillTotals {
    core::Currency hospital; // hospital charges less their credits and discount lines
    core::Currency fees;     // doctors' fees less their credits and discount lines
};

// Sums the bill as billing's own recomputation of an account does, so that the office sees
// the amounts the accounts receivable hold: a credit line counts against its kind; a line of a
// credit revenue code (the office's "QF" lines among them) is a discount, against the doctors'
// fees when it names "MD" as the code it discounts and against the hospital charges otherwise;
// "MD" and the professional-fee codes are the doctors' fees, every other code a hospital charge.
BillTotals billTotals(db::Connection &conn, const QString &admissionNumber)
{
    const QString number = admissionNumber.trimmed();
    const QString table = isInPatientNumber(number) ? QStringLiteral("BILLING..tbBillDailyBill") : QStringLiteral("BILLING..tbBillOPDailyOut");
    const db::Recordset rs =
        conn.open(QStringLiteral("SELECT LTRIM(RTRIM(b.RevenueID)) AS RevenueID, "
                                 "CASE WHEN LTRIM(RTRIM(ISNULL(b.ItemID, ''))) = 'MD' THEN 1 ELSE 0 END AS ForFees, "
                                 "b.DrCr, ISNULL(r.DrCr, '') AS CodeDrCr, ISNULL(r.MedicareType, '') AS MedicareType, SUM(b.Amount) AS Amount "
                                 "FROM %1 b LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = LTRIM(RTRIM(b.RevenueID)) "
                                 "WHERE b.IdNum = '%2' "
                                 "GROUP BY LTRIM(RTRIM(b.RevenueID)), CASE WHEN LTRIM(RTRIM(ISNULL(b.ItemID, ''))) = 'MD' THEN 1 ELSE 0 END, "
                                 "b.DrCr, ISNULL(r.DrCr, ''), ISNULL(r.MedicareType, '')")
                      .arg(table, db::escaped(number)));

    BillTotals t;
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString revenue = rs.value(row, 0).text().trimmed().toUpper();
        const bool forFees = rs.value(row, 1).toInt() == 1;
        const bool credit = rs.value(row, 2).text().trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
        const bool creditCode = rs.value(row, 3).text().trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
        const QString medicareType = rs.value(row, 4).text().trimmed();
        core::Currency amount = rs.value(row, 5).toCurrency();
        if (credit) amount = -amount;

        bool fee;
        if (revenue == QLatin1String("MD")) fee = true;
        else if (revenue == QLatin1String("QF") || creditCode) fee = forFees;
        else fee = medicareType == QLatin1String("5");
        (fee ? t.fees : t.hospital) += amount;
    }
    return t;
}

// What is left to pay is never less than nothing.
QString amountText(core::Currency c)
{
    return (c < core::Currency() ? core::Currency() : c).toPlainText();
}

// Reaching billing means reading its bill lines, not only opening a file.
void probe(db::Connection &conn)
{
    conn.open(QStringLiteral("SELECT TOP 1 IdNum FROM BILLING..tbBillDailyBill"));
}

QString companyCommand(const QString &text)
{
    const QString t = likeEscaped(text);
    return QStringLiteral("SELECT CompanyID AS [Code], Company, Status FROM BILLING..tbCompany "
                          "WHERE CompanyID LIKE '%1%' OR Company LIKE '%%1%' ORDER BY Company, CompanyID")
        .arg(t);
}

} // namespace

bool CompanySearch::SearchCompany(const QString &text)
{
    connected(m_conn);
    frmSearchListing::Layout layout;
    layout.objectName = QStringLiteral("frmCompanySearch");
    layout.caption = frmSearchListing::tr("Company Search");
    layout.heading = frmSearchListing::tr("Search Company (Code or Name)");
    frmSearchListing dialog(m_conn, m_messages, layout, companyCommand);
    dialog.search(text);
    const int rc = m_host ? m_host->showModal(dialog) : dialog.exec();
    if (rc != QDialog::Accepted || dialog.pickedRow() < 0) return false;
    CompanyCode = dialog.pickedValue(0).text().trimmed();
    CompanyName = dialog.pickedValue(1).text().trimmed();
    return true;
}

bool BillingService::InitConnection(const QString &connectionString)
{
    try {
        db::ConnectionPtr conn = m_conn;
        if (!conn || !conn->isOpen() || (!connectionString.trimmed().isEmpty() && conn->connectionString() != connectionString))
            conn = db::openConnection(connectionString);
        probe(*conn);
        setConnection(conn);
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

void BillingService::setConnection(db::ConnectionPtr conn)
{
    m_conn = conn;
    clsSearch.setConnection(std::move(conn));
}

QString BillingService::HospitalBill(const QString &admissionNumber)
{
    return amountText(billTotals(connected(m_conn), admissionNumber).hospital);
}

QString BillingService::MedicalFee(const QString &admissionNumber)
{
    return amountText(billTotals(connected(m_conn), admissionNumber).fees);
}

QString GetOPDIdNum(db::Connection &conn, const QString &admissionNumber)
{
    db::Recordset rs = conn.open(QStringLiteral("BILLING..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '") + db::escaped(admissionNumber.trimmed()) +
                                 QLatin1Char('\''));
    if (rs.eof()) return QString();
    return rs.field("OPDIdnum").text().trimmed();
}

bool IsAccountActive(db::Connection &conn, const QString &code)
{
    db::Recordset rs = conn.open(QStringLiteral("Billing..sp_Pars_GetAccountName '") + db::escaped(code) + QLatin1Char('\''));
    return !rs.eof() && rs.field("Status").text() == QLatin1String("A");
}

} // namespace services
