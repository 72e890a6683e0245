#include "assessment/Screens.h"
#include "assessment/frmARR.h"
#include "assessment/frmSearchActivity.h"
#include "assessment/frmSearchService.h"
#include "shell/frmEmployeeListing.h"
#include "shell/AppContext.h"
#include "shell/mdiZEB.h"
#include "ui/ScreenHost.h"
#include <QPointer>
#include <memory>

namespace assessment {

void registerAssessmentScreens(shell::mdiZEB &w, shell::AppContext &ctx)
{
    // "Service" opens the service picker for browsing. The picker is kept with the window, so
    // that it opens again with the list of its last use; nothing reads its result.
    auto picker = std::make_shared<QPointer<frmSearchService>>();
    w.setOpener(QStringLiteral("mnuServices"), [&w, &ctx, picker] {
        if (!*picker) *picker = new frmSearchService(ctx, &w);
        if (ctx.host) ctx.host->showModal(**picker);
    });

    // "Assessment and Referal": the record of the patient selected in the finder.
    auto worker = std::make_shared<QString>();
    w.setOpener(QStringLiteral("mnuARR"), [&w, &ctx, worker] {
        frmARR arr(ctx, &w);
        arr.HospNum = ctx.finder.HospNum;
        arr.IDNUM = ctx.finder.IDNUM;
        arr.pickServices = [&](const QString &codes) -> std::optional<QString> {
            frmSearchService picker(ctx, &arr);
            picker.setResultCode(codes);
            ctx.host->showModal(picker);
            if (!picker.Selected()) return std::nullopt;
            return picker.ResultCode();
        };
        arr.pickActivities = [&](const QString &codes) -> std::optional<QString> {
            frmSearchActivity picker(ctx, &arr);
            picker.setResultCode(codes);
            ctx.host->showModal(picker);
            if (!picker.Selected()) return std::nullopt;
            return picker.ResultCode();
        };
        arr.pickWorker = [&](const QString &) {
            shell::frmEmployeeListing list(ctx, &arr);
            list.setWorkerCode(*worker);
            ctx.host->showModal(list);
            *worker = list.WorkerCode(); // the picker keeps the last pick
            return *worker;
        };
        arr.load();
        ctx.host->showModal(arr);
        // A saved classification changes what the finder lists: it is refreshed by reopening it.
        if (arr.savedFlag()) w.ReopenFinder();
    });
}

} // namespace assessment
