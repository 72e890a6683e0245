/*
 * Wraps one libpq connection: connecting and reconnecting with the same settings, parsing and
 * building connection addresses, running statements in several modes, and mapping server errors to
 * DbErrors with the numbers and messages the rest of the program expects. Every command clears
 * m_notices and counts a round trip, sends asynchronously, and collects answers through
 * nextResult. While the server is busy, nextResult polls the socket and calls m_idle every 20 ms.
 * lastResult reduces several results to one, as PQexec would. Failures go through fail, which
 * frees the result and throws. PgRows owns a PGresult until destroyed or overwritten. A COPY must
 * run copyBegin, then any number of copyPut calls, then copyEnd.
 */
#include "db/pg/PgSession.h"
#include "db/embedded/Functions.h"
#include <QRegularExpression>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>

namespace db::pg {

namespace {

// A field the server did not send comes back as an empty QString, so errorFromState gets "" rather
// than a null pointer.
QString field(const PGresult *r, int code)
{
    const char *v = PQresultErrorField(r, code);
    return v ? QString::fromUtf8(v) : QString();
}

// "Key (HospNum)=(0001) already exists." -> "HospNum"
QString keyColumns(const QString &detail)
{
    // The pattern is compiled once and captures what lies in the first parentheses, so "Key (a,
    // b)=(1, 2) already exists." gives "a, b". A detail that does not start with "Key (" gives "".
    static const QRegularExpression key(QStringLiteral("^Key \\(([^)]*)\\)"));
    const auto m = key.match(detail);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// Each DbError keeps the original SQLSTATE, and the checks run in order. An error raised by the
// runtime's functions is decoded first, whatever its state. An unmapped state keeps the server's
// message with number 50000.
DbError errorFromState(const QString &state, const QString &message, const QString &detail, const QString &table, const QString &column,
                       const QString &constraint)
{
    auto make = [&](long number, const QString &text) { return DbError(number, text, state); };
    // A function of the server's raises its error as "ZEB:<number>:<text>", as in the embedded store.
    long number = 0;
    QString text;
    if (db::embedded::decodeFunctionError(message.toUtf8().constData(), number, text)) return make(number, text);
    if (state == QLatin1String("23505")) {
        // Any unique violation whose constraint ends in _pkey, including the case-folding
        // <table>_ci_pkey index, is reported as a primary key violation. Other unique indexes
        // report the columns taken from the detail text.
        if (constraint.endsWith(QLatin1String("_pkey")))
            return make(2627, QStringLiteral("Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in object 'dbo.%1'.").arg(table));
        return make(2601, QStringLiteral("Cannot insert duplicate key row in object 'dbo.%1' with unique key on '%2'.").arg(table, keyColumns(detail)));
    }
    if (state == QLatin1String("23502"))
        return make(515, QStringLiteral("Cannot insert the value NULL into column '%1', table '%2'; column does not allow nulls.").arg(column, table));
    if (state == QLatin1String("23503"))
        return make(547, QStringLiteral("The statement conflicted with the FOREIGN KEY constraint \"%1\". The conflict occurred in table \"dbo.%2\".")
                             .arg(constraint, table));
    if (state == QLatin1String("23514"))
        return make(547, QStringLiteral("The statement conflicted with the CHECK constraint \"%1\". The conflict occurred in table \"dbo.%2\".")
                             .arg(constraint, table));
    if (state == QLatin1String("22012")) return make(8134, QStringLiteral("Divide by zero error encountered."));
    if (state == QLatin1String("22001")) return make(8152, QStringLiteral("String or binary data would be truncated."));
    // Here and below, the server's own message is appended where the mapped text alone would lose
    // it.
    if (state == QLatin1String("22003")) return make(8115, QStringLiteral("Arithmetic overflow error: %1").arg(message));
    if (state == QLatin1String("22P02")) return make(245, QStringLiteral("Conversion failed: %1").arg(message));
    if (state == QLatin1String("22007") || state == QLatin1String("22008"))
        return make(241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    if (state == QLatin1String("40001") || state == QLatin1String("40P01"))
        return make(1205, QStringLiteral("The save met another workstation's at the same moment and was chosen to give way. Try again."));
    if (state == QLatin1String("55P03")) return make(1222, QStringLiteral("Lock request time out period exceeded: another workstation is saving. Try again."));
    if (state == QLatin1String("57014")) return make(3617, QStringLiteral("The command was cancelled."));
    if (state == QLatin1String("25006")) return make(3906, QStringLiteral("Failed to update database because the database is read-only."));
    if (state == QLatin1String("53100")) return make(1105, QStringLiteral("Could not allocate space: the server's disk is full."));
    if (state == QLatin1String("42P01")) return make(208, QStringLiteral("Invalid object name: %1").arg(message));
    if (state == QLatin1String("42703")) return make(207, QStringLiteral("Invalid column name: %1").arg(message));
    if (state == QLatin1String("28P01") || state == QLatin1String("28000")) return make(18456, QStringLiteral("Login failed: %1").arg(message));
    if (state == QLatin1String("3D000")) return make(4060, QStringLiteral("Cannot open database: %1").arg(message));
    // Every state of class 08, and 57P01 to 57P03, counts as a lost connection.
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return make(10054, QStringLiteral("The connection to the server was lost; what was being saved was not saved. %1").arg(message));
    return make(50000, message);
}

// The password is sent only when it is non-empty. Otherwise libpq is left to find one by its usual
// means.
PgSession::PgSession(const QString &address, const QString &password)
{
    const QByteArray a = address.toUtf8(), p = password.toUtf8();
    // The address is one argument of its own (expanded by libpq), the password another: a
    // password never becomes part of a text that could be logged.
    // A server that does not answer is given up soon enough that no window waits long for it;
    // the address (after it in the list) or PGCONNECT_TIMEOUT may say otherwise.
    const char *timeout = qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT") ? "10" : nullptr;
    // The keys and values are parallel arrays ending in nullptr. A null value, such as the timeout
    // when PGCONNECT_TIMEOUT is set, makes libpq skip that key.
    const char *keys[] = {"connect_timeout", "dbname", "password", "client_encoding", "application_name", nullptr};
    const char *values[] = {timeout, a.constData(), password.isEmpty() ? nullptr : p.constData(), "UTF8", "zebonne", nullptr};
    connect(keys, values, true, !password.isEmpty());
}

void PgSession::connect(const char *const *keys, const char *const *values, bool expand, bool passwordGiven)
{
    // expand lets the dbname value be a full connection string or URI, whose settings libpq
    // spreads out.
    m_conn = PQconnectdbParams(keys, values, expand ? 1 : 0);
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK) {
        // Notices are kept for the caller, never written to the terminal.
        PQsetNoticeProcessor(
            m_conn, [](void *self, const char *message) { static_cast<PgSession *>(self)->m_notices << QString::fromUtf8(message).trimmed(); }, this);
        return;
    }
    const QString msg = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn)).trimmed() : QStringLiteral("out of memory");
    // A missing password is checked before refused, so a server that asks for one when none was
    // given gets the message wantsPassword looks for.
    const bool wanted = m_conn && PQconnectionNeedsPassword(m_conn) && !passwordGiven;
    const bool refused = m_conn && (PQconnectionUsedPassword(m_conn) || msg.contains(QLatin1String("authentication failed")));
    // Recognised only by the words in libpq's message, since a failed connection returns no
    // SQLSTATE.
    const bool noDatabase = msg.contains(QLatin1String("does not exist")) && msg.contains(QLatin1String("database"));
    // The failed handle is freed and m_conn is set to null before throwing, so the destructor will
    // not free it a second time.
    PQfinish(m_conn);
    m_conn = nullptr;
    if (wanted) throw DbError(18456, QStringLiteral("Login failed: the server asks for a password."));
    if (refused) throw DbError(18456, QStringLiteral("Login failed: %1").arg(msg));
    if (noDatabase) throw DbError(4060, QStringLiteral("Cannot open database: %1").arg(msg));
    throw DbError(10061, QStringLiteral("The PostgreSQL server cannot be reached: %1").arg(msg));
}

PgSession::~PgSession()
{
    if (m_conn) PQfinish(m_conn);
}

// Opens a second connection with every non-empty setting this one resolved, including the password
// when one was used.
std::unique_ptr<PgSession> PgSession::another() const
{
    // What this session connected with, as libpq keeps it (the password among it, when one was
    // used): handed on as it is, never written out as an address.
    PQconninfoOption *options = PQconninfo(m_conn);
    if (!options) throw DbError(701, QStringLiteral("There is insufficient memory to open another connection."));
    std::vector<const char *> keys, values;
    bool password = false;
    for (const PQconninfoOption *o = options; o->keyword; ++o) {
        // Empty or unset options are left out, so libpq applies its defaults for them as it did
        // the first time.
        if (!o->val || !*o->val) continue;
        keys.push_back(o->keyword);
        values.push_back(o->val);
        password = password || qstrcmp(o->keyword, "password") == 0;
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    std::unique_ptr<PgSession> s(new PgSession);
    try {
        // expand is false because each value is already a single setting. The keys and values
        // point into options, which is why it is freed only after connect returns or throws.
        s->connect(keys.data(), values.data(), false, password);
    } catch (...) {
        PQconninfoFree(options);
        throw;
    }
    PQconninfoFree(options);
    return s;
}

bool PgSession::isAddress(const QString &address)
{
    // A key=value form is accepted only when it begins with one of these six keywords. "host=srv
    // port=5432" passes, but a plain word such as "main" does not.
    static const QRegularExpression keyValue(QStringLiteral("^\\s*(host|hostaddr|dbname|service|port|user)\\s*="));
    return address.startsWith(QLatin1String("postgresql://")) || address.startsWith(QLatin1String("postgres://"))
           || keyValue.match(address).hasMatch();
}

bool PgSession::wantsPassword(const QString &address)
{
    // A trial connection is made without a password. Success, or any failure other than the server
    // asking for one, gives false. The connection is closed when probe leaves scope.
    try {
        PgSession probe(address);
        return false;
    } catch (const DbError &e) {
        return e.number() == 18456 && e.description().contains(QLatin1String("asks for a password"));
    }
}

QMap<QString, QString> PgSession::addressParts(const QString &address)
{
    QMap<QString, QString> parts;
    char *error = nullptr;
    // PQconninfoParse returns every keyword it knows, and unset ones have a null val, so only the
    // ones set end up in the map. An address that cannot be parsed gives an empty map.
    PQconninfoOption *options = PQconninfoParse(address.toUtf8().constData(), &error);
    if (error) PQfreemem(error);
    if (!options) return parts;
    for (const PQconninfoOption *o = options; o->keyword; ++o)
        if (o->val) parts.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    PQconninfoFree(options);
    return parts;
}

namespace {
// A value as libpq's "key=value" form reads it: quoted when it is empty or holds a blank, a
// quote or a backslash.
QString addressValue(const QString &v)
{
    // The value passes unchanged only if it is non-empty and has no whitespace, quote or
    // backslash. "my db" becomes 'my db', a'b becomes 'a\'b', and an empty value becomes ''.
    static const QRegularExpression plain(QStringLiteral("^[^\\s'\\\\]+$"));
    if (plain.match(v).hasMatch()) return v;
    QString q = v;
    q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}
} // namespace

// Each part is trimmed and dropped when empty. Host srv, an empty port and database "main db" give
// host=srv dbname='main db'.
QString PgSession::makeAddress(const QString &host, const QString &port, const QString &database, const QString &user)
{
    QStringList parts;
    const std::pair<const char *, QString> given[] = {
        {"host", host.trimmed()}, {"port", port.trimmed()}, {"dbname", database.trimmed()}, {"user", user.trimmed()}};
    for (const auto &[key, value] : given)
        if (!value.isEmpty()) parts << QString::fromLatin1(key) + QLatin1Char('=') + addressValue(value);
    return parts.join(QLatin1Char(' '));
}

// *password is cleared first, so the caller sees it empty when the address holds none.
QString PgSession::withoutPassword(const QString &address, QString *password)
{
    if (password) password->clear();
    char *error = nullptr;
    PQconninfoOption *options = PQconninfoParse(address.toUtf8().constData(), &error);
    if (error) PQfreemem(error);
    if (!options) return address;
    bool had = false;
    QStringList parts;
    for (const PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val) continue;
        if (qstrcmp(o->keyword, "password") == 0) {
            had = true;
            if (password) *password = QString::fromUtf8(o->val);
            continue;
        }
        parts << QString::fromUtf8(o->keyword) + QLatin1Char('=') + addressValue(QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    // When a password was found, the address is rebuilt as key=value pairs, even if it came as a
    // URI. "host=a password=x" returns "host=a" and sets *password to "x". Otherwise the text
    // comes back exactly as given.
    return had ? parts.join(QLatin1Char(' ')) : address;
}

// Never returns normally, and frees r itself. Without a result, the connection's state decides
// between a lost connection and libpq's plain message.
void PgSession::fail(pg_result *r)
{
    if (!r) {
        const QString msg = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        if (PQstatus(m_conn) != CONNECTION_OK) {
            throw DbError(10054, QStringLiteral("The connection to the server was lost; what was being saved was not saved. %1").arg(msg),
                          QStringLiteral("08006"));
        }
        throw DbError(50000, msg);
    }
    // The fields point into r, so they are copied into the DbError before PQclear.
    DbError e = errorFromState(field(r, PG_DIAG_SQLSTATE), field(r, PG_DIAG_MESSAGE_PRIMARY), field(r, PG_DIAG_MESSAGE_DETAIL),
                               field(r, PG_DIAG_TABLE_NAME), field(r, PG_DIAG_COLUMN_NAME), field(r, PG_DIAG_CONSTRAINT_NAME));
    PQclear(r);
    // A lost server leaves no state in the result; libpq's own message says so.
    if (PQstatus(m_conn) != CONNECTION_OK && e.number() == 50000) {
        throw DbError(10054, QStringLiteral("The connection to the server was lost; what was being saved was not saved. %1").arg(e.description()),
                      QStringLiteral("08006"));
    }
    throw e;
}

// Parameters travel as text, with types left for the server to infer. A null PgText is sent as SQL
// NULL.
PgResult PgSession::exec(const QString &sql, const std::vector<PgText> &params)
{
    m_notices.clear();
    ++m_roundTrips;
    const QByteArray text = sql.toUtf8();
    std::vector<QByteArray> values;
    // The reserve keeps values from reallocating while pointers into its elements are being taken.
    values.reserve(params.size());
    std::vector<const char *> pointers;
    for (const PgText &p : params) {
        // The NUL check runs before anything is sent, so a refused text leaves the session
        // untouched.
        if (p && p->contains(QChar(0))) throw nulRefused();
        values.push_back(p ? p->toUtf8() : QByteArray());
        pointers.push_back(p ? values.back().constData() : nullptr);
    }
    // If sending fails, r stays null, and fail reports from the connection's own error message.
    PGresult *r =
        PQsendQueryParams(m_conn, text.constData(), int(params.size()), nullptr, pointers.data(), nullptr, nullptr, 0) ? lastResult() : nullptr;
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) fail(r);
    PgResult out;
    // r is non-null here, because every other case has already thrown in fail.
    const int cols = PQnfields(r), rows = PQntuples(r);
    for (int c = 0; c < cols; ++c) {
        out.columns.push_back(QString::fromUtf8(PQfname(r, c)));
        out.types.push_back(PQftype(r, c));
    }
    out.rows.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) {
        std::vector<PgText> row;
        row.reserve(std::size_t(cols));
        for (int c = 0; c < cols; ++c)
            row.push_back(PQgetisnull(r, i, c) ? PgText() : PgText(QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c))));
        out.rows.push_back(std::move(row));
    }
    const char *n = PQcmdTuples(r);
    // A command without a row count leaves PQcmdTuples empty, which gives 0. "UPDATE 3" gives 3.
    out.affected = n && *n ? std::atol(n) : 0;
    PQclear(r);
    return out;
}

