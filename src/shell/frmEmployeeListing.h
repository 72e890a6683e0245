#pragma once
// The employee picker: the office's social workers, searched as the user types; the caller
// shows it modally and reads WorkerCode afterwards. WorkerCode keeps the last pick when the
// picker is closed without one, so a caller that keeps the picker (or hands the previous code
// back in) gets the earlier worker again.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace shell {

struct AppContext;
class EmployeeGridModel;

class frmEmployeeListing : public QDialog {
    Q_OBJECT
public:
    explicit frmEmployeeListing(AppContext &ctx, QWidget *parent = nullptr);
    ~frmEmployeeListing() override;

    QString WorkerCode() const { return m_workerCode; }
    void setWorkerCode(const QString &code) { m_workerCode = code; }

    // Searches with the text (ZEB..sp_ZEB_GetEmployees) and shows what it finds.
    void search(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpColumns();
    void searchGuarded(const QString &text);
    void select();

    AppContext &m_ctx;
    QString m_workerCode;
    EmployeeGridModel *m_model;

    QLineEdit *txtSearch;
    QPushButton *btnSearch;
    QTableView *GridListWorkers;
    QLineEdit *txtRecCount;
    QPushButton *cmdSelect;
    QPushButton *cmdClose;
};

} // namespace shell
