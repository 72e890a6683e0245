#pragma once
// The process-wide state of the client (what modMain keeps): the logged-on user, the shared
// connection, the hospital's information, the service components, the last server date, and
// the workstation's clock and settings. Screens receive it in their constructor.
#include "core/Format.h"
#include "db/Connection.h"
#include "shell/FinderState.h"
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
struct AdmissionRecord;
class PatientMasterRecord;
}

namespace shell {

struct AppContext {
    AppContext();
    ~AppContext();

    // Filled by Main.
    std::shared_ptr<services::UserSession> gCurrentUser;
    db::ConnectionPtr gConnection;
    QString gCompanyName, gCompanyAddress, gCompanyTitle, gTinNo, gMTSServerName, gClientName;
    QString gEmployeeCode;
    std::shared_ptr<services::PatientService> gPatient;
    std::shared_ptr<services::PatientSearch> gPatientSearch;
    std::shared_ptr<services::CodeSearch> gCodeSearch;
    std::shared_ptr<services::BillingService> gBilling;
    std::shared_ptr<services::KeyFilter> gKeyFilter;
    services::AdmissionRecord *gAdmission = nullptr;
    services::AdmissionRecord *gClsAdmission = nullptr;
    services::PatientMasterRecord *gPatientMaster = nullptr;
    std::unique_ptr<reports::ReportRunner> reportRunner; // gReport is reportRunner->current()
    QDateTime gServerDate; // the zero date until GetServerDate is first called
    FinderState finder;    // the selected patient

    // The workstation.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    core::WorkstationSettings workstation{core::defaultShortDateFormat()};
    QString defaultDataSource;   // the database the log-on dialog offers
    QString templatesFolder;     // report templates
    QString exportFolder;        // report exports
    ui::Messages *messages = nullptr;
    ui::ScreenHost *host = nullptr;
};

} // namespace shell
