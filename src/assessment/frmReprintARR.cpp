/*
 * Searches past assessment records by a typed text through a server procedure, lets a row be
 * chosen by click or double-click, and prints the assessment and referral report for the chosen
 * record. The chosen record lives in four text members. The hospital number starts from the
 * finder's selected patient, so Print works before any row is chosen, with the other three values
 * empty. Print hides the window and hands the report runner a template path and five parameters.
 */
#include "assessment/frmReprintARR.h"
#include "db/CallText.h"
#include "reports/ReportRunner.h"
#include "ui/Grid.h"
#include "ui/ResultModel.h"
#include "ui/Style.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace assessment {

frmReprintARR::frmReprintARR(context::AppContext &ctx, QWidget *parent)
    : ui::Screen(ctx.ui.messages, parent), m_ctx(ctx), m_model(new ui::ResultModel(this)), m_hospNum(ctx.finder.HospNum)
{
    setObjectName(QStringLiteral("frmReprintARR"));
    setWindowTitle(tr("ORVL: Zebonne "));
    auto *txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(ui::style::labelFor(tr("Search &Text :"), txtSearch));
    searchRow->addWidget(txtSearch, 1);
    auto *frame = new QGroupBox(tr("Search Results :"), this);
    auto *GridAssessment = new QTableView(frame);
    GridAssessment->setObjectName(QStringLiteral("GridAssessment"));
    GridAssessment->setAccessibleName(tr("Search Results"));
    ui::setUpReadOnlyGrid(GridAssessment, m_model);
    (new QVBoxLayout(frame))->addWidget(GridAssessment);
    auto *btnPrint = new QPushButton(tr("    &Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setFlat(true);
    auto *btnClose = new QPushButton(tr("    &Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFlat(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ui::style::headingBand(tr("Reprint Assessment and Referral "), this));
    layout->addLayout(searchRow);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resizeWithin(QSize(1000, 480));

    on(txtSearch, &QLineEdit::returnPressed, &frmReprintARR::search);
    // A single click and a double click both choose the row; nothing is printed until Print is
    // pressed.
    on(GridAssessment, &QTableView::clicked, [this](const QModelIndex &i) { choose(i.row()); });
    on(GridAssessment, &QTableView::doubleClicked, [this](const QModelIndex &i) { choose(i.row()); });
    on(btnPrint, &QPushButton::clicked, &frmReprintARR::btnPrint_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReprintARR::search()
{
    const QString text = findChild<QLineEdit *>(QStringLiteral("txtSearch"))->text().trimmed();
    // The trimmed text is the only argument, and an empty text is sent as it is.
    db::Recordset rs = m_ctx.session.connection().open(db::Call(QStringLiteral("ZEB..sp_ZEB_ReprintARR")).arg(text));
    if (rs.recordCount() == 0) return; // the grid keeps what it showed
    // A narrow blank first column, as the office's grids have; the licence number hidden.
    m_model->setRecordset(std::move(rs), {{QStringLiteral(" "), QString()},
                                          {tr("Hosp. Num"), QStringLiteral("HospNum")},
                                          {tr("Adm.Num."), QStringLiteral("IdNum")},
                                          {tr("ZEB Num."), QStringLiteral("ZEBNum")},
                                          {tr("Patient Name"), QStringLiteral("PatientName")},
                                          {tr("Classification"), QStringLiteral("Classification")},
                                          {tr("Category"), QStringLiteral("Category")},
                                          {tr("AssessDate"), QStringLiteral("AssessDate")},
                                          {tr("Remarks"), QStringLiteral("Remarks")},
                                          {tr("User Name"), QStringLiteral("UserName")},
                                          {tr("LisenceNumber"), QStringLiteral("lisencenumber")}});
    // The widths match the columns one for one. The eleventh width, 0, belongs to the licence
    // column, whose text choose still reads from the model.
    ui::setColumnWidths(findChild<QTableView *>(QStringLiteral("GridAssessment")),
                        {{100, 1100, 1100, 1100, 2500, 1200, 2000, 2500, 2200, 3000, 0}, false});
}

void frmReprintARR::choose(int row)
{
    // A row outside the model leaves the earlier choice in place.
    if (row < 0 || row >= m_model->rowCount()) return;
    // Counting the blank first column as 0, the columns read here are 1 for hospital number, 2 for
    // admission number, 9 for user name and 10 for licence number.
    m_hospNum = m_model->text(row, 1);
    m_idNum = m_model->text(row, 2);
    m_userName = m_model->text(row, 9);
    m_licence = m_model->text(row, 10);
}

void frmReprintARR::btnPrint_Click()
{
    // The window is hidden before the report is prepared and shown, and it is not shown again
    // here.
    hide();
    // The parameters are the trimmed hospital and admission numbers, the user name, the licence
    // number and an empty fifth value. The template is ARR_New.rpt, joined to the workstation's
    // templates folder with a backslash.
    m_ctx.services.reports->PrepareReport(m_ctx.workstation.templatesFolder + QStringLiteral("\\ARR_New.rpt"),
                                          {m_hospNum.trimmed(), m_idNum.trimmed(), m_userName, m_licence, QString()});
    m_ctx.services.reports->ShowReport(false, tr("Assessment and Referal report"), false);
}

} // namespace assessment
