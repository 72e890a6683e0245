#include "services/LogOnDialog.h"
#include "db/odbc/OdbcConnection.h"
#include "services/UserSession.h"
#include "ui/Style.h"
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace services {

LogOnDialog::LogOnDialog(UserSession &session, const QString &dataSource, QWidget *parent)
    : QDialog(parent), m_session(session), txtEmployeeCode(new QLineEdit), txtPassword(new QLineEdit), txtDataSource(new QLineEdit),
      cmdBrowse(new QPushButton(tr("..."))), cmdLogOn(new QPushButton(tr("&Log On"))), cmdCancel(new QPushButton(tr("&Cancel"))), lblError(new QLabel)
{
    setObjectName(QStringLiteral("frmLogOn"));
    setWindowTitle(tr("Zebonne - Log On"));
    txtEmployeeCode->setObjectName(QStringLiteral("txtEmployeeCode"));
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtDataSource->setObjectName(QStringLiteral("txtDataSource"));
    txtDataSource->setText(dataSource);
    cmdLogOn->setObjectName(QStringLiteral("cmdLogOn"));
    cmdLogOn->setDefault(true);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(ui::style::errorSheet());
    lblError->setWordWrap(true);

    auto *heading = new QLabel(tr("<b>Medical Social Service</b><br>Log on with your employee code and password."));
    auto *form = new QFormLayout;
    form->addRow(tr("&Employee code:"), txtEmployeeCode);
    form->addRow(tr("&Password:"), txtPassword);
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
    form->addRow(ui::style::labelFor(tr("&Database:"), txtDataSource), source);
    cmdBrowse->setAccessibleName(tr("Choose the database file"));
    cmdBrowse->setMaximumWidth(cmdBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    // The server's own log-in, when its data source does not keep one; never stored.
    txtServerUser = new QLineEdit;
    txtServerUser->setObjectName(QStringLiteral("txtServerUser"));
    txtServerPassword = new QLineEdit;
    txtServerPassword->setObjectName(QStringLiteral("txtServerPassword"));
    txtServerPassword->setEchoMode(QLineEdit::Password);
    auto *serverLogIn = new QHBoxLayout;
    serverLogIn->addWidget(txtServerUser, 1);
    serverLogIn->addWidget(ui::style::labelFor(tr("Pass&word:"), txtServerPassword));
    serverLogIn->addWidget(txtServerPassword, 1);
    form->addRow(ui::style::labelFor(tr("Server &user:"), txtServerUser), serverLogIn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdLogOn);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(lblError);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(cmdLogOn, &QPushButton::clicked, this, &LogOnDialog::tryLogOn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &LogOnDialog::browse);
    connect(txtDataSource, &QLineEdit::textChanged, this, &LogOnDialog::sourceChanged);
    cmdServers->setAutoDefault(false);
    sourceChanged();
    cmdBrowse->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    txtEmployeeCode->setFocus();
}

void LogOnDialog::tryLogOn()
{
    const bool server = txtServerUser->isEnabled();
    const QString error = m_session.logOn({txtEmployeeCode->text(), txtPassword->text(), txtDataSource->text(),
                                           server ? txtServerUser->text() : QString(), server ? txtServerPassword->text() : QString()});
    txtPassword->clear();
    txtServerPassword->clear();
    if (error.isEmpty()) {
        accept();
        return;
    }
    lblError->setText(error);
    txtPassword->setFocus();
}

void LogOnDialog::sourceChanged()
{
    const QString t = txtDataSource->text().trimmed().toLower();
    const bool server = t.startsWith(QLatin1String("dsn=")) || t.startsWith(QLatin1String("driver="));
    txtServerUser->setEnabled(server);
    txtServerPassword->setEnabled(server);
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
