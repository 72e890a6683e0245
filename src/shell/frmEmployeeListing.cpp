/*
 * A modal picker that lists employees from a stored procedure and hands back the chosen employee's
 * code. Each time it is shown, it clears the search box and searches with empty text. After that,
 * each text key in the box and the Search button search again with the box's current text. Results
 * go into EmployeeGridModel, whose column 0 stays blank, so grid column N shows record column N -
 * 1. Select, a double-click or Enter in the grid stores the current row's first record column,
 * trimmed, and accepts the dialog; searchGuarded logs and shows database errors from any search
 * instead of letting them escape.
 */
#include "shell/frmEmployeeListing.h"
#include "db/Quote.h"
#include "shell/AppContext.h"
#include "ui/Messages.h"
#include <QAbstractTableModel>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtDebug>

namespace shell {

// The picker's grid: a narrow blank column in front, as on the office's other lists, then the
// employees' columns in the order the procedure gives them, the employee code first.
class EmployeeGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The whole model is reset, so views drop their current index and selection; search sets a new
    // current cell afterwards.
    void setRecordset(db::Recordset rs)
    {
        beginResetModel();
        m_rs = std::move(rs);
        endResetModel();
    }
    const db::Recordset &recordset() const { return m_rs; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rs.recordCount(); }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // There are at least three columns, so the blank column and the two fixed headings show
        // even before a search fills the recordset; a recordset of four columns gives five grid
        // columns.
        return parent.isValid() ? 0 : std::max(3, m_rs.columnCount() + 1);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Column 0 is the blank leading column and never shows data, and only display text is
        // served from the recordset.
        if (role != Qt::DisplayRole || !index.isValid() || index.column() == 0) return QVariant();
        const int column = index.column() - 1;
        // This guards a grid column beyond the recordset, which happens when the floor of three
        // columns exceeds a one-column result.
        if (index.row() >= m_rs.recordCount() || column >= m_rs.columnCount()) return QVariant();
        return m_rs.value(index.row(), column).text();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole) return QVariant();
        // Row headings count from 1, though the constructor hides the vertical header.
        if (orientation == Qt::Vertical) return section + 1;
        static const char *const headings[] = {" ", "EmployeeID", "Employee Name"};
        // Sections 0 to 2 always use the fixed headings, whatever the procedure names its first
        // two columns; from section 3 on, the recordset's own name for column section - 1 is
        // shown.
        if (section < 3) return QString::fromLatin1(headings[section]);
        return section - 1 < m_rs.columnCount() ? QVariant(m_rs.columnName(section - 1)) : QVariant();
    }

private:
    db::Recordset m_rs;
};

