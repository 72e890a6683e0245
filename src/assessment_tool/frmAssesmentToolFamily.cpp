// The assessment tool's family grid: an editor laid over the current cell writes into it as the
// worker types; Enter checks the cell and moves on, adding a row after the last column.
#include "assessment_tool/frmAssesmentTool.h"
#include "core/BirthDate.h"
#include "core/Numeric.h"
#include "db/Connection.h"
#include "ui/KeyFilter.h"
#include "ui/Messages.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTableWidget>
#include <QValidator>

namespace assessment_tool {

namespace {

using ui::isEnterKey;
using ui::KeyFilter;
using ui::UpperCase;

// Grid column indices: age and income are checked as numbers when Enter is pressed, and the birth
// date gets its own editor instead of txtFamEntry.
constexpr int kAge = 2;
constexpr int kBirthDate = 3;
constexpr int kIncome = 8;

// The family table's column behind each column of the grid (none for the number, the birth
// date and the income, which are not texts there).
const char *const kFamilyColumn[] = {nullptr,        "MemberName", "Age",        nullptr, "CivilStatus",
                                     "Relationship", "Education",  "Occupation", nullptr, "LivingWithChild"};
// The income column has no text column in the family table, so fitFamilyGrid sets this limit
// separately after reading the table's lengths.
constexpr int kIncomeLength = 30; // the save procedure's parameter

} // namespace

// Reads each text column's length from the family composition table, storing 0 for columns with no
// table column (number, birth date, income). The income limit is then overwritten with
// kIncomeLength. FCFlexGrid_Click uses these limits as the editor's maximum length, and familyFits
// checks stored cells against them before saving.
void frmAssesmentTool::fitFamilyGrid(db::Connection &conn)
{
    for (int c = 0; c < kFamilyColumns; ++c) {
        const char *column = kFamilyColumn[c];
        m_familyLimits[std::size_t(c)] = column ? conn.textLength(QStringLiteral("ZEB..tbZEBFamilyComposition"), QString::fromLatin1(column)) : 0;
    }
    m_familyLimits[kIncome] = kIncomeLength;
}

void frmAssesmentTool::setUpFamilyGrid()
{
    FCFlexGrid->setColumnCount(kFamilyColumns);
    FCFlexGrid->setRowCount(1);
    FCFlexGrid->setHorizontalHeaderLabels({tr("#"), tr(" Name "), tr(" Age "), tr(" Date of Birth "), tr(" Civil Status "), tr(" Relationship "),
                                           tr(" Education "), tr(" Occupation "), tr(" Monthly Income "), tr(" Living with Child ")});
    // The grid never edits itself: all typing goes through txtFamEntry or mskBirthDate, laid over
    // the current cell by FCFlexGrid_Click.
    FCFlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FCFlexGrid->setTabKeyNavigation(false);
    FCFlexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FCFlexGrid->verticalHeader()->setDefaultSectionSize(22);
    FCFlexGrid->verticalHeader()->hide();
    const int widths[] = {30, 200, 50, 100, 110, 120, 130, 130, 110, 120};
    for (int c = 0; c < kFamilyColumns; ++c) FCFlexGrid->setColumnWidth(c, widths[c]);
    // Column 0 holds the row number written by numberFamilyRows, and column 9 is hidden here.
    FCFlexGrid->setColumnHidden(0, true);
    FCFlexGrid->setColumnHidden(9, true);
    numberFamilyRows();
    FCFlexGrid->setCurrentCell(0, 1);

    on(FCFlexGrid, &QTableWidget::cellClicked, [this](int, int) { FCFlexGrid_Click(); });
    txtFamEntry->setValidator(new UpperCase(txtFamEntry));
    // Each keystroke is written straight into the current cell. m_filling marks text set by code,
    // such as loading the editor from a cell, so that it is not echoed back as typing.
    connect(txtFamEntry, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_filling) setFamilyCell(FCFlexGrid->currentRow(), FCFlexGrid->currentColumn(), t);
    });
    connect(mskBirthDate, &QLineEdit::textChanged, this, [this] {
        if (!m_filling && FCFlexGrid->currentColumn() == kBirthDate) setFamilyCell(FCFlexGrid->currentRow(), kBirthDate, mskBirthDate->displayText());
    });
    // Enter is consumed and handled through guard; every other key returns false and reaches the
    // editor as usual.
    txtFamEntry->installEventFilter(new KeyFilter(txtFamEntry, [this](int key) {
        if (!isEnterKey(key)) return false;
        guard([this] { txtFamEntry_Enter(); });
        return true;
    }));
    mskBirthDate->installEventFilter(new KeyFilter(mskBirthDate, [this](int key) {
        if (!isEnterKey(key)) return false;
        guard([this] { mskBirthDate_Enter(); });
        return true;
    }));
    // Leaving an editor puts it away.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (m_filling) return;
        if (old == txtFamEntry && now != txtFamEntry) txtFamEntry->hide();
        if (old == mskBirthDate && now != mskBirthDate) mskBirthDate->hide();
    });
}

