// The intake sheet's two editable grids: the family composition with its total income, and the
// recommendations with their fund sources. A small editor is laid over the current cell and
// writes into it as the user types.
#include "core/Format.h"
#include "core/Income.h"
#include "core/Numeric.h"
#include "db/Quote.h"
#include "funds/frmFundSourceList.h"
#include "intake/frmIntakeSheet.h"
#include "ui/KeyFilter.h"
#include "ui/Messages.h"
#include "ui/ScreenHost.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QValidator>

namespace intake {

namespace {

constexpr int kFamilyColumns = 12; // the eleven of the sheet, and the stored total (hidden)
constexpr int kIncome = 7;
constexpr int kNumber = 8;
constexpr int kBirthDate = 9;
constexpr int kSex = 10;
constexpr int kLastColumn = 10;

using ui::KeyFilter;
using ui::UpperCase;

// An amount as the user types it: blanks and thousands commas go, the rest must be a number.
std::optional<core::DecimalNumber> amountOf(QString text)
{
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    if (text.isEmpty()) return core::DecimalNumber{};
    return core::scanNumeric(text);
}

} // namespace

void frmIntakeSheet::setUpGrids()
{
    // The family grid starts with one blank row under the padded set-up headings; a saved family
    // replaces both when it is loaded.
    FCFlexGrid->setColumnCount(kFamilyColumns);
    FCFlexGrid->setRowCount(1);
    showFamilyHeadings(false);
    // The grid never opens its own cell editor; the overlay editors txtFlx, cmbFlx and
    // mskBirthDate write into the items instead.
    FCFlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // An editor put away passes the focus on; the grid must not take that as Tab to the next cell.
    FCFlexGrid->setTabKeyNavigation(false);
    FCFlexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FCFlexGrid->verticalHeader()->setDefaultSectionSize(22);
    FCFlexGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // There is one width for each of the twelve columns; the member number (8) and the stored
    // total (11) get zero width and are hidden as well.
    const int widths[] = {180, 110, 45, 100, 130, 180, 120, 80, 0, 90, 50, 0};
    for (int c = 0; c < kFamilyColumns; ++c) FCFlexGrid->setColumnWidth(c, widths[c]);
    FCFlexGrid->setColumnHidden(kNumber, true);
    FCFlexGrid->setColumnHidden(11, true);

    // The recommendation columns are 0 for the hidden row number, 1 type, 2 amount, 3 mode and 4
    // fund source; m_recLimits is indexed by these.
    RecommendFlexGrid->setColumnCount(5);
    RecommendFlexGrid->setRowCount(1);
    RecommendFlexGrid->setHorizontalHeaderLabels(
        {QString(), tr("Type of Assistance"), tr("Amount of Assistance"), tr("Mode of Assistance"), tr("Fund Source")});
    RecommendFlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RecommendFlexGrid->setTabKeyNavigation(false);
    RecommendFlexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    RecommendFlexGrid->setColumnHidden(0, true);
    RecommendFlexGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    RecommendFlexGrid->verticalHeader()->setDefaultSectionSize(22);
    // This gives the single starting row its number "1" in the hidden column.
    numberRecommendations();

    // Cells are opened by a click, and after every move.
    on(FCFlexGrid, &QTableWidget::cellClicked, [this](int, int) { FCFlexGrid_Click(); });
    on(RecommendFlexGrid, &QTableWidget::cellClicked, [this](int, int) { RecommendFlexGrid_Click(); });

    // Family editors: each change writes into the current cell; txtFlx types in capitals.
    txtFlx->setValidator(new UpperCase(txtFlx));
    // The text goes to whichever cell is current, so the editor must have been laid over that cell
    // by FCFlexGrid_Click; m_filling keeps that fill from being written back.
    connect(txtFlx, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_filling) setFamilyCell(FCFlexGrid->currentRow(), FCFlexGrid->currentColumn(), t);
    });
    connect(cmbFlx, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        // The combo stays connected after the cursor leaves column 3, so a change is written only
        // while column 3 is current.
        if (!m_filling && FCFlexGrid->currentColumn() == 3) setFamilyCell(FCFlexGrid->currentRow(), 3, t);
    });
    connect(mskBirthDate, &QLineEdit::textChanged, this, [this] {
        // displayText is what the cell keeps, mask characters included.
        if (!m_filling && FCFlexGrid->currentColumn() == kBirthDate) setFamilyCell(FCFlexGrid->currentRow(), kBirthDate, mskBirthDate->displayText());
    });
    // The editors take Enter themselves: it must not go on to the grid under them.
    auto isEnter = [](int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; };
    // Enter and the four arrow keys are consumed, even when an arrow cannot move, so the line edit
    // never moves its caret on them; other keys reach the editor.
    txtFlx->installEventFilter(new KeyFilter(txtFlx, [this, isEnter](int key) {
        bool handled = false;
        guard([&] {
            if (isEnter(key)) {
                txtFlx_Enter();
                handled = true;
            } else {
                handled = txtFlx_Arrow(key);
            }
        });
        return handled;
    }));
    // Only Enter is taken here; arrows still move the caret inside the date.
    mskBirthDate->installEventFilter(new KeyFilter(mskBirthDate, [this, isEnter](int key) {
        if (!isEnter(key)) return false;
        guard([this] { mskBirthDate_Enter(); });
        return true;
    }));
    // Only Enter is taken, so the arrow keys still step through the combo's list.
    cmbFlx->installEventFilter(new KeyFilter(cmbFlx, [this](int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        guard([this] { cmbFlx_Enter(); });
        return true;
    }));
    // Leaving an editor puts it away; the income total follows what was typed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // FCFlexGrid_Click moves the focus with m_filling set; it hides the editors it replaces
        // itself, so those focus changes are ignored here.
        if (m_filling) return;
        if (old == txtFlx && now != txtFlx) {
            txtFlx->hide();
            // Income typed and left without Enter still reaches the total this way.
            guard([this] { Compute_Total(); });
        }
        // Opening the combo's popup moves the focus to its list view, so the combo is kept while
        // that list is showing.
        if (old == cmbFlx && now != cmbFlx && !cmbFlx->view()->isVisible()) cmbFlx->hide();
        if (old == mskBirthDate && now != mskBirthDate) mskBirthDate->hide();
    });

    txtRec->setValidator(new UpperCase(txtRec));
    connect(txtRec, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_filling) setRecCell(RecommendFlexGrid->currentRow(), RecommendFlexGrid->currentColumn(), t);
    });
    txtRec->installEventFilter(new KeyFilter(txtRec, [this, isEnter](int key) {
        if (!isEnter(key)) return false;
        guard([this] { txtRec_Enter(); });
        return true;
    }));
}

