#include "intake/Screens.h"
#include "context/AppContext.h"
#include "intake/frmIntakeSheet.h"
#include "reports/ReportRunner.h"
#include "reports/ReportTemplate.h"
#include "ui/Messages.h"
#include "ui/ScreenHost.h"

namespace intake {

context::Commands commands(context::AppContext &ctx)
{
    return {
        // "Unified Intake Sheet Entry": the sheet of the admission selected in the finder;
        // without one the finder comes forward.
        {QStringLiteral("mnuIntakeSheet"), context::Needs::SelectedPatient,
         [&ctx](context::MainWindow &w) {
             // Opened afresh for as long as the user asks to load what a colleague saved.
             for (;;) {
                 frmIntakeSheet sheet(ctx, w.widget());
                 sheet.HospNum = ctx.finder.HospNum;
                 sheet.IDNUM = ctx.finder.IDNUM;
                 sheet.PatientType = ctx.finder.PatientType();
                 sheet.load();
                 ctx.ui.host->showModal(sheet);
                 if (!sheet.reloadRequested()) break;
             }
         }},
        // "Re-Print Intake Sheet": the stored sheet of the selected admission.
        {QStringLiteral("mnuRePrintIntake"), context::Needs::SelectedPatient,
         [&ctx](context::MainWindow &) {
             try {
                 ctx.services.reports->PrepareReport(ctx.workstation.templatesFolder + QStringLiteral("\\IntakeSheet-Final.rpt"),
                                                     {ctx.finder.HospNum.trimmed(), ctx.finder.IDNUM.trimmed()});
             } catch (const reports::TemplateError &e) {
                 // A damaged template is the installation's fault, not the database's.
                 ctx.ui.messages->critical(nullptr, QObject::tr("Report"), e.message());
                 return;
             }
             ctx.services.reports->ShowReport(false, QObject::tr("Intake Sheet Data"), false);
         }},
    };
}

} // namespace intake
