/*
 * Builds the employee picker on the shared search listing, with a fixed layout and a query per
 * search text through the employee search procedure. Each time it is shown, it clears the box and
 * runs a search with an empty text, so the whole list appears before the user types. When the
 * dialog closes accepted with a picked row, the trimmed text of the result's first column becomes
 * the worker code. Any other close leaves the earlier code in place.
 */
#include "services/frmEmployeeListing.h"
#include "db/CallText.h"
#include <QLineEdit>

namespace services {

namespace {
frmSearchListing::Layout employeeLayout()
{
    frmSearchListing::Layout l;
    l.objectName = QStringLiteral("frmEmployeeListing");
    l.caption = frmSearchListing::tr("ORVL: Zebonne");
    l.heading = frmSearchListing::tr("List of ZEB Employees");
    l.searchButton = QStringLiteral("btnSearch");
    l.searchButtonText = frmSearchListing::tr("Searc&h");
    l.gridName = QStringLiteral("GridListWorkers");
    l.resultsFrame = frmSearchListing::tr("Search Results");
    // A narrow blank column in front, as on the office's other lists; the code first.
    l.columns = {{QStringLiteral(" "), QString()},
                 {QStringLiteral("EmployeeID"), QStringLiteral("EmployeeID")},
                 {QStringLiteral("Employee Name"), QStringLiteral("EmployeeName")}};
    l.twips = {300, 1500, 3600};
    // Searching as typed while keeping rows when nothing matches means a keystroke that matches
    // nothing leaves the last useful list on screen.
    l.searchAsTyped = true;
    l.keepRowsWhenNothingFound = true;
    l.countBox = true;
    return l;
}
} // namespace

frmEmployeeListing::frmEmployeeListing(db::ConnectionPtr conn, ui::Messages *messages, QWidget *parent)
    : frmSearchListing(
        std::move(conn), messages, employeeLayout(),
        [](const QString &text) { return db::Call(QStringLiteral("ZEB..sp_ZEB_GetEmployees")).arg(text).text(); }, parent)
{
    resize(480, 420);
    // The search text the employee search takes (its one parameter).
    findChild<QLineEdit *>(QStringLiteral("txtSearch"))->setMaxLength(100);
}

void frmEmployeeListing::showEvent(QShowEvent *event)
{
    frmSearchListing::showEvent(event);
    auto *box = findChild<QLineEdit *>(QStringLiteral("txtSearch"));
    box->clear();
    // The empty text lists every employee the procedure returns for it; it runs again on every
    // show, not only the first.
    guard([this] { search(QString()); });
    box->setFocus();
}

void frmEmployeeListing::done(int result)
{
    // pickedValue(0) reads column 0 of the recordset, not of the grid with its blank front column;
    // pickedRow is -1 after Close or Escape, so the code stays as it was.
    if (result == QDialog::Accepted && pickedRow() >= 0) m_workerCode = pickedValue(0).text().trimmed();
    frmSearchListing::done(result);
}

} // namespace services
