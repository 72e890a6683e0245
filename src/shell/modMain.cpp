/*
 * Starts and restarts the program: Main logs the user on, reads the hospital's information,
 * creates and connects the shared service components in the application context, then builds the
 * main window and registers every subsystem's commands on it. Failure at any step before the
 * window shows logs the user off and Main returns false; a command naming no menu entry makes
 * registerCommands throw out of Main. RestartLogOn tears down the window, the session and the
 * connection in that order before running Main again. The remaining methods are thin forwards to
 * the session's connection or to the report runner that Main creates.
 */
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

modMain::modMain(context::AppContext &ctx) : m_ctx(ctx)
{
    // The default factory for the user component; tests replace it before Main runs.
    makeUserSession = [](context::AppContext &c) {
        return std::make_shared<services::UserSession>(c.ui.host, c.ui.messages, c.workstation.defaultDataSource);
    };
}

modMain::~modMain()
{
    // The window goes first, while the user session it reads is still logged on.
    m_main.reset();
    endSession();
}

void modMain::endSession()
{
    // Safe before any log-on: with no user there is nothing to log off.
    if (m_ctx.session.gCurrentUser) m_ctx.session.gCurrentUser->logOff();
}

bool modMain::Main()
{
    context::AppContext &c = m_ctx;
    c.session.gCurrentUser = makeUserSession(c);
    c.session.gCurrentUser->PasswordDeptCode = QStringLiteral("ZEB");
    // The log-on itself; Connected() afterwards tells whether it succeeded.
    c.session.gCurrentUser->ShowMain();
    bool shown = false;
    if (c.session.gCurrentUser->Connected()) {
        db::ConnectionPtr conn = c.session.gCurrentUser->SQLCONNECTION();
        conn->setDefaultDatabase(QStringLiteral("ZEB"));
        bool ok = true;
        try {
            db::Recordset rs = conn->open(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"));
            // An empty table stops start-up just as a database error does, since every later step
            // depends on these fields.
            if (rs.eof()) {
                ok = false;
                if (c.ui.messages)
                    c.ui.messages->critical(
                        nullptr, QObject::tr("Zebonne"),
                        QObject::tr("The hospital's information is missing from the database (PATIENT_DATA..tbHospitalInfo is empty). "
                                    "Zebonne cannot start; ask the administrator."));
            } else {
                c.hospital.gCompanyName = rs.field("Company").text();
                c.hospital.gCompanyAddress = rs.field("Address1").text();
                c.hospital.gCompanyTitle = rs.field("Title").text();
                c.hospital.gTinNo = rs.field("TinNo").text();
                c.hospital.gMTSServerName = rs.field("MTSServerName").text();
                c.hospital.gClientName = rs.field("ClientName").text();
            }
        } catch (const db::DbError &e) {
            ok = false;
            if (c.ui.messages)
                c.ui.messages->critical(nullptr, QObject::tr("Zebonne"),
                                        QObject::tr("The hospital's information cannot be read, so Zebonne cannot start: %1").arg(e.description()));
        }
        if (ok) {
            c.services.gKeyFilter = std::make_shared<services::KeyFilter>();
            c.services.gPatient = std::make_shared<services::PatientService>();
            c.services.gPatientSearch = std::make_shared<services::PatientSearch>();
            c.services.gCodeSearch = std::make_shared<services::CodeSearch>(c.ui.host, c.ui.messages);
            c.services.gBilling = std::make_shared<services::BillingService>(c.ui.host, c.ui.messages);
            c.services.gCodeSearch->MTS_Server = c.hospital.gMTSServerName;
            c.services.gCodeSearch->SearchMode = true;
            c.services.gCodeSearch->Initialize_Classes();
            c.services.gCodeSearch->CompanyName = c.hospital.gCompanyName;
            c.services.gCodeSearch->SearchTitle = QStringLiteral("Zebonne");
            c.services.gCodeSearch->setConnection(conn);
            c.services.gBilling->setConnection(conn);
            c.services.gBilling->InitConnection(conn->connectionString());
            c.services.gPatientSearch->setConnection(conn);
            QString server = c.hospital.gMTSServerName;
            // Only when the patient search connects is the connection kept in the session and the
            // window built; otherwise the services created above stay in the context and the user
            // is logged off.
            if (c.services.gPatientSearch->InitConnection(conn->connectionString(), server)) {
                c.session.gConnection = conn;
                c.services.gPatient->setConnection(conn);
                c.services.gPatient->OpenConnection(conn->connectionString());
                c.services.reports = std::make_shared<reports::ReportRunner>(reports::ReportEnvironment{
                    conn.get(), c.workstation.templatesFolder, c.workstation.exportFolder, c.hospital.gCompanyName, c.ui.messages, c.ui.host, {}});
                m_main = std::make_unique<mdiZEB>(c, *this);
                // A subsystem whose command names no menu entry stops the start-up here.
                for (const context::Subsystem &subsystem : subsystems) m_main->registerCommands(subsystem(c));
                m_main->showMaximized();
                shown = true;
            }
        }
        if (!shown) endSession();
    }
    // Runs on every path, including a failed log-on, so the code is whatever the user component
    // reports then.
    c.session.gEmployeeCode = c.session.gCurrentUser->employeecode();
    return shown;
}

bool modMain::RestartLogOn()
{
    // The window is closed and destroyed before the log-off, so no screen runs against a session
    // that is ending.
    if (m_main) {
        m_main->closeAllScreens();
        m_main.reset();
    }
    if (m_ctx.session.gCurrentUser) {
        // The connection is taken before logging off so it can still be closed afterwards.
        db::ConnectionPtr conn = m_ctx.session.gCurrentUser->SQLCONNECTION();
        endSession();
        if (conn && conn->isOpen()) conn->close();
    }
    m_ctx.session.gConnection.reset();
    // Cleared so the next Main builds a new runner on the new connection; report calls before it
    // succeeds have no runner.
    m_ctx.services.reports.reset();
    return Main();
}

QDateTime modMain::GetServerDate()
{
    return m_ctx.session.GetServerDate();
}

QString modMain::GetOPDIdNum(const QString &admissionNumber)
{
    return services::GetOPDIdNum(*m_ctx.session.gCurrentUser->SQLCONNECTION(), admissionNumber);
}

bool modMain::IsCompanyListed(const QString &code)
{
    // The code is escaped and quoted as the procedure's one argument; true when the procedure
    // returns at least one row.
    return !m_ctx.session.gCurrentUser->SQLCONNECTION()
                ->open(QStringLiteral("Billing..sp_Pars_CheckCompany '") + db::escaped(code) + QLatin1Char('\''))
                .eof();
}

bool modMain::IsAccountActive(const QString &code)
{
    return services::IsAccountActive(*m_ctx.session.gCurrentUser->SQLCONNECTION(), code);
}

void modMain::PrepareReport(const QString &path, const std::vector<QVariant> &parameters)
{
    m_ctx.services.reports->PrepareReport(path, parameters);
}
void modMain::PrepareSubreport(const QString &name, const std::vector<QVariant> &parameters)
{
    m_ctx.services.reports->PrepareSubreport(name, parameters);
}
void modMain::ShowReport(bool showGroupTree, const QString &caption, bool directPrint)
{
    m_ctx.services.reports->ShowReport(showGroupTree, caption, directPrint);
}

} // namespace shell
