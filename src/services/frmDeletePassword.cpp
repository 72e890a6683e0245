#include "services/frmDeletePassword.h"
#include "services/UserSession.h"
#include "ui/Messages.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace services {

frmDeletePassword::frmDeletePassword(UserSession *user, ui::Messages *messages, QWidget *parent) : ui::Screen(messages, parent), m_user(user)
{
    setObjectName(QStringLiteral("frmDeletePassword"));
    setWindowTitle(tr("Password"));

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The office's password boxes show a middle dot (code 183) for each character.
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 183; }"));
    txtPassword->setMinimumWidth(180);
    txtPassword->setToolTip(tr("Your employee code followed by your password"));
    txtPassword->setAccessibleName(tr("Employee code and password"));
    cmdEnter = new QPushButton(tr("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(txtPassword, 1);
    row->addWidget(cmdEnter);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    on(cmdEnter, &QPushButton::clicked, &frmDeletePassword::enter);
}

void frmDeletePassword::showEvent(QShowEvent *event)
{
    ui::Screen::showEvent(event);
    m_deleteOK = false;
    txtPassword->setFocus();
}

void frmDeletePassword::enter()
{
    // The typed text is the employee code followed by the password; the user component checks
    // it against the stored hash, as passwords are never kept in the clear.
    UserSession *user = m_user;
    const bool valid = user && user->have_rights(QStringLiteral("A")) && user->verifyCodeAndPassword(txtPassword->text());
    if (!valid) {
        messages()->info(this, QString(), tr("Password not valid!"));
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    m_deleteOK = true;
    accept();
}

} // namespace services
