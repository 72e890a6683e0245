#pragma once
// The patient classification editor: switches the selected admission between pay ("P") and
// service ("S"), shows the admission's class history, and lets a supervisor delete the latest
// history entry with a stated reason.
#include "context/AppContext.h"
#include "ui/Screen.h"

class QButtonGroup;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QWidget;

namespace ui {
class ResultModel;
}

namespace assessment {

class frmEditClass : public ui::Screen {
    Q_OBJECT
public:
    explicit frmEditClass(context::AppContext &ctx, QWidget *parent = nullptr);

    // The opening: the selected patient and the admission's class.
    void load();
    bool historyShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdSave_Click();
    void cmdPrev_Click();
    void cmdBack_Click();
    void mnuDelete_Click();
    void loadHistory();

    context::AppContext &m_ctx;
    QLineEdit *txtName;
    QLineEdit *txtHospNo;
    QLineEdit *txtIDNum;
    QLineEdit *txtZEBno;
    QButtonGroup *optClass;
    QTableView *grdClassHistory;
    ui::ResultModel *m_history;
    QWidget *m_historyPanel;
    QMenu *mnuFileDelete;
};

} // namespace assessment
