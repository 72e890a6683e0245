/*
 * Maps the Connection interface onto an Engine that works either on an embedded store file or on a
 * PostgreSQL session, chosen by the form of the path. Each command method runs through guarded. It
 * refuses a call made while another is running, clears the errors, then records those of a failed
 * call, and reports memory exhaustion as error 701. close drops the engine after rolling back any
 * open transaction. After that, engine() throws and the const queries answer 0 or an empty string.
 */
#include "db/embedded/EmbeddedConnection.h"
#include "db/embedded/Catalog.h"
#include "db/embedded/Engine.h"
#include "db/pg/PgSession.h"

namespace db::embedded {

namespace {
// The password goes only to the session; a file store is opened by path alone.
std::unique_ptr<Engine> openEngine(const QString &path, bool create, const QString &password)
{
    const Engine::Open mode = create ? Engine::Open::CreateIfMissing : Engine::Open::MustExist;
    if (pg::PgSession::isAddress(path)) return std::make_unique<Engine>(std::make_unique<pg::PgSession>(path, password), mode);
    return std::make_unique<Engine>(path, mode);
}
} // namespace

// A server's address is kept (and shown as the connection string) without any password that
// was written into it; the session reads that one from the address itself.
EmbeddedConnection::EmbeddedConnection(const QString &path, bool create, const QString &password)
    : m_path(pg::PgSession::isAddress(path) ? pg::PgSession::withoutPassword(path) : path), m_engine(openEngine(path, create, password))
{
}

// Private, so another() cannot use make_shared for it and builds it with new instead.
EmbeddedConnection::EmbeddedConnection(const QString &path, std::unique_ptr<Engine> engine) : m_path(path), m_engine(std::move(engine)) {}

EmbeddedConnection::~EmbeddedConnection() = default;

std::shared_ptr<EmbeddedConnection> EmbeddedConnection::another()
{
    // A PostgreSQL session makes its sibling with the log-on it holds. A file store is simply
    // opened again by path, and never created, since create defaults to false.
    if (pg::PgSession *pg = engine().postgres())
        return std::shared_ptr<EmbeddedConnection>(new EmbeddedConnection(m_path, std::make_unique<Engine>(pg->another(), Engine::Open::MustExist)));
    return std::make_shared<EmbeddedConnection>(m_path);
}

// The lambdas in guarded dereference m_engine directly, so this is their only check against a
// closed connection.
Engine &EmbeddedConnection::engine()
{
    if (!m_engine) throw DbError(err::ConnectionClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *m_engine;
}

template <typename F>
auto EmbeddedConnection::guarded(F &&f) -> decltype(f())
{
    // A command sent while another runs on this connection (from a timer, while the first
    // waits for the server) is refused: the first one's state is not to be disturbed.
    if (m_running)
        throw DbError(err::StillExecuting, QStringLiteral("Operation cannot be performed while another command is running on this connection."));
    // Cleared first, so errors() describes only the latest command.
    m_errors.clear();
    // The destructor clears the flag even when f throws; otherwise one failed command would make
    // every later one refused.
    struct Running {
        bool &flag;
        explicit Running(bool &f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_running);
    try {
        engine();
        return f();
    } catch (const DbError &e) {
        m_errors = e.errors();
        throw;
    } catch (const std::bad_alloc &) {
        // Raised as a DbError, so callers catch one kind of failure.
        m_errors = {Error{701, QStringLiteral("Zebonne"), QStringLiteral("There is insufficient memory to run this command.")}};
        throw DbError(m_errors);
    }
}

Recordset EmbeddedConnection::open(const QString &command)
{
    return guarded([&] {
        Engine::Outcome o = m_engine->run(command, true);
        // firstOnly is true, so later result sets are run but not kept. With no result set, an
        // empty Recordset is returned.
        return o.results.empty() ? Recordset() : std::move(o.results.front());
    });
}

std::vector<Recordset> EmbeddedConnection::openAll(const QString &command)
{
    // firstOnly is false: every result set of the batch comes back.
    return guarded([&] { return m_engine->run(command, false).results; });
}

long EmbeddedConnection::execute(const QString &command)
{
    return guarded([&] { return m_engine->run(command, true).rowsAffected; });
}

void EmbeddedConnection::beginTrans()
{
    guarded([&] { m_engine->beginTransaction(); });
}
void EmbeddedConnection::commitTrans()
{
    guarded([&] { m_engine->commitTransaction(); });
}
void EmbeddedConnection::rollbackTrans()
{
    guarded([&] { m_engine->rollbackTransaction(); });
}

int EmbeddedConnection::transactionDepth() const
{
    return m_engine ? m_engine->transactionDepth() : 0;
}

QString EmbeddedConnection::defaultDatabase() const
{
    return m_engine ? m_engine->defaultDatabase() : QString();
}

void EmbeddedConnection::setDefaultDatabase(const QString &database)
{
    guarded([&] { m_engine->setDefaultDatabase(database); });
}

QString EmbeddedConnection::connectionString() const
{
    return QStringLiteral("Provider=Embedded;Data Source=%1").arg(m_path);
}

void EmbeddedConnection::close()
{
    if (m_engine && m_engine->transactionDepth() > 0) {
        // Rollback failures are swallowed so the engine is always released.
        try {
            m_engine->rollbackTransaction();
        } catch (...) {
        }
    }
    m_engine.reset();
}

void EmbeddedConnection::setClock(std::function<QDateTime()> clock)
{
    engine().setClock(std::move(clock));
}

int EmbeddedConnection::textLength(const QString &table, const QString &column)
{
    // "DB..table", "DB.dbo.table" or a table of the default database.
    QString db = defaultDatabase();
    QString name = table;
    // The database is the text before the first dot and the table the text after the last. Both
    // "DB..tbX" and "DB.dbo.tbX" give DB and tbX.
    const int dots = int(table.indexOf(QLatin1Char('.')));
    if (dots >= 0) {
        db = table.left(dots);
        name = table.mid(table.lastIndexOf(QLatin1Char('.')) + 1);
    }
    const TableInfo *t = engine().catalog().table(db.toUpper(), name);
    // Unknown tables, unknown columns, non-text columns and lengths of zero or less all answer 0.
    if (!t) return 0;
    const int i = t->column(column);
    if (i < 0) return 0;
    const SqlType &type = t->columns[std::size_t(i)].type;
    return type.isText() && type.length > 0 ? type.length : 0;
}

void EmbeddedConnection::setBusyTimeout(int milliseconds)
{
    engine().setBusyTimeout(milliseconds);
}

} // namespace db::embedded
