// zebonne-sql: the administrator's console to a Zebonne database (a file, a PostgreSQL server's
// database or the hospital's server), in the manner of sqlcmd. Runs command texts from -Q, -i
// files or standard input (batches end at a line "GO").
#include "TerminalPassword.h"
#include "core/Paths.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/embedded/Convert.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Provision.h"
#include "db/odbc/OdbcConnection.h"
#include "db/pg/PgSession.h"
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <iostream>

namespace {

// --help and -? print this with status 0; every other caller exits with status 2.
void usage()
{
    std::fprintf(stderr,
                 "usage: zebonne-sql (-d FILE [--create] | -S SERVER [-U USER] [-P PASSWORD]) [-Q \"command\"] [-i file ...] [-s SEP] [-h -1] [-W]\n"
                 "  -d FILE   the database file; it must exist (zebonne-admin init makes one)\n"
                 "  --create  make an empty database (no tables) when FILE does not exist\n"
                 "  -S SERVER the hospital's server: an ODBC data source name or a connection string\n"
                 "  -U, -P    the server's log-in, when the data source does not keep it\n"
                 "  -d or -S \"postgresql://user@host[:port]/database\" (or \"host=... dbname=... user=...\"): a\n"
                 "            PostgreSQL server's database; its password is asked for when ~/.pgpass or\n"
                 "            PGPASSWORD has none (never -P)\n"
                 "  -Q TEXT   run TEXT and exit\n"
                 "  -i FILE   run the batches of FILE (lines \"GO\" end a batch); may repeat\n"
                 "            without -Q or -i, batches are read from standard input\n"
                 "  -s SEP    separate columns with SEP (\"-s ,\" writes CSV)\n"
                 "  -h -1     leave out the header row\n"
                 "  -W        no padding: trim the columns\n");
}

// Turns one value into its printed form: NULL for a null, 1 or 0 for a boolean, currency with four
// decimals, date-times as ISO text through isoFromMsecs, and any other type by its own text.
QString cellText(const db::Value &v)
{
    switch (v.type()) {
    case db::Type::Null: return QStringLiteral("NULL");
    case db::Type::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case db::Type::Currency: return v.toCurrency().toFixed(4, false);
    case db::Type::DateTime: return QString::fromStdString(db::embedded::isoFromMsecs(v.msecs()));
    default: return v.text();
    }
}

// A field is quoted only when it holds the separator, a double quote or a newline, and each quote
// inside is doubled; with sep "," the text a,"b" becomes "a,""b""".
QString csvField(const QString &s, const QString &sep)
{
    if (s.contains(sep) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n'))) {
        QString q = s;
        q.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }
    return s;
}

// An empty sep with trim false selects the padded table; header becomes false only through "-h
// -1".
struct Options {
    QString sep;
    bool header = true;
    bool trim = false;
};

// Every cell's text is gathered before anything is written, because the padded layout needs each
// column's widest cell first.
void print(QTextStream &out, const db::Recordset &rs, const Options &o)
{
    const int n = rs.columnCount();
    std::vector<std::vector<QString>> rows;
    rows.reserve(std::size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        std::vector<QString> row;
        for (int c = 0; c < n; ++c) row.push_back(cellText(rs.value(r, c)));
        rows.push_back(std::move(row));
    }
    // Separated mode for -s or -W: no padding, and -W alone separates with one space, so a cell
    // holding a space gets quoted.
    if (!o.sep.isEmpty() || o.trim) {
        const QString sep = o.sep.isEmpty() ? QStringLiteral(" ") : o.sep;
        if (o.header) {
            QStringList h;
            for (int c = 0; c < n; ++c) h << csvField(rs.columnName(c), sep);
            out << h.join(sep) << '\n';
        }
        for (const auto &row : rows) {
            QStringList l;
            for (const auto &f : row) l << csvField(f, sep);
            out << l.join(sep) << '\n';
        }
        return;
    }
    // Each column is as wide as its name or its widest cell, at least 1 and at most 80: name "ID"
    // with cells "7" and "1234" gives width 4.
    std::vector<int> width(std::size_t(n), 1);
    for (int c = 0; c < n; ++c) {
        width[std::size_t(c)] = std::max<int>(1, int(rs.columnName(c).size()));
        for (const auto &row : rows) width[std::size_t(c)] = std::max(width[std::size_t(c)], int(row[std::size_t(c)].size()));
        width[std::size_t(c)] = std::min(width[std::size_t(c)], 80);
    }
    // Trailing blanks of each line are chopped, so the last column is never padded out.
    auto line = [&](const std::vector<QString> &cells, bool rightAlignNumbers) {
        QString l;
        for (int c = 0; c < n; ++c) {
            const db::Type t = rs.columnType(c);
            // Only numeric columns of data rows are right-aligned; the header and dash rows are
            // always left-aligned.
            const bool right = rightAlignNumbers && (t == db::Type::Integer || t == db::Type::Double || t == db::Type::Currency);
            // Cells are cut to 80 characters, the same cap as the widths, so longer text cannot
            // push later columns out of line.
            QString f = cells[std::size_t(c)].left(80);
            l += right ? f.rightJustified(width[std::size_t(c)]) : f.leftJustified(width[std::size_t(c)]);
            if (c + 1 < n) l += QLatin1Char(' ');
        }
        while (l.endsWith(QLatin1Char(' '))) l.chop(1);
        out << l << '\n';
    };
    if (o.header) {
        std::vector<QString> h;
        for (int c = 0; c < n; ++c) h.push_back(rs.columnName(c));
        line(h, false);
        std::vector<QString> dashes;
        for (int c = 0; c < n; ++c) dashes.push_back(QString(width[std::size_t(c)], QLatin1Char('-')));
        line(dashes, false);
    }
    for (const auto &row : rows) line(row, true);
    // Printed after every result set that has columns, with the singular form for exactly one row;
    // an empty set gives "(0 rows affected)".
    out << '\n' << '(' << rs.recordCount() << (rs.recordCount() == 1 ? " row affected)" : " rows affected)") << '\n';
}

// Runs one batch and returns false on a DbError, after writing each of its errors as "Msg N, Level
// 16" to standard error; the level is always 16.
bool runBatch(db::Connection &conn, const QString &text, QTextStream &out, const Options &o)
{
    try {
        // The embedded store gives every result set of a batch; a server its first.
        auto *store = dynamic_cast<db::embedded::EmbeddedConnection *>(&conn);
        const std::vector<db::Recordset> sets = store ? store->openAll(text) : std::vector<db::Recordset>{conn.open(text)};
        for (const auto &rs : sets) {
            // Result sets without columns, such as those of statements returning no rows, print
            // nothing, not even a row count.
            if (rs.columnCount() > 0) print(out, rs, o);
        }
        out.flush();
        return true;
    } catch (const db::DbError &e) {
        // Standard output is flushed before the error lines, so results already written appear
        // ahead of the errors on a shared terminal.
        out.flush();
        for (const auto &err : e.errors()) std::fprintf(stderr, "Msg %ld, Level 16: %s\n", err.number, err.description.toUtf8().constData());
        return false;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    core::setApplicationIdentity();
    QString file;
    QStringList queries, inputs;
    Options o;
    bool create = false;
    QString server, user, password;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        auto value = [&]() -> QString {
            if (i + 1 >= args.size()) {
                usage();
                std::exit(2);
            }
            return args[++i];
        };
        if (a == QLatin1String("-d")) file = value();
        else if (a == QLatin1String("-S")) server = value();
        else if (a == QLatin1String("-U")) user = value();
        else if (a == QLatin1String("-P")) password = value();
        else if (a == QLatin1String("-Q") || a == QLatin1String("-q")) queries << value();
        else if (a == QLatin1String("-i")) inputs << value();
        else if (a == QLatin1String("-s")) o.sep = value();
        else if (a == QLatin1String("-h")) o.header = value() != QLatin1String("-1");
        else if (a == QLatin1String("-W")) o.trim = true;
        else if (a == QLatin1String("--create")) create = true;
        else if (a == QLatin1String("--help") || a == QLatin1String("-?")) {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }
    if (file.isEmpty() == server.isEmpty()) { // one or the other
        usage();
        return 2;
    }
    std::shared_ptr<db::Connection> conn;
    // A PostgreSQL server's database, whether named by -d or -S: the user is part of its address
    // and the password is asked for, never taken from the command line.
    const QString address = db::pg::PgSession::isAddress(file) ? file : db::pg::PgSession::isAddress(server) ? server : QString();
    if (!address.isEmpty() && (!user.isEmpty() || !password.isEmpty())) {
        std::fprintf(stderr, "zebonne-sql: a PostgreSQL server takes its user in the address (user=... or postgresql://user@...) and its "
                             "password from ~/.pgpass, PGPASSWORD or the prompt; -U and -P are for ODBC servers\n");
        return 2;
    }
    try {
        if (!address.isEmpty()) {
            // A PostgreSQL address opens through EmbeddedConnection as well, taking --create and
            // the password from tools::storePassword, so its batches go through openAll in
            // runBatch.
            conn = std::make_shared<db::embedded::EmbeddedConnection>(address, create, tools::storePassword(address));
        } else if (!server.isEmpty()) {
            // The hospital's server over ODBC: a data source name or a connection string, with
            // the server's log-in as sqlcmd takes it.
            conn = db::openConnection(db::odbc::serverConnectionString(server, user, password));
        } else {
            conn = std::make_shared<db::embedded::EmbeddedConnection>(file, create);
        }
    } catch (const db::DbError &e) {
        // Only a failure to connect ends the run here; failing batches are reported by runBatch
        // and the run goes on.
        std::fprintf(stderr, "Msg %ld, Level 16: %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    QTextStream out(stdout);
    bool ok = true;
    // runBatch is called before the && so one failed batch does not skip later ones, and ok stays
    // false once any batch fails.
    for (const QString &q : queries) ok = runBatch(*conn, q, out, o) && ok;
    for (const QString &path : inputs) {
        QFile f(path);
        // An unreadable -i file ends the run at once with status 1, after the batches that ran
        // before it.
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Cannot open %s\n", path.toUtf8().constData());
            return 1;
        }
        // The file is read whole as UTF-8 and split by scriptBatches at its "GO" lines before the
        // first of its batches runs.
        for (const QString &b : db::embedded::scriptBatches(QString::fromUtf8(f.readAll()))) ok = runBatch(*conn, b, out, o) && ok;
    }
    // Standard input is read only when there was no -Q and no -i, and all of it is read before its
    // first batch runs.
    if (queries.isEmpty() && inputs.isEmpty()) {
        QTextStream in(stdin);
        for (const QString &b : db::embedded::scriptBatches(in.readAll())) ok = runBatch(*conn, b, out, o) && ok;
    }
    // Status 1 when any batch failed, even if later batches succeeded.
    return ok ? 0 : 1;
}
