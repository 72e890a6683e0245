/*
 * Turns a prepared report, meaning a template plus its parameter values, into rendered HTML bands,
 * chart images and the raw datasets. buildReport makes one Builder for the report and one for each
 * subreport. Each Builder runs the same steps in order: fetch puts parameter literals into each
 * dataset's SQL and opens it, validate checks groups, totals and every mustache tag against known
 * names, renderAll walks the first dataset's rows through group breaks and totals, and drawCharts
 * sums rows per label. m_data points into the output's dataset list, so fetch must run before
 * every later step, and main() is always the first dataset.
 */
#include "reports/ReportBuilder.h"
#include "reports/ChartPicture.h"
#include "core/Currency.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/Quote.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <kainjow/mustache.hpp>

namespace reports {

using kainjow::mustache::mustache;
using Data = kainjow::mustache::data;

void PreparedReport::setValues(const std::vector<QVariant> &list)
{
    // Resizing first sets every parameter to an invalid QVariant, so missing values read as "no
    // value". For example, with 3 parameters a list of 5 keeps the first 3, and a list of 1 leaves
    // parameters 2 and 3 without a value.
    values.assign(tmpl.parameters.size(), QVariant());
    for (std::size_t i = 0; i < list.size() && i < values.size(); ++i) values[i] = list[i];
}

QString sqlLiteral(const QVariant &value, Parameter::Type type)
{
    // An invalid or null value becomes NULL whatever the type, so a blank parameter never turns
    // into a quoted empty string.
    if (!value.isValid() || value.isNull()) return QStringLiteral("NULL");
    switch (type) {
    case Parameter::Type::Number: {
        // Numbers go in unquoted in their shortest form; text that does not parse as a number
        // becomes NULL rather than an invalid literal.
        const auto n = core::parseNumber(value.toString());
        if (!n) return QStringLiteral("NULL");
        return QString::fromStdString(core::formatShortest(*n).toStdString());
    }
    case Parameter::Type::Boolean: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Parameter::Type::Date:
        // Dates are written month first and passed through db::quoted; a QDateTime keeps its time,
        // and any other variant is quoted as its own text.
        if (value.typeId() == QMetaType::QDate) return db::quoted(value.toDate().toString(QStringLiteral("MM/dd/yyyy")));
        if (value.typeId() == QMetaType::QDateTime) return db::quoted(value.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
        return db::quoted(value.toString());
    case Parameter::Type::Text: break;
    }
    // Text parameters reach here; a QDate held by a text parameter still gets the month-first
    // form.
    if (value.typeId() == QMetaType::QDate) return db::quoted(value.toDate().toString(QStringLiteral("MM/dd/yyyy")));
    return db::quoted(value.toString());
}

namespace {

// Display text for a parameter inside the sections: empty when it has no value, dates in the
// month-day-year form, date-times in the general form.
QString displayOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::QDate) return core::formatDateMDY(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return core::formatGeneralDate(v.toDateTime());
    return v.toString();
}

// Display text for a database value: Null is empty, Currency goes through formatMoney, Text keeps
// its UTF-8 bytes, and every other type uses the value's own text.
std::string displayOf(const db::Value &v)
{
    switch (v.type()) {
    case db::Type::Null: return std::string();
    case db::Type::Currency: return core::formatMoney(v.toCurrency()).toStdString();
    case db::Type::Text: return v.utf8();
    default: return v.text().toStdString();
    }
}

// Running sums and counts of one group (or of the whole report).
struct Accumulator {
    // Index k in money, numbers, isMoney and counts is the template's total k; isMoney decides
    // whether money or numbers holds the sum.
    std::vector<core::Currency> money;
    std::vector<double> numbers;
    std::vector<bool> isMoney;
    // Non-null values seen per total; rows counts every row, null or not.
    std::vector<long long> counts;
    long long rows = 0;
    // isMoney is left untouched, so copies made after it is set keep their money flags across
    // resets.
    void reset(std::size_t n)
    {
        money.assign(n, core::Currency());
        numbers.assign(n, 0.0);
        counts.assign(n, 0);
        rows = 0;
    }
};

// Builds one report; the PreparedReport, its template and the connection are held by reference and
// must outlive the Builder.
class Builder {
public:
    Builder(const PreparedReport &r, db::Connection &c, const QDateTime &printTime) : m_r(r), m_t(r.tmpl), m_conn(c), m_printTime(printTime) {}

    // Page settings are copied from the template; the steps must run in this order because each
    // one reads what fetch stored in m_data.
    BuiltReport run()
    {
        BuiltReport out;
        out.title = m_t.title;
        out.pageSize = m_t.pageSize;
        out.landscape = m_t.landscape;
        out.marginsMm = m_t.marginsMm;
        out.fontFamily = m_t.fontFamily;
        out.fontPoints = m_t.fontPoints;
        fetch(out);
        validate();
        renderAll(out);
        drawCharts(out);
        return out;
    }

    // A subreport renders into its own BuiltReport; only its charts, bands and datasets are moved
    // over, so its page header, footer and page settings are dropped, and std::map::insert keeps
    // an existing chart of the same name.
    void appendTo(BuiltReport &out)
    {
        BuiltReport sub;
        fetch(sub);
        validate();
        renderAll(sub);
        drawCharts(sub);
        for (auto &c : sub.charts) out.charts.insert(std::move(c));
        for (auto &b : sub.bands) out.bands.push_back(std::move(b));
        for (auto &d : sub.datasets) out.datasets.push_back(std::move(d));
    }

private:
    // Names the template file, or just "template", at the start of each error message.
    QString where() const { return m_t.path.isEmpty() ? QStringLiteral("template") : QFileInfo(m_t.path).fileName(); }

    void fetch(BuiltReport &out)
    {
        // Matches {Name} placeholders whose name starts with a letter or underscore. For example,
        // "WHERE id = {Id}" with Id = 5 as a Number parameter becomes "WHERE id = 5".
        static const QRegularExpression ph(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        for (const Dataset &d : m_t.datasets) {
            QString sql;
            qsizetype last = 0;
            auto it = ph.globalMatch(d.sql);
            while (it.hasNext()) {
                const auto m = it.next();
                // Copies the text between the previous match and this one, then the literal for
                // the named parameter's value and type.
                sql += d.sql.mid(last, m.capturedStart() - last);
                const int i = m_t.parameterIndex(m.captured(1));
                sql += sqlLiteral(m_r.values.at(std::size_t(i)), m_t.parameters[std::size_t(i)].type);
                last = m.capturedEnd();
            }
            // Appends the text after the last placeholder, or all of the SQL when it has none.
            sql += d.sql.mid(last);
            out.datasets.emplace_back(d.name, m_conn.open(sql));
        }
        // Points at the output's own list, so every later step reads the recordsets that
        // BuiltReport will carry.
        m_data = &out.datasets;
    }

    // The first dataset holds the detail rows; nullptr when the template has none.
    const db::Recordset *main() const { return m_data->empty() ? nullptr : &m_data->front().second; }

    // Each chart of the template as a picture of its dataset's rows.
    void drawCharts(BuiltReport &out) const
    {
        for (const Chart &c : m_t.charts) {
            // A chart without a dataset name uses the first dataset; otherwise names match
            // case-insensitively, and the loop does not stop, so the last match wins.
            const db::Recordset *rs = nullptr;
            for (const auto &d : *m_data)
                if (c.dataset.isEmpty() ? &d == &m_data->front() : d.first.compare(c.dataset, Qt::CaseInsensitive) == 0) rs = &d.second;
            const QString at = QStringLiteral("%1, chart '%2'").arg(where(), c.name);
            if (!rs) throw TemplateError(QStringLiteral("%1: no dataset '%2'").arg(at, c.dataset));
            // Finds a column by case-insensitive name and throws TemplateError naming the chart
            // when none matches.
            auto column = [&](const QString &field) {
                for (int i = 0; i < rs->columnCount(); ++i)
                    if (rs->columnName(i).compare(field, Qt::CaseInsensitive) == 0) return i;
                throw TemplateError(QStringLiteral("%1: '%2' is not a field of its dataset").arg(at, field));
            };
            ChartData data;
            data.type = c.type;
            data.title = c.title;
            const int label = column(c.label);
            // A value is a numeric field, summed over the rows of each label, or "count": the rows.
            std::vector<int> values;
            for (const QString &v : c.values) {
                const bool count = v.compare(QLatin1String("count"), Qt::CaseInsensitive) == 0;
                values.push_back(count ? -1 : column(v));
                data.seriesNames << (count ? QStringLiteral("Count") : v);
            }
            // Maps each label text to its row in data.rows, so labels keep their first-seen order.
            // For example, labels A, B, A with Amount 10, 20, 5 give labels [A, B] and rows [[15],
            // [20]], or [[2], [1]] for count.
            std::map<QString, std::size_t> rowOf;
            for (int r = 0; r < rs->recordCount(); ++r) {
                const QString name = rs->value(r, label).text();
                auto [it, added] = rowOf.emplace(name, data.rows.size());
                if (added) {
                    data.labels << name;
                    data.rows.emplace_back(values.size(), 0.0);
                }
                for (std::size_t v = 0; v < values.size(); ++v) data.rows[it->second][v] += values[v] < 0 ? 1.0 : rs->value(r, values[v]).toDouble();
            }
            // Charts are keyed by name; a later chart of the same name replaces the earlier one.
            out.charts[c.name] = drawChart(data);
        }
    }

    // Lower-cased names that a tag may use outside any dataset block: five fixed names, then
    // parameters, totals, formulas and the main dataset's columns.
    QSet<QString> scalarNames() const
    {
        QSet<QString> names = {QStringLiteral("company"), QStringLiteral("title"), QStringLiteral("printdate"), QStringLiteral("printtime"),
                               QStringLiteral("rowcount")};
        for (const auto &p : m_t.parameters) names << p.name.toLower();
        for (const auto &t : m_t.totals) names << t.name.toLower();
        for (const auto &f : m_t.formulas) names << f.name.toLower();
        if (const db::Recordset *rs = main())
            for (int i = 0; i < rs->columnCount(); ++i) names << rs->columnName(i).toLower();
        return names;
    }

    void validateSection(const Section &s, const QString &name, bool pageSection)
    {
        QSet<QString> scalars = scalarNames();
        // page and pages are allowed only in the page header and footer, whose tags survive
        // rendering for the paginator.
        if (pageSection) scalars << QStringLiteral("page") << QStringLiteral("pages");
        // Each open block pushes either the dataset it iterates or nullptr, so every close pops
        // the matching entry; a close with nothing open is ignored.
        std::vector<const db::Recordset *> blocks; // open dataset blocks
        for (const TagUse &tag : mustacheTags(s.html)) {
            const QString n = tag.name.toLower();
            if (tag.closesBlock) {
                if (!blocks.empty()) blocks.pop_back();
                continue;
            }
            const db::Recordset *ds = nullptr;
            // A tag naming a dataset opens that dataset's block, which makes its fields known
            // until the block closes.
            for (const auto &d : *m_data)
                if (d.first.compare(n, Qt::CaseInsensitive) == 0) ds = &d.second;
            if (tag.opensBlock && ds) {
                blocks.push_back(ds);
                continue;
            }
            // A tag is known when it is a scalar, ".", or a field of any enclosing dataset block.
            bool known = scalars.contains(n) || n == QLatin1String(".");
            for (const db::Recordset *b : blocks)
                if (b && b->fieldIndex(n) >= 0) known = true;
            if (!known)
                throw TemplateError(
                    QStringLiteral("%1: section [%2] (line %3) uses '%4', which is not a field, parameter, total, formula or dataset of the report")
                        .arg(where(), name)
                        .arg(s.line)
                        .arg(tag.name));
            if (tag.opensBlock) blocks.push_back(nullptr);
        }
    }

    // Groups and totals must be columns of the main dataset; with no datasets at all, any group or
    // total throws.
    void validate()
    {
        const db::Recordset *rs = main();
        for (const QString &g : m_t.groups)
            if (!rs || rs->fieldIndex(g) < 0)
                throw TemplateError(QStringLiteral("%1: group '%2' is not a field of dataset '%3'").arg(where(), g, m_t.datasets.front().name));
        for (const Total &t : m_t.totals)
            if (!rs || rs->fieldIndex(t.field) < 0)
                throw TemplateError(QStringLiteral("%1: total '%2' names '%3', which is not a field of dataset '%4'")
                                        .arg(where(), t.name, t.field, m_t.datasets.front().name));
        validateSection(m_t.pageHeader, QStringLiteral("page-header"), true);
        validateSection(m_t.pageFooter, QStringLiteral("page-footer"), true);
        validateSection(m_t.reportHeader, QStringLiteral("report-header"), false);
        validateSection(m_t.detail, QStringLiteral("detail"), false);
        validateSection(m_t.reportFooter, QStringLiteral("report-footer"), false);
        for (const auto &[k, s] : m_t.groupHeaders) validateSection(s, QStringLiteral("group-header ") + k, false);
        for (const auto &[k, s] : m_t.groupFooters) validateSection(s, QStringLiteral("group-footer ") + k, false);
        for (const Formula &f : m_t.formulas) validateSection(Section{f.expression, 0}, QStringLiteral("formulas"), false);
    }

    // Context shared by every band, which each band copies before adding its row and totals.
    Data base() const
    {
        Data d;
        d.set("company", m_r.companyName.toStdString());
        d.set("title", m_t.title.toStdString());
        d.set("printDate", core::formatDateMDY(m_printTime.date()).toStdString());
        d.set("printTime", core::formatTime12(m_printTime.time()).toStdString());
        for (std::size_t i = 0; i < m_t.parameters.size(); ++i)
            d.set(m_t.parameters[i].name.toStdString(), displayOf(m_r.values.at(i)).toStdString());
        for (const auto &ds : *m_data) {
            if (&ds == &m_data->front()) {
                // The detail rows' own dataset stands for whether it has rows, so that a section
                // can say "nothing found" with {{^name}}...{{/name}}.
                d.set(ds.first.toStdString(), ds.second.recordCount() > 0 ? Data(Data::type::bool_true) : Data(Data::type::bool_false));
                continue;
            }
            // Every dataset after the first becomes a list of rows whose columns hold display
            // text, for {{#name}}…{{/name}} blocks.
            Data list = Data::type::list;
            const db::Recordset &rs = ds.second;
            for (int r = 0; r < rs.recordCount(); ++r) {
                Data row;
                for (int c = 0; c < rs.columnCount(); ++c) row.set(rs.columnName(c).toStdString(), displayOf(rs.value(r, c)));
                list.push_back(row);
            }
            d.set(ds.first.toStdString(), list);
        }
        return d;
    }

    // Sets row r's columns, then renders formulas in template order against the same context, so a
    // formula sees the row's fields and the formulas before it.
    void addRow(Data &d, int r) const
    {
        const db::Recordset &rs = *main();
        for (int c = 0; c < rs.columnCount(); ++c) d.set(rs.columnName(c).toStdString(), displayOf(rs.value(r, c)));
        for (std::size_t k = 0; k < m_formulas.size(); ++k) d.set(m_t.formulas[k].name.toStdString(), m_formulas[k]->render(d));
    }

    void addTotals(Data &d, const Accumulator &a) const
    {
        for (std::size_t k = 0; k < m_t.totals.size(); ++k) {
            const Total &t = m_t.totals[k];
            std::string v;
            // Count totals show how many non-null values were seen; the others show money or the
            // shortest number form, according to the column's type.
            if (t.kind == Total::Kind::Count) v = std::to_string(a.counts[k]);
            else if (a.isMoney[k]) v = core::formatMoney(a.money[k]).toStdString();
            else v = core::formatShortest(a.numbers[k]).toStdString();
            d.set(t.name.toStdString(), v);
        }
        // rowCount counts every row accumulated, including rows whose total fields are null.
        d.set("rowCount", std::to_string(a.rows));
    }

    void accumulate(Accumulator &a, int r) const
    {
        // m_totalCols must already be filled; renderAll does that before the first call.
        const db::Recordset &rs = *main();
        ++a.rows;
        for (std::size_t k = 0; k < m_t.totals.size(); ++k) {
            const db::Value &v = rs.value(r, m_totalCols[k]);
            // Null values are neither counted nor summed.
            if (v.isNull()) continue;
            ++a.counts[k];
            if (a.isMoney[k]) a.money[k] += v.toCurrency();
            else a.numbers[k] += v.toDouble();
        }
    }

    void addBand(BuiltReport &out, Band::Kind kind, int level, const QString &key, mustache &tmpl, const Data &ctx)
    {
        Band b;
        b.kind = kind;
        b.level = level;
        b.groupKey = key;
        // Rendering can fail even after is_valid, so error_message is checked after each render
        // and turned into a TemplateError.
        b.html = tmpl.render(ctx);
        if (!tmpl.error_message().empty()) throw TemplateError(QStringLiteral("%1: %2").arg(where(), QString::fromStdString(tmpl.error_message())));
        out.bands.push_back(std::move(b));
    }

    void renderAll(BuiltReport &out)
    {
        const Data b = base();
        // Compiles a section with an escape that HTML-escapes, drops \r and turns \n into <br>.
        // For example, "a\r\nb" becomes "a<br>b".
        auto make = [](const Section &s) {
            auto m = std::make_unique<mustache>(s.html.toStdString());
            // Texts keep their line breaks on paper (income levels, remarks written on several lines).
            m->set_custom_escape([](const std::string &text) {
                const std::string e = kainjow::mustache::html_escape(text);
                std::string out;
                out.reserve(e.size());
                for (std::size_t i = 0; i < e.size(); ++i) {
                    if (e[i] == '\r') continue;
                    if (e[i] == '\n') out += "<br>";
                    else out += e[i];
                }
                return out;
            });
            return m;
        };
        auto check = [&](mustache &m, const QString &name) {
            if (!m.is_valid())
                throw TemplateError(QStringLiteral("%1: section [%2]: %3").arg(where(), name, QString::fromStdString(m.error_message())));
        };
        // m_formulas is rebuilt on every render so its indices match m_t.formulas for addRow.
        m_formulas.clear();
        for (const Formula &f : m_t.formulas) {
            m_formulas.push_back(std::make_unique<mustache>(f.expression.toStdString()));
            check(*m_formulas.back(), QStringLiteral("formulas"));
            // A formula's value is plain text; the section that shows it does the escaping.
            m_formulas.back()->set_custom_escape([](const std::string &s) { return s; });
        }
        auto reportHeader = make(m_t.reportHeader), detail = make(m_t.detail), reportFooter = make(m_t.reportFooter);
        check(*reportHeader, QStringLiteral("report-header"));
        check(*detail, QStringLiteral("detail"));
        check(*reportFooter, QStringLiteral("report-footer"));
        std::vector<std::unique_ptr<mustache>> gh, gf;
        // gh and gf run parallel to m_t.groups; a group without a header or footer section keeps
        // nullptr, and sections are found by the lower-cased group name.
        for (const QString &g : m_t.groups) {
            auto h = m_t.groupHeaders.count(g.toLower()) ? make(m_t.groupHeaders.at(g.toLower())) : nullptr;
            auto f = m_t.groupFooters.count(g.toLower()) ? make(m_t.groupFooters.at(g.toLower())) : nullptr;
            if (h) check(*h, QStringLiteral("group-header ") + g);
            if (f) check(*f, QStringLiteral("group-footer ") + g);
            gh.push_back(std::move(h));
            gf.push_back(std::move(f));
        }
        // Page header and footer are rendered now, except the page numbers known only later.
        {
            Data pb = b;
            // page and pages are set to their own tag text, so the rendered header and footer
            // still contain {{page}} and {{pages}} for later replacement.
            pb.set("page", std::string("{{page}}"));
            pb.set("pages", std::string("{{pages}}"));
            mustache ph(m_t.pageHeader.html.toStdString()), pf(m_t.pageFooter.html.toStdString());
            check(ph, QStringLiteral("page-header"));
            check(pf, QStringLiteral("page-footer"));
            out.pageHeader = ph.render(pb);
            out.pageFooter = pf.render(pb);
        }

        const db::Recordset *rs = main();
        const int levels = int(m_t.groups.size());
        std::vector<int> groupCols;
        for (const QString &g : m_t.groups) groupCols.push_back(rs->fieldIndex(g));
        m_totalCols.clear();
        Accumulator grand;
        grand.reset(m_t.totals.size());
        // Money flags are set on grand before the per-level accumulators copy it, so every level
        // inherits them; reset leaves them untouched.
        grand.isMoney.assign(m_t.totals.size(), false);
        for (std::size_t k = 0; k < m_t.totals.size(); ++k) {
            m_totalCols.push_back(rs->fieldIndex(m_t.totals[k].field));
            grand.isMoney[k] = rs->columnType(m_totalCols[k]) == db::Type::Currency;
        }
        std::vector<Accumulator> acc(std::size_t(levels), grand);

        if (!m_t.reportHeader.html.trimmed().isEmpty()) {
            Data d = b;
            // The report header sees the first row's fields and the grand totals, which are still
            // zero here because nothing has been accumulated yet.
            if (rs && rs->recordCount() > 0) addRow(d, 0);
            addTotals(d, grand);
            addBand(out, Band::Kind::ReportHeader, 0, QString(), *reportHeader, d);
        }
        const int rows = rs ? rs->recordCount() : 0;
        std::vector<QString> keys(static_cast<std::size_t>(levels), QString());
        // Closes levels from the innermost down to level, each footer showing the group's last row
        // and that level's totals.
        auto closeFrom = [&](int level, int lastRow) {
            for (int l = levels - 1; l >= level; --l) {
                if (gf[std::size_t(l)]) {
                    Data d = b;
                    addRow(d, lastRow);
                    addTotals(d, acc[std::size_t(l)]);
                    addBand(out, Band::Kind::GroupFooter, l, keys[std::size_t(l)], *gf[std::size_t(l)], d);
                }
            }
        };
        for (int r = 0; r < rows; ++r) {
            // changed becomes the outermost level whose key differs, compared case-insensitively;
            // it stays equal to levels when no key changes. On row 0 it is 0.
            int changed = levels;
            for (int l = 0; l < levels; ++l) {
                const QString k = rs->value(r, groupCols[std::size_t(l)]).text();
                if (r == 0 || k.compare(keys[std::size_t(l)], Qt::CaseInsensitive) != 0) {
                    changed = l;
                    break;
                }
            }
            // For example, with groups Region and City, going from (East, A) to (East, B) gives
            // changed = 1: the City footer for A closes, the City header for B opens, and Region
            // stays open.
            if (r > 0 && changed < levels) closeFrom(changed, r - 1);
            for (int l = (r == 0 ? 0 : changed); l < levels; ++l) {
                keys[std::size_t(l)] = rs->value(r, groupCols[std::size_t(l)]).text();
                // Each reopened level restarts its totals before the row is accumulated, so the
                // row counts toward the new group.
                acc[std::size_t(l)].reset(m_t.totals.size());
                if (gh[std::size_t(l)]) {
                    Data d = b;
                    addRow(d, r);
                    addBand(out, Band::Kind::GroupHeader, l, keys[std::size_t(l)], *gh[std::size_t(l)], d);
                }
            }
            for (auto &a : acc) accumulate(a, r);
            accumulate(grand, r);
            if (!m_t.detail.html.trimmed().isEmpty()) {
                Data d = b;
                addRow(d, r);
                // Detail bands take level = levels, one deeper than the innermost group.
                addBand(out, Band::Kind::Detail, levels, QString(), *detail, d);
            }
        }
        // Closes every open group after the last row; nothing is closed when there are no rows.
        if (rows > 0 && levels > 0) closeFrom(0, rows - 1);
        if (!m_t.reportFooter.html.trimmed().isEmpty()) {
            Data d = b;
            // The report footer sees the last row's fields and the grand totals.
            if (rows > 0) addRow(d, rows - 1);
            addTotals(d, grand);
            addBand(out, Band::Kind::ReportFooter, 0, QString(), *reportFooter, d);
        }
    }

    const PreparedReport &m_r;
    const ReportTemplate &m_t;
    db::Connection &m_conn;
    QDateTime m_printTime;
    // Points into the BuiltReport being filled; fetch sets it.
    std::vector<std::pair<QString, db::Recordset>> *m_data = nullptr;
    // Compiled formulas, parallel to m_t.formulas.
    std::vector<std::unique_ptr<mustache>> m_formulas;
    // The main dataset's column index for each total, parallel to m_t.totals.
    std::vector<int> m_totalCols;
};

} // namespace

// Subreports share the connection and print time, and their bands follow the main report's bands
// in subreport order.
BuiltReport buildReport(const PreparedReport &report, db::Connection &conn, const QDateTime &printTime)
{
    Builder b(report, conn, printTime);
    BuiltReport out = b.run();
    for (const auto &sub : report.subreports) {
        Builder sb(*sub, conn, printTime);
        sb.appendTo(out);
    }
    return out;
}

} // namespace reports