PgRows::~PgRows()
{
    if (m_r) PQclear(m_r);
}

// Clears the result it holds before taking the other's, and leaves the moved-from object empty so
// its destructor does nothing.
PgRows &PgRows::operator=(PgRows &&o) noexcept
{
    if (this != &o) {
        if (m_r) PQclear(m_r);
        m_r = o.m_r;
        o.m_r = nullptr;
    }
    return *this;
}

int PgRows::rows() const
{
    return m_r ? PQntuples(m_r) : 0;
}

int PgRows::columns() const
{
    return m_r ? PQnfields(m_r) : 0;
}

unsigned PgRows::type(int c) const
{
    return PQftype(m_r, c);
}

bool PgRows::isNull(int row, int c) const
{
    return PQgetisnull(m_r, row, c) != 0;
}

const char *PgRows::value(int row, int c) const
{
    // The pointer points into the owned result and stays valid only while this PgRows holds it.
    return PQgetvalue(m_r, row, c);
}

int PgRows::length(int row, int c) const
{
    return PQgetlength(m_r, row, c);
}

long PgRows::affected() const
{
    const char *n = m_r ? PQcmdTuples(m_r) : nullptr;
    return n && *n ? std::atol(n) : 0;
}

// Oid is unsigned int in libpq, so the vector's storage is passed as the parameter types directly.
void PgSession::prepare(const std::string &name, const std::string &sql, const std::vector<unsigned> &types)
{
    m_notices.clear();
    ++m_roundTrips;
    PGresult *r =
        PQsendPrepare(m_conn, name.c_str(), sql.c_str(), int(types.size()), reinterpret_cast<const Oid *>(types.data())) ? lastResult() : nullptr;
    if (!r || PQresultStatus(r) != PGRES_COMMAND_OK) fail(r);
    PQclear(r);
}

