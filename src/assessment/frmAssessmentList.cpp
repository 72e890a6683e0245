/*
 * A dialog showing a read-only grid of earlier assessments inside a frame, with a close row
 * beneath. bind moves the given recordset into the model and then sets the grid's seven column
 * widths, so the widths are applied once the rows and their columns are in place.
 */
#include "assessment/frmAssessmentList.h"
#include "ui/Grid.h"
#include "ui/ResultModel.h"
#include <QGroupBox>
#include <QTableView>
#include <QVBoxLayout>

namespace assessment {

frmAssessmentList::frmAssessmentList(QWidget *parent) : QDialog(parent), GridAssessment(new QTableView), m_model(new ui::ResultModel(this))
{
    setObjectName(QStringLiteral("frmAssessmentList"));
    setWindowTitle(tr("ORVL: Zebonne"));
    GridAssessment->setObjectName(QStringLiteral("GridAssessment"));
    ui::setUpReadOnlyGrid(GridAssessment, m_model);
    GridAssessment->setAccessibleName(tr("List of Previous Assessment"));
    auto *frame = new QGroupBox(tr("List of Previous Assessment"));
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
    ui::setColumnWidths(GridAssessment, {{1050, 850, 1200, 1200, 1900, 3000, 1200}});
}

} // namespace assessment
