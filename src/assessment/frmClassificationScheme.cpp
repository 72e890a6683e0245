/*
 * Edits the rows of the means-classification table. A read-only grid lists them, a double-click
 * copies one into the entry boxes, and New, Edit, Save, Delete and Cancel switch the screen
 * between viewing and editing. Each of the five discount rates is shown twice: as a percentage
 * that is typed or stepped with arrows, and as the fraction sent to the database, with
 * m_percentages converting between them. m_type names the row Save and Delete act on; chooseRow or
 * New sets it and Cancel clears it. Writes go through saveClass with that type's version, and each
 * successful one ends with Cancel and a fresh load.
 */
#include "assessment/frmClassificationScheme.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "core/TextUtil.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "ui/Fit.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/ResultModel.h"
#include "ui/Style.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace assessment {

namespace {

// The result's columns as the grid shows them, after the office's blank first column.
const char *const kFields[] = {
    "Code",         "Classification", "PerCapitalIncome", "LevelPerDependents", "PF/RF",        "OPD",         "IPD", "IPDProcedures",
    "IPDMedicines", "IPDSupplies",    "IPDRoom",          "OPDProcedures",      "OPDMedicines", "OPDSupplies", "Type"};

// Model column indexes, starting at 1 because column 0 is the blank column load puts first. Each
// value lines up with the kFields entry one place earlier, so Code = 1 is kFields[0] and Type = 15
// is kFields[14]. Adding or moving a field in kFields moves these too.
enum Col {
    Code = 1,
    Classification,
    Income,
    Dependents,
    ProfFee,
    OPD,
    IPD,
    IProcedures,
    IMedicines,
    ISupplies,
    IRoom,
    OProcedures,
    OMedicines,
    OSupplies,
    Type
};

} // namespace

