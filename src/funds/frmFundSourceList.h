#pragma once
// "List of Fund Sources": picks the fund source of a recommendation on the intake sheet, and
// keeps the list itself (names, active or not). Two panels in one place: the selection of the
// active sources, and the maintenance of all of them.
#include "context/AppContext.h"
#include "ui/Screen.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class ResultModel;
}

namespace funds {

class frmFundSourceList : public ui::Screen {
    Q_OBJECT
public:
    explicit frmFundSourceList(context::AppContext &ctx, QWidget *parent = nullptr);

    // Fills the selection list; the choice starts unmade.
    void load();
    // Whether the dialog closed with a choice; the choice is ctx.kept.gSelectedFundSource.
    bool Selected() const { return m_selected; }

private:
    void fillSelection();
    void fillMaintenance();
    void select();
    void addEdit();
    void editRow(int row);
    void saveFundSource();
    void closeOrClear();
    void clearEdit();

    context::AppContext &m_ctx;
    bool m_selected = false;
    ui::ResultModel *m_selection;
    ui::ResultModel *m_all;

    QGroupBox *fraSelection;
    QGroupBox *fraMaintenance;
    QLineEdit *txtSearchBox;
    QTableView *MSHFlexFundSourceList;
    QTableView *MSHFlexFundSourceListAll;
    QLineEdit *txtFundSourceName[3];
    QCheckBox *chkStatus;
    QPushButton *cmdButton[7];
};

} // namespace funds
