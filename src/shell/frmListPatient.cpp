/*
 * A patient finder pane that searches admissions through stored procedures and publishes the
 * chosen row to the shared finder state. The Search button, Enter in a box and the patient-type
 * radios all end in SearchPatients, which picks one of four list procedures by the checked type;
 * the ZEB Patients label calls LoadZEBPatients instead. Both go through fill, which loads the
 * result into the ResultModel and selects the first row. SelectCurrentRow copies the current row's
 * cells into m_ctx.finder and tells the main window; row changes, clicks, focus-in and reselect
 * all route through it. refresh and reselect restore a search and its selected admission later.
 */
#include "shell/frmListPatient.h"
#include "core/Numeric.h"
#include "db/CallText.h"
#include "shell/mdiZEB.h"
#include "ui/Fit.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace shell {

// ---------------------------------------------------------------- the screen

std::vector<ui::ResultModel::Column> frmListPatient::listColumns(int subItems)
{
    // The headings and field names line up by index: column c shows heading c and is filled from
    // result field c.
    static const char *const headings[] = {" Adm. No.", " Hosp.No.", " Adm.Date", " Last Name", " First Name", " Middle Name",
                                           " Room No.", " ZEB  ",    " Address",  " Dcr.Date",  " BillingDate"};
    static const char *const fields[] = {"IDNUM",  "HospNum", "AdmDate", "LastName", "FirstName",  "MiddleName",
                                         "RoomID", "ZEB",     "Address", "DcrDate",  "BillingDate"};
    std::vector<ui::ResultModel::Column> columns;
    // Columns after subItems get an empty field name and stay empty. With subItems 9 (the ZEB
    // list) only BillingDate, column 10, stays empty; with 10, all eleven columns are filled.
    for (int c = 0; c < 11; ++c) columns.push_back({tr(headings[c]), c <= subItems ? QString::fromLatin1(fields[c]) : QString()});
    return columns;
}

