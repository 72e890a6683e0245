/*
 * Lets the user pick one active fund source, or switch to a maintenance panel that lists every
 * source and adds or edits one. Both panels share one window and only one is shown at a time:
 * addEdit hides the selection and fills the full list, and closeOrClear in its Close state brings
 * the selection back. Both lists go through fill with a LIKE query on the typed search text, and
 * the selection keeps only rows with Status 1. A choice is written to ctx.kept.gSelectedFundSource
 * before accept, and a save goes through a stored procedure and then refills the full list.
 */
#include "funds/frmFundSourceList.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "ui/Fit.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/ResultModel.h"
#include "ui/Style.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace funds {

namespace {

// Fills a list from a query: a list with rows is enabled, its first row chosen and, when shown,
// focused; a list without rows stays disabled.
void fill(QTableView *grid, ui::ResultModel *model, db::Recordset rs, std::vector<ui::ResultModel::Column> columns, ui::GridColumns widths)
{
    // The grid is disabled before the model changes, so a result with no rows leaves it disabled;
    // only the path with rows turns it back on.
    grid->setEnabled(false);
    model->setRecordset(std::move(rs), std::move(columns));
    ui::setColumnWidths(grid, std::move(widths));
    if (model->rowCount() == 0) return;
    grid->setEnabled(true);
    grid->selectRow(0);
    // The current cell is column 1 of row 0; select uses only the current row, so the first source
    // is what Select picks if the user changes nothing.
    grid->setCurrentIndex(model->index(0, 1));
    // While the dialog is not yet shown, as during load, isVisible is false and focus is not
    // requested.
    if (grid->isVisible()) grid->setFocus();
}

} // namespace

