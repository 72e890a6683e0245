#include "billing/Screens.h"
#include "billing/frmComputeDiscount.h"
#include "billing/frmMultipleCompany.h"
#include "billing/frmNC.h"
#include "billing/frmShowBill.h"
#include "billing/frmSOABreakdown.h"
#include "context/AppContext.h"
#include "ui/ScreenHost.h"

namespace billing {

context::Commands commands(context::AppContext &ctx)
{
    return {
        // "View Computation of Discount": an ordinary window beside the others; the finder
        // comes back, freshly loaded, when it closes.
        {QStringLiteral("mnuComputeDiscount"), context::Needs::Classification,
         [&ctx](context::MainWindow &w) {
             auto *screen = new frmComputeDiscount(ctx);
             QObject::connect(screen, &QDialog::finished, screen, [&w] { w.ShowFinderAfresh(); });
             w.showScreen(screen);
             screen->load();
         }},
        // "Compute NC": the counterpart of the patient selected in the finder.
        {QStringLiteral("mnuComputeNC"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             frmNC nc(ctx, w.widget());
             if (nc.load()) ctx.ui.host->showModal(nc);
         }},
        // "SOA Breakdown" (hidden until the layout shows it): the HMO shares of the bill.
        {QStringLiteral("mnuSOABreakdown"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             frmSOABreakdown soa(ctx, w.widget());
             soa.AdmissionNumber = ctx.finder.IDNUM;
             soa.HospNumber = ctx.finder.HospNum;
             soa.Refresh_Data();
             ctx.ui.host->showModal(soa);
         }},
        // "Partition Account" (hidden until the layout shows it): the bill split among accounts.
        {QStringLiteral("mnuPartitionAccount"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             // Opened afresh for as long as the user asks to load what a colleague saved.
             for (;;) {
                 frmMultipleCompany partition(ctx, w.widget());
                 partition.AdmissionNumber = ctx.finder.IDNUM;
                 partition.HospNum = ctx.finder.HospNum;
                 partition.load();
                 ctx.ui.host->showModal(partition);
                 if (!partition.reloadRequested()) break;
             }
         }},
        // "Show Bill": the hospital's cost centres beside the bills grid.
        {QStringLiteral("mnuShowBill"), context::Needs::Nothing,
         [&ctx](context::MainWindow &w) {
             frmShowBill bill(ctx, w.widget());
             bill.load();
             ctx.ui.host->showModal(bill);
         }},
    };
}

} // namespace billing
