/*
 * Shows one patient's negotiated counterpart: for each of eight billing lines an amount times a
 * rate gives a discount, and the amount to pay follows from the two. load runs Form_Load, which
 * takes the patient from the shared finder and fetches the name, classification and scheme code by
 * patient type. LoadAmounts then sums the covered items per department into each line's amount and
 * fills that line's item tab. LoadFractions sets the rates from the scheme code, and Compute
 * derives discounts, amounts to pay and totals through m_zeb. CheckNC only warns when monitoring
 * already holds a row for the admission, and Enter in the blood rate box runs Compute again.
 */
#include "billing/frmNC.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/Quote.h"
#include "services/PatientSearch.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/ResultModel.h"
#include "ui/Style.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace billing {

namespace {

// The lines as the screen lays them out: the row's label, the boxes' name stems, the item
// grid's tab, and the department codes of the covered items for in- and out-patients.
struct LineSpec {
    const char *label;
    const char *amount, *fraction, *nc, *bill;
    int grid;
    // A null department code means the line has no covered items for that patient type, and
    // LoadAmounts writes 0.00 without querying; CT Scan and Blood have no code for either type.
    const char *ipd, *opd;
};
// Indexed by the line constants, so the entries must follow their order; grid points a line at its
// tab in SSTab1, whose order differs, e.g. the ER fee is the second line but tab 4.
const LineSpec kLines[frmNC::LineCount] = {
    {"Room:", "txtRmAmount", "txtRmDiscount", "txtRmNC", "txtRmBill", 0, "11", nullptr},
    {"ER Fee (Rm) :", "txtERAmount", "txtERDiscount", "txtERNC", "txtERBill", 4, "17", nullptr},
    {"Procedures:", "txtProcAmount", "txtProcDiscount", "txtProcNC", "txtProcBill", 1, "14", "114"},
    {"Supplies:", "txtSpAmount", "txtSpDiscount", "txtSpNC", "txtSpBill", 2, "13", "113"},
    {"Medicines:", "txtMedAmount", "txtMedDiscount", "txtMedNC", "txtMedBill", 3, "12", "112"},
    {" CT Scan", "txtCTScanAmount", "txtCtScanDiscount", "txtCTScanNC", "txtCTScanBill", 5, nullptr, nullptr},
    {"  Lithotripsy", "txtLithotripsyAmount", "txtLithotripsyDiscount", "txtLithotripsyNC", "txtLithotripsyBill", 6, "18", "118"},
    {"  Blood Trans.", "txtBloodAmt", "txtBloodDiscount", "txtBloodNC", "txtBloodBill", 7, nullptr, nullptr},
};

// The lithotripsy counterpart is a fixed amount, whatever the classification.
const core::Currency kLithotripsyNC = core::Currency::fromInt(17600);

} // namespace

frmNC::frmNC(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), m_zeb(ctx)
{
    // The widgets must exist before the constructor connects to the blood rate box below.
    buildScreen();
    // Enter in the blood transfusion's rate works the lines out again.
    on(m_lines[Blood].fraction, &QLineEdit::returnPressed, &frmNC::Compute);
}

