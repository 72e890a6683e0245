#pragma once
// A small hospital for the shell's tests: the real schema and procedures, the demo's catalogues,
// generated patients, and two users who can log on.
#include "../ScreenSupport.h"
#include "core/PasswordHash.h"
#include "db/Quote.h"
#include "db/embedded/Provision.h"
#include "generator/HospitalGenerator.h"
#include "services/LogOnDialog.h"
#include "services/UserSession.h"
#include "shell/AppContext.h"
#include "ui/ScreenHost.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>

namespace zebtest {

class Hospital {
public:
    explicit Hospital(int patients = 60)
    {
        ensureApplication();
        auto &c = store.conn();
        store.provision(true);
        c.setClock([] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 0)); });
        generator::Options o;
        o.patients = patients;
        o.recentPercent = 40;
        o.recentDays = 30;
        generator::generate(c, o);
        addUser(QStringLiteral("E0001"), QStringLiteral("SANTIAGO"), QStringLiteral("MARICEL"), QString(), QStringLiteral("worker-2026"));
        addUser(QStringLiteral("E0002"), QStringLiteral("BAUTISTA"), QStringLiteral("AMELIA"), QStringLiteral("A"), QStringLiteral("super-2026"));
    }
    void addUser(const QString &code, const QString &last, const QString &first, const QString &rights, const QString &password)
    {
        store.conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoEmployee (EmployeeID, LastName, FirstName, EmployeeName, DeptCode, "
                                            "LisenceNumber, Rights, PasswordHash) VALUES (%1, %2, %3, %4, 'ZEB', '0031547', %5, %6)")
                                 .arg(db::quoted(code), db::quoted(last), db::quoted(first), db::quoted(last + QStringLiteral(", ") + first),
                                      db::quoted(rights), db::quoted(core::hashPassword(password))));
    }
    TempStore store;
};

// Plays the user at the log-on dialog and hands every other screen to the test.
class TestHost : public ui::ScreenHost {
public:
    QString code, password, dataSource;
    bool cancelLogOn = false;
    int logOns = 0;
    QStringList errors;           // what the log-on dialog said
    std::function<int(QDialog &)> other;

    int showModal(QDialog &dialog) override
    {
        if (auto *logOn = dynamic_cast<services::LogOnDialog *>(&dialog)) {
            ++logOns;
            if (cancelLogOn) return QDialog::Rejected;
            logOn->findChild<QLineEdit *>(QStringLiteral("txtEmployeeCode"))->setText(code);
            logOn->findChild<QLineEdit *>(QStringLiteral("txtPassword"))->setText(password);
            if (!dataSource.isEmpty()) logOn->findChild<QLineEdit *>(QStringLiteral("txtDataSource"))->setText(dataSource);
            logOn->findChild<QPushButton *>(QStringLiteral("cmdLogOn"))->click();
            if (logOn->result() == QDialog::Accepted) return QDialog::Accepted;
            errors << logOn->errorText();
            return QDialog::Rejected; // the user gives up after one try
        }
        if (other) return other(dialog);
        ADD_FAILURE() << "unexpected screen " << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
};

// A user logged on through a recording connection, with the context screens receive.
struct LoggedOn {
    LoggedOn(Hospital &hospital, TestHost &host, ScriptedMessages &messages)
    {
        recording = std::make_shared<db::RecordingConnection>(hospital.store.shared());
        session = std::make_shared<services::UserSession>(&host, &messages, QString());
        if (!session->logOnWith(recording, QStringLiteral("E0001"), QStringLiteral("worker-2026")))
            ADD_FAILURE() << "the test user cannot log on";
        ctx.messages = &messages;
        ctx.host = &host;
        ctx.gCurrentUser = session;
        ctx.gConnection = recording;
        ctx.gEmployeeCode = QStringLiteral("E0001");
        ctx.clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 0)); };
        ctx.templatesFolder = QStringLiteral(ZEB_REPORTS);
    }
    std::shared_ptr<db::RecordingConnection> recording;
    std::shared_ptr<services::UserSession> session;
    shell::AppContext ctx;
};

} // namespace zebtest