int frmAssesmentTool::lastFamilyColumn() const
{
    // Only mode "A" makes column 9 (living with child) reachable by Enter and checked by
    // familyFits; other modes stop at the income column, 8.
    return varMode == QLatin1String("A") ? 9 : 8;
}

QString frmAssesmentTool::familyCell(int row, int column) const
{
    const QTableWidgetItem *it = FCFlexGrid->item(row, column);
    return it ? it->text() : QString();
}

void frmAssesmentTool::setFamilyCell(int row, int column, const QString &text)
{
    // currentRow and currentColumn give -1 when there is no current cell, so such calls are
    // ignored. A missing item is created rather than written to.
    if (row < 0 || column < 0) return;
    if (QTableWidgetItem *it = FCFlexGrid->item(row, column)) it->setText(text);
    else FCFlexGrid->setItem(row, column, new QTableWidgetItem(text));
}

void frmAssesmentTool::FCFlexGrid_Click()
{
    const int row = FCFlexGrid->currentRow();
    const int col = FCFlexGrid->currentColumn();
    // The number column and any column past lastFamilyColumn get no editor.
    if (row < 0 || col < 1 || col > lastFamilyColumn()) return;
    QLineEdit *editor = col == kBirthDate ? mskBirthDate : txtFamEntry;
    m_filling = true;
    if (col == kBirthDate) {
        mskBirthDate->setText(familyCell(row, col));
        mskBirthDate->home(false);
    } else {
        // The editor holds what the column holds (0: no limit).
        const int limit = m_familyLimits[std::size_t(col)];
        // 32767 is QLineEdit's own default maximum, used when the column has no stored limit.
        txtFamEntry->setMaxLength(limit > 0 ? limit : 32767);
        txtFamEntry->setText(familyCell(row, col));
        txtFamEntry->selectAll();
    }
    // The cell is scrolled into view first, so visualRect gives the rectangle where the cell is
    // actually shown.
    FCFlexGrid->scrollTo(FCFlexGrid->model()->index(row, col));
    editor->setGeometry(FCFlexGrid->visualRect(FCFlexGrid->model()->index(row, col)));
    editor->show();
    editor->raise();
    editor->setFocus();
    (editor == txtFamEntry ? mskBirthDate : txtFamEntry)->hide();
    m_filling = false;
}

void frmAssesmentTool::txtFamEntry_Enter()
{
    const int row = FCFlexGrid->currentRow();
    const int col = FCFlexGrid->currentColumn();
    if (row < 0 || col < 0) return;
    markDirty();
    // Blank age or income is accepted. Text that is not a number clears both the cell and the
    // editor, then still moves on to the next cell.
    if (col == kAge || col == kIncome) {
        const QString t = txtFamEntry->text().trimmed();
        if (!t.isEmpty() && !core::parseNumber(t)) {
            setFamilyCell(row, col, QString());
            m_ctx.ui.messages->info(this, QString(), tr("Please Enter Numeric Values"));
            m_filling = true;
            txtFamEntry->setText(familyCell(row, col));
            m_filling = false;
        }
    }
    // From the last column, moves to the name column of the next row, adding a row first if this
    // is the last row. For example, in mode "B", Enter at row 2, column 8 goes to row 3, column 1.
    if (col == lastFamilyColumn()) {
        AddFamilyRowAT();
        if (row + 1 < FCFlexGrid->rowCount()) FCFlexGrid->setCurrentCell(row + 1, 1);
    } else {
        FCFlexGrid->setCurrentCell(row, col + 1);
    }
    FCFlexGrid_Click();
}

