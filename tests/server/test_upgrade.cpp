// A store made by an earlier version is brought up to the definition files: its indexes and
// procedures change, its rows do not.
#include "../TestSupport.h"
#include "db/embedded/Engine.h"
#include "db/embedded/Provision.h"
#include <sqlite3.h>

namespace {

std::string storeText(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::string out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char *p = sqlite3_column_text(st, i);
            out += p ? reinterpret_cast<const char *>(p) : "<NULL>";
            out += '|';
        }
        out += '\n';
    }
    sqlite3_finalize(st);
    return out;
}

TEST(Upgrade, BringsIndexesAndProceduresUpToDateAndKeepsTheRows)
{
    zebtest::TempStore store;
    store.provision(true);
    auto &c = store.conn();
    sqlite3 *h = c.engine().handle();
    const char *indexes = "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name";
    const std::string wantIndexes = storeText(h, indexes);
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('9000001', 'SANTOS', 'ANA')"));
    const char *rows = "SELECT HospNum, LastName, FirstName FROM \"PATIENT_DATA.tbMaster\" ORDER BY HospNum";
    const std::string wantRows = storeText(h, rows);

    // As an earlier version left it: a table missing, an index missing, one on fewer columns, a
    // procedure of another text and one missing.
    ASSERT_EQ(sqlite3_exec(h,
                           "DROP INDEX \"PATIENT_DATA.ixMaster_LastName\";"
                           "CREATE INDEX \"PATIENT_DATA.ixMaster_LastName\" ON \"PATIENT_DATA.tbMaster\" (\"LastName\");"
                           "DROP INDEX \"ZEB.ixZEBIntakeSheet_LastName\";"
                           "DROP TABLE \"ZEB.tbZEBRecordVersion\";",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    c.execute(QStringLiteral("DROP PROCEDURE ZEB..sp_ZEB_LoadInPatient"));
    c.execute(QStringLiteral("CREATE PROCEDURE ZEB..sp_ZEB_LoadInPatient @HospNum varchar(20) = '', @LastName varchar(50) = '', @IdNum varchar(20) = '' "
                             "AS SELECT 'old' AS Version"));
    c.execute(QStringLiteral("DROP PROCEDURE ZEB..sp_ZEB_FinderFilters_Shared"));
    ASSERT_NE(db::embedded::checkStore(c, db::embedded::serverDirectory()), QStringList());

    const QStringList changed = db::embedded::upgradeStore(c, db::embedded::serverDirectory());
    EXPECT_EQ(
        changed,
        QStringList({QStringLiteral("table ZEB.tbZEBRecordVersion made"), QStringLiteral("index PATIENT_DATA.ixMaster_LastName made again"),
                     QStringLiteral("index ZEB.ixZEBIntakeSheet_LastName made"), QStringLiteral("procedure ZEB..sp_ZEB_FinderFilters_Shared added"),
                     QStringLiteral("procedure ZEB..sp_ZEB_LoadInPatient replaced")}));
    EXPECT_EQ(storeText(h, indexes), wantIndexes);
    EXPECT_EQ(storeText(h, rows), wantRows);
    EXPECT_EQ(db::embedded::checkStore(c, db::embedded::serverDirectory()), QStringList());
    // The procedure in use is the new one.
    EXPECT_EQ(c.open(QStringLiteral("ZEB..sp_ZEB_LoadInPatient '', 'SANTOS', ''")).columns().at(0).name, QStringLiteral("IDNUM"));
    // The new table is the store's own now.
    EXPECT_EQ(c.open(QStringLiteral("ZEB..sp_ZEB_GetRecordVersion 'PATIENT', '9000001'")).field("Version").toInt(), 0);
    // A store that is up to date is left as it is.
    EXPECT_EQ(db::embedded::upgradeStore(c, db::embedded::serverDirectory()), QStringList());
}

} // namespace
