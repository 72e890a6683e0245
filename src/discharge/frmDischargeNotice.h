#pragma once
// "Discharge Notice": every notice the wards issued that is not revoked, each marked cleared or
// not cleared; picking one leads to its clearance.
#include "context/AppContext.h"
#include "ui/Screen.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace discharge {

class frmDischargeNotice : public ui::Screen {
    Q_OBJECT
public:
    explicit frmDischargeNotice(context::AppContext &ctx, QWidget *parent = nullptr);

    // Lists the notices.
    void load();

    // The picked row's admission number, and whether a row was picked; read by the clearance.
    const QString &IDNUM() const { return m_idNum; }
    bool Valid() const { return m_valid; }

    // The icons of the list and its legend, by key ("clear", "open").
    static QIcon statusIcon(const QString &key);

private:
    void buildScreen();
    void cmdSelect_Click();
    void cmdClose_Click();

    context::AppContext &m_ctx;
    QString m_idNum;
    bool m_valid = false;

    QTreeWidget *lvwRequest;
    QPushButton *cmdSelect;
    QPushButton *cmdClose;
};

} // namespace discharge
