#pragma once
// The date, time and amount formats that the office's screens, reports and commands have always
// used. The workstation's short date format is passed in by the caller (it belongs to the
// context that modMain owns), never looked up here.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "core/Currency.h"

namespace core {

// ---- dates and times -------------------------------------------------------------------------

// The short date format of a workstation that no one has changed, in Qt's date format syntax.
QString defaultShortDateFormat();

// The date that the office's old programs hold before a real one is read: 12/30/1899. A value
// on that day is a bare time of day and shows as one.
QDate legacyZeroDate();

// How the workstation is set up to show dates.
struct WorkstationSettings {
    QString shortDateFormat = defaultShortDateFormat(); // Qt syntax: "MM/dd/yyyy", "dd-MM-yyyy"

    QString shortDate(const QDate &date) const;
    QString generalDate(const QDateTime &value) const;
};

// "mm/dd/yyyy" (also written "MM/DD/YYYY"): month/day/4-digit year with leading zeros,
// "03/07/2024". The form in which dates go to the server. Empty text for an invalid date.
QString formatDateMDY(const QDate &date);
QString formatDateMDY(const QDateTime &value);

// "hh:mm:ss AM/PM": 12-hour clock with leading zeros, "01:05:09 PM", "12:00:00 AM".
QString formatTime12(const QTime &time);
// "HH:mm:ss": 24-hour clock, "13:05:09".
QString formatTime24(const QTime &time);

// The date in the workstation's short date format; empty text for an invalid date.
QString formatShortDate(const QDate &date, const QString &shortDateFormat = defaultShortDateFormat());

// The "general date" form: the short date, then, when the time of day is not midnight, a blank
// and "h:mm:ss AM/PM" ("03/07/2024 1:05:09 PM"); a value on the zero date shows only its time.
// Fractions of a second are not shown and do not count. Empty text for an invalid value.
QString formatGeneralDate(const QDateTime &value, const QString &shortDateFormat = defaultShortDateFormat());
QString formatGeneralDate(const QDate &date, const QString &shortDateFormat = defaultShortDateFormat());

// A typed "mm/dd/yyyy" date, read strictly: one or two digits for month and day, four for the
// year, blanks around allowed, and it must be a day of the calendar ("02/30/2024" is not).
// Anything else, such as an unfilled "__/__/____" mask, gives an invalid QDate.
QDate parseDateMDY(const QString &text);

// ---- amounts ---------------------------------------------------------------------------------
// Every amount format rounds half away from zero and shows a leading minus for a negative
// amount, but no minus when the amount rounds to zero. Doubles are read to 15 significant digits
// first, so 2.675 shows as "2.68" although its binary value lies just below. A double that is
// not finite shows as Qt writes it ("nan", "inf").

// "##,###,###,##0.00": thousands separators, two decimals, "-1,234.50".
QString formatMoney(double value);
QString formatMoney(Currency value);

// "0.00": two decimals, no separators, "1234.50".
QString formatFixed2(double value);
QString formatFixed2(Currency value);

// The system's number format: two decimals with thousands separators, "1,234.50".
QString formatSystemNumber(double value);
QString formatSystemNumber(Currency value);

// The shortest form, as the number turns into text on its own: no trailing zeros, no separators
// and no exponent: 1500.5 -> "1500.5", 51 -> "51", 0.51 -> "0.51", 1e-7 -> "0.0000001".
QString formatShortest(double value);
QString formatShortest(Currency value);

} // namespace core
