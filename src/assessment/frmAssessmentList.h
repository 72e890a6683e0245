#pragma once
// The patient's previous assessments, as the record's "Previous Assessments" button lists them.
#include "db/Recordset.h"
#include <QDialog>

class QTableView;

namespace ui {
class ResultModel;
}

namespace assessment {

class frmAssessmentList : public QDialog {
    Q_OBJECT
public:
    explicit frmAssessmentList(QWidget *parent = nullptr);
    void bind(db::Recordset rs);

private:
    QTableView *GridAssessment;
    ui::ResultModel *m_model;
};

} // namespace assessment
