/*
 * Runs the client's command texts on a server through the ODBC driver manager and turns the
 * replies into Recordsets of typed Values. The constructor connects at once, and each command
 * first calls ensureConnected, so a connection whose link was lost is rebuilt before the next
 * command. Every failure goes through fail, which gathers the driver's diagnostic records into
 * m_errors, sets m_lost when the link is gone, and throws. Transactions are kept as a depth count
 * over one autocommit switch: only the outermost begin and commit reach the server. The
 * environment handle lasts as long as the object, across reconnects.
 */
#include "db/odbc/OdbcConnection.h"
#include "core/Currency.h"
#include <QDateTime>
#include <QStringList>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace db::odbc {

namespace {

QString fromOdbc(const SQLCHAR *text, SQLLEN length)
{
    // The length is a byte count; each caller clamps it to its own buffer first, because a driver
    // reports the full length even when it truncated the text.
    return QString::fromUtf8(reinterpret_cast<const char *>(text), int(length));
}

// The server's link is gone: a communication link failure or a closed connection (class 08), or
// the server ended the session (57P01..57P03: shut down, terminated by an administrator).
bool isLinkLost(const std::vector<Error> &errors)
{
    // One record of the given classes is enough to treat the whole failure as a lost link.
    for (const Error &e : errors)
        if (e.source.startsWith(QLatin1String("08")) || e.source.startsWith(QLatin1String("57P0"))) return true;
    return false;
}

} // namespace

QString serverConnectionString(const QString &server, const QString &user, const QString &password)
{
    // A '}' in a value is doubled inside the braces: the password a}b becomes {a}}b}.
    auto braced = [](QString value) { return QLatin1Char('{') + value.replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}'); };
    QString target = server.trimmed();
    // A text with no '=' is taken as a data source name: "Office" with user sa and password p;w
    // gives "DSN=Office;UID={sa};PWD={p;w}". An empty user or password adds nothing.
    if (!target.contains(QLatin1Char('='))) target = QStringLiteral("DSN=") + target;
    if (!user.isEmpty()) target += QStringLiteral(";UID=") + braced(user);
    if (!password.isEmpty()) target += QStringLiteral(";PWD=") + braced(password);
    return target;
}

QString logOnFailureText(const QString &state, const QString &why)
{
    // Class 28 is an authorisation the server refused; 42000 at log-on is a database the log-in
    // has no right to open. Everything else is a server that did not answer.
    if (state.startsWith(QLatin1String("28")) || state.startsWith(QLatin1String("42")))
        return QStringLiteral("The hospital's server refused the log-in: %1").arg(why);
    return QStringLiteral("The hospital's server cannot be reached: %1").arg(why);
}

Type valueType(short sqlType, short scale)
{
    switch (sqlType) {
    case SQL_BIT: return Type::Bool;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: return Type::Integer;
    // Money and decimals are exact, in the client's four decimals; wider scales are doubles.
    case SQL_DECIMAL:
    // A money column, scale 4, gives Currency; a decimal of scale 6 gives Double. Character,
    // binary and any other unlisted types fall to Text.
    case SQL_NUMERIC: return scale <= 4 ? Type::Currency : Type::Double;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return Type::Double;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP: return Type::DateTime;
    default: return Type::Text;
    }
}

OdbcConnection::OdbcConnection(QString connectionString, int commandTimeoutSeconds)
    : m_connectionString(std::move(connectionString)), m_timeout(commandTimeoutSeconds)
{
    // A log-on failure throws DbError from here, so no object is made without a first connection.
    connect();
}