// Enter in the date editor always stores something and moves to column 4. Text with no digit
// counts as blank and is stored as core::emptyBirthDate(). A valid date is stored as typed, in
// upper case. An invalid date is reported, and both the editor and the cell are reset to the empty
// form.
void frmAssesmentTool::mskBirthDate_Enter()
{
    const int row = FCFlexGrid->currentRow();
    if (FCFlexGrid->currentColumn() != kBirthDate) return;
    markDirty();
    const QString text = mskBirthDate->displayText().trimmed().toUpper();
    // A date left blank is no birth date, and no mistake either.
    const bool blank = !text.contains(QRegularExpression(QStringLiteral("[0-9]")));
    if (blank || core::IsValidBirthDate(text, today())) {
        setFamilyCell(row, kBirthDate, blank ? core::emptyBirthDate() : text);
    } else {
        m_ctx.ui.messages->critical(this, tr("Notification"), tr("You have entered an invalid birthdate."));
        m_filling = true;
        mskBirthDate->setText(QString());
        m_filling = false;
        setFamilyCell(row, kBirthDate, core::emptyBirthDate());
    }
    FCFlexGrid->setCurrentCell(row, kBirthDate + 1);
    FCFlexGrid_Click();
}

void frmAssesmentTool::AddFamilyRowAT()
{
    // Rows are only added from the last row, so pressing Enter at the end of an earlier row just
    // moves down.
    if (FCFlexGrid->currentRow() != FCFlexGrid->rowCount() - 1) return;
    const int rows = FCFlexGrid->rowCount();
    FCFlexGrid->setRowCount(rows + 1);
    FCFlexGrid->scrollToBottom();
    numberFamilyRows();
}

// Stops at the first problem: refuse switches to the family tab, selects the cell, shows the
// message and returns false. For example, with a 50-character limit, a 62-character name is
// reported as 62 of at most 50.
bool frmAssesmentTool::familyFits()
{
    const QLocale english(QLocale::English);
    auto refuse = [&](int row, int column, const QString &text) {
        tabATMainTab->setCurrentIndex(1);
        FCFlexGrid->setCurrentCell(row, column);
        m_ctx.ui.messages->exclamation(this, tr("Message"), text);
        FCFlexGrid->setFocus();
        return false;
    };
    for (int r = 0; r < FCFlexGrid->rowCount(); ++r) {
        const QString name = familyCell(r, 1).trimmed();
        for (int c = 2; c <= lastFamilyColumn(); ++c) {
            const QString cell = familyCell(r, c);
            // A birth date equal to the empty form counts as untyped, so an emptied date on a
            // nameless row is not reported.
            const bool typed = !cell.trimmed().isEmpty() && !(c == kBirthDate && cell == core::emptyBirthDate());
            // What was typed on a row without a name would not be stored: it is said, not dropped.
            if (typed && name.isEmpty()) return refuse(r, 1, tr("Family member %1 has no name: type the name, or clear the row.").arg(r + 1));
        }
        // Fully empty rows, such as the trailing row added by AddFamilyRowAT, are skipped and do
        // not block saving.
        if (name.isEmpty()) continue;
        for (int c = 1; c <= lastFamilyColumn(); ++c) {
            const int limit = m_familyLimits[std::size_t(c)];
            const int length = int(familyCell(r, c).size());
            if (limit <= 0 || length <= limit) continue;
            const QString heading = FCFlexGrid->model()->headerData(c, Qt::Horizontal).toString().trimmed();
            return refuse(r, c,
                          tr("The %1 of family member %2 is %3 characters long; at most %4 can be stored. Shorten it before saving.")
                              .arg(heading, name, english.toString(length), english.toString(limit)));
        }
    }
    return true;
}

void frmAssesmentTool::numberFamilyRows()
{
    // Renumbers every row from 1, so the numbers stay in sequence after each row is added.
    for (int r = 0; r < FCFlexGrid->rowCount(); ++r) setFamilyCell(r, 0, QString::number(r + 1));
}

} // namespace assessment_tool
