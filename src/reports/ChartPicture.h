#pragma once
// A chart of a report drawn as a picture (Qt Charts), for the report's pages and the viewer.
#include "reports/ReportTemplate.h"
#include <QImage>
#include <QStringList>
#include <vector>

namespace reports {

struct ChartData {
    Chart::Type type = Chart::Type::Bar;
    QString title;
    QStringList seriesNames;
    QStringList labels;                   // one per row
    std::vector<std::vector<double>> rows; // one value per series
};

// Drawn at twice the size the pages show it (640 by 300 points), for a sharp print.
QImage drawChart(const ChartData &data);

} // namespace reports
