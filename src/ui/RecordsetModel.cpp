/*
 * A flat, read-only table straight over one recordset. Rows and columns follow the recordset in
 * its own order, and cells give only display text and alignment.
 */
#include "ui/RecordsetModel.h"

namespace ui {

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(db::Recordset rs)
{
    // The reset brackets the swap, so attached views drop their old indexes before the new result
    // is read.
    beginResetModel();
    m_rs = std::move(rs);
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent would mean a child level, and a flat table has none.
    return parent.isValid() ? 0 : m_rs.recordCount();
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rs.columnCount();
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rs.recordCount() || index.column() >= m_rs.columnCount())
        return QVariant();
    const db::Value &v = m_rs.value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Currency cells are shown to two decimal places; every other type uses the value's own
        // text.
        if (v.type() == db::Type::Currency)
            return v.toCurrency().toFixed(2, true);
        return v.text();
    case Qt::TextAlignmentRole: {
        // Alignment follows the column's type, not the cell's: Integer, Double and Currency
        // columns align right.
        const db::Type t = m_rs.columnType(index.column());
        if (t == db::Type::Integer || t == db::Type::Double || t == db::Type::Currency)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < m_rs.columnCount() ? QVariant(m_rs.columnName(section)) : QVariant();
    // Row headings count from one: section 0 shows 1.
    return section + 1;
}

} // namespace ui
