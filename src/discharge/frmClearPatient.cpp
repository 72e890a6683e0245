#include "discharge/frmClearPatient.h"
#include "db/CallText.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "services/UserSession.h"
#include "ui/Guard.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace discharge {

namespace {

// Every box shows what the server holds; none is typed in, so none is cut to a length.
QLineEdit *box(const char *name)
{
    auto *b = new QLineEdit;
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    return b;
}

QPlainTextEdit *lines(const char *name, bool readOnly)
{
    auto *t = new QPlainTextEdit;
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(readOnly);
    t->setTabChangesFocus(true);
    t->setFixedHeight(64);
    return t;
}

} // namespace

frmClearPatient::frmClearPatient(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), txtSname(box("txtSname")), txtFname(box("txtFname")), txtMname(box("txtMname")),
      txtHospNo(box("txtHospNo")), txtAdmNo(box("txtAdmNo")), txtAdmDate(box("txtAdmDate")), txtRoomNo(box("txtRoomNo")), txtDoctor(box("txtDoctor")),
      txtNoticeDate(box("txtNoticeDate")), txtOrderDate(box("txtOrderDate")), txtDischargeNurse(box("txtDischargeNurse")),
      txtRemarks(lines("txtRemarks", true)), txtClearedBy(box("txtClearedBy")), txtClearDate(box("txtClearDate")),
      txtClearRemarks(lines("txtClearRemarks", false)), txtZEBNum(box("txtZEBNum")), txtCategory(box("txtCategory")),
      txtOtherInfo(lines("txtOtherInfo", false)), lblClassification(new QLabel), cmdSave(ui::style::namedButton(tr("&Save"), "cmdSave")),
      cmdIgnore(ui::style::namedButton(tr("&Ignore"), "cmdIgnore"))
{
    buildScreen();
    on(cmdSave, &QPushButton::clicked, &frmClearPatient::cmdSave_Click);
    // Ignore (Close on a cleared notice) asks first when a remark was typed and not saved.
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::reject);
    watchForChanges();
}

