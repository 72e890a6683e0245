// Rates maintenance: the OPS procedure prices and the QFS discount of each exam.
#include "../shell/ShellFixture.h"
#include "rates/Screens.h"
#include "rates/frmOPDRates.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QTableView>

using namespace zebtest;
using Icon = ui::Messages::Icon;

namespace {

class Rates : public ::testing::Test {
protected:
    void SetUp() override { recording->clearCommands(); }
    db::Connection &store() { return hospital.store.conn(); }
    QString one(const QString &sql) { return hospital.one(sql); }

    Hospital hospital{20};
    TestHost host;
    ScriptedMessages messages;
    LoggedOn user{hospital, host, messages};
    context::AppContext &ctx = user.ctx;
    std::shared_ptr<db::RecordingConnection> &recording = user.recording;
};

// ---- OPS rates -----------------------------------------------------------------------------------

struct OpdState {
    bool frame, edit, update, cancel;
    bool operator==(const OpdState &) const = default;
};
void PrintTo(const OpdState &s, std::ostream *os)
{
    *os << "frame " << s.frame << " edit " << s.edit << " update " << s.update << " cancel " << s.cancel;
}
OpdState stateOf(QWidget &f)
{
    return {control<QGroupBox>(f, "fraEdit")->isEnabled(), control<QPushButton>(f, "cmdEdit")->isEnabled(),
            control<QPushButton>(f, "cmdUpdate")->isEnabled(), control<QPushButton>(f, "cmdCancel")->isEnabled()};
}
void pick(QWidget &f, const QString &code)
{
    auto *grid = control<QTableView>(f, "grdRates");
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString() == code) {
            grid->setCurrentIndex(grid->model()->index(r, 1));
            return;
        }
    ADD_FAILURE() << "no procedure " << code.toStdString();
}

TEST_F(Rates, APriceIsUpdatedAloneAndTheScreenFollowsItsStates)
{
    rates::frmOPDRates f(ctx);
    f.load();
    const QString list = QStringLiteral("SELECT * FROM ZEB..tbZEBOPSRates");
    EXPECT_EQ(recording->commands(), std::vector<QString>{list});
    auto *grid = control<QTableView>(f, "grdRates");
    EXPECT_EQ(grid->model()->rowCount(), one(QStringLiteral("SELECT COUNT(*) FROM ZEB..tbZEBOPSRates")).toInt());
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Description"));
    EXPECT_TRUE(grid->isColumnHidden(4)); // the status
    EXPECT_EQ(stateOf(f), (OpdState{false, true, false, false}));

    pick(f, QStringLiteral("OPS007"));
    click(f, "cmdEdit");
    EXPECT_EQ(stateOf(f), (OpdState{true, false, true, true}));
    EXPECT_EQ(textOf(f, "txtCode"), QStringLiteral("OPS007"));
    EXPECT_EQ(textOf(f, "txtDescription"), QStringLiteral("CIRCUMCISION"));
    EXPECT_EQ(textOf(f, "txtPrice"), QStringLiteral("1500"));
    EXPECT_TRUE(control<QCheckBox>(f, "chkActive")->isChecked());

    // The description and the Active box are shown, not saved.
    typeInto(f, "txtDescription", QStringLiteral("CIRCUMCISION (CHANGED)"));
    control<QCheckBox>(f, "chkActive")->setChecked(false);
    typeInto(f, "txtPrice", QStringLiteral("1500.50"));
    recording->clearCommands();
    messages.expect(Icon::Information, QStringLiteral("Message"), QStringLiteral("Record Saved"));
    click(f, "cmdUpdate");
    EXPECT_EQ(recording->commands(),
              (std::vector<QString>{QStringLiteral("UPDATE ZEB..tbZEBOPSRates SET Price = CAST('1500.5' as Money) WHERE Code = 'OPS007'"), list}));
    EXPECT_EQ(
        one(QStringLiteral("SELECT Description + '|' + CAST(Price AS varchar(20)) + '|' + Status FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS007'")),
        QStringLiteral("CIRCUMCISION|1500.50|A"));
    EXPECT_EQ(stateOf(f), (OpdState{false, true, false, true}));
    EXPECT_FALSE(f.isDirty());

    // Cancel leaves editing without saving.
    pick(f, QStringLiteral("OPS001"));
    click(f, "cmdEdit");
    typeInto(f, "txtPrice", QStringLiteral("999"));
    recording->clearCommands();
    click(f, "cmdCancel");
    EXPECT_TRUE(recording->commands().empty());
    EXPECT_EQ(stateOf(f), (OpdState{false, true, false, true}));
    EXPECT_EQ(one(QStringLiteral("SELECT Price FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS001'")), QStringLiteral("200"));
}

TEST_F(Rates, AnEmptyOrWrongPriceIsRefusedAndAnEmptyStoredPriceShowsZero)
{
    store().execute(QStringLiteral("INSERT INTO ZEB..tbZEBOPSRates (Code, Description, Price, Status) VALUES ('OPS900', 'NEW PROCEDURE', 0, 'I')"));
    store().execute(QStringLiteral("UPDATE ZEB..tbZEBOPSRates SET Price = NULL WHERE Code = 'OPS900'"));
    rates::frmOPDRates f(ctx);
    f.load();
    pick(f, QStringLiteral("OPS900"));
    click(f, "cmdEdit");
    EXPECT_EQ(textOf(f, "txtPrice"), QStringLiteral("0"));
    EXPECT_FALSE(control<QCheckBox>(f, "chkActive")->isChecked());

    struct Case {
        const char *typed, *message;
    };
    const Case cases[] = {
        {"", "Enter the Amount"},
        {"12a", "Enter the Amount as a number of 0 or more, such as 1500.50."},
        {"-5", "Enter the Amount as a number of 0 or more, such as 1500.50."},
    };
    for (const Case &c : cases) {
        control<QLineEdit>(f, "txtPrice")->clear();
        typeInto(f, "txtPrice", QString::fromLatin1(c.typed));
        recording->clearCommands();
        messages.expect(Icon::Information, QStringLiteral("Message"), QString::fromLatin1(c.message));
        click(f, "cmdUpdate");
        EXPECT_TRUE(recording->commands().empty()) << c.typed;
        EXPECT_EQ(stateOf(f), (OpdState{true, false, true, true})) << c.typed; // still editing
    }
    EXPECT_EQ(one(QStringLiteral("SELECT ISNULL(CAST(Price AS varchar(20)), 'null') FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS900'")),
              QStringLiteral("null"));

    // A procedure removed meanwhile is not reported as saved; a typed quote changes nothing.
    store().execute(QStringLiteral("DELETE FROM ZEB..tbZEBOPSRates WHERE Code = 'OPS900'"));
    typeInto(f, "txtPrice", QStringLiteral("75"));
    messages.expect(Icon::Exclamation, QStringLiteral("Message"),
                    QStringLiteral("The procedure OPS900 is no longer in the list; no price was saved."));
    click(f, "cmdUpdate");
}

TEST_F(Rates, TheMenuEntryOpensTheList)
{
    host.expect<rates::frmOPDRates>([](rates::frmOPDRates &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVL: Zebonne"));
        EXPECT_GT(control<QTableView>(f, "grdRates")->model()->rowCount(), 0);
        expectEveryInputNamed(f);
        return int(QDialog::Rejected);
    });
    TestWindow window;
    for (const context::Command &c : rates::commands(ctx))
        if (c.action == QLatin1String("mnuOPSRates")) c.open(window);
}

} // namespace
