#pragma once
// How a subsystem puts its screens on the main window's menus. Each subsystem lists its
// commands in one function of its own (assessment::commands, reports::commands, ...): the menu
// entry's object name, what the command needs of the selected patient, and how it opens. The
// main window checks each name against its menus when the subsystem registers; a name that
// matches no entry stops the start-up. A menu entry that no subsystem registers stays disabled.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace context {

struct AppContext;

// What a screen of a subsystem may ask of the main window.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    // The parent of the screens the command opens.
    virtual QWidget *widget() = 0;
    // Refreshes the finder after a change to what it lists.
    virtual void ReopenFinder() = 0;
    // Shows a screen that does not block the main window as one of its windows; the main
    // window owns it from then on and deletes it when it is closed.
    virtual void showScreen(QWidget *screen) = 0;
    // Brings the finder forward freshly loaded: an open finder is closed first.
    virtual void ShowFinderAfresh() = 0;
};

// The main window's rules on the selected patient, checked before a command opens.
enum class Needs {
    Nothing,
    NotClearedInBilling, // "Patient was already cleared in Billing Department."
    Classification,      // "You have not yet entered a classification for the patient."
    SelectedPatient,     // without one, the finder comes forward instead
    InPatientAdmission,  // enabled only while the selected admission number is numeric
};

struct Command {
    QString action; // the menu entry's object name ("mnuARR")
    Needs needs = Needs::Nothing;
    std::function<void(MainWindow &)> open;
};

using Commands = std::vector<Command>;
// A subsystem's list of commands, made once the user is logged on.
using Subsystem = std::function<Commands(AppContext &)>;

} // namespace context
