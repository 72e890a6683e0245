#pragma once
// The process-wide state of the client, split by what it is. modMain fills it at log-on and
// every screen receives it in its constructor; nothing reaches it through a global.
//
// The members keep the office's names (gConnection, gCurrentUser, ...) so that they read as in
// the office's own descriptions of the screens.
#include "context/FinderState.h"
#include "core/Format.h"
#include "db/Connection.h"
#include <QDateTime>
#include <functional>
#include <memory>

namespace ui {
class Messages;
class ScreenHost;
}
namespace reports {
class ReportRunner;
}
namespace services {
class UserSession;
class PatientService;
class PatientSearch;
class CodeSearch;
class BillingService;
class KeyFilter;
}

namespace context {

// Who is logged on, on which connection, and what time it is.
struct Session {
    std::shared_ptr<services::UserSession> gCurrentUser;
    db::ConnectionPtr gConnection;
    QString gEmployeeCode;
    // The server's date as last read (GetServerDate); invalid until then.
    QDateTime gServerDate;
    // The workstation's clock; tests fix it, together with the store's.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // The shared connection; throws db::DbError when there is none.
    db::Connection &connection() const;
    // Reads the server's date and time into gServerDate and returns it.
    QDateTime GetServerDate();
};

// The hospital's row of PATIENT_DATA..tbHospitalInfo.
struct Hospital {
    QString gCompanyName;
    QString gCompanyAddress;
    QString gCompanyTitle;
    QString gTinNo;
    QString gMTSServerName;
    QString gClientName;
};

// How this workstation is set up.
struct Workstation {
    core::WorkstationSettings dates{core::defaultShortDateFormat()};
    QString defaultDataSource; // the database the log-on dialog offers
    QString templatesFolder;   // report templates
    QString exportFolder;      // report exports
};

// The hospital's service components and the report runner, made at log-on.
struct Services {
    std::shared_ptr<services::PatientService> gPatient;
    std::shared_ptr<services::PatientSearch> gPatientSearch;
    std::shared_ptr<services::CodeSearch> gCodeSearch;
    std::shared_ptr<services::BillingService> gBilling;
    std::shared_ptr<services::KeyFilter> gKeyFilter;
    // gReport is reports->current().
    std::shared_ptr<reports::ReportRunner> reports;
};

// How screens talk to the user and open their child screens (tests replace both).
struct UserInterface {
    ui::Messages *messages = nullptr;
    ui::ScreenHost *host = nullptr;
};

// Screen properties that keep their last value after the screen closes.
struct Kept {
    QString WorkerCode;      // the employee picker's last pick
    QString BrowsedServices; // the service picker's list when opened from the menu
    QString gSelectedFundSource; // the fund source list's last choice
};

struct AppContext {
    Session session;
    Hospital hospital;
    Workstation workstation;
    Services services;
    UserInterface ui;
    FinderState finder; // the selected patient
    Kept kept;
};

} // namespace context
