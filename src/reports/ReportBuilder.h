#pragma once
// Fills a template from the database: runs its datasets with the parameter values, walks the
// rows through groups and totals, and renders every section to HTML bands ready for pages.
#include "db/Connection.h"
#include "reports/ReportTemplate.h"
#include <QDateTime>
#include <QImage>
#include <map>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

namespace reports {

// A template with its parameter values: what PrepareReport and PrepareSubreport ready.
struct PreparedReport {
    ReportTemplate tmpl;
    std::vector<QVariant> values; // one per template parameter; an invalid QVariant has no value
    QString companyName;
    std::vector<std::shared_ptr<PreparedReport>> subreports;

    // Values by position: extra values are ignored, parameters beyond the list keep no value.
    void setValues(const std::vector<QVariant> &list);
};

struct Band {
    enum class Kind { ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter };
    Kind kind = Kind::Detail;
    int level = 0;
    QString groupKey;
    std::string html;
};

struct BuiltReport {
    QString title;
    QString pageSize;
    bool landscape = false;
    double marginsMm = 12;
    QString fontFamily;
    double fontPoints = 9;
    std::vector<Band> bands;
    std::string pageHeader, pageFooter;                      // rendered except for {{page}} and {{pages}}, which are kept as tags
    std::vector<std::pair<QString, db::Recordset>> datasets; // for spreadsheet export, main first
    std::map<QString, QImage> charts;                        // by name, for <img src="chart:NAME">
};

// The SQL literal a parameter value becomes inside a dataset command (typed text is quoted).
QString sqlLiteral(const QVariant &value, Parameter::Type type);

// Runs the datasets and renders the bands. Throws TemplateError for unknown names and
// db::DbError for failing commands.
BuiltReport buildReport(const PreparedReport &report, db::Connection &conn, const QDateTime &printTime);

} // namespace reports
