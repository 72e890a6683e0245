/*
 * A QTableView over a QStandardItemModel holds the grid, with the model's horizontal header
 * standing for office row 0, so office row r is model row r - 1 while columns match one to one. A
 * QLineEdit and a QToolButton placed on the view's viewport form the editor. ShowEntry lays them
 * over the current cell, the entry's event filter screens keys and commits on Enter or on losing
 * the focus, and commitEntry formats and stores the text. After Enter, commitEntry sets a pending
 * move that gridInput carries out through MoveNext before reopening the editor. Per-column
 * settings sit in m_columns from column 1, and the flags m_committing, m_pendingMove, m_firstFocus
 * and m_skipFirstValidation keep the focus events that a commit sets off from starting a second
 * commit or move.
 */
#include "billing/ctlGrid.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace billing {

namespace {

// Widths and positions are given to callers in twips: SetColWidth(1, 1500) makes the column 100
// pixels wide, and GetColWidth(1) gives 1500 back.
constexpr int kTwipsPerPixel = 15;

} // namespace

ctlGrid::ctlGrid(QWidget *parent) : QWidget(parent), grdGrid(new QTableView(this)), m_model(new QStandardItemModel(0, 2, this))
{
    setObjectName(QStringLiteral("ctlGrid"));
    grdGrid->setObjectName(QStringLiteral("grdGrid"));
    grdGrid->setModel(m_model);
    grdGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdGrid->verticalHeader()->setVisible(false);
    grdGrid->verticalHeader()->setDefaultSectionSize(22);
    grdGrid->horizontalHeader()->setHighlightSections(false);
    grdGrid->setTabKeyNavigation(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdGrid);
    setFocusProxy(grdGrid);

    // The box and the button are children of the viewport, so they take the visualRect coordinates
    // of a cell as they stand; both stay hidden until ShowEntry.
    txtEntry = new QLineEdit(grdGrid->viewport());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    txtEntry->hide();
    cmdEntry = new QToolButton(grdGrid->viewport());
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->setText(QStringLiteral("..."));
    cmdEntry->setFocusPolicy(Qt::NoFocus); // pressing it leaves the entry where it is
    cmdEntry->hide();

    // Filtering both widgets lets keys and focus-in on the view start editing, while keys and
    // focus-out on the box are screened and committed.
    grdGrid->installEventFilter(this);
    txtEntry->installEventFilter(this);
    // A press on the fixed column 0 is ignored, and the model row is turned into the office row by
    // adding 1.
    connect(grdGrid, &QTableView::pressed, this, [this](const QModelIndex &i) {
        if (!i.isValid() || i.column() < 1) return;
        m_row = i.row() + 1;
        m_col = i.column();
        gridInput();
    });
    // ShowEntry hides the box and shows it again over the current cell, so the box comes back
    // after the host's browse.
    connect(cmdEntry, &QToolButton::clicked, this, [this] {
        emit Browse();
        ShowEntry();
    });
    // Scrolling moves the cell away from the box's fixed geometry, so the box is hidden rather
    // than left over the wrong cell.
    for (QScrollBar *bar : {grdGrid->horizontalScrollBar(), grdGrid->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &ctlGrid::hideEntry);
    // The smallest shape is the fixed column with one data column and one data row under the
    // heading. The model starts with 0 rows, so Rows() is 1 until this call.
    setCols(2);
    setRows(2);
}

// ---- shape ---------------------------------------------------------------------------------------

int ctlGrid::Cols() const
{
    return m_model->columnCount();
}

void ctlGrid::setCols(int cols)
{
    // There are at least two columns. m_columns holds one entry per column from 1, so setCols(5)
    // keeps 4 settings, and resizing keeps those already made.
    cols = std::max(cols, 2);
    m_model->setColumnCount(cols);
    m_columns.resize(std::size_t(cols - 1)); // the settings already made stay
}

int ctlGrid::Rows() const
{
    // The heading row is counted, so a model of 3 rows gives Rows() 4.
    return m_model->rowCount() + 1;
}

void ctlGrid::setRows(int rows)
{
    // setRows(1) or less leaves no data rows.
    m_model->setRowCount(std::max(rows, 1) - 1);
}

int ctlGrid::GetColWidth(int intCol) const
{
    // A width of 0 or less hides the column, and a hidden column reports width 0.
    return grdGrid->isColumnHidden(intCol) ? 0 : grdGrid->columnWidth(intCol) * kTwipsPerPixel;
}

void ctlGrid::SetColWidth(int intCol, int intWidth)
{
    grdGrid->setColumnHidden(intCol, intWidth <= 0);
    if (intWidth > 0) grdGrid->setColumnWidth(intCol, intWidth / kTwipsPerPixel);
}

QString ctlGrid::GetText(int intRow, int intCol) const
{
    if (intRow == 0) return m_model->headerData(intCol, Qt::Horizontal).toString();
    const QStandardItem *item = m_model->item(intRow - 1, intCol);
    return item ? item->text() : QString();
}

void ctlGrid::SetText(int intRow, int intCol, const QString &strText)
{
    if (intRow == 0) {
        m_model->setHeaderData(intCol, Qt::Horizontal, strText);
        return;
    }
    // Writing past the last row grows the grid: SetText(5, 1, ...) with Rows() 3 makes Rows() 6.
    if (intRow >= Rows()) setRows(intRow + 1);
    QStandardItem *item = m_model->item(intRow - 1, intCol);
    if (!item) {
        item = new QStandardItem;
        m_model->setItem(intRow - 1, intCol, item);
    }
    item->setText(strText);
    if (const ColumnSettings *s = settings(intCol); s && (s->right || s->filter == SignedNumber || s->filter == UnsignedNumber))
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With "#" as the heading of column 0, each write to a data cell of row r also writes r into
    // column 0. That inner call is for column 0, so it does not go further.
    if (GetText(0, 0) == QLatin1String("#") && intCol != 0) SetText(intRow, 0, QString::number(intRow));
}

void ctlGrid::setRow(int row)
{
    // setRow keeps the row among the data rows: with Rows() 4, setRow(9) gives 3. Columns, unlike
    // rows, may be clamped to 0.
    m_row = std::clamp(row, 1, std::max(1, Rows() - 1));
    grdGrid->setCurrentIndex(m_model->index(m_row - 1, m_col));
}

void ctlGrid::setCol(int col)
{
    m_col = std::clamp(col, 0, Cols() - 1);
    grdGrid->setCurrentIndex(m_model->index(m_row - 1, m_col));
}

QString ctlGrid::TextEntry() const
{
    return txtEntry->text();
}

void ctlGrid::setTextEntry(const QString &text)
{
    txtEntry->setText(text);
}

const ctlGrid::ColumnSettings *ctlGrid::settings(int col) const
{
    // Column 0 and columns out of range have no settings. Callers treat that as no lock and no
    // filter, and ShowEntry will not edit such a column.
    return col >= 1 && col < Cols() ? &m_columns[std::size_t(col - 1)] : nullptr;
}

ctlGrid::ColumnSettings *ctlGrid::settings(int col)
{
    return col >= 1 && col < Cols() ? &m_columns[std::size_t(col - 1)] : nullptr;
}

void ctlGrid::SetColumnBrowse(int intCol, bool blnBrowse)
{
    if (ColumnSettings *s = settings(intCol)) s->browse = blnBrowse;
}

void ctlGrid::SetColumnLock(int intCol, bool blnLock)
{
    if (ColumnSettings *s = settings(intCol)) s->lock = blnLock;
}

void ctlGrid::SetColumnFilter(int intCol, int intFilter)
{
    if (ColumnSettings *s = settings(intCol)) s->filter = intFilter;
}

void ctlGrid::ValidateBlank(int intCol, bool blnAllow)
{
    if (ColumnSettings *s = settings(intCol)) s->validateBlank = blnAllow;
}

void ctlGrid::SetColumnRightAligned(int intCol, bool right)
{
    if (ColumnSettings *s = settings(intCol)) s->right = right;
}

void ctlGrid::Refresh()
{
    grdGrid->viewport()->update();
}

int ctlGrid::CellHeight() const
{
    return grdGrid->rowHeight(m_row - 1) * kTwipsPerPixel;
}

bool ctlGrid::RowIsVisible(int index) const
{
    // The heading row always counts as visible.
    if (index == 0) return true;
    const QRect r = grdGrid->visualRect(m_model->index(index - 1, 0));
    return r.isValid() && grdGrid->viewport()->rect().intersects(r);
}

int ctlGrid::ColPos(int index) const
{
    return grdGrid->columnViewportPosition(index) * kTwipsPerPixel;
}

int ctlGrid::RowPos(int index) const
{
    // Viewport positions start below the heading, so the heading's height is added. With a
    // 24-pixel heading and a row at viewport position 44, this gives (44 + 24) * 15 = 1020 twips.
    return index == 0 ? 0 : (grdGrid->rowViewportPosition(index - 1) + grdGrid->horizontalHeader()->height()) * kTwipsPerPixel;
}

QString ctlGrid::FormatString() const
{
    QStringList headings;
    for (int c = 0; c < Cols(); ++c) headings << GetText(0, c);
    // With headings "", "Code" and "Amount" this gives "|Code|Amount".
    return headings.join(QLatin1Char('|'));
}

void ctlGrid::setFormatString(const QString &format)
{
    // Each "|" starts a column, so "|Code|>Amount" makes three columns headed "", "Code" and
    // "Amount". Only one leading alignment mark is removed.
    const QStringList headings = format.split(QLatin1Char('|'));
    setCols(int(headings.size()));
    for (int c = 0; c < int(headings.size()); ++c) {
        QString h = headings[c];
        if (h.startsWith(QLatin1Char('<')) || h.startsWith(QLatin1Char('^')) || h.startsWith(QLatin1Char('>'))) h.remove(0, 1); // alignment marks
        SetText(0, c, h);
    }
}

void ctlGrid::renumber()
{
    if (GetText(0, 0) != QLatin1String("#")) return;
    for (int r = 1; r < Rows(); ++r) SetText(r, 0, QString::number(r));
}

void ctlGrid::RemoveRow(int intRow)
{
    // The last data row is cleared instead of removed, so the count of rows stays the same, and
    // column 0 keeps its number. Any other row is taken out, and the rows below it are renumbered.
    hideEntry();
    if (intRow < 1 || intRow >= Rows()) return;
    if (intRow == Rows() - 1) {
        for (int c = 1; c < Cols(); ++c) SetText(intRow, c, QString());
        return;
    }
    m_model->removeRow(intRow - 1);
    renumber();
}

void ctlGrid::InsertRow(int index)
{
    hideEntry();
    const int last = Rows() - 1;
    // With Rows() 4 and index 2, the grid grows to 5 rows, rows 3 and 2 are copied down to 4 and 3
    // from the bottom up so that nothing is overwritten, and row 2 is blanked. Column 0 is not
    // copied but renumbered through SetText.
    setRows(Rows() + 1);
    for (int r = last; r >= index && r >= 1; --r)
        for (int c = 1; c < Cols(); ++c) SetText(r + 1, c, GetText(r, c));
    for (int c = 1; c < Cols(); ++c) SetText(index, c, QString());
}

void ctlGrid::setGridEnabled(bool enabled)
{
    setEnabled(enabled);
    txtEntry->setEnabled(enabled);
    cmdEntry->setEnabled(enabled);
}

void ctlGrid::SetRowBackColor(int intRow, const QColor &color)
{
    if (intRow <= 0 || intRow >= Rows()) return;
    for (int c = 1; c < Cols(); ++c) {
        // Cells that were never written get an empty item, so the colour shows across the whole
        // row.
        if (!m_model->item(intRow - 1, c)) m_model->setItem(intRow - 1, c, new QStandardItem);
        m_model->item(intRow - 1, c)->setBackground(color);
    }
    // The cursor is moved without setCurrentIndex, to the last column of the row. The next
    // MoveNext therefore starts at column 1 of the following row: with Cols() 4,
    // SetRowBackColor(2) and then MoveNext give row 3, column 1, if that column is not locked.
    m_row = intRow;
    m_col = Cols() - 1;
}

QColor ctlGrid::RowBackColor(int intRow) const
{
    // The colour is read from column 1 alone.
    const QStandardItem *item = intRow > 0 ? m_model->item(intRow - 1, 1) : nullptr;
    return item ? item->background().color() : QColor();
}

// ---- editing -------------------------------------------------------------------------------------

bool ctlGrid::isEditing() const
{
    return txtEntry->isVisible();
}

void ctlGrid::hideEntry()
{
    // While a commit runs, a scroll, resize or focus change that the commit causes leaves the box
    // alone.
    if (m_committing) return;
    txtEntry->hide();
    cmdEntry->hide();
}

void ctlGrid::ShowEntry(const QString &strShowText)
{
    bool cancel = false;
    emit EnterCell(cancel);
    // A refusal by the host hides only the box, and FocusEntry is not sent.
    if (cancel) {
        txtEntry->hide();
        return;
    }
    emit FocusEntry();
    txtEntry->hide();
    cmdEntry->hide();
    const ColumnSettings *s = settings(m_col);
    // Column 0, a locked column or a row outside the data rows leaves both widgets hidden.
    if (!s || s->lock || m_row < 1 || m_row >= Rows()) return;
    const QModelIndex index = m_model->index(m_row - 1, m_col);
    grdGrid->setCurrentIndex(index);
    grdGrid->scrollTo(index);
    const QRect cell = grdGrid->visualRect(index);
    txtEntry->setFont(grdGrid->font());
    if (s->browse) {
        // The button is as wide as the cell is high, but no wider than half the cell: a cell 120
        // by 22 gives a 22-pixel button and a 98-pixel box, and a cell 30 by 22 gives a 15-pixel
        // button.
        const int button = std::min(cell.height(), cell.width() / 2);
        txtEntry->setGeometry(cell.x(), cell.y(), cell.width() - button, cell.height());
        cmdEntry->setGeometry(cell.right() - button + 1, cell.y(), button, cell.height());
        cmdEntry->show();
    } else {
        txtEntry->setGeometry(cell);
    }
    txtEntry->setAlignment(s->filter == SignedNumber || s->filter == UnsignedNumber ? Qt::AlignRight : Qt::AlignLeft);
    // An empty strShowText means the cell's own text, so an empty override cannot be shown this
    // way.
    txtEntry->setText(strShowText.isEmpty() ? GetText(m_row, m_col) : strShowText);
    txtEntry->show();
    txtEntry->raise();
    // On getting the focus the box forgets the override and the last key, and selects its text.
    m_nextColumn = -1;
    m_lastKey = 0;
    txtEntry->selectAll();
    txtEntry->setFocus();
}

void ctlGrid::MoveNext()
{
    // The override is one less than the column asked for, because the loop steps one column on:
    // SetNextColumn(3) lands on column 3 if that column is unlocked. The override is used only
    // once.
    int col = m_nextColumn >= 0 ? m_nextColumn - 1 : m_col;
    m_nextColumn = -1;
    int row = m_row;
    // A guard: a host that locks or refuses every cell would otherwise grow the grid for ever.
    for (int tries = 0; tries < (Rows() + 2) * Cols(); ++tries) {
        do {
            // At the last column the cursor wraps to column 1 of the next row, and a row is
            // appended first when it is on the last data row. With Cols() 4 and Rows() 3, column 3
            // of row 2 becomes column 1 of row 3 after the grid grows to 4 rows.
            if (col >= Cols() - 1) {
                if (row >= Rows() - 1) setRows(Rows() + 1);
                ++row;
                col = 1;
            } else {
                ++col;
            }
        } while (settings(col) && settings(col)->lock && ++tries < (Rows() + 2) * Cols());
        m_row = row;
        m_col = col;
        grdGrid->setCurrentIndex(m_model->index(m_row - 1, m_col));
        bool cancel = false;
        // When the host refuses the cell, the loop goes on to the next one. Reached through
        // gridInput, the host hears EnterCell for the cell it accepts a second time, from
        // ShowEntry.
        emit EnterCell(cancel);
        if (!cancel) return;
    }
}

void ctlGrid::gridInput()
{
    // A pending move is taken before editing starts, so the box opens on the new cell.
    if (m_pendingMove) {
        m_pendingMove = false;
        MoveNext();
    }
    ShowEntry();
}

bool ctlGrid::acceptsKey(const QString &text) const
{
    const ColumnSettings *s = settings(m_col);
    const int filter = s ? s->filter : None;
    // Callers pass only text that is not empty.
    const QChar ch = text.at(0);
    switch (filter) {
    case SignedNumber:
    case UnsignedNumber: {
        const QString allowed = filter == SignedNumber ? QStringLiteral("1234567890.+-") : QStringLiteral("1234567890.+");
        // A point is accepted when the selected text it replaces held the only point. For example,
        // with "1.5" in the box and ".5" selected, "1" is left, so "." is accepted; with only "5"
        // selected, it is refused. An unsigned column refuses "-" but takes "+".
        if (!allowed.contains(ch)) return false;
        // A second point is refused (one that replaces the selected point is not a second).
        return ch != QLatin1Char('.') || !txtEntry->text().remove(txtEntry->selectionStart(), txtEntry->selectedText().size()).contains(QLatin1Char('.'));
    }
    // A date column admits only digits and "/". The form of the date is checked only on commit.
    case Date: return QStringLiteral("1234567890/").contains(ch);
    default: return true;
    }
}

bool ctlGrid::commitEntry()
{
    if (m_committing) return false;
    // The rollback clears the flag on every return, so the guard lasts only as long as this call.
    const QScopedValueRollback<bool> committing(m_committing, true);
    // The first commit in the grid's life is swallowed: nothing is written, the box keeps the
    // focus, and the flag is cleared so that later commits go through.
    if (m_skipFirstValidation) {
        m_skipFirstValidation = false;
        txtEntry->setFocus();
        return false;
    }
    const ColumnSettings *s = settings(m_col);
    const QString text = txtEntry->text();
    // The host validates a blank entry only where the column asks for it.
    if (!text.isEmpty() || (s && s->validateBlank)) {
        bool cancel = false;
        emit ValidateEntry(cancel);
        if (cancel) {
            txtEntry->setFocus();
            return false;
        }
    }
    QString shown = text;
    if (s && (s->filter == SignedNumber || s->filter == UnsignedNumber)) {
        // Text that does not parse as a number or a date is stored just as typed.
        if (const std::optional<double> n = core::parseNumber(text.trimmed()); n && !text.trimmed().isEmpty()) shown = core::formatSystemNumber(*n);
    } else if (s && s->filter == Date) {
        if (const QDate d = core::parseDateMDY(text.trimmed()); d.isValid()) shown = d.toString(QStringLiteral("MM/dd/yyyy"));
    }
    SetText(m_row, m_col, shown);
    // The box is emptied but not hidden.
    txtEntry->clear();
    emit AfterValidate();
    if (m_lastKey == Qt::Key_Return || m_lastKey == Qt::Key_Enter) {
        m_pendingMove = true;
        // A FocusIn on the grid during the commit sees m_committing and does not start editing, so
        // the pending move is carried out by the call below.
        grdGrid->setFocus();
        // Editing goes on in the next editable cell, also where the grid had the focus already.
        if (m_pendingMove) gridInput();
    }
    return true;
}

bool ctlGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEntry) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // F1 goes to the host and never reaches the box.
            if (key->key() == Qt::Key_F1) {
                emit KeyDownF1();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_lastKey = key->key();
                commitEntry();
                return true; // never reaches a default button
            }
            const QString text = key->text();
            // Empty text and control characters pass straight through to the box. Space is 32, so
            // it passes even into a numeric column.
            if (text.isEmpty() || text.at(0).unicode() <= 32) return false;
            m_lastKey = key->key();
            const ColumnSettings *s = settings(m_col);
            if (!acceptsKey(text)) return true;
            // A lower-case letter goes in upper-cased instead of as typed: "a" becomes "A".
            if (s && s->filter == UpperCase && text != text.toUpper()) {
                txtEntry->insert(text.toUpper());
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Another window coming forward (a message box, another program) is no leaving.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_committing || !txtEntry->isVisible()) return false;
            // Leaving the box commits without moving on. If the commit is refused, the box stays
            // open.
            m_lastKey = 0;
            if (commitEntry()) {
                QWidget *now = QApplication::focusWidget();
                // The box is hidden only when the focus went somewhere other than the grid or the
                // box.
                if (now != grdGrid && now != txtEntry) hideEntry();
            }
            return false;
        }
        return false;
    }
    if (watched == grdGrid) {
        if (event->type() == QEvent::FocusIn) {
            // The first focus, or one with a move pending, opens editing, except during a commit,
            // which opens editing itself.
            if (m_firstFocus || m_pendingMove) {
                m_firstFocus = false;
                if (!m_committing) gridInput();
            }
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End: {
                // The cursor moves first; editing starts where it lands.
                const int page = std::max(1, grdGrid->viewport()->height() / std::max(1, grdGrid->rowHeight(0)));
                switch (key->key()) {
                // Moves stay among the data rows and the columns from 1, so keys never reach
                // column 0.
                case Qt::Key_Up: m_row = std::max(1, m_row - 1); break;
                case Qt::Key_Down: m_row = std::min(Rows() - 1, m_row + 1); break;
                case Qt::Key_Left: m_col = std::max(1, m_col - 1); break;
                case Qt::Key_Right: m_col = std::min(Cols() - 1, m_col + 1); break;
                case Qt::Key_PageUp: m_row = std::max(1, m_row - page); break;
                case Qt::Key_PageDown: m_row = std::min(Rows() - 1, m_row + page); break;
                case Qt::Key_Home: m_col = 1; break;
                default: m_col = Cols() - 1; break;
                }
                gridInput();
                return true;
            }
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            // Tab, Backtab and Escape go on to Qt. Tab navigation is off in the grid, so Tab
            // leaves it.
            case Qt::Key_Escape: return false;
            default: break;
            }
            gridInput();
            // The key typed goes on into the entry, replacing the text shown.
            if (txtEntry->isVisible() && !key->text().isEmpty() && key->text().at(0).unicode() > 32) {
                // A copy is sent instead of the event itself, so it passes through this filter's
                // entry branch (key filter and upper-casing). Because ShowEntry selected all the
                // text, the key replaces it.
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
                QApplication::sendEvent(txtEntry, &copy);
            }
            // The key is used up even when the host refused the cell.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ctlGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize changes the cell's place, and the box's geometry would be stale.
    hideEntry();
}

} // namespace billing
