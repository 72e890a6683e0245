#include "funds/frmFundAllocationEntry.h"
#include "db/Quote.h"
#include "ui/Dialogs.h"
#include "ui/RecordsetModel.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace funds {

frmFundAllocationEntry::frmFundAllocationEntry(shell::AppContext &ctx, QWidget *parent)
    : QDialog(parent), txtHospNum(new QLineEdit), txtIDNum(new QLineEdit), txtZEBNumber(new QLineEdit), txtName(new QLineEdit),
      flgSponsorList(new QTableView), m_ctx(ctx), m_model(new ui::RecordsetModel(this))
{
    setObjectName(QStringLiteral("frmFundAllocationEntry"));
    setWindowTitle(QStringLiteral("Fund Allocation Entry"));
    auto *heading = new QLabel(QStringLiteral("Priority Dev't Assistance Fund Allocation"));
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: white; background: #2f4f6f; padding: 4px"));
    for (auto [box, name] : {std::pair{txtHospNum, "txtHospNum"}, std::pair{txtIDNum, "txtIDNum"}, std::pair{txtZEBNumber, "txtZEBNumber"},
                             std::pair{txtName, "txtName"}}) {
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
    }
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Hospital No.:"), txtHospNum);
    form->addRow(QStringLiteral("Admission No.:"), txtIDNum);
    form->addRow(QStringLiteral("ZEB No.:"), txtZEBNumber);
    form->addRow(QStringLiteral("Patient:"), txtName);
    flgSponsorList->setObjectName(QStringLiteral("flgSponsorList"));
    ui::setUpReadOnlyGrid(flgSponsorList, m_model);
    auto *details = new QGroupBox(QStringLiteral("Transaction Details"));
    auto *dl = new QVBoxLayout(details);
    dl->addWidget(flgSponsorList);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(details, 1);
    // The office's screen leaves its Close button without an action; here it closes the window.
    layout->addLayout(ui::closeButtonRow(this));
    resize(1120, 480);
}

void frmFundAllocationEntry::load(const QString &hospNum, const QString &idNum, const QString &zebNum, const QString &firstName, const QString &lastName)
{
    txtHospNum->setText(hospNum);
    txtIDNum->setText(idNum);
    txtZEBNumber->setText(zebNum);
    txtName->setText(firstName + QLatin1Char(',') + lastName);
    db::Recordset rs = m_ctx.gConnection->open(QStringLiteral("ZEB..sp_Pars_Load_Existing_CDF_Allocation '") + db::escaped(hospNum) + QStringLiteral("', 1"));
    if (rs.recordCount() > 0) m_model->setRecordset(std::move(rs));
    // Column widths of the office's grid, in twips: the first hidden.
    for (int c = 0; c < m_model->columnCount(); ++c) ui::setTwipsWidth(flgSponsorList, c, c == 0 ? 0 : c == 1 ? 2800 : 1500);
    if (m_model->columnCount() > 0) flgSponsorList->setColumnHidden(0, true);
}

} // namespace funds
