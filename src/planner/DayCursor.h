#pragma once
// Where the calendar's day cursor goes on a key: it moves through the existing days of
// one year (29 February only in a leap year) and never leaves that year.
#include <QDate>

namespace solvanta {

enum class CursorMove {
    PreviousDay,   // Left
    NextDay,       // Right
    PreviousWeek,  // Up
    NextWeek,      // Down
    MonthStart,    // Home
    MonthEnd,      // End
    PreviousMonth, // Page Up
    NextMonth,     // Page Down
};

// The day reached from `from`; `from` itself when the move would leave its year.
QDate moveDayCursor(const QDate& from, CursorMove move);
// The cursor's day when the calendar of `year` opens: today in the current year, else 1 January.
QDate openingCursorDay(int year, const QDate& today);

} // namespace solvanta
