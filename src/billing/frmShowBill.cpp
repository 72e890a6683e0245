/*
 * Builds the bills screen and fills its cost-centre tree. The constructor lays out read-only
 * patient boxes, an empty visits grid, and a splitter holding the tree beside an empty bills grid.
 * load puts one child per revenue code under an "All Cost Centers" root and keys each item in
 * KeyRole with "A" plus the trimmed code. node then finds an item by that key.
 */
#include "billing/frmShowBill.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/Style.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace billing {

namespace {

// A read-only view that owns an empty model, so the view has a model before it has any rows.
QTableView *emptyGrid(const char *name, const QString &accessible, QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setAccessibleName(accessible);
    g->setModel(new QStandardItemModel(0, 0, g));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

} // namespace

frmShowBill::frmShowBill(context::AppContext &ctx, QWidget *parent) : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("frmShowBill"));
    setWindowTitle(tr("Show Patient Hospital Bills"));

    auto *header = new QGridLayout;
    const std::pair<const char *, QString> boxes[] = {{"txtPatientName", tr("Patient Name :")}, {"txtHospNum", tr("Hospital No. :")},
                                                      {"txtPhysician", tr("Physician :")},     {"txtZEBnum", tr("ZEB No. :")},
                                                      {"txtRoomID", tr("Room No. :")},         {"txtClassification", tr("Classification :")}};
    int k = 0;
    // Pairs go two per row: row k/2, label in column (k%2)*2 and box beside it. For example, k=3
    // (txtZEBnum) lands on row 1, with the label in column 2 and the box in column 3.
    for (const auto &[name, label] : boxes) {
        QLineEdit *b = ui::style::namedBox(QLatin1String(name), this, true);
        header->addWidget(ui::style::labelFor(label, b), k / 2, (k % 2) * 2);
        header->addWidget(b, k / 2, (k % 2) * 2 + 1);
        ++k;
    }
    // Only the box columns take extra width; the labels keep theirs.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    auto *visits = new QGroupBox(tr("List of Hospitalization/ Consultation :"), this);
    (new QVBoxLayout(visits))->addWidget(emptyGrid("MSHFlexGrid1", tr("List of Hospitalization/ Consultation"), visits));

    auto *charges = new QGroupBox(tr("Patient Charges"), this);
    m_splitter = new QSplitter(Qt::Horizontal, charges);
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setOpaqueResize(false); // a bar follows the mouse while dragging, as the office's did
    tvTreeView = new QTreeWidget(m_splitter);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setAccessibleName(tr("Cost centres"));
    // 1500 / 15 gives 100 pixels, at fifteen twips per pixel.
    tvTreeView->setMinimumWidth(1500 / 15); // never narrower than 1500 twips
    QTableView *bills = emptyGrid("GridBills", tr("Bills"), m_splitter);
    bills->setMinimumWidth(1500 / 15);
    m_splitter->addWidget(tvTreeView);
    m_splitter->addWidget(bills);
    // Extra width goes to the bills grid, and the tree keeps its initial share.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 600});
    auto *Text1 = ui::style::namedBox(QStringLiteral("Text1"), charges, true);
    auto *Text2 = ui::style::namedBox(QStringLiteral("Text2"), charges, true);
    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(ui::style::labelFor(tr("Total Amount :"), Text1));
    totals->addWidget(Text1);
    totals->addWidget(ui::style::labelFor(tr("Total Amount(Revenue):"), Text2));
    totals->addWidget(Text2);
    auto *chargesLayout = new QVBoxLayout(charges);
    chargesLayout->addWidget(m_splitter, 1);
    chargesLayout->addLayout(totals);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Show Patient Hospital Bills"), this));
    layout->addLayout(header);
    layout->addWidget(visits, 1);
    layout->addWidget(charges, 3);
    layout->addLayout(ui::closeButtonRow(this));
    resizeWithin(QSize(1000, 700));
}

void frmShowBill::load()
{
    // The tree is cleared first so that a second load does not repeat the cost centres.
    tvTreeView->clear();
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon revenue = style()->standardIcon(QStyle::SP_FileIcon);
    auto *root = new QTreeWidgetItem(tvTreeView, {tr("All Cost Centers")});
    root->setData(0, KeyRole, QStringLiteral("A"));
    root->setIcon(0, open);
    root->setExpanded(true);
    try {
        db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("Select RevenueID AS Code, ItemName AS particular FROM Build_File..tbCoRevenueCode"));
        for (; !rs.eof(); rs.moveNext()) {
            auto *item = new QTreeWidgetItem(root, {rs.field("Particular").text()});
            // The code is trimmed so that node("A" + code) finds the item however the stored code
            // is padded.
            item->setData(0, KeyRole, QStringLiteral("A") + rs.field("Code").text().trimmed());
            item->setIcon(0, closed);
        }
    } catch (const db::DbError &e) {
        // On a failure, the root stays with whatever children were added before the error.
        m_ctx.ui.messages->show(this, ui::Messages::Icon::None, ui::Messages::Buttons::Ok, QString(), e.description());
    }
    // The selected cost centre shows the revenue image, the others the closed folder.
    connect(tvTreeView, &QTreeWidget::currentItemChanged, this, [closed, revenue, root](QTreeWidgetItem *now, QTreeWidgetItem *before) {
        if (before && before != root) before->setIcon(0, closed);
        if (now && now != root) now->setIcon(0, revenue);
    });
}

QTreeWidgetItem *frmShowBill::node(const QString &key) const
{
    // An empty tree gives nullptr.
    QTreeWidgetItem *root = tvTreeView->topLevelItemCount() ? tvTreeView->topLevelItem(0) : nullptr;
    if (!root) return nullptr;
    if (root->data(0, KeyRole).toString() == key) return root;
    // Only the root's direct children are searched, and the first match wins when two share a key.
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, KeyRole).toString() == key) return root->child(i);
    return nullptr;
}

} // namespace billing
