/*
 * Outputs a built report in several forms. printPages paints the Paginator's pages onto any paged
 * device and reports failure as false; exportPdf uses it with a 300 dpi PDF writer. exportXlsx
 * writes each dataset to its own worksheet through libxlsxwriter, and exportHtml writes the
 * header, every band and the footer into one HTML page. exportFileName picks a file name that does
 * not yet exist. The export functions throw std::runtime_error on failure.
 */
#include "reports/ReportExport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <stdexcept>
#include <xlsxwriter.h>

namespace reports {

bool printPages(const Paginator &pages, QPagedPaintDevice &device)
{
    const PageGeometry &g = pages.geometry();
    // Geometry is in 96 units per inch, so for example an 816×1056 page becomes 8.5×11 inches;
    // with zero margins the geometry alone places everything.
    device.setPageSize(QPageSize(QSizeF(g.page.width() / 96.0, g.page.height() / 96.0), QPageSize::Inch));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&device)) return false;
    // Pages are laid out at 96 units to the inch; the device may be finer.
    const double scale = double(device.logicalDpiX()) / 96.0;
    p.scale(scale, scale);
    const int total = pages.pageCount();
    for (int i = 0; i < total; ++i) {
        // A new page is started only between pages, never before the first.
        if (i > 0) device.newPage();
        pages.paintPage(p, i, total);
    }
    return p.end();
}

void exportPdf(const Paginator &pages, const QString &file)
{
    QPdfWriter pdf(file);
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Zebonne"));
    if (!printPages(pages, pdf)) throw std::runtime_error(QStringLiteral("The PDF file %1 cannot be written.").arg(file).toStdString());
    // Painting can end without error and still leave no file, so the file is checked on disk.
    if (!QFile::exists(file)) throw std::runtime_error(QStringLiteral("The PDF file %1 was not written.").arg(file).toStdString());
}

void exportXlsx(const BuiltReport &report, const QString &file)
{
    const QByteArray path = QFile::encodeName(file);
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb) throw std::runtime_error(QStringLiteral("The spreadsheet %1 cannot be created.").arg(file).toStdString());
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "mm/dd/yyyy");
    lxw_format *dateTime = workbook_add_format(wb);
    format_set_num_format(dateTime, "mm/dd/yyyy hh:mm AM/PM");
    QStringList used;
    for (const auto &[name, rs] : report.datasets) {
        // Sheet names: at most 31 characters, unique, none of []:*?/\ .
        QString sheet = name;
        sheet.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral("-"));
        // Cut to 28 characters so a numeric suffix still fits within 31. For example, two datasets
        // named "Payments" give sheets "Payments" and "Payments2".
        sheet = sheet.left(28);
        QString unique = sheet;
        for (int n = 2; used.contains(unique, Qt::CaseInsensitive); ++n) unique = sheet + QString::number(n);
        used << unique;
        lxw_worksheet *ws = workbook_add_worksheet(wb, unique.toUtf8().constData());
        int row = 0;
        // Only the main dataset's sheet carries the title: the title goes in row 0 and the column
        // headings in row 2.
        if (&rs == &report.datasets.front().second && !report.title.isEmpty()) {
            worksheet_write_string(ws, 0, 0, report.title.toUtf8().constData(), bold);
            row = 2;
        }
        for (int c = 0; c < rs.columnCount(); ++c) {
            worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(c), rs.columnName(c).toUtf8().constData(), bold);
            // Text columns are set wider (22) than all others (14).
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), rs.columnType(c) == db::Type::Text ? 22 : 14, nullptr);
        }
        ++row;
        for (int r = 0; r < rs.recordCount(); ++r, ++row) {
            for (int c = 0; c < rs.columnCount(); ++c) {
                const db::Value &v = rs.value(r, c);
                const auto rr = lxw_row_t(row);
                const auto cc = lxw_col_t(c);
                switch (v.type()) {
                // Null leaves the cell empty.
                case db::Type::Null: break;
                case db::Type::Integer: worksheet_write_number(ws, rr, cc, double(v.toInt()), nullptr); break;
                case db::Type::Double: worksheet_write_number(ws, rr, cc, v.toDouble(), nullptr); break;
                case db::Type::Currency: worksheet_write_number(ws, rr, cc, v.toDouble(), money); break;
                case db::Type::Bool: worksheet_write_boolean(ws, rr, cc, v.toBool(), nullptr); break;
                case db::Type::DateTime: {
                    const QDateTime dt = v.toDateTime();
                    lxw_datetime x{dt.date().year(), dt.date().month(),  dt.date().day(),
                                   dt.time().hour(), dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
                    // A value at exactly midnight gets the date-only format.
                    worksheet_write_datetime(ws, rr, cc, &x, dt.time() == QTime(0, 0) ? date : dateTime);
                    break;
                }
                case db::Type::Text: worksheet_write_string(ws, rr, cc, v.utf8().c_str(), nullptr); break;
                }
            }
        }
    }
    // With no datasets, an empty sheet is added so the workbook still has one.
    if (report.datasets.empty()) workbook_add_worksheet(wb, "Report");
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR)
        throw std::runtime_error(
            QStringLiteral("The spreadsheet %1 cannot be written: %2").arg(file, QString::fromUtf8(lxw_strerror(rc))).toStdString());
}

void exportHtml(const BuiltReport &report, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("The file %1 cannot be written: %2").arg(file, f.errorString()).toStdString());
    QString head = QString::fromStdString(report.pageHeader);
    // The HTML file is one page, so both page and pages become 1.
    head.replace(QLatin1String("{{page}}"), QStringLiteral("1")).replace(QLatin1String("{{pages}}"), QStringLiteral("1"));
    QString foot = QString::fromStdString(report.pageFooter);
    foot.replace(QLatin1String("{{page}}"), QStringLiteral("1")).replace(QLatin1String("{{pages}}"), QStringLiteral("1"));
    f.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>");
    f.write(report.title.toHtmlEscaped().toUtf8());
    f.write("</title></head><body>\n");
    f.write(head.toUtf8());
    for (const Band &b : report.bands) {
        // Band HTML is already rendered UTF-8 and is written as raw bytes.
        f.write(b.html.data(), qint64(b.html.size()));
        f.write("\n");
    }
    f.write(foot.toUtf8());
    f.write("</body></html>\n");
    // The flush result is checked because earlier writes are not.
    if (!f.flush()) throw std::runtime_error(QStringLiteral("The file %1 cannot be written: %2").arg(file, f.errorString()).toStdString());
}

QString exportFileName(const QString &folder, const QString &caption, const QDateTime &serverTime, const QString &extension)
{
    QString name = caption;
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : name)
        if (bad.contains(c) || c.unicode() < 32) c = QLatin1Char('-');
    const QString base = QDir(folder).filePath(name + QLatin1Char('-') + serverTime.toString(QStringLiteral("MM-dd-yyyy-HHmm")));
    // Names go by the minute: a second export within it gets a counter, never the first's file.
    QString file = base + extension;
    // Tries " (2)", " (3)" and so on until no file has that name.
    for (int n = 2; QFileInfo::exists(file); ++n) file = base + QStringLiteral(" (%1)").arg(n) + extension;
    return file;
}

} // namespace reports
