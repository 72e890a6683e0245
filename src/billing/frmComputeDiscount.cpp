#include "billing/frmComputeDiscount.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/Quote.h"
#include "db/Transaction.h"
#include "services/BillingService.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace billing {

namespace {

QLabel *amountLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

frmComputeDiscount::frmComputeDiscount(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    buildScreen();
    on(cmdRecompute, &QPushButton::clicked, &frmComputeDiscount::cmdRecompute_Click);
    on(cmdIsSpecial, &QPushButton::clicked, &frmComputeDiscount::cmdIsSpecial_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmComputeDiscount::buildScreen()
{
    setObjectName(QStringLiteral("frmComputeDiscount"));
    setWindowTitle(tr("Computation of Discount"));

    auto *info = new QGroupBox(tr("Patient's Information"), this);
    txtPatientName = ui::style::namedBox(QStringLiteral("txtPatientName"), info, true);
    txtHospNum = ui::style::namedBox(QStringLiteral("txtHospNum"), info, true);
    txtIdNum = ui::style::namedBox(QStringLiteral("txtIdNum"), info, true);
    txtZEBnum = ui::style::namedBox(QStringLiteral("txtZEBnum"), info, true);
    txtRoomID = ui::style::namedBox(QStringLiteral("txtRoomID"), info, true);
    txtCode = ui::style::namedBox(QStringLiteral("txtCode"), info, true);
    auto *infoGrid = new QGridLayout(info);
    infoGrid->addWidget(ui::style::labelFor(tr("Patient &Name :"), txtPatientName), 0, 0);
    infoGrid->addWidget(txtPatientName, 0, 1, 1, 3);
    infoGrid->addWidget(ui::style::labelFor(tr("&Hospital No. :"), txtHospNum), 1, 0);
    infoGrid->addWidget(txtHospNum, 1, 1);
    infoGrid->addWidget(ui::style::labelFor(tr("&Adm. No. :"), txtIdNum), 1, 2);
    infoGrid->addWidget(txtIdNum, 1, 3);
    infoGrid->addWidget(ui::style::labelFor(tr("&ZEB No. :"), txtZEBnum), 2, 0);
    infoGrid->addWidget(txtZEBnum, 2, 1);
    infoGrid->addWidget(ui::style::labelFor(tr("R&oom No. :"), txtRoomID), 2, 2);
    infoGrid->addWidget(txtRoomID, 2, 3);
    infoGrid->addWidget(ui::style::labelFor(tr("C&lassification :"), txtCode), 3, 0);
    infoGrid->addWidget(txtCode, 3, 1);
    infoGrid->setColumnStretch(1, 1);
    infoGrid->setColumnStretch(3, 1);

    frameCovered = new QGroupBox(tr("Breakdown for the Computation of Discount"), this);
    frameCovered->setObjectName(QStringLiteral("frameCovered"));
    frameCovered->setEnabled(false);
    mshDiscount = new QTableView(frameCovered);
    mshDiscount->setObjectName(QStringLiteral("mshDiscount"));
    mshDiscount->setAccessibleName(tr("Breakdown for the Computation of Discount"));
    m_model = new QStandardItemModel(0, 6, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral(" "), tr("RevenueID"), tr("Department"), tr("Actual Charges"), tr("Medicare"), tr("Discount")});
    ui::setUpReadOnlyGrid(mshDiscount, m_model);
    mshDiscount->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the totals keep to the columns
    ui::setColumnWidths(mshDiscount, {{0, 0, 3100, 1400, 1050, 1400}, true});
    lblTotal = amountLabel("lblTotal", frameCovered);
    lblMedicareTotal = amountLabel("lblMedicareTotal", frameCovered);
    lblTotalCovered = amountLabel("lblTotalCovered", frameCovered);
    lblQFS = amountLabel("lblQFS", frameCovered);
    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(tr("Total :"), frameCovered), 0, 0, Qt::AlignRight);
    totals->addWidget(lblTotal, 0, 1);
    totals->addWidget(lblMedicareTotal, 0, 2);
    totals->addWidget(lblTotalCovered, 0, 3);
    auto *toPay = new QLabel(tr("To Pay : "), frameCovered);
    toPay->setBuddy(lblQFS);
    totals->addWidget(toPay, 1, 2, Qt::AlignRight);
    totals->addWidget(lblQFS, 1, 3);
    totals->setColumnStretch(0, 1);
    totals->setHorizontalSpacing(0);
    totals->addItem(new QSpacerItem(mshDiscount->verticalScrollBar()->sizeHint().width() + mshDiscount->frameWidth(), 0), 0, 4);
    auto *frameLayout = new QVBoxLayout(frameCovered);
    frameLayout->addWidget(mshDiscount, 1);
    frameLayout->addLayout(totals);
    alignTotals();

    cmdRecompute = ui::style::namedButton(tr("&Recompute"), "cmdRecompute", this);
    cmdRecompute->setEnabled(false);
    cmdExit = ui::style::namedButton(tr("&Cancel"), "cmdExit", this);
    cmdIsSpecial = ui::style::namedButton(tr("Special Arrangement"), "cmdIsSpecial", this);
    cmdIsSpecial->setVisible(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdIsSpecial);
    buttons->addStretch(1);
    buttons->addWidget(cmdRecompute);
    buttons->addWidget(cmdExit);

    // The special-arrangement panel shows below the buttons once asked for.
    fraSpecial = new QGroupBox(tr("Special Arrangement"), this);
    fraSpecial->setObjectName(QStringLiteral("fraSpecial"));
    txtNC = ui::style::namedBox(QStringLiteral("txtNC"), fraSpecial, true);
    txtQFSSpecial = ui::style::namedBox(QStringLiteral("txtQFSSpecial"), fraSpecial, true);
    auto *special = new QHBoxLayout(fraSpecial);
    special->addWidget(ui::style::labelFor(tr("N&C :"), txtNC));
    special->addWidget(txtNC, 1);
    special->addWidget(ui::style::labelFor(tr("&QFS:"), txtQFSSpecial));
    special->addWidget(txtQFSSpecial, 1);
    fraSpecial->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Computation of Discount"), this));
    layout->addWidget(info);
    layout->addWidget(frameCovered, 1);
    layout->addLayout(buttons);
    layout->addWidget(fraSpecial);
    resizeWithin(QSize(8200 / 15, 6400 / 15));
}

void frmComputeDiscount::load()
{
    guard([this] { Form_Load(); });
}

void frmComputeDiscount::Form_Load()
{
    ui::BusyCursor busy;
    db::Connection &conn = m_ctx.session.connection();
    m_hospNum = m_ctx.finder.HospNum.trimmed();
    m_idNum = m_ctx.finder.IDNUM.trimmed();

    db::Recordset info = conn.open(QStringLiteral("ZEB..sp_ZEB_GetPatientInfo ") + db::quoted(m_hospNum) + QLatin1Char(',') + db::quoted(m_idNum));
    if (!info.eof()) {
        txtPatientName->setText(info.field("Name").text());
        txtHospNum->setText(info.field("HospNum").text());
        txtIdNum->setText(m_idNum);
        txtZEBnum->setText(info.field("ZEBNumber").text());
        txtRoomID->setText(info.field("RoomID").text());
        if (!info.field("Code").text().isEmpty()) txtCode->setText(info.field("Code").text());
    } else {
        info = conn.open(QStringLiteral("ZEB..sp_ZEB_GetPatientInfoforARR ") + db::quoted(m_idNum));
        if (!info.eof()) {
            txtPatientName->setText(info.field("Name").text());
            txtHospNum->setText(info.field("HospNum").text());
            txtRoomID->setText(info.field("RoomID").text());
        }
    }

    db::Recordset assessment = conn.open(QStringLiteral("SELECT * FROM ZEB..tbZEBAssessment WHERE IdNum = ") + db::quoted(admission()));
    if (!assessment.eof() && assessment.field("IsSpecial").toBool()) {
        cmdIsSpecial->setVisible(true);
        m_assessmentNC = assessment.field("NC").toCurrency();
    }

    // The scheme keeps one row per class under its own key (Type); the classification code
    // is the row's Code. The row whose key is the code itself comes first where both exist.
    const QString code = db::quoted(txtCode->text().trimmed());
    db::Recordset scheme = conn.open(QStringLiteral("SELECT TOP 1 * FROM ZEB..tbZEBClassification WHERE Code = %1 "
                                                    "ORDER BY CASE WHEN Type = %1 THEN 0 ELSE 1 END, Type")
                                         .arg(code));
    if (!scheme.eof()) {
        if (txtRoomID->text().trimmed() != QLatin1String("OPD")) {
            m_fractions = {scheme.field("Procedures").toDouble(), scheme.field("Supplies").toDouble(), scheme.field("Medicines").toDouble(),
                           scheme.field("Room").toDouble()};
        } else {
            m_fractions = {scheme.field("Procedures2").toDouble(), scheme.field("Supplies2").toDouble(), scheme.field("Medicines2").toDouble(), 0};
        }
    }

    cmdRecompute->setEnabled(true);
    db::Recordset kept = conn.open(QStringLiteral("Billing..sp_Billing_Check_ExistingDiscount ") + db::quoted(admission()) + QLatin1Char(',') +
                                   db::quoted(QLatin1String(DiscountCode)));
    if (kept.eof()) {
        busy.release();
        ComputeDiscount(false);
        return;
    }
    frameCovered->setEnabled(true);
    bindRows(std::move(kept));
    showTotals();
}

void frmComputeDiscount::ComputeDiscount(bool deleteKept)
{
    ui::BusyCursor busy;
    db::Connection &conn = m_ctx.session.connection();
    const QString adm = admission();
    const bool numeric = core::isNumeric(adm);
    const QString opd = services::GetOPDIdNum(conn, adm);

    // The scratch table on the billing side is one for every workstation: the computation
    // runs as one transaction, so another computation waits for it and a failure leaves the
    // kept discount as it was.
    db::Transaction work(conn);
    // The old discount goes with the new computation or not at all.
    if (deleteKept)
        conn.execute(QStringLiteral("Billing..sp_Billing_Delete_Existing_ComputedDiscount_All ") + db::quoted(adm) + QLatin1Char(',') + db::quoted(adm) + QLatin1Char(',') +
                     db::quoted(QLatin1String(DiscountCode)));
    QString charges = QStringLiteral("Billing..sp_Billing_Get_ActualCharges_ForDiscount ") + db::quoted(adm) + QLatin1Char(',');
    if (numeric && !opd.isEmpty()) charges += db::quoted(opd) + QStringLiteral(",4,1");
    else if (numeric) charges += QStringLiteral("'',3,1");
    else charges += QStringLiteral("'',7,1");
    conn.execute(charges);

    // Medicare's share spread over the departments in proportion to its items.
    db::Recordset medicare = conn.open(QStringLiteral("Billing..sp_Billing_GetTotalMedicare_Others ") + db::quoted(adm));
    if (!medicare.eof()) {
        const core::Currency total = medicare.field("Amount").toCurrency();
        db::Recordset items = conn.open(QStringLiteral("Billing..sp_Billing_Get_MedicareItems_Others ") + db::quoted(adm));
        std::vector<core::Currency> weights;
        std::vector<QString> codes;
        for (; !items.eof(); items.moveNext()) {
            weights.push_back(items.field("Amount").toCurrency());
            codes.push_back(items.field("RevenueID").text());
        }
        const std::vector<core::Currency> shares = spreadInProportion(total, weights);
        for (std::size_t i = 0; i < shares.size(); ++i)
            conn.execute(QStringLiteral("Billing..sp_Billing_Update_DummyDiscountTable ") + db::quoted(shares[i].toPlainText()) + QLatin1Char(',') +
                         db::quoted(codes[i]));
    }

    // A negotiated counterpart recorded by billing turns into the departments' discounts: the
    // professional fees in full, the rest of the hospital bill beyond the counterpart spread
    // over the other departments by their charges.
    int loadMode = 1;
    db::Recordset arrangement = conn.open(QStringLiteral("Billing..sp_Billing_Get_ZEB_SpecialArrangementRemarks ") + db::quoted(adm));
    if (!arrangement.eof() && arrangement.field("IsSpecial").toBool() && arrangement.field("NC").toCurrency() != core::Currency()) {
        const core::Currency nc = arrangement.field("NC").toCurrency();
        db::Recordset nonProfessional = conn.open(QStringLiteral("Select isnull(sum(ActualCharges),0) as ActualCharges From "
                                                                 "Billing..tbDummyDiscountTable Where RevenueID <> 'MD'"));
        const core::Currency nonProfessionalTotal = nonProfessional.eof() ? core::Currency() : nonProfessional.field("ActualCharges").toCurrency();
        QString billCall = QStringLiteral("Billing..sp_Billing_Get_SeniorCitizenCharges_PerDepartment ") + db::quoted(adm) + QLatin1Char(',') + db::quoted(opd);
        if (numeric && !opd.isEmpty()) billCall += QStringLiteral(", 7");
        else if (numeric) billCall += QStringLiteral(", 6");
        else billCall += QStringLiteral(", 10");
        db::Recordset bill = conn.open(billCall);
        const core::Currency hospitalBill = bill.eof() ? core::Currency() : bill.field("Actual Charges").toCurrency();
        if (hospitalBill == core::Currency()) {
            work.commit();
            busy.release();
            m_ctx.ui.messages->info(this, tr("Information"), tr("Total Hospital Bill is zero (0) therefore no more discount is needed."));
            return;
        }
        db::Recordset departments = conn.open(QStringLiteral("Select * From Billing..tbDummyDiscountTable"));
        std::vector<QString> codes;
        std::vector<core::Currency> amounts, weights;
        for (; !departments.eof(); departments.moveNext()) {
            codes.push_back(departments.field("RevenueID").text());
            amounts.push_back(departments.field("ActualCharges").toCurrency());
            weights.push_back(codes.back().trimmed() == QLatin1String("MD") ? core::Currency() : amounts.back());
        }
        // Spread to the centavo's hundredth so that the shares add up to the bill less the
        // counterpart exactly; nothing to spread over when no department but "MD" has charges.
        const std::vector<core::Currency> shares = nonProfessionalTotal == core::Currency() ? std::vector<core::Currency>()
                                                                                             : spreadInProportion(hospitalBill - nc, weights);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const core::Currency discount = codes[i].trimmed() == QLatin1String("MD") ? amounts[i] : (shares.empty() ? core::Currency() : shares[i]);
            conn.execute(QStringLiteral("Billing..sp_Billing_Update_Discount_DummyDiscountTable ") + db::quoted(discount.toPlainText()) + QLatin1Char(',') +
                         db::quoted(codes[i]));
        }
        loadMode = 2;
    }

