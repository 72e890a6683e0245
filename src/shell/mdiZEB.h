#pragma once
// The shell: the container window with its toolbar, the four menus, the status bar with the
// logged-on user and the clock, and the patient finder inside.
#include "shell/AppContext.h"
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

class modMain;

class mdiZEB : public QMainWindow {
    Q_OBJECT
public:
    mdiZEB(AppContext &ctx, modMain &main, QWidget *parent = nullptr);
    ~mdiZEB() override;

    // The assessment tool's form for an age text: "A" child, "B" adult, "C" elderly.
    static QString assessmentModeForAge(const QString &ageText);
    // Asks the server for the selected patient's age and gives the form and the age text.
    QString AssessmentMode(const QString &hospNum, QString *ageText = nullptr);

    void ReopenFinder();
    frmListPatient *finder() const { return m_finder; }
    QAction *action(const QString &objectName) const;
    QMenu *menu(const QString &objectName) const;
    QLabel *statusPanel(int i) const;
    QMdiArea *area() const { return m_area; }
    void closeAllScreens();
    void showFinder();
    // The finder calls this with each new selection.
    void selectionChanged();
    void popupFileMenu(const QPoint &globalPos);

    // Commands whose screens are built register how they open; the rest stay disabled.
    using Opener = std::function<void()>;
    void setOpener(const QString &actionName, Opener opener);

    // The menu commands with their own rules.
    void mnuARR_Click();
    void mnuComputeDiscount_Click();
    void mnuIntakeSheet_Click();

private:
    QAction *add(QMenu *menu, const QString &caption, const QString &name, bool visible = true);
    void buildMenus();
    void tick();
    void loadStep();
    bool reportAvailable(const QString &templateName) const;
    void runReport(const QString &templ, const std::vector<QVariant> &params, const QString &caption);
    void refreshEnabled();

    AppContext &m_ctx;
    modMain &m_main;
    QMdiArea *m_area;
    QPointer<frmListPatient> m_finder;
    QTimer *tmrShowDateTime;
    QLabel *m_userPanel;
    QLabel *m_clockPanel;
    std::map<QString, QAction *> m_actions;
    std::map<QString, QMenu *> m_menus;
    std::map<QString, Opener> m_openers;
};

} // namespace shell
