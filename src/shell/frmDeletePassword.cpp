#include "shell/frmDeletePassword.h"
#include "services/UserSession.h"
#include "shell/AppContext.h"
#include "ui/Messages.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

frmDeletePassword::frmDeletePassword(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmDeletePassword"));
    setWindowTitle(QStringLiteral("Password"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The office's password boxes show a middle dot (code 183) for each character.
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 183; }"));
    txtPassword->setMinimumWidth(180);
    txtPassword->setToolTip(QStringLiteral("Your employee code followed by your password"));
    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setDefault(true);

    auto *row = new QHBoxLayout;
    row->addWidget(txtPassword, 1);
    row->addWidget(cmdEnter);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdEnter, &QPushButton::clicked, this, &frmDeletePassword::enter);
}

void frmDeletePassword::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_deleteOK = false;
    txtPassword->setFocus();
}

void frmDeletePassword::enter()
{
    // The typed text is the employee code followed by the password; the user component checks
    // it against the stored hash, as passwords are never kept in the clear.
    const services::UserSession *user = m_ctx.gCurrentUser.get();
    const bool valid = user && user->have_rights(QStringLiteral("A")) && user->verifyCodeAndPassword(txtPassword->text());
    if (!valid) {
        if (m_ctx.messages) m_ctx.messages->info(this, QString(), QStringLiteral("Password not valid!"));
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    m_deleteOK = true;
    accept();
}

} // namespace shell
