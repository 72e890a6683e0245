/*
 * Lets a user pick a revenue centre, browse its items with five room-class rates, and change one
 * item's QFS discount type and percentage. txtDeptCode_Enter fills the department grid with
 * matching centres. A double-click or Enter there sets the centre code and calls LoadItems, which
 * fills the exam grid. Moving onto a row, or searching, calls ShowItem, which reads that item's
 * detail into the right-hand frame. Edit loads the record version, re-shows the item and switches
 * to editing; Save sends the type and the rate as a fraction through saveClaimed and reloads the
 * list. m_editing is shared by setEditing, LoadItems, SelectRow and the grid's row handler: while
 * it is true, a selection move never re-shows an item.
 */
#include "rates/frmBuildFile.h"
#include "core/Currency.h"
#include "db/CallText.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "reports/ReportRunner.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/ResultModel.h"
#include "ui/Style.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace rates {

namespace {

// Makes a line edit with no parent, named so it can be found by object name; the layout it is
// later added to gives it its owner.
QLineEdit *namedBox(const char *name)
{
    auto *b = new QLineEdit;
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A text-only, auto-raised tool button that still takes focus, so focus moves driven by Enter (for
// example from the QFS rate to Save) can land on it.
QToolButton *flatButton(const QString &text, const char *name)
{
    auto *b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// The centres with a price list of their own; every other centre's items are "other revenue".
struct Centre {
    // Two-letter centre code, compared with the trimmed, upper-cased centre text.
    const char *code;
    // Detail column holding the item code; the description search also returns this column.
    const char *idColumn;
    // Column holding the item's description, read by ShowItem and matched with Like by Search.
    const char *nameColumn;
    // Table that the description search reads for this centre.
    const char *table;
};
// Eight centres; any code not listed here falls back to the other-revenue columns in columnsOf.
constexpr Centre kCentres[] = {
    {"XR", "XrayExamID", "XrayExam", "BUILD_FILE..tbCoXrayExam"}, {"US", "UltraExamID", "UltraExam", "BUILD_FILE..tbCoUltraExam"},
    {"CT", "CTExamID", "CTExam", "BUILD_FILE..tbCoCTExam"},       {"LB", "LabExamID", "LabExam", "BUILD_FILE..tbCoLabExam"},
    {"HS", "HSExamID", "HSExam", "BUILD_FILE..tbCoHSExam"},       {"NU", "NucExamID", "NucExam", "BUILD_FILE..tbCoNucExam"},
    {"PT", "PTExamID", "PTExam", "BUILD_FILE..tbCoPTExam"},       {"PA", "RTSExamID", "RTSExam", "BUILD_FILE..tbCoRTSExam"},
};

// Radio captions in option order 0 to 3; an option's index is the QFS type that btnSave_Click
// saves and that optionOfType maps back from stored text.
const QStringList kTypes = {QStringLiteral("No Discount"), QStringLiteral("Use Classification"), QStringLiteral("Fixed 20% Discount"),
                            QStringLiteral("Specified Discount ")};
// Captions for the five rate boxes, A to E in order, matching RateA to RateE read in ShowItem.
const QStringList kRoomClasses = {QStringLiteral("(A) OPD "), QStringLiteral("(B) Ward"), QStringLiteral("(C) Private "),
                                  QStringLiteral("(D) Suite "), QStringLiteral("(E) Suite ")};

} // namespace

// Trims and upper-cases first, so " xr" selects the XR row; an empty or unknown code gets the
// OtherRevenue columns, which Search recognises by the table name's ending.
frmBuildFile::CentreColumns frmBuildFile::columnsOf(const QString &centre)
{
    const QString c = centre.trimmed().toUpper();
    for (const Centre &k : kCentres)
        if (c == QLatin1String(k.code)) return {QString::fromLatin1(k.idColumn), QString::fromLatin1(k.nameColumn), QString::fromLatin1(k.table)};
    return {QStringLiteral("OtherRevenueID"), QStringLiteral("OtherRevenue"), QStringLiteral("BUILD_FILE..tbCoOtherRevenue")};
}

// Compares the trimmed text exactly, so " 3 " gives 3, while "1", "" or "4" all give option 1.
int frmBuildFile::optionOfType(const QString &type)
{
    const QString t = type.trimmed();
    if (t == QLatin1String("0")) return 0;
    if (t == QLatin1String("2")) return 2;
    if (t == QLatin1String("3")) return 3;
    return 1;
}

// The scalar widgets are made in the initialiser list and the two arrays in the body; buildScreen
// and connectEvents then use every element, so the arrays must be filled before they run.
frmBuildFile::frmBuildFile(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), txtDeptCode(namedBox("txtDeptCode")), txtDepartment(namedBox("txtDepartment")),
      fmeDepartment(new QGroupBox), grdDepartment(new QTableView), m_departments(new ui::ResultModel(this)), cmbSearch(new QComboBox),
      txtSearch(namedBox("txtSearch")), grdExams(new QTableView), m_exams(new ui::ResultModel(this)), btnEdit(flatButton(tr("F7=Edit"), "btnEdit")),
      btnRefresh(flatButton(tr("F5=Refresh"), "btnRefresh")), btnPrint(flatButton(tr("F9=Print"), "btnPrint")),
      btnNew(flatButton(tr("F8=New"), "btnNew")), fraItem(new QGroupBox(tr("Exam Information"))), txtCode(namedBox("txtCode")),
      txtDecription(namedBox("txtDecription")), txtQFSRate(namedBox("txtQFSRate")), btnSave(flatButton(tr("&Save"), "btnSave")),
      btnCancel(flatButton(tr("&Cancel"), "btnCancel")), btnExit(flatButton(tr("E&xit"), "btnExit")), lblStatus(new QLabel)
{
    // Rate boxes are named txtRateA to txtRateE: i = 0 gives 'A', i = 4 gives 'E'.
    for (int i = 0; i < 5; ++i) txtRate[std::size_t(i)] = namedBox(QStringLiteral("txtRate%1").arg(QChar(u'A' + i)).toLatin1().constData());
    for (int i = 0; i < 4; ++i) {
        // Radio i takes caption kTypes[i], keeping the button index equal to the stored type.
        optQFSType[std::size_t(i)] = new QRadioButton(kTypes[i]);
        optQFSType[std::size_t(i)]->setObjectName(QStringLiteral("optQFSType%1").arg(i));
    }
    buildScreen();
    connectEvents();
    watchForChanges();
}

void frmBuildFile::buildScreen()
{
    setObjectName(QStringLiteral("frmBuildFile"));
    setWindowTitle(tr("QFS"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The centre: its code or the start of its name, and the centres found.
    txtDepartment->setReadOnly(true);
    txtDepartment->setAccessibleName(tr("Department"));
    auto *centreRow = new QHBoxLayout;
    centreRow->addWidget(ui::style::labelFor(tr("Search &Department :"), txtDeptCode));
    centreRow->addWidget(txtDeptCode);
    centreRow->addWidget(txtDepartment, 1);
    fmeDepartment->setObjectName(QStringLiteral("fmeDepartment"));
    grdDepartment->setObjectName(QStringLiteral("grdDepartment"));
    ui::setUpReadOnlyGrid(grdDepartment, m_departments);
    grdDepartment->setAccessibleName(tr("Departments found"));
    grdDepartment->setToolTip(tr("Double-click a department, or press Enter on it, to list its exams."));
    (new QVBoxLayout(fmeDepartment))->addWidget(grdDepartment);
    fmeDepartment->setMaximumHeight(180);
    // Stays hidden until txtDeptCode_Enter finds at least one centre, and is hidden again once a
    // centre is picked.
    fmeDepartment->hide();

    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    // Index 0 searches by description and index 1 by code; Search tests the index, so this order
    // must stay.
    cmbSearch->addItems({tr("Decription"), tr("Code")});
    txtSearch->setAccessibleName(tr("Search text"));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(ui::style::labelFor(tr("Search &by :"), cmbSearch));
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);

    grdExams->setObjectName(QStringLiteral("grdExams"));
    ui::setUpReadOnlyGrid(grdExams, m_exams);
    grdExams->setAccessibleName(tr("List of Exams"));
    auto *exams = new QGroupBox(tr("List of Exams"));
    (new QVBoxLayout(exams))->addWidget(grdExams);

    auto *browse = new QHBoxLayout;
    for (QToolButton *b : {btnEdit, btnRefresh, btnPrint, btnNew}) browse->addWidget(b);
    browse->addStretch(1);
    // New has no screen behind it: it stays visibly disabled.
    btnNew->setEnabled(false);
    btnNew->setToolTip(tr("Adding an exam is done in the hospital's price list, not here."));

    // The item: code, description, its five rates, and its QFS discount.
    fraItem->setObjectName(QStringLiteral("fraItem"));
    auto *item = new QGridLayout(fraItem);
    item->addWidget(ui::style::labelFor(tr("C&ode :"), txtCode), 0, 0);
    item->addWidget(txtCode, 0, 1);
    item->addWidget(ui::style::labelFor(tr("Desc&iption :"), txtDecription), 1, 0);
    item->addWidget(txtDecription, 1, 1);
    txtCode->setReadOnly(true);
    txtDecription->setReadOnly(true);
    auto *ratesBox = new QGroupBox(tr("Rates"));
    auto *rl = new QGridLayout(ratesBox);
    for (int i = 0; i < 5; ++i) {
        QLineEdit *r = txtRate[std::size_t(i)];
        r->setReadOnly(true);
        r->setAlignment(Qt::AlignRight);
        rl->addWidget(ui::style::labelFor(kRoomClasses[i], r), i, 0);
        rl->addWidget(r, i, 1);
    }
    auto *qfs = new QGroupBox(tr("QFS Discount Properties"));
    auto *ql = new QGridLayout(qfs);
    // The group's ids are the option indexes 0 to 3, and the group keeps the four choices
    // exclusive.
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        group->addButton(optQFSType[std::size_t(i)], i);
        ql->addWidget(optQFSType[std::size_t(i)], i, 0, 1, 3, Qt::AlignLeft); // its click area is its own width
    }
    // At most two digits and only digits, so a typed percentage runs from 0 to 99; btnSave_Click
    // reads an empty box as 0.
    txtQFSRate->setMaxLength(2);
    txtQFSRate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), txtQFSRate));
    txtQFSRate->setAlignment(Qt::AlignRight);
    txtQFSRate->setFixedWidth(50);
    ql->addWidget(ui::style::labelFor(tr("&Rate :"), txtQFSRate), 4, 0);
    ql->addWidget(txtQFSRate, 4, 1);
    ql->addWidget(new QLabel(tr("percent")), 4, 2);
    item->addWidget(ratesBox, 2, 0, 1, 2);
    item->addWidget(qfs, 3, 0, 1, 2);
    auto *edit = new QHBoxLayout;
    edit->addStretch(1);
    edit->addWidget(btnSave);
    edit->addWidget(btnCancel);
    item->addLayout(edit, 4, 0, 1, 2);

    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(btnExit);

