/*
 * A main window for browsing a store: a list of table names on the left, and a query line above a
 * result grid on the right. Picking a name runs a SELECT TOP 1000 on that table, and pressing
 * Enter runs the typed text. Both paths go through showResult, which puts the recordset in the
 * model or reports the database error in the status bar. The list is filled only when the
 * connection is an embedded one; with any other connection it stays empty, but typed queries still
 * run.
 */
#include "app/DatabaseBrowser.h"
#include "db/Quote.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include "ui/RecordsetModel.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

DatabaseBrowser::DatabaseBrowser(db::ConnectionPtr conn, const QString &file, QWidget *parent)
    : QMainWindow(parent), m_conn(std::move(conn)), m_tables(new QListWidget), m_view(new QTableView),
      m_query(new QLineEdit), m_status(new QLabel), m_model(new ui::RecordsetModel(this))
{
    setWindowTitle(QStringLiteral("Zebonne - %1").arg(file));
    m_view->setModel(m_model);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->setDefaultSectionSize(20);
    m_query->setPlaceholderText(QStringLiteral("Type a query and press Enter, e.g. SELECT TOP 20 * FROM PATIENT_DATA..tbMaster"));

    auto *right = new QWidget;
    auto *layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_query);
    layout->addWidget(m_view);

    auto *split = new QSplitter;
    split->addWidget(m_tables);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 900});
    setCentralWidget(split);
    statusBar()->addWidget(m_status, 1);

    // Table names come from the embedded engine's catalog, so other connection types have nothing
    // to list.
    if (auto *embedded = dynamic_cast<db::embedded::EmbeddedConnection *>(m_conn.get())) {
        QStringList names;
        for (const auto *t : embedded->engine().catalog().tables())
            names << t->db + QStringLiteral("..") + t->name;
        names.sort(Qt::CaseInsensitive);
        m_tables->addItems(names);
    }
    connect(m_tables, &QListWidget::currentTextChanged, this, &DatabaseBrowser::showTable);
    connect(m_query, &QLineEdit::returnPressed, this, &DatabaseBrowser::runQuery);
    m_status->setText(QStringLiteral("%1 tables. Pick one to see its first 1,000 rows.").arg(m_tables->count()));
    resize(1200, 700);
}

void DatabaseBrowser::showTable(const QString &table)
{
    // An empty text means the selection was cleared, and no query runs.
    if (!table.isEmpty())
        showResult(QStringLiteral("SELECT TOP 1000 * FROM ") + table);
}

void DatabaseBrowser::runQuery()
{
    showResult(m_query->text());
}

void DatabaseBrowser::showResult(const QString &command)
{
    try {
        // If open throws, the model and the grid keep the previous result, and only the status
        // text changes.
        m_model->setRecordset(m_conn->open(command));
        m_view->resizeColumnsToContents();
        m_status->setText(QStringLiteral("%1 row(s)").arg(m_model->rowCount()));
    } catch (const db::DbError &e) {
        m_status->setText(QStringLiteral("Database error %1: %2").arg(e.number()).arg(e.description()));
    }
}
