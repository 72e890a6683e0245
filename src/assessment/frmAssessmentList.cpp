#include "assessment/frmAssessmentList.h"
#include "ui/RecordsetModel.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace assessment {

frmAssessmentList::frmAssessmentList(QWidget *parent)
    : QDialog(parent), GridAssessment(new QTableView), m_model(new ui::RecordsetModel(this))
{
    setObjectName(QStringLiteral("frmAssessmentList"));
    setWindowTitle(QStringLiteral("ORVL: Zebonne"));
    GridAssessment->setObjectName(QStringLiteral("GridAssessment"));
    GridAssessment->setModel(m_model);
    GridAssessment->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAssessment->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAssessment->verticalHeader()->setDefaultSectionSize(20);
    auto *frame = new QGroupBox(QStringLiteral("List of Previous Assessment"));
    auto *fl = new QVBoxLayout(frame);
    fl->addWidget(GridAssessment);
    auto *close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(900, 380);
}

void frmAssessmentList::bind(db::Recordset rs)
{
    m_model->setRecordset(std::move(rs));
    // Column widths of the office's list, in twips.
    const int widths[] = {1050, 850, 1200, 1200, 1900, 3000, 1200};
    for (int i = 0; i < m_model->columnCount() && i < 7; ++i) GridAssessment->setColumnWidth(i, widths[i] / 15);
}

} // namespace assessment
