#pragma once
// Start-up and the small operations every screen shares.
#include "context/AppContext.h"
#include "context/Commands.h"
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace shell {

class mdiZEB;

class modMain {
public:
    explicit modMain(context::AppContext &ctx);
    ~modMain();

    // Logs on, reads the hospital's information, creates and connects the service components
    // and shows the main window. True when the main window is open; false when the program ends.
    bool Main();
    // "Change Active User": closes the main window and every screen, the connection, and logs on anew.
    bool RestartLogOn();
    mdiZEB *mainWindow() const { return m_main.get(); }

    QDateTime GetServerDate();
    QString GetOPDIdNum(const QString &admissionNumber);
    bool IsCompanyListed(const QString &code);
    bool IsAccountActive(const QString &code);

    void PrepareReport(const QString &path, const std::vector<QVariant> &parameters);
    void PrepareSubreport(const QString &name, const std::vector<QVariant> &parameters);
    void ShowReport(bool showGroupTree, const QString &caption, bool directPrint);

    // The subsystems whose commands each new main window registers.
    std::vector<context::Subsystem> subsystems;

    // How the user component is made (tests give their own).
    std::function<std::shared_ptr<services::UserSession>(context::AppContext &)> makeUserSession;

private:
    void endSession();

    context::AppContext &m_ctx;
    std::unique_ptr<mdiZEB> m_main;
};

} // namespace shell
