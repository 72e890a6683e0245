#pragma once
// Registers the main window's commands whose screens live in the assessment subsystem.
namespace shell {
class mdiZEB;
struct AppContext;
}

namespace assessment {

void registerAssessmentScreens(shell::mdiZEB &w, shell::AppContext &ctx);

} // namespace assessment

// Also reachable unqualified, for start-up.
using assessment::registerAssessmentScreens;
