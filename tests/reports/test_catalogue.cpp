// The report commands: the date dialogs, the command sent first, the template, the parameters
// in the office's order and the caption of every command; and the statements of account.
#include "../shell/ShellFixture.h"
#include "reports/Catalogue.h"
#include "reports/ReportDialogs.h"
#include "reports/ReportRunner.h"
#include "reports/frmReportViewer.h"
#include "services/frmEmployeeListing.h"
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>

using namespace zebtest;
using Icon = ui::Messages::Icon;

namespace {

// What a command prepared, seen while the viewer is up.
struct Shown {
    QString templateName;
    // Each valid parameter value as text. Date values get a "date:" prefix and ISO form, so a
    // QDate parameter never compares equal to a text parameter. Invalid values are skipped, so
    // only the parameters the command filled are listed.
    std::vector<QString> values;
    QString caption;
    // Each subreport as "file name:values joined by commas", with invalid values skipped as for
    // the main report.
    std::vector<QString> subreports;
};

// Writes a template file under every name a command may load, installs a ReportRunner on the
// recording connection, and offers helpers that answer a command's date dialog and read the viewer
// it opens.
class Catalogue : public ::testing::Test {
protected:
    // The workstation and hospital settings must be in place before `reports::catalogue(ctx)` is
    // read and the runner is built. The recording is cleared last, so the setup's own queries
    // never reach a test's comparisons.
    void SetUp() override
    {
        // Every template the catalogue names, as a stand-in taking 25 text parameters, so that
        // each command's whole parameter list can be read back.
        QString params;
        // Builds 25 lines, "P1 text" through "P25 text", that fill the [parameters] section.
        for (int i = 1; i <= 25; ++i) params += QStringLiteral("P%1 text\n").arg(i);
        // Each template has one dataset, `SELECT 1 AS n`, which is why the main test drops
        // recorded commands starting with "SELECT 1" before comparing what a command sent.
        const QString body = QStringLiteral("[report]\ntitle = T\n\n[parameters]\n%1\n[dataset one]\nSELECT 1 AS n\n\n[detail]\n<p>{{n}}</p>\n").arg(params);
        // Inside this lambda a failed ASSERT_TRUE returns only from the lambda, so SetUp goes on
        // and writes the remaining files.
        auto write = [&](const QString &name) {
            QFile f(QDir(templates.path()).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(body.toUtf8());
        };
        ctx.workstation.templatesFolder = templates.path();
        ctx.workstation.dates.shortDateFormat = QStringLiteral("dd-MM-yyyy"); // the dialogs' texts are the workstation's
        // The company name and address come back in the expected parameters; the classification
        // scheme expects the name upper-cased.
        ctx.hospital.gCompanyName = QStringLiteral("Zebonne General Hospital");
        ctx.hospital.gCompanyAddress = QStringLiteral("Rizal Avenue, Manila");
        // One file per catalogue entry, so every command finds its template.
        for (const reports::CatalogueEntry &e : reports::catalogue(ctx)) write(e.templateName);
        // These names are not catalogue entries. They are the subreports of the monthly report,
        // and the statement-of-account main reports and their subreports, used by the later tests.
        for (const char *name : {"I.SourceOfReferral.rpt", "II.Caseload.rpt", "III.CaseloadPerCategory.rpt", "IV.Services.rpt", "documentation.rpt",
                                 "SOA_Summarized_Columns_PHIC_New_Split.RPT", "BreakdownHMO.rpt", "PNSUMMARY.rpt", "ReportFooter.rpt",
                                 "StatementOfAccountPatientsLedgerByDepartment.RPT", "HospitalBill.rpt", "MedicalFee.rpt"})
            write(QString::fromLatin1(name));
        // The runner works on the recording connection, so each command it sends can be read back
        // from `user.recording`.
        ctx.services.reports = std::make_shared<reports::ReportRunner>(
            reports::ReportEnvironment{user.recording.get(), templates.path(), out.path(), QString(), &messages, &host, {}});
        user.recording->clearCommands();
    }
    // Runs the command; the viewer is expected and read.
    Shown run(const QString &action)
    {
        // The viewer handler is registered before the command opens and fills `s` by reference. If
        // no viewer appears, `s` stays empty and the caller's comparisons fail.
        Shown s;
        host.expect<reports::frmReportViewer>([&](reports::frmReportViewer &viewer) {
            // When no report was prepared, only the caption is taken.
            const auto &r = viewer.report();
            s.caption = viewer.windowTitle();
            if (r) {
                s.templateName = QFileInfo(r->tmpl.path).fileName();
                for (const QVariant &v : r->values)
                    if (v.isValid()) s.values.push_back(v.typeId() == QMetaType::QDate ? QStringLiteral("date:") + v.toDate().toString(Qt::ISODate) : v.toString());
                for (const auto &sub : r->subreports) {
                    QStringList vals;
                    for (const QVariant &v : sub->values)
                        if (v.isValid()) vals << v.toString();
                    s.subreports.push_back(QFileInfo(sub->tmpl.path).fileName() + QLatin1Char(':') + vals.join(QLatin1Char(',')));
                }
            }
            // Accepting closes the viewer so that `open` returns.
            return int(QDialog::Accepted);
        });
        command(action).open(window);
        return s;
    }
    // Looks the command up by its action name. An unknown name records a non-fatal failure and
    // returns a command that does nothing, so the remaining cases still run.
    context::Command command(const QString &action)
    {
        for (const context::Command &c : reports::commands(ctx))
            if (c.action == action) return c;
        ADD_FAILURE() << "no command " << action.toStdString();
        return {action, context::Needs::Nothing, [](context::MainWindow &) {}};
    }
    // The dialog the command asks its dates in, answered with Enter.
    template <typename Dialog>
    void answers(bool worker = false)
    {
        // The dialog must start on the test's current date. An end date is set only when the
        // dialog has a `dtEnd` field; `frmReportDate` is the one answered without checking for it.
        // The result: a range of 1 to 20 December 2026.
        host.expect<Dialog>([worker](Dialog &d) {
            EXPECT_EQ(d.template findChild<QDateEdit *>(QStringLiteral("dtStart"))->date(), testNow().date()); // the server's date
            if (auto *end = d.template findChild<QDateEdit *>(QStringLiteral("dtEnd"))) end->setDate(QDate(2026, 12, 20));
            d.template findChild<QDateEdit *>(QStringLiteral("dtStart"))->setDate(QDate(2026, 12, 1));
            // Only `frmReportDate2` has the worker field. Its visibility must match `worker`, and
            // when it is shown, `WorkerCode` is set directly to E0002. That code is the last
            // parameter expected for the activity comparison and monthly reports.
            if constexpr (std::is_same_v<Dialog, reports::frmReportDate2>) {
                EXPECT_EQ(d.template findChild<QLineEdit *>(QStringLiteral("txtZEBW"))->isVisibleTo(&d), worker);
                if (worker) d.WorkerCode = QStringLiteral("E0002");
            }
            click(d, "cmdEnter");
            return d.result();
        });
    }

    // Members are built in declaration order. `user` takes `hospital`, `host` and `messages`, so
    // it must follow them, and `ctx` refers into `user`, so it must follow `user`.
    Hospital hospital;
    TestHost host;
    ScriptedMessages messages;
    LoggedOn user{hospital, host, messages};
    context::AppContext &ctx = user.ctx;
    TestWindow window;
    QTemporaryDir templates, out;
};

TEST_F(Catalogue, EveryCommandPreparesItsTemplateWithTheOfficesParametersAndCaption)
{
    // The same day is written two ways. As "MM/dd/yyyy", 1 December 2026 becomes "12/01/2026", as
    // in the commands sent. In the workstation's "dd-MM-yyyy" format it becomes "01-12-2026",
    // where a command passes the dialog's own text.
    const QString one = QStringLiteral("12/01/2026"), from = QStringLiteral("12/01/2026"), to = QStringLiteral("12/20/2026");
    const QString entered = QStringLiteral("01-12-2026"), enteredTo = QStringLiteral("20-12-2026");
    const QString code = QStringLiteral("E0001"), name = user.session->EmployeeName();
    const QString company = ctx.hospital.gCompanyName, address = ctx.hospital.gCompanyAddress;
    // Any admission will do here. Its `first` is the patient's IdNum, as the data sheet command's
    // expected text shows.
    const auto a = hospital.admission(QStringLiteral("1 = 1"));
    user.pick(a);
    // Which dialog, if any, is answered before the command runs. `Worker` is `Range2` with the
    // worker field shown.
    enum Ask { None, One, Range, Range2, Worker };
    // `sentFirst` is the only command expected apart from the server-date and template-dataset
    // queries; an empty value means none.
    struct Case {
        const char *action;
        Ask ask;
        QString sentFirst;
        const char *templ;
        std::vector<QString> values;
        const char *caption;
    };
    const std::vector<Case> cases = {
        {"mnuListofGrantees", None, {}, "ListofGrantees.rpt", {}, "List of Grantees"},
        // The patient's reports use the selection.
        {"mnuARRTransaction", None, {}, "ARRTransactionReport.rpt", {a.second}, "Assessment Transaction Report"},
        {"mnuContractSlip", None, {}, "ContractSlip.rpt", {a.second, a.first}, "Contract Slip"},
        {"mnuViewPatientDatasheet", None, QStringLiteral("Patient_Data..sp_Adm_PatientData '%1'").arg(a.first), "DataSheet.rpt", {address, a.first},
         "In-Patient Data Sheet"},
        {"mnuListofAssessment", Range, {}, "ListofAssessment.rpt", {from, to}, "List of Assessments"},
        {"mnuDailyAssessment", One, {}, "DailyZEBAssessment.rpt", {entered}, "List of Assessments (Daily Census)"},
        {"mnuNearlyExpired", None, {}, "ForExpiration.rpt", {}, "ZEB Patients"},
        {"mnuRptClassificationScheme", None, {}, "ClassificationScheme.rpt", {company.toUpper(), QStringLiteral("ZEBONNE"), address}, "Classification Scheme"},
        {"mnuDailyAdmission", One, QStringLiteral("Patient_data..sp_Adm_DailyAdmission '12/01/2026'"), "Admissions.rpt", {one, code}, "DailyDischargeList"},
        {"mnuDailyDischarge", One, QStringLiteral("patient_data..sp_Adm_DailyDischarges '12/01/2026'"), "DailyDischargeList.rpt", {one, code}, "DailyDischargeList"},
        {"mnuAdmissionCensus", One, QStringLiteral("Patient_Data..sp_Adm_DailyAdmission '12/01/2026'"), "Daily_Report_Admission.rpt", {one, code},
         "List of Admitted Patients (Census)"},
        {"mnuERCensus", One, QStringLiteral("ZEB..sp_ZEB_getERDailyCensus '12/01/2026'"), "ER_Census_LikeAdmitting.rpt", {one},
         "List of Admitted Patients (Census)"},
        {"mnuDailyERAdmission", One, {}, "ERAdmission.rpt", {QStringLiteral("2"), one}, "Daily ER Admission Report"},
        {"mnuDailyERDischarges", One, {}, "ERAdmission.rpt", {QStringLiteral("1"), one}, "Daily ER Discharges Report"},
        {"mnuAbsconded", One, {}, "ERAdmission.rpt", {QStringLiteral("4"), one}, "Absconded Patients Report"},
        {"mnuExpiredER", One, {}, "Expired Patient.rpt", {one, one}, "Expired Patient Report (ER)"},
        {"mnuAdmissionCensusService", One, QStringLiteral("Patient_Data..sp_Adm_DailyAdmission '12/01/2026'"), "Daily_Report_AdmissionService.rpt",
         {one, code}, "List of Admitted Patients (Census)"},
        {"mnuERCensusService", One, QStringLiteral("ZEB..sp_ZEB_getERDailyCensus '12/01/2026'"), "ER_Census_Service.rpt", {one},
         "List of Admitted Patients (Census)"},
        {"mnuDischargeNoticeMonitoring", One, {}, "DischargeNoticeMonitoring.rpt", {QStringLiteral("date:2026-12-01")},
         "Discharge Notice Monitoring Report"},
        {"mnuRevokedDischarge", Range2, {}, "DischargeRevoked.rpt", {entered, enteredTo}, "Revoked Discharge Notice Monitoring Report"},
        {"mnuERAdmissionRange", Range2, {}, "ER_Census_Report_new.RPT", {from, to}, "ER Census Report"},
        {"mnuERDischarges", Range2, {}, "ER_Discharges_Report_New.RPT", {from, to}, "ER Discharges Report"},
        {"mnuActivityComparison", Worker, {}, "ActivityComparison.rpt", {name, from, to, QStringLiteral("E0002")}, "ACTIVITY COMPARISON TABLE"},
        {"mnuMAIFIP", Range, {}, "MAIFIP.rpt", {from, to}, "MAIFIP"},
        {"mnuSIInPatient", Range2, {}, "ZEBDailyDischargesReport.rpt",
         {from, to, QStringLiteral("1"), company, address, QStringLiteral("Daily Service Income Report - In Patient")}, "Daily Service Income Report - In Patient"},
        {"mnuSIOutPatient", Range2, {}, "ZEBDailyDischargesReportOut.rpt",
         {QStringLiteral("date:2026-12-01"), QStringLiteral("date:2026-12-20"), QStringLiteral("3"), company, address,
          QStringLiteral("Daily Service Income Report - Out Patient")},
         "Daily Service Income Report - Out Patient"},
        {"mnuSIERPatientGrouped", Range2, {}, "ZEBDailyDischargesReport_New.rpt",
         {from, to, QStringLiteral("2"), company, address, QStringLiteral("Daily Service Income Report - ER Patient")}, "Daily Service Income Report - In Patient"},
        {"mnuQCOutPatientSB", Range2, {}, "ZEBDailyDischargesReport_QC.rpt",
         {from, to, QStringLiteral("4"), company, address, QStringLiteral("QC Report - OPD Patients w/SB Card")}, "Daily Service Income Report - OPD Patient"},
        {"mnuQCERPatient", Range2, {}, "ZEB_Report_QC.rpt",
         {from, to, QStringLiteral("2"), company, address, QStringLiteral("QC Report - ER Patients")}, "QC Residents Report - ER Patients"},
        {"mnuUnpaidOut", Range2, {}, "Checking_ZEB_Report.rpt",
         {from, to, QStringLiteral("3"), company, address, QStringLiteral("Daily Service Income Report - In Patient")}, "Payables/Refund Report - In Patient"},
        {"mnuSumOut", Range2, {}, "SummaryIncomeOutPatient.rpt",
         {QStringLiteral("date:2026-12-01"), QStringLiteral("date:2026-12-20"), QStringLiteral("3"), company, address,
          QStringLiteral("Daily Service Income Report - Out Patient")},
         "Daily Service Income Report - Out Patient"},
        {"mnuSumERGrouped", Range2, {}, "SummaryIncomeGrouped.rpt",
         {from, to, QStringLiteral("2"), company, address, QStringLiteral("Daily Service Income Report - ER Patient")}, "Daily Service Income Report - ER Patient"},
    };
    // SCOPED_TRACE tags every failure with the case's action. For `None` no dialog handler is
    // registered, so any dialog such a command showed would go unanswered.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        switch (c.ask) {
        case One: answers<reports::frmReportDate>(); break;
        case Range: answers<reports::frmReportDateRange>(); break;
        case Range2: answers<reports::frmReportDate2>(); break;
        case Worker: answers<reports::frmReportDate2>(true); break;
        case None: break;
        }
        // Cleared after the dialog is armed and before the command runs, so the recording holds
        // only this case's commands.
        user.recording->clearCommands();
        const Shown s = run(QString::fromLatin1(c.action));
        EXPECT_EQ(s.templateName, QString::fromLatin1(c.templ));
        EXPECT_EQ(s.values, c.values);
        EXPECT_EQ(s.caption, QString::fromLatin1(c.caption));
        std::vector<QString> sent;
        // "select GETDATE()" is the server-date query behind the dialogs' default date, and
        // "SELECT 1" is the template's dataset. Neither counts as a command's own.
        for (const QString &command : user.recording->commands())
            if (!command.startsWith(QLatin1String("select GETDATE()")) && !command.startsWith(QLatin1String("SELECT 1"))) sent.push_back(command);
        EXPECT_EQ(sent, c.sentFirst.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.sentFirst});
    }
    // Every income entry and every other command of the menus is there.
    EXPECT_EQ(reports::catalogue(ctx).size(), 44u);
}