    auto *left = new QVBoxLayout;
    left->addLayout(centreRow);
    left->addWidget(fmeDepartment);
    left->addLayout(searchRow);
    left->addWidget(exams, 1);
    left->addLayout(browse);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addWidget(fraItem, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Edit QFS Discounts (per item)"), this));
    layout->addLayout(body, 1);
    layout->addLayout(bottom);
    resizeWithin(QSize(1100, 680));
}

void frmBuildFile::connectEvents()
{
    // Enter in the centre box runs the centre lookup.
    on(txtDeptCode, &QLineEdit::returnPressed, &frmBuildFile::txtDeptCode_Enter);
    on(grdDepartment, &QTableView::doubleClicked, [this](const QModelIndex &i) { grdDepartment_DblClick(i.row()); });
    // Adds shortcuts scoped to one widget for both Return and keypad Enter, so the key acts only
    // while that widget has focus.
    auto enterOn = [this](QWidget *w, std::function<void()> act) {
        for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
            on(new QShortcut(key, w, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated, act);
    };
    // Enter on the department grid picks its current row, the same as a double-click.
    enterOn(grdDepartment, [this] { grdDepartment_DblClick(grdDepartment->currentIndex().row()); });
    // A click on a row, or moving onto it with the keys, shows the item.
    on(grdExams, &QTableView::clicked, [this](const QModelIndex &i) {
        // Model column 2 holds the exam code, because column 0 is the leading blank column added
        // in LoadItems.
        const QString code = m_exams->text(i.row(), 2);
        if (code.trimmed() != txtCode->text().trimmed()) ShowItem(code); // not twice for the row just made current
    });
    // Also fires for keyboard moves; m_editing silences it while editing and while LoadItems or
    // SelectRow move the selection themselves.
    connect(grdExams->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid() && !m_editing) guard([&] { ShowItem(m_exams->text(current.row(), 2)); });
    });
    on(grdExams->horizontalHeader(), &QHeaderView::sectionClicked, [this](int c) { m_exams->toggleSort(c); });
    // What is typed to search is upper case, and a quote becomes a back quote.
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString &text) {
        // For the typed text "o'neil" the box becomes "O`NEIL". The length does not change, so the
        // cursor position saved before setText, which would move the cursor to the end, is put
        // back.
        const QString filtered = text.toUpper().replace(QLatin1Char('\''), QLatin1Char('`'));
        if (filtered != text) {
            const int at = txtSearch->cursorPosition();
            txtSearch->setText(filtered);
            txtSearch->setCursorPosition(at);
        }
    });
    // Enter in the search box runs Search with the chosen mode.
    on(txtSearch, &QLineEdit::returnPressed, &frmBuildFile::Search);
    // Each radio passes its own index, so only choosing option 3 unlocks the rate.
    for (int i = 0; i < 4; ++i) on(optQFSType[std::size_t(i)], &QRadioButton::clicked, [this, i] { optQFSType_Click(i); });
    on(btnEdit, &QToolButton::clicked, &frmBuildFile::btnEdit_Click);
    on(btnRefresh, &QToolButton::clicked, &frmBuildFile::btnRefresh_Click);
    on(btnPrint, &QToolButton::clicked, &frmBuildFile::btnPrint_Click);
    on(btnSave, &QToolButton::clicked, &frmBuildFile::btnSave_Click);
    on(btnCancel, &QToolButton::clicked, &frmBuildFile::btnCancel_Click);
    // Exit rejects the dialog, which ends the caller's showModal.
    connect(btnExit, &QToolButton::clicked, this, &QDialog::reject);
    // The function keys of the buttons, for the whole screen; a disabled button ignores its key.
    const std::pair<Qt::Key, QToolButton *> keys[] = {{Qt::Key_F7, btnEdit}, {Qt::Key_F5, btnRefresh}, {Qt::Key_F9, btnPrint}, {Qt::Key_F8, btnNew}};
    for (const auto &[key, button] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible()) button->click();
        });
    }
    // Enter moves on: from one rate to the next, and from the QFS rate to Save.
    for (int i = 0; i < 4; ++i)
        connect(txtRate[std::size_t(i)], &QLineEdit::returnPressed, txtRate[std::size_t(i + 1)],
                [this, i] { txtRate[std::size_t(i + 1)]->setFocus(); });
    connect(txtQFSRate, &QLineEdit::returnPressed, btnSave, [this] { btnSave->setFocus(); });
    // Save and Cancel are watched so that, when either loses focus, eventFilter resets the status
    // line.
    for (QToolButton *b : {btnSave, btnCancel}) b->installEventFilter(this);
}