OdbcConnection::~OdbcConnection()
{
    // close rolls back an open transaction before the handle goes; the environment is freed after
    // it, since the connection handle was allocated from it.
    close();
    if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

std::vector<Error> OdbcConnection::diagnostics(short handleType, void *handle) const
{
    std::vector<Error> out;
    // Records are numbered from 1; the loop ends at the first number SQLGetDiagRec has no record
    // for.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRec(handleType, handle, i, state, &native, message, sizeof message, &length);
        if (!SQL_SUCCEEDED(rc)) break;
        // A message longer than the buffer is kept to its first 2047 bytes, leaving room for the
        // terminating NUL.
        QString text = fromOdbc(message, std::min<SQLLEN>(length, SQLLEN(sizeof message) - 1));
        // Drivers prefix their names in brackets: "[unixODBC][FreeTDS][SQL Server]Invalid object name".
        while (text.startsWith(QLatin1Char('['))) text = text.mid(text.indexOf(QLatin1Char(']')) + 1);
        // The five-character SQLSTATE goes in source, which isLinkLost and logOnFailureText test
        // by prefix.
        out.push_back(Error{long(native), fromOdbc(state, 5), text.trimmed()});
    }
    return out;
}

void OdbcConnection::fail(short handleType, void *handle, const QString &what)
{
    std::vector<Error> errors = handle ? diagnostics(handleType, handle) : std::vector<Error>{};
    // When the driver gave no record, the caller's text stands alone, with the general state
    // HY000.
    if (errors.empty()) errors.push_back(Error{50000, QStringLiteral("HY000"), what});
    SQLUINTEGER dead = SQL_CD_FALSE;
    // The driver's dead-connection attribute is also asked, for a link that fails without an 08 or
    // 57P0 state.
    if (m_dbc) SQLGetConnectAttr(m_dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    if (isLinkLost(errors) || dead == SQL_CD_TRUE) {
        // Reported once in words; the next command connects again.
        m_lost = true;
        // The lost-link record goes first and keeps the original state, so DbError's first error
        // is the one in words.
        errors.insert(errors.begin(), Error{10054, errors.front().source,
                                            QStringLiteral("The connection to the hospital's server was lost: %1").arg(errors.front().description)});
    }
    m_errors = errors;
    throw DbError(std::move(errors));
}

void OdbcConnection::connect()
{
    if (!m_env) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)))
            throw DbError(4060, QStringLiteral("The ODBC driver manager cannot be used."));
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc))) fail(SQL_HANDLE_ENV, m_env, QStringLiteral("No ODBC connection handle."));
    // A log-on waits 15 seconds at most, apart from the command timeout.
    SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLLEN(15)), 0);
    const QByteArray text = m_connectionString.toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())), SQLSMALLINT(text.size()),
                                          out, sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        std::vector<Error> errors = diagnostics(SQL_HANDLE_DBC, m_dbc);
        // The failed handle is freed and nulled, so isOpen is false and the next ensureConnected
        // connects from scratch.
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        m_dbc = nullptr;
        const QString why = errors.empty() ? QStringLiteral("no reason was given") : errors.front().description;
        // With no diagnostics, the state 08001 makes logOnFailureText report a server that cannot
        // be reached.
        const QString state = errors.empty() ? QStringLiteral("08001") : errors.front().source;
        errors.insert(errors.begin(), Error{4060, state, logOnFailureText(state, why)});
        m_errors = errors;
        throw DbError(std::move(errors));
    }
    m_lost = false;
    // A new connection starts in the log-in's default database, so a chosen one is set again.
    if (!m_database.isEmpty()) setDefaultDatabase(m_database);
}

void OdbcConnection::ensureConnected()
{
    if (m_dbc && !m_lost) return;
    // The stale handle is disconnected and freed before a new one is allocated.
    if (m_dbc) {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        m_dbc = nullptr;
    }
    // Also covers a connection closed by close, whose depth is already 0.
    m_depth = 0; // what was open went with the link
    connect();
}

