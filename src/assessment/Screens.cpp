#include "assessment/Screens.h"
#include "assessment/frmARR.h"
#include "assessment/frmClassificationScheme.h"
#include "assessment/frmDeleteZEBNum.h"
#include "assessment/frmEditClass.h"
#include "assessment/frmEditZEBNumber.h"
#include "assessment/frmGlobalClassificationUpdate.h"
#include "assessment/frmReprintARR.h"
#include "assessment/frmSearchService.h"
#include "context/AppContext.h"
#include "db/CallText.h"
#include "reports/ReportRunner.h"
#include "services/UserSession.h"
#include "services/frmDeletePassword.h"
#include "ui/ScreenHost.h"

namespace assessment {

context::Commands commands(context::AppContext &ctx)
{
    return {
        // "Service" opens the service picker for browsing the catalogue. It opens again with
        // the list of its last use; nothing else reads its result.
        {QStringLiteral("mnuServices"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             frmSearchService picker(ctx, w.widget());
             picker.setResultCode(ctx.kept.BrowsedServices);
             ctx.ui.host->showModal(picker);
             ctx.kept.BrowsedServices = picker.ResultCode();
         }},
        // "Assessment and Referal": the record of the patient selected in the finder.
        {QStringLiteral("mnuARR"), context::Needs::NotClearedInBilling,
         [&ctx](context::MainWindow &w) {
             // Opened afresh for as long as the user asks to load what a colleague saved.
             for (;;) {
                 frmARR arr(ctx, w.widget());
                 arr.HospNum = ctx.finder.HospNum;
                 arr.IDNUM = ctx.finder.IDNUM;
                 arr.load();
                 ctx.ui.host->showModal(arr);
                 // A saved classification changes what the finder lists.
                 if (arr.savedFlag()) w.ReopenFinder();
                 if (!arr.reloadRequested()) break;
             }
         }},
        // The classification editor and the case-number editor act on the selected patient;
        // without one the finder comes forward.
        {QStringLiteral("mnuEditPatClass"), context::Needs::SelectedPatient,
         [&ctx](context::MainWindow &w) {
             frmEditClass editor(ctx, w.widget());
             editor.load();
             ctx.ui.host->showModal(editor);
         }},
        {QStringLiteral("mnuEditZEBNo"), context::Needs::SelectedPatient,
         [&ctx](context::MainWindow &w) {
             frmEditZEBNumber editor(ctx, w.widget());
             editor.load();
             ctx.ui.host->showModal(editor);
         }},
        // Freeing a case number needs a supervisor's authorisation first.
        {QStringLiteral("mnuDeleZEBNum"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             services::frmDeletePassword password(ctx.session.gCurrentUser.get(), ctx.ui.messages, w.widget());
             password.setGetForm(3);
             ctx.ui.host->showModal(password);
             if (!password.DeleteOK()) return;
             frmDeleteZEBNum deletion(ctx, w.widget());
             ctx.ui.host->showModal(deletion);
         }},
        {QStringLiteral("mnuClassificationScheme"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             frmClassificationScheme scheme(ctx, w.widget());
             scheme.load();
             ctx.ui.host->showModal(scheme);
         }},
        {QStringLiteral("mnuGlobalClassificationUpdate"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             frmGlobalClassificationUpdate update(ctx, w.widget());
             ctx.ui.host->showModal(update);
         }},
        // "Re-Print ARR": the selected patient's record, else the search for one.
        {QStringLiteral("mnuRePrintARR"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             const QString hosp = ctx.finder.HospNum.trimmed();
             if (hosp.isEmpty()) {
                 frmReprintARR reprint(ctx, w.widget());
                 ctx.ui.host->showModal(reprint);
                 return;
             }
             // The worker and licence of the selected admission's own record (the newest record
             // of the patient may be another admission's, signed by someone else).
             db::Recordset rs = ctx.session.connection().open(db::Call(QStringLiteral("ZEB..sp_ZEB_ReprintARR")).arg(hosp));
             while (!rs.eof() && rs.field("IdNum").text().trimmed().compare(ctx.finder.IDNUM.trimmed(), Qt::CaseInsensitive) != 0) rs.moveNext();
             const QString user = rs.eof() ? QString() : rs.field("UserName").text();
             const QString licence = rs.eof() ? QString() : rs.field("lisencenumber").text();
             ctx.services.reports->PrepareReport(ctx.workstation.templatesFolder + QStringLiteral("\\ARR_New.rpt"),
                                                 {hosp, ctx.finder.IDNUM.trimmed(), user, licence, QString()});
             ctx.services.reports->ShowReport(false, QObject::tr("Assessment and Referal report"), false);
         }},
    };
}

} // namespace assessment
