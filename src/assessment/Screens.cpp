#include "assessment/Screens.h"
#include "assessment/frmSearchService.h"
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
}

} // namespace assessment