// Only types of the form A plus digits count, trimmed and in either case; others are skipped. For
// example, {"A1", " a10 ", "B7"} gives highest 10 and returns "A11", and an empty list returns
// "A1". A digit run too long for int reads as 0 through toInt.
QString frmClassificationScheme::nextType(const QStringList &typesInUse)
{
    int highest = 0;
    static const QRegularExpression numbered(QStringLiteral("^A(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &t : typesInUse) {
        const QRegularExpressionMatch m = numbered.match(t.trimmed());
        if (m.hasMatch()) highest = std::max(highest, m.captured(1).toInt());
    }
    return QStringLiteral("A%1").arg(highest + 1);
}

frmClassificationScheme::frmClassificationScheme(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), m_model(new ui::ResultModel(this))
{
    setObjectName(QStringLiteral("frmClassificationScheme"));
    setWindowTitle(ctx.hospital.gCompanyName.isEmpty() ? tr("Classification Scheme") : ctx.hospital.gCompanyName);

    GridClassification = new QTableView(this);
    GridClassification->setObjectName(QStringLiteral("GridClassification"));
    GridClassification->setAccessibleName(tr("Classification Scheme"));
    ui::setUpReadOnlyGrid(GridClassification, m_model);

    auto line = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    txtCode = line("txtCode");
    txtClassification = line("txtClassification");
    txtIncome = line("txtIncome");
    txtDependents = new QPlainTextEdit(this);
    txtDependents->setObjectName(QStringLiteral("txtDependents"));
    txtDependents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The levels box takes several lines. Tab leaves it instead of typing a tab, and plain Enter
    // is caught in eventFilter, so Shift+Enter is the way to break a line.
    txtDependents->setTabChangesFocus(true);
    txtProfFee = line("txtProfFee");

    auto *spec = new QGroupBox(tr("Specifications"), this);
    auto *sg = new QGridLayout(spec);
    sg->addWidget(ui::style::labelFor(tr("C&ode :"), txtCode), 0, 0);
    sg->addWidget(txtCode, 0, 1);
    sg->addWidget(ui::style::labelFor(tr("Cl&assification :"), txtClassification), 1, 0);
    sg->addWidget(txtClassification, 1, 1);
    sg->addWidget(ui::style::labelFor(tr("PerCapital &Income :"), txtIncome), 2, 0);
    sg->addWidget(txtIncome, 2, 1);
    sg->addWidget(ui::style::labelFor(tr("Income/ Level Dependen&ts :"), txtDependents), 3, 0, Qt::AlignTop);
    sg->addWidget(txtDependents, 3, 1);

    // The rates: a percentage box the user edits, with its arrows, and the rate it stands for.
    struct Spec {
        const char *percent, *rate, *label;
    };
    const Spec specs[] = {{"txtProcPercentO", "txtProceduresO", "&Procedures :"},
                          {"txtMedsPercentO", "txtMedicinesO", "Supplies/ &Medicines :"},
                          {"txtRoomPercentI", "txtRoomI", "&Room :"},
                          {"txtProcPercentI", "txtProceduresI", "Proced&ures :"},
                          {"txtMedsPercentI", "txtMedicinesI", "Supp&lies/ Medicines :"}};
    auto *discounts = new QGroupBox(tr("Discounts"), this);
    auto *dl = new QVBoxLayout(discounts);
    auto *outFrame = new QGroupBox(tr("Out-Patient "), discounts);
    auto *inFrame = new QGroupBox(tr("In-Patient "), discounts);
    auto *og = new QGridLayout(outFrame);
    auto *ig = new QGridLayout(inFrame);
    // Five passes, one per entry of specs. The index i is the position in m_rates that Save reads
    // by number (2 is the room, 3 and 4 are in-patient procedures and medicines), so the order of
    // specs fixes which rate goes where.
    for (int i = 0; i < 5; ++i) {
        Rate r{line(specs[i].percent), line(specs[i].rate)};
        // The percentage is capped at eight characters. The rate box beside it is read-only and
        // skipped by focus, so it is written only by code.
        r.percent->setMaxLength(8);
        r.rate->setReadOnly(true);
        r.rate->setFocusPolicy(Qt::NoFocus);
        r.rate->setAccessibleName(tr("Rate of %1").arg(tr(specs[i].label).remove(QLatin1Char('&'))));
        auto *up = new QToolButton(this);
        up->setObjectName(QStringLiteral("UpDown1Up%1").arg(i));
        up->setArrowType(Qt::UpArrow);
        up->setAccessibleName(tr("One point more"));
        up->setFocusPolicy(Qt::NoFocus);
        auto *down = new QToolButton(this);
        down->setObjectName(QStringLiteral("UpDown1Down%1").arg(i));
        down->setArrowType(Qt::DownArrow);
        down->setAccessibleName(tr("One point less"));
        down->setFocusPolicy(Qt::NoFocus);
        // The first two rates go to the out-patient frame and the rest to the in-patient one, with
        // rows renumbered from zero: i = 3 lands in row 1 of the in-patient grid.
        QGridLayout *g = i < 2 ? og : ig;
        const int row = i < 2 ? i : i - 2;
        g->addWidget(ui::style::labelFor(tr(specs[i].label), r.percent), row, 0);
        g->addWidget(r.percent, row, 1);
        g->addWidget(up, row, 2);
        g->addWidget(down, row, 3);
        g->addWidget(r.rate, row, 4);
        m_rates.push_back(r);
        // Each arrow button and each Enter act on the rate of their own index, which the lambda
        // captures by value.
        on(up, &QToolButton::clicked, [this, i] { step(i, QStringLiteral("Up")); });
        on(down, &QToolButton::clicked, [this, i] { step(i, QStringLiteral("Down")); });
        on(r.percent, &QLineEdit::returnPressed, [this, i] { percentEntered(i); });
        r.percent->installEventFilter(this); // the arrow keys step too
    }
    dl->addWidget(outFrame);
    dl->addWidget(inFrame);
    auto *fee = new QHBoxLayout;
    fee->addWidget(ui::style::labelFor(tr("Pro&fessional/Reader's Fee :"), txtProfFee));
    fee->addWidget(txtProfFee, 1);
    dl->addLayout(fee);

    auto flat = [this](const char *text, const char *name) {
        QPushButton *b = ui::style::namedButton(tr(text), name, this);
        b->setFlat(true);
        return b;
    };
    fltNew = flat("&New", "fltNew");
    fltEdit = flat("&Edit", "fltEdit");
    fltSave = flat("Sa&ve", "fltSave"); // Alt+S is Close's
    fltDelete = flat("&Delete", "fltDelete");
    fltCancel = flat("&Cancel", "fltCancel");
    fltClose = flat("Clo&se", "fltClose");
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (QPushButton *b : {fltNew, fltEdit, fltSave, fltDelete, fltCancel, fltClose}) buttonRow->addWidget(b);

    auto *entries = new QHBoxLayout;
    entries->addWidget(spec, 1);
    entries->addWidget(discounts, 1);
    auto *hint = new QLabel(tr("To Edit, Double-Click on the classification you wanted to edit in the grid. Then click on Edit."), this);
    hint->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Guideliness on the Socio-Economic Classification of Patients"), this));
    layout->addWidget(ui::style::heading(tr("Classification Scheme"), this));
    layout->addWidget(GridClassification, 1);
    layout->addWidget(hint);
    layout->addLayout(entries);
    layout->addLayout(buttonRow);
    resizeWithin(QSize(1100, 720));

    // Entries start disabled. New and Edit turn them on, while a double-click only fills them for
    // viewing.
    enableEntries(false);
    // A double-click on the grid passes its row; chooseRow ignores rows outside the model.
    on(GridClassification, &QTableView::doubleClicked, [this](const QModelIndex &i) { chooseRow(i.row()); });
    on(fltNew, &QPushButton::clicked, &frmClassificationScheme::fltNew_Click);
    on(fltEdit, &QPushButton::clicked, &frmClassificationScheme::fltEdit_Click);
    on(fltSave, &QPushButton::clicked, &frmClassificationScheme::fltSave_Click);
    on(fltDelete, &QPushButton::clicked, &frmClassificationScheme::fltDelete_Click);
    on(fltCancel, &QPushButton::clicked, &frmClassificationScheme::fltCancel_Click);
    connect(fltClose, &QPushButton::clicked, this, &QDialog::reject);
    // Typing a code: upper case, and a new row can no longer be started.
    connect(txtCode, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Upper-casing with setText would move the cursor to the end, so its place is kept.
        // setText does not emit textEdited, so this handler does not run again.
        const int pos = txtCode->cursorPosition();
        txtCode->setText(t.toUpper());
        txtCode->setCursorPosition(pos);
        fltNew->setEnabled(false);
    });
    // Enter moves on through the specifications to the first percentage.
    connect(txtCode, &QLineEdit::returnPressed, txtClassification, [this] { txtClassification->setFocus(); });
    connect(txtClassification, &QLineEdit::returnPressed, txtIncome, [this] { txtIncome->setFocus(); });
    connect(txtIncome, &QLineEdit::returnPressed, txtDependents, [this] { txtDependents->setFocus(); });
    txtDependents->installEventFilter(this);
    connect(txtProfFee, &QLineEdit::returnPressed, this, [this] {
        fltSave->setEnabled(true);
        fltSave->setFocus();
    });
    watchForChanges();
}

