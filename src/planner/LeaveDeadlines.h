#pragma once
// The legal deadlines of leave (D.Lgs. 66/2003, art. 10): what is left of each year's
// allowance, the days used being taken first in, first out, falls due on 30 June of the
// second year after it; in its own year a minimum of the allowance must be taken. Pure:
// every value comes in from the caller, nothing here opens a file.
#include "planner/LeaveBalance.h"
#include "planner/PlannerList.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solvanta::leave {

// One year of an employee, days in tenths.
struct YearHistory {
    int year = 0;
    Typed typed;  // Spettanti and Residuo a.p. as the clerk typed them
    int used = 0; // booked working days that count against the allowance
};

struct OpenYear {
    int year = 0;
    int left = 0; // tenths, above 0
    QDate due;
    bool operator==(const OpenYear&) const = default;
};

struct Deadlines {
    QList<OpenYear> open; // oldest first
    // Days of the reference year's own allowance still to be taken in it to reach the
    // minimum; 0 when reached or when the year has nothing of its own.
    int minimumMissing = 0;
};

// 30 June of year + 2.
QDate leaveDueDate(int year);
// history in ascending years, gaps allowed (a missing year typed nothing and used nothing).
// It starts at the first year with something typed and ends at the reference year. A year's
// days used are taken from the oldest year with days left, then from its own allowance; a
// typed carry-over is what was left of the year before and replaces what earlier years still
// held; a negative one, like days used beyond what there was, is taken from the next
// allowance first.
Deadlines leaveDeadlines(const QList<YearHistory>& history, int referenceYear, int minimumTenths);

// Calendario.ini [Ferie] MinimoAnnuale as typed: working days, at most one decimal; 10 when
// missing or not such a number.
int annualMinimum(const QString& typed);

// "scaduto" after the deadline, "in scadenza" when it is at most 6 months away, else "da godere".
QString dueState(const QDate& due, const QDate& reference);

struct EmployeeHistory {
    PlannerEmployee card;
    QList<YearHistory> years;
};

// A row of the deadlines grid: an open year, or the reference year's missing minimum.
struct DeadlineRow {
    PlannerEmployee card;
    int year = 0;
    std::optional<int> left; // empty on a minimum row
    QDate due;               // invalid on a minimum row
    QString state;
    bool isMinimum() const { return !left.has_value(); }
};

// people in the lists' order; rows ordered by deadline (a minimum row as if due on 31
// December of the reference year), then in the people's order.
QList<DeadlineRow> deadlineRows(const QList<EmployeeHistory>& people, const QDate& reference, int minimumTenths);
// Dipendente, Anno, Giorni residui, Scadenza, Stato, as the grid shows them.
QStringList deadlineCells(const DeadlineRow& row);

// "Scadenze ferie 2026-06-30.csv"
QString deadlineCsvFileName(const QDate& reference);
// The grid's rows cell for cell with the codice fiscale after the name, with the
// conventions of the overview's exports.
QByteArray deadlineCsv(const QList<DeadlineRow>& rows);

} // namespace solvanta::leave
