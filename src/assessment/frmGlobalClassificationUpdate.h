#pragma once
// Runs the server's two bulk updates of the patients' classifications after the scheme has
// changed. They run on a connection of their own in the background, so the window stays
// responsive and shows that the work is going on.
#include "context/AppContext.h"
#include "ui/Guard.h"
#include "ui/Screen.h"
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QThread;

namespace assessment {

class frmGlobalClassificationUpdate : public ui::Screen {
    Q_OBJECT
public:
    explicit frmGlobalClassificationUpdate(context::AppContext &ctx, QWidget *parent = nullptr);
    ~frmGlobalClassificationUpdate() override;

    // How the background connection is opened (tests record what it sends).
    std::function<db::ConnectionPtr()> openConnection;
    bool running() const { return m_worker != nullptr; }
    void reject() override;

signals:
    // The updates ended; `error` is empty when both ran.
    void finished(const QString &error);

private:
    void cmdUpdate_Click();
    void done(const QString &error, int cleared);

    context::AppContext &m_ctx;
    QLabel *lblStatus;
    QPushButton *cmdUpdate;
    QThread *m_worker = nullptr;
    std::optional<ui::BusyCursor> m_busy;
};

} // namespace assessment
