#pragma once
#include <QString>
#include <stdexcept>
#include <vector>

namespace db {

// One entry of a connection's error list, as the hospital's server reports it.
struct Error {
    long number = 0;
    QString source;
    QString description;
};

// Thrown by a failing command; the same errors are also kept in Connection::errors().
class DbError : public std::runtime_error {
public:
    DbError(long number, const QString &description, const QString &source = QStringLiteral("Zebonne"));
    explicit DbError(std::vector<Error> errors);

    long number() const { return m_errors.front().number; }
    const QString &description() const { return m_errors.front().description; }
    const QString &source() const { return m_errors.front().source; }
    const std::vector<Error> &errors() const { return m_errors; }

private:
    std::vector<Error> m_errors;
};

// Error numbers used by the client side itself (the server's own numbers come with the server's errors).
namespace err {
constexpr long ItemNotFound = 3265;    // field name or ordinal not in the result
constexpr long NoCurrentRecord = 3021; // read at BOF or EOF
constexpr long ConnectionClosed = 3704;
constexpr long NotSupported = 3251;
constexpr long StillExecuting = 3711; // a command sent while another runs on the same connection
} // namespace err

} // namespace db
