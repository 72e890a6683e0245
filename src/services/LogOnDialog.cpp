#include "services/LogOnDialog.h"
#include "services/UserSession.h"
#include "ui/Style.h"
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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
    // A row whose field is a layout gets no buddy on its own: the label names the box.
    form->addRow(ui::style::labelFor(tr("&Database:"), txtDataSource), source);
    cmdBrowse->setAccessibleName(tr("Choose the database file"));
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
    cmdBrowse->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    txtEmployeeCode->setFocus();
}

void LogOnDialog::tryLogOn()
{
    const QString error = m_session.logOn({txtEmployeeCode->text(), txtPassword->text(), txtDataSource->text()});
    txtPassword->clear();
    if (error.isEmpty()) {
        accept();
        return;
    }
    lblError->setText(error);
    txtPassword->setFocus();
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
