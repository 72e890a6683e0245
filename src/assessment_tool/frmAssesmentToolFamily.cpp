// The assessment tool's family grid: an editor laid over the current cell writes into it as the
// worker types; Enter checks the cell and moves on, adding a row after the last column.
#include "assessment_tool/frmAssesmentTool.h"
#include "core/BirthDate.h"
#include "core/Numeric.h"
#include "ui/KeyFilter.h"
#include "ui/Messages.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QValidator>

namespace assessment_tool {

namespace {

using ui::isEnterKey;
using ui::KeyFilter;
using ui::UpperCase;

constexpr int kAge = 2;
constexpr int kBirthDate = 3;
constexpr int kIncome = 8;

} // namespace

void frmAssesmentTool::setUpFamilyGrid()
{
    FCFlexGrid->setColumnCount(kFamilyColumns);
    FCFlexGrid->setRowCount(1);
    FCFlexGrid->setHorizontalHeaderLabels({tr("#"), tr(" Name "), tr(" Age "), tr(" Date of Birth "), tr(" Civil Status "), tr(" Relationship "),
                                           tr(" Education "), tr(" Occupation "), tr(" Monthly Income "), tr(" Living with Child ")});
    FCFlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FCFlexGrid->setTabKeyNavigation(false);
    FCFlexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FCFlexGrid->verticalHeader()->setDefaultSectionSize(22);
    FCFlexGrid->verticalHeader()->hide();
    const int widths[] = {30, 200, 50, 100, 110, 120, 130, 130, 110, 120};
    for (int c = 0; c < kFamilyColumns; ++c) FCFlexGrid->setColumnWidth(c, widths[c]);
    FCFlexGrid->setColumnHidden(0, true);
    FCFlexGrid->setColumnHidden(9, true);
    numberFamilyRows();
    FCFlexGrid->setCurrentCell(0, 1);

    on(FCFlexGrid, &QTableWidget::cellClicked, [this](int, int) { FCFlexGrid_Click(); });
    txtFamEntry->setValidator(new UpperCase(txtFamEntry));
    connect(txtFamEntry, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_filling) setFamilyCell(FCFlexGrid->currentRow(), FCFlexGrid->currentColumn(), t);
    });
    connect(mskBirthDate, &QLineEdit::textChanged, this, [this] {
        if (!m_filling && FCFlexGrid->currentColumn() == kBirthDate) setFamilyCell(FCFlexGrid->currentRow(), kBirthDate, mskBirthDate->displayText());
    });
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
    return varMode == QLatin1String("A") ? 9 : 8;
}

QString frmAssesmentTool::familyCell(int row, int column) const
{
    const QTableWidgetItem *it = FCFlexGrid->item(row, column);
    return it ? it->text() : QString();
}

void frmAssesmentTool::setFamilyCell(int row, int column, const QString &text)
{
    if (row < 0 || column < 0) return;
    if (QTableWidgetItem *it = FCFlexGrid->item(row, column)) it->setText(text);
    else FCFlexGrid->setItem(row, column, new QTableWidgetItem(text));
}

void frmAssesmentTool::FCFlexGrid_Click()
{
    const int row = FCFlexGrid->currentRow();
    const int col = FCFlexGrid->currentColumn();
    if (row < 0 || col < 1 || col > lastFamilyColumn()) return;
    QLineEdit *editor = col == kBirthDate ? mskBirthDate : txtFamEntry;
    m_filling = true;
    if (col == kBirthDate) {
        mskBirthDate->setText(familyCell(row, col));
        mskBirthDate->home(false);
    } else {
        txtFamEntry->setText(familyCell(row, col));
        txtFamEntry->selectAll();
    }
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
    if (col == lastFamilyColumn()) {
        AddFamilyRowAT();
        if (row + 1 < FCFlexGrid->rowCount()) FCFlexGrid->setCurrentCell(row + 1, 1);
    } else {
        FCFlexGrid->setCurrentCell(row, col + 1);
    }
    FCFlexGrid_Click();
}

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
    if (FCFlexGrid->currentRow() != FCFlexGrid->rowCount() - 1) return;
    const int rows = FCFlexGrid->rowCount();
    FCFlexGrid->setRowCount(rows + 1);
    FCFlexGrid->scrollToBottom();
    numberFamilyRows();
}

void frmAssesmentTool::numberFamilyRows()
{
    for (int r = 0; r < FCFlexGrid->rowCount(); ++r) setFamilyCell(r, 0, QString::number(r + 1));
}

} // namespace assessment_tool
