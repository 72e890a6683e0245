// The stored procedures, called with the exact texts the screens send, on a small hospital.
// Each file in tests/server/cases/ is one scenario on a fresh copy of the fixture:
//
//   # a comment
//   sql: <a statement or batch, one line>      run, results ignored (set-up or a change)
//   call: <command text, one line>             run; what follows checks its first result set
//   query: <select, one line>                  the same, for looking at what a call stored
//   columns: A, B, C                           exact column names in order (letter case ignored)
//   rows: 2                                    exact row count
//   row 1: A=x | B=<NULL> | C=               values as the client reads them (Value::text)
//   error: 2812                                the last call/query/sql must fail with this number
//
// Every scenario runs twice: on the embedded store and on a PostgreSQL server (a throwaway
// cluster of the test's own), with the same expectations.
#include "../PgCluster.h"
#include "../TestSupport.h"
#include "db/embedded/Provision.h"
#include "db/pg/PgSession.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifndef ZEB_SERVER_TESTS
#define ZEB_SERVER_TESTS ""
#endif

namespace {

QStringList caseFiles()
{
    QDir dir(QStringLiteral(ZEB_SERVER_TESTS "/cases"));
    QStringList out;
    for (const QString &f : dir.entryList({QStringLiteral("*.case")}, QDir::Files, QDir::Name)) out << dir.filePath(f);
    return out;
}

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The schema, the procedures and the fixture's rows, on a store just made.
QDateTime scenarioNow()
{
    return QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0));
}

void provision(db::embedded::EmbeddedConnection &conn)
{
    conn.setClock(scenarioNow);
    const QString server = db::embedded::serverDirectory();
    db::embedded::createSchema(conn, server);
    db::embedded::loadProcedures(conn, server);
    QDir dir(QStringLiteral(ZEB_SERVER_TESTS));
    for (const QString &f : dir.entryList({QStringLiteral("fixture*.sql")}, QDir::Files, QDir::Name))
        db::embedded::runScriptFile(conn, dir.filePath(f), QStringLiteral("ZEB"));
}

void runScenario(db::embedded::EmbeddedConnection &conn, const QString &path)
{
    conn.setClock(scenarioNow);
    db::Recordset last;
    bool lastFailed = false;
    long lastError = 0;
    QString lastMessage;
    QString lastText;
    int lineNo = 0;
    for (const QString &raw : readFile(path).split(QLatin1Char('\n'))) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        SCOPED_TRACE(QStringLiteral("%1:%2 %3").arg(QFileInfo(path).fileName()).arg(lineNo).arg(line).toStdString());
        const QString key = line.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (key == QLatin1String("sql") || key == QLatin1String("call") || key == QLatin1String("query")) {
            // A command that failed must be followed by the error it was expected to give.
            EXPECT_FALSE(lastFailed) << lastText.toStdString();
            lastText = value;
            lastFailed = false;
            try {
                last = conn.open(value);
            } catch (const db::DbError &e) {
                lastFailed = true;
                lastError = e.number();
                lastMessage = e.description();
                last = db::Recordset();
                // A failure is only expected when the next line says so.
                lastText += QStringLiteral(" -> ") + QString::number(e.number()) + QLatin1Char(' ') + e.description();
            }
            continue;
        }
        if (key == QLatin1String("error")) {
            EXPECT_TRUE(lastFailed) << "expected error " << value.toStdString() << " from: " << lastText.toStdString();
            // "error: 50000" or "error: 50000 the message, word for word".
            EXPECT_EQ(lastError, value.section(QLatin1Char(' '), 0, 0).toLong()) << lastText.toStdString();
            if (value.contains(QLatin1Char(' '))) EXPECT_EQ(lastMessage, value.section(QLatin1Char(' '), 1)) << lastText.toStdString();
            lastFailed = false;
            continue;
        }
        ASSERT_FALSE(lastFailed) << lastText.toStdString();
        if (key == QLatin1String("columns")) {
            QStringList names;
            for (int i = 0; i < last.columnCount(); ++i) names << last.columnName(i);
            QStringList want;
            for (const QString &n : value.split(QLatin1Char(','))) want << n.trimmed();
            EXPECT_EQ(names.join(QLatin1String(", ")).toLower(), want.join(QLatin1String(", ")).toLower()) << lastText.toStdString();
        } else if (key == QLatin1String("rows")) {
            EXPECT_EQ(last.recordCount(), value.toInt()) << lastText.toStdString();
        } else if (key.startsWith(QLatin1String("row "))) {
            const int r = key.mid(4).toInt() - 1;
            ASSERT_LT(r, last.recordCount()) << lastText.toStdString();
            for (const QString &pair : value.split(QLatin1Char('|'))) {
                const QString col = pair.section(QLatin1Char('='), 0, 0).trimmed();
                const QString want = pair.section(QLatin1Char('='), 1).trimmed();
                const int c = last.fieldIndex(col);
                ASSERT_GE(c, 0) << "no column " << col.toStdString() << " in " << lastText.toStdString();
                const db::Value &v = last.value(r, c);
                if (want == QLatin1String("<NULL>")) EXPECT_TRUE(v.isNull()) << col.toStdString() << " = " << v.text().toStdString();
                else EXPECT_EQ(v.text().trimmed(), want) << col.toStdString() << " in " << lastText.toStdString();
            }
        } else {
            ADD_FAILURE() << "unknown line";
        }
    }
    EXPECT_FALSE(lastFailed) << lastText.toStdString();
}