// The monthly report passes its dates and worker code to all five subreports. The last one also
// gets E0001, the logged-on user's code used in the main test.
TEST_F(Catalogue, TheMonthlyReportHasItsFivePartsAndCloseMakesNothing)
{
    answers<reports::frmReportDate2>(true);
    const Shown s = run(QStringLiteral("mnuMonthlyPerformance"));
    EXPECT_EQ(s.templateName, QStringLiteral("MonthlyPerformance.rpt"));
    EXPECT_EQ(s.values, (std::vector<QString>{ctx.hospital.gCompanyName, ctx.hospital.gCompanyAddress, user.session->EmployeeName(),
                                              QStringLiteral("12/01/2026"), QStringLiteral("12/20/2026"), QStringLiteral("E0002")}));
    EXPECT_EQ(s.subreports, (std::vector<QString>{QStringLiteral("I.SourceOfReferral.rpt:12/01/2026,12/20/2026,E0002"),
                                                  QStringLiteral("II.Caseload.rpt:12/01/2026,12/20/2026,E0002"),
                                                  QStringLiteral("III.CaseloadPerCategory.rpt:12/01/2026,12/20/2026,E0002"),
                                                  QStringLiteral("IV.Services.rpt:12/01/2026,12/20/2026,E0002"),
                                                  QStringLiteral("documentation.rpt:12/01/2026,12/20/2026,E0002,E0001")}));
    EXPECT_EQ(s.caption, QStringLiteral("Monthly Performance Report"));

    // "&Close", Esc and the window's close box all leave the report unmade.
    for (int way = 0; way < 3; ++way) {
        // The dialog is shown first so that Esc and `close()` act on a visible widget. Each of the
        // three ways must set `CloseForm`.
        host.expect<reports::frmReportDateRange>([way](reports::frmReportDateRange &d) {
            d.show();
            if (way == 0) click(d, "cmdClose");
            else if (way == 1) QTest::keyClick(&d, Qt::Key_Escape);
            else d.close();
            EXPECT_TRUE(d.CloseForm) << way;
            return d.result();
        });
        user.recording->clearCommands();
        command(QStringLiteral("mnuListofAssessment")).open(window);
        // An empty `current()` means the runner holds no report after the dialog was dismissed.
        EXPECT_FALSE(ctx.services.reports->current());
    }
}

