#include "funds/Screens.h"
#include "context/AppContext.h"
#include "funds/frmViewFundAllocation.h"
#include "ui/ScreenHost.h"

namespace funds {

context::Commands commands(context::AppContext &ctx)
{
    return {
        // "View Patient Fund Allocation": the sponsors of the patient selected in the finder.
        {QStringLiteral("mnuCDF"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             frmViewFundAllocation viewer(ctx, w.widget());
             viewer.load(ctx.finder.HospNum, ctx.finder.IDNUM);
             ctx.ui.host->showModal(viewer);
         }},
    };
}

} // namespace funds
