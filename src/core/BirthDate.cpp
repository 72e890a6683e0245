/*
 * Checks typed month/day/year birth dates. IsDateText tests the shape and whether the day exists,
 * and IsValidBirthDate then reads the same parts into a QDate and bounds it between 1800 and
 * today.
 */
#include "core/BirthDate.h"
#include <QStringList>

namespace core {

bool IsDateText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3) return false;
    bool okMonth = false;
    bool okDay = false;
    bool okYear = false;
    const int month = parts[0].trimmed().toInt(&okMonth);
    const int day = parts[1].trimmed().toInt(&okDay);
    const int year = parts[2].trimmed().toInt(&okYear);
    // The year must be four characters after trimming, so "24" fails while "2024" passes. QDate
    // rejects days the calendar lacks, such as 02/30/2024.
    return okMonth && okDay && okYear && parts[2].trimmed().size() == 4 && QDate(year, month, day).isValid();
}

bool IsValidBirthDate(const QString &text, const QDate &today)
{
    if (!IsDateText(text)) return false;
    const QStringList parts = text.split(QLatin1Char('/'));
    const QDate d(parts[2].trimmed().toInt(), parts[0].trimmed().toInt(), parts[1].trimmed().toInt());
    const QString key = d.toString(QStringLiteral("yyyy/MM/dd"));
    // The yyyy/MM/dd keys order dates as text. The year test then also excludes every day of 1800,
    // so 01/02/1800 fails while 01/01/1801 passes.
    return key > QLatin1String("1800/01/01") && key <= today.toString(QStringLiteral("yyyy/MM/dd")) && d.year() > 1800;
}

} // namespace core
