#pragma once
// A grid that edits like a spreadsheet: a floating edit box (and, for some columns, a "..."
// button) is laid over the current cell, keys are filtered per column, the entry is formatted
// per column when it is committed, locked columns are skipped when the cursor moves on, and the
// host hears of every step through signals.
//
// Coordinates are the office's: row 0 is the heading row and column 0 the fixed column at the
// left (it may hold data, a revenue code say, at width 0), so data rows are 1 to Rows() - 1.
// With "#" as the heading of column 0, column 0 numbers the data rows.
#include <QColor>
#include <QWidget>
#include <vector>

class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace billing {

class ctlGrid : public QWidget {
    Q_OBJECT
public:
    enum Filter { None = 0, UpperCase = 1, SignedNumber = 2, UnsignedNumber = 3, Date = 4 };

    explicit ctlGrid(QWidget *parent = nullptr);

    void ShowEntry(const QString &strShowText = QString());
    int Cols() const;
    void setCols(int cols);
    int Rows() const;
    void setRows(int rows);
    int GetColWidth(int intCol) const; // twips
    void SetColWidth(int intCol, int intWidth);
    QString GetText(int intRow, int intCol) const;
    void SetText(int intRow, int intCol, const QString &strText);
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);
    QString TextEntry() const;
    void setTextEntry(const QString &text);
    void SetColumnBrowse(int intCol, bool blnBrowse);
    void SetColumnLock(int intCol, bool blnLock);
    void SetColumnFilter(int intCol, int intFilter);
    void ValidateBlank(int intCol, bool blnAllow);
    // Right-aligns a column of amounts (numeric columns are right-aligned already).
    void SetColumnRightAligned(int intCol, bool right);
    void Refresh();
    int CellHeight() const;
    bool RowIsVisible(int index) const;
    int ColPos(int index) const;
    int RowPos(int index) const;
    // "|Code |Description |Amount": the headings of the columns, "|" before each.
    QString FormatString() const;
    void setFormatString(const QString &format);
    void RemoveRow(int intRow);
    void InsertRow(int index);
    bool Enabled() const { return isEnabled(); }
    void setGridEnabled(bool enabled);
    void SetNextColumn(int index) { m_nextColumn = index; }
    void SetRowBackColor(int intRow, const QColor &color);
    QColor RowBackColor(int intRow) const;

    // Moves to the next cell that is not locked (appending a row past the last one).
    void MoveNext();

    QTableView *grid() const { return grdGrid; }
    QLineEdit *entry() const { return txtEntry; }
    QToolButton *browseButton() const { return cmdEntry; }
    bool isEditing() const;

signals:
    // The host may set cancel to refuse the entry (the focus stays in the edit box).
    void ValidateEntry(bool &cancel);
    void Browse();
    void AfterValidate();
    void FocusEntry();
    void KeyDownF1();
    // The host may set cancel to keep the cell from being edited.
    void EnterCell(bool &cancel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ColumnSettings {
        bool lock = false;
        bool browse = false;
        bool validateBlank = false;
        int filter = None;
        bool right = false;
    };
    const ColumnSettings *settings(int col) const;
    ColumnSettings *settings(int col);
    void hideEntry();
    // Commits what the edit box holds; false when it was refused and the focus stays there.
    bool commitEntry();
    // A click, a key or Enter in the grid: a pending move first, then editing.
    void gridInput();
    bool acceptsKey(const QString &text) const;
    void renumber();

    QTableView *grdGrid;
    QStandardItemModel *m_model;
    QLineEdit *txtEntry;
    QToolButton *cmdEntry;
    std::vector<ColumnSettings> m_columns; // columns 1 to Cols - 1
    int m_row = 1;
    int m_col = 1;
    bool m_pendingMove = false;
    bool m_firstFocus = true;
    bool m_skipFirstValidation = true;
    bool m_committing = false;
    int m_lastKey = 0;
    int m_nextColumn = -1;
};

} // namespace billing
