#pragma once
// A report template in the office's own format (see reports/README.md): ordered parameters,
// datasets as SQL with parameter placeholders, groups, totals, formulas and HTML sections
// written with Mustache tags.
#include <QString>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <vector>

namespace reports {

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

struct Parameter {
    enum class Type { Text, Number, Date, Boolean };
    QString name;
    Type type = Type::Text;
};

struct Dataset {
    QString name;
    QString sql;
};

struct Total {
    enum class Kind { Sum, Count };
    QString name; // the name a section uses
    Kind kind = Kind::Sum;
    QString field; // a field of the main dataset
};

struct Formula {
    QString name;
    QString expression; // Mustache text over the row's fields
};

// A chart drawn from a dataset, shown where a section has <img src="chart:NAME">.
struct Chart {
    enum class Type { Bar, Line, Pie };
    QString name;
    Type type = Type::Bar;
    QString dataset; // empty: the first dataset
    QString label;   // the field naming each category
    QStringList values; // numeric fields, one series each (a pie takes the first)
    QString title;
    int line = 0;
};

struct Section {
    QString html;
    int line = 0;
};

struct ReportTemplate {
    QString path;
    QString title;
    QString pageSize = QStringLiteral("letter");
    bool landscape = false;
    double marginsMm = 12.0;
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontPoints = 9.0;
    std::vector<Parameter> parameters;
    std::vector<Dataset> datasets; // the first is the one the detail rows come from
    QStringList groups;            // fields of the main dataset, outermost first
    std::vector<Total> totals;
    std::vector<Formula> formulas;
    Section pageHeader, reportHeader, detail, reportFooter, pageFooter;
    std::map<QString, Section> groupHeaders, groupFooters; // by group field (lower case)
    QStringList subreports;                                // names of subreport templates, in the main template's folder
    std::vector<Chart> charts;

    const Dataset *mainDataset() const { return datasets.empty() ? nullptr : &datasets.front(); }
    int parameterIndex(const QString &name) const;

    // Reads and checks a template; throws TemplateError naming what is wrong and where.
    static ReportTemplate load(const QString &path);
    static ReportTemplate parse(const QString &text, const QString &path = QString());
};

// The variables and sections a Mustache text uses, in order: {{x}}, {{#x}}, {{^x}}, {{{x}}}, {{&x}}.
struct TagUse {
    QString name;
    bool opensBlock = false;
    bool closesBlock = false;
};
std::vector<TagUse> mustacheTags(const QString &text);

} // namespace reports
