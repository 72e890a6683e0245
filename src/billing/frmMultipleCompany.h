#pragma once
// "Multiple Company": one admission's bill split among up to six accounts, the admission's own
// (primary) account and five partitions charged to companies or to the patient. For each
// partition the user gives its share of the hospital bill and moves doctors' fees, whole or in
// part, from the primary account to it; what no partition takes stays on the primary.
#include "context/AppContext.h"
#include "core/Currency.h"
#include "services/RecordVersion.h"
#include "ui/Screen.h"
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace billing {

class frmMultipleCompany : public ui::Screen {
    Q_OBJECT
public:
    explicit frmMultipleCompany(context::AppContext &ctx, QWidget *parent = nullptr);

    QString AdmissionNumber;
    QString HospNum;

    // The opening; failures are reported.
    void load();
    // Shows "Reset Partition" when the user's setting for the form allows it.
    void ToggleUserSettings(const QString &userId, const QString &formType);
    // True when an entry of the admission's ledger has been invoiced.
    bool CheckIfHasInvoiceNum(const QString &admissionNumber);

    // The slots: 3 is the primary account, the others the partitions in tab order.
    static constexpr int Primary = 3;
    static constexpr std::array<int, 5> Partitions{0, 1, 2, 4, 5};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Slot {
        QLineEdit *txtAccount, *txtCompany, *txtHospital, *txtTotalPF, *txtTotal;
        QPushButton *cmdBuild;
        QPushButton *cmdAdd = nullptr, *cmdRemove = nullptr;
        QTableView *grdDoctor;
        QStandardItemModel *doctors;
    };
    void buildScreen();
    QWidget *buildSlot(int index, QWidget *parent);
    void Form_Load();
    void log(const QString &remark);
    void txtAccount_LostFocus(int index);
    void CheckDuplicates();
    void txtHospital_LostFocus(int index);
    bool txtTotal_Validate(int index);
    // Every share box reads as an amount of 0 or more, or the user is told which does not.
    bool sharesHoldUp();
    QString slotName(int index) const;
    void cmdAdd_Click(int index);
    void cmdRemove_Click(int index);
    void cmdAccountOK_Click();
    void vkResetPartation_Click();
    void recomputePrimary();
    void resetDoctorGrid(int index);
    int doctorRowOf(int index, const QString &code);
    // The amount of a box, to the centavo; 0 when it holds no number.
    static core::Currency amountOf(const QLineEdit *box);
    static QString formatted(core::Currency amount);
    core::Currency hospitalBill() const;
    core::Currency professionalFees() const;

    context::AppContext &m_ctx;
    services::RecordVersion m_version;
    bool m_companySearch = true;
    std::array<Slot, 6> m_slots{};
    std::array<QLineEdit *, 3> txtPatientName{};
    QLineEdit *txtHospNum, *txtIDNum, *txtAccountNum, *txtAdmDate, *txtDcrDate, *txtBillingDate, *txtHospBill, *txtProfFee;
    QTabWidget *SSTab1;
    QPushButton *cmdAccountOK, *cmdAccountCancel, *vkResetPartation;
};

} // namespace billing
