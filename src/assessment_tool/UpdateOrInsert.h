#pragma once
// The batch with which the assessment tool writes one column of an admission's row in its own
// tables (the adult notes, the elderly sections): an update when the row exists, else an insert.
#include <QString>

namespace assessment_tool {

// `table` is named as the office names it in the test and the update; `insertTable` as in the
// insert. The value is placed between quotes with its apostrophes doubled, so whatever it holds
// stays a value.
QString UpdateOrInsert(const QString &table, const QString &insertTable, const QString &hospNum, const QString &idNum, const QString &column,
                       const QString &value);

} // namespace assessment_tool
