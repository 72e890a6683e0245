/*
 * Forwards every call to the wrapped connection and logs each command text. Once armed by
 * failWhen, it throws a chosen error for one matching command before that command reaches the
 * server.
 */
#include "db/Connection.h"
#include <utility>

namespace db {

RecordingConnection::RecordingConnection(ConnectionPtr inner) : m_inner(std::move(inner)) {}

void RecordingConnection::failWhen(std::function<bool(const QString &)> matches, Error error, std::function<void()> thenOnRollback)
{
    m_failMatch = std::move(matches);
    m_failError = std::move(error);
    m_failThen = std::move(thenOnRollback);
}

void RecordingConnection::record(const QString &command)
{
    // Logged before the match check, so a command made to fail still appears in commands().
    m_commands.push_back(command);
    m_useInjected = false;
    if (m_failMatch && m_failMatch(command)) {
        // The trigger fires once. Its rollback action is moved to wait for the next rollbackTrans.
        m_failMatch = nullptr;
        m_onRollback = std::move(m_failThen);
        m_failThen = nullptr;
        m_injected = {m_failError};
        // errors() reports the injected error until the next command or transaction call clears
        // this flag.
        m_useInjected = true;
        throw DbError(m_injected);
    }
}

Recordset RecordingConnection::open(const QString &command)
{
    record(command);
    return m_inner->open(command);
}

long RecordingConnection::execute(const QString &command)
{
    record(command);
    return m_inner->execute(command);
}

void RecordingConnection::beginTrans()
{
    m_useInjected = false;
    m_inner->beginTrans();
}
void RecordingConnection::commitTrans()
{
    m_useInjected = false;
    m_inner->commitTrans();
}
void RecordingConnection::rollbackTrans()
{
    m_useInjected = false;
    m_inner->rollbackTrans();
    // exchange empties the slot before calling it, so the action runs only once.
    if (m_onRollback) std::exchange(m_onRollback, nullptr)();
}

const std::vector<Error> &RecordingConnection::errors() const
{
    return m_useInjected ? m_injected : m_inner->errors();
}

} // namespace db
