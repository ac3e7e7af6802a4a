#pragma once
// What the week's absences and the leave deadlines read from the store: the cards, then the
// planners in one call per month or list (the rules themselves receive values). Read-only:
// nothing is created, locked or written, so the week is safe off the user-interface thread.
#include "planner/LeaveDeadlines.h"
#include "planner/WeekAbsences.h"
#include "storage/DataStore.h"

namespace solvanta {

// Today and the next 6 days of every employee with a planner, in the lists' order.
QList<WeekBooking> readWeekBookings(const DataStore& store, const QDate& today);

struct DeadlineData {
    // In the lists' order: every employee with something typed in the balances, each with
    // the years from the first typed one through lastYear.
    QList<leave::EmployeeHistory> people;
    int minimumTenths = 100;
    // "Rossi Luca (2025)": planners that could not be read, whose days are not counted.
    QStringList unreadable;
    bool archiveComplete = true;
};
// Throws ArchiveError when the office's calendar or the balances cannot be read.
DeadlineData readDeadlineData(const DataStore& store, int lastYear);

} // namespace solvanta
