#pragma once
// The authorisation dialog: the logged-on user types the employee code and password again
// before a sensitive action (deleting a case number or a classification, editing exam
// discounts). The caller reads DeleteOK after the dialog closes and acts on GetForm.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace shell {

struct AppContext;

class frmDeletePassword : public QDialog {
    Q_OBJECT
public:
    explicit frmDeletePassword(AppContext &ctx, QWidget *parent = nullptr);

    // The action that follows a valid entry: 1 exam discount rates, 2 delete a classification,
    // 3 delete a case number. Set by the caller before showing.
    int GetForm() const { return m_getForm; }
    void setGetForm(int form) { m_getForm = form; }
    bool DeleteOK() const { return m_deleteOK; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void enter();

    AppContext &m_ctx;
    int m_getForm = 0;
    bool m_deleteOK = false;

    QLineEdit *txtPassword;
    QPushButton *cmdEnter;
};

} // namespace shell