PgRows PgSession::execPrepared(const std::string &name, const std::vector<const char *> &values, const std::vector<int> &lengths)
{
    m_notices.clear();
    ++m_roundTrips;
    // No formats are given, so every value is text. A null pointer sends NULL.
    PGresult *r = PQsendQueryPrepared(m_conn, name.c_str(), int(values.size()), values.data(), lengths.data(), nullptr, 0) ? lastResult() : nullptr;
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) fail(r);
    // The result is handed over without copying, and PgRows frees it.
    return PgRows(r);
}

// Sends before, the prepared statement and after in one pipeline with a single sync, so all three
// take one round trip. Only the statement's rows are returned.
PgRows PgSession::execPreparedBetween(const char *before, const std::string &name, const std::vector<const char *> &values,
                                      const std::vector<int> &lengths, const char *after)
{
    m_notices.clear();
    ++m_roundTrips;
    // Pipeline mode cannot start while another command is still in progress on the connection.
    if (!PQenterPipelineMode(m_conn)) fail(nullptr);
    const bool sent = (!before || PQsendQueryParams(m_conn, before, 0, nullptr, nullptr, nullptr, nullptr, 0))
                      && PQsendQueryPrepared(m_conn, name.c_str(), int(values.size()), values.data(), lengths.data(), nullptr, 0)
                      && (!after || PQsendQueryParams(m_conn, after, 0, nullptr, nullptr, nullptr, nullptr, 0)) && PQpipelineSync(m_conn);
    // Each answer (the first result of each is kept), then the pipeline's end.
    PGresult *answers[3] = {nullptr, nullptr, nullptr};
    // Slot 0 holds before, slot 1 the statement, and slot 2 after. first and last skip the slots
    // that were not sent.
    const int first = before ? 0 : 1, last = after ? 2 : 1;
    bool lost = !sent;
    for (int i = first; i <= last && !lost; ++i) {
        PGresult *&answer = answers[i];
        // In a pipeline, each query's results end with a null from PQgetResult. The loop keeps the
        // first result and frees the rest.
        for (;;) {
            PGresult *r = nextResult();
            if (!r) break;
            if (answer) PQclear(r);
            else answer = r;
        }
        // A query that gives no result at all means the connection is gone, and reading stops.
        lost = !answer;
    }
    if (!lost) {
        // The sync's own result marks the end of the pipeline and must be consumed before leaving
        // pipeline mode.
        while (PGresult *r = nextResult()) {
            const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (end) break;
        }
    }
    PQexitPipelineMode(m_conn);
    // The first that failed says why: what comes before, the statement, or what ends it (a
    // later one is only "aborted" because of it).
    PGresult *failed = nullptr;
    for (int i = first; i <= last; ++i) {
        PGresult *&answer = answers[i];
        const ExecStatusType st = answer ? PQresultStatus(answer) : PGRES_FATAL_ERROR;
        if (!failed && (!answer || (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK))) {
            failed = answer;
            answer = nullptr;
        }
    }
    // The statement's result is taken out before the others are freed. It is returned only if
    // nothing failed.
    PGresult *rows = answers[1];
    answers[1] = nullptr;
    for (PGresult *answer : answers)
        if (answer) PQclear(answer);
    if (failed || lost) {
        if (rows) PQclear(rows);
        // When the connection was lost without a failed result, failed is null, and fail reads the
        // connection's state.
        fail(failed);
    }
    return PgRows(rows);
}

