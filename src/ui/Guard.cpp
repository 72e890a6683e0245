#include "ui/Guard.h"
#include "ui/Messages.h"
#include <QApplication>
#include <QWidget>
#include <QtDebug>

namespace ui {

void reportFailure(QWidget *where, Messages *messages, const QString &description, long number)
{
    static bool reporting = false;
    if (number) qWarning().noquote() << QStringLiteral("Msg %1:").arg(number) << description;
    else qWarning().noquote() << description;
    // A failure while the message is up (a timer, a repaint) is only logged: one box at a time.
    if (!messages || reporting) return;
    reporting = true;
    messages->critical(where ? where : QApplication::activeWindow(), QObject::tr("Database error"), description);
    reporting = false;
}

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    release();
}

void BusyCursor::release()
{
    if (!m_active) return;
    m_active = false;
    QApplication::restoreOverrideCursor();
}

} // namespace ui
