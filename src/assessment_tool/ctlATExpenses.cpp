/*
 * Builds the monthly expenditures panel as 23 numbered items, each a check box that enables an
 * amount box, plus a running total. Items are numbered in the order the constructor builds its
 * groups: light 0–3, fuel 4–7, water 8–12, other expenditures 13–22. Saving copies the amounts
 * into the public arrays in that same order and sends them, with the texts, to one stored
 * procedure. Loading runs the other way, from the arrays the tool fills into the boxes. The total
 * is recomputed from the boxes on edits, on Enter and before each save.
 */
#include "assessment_tool/ctlATExpenses.h"
#include "context/AppContext.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "db/CallText.h"
#include "ui/Guard.h"
#include "ui/KeyFilter.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace assessment_tool {

namespace {

// Item 13 + 9, the last other expenditure and the only item whose tick also enables the free-text
// box under its group.
constexpr int kOthersSpecify = 22; // "Others (Specify)" of the other expenditures

// Moves the focus on to the next control that takes it, as Tab would.
void moveFocusOn(QWidget *from)
{
    // Walks the focus chain from the control. If no other control is enabled, visible and takes
    // Tab focus, the walk comes back round and the focus stays where it was.
    QWidget *w = from->nextInFocusChain();
    while (w != from && !(w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))) w = w->nextInFocusChain();
    w->setFocus(Qt::TabFocusReason);
}

} // namespace

ctlATExpenses::ctlATExpenses(context::AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("ctlATExpenses1"));
    auto *grid = new QGridLayout(this);
    // The order of these calls fixes the item numbers, because group numbers items as it builds
    // them. Moving a group would renumber every later item and with it the arrays that are saved
    // and loaded. Only the light group does not pass the focus on when unticked.
    grid->addWidget(group(tr("Light Source"), {tr("Electric"), tr("Candle"), tr("Kerosene"), tr("Others")}, "chkATLight", "txtATLight", false), 0, 0);
    grid->addWidget(group(tr("Fuel Source"), {tr("Gas"), tr("Firewood"), tr("Charcoal"), tr("Others")}, "chkATFuel", "txtATFuel", true), 1, 0);
    grid->addWidget(group(tr("Water Source"), {tr("Artesian Well"), tr("Com Water System"), tr("Water District"), tr("Delivery"), tr("Others")},
                          "chkATWater", "txtATWater", true),
                    2, 0);
    QWidget *others = group(tr("Other Expenditures"),
                            {tr("House and Lot"), tr("Food and Water"), tr("Education"), tr("Clothing"), tr("Transportation"), tr("Communication"),
                             tr("House Help"), tr("Medical Expenses"), tr("Insurance Premium"), tr("Others (Specify)")},
                            "chkATOThersExpenses", "txtATOThersExpenses", true);
    txtATOThersSpecExpenses = new QPlainTextEdit;
    txtATOThersSpecExpenses->setObjectName(QStringLiteral("txtATOThersSpecExpenses"));
    txtATOThersSpecExpenses->setTabChangesFocus(true);
    txtATOThersSpecExpenses->setMaximumHeight(54);
    txtATOThersSpecExpenses->setEnabled(false);
    txtATOThersSpecExpenses->setAccessibleName(tr("Others (Specify)"));
    // group always gives its box a vertical layout, which this cast relies on; the free-text box
    // lands under the amount grid.
    static_cast<QVBoxLayout *>(others->layout())->addWidget(txtATOThersSpecExpenses);
    static_cast<QVBoxLayout *>(others->layout())->addStretch();
    // The other expenditures span the three rows of light, fuel and water in the second column.
    grid->addWidget(others, 0, 1, 3, 1);

    auto *insurance = new QGroupBox(tr("Health Insurance"));
    auto *il = new QVBoxLayout(insurance);
    txtATHealthInsurance = new QLineEdit;
    txtATHealthInsurance->setObjectName(QStringLiteral("txtATHealthInsurance"));
    txtATHealthInsurance->setMaxLength(200);
    txtATHealthInsurance->setAccessibleName(tr("Health Insurance"));
    il->addWidget(txtATHealthInsurance);
    grid->addWidget(insurance, 3, 0);

    auto *total = new QHBoxLayout;
    txtATTotalExpense = new QLineEdit;
    txtATTotalExpense->setObjectName(QStringLiteral("txtATTotalExpense"));
    txtATTotalExpense->setReadOnly(true);
    txtATTotalExpense->setAlignment(Qt::AlignRight);
    total->addWidget(ui::style::labelFor(tr("Total Monthly Expenditure"), txtATTotalExpense));
    total->addWidget(txtATTotalExpense);
    cmdATExpenses0 = new QPushButton(tr("Save"));
    cmdATExpenses0->setObjectName(QStringLiteral("cmdATExpenses0"));
    cmdATExpenses1 = new QPushButton(tr("Cancel"));
    cmdATExpenses1->setObjectName(QStringLiteral("cmdATExpenses1"));
    cmdATExpenses1->hide(); // the office's panel keeps it hidden, without an action
    cmdATExpenses2 = new QPushButton(tr("Clear All"));
    cmdATExpenses2->setObjectName(QStringLiteral("cmdATExpenses2"));
    total->addStretch();
    total->addWidget(cmdATExpenses0);
    total->addWidget(cmdATExpenses1);
    total->addWidget(cmdATExpenses2);
    grid->addLayout(total, 3, 1);
    grid->setRowStretch(4, 1);

    // Only Save and Clear All are connected; the click handler takes no action for index 1 either.
    ui::on(cmdATExpenses0, &QPushButton::clicked, this, m_ctx.ui.messages, [this] { cmdATExpenses_Click(0); });
    ui::on(cmdATExpenses2, &QPushButton::clicked, this, m_ctx.ui.messages, [this] { cmdATExpenses_Click(2); });
}

