#include "services/LogOnDialog.h"
#include "db/Connection.h"
#include "db/odbc/OdbcConnection.h"
#include "db/pg/PgSession.h"
#include "services/UserSession.h"
#include "ui/Guard.h"
#include "ui/Style.h"
#include <QButtonGroup>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace services {

namespace {
QLineEdit *lineEdit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
} // namespace

LogOnDialog::LogOnDialog(UserSession &session, const QString &dataSource, QWidget *parent)
    : QDialog(parent), m_session(session), txtEmployeeCode(lineEdit("txtEmployeeCode")), txtPassword(lineEdit("txtPassword")),
      optDataSource(new QRadioButton(tr("Database &file or ODBC server"))), optPostgres(new QRadioButton(tr("Post&greSQL server"))),
      txtDataSource(lineEdit("txtDataSource")), cmdBrowse(new QPushButton(tr("..."))), txtPgHost(lineEdit("txtPgHost")),
      txtPgPort(lineEdit("txtPgPort")), txtPgDatabase(lineEdit("txtPgDatabase")), txtServerUser(lineEdit("txtServerUser")),
      txtServerPassword(lineEdit("txtServerPassword")), cmdLogOn(new QPushButton(tr("&Log On"))), cmdCancel(new QPushButton(tr("&Cancel"))),
      lblError(new QLabel)
{
    setObjectName(QStringLiteral("frmLogOn"));
    setWindowTitle(tr("Zebonne - Log On"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdLogOn->setObjectName(QStringLiteral("cmdLogOn"));
    cmdLogOn->setDefault(true);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(ui::style::errorSheet());
    lblError->setWordWrap(true);

    auto *heading = new QLabel(tr("<b>Medical Social Service</b><br>Log on with your employee code and password."));
    m_form = new QFormLayout;
    m_form->addRow(tr("&Employee code:"), txtEmployeeCode);
    m_form->addRow(tr("&Password:"), txtPassword);

    // Where the office's databases are: a file or the hospital's server in the database box,
    // or a PostgreSQL server by its host, database and user.
    optDataSource->setObjectName(QStringLiteral("optDataSource"));
    optPostgres->setObjectName(QStringLiteral("optPostgres"));
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(optDataSource, 0);
    kinds->addButton(optPostgres, 1);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(optDataSource);
    kindRow->addWidget(optPostgres);
    kindRow->addStretch(1);
    m_form->addRow(tr("Work on:"), kindRow);

    auto *source = new QHBoxLayout;
    source->addWidget(txtDataSource, 1);
    source->addWidget(cmdBrowse);
    // The hospital's servers that the workstation's ODBC set-up knows, to pick from.
    cmdServers = new QPushButton(tr("Ser&ver..."));
    cmdServers->setObjectName(QStringLiteral("cmdServers"));
    cmdServers->setToolTip(tr("Server (ODBC data source)"));
    auto *servers = new QMenu(cmdServers);
    const QStringList names = db::odbc::OdbcConnection::dataSources();
    for (const QString &name : names)
        connect(servers->addAction(name), &QAction::triggered, this, [this, name] { txtDataSource->setText(QStringLiteral("DSN=") + name); });
    if (names.isEmpty()) servers->addAction(tr("No ODBC data source is set up on this workstation"))->setEnabled(false);
    cmdServers->setMenu(servers);
    source->addWidget(cmdServers);
    // A row whose field is a layout gets no buddy on its own: the label names the box.
    m_sourceRow = m_form->rowCount();
    m_form->addRow(ui::style::labelFor(tr("&Database:"), txtDataSource), source);
    cmdBrowse->setAccessibleName(tr("Choose the database file"));
    cmdBrowse->setMaximumWidth(cmdBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);

    // The PostgreSQL server: its host name (or socket folder), port, database and user; the
    // password goes in the server's password box, or comes from the user's ~/.pgpass.
    txtPgHost->setPlaceholderText(tr("this computer"));
    txtPgPort->setPlaceholderText(QStringLiteral("5432"));
    txtPgPort->setValidator(new QIntValidator(1, 65535, txtPgPort));
    txtPgPort->setMaximumWidth(txtPgPort->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    auto *hostRow = new QHBoxLayout;
    hostRow->addWidget(txtPgHost, 1);
    hostRow->addWidget(ui::style::labelFor(tr("Po&rt:"), txtPgPort));
    hostRow->addWidget(txtPgPort);
    m_hostRow = m_form->rowCount();
    m_form->addRow(ui::style::labelFor(tr("&Host:"), txtPgHost), hostRow);
    m_form->addRow(ui::style::labelFor(tr("D&atabase:"), txtPgDatabase), txtPgDatabase);

    // The server's own log-in, when its data source does not keep one; never stored.
    txtServerPassword->setEchoMode(QLineEdit::Password);
    // Its label reads like the employee's own password box; a screen reader tells them apart.
    txtServerPassword->setAccessibleName(tr("Server password"));
    auto *serverLogIn = new QHBoxLayout;
    serverLogIn->addWidget(txtServerUser, 1);
    serverLogIn->addWidget(ui::style::labelFor(tr("Pass&word:"), txtServerPassword));
    serverLogIn->addWidget(txtServerPassword, 1);
    m_form->addRow(ui::style::labelFor(tr("Server &user:"), txtServerUser), serverLogIn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdLogOn);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(m_form);
    layout->addWidget(lblError);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // A PostgreSQL server remembered from the last log-on comes back in its own boxes.
    if (db::pg::PgSession::isAddress(dataSource.trimmed())) {
        const QMap<QString, QString> parts = db::pg::PgSession::addressParts(db::pg::PgSession::withoutPassword(dataSource.trimmed()));
        txtPgHost->setText(parts.value(QStringLiteral("host"), parts.value(QStringLiteral("hostaddr"))));
        txtPgPort->setText(parts.value(QStringLiteral("port")));
        txtPgDatabase->setText(parts.value(QStringLiteral("dbname")));
        txtServerUser->setText(parts.value(QStringLiteral("user")));
        optPostgres->setChecked(true);
    } else {
        txtDataSource->setText(dataSource);
        optDataSource->setChecked(true);
    }

    connect(cmdLogOn, &QPushButton::clicked, this, &LogOnDialog::tryLogOn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &LogOnDialog::browse);
    connect(txtDataSource, &QLineEdit::textChanged, this, &LogOnDialog::sourceChanged);
    connect(optPostgres, &QRadioButton::toggled, this, &LogOnDialog::kindChanged);
    cmdServers->setAutoDefault(false);
    cmdBrowse->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    kindChanged();
    // Tab goes down the form as it reads; the hidden boxes of the other kind are skipped.
    QWidget *order[] = {txtEmployeeCode, txtPassword, optDataSource, optPostgres,   txtDataSource,     cmdBrowse, cmdServers,
                        txtPgHost,       txtPgPort,   txtPgDatabase, txtServerUser, txtServerPassword, cmdLogOn,  cmdCancel};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    txtEmployeeCode->setFocus();
}

QString LogOnDialog::dataSource() const
{
    if (!optPostgres->isChecked()) return txtDataSource->text().trimmed();
    return db::pg::PgSession::makeAddress(txtPgHost->text(), txtPgPort->text(), txtPgDatabase->text(), txtServerUser->text());
}

void LogOnDialog::tryLogOn()
{
    const bool postgres = optPostgres->isChecked();
    const bool odbc = !postgres && txtServerUser->isEnabled();
    if (postgres && txtPgDatabase->text().trimmed().isEmpty()) {
        lblError->setText(tr("Type the name of the database on the PostgreSQL server."));
        txtPgDatabase->setFocus();
        return;
    }
    QString error;
    {
        // A server that does not answer is given up after a few seconds (the session's limit).
        ui::BusyCursor busy;
        error = m_session.logOn({txtEmployeeCode->text(), txtPassword->text(), dataSource(), odbc ? txtServerUser->text() : QString(),
                                 txtServerPassword->isEnabled() ? txtServerPassword->text() : QString()});
    }
    txtPassword->clear();
    txtServerPassword->clear();
    if (error.isEmpty()) {
        accept();
        return;
    }
    lblError->setText(error);
    txtPassword->setFocus();
}

void LogOnDialog::kindChanged()
{
    const bool postgres = optPostgres->isChecked();
    m_form->setRowVisible(m_sourceRow, !postgres);
    m_form->setRowVisible(m_hostRow, postgres);
    m_form->setRowVisible(txtPgDatabase, postgres);
    // Empty, libpq looks in the user's ~/.pgpass (or PGPASSWORD) for the password.
    txtServerPassword->setPlaceholderText(postgres ? tr("(from .pgpass)") : QString());
    txtServerPassword->setToolTip(postgres ? tr("Leave it empty to use the password kept in your .pgpass file") : QString());
    sourceChanged();
}

void LogOnDialog::sourceChanged()
{
    const bool postgres = optPostgres->isChecked();
    const QString typed = txtDataSource->text().trimmed();
    // An ODBC server takes its log-in in these boxes; a PostgreSQL server typed as an address
    // names its user there and takes only the password.
    const bool odbc = !postgres && db::isServerConnectionString(typed);
    const bool pgTyped = !postgres && db::pg::PgSession::isAddress(typed);
    txtServerUser->setEnabled(postgres || odbc);
    txtServerPassword->setEnabled(postgres || odbc || pgTyped);
}

QString LogOnDialog::errorText() const
{
    return lblError->text();
}

void LogOnDialog::browse()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Database"), txtDataSource->text(), tr("Zebonne databases (*.zdb);;All files (*)"));
    if (!file.isEmpty()) txtDataSource->setText(file);
}

} // namespace services
