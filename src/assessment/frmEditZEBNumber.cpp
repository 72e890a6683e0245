/*
 * Shows the finder's selected patient with the current case number and a box for a new one, and
 * sends the new number to a server procedure keyed by hospital number. load must be called after
 * construction. It fills the read-only boxes from the shared finder state and fits the new box's
 * length to the master table's ZEBNum column. watchForChanges is set up in the constructor, and
 * markClean follows each update that has been sent.
 */
#include "assessment/frmEditZEBNumber.h"
#include "db/CallText.h"
#include "ui/Fit.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace assessment {

frmEditZEBNumber::frmEditZEBNumber(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmEditZEBNumber"));
    setWindowTitle(tr("ORVL: Zebonne"));
    // Only the new number's box is editable; the name, hospital number and current number are
    // shown read-only.
    auto box = [this](const char *name, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    QLineEdit *txtName = box("txtName", true);
    QLineEdit *txtHospNo = box("txtHospNo", true);
    QLineEdit *txtZEBno = box("txtZEBno", true);
    QLineEdit *txtNewZEBNo = box("txtNewZEBNo", false);
    auto *form = new QFormLayout;
    form->addRow(ui::style::labelFor(tr("&Name :"), txtName), txtName);
    form->addRow(ui::style::labelFor(tr("&Hosp. No. :"), txtHospNo), txtHospNo);
    form->addRow(ui::style::labelFor(tr("&ZEB No. :"), txtZEBno), txtZEBno);
    auto *frame = new QGroupBox(tr("Enter New ZEB Number :"), this);
    txtNewZEBNo->setAccessibleName(tr("New ZEB Number"));
    (new QVBoxLayout(frame))->addWidget(txtNewZEBNo);
    auto *cmdUpdate = new QPushButton(tr("&Update"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUpdate);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Edit ZEB Number"), this));
    layout->addLayout(form);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(420, 260);
    on(cmdUpdate, &QPushButton::clicked, &frmEditZEBNumber::cmdUpdate_Click);
    // Enter in the new number's box updates, as the screen's one action.
    on(txtNewZEBNo, &QLineEdit::returnPressed, &frmEditZEBNumber::cmdUpdate_Click);
    watchForChanges();
}

void frmEditZEBNumber::load()
{
    // Fitting happens here, through the session's connection, each time load runs, not once in the
    // constructor.
    ui::fitToColumn(findChild<QLineEdit *>(QStringLiteral("txtNewZEBNo")), m_ctx.session.connection(), QStringLiteral("PATIENT_DATA..tbMaster"),
                    QStringLiteral("ZEBNum"));
    findChild<QLineEdit *>(QStringLiteral("txtHospNo"))->setText(m_ctx.finder.HospNum);
    findChild<QLineEdit *>(QStringLiteral("txtZEBno"))->setText(m_ctx.finder.ZEBID);
    findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(m_ctx.finder.PatientName);
}

void frmEditZEBNumber::cmdUpdate_Click()
{
    auto *number = findChild<QLineEdit *>(QStringLiteral("txtNewZEBNo"));
    // An empty number would take the patient's case number away without a word.
    if (number->text().trimmed().isEmpty()) {
        m_ctx.ui.messages->exclamation(this, tr("Message"), tr("Enter the new ZEB number first."));
        number->setFocus();
        return;
    }
    // The procedure gets the hospital number, the new number and the employee code, in that order.
    // The hospital number comes from the box that load filled, not from the finder at click time.
    m_ctx.session.connection().execute(db::Call(QStringLiteral("ZEB..sp_ZEB_UpdateZEBNumber"))
                                           .arg(findChild<QLineEdit *>(QStringLiteral("txtHospNo"))->text().trimmed())
                                           .arg(number->text().trimmed())
                                           .arg(m_ctx.session.gEmployeeCode)); // who changed it, for the log
    // The screen is marked clean only after execute returns, so it stays unclean if sending the
    // update fails.
    markClean();
    m_ctx.ui.messages->info(this, tr("Message"), tr("Records Successfully Updated"));
}

} // namespace assessment