frmListPatient::frmListPatient(context::AppContext &ctx, mdiZEB &main, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_main(main), m_model(new ui::ResultModel(this)), txtLastname(new QLineEdit), txtHospNum(new QLineEdit),
      txtIdNum(new QLineEdit), optPatientType(new QButtonGroup(this)), cmdSearch(new QPushButton(tr("&Search"))),
      cmdClose(new QPushButton(tr("&Close"))), lblZEB(new QLabel(tr("ZEB Patients"))), lblRecCount(new QLabel(tr("Total Number of Records : _"))),
      pbProgress(new QProgressBar), lvwSearchPatient(new QTableView), m_splitter(new QSplitter)
{
    setObjectName(QStringLiteral("frmListPatient"));
    setWindowTitle(tr("Patient Listing"));
    txtLastname->setObjectName(QStringLiteral("txtLastname"));
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtIdNum->setObjectName(QStringLiteral("txtIdNum"));
    // The filters take what the patient's columns hold.
    if (m_ctx.session.gConnection) {
        db::Connection &c = *m_ctx.session.gConnection;
        ui::fitToColumn(txtLastname, c, QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("LastName"));
        ui::fitToColumn(txtHospNum, c, QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("HospNum"));
        ui::fitToColumn(txtIdNum, c, QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("IdNum"));
    }
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    lblZEB->setObjectName(QStringLiteral("lblZEB"));
    lblRecCount->setObjectName(QStringLiteral("lblRecCount"));
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    lvwSearchPatient->setObjectName(QStringLiteral("lvwSearchPatient"));
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));

    // Left pane: the search.
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    auto *searchBox = new QGroupBox(tr("Search Patient"));
    auto *sl = new QVBoxLayout(searchBox);
    sl->addWidget(ui::style::labelFor(tr("Enter &Lastname:"), txtLastname));
    sl->addWidget(txtLastname);
    sl->addWidget(ui::style::labelFor(tr("Enter &Hospital Number:"), txtHospNum));
    sl->addWidget(txtHospNum);
    sl->addWidget(ui::style::labelFor(tr("Enter &Admission Number:"), txtIdNum));
    sl->addWidget(txtIdNum);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSearch);
    sl->addLayout(buttons);
    auto *category = new QGroupBox(tr("Search Category"));
    auto *cl = new QVBoxLayout(category);
    auto *typeBox = new QGroupBox(tr("Patient Type"));
    auto *tl = new QVBoxLayout(typeBox);
    const QStringList types = {tr("In Patient"), tr("Out Patient"), tr("All Patients"), tr("ER Patients")};
    for (int i = 0; i < types.size(); ++i) {
        auto *r = new QRadioButton(types[i]);
        r->setObjectName(QStringLiteral("optPatientType%1").arg(i));
        optPatientType->addButton(r, i);
        tl->addWidget(r);
    }
    // In Patient (id 0) starts checked, so a search made before any choice uses the in-patient
    // list.
    optPatientType->button(0)->setChecked(true);
    cl->addWidget(typeBox);
    lblZEB->setCursor(Qt::PointingHandCursor);
    lblZEB->setStyleSheet(QStringLiteral("color: %1").arg(ui::style::kLink.name()));
    // The label acts as a link: the event filter gives it the hover style and runs the ZEB list on
    // a mouse release.
    lblZEB->installEventFilter(this);
    cl->addWidget(lblZEB);
    leftLayout->addWidget(searchBox);
    leftLayout->addWidget(category);
    leftLayout->addStretch(1);
    leftLayout->addWidget(cmdClose);

    // Right pane: the list.
    auto *right = new QWidget;
    auto *rl = new QVBoxLayout(right);
    auto *top = new QHBoxLayout;
    top->addWidget(lblRecCount);
    top->addStretch(1);
    top->addWidget(pbProgress);
    pbProgress->setVisible(false);
    pbProgress->setMaximumWidth(260);
    rl->addLayout(top);
    rl->addWidget(lvwSearchPatient, 1);
    lvwSearchPatient->setAccessibleName(tr("Patients found"));
    ui::setUpReadOnlyGrid(lvwSearchPatient, m_model);
    m_model->setColumns(listColumns());
    lvwSearchPatient->setAlternatingRowColors(true);
    lvwSearchPatient->verticalHeader()->setVisible(false);
    lvwSearchPatient->verticalHeader()->setDefaultSectionSize(20);
    lvwSearchPatient->horizontalHeader()->setSectionsClickable(true);
    lvwSearchPatient->horizontalHeader()->setHighlightSections(false);
    lvwSearchPatient->setContextMenuPolicy(Qt::DefaultContextMenu);
    lvwSearchPatient->installEventFilter(this);
    // The list starts disabled, and SelectCurrentRow ignores a disabled list, so no patient is
    // published before a search fills it.
    lvwSearchPatient->setEnabled(false);
    // Narrow enough that the case number shows beside the search pane at 1024 pixels; the
    // address and the dates after it scroll into view.
    const int widths[] = {75, 65, 155, 105, 105, 90, 60, 70, 300, 155, 155};
    for (int i = 0; i < 11; ++i) lvwSearchPatient->setColumnWidth(i, widths[i]);

    m_splitter->addWidget(left);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    left->setMinimumWidth(50);
    right->setMinimumWidth(50);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_splitter);
    // 250 * 15 twips asks for a search pane of 250 pixels; SizeControls clamps it.
    SizeControls(250 * 15);

    ui::Messages *messages = m_ctx.ui.messages;
    ui::on(cmdSearch, &QPushButton::clicked, this, messages, [this] { searchCommand(); });
    // Inside an MDI area the enclosing subwindow is closed, so the frame goes with the pane;
    // otherwise the widget closes itself.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (auto *w = qobject_cast<QMdiSubWindow *>(parentWidget())) w->close();
        else close();
    });
    ui::on(optPatientType, &QButtonGroup::idClicked, this, messages, [this](int id) { chooseType(id); });
    // textEdited fires only on user edits, not on setText, so the setText calls in onTyped and
    // setBoxTexts do not start another round.
    connect(txtLastname, &QLineEdit::textEdited, this, [this] { onTyped(txtLastname, true); });
    connect(txtIdNum, &QLineEdit::textEdited, this, [this] { onTyped(txtIdNum, true); });
    connect(txtHospNum, &QLineEdit::textEdited, this, [this] { onTyped(txtHospNum, false); });
    ui::on(txtLastname, &QLineEdit::returnPressed, this, messages, [this] { enterIn(txtLastname); });
    ui::on(txtHospNum, &QLineEdit::returnPressed, this, messages, [this] { enterIn(txtHospNum); });
    ui::on(txtIdNum, &QLineEdit::returnPressed, this, messages, [this] { enterIn(txtIdNum); });
    // Moving the current row, a click and a double-click all republish the row, so the finder
    // follows the highlighted patient.
    connect(lvwSearchPatient->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SelectCurrentRow(); });
    connect(lvwSearchPatient, &QTableView::clicked, this, [this] { SelectCurrentRow(); });
    connect(lvwSearchPatient, &QTableView::doubleClicked, this, [this] { SelectCurrentRow(); });
    // A header click sorts the model by the clicked column through toggleSort.
    connect(lvwSearchPatient->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { m_model->toggleSort(c); });
    setTabOrder(txtLastname, txtHospNum);
    setTabOrder(txtHospNum, txtIdNum);
    setTabOrder(txtIdNum, cmdSearch);
}

