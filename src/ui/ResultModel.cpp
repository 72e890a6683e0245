/*
 * Presents a fetched result as a read-only table through two mappings. m_columns maps each shown
 * column to a result column, or -1 for a blank one, and m_order maps each shown row to a result
 * row. setRecordset and clear rebuild both inside a model reset, with m_order back in result
 * order. sort only rearranges m_order and carries the view's persistent indexes along. Every cell
 * read goes through both mappings.
 */
#include "ui/ResultModel.h"
#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <algorithm>

namespace ui {

namespace {
// Handed out for blank columns and failed lookups; it is a static object, so the references
// returned to it stay valid.
const db::Value kNull;

bool isNumber(db::Type t)
{
    // Bool counts as a number, so it sorts by value, though data() still aligns it left.
    return t == db::Type::Integer || t == db::Type::Double || t == db::Type::Currency || t == db::Type::Bool;
}
} // namespace

ResultModel::ResultModel(QObject *parent) : QAbstractTableModel(parent) {}

void ResultModel::resetOrder()
{
    // Rebuilds the identity order, where row i shows result row i, and forgets the sort. Storing
    // Descending makes the next toggleSort sort ascending.
    m_order.resize(std::size_t(m_rs.recordCount()));
    for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = int(i);
    m_sortColumn = -1;
    m_sortOrder = Qt::DescendingOrder;
}

void ResultModel::setRecordset(db::Recordset rs)
{
    beginResetModel();
    m_rs = std::move(rs);
    m_ownColumns = true;
    m_columns.clear();
    for (int c = 0; c < m_rs.columnCount(); ++c) m_columns.push_back({m_rs.columnName(c), c});
    resetOrder();
    endResetModel();
}

void ResultModel::setRecordset(db::Recordset rs, std::vector<Column> columns)
{
    beginResetModel();
    m_rs = std::move(rs);
    m_ownColumns = false;
    m_columns.clear();
    // A blank field maps to -1. A named field takes whatever fieldIndex gives, and cell() shows
    // any negative index as a blank column.
    for (const Column &c : columns) m_columns.push_back({c.heading, c.field.isEmpty() ? -1 : m_rs.fieldIndex(c.field)});
    resetOrder();
    endResetModel();
}

void ResultModel::setColumns(std::vector<Column> columns)
{
    setRecordset(db::Recordset(), std::move(columns));
}

void ResultModel::clear()
{
    beginResetModel();
    const bool own = m_ownColumns;
    m_rs = db::Recordset();
    if (own) m_columns.clear();
    // Chosen headings survive the clear but all point nowhere, so every cell read before the next
    // setRecordset is blank.
    for (Mapped &m : m_columns) m.source = -1;
    resetOrder();
    endResetModel();
}

int ResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

const db::Value *ResultModel::cell(int row, int column) const
{
    if (row < 0 || row >= int(m_order.size()) || column < 0 || column >= int(m_columns.size())) return nullptr;
    const int source = m_columns[std::size_t(column)].source;
    // Out of range gives nullptr, and a blank column gives the shared null value. The row goes
    // through m_order, so after a sort row 0 can be any result row.
    if (source < 0) return &kNull;
    return &m_rs.value(m_order[std::size_t(row)], source);
}

QString ResultModel::text(int row, int column) const
{
    const db::Value *v = cell(row, column);
    if (!v) return QString();
    if (v->type() == db::Type::Currency) return v->toCurrency().toFixed(2, true);
    return v->text();
}

const db::Value &ResultModel::value(int row, const QString &field) const
{
    const int source = m_rs.fieldIndex(field);
    if (source < 0 || row < 0 || row >= int(m_order.size())) return kNull;
    return m_rs.value(m_order[std::size_t(row)], source);
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // a cut cell can be read whole
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const int source = m_columns[std::size_t(index.column())].source;
        const bool right = source >= 0 && isNumber(m_rs.columnType(source)) && m_rs.columnType(source) != db::Type::Bool;
        return QVariant::fromValue((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return QVariant();
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= int(m_columns.size())) return QVariant();
    if (role == Qt::DisplayRole) return m_columns[std::size_t(section)].heading;
    // Only the sorted column's heading carries an arrow: up for ascending, down for descending.
    if (role == Qt::DecorationRole && section == m_sortColumn)
        return QApplication::style()->standardIcon(m_sortOrder == Qt::AscendingOrder ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown);
    return QVariant();
}

void ResultModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= int(m_columns.size())) return;
    const int source = m_columns[std::size_t(column)].source;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();

    // A blank column leaves the order as it is. The column and order are still recorded below, so
    // its heading shows the arrow.
    if (source >= 0) {
        // Keys are read once per row; a date column sorts by its moment, a number by its value,
        // anything else by its text without regard to case.
        const db::Type type = m_rs.columnType(source);
        const int n = int(m_order.size());
        std::vector<int> sorted(m_order);
        if (type == db::Type::DateTime || isNumber(type)) {
            std::vector<double> keys(std::size_t(m_rs.recordCount()));
            for (int r = 0; r < n; ++r) {
                const db::Value &v = m_rs.value(m_order[std::size_t(r)], source);
                // Nulls key as -1e300, so they come first ascending and last descending. Keys are
                // indexed by result row, so the comparator can use the result rows held in sorted.
                keys[std::size_t(m_order[std::size_t(r)])] = v.isNull()                   ? -1e300
                                                             : type == db::Type::DateTime ? double(v.toDateTime().toMSecsSinceEpoch())
                                                                                          : v.toDouble();
            }
            // stable_sort keeps equal keys in their current shown order, so sorting by a second
            // column leaves ties in the first column's order.
            std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
                return order == Qt::AscendingOrder ? keys[std::size_t(a)] < keys[std::size_t(b)] : keys[std::size_t(a)] > keys[std::size_t(b)];
            });
        } else {
            std::vector<QString> keys(std::size_t(m_rs.recordCount()));
            for (int r = 0; r < n; ++r) keys[std::size_t(m_order[std::size_t(r)])] = m_rs.value(m_order[std::size_t(r)], source).text();
            std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
                const int cmp = keys[std::size_t(a)].compare(keys[std::size_t(b)], Qt::CaseInsensitive);
                return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
            });
        }
        // Where each result row stood before, so that the view's indexes follow their rows.
        std::vector<int> positionOf(std::size_t(m_rs.recordCount()));
        // With m_order [0,1,2] and sorted [2,0,1], positionOf becomes [1,2,0], so result row 0 now
        // stands at shown row 1.
        for (int r = 0; r < n; ++r) positionOf[std::size_t(sorted[std::size_t(r)])] = r;
        QModelIndexList after;
        after.reserve(before.size());
        // Each persistent index goes from shown row to result row through the old m_order, then to
        // its new shown row; its column stays the same.
        for (const QModelIndex &i : before) after << index(positionOf[std::size_t(m_order[std::size_t(i.row())])], i.column());
        m_order = std::move(sorted);
        changePersistentIndexList(before, after);
    }
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // All headings are refreshed, so the old sorted column loses its arrow and the new one gains
    // it.
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void ResultModel::toggleSort(int column)
{
    // The order flips on every call, whatever the column, so moving to another column keeps
    // alternating rather than starting ascending.
    sort(column, m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace ui