frmFundSourceList::frmFundSourceList(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), m_selection(new ui::ResultModel(this)), m_all(new ui::ResultModel(this))
{
    setObjectName(QStringLiteral("frmFundSourceList"));
    setWindowTitle(tr("List of Fund Sources"));
    // The captions go to cmdButton by index: 0 and 5 are the Close buttons of the selection and
    // maintenance panels, 3 and 6 Search, 1 Add/Edit, 2 Select, 4 Save. Button 5's caption also
    // serves as state, switching between Close and Clear.
    static const char *const captions[] = {"Close", "Add/Edit", "Select", "Search", "Save", "Close", "Search"};
    for (int i = 0; i < 7; ++i) {
        cmdButton[i] = new QPushButton(tr(captions[i]));
        cmdButton[i]->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        // With autoDefault off, Enter pressed in a search box is not also taken as a click on one
        // of these buttons.
        cmdButton[i]->setAutoDefault(false);
    }
    for (int i = 0; i < 3; ++i) {
        txtFundSourceName[i] = new QLineEdit;
        txtFundSourceName[i]->setObjectName(QStringLiteral("txtFundSourceName%1").arg(i));
    }
    // txtFundSourceName[0] is the code, read-only and filled only from a row picked in the full
    // list; [1] is the name being edited; [2] is the maintenance search text.
    txtFundSourceName[0]->setReadOnly(true);
    txtSearchBox = new QLineEdit;
    txtSearchBox->setObjectName(QStringLiteral("txtSearchBox"));
    chkStatus = new QCheckBox(tr("Status"));
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    MSHFlexFundSourceList = new QTableView;
    MSHFlexFundSourceList->setObjectName(QStringLiteral("MSHFlexFundSourceList"));
    MSHFlexFundSourceList->setAccessibleName(tr("FUND SOURCES"));
    ui::setUpReadOnlyGrid(MSHFlexFundSourceList, m_selection);
    MSHFlexFundSourceListAll = new QTableView;
    MSHFlexFundSourceListAll->setObjectName(QStringLiteral("MSHFlexFundSourceListAll"));
    MSHFlexFundSourceListAll->setAccessibleName(tr("All fund sources"));
    ui::setUpReadOnlyGrid(MSHFlexFundSourceListAll, m_all);

    fraSelection = new QGroupBox(tr("FUND SOURCES"));
    fraSelection->setObjectName(QStringLiteral("fraSelection"));
    auto *sl = new QGridLayout(fraSelection);
    sl->addWidget(ui::style::labelFor(tr("Search:"), txtSearchBox), 0, 0);
    sl->addWidget(txtSearchBox, 0, 1);
    sl->addWidget(cmdButton[3], 0, 2);
    sl->addWidget(MSHFlexFundSourceList, 1, 0, 1, 3);
    auto *sb = new QHBoxLayout;
    sb->addWidget(cmdButton[1]);
    sb->addStretch(1);
    sb->addWidget(cmdButton[2]);
    sb->addWidget(cmdButton[0]);
    sl->addLayout(sb, 2, 0, 1, 3);

    fraMaintenance = new QGroupBox(tr("FUND SOURCES"));
    fraMaintenance->setObjectName(QStringLiteral("fraMaintenance"));
    auto *ml = new QGridLayout(fraMaintenance);
    ml->addWidget(ui::style::labelFor(tr("Search:"), txtFundSourceName[2]), 0, 0);
    ml->addWidget(txtFundSourceName[2], 0, 1);
    ml->addWidget(cmdButton[6], 0, 2);
    ml->addWidget(MSHFlexFundSourceListAll, 1, 0, 1, 3);
    auto *edit = new QGroupBox(tr("Add/Edit"));
    auto *el = new QGridLayout(edit);
    el->addWidget(ui::style::labelFor(tr("Fund Source"), txtFundSourceName[1]), 0, 0);
    el->addWidget(txtFundSourceName[1], 0, 1, 1, 3);
    el->addWidget(ui::style::labelFor(tr("Code"), txtFundSourceName[0]), 1, 0);
    el->addWidget(txtFundSourceName[0], 1, 1);
    el->addWidget(chkStatus, 1, 2);
    auto *eb = new QHBoxLayout;
    eb->addStretch(1);
    eb->addWidget(cmdButton[4]);
    eb->addWidget(cmdButton[5]);
    el->addLayout(eb, 2, 0, 1, 4);
    ml->addWidget(edit, 2, 0, 1, 3);
    // The maintenance panel starts hidden; addEdit is the only way it is shown.
    fraMaintenance->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("List of Fund Sources"), this));
    layout->addWidget(fraSelection, 1);
    layout->addWidget(fraMaintenance, 1);
    resizeWithin(QSize(480, 460));

    // Closing from the selection panel rejects the dialog, so Selected stays false.
    connect(cmdButton[0], &QPushButton::clicked, this, &QDialog::reject);
    on(cmdButton[3], &QPushButton::clicked, &frmFundSourceList::fillSelection);
    on(txtSearchBox, &QLineEdit::returnPressed, &frmFundSourceList::fillSelection);
    on(cmdButton[2], &QPushButton::clicked, &frmFundSourceList::select);
    on(MSHFlexFundSourceList, &QTableView::doubleClicked, &frmFundSourceList::select);
    on(cmdButton[1], &QPushButton::clicked, &frmFundSourceList::addEdit);
    on(cmdButton[6], &QPushButton::clicked, &frmFundSourceList::fillMaintenance);
    // Enter in any of the three boxes, the edited name included, refreshes the full list; it does
    // not save.
    for (QLineEdit *box : txtFundSourceName) on(box, &QLineEdit::returnPressed, &frmFundSourceList::fillMaintenance);
    on(MSHFlexFundSourceListAll, &QTableView::doubleClicked, [this](const QModelIndex &index) { editRow(index.row()); });
    on(cmdButton[4], &QPushButton::clicked, &frmFundSourceList::saveFundSource);
    on(cmdButton[5], &QPushButton::clicked, &frmFundSourceList::closeOrClear);
    // Only what is typed into the fund source being edited is worth a question on closing.
    connect(txtFundSourceName[1], &QLineEdit::textEdited, this, [this] { markDirty(); });
    connect(chkStatus, &QCheckBox::clicked, this, [this] { markDirty(); });
}

void frmFundSourceList::load()
{
    // Reset here so that a reused dialog does not report an earlier choice.
    m_selected = false;
    ui::fitToColumn(txtFundSourceName[1], m_ctx.session.connection(), QStringLiteral("ZEB..tbZEBFundSource"), QStringLiteral("FundSource"));
    fillSelection();
    // Marked clean after filling, so only the user's later edits count as unsaved.
    markClean();
}

