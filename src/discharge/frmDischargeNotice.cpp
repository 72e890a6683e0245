#include "discharge/frmDischargeNotice.h"
#include "db/Connection.h"
#include "ui/Guard.h"
#include "ui/Style.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace discharge {

namespace {
// The role under which a row keeps its icon's key, for whoever reads the list without eyes.
constexpr int kStatusRole = Qt::UserRole + 1;
} // namespace

QIcon frmDischargeNotice::statusIcon(const QString &key)
{
    // Drawn rather than shipped: a green tick for a cleared notice, an amber dot for one waiting.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("clear")) {
        p.setPen(QPen(QColor(0x1e, 0x8a, 0x3c), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1));
        p.setBrush(QColor(0xf0, 0xa0, 0x20));
        p.drawEllipse(QRectF(3, 3, 10, 10));
    }
    return QIcon(pm);
}

frmDischargeNotice::frmDischargeNotice(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), lvwRequest(new QTreeWidget), cmdSelect(ui::style::namedButton(tr("&Select"), "cmdSelect")),
      cmdClose(ui::style::namedButton(tr("&Close"), "cmdClose"))
{
    buildScreen();
    on(cmdSelect, &QPushButton::clicked, &frmDischargeNotice::cmdSelect_Click);
    on(lvwRequest, &QTreeWidget::itemDoubleClicked, [this] { cmdSelect_Click(); });
    // Enter on the row under the keyboard's focus picks it, as a double-click does.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        on(new QShortcut(key, lvwRequest, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated, [this] {
            if (QTreeWidgetItem *current = lvwRequest->currentItem()) current->setSelected(true);
            cmdSelect_Click();
        });
    on(cmdClose, &QPushButton::clicked, &frmDischargeNotice::cmdClose_Click);
    watchForChanges();
}

void frmDischargeNotice::buildScreen()
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(tr("Discharge Notice"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setUniformRowHeights(true);
    lvwRequest->setAllColumnsShowFocus(true);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRequest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwRequest->setHeaderLabels({tr("Patient"), tr("Room"), tr("Adm. #"), tr("Discharge Nurse"), tr("Notice Time")});
    lvwRequest->setAccessibleName(tr("Discharge notices"));
    const int widths[] = {260, 80, 110, 170, 150};
    for (int i = 0; i < 5; ++i) lvwRequest->setColumnWidth(i, widths[i]);

    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(tr("Legend:")));
    for (auto [key, text, name] : {std::tuple{"clear", "Cleared", "imgClear"}, std::tuple{"open", "Not Cleared", "imgOpen"}}) {
        auto *img = new QLabel;
        img->setObjectName(QString::fromLatin1(name));
        img->setPixmap(statusIcon(QString::fromLatin1(key)).pixmap(16, 16));
        legend->addWidget(img);
        legend->addWidget(new QLabel(tr(text)));
    }
    legend->addStretch(1);
    legend->addWidget(cmdSelect);
    legend->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Discharge Notice"), this));
    layout->addWidget(lvwRequest, 1);
    layout->addLayout(legend);
    resizeWithin(QSize(840, 520));
}

void frmDischargeNotice::load()
{
    m_idNum.clear();
    m_valid = false;
    ui::BusyCursor busy;
    lvwRequest->clear();
    db::Recordset rs = m_ctx.session.connection().open(QStringLiteral("ZEB..sp_ZEB_LoadDischargeNotice "));
    for (; !rs.eof(); rs.moveNext()) {
        auto *row = new QTreeWidgetItem(lvwRequest);
        row->setText(0, rs.field("PatientName").text());
        row->setText(1, rs.field("RoomID").text());
        row->setText(2, rs.field("IDNUM").text());
        row->setText(3, rs.field("DischargeNurse").text());
        row->setText(4, rs.field("NoticeDate").text());
        const QString key = rs.field("ClearDate").text().isEmpty() ? QStringLiteral("open") : QStringLiteral("clear");
        row->setIcon(0, statusIcon(key));
        row->setData(0, kStatusRole, key);
        row->setToolTip(0, key == QLatin1String("clear") ? tr("Cleared") : tr("Not Cleared"));
    }
    markClean();
}

void frmDischargeNotice::cmdSelect_Click()
{
    const QList<QTreeWidgetItem *> picked = lvwRequest->selectedItems();
    if (picked.isEmpty()) return;
    m_idNum = picked.front()->text(2);
    m_valid = true;
    accept();
}

void frmDischargeNotice::cmdClose_Click()
{
    m_idNum.clear();
    m_valid = false;
    reject();
}

} // namespace discharge
