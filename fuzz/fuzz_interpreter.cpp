// Feeds arbitrary command texts to the embedded server: a refusal must be a DbError, never a
// crash, a hang or another exception.
#include "db/DbError.h"
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Engine.h"
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// Run once, in this order: tables in several databases, an index, identity and default columns,
// rows (including non-ASCII text and NULLs), and procedures with and without default parameters,
// for the inputs to work against.
const char *kSchema[] = {
    "CREATE TABLE PATIENT_DATA..tbMaster (HospNum varchar(10) NOT NULL PRIMARY KEY, LastName varchar(50) NOT NULL, "
    "FirstName varchar(50), BirthDate datetime, ZEBNum varchar(20), ZEBClassification varchar(2))",
    "CREATE INDEX ixLast ON PATIENT_DATA..tbMaster (LastName)",
    "CREATE TABLE BILLING..tbBillDailyBill (LineID int IDENTITY(1,1) PRIMARY KEY, RefNum varchar(20) NOT NULL, "
    "RevenueID varchar(2) NOT NULL, Amount money NOT NULL DEFAULT 0, TransDate datetime DEFAULT GETDATE())",
    "CREATE TABLE ZEB..tbZEBClassificationScheme (Code varchar(2) NOT NULL PRIMARY KEY, Classification varchar(50), Discount numeric(9,4), Active bit)",
    "CREATE TABLE BUILD_FILE..tbChiefComplaint (ChiefComplaintID int PRIMARY KEY, Description varchar(200) NOT NULL)",
    "INSERT INTO PATIENT_DATA..tbMaster VALUES ('000001', 'PEÑA', 'JUAN', '03/15/1960', 'Z-1', 'A'), ('000002', 'DELA CRUZ', 'ANA', NULL, NULL, NULL)",
    "INSERT INTO BILLING..tbBillDailyBill (RefNum, RevenueID, Amount) VALUES ('1001', 'LB', 1500.50), ('1001', 'QF', -300)",
    "INSERT INTO ZEB..tbZEBClassificationScheme VALUES ('A', 'Full', 0, 1), ('C1', 'Partial', 0.25, 1)",
    "CREATE PROCEDURE ZEB..sp_Echo @a varchar(100), @b varchar(20) = 'dflt', @n int = 0 AS SELECT @a AS A, @b AS B, @n AS N",
    "CREATE PROCEDURE ZEB..sp_Save @h varchar(10), @amt money AS INSERT BILLING..tbBillDailyBill (RefNum, RevenueID, Amount) "
    "VALUES (@h, 'QF', @amt) UPDATE PATIENT_DATA..tbMaster SET ZEBClassification = 'C2' WHERE HospNum = @h",
};

// Built once per process, on the first input.
db::embedded::EmbeddedConnection &connection()
{
    static std::unique_ptr<db::embedded::EmbeddedConnection> conn;
    if (!conn) {
        // Set before the connection is made, so every command an input runs is subject to the
        // limit of 2000.
        db::embedded::Engine::setLoopLimit(2000);
        // The process id in the name keeps parallel fuzz processes on separate files. Removing the
        // file first makes sure the schema is created on an empty store.
        const QString path = QDir::tempPath() + QStringLiteral("/zebonne-fuzz-%1.zdb").arg(getpid());
        QFile::remove(path);
        conn = std::make_unique<db::embedded::EmbeddedConnection>(path, true);
        for (const char *s : kSchema) conn->execute(QString::fromUtf8(s));
    }
    return *conn;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Inputs over 4096 bytes are skipped without being run.
    if (size > 4096) return 0;
    auto &conn = connection();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Each input runs inside a transaction that is rolled back afterwards, so every input starts
    // from the same schema and rows.
    try {
        conn.beginTrans();
    } catch (const db::DbError &) {
        return 0;
    }
    try {
        // A DbError is an accepted refusal. Any other exception leaves this function and is
        // reported by the fuzzer.
        conn.openAll(text);
    } catch (const db::DbError &) {
    }
    // The input may itself open transactions, so every level is rolled back. A failing rollback
    // ends the loop rather than letting it spin.
    while (conn.transactionDepth() > 0) {
        try {
            conn.rollbackTrans();
        } catch (const db::DbError &) {
            break;
        }
    }
    return 0;
}