TEST_F(Catalogue, TheWorkerIsPickedFromTheEmployeeList)
{
    // The handler runs when `showModal` at the end of the test shows the dialog.
    // `showWorker(true)` shows the worker field, and each search's employee list is expected
    // before its click.
    host.expect<reports::frmReportDate2>([&](reports::frmReportDate2 &d) {
        d.showWorker(true);
        host.expect<services::frmEmployeeListing>([](services::frmEmployeeListing &list) {
            list.setWorkerCode(QStringLiteral("E0002"));
            return int(QDialog::Accepted);
        });
        click(d, "cmdSearch");
        EXPECT_EQ(d.WorkerCode, QStringLiteral("E0002"));
        // The text box shows the employee's listed name, not the code.
        EXPECT_EQ(textOf(d, "txtZEBW"), QStringLiteral("BAUTISTA, AMELIA"));
        // A worker who left the office.
        hospital.store.conn().execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoEmployee WHERE EmployeeID = 'E0002'"));
        // After the delete, the list is dismissed without a pick. The exclamation message is
        // expected on this second search, and `WorkerCode` must keep E0002.
        host.expect<services::frmEmployeeListing>([](services::frmEmployeeListing &) { return int(QDialog::Rejected); });
        messages.expect(Icon::Exclamation, QStringLiteral("MESSAGE"), QStringLiteral("Employee No Longer Exists."));
        click(d, "cmdSearch");
        EXPECT_EQ(d.WorkerCode, QStringLiteral("E0002")); // no pick keeps the last one
        click(d, "cmdClose");
        return d.result();
    });
    // The dialog is built and loaded directly rather than through a menu command, then shown
    // through the host so the handler above runs.
    reports::frmReportDate2 dialog(ctx);
    dialog.load();
    host.showModal(dialog);
}