    db::Recordset result = conn.open(QStringLiteral("BILLING..sp_Billing_Load_DummyDiscountTable ") + db::quoted(QLatin1String(DiscountCode)) +
                                     QLatin1Char(',') + db::quoted(QString::number(loadMode)) + QStringLiteral(",1"));
    work.commit();
    if (!result.eof()) bindRows(std::move(result));

    // The office's own special arrangement: the discounts are shown from the classification's
    // fractions instead (on the screen only).
    db::Recordset assessment = conn.open(QStringLiteral("SELECT * FROM ZEB..tbZEBAssessment WHERE IdNum = ") + db::quoted(adm));
    if (!assessment.eof() && assessment.field("IsSpecial").toBool()) {
        for (Row &r : m_rows) r.discount = assessmentDiscount(r.revenueId, r.charges, m_fractions);
        showRows();
    }
    showTotals();
    txtQFSSpecial->setText((m_totalCharges - m_assessmentNC).toPlainText());
    frameCovered->setEnabled(true);
}

void frmComputeDiscount::bindRows(db::Recordset rs)
{
    m_rows.clear();
    for (; !rs.eof(); rs.moveNext())
        m_rows.push_back(Row{rs.field(0).text(), rs.field(1).text(), rs.field(2).toCurrency(), rs.field(3).toCurrency(), rs.field(4).toCurrency()});
    showRows();
}

