#include "assessment/frmGlobalClassificationUpdate.h"
#include "db/embedded/EmbeddedConnection.h"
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
    resize(460, 200);
    on(cmdUpdate, &QPushButton::clicked, &frmGlobalClassificationUpdate::cmdUpdate_Click);
}

frmGlobalClassificationUpdate::~frmGlobalClassificationUpdate()
{
    // The updates are the server's; the window waits for them rather than leave them half-run.
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void frmGlobalClassificationUpdate::cmdUpdate_Click()
{
    if (m_worker) return;
    db::ConnectionPtr conn = openConnection();
    lblStatus->show();
    cmdUpdate->setEnabled(false);
    m_busy.emplace();
    // The two procedures in this order, no transaction around them, as the office runs them.
    m_worker = QThread::create([this, conn] {
        QString error;
        try {
            conn->execute(QStringLiteral("ZEB..sp_ZEB_GlobalClassificationUpdate"));
            conn->execute(QStringLiteral("ZEB..sp_ZEB_GlobalMasterUpdate"));
        } catch (const db::DbError &e) {
            error = e.description();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        conn->close();
        QMetaObject::invokeMethod(
            this, [this, error] { done(error); }, Qt::QueuedConnection);
    });
    m_worker->start();
}

void frmGlobalClassificationUpdate::done(const QString &error)
{
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_busy.reset();
    lblStatus->hide();
    cmdUpdate->setEnabled(true);
    if (!error.isEmpty()) ui::reportFailure(this, m_ctx.ui.messages, error);
    emit finished(error);
}

void frmGlobalClassificationUpdate::reject()
{
    // Closing waits for the updates to end: the window stays until then.
    if (m_worker) return;
    ui::Screen::reject();
}

} // namespace assessment
