#pragma once
// The address search: a dialog over the hospital's address table.
#include "db/Connection.h"
#include <QString>

namespace ui {
class ScreenHost;
class Messages;
}

namespace services {

struct AddressRecordInfo {
    QString ResultCode; // the zip code
    QString Town, Province, Barangay;
};

class CodeSearch {
public:
    CodeSearch(ui::ScreenHost *host, ui::Messages *messages) : m_host(host), m_messages(messages) {}
    // Set-up members the start-up fills.
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;
    QString SearchTitle;
    void Initialize_Classes() {}
    void setConnection(db::ConnectionPtr conn) { m_conn = std::move(conn); }
    db::ConnectionPtr Connection() const { return m_conn; }

    // Shows the address search started with the text; true when the user picked an address.
    bool SearchListing(const QString &text, int mode);
    AddressRecordInfo AddressRecord;

private:
    ui::ScreenHost *m_host;
    ui::Messages *m_messages;
    db::ConnectionPtr m_conn;
};

} // namespace services
