#pragma once
// "Negotiated Counterpart": the selected patient's charges that the office's discount covers,
// line by line (room, ER fee, procedures, supplies, medicines and the exceptions), each with
// the classification's fraction, the counterpart it gives and what is left to pay.
#include "billing/clsZEB.h"
#include "context/AppContext.h"
#include "ui/ResultModel.h"
#include "ui/Screen.h"
#include <array>

class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;


namespace billing {

class frmNC : public ui::Screen {
    Q_OBJECT
public:
    explicit frmNC(context::AppContext &ctx, QWidget *parent = nullptr);

    // The opening for the finder's selection; false when the screen closes at once (no
    // patient record, "All Patients" or "ER Patients" chosen in the finder).
    bool load();
    bool loaded() const { return m_loaded; }

    // The lines, in the order of the screen's rows.
    enum LineId { Room, ERFee, Procedures, Supplies, Medicines, CTScan, Lithotripsy, Blood, LineCount };

private:
    struct Line {
        QLineEdit *amount, *fraction, *nc, *bill;
        int grid; // the item grid's tab
    };
    void buildScreen();
    bool Form_Load();
    void LoadAmounts();
    void LoadFractions();
    void Compute();
    void CheckNC();
    // A box's number; a box that holds none counts as 0.
    static core::Currency amountOf(const QLineEdit *box);
    static double numberOf(const QLineEdit *box);
    // The item grids' columns: a blank fixed column, then the bill line.
    std::vector<ui::ResultModel::Column> itemColumns() const;

    context::AppContext &m_ctx;
    clsZEB m_zeb;
    QString m_code;
    QString m_mode; // "IPD" or "OPD"
    bool m_loaded = false;

    QLineEdit *txtName, *txtHospNo, *txtIDNum, *txtClassification, *txtRoom;
    QLabel *lblDate;
    std::array<Line, LineCount> m_lines{};
    QLineEdit *txtTBill, *txtTotalNC, *txtTotalHospBill;
    QTabWidget *SSTab1;
    std::array<QTableView *, 8> flgShowItems{};
    std::array<ui::ResultModel *, 8> m_items{};
};

} // namespace billing
