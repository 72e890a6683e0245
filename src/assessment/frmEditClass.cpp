/*
 * Shows the patient selected in the finder with the admission's pay or service class, and saves a
 * changed class through a server procedure. It can also widen itself to show the admission's class
 * history. load fills the read-only boxes from the shared finder state and ticks the matching
 * radio button. cmdPrev_Click reveals the history panel and fills it through loadHistory, which
 * mnuDelete_Click calls again after removing an entry. A deletion needs the password dialog's
 * approval and a reason of at least six characters; it is reached through the grid's menu, a
 * double-click, or F10 on the screen or in the grid.
 */
#include "assessment/frmEditClass.h"
#include "core/Numeric.h"
#include "db/CallText.h"
#include "db/Quote.h"
#include "services/UserSession.h"
#include "services/frmDeletePassword.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/ResultModel.h"
#include "ui/ScreenHost.h"
#include "ui/Style.h"
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace assessment {

namespace {
// The office's widths: the left panel alone, and with the history beside it.
constexpr int kNarrowTwips = 4815;
// Widths are in twips and are divided by 15 to get pixels: 4815 / 15 gives 321 pixels, and 9870 /
// 15 gives 658.
constexpr int kWideTwips = 9870;
} // namespace

frmEditClass::frmEditClass(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), m_history(new ui::ResultModel(this))
{
    setObjectName(QStringLiteral("frmEditClass"));
    setWindowTitle(tr("ZEB"));

    // Every box made here is read-only, because the patient's details are shown on this screen,
    // not edited.
    auto box = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    txtName = box("txtName");
    txtHospNo = box("txtHospNo");
    txtIDNum = box("txtIDNum");
    txtZEBno = box("txtZEBno");
    auto *form = new QFormLayout;
    form->addRow(ui::style::labelFor(tr("&Name :"), txtName), txtName);
    form->addRow(ui::style::labelFor(tr("&Hosp. No. :"), txtHospNo), txtHospNo);
    form->addRow(ui::style::labelFor(tr("&Adm. No. :"), txtIDNum), txtIDNum);
    form->addRow(ui::style::labelFor(tr("&ZEB No. :"), txtZEBno), txtZEBno);

    auto *classFrame = new QGroupBox(tr("Edit Classification"), this);
    optClass = new QButtonGroup(this);
    optClass->setObjectName(QStringLiteral("optClass"));
    auto *classRow = new QHBoxLayout(classFrame);
    // The button ids follow this array: 0 is Pay and 1 is Service. load and cmdSave_Click test the
    // buttons by these ids.
    const char *const captions[] = {"&Pay", "Se&rvice"};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(tr(captions[i]), classFrame);
        r->setObjectName(QStringLiteral("optClass%1").arg(i));
        optClass->addButton(r, i);
        classRow->addWidget(r);
    }
    auto *cmdSave = new QPushButton(tr("&SAVE"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto *cmdPrev = new QPushButton(tr("&View Previous Classifications"), this);
    cmdPrev->setObjectName(QStringLiteral("cmdPrev"));

    auto *left = new QWidget(this);
    auto *ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(ui::style::headingBand(tr("Edit Patient Classification"), left));
    ll->addLayout(form);
    ll->addWidget(classFrame);
    ll->addStretch(1);
    ll->addWidget(cmdSave);
    ll->addWidget(cmdPrev);
    // The left panel is held 20 pixels narrower than the window's narrow width: 4815 / 15 - 20
    // gives 301 of the 321 pixels.
    left->setFixedWidth(kNarrowTwips / 15 - 20);

    m_historyPanel = new QWidget(this);
    m_historyPanel->setObjectName(QStringLiteral("pnlHistory"));
    auto *rl = new QVBoxLayout(m_historyPanel);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(ui::style::headingBand(tr("Remove Saved Patient Classification"), m_historyPanel));
    auto *historyFrame = new QGroupBox(tr("Previous Classifications"), m_historyPanel);
    grdClassHistory = new QTableView(historyFrame);
    grdClassHistory->setObjectName(QStringLiteral("grdClassHistory"));
    grdClassHistory->setAccessibleName(tr("Previous Classifications"));
    ui::setUpReadOnlyGrid(grdClassHistory, m_history);
    // The grid and its viewport both pass their events through eventFilter. A right-click anywhere
    // on the grid therefore opens the menu, and F10 pressed in it starts a deletion.
    grdClassHistory->setContextMenuPolicy(Qt::DefaultContextMenu);
    grdClassHistory->installEventFilter(this);
    grdClassHistory->viewport()->installEventFilter(this);
    (new QVBoxLayout(historyFrame))->addWidget(grdClassHistory);
    rl->addWidget(historyFrame, 1);
    auto *cmdBack = new QPushButton(tr("<< &BACK"), m_historyPanel);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    rl->addWidget(cmdBack);
    // The panel starts hidden, so the screen opens at the narrow width. cmdPrev_Click and
    // cmdBack_Click show and hide it.
    m_historyPanel->hide();

    // The hidden pop-up of the history grid; its second item has never done anything.
    mnuFileDelete = new QMenu(tr("File"), this);
    mnuFileDelete->setObjectName(QStringLiteral("mnuFileDelete"));
    QAction *mnuDelete = mnuFileDelete->addAction(tr("Delete record"));
    mnuDelete->setObjectName(QStringLiteral("mnuDelete"));
    mnuFileDelete->addAction(QStringLiteral("jioy"))->setEnabled(false);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addWidget(m_historyPanel, 1);
    resize(kNarrowTwips / 15, 360);

    on(cmdSave, &QPushButton::clicked, &frmEditClass::cmdSave_Click);
    on(cmdPrev, &QPushButton::clicked, &frmEditClass::cmdPrev_Click);
    on(cmdBack, &QPushButton::clicked, &frmEditClass::cmdBack_Click);
    on(mnuDelete, &QAction::triggered, &frmEditClass::mnuDelete_Click);
    // A double-click on any row opens the same menu at the mouse position. The row clicked does
    // not choose what is deleted.
    on(grdClassHistory, &QTableView::doubleClicked, [this] { mnuFileDelete->popup(QCursor::pos()); });
}

bool frmEditClass::historyShown() const
{
    // isVisibleTo tells whether the panel would show once this screen is shown, so the answer
    // holds even before the screen itself is visible.
    return m_historyPanel->isVisibleTo(this);
}

void frmEditClass::load()
{
    const context::FinderState &f = m_ctx.finder;
    txtHospNo->setText(f.HospNum);
    txtZEBno->setText(f.ZEBID);
    txtName->setText(f.PatientName);
    txtIDNum->setText(f.IDNUM);
    const QString adm = f.IDNUM.trimmed();
    // A numeric admission number is looked up in tbPatient2 and any other in tbOutPatient. Both
    // queries return the first character of the class, or an empty text when the column is null.
    const QString sql = core::isNumeric(adm)
                            ? QStringLiteral("SELECT left(isnull(PatientClass,''),1) [PatientClass] FROM PATIENT_DATA..tbPatient2 WHERE IdNum = ")
                            : QStringLiteral("SELECT left(isnull(PatientType,''),1) [PatientClass] FROM PATIENT_DATA..tbOutPatient WHERE IdNum = ");
    db::Recordset rs = m_ctx.session.connection().open(sql + db::quoted(adm));
    // With no row found, the class is empty, so neither button ends up ticked.
    const QString cls = rs.eof() ? QString() : rs.field("PatientClass").text();
    QButtonGroup *group = optClass;
    // Exclusivity is switched off while both buttons are set, because an exclusive group will not
    // uncheck its checked button. As a result, a class other than P or S leaves both buttons
    // clear.
    group->setExclusive(false);
    group->button(0)->setChecked(cls == QLatin1String("P"));
    group->button(1)->setChecked(cls == QLatin1String("S"));
    group->setExclusive(true);
}

void frmEditClass::cmdSave_Click()
{
    db::Connection &c = m_ctx.session.connection();
    QButtonGroup *group = optClass;
    const QString hosp = txtHospNo->text().trimmed();
    QString cls;
    // When neither button is ticked, cls stays empty and the procedure is still called with an
    // empty class.
    if (group->button(0)->isChecked()) {
        // A patient who holds a classification may not become a pay patient.
        db::Recordset rs =
            c.open(QStringLiteral("Select ZEBClassification, ZebDiscountExpiry From PATIENT_DATA..tbMaster WHERE HospNum = ") + db::quoted(hosp));
        // The check is by hospital number on the master table. No row, or a blank classification,
        // lets Pay through.
        if (!rs.eof() && !rs.field("ZEBClassification").text().isEmpty()) {
            m_ctx.ui.messages->exclamation(this, tr("Message"),
                                           tr("You cannot Change the classification to Service ") + QStringLiteral("\r\n")
                                               + tr(" because the patient has an existing classification of ") + rs.field("ZEBClassification").text()
                                               + QStringLiteral("\r\n") + tr(" which will expire on ") + rs.field("ZebDiscountExpiry").text());
            return;
        }
        cls = QStringLiteral("P");
    } else if (group->button(1)->isChecked()) {
        cls = QStringLiteral("S");
    }
    // Arguments go as admission number, class and employee code. accept then closes the screen
    // after the message.
    c.execute(db::Call(QStringLiteral("ZEB..sp_ZEB_UpdatePatientClass"))
                  .arg(txtIDNum->text().trimmed())
                  .arg(cls)
                  .arg(m_ctx.session.gCurrentUser->employeecode()));
    m_ctx.ui.messages->info(this, QString(), tr("Record Updated"));
    accept();
}

void frmEditClass::cmdPrev_Click()
{
    m_historyPanel->show();
    // The wide width, 9870 / 15 = 658 pixels, is requested while the current height is kept.
    resizeWithin(QSize(kWideTwips / 15, height()));
    loadHistory();
}

void frmEditClass::loadHistory()
{
    // History is fetched by the admission number in the read-only box, which load filled from the
    // finder.
    db::Recordset rs = m_ctx.session.connection().open(db::Call(QStringLiteral("ZEB..sp_ZEB_GetPatClassHistory")).arg(txtIDNum->text().trimmed()));
    // The office's grid: a narrow blank first column, then the history's columns.
    const std::vector<ui::ResultModel::Column> columns = {{QStringLiteral(" "), QString()},
                                                          {tr("Transdate"), QStringLiteral("TransDate")},
                                                          {tr("Class"), QStringLiteral("Class")},
                                                          {tr("UserID"), QStringLiteral("UserID")},
                                                          {tr("UserName"), QStringLiteral("UserName")}};
    // An empty result hands the model a default-constructed recordset with the same column list,
    // in place of the fetched one.
    m_history->setRecordset(rs.recordCount() > 0 ? std::move(rs) : db::Recordset(), columns);
    ui::setColumnWidths(grdClassHistory, {{50, 1800, 500, 800, 1800}, false});
}

void frmEditClass::cmdBack_Click()
{
    m_historyPanel->hide();
    resizeWithin(QSize(kNarrowTwips / 15, height()));
}

void frmEditClass::mnuDelete_Click()
{
    // The password dialog is given the current user and setGetForm(2), then shown modally. Only
    // its DeleteOK answer after it closes decides whether the deletion goes on.
    services::frmDeletePassword password(m_ctx.session.gCurrentUser.get(), m_ctx.ui.messages, this);
    password.setGetForm(2);
    m_ctx.ui.host->showModal(password);
    if (!password.DeleteOK()) {
        m_ctx.ui.messages->info(this, QString(), tr("Unauthorized User."));
        return;
    }
    QString reason;
    // A cancelled prompt empties the reason, so it fails the length test below.
    if (!m_ctx.ui.messages->input(this, tr("Update Record"), tr("Enter Reason for deleting the Class History: "), reason)) reason.clear();
    // At least six characters are needed after trimming: "wrong" (5) is refused, while "wrong
    // class" passes. The reason is sent untrimmed.
    if (reason.trimmed().size() < 6) {
        m_ctx.ui.messages->critical(this, QString(),
                                    tr("Deletion Unsuccessful. ") + QStringLiteral("\r\n") + tr("You must have a reason for deleting the record. ")
                                        + QStringLiteral("\r\n") + tr("Hwag ka na po mahiya. tell us your reason."));
        return;
    }
    // The entry deleted is the latest: the grid's last row, whichever row was clicked.
    const int last = m_history->rowCount() - 1;
    // Counting the blank first column as 0, column 2 is Class and column 1 is Transdate. With no
    // rows, both values are sent empty.
    const QString cls = last >= 0 ? m_history->text(last, 2).trimmed() : QString();
    const QString date = last >= 0 ? m_history->text(last, 1).trimmed() : QString();
    // The date is passed twice, as the fourth and fifth arguments, followed by the employee code.
    m_ctx.session.connection().execute(db::Call(QStringLiteral("sp_ZEB_SavePatClassHistory_Deletion"))
                                           .arg(txtIDNum->text().trimmed())
                                           .arg(cls)
                                           .arg(reason)
                                           .arg(date)
                                           .arg(date)
                                           .arg(m_ctx.session.gCurrentUser->employeecode()));
    // The grid is reloaded before the message is shown, so it already reflects what the server now
    // holds.
    loadHistory();
    m_ctx.ui.messages->info(this, QString(), tr("Record Successfully deleted."));
}

bool frmEditClass::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        // A context-menu event from the grid or its viewport opens the menu at the event's global
        // position, and the event is consumed.
        mnuFileDelete->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    // F10 inside the grid starts a deletion and is consumed, just as keyPressEvent does for the
    // screen.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F10) {
        guard([this] { mnuDelete_Click(); });
        return true;
    }
    // All other events go on to the base screen's filter.
    return ui::Screen::eventFilter(watched, event);
}

void frmEditClass::keyPressEvent(QKeyEvent *event)
{
    // F10 on the screen starts the deletion directly, as in the history grid.
    if (event->key() == Qt::Key_F10) {
        guard([this] { mnuDelete_Click(); });
        return;
    }
    // Other keys keep the base screen's handling.
    ui::Screen::keyPressEvent(event);
}

} // namespace assessment
