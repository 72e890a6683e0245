#include "assessment/Screens.h"
#include "assessment/frmARR.h"
#include "assessment/frmSearchService.h"
#include "context/AppContext.h"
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
             frmARR arr(ctx, w.widget());
             arr.HospNum = ctx.finder.HospNum;
             arr.IDNUM = ctx.finder.IDNUM;
             arr.load();
             ctx.ui.host->showModal(arr);
             // A saved classification changes what the finder lists.
             if (arr.savedFlag()) w.ReopenFinder();
         }},
    };
}

} // namespace assessment
