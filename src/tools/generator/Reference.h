#pragma once
// What every hospital made by zebonne-admin init starts with, before its patients: the demo's
// reference lists (server/demo/*.sql: the hospital's own row, rooms, revenue codes, the
// classification scheme, ...) and its log-on users (server/demo/users.tsv), so that the
// program opens on the store as it is.
#include "db/embedded/EmbeddedConnection.h"
#include <QStringList>

namespace generator {

// Runs the reference scripts and adds the users with their demo-only passwords, hashed.
// Returns each log-on as "CODE / password  (NAME[, rights R])" for the administrator to read.
QStringList addReference(db::embedded::EmbeddedConnection &conn, const QString &serverDir);

} // namespace generator
