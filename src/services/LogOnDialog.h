#pragma once
// The log-on dialog: employee code, password and the database to work on: a database file, the
// hospital's server through ODBC, or a PostgreSQL server.
#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace services {

class UserSession;

class LogOnDialog : public QDialog {
    Q_OBJECT
public:
    LogOnDialog(UserSession &session, const QString &dataSource, QWidget *parent = nullptr);

    // Runs the check; on success the dialog is accepted, else the reason is shown in it.
    void tryLogOn();
    QString errorText() const;
    // What the log-on opens: the database box's text, or the PostgreSQL server's address made
    // of its boxes (never with the password, which goes beside it).
    QString dataSource() const;

private:
    void browse();
    // A server is named in the database box, or the PostgreSQL server chosen: the server's
    // log-in boxes are then in use.
    void sourceChanged();
    // Shows the boxes of the kind of database chosen.
    void kindChanged();

    UserSession &m_session;
    QFormLayout *m_form = nullptr;
    int m_sourceRow = 0; // the database box's row, shown for a file or an ODBC server
    int m_hostRow = 0;   // the PostgreSQL server's host and port
    QLineEdit *txtEmployeeCode;
    QLineEdit *txtPassword;
    QRadioButton *optDataSource;
    QRadioButton *optPostgres;
    QLineEdit *txtDataSource;
    QPushButton *cmdBrowse;
    QPushButton *cmdServers;
    QLineEdit *txtPgHost;
    QLineEdit *txtPgPort;
    QLineEdit *txtPgDatabase;
    QLineEdit *txtServerUser;
    QLineEdit *txtServerPassword;
    QPushButton *cmdLogOn;
    QPushButton *cmdCancel;
    QLabel *lblError;
};

} // namespace services