// Builds one titled group with a header row and one row per caption. Widget names use the
// caption's position within the group, while m_items is indexed by the running number. For
// example, Gas in the fuel group is chkATFuel0 but item 4.
QWidget *ctlATExpenses::group(const QString &title, const QStringList &captions, const char *chkName, const char *txtName, bool movesOn)
{
    auto *box = new QGroupBox(title);
    auto *outer = new QVBoxLayout(box);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(tr("Particulars")), 0, 0);
    g->addWidget(new QLabel(tr("Est. Cost/Month")), 0, 1);
    for (int i = 0; i < captions.size(); ++i) {
        // m_built grows across calls, so the captions of all groups together must number kAmounts
        // (23), the size of m_items.
        const int item = m_built++;
        Item &it = m_items[std::size_t(item)];
        it.movesOn = movesOn;
        it.chk = new QCheckBox(captions[i]);
        it.chk->setObjectName(QString::fromLatin1(chkName) + QString::number(i));
        it.txt = new QLineEdit;
        it.txt->setObjectName(QString::fromLatin1(txtName) + QString::number(i));
        it.txt->setEnabled(false);
        it.txt->setAlignment(Qt::AlignRight);
        it.txt->setMaxLength(20);
        it.txt->setAccessibleName(captions[i] + QLatin1Char(' ') + tr("Est. Cost/Month"));
        g->addWidget(it.chk, i + 1, 0);
        g->addWidget(it.txt, i + 1, 1);
        // clicked is emitted only by the user, not by setChecked, so code that ticks boxes itself
        // (loading, Clear All) also sets the amount box's enabled state.
        ui::on(it.chk, &QCheckBox::clicked, this, m_ctx.ui.messages, [this, item] { chk_Click(item); });
        // textEdited likewise fires only on typing, so text set while loading is not checked here.
        ui::on(it.txt, &QLineEdit::textEdited, this, m_ctx.ui.messages, [this, item] { txt_Change(item); });
        // editingFinished (Return or leaving the box) recomputes the total for every group, the
        // light group included.
        ui::on(it.txt, &QLineEdit::editingFinished, this, m_ctx.ui.messages, [this] { ComputeExpenseTotal(); });
        // Enter in an amount box, or on a check box, moves on to the next control.
        for (QWidget *w : {static_cast<QWidget *>(it.txt), static_cast<QWidget *>(it.chk)}) {
            // On Enter, the total is recomputed before the focus moves on, inside the guard so
            // that a failure is reported through the messages object. For any other key the filter
            // returns false.
            w->installEventFilter(new ui::KeyFilter(w, [this, w](int key) {
                if (!ui::isEnterKey(key)) return false;
                ui::guarded(this, m_ctx.ui.messages, [this, w] {
                    ComputeExpenseTotal();
                    moveFocusOn(w);
                });
                return true;
            }));
        }
    }
    outer->addLayout(g);
    return box;
}

