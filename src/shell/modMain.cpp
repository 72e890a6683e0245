#include "shell/modMain.h"
#include "core/TextUtil.h"
#include "db/Quote.h"
#include "reports/ReportRunner.h"
#include "services/BillingService.h"
#include "services/CodeSearch.h"
#include "services/PatientSearch.h"
#include "services/UserSession.h"
#include "shell/mdiZEB.h"
#include "ui/Messages.h"

namespace shell {

modMain::modMain(AppContext &ctx) : m_ctx(ctx)
{
    makeUserSession = [](AppContext &c) {
        return std::make_shared<services::UserSession>(c.host, c.messages, c.defaultDataSource);
    };
}

modMain::~modMain()
{
    m_main.reset();
    endSession();
}

void modMain::endSession()
{
    if (m_ctx.gCurrentUser) m_ctx.gCurrentUser->logOff();
}

bool modMain::Main()
{
    AppContext &c = m_ctx;
    c.gCurrentUser = makeUserSession(c);
    c.gCurrentUser->PasswordDeptCode = QStringLiteral("ZEB");
    c.gCurrentUser->ShowMain();
    bool shown = false;
    if (c.gCurrentUser->Connected()) {
        db::ConnectionPtr conn = c.gCurrentUser->SQLCONNECTION();
        conn->setDefaultDatabase(QStringLiteral("ZEB"));
        bool ok = true;
        try {
            db::Recordset rs = conn->open(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"));
            if (rs.eof()) {
                ok = false;
                if (c.messages)
                    c.messages->critical(nullptr, QStringLiteral("Zebonne"),
                                         QStringLiteral("The hospital's information is missing from the database (PATIENT_DATA..tbHospitalInfo is empty). "
                                                        "Zebonne cannot start; ask the administrator."));
            } else {
                c.gCompanyName = rs.field("Company").text();
                c.gCompanyAddress = rs.field("Address1").text();
                c.gCompanyTitle = rs.field("Title").text();
                c.gTinNo = rs.field("TinNo").text();
                c.gMTSServerName = rs.field("MTSServerName").text();
                c.gClientName = rs.field("ClientName").text();
            }
        } catch (const db::DbError &e) {
            ok = false;
            if (c.messages)
                c.messages->critical(nullptr, QStringLiteral("Zebonne"),
                                     QStringLiteral("The hospital's information cannot be read, so Zebonne cannot start: %1").arg(e.description()));
        }
        if (ok) {
            c.gKeyFilter = std::make_shared<services::KeyFilter>();
            c.gPatient = std::make_shared<services::PatientService>();
            c.gPatientSearch = std::make_shared<services::PatientSearch>();
            c.gCodeSearch = std::make_shared<services::CodeSearch>(c.host);
            c.gBilling = std::make_shared<services::BillingService>(c.host);
            c.gCodeSearch->MTS_Server = c.gMTSServerName;
            c.gCodeSearch->SearchMode = true;
            c.gCodeSearch->Initialize_Classes();
            c.gCodeSearch->CompanyName = c.gCompanyName;
            c.gCodeSearch->SearchTitle = QStringLiteral("Zebonne");
            c.gCodeSearch->setConnection(conn);
            c.gBilling->setConnection(conn);
            c.gBilling->InitConnection(conn->connectionString());
            c.gPatientSearch->setConnection(conn);
            QString server = c.gMTSServerName;
            if (c.gPatientSearch->InitConnection(conn->connectionString(), server)) {
                c.gConnection = conn;
                c.gPatient->setConnection(conn);
                c.gPatient->OpenConnection(conn->connectionString());
                c.gAdmission = &c.gPatientSearch->Admission;
                c.gClsAdmission = &c.gPatient->clsAdmission;
                c.gPatientMaster = &c.gPatient->clsPatientMaster;
                c.reportRunner = std::make_unique<reports::ReportRunner>(reports::ReportEnvironment{
                    conn.get(), c.templatesFolder, c.exportFolder, c.gCompanyName, c.messages, c.host});
                m_main = std::make_unique<mdiZEB>(c, *this);
                if (onMainWindow) onMainWindow(*m_main);
                m_main->showMaximized();
                shown = true;
            }
        }
        if (!shown) endSession();
    }
    c.gEmployeeCode = c.gCurrentUser->employeecode();
    return shown;
}

bool modMain::RestartLogOn()
{
    if (m_main) {
        m_main->closeAllScreens();
        m_main.reset();
    }
    if (m_ctx.gCurrentUser) {
        db::ConnectionPtr conn = m_ctx.gCurrentUser->SQLCONNECTION();
        endSession();
        if (conn && conn->isOpen()) conn->close();
    }
    m_ctx.gConnection.reset();
    m_ctx.reportRunner.reset();
    return Main();
}

QDateTime modMain::GetServerDate()
{
    db::Recordset rs = m_ctx.gCurrentUser->SQLCONNECTION()->open(QStringLiteral("select GETDATE() AS Tdate"));
    m_ctx.gServerDate = rs.field("tdate").toDateTime();
    return m_ctx.gServerDate;
}

QString modMain::GetOPDIdNum(const QString &admissionNumber)
{
    db::Recordset rs = m_ctx.gCurrentUser->SQLCONNECTION()->open(
        QStringLiteral("BILLING..sp_Billing_Search_Matching_OPDNumber_At_TbPatient '") + db::escaped(admissionNumber.trimmed()) + QLatin1Char('\''));
    if (rs.eof()) return QString();
    return rs.field("OPDIdnum").text().trimmed();
}

bool modMain::IsCompanyListed(const QString &code)
{
    return !m_ctx.gCurrentUser->SQLCONNECTION()->open(QStringLiteral("Billing..sp_Pars_CheckCompany '") + db::escaped(code) + QLatin1Char('\'')).eof();
}

bool modMain::IsAccountActive(const QString &code)
{
    db::Recordset rs = m_ctx.gCurrentUser->SQLCONNECTION()->open(QStringLiteral("Billing..sp_Pars_GetAccountName '") + db::escaped(code) + QLatin1Char('\''));
    return !rs.eof() && rs.field("Status").text() == QLatin1String("A");
}

void modMain::PrepareReport(const QString &path, const std::vector<QVariant> &parameters) { m_ctx.reportRunner->PrepareReport(path, parameters); }
void modMain::PrepareSubreport(const QString &name, const std::vector<QVariant> &parameters) { m_ctx.reportRunner->PrepareSubreport(name, parameters); }
void modMain::ShowReport(bool showGroupTree, const QString &caption, bool directPrint) { m_ctx.reportRunner->ShowReport(showGroupTree, caption, directPrint); }

} // namespace shell