void frmComputeDiscount::showRows()
{
    m_model->removeRows(0, m_model->rowCount());
    for (const Row &r : m_rows) {
        QList<QStandardItem *> cells{new QStandardItem(), new QStandardItem(r.revenueId), new QStandardItem(r.department)};
        for (const core::Currency &amount : {r.charges, r.medicare, r.discount}) {
            auto *cell = new QStandardItem(core::formatMoney(amount));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells << cell;
        }
        for (QStandardItem *cell : cells) cell->setEditable(false);
        m_model->appendRow(cells);
    }
    ui::setColumnWidths(mshDiscount, {{0, 0, 3100, 1400, 1050, 1400}, true});
    alignTotals();
}

void frmComputeDiscount::alignTotals()
{
    // The department takes what room there is; the totals stand under their columns.
    mshDiscount->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    lblTotal->setFixedWidth(mshDiscount->columnWidth(3));
    lblMedicareTotal->setFixedWidth(mshDiscount->columnWidth(4));
    lblTotalCovered->setFixedWidth(mshDiscount->columnWidth(5));
    lblQFS->setFixedWidth(mshDiscount->columnWidth(5));
}

void frmComputeDiscount::showTotals()
{
    m_totalCharges = m_totalMedicare = m_totalDiscount = core::Currency();
    for (const Row &r : m_rows) {
        m_totalCharges += r.charges;
        m_totalMedicare += r.medicare;
        m_totalDiscount += r.discount;
    }
    lblTotal->setText(core::formatMoney(m_totalCharges));
    lblMedicareTotal->setText(core::formatMoney(m_totalMedicare));
    lblTotalCovered->setText(core::formatMoney(m_totalDiscount));
    lblQFS->setText(core::formatMoney(m_totalCharges - m_totalDiscount));
}

void frmComputeDiscount::cmdRecompute_Click()
{
    if (m_ctx.ui.messages->show(this, ui::Messages::Icon::Critical, ui::Messages::Buttons::YesNo, tr("Warning!"),
                                tr("All previous computed discount will be deleted.") + QStringLiteral("\r\n") + tr("Do you wish to continue?")) !=
        ui::Messages::Answer::Yes)
        return;
    cmdRecompute->setEnabled(false);
    ComputeDiscount(true);
}

void frmComputeDiscount::cmdIsSpecial_Click()
{
    fraSpecial->setVisible(true);
    txtNC->setText(m_assessmentNC.toPlainText());
    resize(width(), std::max(height(), 7290 / 15));
}

} // namespace billing
