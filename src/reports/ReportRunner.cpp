/*
 * Holds the current prepared report between calls. PrepareReport replaces it, PrepareSubreport
 * adds one of its subreports or replaces a matching one, and ShowReport takes it away to print or
 * preview it, so each show needs a fresh prepare. resolve maps the template paths the screens give
 * onto the templates folder. The environment supplies the database connection, the message boxes,
 * the screen host and the printer.
 */
#include "reports/ReportRunner.h"
#include "reports/ReportExport.h"
#include "reports/frmReportViewer.h"
#include "ui/Messages.h"
#include "ui/ScreenHost.h"
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

ReportRunner::ReportRunner(ReportEnvironment env) : m_env(std::move(env)) {}

QString ReportRunner::resolve(const QString &path) const
{
    // Backslashes become slashes so a Windows-style path splits into folder and file name. An
    // absolute path that exists is used untouched.
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(p).isAbsolute() && QFileInfo::exists(p)) return p;
    // The screens name templates as "<application folder>\Name.rpt": the name is what counts,
    // in any letter case (the office's screens were written for a file system that ignores it:
    // "DiscountExams.RPT" is DiscountExams.rpt).
    const QDir folder(m_env.templatesFolder);
    const QString name = QFileInfo(p).fileName();
    // An exact name is preferred, and the folder is scanned ignoring case only when that name is
    // missing. With no match at all the exact path is returned anyway, so load reports that the
    // file cannot be opened.
    if (!folder.exists(name))
        for (const QString &file : folder.entryList(QDir::Files))
            if (file.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(file);
    return folder.filePath(name);
}

void ReportRunner::PrepareReport(const QString &path, const std::vector<QVariant> &parameters)
{
    // The new report replaces the current one only after the template loads and the values are
    // set, so a throw leaves the previous report in place.
    auto r = std::make_shared<PreparedReport>();
    r->tmpl = ReportTemplate::load(resolve(path));
    r->companyName = m_env.companyName;
    r->setValues(parameters);
    m_report = std::move(r);
}

void ReportRunner::PrepareSubreport(const QString &name, const std::vector<QVariant> &parameters)
{
    if (!m_report) throw TemplateError(QStringLiteral("No report is prepared for subreport %1.").arg(name));
    QString file = name;
    // Subreports are loaded from the main template's own folder, not through resolve. ".rpt" is
    // added unless the name already ends with it in any letter case.
    if (!file.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) file += QStringLiteral(".rpt");
    const QString path = QFileInfo(m_report->tmpl.path).dir().filePath(file);
    auto sub = std::make_shared<PreparedReport>();
    sub->tmpl = ReportTemplate::load(path);
    sub->companyName = m_env.companyName;
    sub->setValues(parameters);
    // Preparing the same subreport twice (file names compared ignoring case) swaps in the new
    // values instead of adding a second copy.
    for (auto &s : m_report->subreports) {
        if (QFileInfo(s->tmpl.path).fileName().compare(QFileInfo(path).fileName(), Qt::CaseInsensitive) == 0) {
            s = sub;
            return;
        }
    }
    m_report->subreports.push_back(sub);
}

std::unique_ptr<QPrinter> ReportRunner::defaultPrinter()
{
    if (QPrinterInfo::defaultPrinter().isNull()) return nullptr;
    return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
}

void ReportRunner::ShowReport(bool showGroupTree, const QString &caption, bool directPrint)
{
    if (!m_report) return;
    // The current report is taken out first, so a later ShowReport without a new PrepareReport
    // does nothing.
    std::shared_ptr<PreparedReport> report = std::move(m_report);
    m_report.reset();
    if (directPrint) {
        // Direct printing builds the report and lays out every page on this thread. The cancel
        // flag is never set, so the run goes to the end.
        const BuiltReport built = buildReport(*report, *m_env.connection, QDateTime::currentDateTime());
        Paginator pages(built);
        std::atomic<bool> cancel{false};
        pages.run(cancel);
        // The environment's printer hook takes priority over the workstation default, and a null
        // result means nothing is printed.
        std::unique_ptr<QPrinter> printer = m_env.printer ? m_env.printer() : defaultPrinter();
        if (!printer) {
            if (m_env.messages)
                m_env.messages->critical(nullptr, QObject::tr("Print"),
                                         QObject::tr("No printer is set up on this workstation, so \"%1\" was not printed.").arg(caption));
            return;
        }
        printer->setDocName(caption);
        if (!printPages(pages, *printer) && m_env.messages)
            m_env.messages->critical(nullptr, QObject::tr("Print"), QObject::tr("\"%1\" could not be printed.").arg(caption));
        return;
    }
    frmReportViewer viewer(m_env, report, caption, showGroupTree);
    // The viewer shares ownership of the report, so the report stays alive while the viewer uses
    // it.
    if (m_env.host) m_env.host->showModal(viewer);
    else viewer.exec();
}

} // namespace reports
