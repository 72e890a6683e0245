#pragma once
// The patient finder: search admissions by name, hospital number or admission number within a
// patient type, or list the office's own patients, and pick the patient the commands act on.
#include "context/AppContext.h"
#include "ui/ResultModel.h"
#include <QWidget>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTableView;

namespace shell {

class mdiZEB;

class frmListPatient : public QWidget {
    Q_OBJECT
public:
    frmListPatient(context::AppContext &ctx, mdiZEB &main, QWidget *parent = nullptr);

    // The load step: searches with the properties when any is set, then runs the search command.
    void load();
    void SearchPatients(const QString &hospNum, const QString &lastName, const QString &admission);
    void LoadZEBPatients(const QString &hospNum, const QString &lastName, const QString &admission);
    void searchCommand();
    void SizeControls(int x);
    void SelectCurrentRow();

    // A refresh: the boxes get the texts, the list of the kept patient type is searched with
    // them, and the admission `selected` is selected again; when it is no longer listed, no
    // row is selected and the count says so.
    void refresh(const QString &last, const QString &hosp, const QString &adm, const QString &selected);

    void boxTexts(QString &last, QString &hosp, QString &adm) const;
    void setBoxTexts(const QString &last, const QString &hosp, const QString &adm);
    ui::ResultModel *model() const { return m_model; }

    // The list's columns in the office's order: the row text and the sub-items 1 to subItems
    // from the result's columns of those names; the other columns stay empty.
    static std::vector<ui::ResultModel::Column> listColumns(int subItems = 10);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QString &command, int subItems);
    void reselect(const QString &idnum);
    void onTyped(QLineEdit *box, bool graveForApostrophe);
    void enterIn(QLineEdit *box);
    void chooseType(int index);

    context::AppContext &m_ctx;
    mdiZEB &m_main;
    ui::ResultModel *m_model;
    QLineEdit *txtLastname;
    QLineEdit *txtHospNum;
    QLineEdit *txtIdNum;
    QButtonGroup *optPatientType;
    QPushButton *cmdSearch;
    QPushButton *cmdClose;
    QLabel *lblZEB;
    QLabel *lblRecCount;
    QProgressBar *pbProgress;
    QTableView *lvwSearchPatient;
    QSplitter *m_splitter;
};

} // namespace shell