void frmClassificationScheme::load()
{
    db::Connection &c = m_ctx.session.connection();
    const QString table = QStringLiteral("ZEB..tbZEBClassification");
    ui::fitToColumn(txtCode, c, table, QStringLiteral("Code"));
    ui::fitToColumn(txtClassification, c, table, QStringLiteral("Classification"));
    ui::fitToColumn(txtIncome, c, table, QStringLiteral("PerCapitalIncome"));
    ui::fitToColumn(txtProfFee, c, table, QStringLiteral("PFRF"));
    // The grid's layout holds before any row is bound: the office's blank first column, the
    // scheme's columns, the rates and the type hidden.
    std::vector<ui::ResultModel::Column> columns = {{QStringLiteral(" "), QString()}};
    // Each field's header and source name are the same text. The blank column comes first so that
    // Col's numbers line up.
    for (const char *f : kFields) columns.push_back({QString::fromLatin1(f), QString::fromLatin1(f)});
    // The classes' versions first: a save by a colleague after them is caught.
    m_versions.load(c, QLatin1String(services::RecordVersion::SchemeClass));
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_LoadClassification"));
    // An empty result is bound as an empty recordset with the columns listed, so the grid's
    // columns do not depend on rows being returned.
    m_model->setRecordset(rs.recordCount() > 0 ? std::move(rs) : db::Recordset(), columns);
    // Sixteen widths, one per entry of columns with the blank first. The seven rate columns and
    // the type take the eight zeros. A field added to kFields needs its width here as well.
    ui::setColumnWidths(GridClassification, {{80, 850, 1600, 1600, 5300, 1100, 3500, 4500, 0, 0, 0, 0, 0, 0, 0, 0}, false});
    // A fresh load leaves nothing unsaved, so the screen starts clean.
    markClean();
}

