#pragma once
// Small pieces the office's list dialogs share.
#include <QAbstractItemModel>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace ui {

// A read-only grid over model, with the office's 20-pixel rows.
inline void setUpReadOnlyGrid(QTableView *grid, QAbstractItemModel *model)
{
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(20);
}

// Sets a column to the office's width in twips (15 to a pixel).  The office's grids were laid out
// for a smaller font: where that width would cut the column's contents, the column widens to
// them, up to a third of a wide screen.  A width of 0 (a hidden column) stays 0.
inline void setTwipsWidth(QTableView *grid, int column, int twips)
{
    constexpr int kWidest = 320;
    int px = twips / 15;
    if (px > 0) {
        const QAbstractItemView *view = grid; // the table's own hint is not public on QTableView
        const int contents = std::max(view->sizeHintForColumn(column), grid->horizontalHeader()->sectionSizeHint(column));
        px = std::max(px, std::min(contents, kWidest));
    }
    grid->setColumnWidth(column, px);
}

// A row holding the dialog's Close button ("cmdClose") at the right; the button accepts the dialog.
inline QHBoxLayout *closeButtonRow(QDialog *dialog)
{
    auto *close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    return row;
}

} // namespace ui