void OdbcConnection::close()
{
    if (!m_dbc) return;
    if (m_depth > 0) SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    SQLDisconnect(m_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    m_dbc = nullptr;
    m_depth = 0;
}

// Frees the statement handle on every way out of run, including the throw in fail.
struct OdbcConnection::Statement {
    SQLHSTMT handle = nullptr;
    ~Statement()
    {
        if (handle) SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

Recordset OdbcConnection::run(const QString &command, long *rowCount)
{
    ensureConnected();
    m_errors.clear();
    Statement st;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st.handle))) fail(SQL_HANDLE_DBC, m_dbc, QStringLiteral("No statement handle."));
    // m_timeout seconds per command; 0 means no limit under ODBC.
    SQLSetStmtAttr(st.handle, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(m_timeout)), 0);
    const QByteArray text = command.toUtf8();
    SQLRETURN rc = SQLExecDirect(st.handle, reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.constData())), SQLINTEGER(text.size()));
    // SQL_NO_DATA here is a command that touched no rows, not a failure.
    if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc)) fail(SQL_HANDLE_STMT, st.handle, QStringLiteral("The command failed."));
    // A procedure's row counts come before its rows; they are skipped, as the office's client does.
    Recordset result;
    // Only the first result with columns is read; later result sets are passed over by
    // SQLMoreResults, their rows discarded.
    bool haveResult = false;
    while (true) {
        SQLSMALLINT columns = 0;
        if (rc != SQL_NO_DATA) SQLNumResultCols(st.handle, &columns);
        // Each result without columns overwrites the count, so the last count wins.
        if (rc != SQL_NO_DATA && columns == 0 && rowCount) {
            SQLLEN n = 0;
            if (SQL_SUCCEEDED(SQLRowCount(st.handle, &n)) && n >= 0) *rowCount = long(n);
        }
        if (columns > 0 && !haveResult) {
            std::vector<Column> cols;
            std::vector<SQLSMALLINT> sqlTypes;
            for (SQLSMALLINT c = 1; c <= columns; ++c) {
                SQLCHAR name[256] = {};
                SQLSMALLINT nameLength = 0, dataType = 0, scale = 0, nullable = 0;
                SQLULEN size = 0;
                SQLDescribeCol(st.handle, SQLUSMALLINT(c), name, sizeof name, &nameLength, &dataType, &size, &scale, &nullable);
                cols.push_back(Column{fromOdbc(name, std::min<SQLLEN>(nameLength, 255)), valueType(dataType, scale), QString()});
                sqlTypes.push_back(dataType);
            }
            std::vector<Value> cells;
            while (true) {
                rc = SQLFetch(st.handle);
                if (rc == SQL_NO_DATA) break;
                if (!SQL_SUCCEEDED(rc)) fail(SQL_HANDLE_STMT, st.handle, QStringLiteral("The rows cannot be read."));
                for (SQLSMALLINT c = 1; c <= columns; ++c) {
                    const Type type = cols[std::size_t(c - 1)].type;
                    SQLLEN indicator = 0;
                    if (type == Type::DateTime) {
                        SQL_TIMESTAMP_STRUCT ts{};
                        SQLGetData(st.handle, SQLUSMALLINT(c), SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator);
                        if (indicator == SQL_NULL_DATA) {
                            cells.push_back(Value());
                        } else {
                            // A time column's struct carries no date, so the fixed date 1899-12-30
                            // is given to it. The fraction is in nanoseconds: 123456789 becomes
                            // 123 ms.
                            const QDate d = sqlTypes[std::size_t(c - 1)] == SQL_TYPE_TIME ? QDate(1899, 12, 30) : QDate(ts.year, ts.month, ts.day);
                            cells.push_back(Value::fromDateTime(QDateTime(d, QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000)))));
                        }
                        continue;
                    }
                    // Everything else is read as text, in pieces when long, and typed after.
                    std::string data;
                    // SQLGetData ends each piece with a NUL, so a full buffer holds 4095 bytes of
                    // data. A 10000-byte value comes as 4095, 4095, then 1810; SQL_SUCCESS marks
                    // the last piece, SQL_SUCCESS_WITH_INFO says more remains.
                    char buffer[4096];
                    while (true) {
                        const SQLRETURN g = SQLGetData(st.handle, SQLUSMALLINT(c), SQL_C_CHAR, buffer, sizeof buffer, &indicator);
                        if (g == SQL_NO_DATA || indicator == SQL_NULL_DATA) break;
                        if (!SQL_SUCCEEDED(g)) fail(SQL_HANDLE_STMT, st.handle, QStringLiteral("A value cannot be read."));
                        const std::size_t got = (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof buffer)) ? sizeof buffer - 1 : std::size_t(indicator);
                        data.append(buffer, got);
                        if (g == SQL_SUCCESS) break;
                    }
                    // The indicator from the last call tells NULL apart from an empty text, which
                    // is a zero-length piece.
                    if (indicator == SQL_NULL_DATA) {
                        cells.push_back(Value());
                        continue;
                    }
                    const QString t = QString::fromStdString(data);
                    switch (type) {
                    // Only "1" is true. Text that does not parse gives 0, 0.0, or an empty
                    // Currency; it is not an error.
                    case Type::Bool: cells.push_back(Value::fromBool(t.trimmed() == QLatin1String("1"))); break;
                    case Type::Integer: cells.push_back(Value::fromInt(t.trimmed().toLongLong())); break;
                    case Type::Double: cells.push_back(Value::fromDouble(t.trimmed().toDouble())); break;
                    case Type::Currency: cells.push_back(Value::fromCurrency(core::Currency::parse(t.trimmed()).value_or(core::Currency()))); break;
                    // Text keeps its bytes untrimmed.
                    default: cells.push_back(Value::fromUtf8(std::move(data))); break;
                    }
                }
            }
            // Cells are row after row, one per column, against a shared column set.
            result = Recordset(std::make_shared<const ColumnSet>(std::move(cols)), std::move(cells));
            haveResult = true;
        }
        // Later results are read to the end as well: their errors belong to this command.
        rc = SQLMoreResults(st.handle);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) fail(SQL_HANDLE_STMT, st.handle, QStringLiteral("The command failed."));
    }
    return result;
}

