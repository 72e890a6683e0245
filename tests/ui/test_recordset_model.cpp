// Lists and grids show fetched results through one model; it must behave as Qt's views expect.
#include "../TestSupport.h"
#include "ui/RecordsetModel.h"
#include <QAbstractItemModelTester>
#include <QApplication>

TEST(RecordsetModel, ShowsRowsAsTheOfficeReadsThem)
{
    // QApplication keeps a reference to argc and uses argv, so both must be locals that outlive
    // app and not temporaries.
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name};
    QApplication app(argc, argv);
    zebtest::TempStore store;
    store.script(QStringLiteral("CREATE TABLE ZEB..tbT (Code varchar(5), Amount money, Seen datetime)\nGO\n"
                                "INSERT ZEB..tbT VALUES ('A', 1234.5, '12/31/2026'), ('B', NULL, NULL)"));
    ui::RecordsetModel model;
    // Fatal mode aborts the test as soon as the model breaks a rule Qt views rely on, including
    // during the later resets.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecordset(store.conn().open(QStringLiteral("SELECT * FROM ZEB..tbT ORDER BY Code")));
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    // The money value 1234.5 is expected with a thousands separator and two decimals: 1,234.50.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1,234.50"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("12/31/2026"));
    // ORDER BY Code puts row B second, and its NULL Amount must come back as an empty string.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QString());
    // A default-constructed recordset must leave the model with no rows.
    model.setRecordset(db::Recordset());
    EXPECT_EQ(model.rowCount(), 0);
}
