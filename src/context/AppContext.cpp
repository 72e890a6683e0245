/*
 * Gives screens the session's open connection, throwing db::DbError when there is none, and reads
 * the server's clock into gServerDate.
 */
#include "context/AppContext.h"

namespace context {

db::Connection &Session::connection() const
{
    if (!gConnection || !gConnection->isOpen())
        throw db::DbError(db::err::ConnectionClosed, QStringLiteral("There is no connection to the hospital's database."));
    return *gConnection;
}

QDateTime Session::GetServerDate()
{
    gServerDate = connection().open(QStringLiteral("select GETDATE() AS Tdate")).field("tdate").toDateTime();
    return gServerDate;
}

} // namespace context
