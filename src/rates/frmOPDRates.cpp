/*
 * Lists the OPS rates table and lets the user change one procedure's price. A double-click or Edit
 * copies the current row's code, description, price and status into the form. Edit also takes that
 * code's record version from m_versions, which is loaded with the list, and unlocks the form.
 * Update checks the typed price, writes it through saveClaimed with that version, reloads the list
 * and makes the edited code the current row again. Only the price is written; the description and
 * the Active box are shown but not saved.
 */
#include "rates/frmOPDRates.h"
#include "core/Currency.h"
#include "db/Connection.h"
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
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rates {

frmOPDRates::frmOPDRates(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), grdRates(new QTableView), m_rates(new ui::ResultModel(this)),
      fraEdit(new QGroupBox(tr("Edit OPS Rates"))), txtDescription(new QLineEdit), txtCode(new QLineEdit), txtPrice(new QLineEdit),
      chkActive(new QCheckBox(tr("&Active"))), cmdEdit(ui::style::namedButton(tr("&Edit"), "cmdEdit")),
      cmdClose(ui::style::namedButton(tr("&Close"), "cmdClose")), cmdUpdate(ui::style::namedButton(tr("&Update"), "cmdUpdate")),
      cmdCancel(ui::style::namedButton(tr("Ca&ncel"), "cmdCancel"))
{
    buildScreen();
    on(grdRates, &QTableView::doubleClicked, [this](const QModelIndex &i) { grdRates_DblClick(i.row()); });
    on(grdRates->horizontalHeader(), &QHeaderView::sectionClicked, [this](int c) { m_rates->toggleSort(c); });
    on(cmdEdit, &QPushButton::clicked, &frmOPDRates::cmdEdit_Click);
    on(cmdUpdate, &QPushButton::clicked, &frmOPDRates::cmdUpdate_Click);
    on(cmdCancel, &QPushButton::clicked, &frmOPDRates::cmdCancel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the price updates, as the keyboard user expects; elsewhere it moves on.
    on(txtPrice, &QLineEdit::returnPressed, &frmOPDRates::cmdUpdate_Click);
    connect(txtDescription, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    watchForChanges();
}

void frmOPDRates::buildScreen()
{
    setObjectName(QStringLiteral("frmOPDRates"));
    setWindowTitle(tr("ORVL: Zebonne"));
    // A fixed-size dialog without the help, minimise or maximise buttons.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint) | Qt::MSWindowsFixedSizeDialogHint);

    grdRates->setObjectName(QStringLiteral("grdRates"));
    ui::setUpReadOnlyGrid(grdRates, m_rates);
    grdRates->setAccessibleName(tr("Classification for OPS Clients"));
    auto *list = new QGroupBox(tr("Classification for OPS Clients "));
    (new QVBoxLayout(list))->addWidget(grdRates);

    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    chkActive->setObjectName(QStringLiteral("chkActive"));
    // The price is written to the procedure whose code the box shows: the code is not typed.
    txtCode->setReadOnly(true);
    auto *form = new QGridLayout(fraEdit);
    form->addWidget(ui::style::labelFor(tr("&DESCRIPTION"), txtDescription), 0, 0);
    form->addWidget(txtDescription, 0, 1, 1, 3);
    form->addWidget(ui::style::labelFor(tr("C&ODE"), txtCode), 1, 0);
    form->addWidget(txtCode, 1, 1);
    form->addWidget(ui::style::labelFor(tr("&PRICE"), txtPrice), 1, 2);
    form->addWidget(txtPrice, 1, 3);
    form->addWidget(chkActive, 2, 1);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    txtPrice->setAlignment(Qt::AlignRight);

    auto *side = new QVBoxLayout;
    side->addWidget(cmdEdit);
    side->addWidget(cmdUpdate);
    side->addWidget(cmdCancel);
    side->addStretch(1);
    side->addWidget(cmdClose);

    auto *body = new QGridLayout;
    body->addWidget(list, 0, 0);
    body->addWidget(fraEdit, 1, 0);
    body->addLayout(side, 0, 1, 2, 1);
    body->setRowStretch(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Update OPD Rates"), this));
    layout->addLayout(body, 1);

    // Starts locked: the form, Update and Cancel wait for Edit.
    fraEdit->setEnabled(false);
    cmdUpdate->setEnabled(false);
    cmdCancel->setEnabled(false);
    resizeWithin(QSize(760, 560));
}

void frmOPDRates::load()
{
    db::Connection &conn = m_ctx.session.connection();
    ui::fitToColumn(txtDescription, conn, QStringLiteral("ZEB..tbZEBOPSRates"), QStringLiteral("Description"));
    LoadRates();
    markClean();
}

// Clears the grid and sets its headings before reading, so an empty table leaves headings but no
// rows.
void frmOPDRates::LoadRates()
{
    m_rates->clear();
    const std::vector<ui::ResultModel::Column> headings{
        {QString(), QString()}, {tr("Code"), QString()}, {tr("Description"), QString()}, {tr("Price"), QString()}, {tr("Status"), QString()}};
    m_rates->setColumns(headings);
    // The rates' versions first: a save by a colleague after them is caught.
    m_versions.load(m_ctx.session.connection(), QLatin1String(services::RecordVersion::OpsRate));
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("SELECT * FROM ZEB..tbZEBOPSRates"));
    // With no records, the grid keeps its headings and stays empty.
    if (rs.recordCount() > 0) {
        // The table's columns by position: code, description, price, status.
        std::vector<ui::ResultModel::Column> columns{headings[0]};
        // Heading i+1 takes the result's column i: code 0, description 1, price 2 and status 3,
        // the same indexes grdRates_DblClick reads.
        for (int i = 0; i < 4; ++i) columns.push_back({headings[std::size_t(i) + 1].heading, i < rs.columnCount() ? rs.columnName(i) : QString()});
        m_rates->setRecordset(std::move(rs), std::move(columns));
    }
    ui::setColumnWidths(grdRates, {{100, 1100, 2000, 1100, 0}});
}

// Reads the recordset directly, so the grid row is first mapped to its source row; after a sort,
// grid row 0 may be source row 5.
void frmOPDRates::grdRates_DblClick(int row)
{
    if (row < 0 || row >= m_rates->rowCount()) return;
    const db::Recordset &rs = m_rates->recordset();
    const int source = m_rates->sourceRow(row);
    // A column past the result's last gives an empty value, so a table with fewer columns shows
    // blanks.
    auto cell = [&](int column) { return column < rs.columnCount() ? rs.value(source, column) : db::Value(); };
    txtCode->setText(cell(0).text().trimmed());
    txtDescription->setText(cell(1).text());
    // The price as a number in its shortest form; an empty price shows 0.
    txtPrice->setText(cell(2).toCurrency().toPlainText());
    // Only the trimmed status "A" ticks Active.
    chkActive->setChecked(cell(3).text().trimmed() == QLatin1String("A"));
}

// Edit and Update are always in opposite states.
void frmOPDRates::setEditing(bool editing)
{
    fraEdit->setEnabled(editing);
    cmdUpdate->setEnabled(editing);
    cmdEdit->setEnabled(!editing);
    // Cancel stays enabled after an update or a cancel, as in the office's screen.
    if (editing) cmdCancel->setEnabled(true);
}

void frmOPDRates::cmdEdit_Click()
{
    const QModelIndex current = grdRates->currentIndex();
    if (!current.isValid()) return; // no procedure to edit
    grdRates_DblClick(current.row());
    // The version is looked up by the shown code among the versions loaded with the list.
    m_version = m_versions.versionOf(txtCode->text());
    setEditing(true);
    markClean();
    txtPrice->setFocus();
    txtPrice->selectAll();
}

void frmOPDRates::cmdUpdate_Click()
{
    // Enter in the price box also calls this method, so the test limits updates to editing.
    if (!cmdUpdate->isEnabled()) return;
    const QString typed = txtPrice->text().trimmed();
    if (typed.isEmpty()) {
        messages()->info(this, tr("Message"), tr("Enter the Amount"));
        txtPrice->setFocus();
        return;
    }
    // A text that does not parse, or a value below zero, is refused, and the box is selected for
    // retyping.
    const std::optional<core::Currency> price = core::Currency::parse(typed);
    if (!price || *price < core::Currency()) {
        messages()->info(this, tr("Message"), tr("Enter the Amount as a number of 0 or more, such as 1500.50."));
        txtPrice->setFocus();
        txtPrice->selectAll();
        return;
    }
    const QString code = txtCode->text().trimmed();
    // The update is sent before the screen leaves editing, so that a refused update leaves
    // the typed price in its box.
    db::Connection &c = m_ctx.session.connection();
    // Rows hit by the UPDATE; 0 means no row has this code any longer.
    long changed = 0;
    const bool saved = services::saveClaimed(
        c, m_version, m_ctx.session.gEmployeeCode, *messages(), this,
        [&] {
            // The price is sent in its plain text form and cast to Money by the server.
            changed = c.execute(QStringLiteral("UPDATE ZEB..tbZEBOPSRates ") + QStringLiteral("SET Price = CAST('") + price->toPlainText()
                                + QStringLiteral("' as Money) ") + QStringLiteral("WHERE Code = '") + db::escaped(code) + QLatin1Char('\''));
        },
        [this] {
            // This second action leaves editing and reloads the list; when saveClaimed returns
            // false, the method stops right after it.
            setEditing(false);
            markClean();
            LoadRates();
        });
    if (!saved) return;
    setEditing(false);
    markClean();
    if (changed == 0) {
        messages()->exclamation(this, tr("Message"), tr("The procedure %1 is no longer in the list; no price was saved.").arg(code));
    } else {
        messages()->info(this, tr("Message"), tr("Record Saved"));
    }
    grdRates->setFocus();
    // Reloads before reselecting; codes are compared ignoring case and the cell's surrounding
    // spaces.
    LoadRates();
    // The rate just changed stays the current row: Edit goes on with it, not with the first.
    for (int r = 0; r < m_rates->rowCount(); ++r)
        if (m_rates->text(r, 1).trimmed().compare(code, Qt::CaseInsensitive) == 0) {
            grdRates->setCurrentIndex(m_rates->index(r, 1));
            break;
        }
}

// Locks the form again but leaves the typed values in it; Cancel itself stays enabled, as
// setEditing does not disable it.
void frmOPDRates::cmdCancel_Click()
{
    setEditing(false);
    markClean();
}

} // namespace rates
