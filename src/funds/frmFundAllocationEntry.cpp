/*
 * Shows one patient's hospital, admission and ZEB numbers and name in read-only boxes, above a
 * grid of the allocations a stored procedure returns for that hospital number. The constructor
 * builds the boxes, form and grid once. load then fills the header and the grid, and it can be
 * called at any time after construction. Nothing on the screen can be edited, so it only displays.
 */
#include "funds/frmFundAllocationEntry.h"
#include "db/CallText.h"
#include "ui/Grid.h"
#include "ui/ResultModel.h"
#include "ui/Style.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace funds {

frmFundAllocationEntry::frmFundAllocationEntry(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), txtHospNum(new QLineEdit), txtIDNum(new QLineEdit), txtZEBNumber(new QLineEdit), txtName(new QLineEdit),
      flgSponsorList(new QTableView), m_ctx(ctx), m_model(new ui::ResultModel(this))
{
    setObjectName(QStringLiteral("frmFundAllocationEntry"));
    setWindowTitle(tr("Fund Allocation Entry"));
    auto *heading = ui::style::headingBand(tr("Priority Dev't Assistance Fund Allocation"), this);
    // Each header box gets an object name that matches its member and is made read-only; the pair
    // copies the pointer, so the member widgets themselves are changed.
    for (auto [box, name] : {std::pair{txtHospNum, "txtHospNum"}, std::pair{txtIDNum, "txtIDNum"}, std::pair{txtZEBNumber, "txtZEBNumber"},
                             std::pair{txtName, "txtName"}}) {
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
    }
    auto *form = new QFormLayout;
    form->addRow(tr("&Hospital No.:"), txtHospNum);
    form->addRow(tr("&Admission No.:"), txtIDNum);
    form->addRow(tr("&ZEB No.:"), txtZEBNumber);
    form->addRow(tr("&Patient:"), txtName);
    flgSponsorList->setObjectName(QStringLiteral("flgSponsorList"));
    ui::setUpReadOnlyGrid(flgSponsorList, m_model);
    flgSponsorList->setAccessibleName(tr("Transaction Details"));
    auto *details = new QGroupBox(tr("Transaction Details"));
    auto *dl = new QVBoxLayout(details);
    dl->addWidget(flgSponsorList);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(details, 1);
    // The office's screen leaves its Close button without an action; here it closes the window.
    layout->addLayout(ui::closeButtonRow(this));
    resizeWithin(QSize(1120, 480));
}

void frmFundAllocationEntry::load(const QString &hospNum, const QString &idNum, const QString &zebNum, const QString &firstName,
                                  const QString &lastName)
{
    txtHospNum->setText(hospNum);
    txtIDNum->setText(idNum);
    txtZEBNumber->setText(zebNum);
    // The name is joined with a bare comma and no space, so "first" and "last" show as
    // "first,last".
    txtName->setText(firstName + QLatin1Char(',') + lastName);
    // The procedure is called with the hospital number followed by the number 1.
    db::Recordset rs = m_ctx.session.connection().open(
        db::Call(QStringLiteral("ZEB..sp_Pars_Load_Existing_CDF_Allocation")).arg(hospNum).number(1, QStringLiteral(", ")));
    // An empty result leaves the model untouched, so rows from an earlier load on the same screen
    // stay in the grid.
    if (rs.recordCount() > 0) m_model->setRecordset(std::move(rs));
    // Column widths of the office's grid, in twips, for the data from its column 1 on (its
    // column 0 is the fixed row-header column, of width 0): the sponsor, then the figures.
    ui::setColumnWidths(flgSponsorList, {{2800, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500}});
}

} // namespace funds
