// zebonne-admin: creates and checks embedded Zebonne databases.
#include "db/DbError.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Provision.h"
#include "db/embedded/Engine.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: zebonne-admin init FILE [--demo]   create a database: schema, procedures (and demo data)\n"
                 "       zebonne-admin check FILE           verify the schema and that every procedure loads\n"
                 "The definition files are read from %s (set ZEBONNE_SERVER_DIR to change).\n",
                 db::embedded::serverDirectory().toUtf8().constData());
}

int fail(const QString &msg)
{
    std::fprintf(stderr, "zebonne-admin: %s\n", msg.toUtf8().constData());
    return 1;
}

int init(const QString &file, bool demo)
{
    if (QFileInfo::exists(file))
        return fail(QStringLiteral("%1 already exists; remove it first or choose another name").arg(file));
    const QString server = db::embedded::serverDirectory();
    if (!QFileInfo::exists(server + QStringLiteral("/schema")))
        return fail(QStringLiteral("no definition files at %1").arg(server));
    try {
        db::embedded::EmbeddedConnection conn(file, true);
        db::embedded::createSchema(conn, server);
        db::embedded::loadProcedures(conn, server);
        if (demo) {
            QDir dir(server + QStringLiteral("/demo"));
            for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
                db::embedded::runScriptFile(conn, dir.filePath(f), QStringLiteral("ZEB"));
        }
    } catch (const db::DbError &e) {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        return fail(e.description());
    }
    std::printf("Created %s\n", file.toUtf8().constData());
    return 0;
}

int check(const QString &file)
{
    try {
        db::embedded::EmbeddedConnection conn(file);
        const QStringList problems = db::embedded::checkStore(conn, db::embedded::serverDirectory());
        for (const QString &p : problems) std::printf("%s\n", p.toUtf8().constData());
        if (!problems.isEmpty()) {
            std::printf("%lld problem(s) found\n", static_cast<long long>(problems.size()));
            return 1;
        }
        std::printf("%s: schema and %lld procedures are in order\n", file.toUtf8().constData(),
                    static_cast<long long>(conn.engine().procedureNames().size()));
        return 0;
    } catch (const db::DbError &e) {
        return fail(e.description());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == QLatin1String("init")) {
        bool demo = false;
        for (int i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--demo")) demo = true;
            else { usage(); return 2; }
        }
        return init(args[1], demo);
    }
    if (args.size() == 2 && args[0] == QLatin1String("check"))
        return check(args[1]);
    usage();
    return 2;
}
