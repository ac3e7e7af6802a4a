#pragma once
// What the week's absences and the leave deadlines read from the data: the one place that
// opens files for them (the rules themselves receive values). Read-only: the archive and
// the planners are opened for reading only, never created or locked; safe off the
// user-interface thread.
#include "planner/LeaveDeadlines.h"
#include "planner/WeekAbsences.h"

namespace solvanta {

// Today and the next 6 days of every employee with a planner, in the lists' order.
QList<WeekBooking> readWeekBookings(const QDate& today);

struct DeadlineData {
    // In the lists' order: every employee with something typed in Saldi_Ferie.ini, each
    // with the years from the first typed one through lastYear.
    QList<leave::EmployeeHistory> people;
    int minimumTenths = 100;
    // "Rossi Luca (2025)": planners that could not be read, whose days are not counted.
    QStringList unreadable;
    bool archiveComplete = true;
};
DeadlineData readDeadlineData(int lastYear);

} // namespace solvanta