void frmClassificationScheme::enableEntries(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtCode, txtClassification, txtIncome, txtDependents, txtProfFee}) w->setEnabled(on);
    for (const Rate &r : m_rates) {
        r.percent->setEnabled(on);
        r.rate->setEnabled(on);
    }
    // findChildren reaches every tool button on the screen, which here are the ten arrows, two per
    // rate.
    for (QToolButton *b : findChildren<QToolButton *>()) b->setEnabled(on);
}

void frmClassificationScheme::clearEntries()
{
    for (QLineEdit *e : {txtCode, txtClassification, txtIncome, txtProfFee}) e->clear();
    txtDependents->clear();
    for (const Rate &r : m_rates) {
        r.percent->clear();
        r.rate->clear();
    }
}

// A deleteOn of 1 enables Delete, 0 disables it, and any negative value leaves it as it is. Cancel
// and Close are enabled on every call.
void frmClassificationScheme::buttons(bool newOn, bool editOn, bool saveOn, int deleteOn)
{
    fltNew->setEnabled(newOn);
    fltEdit->setEnabled(editOn);
    fltSave->setEnabled(saveOn);
    if (deleteOn >= 0) fltDelete->setEnabled(deleteOn == 1);
    fltCancel->setEnabled(true);
    fltClose->setEnabled(true);
}

void frmClassificationScheme::chooseRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return;
    // The chosen class is shown in disabled boxes; Edit enables them.
    enableEntries(false);
    auto cell = [&](int c) { return m_model->text(row, c); };
    txtCode->setText(cell(Code));
    txtClassification->setText(cell(Classification));
    txtIncome->setText(cell(Income));
    txtDependents->setPlainText(cell(Dependents));
    txtProfFee->setText(cell(ProfFee));
    const int rateCols[] = {OProcedures, OMedicines, IRoom, IProcedures, IMedicines};
    for (int i = 0; i < 5; ++i) {
        m_rates[std::size_t(i)].rate->setText(cell(rateCols[i]));
        // The percentage is rebuilt from the stored fraction: a rate of 0.25 shows as "25%". This
        // is exactly the form follows() in fltSave_Click expects, so a row chosen and saved
        // unchanged skips percentEntered.
        m_rates[std::size_t(i)].percent->setText(core::formatShortest(core::ToDouble(cell(rateCols[i])) * 100) + QLatin1Char('%'));
    }
    // The type comes from the hidden last column and picks the version that saveClass later checks
    // for this class.
    m_type = cell(Type);
    m_version = m_versions.versionOf(m_type);
    buttons(true, true, false, 1); // the class chosen can be deleted
    markClean();
}

void frmClassificationScheme::fltEdit_Click()
{
    enableEntries(true);
    // Edit leaves m_type as it was, so Save writes over the class chosen or started; New and
    // Delete are off while editing.
    buttons(false, true, true, 0);
    txtCode->setFocus();
}

void frmClassificationScheme::fltNew_Click()
{
    enableEntries(true);
    // The office took "A" and the last character of the top row's code plus one, which could
    // name a class already in use and overwrite it; the new type is one no row has.
    QStringList types;
    // Types are read from the whole table rather than from the grid, so the new type differs from
    // every stored row.
    for (db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("SELECT Type FROM ZEB..tbZEBClassification")); !rs.eof(); rs.moveNext())
        types << rs.field("Type").text();
    m_type = nextType(types);
    m_version = m_versions.versionOf(m_type);
    clearEntries();
    // New stays enabled until a code is typed. Edit and Delete are off for a class not yet stored.
    buttons(true, false, true, 0);
    txtCode->setFocus();
}

