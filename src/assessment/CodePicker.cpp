/*
 * Builds the dialog that the service picker and the activity picker share: a tree filled from the
 * catalogue procedure one parent code at a time, and a list of chosen codes. Each show caused by
 * the program clears the tree, the node index and the list, then refills the top level, the fixed
 * open branches and the list from m_resultCode, all inside one guard. Double-clicking a tree node
 * fills its children before toggling it, then appends it to the list unless its code is already
 * there. Double-clicking a list item removes every item with that code. OK writes the list back
 * into m_resultCode and sets m_selected; Cancel leaves both as they were.
 */
#include "assessment/CodePicker.h"
#include "context/AppContext.h"
#include "db/DbError.h"
#include "db/Quote.h"
#include "ui/CodedList.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtDebug>

namespace assessment {

using ui::codedItemText;
using ui::codeOfItem;
using ui::codesOfList;
using ui::listOfCodes;

namespace {

// The chosen list's items carry their code after this many blanks.
constexpr int kBlanks = 100;

// A node's key is "A" + code, so that no key looks like a number; the code comes back with
// every "A" taken out.
QString keyOf(const QString &code)
{
    // Example: code "1.2" gives key "A1.2", which is what m_nodes is keyed by and what each node
    // stores under KeyRole.
    return QStringLiteral("A") + code;
}
QString codeOfKey(const QString &key)
{
    QString code = key;
    code.remove(QLatin1Char('A'));
    // The trim also drops whitespace around the code, so a padded catalogue code such as "1.2  "
    // comes back as "1.2", while its key keeps the padding.
    return code.trimmed();
}

// Each node keeps its key in column 0 under this role; treeDoubleClicked reads it back to learn
// which code to expand and choose.
constexpr int KeyRole = Qt::UserRole;

} // namespace

const QStringList &CodePicker::openBranches()
{
    // Parents come before their children because fillTree finds each branch's node in m_nodes. For
    // example, "1.2" is filled first, which creates node "A1.2.3", so "1.2.3" can then be filled;
    // in the reverse order "1.2.3" would find no node and be skipped.
    static const QStringList branches = {QStringLiteral("1.1"),   QStringLiteral("1.2"),   QStringLiteral("1.2.3"), QStringLiteral("1.3"),
                                         QStringLiteral("1.3.2"), QStringLiteral("1.3.5"), QStringLiteral("1.4"),   QStringLiteral("1.5"),
                                         QStringLiteral("1.6"),   QStringLiteral("1.7"),   QStringLiteral("1.8"),   QStringLiteral("1.8.1"),
                                         QStringLiteral("1.8.2"), QStringLiteral("1.8.3")};
    return branches;
}

// Only widgets are built here; no query runs until the dialog is shown.
CodePicker::CodePicker(context::AppContext &ctx, const Layout &layout, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), m_layout(layout)
{
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    resize(760, 480);

    auto *outer = new QVBoxLayout(this);
    // An empty heading leaves out the band entirely.
    if (!layout.heading.isEmpty()) outer->addWidget(ui::style::headingBand(layout.heading, this));

    tvServices = new QTreeWidget(this);
    tvServices->setObjectName(QStringLiteral("tvServices"));
    tvServices->setAccessibleName(layout.caption);
    tvServices->setHeaderHidden(true);
    tvServices->setColumnCount(1);
    // The double-click opens or closes the branch itself, after filling it.
    tvServices->setExpandsOnDoubleClick(false);
    tvServices->setSelectionMode(QAbstractItemView::SingleSelection);

    m_selectedList = new QListWidget(this);
    m_selectedList->setObjectName(layout.listName);
    m_selectedList->setAccessibleName(tr("Selected Services"));
    // The code stays out of sight behind the blanks, as on the office's other coded lists.
    m_selectedList->setTextElideMode(Qt::ElideNone);
    m_selectedList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *fraSelected = new QGroupBox(tr("Selected Services"), this);
    auto *selectedLayout = new QVBoxLayout(fraSelected);
    selectedLayout->addWidget(m_selectedList, 1);
    selectedLayout->addWidget(new QLabel(tr("Double-click item to remove selected item."), fraSelected));

    auto *right = new QVBoxLayout;
    // Only the Layout that asks for it gets the search frame; otherwise txtService stays null.
    if (layout.searchBox) {
        // Laid out for a search that the office never wired up: typing and "..." do nothing.
        auto *fraSearch = new QGroupBox(tr("Search Service"), this);
        txtService = new QLineEdit(fraSearch);
        txtService->setObjectName(QStringLiteral("txtService"));
        txtService->setAccessibleName(tr("Search Service"));
        auto *cmdSearch = new QPushButton(QStringLiteral("..."), fraSearch);
        cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
        cmdSearch->setAutoDefault(false);
        cmdSearch->setMaximumWidth(32);
        auto *searchRow = new QHBoxLayout(fraSearch);
        searchRow->addWidget(txtService, 1);
        searchRow->addWidget(cmdSearch);
        right->addWidget(fraSearch);
    }
    right->addWidget(fraSelected, 1);

    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With autoDefault off, Enter does not press OK or Cancel just because one of them last had
    // focus.
    for (QPushButton *b : {cmdOK, cmdCancel}) b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    right->addLayout(buttons);

    auto *body = new QHBoxLayout;
    body->addWidget(tvServices, 1);
    // The tree and the right-hand column get equal stretch, so they share the width evenly.
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    on(tvServices, &QTreeWidget::itemDoubleClicked, [this](QTreeWidgetItem *node) { treeDoubleClicked(node); });
    on(m_selectedList, &QListWidget::itemDoubleClicked, [this](QListWidgetItem *item) { listDoubleClicked(item); });
    on(cmdOK, &QPushButton::clicked, &CodePicker::ok);
    // Cancel goes straight to reject, so m_resultCode and m_selected keep whatever they held
    // before.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CodePicker::showEvent(QShowEvent *event)
{
    ui::Screen::showEvent(event);
    if (!event->spontaneous()) open(); // not when the window only comes back from the task bar
}

void CodePicker::open()
{
    // All three are cleared together: m_nodes holds pointers to the tree's items, which clear()
    // deletes, and without clearing the list a second show would duplicate its entries.
    tvServices->clear();
    m_nodes.clear();
    m_selectedList->clear();
    // One failure stops the opening with one message; what was filled so far stays usable.
    guard([this] {
        // The connection is asked for first and its result is dropped; the fills below use
        // gConnection directly.
        m_ctx.session.connection();
        fillTree();
        fillSelectedList();
    });
}

void CodePicker::fillTree()
{
    // The top level is the catalogue's children of parent code "0"; a null parent puts the nodes
    // at the top of the tree.
    addChildren(QStringLiteral("0"), nullptr);
    // Only the last top-level node is expanded, and only when the Layout asks; the count check
    // keeps an empty catalogue from indexing a missing item.
    if (m_layout.expandLastRoot && tvServices->topLevelItemCount() > 0)
        tvServices->topLevelItem(tvServices->topLevelItemCount() - 1)->setExpanded(true);
    for (const QString &code : openBranches()) {
        // A catalogue without one of these branches simply shows less.
        QTreeWidgetItem *node = m_nodes.value(keyOf(code));
        // Filling a branch adds its child nodes but does not expand it.
        if (node) addChildren(code, node);
    }
}

void CodePicker::fillSelectedList()
{
    // Each code costs one query, in the order of m_resultCode; the list shows the catalogue's
    // description, not the stored text.
    for (const QString &code : codesOfList(m_resultCode)) {
        db::Recordset rs = m_ctx.session.gConnection->open(QStringLiteral("select * from ") + m_layout.table + QStringLiteral(" WHERE CODE = '")
                                                           + db::escaped(code) + QStringLiteral("'"));
        // A code that is no longer in the catalogue drops out of the list.
        if (rs.eof()) continue;
        // The description is followed by kBlanks blanks and then the code, which is the form that
        // codeOfItem reads back in listHasCode and ok.
        m_selectedList->addItem(codedItemText(rs.field(QStringLiteral("Description")).text(), rs.field(QStringLiteral("Code")).text(), kBlanks));
    }
}

void CodePicker::addChildren(const QString &parentCode, QTreeWidgetItem *parent)
{
    // The procedure is called as "<procedure> '<parent code>'", with the code escaped, and each
    // returned row becomes one child node.
    db::Recordset rs = m_ctx.session.gConnection->open(m_layout.procedure + QStringLiteral(" '") + db::escaped(parentCode) + QStringLiteral("'"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString key = keyOf(rs.field(QStringLiteral("Code")).text());
        // A key that is already in the tree is skipped, so filling a branch twice (for example,
        // double-clicking a node again) adds nothing.
        if (m_nodes.contains(key)) continue;
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvServices);
        node->setText(0, rs.field(QStringLiteral("Description")).text());
        node->setData(0, KeyRole, key);
        m_nodes.insert(key, node);
    }
}

// This is a linear scan of the list that compares the code read back from each item's text.
bool CodePicker::listHasCode(const QString &code) const
{
    for (int i = 0; i < m_selectedList->count(); ++i)
        if (codeOfItem(m_selectedList->item(i)->text()) == code) return true;
    return false;
}

void CodePicker::treeDoubleClicked(QTreeWidgetItem *node)
{
    if (!node) return;
    const QString code = codeOfKey(node->data(0, KeyRole).toString());
    // Filling before toggling means the first double-click opens the node with its children in
    // place; a second double-click closes it and adds no new nodes.
    addChildren(code, node);
    node->setExpanded(!node->isExpanded());

    // These are kept even when the code turns out to be a duplicate, so subclasses see the last
    // node clicked either way.
    m_nodeCode = code;
    m_nodeDescription = node->text(0);
    // A duplicate only shows a message; the branch has still been filled and toggled above.
    if (listHasCode(m_nodeCode)) {
        messages()->info(this, QString(), tr("Item is already added in the list."));
        return;
    }
    // Any node can be chosen, a whole branch as well as a leaf.
    m_selectedList->addItem(codedItemText(m_nodeDescription, m_nodeCode, kBlanks));
}

void CodePicker::listDoubleClicked(QListWidgetItem *item)
{
    if (!item) return;
    const QString code = codeOfItem(item->text());
    // The loop runs backwards so that taking an item out does not shift the rows still to be
    // visited; every item with the code is removed, not just the one clicked.
    for (int i = m_selectedList->count() - 1; i >= 0; --i)
        if (codeOfItem(m_selectedList->item(i)->text()) == code) delete m_selectedList->takeItem(i);
}

void CodePicker::ok()
{
    QStringList codes;
    // The codes keep the list's order, which is the order in which they were chosen or loaded.
    for (int i = 0; i < m_selectedList->count(); ++i) codes << codeOfItem(m_selectedList->item(i)->text());
    // The codes are joined into the same form that codesOfList reads in fillSelectedList, so the
    // next show reloads exactly this list.
    m_resultCode = listOfCodes(codes);
    // m_selected is only ever set here, so a caller can tell OK from Cancel or closing.
    m_selected = true;
    accept();
}

} // namespace assessment
