#pragma once
// The shell: the container window with its toolbar, the four menus, the status bar with the
// logged-on user and the clock, and the patient finder inside.
#include "context/AppContext.h"
#include "context/Commands.h"
#include "shell/frmListPatient.h"
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolButton;

namespace shell {

class DischargeWatch;
class modMain;

class mdiZEB : public QMainWindow, public context::MainWindow {
    Q_OBJECT
public:
    mdiZEB(context::AppContext &ctx, modMain &main, QWidget *parent = nullptr);
    ~mdiZEB() override;

    // The assessment tool's form for an age text: "A" child, "B" adult, "C" elderly.
    static QString assessmentModeForAge(const QString &ageText);
    // Asks the server for the selected patient's age and gives the form and the age text.
    QString AssessmentMode(const QString &hospNum, QString *ageText = nullptr);

    void ReopenFinder() override;
    void showScreen(QWidget *screen) override;
    void ShowFinderAfresh() override;
    QWidget *widget() override { return this; }
    frmListPatient *finder() const { return m_finder; }
    QAction *action(const QString &objectName) const;
    QMenu *menu(const QString &objectName) const;
    QLabel *statusPanel(int i) const;
    DischargeWatch *dischargeWatch() const { return m_watch; }
    QMdiArea *area() const { return m_area; }
    void closeAllScreens();
    void showFinder();
    // The finder calls this with each new selection.
    void selectionChanged();
    void popupFileMenu(const QPoint &globalPos);

    // A subsystem's commands: each name must be a menu entry not yet taken, else this throws
    // std::invalid_argument and nothing of the list is registered. The rest stay disabled.
    void registerCommands(const context::Commands &commands);

private:
    QAction *add(QMenu *menu, const QString &caption, const QString &name, bool visible = true);
    void buildMenus();
    void tick();
    void loadStep();
    void run(const context::Command &command);
    // The shell's own rules on the selected patient; false when the command must not open.
    bool allowed(context::Needs needs);
    void refreshEnabled();
    // Opens the finder when it is closed, with the office's load step or without it (a refresh).
    void openFinder(bool loadStep);

    context::AppContext &m_ctx;
    modMain &m_main;
    QMdiArea *m_area;
    QPointer<frmListPatient> m_finder;
    QTimer *tmrShowDateTime;
    QLabel *m_userPanel;
    QLabel *m_clockPanel;
    DischargeWatch *m_watch = nullptr;
    std::map<QString, QAction *> m_actions;
    std::map<QString, QMenu *> m_menus;
    std::map<QString, context::Command> m_commands;
    bool m_closingAll = false; // screens closed together do not bring the finder back one by one
};

} // namespace shell
