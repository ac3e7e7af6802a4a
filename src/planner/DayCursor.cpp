/*
 * Moves the calendar's day cursor by a key's step. moveDayCursor computes the target for each
 * move, then keeps `from` whenever the result falls outside `from`'s year. sameDayOfMonth clamps
 * the day when a month step lands in a shorter month. openingCursorDay picks the first cursor day.
 */
#include "planner/DayCursor.h"

namespace solvanta {
namespace {

// The same day of another month, or that month's last day when it is shorter.
QDate sameDayOfMonth(const QDate& from, int monthStep)
{
    // The month is stepped from day 1 and clamped afterwards. For example, 31 March with step -1
    // goes to 1 February, then to min(31, 28) = 28 February, or 29 in a leap year.
    const QDate first = QDate(from.year(), from.month(), 1).addMonths(monthStep);
    return QDate(first.year(), first.month(), std::min(from.day(), first.daysInMonth()));
}

} // namespace

QDate moveDayCursor(const QDate& from, CursorMove move)
{
    // An invalid date, meaning no cursor, is returned unchanged.
    if (!from.isValid())
        return from;
    QDate to;
    switch (move) {
    case CursorMove::PreviousDay:
        to = from.addDays(-1);
        break;
    case CursorMove::NextDay:
        to = from.addDays(1);
        break;
    case CursorMove::PreviousWeek:
        to = from.addDays(-7);
        break;
    case CursorMove::NextWeek:
        to = from.addDays(7);
        break;
    case CursorMove::MonthStart:
        to = QDate(from.year(), from.month(), 1);
        break;
    case CursorMove::MonthEnd:
        to = QDate(from.year(), from.month(), from.daysInMonth());
        break;
    case CursorMove::PreviousMonth:
        to = sameDayOfMonth(from, -1);
        break;
    case CursorMove::NextMonth:
        to = sameDayOfMonth(from, 1);
        break;
    }
    // 31 December with NextDay gives 1 January of the next year, and Page Up in January reaches
    // the previous December; both are refused, so the cursor stays put.
    return to.isValid() && to.year() == from.year() ? to : from;
}

QDate openingCursorDay(int year, const QDate& today)
{
    // Any other year opens on 1 January, whatever today is.
    return today.year() == year ? today : QDate(year, 1, 1);
}

} // namespace solvanta
