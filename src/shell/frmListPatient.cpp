#include "shell/frmListPatient.h"
#include "core/Numeric.h"
#include "db/Quote.h"
#include "shell/mdiZEB.h"
#include "ui/Messages.h"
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

// ---------------------------------------------------------------- the list

FinderModel::FinderModel(QObject *parent) : QAbstractTableModel(parent) {}

void FinderModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_sortColumn = -1;
    m_order = Qt::DescendingOrder;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

int FinderModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int FinderModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant FinderModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || role != Qt::DisplayRole)
        return QVariant();
    return m_rows[std::size_t(index.row())][std::size_t(index.column())];
}

QVariant FinderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return QVariant();
    if (role == Qt::DisplayRole)
        return frmListPatient::headings()[section];
    if (role == Qt::DecorationRole) {
        // "ArrowUp" ascending, "ArrowDown" descending on the sort column, "Blank" elsewhere.
        if (section != m_sortColumn) return QIcon();
        return QApplication::style()->standardIcon(m_order == Qt::AscendingOrder ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown);
    }
    return QVariant();
}

void FinderModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kColumns) return;
    emit layoutAboutToBeChanged();
    const std::size_t c = std::size_t(column);
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row &a, const Row &b) {
        const int cmp = a[c].compare(b[c], Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    });
    m_sortColumn = column;
    m_order = order;
    emit layoutChanged();
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

void FinderModel::toggleSort(int column)
{
    sort(column, m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---------------------------------------------------------------- the screen

const QStringList &frmListPatient::headings()
{
    static const QStringList h = {QStringLiteral(" Adm. No."), QStringLiteral(" Hosp.No."), QStringLiteral(" Adm.Date"),
                                  QStringLiteral(" Last Name"), QStringLiteral(" First Name"), QStringLiteral(" Middle Name"),
                                  QStringLiteral(" Room No."), QStringLiteral(" ZEB  "), QStringLiteral(" Address"),
                                  QStringLiteral(" Dcr.Date"), QStringLiteral(" BillingDate")};
    return h;
}

frmListPatient::frmListPatient(AppContext &ctx, mdiZEB &main, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_main(main), m_model(new FinderModel(this)), txtLastname(new QLineEdit), txtHospNum(new QLineEdit),
      txtIdNum(new QLineEdit), optPatientType(new QButtonGroup(this)), cmdSearch(new QPushButton(QStringLiteral("&Search"))),
      cmdClose(new QPushButton(QStringLiteral("&Close"))), lblZEB(new QLabel(QStringLiteral("ZEB Patients"))),
      lblRecCount(new QLabel(QStringLiteral("Total Number of Records : _"))), pbProgress(new QProgressBar), lvwSearchPatient(new QTableView),
      m_splitter(new QSplitter)
{
    setObjectName(QStringLiteral("frmListPatient"));
    setWindowTitle(QStringLiteral("Patient Listing"));
    txtLastname->setObjectName(QStringLiteral("txtLastname"));
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtIdNum->setObjectName(QStringLiteral("txtIdNum"));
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
    auto *searchBox = new QGroupBox(QStringLiteral("Search Patient"));
    auto *sl = new QVBoxLayout(searchBox);
    sl->addWidget(new QLabel(QStringLiteral("Enter Lastname:")));
    sl->addWidget(txtLastname);
    sl->addWidget(new QLabel(QStringLiteral("Enter Hospital Number:")));
    sl->addWidget(txtHospNum);
    sl->addWidget(new QLabel(QStringLiteral("Enter Admission Number:")));
    sl->addWidget(txtIdNum);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSearch);
    sl->addLayout(buttons);
    auto *category = new QGroupBox(QStringLiteral("Search Category"));
    auto *cl = new QVBoxLayout(category);
    auto *typeBox = new QGroupBox(QStringLiteral("Patient Type"));
    auto *tl = new QVBoxLayout(typeBox);
    const QStringList types = {QStringLiteral("In Patient"), QStringLiteral("Out Patient"), QStringLiteral("All Patients"), QStringLiteral("ER Patients")};
    for (int i = 0; i < types.size(); ++i) {
        auto *r = new QRadioButton(types[i]);
        r->setObjectName(QStringLiteral("optPatientType%1").arg(i));
        optPatientType->addButton(r, i);
        tl->addWidget(r);
    }
    optPatientType->button(0)->setChecked(true);
    cl->addWidget(typeBox);
    lblZEB->setCursor(Qt::PointingHandCursor);
    lblZEB->setStyleSheet(QStringLiteral("color: #1a4d8f"));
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
    lvwSearchPatient->setModel(m_model);
    lvwSearchPatient->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwSearchPatient->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwSearchPatient->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwSearchPatient->setAlternatingRowColors(true);
    lvwSearchPatient->verticalHeader()->setVisible(false);
    lvwSearchPatient->verticalHeader()->setDefaultSectionSize(20);
    lvwSearchPatient->horizontalHeader()->setSectionsClickable(true);
    lvwSearchPatient->horizontalHeader()->setHighlightSections(false);
    lvwSearchPatient->setContextMenuPolicy(Qt::DefaultContextMenu);
    lvwSearchPatient->installEventFilter(this);
    lvwSearchPatient->setEnabled(false);
    const int widths[] = {80, 70, 165, 120, 120, 110, 70, 70, 300, 165, 165};
    for (int i = 0; i < FinderModel::kColumns; ++i) lvwSearchPatient->setColumnWidth(i, widths[i]);

    m_splitter->addWidget(left);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    left->setMinimumWidth(50);
    right->setMinimumWidth(50);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_splitter);
    SizeControls(250 * 15);

    connect(cmdSearch, &QPushButton::clicked, this, &frmListPatient::searchCommand);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (auto *w = qobject_cast<QMdiSubWindow *>(parentWidget())) w->close();
        else close();
    });
    connect(optPatientType, &QButtonGroup::idClicked, this, &frmListPatient::chooseType);
    connect(txtLastname, &QLineEdit::textEdited, this, [this] { onTyped(txtLastname, true); });
    connect(txtIdNum, &QLineEdit::textEdited, this, [this] { onTyped(txtIdNum, true); });
    connect(txtHospNum, &QLineEdit::textEdited, this, [this] { onTyped(txtHospNum, false); });
    connect(txtLastname, &QLineEdit::returnPressed, this, [this] { enterIn(txtLastname); });
    connect(txtHospNum, &QLineEdit::returnPressed, this, [this] { enterIn(txtHospNum); });
    connect(txtIdNum, &QLineEdit::returnPressed, this, [this] { enterIn(txtIdNum); });
    connect(lvwSearchPatient->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { SelectCurrentRow(); });
    connect(lvwSearchPatient, &QTableView::clicked, this, [this] { SelectCurrentRow(); });
    connect(lvwSearchPatient, &QTableView::doubleClicked, this, [this] { SelectCurrentRow(); });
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
    if (graveForApostrophe) t.replace(QLatin1Char('\''), QChar(96));
    if (t != box->text()) {
        const int pos = box->cursorPosition();
        box->setText(t);
        box->setCursorPosition(pos);
    }
}

