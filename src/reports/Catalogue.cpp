#include "reports/Catalogue.h"
#include "context/AppContext.h"
#include "reports/ReportRunner.h"
#include "reports/ReportTemplate.h"
#include "ui/Messages.h"
#include <QDir>
#include <QFileInfo>
#include <QVariant>

namespace reports {

namespace {

// A report command is offered only when its template is installed.
bool installed(const context::AppContext &ctx, const QString &templateName)
{
    return QFileInfo::exists(QDir(ctx.workstation.templatesFolder).filePath(templateName));
}

void run(context::AppContext &ctx, const QString &templateName, const std::vector<QVariant> &params, const QString &caption)
{
    try {
        ctx.services.reports->PrepareReport(ctx.workstation.templatesFolder + QStringLiteral("\\") + templateName, params);
    } catch (const TemplateError &e) {
        // A damaged template is the installation's fault, not the database's.
        ctx.ui.messages->critical(nullptr, QObject::tr("Report"), e.message());
        return;
    }
    ctx.services.reports->ShowReport(false, caption, false);
}

} // namespace

context::Commands commands(context::AppContext &ctx)
{
    context::Commands list;
    if (installed(ctx, QStringLiteral("ListofGrantees.rpt")))
        list.push_back({QStringLiteral("mnuListofGrantees"), context::Needs::Nothing,
                        [&ctx](context::MainWindow &) { run(ctx, QStringLiteral("ListofGrantees.rpt"), {}, QObject::tr("List of Grantees")); }});
    if (installed(ctx, QStringLiteral("ClassificationScheme.rpt")))
        list.push_back({QStringLiteral("mnuRptClassificationScheme"), context::Needs::Nothing, [&ctx](context::MainWindow &) {
                            run(ctx, QStringLiteral("ClassificationScheme.rpt"),
                                {ctx.hospital.gCompanyName.toUpper(), QStringLiteral("ZEBONNE"), ctx.hospital.gCompanyAddress},
                                QObject::tr("Classification Scheme"));
                        }});
    return list;
}

} // namespace reports
