/*
 * Shows, per department, how much of one admission's actual charges the discount covers, and keeps
 * the grid, the totals row and the special-arrangement panel in step with that result. Form_Load
 * fills the patient boxes, reads the assessment's special flag and NC, and picks the
 * classification's fractions. It then either binds the discount already kept for the admission or
 * calls ComputeDiscount to make one. bindRows and the special-arrangement path both fill m_rows,
 * which showRows draws and showTotals sums. alignTotals must run after the column widths are set
 * so that the total labels stand under their columns.
 */
#include "billing/frmComputeDiscount.h"
#include "core/Format.h"
#include "db/Quote.h"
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

// Builds one right-aligned, sunken total label whose text can be selected and copied but not
// edited.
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

// Recompute and Special Arrangement go through on(); Cancel is connected straight to reject, so
// closing runs no handler code of this screen.
frmComputeDiscount::frmComputeDiscount(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    buildScreen();
    on(cmdRecompute, &QPushButton::clicked, &frmComputeDiscount::cmdRecompute_Click);
    on(cmdIsSpecial, &QPushButton::clicked, &frmComputeDiscount::cmdIsSpecial_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Lays out the patient box, the breakdown frame with its totals row, the buttons and the hidden
// special panel, in that order from top to bottom.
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
    infoGrid->addWidget(ui::style::labelFor(tr("Patien&t Name :"), txtPatientName), 0, 0);
    infoGrid->addWidget(txtPatientName, 0, 1, 1, 3);
    infoGrid->addWidget(ui::style::labelFor(tr("Hos&pital No. :"), txtHospNum), 1, 0);
    infoGrid->addWidget(txtHospNum, 1, 1);
    infoGrid->addWidget(ui::style::labelFor(tr("A&dm. No. :"), txtIdNum), 1, 2);
    infoGrid->addWidget(txtIdNum, 1, 3);
    infoGrid->addWidget(ui::style::labelFor(tr("&ZEB No. :"), txtZEBnum), 2, 0);
    infoGrid->addWidget(txtZEBnum, 2, 1);
    infoGrid->addWidget(ui::style::labelFor(tr("R&oom No. :"), txtRoomID), 2, 2);
    infoGrid->addWidget(txtRoomID, 2, 3);
    infoGrid->addWidget(ui::style::labelFor(tr("Classif&ication :"), txtCode), 3, 0);
    infoGrid->addWidget(txtCode, 3, 1);
    infoGrid->setColumnStretch(1, 1);
    infoGrid->setColumnStretch(3, 1);

    frameCovered = new QGroupBox(tr("Breakdown for the Computation of Discount"), this);
    frameCovered->setObjectName(QStringLiteral("frameCovered"));
    // Stays disabled until Form_Load or ComputeDiscount has rows to show, so the grid cannot be
    // used while it is still empty.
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
    // This empty fifth column is as wide as the always-on scroll bar plus the frame, so the three
    // totals end where the grid's amount columns end rather than under the scroll bar.
    totals->addItem(new QSpacerItem(mshDiscount->verticalScrollBar()->sizeHint().width() + mshDiscount->frameWidth(), 0), 0, 4);
    auto *frameLayout = new QVBoxLayout(frameCovered);
    frameLayout->addWidget(mshDiscount, 1);
    frameLayout->addLayout(totals);
    // Runs once here against the empty grid; showRows runs it again each time the rows change.
    alignTotals();

    cmdRecompute = ui::style::namedButton(tr("Recomp&ute"), "cmdRecompute", this);
    // Form_Load is the only code that enables Recompute, and only once the patient, assessment and
    // classification reads have all succeeded.
    cmdRecompute->setEnabled(false);
    cmdExit = ui::style::namedButton(tr("Canc&el"), "cmdExit", this);
    cmdIsSpecial = ui::style::namedButton(tr("Special Arrangement"), "cmdIsSpecial", this);
    // Shown only when the admission's assessment row has IsSpecial set.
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
    special->addWidget(ui::style::labelFor(tr("&NC :"), txtNC));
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

// Reads in a fixed order: the patient, then the assessment, then the fractions, then the kept
// discount. The fractions and NC must be in place before ComputeDiscount, which may run at the end
// of this method.
void frmComputeDiscount::Form_Load()
{
    ui::BusyCursor busy;
    db::Connection &conn = m_ctx.session.connection();
    m_hospNum = m_ctx.finder.HospNum.trimmed();
    m_idNum = m_ctx.finder.IDNUM.trimmed();

    db::Recordset info = conn.open(QStringLiteral("ZEB..sp_ZEB_GetPatientInfo ") + db::quoted(m_hospNum) + QLatin1Char(',') + db::quoted(m_idNum));
    // When the first procedure finds nothing, the second is asked by admission number alone, and
    // it fills only the name, hospital number and room.
    if (!info.eof()) {
        txtPatientName->setText(info.field("Name").text());
        txtHospNum->setText(info.field("HospNum").text());
        txtIdNum->setText(m_idNum);
        txtZEBnum->setText(info.field("ZEBNumber").text());
        txtRoomID->setText(info.field("RoomID").text());
        // A blank Code leaves txtCode as it was, so the classification lookup below runs with
        // whatever that box already holds.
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
    // NC is kept only for a special assessment; otherwise m_assessmentNC keeps its default value,
    // which is subtracted later for txtQFSSpecial.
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
        // Room "OPD" switches to the three "2" columns and sets the room fraction to zero; every
        // other room uses the inpatient columns including Room. When no scheme row is found,
        // m_fractions keeps its previous value.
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
    // With no kept discount for this admission and DiscountCode, a new one is computed without
    // deleting anything. The outer busy cursor is released first because ComputeDiscount sets up
    // its own.
    if (kept.eof()) {
        busy.release();
        ComputeDiscount(false);
        return;
    }
    frameCovered->setEnabled(true);
    bindRows(std::move(kept));
    showTotals();
}

// Stops with a message, showing nothing, when the bill is zero or the counterpart exceeds the
// bill. An empty result leaves the rows already on screen, but the totals are recomputed either
// way.
void frmComputeDiscount::ComputeDiscount(bool deleteKept)
{
    ui::BusyCursor busy;
    db::Connection &conn = m_ctx.session.connection();
    const QString adm = admission();
    ComputedDiscount computed = computeDiscount(conn, adm, deleteKept);
    if (computed.hospitalBillIsZero) {
        busy.release();
        m_ctx.ui.messages->info(this, tr("Information"), tr("Total Hospital Bill is zero (0) therefore no more discount is needed."));
        return;
    }
    if (computed.counterpartAboveBill) {
        busy.release();
        m_ctx.ui.messages->exclamation(this, tr("Information"),
                                       tr("The negotiated counterpart (%1) is more than the hospital bill (%2): it would give the departments "
                                          "a discount below zero. No discount was computed; have billing correct the counterpart.")
                                           .arg(core::formatMoney(computed.counterpart), core::formatMoney(computed.hospitalBill)));
        return;
    }
    if (!computed.rows.eof()) bindRows(std::move(computed.rows));

    // The office's own special arrangement: the discounts are shown from the classification's
    // fractions instead (on the screen only).
    db::Recordset assessment = conn.open(QStringLiteral("SELECT * FROM ZEB..tbZEBAssessment WHERE IdNum = ") + db::quoted(adm));
    if (!assessment.eof() && assessment.field("IsSpecial").toBool()) {
        // Each row's discount is replaced by assessmentDiscount from its revenue code, its charges
        // and the fractions read in Form_Load. Only m_rows changes, so what billing keeps is
        // untouched.
        for (Row &r : m_rows) r.discount = assessmentDiscount(r.revenueId, r.charges, m_fractions);
        showRows();
    }
    showTotals();
    // The special panel's QFS is the total charges less the assessment's NC. For example, charges
    // 12,000.00 and NC 4,000.00 give 8,000.00.
    txtQFSSpecial->setText((m_totalCharges - m_assessmentNC).toPlainText());
    frameCovered->setEnabled(true);
}

// Reads the result's columns by position: revenue code, department, charges, Medicare and
// discount. It replaces m_rows entirely and redraws the grid.
void frmComputeDiscount::bindRows(db::Recordset rs)
{
    m_rows.clear();
    for (; !rs.eof(); rs.moveNext())
        m_rows.push_back(Row{rs.field(0).text(), rs.field(1).text(), rs.field(2).toCurrency(), rs.field(3).toCurrency(), rs.field(4).toCurrency()});
    showRows();
}

void frmComputeDiscount::showRows()
{
    // The model is emptied and rebuilt from m_rows. The first column is a blank cell, and every
    // cell is made read-only.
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
    // Widths are set again after the rows are replaced so that alignTotals reads the widths
    // actually in use.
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
    // To Pay sits on the second line under the Discount column, so it takes that column's width.
    lblQFS->setFixedWidth(mshDiscount->columnWidth(5));
}

// Sums m_rows into the three members that the special panel also reads. To Pay is charges less
// discount, with Medicare left out. For example, charges 10,000.00 and discount 2,500.00 show
// 7,500.00 to pay.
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

// Any answer other than Yes leaves everything as it was. After a Yes, Recompute stays disabled
// until the screen is loaded again.
void frmComputeDiscount::cmdRecompute_Click()
{
    if (m_ctx.ui.messages->show(this, ui::Messages::Icon::Critical, ui::Messages::Buttons::YesNo, tr("Warning!"),
                                tr("All previous computed discount will be deleted.") + QStringLiteral("\r\n") + tr("Do you wish to continue?")) !=
        ui::Messages::Answer::Yes)
        return;
    cmdRecompute->setEnabled(false);
    ComputeDiscount(true);
}

// Shows the NC from the assessment and lets the window grow to at least the panel's minimum
// height, keeping its width.
void frmComputeDiscount::cmdIsSpecial_Click()
{
    fraSpecial->setVisible(true);
    txtNC->setText(m_assessmentNC.toPlainText());
    resize(width(), std::max(height(), 7290 / 15));
}

} // namespace billing
