#pragma once
// "Show Patient Hospital Bills": the hospital's cost centres (revenue codes) in a tree beside the
// bills grid, with a splitter between them, under the patient's header.
#include "context/AppContext.h"
#include "ui/Screen.h"

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace billing {

class frmShowBill : public ui::Screen {
    Q_OBJECT
public:
    explicit frmShowBill(context::AppContext &ctx, QWidget *parent = nullptr);
    // Fills the tree of cost centres; a failure is shown with its description.
    void load();
    // The tree node with the key ("A" the root, "A" + revenue code a cost centre).
    QTreeWidgetItem *node(const QString &key) const;
    QSplitter *splitter() const { return m_splitter; }

    static constexpr int KeyRole = Qt::UserRole + 1;

private:
    context::AppContext &m_ctx;
    QTreeWidget *tvTreeView;
    QSplitter *m_splitter;
};

} // namespace billing
