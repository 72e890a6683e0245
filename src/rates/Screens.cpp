#include "rates/Screens.h"
#include "context/AppContext.h"
#include "rates/frmOPDRates.h"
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
    };
}

} // namespace rates