void frmFundSourceList::fillSelection()
{
    // The search text is escaped and wrapped in % wildcards, so empty text lists every source with
    // Status 1.
    fill(MSHFlexFundSourceList, m_selection,
         m_ctx.session.connection().open(QStringLiteral("SELECT Code, FundSource [Fund Sources] FROM ZEB..tbZEBFundSource where FundSource like '%")
                                         + db::escaped(txtSearchBox->text()) + QStringLiteral("%' and Status = 1")),
         {{tr("Code"), QStringLiteral("Code")}, {tr("Fund Source"), QStringLiteral("Fund Sources")}}, {{1000, 4300}});
}

void frmFundSourceList::fillMaintenance()
{
    // Same search without the status filter, plus the Active column that editRow reads as column
    // 2.
    fill(MSHFlexFundSourceListAll, m_all,
         m_ctx.session.connection().open(
             QStringLiteral("SELECT Code, FundSource [Fund Sources], Status [Active] FROM ZEB..tbZEBFundSource where FundSource like '%")
             + db::escaped(txtFundSourceName[2]->text()) + QStringLiteral("%'")),
         {{tr("Code"), QStringLiteral("Code")}, {tr("Fund Source"), QStringLiteral("Fund Sources")}, {tr("Active"), QStringLiteral("Active")}},
         {{750, 3000, 750}});
}

void frmFundSourceList::select()
{
    const QModelIndex current = MSHFlexFundSourceList->currentIndex();
    // Nothing listed, nothing chosen.
    if (!current.isValid() || m_selection->rowCount() == 0) return;
    // Column 1 of the current row is the source's name, which is what is kept; the code is not.
    m_ctx.kept.gSelectedFundSource = m_selection->text(current.row(), 1);
    m_selected = true;
    accept();
}

void frmFundSourceList::addEdit()
{
    // The maintenance search is emptied first, so the full list opens with every source.
    txtFundSourceName[2]->clear();
    fraSelection->hide();
    fraMaintenance->show();
    fillMaintenance();
}

void frmFundSourceList::editRow(int row)
{
    if (row < 0 || row >= m_all->rowCount()) return;
    chkStatus->setChecked(false);
    // Once a row is loaded, button 5 reads Clear, so its next click empties the edit boxes instead
    // of leaving the panel.
    if (cmdButton[5]->text() == tr("Close")) cmdButton[5]->setText(tr("Clear"));
    // setText does not emit textEdited, so loading a row does not mark the screen dirty.
    txtFundSourceName[0]->setText(m_all->text(row, 0));
    txtFundSourceName[1]->setText(m_all->text(row, 1));
    // Only the exact text "True" checks the box; anything else, an empty value included, leaves it
    // unchecked.
    chkStatus->setChecked(m_all->text(row, 2) == QLatin1String("True"));
}

void frmFundSourceList::clearEdit()
{
    txtFundSourceName[0]->clear();
    txtFundSourceName[1]->clear();
    chkStatus->setChecked(false);
}

void frmFundSourceList::saveFundSource()
{
    // Only the name is required. The code box may be empty, for example after Clear, and the
    // procedure then gets an empty code.
    if (txtFundSourceName[1]->text().isEmpty()) {
        m_ctx.ui.messages->info(this, tr("Message"), tr("No data was Saved."));
        return;
    }
    m_ctx.session.connection().execute(db::Call(QStringLiteral("ZEB..sp_ZEB_SaveFundSource"), QStringLiteral(" "), QStringLiteral(", "))
                                           .arg(txtFundSourceName[0]->text())
                                           .arg(db::graveAccented(txtFundSourceName[1]->text()))
                                           .arg(chkStatus->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
    // Marked clean as soon as the procedure has run, so closing afterward asks nothing.
    markClean();
    m_ctx.ui.messages->info(this, tr("Message"), tr("Saved!"));
    clearEdit();
    fillMaintenance();
}

void frmFundSourceList::closeOrClear()
{
    // In the Clear state the caption goes back to Close, the boxes are emptied and the edits are
    // dropped, while the maintenance panel stays open.
    if (cmdButton[5]->text() == tr("Clear")) {
        cmdButton[5]->setText(tr("Close"));
        clearEdit();
        markClean();
        return;
    }
    // The selection list is not refilled here, so a source saved as active shows there only after
    // the next search.
    fraMaintenance->hide();
    fraSelection->show();
}

} // namespace funds
