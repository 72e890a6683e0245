/*
 * Picks the templates folder by precedence: the environment variable first, then the installed
 * data folder, then the folder fixed at build time.
 */
#include "reports/Templates.h"
#include "core/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ZEB_SOURCE_REPORTS_DIR
// When the build sets no folder, this empty default makes the last fallback an empty path.
#define ZEB_SOURCE_REPORTS_DIR ""
#endif

namespace reports {

QString templatesDirectory()
{
    const QString env = qEnvironmentVariable("ZEBONNE_REPORTS_DIR");
    if (!env.isEmpty()) return env;
    const QString installed = core::installedDataDirectory(QStringLiteral("reports"));
    if (!installed.isEmpty()) return installed;
    return QString::fromUtf8(ZEB_SOURCE_REPORTS_DIR); // a developer's build

}

} // namespace reports
