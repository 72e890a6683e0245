#include "reports/Templates.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ZEB_SOURCE_REPORTS_DIR
#define ZEB_SOURCE_REPORTS_DIR ""
#endif

namespace reports {

QString templatesDirectory()
{
    const QString env = qEnvironmentVariable("ZEBONNE_REPORTS_DIR");
    if (!env.isEmpty()) return env;
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zebonne/reports");
        if (QFileInfo::exists(installed)) return QDir(installed).absolutePath();
    }
    return QString::fromUtf8(ZEB_SOURCE_REPORTS_DIR);
}

} // namespace reports