void frmClearPatient::buildScreen()
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(tr("Clear Patient"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto group = [](const QString &title, std::initializer_list<std::pair<QString, QWidget *>> rows) {
        auto *g = new QGroupBox(title);
        auto *grid = new QGridLayout(g);
        int r = 0;
        for (const auto &[label, input] : rows) {
            grid->addWidget(ui::style::labelFor(label, input), r, 0, Qt::AlignTop);
            grid->addWidget(input, r, 1);
            ++r;
        }
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(r, 1); // rows stay together at the top of a taller group
        return g;
    };
    auto *name = group(tr("Patient's Name"), {{tr("&Last Name "), txtSname}, {tr("&First Name  "), txtFname}, {tr("&Middle Name "), txtMname}});
    auto *hospital = group(tr("Hospital Information"), {{tr("&Hospital No."), txtHospNo},
                                                        {tr("Admission &No."), txtAdmNo},
                                                        {tr("Admission &Date"), txtAdmDate},
                                                        {tr("R&oom No."), txtRoomNo},
                                                        {tr("A&ttending Dr."), txtDoctor}});
    auto *notice = group(tr("Notice Information"), {{tr("Notice Date/&Time "), txtNoticeDate},
                                                    {tr("O&rder Date/Time "), txtOrderDate},
                                                    {tr("Discharge N&urse"), txtDischargeNurse},
                                                    {tr("Rem&arks"), txtRemarks}});
    auto *clearing = group(tr("Clearing Information"),
                           {{tr("Cleared &by:"), txtClearedBy}, {tr("Cleared Dat&e:"), txtClearDate}, {tr("Remar&ks"), txtClearRemarks}});
    auto *zeb = group(tr("ZEB Data"), {{tr("&ZEB Number :"), txtZEBNum}, {tr("&Category :"), txtCategory}, {tr("Other &Info. :"), txtOtherInfo}});
    lblClassification->setObjectName(QStringLiteral("lblClassification"));
    lblClassification->setStyleSheet(ui::style::bigCodeSheet());
    lblClassification->setAlignment(Qt::AlignCenter);
    lblClassification->setAccessibleName(tr("Classification"));
    lblClassification->hide();
    static_cast<QGridLayout *>(zeb->layout())->addWidget(lblClassification, 0, 2, 2, 1);

    auto *record = new QWidget;
    auto *grid = new QGridLayout(record);
    grid->addWidget(name, 0, 0);
    grid->addWidget(hospital, 1, 0);
    grid->addWidget(zeb, 2, 0);
    grid->addWidget(notice, 0, 1);
    grid->addWidget(clearing, 1, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1); // the groups keep their own height; what is left stays below them
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(record);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Clear Patient for Discharge"), this));
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    resizeWithin(QSize(920, 640));
}

QString frmClearPatient::otherInfo(bool cdf, bool pcso, bool special, const QString &nc)
{
    QString text;
    if (cdf) text += QStringLiteral("with CDF; ");
    if (pcso) text += QStringLiteral("with PCSO; ");
    if (special) {
        if (nc != QLatin1String("0.00")) text += QStringLiteral("Special Arrangement (NC: ") + nc + QLatin1Char(')');
        else text += QStringLiteral("Special Arrangement");
    }
    return text;
}

void frmClearPatient::load(const QString &idNum)
{
    db::Connection &conn = m_ctx.session.connection();
    if (const int limit = conn.textLength(QStringLiteral("ZEB..tbZEBDischargeClearance"), QStringLiteral("ClearRemarks")); limit > 0)
        m_remarkLimit = limit;
    db::Recordset rs = conn.open(db::Call(QStringLiteral("ZEB..sp_ZEB_LoadDischargeNoticePatient")).arg(idNum));
    if (!rs.eof()) {
        txtSname->setText(rs.field("LastName").text());
        txtFname->setText(rs.field("FirstName").text());
        txtMname->setText(rs.field("MiddleName").text());
        txtHospNo->setText(rs.field("HospNum").text());
        txtAdmNo->setText(rs.field("IDNUM").text());
        txtAdmDate->setText(rs.field("AdmDate").text());
        txtDoctor->setText(rs.field("Doctor").text());
        txtRoomNo->setText(rs.field("RoomID").text());
        txtNoticeDate->setText(rs.field("NoticeDate").text());
        txtOrderDate->setText(rs.field("OrderedDate").text());
        txtDischargeNurse->setText(rs.field("DischargeNurse").text());
        txtRemarks->setPlainText(rs.field("Remarks").text());
        const QString userId = rs.field("UserId").text();
        const auto &user = m_ctx.session.gCurrentUser;
        txtClearedBy->setText(!userId.isEmpty() ? userId
                                                : QStringLiteral("(") + (user ? user->employeecode() : QString()) + QStringLiteral(") ")
                                                      + (user ? user->EmployeeName() : QString()));
        const QString clearDate = rs.field("ClearDate").text();
        if (clearDate.isEmpty()) {
            txtClearDate->setText(tr("For clearing"));
        } else {
            txtClearDate->setText(clearDate);
            txtClearRemarks->setPlainText(rs.field("ClearRemarks").text());
            txtClearRemarks->setReadOnly(true);
            cmdSave->setEnabled(false);
            cmdIgnore->setText(tr("&Close"));
        }
        // Boxes narrower than what they show keep the whole text in their tooltip.
        for (QLineEdit *b : findChildren<QLineEdit *>()) b->setToolTip(b->text());
    }
    FillZEBData();
    markClean();
    if (cmdSave->isEnabled()) txtClearRemarks->setFocus();
}

void frmClearPatient::FillZEBData()
{
    db::Recordset rs = m_ctx.session.connection().open(
        db::Call(QStringLiteral("ZEB..sp_ZEB_PrintAssessment")).arg(txtHospNo->text().trimmed()).arg(txtAdmNo->text().trimmed()));
    if (rs.eof()) {
        txtOtherInfo->clear();
        return;
    }
    txtZEBNum->setText(rs.field("HospNum").text());
    txtCategory->setText(rs.field("Category").text());
    lblClassification->setText(rs.field("Code").text());
    lblClassification->show();
    auto isOne = [&rs](const char *field) { return rs.field(field).text().trimmed() == QLatin1String("1"); };
    txtOtherInfo->setPlainText(otherInfo(isOne("CDF"), isOne("PCSO"), isOne("special"), rs.field("NC").text()));
}

void frmClearPatient::cmdSave_Click()
{
    const QString remark = txtClearRemarks->toPlainText();
    if (remark.size() > m_remarkLimit) {
        messages()->exclamation(this, tr("Message"), tr("The remark holds at most %1 characters; it has %2.").arg(m_remarkLimit).arg(remark.size()));
        txtClearRemarks->setFocus();
        return;
    }
    ui::BusyCursor busy;
    const auto &user = m_ctx.session.gCurrentUser;
    m_ctx.session.connection().execute(db::Call(QStringLiteral("ZEB..sp_ZEB_ClearPatientForDischarge"))
                                           .arg(txtAdmNo->text())
                                           .arg(user ? user->employeecode() : QString())
                                           .arg(db::graveAccented(remark)));
    busy.release();
    m_cleared = true;
    markClean();
    messages()->info(this, QString(), tr("Patient has been cleared for discharge."));
    accept();
}

} // namespace discharge
