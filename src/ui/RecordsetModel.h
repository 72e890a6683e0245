#pragma once
// A read-only table model over a fetched result, for list views and grids.
#include "db/Recordset.h"
#include <QAbstractTableModel>

namespace ui {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject *parent = nullptr);

    void setRecordset(db::Recordset rs);
    const db::Recordset &recordset() const { return m_rs; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    db::Recordset m_rs;
};

} // namespace ui
