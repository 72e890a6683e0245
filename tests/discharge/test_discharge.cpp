// Discharge notices: the list with its cleared and open marks, the clearance of a patient with
// the office's data for the admission, the list again afterwards, and the main window's watch
// for new notices.
#include "../shell/ShellFixture.h"
#include "discharge/Screens.h"
#include "discharge/frmClearPatient.h"
#include "discharge/frmDischargeNotice.h"
#include "shell/DischargeWatch.h"
#include "shell/mdiZEB.h"
#include "shell/modMain.h"
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace zebtest;
using Icon = ui::Messages::Icon;

namespace {

class Discharge : public ScreenTest<> {
protected:
    void SetUp() override
    {
        // An admission whose number does not end in B; the intake tests below treat numbers ending
        // in B as out-patient visits.
        first = hospital.admission(QStringLiteral("p.IdNum NOT LIKE '%B'"));
        // A larger admission number than the first's keeps the two distinct. In each pair, .first
        // is the admission number (IdNum) and .second the hospital number.
        second = hospital.admission(QStringLiteral("p.IdNum NOT LIKE '%B' AND p.IdNum > '") + first.first + QLatin1Char('\''));
        // Clearances and notices both go, so the list's marks, the watch's counts and the stored
        // remarks come only from what each test inserts.
        store().execute(QStringLiteral("DELETE FROM ZEB..tbZEBDischargeClearance"));
        store().execute(QStringLiteral("DELETE FROM ZEB..tbZEBDischargeNotice"));
        // Forgets the statements above, so each expectation on recording->commands() starts with
        // what the screens send.
        recording->clearCommands();
    }
    // Inserts one notice with the same time as notice date and order date and the remark 'May go
    // home'. Every value goes through db::quoted, so a nurse such as RN. O'HARA reaches the list
    // as typed.
    void notice(const std::pair<QString, QString> &a, const QString &when, const QString &nurse = QStringLiteral("RN. DE LEON"))
    {
        store().execute(QStringLiteral("INSERT INTO ZEB..tbZEBDischargeNotice (IdNum, HospNum, NoticeDate, OrderedDate, DischargeNurse, Remarks) "
                                       "VALUES (%1, %2, %3, %3, %4, 'May go home')")
                            .arg(db::quoted(a.first), db::quoted(a.second), db::quoted(when), db::quoted(nurse)));
    }
    void clearedBySupervisor(const std::pair<QString, QString> &a)
    {
        // Clears the admission through the stored procedure as employee E0002 with a fixed remark.
        // The read-only screen later shows this as (E0002) BAUTISTA, AMELIA on 12/13/2026 9:05:00
        // AM.
        store().execute(QStringLiteral("ZEB..sp_ZEB_ClearPatientForDischarge '%1','E0002','Family settled the counterpart.'").arg(a.first));
    }
    // The rows of the list as the user reads them: the cells and the icon's key.
    static std::vector<QStringList> rowsOf(discharge::frmDischargeNotice &list)
    {
        // Each row becomes six strings: the icon key kept under Qt::UserRole + 1 ('open' or
        // 'clear'), then the five visible cells. So index 3 holds column 2, the admission number
        // that pickRow searches.
        std::vector<QStringList> rows;
        auto *view = control<QTreeWidget>(list, "lvwRequest");
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = view->topLevelItem(i);
            rows.push_back({it->data(0, Qt::UserRole + 1).toString(), it->text(0), it->text(1), it->text(2), it->text(3), it->text(4)});
        }
        return rows;
    }
    static void pickRow(discharge::frmDischargeNotice &list, const QString &idNum)
    {
        auto *view = control<QTreeWidget>(list, "lvwRequest");
        // Column 2 holds the admission number; the match must be exact and unique, or the test
        // stops here.
        const auto found = view->findItems(idNum, Qt::MatchExactly, 2);
        ASSERT_EQ(found.size(), 1);
        view->setCurrentItem(found.front());
    }
    static QString plain(QWidget &f, const char *name) { return control<QPlainTextEdit>(f, name)->toPlainText(); }
    // Built as 'LAST, FIRST' to compare with the clearance screen's surname and first-name boxes
    // joined the same way.
    QString patientName(const std::pair<QString, QString> &a)
    {
        return hospital.one(QStringLiteral("SELECT LastName + ', ' + FirstName FROM PATIENT_DATA..tbMaster WHERE HospNum = '%1'").arg(a.second));
    }
    std::pair<QString, QString> first, second;
};

