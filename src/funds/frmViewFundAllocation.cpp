/*
 * Shows one patient's header details and sponsors, and for a sponsor that is double-clicked or
 * entered, the charges paid from that sponsor's fund with their totals. load fills the header from
 * sp_ZEB_GetPatientInfo and the sponsor grid from sp_ZEB_GetSponsor. It also keeps the hospital
 * number that GridFund_DblClick passes, with the sponsor's account, to sp_ZEB_CDFMonitoring. The
 * consumed amount is the sum of the monitoring rows' amount column, and the fund left is the
 * sponsor's amount minus that sum. Both grids sort by header clicks, so a clicked row is mapped
 * back to its recordset row before values are read.
 */
#include "funds/frmViewFundAllocation.h"
#include "core/Currency.h"
#include "db/CallText.h"
#include "db/Connection.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/ResultModel.h"
#include "ui/Style.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace funds {

namespace {

// Used in the constructor's initializer list, so each header box exists before buildScreen places
// it.
QLineEdit *readOnlyBox(const char *name)
{
    auto *b = new QLineEdit;
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    return b;
}

// The grid's columns: a blank first column, then the result's columns by position under the
// office's headings (the procedures return them in this order).
std::vector<ui::ResultModel::Column> byPosition(const db::Recordset &rs, const QStringList &headings)
{
    // The leading blank column shifts everything by one: grid column i+1 shows result column i.
    std::vector<ui::ResultModel::Column> columns{{QString(), QString()}};
    // A heading past the result's last column gets an empty source name and stays blank; with 8
    // headings and a 6-column result, the last two columns are empty.
    for (int i = 0; i < headings.size(); ++i) columns.push_back({headings[i], i < rs.columnCount() ? rs.columnName(i) : QString()});
    return columns;
}

} // namespace