// Rows added by setRowCount have no items, so a cell never written reads as an empty string.
QString frmIntakeSheet::familyCell(int row, int column) const
{
    const QTableWidgetItem *it = FCFlexGrid->item(row, column);
    return it ? it->text() : QString();
}

void frmIntakeSheet::setFamilyCell(int row, int column, const QString &text)
{
    // currentRow and currentColumn give -1 when nothing is current; such writes are dropped.
    // Missing items are created on the first write.
    if (row < 0 || column < 0) return;
    if (QTableWidgetItem *it = FCFlexGrid->item(row, column)) it->setText(text);
    else FCFlexGrid->setItem(row, column, new QTableWidgetItem(text));
}

QString frmIntakeSheet::recCell(int row, int column) const
{
    const QTableWidgetItem *it = RecommendFlexGrid->item(row, column);
    return it ? it->text() : QString();
}

void frmIntakeSheet::setRecCell(int row, int column, const QString &text)
{
    if (row < 0 || column < 0) return;
    if (QTableWidgetItem *it = RecommendFlexGrid->item(row, column)) it->setText(text);
    else RecommendFlexGrid->setItem(row, column, new QTableWidgetItem(text));
}

void frmIntakeSheet::showFamilyHeadings(bool loaded)
{
    const QStringList setUp = {tr(" Family Member "),
                               tr(" Relationship "),
                               tr(" Age "),
                               tr(" Civil Status "),
                               tr(" Educ'l Attainment "),
                               tr(" Address "),
                               tr(" Occupation "),
                               tr(" Income "),
                               tr("Number"),
                               tr(" Birthdate "),
                               tr(" Sex  "),
                               QString()};
    const QStringList stored = {tr("Family Members"),    tr("Rel. to Patient"), tr("Age"),        tr("Civil Status"),
                                tr("Educ'l Attainment"), tr("Address"),         tr("Occupation"), tr("Income"),
                                tr("Member No."),        tr("BirthDate"),       tr("Sex"),        QString()};
    // The padded labels belong to a new, empty family; the plain labels are shown once a stored
    // family is loaded.
    FCFlexGrid->setHorizontalHeaderLabels(loaded ? stored : setUp);
}

