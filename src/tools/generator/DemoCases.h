#pragma once
// The office's work on the demo hospital, done through the same stored procedures the screens
// call: classified patients (some of them expired), sponsors, special arrangements, Medicare
// shares and discharge notices, cleared and waiting.
#include "db/embedded/EmbeddedConnection.h"
#include <QDate>

namespace generator {

struct DemoCounts {
    int classified = 0, expired = 0, discounted = 0, notices = 0, cleared = 0, medicare = 0, special = 0, sponsored = 0, allocated = 0;
};

DemoCounts addDemoCases(db::Connection &conn, const QDate &today);

} // namespace generator
