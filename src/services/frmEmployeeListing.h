#pragma once
// The employee picker: the office's social workers, searched as the user types; the caller
// shows it modally and reads WorkerCode afterwards. WorkerCode keeps the last pick when the
// picker is closed without one, so a caller that keeps the picker (or hands the previous code
// back in) gets the earlier worker again.
#include "services/frmSearchListing.h"

namespace services {

class frmEmployeeListing : public frmSearchListing {
    Q_OBJECT
public:
    frmEmployeeListing(db::ConnectionPtr conn, ui::Messages *messages, QWidget *parent = nullptr);

    QString WorkerCode() const { return m_workerCode; }
    void setWorkerCode(const QString &code) { m_workerCode = code; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QString m_workerCode;
};

} // namespace services
