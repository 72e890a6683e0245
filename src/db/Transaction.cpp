#include "db/Transaction.h"
#include <QtDebug>

namespace db {

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    m_connection.beginTrans();
}

Transaction::~Transaction()
{
    if (!m_open) return;
    // Unwinding from a failure: the rollback's own failure must not replace the first one.
    try {
        m_connection.rollbackTrans();
    } catch (const DbError &e) {
        qWarning().noquote() << "rollback failed:" << e.description();
    }
}

void Transaction::commit()
{
    m_open = false; // a failed commit leaves nothing for the destructor to undo
    m_connection.commitTrans();
}

void Transaction::rollback()
{
    m_open = false;
    m_connection.rollbackTrans();
}

} // namespace db