// Passes every event on after the status update, so nothing is swallowed here.
bool frmBuildFile::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == btnSave || watched == btnCancel)) setStatus(tr("Nuclear Exams"));
    return ui::Screen::eventFilter(watched, event);
}

void frmBuildFile::changeEvent(QEvent *event)
{
    // Each time the screen becomes the active window, the status reads "Exams".
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setStatus(tr("Exams"));
    ui::Screen::changeEvent(event);
}

void frmBuildFile::setStatus(const QString &words)
{
    lblStatus->setText(tr("Status : ") + words);
}

// Returns the label's full text, including the "Status : " prefix.
QString frmBuildFile::status() const
{
    return lblStatus->text();
}

QString frmBuildFile::centre() const
{
    // After a pick this holds the chosen centre's RevenueId; LoadItems, ShowItem, Search,
    // btnEdit_Click and btnSave_Click all read the centre from here.
    return txtDeptCode->text().trimmed();
}

// Resets to browsing: the exam grid has no columns, setEditing(false) disables the item frame and
// hides Save and Cancel, and focus goes to the centre box.
void frmBuildFile::load()
{
    cmbSearch->setCurrentIndex(0);
    m_exams->setColumns({});
    setEditing(false);
    setStatus(tr("Nuclear Exams"));
    markClean();
    txtDeptCode->setFocus();
}