// ---------------------------------------------------------------- family

void frmIntakeSheet::LoadFamilyComposition()
{
    // The family is looked up by hospital number and by the admission number in
    // strIntakeSheetIDNum, which must be set before this runs.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_LoadExistFamilyComposition '") + db::escaped(txtHospitalNo->text())
                                                       + QStringLiteral("', '") + db::escaped(strIntakeSheetIDNum) + QLatin1Char('\''));
    // With no stored family the grid keeps its one blank row, its set-up headings and the state of
    // cmdAdd.
    if (rs.eof()) return;
    // The total income is read from the first record only.
    txtTotFamIncome->setText(rs.field("TotalIncome").text());
    FCFlexGrid->setRowCount(rs.recordCount());
    for (int r = 0; !rs.eof(); rs.moveNext(), ++r)
        for (int c = 0; c < std::min(kFamilyColumns, rs.columnCount()); ++c) setFamilyCell(r, c, rs.field(c).text());
    FCFlexGrid->setVisible(true);
    cmdAdd->setEnabled(false);
    showFamilyHeadings(true);
}

void frmIntakeSheet::FCFlexGrid_Click()
{
    const int row = FCFlexGrid->currentRow();
    const int col = FCFlexGrid->currentColumn();
    // Column 11 (the hidden total) never gets an editor.
    if (row < 0 || col < 0 || col > kLastColumn) return;
    QWidget *editor = col == 3 ? static_cast<QWidget *>(cmbFlx) : col == kBirthDate ? static_cast<QWidget *>(mskBirthDate) : txtFlx;
    // The editor that stays keeps the focus: moving along a row never passes it elsewhere.
    m_filling = true;
    if (col == 3) {
        // The list shows the cell's status; nothing is written until the user chooses.
        cmbFlx->setCurrentIndex(cmbFlx->findText(familyCell(row, col)));
    } else if (col == kBirthDate) {
        mskBirthDate->setText(familyCell(row, col));
        mskBirthDate->home(false);
    } else {
        // A limit of 0 means no limit, and 32767 is QLineEdit's own maximum length.
        txtFlx->setMaxLength(m_familyLimits[col] > 0 ? m_familyLimits[col] : 32767);
        txtFlx->setText(familyCell(row, col));
    }
    FCFlexGrid->scrollTo(FCFlexGrid->model()->index(row, col));
    editor->setGeometry(FCFlexGrid->visualRect(FCFlexGrid->model()->index(row, col)));
    editor->show();
    editor->raise();
    editor->setFocus();
    // The other two editors are hidden only after the new one has the focus.
    for (QWidget *other : {static_cast<QWidget *>(txtFlx), static_cast<QWidget *>(cmbFlx), static_cast<QWidget *>(mskBirthDate)})
        if (other != editor) other->hide();
    m_filling = false;
}

void frmIntakeSheet::moveFamily(int row, int column)
{
    FCFlexGrid->setCurrentCell(row, column);
    FCFlexGrid_Click();
}

