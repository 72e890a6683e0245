#pragma once
// A small hospital for the screens' tests: the real schema and procedures, the demo's
// catalogues, generated patients and two users who can log on; built once per test program
// and copied for each test. With it, the context a logged-on user's screens receive, and the
// office's everyday steps (pick a patient, classify an admission) for the tests of later
// screens.
#include "../ScreenSupport.h"
#include "context/AppContext.h"
#include "context/Commands.h"
#include "core/PasswordHash.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "db/embedded/Provision.h"
#include "generator/HospitalGenerator.h"
#include "services/CodeSearch.h"
#include "services/LogOnDialog.h"
#include "services/PatientSearch.h"
#include "services/UserSession.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <functional>
#include <memory>
#include <vector>

namespace zebtest {

class Hospital {
public:
    explicit Hospital(int patients = 60) : store(QStringLiteral("hospital-%1").arg(patients), [patients](TempStore &s) { build(s, patients); })
    {
        ensureApplication();
    }
    static void addUser(db::Connection &c, const QString &code, const QString &last, const QString &first, const QString &rights,
                        const QString &password)
    {
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, FirstName, EmployeeName, DeptCode, "
                                 "LisenceNumber, Rights, PasswordHash) VALUES (%1, %2, %3, %4, 'ZEB', '0031547', %5, %6)")
                      .arg(db::quoted(code), db::quoted(last), db::quoted(first), db::quoted(last + QStringLiteral(", ") + first), db::quoted(rights),
                           db::quoted(core::hashPassword(password))));
    }
    // An in-patient admission matching a condition on the admission (p) and the patient (m):
    // its admission number and hospital number.
    std::pair<QString, QString> admission(const QString &where)
    {
        db::Recordset rs = store.conn().open(QStringLiteral("SELECT TOP 1 p.IdNum, p.HospNum FROM PATIENT_DATA..tbPatient2 p "
                                                            "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum WHERE ")
                                             + where + QStringLiteral(" ORDER BY p.IdNum"));
        EXPECT_FALSE(rs.eof()) << "no admission where " << where.toStdString();
        return rs.eof() ? std::pair<QString, QString>() : std::pair{rs.field("IdNum").text(), rs.field("HospNum").text()};
    }
    // Classifies the admission through the office's save procedure, as a worker would have.
    void classify(const std::pair<QString, QString> &a, const QString &caseNumber, const QString &code, const QString &from, const QString &until,
                  const QString &services = QString())
    {
        store.conn().execute(
            QStringLiteral("ZEB..sp_ZEB_SaveAssessment_NEW'%1','%2','%3','%4','Hemodialysis','02','first save','%5','%6','E0001','E0001',"
                           "'','','','0','','03','02','A','Y','01','%7'")
                .arg(a.second, a.first, caseNumber, code, from, until, services));
    }
    // The first value of a query on the store, as text.
    QString one(const QString &sql) { return store.conn().open(sql).field(0).text(); }

    TempStore store;

private:
    static void build(TempStore &s, int patients)
    {
        auto &c = s.conn();
        s.provision(true);
        generator::Options o;
        o.patients = patients;
        o.recentPercent = 40;
        o.recentDays = 30;
        generator::generate(c, o);
        addUser(c, QStringLiteral("E0001"), QStringLiteral("SANTIAGO"), QStringLiteral("MARICEL"), QString(), QStringLiteral("worker-2026"));
        addUser(c, QStringLiteral("E0002"), QStringLiteral("BAUTISTA"), QStringLiteral("AMELIA"), QStringLiteral("A"), QStringLiteral("super-2026"));
    }
};

// The first command of a save of a record a screen loaded whole: the record claimed at the
// version the screen loaded (services::RecordVersion).
inline QString claimCommand(const QString &kind, const QString &key, int version, const QString &employee = QStringLiteral("E0001"))
{
    return db::Call(QStringLiteral("ZEB..sp_ZEB_ClaimRecordVersion"))
        .arg(kind)
        .arg(key)
        .arg(QString::number(version))
        .arg(employee)
        .arg(QSysInfo::machineHostName().left(50));
}