void frmBuildFile::txtDeptCode_Enter()
{
    // Matches a centre by its exact trimmed id or by a name prefix, so "RAD" finds every ItemName
    // starting with RAD; the id test uses the trimmed text and the name test the untrimmed text.
    const QString text = txtDeptCode->text();
    db::Recordset rs = m_ctx.session.connection().open(
        QStringLiteral("SELECT RevenueId, ItemName, Rwith, RecordStatus FROM BUILD_FILE..tbCoRevenueCode R") + QStringLiteral(" WHERE Revenueid = '")
        + db::escaped(text.trimmed()) + QStringLiteral("' OR ItemName like '") + db::escaped(text) + QStringLiteral("' + '%' "));
    // When nothing matches, the previous centre list and the exam grid stay as they were.
    if (rs.eof()) return;
    // Column 0 is a blank leading column, so RevenueId is column 1 and ItemName column 2, the
    // columns grdDepartment_DblClick reads.
    m_departments->setRecordset(std::move(rs), {{QString(), QString()},
                                                {tr("RevenueID"), QStringLiteral("RevenueId")},
                                                {tr("Description"), QStringLiteral("ItemName")},
                                                {tr("With Items"), QStringLiteral("Rwith")},
                                                {tr("Status"), QStringLiteral("RecordStatus")}});
    ui::setColumnWidths(grdDepartment, {{80, 1200, 3000, 0, 1000}});
    fmeDepartment->show();
    // The item grid's headings start afresh for the next centre.
    m_exams->setColumns({});
    grdDepartment->setFocus();
    // Starts on the first centre's id cell, so Enter picks it at once.
    grdDepartment->setCurrentIndex(m_departments->index(0, 1));
}

