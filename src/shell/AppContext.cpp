/*
 * Defines the constructor and destructor here, where the types held by unique_ptr are complete.
 */
#include "shell/AppContext.h"
#include "reports/ReportRunner.h"
#include "services/BillingService.h"
#include "services/CodeSearch.h"
#include "services/PatientSearch.h"
#include "services/UserSession.h"

namespace shell {

AppContext::AppContext() = default;
AppContext::~AppContext() = default;

} // namespace shell
