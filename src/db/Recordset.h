#pragma once
// A client-side result: every row is fetched when the command runs, so the row count is known
// and the cursor moves freely.
#include "db/Value.h"
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace db {

struct Column {
    QString name;
    Type type = Type::Null; // what the column holds: Text, Integer, Currency, DateTime, ...
    QString sqlType;        // the server's type name, e.g. "varchar(50)", "money", "datetime"
};

class ColumnSet {
public:
    explicit ColumnSet(std::vector<Column> columns);
    int size() const { return int(m_columns.size()); }
    const Column &at(int i) const { return m_columns[std::size_t(i)]; }
    const std::vector<Column> &columns() const { return m_columns; }
    int indexOf(const QString &name) const; // case-insensitive; -1 when absent

private:
    std::vector<Column> m_columns;
    QHash<QString, int> m_index; // lower-case name -> first position
};

class Recordset {
public:
    Recordset(); // an empty result without columns
    Recordset(std::shared_ptr<const ColumnSet> columns, std::vector<Value> cells);

    int recordCount() const { return m_rows; }
    int columnCount() const { return m_columns->size(); }
    const ColumnSet &columns() const { return *m_columns; }
    QString columnName(int i) const { return m_columns->at(i).name; }
    Type columnType(int i) const { return m_columns->at(i).type; }
    int fieldIndex(const QString &name) const { return m_columns->indexOf(name); }
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    bool eof() const { return m_pos >= m_rows; }
    bool bof() const { return m_pos < 0 || m_rows == 0; }
    int position() const { return m_pos; }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = m_rows > 0 ? m_rows - 1 : 0; }
    void moveNext()
    {
        if (m_pos < m_rows) ++m_pos;
    }
    void movePrevious()
    {
        if (m_pos >= 0) --m_pos;
    }
    void moveTo(int row) { m_pos = row; }

    // Fields of the current row; throw DbError 3021 at BOF/EOF and 3265 for an unknown name.
    const Value &field(const QString &name) const;
    const Value &field(int index) const;
    const Value &operator[](const QString &name) const { return field(name); }

    // Random access for models and reports (no cursor involved).
    const Value &value(int row, int column) const { return m_cells[std::size_t(row) * std::size_t(columnCount()) + std::size_t(column)]; }

private:
    std::shared_ptr<const ColumnSet> m_columns;
    std::vector<Value> m_cells;
    int m_rows = 0;
    int m_pos = 0;
};

} // namespace db
