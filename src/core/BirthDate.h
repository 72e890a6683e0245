#pragma once
// The family grids' birth-date rule, shared by the intake sheet and the assessment tool.
#include <QDate>
#include <QString>

namespace core {

// "mm/dd/yyyy" with a four-digit year, blanks around the parts allowed, and a day of the calendar.
bool IsDateText(const QString &text);
// A date text as above after 01/01/1800 and not after today.
bool IsValidBirthDate(const QString &text, const QDate &today);
// The empty birth-date mask, as a family cell keeps it.
inline QString emptyBirthDate()
{
    return QStringLiteral("  /  /    ");
}

} // namespace core