void frmListPatient::onTyped(QLineEdit *box, bool graveForApostrophe)
{
    // What is typed goes in upper case; in the name and admission boxes an apostrophe is kept
    // as a grave accent, as the office stores names.
    QString t = box->text().toUpper();
    // For example, o'neil typed in the name box becomes O`NEIL, while in the hospital-number box
    // it becomes O'NEIL.
    if (graveForApostrophe) t.replace(QLatin1Char('\''), QChar(96));
    if (t != box->text()) {
        // setText moves the cursor to the end, so the earlier position is put back.
        const int pos = box->cursorPosition();
        box->setText(t);
        box->setCursorPosition(pos);
    }
}

void frmListPatient::enterIn(QLineEdit *box)
{
    // Enter in the hospital-number box drops the kept admission number, Enter in the admission box
    // drops the kept hospital number, and Enter in the name box drops both; the search itself
    // always uses all three boxes.
    if (box == txtHospNum) m_ctx.finder.IDNUM.clear();
    else if (box == txtIdNum) m_ctx.finder.HospNum.clear();
    else {
        m_ctx.finder.IDNUM.clear();
        m_ctx.finder.HospNum.clear();
    }
    SearchPatients(txtHospNum->text().trimmed(), txtLastname->text().trimmed(), txtIdNum->text().trimmed());
}

void frmListPatient::chooseType(int index)
{
    // The index is kept both as a number and as the type string "0" to "3"; refresh reads both
    // back, and only the ZEB label stores "5".
    m_ctx.finder.optPatientType = index;
    m_ctx.finder.setPatientType(QString::number(index));
    searchCommand();
}

void frmListPatient::searchCommand()
{
    m_ctx.finder.HospNum.clear();
    m_ctx.finder.IDNUM.clear();
    const QString last = txtLastname->text().trimmed(), hosp = txtHospNum->text().trimmed(), adm = txtIdNum->text().trimmed();
    // Only the All Patients type (id 2) with all three boxes blank is refused; the other types
    // search with blank filters.
    if (last.isEmpty() && hosp.isEmpty() && adm.isEmpty() && optPatientType->checkedId() == 2) {
        m_ctx.ui.messages->info(this, QString(), tr("Please specify a search parameter."));
        return;
    }
    SearchPatients(hosp, last, adm);
}

// The list commands take the three filters, trimmed, with a blank after the first comma only.
static QString listCall(const QString &procedure, const QString &hospNum, const QString &lastName, const QString &admission)
{
    return db::Call(procedure).arg(hospNum.trimmed()).arg(lastName.trimmed(), QStringLiteral(", ")).arg(admission.trimmed());
}

void frmListPatient::SearchPatients(const QString &hospNum, const QString &lastName, const QString &admission)
{
    static const char *const prefixes[] = {"ZEB..sp_ZEB_LoadInPatient", "ZEB..sp_ZEB_LoadOutPatient", "ZEB..sp_ZEB_LoadAllServicePatient",
                                           "ZEB..sp_ZEB_LoadERPatient"};
    // checkedId gives -1 when no radio is checked; the clamp turns that into 0, the in-patient
    // list, and keeps the index within the four procedures.
    const int type = std::clamp(optPatientType->checkedId(), 0, 3);
    // Ten sub-items means every column, BillingDate included, is filled.
    fill(listCall(QString::fromLatin1(prefixes[type]), hospNum, lastName, admission), 10);
}

