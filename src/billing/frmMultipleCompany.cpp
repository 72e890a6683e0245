/*
 * Splits one admission's bill, the hospital bill plus professional fees, between a primary account
 * and up to five partition accounts held in six Slot entries. Form_Load reads the saved split and
 * each account's doctors' fees. It then sets the primary's boxes to whatever the partitions leave
 * of the bill. The event filter checks keys and focus changes in every line edit and sends each to
 * the account, hospital-share or total check of its slot. Add and Remove move a doctor's fee
 * between the primary grid and one partition, adjusting both slots' totals. cmdAccountOK_Click
 * checks the shares, requires them to sum exactly to the bill, and saves everything in one claimed
 * call, which is checked against the version that load() read first.
 */
#include "billing/frmMultipleCompany.h"
#include "core/Format.h"
#include "core/Numeric.h"
#include "core/TextUtil.h"
#include "db/Quote.h"
#include "services/BillingService.h"
#include "services/PatientSearch.h"
#include "services/RecordVersion.h"
#include "services/clsPatients.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace billing {

namespace {

// The doctors' grid's columns: the fixed column, code, description, amount, and one carried along.
const QStringList kDoctorHeadings = {QString(), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Amount"), QString()};

// Shows an amount as plain text, right-aligned like the amount boxes.
QStandardItem *amountItem(core::Currency amount)
{
    auto *item = new QStandardItem(amount.toPlainText());
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Indexed by slot number, and read only for partition tabs. Slot numbers skip 3, which is not a
// partition, so that entry is empty and the tab titles still run 1st to 5th.
const char *kOrdinals[6] = {"1st", "2nd", "3rd", "", "4th", "5th"};

} // namespace

// Out-of-class definition of the static constexpr array, giving it storage for the range-for loops
// and std::find, which use it by reference and through iterators.
constexpr std::array<int, 5> frmMultipleCompany::Partitions;

frmMultipleCompany::frmMultipleCompany(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    buildScreen();
    // Only partition slots have Add and Remove buttons (buildSlot creates none for the primary),
    // so the null check skips the primary. Each lambda captures its slot number.
    for (int i = 0; i < 6; ++i) {
        Slot &s = m_slots[std::size_t(i)];
        if (s.cmdAdd) {
            on(s.cmdAdd, &QPushButton::clicked, [this, i] { cmdAdd_Click(i); });
            on(s.cmdRemove, &QPushButton::clicked, [this, i] { cmdRemove_Click(i); });
        }
    }
    // Runs after buildScreen so that every line edit, in the header, the primary and the
    // partitions, goes through eventFilter.
    for (QLineEdit *b : findChildren<QLineEdit *>()) b->installEventFilter(this);
    on(cmdAccountOK, &QPushButton::clicked, &frmMultipleCompany::cmdAccountOK_Click);
    on(vkResetPartation, &QPushButton::clicked, &frmMultipleCompany::vkResetPartation_Click);
    on(cmdAccountCancel, &QPushButton::clicked, [this] {
        log(QStringLiteral("Click Cancel;"));
        reject();
    });
    connect(this, &QDialog::finished, this, [this] { log(QStringLiteral("Close Partition Account;")); });
    watchForChanges();
}

// Builds slot i's page: account box with a search button, company, hospital share, fee share,
// total, and the doctors' grid beside them. The primary's hospital box is read-only, and a
// partition's becomes writable in txtAccount_LostFocus once its account is accepted.
QWidget *frmMultipleCompany::buildSlot(int i, QWidget *parent)
{
    auto *page = new QWidget(parent);
    Slot &s = m_slots[std::size_t(i)];
    const QString n = QString::number(i);
    s.txtAccount = ui::style::namedBox(QStringLiteral("txtAccount_") + n, page, false);
    s.cmdBuild = ui::style::namedButton(QStringLiteral("..."), "cmdBuild", page);
    s.cmdBuild->setObjectName(QStringLiteral("cmdBuild_") + n);
    s.cmdBuild->setFocusPolicy(Qt::NoFocus);
    s.cmdBuild->setAccessibleName(tr("Search account"));
    s.txtCompany = ui::style::namedBox(QStringLiteral("txtCompany_") + n, page, true);
    s.txtHospital = ui::style::namedBox(QStringLiteral("txtHospital_") + n, page, i != Primary);
    s.txtTotalPF = ui::style::namedBox(QStringLiteral("txtTotalPF_") + n, page, true);
    s.txtTotal = ui::style::namedBox(QStringLiteral("txtTotal_") + n, page, true);
    for (QLineEdit *b : {s.txtHospital, s.txtTotalPF, s.txtTotal}) b->setAlignment(Qt::AlignRight);
    if (i == Primary) s.txtHospital->setReadOnly(true);
    s.grdDoctor = new QTableView(page);
    s.grdDoctor->setObjectName(QStringLiteral("grdDoctor_") + n);
    // The model is owned by the dialog rather than the page. It has five columns: blank, code,
    // description, amount, and a hidden value that Add and Remove copy along with the row.
    s.doctors = new QStandardItemModel(0, 5, this);
    s.doctors->setHorizontalHeaderLabels(kDoctorHeadings);
    s.grdDoctor->setModel(s.doctors);
    s.grdDoctor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s.grdDoctor->setSelectionBehavior(QAbstractItemView::SelectRows);
    s.grdDoctor->setSelectionMode(QAbstractItemView::SingleSelection);
    s.grdDoctor->verticalHeader()->setVisible(false);
    s.grdDoctor->setColumnWidth(0, 12);
    s.grdDoctor->setColumnWidth(1, 80);
    s.grdDoctor->setColumnWidth(2, 220);
    s.grdDoctor->setColumnWidth(3, 100);
    s.grdDoctor->setColumnHidden(4, true);
    s.grdDoctor->setAccessibleName(tr("Doctors' fees"));

    auto *grid = new QGridLayout(page);
    auto *accountRow = new QHBoxLayout;
    accountRow->addWidget(s.txtAccount, 1);
    accountRow->addWidget(s.cmdBuild);
    // The primary account stands beside the partition shown: the Alt-letters are the shown
    // partition's, the primary's boxes are reached with Tab.
    const bool primary = i == Primary;
    grid->addWidget(ui::style::labelFor(primary ? tr("Account :") : tr("Acco&unt :"), s.txtAccount), 0, 0);
    grid->addLayout(accountRow, 0, 1);
    grid->addWidget(ui::style::labelFor(tr("Company :"), s.txtCompany), 1, 0);
    grid->addWidget(s.txtCompany, 1, 1);
    grid->addWidget(ui::style::labelFor(primary ? tr("Hospital Bill :") : tr("Hospital &Bill :"), s.txtHospital), 2, 0);
    grid->addWidget(s.txtHospital, 2, 1);
    grid->addWidget(ui::style::labelFor(tr("Prof. Fee :"), s.txtTotalPF), 3, 0);
    grid->addWidget(s.txtTotalPF, 3, 1);
    grid->addWidget(ui::style::labelFor(tr("Total :"), s.txtTotal), 4, 0);
    grid->addWidget(s.txtTotal, 4, 1);
    // Only partitions can move doctors' fees, and their buttons stay disabled until the slot has
    // an account.
    if (i != Primary) {
        s.cmdAdd = ui::style::namedButton(tr("Add >>"), "cmdAdd", page);
        s.cmdAdd->setObjectName(QStringLiteral("cmdAdd_") + n);
        s.cmdRemove = ui::style::namedButton(tr("<<Remove"), "cmdRemove", page);
        s.cmdRemove->setObjectName(QStringLiteral("cmdRemove_") + n);
        s.cmdAdd->setEnabled(false);
        s.cmdRemove->setEnabled(false);
        auto *moves = new QHBoxLayout;
        moves->addWidget(s.cmdAdd);
        moves->addWidget(s.cmdRemove);
        moves->addStretch(1);
        grid->addLayout(moves, 5, 0, 1, 2);
    }
    grid->addWidget(s.grdDoctor, 0, 2, 6, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    return page;
}

void frmMultipleCompany::buildScreen()
{
    setObjectName(QStringLiteral("frmMultipleCompany"));
    setWindowTitle(QStringLiteral(" "));
    // A title bar with no close button, so the dialog is left only through OK, Cancel or Reset,
    // each of which logs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *header = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        txtPatientName[std::size_t(k)] = ui::style::namedBox(QStringLiteral("txtPatientName_%1").arg(k), this, true);
        txtPatientName[std::size_t(k)]->setAccessibleName(k == 0 ? tr("Last name") : k == 1 ? tr("First name") : tr("Middle name"));
    }
    txtHospNum = ui::style::namedBox(QStringLiteral("txtHospNum"), this, true);
    txtIDNum = ui::style::namedBox(QStringLiteral("txtIDNum"), this, true);
    txtAccountNum = ui::style::namedBox(QStringLiteral("txtAccountNum"), this, true);
    txtAdmDate = ui::style::namedBox(QStringLiteral("txtAdmDate"), this, true);
    txtDcrDate = ui::style::namedBox(QStringLiteral("txtDcrDate"), this, true);
    txtBillingDate = ui::style::namedBox(QStringLiteral("txtBillingDate"), this, true);
    txtHospBill = ui::style::namedBox(QStringLiteral("txtHospBill"), this, true);
    txtProfFee = ui::style::namedBox(QStringLiteral("txtProfFee"), this, true);
    auto *names = new QHBoxLayout;
    for (QLineEdit *b : txtPatientName) names->addWidget(b, 1);
    header->addWidget(ui::style::labelFor(tr("Patient :"), txtPatientName[0]), 0, 0);
    header->addLayout(names, 0, 1, 1, 5);
    header->addWidget(ui::style::labelFor(tr("Hosp. #"), txtHospNum), 1, 0);
    header->addWidget(txtHospNum, 1, 1);
    header->addWidget(ui::style::labelFor(tr("Adm. #"), txtIDNum), 1, 2);
    header->addWidget(txtIDNum, 1, 3);
    header->addWidget(ui::style::labelFor(tr("Account #"), txtAccountNum), 1, 4);
    header->addWidget(txtAccountNum, 1, 5);
    header->addWidget(ui::style::labelFor(tr("Adm Date"), txtAdmDate), 2, 0);
    header->addWidget(txtAdmDate, 2, 1);
    header->addWidget(ui::style::labelFor(tr("Disch Date"), txtDcrDate), 2, 2);
    header->addWidget(txtDcrDate, 2, 3);
    header->addWidget(ui::style::labelFor(tr("Billing Date"), txtBillingDate), 2, 4);
    header->addWidget(txtBillingDate, 2, 5);
    header->addWidget(ui::style::labelFor(tr("Hosp. Bill"), txtHospBill), 3, 0);
    header->addWidget(txtHospBill, 3, 1);
    header->addWidget(ui::style::labelFor(tr("Prof Fee"), txtProfFee), 3, 2);
    header->addWidget(txtProfFee, 3, 3);
    header->setColumnStretch(5, 1);

    auto *primary = new QGroupBox(tr("Primary Account (Unpartitioned Account)"), this);
    (new QVBoxLayout(primary))->addWidget(buildSlot(Primary, primary));
    // The primary account is never typed here; Form_Load fills it from the admission or visit.
    m_slots[Primary].txtAccount->setEnabled(false);
    m_slots[Primary].cmdBuild->setEnabled(false);
    m_slots[Primary].txtCompany->setEnabled(false);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Tabs are added in the order of Partitions, so a tab's index is that slot's position in
    // Partitions, which cmdAdd_Click relies on.
    for (int i : Partitions) SSTab1->addTab(buildSlot(i, SSTab1), tr("%1 Partition").arg(QLatin1String(kOrdinals[i])));

    cmdAccountOK = ui::style::namedButton(tr("&OK"), "cmdAccountOK", this);
    cmdAccountCancel = ui::style::namedButton(tr("&Cancel"), "cmdAccountCancel", this);
    vkResetPartation = ui::style::namedButton(tr("Reset Partition"), "vkResetPartation", this);
    // Hidden until ToggleUserSettings finds that the user may reset partitions.
    vkResetPartation->setVisible(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(vkResetPartation);
    buttons->addStretch(1);
    buttons->addWidget(cmdAccountOK);
    buttons->addWidget(cmdAccountCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Multiple Company"), this));
    layout->addLayout(header);
    layout->addWidget(primary, 1);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    resizeWithin(QSize(1000, 720));
}

// ---- amounts -------------------------------------------------------------------------------------

core::Currency frmMultipleCompany::amountOf(const QLineEdit *b)
{
    // Blank or unreadable text counts as zero, because a failed parse falls back to a default
    // Currency; the text is first rounded to two places.
    return core::Currency::parse(core::ToCurrency(b->text()).toFixed(2, false)).value_or(core::Currency());
}

QString frmMultipleCompany::formatted(core::Currency amount)
{
    return core::formatSystemNumber(amount);
}

core::Currency frmMultipleCompany::hospitalBill() const
{
    return amountOf(txtHospBill);
}

core::Currency frmMultipleCompany::professionalFees() const
{
    return amountOf(txtProfFee);
}

// A failed log write is only warned about, so it never stops the action being logged.
void frmMultipleCompany::log(const QString &remark)
{
    try {
        services::clsPatients(m_ctx.session.gConnection).Update_LogFile(m_ctx.session.gEmployeeCode, remark);
    } catch (const db::DbError &e) {
        qWarning("The activity log was not written (Msg %ld: %s)", e.number(), qPrintable(e.description()));
    }
}

// ---- loading -------------------------------------------------------------------------------------

void frmMultipleCompany::load()
{
    // The partition's version first: a save by a colleague after it is caught.
    guard([this] { m_version.load(m_ctx.session.connection(), QLatin1String(services::RecordVersion::Partition), AdmissionNumber); });
    // The version is read before the data, so a save made by someone else after this point is
    // caught when saving. markClean then makes the values just loaded count as unchanged.
    guard([this] { Form_Load(); });
    markClean();
}

// An all-numeric admission number is opened as an inpatient admission; anything else is opened as
// an outpatient visit, where a database error counts as not found. Bills are read only when one of
// the two was found.
void frmMultipleCompany::Form_Load()
{
    log(QStringLiteral("Open Partition Account;"));
    ui::BusyCursor busy;
    db::Connection &conn = m_ctx.session.connection();
    SSTab1->setCurrentIndex(0);
    txtIDNum->setText(AdmissionNumber);
    // Invalid dates and the legacy zero date show as blank.
    auto date = [this](const QDateTime &d) { return d.isValid() && d.date() != core::legacyZeroDate() ? m_ctx.workstation.dates.shortDate(d.date()) : QString(); };
    auto names = [this](const QString &hosp, const QString &last, const QString &first, const QString &middle) {
        txtHospNum->setText(hosp);
        txtPatientName[0]->setText(last.trimmed().toUpper());
        txtPatientName[1]->setText(first.trimmed().toUpper());
        txtPatientName[2]->setText(middle.trimmed().toUpper());
    };
    services::PatientSearch *search = m_ctx.services.gPatientSearch.get();
    bool opened = false;
    if (search && core::isNumeric(AdmissionNumber)) {
        if (search->OpenAdmission(AdmissionNumber, HospNum)) {
            opened = true;
            const services::AdmissionRecord &a = search->Admission;
            txtAccountNum->setText(a.Account.AccountNumber + QStringLiteral(" - ") + a.Account.Company);
            txtAdmDate->setText(date(a.AdmissionDate));
            txtDcrDate->setText(date(a.DischargeDate));
            txtBillingDate->setText(date(a.BillingDate));
            m_slots[Primary].txtAccount->setText(a.Account.AccountNumber);
            m_slots[Primary].txtCompany->setText(a.Account.Company);
            // For an admission, the patient's names are filled only when a hospital number was
            // given; the outpatient path always loads the patient master record.
            if (!HospNum.isEmpty()) names(a.Patient.HospitalNumber, a.Patient.LastName, a.Patient.FirstName, a.Patient.MiddleName);
        }
    } else if (search) {
        services::OutPatientVisit &v = search->PatientClass.clsoutpatient;
        bool found = false;
        try {
            found = v.OpenOutPatient(AdmissionNumber);
        } catch (const db::DbError &) {
            found = false;
        }
        if (found) {
            opened = true;
            txtAccountNum->setText(v.Account.AccountNumber + QStringLiteral(" - ") + v.Account.Company);
            txtAdmDate->setText(date(v.AdmissionDate));
            txtDcrDate->setText(date(v.DischargeDate));
            txtBillingDate->setText(date(v.BillingDate));
            m_slots[Primary].txtAccount->setText(v.Account.AccountNumber);
            m_slots[Primary].txtCompany->setText(v.Account.Company);
            services::PatientMasterRecord &m = search->PatientMaster;
            m.LoadPatient(HospNum);
            names(m.HospitalNumber, m.LastName, m.FirstName, m.MiddleName);
        }
    }
    if (opened && m_ctx.services.gBilling) {
        txtHospBill->setText(m_ctx.services.gBilling->HospitalBill(AdmissionNumber));
        txtProfFee->setText(m_ctx.services.gBilling->MedicalFee(AdmissionNumber));
    }

    // Shows or hides Reset Partition for this user.
    ToggleUserSettings(m_ctx.session.gEmployeeCode, QStringLiteral("2"));

    db::Recordset split = conn.open(QStringLiteral("Billing..sp_PARS_LoadMultipleCompanies_Ver2 ") + db::quoted(AdmissionNumber));
    std::size_t next = 0;
    // Rows flagged IsPrimary are skipped. The other rows fill partitions in the order of
    // Partitions, and any rows past the fifth partition are ignored. A null amount leaves its box
    // blank.
    for (; !split.eof() && next < Partitions.size(); split.moveNext()) {
        if (split.field("IsPrimary").toBool()) continue;
        Slot &s = m_slots[std::size_t(Partitions[next++])];
        s.txtAccount->setText(split.field("AccountNum").text());
        s.txtCompany->setText(split.field("Company").text());
        if (!split.field("Amount").isNull()) s.txtTotal->setText(formatted(split.field("Amount").toCurrency()));
        if (!split.field("ProfFee").isNull()) s.txtTotalPF->setText(formatted(split.field("ProfFee").toCurrency()));
        if (!split.field("HospBill").isNull()) s.txtHospital->setText(formatted(split.field("HospBill").toCurrency()));
    }

    // Fees are read for every slot that has an account, the primary included. A slot's grid is
    // emptied only when fees come back for it.
    for (int i = 0; i < 6; ++i) {
        Slot &s = m_slots[std::size_t(i)];
        if (s.txtAccount->text().trimmed().isEmpty()) continue;
        db::Recordset fees = conn.open(QStringLiteral("Billing..sp_PARS_LoadProfessionalFees ") + db::quoted(s.txtAccount->text()) + QStringLiteral(", ") +
                                       db::quoted(AdmissionNumber));
        if (fees.eof()) continue;
        s.doctors->setRowCount(0);
        for (; !fees.eof(); fees.moveNext()) {
            s.doctors->appendRow({new QStandardItem, new QStandardItem(fees.field(0).text()), new QStandardItem(fees.field(1).text()),
                                  amountItem(fees.field(2).toCurrency()), new QStandardItem(fees.field(3).text())});
        }
    }

    // The primary holds what the partitions leave. For example, hospital bill 10,000.00 and fees
    // 3,000.00 with partition totals of 4,000.00 give a primary total of 9,000.00.
    core::Currency totals, hospitalShares, feeShares;
    for (int i : Partitions) {
        totals += amountOf(m_slots[std::size_t(i)].txtTotal);
        hospitalShares += amountOf(m_slots[std::size_t(i)].txtHospital);
        feeShares += amountOf(m_slots[std::size_t(i)].txtTotalPF);
    }
    Slot &p = m_slots[Primary];
    p.txtTotal->setText(formatted(hospitalBill() + professionalFees() - totals));
    p.txtHospital->setText(formatted(hospitalBill() - hospitalShares));
    p.txtTotalPF->setText(formatted(professionalFees() - feeShares));
    // Add and Remove are enabled only for partitions that already have an account.
    for (int i : Partitions) {
        const bool has = !m_slots[std::size_t(i)].txtAccount->text().isEmpty();
        m_slots[std::size_t(i)].cmdAdd->setEnabled(has);
        m_slots[std::size_t(i)].cmdRemove->setEnabled(has);
    }
}

// With no settings row for the user and form type, the reset button stays hidden.
void frmMultipleCompany::ToggleUserSettings(const QString &userId, const QString &formType)
{
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("SELECT * FROM BILLING..tbFinancialUserSettings Where UserID = ") + db::quoted(userId) +
                                                       QStringLiteral(" and FormType = ") + db::quoted(formType));
    if (!rs.eof()) vkResetPartation->setVisible(rs.field("ResetPartation").toBool());
}

// True when any ledger row of the admission has a non-blank invoice number.
bool frmMultipleCompany::CheckIfHasInvoiceNum(const QString &admissionNumber)
{
    return !m_ctx.session.connection()
                .open(QStringLiteral("SELECT * FROM BILLING..tbparsledger Where IDNum = ") + db::quoted(admissionNumber) +
                      QStringLiteral(" and isnull(InvoiceNum,'') <> ''"))
                .eof();
}

// ---- entry ---------------------------------------------------------------------------------------

bool frmMultipleCompany::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).unicode() > 32) {
            if (text == QLatin1String("'")) return true;
            for (int i = 0; i < 6; ++i)
                if (edit == m_slots[std::size_t(i)].txtHospital && !QStringLiteral("1234567890.").contains(text)) return true;
            if (text != text.toUpper()) {
                edit->insert(text.toUpper());
                return true;
            }
        }
        return false;
    }
    // Focus lost to another window or a popup is ignored, so the message boxes that these checks
    // open do not set the checks off again.
    if (edit && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        for (int i : Partitions) {
            const Slot &s = m_slots[std::size_t(i)];
            if (edit == s.txtAccount) guard([&] { txtAccount_LostFocus(i); });
            else if (edit == s.txtHospital) guard([&] { txtHospital_LostFocus(i); });
        }
        for (int i = 0; i < 6; ++i)
            if (edit == m_slots[std::size_t(i)].txtTotal && !txtTotal_Validate(i)) QMetaObject::invokeMethod(edit, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        return false;
    }
    return ui::Screen::eventFilter(watched, event);
}