void frmIntakeSheet::txtFlx_Enter()
{
    const int row = FCFlexGrid->currentRow();
    const int col = FCFlexGrid->currentColumn();
    if (row < 0 || col < 0) return;
    // Any Enter in the family grid marks the sheet changed, even if nothing was typed.
    markDirty();
    // Enter on Sex, the last column, ends the row. For example, with one row that holds a
    // relationship, AddFamilyRow makes two rows and the cursor goes to (1, 0). If lower rows
    // already exist, the cursor moves down without a new row being added.
    if (col == kLastColumn) {
        const int rows = FCFlexGrid->rowCount();
        AddFamilyRow(row);
        // Without a new row (this one holds nothing yet) the cursor stays where it is.
        if (row + 1 < FCFlexGrid->rowCount()) FCFlexGrid->setCurrentCell(row + 1, 0);
        else if (rows == FCFlexGrid->rowCount()) FCFlexGrid->setCurrentCell(row, col);
    } else if (col == kIncome) {
        // An empty income counts 0; anything else must be a number.
        if (!txtFlx->text().trimmed().isEmpty() && !amountOf(txtFlx->text())) {
            // Clearing the editor also clears the cell through textChanged, and the cursor stays
            // on Income.
            txtFlx->clear();
            m_ctx.ui.messages->info(this, QString(), tr("Please Enter Numeric Values"));
        } else {
            Compute_Total();
            // A valid income jumps to Birthdate (9), past the hidden member number (8).
            FCFlexGrid->setCurrentCell(row, kBirthDate);
        }
    } else {
        FCFlexGrid->setCurrentCell(row, col + 1);
    }
    // The editor is then laid again over the cell that is now current, which may still be the same
    // cell.
    FCFlexGrid_Click();
}

bool frmIntakeSheet::txtFlx_Arrow(int key)
{
    const int row = FCFlexGrid->currentRow();
    const int col = FCFlexGrid->currentColumn();
    switch (key) {
    case Qt::Key_Down:
        // Down stops at the last row; it never adds one.
        if (FCFlexGrid->rowCount() >= 2 && row < FCFlexGrid->rowCount() - 1) moveFamily(row + 1, col);
        return true;
    case Qt::Key_Up:
        if (row > 0) moveFamily(row - 1, col);
        return true;
    case Qt::Key_Right:
        // Right and Left step over the hidden column 8 (7 to 9 and 9 to 7). Right on Sex does
        // nothing.
        if (col < kLastColumn) moveFamily(row, col == kIncome ? kBirthDate : col + 1);
        return true;
    case Qt::Key_Left:
        if (col > 0) moveFamily(row, col == kBirthDate ? kIncome : col - 1);
        return true;
    default: return false;
    }
}

void frmIntakeSheet::cmbFlx_Enter()
{
    const int row = FCFlexGrid->currentRow();
    // When the cursor has left column 3, Enter only puts the lingering combo away.
    if (FCFlexGrid->currentColumn() == 3) {
        setFamilyCell(row, 3, cmbFlx->currentText());
        markDirty();
        moveFamily(row, 4);
        return;
    }
    cmbFlx->hide();
}

void frmIntakeSheet::mskBirthDate_Enter()
{
    const int row = FCFlexGrid->currentRow();
    if (FCFlexGrid->currentColumn() == kBirthDate) {
        const QString text = mskBirthDate->displayText().trimmed().toUpper();
        // A date left blank is no birth date, and no mistake either.
        const bool blank = !text.contains(QRegularExpression(QStringLiteral("[0-9]")));
        if (blank || IsValidBirthDate(text, today())) {
            setFamilyCell(row, kBirthDate, blank ? emptyBirthDate() : text);
        } else {
            m_ctx.ui.messages->critical(this, tr("Notification"), tr("You have entered an invalid birthdate."));
            // The editor is cleared under m_filling so its change is not written over the cell;
            // the empty mask is then stored directly.
            m_filling = true;
            mskBirthDate->setText(QString());
            m_filling = false;
            setFamilyCell(row, kBirthDate, emptyBirthDate());
        }
        markDirty();
        // Whether the date was accepted, left blank or refused, the cursor goes on to Sex.
        moveFamily(row, kSex);
        return;
    }
    mskBirthDate->hide();
}