void frmListPatient::LoadZEBPatients(const QString &hospNum, const QString &lastName, const QString &admission)
{
    // Nine sub-items leave the BillingDate column empty, so SelectCurrentRow then sets Billdate to
    // empty text for these patients.
    fill(listCall(QStringLiteral("ZEB..sp_ZEB_LoadZEBPatient"), hospNum, lastName, admission), 9);
}

void frmListPatient::fill(const QString &command, int subItems)
{
    // The list is enabled before loading, because SelectCurrentRow below returns early on a
    // disabled list.
    lvwSearchPatient->setEnabled(true);
    db::Recordset rs = m_ctx.session.connection().open(command);
    // An empty result clears the rows but keeps the headings, and the list is disabled again, so
    // no row can be picked.
    if (rs.recordCount() == 0) {
        m_model->setRecordset(db::Recordset(), listColumns(subItems));
        lvwSearchPatient->setEnabled(false);
        return;
    }
    const int n = rs.recordCount();
    // The bar is set to 0 and shown, jumps to n once the whole recordset is in the model, and is
    // hidden again before returning.
    pbProgress->setMaximum(n);
    pbProgress->setValue(0);
    pbProgress->setVisible(true);
    lblRecCount->setText(tr("Total No. of Records: ") + QString::number(n));
    m_model->setRecordset(std::move(rs), listColumns(subItems));
    pbProgress->setValue(n);
    // The first row is selected and published only when the list is on screen; a hidden pane loads
    // rows without changing the finder.
    if (lvwSearchPatient->isVisible()) {
        lvwSearchPatient->setFocus();
        lvwSearchPatient->setCurrentIndex(m_model->index(0, 0));
        SelectCurrentRow();
    }
    pbProgress->setVisible(false);
}

void frmListPatient::refresh(const QString &last, const QString &hosp, const QString &adm, const QString &selected)
{
    context::FinderState &f = m_ctx.finder;
    setBoxTexts(last, hosp, adm);
    // The clamp keeps the radio lookup on an existing button; after the ZEB list, optPatientType
    // still holds the last radio chosen, which is checked again.
    const int type = std::clamp(f.optPatientType, 0, 3);
    optPatientType->button(type)->setChecked(true);
    const QString l = last.trimmed(), h = hosp.trimmed(), a = adm.trimmed();
    // Type "5" means the ZEB label was used last, so that list is reloaded. Otherwise the same
    // rule as searchCommand skips an All Patients search with three blank filters, and the list
    // keeps its rows.
    if (f.PatientType() == QLatin1String("5")) LoadZEBPatients(h, l, a);
    else if (type != 2 || !l.isEmpty() || !h.isEmpty() || !a.isEmpty()) SearchPatients(h, l, a);
    // reselect runs even when no search ran, matching the admission against whatever rows the
    // model still holds.
    reselect(selected);
}

void frmListPatient::reselect(const QString &idnum)
{
    // An empty idnum skips the loop and goes straight to clearing the selection, with no note
    // added to the count.
    for (int r = 0; r < m_model->rowCount() && !idnum.isEmpty(); ++r) {
        // The match is on column 0, the admission number, compared as shown text.
        if (m_model->text(r, 0) != idnum) continue;
        lvwSearchPatient->setCurrentIndex(m_model->index(r, 0));
        lvwSearchPatient->scrollTo(m_model->index(r, 0));
        SelectCurrentRow();
        return;
    }
    // Gone from the list (or none was selected): nothing stays selected, visibly.
    lvwSearchPatient->selectionModel()->clear();
    // The finder, Billdate and the main window are cleared and told, so commands no longer act on
    // the patient that left the list.
    m_ctx.finder.clearOnClose();
    m_ctx.finder.Billdate.clear();
    m_main.selectionChanged();
    // For example, a count of 12 and admission 4711 gives "Total No. of Records: 12  (admission
    // 4711 is no longer listed)".
    if (!idnum.isEmpty()) lblRecCount->setText(lblRecCount->text() + tr("  (admission %1 is no longer listed)").arg(idnum));
}

