#pragma once
// What the service picker and the activity picker share: a tree of the office's codes on the
// left, filled from the catalogue procedure one parent code at a time, and the list of the
// codes chosen on the right. A double-click on the tree opens a branch and chooses its node;
// a double-click on the list takes a code off it. The caller hands the codes already chosen
// in ResultCode and, when Selected is true after the dialog closes, reads the new list back
// from ResultCode.
//
// The properties keep their values while the dialog object lives: a caller that keeps the
// dialog and opens it again without setting ResultCode gets the list of its last use.
#include "ui/Screen.h"
#include <QHash>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace context {
struct AppContext;
}

namespace assessment {

class CodePicker : public ui::Screen {
    Q_OBJECT
public:
    QString ResultCode() const { return m_resultCode; }
    void setResultCode(const QString &codes) { m_resultCode = codes; }
    bool Selected() const { return m_selected; }

    // The parent codes whose branches are open from the start, in the order they are filled.
    static const QStringList &openBranches();

    // How one picker differs from the other.
    struct Layout {
        QString objectName;
        QString caption;
        QString heading;        // the band across the top; none when empty
        QString procedure;      // the catalogue: children of a parent code
        QString table;          // the catalogue's items, looked up by code
        QString listName;       // the selected list's control name
        bool searchBox = false; // the search frame of the service picker
        bool expandLastRoot = false;
    };

protected:
    CodePicker(context::AppContext &ctx, const Layout &layout, QWidget *parent);

    void showEvent(QShowEvent *event) override;

    // Code and description of the node last double-clicked.
    QString m_nodeCode;
    QString m_nodeDescription;

private:
    void open();
    void fillTree();
    void fillSelectedList();
    // Adds the catalogue's children of the code under its node (the top level under none);
    // nodes already in the tree keep their place.
    void addChildren(const QString &parentCode, QTreeWidgetItem *parent);
    void treeDoubleClicked(QTreeWidgetItem *node);
    void listDoubleClicked(QListWidgetItem *item);
    void ok();
    bool listHasCode(const QString &code) const;

    context::AppContext &m_ctx;
    const Layout m_layout;
    QString m_resultCode;
    bool m_selected = false;
    QHash<QString, QTreeWidgetItem *> m_nodes; // by key: "A" + code

protected:
    QTreeWidget *tvServices;
    QListWidget *m_selectedList; // lstServices or lstactivity
    QLineEdit *txtService = nullptr;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

} // namespace assessment
