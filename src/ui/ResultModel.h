#pragma once
// The one table model over a fetched result, for every read-only list and grid: the result's
// columns as returned, or a chosen list of columns by name (a name the result lacks gives an
// empty column, a blank name a blank column). It sorts in place by any column, keeping the
// view's selection on the same rows, and sorts dates as dates and numbers as numbers.
#include "db/Recordset.h"
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace ui {

class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString heading;
        QString field; // the result's column; empty for a blank column
    };

    explicit ResultModel(QObject *parent = nullptr);

    // Shows the result's own columns under their own names.
    void setRecordset(db::Recordset rs);
    // Shows the chosen columns of the result.
    void setRecordset(db::Recordset rs, std::vector<Column> columns);
    // Headings shown while there is no result yet (the office's grids show theirs at once).
    void setColumns(std::vector<Column> columns);
    void clear();

    const db::Recordset &recordset() const { return m_rs; }
    // The result's row behind a row of the model (they differ once sorted).
    int sourceRow(int row) const { return m_order[std::size_t(row)]; }
    // The text of a cell as shown.
    QString text(int row, int column) const;
    // The value of a named result column on a row of the model.
    const db::Value &value(int row, const QString &field) const;

    // Each click of a heading turns the list's order round (ascending, descending, ...) and
    // sorts by that column; the sorted heading shows an arrow.
    void toggleSort(int column);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Mapped {
        QString heading;
        int source; // -1: blank
    };
    void resetOrder();
    const db::Value *cell(int row, int column) const;

    db::Recordset m_rs;
    std::vector<Mapped> m_columns;
    std::vector<int> m_order;
    bool m_ownColumns = true;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
};

} // namespace ui
