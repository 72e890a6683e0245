#pragma once
// The one way into the report engine: prepare a template with its parameter values (and its
// subreports), then preview it in the viewer or print it straight away.
#include "reports/ReportBuilder.h"
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace ui {
class Messages;
class ScreenHost;
}

namespace reports {

struct ReportEnvironment {
    db::Connection *connection = nullptr;
    QString templatesFolder; // where the .rpt files are
    QString exportFolder;    // where exports are written
    QString companyName;     // printed in every report's heading
    ui::Messages *messages = nullptr;
    ui::ScreenHost *host = nullptr;
    // Where direct printing goes: the workstation's default printer unless this gives another
    // (a PDF file in the tests); nothing (a null printer) when there is no printer at all.
    std::function<std::unique_ptr<QPrinter>()> printer;
};

class ReportRunner {
public:
    // The workstation's default printer; none when it has no printer.
    static std::unique_ptr<QPrinter> defaultPrinter();

    explicit ReportRunner(ReportEnvironment env);

    // Opens the template (a path, or a name in the templates folder) as the current report and
    // gives its parameters the values by position. Throws TemplateError when it cannot be used.
    void PrepareReport(const QString &path, const std::vector<QVariant> &parameters);
    // Readies a named subreport of the current report in the same way.
    void PrepareSubreport(const QString &name, const std::vector<QVariant> &parameters);
    // Previews the current report in the viewer (modal), or prints it on the default printer
    // without any dialog; the report is released afterwards.
    void ShowReport(bool showGroupTree, const QString &caption, bool directPrint);

    const std::shared_ptr<PreparedReport> &current() const { return m_report; } // gReport
    const ReportEnvironment &environment() const { return m_env; }
    QString resolve(const QString &path) const;

private:
    ReportEnvironment m_env;
    std::shared_ptr<PreparedReport> m_report;
};

} // namespace reports
