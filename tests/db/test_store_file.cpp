// The embedded store's file as a whole: it refuses a network share, it is never restored or
// upgraded under a workstation that has it open, and the full check finds values a damaged page
// left behind even when the pages still link up.
#include "../TestSupport.h"
#include "db/embedded/Engine.h"
#include <QDir>

namespace {

using db::embedded::EmbeddedConnection;

TEST(StoreFile, AFileOnANetworkShareIsRefusedNamingTheSharedServer)
{
    struct Case {
        long type;
        const char *kind;
    };
    const Case cases[] = {{0x6969, "NFS"}, {0x517B, "SMB"}, {long(0xFF534D42), "CIFS"}, {long(0xFE534D42), "SMB2"}, {0xEF53, ""}, {0x01021994, ""}};
    for (const Case &c : cases) EXPECT_EQ(db::embedded::networkShareKind(c.type), QString::fromLatin1(c.kind)) << std::hex << c.type;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shared.zdb"));
    QString probed;
    db::embedded::Engine::setFilesystemProbe([&](const QString &folder) {
        probed = folder;
        return 0x6969L;
    });
    try {
        EmbeddedConnection c(file, true);
        ADD_FAILURE() << "a store on NFS was opened";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 4060);
        EXPECT_TRUE(e.description().contains(QStringLiteral("the file is on a network share (NFS)"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("A shared PostgreSQL server"))) << e.description().toStdString();
    }
    db::embedded::Engine::setFilesystemProbe({});
    EXPECT_EQ(QDir(probed), QDir(dir.path()));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_NO_THROW(EmbeddedConnection(file, true));
}

TEST(StoreFile, NothingIsPutBackUnderAWorkstationThatHasTheStoreOpen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hospital.zdb"));
    auto workstation = std::make_unique<EmbeddedConnection>(file, true);
    EmbeddedConnection admin(file);
    try {
        admin.engine().requireSoleUse();
        ADD_FAILURE() << "the store was taken from under a workstation";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 3101);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Exclusive access could not be obtained because the database is in use")))
            << e.description().toStdString();
    }
    // The workstation goes on working as before.
    EXPECT_NO_THROW(workstation->execute(QStringLiteral("CREATE TABLE ZEB..tbT (Code varchar(5) PRIMARY KEY)")));
    workstation.reset();
    ASSERT_NO_THROW(admin.engine().requireSoleUse());
    // While the administrator has it alone, nobody else opens it.
    try {
        EmbeddedConnection late(file);
        ADD_FAILURE() << "a workstation opened a store being restored";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 3101);
        EXPECT_TRUE(e.description().contains(QStringLiteral("it is being restored or upgraded"))) << e.description().toStdString();
    }
}

// A value overwritten in the file where it lies: the pages still link up, so the store's own
// check passes, and the value check names the table, the column and the row.
TEST(StoreFile, TheFullCheckFindsValuesThatNoLongerReadAsTheirType)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hospital.zdb"));
    {
        zebtest::TempStore schema; // the real tables, copied into a file of the test's own
        schema.provision();
        schema.conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, BirthDate) VALUES "
                                             "('000777', 'PEÑA', 'ANA', '02/06/1995'), ('000778', 'CRUZ', 'BEN', '03/07/1996')"));
        schema.conn().engine().backupTo(file);
    }
    EmbeddedConnection fresh(file);
    EXPECT_EQ(fresh.engine().integrityProblems(false), QStringList());
    fresh.close();

    struct Case {
        QByteArray stored;
        QByteArray damaged;
        QString problem;
    };
    const Case cases[] = {
        {"1995-02-06 00:00:00.000", "1995-02-06 00:00:00.l&-",
         QStringLiteral("damaged value in PATIENT_DATA..tbMaster.BirthDate (row 1): '1995-02-06 00:00:00.l&-' is not a datetime")},
        {"1996-03-07", "1996-02-30",
         QStringLiteral("damaged value in PATIENT_DATA..tbMaster.BirthDate (row 2): '1996-02-30 00:00:00.000' is not a datetime")},
        {"PE\xc3\x91"
         "A",
         "PE\xc3\x28"
         "A",
         QStringLiteral("damaged value in PATIENT_DATA..tbMaster.LastName (row 1)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.problem.toStdString());
        const QString copy = dir.filePath(QStringLiteral("damaged.zdb"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(file, copy));
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Every copy of the value (the table's, an index's), so that the pages still agree.
        QByteArray bytes = f.readAll();
        ASSERT_GE(bytes.indexOf(c.stored), 0);
        for (qsizetype at = bytes.indexOf(c.stored); at >= 0; at = bytes.indexOf(c.stored, at + 1)) bytes.replace(at, c.damaged.size(), c.damaged);
        f.seek(0);
        f.write(bytes);
        f.close();
        EmbeddedConnection damaged(copy);
        const QStringList problems = damaged.engine().integrityProblems(false);
        ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(problems[0].startsWith(c.problem)) << problems[0].toStdString();
    }
}

} // namespace