// Without m_idle, this goes straight to PQgetResult, which blocks until an answer arrives.
PGresult *PgSession::nextResult()
{
    // While the server works (a writer waiting for its turn, a long report), the caller's
    // window goes on painting: `idle` runs every 20 ms until the answer is in.
    if (m_idle) {
        const int socket = PQsocket(m_conn);
        while (socket >= 0 && PQisBusy(m_conn)) {
            pollfd p{socket, POLLIN, 0};
            // poll waits up to 20 ms. A timeout runs m_idle, readable data is consumed, and EINTR
            // simply retries. Any other poll error or failed read leaves the loop, and PQgetResult
            // then waits as it would have.
            const int rc = ::poll(&p, 1, 20);
            if (rc < 0 && errno != EINTR) break;
            if (rc == 0) m_idle();
            else if (rc > 0 && !PQconsumeInput(m_conn)) break;
        }
    }
    return PQgetResult(m_conn);
}

// For "SELECT 1; SELECT 2" the second result is kept. If the first fails, every later result is
// freed and the error is returned.
PGresult *PgSession::lastResult()
{
    // As PQexec answers: the last result, or the first error when a statement failed.
    auto failed = [](PGresult *r) { return r && (PQresultStatus(r) == PGRES_FATAL_ERROR || PQresultStatus(r) == PGRES_BAD_RESPONSE); };
    PGresult *kept = nullptr;
    while (PGresult *r = nextResult()) {
        if (failed(kept)) {
            PQclear(r);
            continue;
        }
        if (kept) PQclear(kept);
        kept = r;
        // A COPY waits for its data: nothing more comes until it is given.
        if (PQresultStatus(r) == PGRES_COPY_IN || PQresultStatus(r) == PGRES_COPY_OUT) break;
    }
    return kept;
}