void frmListPatient::SelectCurrentRow()
{
    const QModelIndex cur = lvwSearchPatient->currentIndex();
    // Nothing is published without a current cell, or while the list is disabled after an empty
    // search.
    if (!cur.isValid() || !lvwSearchPatient->isEnabled()) return;
    const int row = cur.row();
    auto cell = [&](int column) { return m_model->text(row, column); };
    context::FinderState &f = m_ctx.finder;
    f.IDNUM = cell(0);
    f.HospNum = cell(1);
    // PatientName is built as "LAST, FIRST MIDDLE" from columns 3, 4 and 5.
    f.PatientName = cell(3) + QStringLiteral(", ") + cell(4) + QLatin1Char(' ') + cell(5);
    f.RoomID = cell(6);
    f.ZEBID = cell(7);
    // Column 10 is empty in the ZEB list, so Billdate is then cleared.
    f.Billdate = cell(10);
    // The main window is told only after every field is set, so it reads a complete patient.
    m_main.selectionChanged();
}

void frmListPatient::load()
{
    context::FinderState &f = m_ctx.finder;
    // The kept PatientName is passed as the last-name filter.
    if (!f.IDNUM.isEmpty() || !f.HospNum.isEmpty() || !f.PatientName.isEmpty()) {
        pbProgress->setVisible(true);
        SearchPatients(f.HospNum, f.PatientName, f.IDNUM);
    } else {
        pbProgress->setVisible(false);
    }
    // searchCommand always follows: it clears the kept hospital and admission numbers and searches
    // again with the boxes' text, or shows the prompt when the boxes are blank under All Patients.
    searchCommand();
}

void frmListPatient::SizeControls(int x)
{
    // x in twips, as the office's layout gives it (15 to a pixel).
    const int total = std::max(width(), 1600) * 15;
    // A width under 1600 pixels counts as 1600. For a width of 1000: total = 24000, and x = 3750
    // lies within 750..23250, giving panes of 250 and 1350 pixels.
    x = std::clamp(x, 750, std::max(750, total - 750));
    // Each pane gets at least 50 pixels, matching the minimum widths the constructor sets.
    m_splitter->setSizes({x / 15, std::max(50, (total - x) / 15)});
}

void frmListPatient::boxTexts(QString &last, QString &hosp, QString &adm) const
{
    last = txtLastname->text();
    hosp = txtHospNum->text();
    adm = txtIdNum->text();
}

void frmListPatient::setBoxTexts(const QString &last, const QString &hosp, const QString &adm)
{
    // setText does not emit textEdited, so these texts are kept as given, without upper-casing or
    // the grave-accent change.
    txtLastname->setText(last);
    txtHospNum->setText(hosp);
    txtIdNum->setText(adm);
}

bool frmListPatient::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblZEB) {
        if (event->type() == QEvent::Enter)
            lblZEB->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline").arg(ui::style::kLinkHover.name()));
        else if (event->type() == QEvent::Leave) lblZEB->setStyleSheet(QStringLiteral("color: %1").arg(ui::style::kLink.name()));
        else if (event->type() == QEvent::MouseButtonRelease) {
            // The kept numbers are cleared before the ZEB list loads, as the other searches also
            // do.
            m_ctx.finder.IDNUM.clear();
            m_ctx.finder.HospNum.clear();
            // ui::guarded runs the load with the message service; type "5" is stored after the
            // call, so a later refresh reloads the ZEB list.
            ui::guarded(this, m_ctx.ui.messages,
                        [this] { LoadZEBPatients(txtHospNum->text().trimmed(), txtLastname->text().trimmed(), txtIdNum->text().trimmed()); });
            m_ctx.finder.setPatientType(QStringLiteral("5"));
            // Returning true consumes the release, so the label does not handle the click any
            // further.
            return true;
        }
    }
    if (watched == lvwSearchPatient) {
        // When the list regains focus, its current row is published again, so the finder holds the
        // highlighted patient.
        if (event->type() == QEvent::FocusIn) SelectCurrentRow();
        // The file menu opens only when a patient with a hospital number is selected; otherwise
        // the event goes on to the default handling.
        if (event->type() == QEvent::ContextMenu && !m_ctx.finder.HospNum.isEmpty()) {
            m_main.popupFileMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
