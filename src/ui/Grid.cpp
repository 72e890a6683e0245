#include "ui/Grid.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <algorithm>

namespace ui {

void setUpReadOnlyGrid(QTableView *grid, QAbstractItemModel *model)
{
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void setColumnWidths(QTableView *grid, GridColumns columns)
{
    // The office's grids were laid out for a smaller font: where a width would cut the column's
    // contents, the column widens to them, up to a third of a wide screen.
    constexpr int kWidest = 320;
    int column = 0;
    for (int twips : columns.twips) {
        if (column >= grid->model()->columnCount()) break;
        int px = twips / 15;
        grid->setColumnHidden(column, px == 0);
        if (px > 0 && columns.fitContents) {
            const QAbstractItemView *view = grid; // the table's own hint is not public on QTableView
            const int contents = std::max(view->sizeHintForColumn(column), grid->horizontalHeader()->sectionSizeHint(column));
            px = std::max(px, std::min(contents, kWidest));
        }
        if (px > 0) grid->setColumnWidth(column, px);
        ++column;
    }
}

QHBoxLayout *closeButtonRow(QDialog *dialog)
{
    auto *close = new QPushButton(QDialog::tr("&Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    return row;
}

} // namespace ui
