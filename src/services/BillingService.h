#pragma once
// The billing component: a patient's hospital bill and doctors' fees, and the company search.
#include "db/Connection.h"
#include <QString>

namespace ui {
class ScreenHost;
class Messages;
}

namespace services {

class CompanySearch {
public:
    CompanySearch(ui::ScreenHost *host, ui::Messages *messages) : m_host(host), m_messages(messages) {}
    void setConnection(db::ConnectionPtr conn) { m_conn = std::move(conn); }
    // Shows the company search started with the text; true when one is chosen.
    bool SearchCompany(const QString &text);
    QString CompanyCode, CompanyName;

private:
    ui::ScreenHost *m_host;
    ui::Messages *m_messages;
    db::ConnectionPtr m_conn;
};

// The out-patient or emergency visit that led to the admission, trimmed; empty when billing
// knows of none.
QString GetOPDIdNum(db::Connection &conn, const QString &admissionNumber);

// True when the company account exists and is active.
bool IsAccountActive(db::Connection &conn, const QString &code);

class BillingService {
public:
    BillingService(ui::ScreenHost *host, ui::Messages *messages) : clsSearch(host, messages) {}
    bool InitConnection(const QString &connectionString);
    void setConnection(db::ConnectionPtr conn);
    // Amounts as plain decimal text: charges less credits and the office's discount lines.
    QString HospitalBill(const QString &admissionNumber);
    QString MedicalFee(const QString &admissionNumber);
    CompanySearch clsSearch;

private:
    db::ConnectionPtr m_conn;
};

} // namespace services
