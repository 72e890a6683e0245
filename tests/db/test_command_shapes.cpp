// Every command text the client sends, as collected in tests/fixtures/command_shapes.txt, must
// parse; a statement must bind and run against the hospital's schema, and a procedure call must
// reach a procedure of one of the five databases with its arguments.
#include "../TestSupport.h"
#include "db/embedded/Catalog.h"
#include "db/embedded/Engine.h"
#include "db/embedded/Parser.h"
#include "db/embedded/Provision.h"
#include <QFile>
#include <QSet>

#ifndef ZEB_FIXTURES
#define ZEB_FIXTURES ""
#endif

namespace {

struct Shape {
    QString area;
    QString text;
};

std::vector<Shape> shapes()
{
    std::vector<Shape> out;
    QFile f(QStringLiteral(ZEB_FIXTURES "/command_shapes.txt"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int tab = int(line.indexOf(QLatin1Char('\t')));
        out.push_back(Shape{line.left(tab), line.mid(tab + 1)});
    }
    return out;
}

TEST(CommandShapes, ParseBindAndRunAgainstTheSchema)
{
    const std::vector<Shape> all = shapes();
    ASSERT_GT(all.size(), 100u) << "the collection of command texts is missing";
    zebtest::TempStore store;
    db::embedded::createSchema(store.conn(), db::embedded::serverDirectory());
    db::embedded::loadProcedures(store.conn(), db::embedded::serverDirectory());
    QSet<QString> procedures;
    for (const QString &name : store.conn().engine().procedureNames()) procedures.insert(name.toUpper());
    ASSERT_GT(procedures.size(), 90) << "the stored procedures did not load";
    int calls = 0, statements = 0;
    for (const Shape &s : all) {
        SCOPED_TRACE((s.area + QLatin1Char(' ') + s.text).toStdString());
        db::embedded::Batch b;
        try {
            b = db::embedded::parseBatch(s.text);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << "does not parse: " << e.description().toStdString();
            continue;
        }
        ASSERT_FALSE(b.statements.empty());
        const auto &first = *b.statements.front();
        if (first.kind == db::embedded::SK::Exec) {
            ++calls;
            EXPECT_EQ(b.statements.size(), 1u);
            const QString dbName = first.proc.db.isEmpty() ? QStringLiteral("ZEB") : first.proc.db;
            EXPECT_TRUE(db::embedded::Catalog::isDatabase(dbName)) << dbName.toStdString();
            EXPECT_TRUE(procedures.contains((dbName + QLatin1Char('.') + first.proc.name).toUpper()))
                << "no procedure " << dbName.toStdString() << ".." << first.proc.name.toStdString();
            continue;
        }
        ++statements;
        // Run it and take it back, so that one shape does not change what the next one sees.
        store.conn().beginTrans();
        try {
            store.conn().openAll(s.text);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << "fails: " << e.number() << " " << e.description().toStdString();
        }
        store.conn().rollbackTrans();
    }
    EXPECT_GT(calls, 50);
    EXPECT_GT(statements, 30);
}

} // namespace
