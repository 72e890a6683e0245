#pragma once
// Writing a report out: PDF pages as printed, a spreadsheet of its data, or plain HTML.
#include "reports/Paginator.h"
#include <QDateTime>
#include <QString>

class QPagedPaintDevice;

namespace reports {

// Prints every page on a paged device (a printer or a PDF writer); false when it cannot start.
bool printPages(const Paginator &pages, QPagedPaintDevice &device);

// Each throws std::runtime_error with the reason when the file cannot be written.
void exportPdf(const Paginator &pages, const QString &file);
void exportXlsx(const BuiltReport &report, const QString &file);
void exportHtml(const BuiltReport &report, const QString &file);

// The export file name: caption + "-" + server time as MM-DD-YYYY-HHmm, with the characters
// that file names cannot hold ("/", "\", ":", "*", "?", '"', "<", ">", "|") replaced by "-".
QString exportFileName(const QString &folder, const QString &caption, const QDateTime &serverTime, const QString &extension);

} // namespace reports
