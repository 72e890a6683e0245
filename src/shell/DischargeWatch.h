#pragma once
// The watch for discharge notices waiting for the office: while switched on (a workstation
// setting, off unless the user turns it on), it asks the server every 65 seconds how many
// notices wait for clearance, shows that number as a badge on the main window's
// discharge-notice button, and announces new ones through a desktop notification. Clicking the
// notification opens the notice list.
#include "context/AppContext.h"
#include <QObject>
#include <QPointer>
#include <functional>

class QSystemTrayIcon;
class QTimer;
class QToolButton;

namespace shell {

class DischargeWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kInterval = 65000; // ms between two looks at the server

    DischargeWatch(context::AppContext &ctx, QToolButton *button, QObject *parent = nullptr);
    ~DischargeWatch() override;

    // Switches the watch on (a first look at once) or off (the badge goes).
    void setWatching(bool on);
    bool watching() const { return m_watching; }

    // One look at the server: the number of notices waiting, or -1 when the server could not
    // say (the badge then says so; an unattended timer never opens a message box).
    int poll();
    int waiting() const { return m_waiting; }
    QTimer *timer() const { return tmrDischargeNotice; }

    // How an announcement reaches the user: the desktop's notification by default; tests and a
    // desktop without a notification area give another. The argument is the number waiting.
    std::function<void(const QString &title, const QString &text)> notify;

    // The workstation's setting, read and written by the main window.
    static bool settingOn();
    static void setSettingOn(bool on);

signals:
    // The user asked for the notice list (clicked the notification).
    void openRequested();

private:
    void showBadge();
    void desktopNotify(const QString &title, const QString &text);

    context::AppContext &m_ctx;
    QPointer<QToolButton> m_button;
    QTimer *tmrDischargeNotice;
    QSystemTrayIcon *m_tray = nullptr;
    bool m_watching = false;
    int m_waiting = 0;
    int m_announced = 0; // the count last announced: only a rise is announced again
    QString m_baseToolTip;
};

} // namespace shell