class Procedures : public ::testing::TestWithParam<QString> {};

TEST_P(Procedures, Scenario)
{
    zebtest::TempStore store;
    try {
        provision(store.conn());
    } catch (const db::DbError &e) {
        FAIL() << "set-up failed: " << e.description().toStdString();
    }
    runScenario(store.conn(), GetParam());
}

// The same scenarios on PostgreSQL: one cluster for all of them, a database made once with the
// schema, procedures and fixture, and a fresh copy of it (CREATE DATABASE ... TEMPLATE) for each.
class ProceduresOnPostgres : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite() { cluster = new zebtest::PgCluster; }
    static void TearDownTestSuite()
    {
        delete cluster;
        cluster = nullptr;
    }
    static inline zebtest::PgCluster *cluster = nullptr;
    static inline QString templateProblem;
    static inline bool templateMade = false;
    static inline int copies = 0;
};

TEST_P(ProceduresOnPostgres, Scenario)
{
    ASSERT_TRUE(cluster->running()) << cluster->problem().toStdString();
    if (!templateMade) {
        templateMade = true;
        try {
            db::pg::PgSession admin(cluster->address());
            admin.run(QStringLiteral("CREATE DATABASE zebtemplate"));
            db::embedded::EmbeddedConnection conn(cluster->address(QStringLiteral("postgres"), QStringLiteral("zebtemplate")), true);
            provision(conn);
        } catch (const db::DbError &e) {
            templateProblem = e.description();
        }
    }
    ASSERT_TRUE(templateProblem.isEmpty()) << "set-up failed: " << templateProblem.toStdString();
    const QString name = QStringLiteral("scenario%1").arg(++copies);
    db::pg::PgSession(cluster->address()).run(QStringLiteral("CREATE DATABASE %1 TEMPLATE zebtemplate").arg(name));
    db::embedded::EmbeddedConnection conn(cluster->address(QStringLiteral("postgres"), name));
    runScenario(conn, GetParam());
}

std::string caseName(const ::testing::TestParamInfo<QString> &info)
{
    QString n = QFileInfo(info.param).completeBaseName();
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return n.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Procedures, ::testing::ValuesIn(caseFiles()), caseName);
INSTANTIATE_TEST_SUITE_P(Cases, ProceduresOnPostgres, ::testing::ValuesIn(caseFiles()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Procedures);

} // namespace