// Add and Remove are disabled first and enabled again only when the account is accepted. A blank
// box with no pending search just clears the slot. Text that is not numeric is looked up as a
// company and must be active. A numeric entry must equal the patient's hospital number; any other
// number is cleared silently.
void frmMultipleCompany::txtAccount_LostFocus(int i)
{
    Slot &s = m_slots[std::size_t(i)];
    s.cmdAdd->setEnabled(false);
    s.cmdRemove->setEnabled(false);
    auto refocus = [&s] { QMetaObject::invokeMethod(s.txtAccount, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection); };
    const QString text = s.txtAccount->text().trimmed();
    if (text.isEmpty() && !m_companySearch) {
        // An unused partition: nothing to check, and the user may go on (the box does not hold
        // the focus, which would trap a keyboard user in an optional slot).
        s.txtCompany->clear();
        s.txtTotal->clear();
        CheckDuplicates();
        return;
    }
    if (!core::isNumeric(text)) {
        services::CompanySearch &search = m_ctx.services.gBilling->clsSearch;
        // With m_companySearch set, the search runs with an empty filter instead of the typed
        // text, and the flag is cleared whatever the outcome.
        const bool found = search.SearchCompany(m_companySearch ? QString() : text);
        m_companySearch = false;
        if (!found) {
            s.txtAccount->clear();
            s.txtCompany->clear();
            m_ctx.ui.messages->critical(this, QString(), tr("Account Code does not exist..."));
            refocus();
            return;
        }
        s.txtAccount->setText(search.CompanyCode);
        s.txtCompany->setText(search.CompanyName);
        markDirty();
        if (!services::IsAccountActive(m_ctx.session.connection(), search.CompanyCode)) {
            m_ctx.ui.messages->info(this, tr("Message"), tr("Transfer to an INACTIVE ACCOUNT is not allowed."));
            s.txtAccount->clear();
            s.txtCompany->clear();
            refocus();
            return;
        }
    } else if (text.toUpper() != txtHospNum->text().trimmed().toUpper()) {
        s.txtAccount->clear();
        s.txtCompany->clear();
        refocus();
        return;
    }
    s.cmdAdd->setEnabled(true);
    s.cmdRemove->setEnabled(true);
    // An accepted account makes the hospital share editable and moves the focus there.
    s.txtHospital->setReadOnly(false);
    QMetaObject::invokeMethod(s.txtHospital, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    CheckDuplicates();
}

// Compares every partition with the primary, then partitions 1, 2, 4 and 5 with partition 0. The
// first match is cleared and reported, the first tab is shown, and focus goes to partition 0's
// account.
void frmMultipleCompany::CheckDuplicates()
{
    auto code = [this](int i) { return m_slots[std::size_t(i)].txtAccount->text().trimmed(); };
    auto clash = [&](int i) {
        m_ctx.ui.messages->info(this, tr("Message"), tr("Account Code is allready in the list.."));
        m_slots[std::size_t(i)].txtAccount->clear();
        m_slots[std::size_t(i)].txtCompany->clear();
        m_slots[std::size_t(i)].cmdAdd->setEnabled(false);
        m_slots[std::size_t(i)].cmdRemove->setEnabled(false);
        SSTab1->setCurrentIndex(0);
        QMetaObject::invokeMethod(m_slots[0].txtAccount, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    };
    for (int i : Partitions)
        if (!code(i).isEmpty() && !code(Primary).isEmpty() && code(i) == code(Primary)) return clash(i);
    for (int i : {1, 2, 4, 5})
        if (!code(i).isEmpty() && !code(0).isEmpty() && code(i) == code(0)) return clash(i);
}

// For example, hospital bill 10,000.00 with shares 2,500.00 and 1,000.00 leaves 6,500.00; fees
// 3,000.00 less 500.00 leaves 2,500.00; the primary total is then 9,000.00.
void frmMultipleCompany::recomputePrimary()
{
    core::Currency hospitalShares, feeShares;
    for (int i : Partitions) {
        hospitalShares += amountOf(m_slots[std::size_t(i)].txtHospital);
        feeShares += amountOf(m_slots[std::size_t(i)].txtTotalPF);
    }
    Slot &p = m_slots[Primary];
    const core::Currency hospital = hospitalBill() - hospitalShares;
    const core::Currency fees = professionalFees() - feeShares;
    p.txtHospital->setText(hospital.toPlainText());
    p.txtTotalPF->setText(fees.toPlainText());
    p.txtTotal->setText((hospital + fees).toPlainText());
}

// A partition's total is its hospital share plus its fee share; the primary's boxes are then
// rebuilt from every partition.
void frmMultipleCompany::txtHospital_LostFocus(int i)
{
    Slot &s = m_slots[std::size_t(i)];
    s.txtTotal->setText((amountOf(s.txtHospital) + amountOf(s.txtTotalPF)).toPlainText());
    recomputePrimary();
}

// Blank passes. Non-numeric text, or an amount above hospital bill plus fees, is refused with a
// message.
bool frmMultipleCompany::txtTotal_Validate(int i)
{
    const QString text = m_slots[std::size_t(i)].txtTotal->text().trimmed();
    if (text.isEmpty()) return true;
    if (!core::isNumeric(text)) {
        m_ctx.ui.messages->critical(this, QString(), tr("Please check the amount entered!"));
        return false;
    }
    if (core::ToCurrency(text) > hospitalBill() + professionalFees()) {
        m_ctx.ui.messages->info(this, QString(), tr("You are not allowed to allocate amount greater than the total bill"));
        return false;
    }
    return true;
}

QString frmMultipleCompany::slotName(int i) const
{
    switch (i) {
    case 0: return tr("the 1st partition");
    case 1: return tr("the 2nd partition");
    case 2: return tr("the 3rd partition");
    case 4: return tr("the 4th partition");
    case 5: return tr("the 5th partition");
    default: return tr("the primary account");
    }
}

// Checks the primary first, then the partitions in slot order, stopping at the first problem.
// Currency::parse is used directly so that unreadable text is reported instead of being read as
// zero the way amountOf would read it.
bool frmMultipleCompany::sharesHoldUp()
{
    // A share box that does not read as an amount is named, never taken as 0; no share is below
    // zero (moving fees to a partition can leave the primary account short).
    struct Part {
        // A pointer to one of Slot's boxes, so the same loop can read the hospital, fee and total
        // boxes of each slot.
        QLineEdit *Slot::*box;
        const char *what;
    };
    const Part parts[] = {{&Slot::txtHospital, "hospital"}, {&Slot::txtTotalPF, "professional fee"}, {&Slot::txtTotal, "total"}};
    for (int i : {int(Primary), 0, 1, 2, 4, 5}) {
        const Slot &s = m_slots[std::size_t(i)];
        for (const Part &p : parts) {
            QLineEdit *box = s.*(p.box);
            const QString text = box->text().trimmed();
            if (text.isEmpty()) continue;
            const std::optional<core::Currency> amount = core::Currency::parse(text);
            QString problem;
            if (!amount) problem = tr("The %1 share of %2, \"%3\", is not an amount.").arg(tr(p.what), slotName(i), text);
            else if (*amount < core::Currency())
                problem = tr("The %1 share of %2 would be %3: a share cannot be below zero. Move less to the other partitions.")
                              .arg(tr(p.what), slotName(i), formatted(*amount));
            if (problem.isEmpty()) continue;
            m_ctx.ui.messages->critical(this, tr("Important"), problem);
            box->setFocus();
            return false;
        }
    }
    return true;
}

// ---- doctors' fees -------------------------------------------------------------------------------

int frmMultipleCompany::doctorRowOf(int i, const QString &code)
{
    QStandardItemModel *m = m_slots[std::size_t(i)].doctors;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->item(r, 1) && m->item(r, 1)->text().trimmed().toUpper() == code.trimmed().toUpper()) return r;
    // None yet: an empty row left by a cleared grid is used, else a new one.
    if (m->rowCount() == 1 && (!m->item(0, 2) || m->item(0, 2)->text().isEmpty())) return 0;
    m->appendRow({new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem});
    return m->rowCount() - 1;
}

void frmMultipleCompany::resetDoctorGrid(int i)
{
    QStandardItemModel *m = m_slots[std::size_t(i)].doctors;
    // Clears every row, then sets the five headings again.
    m->setRowCount(0);
    m->setHorizontalHeaderLabels(kDoctorHeadings);
}

// Moves part or all of the selected primary doctor row to partition i. The prompt defaults to the
// whole amount, and Cancel counts as zero. For example, a 5,000.00 row with 2,000.00 moved leaves
// 3,000.00 on the primary row; the partition's row, fee share and total each gain 2,000.00, and
// the primary's fee share and total each lose 2,000.00. Hospital shares are not touched.
void frmMultipleCompany::cmdAdd_Click(int i)
{
    log(QStringLiteral("Click Add;"));
    // The tab index is i's position in Partitions, matching the order the tabs were added in.
    SSTab1->setCurrentIndex(int(std::find(Partitions.begin(), Partitions.end(), i) - Partitions.begin()));
    Slot &p = m_slots[Primary];
    const int row = p.grdDoctor->currentIndex().row();
    if (row < 0 || !p.doctors->item(row, 2) || p.doctors->item(row, 2)->text().isEmpty()) return;
    const core::Currency rowAmount = core::ToCurrency(p.doctors->item(row, 3)->text());
    QString answer = p.doctors->item(row, 3)->text();
    if (!m_ctx.ui.messages->input(this, tr("Professional Fee"), tr("Amount To Transfer"), answer)) answer.clear();
    const core::Currency amount = core::isNumeric(answer.trimmed()) ? core::ToCurrency(answer) : core::Currency();
    // The amount must be above zero and no more than the row holds.
    if (amount <= core::Currency() || amount > rowAmount) {
        m_ctx.ui.messages->critical(this, tr("Warning!"), tr("Amount entered is either Zero (0) or greater than Total Amount"));
        return;
    }
    Slot &s = m_slots[std::size_t(i)];
    const QString code = p.doctors->item(row, 1)->text();
    const int target = doctorRowOf(i, code);
    auto set = [&](int col, const QString &text) { s.doctors->setItem(target, col, new QStandardItem(text)); };
    const core::Currency had = s.doctors->item(target, 3) ? core::ToCurrency(s.doctors->item(target, 3)->text()) : core::Currency();
    set(1, code);
    set(2, p.doctors->item(row, 2)->text());
    set(4, p.doctors->item(row, 4) ? p.doctors->item(row, 4)->text() : QString());
    s.doctors->setItem(target, 3, amountItem(had + amount));
    s.txtTotalPF->setText((amountOf(s.txtTotalPF) + amount).toPlainText());
    s.txtTotal->setText((amountOf(s.txtTotal) + amount).toPlainText());
    p.txtTotalPF->setText((amountOf(p.txtTotalPF) - amount).toPlainText());
    p.txtTotal->setText((amountOf(p.txtTotal) - amount).toPlainText());
    if (amount < rowAmount) {
        p.doctors->item(row, 3)->setText((rowAmount - amount).toPlainText());
    } else if (p.doctors->rowCount() == 1) {
        resetDoctorGrid(Primary);
    } else {
        p.doctors->removeRow(row);
    }
    markDirty();
}

// Returns the whole selected row to the primary with no prompt, merging it into the primary's row
// for the same code and moving the amount back in both slots' fee and total boxes.
void frmMultipleCompany::cmdRemove_Click(int i)
{
    log(QStringLiteral("Click Remove;"));
    Slot &s = m_slots[std::size_t(i)];
    const int row = s.grdDoctor->currentIndex().row();
    if (row < 0 || !s.doctors->item(row, 2) || s.doctors->item(row, 2)->text().isEmpty()) return;
    Slot &p = m_slots[Primary];
    const core::Currency amount = core::ToCurrency(s.doctors->item(row, 3)->text());
    const int target = doctorRowOf(Primary, s.doctors->item(row, 1)->text());
    const core::Currency had = p.doctors->item(target, 3) ? core::ToCurrency(p.doctors->item(target, 3)->text()) : core::Currency();
    p.doctors->setItem(target, 1, new QStandardItem(s.doctors->item(row, 1)->text()));
    p.doctors->setItem(target, 2, new QStandardItem(s.doctors->item(row, 2)->text()));
    p.doctors->setItem(target, 4, new QStandardItem(s.doctors->item(row, 4) ? s.doctors->item(row, 4)->text() : QString()));
    p.doctors->setItem(target, 3, amountItem(had + amount));
    p.txtTotalPF->setText((amountOf(p.txtTotalPF) + amount).toPlainText());
    p.txtTotal->setText((amountOf(p.txtTotal) + amount).toPlainText());
    s.txtTotalPF->setText((amountOf(s.txtTotalPF) - amount).toPlainText());
    s.txtTotal->setText((amountOf(s.txtTotal) - amount).toPlainText());
    if (s.doctors->rowCount() == 1) resetDoctorGrid(i);
    else s.doctors->removeRow(row);
    markDirty();
}

// ---- saving --------------------------------------------------------------------------------------

void frmMultipleCompany::cmdAccountOK_Click()
{
    auto account = [this](int i) { return m_slots[std::size_t(i)].txtAccount->text().trimmed(); };
    if (account(0).isEmpty()) {
        m_ctx.ui.messages->critical(this, tr("Important!"), tr("You cannot save blank account. Please check your entry before proceeding!"));
        return;
    }
    if (account(Primary).isEmpty()) {
        m_ctx.ui.messages->critical(this, QString(), tr("Please enter the primary account of the patient!"));
        return;
    }
    // Indexed by slot number; index 3 is never looked up, since only partitions are checked.
    const QStringList doctorsLeft = {tr("Please remove doctor(s) on 1st Partition."), tr("Please remove doctor(s) on 2nd partition."),
                                     tr("Please remove doctor(s) on 3rd partition."), QString(),
                                     tr("Please remove doctor(s) on 4th partition."), tr("Please remove doctor(s) on 5th partition.")};
    for (int i : Partitions) {
        if (account(i).isEmpty() && amountOf(m_slots[std::size_t(i)].txtTotalPF) > core::Currency()) {
            m_ctx.ui.messages->critical(this, tr("Important"), doctorsLeft[i]);
            return;
        }
    }
    if (!sharesHoldUp()) return;
    core::Currency sum;
    for (int i = 0; i < 6; ++i) sum += amountOf(m_slots[std::size_t(i)].txtTotal);
    if (sum != hospitalBill() + professionalFees()) {
        m_ctx.ui.messages->critical(this, QString(), tr("Partitioned amounts is not equal to total bill!"));
        return;
    }

    const QString adm = AdmissionNumber;
    const QString user = m_ctx.session.gEmployeeCode;
    const std::array<int, 6> order{Primary, 0, 1, 2, 4, 5};
    // Always yields six amounts in the order primary, 0, 1, 2, 4, 5, the same order as the
    // accounts list.
    auto amounts = [&](QLineEdit *Slot::*part) {
        QStringList out;
        for (int i : order) out << amountOf(m_slots[std::size_t(i)].*part).toPlainText();
        return out.join(QStringLiteral(", "));
    };
    QStringList accounts;
    for (int i : order) accounts << db::quoted(account(i));
    bool failed = false;
    QString why;
    db::Connection &conn = m_ctx.session.connection();
    // The split, its doctors and the recomputed account go together or not at all, the
    // partition claimed first (no save over a colleague's).
    const auto send = [&] {
        ui::BusyCursor busy;
        conn.execute(QStringLiteral("Billing..sp_PARS_MultipleCompany ") + db::quoted(adm) + QStringLiteral(", ") + accounts.join(QStringLiteral(", ")) +
                     QStringLiteral(", ") + amounts(&Slot::txtTotal) + QStringLiteral(", ") + db::quoted(user) + QStringLiteral(", ") +
                     amounts(&Slot::txtHospital) + QStringLiteral(", ") + amounts(&Slot::txtTotalPF));
        for (int i : Partitions) {
            const Slot &s = m_slots[std::size_t(i)];
            // Rows without a doctor code are skipped; each other row sends the fee at that
            // partition's account, with the primary's account alongside it.
            for (int r = 0; r < s.doctors->rowCount(); ++r) {
                const QString code = s.doctors->item(r, 1) ? s.doctors->item(r, 1)->text() : QString();
                if (code.trimmed().isEmpty()) continue;
                conn.execute(QStringLiteral("Billing..sp_PARS_UpdateAccountProfessionalFees ") + db::quoted(adm) + QStringLiteral(", ") + db::quoted(code) +
                             QStringLiteral(", ") + db::quoted(account(i)) + QStringLiteral(", ") + db::quoted(account(Primary)) + QStringLiteral(", ") +
                             core::ToCurrency(s.doctors->item(r, 3)->text()).toPlainText() + QStringLiteral(", ") + db::quoted(user));
            }
        }
        // The recompute procedure is chosen the same way as in Form_Load: an all-numeric admission
        // number is an inpatient admission.
        conn.execute((core::isNumeric(adm) ? QStringLiteral("Billing..sp_Pars_RecomputeInpatient ") : QStringLiteral("Billing..sp_Pars_RecomputeOutpatient ")) +
                     db::quoted(adm));
        conn.execute(QStringLiteral("Update Billing..tbparsmaster set ismultiple = 1 where idnum =  ") + db::quoted(adm));
    };
    try {
        // When saveClaimed returns false the dialog simply stays open, with no further message
        // from here; requestReload is handed to it.
        if (!services::saveClaimed(conn, m_version, user, *m_ctx.ui.messages, this, send, [this] { requestReload(); })) return;
    } catch (const db::DbError &e) {
        failed = true;
        why = e.description();
        qWarning("Msg %ld: %s", e.number(), qPrintable(why));
    }
    if (failed) {
        // The office's word, and the reason under it: the clerk can act on it.
        m_ctx.ui.messages->info(this, QString(), tr("There was a problem while saving the data... ") + QStringLiteral("\r\n") + why);
        return;
    }
    log(QStringLiteral("Click Save ") + adm + QLatin1Char(';'));
    m_ctx.ui.messages->info(this, QString(), tr("Account successfully transferred... "));
    markClean();
    accept();
}

// Refused once any ledger row has an invoice number. After confirmation the reset is sent, and the
// dialog closes as accepted with no edits pending.
void frmMultipleCompany::vkResetPartation_Click()
{
    if (CheckIfHasInvoiceNum(AdmissionNumber)) {
        m_ctx.ui.messages->info(this, tr("Message"), tr(" You are not allowed to reset account partation with invoice number !!"));
        return;
    }
    if (!m_ctx.ui.messages->askYesNo(this, QString(), tr("Are you sure you want to Reset Partation Account? "))) return;
    m_ctx.session.connection().execute(QStringLiteral("Billing..sp_pars_ResetPartation ") + db::quoted(AdmissionNumber) + QStringLiteral(", ") +
                                       db::quoted(m_ctx.session.gEmployeeCode));
    m_ctx.ui.messages->info(this, QString(), tr("Reset Partation  successfully done"));
    markClean();
    accept();
}

} // namespace billing