bool frmIntakeSheet::FamilyRowHasData(int row) const
{
    // The name (0), civil status (3) and member number (8) are not checked, so a row holding only
    // a name counts as empty. A birth date counts only when it differs from the empty mask.
    for (int c : {1, 2, 4, 5, 6, 7, 9, 10}) {
        const QString t = familyCell(row, c);
        if (c == kBirthDate ? t != emptyBirthDate() && !t.trimmed().isEmpty() : !t.isEmpty()) return true;
    }
    return false;
}

void frmIntakeSheet::AddFamilyRow(int row)
{
    const int rows = FCFlexGrid->rowCount();
    // A new row is refused while the last row is still empty (unless it is the only row) or while
    // the row just finished is empty, so at most one blank row trails.
    if (rows > 1 && !FamilyRowHasData(rows - 1)) return;
    if (!FamilyRowHasData(row)) return;
    FCFlexGrid->setRowCount(rows + 1);
    FCFlexGrid->scrollToItem(FCFlexGrid->item(rows - 1, 0), QAbstractItemView::PositionAtTop);
    FCFlexGrid->scrollToBottom();
}

void frmIntakeSheet::showIncomePerMember(double total)
{
    std::vector<core::FamilyMember> members;
    // Each row gives its name and relationship, and the patient is named "Last, First" from the
    // identifying tab; core::incomePerMember derives the figure from these.
    for (int r = 0; r < FCFlexGrid->rowCount(); ++r) members.push_back({familyCell(r, 0), familyCell(r, 1)});
    const double perMember = core::incomePerMember(total, members, txtLastname->text() + QStringLiteral(", ") + txtFirstname->text());
    txtIncomePerMember->setText(core::formatMoney(perMember));
}

void frmIntakeSheet::Compute_Total()
{
    // An income that is not a number adds nothing here; the save refuses it.
    double total = 0;
    for (int r = 0; r < FCFlexGrid->rowCount(); ++r)
        if (const auto amount = amountOf(familyCell(r, kIncome))) total += core::parseNumber(core::plainText(*amount)).value_or(0);
    txtTotFamIncome->setText(core::formatShortest(total));
    showIncomePerMember(total);
}

// ---------------------------------------------------------------- recommendations

void frmIntakeSheet::LoadRecommendations()
{
    // The amount is cast to two decimals in the query, and recommendations are read by HospNum and
    // IDNUM, not by the admission number used for the family.
    db::Recordset rs = m_ctx.session.connection().open(
        QStringLiteral(" Select TypeofAssistance,  ") + QStringLiteral("CAST(AmountofAssistance as Numeric(10,2)) ")
        + QStringLiteral("AmountofAssistance, ModeofAssistance, FundSource From ZEB..tbZEBRecommendations  ") + QStringLiteral("where Hospnum = '")
        + db::escaped(HospNum) + QStringLiteral("' and IdNum = '") + db::escaped(IDNUM) + QLatin1Char('\''));
    // With no stored recommendations, the single numbered blank row stays.
    if (rs.eof()) return;
    RecommendFlexGrid->setRowCount(rs.recordCount());
    for (int r = 0; !rs.eof(); rs.moveNext(), ++r) {
        // The four fields fill columns 1 to 4, leaving column 0 for the number.
        for (int c = 0; c < 4 && c < rs.columnCount(); ++c) setRecCell(r, c + 1, rs.field(c).text());
        // The amount is then rewritten from its numeric value with two fixed decimals.
        setRecCell(r, 2, core::formatFixed2(rs.field(1).toDouble()));
    }
    numberRecommendations();
}

