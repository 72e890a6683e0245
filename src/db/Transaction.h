#pragma once
// A unit of work on one connection that is rolled back unless committed: a save that spans
// several commands opens one, sends its commands and commits; a failure or an early return
// leaves nothing half-written.
//
//     db::Transaction tx(conn);
//     conn.execute(...);
//     conn.execute(...);
//     tx.commit();
#include "db/Connection.h"

namespace db {

class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // Undoes the work now; the destructor then has nothing left to do.
    void rollback();
    bool isOpen() const { return m_open; }

private:
    Connection &m_connection;
    bool m_open = true;
};

} // namespace db
