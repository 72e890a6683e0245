/*
 * Builds the statement-of-account screen and keeps its totals in step with edits. Refresh_Data
 * reads the record version, sets up both grids and fills them from the billing procedures. Each
 * HMO entry is checked by shareFits, then recomputes the fee line's excess or the hospital
 * category's totals. Hospital rows come in two kinds: category rows have a blank column 0, the
 * category name and the Medicare type in column 10, and item rows have the revenue ID in column 0
 * and the same type. ComputeCategory and the save both depend on that column-0 and column-10
 * pairing. The save clears the admission's stored HMO lines and stores one line for each item row
 * of either grid.
 */
#include "billing/frmSOABreakdown.h"
#include "billing/ctlGrid.h"
#include "core/Format.h"
#include "core/TextUtil.h"
#include "db/Quote.h"
#include "services/RecordVersion.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace billing {

namespace {

// Category rows stand out in cyan.
const QColor kCategory(0x00, 0xFF, 0xFF);

// Gives a field's money value with two decimals, the form in which every loaded amount cell is
// written.
QString fixed2(const db::Value &v)
{
    return core::formatFixed2(v.toCurrency());
}

} // namespace

// The grids get their columns only in setUpGrids, which Refresh_Data calls, so AdmissionNumber
// must be set and Refresh_Data run before the screen is used. The hospital grid takes three parts
// of the height and the fee grid two.
frmSOABreakdown::frmSOABreakdown(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmSOABreakdown"));
    setWindowTitle(tr("Statement of Account"));
    auto *hospital = new QGroupBox(tr("Hospital Charges"), this);
    grdHospCharges = new ctlGrid(hospital);
    grdHospCharges->setObjectName(QStringLiteral("grdHospCharges"));
    grdHospCharges->grid()->setAccessibleName(tr("Hospital Charges"));
    grdHospCharges->entry()->setAccessibleName(tr("HMO/Comp"));
    (new QVBoxLayout(hospital))->addWidget(grdHospCharges);
    auto *fees = new QGroupBox(tr("Professional Fee"), this);
    grdProfFee = new ctlGrid(fees);
    grdProfFee->setObjectName(QStringLiteral("grdProfFee"));
    grdProfFee->grid()->setAccessibleName(tr("Professional Fee"));
    grdProfFee->entry()->setAccessibleName(tr("HMO/Comp"));
    (new QVBoxLayout(fees))->addWidget(grdProfFee);
    cmdSave = ui::style::namedButton(tr("&Save   "), "cmdSave", this);
    cmdCancel = ui::style::namedButton(tr("&Cancel  "), "cmdCancel", this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Statement of Account"), this));
    layout->addWidget(hospital, 3);
    layout->addWidget(fees, 2);
    layout->addLayout(buttons);
    resizeWithin(QSize(1000, 700));

    // A category row is not a line of the bill: it is never edited.
    connect(grdHospCharges, &ctlGrid::EnterCell, this, [this](bool &cancel) {
        const int r = grdHospCharges->Row();
        // A filled description with a blank revenue ID marks a category row; the trailing empty
        // row has neither, so it is not refused here.
        if (!grdHospCharges->GetText(r, 1).isEmpty() && grdHospCharges->GetText(r, 0).trimmed().isEmpty()) cancel = true;
    });
    ui::on(grdHospCharges, &ctlGrid::AfterValidate, this, messages(), [this] {
        markDirty();
        // Only the edited row's category is totalled again, found through the Medicare type that
        // every row of the category holds in column 10.
        ComputeCategory(grdHospCharges->GetText(grdHospCharges->Row(), 10));
    });
    ui::on(grdProfFee, &ctlGrid::AfterValidate, this, messages(), [this] {
        markDirty();
        const int r = grdProfFee->Row();
        auto cur = [&](int c) { return core::ToCurrency(grdProfFee->GetText(r, c)); };
        // Excess is Amount less Payment, SSS/GSIS, HMO and Discount, in the grid's columns 2, 3,
        // 5, 6 and 4.
        grdProfFee->SetText(r, 7, core::formatFixed2(cur(2) - cur(3) - cur(5) - cur(6) - cur(4)));
    });
    // An HMO's share is an amount from 0 to its line's: anything else is refused in the cell,
    // never saved as 0 or as a balance below zero.
    connect(grdHospCharges, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { cancel = !shareFits(*grdHospCharges, 5); });
    // The fee grid's HMO column is 6, one to the right of the hospital grid's because of its
    // Payment column.
    connect(grdProfFee, &ctlGrid::ValidateEntry, this, [this](bool &cancel) { cancel = !shareFits(*grdProfFee, 6); });
    on(cmdSave, &QPushButton::clicked, &frmSOABreakdown::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmSOABreakdown::shareFits(ctlGrid &grid, int hmoColumn)
{
    // Only the HMO column is checked, and an entry left empty passes.
    if (grid.Col() != hmoColumn) return true;
    const QString typed = grid.TextEntry().trimmed();
    if (typed.isEmpty()) return true;
    const std::optional<core::Currency> share = core::Currency::parse(typed);
    const core::Currency line = core::ToCurrency(grid.GetText(grid.Row(), 2));
    // For example, with a line of 1500.00 an entry of 1500 fits and 2000 is refused. A negative
    // line caps the range at 0, so only 0 fits, and text that does not parse is refused.
    if (share && *share >= core::Currency() && *share <= std::max(line, core::Currency())) return true;
    messages()->exclamation(
        this, tr("Message"),
        tr("The HMO share \"%1\" is not an amount from 0 to the line's %2.").arg(typed, core::formatFixed2(std::max(line, core::Currency()))));
    return false;
}

QString frmSOABreakdown::categoryName(const QString &medicareType)
{
    const QString t = medicareType.trimmed();
    // Any other type, a blank one included, is shown as "CHARGES".
    if (t == QLatin1String("1")) return QStringLiteral("ROOM AND BOARD");
    if (t == QLatin1String("2")) return QStringLiteral("DRUGS AND MEDICINES");
    if (t == QLatin1String("3")) return QStringLiteral("LAB/X-RAY/OTHERS");
    if (t == QLatin1String("4")) return QStringLiteral("OPERATING ROOM");
    return QStringLiteral("CHARGES");
}

void frmSOABreakdown::setUpGrids()
{
    auto setUp = [](ctlGrid *g, const QStringList &headings, const std::vector<int> &widths, int editable, int filter, int lastAmount) {
        g->setRows(1);
        // Cutting to the heading row and then growing to two leaves a single data row, however
        // many rows an earlier load left.
        g->setRows(2);
        g->setCols(11);
        for (int c = 0; c < 11; ++c) {
            g->SetText(0, c, headings.value(c));
            g->SetColWidth(c, widths[std::size_t(c)]);
            // Column 0 is not touched here; of columns 1 to 10, only the editable HMO column is
            // unlocked.
            if (c >= 1) g->SetColumnLock(c, c != editable);
            // Only columns 2 up to the Excess column are right-aligned; the hidden columns after
            // it are not.
            if (c >= 2) g->SetColumnRightAligned(c, c <= lastAmount);
        }
        // The hospital HMO column takes only signed numbers as typed. The fee HMO column has no
        // filter, so shareFits alone guards it.
        g->SetColumnFilter(editable, filter);
    };
    setUp(grdHospCharges, {QString(), tr("Description"), tr("Amount"), tr("Discount"), tr("SSS/GSIS"), tr("HMO/Comp"), tr("Excess")},
          {0, 2800, 1500, 1500, 1500, 1500, 1500, 0, 0, 0, 0}, 5, ctlGrid::SignedNumber, 6);
    setUp(grdProfFee, {QString(), tr("Description"), tr("Amount"), tr("Payment"), tr("Discount"), tr("SSS/GSIS"), tr("HMO/Comp"), tr("Excess")},
          {0, 2800, 1300, 1300, 1200, 1200, 1200, 1300, 0, 0, 0}, 6, ctlGrid::None, 7);
}

void frmSOABreakdown::Refresh_Data()
{
    guard([this] {
        // The breakdown's version first: a save by a colleague after it is caught.
        m_version.load(m_ctx.session.connection(), QLatin1String(services::RecordVersion::HmoBreakdown), AdmissionNumber);
        setUpGrids();
        LoadProfessionalFees();
        LoadHospitalCharges();
        // A fresh load leaves nothing to save until the next edit.
        markClean();
    });
}

void frmSOABreakdown::LoadProfessionalFees()
{
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("Billing..sp_BILLING_LoadProfessionalFees ") + db::quoted(AdmissionNumber));
    int row = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++row;
        // Data starts on row 1 below the headings, and the grid grows by one row per record.
        if (row >= grdProfFee->Rows()) grdProfFee->setRows(row + 1);
        // For example, Amount 5000, PHIC 1000, hmo 1500, Discount 500 and Payment 0 give an excess
        // of 2000.00.
        const core::Currency excess = rs.field("Amount").toCurrency() - rs.field("PHIC").toCurrency() - rs.field("hmo").toCurrency() -
                                      rs.field("Discount").toCurrency() - rs.field("Payment").toCurrency();
        // The cells follow the grid's columns, with the item ID, DrCr and LGRP in the hidden
        // columns 8 to 10.
        const QStringList cells = {rs.field("RevenueID").text(), rs.field("Description").text(), fixed2(rs.field("Amount")),
                                   fixed2(rs.field("Payment")),  fixed2(rs.field("Discount")),  fixed2(rs.field("PHIC")),
                                   fixed2(rs.field("hmo")),      core::formatFixed2(excess),    rs.field("ItemID").text(),
                                   rs.field("DrCr").text(),      rs.field("LGRP").text()};
        for (int c = 0; c < int(cells.size()); ++c) grdProfFee->SetText(row, c, cells[c]);
    }
}

void frmSOABreakdown::LoadHospitalCharges()
{
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("Billing..sp_BILLING_LoadHospCharges_Columns ") + db::quoted(AdmissionNumber));
    int row = 0;
    QString previous;
    bool first = true;
    QStringList types;
    for (; !rs.eof(); rs.moveNext()) {
        ++row;
        if (row >= grdHospCharges->Rows()) grdHospCharges->setRows(row + 1);
        const QString type = rs.field("MedicareType").text().trimmed();
        // The first record always opens a category. Later records open one only when their type
        // differs from the record before, so a type that comes back after another gets a second
        // category row.
        const bool changed = first || type != previous;
        first = false;
        if (changed) {
            grdHospCharges->SetText(row, 1, categoryName(type));
            grdHospCharges->SetText(row, 10, type);
            types << type;
        }
        // A TransType "1" record gives no item line. Its PHIC goes to column 4 of the current row,
        // which is the category row when the type has just changed.
        if (rs.field("TransType").text().trimmed() == QLatin1String("1")) {
            grdHospCharges->SetText(row, 4, fixed2(rs.field("PHIC")));
        } else {
            // An item that opens a category moves one row down so the category keeps its own row.
            // For example, type 1 with PHIC, a type 1 item and a type 2 item fill rows 1 to 4:
            // category, item, category, item.
            if (changed) ++row;
            if (row >= grdHospCharges->Rows()) grdHospCharges->setRows(row + 1);
            const QStringList cells = {rs.field("RevenueID").text(),    QStringLiteral(">>") + rs.field("Description").text(),
                                       fixed2(rs.field("Amount")),     fixed2(rs.field("Discount")),
                                       QString(),                      fixed2(rs.field("hmo")),
                                       QString(),                      rs.field("ItemID").text(),
                                       rs.field("DrCr").text(),        rs.field("LGRP").text(),
                                       type};
            for (int c = 0; c < int(cells.size()); ++c) grdHospCharges->SetText(row, c, cells[c]);
        }
        previous = type;
    }
    // In that example the last record sits on row 4, so the grid gets 6 rows and row 5 stays
    // empty.
    if (row > 0) grdHospCharges->setRows(row + 2); // one empty row after the last
    for (int r = 1; r < grdHospCharges->Rows(); ++r)
        if (!grdHospCharges->GetText(r, 1).isEmpty() && grdHospCharges->GetText(r, 0).trimmed().isEmpty()) grdHospCharges->SetRowBackColor(r, kCategory);
    // Categories are totalled only once loading is done, because ComputeCategory needs the
    // category row's PHIC and all of its items in place.
    for (const QString &t : types) ComputeCategory(t);
    grdHospCharges->setRow(1);
    // The cursor starts on the first data row, in the HMO column.
    grdHospCharges->setCol(5);
}

