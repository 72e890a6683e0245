#pragma once
// The log-on dialog: employee code, password and the database to work on.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace services {

class UserSession;

class LogOnDialog : public QDialog {
    Q_OBJECT
public:
    LogOnDialog(UserSession &session, const QString &dataSource, QWidget *parent = nullptr);

    // Runs the check; on success the dialog is accepted, else the reason is shown in it.
    void tryLogOn();
    QString errorText() const;

private:
    void browse();
    // A server is named in the database box: its log-in boxes are then in use.
    void sourceChanged();

    UserSession &m_session;
    QLineEdit *txtEmployeeCode;
    QLineEdit *txtPassword;
    QLineEdit *txtDataSource;
    QPushButton *cmdBrowse;
    QPushButton *cmdServers;
    QLineEdit *txtServerUser;
    QLineEdit *txtServerPassword;
    QPushButton *cmdLogOn;
    QPushButton *cmdCancel;
    QLabel *lblError;
};

} // namespace services