Recordset OdbcConnection::open(const QString &command)
{
    // A null rowCount makes run skip SQLRowCount.
    return run(command, nullptr);
}

long OdbcConnection::execute(const QString &command)
{
    // Stays 0 when the command gave only result sets or touched nothing.
    long rows = 0;
    run(command, &rows);
    return rows;
}

void OdbcConnection::beginTrans()
{
    ensureConnected();
    // ODBC has one transaction per connection; nested begins only count.
    if (m_depth++ > 0) return;
    // Autocommit goes off only at the outermost begin; the depth is put back to 0 first if that
    // fails, so the count does not claim a transaction the server never started.
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
        m_depth = 0;
        fail(SQL_HANDLE_DBC, m_dbc, QStringLiteral("The transaction cannot start."));
    }
}

void OdbcConnection::commitTrans()
{
    if (m_depth == 0) throw DbError(3902, QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    // Inner commits only count down; the outermost one commits.
    if (--m_depth > 0) return;
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT);
    // Autocommit is turned back on even when the commit failed, before the failure is thrown.
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(rc)) fail(SQL_HANDLE_DBC, m_dbc, QStringLiteral("The transaction was not committed."));
}

void OdbcConnection::rollbackTrans()
{
    if (m_depth == 0) throw DbError(3903, QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    // Any level rolls back the whole transaction: after an inner rollback, the outer commitTrans
    // throws 3902.
    m_depth = 0;
    if (!m_dbc || m_lost) return; // the server undid it when the link went
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (!SQL_SUCCEEDED(rc)) fail(SQL_HANDLE_DBC, m_dbc, QStringLiteral("The transaction was not rolled back."));
}

void OdbcConnection::setDefaultDatabase(const QString &database)
{
    // Remembered without a connection, so connect applies it once one exists.
    m_database = database;
    if (!m_dbc) return;
    // A server that has no catalogs (a test driver) keeps its one database.
    const QByteArray name = database.toUtf8();
    // The attribute's result is not checked.
    SQLSetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, const_cast<char *>(name.constData()), SQLINTEGER(name.size()));
}

QStringList OdbcConnection::dataSources()
{
    QStringList out;
    SQLHENV env = nullptr;
    // Has its own environment, so it works with no connection; on failure the list is empty.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return out;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[256], description[512];
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    // The first call asks for the first source, every later one for the next, until the driver
    // manager has no more.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength, description, sizeof description, &descriptionLength))) {
        out << fromOdbc(name, std::min<SQLSMALLINT>(nameLength, 255));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return out;
}

} // namespace db::odbc