TEST_F(Discharge, ANoticeIsClearedFromTheListAndTheListComesBackWithItsMarkChanged)
{
    // This notice is later (12/12 15:00) than the second (12/11 08:30) and stays open while the
    // second is cleared. So the order checked below follows the open mark, not the date.
    notice(first, QStringLiteral("12/12/2026 15:00"));
    notice(second, QStringLiteral("12/11/2026 08:30"), QStringLiteral("RN. O'HARA"));
    clearedBySupervisor(second);
    // Drops the inserts and the clearance, so the list's own load is the only recorded command.
    recording->clearCommands();

    // Three handlers are registered for the screens in the order they appear: list, clearance
    // screen, list again. Each returns the dialog's result.
    host.expect<discharge::frmDischargeNotice>([&](discharge::frmDischargeNotice &list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Discharge Notice"));
        // The load procedure is sent with nothing after its name but a space.
        EXPECT_EQ(recording->commands(), std::vector<QString>{QStringLiteral("ZEB..sp_ZEB_LoadDischargeNotice ")});
        const auto rows = rowsOf(list);
        EXPECT_EQ(rows.size(), 2u);
        // Those waiting for clearance come first.
        EXPECT_EQ(rows.at(0), (QStringList{QStringLiteral("open"), rows.at(0).at(1), rows.at(0).at(2), first.first, QStringLiteral("RN. DE LEON"),
                                           QStringLiteral("12/12/2026 3:00:00 PM")}));
        // The cleared second notice follows, marked 'clear', with its own nurse.
        EXPECT_EQ(rows.at(1).at(0), QStringLiteral("clear"));
        EXPECT_EQ(rows.at(1).at(3), second.first);
        EXPECT_EQ(rows.at(1).at(4), QStringLiteral("RN. O'HARA"));
        // Select with no row picked does nothing.
        click(list, "cmdSelect");
        // With no current row, Select neither validates nor closes the list: result() stays 0.
        EXPECT_FALSE(list.Valid());
        EXPECT_EQ(list.result(), 0);
        // Once a row is current, Select takes its admission number into IDNUM() and ends the list
        // with Valid() true.
        pickRow(list, first.first);
        click(list, "cmdSelect");
        EXPECT_TRUE(list.Valid());
        EXPECT_EQ(list.IDNUM(), first.first);
        // Cleared so the clearance screen's handler sees only the two statements it sends while
        // loading.
        recording->clearCommands();
        return list.result();
    });
    host.expect<discharge::frmClearPatient>([&](discharge::frmClearPatient &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Clear Patient"));
        // The screen loads the notice by admission number, then the office's assessment by
        // hospital number and admission number, in that order.
        EXPECT_EQ(recording->commands(), (std::vector<QString>{
                                             QStringLiteral("ZEB..sp_ZEB_LoadDischargeNoticePatient '%1'").arg(first.first),
                                             QStringLiteral("ZEB..sp_ZEB_PrintAssessment '%1','%2'").arg(first.second, first.first),
                                         }));
        EXPECT_EQ(textOf(f, "txtHospNo"), first.second);
        EXPECT_EQ(textOf(f, "txtAdmNo"), first.first);
        EXPECT_EQ(textOf(f, "txtSname") + QStringLiteral(", ") + textOf(f, "txtFname"), patientName(first));
        // The notice's 15:00 comes back as 3:00:00 PM.
        EXPECT_EQ(textOf(f, "txtNoticeDate"), QStringLiteral("12/12/2026 3:00:00 PM"));
        EXPECT_EQ(textOf(f, "txtDischargeNurse"), QStringLiteral("RN. DE LEON"));
        EXPECT_EQ(plain(f, "txtRemarks"), QStringLiteral("May go home"));
        // An open notice shows the signed-in user (E0001) as the one clearing, and 'For clearing'
        // in place of a date.
        EXPECT_EQ(textOf(f, "txtClearedBy"), QStringLiteral("(E0001) SANTIAGO, MARICEL"));
        EXPECT_EQ(textOf(f, "txtClearDate"), QStringLiteral("For clearing"));
        // An admission the office has not assessed: no office data.
        EXPECT_EQ(plain(f, "txtOtherInfo"), QString());
        EXPECT_TRUE(control<QLabel>(f, "lblClassification")->isHidden());
        // The apostrophe in this remark is sent as a grave accent: the save statement below
        // carries Patient`s, and so does the stored row.
        control<QPlainTextEdit>(f, "txtClearRemarks")->setPlainText(QStringLiteral("Patient's family paid the counterpart"));
        recording->clearCommands();
        messages.expect(Icon::Information, QString(), QStringLiteral("Patient has been cleared for discharge."));
        click(f, "cmdSave");
        EXPECT_EQ(recording->commands(),
                  std::vector<QString>{
                      QStringLiteral("ZEB..sp_ZEB_ClearPatientForDischarge '%1','E0001','Patient`s family paid the counterpart'").arg(first.first)});
        // After a successful save, cleared() is true and the list is shown once more, answered by
        // the third handler.
        EXPECT_TRUE(f.cleared());
        return f.result();
    });
    host.expect<discharge::frmDischargeNotice>([&](discharge::frmDischargeNotice &list) {
        const auto rows = rowsOf(list);
        EXPECT_EQ(rows.size(), 2u);
        // Both notices now carry the clear mark; on failure, the admission number is printed.
        for (const QStringList &r : rows) EXPECT_EQ(r.at(0), QStringLiteral("clear")) << r.at(3).toStdString();
        click(list, "cmdClose");
        // Close leaves Valid() false, and no further screen is expected after it.
        EXPECT_FALSE(list.Valid());
        return list.result();
    });
    TestWindow window;
    // The menu's first discharge command drives all three screens through the handlers above.
    discharge::commands(ctx).front().open(window);
    // The stored clearance holds the signed-in user and the remark with its grave accent.
    EXPECT_EQ(
        hospital.one(QStringLiteral("SELECT UserID + '|' + ClearRemarks FROM ZEB..tbZEBDischargeClearance WHERE IdNum = '%1'").arg(first.first)),
        QStringLiteral("E0001|Patient`s family paid the counterpart"));
}