void frmListPatient::enterIn(QLineEdit *box)
{
    if (box == txtHospNum) m_ctx.finder.IDNUM.clear();
    else if (box == txtIdNum) m_ctx.finder.HospNum.clear();
    else { m_ctx.finder.IDNUM.clear(); m_ctx.finder.HospNum.clear(); }
    SearchPatients(txtHospNum->text().trimmed(), txtLastname->text().trimmed(), txtIdNum->text().trimmed());
}

void frmListPatient::chooseType(int index)
{
    m_ctx.finder.optPatientType = index;
    m_ctx.finder.setPatientType(QString::number(index));
    searchCommand();
}

void frmListPatient::searchCommand()
{
    m_ctx.finder.HospNum.clear();
    m_ctx.finder.IDNUM.clear();
    const QString last = txtLastname->text().trimmed(), hosp = txtHospNum->text().trimmed(), adm = txtIdNum->text().trimmed();
    if (last.isEmpty() && hosp.isEmpty() && adm.isEmpty() && optPatientType->checkedId() == 2) {
        if (m_ctx.messages) m_ctx.messages->info(this, QString(), QStringLiteral("Please specify a search parameter."));
        return;
    }
    SearchPatients(hosp, last, adm);
}

void frmListPatient::SearchPatients(const QString &hospNum, const QString &lastName, const QString &admission)
{
    static const char *const prefixes[] = {"ZEB..sp_ZEB_LoadInPatient '", "ZEB..sp_ZEB_LoadOutPatient '",
                                           "ZEB..sp_ZEB_LoadAllServicePatient '", "ZEB..sp_ZEB_LoadERPatient '"};
    const int type = std::clamp(optPatientType->checkedId(), 0, 3);
    fill(QString::fromLatin1(prefixes[type]) + db::escaped(hospNum.trimmed()) + QStringLiteral("', '") + db::escaped(lastName.trimmed())
             + QStringLiteral("','") + db::escaped(admission.trimmed()) + QLatin1Char('\''),
         10);
}

