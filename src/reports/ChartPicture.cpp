/*
 * Builds a Qt Charts chart from ChartData and renders it off screen into an image. A pie takes the
 * first value of each row; bar and line charts make one series per series name from that column of
 * every row, over a category axis of the labels and a value axis scaled to the largest value. The
 * chart goes into a scene that is painted onto a white image at twice its point size.
 */
#include "reports/ChartPicture.h"
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>

namespace reports {

QImage drawChart(const ChartData &data)
{
    constexpr int kWidth = 640, kHeight = 300, kScale = 2;
    auto *chart = new QChart;
    chart->setTitle(data.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    // A pie always shows its legend, since that is where its slices are named; other charts show
    // one only when there are two or more series.
    chart->legend()->setVisible(data.seriesNames.size() > 1 || data.type == Chart::Type::Pie);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (data.type == Chart::Type::Pie) {
        auto *pie = new QPieSeries;
        // Rows that are empty or whose first value is zero or less get no slice; a row with no
        // label gets an empty one from value().
        for (std::size_t r = 0; r < data.rows.size(); ++r)
            if (!data.rows[r].empty() && data.rows[r][0] > 0) pie->append(data.labels.value(int(r)), data.rows[r][0]);
        chart->addSeries(pie);
    } else {
        auto *axisX = new QBarCategoryAxis;
        axisX->append(data.labels);
        if (data.labels.size() > 8) axisX->setLabelsAngle(-60); // many days still read
        auto *axisY = new QValueAxis;
        axisY->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        double top = 0;
        if (data.type == Chart::Type::Bar) {
            auto *bars = new QBarSeries;
            for (int s = 0; s < data.seriesNames.size(); ++s) {
                auto *set = new QBarSet(data.seriesNames[s]);
                for (const auto &row : data.rows) {
                    *set << row[std::size_t(s)];
                    top = std::max(top, row[std::size_t(s)]);
                }
                bars->append(set);
            }
            chart->addSeries(bars);
            bars->attachAxis(axisX);
            bars->attachAxis(axisY);
        } else {
            for (int s = 0; s < data.seriesNames.size(); ++s) {
                auto *line = new QLineSeries;
                line->setName(data.seriesNames[s]);
                for (std::size_t r = 0; r < data.rows.size(); ++r) {
                    // The x value is the row index, which puts point r on the r-th category of the
                    // label axis.
                    line->append(double(r), data.rows[r][std::size_t(s)]);
                    top = std::max(top, data.rows[r][std::size_t(s)]);
                }
                chart->addSeries(line);
                line->attachAxis(axisX);
                line->attachAxis(axisY);
            }
        }
        // For example a largest value of 50 asks for 0 to 55 before nice numbers round it; with
        // nothing above zero the axis still spans 0 to 1.
        axisY->setRange(0, top > 0 ? top * 1.1 : 1);
        axisY->applyNiceNumbers();
    }
    // When the scene goes at the end of the function it deletes the chart, which owns its series
    // and axes.
    QGraphicsScene scene; // owns the chart
    scene.addItem(chart);
    chart->setGeometry(0, 0, kWidth, kHeight);
    scene.setSceneRect(0, 0, kWidth, kHeight);
    QImage image(kWidth * kScale, kHeight * kScale, QImage::Format_ARGB32_Premultiplied);
    // The ratio lets the painter work in 640 by 300 units while the image holds 1280 by 600
    // pixels.
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(0, 0, kWidth, kHeight), scene.sceneRect());
    return image;
}

} // namespace reports