TEST_F(Discharge, AClearedNoticeOpensReadOnlyAndIgnoreGoesBackToTheList)
{
    notice(second, QStringLiteral("12/11/2026 08:30"));
    clearedBySupervisor(second);
    host.expect<discharge::frmDischargeNotice>([&](discharge::frmDischargeNotice &list) {
        // From the keyboard: the list takes the focus with its first row under it, and Enter picks that row.
        list.show();
        // The list must be the active window for keyboard focus and the key click to reach it.
        list.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
        auto *view = control<QTreeWidget>(list, "lvwRequest");
        view->setFocus();
        // NoUpdate makes the first row current without selecting it; Enter still picks it, giving
        // the second notice's admission number.
        view->setCurrentItem(view->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_TRUE(list.Valid());
        EXPECT_EQ(list.IDNUM(), second.first);
        return list.result();
    });
    host.expect<discharge::frmClearPatient>([&](discharge::frmClearPatient &f) {
        // A cleared notice shows who cleared it, when, and the remark. It cannot be saved again:
        // the remark is read-only, Save is disabled and Ignore reads &Close.
        EXPECT_EQ(textOf(f, "txtClearedBy"), QStringLiteral("(E0002) BAUTISTA, AMELIA"));
        EXPECT_EQ(textOf(f, "txtClearDate"), QStringLiteral("12/13/2026 9:05:00 AM"));
        EXPECT_EQ(plain(f, "txtClearRemarks"), QStringLiteral("Family settled the counterpart."));
        EXPECT_TRUE(control<QPlainTextEdit>(f, "txtClearRemarks")->isReadOnly());
        EXPECT_FALSE(control<QPushButton>(f, "cmdSave")->isEnabled());
        EXPECT_EQ(control<QPushButton>(f, "cmdIgnore")->text(), QStringLiteral("&Close"));
        click(f, "cmdIgnore");
        // Closing this way leaves cleared() false, yet the list comes back once more, answered by
        // the last handler.
        EXPECT_FALSE(f.cleared());
        return f.result();
    });
    host.expect<discharge::frmDischargeNotice>([&](discharge::frmDischargeNotice &list) { return list.result(); });
    // Opened directly with no parent window rather than through the menu command.
    discharge::ShowDischargeNotices(ctx, nullptr);
}

TEST_F(Discharge, TheOfficesDataNamesTheFundsAndTheSpecialArrangement)
{
    // The screen's own rule for the other-info text.
    struct Case {
        bool cdf, pcso, special;
        const char *nc, *text;
    };
    // Worked rules: CDF plus special with NC 1500.00 gives 'with CDF; Special Arrangement (NC:
    // 1500.00)'. Special alone with NC 0.00 gives only 'Special Arrangement'. CDF and PCSO without
    // special keep the trailing '; '. Nothing set gives an empty text.
    const Case cases[] = {
        {false, false, true, "0.00", "Special Arrangement"},
        {true, false, true, "1500.00", "with CDF; Special Arrangement (NC: 1500.00)"},
        {true, true, false, "2000.00", "with CDF; with PCSO; "},
        {false, false, false, "0.00", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(discharge::frmClearPatient::otherInfo(c.cdf, c.pcso, c.special, QString::fromLatin1(c.nc)), QString::fromLatin1(c.text)) << c.text;

    // And as the server gives it for a classified admission with a sponsor and a special arrangement.
    store().execute(QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','26-0100','C1','Hemodialysis','02','x','12/1/2026','12/31/2026',"
                                   "'E0001','E0001','','1','1','1500','','03','02','A','Y','01',''")
                        .arg(first.second, first.first));
    // With the assessment stored above (case 26-0100, class C1, category Hemodialysis), a notice
    // for the same admission lets the screen load both.
    notice(first, QStringLiteral("12/12/2026 15:00"));
    // Built and loaded directly, without the list, from the admission number alone.
    discharge::frmClearPatient f(ctx);
    f.load(first.first);
    EXPECT_EQ(plain(f, "txtOtherInfo"), QStringLiteral("with CDF; Special Arrangement (NC: 1500.00)"));
    EXPECT_EQ(textOf(f, "txtZEBNum"), QStringLiteral("26-0100"));
    EXPECT_EQ(textOf(f, "txtCategory"), QStringLiteral("Hemodialysis"));
    EXPECT_EQ(control<QLabel>(f, "lblClassification")->text(), QStringLiteral("C1"));
    // A classified admission shows its class label, which stays hidden for an unassessed one.
    EXPECT_FALSE(control<QLabel>(f, "lblClassification")->isHidden());
}

TEST_F(Discharge, ARefusedClearanceIsReportedAndTheRemarkStays)
{
    notice(first, QStringLiteral("12/12/2026 15:00"));
    discharge::frmClearPatient f(ctx);
    f.load(first.first);
    // Another workstation clears the notice while this screen is open.
    clearedBySupervisor(first);
    control<QPlainTextEdit>(f, "txtClearRemarks")->setPlainText(QStringLiteral("ok"));
    // The server's refusal comes back as a critical 'Database error' naming the admission.
    messages.expect(Icon::Critical, QStringLiteral("Database error"),
                    QStringLiteral("Admission %1 has no discharge notice waiting for clearance.").arg(first.first));
    click(f, "cmdSave");
    EXPECT_FALSE(f.cleared());
    // A refused save keeps the typed remark and leaves cleared() false; the stored remark is still
    // the supervisor's.
    EXPECT_EQ(plain(f, "txtClearRemarks"), QStringLiteral("ok"));
    EXPECT_EQ(hospital.one(QStringLiteral("SELECT ClearRemarks FROM ZEB..tbZEBDischargeClearance WHERE IdNum = '%1'").arg(first.first)),
              QStringLiteral("Family settled the counterpart."));

    // A remark longer than the column is refused before anything is sent.
    control<QPlainTextEdit>(f, "txtClearRemarks")->setPlainText(QString(1001, QLatin1Char('x')));
    // Cleared so the check below shows that nothing was sent for the over-long remark.
    recording->clearCommands();
    // 1001 characters against a limit of 1000; the message gives both counts.
    messages.expect(Icon::Exclamation, QStringLiteral("Message"), QStringLiteral("The remark holds at most 1000 characters; it has 1001."));
    click(f, "cmdSave");
    EXPECT_TRUE(recording->commands().empty());
}

// ---- the main window's watch -------------------------------------------------------------------

TEST_F(Discharge, TheWatchShowsABadgeAndAnnouncesOnlyNewNotices)
{
    notice(first, QStringLiteral("12/12/2026 15:00"));
    // The watch writes its badge into this button's text; the tooltip set here is checked again at
    // the end.
    QToolButton button;
    button.setToolTip(QStringLiteral("Discharge notices"));
    shell::DischargeWatch watch(ctx, &button);
    QStringList announced;
    // Captures announcements as 'title: text' instead of showing them.
    watch.notify = [&](const QString &title, const QString &text) { announced << title + QStringLiteral(": ") + text; };
    EXPECT_FALSE(watch.timer()->isActive());

    // Starting the watch starts its 65-second timer and looks once straight away: the count
    // procedure is the last command and the badge reads 1.
    watch.setWatching(true);
    EXPECT_TRUE(watch.timer()->isActive());
    EXPECT_EQ(watch.timer()->interval(), 65000);
    EXPECT_EQ(recording->commands().back(), QStringLiteral("ZEB..sp_ZEB_LoadDischargeNoticeCount"));
    EXPECT_EQ(button.text(), QStringLiteral("1"));
    EXPECT_TRUE(announced.isEmpty()); // what waited before the watch began is on the badge only

    notice(second, QStringLiteral("12/13/2026 08:00"));
    // poll() returns the count; a rise from 1 to 2 announces once, with the new total.
    EXPECT_EQ(watch.poll(), 2);
    EXPECT_EQ(announced, QStringList{QStringLiteral("Discharge Notice: You Have Received a Discharge Notice. 2 notices wait for clearance.")});
    EXPECT_EQ(button.text(), QStringLiteral("2"));
    // Same count again: no second announcement.
    watch.poll();
    EXPECT_EQ(announced.size(), 1); // nothing new

    clearedBySupervisor(first);
    // A fall to 1 updates the badge without announcing.
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(announced.size(), 1);
    EXPECT_EQ(button.text(), QStringLiteral("1"));

    // An unanswered look leaves a question mark, never a message box on an unattended timer.
    recording->failWhen([](const QString &c) { return c.contains(QStringLiteral("LoadDischargeNoticeCount")); },
                        db::Error{10054, QStringLiteral("test"), QStringLiteral("The link to the server was cut.")});
    // When the count cannot be read, poll() returns -1 and the badge reads '?'.
    EXPECT_EQ(watch.poll(), -1);
    EXPECT_EQ(button.text(), QStringLiteral("?"));

    // Stopping the watch stops the timer, empties the badge and leaves the tooltip as it was set.
    watch.setWatching(false);
    EXPECT_FALSE(watch.timer()->isActive());
    EXPECT_EQ(button.text(), QString());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Discharge notices"));
}

TEST_F(Discharge, TheToolbarButtonOpensTheListThroughTheMenuEntry)
{
    // The whole start-up path: a context with the test's messages, host, store, templates and
    // clock, and E0001 signing in through the host.
    context::AppContext app;
    app.ui.messages = &messages;
    app.ui.host = &host;
    app.workstation.defaultDataSource = hospital.store.path();
    app.workstation.templatesFolder = QStringLiteral(ZEB_REPORTS);
    app.session.clock = testNow;
    host.code = QStringLiteral("E0001");
    host.password = QStringLiteral("worker-2026");
    shell::modMain mod(app);
    // Main() must succeed before the main window and its toolbar button exist.
    ASSERT_TRUE(mod.Main());
    auto *notices = mod.mainWindow()->findChild<QToolButton *>(QStringLiteral("btnDischargeNotice"));
    ASSERT_NE(notices, nullptr);
    // Without the subsystem the entry and the button stay disabled.
    EXPECT_FALSE(mod.mainWindow()->action(QStringLiteral("mnuDischargeNotice"))->isEnabled());
    EXPECT_FALSE(notices->isEnabled());

    // Registering the discharge commands enables the button.
    mod.mainWindow()->registerCommands(discharge::commands(app));
    EXPECT_TRUE(notices->isEnabled());
    host.expect<discharge::frmDischargeNotice>([](discharge::frmDischargeNotice &list) { return list.result(); });
    // The click goes through the menu entry's command and shows the list, which the handler closes
    // at once.
    notices->click();
}

} // namespace
