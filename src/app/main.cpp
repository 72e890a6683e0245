// zebonne: the office's desktop client.
#include "assessment/Screens.h"
#include "assessment_tool/Screens.h"
#include "billing/Screens.h"
#include "context/AppContext.h"
#include "core/Paths.h"
#include "discharge/Screens.h"
#include "funds/Screens.h"
#include "intake/Screens.h"
#include "rates/Screens.h"
#include "reports/Catalogue.h"
#include "reports/Templates.h"
#include "services/UserSession.h"
#include "shell/mdiZEB.h"
#include "shell/modMain.h"
#include "ui/GuardedApplication.h"
#include "ui/Messages.h"
#include "ui/ScreenHost.h"
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <stdexcept>

int main(int argc, char **argv)
{
    ui::GuardedApplication app(argc, argv);
    core::setApplicationIdentity();

    ui::DialogMessages messages;
    app.setMessages(&messages);
    ui::DialogHost host;
    context::AppContext ctx;
    ctx.ui.messages = &messages;
    ctx.ui.host = &host;
    // The database the log-on offers: the one given to the program (the demo's set-up does
    // that), else the last one used on this workstation.
    const QStringList args = app.arguments();
    ctx.workstation.defaultDataSource = args.size() > 1 ? args[1] : services::UserSession::rememberedDataSource();
    ctx.workstation.templatesFolder = reports::templatesDirectory();
    ctx.workstation.exportFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Zebonne");
    QDir().mkpath(ctx.workstation.exportFolder);

    shell::modMain mod(ctx);
    mod.subsystems = {assessment::commands, assessment_tool::commands, billing::commands, intake::commands, funds::commands, discharge::commands,
                      rates::commands, reports::commands};
    try {
        if (!mod.Main()) return 0;
    } catch (const std::invalid_argument &e) {
        // A command that names no menu entry: a fault of this build, not of the user's work.
        std::fprintf(stderr, "zebonne: %s\n", e.what());
        return 2;
    }
    ctx.session.gCurrentUser->rememberDataSource();
    return app.exec();
}
