#include "services/CodeSearch.h"
#include "services/frmSearchListing.h"
#include "ui/ScreenHost.h"

namespace services {

namespace {

// A zip code is typed from its start; a town or province may be typed from any part of it.
QString addressCommand(const QString &text)
{
    const QString t = likeEscaped(text);
    return QStringLiteral("SELECT ZipCode AS [Zip Code], Town, Province FROM BUILD_FILE..tbCoAddress "
                          "WHERE ZipCode LIKE '%1%' OR Town LIKE '%%1%' OR Province LIKE '%%1%' ORDER BY ZipCode")
        .arg(t);
}

} // namespace

bool CodeSearch::SearchListing(const QString &text, int mode)
{
    Q_UNUSED(mode); // the office only ever looks up addresses (mode 0)
    if (!m_conn || !m_conn->isOpen())
        throw db::DbError(db::err::ConnectionClosed, QStringLiteral("The code search component is not connected to the hospital's database."));
    frmSearchListing::Layout layout;
    layout.objectName = QStringLiteral("frmAddressSearch");
    layout.caption = SearchTitle.isEmpty() ? frmSearchListing::tr("Address Search") : SearchTitle;
    layout.heading = frmSearchListing::tr("Search Address (Zip Code, Town or Province)");
    frmSearchListing dialog(m_conn, m_messages, layout, addressCommand);
    dialog.search(text);
    const int rc = m_host ? m_host->showModal(dialog) : dialog.exec();
    if (rc != QDialog::Accepted || dialog.pickedRow() < 0) return false;

    AddressRecord = AddressRecordInfo();
    AddressRecord.ResultCode = dialog.pickedValue(0).text().trimmed();
    AddressRecord.Town = dialog.pickedValue(1).text().trimmed();
    AddressRecord.Province = dialog.pickedValue(2).text().trimmed();
    return true;
}

} // namespace services
