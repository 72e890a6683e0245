#pragma once
// "QFS": the QFS discount setting of each exam or procedure of a revenue centre. The user
// picks a centre, browses its items with their five room-class rates, and sets an item's
// discount type and rate. Opened after the authorisation dialog.
#include "context/AppContext.h"
#include "services/RecordVersion.h"
#include "ui/Screen.h"
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace ui {
class ResultModel;
}

namespace rates {

class frmBuildFile : public ui::Screen {
    Q_OBJECT
public:
    explicit frmBuildFile(context::AppContext &ctx, QWidget *parent = nullptr);

    // The opening state: no centre, browsing.
    void load();

    // Where a centre keeps its items: the detail's code and description columns, and the
    // table and columns the description search reads.
    struct CentreColumns {
        QString code;
        QString description;
        QString table;
    };
    static CentreColumns columnsOf(const QString &centre);
    // The QFS option an item's stored type selects: "0" to "3"; anything else uses the classification.
    static int optionOfType(const QString &type);

    QString status() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildScreen();
    void connectEvents();
    void setStatus(const QString &words);
    void txtDeptCode_Enter();
    void grdDepartment_DblClick(int row);
    void LoadItems();
    void ShowItem(const QString &itemCode);
    void ClearItem();
    void SelectRow(const QString &itemCode);
    void optQFSType_Click(int index);
    void Search();
    void btnEdit_Click();
    void btnSave_Click();
    void btnCancel_Click();
    void btnRefresh_Click();
    void btnPrint_Click();
    void setEditing(bool editing);
    QString centre() const;

    context::AppContext &m_ctx;
    services::RecordVersion m_version;
    bool m_editing = false;

    QLineEdit *txtDeptCode;
    QLineEdit *txtDepartment;
    QGroupBox *fmeDepartment;
    QTableView *grdDepartment;
    ui::ResultModel *m_departments;
    QComboBox *cmbSearch;
    QLineEdit *txtSearch;
    QTableView *grdExams;
    ui::ResultModel *m_exams;
    QToolButton *btnEdit;
    QToolButton *btnRefresh;
    QToolButton *btnPrint;
    QToolButton *btnNew;
    QGroupBox *fraItem;
    QLineEdit *txtCode;
    QLineEdit *txtDecription;
    std::array<QLineEdit *, 5> txtRate{};
    std::array<QRadioButton *, 4> optQFSType{};
    QLineEdit *txtQFSRate;
    QToolButton *btnSave;
    QToolButton *btnCancel;
    QToolButton *btnExit;
    QLabel *lblStatus;
};

} // namespace rates