void frmSOABreakdown::ComputeCategory(const QString &medicareType)
{
    core::Currency amount, hmo, discount;
    // The first row of the type with a blank revenue ID becomes the category row; any later such
    // rows of the type are skipped.
    int categoryRow = -1;
    for (int r = 1; r < grdHospCharges->Rows(); ++r) {
        if (grdHospCharges->GetText(r, 10) != medicareType) continue;
        if (grdHospCharges->GetText(r, 0).trimmed().isEmpty()) {
            if (categoryRow < 0) categoryRow = r;
            continue;
        }
        amount += core::ToCurrency(grdHospCharges->GetText(r, 2));
        hmo += core::ToCurrency(grdHospCharges->GetText(r, 5));
        discount += core::ToCurrency(grdHospCharges->GetText(r, 3));
    }
    // A type with no category row gets no totals.
    if (categoryRow < 0) return;
    const core::Currency phic = core::ToCurrency(grdHospCharges->GetText(categoryRow, 4));
    grdHospCharges->SetText(categoryRow, 2, core::formatSystemNumber(amount));
    grdHospCharges->SetText(categoryRow, 5, core::formatSystemNumber(hmo));
    // For example, items totalling 3000 with 1000 HMO and 200 discount, under a PHIC of 800, give
    // an excess of 1000. These totals use formatSystemNumber rather than two fixed decimals.
    grdHospCharges->SetText(categoryRow, 6, core::formatSystemNumber(amount - phic - hmo - discount));
}

