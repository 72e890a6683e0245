#include "core/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace core {

QString installedDataDirectory(const QString &part)
{
    // Without an application object (a library's test, say) the program is read from /proc.
    const QString programDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    if (programDir.isEmpty()) return QString();
    const QString candidate = QDir(programDir).absoluteFilePath(QStringLiteral("../share/zebonne/") + part);
    return QFileInfo(candidate).isDir() ? QDir(candidate).canonicalPath() : QString();
}

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Zebonne"));
    QCoreApplication::setApplicationName(QStringLiteral("Zebonne"));
}

} // namespace core
