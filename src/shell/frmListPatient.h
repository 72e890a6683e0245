#pragma once
// The patient finder: search admissions by name, hospital number or admission number within a
// patient type, or list the office's own patients, and pick the patient the commands act on.
#include "shell/AppContext.h"
#include <QAbstractTableModel>
#include <QWidget>
#include <array>
#include <functional>
#include "db/Recordset.h"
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

// The finder's list: eleven text columns, sortable by any of them.
class FinderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 11;
    using Row = std::array<QString, kColumns>;
    explicit FinderModel(QObject *parent = nullptr);

    void setRows(std::vector<Row> rows);
    const Row &row(int i) const { return m_rows[std::size_t(i)]; }
    // Sorts by the column, toggling the order when it is already the sort column.
    void toggleSort(int column);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_order; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    std::vector<Row> m_rows;
    int m_sortColumn = -1;
    Qt::SortOrder m_order = Qt::DescendingOrder;
};

class frmListPatient : public QWidget {
    Q_OBJECT
public:
    frmListPatient(AppContext &ctx, mdiZEB &main, QWidget *parent = nullptr);

    // The load step: searches with the properties when any is set, then runs the search command.
    void load();
    void SearchPatients(const QString &hospNum, const QString &lastName, const QString &admission);
    void LoadZEBPatients(const QString &hospNum, const QString &lastName, const QString &admission);
    void searchCommand();
    void SizeControls(int x);
    void SelectCurrentRow();

    void boxTexts(QString &last, QString &hosp, QString &adm) const;
    void setBoxTexts(const QString &last, const QString &hosp, const QString &adm);
    FinderModel *model() const { return m_model; }

    static const QStringList &headings();
    // The list's rows from a list command's result: the eleven columns (or the first ones) as text.
    static std::vector<FinderModel::Row> rowsOf(const db::Recordset &rs, int subItems, const std::function<void(int)> &progress = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const QString &command, int subItems);
    void onTyped(QLineEdit *box, bool graveForApostrophe);
    void enterIn(QLineEdit *box);
    void chooseType(int index);

    AppContext &m_ctx;
    mdiZEB &m_main;
    FinderModel *m_model;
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
