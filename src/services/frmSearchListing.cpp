/*
 * Implements the search listing dialog. The constructor lays out the box, grid and buttons from a
 * Layout and wires the keys. search runs the caller's query for a text and loads the result model,
 * and pick records the grid's current row and accepts the dialog. The event filter routes keys: in
 * search-as-typed mode each printable key in the box searches before the box takes it, Enter on
 * the grid picks, and printable keys typed on the grid move to the box. The picked row is a model
 * row, which pickedValue maps back to the recordset.
 */
#include "services/frmSearchListing.h"
#include "db/Quote.h"
#include "ui/Grid.h"
#include "ui/Style.h"
#include <QCoreApplication>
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

namespace services {

QString likeEscaped(const QString &typed)
{
    QString t = typed;
    // Brackets go first because the later replacements insert "[" characters that must not be
    // escaped again; "a[%" becomes "a[[]%" and then "a[[][%]".
    t.replace(QLatin1Char('['), QStringLiteral("[[]"));
    t.replace(QLatin1Char('%'), QStringLiteral("[%]"));
    t.replace(QLatin1Char('_'), QStringLiteral("[_]"));
    return db::escaped(t);
}

frmSearchListing::frmSearchListing(db::ConnectionPtr conn, ui::Messages *messages, Layout layout, std::function<QString(const QString &)> commandFor,
                                   QWidget *parent)
    : ui::Screen(messages, parent), m_conn(std::move(conn)), m_layout(std::move(layout)), m_commandFor(std::move(commandFor)),
      m_model(new ui::ResultModel(this))
{
    setObjectName(m_layout.objectName);
    setWindowTitle(m_layout.caption);
    resize(560, 420);

    auto *lblHeading = ui::style::heading(m_layout.heading, this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto *lblSearch = ui::style::labelFor(tr("Search Te&xt :"), txtSearch);
    cmdSearch = new QPushButton(m_layout.searchButtonText, this);
    cmdSearch->setObjectName(m_layout.searchButton);

    grdListing = new QTableView(this);
    grdListing->setObjectName(m_layout.gridName);
    // A listing without a titled frame still gives the grid a spoken name.
    grdListing->setAccessibleName(m_layout.resultsFrame.isEmpty() ? tr("Search results") : m_layout.resultsFrame);
    ui::setUpReadOnlyGrid(grdListing, m_model);
    grdListing->setAlternatingRowColors(true);
    grdListing->verticalHeader()->hide();
    grdListing->horizontalHeader()->setStretchLastSection(true);
    // With no column list, the model takes the result's own columns at each search instead.
    if (!m_layout.columns.empty()) m_model->setColumns(m_layout.columns);

    cmdSelect = new QPushButton(tr("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    // Only one of txtRecCount and lblCount is created; showCount tests txtRecCount to decide which
    // to fill, and the other stays null.
    if (m_layout.countBox) {
        txtRecCount = new QLineEdit(this);
        txtRecCount->setObjectName(QStringLiteral("txtRecCount"));
        txtRecCount->setReadOnly(true);
        txtRecCount->setMaximumWidth(120);
        buttons->addWidget(ui::style::labelFor(tr("No. of Records &Listed :"), txtRecCount));
        buttons->addWidget(txtRecCount);
        buttons->addStretch(1);
    } else {
        lblCount = new QLabel(this);
        lblCount->setObjectName(QStringLiteral("lblCount"));
        buttons->addWidget(lblCount, 1);
    }
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(lblHeading);
    layoutBox->addLayout(searchRow);
    if (m_layout.resultsFrame.isEmpty()) {
        layoutBox->addWidget(grdListing, 1);
    } else {
        auto *frame = new QGroupBox(m_layout.resultsFrame, this);
        (new QVBoxLayout(frame))->addWidget(grdListing);
        layoutBox->addWidget(frame, 1);
    }
    layoutBox->addLayout(buttons);

    // Enter belongs to the box (search) and the grid (pick), never to a button.
    if (!m_layout.searchAsTyped) on(txtSearch, &QLineEdit::returnPressed, [this] { search(txtSearch->text()); });
    // The button searches in both modes; in search-as-typed mode Enter in the box has no handler,
    // and the event filter searches on each key instead.
    on(cmdSearch, &QPushButton::clicked, [this] { search(txtSearch->text()); });
    on(grdListing, &QTableView::doubleClicked, [this](const QModelIndex &index) {
        if (index.isValid()) pick();
    });
    on(cmdSelect, &QPushButton::clicked, &frmSearchListing::pick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Both widgets share one filter, which tells them apart by the watched object.
    grdListing->installEventFilter(this);
    txtSearch->installEventFilter(this);
    txtSearch->setFocus();
}

const db::Recordset &frmSearchListing::results() const
{
    return m_model->recordset();
}

int frmSearchListing::resultCount() const
{
    return m_model->rowCount();
}

const db::Value &frmSearchListing::pickedValue(int column) const
{
    static const db::Value none;
    // A shared empty value stands for no pick or a column beyond the result; the column indexes
    // the recordset, not the Layout's display columns.
    if (m_picked < 0 || column >= results().columnCount()) return none;
    // m_picked is a grid row; sourceRow turns it into the recordset's row.
    return results().value(m_model->sourceRow(m_picked), column);
}

void frmSearchListing::search(const QString &text)
{
    // In button mode the box shows the text searched, so a search started from code shows its
    // text; the query gets it trimmed. In search-as-typed mode the box is left alone and the text
    // goes untrimmed, so a typed trailing space counts.
    if (!m_layout.searchAsTyped) txtSearch->setText(text);
    db::Recordset rs = m_conn->open(m_commandFor(m_layout.searchAsTyped ? text : text.trimmed()));
    // The earlier rows stay in the model and the grid, but the count reads zero.
    if (rs.recordCount() == 0 && m_layout.keepRowsWhenNothingFound) {
        showCount(0);
        return;
    }
    if (m_layout.columns.empty()) m_model->setRecordset(std::move(rs));
    else m_model->setRecordset(std::move(rs), m_layout.columns);
    if (m_layout.twips.empty()) grdListing->resizeColumnsToContents();
    else ui::setColumnWidths(grdListing, {m_layout.twips, false});
    grdListing->horizontalHeader()->setStretchLastSection(true);
    const int n = m_model->rowCount();
    // What was found is ready to pick with Enter; nothing found leaves the user typing.
    if (n > 0) grdListing->setCurrentIndex(m_model->index(0, 0));
    // The count comes after the current index is set, so a count box reads "1 of 12" for twelve
    // rows.
    showCount(n);
    // Focus stays in the box so the next key still searches.
    if (m_layout.searchAsTyped) return; // the user goes on typing
    if (n > 0) {
        grdListing->setFocus();
    } else {
        txtSearch->setFocus();
        txtSearch->selectAll();
    }
}

void frmSearchListing::showCount(int rows)
{
    if (txtRecCount) {
        // N is the current row plus one; no rows gives "0 of 0" whatever the current index is.
        txtRecCount->setText(rows == 0 ? QStringLiteral("0 of 0") : QStringLiteral("%1 of %2").arg(grdListing->currentIndex().row() + 1).arg(rows));
        return;
    }
    lblCount->setText(rows == 1 ? tr("1 record found") : tr("%1 records found").arg(rows));
}

void frmSearchListing::pick()
{
    const QModelIndex current = grdListing->currentIndex();
    // With no current row or a result without columns, nothing is picked and m_picked keeps its
    // earlier value.
    if (!current.isValid() || current.row() >= m_model->rowCount() || m_model->recordset().columnCount() == 0) return;
    m_picked = current.row();
    accept();
}

bool frmSearchListing::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; everything else goes to the base screen.
    if (event->type() != QEvent::KeyPress) return ui::Screen::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    // Keys without text (arrows, function keys) and Escape do not search. This branch falls
    // through to the base filter, so the box still receives the key after the search.
    if (watched == txtSearch && m_layout.searchAsTyped && !ke->text().isEmpty() && ke->key() != Qt::Key_Escape) {
        // The search runs before the box takes the key: it uses the text typed so far.
        guard([this] { search(txtSearch->text()); });
    } else if (watched == grdListing) {
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // Returning true consumes Enter so the grid does not also act on it.
            guard([this] { pick(); });
            return true;
        }
        // Typing on the grid goes on with the search text.
        if (!ke->text().isEmpty() && ke->text().at(0).isPrint() && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            txtSearch->setFocus();
            // Resending the same event runs it through this filter on the box, so in
            // search-as-typed mode it searches first; returning true keeps the grid from also
            // handling the key.
            QCoreApplication::sendEvent(txtSearch, event);
            return true;
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace services
