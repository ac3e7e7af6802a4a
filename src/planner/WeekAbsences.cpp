/*
 * Turns each employee's seven day texts into dated bookings and formats each booking as one
 * display line.
 */
#include "planner/WeekAbsences.h"

#include "storage/Text.h"

namespace solvanta {

QList<WeekBooking> weekBookings(const QList<PersonWeek>& people, const QDate& today)
{
    QList<WeekBooking> bookings;
    // Days form the outer loop, so bookings come grouped by day and, within a day, in the people's
    // order; a short days list just yields empty texts, which are skipped.
    for (int d = 0; d < kWeekDays; ++d) {
        const QDate date = today.addDays(d);
        for (const PersonWeek& person : people) {
            const QString text = trimText(person.days.value(d));
            if (!text.isEmpty())
                bookings.append({date, person.card, text});
        }
    }
    return bookings;
}

QString weekdayShort(const QDate& date)
{
    static const char* const names[] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, which indexes the names; an invalid date
    // gives an empty string.
    return date.isValid() ? QString::fromLatin1(names[date.dayOfWeek() - 1]) : QString();
}

QString weekBookingLine(const WeekBooking& booking, const QDate& today)
{
    const QString day = booking.date == today ? QStringLiteral("oggi") : weekdayShort(booking.date);
    return day + u' ' + booking.date.toString(QStringLiteral("dd/MM")) + QStringLiteral("  ")
         + trimText(booking.card.dipendente) + QStringLiteral("  ") + booking.text;
}

} // namespace solvanta
