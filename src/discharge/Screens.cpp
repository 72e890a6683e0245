#include "discharge/Screens.h"
#include "context/AppContext.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeNotice.h"
#include "ui/ScreenHost.h"

namespace discharge {

void ShowDischargeNotices(context::AppContext &ctx, QWidget *parent)
{
    // The clearance closes back onto a freshly loaded list, whether it saved or was ignored.
    // One screen at a time, each opened after the previous one closed, rather than a stack of
    // modal screens that grows with every notice looked at.
    for (;;) {
        frmDischargeNotice list(ctx, parent);
        list.load();
        ctx.ui.host->showModal(list);
        if (!list.Valid()) return;
        frmClearPatient clearance(ctx, parent);
        clearance.load(list.IDNUM());
        ctx.ui.host->showModal(clearance);
    }
}

context::Commands commands(context::AppContext &ctx)
{
    return {
        // "View Discharge Notice"; the toolbar's discharge-notice button triggers the same entry.
        {QStringLiteral("mnuDischargeNotice"), context::Needs::Nothing, [&ctx](context::MainWindow &w) { ShowDischargeNotices(ctx, w.widget()); }},
    };
}

} // namespace discharge