frmViewFundAllocation::frmViewFundAllocation(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), txtHospNum(readOnlyBox("txtHospNum")), txtZEBnum(readOnlyBox("txtZEBnum")),
      txtPatientName(readOnlyBox("txtPatientName")), txtClassification(readOnlyBox("txtClassification")), txtRoomID(readOnlyBox("txtRoomID")),
      txtPhysician(readOnlyBox("txtPhysician")), GridFund(new QTableView), m_sponsors(new ui::ResultModel(this)), lblSponsorName(new QLabel),
      GridMonitoring(new QTableView), m_monitoring(new ui::ResultModel(this)), txtConsumed(readOnlyBox("txtConsumed")),
      txtFundLeft(readOnlyBox("txtFundLeft"))
{
    buildScreen();
    // The row passed is the view's row, which may be sorted; GridFund_DblClick maps it to the
    // recordset.
    on(GridFund, &QTableView::doubleClicked, [this](const QModelIndex &i) { GridFund_DblClick(i.row()); });
    // Enter on a sponsor row does what the double-click does (the view's own "activated" would
    // come a second time with the double-click).
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        on(new QShortcut(key, GridFund, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
           [this] { GridFund_DblClick(GridFund->currentIndex().row()); });
    // A header click toggles sorting inside the model, which is why the rows the grid shows and
    // the recordset rows can differ.
    on(GridFund->horizontalHeader(), &QHeaderView::sectionClicked, [this](int c) { m_sponsors->toggleSort(c); });
    on(GridMonitoring->horizontalHeader(), &QHeaderView::sectionClicked, [this](int c) { m_monitoring->toggleSort(c); });
}

void frmViewFundAllocation::buildScreen()
{
    setObjectName(QStringLiteral("frmViewFundAllocation"));
    setWindowTitle(tr("ORVL: Zebonne"));
    // Clears the title-bar help button that dialogs carry by default.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *header = new QGridLayout;
    header->addWidget(ui::style::labelFor(tr("&Hospital No.:"), txtHospNum), 0, 0);
    header->addWidget(txtHospNum, 0, 1);
    header->addWidget(ui::style::labelFor(tr("&ZEB No.:"), txtZEBnum), 0, 2);
    header->addWidget(txtZEBnum, 0, 3);
    header->addWidget(ui::style::labelFor(tr("Patient's &Name:"), txtPatientName), 1, 0);
    header->addWidget(txtPatientName, 1, 1, 1, 3);
    header->addWidget(ui::style::labelFor(tr("C&lassification:"), txtClassification), 2, 0);
    header->addWidget(txtClassification, 2, 1);
    header->addWidget(ui::style::labelFor(tr("R&oom:"), txtRoomID), 2, 2);
    header->addWidget(txtRoomID, 2, 3);
    header->addWidget(ui::style::labelFor(tr("Ph&ysician:"), txtPhysician), 3, 0);
    header->addWidget(txtPhysician, 3, 1, 1, 3);
    // Only the box columns 1 and 3 stretch, so the labels keep their natural width.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    GridFund->setObjectName(QStringLiteral("GridFund"));
    ui::setUpReadOnlyGrid(GridFund, m_sponsors);
    GridFund->setAccessibleName(tr("List of Sponsors"));
    GridFund->setToolTip(tr("Double-click a sponsor, or press Enter on it, to see the charges paid from its fund."));
    auto *sponsors = new QGroupBox(tr("List of Sponsors"));
    (new QVBoxLayout(sponsors))->addWidget(GridFund);

    GridMonitoring->setObjectName(QStringLiteral("GridMonitoring"));
    ui::setUpReadOnlyGrid(GridMonitoring, m_monitoring);
    GridMonitoring->setAccessibleName(tr("CDF Monitoring"));
    lblSponsorName->setObjectName(QStringLiteral("lblSponsorName"));
    lblSponsorName->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto *monitoring = new QGroupBox(tr("CDF Monitoring "));
    auto *ml = new QVBoxLayout(monitoring);
    ml->addWidget(lblSponsorName);
    ml->addWidget(GridMonitoring, 1);
    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(ui::style::labelFor(tr("Total Amount Con&sumed :"), txtConsumed));
    totals->addWidget(txtConsumed);
    totals->addWidget(ui::style::labelFor(tr("&Fund Left :"), txtFundLeft));
    totals->addWidget(txtFundLeft);
    for (QLineEdit *b : {txtConsumed, txtFundLeft}) b->setAlignment(Qt::AlignRight);
    ml->addLayout(totals);

    // The office's Print button has no action here either; it stays visibly disabled rather
    // than pretend. Close closes the screen.
    auto *cmdPrint = ui::style::namedButton(tr("  &Print"), "cmdPrint", this);
    cmdPrint->setEnabled(false);
    cmdPrint->setToolTip(tr("Printing of the fund allocation is not available."));
    auto *cmdClose = ui::style::namedButton(tr("    &Close"), "cmdClose", this);
    // Close rejects the dialog; nothing on this screen is saved.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("View Patient Fund Allocation"), this));
    layout->addLayout(header);
    // The sponsors and monitoring boxes share the extra height in the ratio 2 to 3.
    layout->addWidget(sponsors, 2);
    layout->addWidget(monitoring, 3);
    layout->addLayout(buttons);
    resizeWithin(QSize(1000, 700));
}

void frmViewFundAllocation::load(const QString &hospNum, const QString &idNum)
{
    // Kept for GridFund_DblClick, which gets only a row.
    m_hospNum = hospNum;
    db::Connection &conn = m_ctx.session.connection();
    db::Recordset info = conn.open(db::Call(QStringLiteral("ZEB..sp_ZEB_GetPatientInfo")).arg(hospNum).arg(idNum));
    // A missing patient only warns: the header boxes keep what they held and the sponsors are
    // still looked up.
    if (info.eof()) {
        messages()->exclamation(this, tr("Message"), tr("Record not Found. Check if the patient is assessed or classified."));
    } else {
        txtHospNum->setText(hospNum);
        txtZEBnum->setText(info.field("ZEBNumber").text());
        txtPatientName->setText(info.field("Name").text());
        // Code and classification are joined as "X- Y".
        txtClassification->setText(info.field("Code").text() + QStringLiteral("- ") + info.field("Classification").text());
        txtRoomID->setText(info.field("RoomID").text());
    }
    db::Recordset rs = conn.open(db::Call(QStringLiteral("ZEB..sp_ZEB_GetSponsor")).arg(hospNum));
    // With no sponsors the grid is left as it was, and markClean still runs.
    if (rs.eof()) {
        messages()->info(this, tr("Message"), tr("Patient has no Sponsor yet. Please notify Credit and Collection."));
    } else {
        const QStringList headings = {tr("AccountNum"), tr("RefNum"),    tr("CompanyID"), tr("Company"),
                                      tr("Amount"),     tr("TransDate"), tr("Validity"),  tr("UserID")};
        auto columns = byPosition(rs, headings);
        m_sponsors->setRecordset(std::move(rs), std::move(columns));
        // Nine widths: the blank column, then the eight headings.
        ui::setColumnWidths(GridFund, {{100, 1100, 1100, 1000, 2000, 1200, 2000, 2000, 1000}});
    }
    markClean();
}

void frmViewFundAllocation::GridFund_DblClick(int row)
{
    // Rejects -1, which is what Enter gives when no row is current, and any row past the model's
    // end.
    if (row < 0 || row >= m_sponsors->rowCount()) return;
    // The grid's column 1 is the sponsor's account, its column 5 the fund (none counts as 0.00).
    const db::Recordset &sponsors = m_sponsors->recordset();
    // Values are read through the source row, so after sorting the account and fund are those of
    // the row actually picked.
    const int source = m_sponsors->sourceRow(row);
    const QString account = sponsors.value(source, 0).text();
    // A sponsor result with four columns or fewer gives a zero fund.
    const core::Currency fund = sponsors.columnCount() > 4 ? sponsors.value(source, 4).toCurrency() : core::Currency();

    const QStringList headings = {tr("Dept.Code"), tr("ItemID"), tr("Description"), tr("TransDate"),     tr("ChargeSlip"), tr("Amount"),
                                  tr("CompanyID"), tr("RoomID"), tr("RefNum"),      tr("CDFAccountNum"), tr("Company"),    tr("UserID")};
    db::Recordset rs = m_ctx.session.connection().open(db::Call(QStringLiteral("ZEB..sp_ZEB_CDFMonitoring")).arg(m_hospNum).arg(account));
    if (rs.eof()) {
        // This sponsor's own figures, not the ones of the sponsor looked at before: nothing
        // used, the whole fund left.
        lblSponsorName->setText(sponsors.columnCount() > 3 ? sponsors.value(source, 3).text() : QString());
        m_monitoring->clear();
        // The columns are set from an empty recordset, so the twelve headings show over an empty
        // grid.
        m_monitoring->setColumns(byPosition(db::Recordset(), headings));
        txtConsumed->setText(core::Currency().toPlainText());
        // For example, a sponsor fund of 5,000.00 shows 0.00 consumed and 5,000.00 left.
        txtFundLeft->setText(fund.toPlainText());
        messages()->info(this, tr("Message"), tr("No Transactions were made for this particular sponsor."));
        return;
    }
    // The sponsor's name comes from the Company field of the monitoring result, not from the
    // sponsor grid.
    lblSponsorName->setText(rs.field("Company").text());
    auto columns = byPosition(rs, headings);
    m_monitoring->setRecordset(std::move(rs), std::move(columns));
    // Thirteen widths, the blank column first; the zeros fall on grid columns 7, 10 and 11, which
    // are CompanyID, CDFAccountNum and Company.
    ui::setColumnWidths(GridMonitoring, {{100, 950, 1000, 1800, 1500, 1200, 1100, 0, 1000, 1300, 0, 0, 1000}});
    core::Currency consumed;
    const db::Recordset &all = m_monitoring->recordset();
    // Result column 5 is Amount (grid column 6). The sum runs over recordset rows, so sorting the
    // grid does not change it.
    if (all.columnCount() > 5)
        for (int r = 0; r < all.recordCount(); ++r) consumed += all.value(r, 5).toCurrency(); // an empty amount counts as 0
    txtConsumed->setText(consumed.toPlainText());
    // For example, a fund of 10,000.00 with charges of 1,500.00 and 2,250.00 gives 3,750.00
    // consumed and 6,250.00 left.
    txtFundLeft->setText((fund - consumed).toPlainText());
}

} // namespace funds
