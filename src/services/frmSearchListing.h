#pragma once
// The search listing of the hospital's components: a search box over one of the hospital's
// tables (addresses, companies, employees), a grid of what matches, Select and Close. The
// component that shows it says what to search and reads the picked row back. The employee
// picker is this dialog with the office's layout of that screen (frmEmployeeListing).
#include "db/Connection.h"
#include "ui/ResultModel.h"
#include "ui/Screen.h"
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace services {

// Typed text for the inside of a LIKE pattern literal: the pattern characters % _ [ match
// themselves and each apostrophe is doubled.
QString likeEscaped(const QString &typed);

class frmSearchListing : public ui::Screen {
    Q_OBJECT
public:
    // How one listing differs from another.
    struct Layout {
        QString objectName = QStringLiteral("frmSearchListing");
        QString caption;
        QString heading;
        QString searchButton = QStringLiteral("cmdSearch");
        QString searchButtonText = tr("Searc&h");
        QString gridName = QStringLiteral("grdListing");
        QString resultsFrame;                         // a titled frame around the grid; none when empty
        std::vector<ui::ResultModel::Column> columns; // empty: the result's own columns
        std::vector<int> twips;                       // column widths of the office's layout
        // Every key typed in the box searches with the text typed so far (the key's character
        // not yet in it); otherwise Enter and the search button search.
        bool searchAsTyped = false;
        // A search that finds nothing leaves the earlier rows listed.
        bool keepRowsWhenNothingFound = false;
        // "N of M" in a read-only box (txtRecCount) instead of "N records found" (lblCount).
        bool countBox = false;
    };

    // commandFor gives the query for a search text; its first columns are what the caller reads.
    frmSearchListing(db::ConnectionPtr conn, ui::Messages *messages, Layout layout, std::function<QString(const QString &)> commandFor,
                     QWidget *parent = nullptr);

    // Runs the search now and shows its rows; throws db::DbError when the query fails.
    void search(const QString &text);
    // The row the user picked (Select, Enter or double-click on a row), -1 when none.
    int pickedRow() const { return m_picked; }
    // The picked row's value in the result's column.
    const db::Value &pickedValue(int column) const;
    const db::Recordset &results() const;
    int resultCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showCount(int rows);

private:
    void pick();

    db::ConnectionPtr m_conn;
    Layout m_layout;
    std::function<QString(const QString &)> m_commandFor;
    ui::ResultModel *m_model;
    int m_picked = -1;

    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    QTableView *grdListing;
    QLabel *lblCount = nullptr;
    QLineEdit *txtRecCount = nullptr;
    QPushButton *cmdSelect;
    QPushButton *cmdClose;
};

} // namespace services
