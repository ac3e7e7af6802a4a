/*
 * Builds the spoken names of calendar days and absence-overview cells by joining weekday, day
 * number, month name and year, then the booking and holiday texts. A day that does not exist, such
 * as 29 February of a common year, is named from its raw numbers instead.
 */
#include "planner/DayNames.h"

#include "planner/AbsenceMonth.h"
#include "planner/DayTable.h"

namespace solvanta {
namespace {

// An empty holiday gives an empty string, so both callers can append the result unconditionally.
QString holidayPart(const QString& holiday)
{
    return holiday.isEmpty() ? QString() : QStringLiteral(", festivo: ") + holiday;
}

} // namespace

QString dateInWords(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Joined, not formatted: a calendar names its 366 days each time it shows a year.
    return weekdayName(date) + u' ' + QString::number(date.day()) + u' ' + monthName(date.month()) + u' '
         + QString::number(date.year());
}

QString calendarDayName(int year, int month, int day, const QString& booking, const QString& holiday)
{
    const QDate date(year, month, day);
    // QDate is invalid for numbers like 31 April, so those are spoken as given with the note that
    // the day does not exist.
    QString name = date.isValid()
                       ? dateInWords(date)
                       : QStringLiteral("%1 %2 %3, giorno che non esiste in questo anno").arg(day).arg(monthName(month)).arg(year);
    if (!booking.isEmpty())
        name += QStringLiteral(", ") + booking;
    return name + holidayPart(holiday);
}

QString overviewCellName(const QString& employee, const QDate& date, const QString& booking, const QString& holiday)
{
    QString name = employee + QStringLiteral(", ") + dateInWords(date);
    if (!booking.isEmpty())
        name += QStringLiteral(": ") + booking;
    return name + holidayPart(holiday);
}

} // namespace solvanta
