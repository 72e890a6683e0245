/*
 * Wraps each event delivery in a try block; a failure escaping it goes to reportFailure against
 * the active window and the event counts as unhandled. Until setMessages is called, failures are
 * only logged.
 */
#include "ui/GuardedApplication.h"
#include "db/DbError.h"
#include "ui/Guard.h"
#include "ui/Messages.h"

namespace ui {

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError &e) {
        report(e.description(), e.number());
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("An unexpected failure stopped the last action."));
    }
    return false;
}

void GuardedApplication::report(const QString &description, long number)
{
    reportFailure(activeWindow(), m_messages, description, number);
}

} // namespace ui