TEST_F(Catalogue, StatementsOfAccountNameTheirPatientAndRefuseCashPatients)
{
    // The patient must have rows in the daily bill table. The update then makes this patient's
    // account number equal to their hospital number.
    const auto a = hospital.admission(QStringLiteral("p.IdNum IN (SELECT IdNum FROM BILLING..tbBillDailyBill)"));
    hospital.store.conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET AccountNum = HospNum WHERE IdNum = '%1'").arg(a.first));
    user.pick(a);
    const Shown s = run(QStringLiteral("mnuSummarizedSOA"));
    EXPECT_EQ(s.templateName, QStringLiteral("SOA_Summarized_Columns_PHIC_New_Split.RPT"));
    // The statement has exactly 20 values; only the listed positions are checked.
    ASSERT_EQ(s.values.size(), 20u);
    EXPECT_EQ(s.values[0], a.first);
    EXPECT_EQ(s.values[1], QStringLiteral("PERSONAL"));
    EXPECT_TRUE(s.values[2].isEmpty());
    EXPECT_EQ(s.values[3], QStringLiteral("E0001"));
    EXPECT_EQ(s.values[4], ctx.hospital.gCompanyAddress);
    EXPECT_EQ(s.values[8], QStringLiteral("PERSONAL"));
    EXPECT_EQ(s.values[9], a.second);
    EXPECT_EQ(s.values[16], user.session->EmployeeName());
    EXPECT_EQ(s.subreports, (std::vector<QString>{QStringLiteral("BreakdownHMO.rpt:") + a.first, QStringLiteral("PNSUMMARY.rpt:") + a.first,
                                                  QStringLiteral("ReportFooter.rpt:") + a.first}));
    EXPECT_EQ(s.caption, QStringLiteral("Statement Of Accounts"));
    // The load procedure's text must match exactly, including the double space after its name.
    EXPECT_TRUE(std::find(user.recording->commands().begin(), user.recording->commands().end(),
                          QStringLiteral("BILLING..sp_PARS_LoadSOA_PHIC_SPLIT  '%1', '', 'N', 'E0001'").arg(a.first)) != user.recording->commands().end());

    // Runs with the same patient still picked; only the template and the two subreports are
    // checked.
    const Shown d = run(QStringLiteral("mnuViewPatientBill"));
    EXPECT_EQ(d.templateName, QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT"));
    EXPECT_EQ(d.subreports, (std::vector<QString>{QStringLiteral("HospitalBill.rpt:") + a.first, QStringLiteral("MedicalFee.rpt:") + a.first}));

    // With an IdNum but no hospital number, the summarized statement is refused with the
    // cash-patient message and opens no viewer.
    ctx.finder.IDNUM = QStringLiteral("T0001");
    ctx.finder.HospNum.clear();
    messages.expect(Icon::None, QString(), QStringLiteral("Cannot generate SOA for Cash Patients."));
    command(QStringLiteral("mnuSummarizedSOA")).open(window);
    // The hospital number stays cleared, so the patient bill asks for a patient to be selected
    // even though an IdNum is set.
    ctx.finder.IDNUM = a.first;
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Please select a patient."));
    command(QStringLiteral("mnuViewPatientBill")).open(window);
}

} // namespace
