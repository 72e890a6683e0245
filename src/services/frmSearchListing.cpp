#include "services/frmSearchListing.h"
#include "db/Quote.h"
#include "ui/RecordsetModel.h"
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtDebug>

namespace services {

QString likeEscaped(const QString &typed)
{
    QString t = typed;
    t.replace(QLatin1Char('['), QStringLiteral("[[]"));
    t.replace(QLatin1Char('%'), QStringLiteral("[%]"));
    t.replace(QLatin1Char('_'), QStringLiteral("[_]"));
    return db::escaped(t);
}

frmSearchListing::frmSearchListing(db::ConnectionPtr conn, const QString &caption, const QString &heading,
                                   std::function<QString(const QString &)> commandFor, QWidget *parent)
    : QDialog(parent), m_conn(std::move(conn)), m_commandFor(std::move(commandFor))
{
    setObjectName(QStringLiteral("frmSearchListing"));
    setWindowTitle(caption);
    resize(560, 420);

    auto *lblHeading = new QLabel(heading, this);
    QFont f = lblHeading->font();
    f.setBold(true);
    lblHeading->setFont(f);

    auto *lblSearch = new QLabel(QStringLiteral("Search Text :"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    lblSearch->setBuddy(txtSearch);
    cmdSearch = new QPushButton(QStringLiteral("Searc&h"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));

    m_model = new ui::RecordsetModel(this);
    grdListing = new QTableView(this);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    grdListing->setModel(m_model);
    grdListing->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdListing->setSelectionMode(QAbstractItemView::SingleSelection);
    grdListing->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdListing->setAlternatingRowColors(true);
    grdListing->verticalHeader()->hide();
    grdListing->horizontalHeader()->setStretchLastSection(true);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter belongs to the box (search) and the grid (pick), never to a button.
    for (QPushButton *b : {cmdSearch, cmdSelect, cmdClose}) b->setAutoDefault(false);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblCount, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(searchRow);
    layout->addWidget(grdListing, 1);
    layout->addLayout(buttons);

    connect(txtSearch, &QLineEdit::returnPressed, this, &frmSearchListing::searchTyped);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearchListing::searchTyped);
    connect(grdListing, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid()) pick();
    });
    connect(cmdSelect, &QPushButton::clicked, this, &frmSearchListing::pick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    grdListing->installEventFilter(this);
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

void frmSearchListing::search(const QString &text)
{
    txtSearch->setText(text);
    m_model->setRecordset(m_conn->open(m_commandFor(text.trimmed())));
    grdListing->resizeColumnsToContents();
    grdListing->horizontalHeader()->setStretchLastSection(true);
    const int n = m_model->rowCount();
    lblCount->setText(n == 1 ? QStringLiteral("1 record found") : QStringLiteral("%1 records found").arg(n));
    // What was found is ready to pick with Enter; nothing found leaves the user typing.
    if (n > 0) {
        grdListing->setCurrentIndex(m_model->index(0, 0));
        grdListing->setFocus();
    } else {
        txtSearch->setFocus();
        txtSearch->selectAll();
    }
}

void frmSearchListing::searchTyped()
{
    try {
        search(txtSearch->text());
    } catch (const db::DbError &e) {
        // The dialog stays usable: the failure shows where the count goes.
        qWarning().noquote() << "search listing:" << e.description();
        lblCount->setText(QStringLiteral("Database error: %1").arg(e.description()));
    }
}

void frmSearchListing::pick()
{
    const QModelIndex current = grdListing->currentIndex();
    if (!current.isValid() || current.row() >= m_model->rowCount()) return;
    m_picked = current.row();
    accept();
}

bool frmSearchListing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdListing && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
        // Typing on the grid goes on with the search text.
        const auto *ke = static_cast<QKeyEvent *>(event);
        if (!ke->text().isEmpty() && ke->text().at(0).isPrint() && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            txtSearch->setFocus();
            QCoreApplication::sendEvent(txtSearch, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace services
