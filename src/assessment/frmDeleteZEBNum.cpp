/*
 * Builds a small dialog where a masked case number is typed. On Delete it looks the number up in
 * the master table, and if the number is found with no classification, it asks a server procedure
 * to release it under the current user's employee code. A number that still carries a
 * classification is refused with a message naming the class and its expiry date. An unknown number
 * ends the click with no message at all.
 */
#include "assessment/frmDeleteZEBNum.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "services/UserSession.h"
#include "ui/Fit.h"
#include "ui/Messages.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace assessment {

frmDeleteZEBNum::frmDeleteZEBNum(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmDeleteZEBNum"));
    setWindowTitle(tr("DELETE ZEB NUMBER"));
    auto *frame = new QGroupBox(tr("Enter ZEB Number to be Deleted"), this);
    auto *txtZEBNum = new QLineEdit(frame);
    txtZEBNum->setObjectName(QStringLiteral("txtZEBNum"));
    txtZEBNum->setAccessibleName(tr("ZEB Number to be Deleted"));
    // The office showed the number in a symbol font so that it could not be read over a shoulder.
    txtZEBNum->setEchoMode(QLineEdit::Password);
    // The box's length is fitted to the ZEBNum column only when the session already holds a
    // connection at construction. Without one, the box keeps its default length.
    if (ctx.session.gConnection)
        ui::fitToColumn(txtZEBNum, *ctx.session.gConnection, QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("ZEBNum"));
    (new QVBoxLayout(frame))->addWidget(txtZEBNum);
    auto *cmdDelete = new QPushButton(tr("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setDefault(true); // Enter in the box deletes, as the office's screen does
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdDelete);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(row);
    on(cmdDelete, &QPushButton::clicked, &frmDeleteZEBNum::cmdDelete_Click);
}

void frmDeleteZEBNum::cmdDelete_Click()
{
    db::Connection &c = m_ctx.session.connection();
    // The box is found by the object name set in the constructor. Its text is trimmed so that
    // spaces around a number still match the stored value.
    const QString number = findChild<QLineEdit *>(QStringLiteral("txtZEBNum"))->text().trimmed();
    db::Recordset rs = c.open(QStringLiteral("Select * From PATIENT_DATA..tbMaster Where ZEBNum = ") + db::quoted(number));
    // An unknown number returns silently: no message is shown, and the box keeps what was typed.
    if (rs.eof()) return;
    // Any non-empty classification blocks the deletion. Only a blank ZEBClassification lets the
    // procedure run.
    if (!rs.field("ZEBClassification").text().isEmpty()) {
        m_ctx.ui.messages->exclamation(this, tr("Message"),
                                       tr("Unable to delete the ZEBNumber. ") + QStringLiteral("\r\n")
                                           + tr(" The patient has an existing classification of ") + rs.field("ZEBClassification").text()
                                           + QStringLiteral("\r\n") + tr(" which will expire on ") + rs.field("ZEBDiscountExpiry").text());
        return;
    }
    // The procedure takes the number and then the current user's employee code. The success
    // message follows only after execute returns.
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_ChangeZEBNumber")).arg(number).arg(m_ctx.session.gCurrentUser->employeecode()));
    m_ctx.ui.messages->show(this, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, QString(), tr("ZEB Number Successfully deleted."));
}

} // namespace assessment
