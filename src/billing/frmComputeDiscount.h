#pragma once
// "Computation of Discount": department by department, how much of the selected patient's
// actual charges the office's discount covers, after Medicare and any negotiated counterpart.
// The billing side computes and keeps the result under the discount code "QF"; the screen
// shows it, computes it when none is kept, and computes it again on Recompute.
#include "billing/Discounts.h"
#include "context/AppContext.h"
#include "core/Currency.h"
#include "ui/Screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace billing {

class frmComputeDiscount : public ui::Screen {
    Q_OBJECT
public:
    explicit frmComputeDiscount(context::AppContext &ctx, QWidget *parent = nullptr);

    // The opening: the patient, the special arrangement of the assessment, the classification's
    // fractions, and the kept discount or a new computation. Failures are reported.
    void load();

    // A department's line as the grid shows it.
    struct Row {
        QString revenueId, department;
        core::Currency charges, medicare, discount;
    };
    const std::vector<Row> &rows() const { return m_rows; }
    const Fractions &fractions() const { return m_fractions; }

    static constexpr const char *DiscountCode = kDiscountCode;

private:
    void buildScreen();
    void Form_Load();
    // Fills the billing side's scratch table, spreads Medicare and a negotiated counterpart,
    // loads and keeps the result; with deleteKept the kept discount is deleted first, in the
    // same transaction.
    void ComputeDiscount(bool deleteKept);
    void cmdRecompute_Click();
    void cmdIsSpecial_Click();
    // Binds the grid to the result's rows (revenue code, department, charges, Medicare, discount).
    void bindRows(db::Recordset rs);
    void showRows();
    void showTotals();
    void alignTotals();
    QString admission() const { return m_idNum.trimmed(); }

    context::AppContext &m_ctx;
    QString m_hospNum, m_idNum;
    core::Currency m_assessmentNC;
    Fractions m_fractions;
    std::vector<Row> m_rows;
    core::Currency m_totalCharges, m_totalMedicare, m_totalDiscount;
    int m_preferredHeight = 0;

    QLineEdit *txtPatientName, *txtHospNum, *txtIdNum, *txtZEBnum, *txtRoomID, *txtCode;
    QGroupBox *frameCovered;
    QTableView *mshDiscount;
    QStandardItemModel *m_model;
    QLabel *lblTotal, *lblMedicareTotal, *lblTotalCovered, *lblQFS;
    QPushButton *cmdRecompute, *cmdExit, *cmdIsSpecial;
    QWidget *fraSpecial;
    QLineEdit *txtNC, *txtQFSSpecial;
};

} // namespace billing