void frmIntakeSheet::RecommendFlexGrid_Click()
{
    const int row = RecommendFlexGrid->currentRow();
    const int col = RecommendFlexGrid->currentColumn();
    // Column 0 holds the row number and never opens the editor.
    if (row < 0 || col < 1) return;
    RecommendFlexGrid->scrollTo(RecommendFlexGrid->model()->index(row, col));
    m_filling = true;
    txtRec->setMaxLength(m_recLimits[col] > 0 ? m_recLimits[col] : 32767);
    txtRec->setText(recCell(row, col));
    txtRec->setGeometry(RecommendFlexGrid->visualRect(RecommendFlexGrid->model()->index(row, col)));
    txtRec->show();
    txtRec->raise();
    m_filling = false;
    // The fund source is chosen from the list, on Enter; the box is not for typing it.
    if (col <= 3) txtRec->setFocus();
}

bool frmIntakeSheet::recommendationRowHolds(int row, int from, int to) const
{
    // A cell holding only blanks counts as empty.
    for (int c = from; c <= to; ++c)
        if (!recCell(row, c).trimmed().isEmpty()) return true;
    return false;
}

void frmIntakeSheet::numberRecommendations()
{
    // Rows are numbered from 1 in the hidden column 0; AddRecommendationRow and
    // LoadRecommendations renumber after changing the row count.
    for (int r = 0; r < RecommendFlexGrid->rowCount(); ++r) setRecCell(r, 0, QString::number(r + 1));
}

void frmIntakeSheet::AddRecommendationRow()
{
    const int rows = RecommendFlexGrid->rowCount();
    // Unlike the family grid, this adds a row without checking; txtRec_Enter decides when one is
    // needed.
    RecommendFlexGrid->setRowCount(rows + 1);
    RecommendFlexGrid->scrollToBottom();
    numberRecommendations();
}

void frmIntakeSheet::txtRec_Enter()
{
    const int row = RecommendFlexGrid->currentRow();
    const int col = RecommendFlexGrid->currentColumn();
    if (row < 0 || col < 1) return;
    markDirty();
    if (col == 2) {
        // An empty amount counts 0; anything else must be a number.
        if (!recCell(row, 2).trimmed().isEmpty() && !amountOf(recCell(row, 2))) {
            m_ctx.ui.messages->info(this, QString(), tr("Please Enter Numeric Values"));
            setRecCell(row, 2, QString());
        } else {
            RecommendFlexGrid->setCurrentCell(row, 3);
        }
    } else if (col == 4) {
        const QString before = recCell(row, 4);
        m_filling = true;
        txtRec->setText(before);
        m_filling = false;
        // The fund source list is shown modally. If it closes without a choice, the method returns
        // with the editor and cursor left where they were.
        funds::frmFundSourceList list(m_ctx, this);
        blnSelected = false;
        list.load();
        m_ctx.ui.host->showModal(list);
        blnSelected = list.Selected();
        if (!blnSelected) return;
        // Setting the editor's text writes the chosen fund source into the cell through
        // textChanged, since m_filling is not set here.
        txtRec->setText(m_ctx.kept.gSelectedFundSource);
        if (!recommendationRowHolds(row, 1, 3)) {
            // A fund source alone is no recommendation.
            setRecCell(row, 4, before);
            m_ctx.ui.messages->info(this, QString(), tr("Please Enter Numeric Values"));
            txtRec->hide();
            cmdSave->setFocus();
            return;
        }
        const int last = RecommendFlexGrid->rowCount() - 1;
        // A new row is added only when the last row already holds something; otherwise the cursor
        // goes to the existing blank last row. For example, with two rows and row 1 blank, a
        // choice on row 0 moves to (1, 1) without adding a row.
        if (recommendationRowHolds(last, 1, 4)) {
            AddRecommendationRow();
            RecommendFlexGrid->setCurrentCell(row + 1, 1);
        } else {
            RecommendFlexGrid->setCurrentCell(last, 1);
        }
    } else {
        // Enter on type (1) or mode (3) moves one column to the right; from mode this reaches the
        // fund source, whose box is shown without the focus.
        RecommendFlexGrid->setCurrentCell(row, col + 1);
    }
    RecommendFlexGrid_Click();
}

} // namespace intake
