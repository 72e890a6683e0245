// Several workstations on one store: a command that only reads never waits for another
// workstation's open save.
#include "../TestSupport.h"

namespace {

TEST(Workstations, AReaderIsServedWhileAnotherWorkstationSaves)
{
    zebtest::TempStore store(QStringLiteral("schema"), [](zebtest::TempStore &s) { s.provision(true); });
    auto writer = store.shared();
    db::embedded::EmbeddedConnection reader(store.path());
    writer->beginTrans();
    writer->execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus"));
    // Procedures that only read (one through a helper procedure), and a plain query.
    for (const QString &command : {QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', '',''"), QStringLiteral("ZEB..sp_ZEB_GetEmployees ''"),
                                   QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBActive")}) {
        try {
            reader.open(command);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << command.toStdString() << " waited for the writer: " << e.number() << " " << e.description().toStdString();
        }
    }
    writer->rollbackTrans();
    // A write runs once the other workstation has finished.
    EXPECT_NO_THROW(reader.execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus")));
}

TEST(Workstations, AWriterThatCannotGetTheStoreSaysSoInWords)
{
    zebtest::TempStore store(QStringLiteral("schema"), [](zebtest::TempStore &s) { s.provision(true); });
    auto first = store.shared();
    db::embedded::EmbeddedConnection second(store.path());
    second.setBusyTimeout(200);
    first->beginTrans();
    first->execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus"));
    try {
        second.execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus"));
        ADD_FAILURE() << "two workstations wrote at once";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 1222);
        EXPECT_EQ(e.description(), QStringLiteral("Lock request time out period exceeded: another workstation is saving. Try again."));
    }
    first->rollbackTrans();
    EXPECT_NO_THROW(second.execute(QStringLiteral("UPDATE ZEB..tbZEBActive SET CaseStatus = CaseStatus")));
}

} // namespace