frmEmployeeListing::frmEmployeeListing(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmEmployeeListing"));
    setWindowTitle(QStringLiteral("ORVL: Zebonne"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(480, 420);

    auto *lblHeading = new QLabel(QStringLiteral("List of ZEB Employees"), this);
    QFont f = lblHeading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblHeading->setFont(f);

    auto *lblSearch = new QLabel(QStringLiteral("Search Text :"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    lblSearch->setBuddy(txtSearch);
    btnSearch = new QPushButton(QStringLiteral("Search"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));

    m_model = new EmployeeGridModel(this);
    GridListWorkers = new QTableView(this);
    GridListWorkers->setObjectName(QStringLiteral("GridListWorkers"));
    GridListWorkers->setModel(m_model);
    GridListWorkers->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridListWorkers->setSelectionMode(QAbstractItemView::SingleSelection);
    GridListWorkers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridListWorkers->verticalHeader()->hide();
    GridListWorkers->horizontalHeader()->setStretchLastSection(true);
    auto *grpResults = new QGroupBox(QStringLiteral("Search Results"), this);
    auto *grpLayout = new QVBoxLayout(grpResults);
    grpLayout->addWidget(GridListWorkers);

    auto *lblCount = new QLabel(QStringLiteral("No. of Records Listed :"), this);
    txtRecCount = new QLineEdit(this);
    txtRecCount->setObjectName(QStringLiteral("txtRecCount"));
    txtRecCount->setReadOnly(true);
    txtRecCount->setMaximumWidth(120);
    lblCount->setBuddy(txtRecCount);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter in the search box searches; it never presses a button.
    for (QPushButton *b : {btnSearch, cmdSelect, cmdClose}) b->setAutoDefault(false);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(btnSearch);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(lblCount);
    bottomRow->addWidget(txtRecCount);
    bottomRow->addStretch(1);
    bottomRow->addWidget(cmdSelect);
    bottomRow->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(searchRow);
    layout->addWidget(grpResults, 1);
    layout->addLayout(bottomRow);

    // Widths are set here once, so the empty grid is laid out before the first search.
    setUpColumns();

    connect(btnSearch, &QPushButton::clicked, this, [this] { searchGuarded(txtSearch->text()); });
    connect(cmdSelect, &QPushButton::clicked, this, &frmEmployeeListing::select);
    connect(GridListWorkers, &QTableView::doubleClicked, this, &frmEmployeeListing::select);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    txtSearch->installEventFilter(this);
    GridListWorkers->installEventFilter(this);
}

frmEmployeeListing::~frmEmployeeListing() = default;

void frmEmployeeListing::setUpColumns()
{
    // Widths in twips as laid out for the office, 15 twips to a pixel.
    GridListWorkers->setColumnWidth(0, 300 / 15);
    // 1500 / 15 gives 100 pixels for the code and 3600 / 15 gives 240 for the name; the blank
    // column gets 20.
    GridListWorkers->setColumnWidth(1, 1500 / 15);
    GridListWorkers->setColumnWidth(2, 3600 / 15);
}

void frmEmployeeListing::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Clearing the box and searching with empty text on every show means a reopened picker never
    // starts with the previous filter.
    txtSearch->clear();
    searchGuarded(QString());
    txtSearch->setFocus();
}

void frmEmployeeListing::search(const QString &text)
{
    // With no connection the search throws the same error type a failed query would, so
    // searchGuarded reports both the same way.
    if (!m_ctx.gConnection)
        throw db::DbError(db::err::ConnectionClosed, QStringLiteral("There is no connection to the hospital's database."));
    // The text goes through db::escaped and is wrapped in single quotes as the procedure's one
    // argument.
    db::Recordset rs = m_ctx.gConnection->open(QStringLiteral("ZEB..sp_ZEB_GetEmployees '") + db::escaped(text) + QStringLiteral("'"));
    // Nothing found keeps the rows already listed; only the count says that nothing matched.
    if (rs.recordCount() == 0) {
        txtRecCount->setText(QStringLiteral("0 of 0"));
        return;
    }
    const int rows = rs.recordCount();
    m_model->setRecordset(std::move(rs));
    // Widths are applied again after the model reset, so a new recordset keeps the office's column
    // widths.
    setUpColumns();
    // Column 1 is the first data column; focusing the blank column 0 would leave the current cell
    // empty.
    GridListWorkers->setCurrentIndex(m_model->index(0, 1));
    // The current row is 0 here, so the count always reads "1 of N", e.g. "1 of 12" for twelve
    // employees.
    txtRecCount->setText(QStringLiteral("%1 of %2").arg(GridListWorkers->currentIndex().row() + 1).arg(rows));
}

void frmEmployeeListing::searchGuarded(const QString &text)
{
    try {
        search(text);
    } catch (const db::DbError &e) {
        // The error is logged, then shown only when a message service exists; the grid and the
        // count keep what they held.
        qWarning().noquote() << "employee picker:" << e.description();
        if (m_ctx.messages) m_ctx.messages->critical(this, QStringLiteral("Database error"), e.description());
    }
}

void frmEmployeeListing::select()
{
    const QModelIndex current = GridListWorkers->currentIndex();
    const db::Recordset &rs = m_model->recordset();
    // Without a current row inside the recordset, or with a result that has no columns, nothing
    // happens and the dialog stays open.
    if (!current.isValid() || current.row() >= rs.recordCount() || rs.columnCount() == 0) return;
    // Record column 0, which is grid column 1, holds the employee code; it is trimmed before being
    // kept.
    m_workerCode = rs.value(current.row(), 0).text().trimmed();
    accept();
}

bool frmEmployeeListing::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        // Only keys that produce text, other than Escape, start a search; arrow keys and other
        // keys without text do not.
        if (watched == txtSearch && !ke->text().isEmpty() && ke->key() != Qt::Key_Escape) {
            // The search runs before the box takes the key: it uses the text typed so far.
            searchGuarded(txtSearch->text());
        } else if (watched == GridListWorkers && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
            select();
            // Returning true consumes Return and Enter in the grid, so they select the row and
            // never reach the dialog's own handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shell
