#include "ui/GuardedApplication.h"
#include "db/DbError.h"
#include "ui/Messages.h"
#include <cstdio>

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
    std::fprintf(stderr, "zebonne: %s%s\n", number ? QStringLiteral("Msg %1: ").arg(number).toUtf8().constData() : "",
                 description.toUtf8().constData());
    if (m_messages && !m_reporting) {
        m_reporting = true; // a failure while showing the message is only logged
        m_messages->critical(activeWindow(), QStringLiteral("Database error"), description);
        m_reporting = false;
    }
}

} // namespace ui
