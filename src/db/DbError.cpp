#include "db/DbError.h"

namespace db {

static std::string firstText(const std::vector<Error> &e)
{
    return e.empty() ? std::string("database error") : e.front().description.toStdString();
}

// The arguments are reordered to follow Error's field order: number, source, description.
DbError::DbError(long number, const QString &description, const QString &source) : DbError(std::vector<Error>{Error{number, source, description}}) {}

DbError::DbError(std::vector<Error> errors) : std::runtime_error(firstText(errors)), m_errors(std::move(errors))
{
    // An empty list gets one placeholder entry, so number(), description() and source() always
    // have a front element.
    if (m_errors.empty()) m_errors.push_back(Error{0, QStringLiteral("Zebonne"), QStringLiteral("database error")});
}

} // namespace db
