#pragma once
// Typed text fits its column: a box that feeds a column takes no more characters than the
// column holds, as the server's schema says (one place, not a number written per screen).
#include "db/Connection.h"

class QLineEdit;

namespace ui {

// Limits the box to the column's length ("ZEB..tbZEBAssessment", "ZEBNum"); a column whose
// length the server does not tell leaves the box as it is.
void fitToColumn(QLineEdit *box, db::Connection &conn, const QString &table, const QString &column);

} // namespace ui