void frmClassificationScheme::percentEntered(int index)
{
    const Rate &r = m_rates[std::size_t(index)];
    double number = 0;
    // A non-empty box that cannot be read as a percentage is cleared. It then counts as empty
    // below, which also clears the rate and returns, so the user sees both messages.
    if (!r.percent->text().trimmed().isEmpty() && !core::clsPercentages::readPercent(r.percent->text(), &number)) {
        m_ctx.ui.messages->show(this, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, QString(), tr("Please enter numeric values only."));
        r.percent->clear();
        r.percent->setFocus();
    } else if (!r.percent->text().trimmed().isEmpty() && (number < 0 || number > 100)) {
        // A discount below nothing or above the whole charge is no discount the office gives.
        m_ctx.ui.messages->exclamation(this, QString(), tr("Please enter a percentage from 0 to 100."));
        // An out-of-range number stays selected for retyping, and the rate keeps its previous
        // value.
        r.percent->selectAll();
        r.percent->setFocus();
        return;
    }
    if (r.percent->text().trimmed().isEmpty()) {
        m_ctx.ui.messages->exclamation(this, QString(), tr("Invalid Entry"));
        r.rate->clear();
        return;
    }
    // Mode "None" rewrites the percentage without stepping it. The rate is taken from decPercent
    // right after, so that read must stay after ShowPercent.
    r.percent->setText(m_percentages.ShowPercent(QStringLiteral("None"), r.percent->text()));
    r.rate->setText(core::formatShortest(m_percentages.decPercent));
    // Focus moves through the rates in m_rates order; after the last one, in-patient medicines at
    // index 4, it goes to the fee box.
    if (index + 1 < int(m_rates.size())) m_rates[std::size_t(index + 1)].percent->setFocus();
    else txtProfFee->setFocus();
}

void frmClassificationScheme::step(int index, const QString &mode)
{
    const Rate &r = m_rates[std::size_t(index)];
    // Steps the percentage in the given direction through ShowPercent and refreshes the rate from
    // decPercent, in the same pairing percentEntered uses.
    r.percent->setText(m_percentages.ShowPercent(mode, r.percent->text()));
    r.rate->setText(core::formatShortest(m_percentages.decPercent));
    // The change came from code rather than typing, so the screen is marked changed here.
    markDirty();
}

void frmClassificationScheme::fltSave_Click()
{
    // A percentage overtyped without Enter is taken as typed: the rate saved is the one the
    // remark names.
    for (int i = 0; i < int(m_rates.size()); ++i) {
        const Rate &r = m_rates[std::size_t(i)];
        // A box follows its rate when both are empty, or when the percentage reads exactly as
        // chooseRow would write it. A rate of "0.3" matches "30%" only, so a box holding "30" goes
        // through percentEntered first.
        auto follows = [&r] {
            if (r.percent->text().trimmed().isEmpty()) return r.rate->text().trimmed().isEmpty();
            return r.percent->text() == core::formatShortest(core::ToDouble(r.rate->text()) * 100) + QLatin1Char('%');
        };
        if (follows()) continue;
        if (r.percent->text().trimmed().isEmpty()) {
            r.rate->clear(); // an emptied box is no rate, as the remark says
            continue;
        }
        percentEntered(i);
        if (!follows()) return; // refused, and said so: the box has the focus
    }
    // The room part reads "Free Room" only when its box shows exactly "0%". Any other text, such
    // as "50%", gives "50% on Room".
    const QString roomPart = m_rates[2].percent->text() == QLatin1String("0%") ? tr("Free Room") : m_rates[2].percent->text() + tr(" on Room");
    // With in-patient boxes at 20%, 10% and 0%, ipd reads "20% on Procedures; 10% on
    // Meds/Supplies; Free Room". opd is built the same way without a room part.
    const QString ipd = m_rates[3].percent->text() + tr(" on Procedures; ") + m_rates[4].percent->text() + tr(" on Meds/Supplies; ") + roomPart;
    const QString opd = m_rates[0].percent->text() + tr(" on Procedures; ") + m_rates[1].percent->text() + tr(" on Meds/Supplies");
    // In-patient rates go under the plain names and out-patient ones under the names ending in 2.
    // A single medicines box feeds both Medicines and Supplies on its side.
    const db::Call update = db::Call(QStringLiteral("ZEB..sp_ZEB_UpdateClassificationScheme"))
                                .args({{"Type", m_type},
                                       {"Code", txtCode->text()},
                                       {"Procedures", m_rates[3].rate->text()},
                                       {"Medicines", m_rates[4].rate->text()},
                                       {"Supplies", m_rates[4].rate->text()},
                                       {"Room", m_rates[2].rate->text()},
                                       {"Procedures2", m_rates[0].rate->text()},
                                       {"Medicines2", m_rates[1].rate->text()},
                                       {"Supplies2", m_rates[1].rate->text()},
                                       {"Classification", txtClassification->text()},
                                       {"PerCapitalIncome", txtIncome->text()},
                                       {"LevelPerDependents", txtDependents->toPlainText()},
                                       {"PFRF", txtProfFee->text()},
                                       {"IPD", ipd},
                                       {"OPD", opd},
                                       {"ModifiedBy", m_ctx.session.gEmployeeCode}});
    db::Connection &c = m_ctx.session.connection();
    // Nothing below runs unless saveClass reports the class saved.
    if (!saveClass([&] { c.execute(update); })) return;
    markClean();
    m_ctx.ui.messages->info(this, tr("Message"), tr("Classification Scheme Updated."));
    // Cancel clears the boxes and m_type, and load rereads the versions and rows, so the next save
    // starts from what is stored.
    fltCancel_Click();
    load();
    buttons(true, true, false, 0); // nothing is chosen after the save
}