void frmNC::buildScreen()
{
    setObjectName(QStringLiteral("frmNC"));
    setWindowTitle(tr("ORVL: Zebonne"));

    txtName = ui::style::namedBox(QStringLiteral("txtName"), this, true);
    txtHospNo = ui::style::namedBox(QStringLiteral("txtHospNo"), this, true);
    txtIDNum = ui::style::namedBox(QStringLiteral("txtIDNum"), this, true);
    txtClassification = ui::style::namedBox(QStringLiteral("txtClassification"), this, true);
    txtRoom = ui::style::namedBox(QStringLiteral("txtRoom"), this, true);
    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    auto *header = new QGridLayout;
    header->addWidget(ui::style::labelFor(tr("Patient's &Name:"), txtName), 0, 0);
    header->addWidget(txtName, 0, 1, 1, 3);
    header->addWidget(lblDate, 0, 4, Qt::AlignRight);
    header->addWidget(ui::style::labelFor(tr("&Hospital No.:"), txtHospNo), 1, 0);
    header->addWidget(txtHospNo, 1, 1);
    header->addWidget(ui::style::labelFor(tr("&Admission No.:"), txtIDNum), 1, 2);
    header->addWidget(txtIDNum, 1, 3);
    header->addWidget(ui::style::labelFor(tr("C&lassification:"), txtClassification), 2, 0);
    header->addWidget(txtClassification, 2, 1);
    header->addWidget(ui::style::labelFor(tr("R&oom:"), txtRoom), 2, 2);
    header->addWidget(txtRoom, 2, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    auto *lines = new QGridLayout;
    lines->addWidget(ui::style::heading(tr("Amount"), this), 0, 1, Qt::AlignCenter);
    lines->addWidget(ui::style::heading(tr("Discount"), this), 0, 5, Qt::AlignCenter);
    lines->addWidget(ui::style::heading(tr("Amount to Pay"), this), 0, 6, Qt::AlignCenter);
    int row = 1;
    for (int i = 0; i < LineCount; ++i) {
        const LineSpec &s = kLines[i];
        // The Exceptions heading takes a row of its own, so Medicines sits on row 5, the heading
        // on row 6, CT Scan on row 7, Blood on row 9 and the totals on row 10.
        if (i == CTScan) lines->addWidget(ui::style::heading(tr("Exceptions"), this), row++, 0);
        Line &l = m_lines[std::size_t(i)];
        // The braces fill Line's members in declaration order: amount, rate, discount, amount to
        // pay, then tab index; only the blood line's rate box is built with the flag false.
        l = Line{ui::style::namedBox(QLatin1String(s.amount), this, true), ui::style::namedBox(QLatin1String(s.fraction), this, i != Blood), ui::style::namedBox(QLatin1String(s.nc), this, true), ui::style::namedBox(QLatin1String(s.bill), this, true), s.grid};
        const QString label = tr(s.label);
        lines->addWidget(ui::style::labelFor(label, l.amount), row, 0);
        lines->addWidget(l.amount, row, 1);
        lines->addWidget(new QLabel(QStringLiteral("x "), this), row, 2);
        lines->addWidget(l.fraction, row, 3);
        lines->addWidget(new QLabel(QStringLiteral("="), this), row, 4);
        lines->addWidget(l.nc, row, 5);
        lines->addWidget(l.bill, row, 6);
        // Trimming drops the leading spaces of the indented labels, so "  Lithotripsy" gives
        // "Lithotripsy discount rate".
        l.fraction->setAccessibleName(label.trimmed() + tr(" discount rate"));
        l.nc->setAccessibleName(label.trimmed() + tr(" discount"));
        l.bill->setAccessibleName(label.trimmed() + tr(" amount to pay"));
        l.fraction->setMaximumWidth(90);
        ++row;
    }
    txtTBill = ui::style::namedBox(QStringLiteral("txtTBill"), this, true);
    txtTotalNC = ui::style::namedBox(QStringLiteral("txtTotalNC"), this, true);
    txtTotalHospBill = ui::style::namedBox(QStringLiteral("txtTotalHospBill"), this, true);
    lines->addWidget(ui::style::labelFor(tr("Total : "), txtTBill), row, 0);
    lines->addWidget(txtTBill, row, 1);
    lines->addWidget(txtTotalNC, row, 5);
    lines->addWidget(txtTotalHospBill, row, 6);
    txtTotalNC->setAccessibleName(tr("Total discount"));
    txtTotalHospBill->setAccessibleName(tr("Total amount to pay"));
    lines->setColumnStretch(1, 1);
    lines->setColumnStretch(5, 1);
    lines->setColumnStretch(6, 1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    const char *tabs[8] = {"&Room", "&Procedures", "&Supplies", "&Medicines", "&ER Fee", "CT Scan", "Lithotripsy", "Blood"};
    // One tab per line, eight in all, each with its own result model kept in m_items at the same
    // index.
    for (int g = 0; g < 8; ++g) {
        auto *grid = new QTableView(SSTab1);
        grid->setObjectName(QStringLiteral("flgShowItems%1").arg(g));
        // The '&' mnemonic marker is taken out so it does not end up in the grid's accessible
        // name.
        grid->setAccessibleName(QString(tr(tabs[g])).remove(QLatin1Char('&')) + tr(" items"));
        m_items[std::size_t(g)] = new ui::ResultModel(this);
        ui::setUpReadOnlyGrid(grid, m_items[std::size_t(g)]);
        flgShowItems[std::size_t(g)] = grid;
        SSTab1->addTab(grid, tr(tabs[g]));
    }

    auto *cmdClose = ui::style::namedButton(tr("&Close"), "cmdClose", this);
    // Closing only rejects the dialog; nothing on this screen is written back.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr(" Negotiated Counterpart"), this));
    layout->addLayout(header);
    layout->addLayout(lines);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resizeWithin(QSize(900, 760));
}

bool frmNC::load()
{
    // Stays false unless Form_Load finishes and returns true, so an exception reported by guard
    // also makes load return false.
    bool stays = false;
    guard([&] { stays = Form_Load(); });
    // Both must hold: Form_Load returned true and a patient row set m_loaded; the All Patients
    // choice and the ER branch give false.
    return stays && m_loaded;
}

bool frmNC::Form_Load()
{
    db::Connection &conn = m_ctx.session.connection();
    // The date is read afresh: the one kept from the log-on may be days old, or not read yet.
    lblDate->setText(core::formatGeneralDate(m_ctx.session.GetServerDate().date()));
    // Only the first five tabs get their headers here; LoadAmounts sets the columns again on any
    // tab it fills.
    for (int g = 0; g < 5; ++g) {
        m_items[std::size_t(g)]->setColumns(itemColumns());
        ui::setColumnWidths(flgShowItems[std::size_t(g)], {{30, 1300, 1000, 3000, 1000, 1200}, true});
    }

    txtHospNo->setText(m_ctx.finder.HospNum);
    txtIDNum->setText(m_ctx.finder.IDNUM);
    // CT Scan and Blood never get an amount from LoadAmounts, so they start at zero; LoadFractions
    // may still overwrite their rates.
    m_lines[CTScan].amount->setText(QStringLiteral("0.00"));
    m_lines[CTScan].bill->setText(QStringLiteral("0.00"));
    m_lines[CTScan].fraction->setText(QStringLiteral("0.00"));
    m_lines[CTScan].nc->setText(QStringLiteral("0.00"));
    m_lines[Blood].amount->setText(QStringLiteral("0.00"));
    m_lines[Blood].bill->setText(QStringLiteral("0.00"));
    m_lines[Blood].fraction->setText(QStringLiteral("0"));
    m_lines[Blood].nc->setText(QStringLiteral("0"));

    const QString hosp = txtHospNo->text().trimmed();
    // The patient type picks both the lookup query and m_mode, which LoadAmounts uses to choose
    // in- or out-patient department codes.
    switch (m_ctx.finder.optPatientType) {
    case 0: { // In Patient
        m_mode = QStringLiteral("IPD");
        const QString adm = txtIDNum->text().trimmed();
        db::Recordset rs = conn.open(QStringLiteral("ZEB..sp_ZEB_GetPatientInfo ") + db::quoted(hosp) + QStringLiteral(",'") + db::escaped(adm) +
                                     QStringLiteral(" '"));
        if (rs.eof()) {
            m_ctx.ui.messages->exclamation(this, QString(), tr("Patient don't have Intake Sheet"));
            return false;
        }
        // m_code is the key LoadFractions uses to read the rates.
        m_code = rs.field("Code").text();
        txtName->setText(rs.field("PatientName").text());
        txtClassification->setText(rs.field("Classification").text());
        m_loaded = true;
        // The room is filled only when the patient search service exists and validates the
        // admission; otherwise the box keeps its text.
        if (services::PatientSearch *search = m_ctx.services.gPatientSearch.get(); search && search->ValidateAdmission(adm))
            txtRoom->setText(search->Admission.Room.RoomID);
        break;
    }
    case 1: { // Out Patient
        m_mode = QStringLiteral("OPD");
        db::Recordset rs = conn.open(QStringLiteral("ZEB..sp_ZEB_GetPatientInfo ") + db::quoted(hosp));
        if (rs.eof()) {
            m_ctx.ui.messages->exclamation(this, QString(), tr("Patient don't have Intake Sheet"));
            return false;
        }
        m_code = rs.field("Code").text();
        txtName->setText(rs.field("Name").text());
        // The out-patient ID replaces the finder's one, and LoadAmounts and CheckNC query by this
        // box, so it must be set before they run.
        txtIDNum->setText(rs.field("IdNumOPD").text());
        txtClassification->setText(rs.field("Classification").text());
        m_loaded = true;
        break;
    }
    case 2: // All Patients
        m_ctx.ui.messages->show(this, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, tr("Message"),
                                tr("You can anloy generate the report for patient's admitted."));
        return false;
    // Shows whatever the lines already hold and returns false, so load reports that the screen
    // does not stay.
    default: // ER Patients: the lines as they stand, and the check
        Compute();
        CheckNC();
        return false;
    }
    // Amounts and rates must be in their boxes before Compute reads them, and the monitoring check
    // comes after the figures are filled.
    LoadAmounts();
    LoadFractions();
    Compute();
    CheckNC();
    return true;
}

void frmNC::LoadAmounts()
{
    db::Connection &conn = m_ctx.session.connection();
    const bool inPatient = m_mode == QLatin1String("IPD");
    // CT Scan and Blood are left out, so their amounts keep the zeros Form_Load wrote.
    for (int i : {Room, ERFee, Procedures, Supplies, Medicines, Lithotripsy}) {
        const LineSpec &s = kLines[i];
        Line &l = m_lines[std::size_t(i)];
        // An out-patient Room line has no code and shows 0.00 without a query, while an in-patient
        // one queries with "11".
        const char *dept = inPatient ? s.ipd : s.opd;
        if (!dept) {
            l.amount->setText(QStringLiteral("0.00"));
            continue;
        }
        db::Recordset rs = conn.open(QStringLiteral("ZEB..sp_ZEB_GetCoveredbyDiscount ") + db::quoted(txtIDNum->text().trimmed()) + QLatin1Char(',') +
                                     db::quoted(QLatin1String(dept)));
        if (rs.eof()) {
            l.amount->setText(QStringLiteral("0.00"));
            continue;
        }
        core::Currency sum;
        // Every returned row counts, e.g. rows of 100.00 and 250.50 give an amount of 350.50.
        for (; !rs.eof(); rs.moveNext()) sum += rs.field("Amount").toCurrency();
        // Rewinds after summing so the model gets the rows from the first one; rs is moved into
        // the model and not used after.
        rs.moveFirst();
        m_items[std::size_t(l.grid)]->setRecordset(std::move(rs), itemColumns());
        ui::setColumnWidths(flgShowItems[std::size_t(l.grid)], {{30, 1300, 1000, 3000, 1000, 1200}, true});
        l.amount->setText(sum.toPlainText());
    }
}

void frmNC::LoadFractions()
{
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_GetDiscount ") + db::quoted(m_code));
    if (rs.eof()) return; // a code without a scheme row: the rates stay empty and count as 0
    // Only the first row of the scheme is read.
    auto rate = [&](const char *column) { return core::formatShortest(rs.field(QLatin1String(column)).toDouble()); };
    m_lines[Room].fraction->setText(rate("Room"));
    // The ER fee and blood lines share the procedures rate and CT Scan takes the supplies rate;
    // the lithotripsy rate is not set here.
    m_lines[ERFee].fraction->setText(rate("Procedures"));
    m_lines[Procedures].fraction->setText(rate("Procedures"));
    m_lines[Supplies].fraction->setText(rate("Supplies"));
    m_lines[Medicines].fraction->setText(rate("Medicines"));
    m_lines[CTScan].fraction->setText(rate("Supplies"));
    m_lines[Blood].fraction->setText(rate("Procedures"));
}

std::vector<ui::ResultModel::Column> frmNC::itemColumns() const
{
    return {{QStringLiteral(" "), QString()},         {tr("Date"), QStringLiteral("Date")},         {tr("RefNum"), QStringLiteral("RefNum")},
            {tr("Description"), QStringLiteral("Description")}, {tr("Quantity"), QStringLiteral("Quantity")}, {tr("Amount"), QStringLiteral("Amount")}};
}

core::Currency frmNC::amountOf(const QLineEdit *box)
{
    // Empty or unparseable text gives a default Currency, the same start value the sums in
    // LoadAmounts use.
    return core::Currency::parse(box->text().trimmed()).value_or(core::Currency());
}

double frmNC::numberOf(const QLineEdit *box)
{
    // A rate box that holds no number counts as 0.
    return core::parseNumber(box->text().trimmed()).value_or(0);
}

void frmNC::Compute()
{
    auto &L = m_lines;
    // Only these five lines get a discount from their amount and rate; the other three are given
    // fixed values below.
    for (int i : {Room, ERFee, Procedures, Supplies, Medicines}) {
        Line &l = L[std::size_t(i)];
        l.nc->setText(m_zeb.NegotiatedCounterpart(amountOf(l.amount), numberOf(l.fraction)).toPlainText());
    }
    L[CTScan].nc->setText(QStringLiteral("0.0"));
    L[Blood].nc->setText(QStringLiteral("0.00"));
    L[Lithotripsy].nc->setText(kLithotripsyNC.toPlainText());
    // The ER fee is not in this list, so its amount-to-pay box is not set here.
    for (int i : {Room, Procedures, Supplies, Medicines, CTScan, Blood}) {
        Line &l = L[std::size_t(i)];
        l.bill->setText(m_zeb.Bill(amountOf(l.amount), amountOf(l.nc)).toPlainText());
    }
    // No lithotripsy on the bill: nothing to pay for it.
    const core::Currency lithotripsy = L[Lithotripsy].amount->text() == QLatin1String("0.00")
                                           ? core::Currency()
                                           : m_zeb.Bill(amountOf(L[Lithotripsy].amount), amountOf(L[Lithotripsy].nc));
    L[Lithotripsy].bill->setText(lithotripsy.toPlainText());

    // The ER fee and lithotripsy lines stay out of the totals.
    auto total = [&](QLineEdit *Line::*part) {
        return m_zeb.TotalHospitalBill(amountOf(L[Room].*part), amountOf(L[Procedures].*part), amountOf(L[Supplies].*part),
                                       amountOf(L[Medicines].*part), amountOf(L[CTScan].*part), amountOf(L[Blood].*part));
    };
    txtTotalHospBill->setText(total(&Line::bill).toPlainText());
    txtTBill->setText(total(&Line::amount).toPlainText());
    txtTotalNC->setText(total(&Line::nc).toPlainText());
}

void frmNC::CheckNC()
{
    // Any row for this admission and hospital number means a counterpart was already recorded.
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("Select * from ZEB..tbZEBPatientMonitoring where IdNum = ") +
                                                       db::quoted(txtIDNum->text().trimmed()) + QStringLiteral(" and HospNum = ") +
                                                       db::quoted(txtHospNo->text().trimmed()));
    // Only a notice: the screen still opens and nothing is blocked.
    if (!rs.eof())
        m_ctx.ui.messages->show(this, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, QString(), tr("You Have Already Entered NC for this Patient"));
}

} // namespace billing
