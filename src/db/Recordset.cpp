/*
 * ColumnSet maps column names to positions without regard to case. Recordset holds every cell row
 * after row in one vector and reads the current row through a cursor. It throws DbError for an
 * unknown field or for a read with no current row.
 */
#include "db/Recordset.h"
#include "db/DbError.h"

namespace db {

ColumnSet::ColumnSet(std::vector<Column> columns) : m_columns(std::move(columns))
{
    for (int i = 0; i < int(m_columns.size()); ++i) {
        const QString key = m_columns[std::size_t(i)].name.toLower();
        // With duplicate names (ignoring case), the first column wins: "ID" then "id" both resolve
        // to 0.
        if (!m_index.contains(key)) m_index.insert(key, i);
    }
}

int ColumnSet::indexOf(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

Recordset::Recordset() : m_columns(std::make_shared<ColumnSet>(std::vector<Column>{})) {}

Recordset::Recordset(std::shared_ptr<const ColumnSet> columns, std::vector<Value> cells) : m_columns(std::move(columns)), m_cells(std::move(cells))
{
    const int n = m_columns->size();
    // Cells are stored row by row, so 6 cells over 3 columns give 2 rows. With no columns there
    // are no rows.
    m_rows = n > 0 ? int(m_cells.size() / std::size_t(n)) : 0;
}

const Value &Recordset::field(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DbError(err::ItemNotFound,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal (%1).").arg(index));
    // Checked after the column, so an unknown ordinal is reported as 3265 even at EOF.
    if (m_pos < 0 || m_pos >= m_rows)
        throw DbError(
            err::NoCurrentRecord,
            QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    return value(m_pos, index);
}

const Value &Recordset::field(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(err::ItemNotFound,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal (%1).").arg(name));
    return field(i);
}

} // namespace db
