/*
 * Builds the report commands of the menu. Each catalogue entry pairs an action name with a
 * template and an open function. That function asks for dates if needed, may run a stored
 * procedure, prepares the template with parameters built from those dates and shows the report.
 * The entries come from three sources: a table, an income family sharing six parameters, and the
 * monthly performance report with its parts. commands keeps the entries whose template file exists
 * in the workstation's templates folder and adds the two statements of account, each behind its
 * own template check.
 */
#include "reports/Catalogue.h"
#include "context/AppContext.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/Quote.h"
#include "reports/ReportDialogs.h"
#include "reports/ReportRunner.h"
#include "reports/ReportTemplate.h"
#include "services/UserSession.h"
#include "ui/Messages.h"
#include "ui/ScreenHost.h"
#include <QDir>
#include <QFileInfo>
#include <QVariant>

namespace reports {

namespace {

// A report command is offered only when its template is installed.
bool installed(const context::AppContext &ctx, const QString &templateName)
{
    // The check joins the folder and the name with QDir, while prepare joins them with a
    // backslash.
    return QFileInfo::exists(QDir(ctx.workstation.templatesFolder).filePath(templateName));
}

// Prepares the template and its parts (subreport name and parameters); a damaged template is
// reported and nothing is shown.
using Parts = std::vector<std::pair<QString, std::vector<QVariant>>>;
// PrepareReport runs first, then each part in the given order. A TemplateError from any step shows
// a critical message and returns false, so the caller shows nothing. Other exceptions are not
// caught here.
bool prepare(context::AppContext &ctx, const QString &templateName, const std::vector<QVariant> &params, const Parts &parts = {})
{
    try {
        ctx.services.reports->PrepareReport(ctx.workstation.templatesFolder + QStringLiteral("\\") + templateName, params);
        for (const auto &[name, values] : parts) ctx.services.reports->PrepareSubreport(name, values);
        return true;
    } catch (const TemplateError &e) {
        // A damaged template is the installation's fault, not the database's.
        ctx.ui.messages->critical(nullptr, QObject::tr("Report"), e.message());
        return false;
    }
}

void run(context::AppContext &ctx, const QString &templateName, const std::vector<QVariant> &params, const QString &caption)
{
    // The report is shown only after a successful prepare.
    if (prepare(ctx, templateName, params)) ctx.services.reports->ShowReport(false, caption, false);
}

// What the date dialog gave: the texts as entered and the same as "mm/dd/yyyy" and as dates.
struct Dates {
    QString startEntered, endEntered;
    QDate start, end;
    QString worker;
    QString startText() const { return core::formatDateMDY(start); }
    QString endText() const { return core::formatDateMDY(end); }
};

// Nothing shows no dialog. Range2Worker is Range2 with the worker field shown.
enum class Ask { Nothing, OneDate, Range, Range2, Range2Worker };

// Asks for the dates; false when the user closed the dialog.
bool ask(context::AppContext &ctx, context::MainWindow &w, Ask kind, Dates &d)
{
    // CloseForm set after the modal dialog means the user closed it, and d is left untouched. Both
    // dates are parsed with the workstation's short date format.
    auto read = [&](ReportDateDialog &dialog) {
        dialog.load();
        ctx.ui.host->showModal(dialog);
        if (dialog.CloseForm) return false;
        d.startEntered = dialog.startdate;
        d.endEntered = dialog.enddate;
        // Entered text that does not match that format gives an invalid QDate, while startEntered
        // still holds the raw text.
        d.start = QDate::fromString(dialog.startdate, ctx.workstation.dates.shortDateFormat);
        d.end = QDate::fromString(dialog.enddate, ctx.workstation.dates.shortDateFormat);
        return true;
    };
    switch (kind) {
    case Ask::Nothing: return true;
    case Ask::OneDate: {
        frmReportDate dialog(ctx, w.widget());
        return read(dialog);
    }
    case Ask::Range: {
        frmReportDateRange dialog(ctx, w.widget());
        return read(dialog);
    }
    case Ask::Range2:
    // Both kinds share one dialog. The worker code is copied only for these two kinds.
    case Ask::Range2Worker: {
        frmReportDate2 dialog(ctx, w.widget());
        dialog.showWorker(kind == Ask::Range2Worker);
        if (!read(dialog)) return false;
        d.worker = dialog.WorkerCode;
        return true;
    }
    }
    // Reached only for a value outside the enumerators.
    return true;
}

// One row of the table: how to ask, an optional SQL command run before the report, the template,
// and how its parameters come from the dates.
struct Entry {
    const char *action;
    Ask dialog;
    std::function<QString(const Dates &)> sentFirst; // empty: nothing is sent first
    QString templateName;
    std::function<std::vector<QVariant>(const Dates &)> parameters;
    QString caption;
};

// Empty when no user is logged in.
QString employeeName(const context::AppContext &ctx)
{
    return ctx.session.gCurrentUser ? ctx.session.gCurrentUser->EmployeeName() : QString();
}

} // namespace

std::vector<CatalogueEntry> catalogue(context::AppContext &ctx)
{
    std::vector<CatalogueEntry> out;
    // Copied now: the lambdas below that use code send the employee code current when the
    // catalogue was built, not when the command runs.
    const QString code = ctx.session.gEmployeeCode;
    auto date = [](const Dates &d) { return QVariant(d.startText()); };
    // Builds the procedure text followed by the escaped start text in single quotes; each
    // procedure string already ends with the space before that argument.
    auto call = [](const char *procedure) {
        return [procedure](const Dates &d) { return QLatin1String(procedure) + QLatin1Char('\'') + db::escaped(d.startText()) + QLatin1Char('\''); };
    };
    // Lambdas that capture ctx by reference read the finder's selection and the hospital settings
    // when the command runs. ctx must outlive every command.
    const std::vector<Entry> entries = {
        {"mnuListofGrantees", Ask::Nothing, {}, QStringLiteral("ListofGrantees.rpt"), [](const Dates &) { return std::vector<QVariant>{}; },
         QObject::tr("List of Grantees")},
        {"mnuListofAssessment", Ask::Range, {}, QStringLiteral("ListofAssessment.rpt"),
         [](const Dates &d) { return std::vector<QVariant>{d.startText(), d.endText()}; }, QObject::tr("List of Assessments")},
        {"mnuDailyAssessment", Ask::OneDate, {}, QStringLiteral("DailyZEBAssessment.rpt"),
         [](const Dates &d) { return std::vector<QVariant>{d.startEntered}; }, QObject::tr("List of Assessments (Daily Census)")},
        {"mnuNearlyExpired", Ask::Nothing, {}, QStringLiteral("ForExpiration.rpt"), [](const Dates &) { return std::vector<QVariant>{}; },
         QObject::tr("ZEB Patients")},
        {"mnuRptClassificationScheme", Ask::Nothing, {}, QStringLiteral("ClassificationScheme.rpt"),
         [&ctx](const Dates &) {
             return std::vector<QVariant>{ctx.hospital.gCompanyName.toUpper(), QStringLiteral("ZEBONNE"), ctx.hospital.gCompanyAddress};
         },
         QObject::tr("Classification Scheme")},
        {"mnuARRTransaction", Ask::Nothing, {}, QStringLiteral("ARRTransactionReport.rpt"),
         [&ctx](const Dates &) { return std::vector<QVariant>{ctx.finder.HospNum.trimmed()}; }, QObject::tr("Assessment Transaction Report")},
        {"mnuDailyAdmission", Ask::OneDate, call("Patient_data..sp_Adm_DailyAdmission "), QStringLiteral("Admissions.rpt"),
         [date, code](const Dates &d) { return std::vector<QVariant>{date(d), code}; }, QObject::tr("DailyDischargeList")},
        {"mnuDailyDischarge", Ask::OneDate, call("patient_data..sp_Adm_DailyDischarges "), QStringLiteral("DailyDischargeList.rpt"),
         [date, code](const Dates &d) { return std::vector<QVariant>{date(d), code}; }, QObject::tr("DailyDischargeList")},
        {"mnuAdmissionCensus", Ask::OneDate, call("Patient_Data..sp_Adm_DailyAdmission "), QStringLiteral("Daily_Report_Admission.rpt"),
         [date, code](const Dates &d) { return std::vector<QVariant>{date(d), code}; }, QObject::tr("List of Admitted Patients (Census)")},
        {"mnuERCensus", Ask::OneDate, call("ZEB..sp_ZEB_getERDailyCensus "), QStringLiteral("ER_Census_LikeAdmitting.rpt"),
         [date](const Dates &d) { return std::vector<QVariant>{date(d)}; }, QObject::tr("List of Admitted Patients (Census)")},
        {"mnuDailyERAdmission", Ask::OneDate, {}, QStringLiteral("ERAdmission.rpt"),
         [date](const Dates &d) { return std::vector<QVariant>{QStringLiteral("2"), date(d)}; }, QObject::tr("Daily ER Admission Report")},
        {"mnuDailyERDischarges", Ask::OneDate, {}, QStringLiteral("ERAdmission.rpt"),
         [date](const Dates &d) { return std::vector<QVariant>{QStringLiteral("1"), date(d)}; }, QObject::tr("Daily ER Discharges Report")},
        {"mnuAbsconded", Ask::OneDate, {}, QStringLiteral("ERAdmission.rpt"),
         [date](const Dates &d) { return std::vector<QVariant>{QStringLiteral("4"), date(d)}; }, QObject::tr("Absconded Patients Report")},
        {"mnuExpiredER", Ask::OneDate, {}, QStringLiteral("Expired Patient.rpt"),
         [date](const Dates &d) { return std::vector<QVariant>{date(d), date(d)}; }, QObject::tr("Expired Patient Report (ER)")},
        {"mnuAdmissionCensusService", Ask::OneDate, call("Patient_Data..sp_Adm_DailyAdmission "), QStringLiteral("Daily_Report_AdmissionService.rpt"),
         [date, code](const Dates &d) { return std::vector<QVariant>{date(d), code}; }, QObject::tr("List of Admitted Patients (Census)")},
        {"mnuERCensusService", Ask::OneDate, call("ZEB..sp_ZEB_getERDailyCensus "), QStringLiteral("ER_Census_Service.rpt"),
         [date](const Dates &d) { return std::vector<QVariant>{date(d)}; }, QObject::tr("List of Admitted Patients (Census)")},
        {"mnuDischargeNoticeMonitoring", Ask::OneDate, {}, QStringLiteral("DischargeNoticeMonitoring.rpt"),
         [](const Dates &d) { return std::vector<QVariant>{d.start}; }, QObject::tr("Discharge Notice Monitoring Report")},
        {"mnuRevokedDischarge", Ask::Range2, {}, QStringLiteral("DischargeRevoked.rpt"),
         [](const Dates &d) { return std::vector<QVariant>{d.startEntered, d.endEntered}; }, QObject::tr("Revoked Discharge Notice Monitoring Report")},
        {"mnuERAdmissionRange", Ask::Range2, {}, QStringLiteral("ER_Census_Report_new.RPT"),
         [](const Dates &d) { return std::vector<QVariant>{d.startText(), d.endText()}; }, QObject::tr("ER Census Report")},
        {"mnuERDischarges", Ask::Range2, {}, QStringLiteral("ER_Discharges_Report_New.RPT"),
         [](const Dates &d) { return std::vector<QVariant>{d.startText(), d.endText()}; }, QObject::tr("ER Discharges Report")},
        {"mnuActivityComparison", Ask::Range2Worker, {}, QStringLiteral("ActivityComparison.rpt"),
         [&ctx](const Dates &d) { return std::vector<QVariant>{employeeName(ctx), d.startText(), d.endText(), d.worker}; },
         QObject::tr("ACTIVITY COMPARISON TABLE")},
        {"mnuMAIFIP", Ask::Range, {}, QStringLiteral("MAIFIP.rpt"), [](const Dates &d) { return std::vector<QVariant>{d.startText(), d.endText()}; },
         QObject::tr("MAIFIP")},
        {"mnuContractSlip", Ask::Nothing, {}, QStringLiteral("ContractSlip.rpt"),
         [&ctx](const Dates &) { return std::vector<QVariant>{ctx.finder.HospNum, ctx.finder.IDNUM}; }, QObject::tr("Contract Slip")},
        {"mnuViewPatientDatasheet", Ask::Nothing,
         [&ctx](const Dates &) { return QStringLiteral("Patient_Data..sp_Adm_PatientData ") + db::quoted(ctx.finder.IDNUM); },
         QStringLiteral("DataSheet.rpt"), [&ctx](const Dates &) { return std::vector<QVariant>{ctx.hospital.gCompanyAddress, ctx.finder.IDNUM}; },
         QObject::tr("In-Patient Data Sheet")},
    };
    // Each row is listed with no open function yet; the loop below fills it in.
    for (const Entry &e : entries) out.push_back({QString::fromLatin1(e.action), e.templateName, {}});

    // The income family: the same six parameters, a patient type and a title each.
    struct Income {
        const char *action;
        const char *templ;
        int type;
        const char *title;
        const char *caption; // nullptr: the title
        bool asDates;
    };
    // asDates true sends the two QDate values; false sends them as mm/dd/yyyy texts.
    const Income income[] = {
        {"mnuSIInPatient", "ZEBDailyDischargesReport.rpt", 1, "Daily Service Income Report - In Patient", nullptr, false},
        {"mnuSIInPatientGrouped", "ZEBDailyDischargesReport_New.rpt", 1, "Daily Service Income Report - In Patient", nullptr, false},
        {"mnuSIOutPatient", "ZEBDailyDischargesReportOut.rpt", 3, "Daily Service Income Report - Out Patient", nullptr, true},
        {"mnuSIERPatient", "ZEBDailyDischargesReport.rpt", 2, "Daily Service Income Report - ER Patient", nullptr, false},
        {"mnuSIERPatientGrouped", "ZEBDailyDischargesReport_New.rpt", 2, "Daily Service Income Report - ER Patient",
         "Daily Service Income Report - In Patient", false},
        {"mnuQCInPatient", "ZEB_Report_QC.rpt", 1, "QC Report - In Patients", "QC Residents Report - In Patients", false},
        {"mnuQCInPatientSB", "ZEBDailyDischargesReport_QC.rpt", 1, "QC Report - In Patients w/ SB Card", "Daily Service Income Report - In Patient", false},
        {"mnuQCOutPatient", "ZEB_Report_QC.rpt", 4, "QC Report - OPD Patients", "QC Residents Report - OPD Patients", false},
        {"mnuQCOutPatientSB", "ZEBDailyDischargesReport_QC.rpt", 4, "QC Report - OPD Patients w/SB Card", "Daily Service Income Report - OPD Patient",
         false},
        {"mnuQCERPatient", "ZEB_Report_QC.rpt", 2, "QC Report - ER Patients", "QC Residents Report - ER Patients", false},
        {"mnuQCERPatientSB", "ZEBDailyDischargesReport_QC.rpt", 2, "QC Report - ER Patients w/ SB Cards", "Daily Service Income Report - ER Patient",
         false},
        {"mnuUnpaidIn", "Checking_ZEB_Report.rpt", 1, "Daily Service Income Report - In Patient", "Payables/Refund Report - In Patient", false},
        {"mnuUnpaidOut", "Checking_ZEB_Report.rpt", 3, "Daily Service Income Report - In Patient", "Payables/Refund Report - In Patient", false},
        {"mnuUnpaidER", "Checking_ZEB_Report.rpt", 2, "Daily Service Income Report - In Patient", "Payables/Refund Report - In Patient", false},
        {"mnuSumIn", "SummaryIncome.rpt", 1, "Daily Service Income Report - In Patient", nullptr, false},
        {"mnuSumInGrouped", "SummaryIncomeGrouped.rpt", 1, "Daily Service Income Report - In Patient", nullptr, false},
        {"mnuSumOut", "SummaryIncomeOutPatient.rpt", 3, "Daily Service Income Report - Out Patient", nullptr, true},
        {"mnuSumER", "SummaryIncome.rpt", 2, "Daily Service Income Report - ER Patient", nullptr, false},
        {"mnuSumERGrouped", "SummaryIncomeGrouped.rpt", 2, "Daily Service Income Report - ER Patient", nullptr, false},
    };
    for (const Income &i : income) out.push_back({QString::fromLatin1(i.action), QString::fromLatin1(i.templ), {}});
    out.push_back({QStringLiteral("mnuMonthlyPerformance"), QStringLiteral("MonthlyPerformance.rpt"), {}});

    // Every entry becomes its command.
    for (CatalogueEntry &c : out) {
        if (const auto e = std::find_if(entries.begin(), entries.end(), [&](const Entry &x) { return c.action == QLatin1String(x.action); });
            e != entries.end()) {
            // The row is copied into the lambda because entries is a local that is gone when
            // catalogue returns.
            c.open = [&ctx, e = *e](context::MainWindow &w) {
                Dates d;
                if (!ask(ctx, w, e.dialog, d)) return;
                // The command runs on the session connection before the report is prepared; its
                // results are not read.
                if (e.sentFirst) ctx.session.connection().execute(e.sentFirst(d));
                run(ctx, e.templateName, e.parameters(d), e.caption);
            };
        } else if (const auto i = std::find_if(std::begin(income), std::end(income), [&](const Income &x) { return c.action == QLatin1String(x.action); });
                   i != std::end(income)) {
            // The income row is copied in, for the same reason as the table row.
            c.open = [&ctx, i = *i](context::MainWindow &w) {
                Dates d;
                if (!ask(ctx, w, Ask::Range2, d)) return;
                const QString title = QString::fromLatin1(i.title);
                std::vector<QVariant> params;
                if (i.asDates) params = {d.start, d.end};
                else params = {d.startText(), d.endText()};
                // The full order is: two dates, the patient type as text, company name, company
                // address, title. Example: mnuSIOutPatient sends start and end as dates, then "3",
                // then the name, the address and the title.
                params.insert(params.end(), {QString::number(i.type), ctx.hospital.gCompanyName, ctx.hospital.gCompanyAddress, title});
                // A null caption means the title is used as the caption.
                run(ctx, QString::fromLatin1(i.templ), params, i.caption ? QString::fromLatin1(i.caption) : title);
            };
        } else { // the monthly performance report with its five parts
            // Four parts get start, end and worker. The documentation part also gets the employee
            // code, read when the command runs.
            c.open = [&ctx](context::MainWindow &w) {
                Dates d;
                if (!ask(ctx, w, Ask::Range2Worker, d)) return;
                const QVariant start = d.startText(), end = d.endText(), worker = d.worker;
                Parts parts;
                for (const char *part : {"I.SourceOfReferral", "II.Caseload", "III.CaseloadPerCategory", "IV.Services"})
                    parts.push_back({QString::fromLatin1(part), {start, end, worker}});
                parts.push_back({QStringLiteral("documentation"), {start, end, worker, ctx.session.gEmployeeCode}});
                // The main report gets company name, company address, employee name, start, end
                // and worker, followed by its five parts.
                if (!prepare(ctx, QStringLiteral("MonthlyPerformance.rpt"),
                             {ctx.hospital.gCompanyName, ctx.hospital.gCompanyAddress, employeeName(ctx), start, end, worker}, parts))
                    return;
                ctx.services.reports->ShowReport(false, QObject::tr("Monthly Performance Report"), false);
            };
        }
    }
    return out;
}

namespace {

// The statement of account's header of the selected patient; every value a text, empty when
// the patient has none.
struct SoaHeader {
    QString PatientName, Address1, Address2, AccountNum, Company, AdmDate, DcrDate, RoomID, AdmTime, DcrTime, RoomRate, OPDIdnum, Billdate,
        BillTime, AttDr, Age;
};

// Example: "14:05:00" becomes "02:05:00 PM". Text that does not parse as HH:mm:ss after trimming
// is returned unchanged, untrimmed.
QString twelveHour(const QString &time)
{
    const QTime t = QTime::fromString(time.trimmed(), QStringLiteral("HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss AP")) : time;
}

// With no row returned, every field stays empty. Date columns give an empty text when null and
// mm/dd/yyyy otherwise.
SoaHeader soaHeader(context::AppContext &ctx, const QString &hosp, const QString &adm)
{
    SoaHeader h;
    db::Recordset rs = ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_PatientInfoForSOA ") + db::quoted(hosp) + QLatin1Char(',') + db::quoted(adm));
    if (rs.eof()) return h;
    auto text = [&](const char *c) { return rs.field(QLatin1String(c)).text(); };
    auto mdy = [&](const char *c) { return rs.field(QLatin1String(c)).isNull() ? QString() : core::formatDateMDY(rs.field(QLatin1String(c)).toDateTime()); };
    // The values must follow the declaration order of SoaHeader's fields.
    h = SoaHeader{text("PatientName"), text("Address1"), text("Address2"), text("AccountNum"), text("Company"), mdy("AdmDate"), mdy("DcrDate"),
                  text("RoomID"), text("AdmTime"), text("DcrTime"), text("RoomRate"), text("OPDIdnum"), mdy("Billdate"), text("BillTime"),
                  text("AttDr"), text("Age")};
    return h;
}

// Both statements of account: the cash-patient and no-patient rules, then the header.
bool soaStart(context::AppContext &ctx, const QString &hosp, const QString &adm)
{
    // The cash-patient check comes first, so an admission number starting with T is refused with
    // that message even when no patient is selected.
    if (adm.startsWith(QLatin1Char('T'))) {
        ctx.ui.messages->show(nullptr, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, QString(), QObject::tr("Cannot generate SOA for Cash Patients."));
        return false;
    }
    if (hosp.isEmpty()) {
        ctx.ui.messages->info(nullptr, QObject::tr("Message"), QObject::tr("Please select a patient."));
        return false;
    }
    return true;
}

void summarizedSoa(context::AppContext &ctx)
{
    // The numbers are used untrimmed here: only the label comparison trims them, while the queries
    // get them as they are.
    const QString hosp = ctx.finder.HospNum, adm = ctx.finder.IDNUM;
    if (!soaStart(ctx, hosp, adm)) return;
    const SoaHeader h = soaHeader(ctx, hosp, adm);
    // The label is PERSONAL when the account number equals the hospital number, otherwise the
    // account number itself.
    const QString label = hosp.trimmed() == h.AccountNum.trimmed() ? QStringLiteral("PERSONAL") : h.AccountNum.trimmed();
    const QString code = ctx.session.gEmployeeCode;
    // The load procedure runs before the report is prepared, with the admission number, an empty
    // text, 'N' and the employee code.
    ctx.session.connection().execute(QStringLiteral("BILLING..sp_PARS_LoadSOA_PHIC_SPLIT  ") + db::quoted(adm) + QStringLiteral(", '', 'N', ") +
                                     db::quoted(code));
    // The template's parameters by position: twenty values, so their order must match the
    // template.
    const std::vector<QVariant> params = {adm,        label,      QString(),          code,         ctx.hospital.gCompanyAddress,
                                          h.PatientName, h.Address1 + QStringLiteral(", ") + h.Address2, h.AccountNum, label, hosp,
                                          h.AdmDate,  h.DcrDate,  h.RoomID,           h.RoomRate,   twelveHour(h.AdmTime),
                                          twelveHour(h.DcrTime),  employeeName(ctx),  h.Age,        h.AttDr,      QString()};
    // Each of the three parts gets only the admission number.
    if (!prepare(ctx, QStringLiteral("SOA_Summarized_Columns_PHIC_New_Split.RPT"), params,
                 {{QStringLiteral("BreakdownHMO.rpt"), {adm}}, {QStringLiteral("PNSUMMARY.rpt"), {adm}}, {QStringLiteral("ReportFooter"), {adm}}}))
        return;
    ctx.services.reports->ShowReport(false, QObject::tr("Statement Of Accounts"), false);
}

void detailedSoa(context::AppContext &ctx)
{
    // Unlike the summarized form, both numbers are trimmed before every use.
    const QString hosp = ctx.finder.HospNum.trimmed(), adm = ctx.finder.IDNUM.trimmed();
    if (!soaStart(ctx, hosp, adm)) return;
    const SoaHeader h = soaHeader(ctx, hosp, adm);
    const QString label = hosp == h.AccountNum.trimmed() ? QStringLiteral("PERSONAL") : h.AccountNum.trimmed();
    // A client other than ORVL uses the ledger template. An ORVL admission that is numeric with an
    // OPD id uses the consolidated template. Any other ORVL case uses the grouped template,
    // in-patient when numeric and _opd otherwise, with its own code.
    if (ctx.hospital.gClientName != QLatin1String("ORVL")) {
        if (!prepare(ctx, QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT"),
                     {adm, ctx.hospital.gCompanyAddress, h.PatientName, h.Address1 + QStringLiteral(", ") + h.Address2, h.AccountNum, label, hosp,
                      h.AdmDate, h.DcrDate, h.RoomID, h.RoomRate, twelveHour(h.AdmTime), twelveHour(h.DcrTime), h.Billdate, twelveHour(h.BillTime),
                      employeeName(ctx), h.AttDr},
                     {{QStringLiteral("HospitalBill"), {adm}}, {QStringLiteral("MedicalFee"), {adm}}}))
            return;
    } else if (core::isNumeric(adm) && !h.OPDIdnum.isEmpty()) {
        if (!prepare(ctx, QStringLiteral("DetailedSOAForOrvalRefNumGroupedConsolidated.rpt"),
                     {adm, h.PatientName, h.Address1, h.Address2, h.AccountNum, h.Company, adm, hosp, h.AdmDate, h.DcrDate, h.RoomID, h.RoomRate,
                      h.AdmTime, h.DcrTime, h.OPDIdnum, QString()}))
            return;
    } else {
        const bool inPatient = core::isNumeric(adm);
        if (!prepare(ctx, inPatient ? QStringLiteral("DetailedSOAForOrvalRefNumGrouped.rpt") : QStringLiteral("DetailedSOAForOrvalRefNumGrouped_opd.rpt"),
                     {adm, inPatient ? QStringLiteral("501") : QStringLiteral("102"), h.PatientName, h.Address1, h.Address2, h.AccountNum, h.Company, adm,
                      hosp, h.AdmDate, h.DcrDate, h.RoomID, h.RoomRate, h.AdmTime, h.DcrTime, false, QString()}))
            return;
    }
    // Reached only when the chosen template was prepared.
    ctx.services.reports->ShowReport(false, QObject::tr("Statement Of Accounts"), false);
}

} // namespace

// Only commands whose template file exists are listed, so a missing template removes its menu
// command instead of failing when chosen.
context::Commands commands(context::AppContext &ctx)
{
    context::Commands list;
    for (const CatalogueEntry &e : catalogue(ctx))
        if (installed(ctx, e.templateName))
            // The data sheet is an in-patient's: the entry follows the selected admission number.
            list.push_back({e.action, e.action == QLatin1String("mnuViewPatientDatasheet") ? context::Needs::InPatientAdmission : context::Needs::Nothing,
                            e.open});
    if (installed(ctx, QStringLiteral("SOA_Summarized_Columns_PHIC_New_Split.RPT")))
        list.push_back({QStringLiteral("mnuSummarizedSOA"), context::Needs::Nothing, [&ctx](context::MainWindow &) { summarizedSoa(ctx); }});
    // The detailed form's template depends on the installation.
    const bool orvl = ctx.hospital.gClientName == QLatin1String("ORVL");
    // For ORVL only the grouped in-patient template is checked, though detailedSoa may open the
    // consolidated or _opd template.
    if (installed(ctx, orvl ? QStringLiteral("DetailedSOAForOrvalRefNumGrouped.rpt") : QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT")))
        list.push_back({QStringLiteral("mnuViewPatientBill"), context::Needs::Nothing, [&ctx](context::MainWindow &) { detailedSoa(ctx); }});
    return list;
}

} // namespace reports
