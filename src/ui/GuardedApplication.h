#pragma once
// Every event of every screen runs inside one guard: a database failure (or any other) that a
// screen does not handle itself is shown as "Database error" with its description, logged, and
// the screen stays usable. No exception crosses the event loop.
#include <QApplication>

namespace ui {

class Messages;

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    void setMessages(Messages *messages) { m_messages = messages; }
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows and logs one failure; used by notify and by code that catches on its own.
    void report(const QString &description, long number = 0);

private:
    Messages *m_messages = nullptr;
    bool m_reporting = false;
};

} // namespace ui