// Lists the check boxes but not the amount boxes, then the insurance box, Save and Clear All.
QList<QWidget *> ctlATExpenses::dataControls() const
{
    QList<QWidget *> list;
    for (const Item &it : m_items) list << it.chk;
    list << txtATHealthInsurance << cmdATExpenses0 << cmdATExpenses2;
    return list;
}

// Ticking only enables the amount box. Unticking also clears it, recomputes the total and, for
// fuel, water and other expenditures, passes the focus on.
void ctlATExpenses::chk_Click(int item)
{
    Item &it = m_items[std::size_t(item)];
    const bool on = it.chk->isChecked();
    it.txt->setEnabled(on);
    if (item == kOthersSpecify) {
        txtATOThersSpecExpenses->setEnabled(on);
        if (!on) txtATOThersSpecExpenses->clear();
    }
    if (on) return;
    it.txt->clear();
    ComputeExpenseTotal();
    if (it.movesOn) moveFocusOn(it.chk);
}

void ctlATExpenses::txt_Change(int item)
{
    QLineEdit *box = m_items[std::size_t(item)].txt;
    const QString t = box->text().trimmed();
    // Text that is not a number is cleared whole: typing 12a leaves an empty box, not 12. Empty
    // text is allowed.
    if (t.isEmpty() || core::parseNumber(t)) return;
    box->clear();
    // Only fuel, water and other expenditures recompute here; the light group's total waits for
    // editing to finish or for Enter.
    if (m_items[std::size_t(item)].movesOn) ComputeExpenseTotal();
}

double ctlATExpenses::amount(int item) const
{
    // An empty or unparseable box counts as 0, so cleared items add nothing to the total or the
    // save.
    return core::parseNumber(m_items[std::size_t(item)].txt->text().trimmed()).value_or(0.0);
}

QString ctlATExpenses::plain(double value)
{
    return core::formatShortest(value);
}

void ctlATExpenses::ComputeExpenseTotal()
{
    // Sums all 23 boxes, ticked or not; for example, 150 and 75.5 give 225.5, which is formatted
    // and given the Php suffix.
    double sum = 0;
    for (int i = 0; i < kAmounts; ++i) sum += amount(i);
    txtATTotalExpense->setText(core::formatFixed2(sum) + QStringLiteral(" Php"));
}

void ctlATExpenses::cmdATExpenses_Click(int index)
{
    // Index 0 is Save and 2 is Clear All; any other index does nothing.
    switch (index) {
    case 0:
        // Recomputed first because SaveMonthlyExpenses stores the total box's text as it stands.
        ComputeExpenseTotal();
        if (saveUnit) {
            // With saveUnit set, the write runs inside the tool's unit, and a false return skips
            // the success message.
            if (!saveUnit([this] { SaveMonthlyExpenses(); })) break;
        } else {
            SaveMonthlyExpenses();
        }
        m_ctx.ui.messages->info(this, QString(), tr("Data successfully saved!"));
        break;
    // Clear All resets only the controls; the public values and the stored row are left unchanged.
    case 2:
        for (Item &it : m_items) {
            it.chk->setChecked(false);
            it.txt->clear();
            it.txt->setEnabled(false);
        }
        txtATOThersSpecExpenses->clear();
        txtATOThersSpecExpenses->setEnabled(false);
        txtATHealthInsurance->clear();
        txtATTotalExpense->clear();
        break;
    default: break;
    }
}

