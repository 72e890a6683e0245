#include "assessment/frmAssessmentList.h"
#include "ui/Dialogs.h"
#include "ui/RecordsetModel.h"
#include <QGroupBox>
#include <QTableView>
#include <QVBoxLayout>

namespace assessment {

frmAssessmentList::frmAssessmentList(QWidget *parent)
    : QDialog(parent), GridAssessment(new QTableView), m_model(new ui::RecordsetModel(this))
{
    setObjectName(QStringLiteral("frmAssessmentList"));
    setWindowTitle(QStringLiteral("ORVL: Zebonne"));
    GridAssessment->setObjectName(QStringLiteral("GridAssessment"));
    ui::setUpReadOnlyGrid(GridAssessment, m_model);
    GridAssessment->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *frame = new QGroupBox(QStringLiteral("List of Previous Assessment"));
    auto *fl = new QVBoxLayout(frame);
    fl->addWidget(GridAssessment);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(ui::closeButtonRow(this));
    resize(1060, 380);
}

void frmAssessmentList::bind(db::Recordset rs)
{
    m_model->setRecordset(std::move(rs));
    // Column widths of the office's list, in twips.
    const int widths[] = {1050, 850, 1200, 1200, 1900, 3000, 1200};
    for (int i = 0; i < m_model->columnCount() && i < 7; ++i) ui::setTwipsWidth(GridAssessment, i, widths[i]);
}

} // namespace assessment