void frmSOABreakdown::cmdSave_Click()
{
    db::Connection &conn = m_ctx.session.connection();
    bool failed = false;
    QString why;
    // All the lines or none, the breakdown claimed first (no save over a colleague's): a save
    // that fails half way leaves what was stored before.
    const auto send = [&] {
        ui::BusyCursor busy;
        conn.execute(QStringLiteral("Billing..sp_BILLING_ClearPxHMO ") + db::quoted(AdmissionNumber));
        auto money = [](const QString &cell) { return core::formatFixed2(core::ToCurrency(cell)); };
        for (int r = 1; r < grdHospCharges->Rows(); ++r) {
            const ctlGrid &g = *grdHospCharges;
            // Category rows and empty rows are skipped, so only item lines are stored.
            if (g.GetText(r, 0).trimmed().isEmpty()) continue;
            // The order is admission, revenue ID, item ID, description, amount, SSS/GSIS, HMO,
            // excess, discount, DrCr, LGRP, then "0" where fee lines send their payment, and last
            // the Medicare type. Money cells are rewritten with two decimals.
            const QStringList values = {AdmissionNumber,      g.GetText(r, 0),      g.GetText(r, 7),      g.GetText(r, 1), money(g.GetText(r, 2)),
                                        money(g.GetText(r, 4)), money(g.GetText(r, 5)), money(g.GetText(r, 6)), money(g.GetText(r, 3)),
                                        g.GetText(r, 8),      g.GetText(r, 9),      QStringLiteral("0"),  g.GetText(r, 10)};
            QStringList quoted;
            for (const QString &v : values) quoted << db::quoted(v);
            conn.execute(QStringLiteral("BILLING..sp_BILLING_SaveHMO ") + quoted.join(QLatin1Char(',')));
        }
        for (int r = 1; r < grdProfFee->Rows(); ++r) {
            const ctlGrid &g = *grdProfFee;
            // Fee rows need both a revenue ID and an amount. They send the same order as hospital
            // rows up to the payment, with the cells as they stand: twelve values against the
            // hospital's thirteen.
            if (g.GetText(r, 0).trimmed().isEmpty() || g.GetText(r, 2).trimmed().isEmpty()) continue;
            QStringList quoted{db::quoted(AdmissionNumber)};
            for (int c : {0, 8, 1, 2, 5, 6, 7, 4, 9, 10, 3}) quoted << db::quoted(g.GetText(r, c));
            conn.execute(QStringLiteral("BILLING..sp_BILLING_SaveHMO ") + quoted.join(QLatin1Char(',')));
        }
    };
    try {
        // Loaded again in place when the user asks: the grids are read afresh.
        if (!services::saveClaimed(conn, m_version, m_ctx.session.gEmployeeCode, *m_ctx.ui.messages, this, send, [this] { Refresh_Data(); })) return;
    } catch (const db::DbError &e) {
        failed = true;
        why = e.description();
        // The error number and description are also logged.
        qWarning("Msg %ld: %s", e.number(), qPrintable(why));
    }
    if (failed) {
        // The office's word, and the reason under it: the clerk can act on it.
        m_ctx.ui.messages->info(this, QString(), tr("There was an error in saving the data!") + QStringLiteral("\r\n") + why);
        return;
    }
    m_ctx.ui.messages->info(this, QString(), tr("Data successfully saved!"));
    // Only a successful save marks the screen clean and closes it as accepted.
    markClean();
    accept();
}

} // namespace billing
