/*
 * Turns dates, times and amounts into the office's text forms, and reads typed mm/dd/yyyy dates
 * back. The date helpers give empty text for invalid input, and the 12-hour forms share hour12 and
 * amPm. Double amounts go through decimalOf15 and fixedText, while Currency amounts use its own
 * toFixed and toPlainText, so both kinds round the same way.
 */
#include "core/Format.h"

#include "core/Numeric.h"

#include <QRegularExpression>
#include <cmath>

namespace core {

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Hour of the 12-hour clock and its AM/PM marker: 0 is 12 AM, 12 is 12 PM.
int hour12(const QTime &time)
{
    // Hour 0 gives 12, as in 12 AM, and hour 13 gives 1, as in 1 PM.
    const int h = time.hour() % 12;
    return h == 0 ? 12 : h;
}

QString amPm(const QTime &time)
{
    return time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}

// "h:mm:ss AM/PM", the long time of the general date form.
QString longTime(const QTime &time)
{
    // Unlike formatTime12, the hour is not padded here, so 13:05:09 gives "1:05:09 PM".
    return QStringLiteral("%1:%2:%3 %4").arg(hour12(time)).arg(twoDigits(time.minute()), twoDigits(time.second()), amPm(time));
}

QString fixedOrRaw(double value, int decimals, bool thousands)
{
    // NaN and the infinities have no decimal form, so they go out as QString::number writes them.
    if (!std::isfinite(value)) return QString::number(value);
    return fixedText(decimalOf15(value), decimals, thousands);
}

} // namespace

QString defaultShortDateFormat()
{
    return QStringLiteral("MM/dd/yyyy");
}

QDate legacyZeroDate()
{
    return QDate(1899, 12, 30);
}

QString WorkstationSettings::shortDate(const QDate &date) const
{
    return formatShortDate(date, shortDateFormat);
}

QString WorkstationSettings::generalDate(const QDateTime &value) const
{
    return formatGeneralDate(value, shortDateFormat);
}

QString formatDateMDY(const QDate &date)
{
    if (!date.isValid()) return QString();
    // The year is padded to four digits, so the year 800 shows as "0800".
    return QStringLiteral("%1/%2/%3").arg(twoDigits(date.month()), twoDigits(date.day())).arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString formatDateMDY(const QDateTime &value)
{
    return formatDateMDY(value.date());
}

QString formatTime12(const QTime &time)
{
    if (!time.isValid()) return QString();
    return QStringLiteral("%1:%2:%3 %4").arg(twoDigits(hour12(time)), twoDigits(time.minute()), twoDigits(time.second()), amPm(time));
}

QString formatTime24(const QTime &time)
{
    if (!time.isValid()) return QString();
    return QStringLiteral("%1:%2:%3").arg(twoDigits(time.hour()), twoDigits(time.minute()), twoDigits(time.second()));
}

QString formatShortDate(const QDate &date, const QString &shortDateFormat)
{
    if (!date.isValid()) return QString();
    return date.toString(shortDateFormat);
}

QString formatGeneralDate(const QDateTime &value, const QString &shortDateFormat)
{
    if (!value.isValid()) return QString();
    const QTime time = value.time();
    // A value on 12/30/1899 shows only its time. Even at midnight that gives "12:00:00 AM" rather
    // than empty text.
    if (value.date() == legacyZeroDate()) return longTime(time);
    const QString date = formatShortDate(value.date(), shortDateFormat);
    // Milliseconds are ignored, so 00:00:00.500 still counts as midnight and shows only the date.
    const bool midnight = time.hour() == 0 && time.minute() == 0 && time.second() == 0;
    return midnight ? date : date + u' ' + longTime(time);
}

QString formatGeneralDate(const QDate &date, const QString &shortDateFormat)
{
    // A bare date on the zero date reads as midnight: "12:00:00 AM".
    if (date == legacyZeroDate()) return longTime(QTime(0, 0));
    return formatShortDate(date, shortDateFormat);
}

QDate parseDateMDY(const QString &text)
{
    // The pattern is compiled on the first call and reused by every later call.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return QDate();
    // QDate refuses days that the calendar lacks, and the year 0.
    return QDate(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
}

QString formatMoney(double value)
{
    return fixedOrRaw(value, 2, true);
}

QString formatMoney(Currency value)
{
    return value.toFixed(2, true);
}

QString formatFixed2(double value)
{
    return fixedOrRaw(value, 2, false);
}

QString formatFixed2(Currency value)
{
    return value.toFixed(2, false);
}

QString formatSystemNumber(double value)
{
    return fixedOrRaw(value, 2, true);
}

QString formatSystemNumber(Currency value)
{
    return value.toFixed(2, true);
}

QString formatShortest(double value)
{
    if (!std::isfinite(value)) return QString::number(value);
    return plainText(decimalOf15(value));
}

QString formatShortest(Currency value)
{
    return value.toPlainText();
}

} // namespace core
