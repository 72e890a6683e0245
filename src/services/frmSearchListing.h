#pragma once
// The search listing of the hospital's components: a search box over one of the hospital's
// code tables (addresses, companies), a grid of what matches, Select and Close. The component
// that shows it says what to search and reads the picked row back.
#include "db/Connection.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class RecordsetModel;
}

namespace services {

// Typed text for the inside of a LIKE pattern literal: the pattern characters % _ [ match
// themselves and each apostrophe is doubled.
QString likeEscaped(const QString &typed);

class frmSearchListing : public QDialog {
    Q_OBJECT
public:
    // commandFor gives the query for a search text; its first columns are what the caller reads.
    frmSearchListing(db::ConnectionPtr conn, const QString &caption, const QString &heading,
                     std::function<QString(const QString &)> commandFor, QWidget *parent = nullptr);

    // Runs the search now and shows its rows; throws db::DbError when the query fails.
    void search(const QString &text);
    // The row the user picked (Select, Enter or double-click on a row), -1 when none.
    int pickedRow() const { return m_picked; }
    const db::Recordset &results() const;
    int resultCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchTyped();
    void pick();

    db::ConnectionPtr m_conn;
    std::function<QString(const QString &)> m_commandFor;
    ui::RecordsetModel *m_model;
    int m_picked = -1;

    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    QTableView *grdListing;
    QLabel *lblCount;
    QPushButton *cmdSelect;
    QPushButton *cmdClose;
};

} // namespace services
