/*
 * After the user answers yes to a warning, runs two server procedures one after the other on a
 * thread of its own, over a second connection from openConnection. It then reports how many
 * patients' classifications the second procedure cleared. Status texts and the final report cross
 * back to the window thread through queued calls, so only the window thread touches the labels.
 * While the thread exists, the update button is off, closing is refused and a busy cursor is held,
 * and the destructor waits for the thread. done joins and deletes the thread, restores the window
 * and emits finished with the error text.
 */
#include "assessment/frmGlobalClassificationUpdate.h"
#include "db/embedded/EmbeddedConnection.h"
#include "ui/Grid.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace assessment {

frmGlobalClassificationUpdate::frmGlobalClassificationUpdate(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmGlobalClassificationUpdate"));
    setWindowTitle(tr("ORVL: Global Classification Update"));
    openConnection = [this]() -> db::ConnectionPtr {
        db::Connection &conn = m_ctx.session.connection();
        // A PostgreSQL server's password typed at log-on is kept by the open session alone: the
        // second connection is made from that one.
        if (auto *store = dynamic_cast<db::embedded::EmbeddedConnection *>(&conn)) return store->another();
        // Any other kind of connection is opened afresh from the session's connection string.
        return db::openConnection(conn.connectionString());
    };
    auto *sub = new QLabel(tr("Prior to the Updates in Classification Scheme"), this);
    cmdUpdate = new QPushButton(tr("&Update Tables"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    lblStatus = new QLabel(tr("Updating Tables. Please Wait..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->hide();
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdUpdate);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Update Classification of Patients"), this));
    layout->addWidget(sub);
    layout->addLayout(row);
    layout->addWidget(lblStatus);
    layout->addLayout(ui::closeButtonRow(this));
    resize(460, 220);
    on(cmdUpdate, &QPushButton::clicked, &frmGlobalClassificationUpdate::cmdUpdate_Click);
    // One keypress on opening must not run the update over every patient.
    findChild<QPushButton *>(QStringLiteral("cmdClose"))->setFocus();
}

frmGlobalClassificationUpdate::~frmGlobalClassificationUpdate()
{
    // The updates are the server's; the window waits for them rather than leave them half-run.
    if (m_worker) {
        // wait blocks until the thread's function returns. The done call it queued is not
        // delivered once the window is gone, so the thread is deleted here instead.
        m_worker->wait();
        delete m_worker;
    }
}

void frmGlobalClassificationUpdate::cmdUpdate_Click()
{
    // A second click while the thread exists is ignored.
    if (m_worker) return;
    if (!m_ctx.ui.messages->askYesDefaultNo(this, ui::Messages::Icon::Question, tr("Message"),
                                            tr("Update the classification of every patient now? Classifications that have expired or "
                                               "whose code is no longer in the scheme are cleared.")))
        return;
    // The connection is opened on the window thread before anything changes. If opening throws,
    // the button stays enabled and no thread is created.
    db::ConnectionPtr conn = openConnection();
    lblStatus->setText(tr("Updating Tables. Please Wait..."));
    lblStatus->show();
    cmdUpdate->setEnabled(false);
    m_busy.emplace();
    // The two procedures in this order, no transaction around them, as the office runs them.
    m_worker = QThread::create([this, conn] {
        QString error;
        int cleared = 0;
        // status queues the text to the window thread, so the worker never sets the label itself.
        auto status = [this](const QString &text) {
            QMetaObject::invokeMethod(
                this, [this, text] { lblStatus->setText(text); }, Qt::QueuedConnection);
        };
        try {
            status(tr("Updating the list of classifications (1 of 2). Please Wait..."));
            conn->execute(QStringLiteral("ZEB..sp_ZEB_GlobalClassificationUpdate"));
            status(tr("Updating the patients' classifications (2 of 2). Please Wait..."));
            db::Recordset rs = conn->open(QStringLiteral("ZEB..sp_ZEB_GlobalMasterUpdate"));
            // The first column of the second procedure's first row is the number of
            // classifications cleared. With no row, the count stays at 0.
            if (!rs.eof()) cleared = rs.field(0).toInt();
        } catch (const db::DbError &e) {
            // Errors are caught inside the thread, and only their text travels to done.
            error = e.description();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        // The connection is closed whether or not a procedure failed.
        conn->close();
        QMetaObject::invokeMethod(
            this, [this, error, cleared] { done(error, cleared); }, Qt::QueuedConnection);
    });
    m_worker->start();
}

void frmGlobalClassificationUpdate::done(const QString &error, int cleared)
{
    // done is queued as the thread's last act, so this wait only covers the moment until the
    // thread's function returns.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_busy.reset();
    lblStatus->hide();
    cmdUpdate->setEnabled(true);
    // An error suppresses the count. Otherwise the wording depends on the count: 0, 1, or more
    // than 1.
    if (!error.isEmpty()) ui::reportFailure(this, m_ctx.ui.messages, error);
    else if (cleared == 0)
        m_ctx.ui.messages->info(this, tr("Message"), tr("The classifications are updated; no patient's classification had to be cleared."));
    else if (cleared == 1)
        m_ctx.ui.messages->info(this, tr("Message"),
                                tr("The classifications are updated; 1 patient's classification was cleared (expired, or no longer in the "
                                   "scheme)."));
    else
        m_ctx.ui.messages->info(this, tr("Message"),
                                tr("The classifications are updated; %1 patients' classifications were cleared (expired, or no longer in "
                                   "the scheme).")
                                    .arg(cleared));
    // finished carries the error text, which is empty when both procedures ran.
    emit finished(error);
}

void frmGlobalClassificationUpdate::reject()
{
    // Closing waits for the updates to end: the window stays until then.
    if (m_worker) return;
    ui::Screen::reject();
}

} // namespace assessment
