#include "rates/Screens.h"
#include "context/AppContext.h"
#include "rates/frmBuildFile.h"
#include "rates/frmOPDRates.h"
#include "services/frmDeletePassword.h"
#include "ui/ScreenHost.h"

namespace rates {

context::Commands commands(context::AppContext &ctx)
{
    return {
        {QStringLiteral("mnuOPSRates"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             frmOPDRates screen(ctx, w.widget());
             screen.load();
             ctx.ui.host->showModal(screen);
         }},
        // "Edit Discount (per Item)": the user's code and password again, and the supervisor's
        // right, before the exam discounts open.
        {QStringLiteral("mnuEditDiscount"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             services::frmDeletePassword password(ctx.session.gCurrentUser.get(), ctx.ui.messages, w.widget());
             password.setGetForm(1);
             ctx.ui.host->showModal(password);
             if (!password.DeleteOK()) return;
             frmBuildFile screen(ctx, w.widget());
             screen.load();
             ctx.ui.host->showModal(screen);
         }},
    };
}

} // namespace rates