void frmListPatient::LoadZEBPatients(const QString &hospNum, const QString &lastName, const QString &admission)
{
    fill(QStringLiteral("ZEB..sp_ZEB_LoadZEBPatient '") + db::escaped(hospNum.trimmed()) + QStringLiteral("', '") + db::escaped(lastName.trimmed())
             + QStringLiteral("','") + db::escaped(admission.trimmed()) + QLatin1Char('\''),
         9);
}

void frmListPatient::fill(const QString &command, int subItems)
{
    lvwSearchPatient->setEnabled(true);
    const db::Recordset rs = m_ctx.gConnection->open(command);
    if (rs.recordCount() == 0) {
        m_model->setRows({});
        lvwSearchPatient->setEnabled(false);
        return;
    }
    const int n = rs.recordCount();
    pbProgress->setMaximum(n);
    pbProgress->setValue(0);
    pbProgress->setVisible(true);
    lblRecCount->setText(QStringLiteral("Total No. of Records: ") + QString::number(n));
    m_model->setRows(rowsOf(rs, subItems, [this](int r) { pbProgress->setValue(r); }));
    pbProgress->setValue(n);
    if (lvwSearchPatient->isVisible()) {
        lvwSearchPatient->setFocus();
        lvwSearchPatient->setCurrentIndex(m_model->index(0, 0));
        SelectCurrentRow();
    }
    pbProgress->setVisible(false);
}

std::vector<FinderModel::Row> frmListPatient::rowsOf(const db::Recordset &rs, int subItems, const std::function<void(int)> &progress)
{
    static const char *const names[] = {"IDNUM", "HospNum", "AdmDate", "LastName", "FirstName", "MiddleName", "RoomID", "ZEB", "Address", "DcrDate", "BillingDate"};
    int cols[FinderModel::kColumns];
    for (int c = 0; c < FinderModel::kColumns; ++c) cols[c] = c <= subItems ? rs.fieldIndex(QString::fromLatin1(names[c])) : -1;
    const int n = rs.recordCount();
    std::vector<FinderModel::Row> rows(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        FinderModel::Row &row = rows[std::size_t(r)];
        for (int c = 0; c < FinderModel::kColumns; ++c)
            if (cols[c] >= 0) row[std::size_t(c)] = rs.value(r, cols[c]).text(); // a missing column stays empty
        if (progress && (r & 1023) == 0) progress(r);
    }
    return rows;
}

void frmListPatient::SelectCurrentRow()
{
    const QModelIndex cur = lvwSearchPatient->currentIndex();
    if (!cur.isValid() || !lvwSearchPatient->isEnabled()) return;
    const FinderModel::Row &r = m_model->row(cur.row());
    FinderState &f = m_ctx.finder;
    f.IDNUM = r[0];
    f.HospNum = r[1];
    f.PatientName = r[3] + QStringLiteral(", ") + r[4] + QLatin1Char(' ') + r[5];
    f.RoomID = r[6];
    f.ZEBID = r[7];
    f.Billdate = r[10];
    m_main.selectionChanged();
}

void frmListPatient::load()
{
    FinderState &f = m_ctx.finder;
    if (!f.IDNUM.isEmpty() || !f.HospNum.isEmpty() || !f.PatientName.isEmpty()) {
        pbProgress->setVisible(true);
        SearchPatients(f.HospNum, f.PatientName, f.IDNUM);
    } else {
        pbProgress->setVisible(false);
    }
    searchCommand();
}

void frmListPatient::SizeControls(int x)
{
    // x in twips, as the office's layout gives it (15 to a pixel).
    const int total = std::max(width(), 1600) * 15;
    x = std::clamp(x, 750, std::max(750, total - 750));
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
    txtLastname->setText(last);
    txtHospNum->setText(hosp);
    txtIdNum->setText(adm);
}

bool frmListPatient::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblZEB) {
        if (event->type() == QEvent::Enter) lblZEB->setStyleSheet(QStringLiteral("color: #d4a000; text-decoration: underline"));
        else if (event->type() == QEvent::Leave) lblZEB->setStyleSheet(QStringLiteral("color: #1a4d8f"));
        else if (event->type() == QEvent::MouseButtonRelease) {
            m_ctx.finder.IDNUM.clear();
            m_ctx.finder.HospNum.clear();
            LoadZEBPatients(txtHospNum->text().trimmed(), txtLastname->text().trimmed(), txtIdNum->text().trimmed());
            m_ctx.finder.setPatientType(QStringLiteral("5"));
            return true;
        }
    }
    if (watched == lvwSearchPatient) {
        if (event->type() == QEvent::FocusIn) SelectCurrentRow();
        if (event->type() == QEvent::ContextMenu && !m_ctx.finder.HospNum.isEmpty()) {
            m_main.popupFileMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
