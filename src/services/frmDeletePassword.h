#pragma once
// The authorisation dialog: the logged-on user types the employee code and password again
// before a sensitive action (deleting a case number or a classification, editing exam
// discounts). The caller reads DeleteOK after the dialog closes and acts on GetForm.
#include "ui/Screen.h"

class QLineEdit;
class QPushButton;

namespace services {

class UserSession;

class frmDeletePassword : public ui::Screen {
    Q_OBJECT
public:
    frmDeletePassword(UserSession *user, ui::Messages *messages, QWidget *parent = nullptr);

    // The action that follows a valid entry: 1 exam discount rates, 2 delete a classification,
    // 3 delete a case number. Set by the caller before showing.
    int GetForm() const { return m_getForm; }
    void setGetForm(int form) { m_getForm = form; }
    bool DeleteOK() const { return m_deleteOK; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void enter();

    UserSession *m_user;
    int m_getForm = 0;
    bool m_deleteOK = false;

    QLineEdit *txtPassword;
    QPushButton *cmdEnter;
};

} // namespace services