DbError PgSession::nulRefused()
{
    // The server's texts cannot hold the character 0; libpq would end the text there, and
    // what was stored would not be what was given.
    return DbError(8152, QStringLiteral("A text holding the character NUL (code 0) cannot be stored on the PostgreSQL server; it was not saved."));
}

// Uses the simple query protocol, so sql may hold several statements separated by semicolons, as
// the runtime script does. It takes no parameters.
void PgSession::run(const QString &sql)
{
    m_notices.clear();
    ++m_roundTrips;
    const QByteArray text = sql.toUtf8();
    PGresult *r = PQsendQuery(m_conn, text.constData()) ? lastResult() : nullptr;
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) fail(r);
    PQclear(r);
}

void PgSession::copyBegin(const QString &sql)
{
    m_notices.clear();
    ++m_roundTrips;
    const QByteArray text = sql.toUtf8();
    // PQexec blocks without calling m_idle. Anything other than COPY_IN, including a finished COPY
    // OUT, fails.
    PGresult *r = PQexec(m_conn, text.constData());
    if (!r || PQresultStatus(r) != PGRES_COPY_IN) fail(r);
    PQclear(r);
}

void PgSession::copyPut(const QByteArray &data)
{
    // Anything other than 1, the return for data queued, counts as failure and is reported from
    // the connection.
    if (PQputCopyData(m_conn, data.constData(), int(data.size())) != 1) fail(nullptr);
}

void PgSession::copyEnd()
{
    // A null error message ends the COPY normally. The server checks the data and returns one
    // result for the whole COPY.
    if (PQputCopyEnd(m_conn, nullptr) != 1) fail(nullptr);
    PGresult *r = PQgetResult(m_conn);
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK) {
        // Read the rest, so that the session is ready for the next command.
        for (PGresult *more = PQgetResult(m_conn); more; more = PQgetResult(m_conn)) PQclear(more);
        fail(r);
    }
    PQclear(r);
    while (PGresult *more = PQgetResult(m_conn)) PQclear(more);
}

bool PgSession::inTransaction() const
{
    const PGTransactionStatusType t = PQtransactionStatus(m_conn);
    // A command in progress and a failed transaction both count, since either must still end with
    // COMMIT or ROLLBACK.
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
}

QString PgSession::user() const
{
    return QString::fromUtf8(PQuser(m_conn));
}

QString PgSession::database() const
{
    return QString::fromUtf8(PQdb(m_conn));
}

} // namespace db::pg
