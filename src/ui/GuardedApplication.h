#pragma once
// The last resort around every event. Handlers are connected through ui::on, which catches
// their failures where they happen (see Guard.h); this catches what escapes an event handler
// that is not a connected slot (a paint or show event, say) and reports it the same way.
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
};

} // namespace ui
