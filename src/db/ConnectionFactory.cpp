#include "db/Connection.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/odbc/OdbcConnection.h"
#include "db/pg/PgSession.h"
#include <QSettings>
#include <QStringList>

namespace db {

int odbc::commandTimeoutSetting()
{
    // Seconds a command may take on the server before it is given up; 0 waits without limit.
    bool ok = false;
    const int seconds = QSettings().value(QStringLiteral("odbc/commandTimeout")).toInt(&ok);
    return ok && seconds >= 0 ? seconds : 30;
}

bool isServerConnectionString(const QString &connectionString)
{
    const QString lower = connectionString.trimmed().toLower();
    return lower.startsWith(QLatin1String("dsn=")) || lower.startsWith(QLatin1String("driver=")) || lower.contains(QLatin1String(";driver="));
}

ConnectionPtr openConnection(const QString &connectionString, const QString &password)
{
    // A PostgreSQL server's database: its address as libpq takes it; the password goes to the
    // session on its own and is kept nowhere.
    if (pg::PgSession::isAddress(connectionString.trimmed()))
        return std::make_shared<embedded::EmbeddedConnection>(connectionString.trimmed(), false, password);
    // The hospital's server: an ODBC data source name or a driver connection string, passed to
    // the driver manager as it is.
    if (isServerConnectionString(connectionString))
        return std::make_shared<odbc::OdbcConnection>(connectionString.trimmed(), odbc::commandTimeoutSetting());
    QString provider, source;
    if (!connectionString.contains(QLatin1Char('='))) {
        source = connectionString;
    } else {
        for (const QString &part : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
            const QString value = part.section(QLatin1Char('='), 1).trimmed();
            if (key == QLatin1String("provider")) provider = value;
            else if (key == QLatin1String("data source")) source = value;
        }
    }
    if (!provider.isEmpty() && provider.compare(QLatin1String("Embedded"), Qt::CaseInsensitive) != 0)
        throw DbError(err::NotSupported, QStringLiteral("The data provider '%1' is not available in this build.").arg(provider));
    if (source.isEmpty()) throw DbError(4060, QStringLiteral("No database file was given."));
    // A connection string an embedded connection gave may name a PostgreSQL server as its source.
    return std::make_shared<embedded::EmbeddedConnection>(source, false, password);
}

} // namespace db
