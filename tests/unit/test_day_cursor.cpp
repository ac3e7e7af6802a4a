// The calendar's day cursor: every key's move, the month and leap-year edges, and the
// two ends of the year where a move stays put.
#include "planner/DayCursor.h"

#include <gtest/gtest.h>

using namespace solvanta;

namespace {

// moveDayCursor gives the date after one move. A move that would leave the year returns the
// starting date unchanged and does not stop at the year's edge. So PreviousWeek from 6 January
// stays on 6 January rather than going to 1 January, and NextWeek from 25 December stays put.
// Month moves keep the day but cut it to the target month's length: 31 March back one month gives
// 28 February 2025, but 29 February 2024.
TEST(DayCursor, MovesAndStaysInsideTheYear)
{
    using M = CursorMove;
    const struct {
        QDate from;
        M move;
        QDate to;
    } cases[] = {
        {{2025, 3, 10}, M::NextDay, {2025, 3, 11}},
        {{2025, 3, 31}, M::NextDay, {2025, 4, 1}},
        {{2025, 2, 28}, M::NextDay, {2025, 3, 1}},   // no 29 February in 2025
        {{2024, 2, 28}, M::NextDay, {2024, 2, 29}},
        {{2024, 3, 1}, M::PreviousDay, {2024, 2, 29}},
        {{2025, 1, 1}, M::PreviousDay, {2025, 1, 1}}, // first day: stays
        {{2025, 12, 31}, M::NextDay, {2025, 12, 31}}, // last day: stays
        {{2025, 1, 10}, M::PreviousWeek, {2025, 1, 3}},
        {{2025, 1, 6}, M::PreviousWeek, {2025, 1, 6}},
        {{2025, 12, 25}, M::NextWeek, {2025, 12, 25}},
        {{2025, 12, 24}, M::NextWeek, {2025, 12, 31}},
        {{2025, 2, 25}, M::NextWeek, {2025, 3, 4}},
        {{2024, 2, 25}, M::NextWeek, {2024, 3, 3}},
        {{2025, 7, 17}, M::MonthStart, {2025, 7, 1}},
        {{2025, 7, 17}, M::MonthEnd, {2025, 7, 31}},
        {{2024, 2, 10}, M::MonthEnd, {2024, 2, 29}},
        {{2025, 2, 10}, M::MonthEnd, {2025, 2, 28}},
        {{2025, 3, 31}, M::PreviousMonth, {2025, 2, 28}},
        {{2024, 3, 31}, M::PreviousMonth, {2024, 2, 29}},
        {{2025, 1, 31}, M::NextMonth, {2025, 2, 28}},
        {{2025, 5, 15}, M::NextMonth, {2025, 6, 15}},
        {{2025, 1, 15}, M::PreviousMonth, {2025, 1, 15}},
        {{2025, 12, 15}, M::NextMonth, {2025, 12, 15}},
    };
    // On failure the message shows the starting date in ISO form and the move as its number.
    for (const auto& c : cases)
        EXPECT_EQ(moveDayCursor(c.from, c.move), c.to)
            << c.from.toString(Qt::ISODate).toStdString() << " move " << int(c.move);
}

// openingCursorDay(year, today) returns today when today falls in the shown year. Otherwise it
// returns 1 January of the shown year, whether that year is before or after today.
TEST(DayCursor, OpensOnTodayOnlyInTheCurrentYear)
{
    EXPECT_EQ(openingCursorDay(2024, QDate(2024, 3, 15)), QDate(2024, 3, 15));
    EXPECT_EQ(openingCursorDay(2025, QDate(2024, 3, 15)), QDate(2025, 1, 1));
    EXPECT_EQ(openingCursorDay(2023, QDate(2024, 12, 31)), QDate(2023, 1, 1));
}

} // namespace