void frmBuildFile::grdDepartment_DblClick(int row)
{
    // Rejects the -1 row that an invalid current index gives, and any row past the model's end.
    if (row < 0 || row >= m_departments->rowCount()) return;
    txtDepartment->setText(m_departments->text(row, 2));
    // The picked id replaces the typed text, so centre() returns the exact code from here on.
    txtDeptCode->setText(m_departments->text(row, 1));
    // The previous item is cleared before the new centre's list arrives, so no item of the old
    // centre stays on screen.
    ClearItem();
    LoadItems();
    fmeDepartment->hide();
    grdExams->setFocus();
}

void frmBuildFile::LoadItems()
{
    // Lists the centre's items through the stored procedure, passing centre() as its only
    // argument.
    db::Recordset rs = m_ctx.session.connection().open(db::Call(QStringLiteral("BUILD_FILE..sp_Bui_Find_Revenue_Center_Items_Active")).arg(centre()));
    // An empty result leaves the grid without headings, as load() does.
    if (rs.eof()) {
        m_exams->setColumns({});
        return;
    }
    const QStringList headings = {tr("Exam Description"), tr("Exam Code"), tr("NucSectionID"), tr("Rate A"),  tr("Rate B"),
                                  tr("Rate C"),           tr("Rate D"),    tr("Rate E"),       tr("FixRate"), tr("Status")};
    // Headings are paired with the result's columns by position: heading i takes result column i,
    // and any heading past the result's last column gets an empty column name. After the leading
    // "dumm" column, Exam Code lands at model column 2, the column every code lookup on this
    // screen reads.
    std::vector<ui::ResultModel::Column> columns{{tr("dumm"), QString()}};
    for (int i = 0; i < headings.size(); ++i) columns.push_back({headings[i], i < rs.columnCount() ? rs.columnName(i) : QString()});
    {
        // The grid's own selection follows the new rows; no item is shown for it.
        const QScopedValueRollback<bool> quiet(m_editing, true);
        m_exams->setRecordset(std::move(rs), std::move(columns));
    }
    ui::setColumnWidths(grdExams, {{0, 3500, 900, 0, 1200, 1200, 1200, 1200, 1200, 0, 1100}});
}