// The tool's save-all path: the same write as Save, without saveUnit and without a message.
void ctlATExpenses::AT_Main_Save()
{
    ComputeExpenseTotal();
    SaveMonthlyExpenses();
}

void ctlATExpenses::SaveMonthlyExpenses()
{
    auto value = [this](int i) { return amount(i); };
    // Item ranges as the constructor built them: 0–3 light, 4–7 fuel, 8–12 water, 13–22 other.
    for (int i = 0; i < 4; ++i) dblATLight[std::size_t(i)] = value(i);
    for (int i = 0; i < 4; ++i) dblATFuel[std::size_t(i)] = value(4 + i);
    for (int i = 0; i < 5; ++i) dblATWater[std::size_t(i)] = value(8 + i);
    for (int i = 0; i < 10; ++i) dblATOThersExpenses[std::size_t(i)] = value(13 + i);
    strATHealthInsurance = txtATHealthInsurance->text();
    strATOThersSpecExpenses = txtATOThersSpecExpenses->toPlainText();
    strATTotalExpense = txtATTotalExpense->text();

    // 27 arguments in this order: hospital number, 4 light, 4 fuel and 5 water amounts, the
    // insurance text, 10 other amounts, the specify text, then the total text.
    db::Call call(QStringLiteral("ZEB..sp_ZEB_SaveMonthlyExpenses"));
    call.arg(strATHospnum);
    for (double v : dblATLight) call.arg(plain(v));
    for (double v : dblATFuel) call.arg(plain(v));
    for (double v : dblATWater) call.arg(plain(v));
    call.arg(strATHealthInsurance);
    for (double v : dblATOThersExpenses) call.arg(plain(v));
    call.arg(strATOThersSpecExpenses);
    // The total goes as displayed, suffix included; loading strips the suffix and commas before
    // parsing it.
    call.arg(strATTotalExpense);
    m_ctx.session.connection().execute(call);
}

void ctlATExpenses::Set_AssesmentTool_Expenses()
{
    // The arrays are laid end to end in item order: 4 + 4 + 5 + 10 = 23 = kAmounts.
    std::array<double, kAmounts> values{};
    std::size_t k = 0;
    for (double v : dblATLight) values[k++] = v;
    for (double v : dblATFuel) values[k++] = v;
    for (double v : dblATWater) values[k++] = v;
    for (double v : dblATOThersExpenses) values[k++] = v;
    for (int i = 0; i < kAmounts; ++i) {
        Item &it = m_items[std::size_t(i)];
        // Every amount box gets text, zero amounts included.
        it.txt->setText(plain(values[std::size_t(i)]));
        // Ticked when the amount is not 0 as a whole number (rounded half to even): 0.4 stays
        // unticked. Any size of amount ticks.
        const bool ticked = std::nearbyint(values[std::size_t(i)]) != 0;
        it.chk->setChecked(ticked);
        it.txt->setEnabled(ticked);
    }
    txtATHealthInsurance->setText(strATHealthInsurance);
    txtATOThersSpecExpenses->setPlainText(strATOThersSpecExpenses);
    // The specify text is shown even when item 22 is unticked, but the box then stays disabled.
    txtATOThersSpecExpenses->setEnabled(m_items[kOthersSpecify].chk->isChecked());
    // The server keeps the total as an amount; it is shown as the panel shows a computed one.
    const QString stored = strATTotalExpense.trimmed();
    if (stored.isEmpty()) {
        txtATTotalExpense->clear();
    } else {
        // For example, a stored "1,234.5 Php" parses as 1234.5 and is reformatted. Text that still
        // fails to parse is shown as stored, with the suffix added again.
        const std::optional<double> v = core::parseNumber(QString(stored).remove(QStringLiteral(" Php")).remove(QLatin1Char(',')));
        txtATTotalExpense->setText((v ? core::formatFixed2(*v) : stored) + QStringLiteral(" Php"));
    }
}

} // namespace assessment_tool
