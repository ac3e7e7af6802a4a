#pragma once
// Who is away in the coming week: today and the next 6 days, every booked day (weekends
// and holidays included), one line per employee and day. Pure: the day texts come in.
#include "planner/PlannerList.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace solvanta {

inline constexpr int kWeekDays = 7;

// One employee's texts for today and the next 6 days, in that order.
struct PersonWeek {
    PlannerEmployee card;
    QStringList days;
};

struct WeekBooking {
    QDate date;
    PlannerEmployee card;
    QString text; // trimmed
};

// people in the lists' order: the bookings by day, then in that order.
QList<WeekBooking> weekBookings(const QList<PersonWeek>& people, const QDate& today);
// "lun 14/12  Verdi Anna  Ferie", with "oggi" for today's weekday.
QString weekBookingLine(const WeekBooking& booking, const QDate& today);
// "lun" .. "dom".
QString weekdayShort(const QDate& date);

} // namespace solvanta