// Empties the code, description, rate and QFS rate boxes, then turns each radio off.
void frmBuildFile::ClearItem()
{
    txtCode->clear();
    txtDecription->clear();
    for (QLineEdit *r : txtRate) r->clear();
    txtQFSRate->clear();
    for (QRadioButton *o : optQFSType) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void frmBuildFile::ShowItem(const QString &itemCode)
{
    // A blank code, such as an empty cell, shows nothing and leaves the status unchanged.
    if (itemCode.trimmed().isEmpty()) return;
    setStatus(tr("Search Exams"));
    db::Recordset rs =
        m_ctx.session.connection().open(db::Call(QStringLiteral("BUILD_fILE..sp_Bui_Show_Item_Details")).arg(centre()).arg(itemCode.trimmed()));
    // When no detail row comes back, the boxes keep whatever they showed before.
    if (rs.eof()) return;
    // The detail's column names differ by centre: for CT the code is CTExamID and the name CTExam;
    // for any centre not in kCentres they are OtherRevenueID and OtherRevenue.
    const CentreColumns c = columnsOf(centre());
    txtCode->setText(rs.field(c.code).text());
    txtDecription->setText(rs.field(c.description).text());
    const char *rates[] = {"RateA", "RateB", "RateC", "RateD", "RateE"};
    // Each rate is read as currency and shown in its plain text form.
    for (int i = 0; i < 5; ++i) txtRate[std::size_t(i)]->setText(rs.field(rates[i]).toCurrency().toPlainText());
    // optionOfType only returns 0 to 3, so indexing the four radios stays in range.
    const int option = optionOfType(rs.field("QFSType").text());
    optQFSType[std::size_t(option)]->setChecked(true);
    // The stored fraction as a whole percentage (0 when none).
    txtQFSRate->setText(QString::number(std::round(rs.field("QFSRate").toDouble() * 100)));
    // Only option 3 lets the rate be typed; for example, a stored 0.15 shows as 15.
    txtQFSRate->setReadOnly(option != 3);
}

// Makes current the first row whose code matches, ignoring case and surrounding spaces, and
// centres it in view. m_editing is held true so the row change does not call ShowItem; showing the
// item is left to the caller. A code that is not in the list changes nothing.
void frmBuildFile::SelectRow(const QString &itemCode)
{
    for (int r = 0; r < m_exams->rowCount(); ++r)
        if (m_exams->text(r, 2).trimmed().compare(itemCode.trimmed(), Qt::CaseInsensitive) == 0) {
            const QScopedValueRollback<bool> quiet(m_editing, true);
            // Column 1 is used because column 0 is the blank leading column.
            const QModelIndex at = m_exams->index(r, 1);
            grdExams->setCurrentIndex(at);
            grdExams->scrollTo(at, QAbstractItemView::PositionAtCenter);
            return;
        }
}

// Any option other than 3 forces the rate to 0 and locks the box, so a rate typed earlier is lost.
// Option 3 unlocks the box and selects its text for typing.
void frmBuildFile::optQFSType_Click(int index)
{
    if (index != 3) txtQFSRate->setText(QStringLiteral("0"));
    txtQFSRate->setReadOnly(index != 3);
    if (index == 3) {
        txtQFSRate->setFocus();
        txtQFSRate->selectAll();
    }
}

// Needs both search text and a centre. By code (index 1), the text is taken as it is, without
// checking it against the centre. By description, the first item whose name starts with the text
// is looked up in the centre's own table.
void frmBuildFile::Search()
{
    const QString text = txtSearch->text();
    if (text.trimmed().isEmpty() || centre().isEmpty()) return;
    QString code;
    if (cmbSearch->currentIndex() == 1) {
        code = text.trimmed();
    } else {
        const CentreColumns c = columnsOf(centre());
        QString sql;
        // All other-revenue centres share one table, so the lookup is narrowed by OthersectionId
        // to the current centre.
        if (c.table.endsWith(QLatin1String("tbCoOtherRevenue"))) {
            // The other centres' items are found by their name within the centre's own section.
            sql = QStringLiteral("select Top 1 OtherRevenueID From BUILD_FILE..tbCoOtherRevenue Where OtherRevenue Like '") + db::escaped(text)
                  + QStringLiteral("%' and OthersectionId = '") + db::escaped(centre()) + QLatin1Char('\'');
        } else {
            // For centre CT and the text HEAD this reads: select Top 1 CTExamID From
            // BUILD_FILE..tbCoCTExam Where CTExam Like 'HEAD%'.
            sql = QStringLiteral("select Top 1 ") + c.code + QStringLiteral(" From ") + c.table + QStringLiteral(" Where ") + c.description
                  + QStringLiteral(" Like '") + db::escaped(text) + QStringLiteral("%'");
        }
        db::Recordset rs = m_ctx.session.connection().open(sql);
        // Field 0 is the id column named in the select.
        if (!rs.eof()) code = rs.field(0).text();
    }
    // Reached only when the description lookup found no row.
    if (code.isEmpty()) {
        messages()->info(this, tr("Message"), tr("No exam of this department matches \"%1\".").arg(text));
        return;
    }
    // The row is selected quietly, then the item is shown explicitly; a code that is absent from
    // the grid still shows its detail if the procedure returns one.
    SelectRow(code);
    ShowItem(code);
}

// Switches the two modes together. While editing, the browse buttons, the exam grid, the search
// and the centre box are disabled, and only the item frame with Save and Cancel works; browsing is
// the reverse. m_editing, set here, also silences the exam grid's row handler.
void frmBuildFile::setEditing(bool editing)
{
    m_editing = editing;
    for (QToolButton *b : {btnEdit, btnRefresh, btnPrint}) b->setEnabled(!editing);
    btnSave->setVisible(editing);
    btnCancel->setVisible(editing);
    grdExams->setEnabled(!editing);
    fraItem->setEnabled(editing);
    txtDeptCode->setEnabled(!editing);
    txtSearch->setEnabled(!editing);
    cmbSearch->setEnabled(!editing);
}

// Needs a current exam row; without one, nothing happens.
void frmBuildFile::btnEdit_Click()
{
    const QModelIndex current = grdExams->currentIndex();
    if (!current.isValid()) return;
    // The exam's version before the exam itself: a colleague's save after it is caught.
    m_version.load(m_ctx.session.connection(), QLatin1String(services::RecordVersion::ExamRate),
                   centre() + QLatin1Char(':') + m_exams->text(current.row(), 2).trimmed());
    // Re-reads the item from the database, so editing starts from the stored values.
    ShowItem(m_exams->text(current.row(), 2));
    // If the code box is empty after ShowItem, the screen stays browsing.
    if (txtCode->text().isEmpty()) return;
    setEditing(true);
    markClean();
    // Focus goes to the checked option, if there is one.
    for (int i = 0; i < 4; ++i)
        if (optQFSType[std::size_t(i)]->isChecked()) optQFSType[std::size_t(i)]->setFocus();
}

// Uses the checked option as the type, or 1 when none is checked, and turns the typed percentage
// into a fraction: "15" becomes 0.15, and "" becomes 0. saveClaimed runs the update against
// m_version. When it returns false this method stops, and the second lambda passed in is the
// action that leaves editing, reloads the list and clears the item.
void frmBuildFile::btnSave_Click()
{
    setStatus(tr("Edit QFS"));
    int type = 1;
    for (int i = 0; i < 4; ++i)
        if (optQFSType[std::size_t(i)]->isChecked()) type = i;
    const double percent = txtQFSRate->text().trimmed().toDouble();
    // 'g' with six digits keeps the fraction short: 7 percent is sent as 0.07.
    const QString rate = QString::number(percent / 100, 'g', 6);
    db::Connection &c = m_ctx.session.connection();
    const db::Call update = db::Call(QStringLiteral("BUILD_FILE..sp_Bui_UpdateQFSDiscount"))
                                .arg(centre())
                                .arg(txtCode->text().trimmed())
                                .arg(QString::number(type))
                                .arg(rate);
    if (!services::saveClaimed(
            c, m_version, m_ctx.session.gEmployeeCode, *messages(), this, [&] { c.execute(update); },
            [this] {
                setEditing(false);
                markClean();
                LoadItems();
                ClearItem();
            }))
        return;
    // The code is kept before ClearItem empties the box, so its row can be found again after the
    // reload.
    const QString saved = txtCode->text().trimmed();
    setEditing(false);
    markClean();
    messages()->info(this, tr("Message"), tr("Record Updated."));
    LoadItems();
    ClearItem();
    SelectRow(saved);
    grdExams->setFocus();
}

// Leaves editing without restoring the boxes; the typed values stay until another item is shown.
void frmBuildFile::btnCancel_Click()
{
    setEditing(false);
    markClean();
    setStatus(tr("Cancel Nuclear Exams"));
    grdExams->setFocus();
}

// Reloads the list only when a centre is set, and clears the item frame in either case.
void frmBuildFile::btnRefresh_Click()
{
    if (!centre().isEmpty()) LoadItems();
    ClearItem();
    setStatus(tr("Nuclear Exams"));
}

void frmBuildFile::btnPrint_Click()
{
    // The report is given only the template path and the company's name and address, not the
    // chosen centre.
    setStatus(tr("Print Nuclear Exams"));
    // The screen stays open under the viewer: hiding a modal screen would end it.
    m_ctx.services.reports->PrepareReport(m_ctx.workstation.templatesFolder + QStringLiteral("\\DiscountExams.RPT"),
                                          {m_ctx.hospital.gCompanyName, m_ctx.hospital.gCompanyAddress});
    m_ctx.services.reports->ShowReport(false, tr("List of procedures (With their corresponding QFS Discount)"), false);
}

} // namespace rates
