/*
 * Gives a new store its reference rows and its log-on users. addReference runs each *.sql script
 * in the demo folder of the server directory, in name order, then hands users.tsv in that folder
 * to addDemoUsers. addDemoUsers reads one tab-separated user per line after the header, hashes the
 * password and inserts the user into tbCoEmployee. It returns one printable log-on line per user.
 * A file that cannot be read, a password under 6 characters or an empty hash throws DbError and
 * stops the run at that row.
 */
#include "generator/Reference.h"
#include "core/PasswordHash.h"
#include "db/DbError.h"
#include "db/Quote.h"
#include "db/embedded/Provision.h"
#include <QDir>
#include <QFile>

namespace generator {

namespace {

// Columns, by position: 0 code, 1 last name, 2 first name, 3 licence number, 4 rights, 5
// department, 6 password. A row with fewer than 7 columns is skipped without a word.
QStringList addDemoUsers(db::Connection &conn, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw db::DbError(50000, QStringLiteral("Cannot read %1").arg(file));
    QStringList logons;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) { // the first line names the columns
        const QStringList c = lines[i].split(QLatin1Char('\t'));
        if (c.size() < 7) continue;
        const QString name = c[1] + QStringLiteral(", ") + c[2];
        const QString password = c[6].trimmed();
        const QString hash = core::hashPassword(password);
        // The check comes after hashing, so the hash is computed even for a password that is then
        // refused.
        if (password.size() < 6 || hash.isEmpty())
            throw db::DbError(50000, QStringLiteral("The demo user %1 could not be given a password.").arg(c[0]));
        conn.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, FirstName, EmployeeName, DeptCode, "
                                    "LisenceNumber, Rights, PasswordHash, PasswordChanged) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, GETDATE())")
                         .arg(db::quoted(c[0]), db::quoted(c[1]), db::quoted(c[2]), db::quoted(name), db::quoted(c[5]), db::quoted(c[3]),
                              db::quoted(c[4]), db::quoted(hash)));
        // For example, the row "C1, LAST, FIRST, rights R, password abcdef" gives "C1 / abcdef
        // (LAST, FIRST, rights R)". With no rights, the ", rights" part is left out.
        logons << QStringLiteral("%1 / %2  (%3%4)").arg(c[0], password, name, c[4].isEmpty() ? QString() : QStringLiteral(", rights ") + c[4]);
    }
    return logons;
}

} // namespace

QStringList addReference(db::embedded::EmbeddedConnection &conn, const QString &serverDir)
{
    QDir dir(serverDir + QStringLiteral("/demo"));
    // QDir::Name fixes the order, so a script can rely on the rows of any script that sorts before
    // it.
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        db::embedded::runScriptFile(conn, dir.filePath(f), QStringLiteral("ZEB"));
    return addDemoUsers(conn, dir.filePath(QStringLiteral("users.tsv")));
}

} // namespace generator
