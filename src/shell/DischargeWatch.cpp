/*
 * Watches the server for discharge notices waiting for clearance. While watching, a timer polls a
 * count procedure on the session's connection, and the count shows as a badge on a tool button. A
 * rise over the last count seen is announced through notify, which by default shows a system tray
 * message. The remembered on/off setting lives in QSettings and only setWatching starts or stops
 * polling. A count of -1 means the server could not be read and shows as "?".
 */
#include "shell/DischargeWatch.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include <QApplication>
#include <QDebug>
#include <QSettings>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>

namespace shell {

namespace {
const QString kSetting = QStringLiteral("discharge/watchNotices");
}

DischargeWatch::DischargeWatch(context::AppContext &ctx, QToolButton *button, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_button(button), tmrDischargeNotice(new QTimer(this))
{
    tmrDischargeNotice->setObjectName(QStringLiteral("tmrDischargeNotice"));
    tmrDischargeNotice->setInterval(kInterval);
    connect(tmrDischargeNotice, &QTimer::timeout, this, [this] { poll(); });
    // The tooltip at construction is the base that badge tooltips extend and that a cleared badge
    // restores.
    if (m_button) m_baseToolTip = m_button->toolTip();
    // notify can be replaced; by default it goes to desktopNotify.
    notify = [this](const QString &title, const QString &text) { desktopNotify(title, text); };
}

DischargeWatch::~DischargeWatch() = default;

bool DischargeWatch::settingOn()
{
    return QSettings().value(kSetting, false).toBool();
}

void DischargeWatch::setSettingOn(bool on)
{
    QSettings().setValue(kSetting, on);
}

void DischargeWatch::setWatching(bool on)
{
    m_watching = on;
    if (on) {
        // The notices already waiting when the watch starts are shown on the badge, not announced.
        m_announced = -1;
        poll();
        tmrDischargeNotice->start();
    } else {
        // Stopping clears both the count and the baseline, so the badge goes back to the plain
        // icon.
        tmrDischargeNotice->stop();
        m_waiting = 0;
        m_announced = 0;
        showBadge();
    }
}

int DischargeWatch::poll()
{
    // Not watching, a poll asks the server nothing and returns the last count.
    if (!m_watching) return m_waiting;
    try {
        db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_LoadDischargeNoticeCount"));
        // A result with no row counts as zero waiting.
        m_waiting = rs.eof() ? 0 : rs.field("recCount").toInt();
    } catch (const db::DbError &e) {
        // The connection is busy with the user's own command (waiting for the server): the
        // next tick asks again.
        if (e.number() == db::err::StillExecuting) return m_waiting;
        qWarning().noquote() << "discharge notice watch:" << e.description();
        // m_announced keeps its value, so the next successful poll compares against the count from
        // before the error.
        m_waiting = -1;
        showBadge();
        return m_waiting;
    }
    const bool first = m_announced < 0;
    // With a baseline of 2, a poll reading 3 announces "3 notices"; reading 2 after a clearance
    // announces nothing. The first poll after starting only sets the baseline.
    if (!first && m_waiting > m_announced && notify)
        notify(tr("Discharge Notice"), m_waiting == 1 ? tr("You Have Received a Discharge Notice.")
                                                      : tr("You Have Received a Discharge Notice. %1 notices wait for clearance.").arg(m_waiting));
    // A clearance lowers the count; the next notice after it is announced again.
    m_announced = m_waiting;
    showBadge();
    return m_waiting;
}

void DischargeWatch::showBadge()
{
    if (!m_button) return;
    // No notices, or not watching: the button shows the icon alone with its original tooltip.
    if (!m_watching || m_waiting == 0) {
        m_button->setText(QString());
        m_button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_button->setToolTip(m_baseToolTip);
        m_button->setAccessibleDescription(QString());
        return;
    }
    const QString badge = m_waiting < 0 ? QStringLiteral("?") : QString::number(m_waiting);
    const QString tip = m_waiting < 0 ? tr("The number of discharge notices waiting could not be read from the server.")
                                      : tr("%n discharge notice(s) waiting for clearance", nullptr, m_waiting);
    m_button->setText(badge);
    m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_button->setToolTip(m_baseToolTip + QStringLiteral(": ") + tip);
    m_button->setAccessibleDescription(tip);
}

void DischargeWatch::desktopNotify(const QString &title, const QString &text)
{
    // No notification area (a bare X server, a terminal session): the badge alone tells.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    // The tray icon is made on the first notice and then reused; clicking the message, or clicking
    // or double-clicking the icon, emits openRequested.
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(qApp->style()->standardIcon(QStyle::SP_FileDialogDetailedView), this);
        m_tray->setToolTip(tr("Zebonne: discharge notices"));
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, &DischargeWatch::openRequested);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) emit openRequested();
        });
        m_tray->show();
    }
    // The timeout is in milliseconds: ten seconds.
    m_tray->showMessage(title, text, QSystemTrayIcon::Information, 10000);
}

} // namespace shell
