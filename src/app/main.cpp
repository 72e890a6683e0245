// zebonne: the office's desktop client.
#include "assessment/Screens.h"
#include "reports/Templates.h"
#include "shell/AppContext.h"
#include "services/UserSession.h"
#include "shell/mdiZEB.h"
#include "shell/modMain.h"
#include "ui/GuardedApplication.h"
#include "ui/Messages.h"
#include "ui/ScreenHost.h"
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zebonne"));
    QApplication::setOrganizationName(QStringLiteral("Zebonne"));

    ui::DialogMessages messages;
    app.setMessages(&messages);
    ui::DialogHost host;
    shell::AppContext ctx;
    ctx.messages = &messages;
    ctx.host = &host;
    // The database the log-on offers: the one given to the program (the demo's set-up does
    // that), else the last one used on this workstation.
    QSettings settings;
    const QStringList args = app.arguments();
    ctx.defaultDataSource = args.size() > 1 ? args[1] : settings.value(QStringLiteral("logon/dataSource")).toString();
    ctx.templatesFolder = reports::templatesDirectory();
    ctx.exportFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Zebonne");
    QDir().mkpath(ctx.exportFolder);

    shell::modMain mod(ctx);
    mod.onMainWindow = [&ctx](shell::mdiZEB &w) { assessment::registerAssessmentScreens(w, ctx); };
    if (!mod.Main())
        return 0;
    settings.setValue(QStringLiteral("logon/dataSource"), ctx.gCurrentUser->dataSource());
    return app.exec();
}