bool frmClassificationScheme::saveClass(const std::function<void()> &send)
{
    // A class a colleague saved since the list was read is not saved over; the list is read
    // afresh when the user asks.
    return services::saveClaimed(m_ctx.session.connection(), m_version, m_ctx.session.gEmployeeCode, *m_ctx.ui.messages, this, send, [this] {
        fltCancel_Click();
        load();
    });
}

void frmClassificationScheme::fltDelete_Click()
{
    // Only the class chosen in the grid, after a question; a class patients hold stays.
    if (m_type.trimmed().isEmpty() || txtCode->text().trimmed().isEmpty()) return;
    db::Connection &c = m_ctx.session.connection();
    const QString code = txtCode->text().trimmed();
    // Holders are counted by the code in the box, which is quoted into the query, while the delete
    // below goes by type.
    const int holders =
        c.open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE ZEBClassification = ") + db::quoted(code)).field(0).toInt();
    if (holders > 0) {
        m_ctx.ui.messages->exclamation(
            this, tr("Message"),
            tr("Classification %1 is held by %2; it cannot be deleted.").arg(code, holders == 1 ? tr("1 patient") : tr("%1 patients").arg(holders)));
        return;
    }
    if (!m_ctx.ui.messages->askYesDefaultNo(this, ui::Messages::Icon::Question, tr("Message"),
                                            tr("Delete classification %1 (%2)?").arg(code, txtClassification->text().trimmed())))
        return;
    if (!saveClass([&] { c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_DeleteClassification")).arg(m_type.trimmed())); })) return;
    m_ctx.ui.messages->info(this, tr("Message"), tr("Classification code deleted."));
    fltCancel_Click();
    load();
}

void frmClassificationScheme::fltCancel_Click()
{
    enableEntries(false);
    clearEntries();
    // Nothing is chosen any more: Delete waits for a class chosen in the grid again.
    m_type.clear();
    buttons(true, true, false, 0);
    markClean();
}

bool frmClassificationScheme::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both Return and the keypad's Enter move on from the levels box.
        if (watched == txtDependents && (key == Qt::Key_Return || key == Qt::Key_Enter)
            && !(static_cast<QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier)) {
            // Enter moves on; Shift+Enter starts a new line of the levels.
            m_rates[0].percent->setFocus();
            return true;
        }
        for (int i = 0; i < int(m_rates.size()); ++i) {
            // Up and Down in a percentage box step it and are consumed, so the line edit never
            // sees them.
            if (watched != m_rates[std::size_t(i)].percent || (key != Qt::Key_Up && key != Qt::Key_Down)) continue;
            guard([&] { step(i, key == Qt::Key_Up ? QStringLiteral("Up") : QStringLiteral("Down")); });
            return true;
        }
    }
    // Every other event, and keys in any other watched object, go on to Screen's filter.
    return ui::Screen::eventFilter(watched, event);
}

} // namespace assessment
