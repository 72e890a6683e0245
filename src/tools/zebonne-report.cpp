// zebonne-report: renders a report template without a window, for scheduled reports and tests.
//   zebonne-report (-d DBFILE | -S SERVER [-U USER] [-P PASSWORD]) TEMPLATE [--param VALUE ...]
//                  (--pdf FILE | --xlsx FILE | --html FILE)
#include "TerminalPassword.h"
#include "core/Paths.h"
#include "db/Connection.h"
#include "db/odbc/OdbcConnection.h"
#include "db/pg/PgSession.h"
#include "reports/Paginator.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportExport.h"
#include "reports/ReportRunner.h"
#include "reports/Templates.h"
#include "ui/Messages.h"
#include "ui/ScreenHost.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: zebonne-report (-d DBFILE | -S SERVER [-U USER] [-P PASSWORD]) TEMPLATE [--param VALUE ...]\n"
                 "                      (--pdf FILE | --xlsx FILE | --html FILE | --view) [--quiet]\n"
                 "  -S SERVER the hospital's server: an ODBC data source name or a connection string\n"
                 "  -U, -P    the server's log-in, when the data source does not keep it\n"
                 "  -d or -S \"postgresql://user@host[:port]/database\" (or \"host=... dbname=... user=...\"): a\n"
                 "            PostgreSQL server's database; its password is asked for when ~/.pgpass or\n"
                 "            PGPASSWORD has none (never -P)\n"
                 "  --view opens the report in the viewer window\n"
                 "  TEMPLATE is a path or a name in %s\n"
                 "  --param gives the report's parameters in order (repeat it; missing ones stay empty)\n",
                 reports::templatesDirectory().toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    bool view = false;
    // The raw arguments are scanned for --view before QApplication exists, because the platform
    // plugin has to be chosen before the application object is made; the full parse comes later.
    for (int i = 1; i < argc; ++i) view = view || QByteArray(argv[i]) == "--view";
    // Rendering needs fonts but no screen, unless the viewer is asked for.
    if (!view && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication may take its own options out of argc and argv, so the options are read back
    // from app.arguments() below, with mid(1) dropping the program name.
    QApplication app(argc, argv);
    core::setApplicationIdentity();
    const QStringList args = app.arguments().mid(1);
    QString dbFile, server, user, password, templ, pdf, xlsx, html;
    bool quiet = false;
    std::vector<QVariant> params;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        // Takes the word after an option and moves i past it; an option given last with nothing
        // after it prints the usage and ends the process with status 2.
        auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                usage();
                std::exit(2);
            }
            return args[++i];
        };
        if (a == QLatin1String("-d")) dbFile = value();
        else if (a == QLatin1String("-S")) server = value();
        else if (a == QLatin1String("-U")) user = value();
        else if (a == QLatin1String("-P")) password = value();
        else if (a == QLatin1String("--param")) params.emplace_back(value());
        else if (a == QLatin1String("--pdf")) pdf = value();
        else if (a == QLatin1String("--xlsx")) xlsx = value();
        else if (a == QLatin1String("--html")) html = value();
        else if (a == QLatin1String("--quiet")) quiet = true;
        else if (a == QLatin1String("--view")) view = true;
        else if (a.startsWith(QLatin1Char('-'))) {
            usage();
            return 2;
        } else if (templ.isEmpty()) templ = a;
        else {
            usage();
            return 2;
        }
    }
    // Comparing the two isEmpty results demands exactly one of -d and -S, since both given or both
    // missing compare equal; a template and at least one output or --view are also required.
    if (dbFile.isEmpty() == server.isEmpty() || templ.isEmpty() || (pdf.isEmpty() && xlsx.isEmpty() && html.isEmpty() && !view)) {
        usage();
        return 2;
    }
    // A PostgreSQL server's database, whether named by -d or -S: the user is part of its address
    // and the password is asked for, never taken from the command line.
    const QString address = db::pg::PgSession::isAddress(dbFile) ? dbFile : db::pg::PgSession::isAddress(server) ? server : QString();
    if (!address.isEmpty() && (!user.isEmpty() || !password.isEmpty())) {
        std::fprintf(stderr, "zebonne-report: a PostgreSQL server takes its user in the address (user=... or postgresql://user@...) and its "
                             "password from ~/.pgpass, PGPASSWORD or the prompt; -U and -P are for ODBC servers\n");
        return 2;
    }
    // A template that is not an existing path is taken as a name inside the templates directory,
    // so a bare name X becomes X in templatesDirectory().
    if (!QFileInfo::exists(templ)) templ = QDir(reports::templatesDirectory()).filePath(templ);
    try {
        // Started before connecting, so the printed milliseconds cover connecting, loading,
        // building, exporting and paging.
        QElapsedTimer timer;
        timer.start();
        // The PostgreSQL address gets its password from tools::storePassword; otherwise -S becomes
        // an ODBC connection string built with -U and -P, and without -S the -d file is opened.
        db::ConnectionPtr conn = !address.isEmpty()
                                     ? db::openConnection(address, tools::storePassword(address))
                                     : db::openConnection(server.isEmpty() ? dbFile : db::odbc::serverConnectionString(server, user, password));
        conn->setDefaultDatabase(QStringLiteral("ZEB"));
        reports::PreparedReport r;
        r.tmpl = reports::ReportTemplate::load(templ);
        r.setValues(params);
        try {
            // The company name is optional: a DbError while reading it is swallowed and
            // companyName stays as it was, so the report still renders.
            const db::Recordset info = conn->open(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"));
            if (info.recordCount() > 0) r.companyName = info.field(QStringLiteral("Company")).text();
        } catch (const db::DbError &) {
        }
        // The viewer path hands the template path and the raw parameters to ReportRunner, which
        // prepares the report itself; r serves here only for the company name and the title, and
        // no file is exported.
        if (view) {
            ui::DialogMessages messages;
            ui::DialogHost host;
            // conn stays owned by this scope and is lent to the runner by raw pointer; the last
            // setting is left default-constructed.
            reports::ReportRunner runner({conn.get(),
                                          QFileInfo(templ).absolutePath(),
                                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                          r.companyName,
                                          &messages,
                                          &host,
                                          {}});
            runner.PrepareReport(templ, params);
            // The window title is the template's own title or, when that is empty, the file name
            // less its last suffix, so "monthly.census.x" gives "monthly.census".
            runner.ShowReport(false, r.tmpl.title.isEmpty() ? QFileInfo(templ).completeBaseName() : r.tmpl.title, false);
            return 0;
        }
        // Built once with the current time; the same result feeds every export asked for, so the
        // HTML, XLSX and PDF of one run match.
        const reports::BuiltReport built = reports::buildReport(r, *conn, QDateTime::currentDateTime());
        if (!html.isEmpty()) reports::exportHtml(built, html);
        if (!xlsx.isEmpty()) reports::exportXlsx(built, xlsx);
        if (!pdf.isEmpty()) {
            // The PDF needs pages first: the Paginator lays out built, with a cancel flag that
            // nothing here ever sets.
            reports::Paginator pages(built);
            std::atomic<bool> cancel{false};
            pages.run(cancel);
            reports::exportPdf(pages, pdf);
            if (!quiet) std::printf("%d page(s)\n", pages.pageCount());
        }
        if (!quiet)
            std::printf("%s: %lld band(s), %lld ms\n", QFileInfo(templ).fileName().toUtf8().constData(), static_cast<long long>(built.bands.size()),
                        static_cast<long long>(timer.elapsed()));
        return 0;
    } catch (const reports::TemplateError &e) {
        std::fprintf(stderr, "zebonne-report: %s\n", e.message().toUtf8().constData());
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "zebonne-report: Msg %ld: %s\n", e.number(), e.description().toUtf8().constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zebonne-report: %s\n", e.what());
    }
    return 1;
}