// Plays the user at the log-on dialog and at every child screen the test expects.
class TestHost : public ScriptedHost {
public:
    QString code, password, dataSource;
    bool cancelLogOn = false;
    int logOns = 0;
    QStringList errors; // what the log-on dialog said

protected:
    bool playBuiltIn(QDialog &dialog, int &result) override
    {
        auto *logOn = dynamic_cast<services::LogOnDialog *>(&dialog);
        if (!logOn) return false;
        ++logOns;
        result = QDialog::Rejected;
        if (cancelLogOn) return true;
        logOn->findChild<QLineEdit *>(QStringLiteral("txtEmployeeCode"))->setText(code);
        logOn->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(password);
        if (!dataSource.isEmpty()) logOn->findChild<QLineEdit *>(QStringLiteral("txtDataSource"))->setText(dataSource);
        logOn->findChild<QPushButton *>(QStringLiteral("cmdLogOn"))->click();
        if (logOn->result() == QDialog::Accepted) result = QDialog::Accepted;
        else errors << logOn->errorText(); // the user gives up after one try
        return true;
    }
};

// A user logged on through a recording connection, with the context screens receive.
struct LoggedOn {
    // With ownConnection the user works on a connection of their own to the same store (another
    // workstation); otherwise on the test's.
    LoggedOn(Hospital &hospital, TestHost &host, ScriptedMessages &messages, const QString &code = QStringLiteral("E0001"),
             const QString &password = QStringLiteral("worker-2026"), bool ownConnection = false)
    {
        std::shared_ptr<db::embedded::EmbeddedConnection> conn = hospital.store.shared();
        if (ownConnection) {
            conn = std::make_shared<db::embedded::EmbeddedConnection>(hospital.store.path());
            conn->setClock(testNow);
        }
        recording = std::make_shared<db::RecordingConnection>(conn);
        session = std::make_shared<services::UserSession>(&host, &messages, QString());
        if (!session->logOnWith(recording, code, password)) ADD_FAILURE() << "the test user cannot log on";
        ctx.ui.messages = &messages;
        ctx.ui.host = &host;
        ctx.session.gCurrentUser = session;
        ctx.session.gConnection = recording;
        ctx.session.gEmployeeCode = code;
        ctx.session.clock = testNow;
        ctx.workstation.templatesFolder = QStringLiteral(ZEB_REPORTS);
    }
    // Selects the admission in the finder's properties, as a click on its row does.
    void pick(const std::pair<QString, QString> &a)
    {
        ctx.finder.IDNUM = a.first;
        ctx.finder.HospNum = a.second;
    }
    std::shared_ptr<db::RecordingConnection> recording;
    std::shared_ptr<services::UserSession> session;
    context::AppContext ctx;
};

// A colleague at another workstation: the supervisor E0002, logged on through a connection of
// their own to the same store, with the searches the screens use, and their own scripted
// messages and child screens.
struct Colleague {
    explicit Colleague(Hospital &hospital) : user(hospital, host, messages, QStringLiteral("E0002"), QStringLiteral("super-2026"), true)
    {
        ctx.services.gPatientSearch = std::make_shared<services::PatientSearch>();
        ctx.services.gPatientSearch->setConnection(user.recording);
        ctx.services.gCodeSearch = std::make_shared<services::CodeSearch>(&host, &messages);
        ctx.services.gCodeSearch->setConnection(user.recording);
    }
    ScriptedMessages messages;
    TestHost host;
    LoggedOn user; // after the messages and the host it logs on with
    context::AppContext &ctx = user.ctx;
};

// The base of most screen tests: a hospital of `Patients` generated patients, a user logged on
// through a recording connection, and the scripted user at the messages and child screens.
template <int Patients = 60>
class ScreenTest : public ::testing::Test {
protected:
    db::Connection &store() { return hospital.store.conn(); }
    Hospital hospital{Patients};
    TestHost host;
    ScriptedMessages messages;
    LoggedOn user{hospital, host, messages};
    context::AppContext &ctx = user.ctx;
    std::shared_ptr<db::RecordingConnection> &recording = user.recording;
};

// The main window as a subsystem's commands see it: what they asked of it is counted, and the
// screens they hand it are kept (and deleted with it).
struct TestWindow : context::MainWindow {
    QWidget *widget() override { return nullptr; }
    void ReopenFinder() override { ++refreshed; }
    void showScreen(QWidget *screen) override
    {
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screens.emplace_back(screen);
    }
    void ShowFinderAfresh() override { ++finderShown; }
    int refreshed = 0;
    int finderShown = 0;
    std::vector<std::unique_ptr<QWidget>> screens;
};

} // namespace zebtest
