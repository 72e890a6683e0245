/*
 * Reads the office's sectioned template text into a ReportTemplate and checks it, throwing
 * TemplateError that names the file and the line of the first problem. parse splits the text at
 * "[name arg]" header lines and collects each section's body. It calls flush when the next header
 * or the end of the text arrives, and flush routes the body by section name either to a key=value
 * reader or into stored HTML. After all sections are read, cross-checks tie groups to their
 * headers and footers, the detail to a dataset, and dataset placeholders to parameters.
 * mustacheTags separately lists the variables a Mustache text uses.
 */
#include "reports/ReportTemplate.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace reports {

int ReportTemplate::parameterIndex(const QString &name) const
{
    // Names match ignoring case. parse rejects duplicate names, so at most one index can match; -1
    // means the name is absent.
    for (int i = 0; i < int(parameters.size()); ++i)
        if (parameters[std::size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

std::vector<TagUse> mustacheTags(const QString &text)
{
    std::vector<TagUse> out;
    // Matches "{{", an optional third "{", an optional sigil, the name, an optional "}" and then
    // "}}". So "{{{ Name }}}" and "{{& Name}}" both give the name "Name".
    static const QRegularExpression re(QStringLiteral("\\{\\{(\\{?)\\s*([#^/&!>]?)\\s*([^}]*?)\\s*\\}?\\}\\}"));
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString sigil = m.captured(2);
        // Comments ("{{!") and partials ("{{>") name no variable, so they are left out.
        if (sigil == QLatin1String("!") || sigil == QLatin1String(">")) continue;
        TagUse t;
        t.name = m.captured(3).trimmed();
        // An inverted block "{{^x}}" counts as opening a block, just as "{{#x}}" does.
        t.opensBlock = sigil == QLatin1String("#") || sigil == QLatin1String("^");
        t.closesBlock = sigil == QLatin1String("/");
        out.push_back(t);
    }
    return out;
}

ReportTemplate ReportTemplate::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw TemplateError(QStringLiteral("The report template %1 cannot be opened.").arg(path));
    return parse(QString::fromUtf8(f.readAll()), path);
}

ReportTemplate ReportTemplate::parse(const QString &text, const QString &path)
{
    ReportTemplate t;
    t.path = path;
    // Messages begin with the bare file name, or with "template" for text parsed without a path.
    const QString where = path.isEmpty() ? QStringLiteral("template") : QFileInfo(path).fileName();
    auto fail = [&](int line, const QString &what) -> TemplateError {
        return TemplateError(QStringLiteral("%1, line %2: %3").arg(where).arg(line).arg(what));
    };

    QString section, arg;
    int sectionLine = 0;
    QString body;
    static const QRegularExpression header(QStringLiteral("^\\[([a-z-]+)(?:\\s+([^\\]]+))?\\]\\s*$"));

    auto keyValues = [&](const QString &b, int firstLine, const std::function<void(const QString &, const QString &, int)> &take) {
        int n = firstLine;
        for (const QString &raw : b.split(QLatin1Char('\n'))) {
            ++n;
            QString line = raw;
            const int hash = int(line.indexOf(QLatin1Char('#')));
            if (hash >= 0) line.truncate(hash);
            line = line.trimmed();
            if (line.isEmpty()) continue;
            const int eq = int(line.indexOf(QLatin1Char('=')));
            if (eq < 0) take(line, QString(), n);
            else take(line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), n);
        }
    };

    auto flush = [&]() {
        if (section.isEmpty()) {
            if (!body.trimmed().isEmpty() && !body.trimmed().startsWith(QLatin1Char('#')))
                for (const QString &l : body.split(QLatin1Char('\n')))
                    if (!l.trimmed().isEmpty() && !l.trimmed().startsWith(QLatin1Char('#')))
                        throw fail(1, QStringLiteral("text before the first [section]"));
            return;
        }
        // sec keeps the raw, untrimmed body with its header line, for the HTML sections further
        // down.
        const Section sec{body, sectionLine};
        if (section == QLatin1String("report")) {
            keyValues(body, sectionLine, [&](const QString &k, const QString &v, int n) {
                const QString key = k.toLower();
                if (key == QLatin1String("title")) t.title = v;
                else if (key == QLatin1String("page")) {
                    // Words are read in order, so in "landscape portrait" the last one wins. The
                    // size word is kept in lower case.
                    for (const QString &w : v.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                        if (w == QLatin1String("landscape")) t.landscape = true;
                        else if (w == QLatin1String("portrait")) t.landscape = false;
                        else if (w == QLatin1String("letter") || w == QLatin1String("a4") || w == QLatin1String("legal")
                                 || w == QLatin1String("folio"))
                            t.pageSize = w;
                        else throw fail(n, QStringLiteral("unknown page setting '%1'").arg(w));
                    }
                } else if (key == QLatin1String("margins")) {
                    bool ok = false;
                    // The value is stored before the check, but a bad value throws, so no template
                    // holding it is ever returned.
                    t.marginsMm = v.toDouble(&ok);
                    if (!ok || t.marginsMm < 0 || t.marginsMm > 60) throw fail(n, QStringLiteral("margins must be millimetres from 0 to 60"));
                } else if (key == QLatin1String("font")) {
                    // The size is the text after the last space: "DejaVu Sans 9" gives the family
                    // "DejaVu Sans" and 9 points. A value with no space is rejected even if it is
                    // a number.
                    const int sp = int(v.lastIndexOf(QLatin1Char(' ')));
                    bool ok = false;
                    const double pts = v.mid(sp + 1).toDouble(&ok);
                    if (sp < 0 || !ok || pts < 4 || pts > 40)
                        throw fail(n, QStringLiteral("font is a family and a size in points, e.g. 'DejaVu Sans 9'"));
                    t.fontFamily = v.left(sp).trimmed();
                    t.fontPoints = pts;
                } else if (key == QLatin1String("subreports")) {
                    for (const QString &s : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) t.subreports << s.trimmed();
                } else {
                    throw fail(n, QStringLiteral("unknown report setting '%1'").arg(k));
                }
            });
        } else if (section == QLatin1String("parameters")) {
            // A parameter line has no "=", so its whole text is the key. It must split into
            // exactly a name and a type, e.g. "FromDate date". Parameters keep their order of
            // appearance, which is the order in which values are given by position.
            keyValues(body, sectionLine, [&](const QString &k, const QString &, int n) {
                const QStringList parts = k.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (parts.size() != 2) throw fail(n, QStringLiteral("a parameter is a name and a type (text, number, date, boolean)"));
                Parameter p;
                p.name = parts[0];
                const QString ty = parts[1].toLower();
                if (ty == QLatin1String("text")) p.type = Parameter::Type::Text;
                else if (ty == QLatin1String("number")) p.type = Parameter::Type::Number;
                else if (ty == QLatin1String("date")) p.type = Parameter::Type::Date;
                else if (ty == QLatin1String("boolean")) p.type = Parameter::Type::Boolean;
                else throw fail(n, QStringLiteral("unknown parameter type '%1'").arg(parts[1]));
                if (t.parameterIndex(p.name) >= 0) throw fail(n, QStringLiteral("parameter '%1' is named twice").arg(p.name));
                t.parameters.push_back(p);
            });
        } else if (section == QLatin1String("dataset")) {
            // The SQL is the trimmed body. "#" is not treated as a comment here, because keyValues
            // is not used.
            if (arg.isEmpty()) throw fail(sectionLine, QStringLiteral("a dataset needs a name: [dataset main]"));
            if (body.trimmed().isEmpty()) throw fail(sectionLine, QStringLiteral("dataset '%1' has no command").arg(arg));
            for (const auto &d : t.datasets)
                if (d.name.compare(arg, Qt::CaseInsensitive) == 0) throw fail(sectionLine, QStringLiteral("dataset '%1' is named twice").arg(arg));
            t.datasets.push_back(Dataset{arg, body.trimmed()});
        } else if (section == QLatin1String("group")) {
            if (arg.isEmpty()) throw fail(sectionLine, QStringLiteral("a group names its field: [group Code]"));
            // Groups are kept in the order their sections appear, outermost first. The body of a
            // [group] section is ignored.
            t.groups << arg;
        } else if (section == QLatin1String("totals")) {
            keyValues(body, sectionLine, [&](const QString &k, const QString &v, int n) {
                const QStringList parts = v.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // "Total = sum Amount" gives the key "Total" and the two words "sum" and "Amount".
                // A line with no "=" has an empty value and fails here.
                if (k.isEmpty() || parts.size() != 2) throw fail(n, QStringLiteral("a total is 'Name = sum Field' or 'Name = count Field'"));
                Total tot;
                tot.name = k;
                const QString kind = parts[0].toLower();
                if (kind == QLatin1String("sum")) tot.kind = Total::Kind::Sum;
                else if (kind == QLatin1String("count")) tot.kind = Total::Kind::Count;
                else throw fail(n, QStringLiteral("unknown total '%1' (sum or count)").arg(parts[0]));
                tot.field = parts[1];
                t.totals.push_back(tot);
            });
        } else if (section == QLatin1String("formulas")) {
            // Formulas are read by hand rather than through keyValues, so a "#" inside the
            // expression (as in Mustache "{{#x}}") survives; only a line that starts with "#" is a
            // comment. eq <= 0 also rejects a line that starts with "=", which has no name.
            int n = sectionLine;
            for (const QString &raw : body.split(QLatin1Char('\n'))) {
                ++n;
                const QString line = raw.trimmed();
                if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
                const int eq = int(line.indexOf(QLatin1Char('=')));
                if (eq <= 0) throw fail(n, QStringLiteral("a formula is 'Name = text with {{Field}} tags'"));
                t.formulas.push_back(Formula{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
            }
        } else if (section == QLatin1String("chart")) {
            if (arg.isEmpty()) throw fail(sectionLine, QStringLiteral("a chart needs a name: [chart daily]"));
            Chart c;
            c.name = arg;
            c.line = sectionLine;
            keyValues(body, sectionLine, [&](const QString &k, const QString &v, int n) {
                const QString key = k.toLower();
                if (key == QLatin1String("type")) {
                    const QString ty = v.toLower();
                    if (ty == QLatin1String("bar")) c.type = Chart::Type::Bar;
                    else if (ty == QLatin1String("line")) c.type = Chart::Type::Line;
                    else if (ty == QLatin1String("pie")) c.type = Chart::Type::Pie;
                    else throw fail(n, QStringLiteral("unknown chart type '%1' (bar, line or pie)").arg(v));
                } else if (key == QLatin1String("dataset")) c.dataset = v;
                else if (key == QLatin1String("label")) c.label = v;
                else if (key == QLatin1String("values")) {
                    for (const QString &f : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) c.values << f.trimmed();
                } else if (key == QLatin1String("title")) c.title = v;
                else throw fail(n, QStringLiteral("unknown chart setting '%1'").arg(k));
            });
            // The check runs after the whole body is read, so the settings may come in any order.
            if (c.label.isEmpty() || c.values.isEmpty()) throw fail(sectionLine, QStringLiteral("chart '%1' needs a label and values").arg(arg));
            t.charts.push_back(c);
        } else if (section == QLatin1String("page-header")) t.pageHeader = sec;
        else if (section == QLatin1String("report-header")) t.reportHeader = sec;
        else if (section == QLatin1String("detail")) t.detail = sec;
        else if (section == QLatin1String("report-footer")) t.reportFooter = sec;
        else if (section == QLatin1String("page-footer")) t.pageFooter = sec;
        else if (section == QLatin1String("group-header") || section == QLatin1String("group-footer")) {
            // Both maps are keyed by the field in lower case, so "[group-header Code]" pairs with
            // "[group code]". A repeated header or footer for the same field overwrites the
            // earlier one.
            if (arg.isEmpty()) throw fail(sectionLine, QStringLiteral("[%1] names its group's field").arg(section));
            (section == QLatin1String("group-header") ? t.groupHeaders : t.groupFooters)[arg.toLower()] = sec;
        } else {
            throw fail(sectionLine, QStringLiteral("unknown section [%1]").arg(section));
        }
    };

    int lineNo = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        ++lineNo;
        const auto m = header.match(line.trimmed());
        // A header must start in the first column, so an indented line that looks like "[x]" is
        // kept as body text.
        if (m.hasMatch() && !line.startsWith(QLatin1Char(' '))) {
            flush();
            section = m.captured(1);
            arg = m.captured(2).trimmed();
            sectionLine = lineNo;
            body.clear();
            continue;
        }
        body += line + QLatin1Char('\n');
    }
    // The last section has no header after it, so it is flushed here.
    flush();

    // A detail that is empty or only whitespace needs no dataset.
    if (t.datasets.empty() && !t.detail.html.trimmed().isEmpty()) throw fail(t.detail.line, QStringLiteral("a [detail] section needs a dataset"));
    for (const QString &g : t.groups) {
        if (!t.groupHeaders.count(g.toLower()) && !t.groupFooters.count(g.toLower()))
            throw fail(0, QStringLiteral("group '%1' has neither a [group-header %1] nor a [group-footer %1]").arg(g));
    }
    // This is the reverse check: every header and footer must name a declared group, compared
    // ignoring case.
    for (const auto &[k, s] : t.groupHeaders)
        if (!t.groups.contains(k, Qt::CaseInsensitive)) throw fail(s.line, QStringLiteral("[group-header %1] has no [group %1]").arg(k));
    for (const auto &[k, s] : t.groupFooters)
        if (!t.groups.contains(k, Qt::CaseInsensitive)) throw fail(s.line, QStringLiteral("[group-footer %1] has no [group %1]").arg(k));
    // Placeholders in the commands must be parameters.
    static const QRegularExpression ph(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    // Placeholders use single braces, "{Name}", and parameterIndex checks them ignoring case. This
    // error carries no line number.
    for (const auto &d : t.datasets) {
        auto it = ph.globalMatch(d.sql);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            if (t.parameterIndex(name) < 0)
                throw TemplateError(QStringLiteral("%1: dataset '%2' uses {%3}, which is not a parameter of the report").arg(where, d.name, name));
        }
    }
    return t;
}

} // namespace reports
