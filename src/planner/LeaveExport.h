#pragma once
// What the planner holds about one employee, as CSV files for the employee's data export:
// one file per year with bookings and the yearly balances. Read-only: no planner is created.
#include "planner/LeaveBalance.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace solvanta {

// "planning <anno>.csv"
QString plannerYearCsvName(int year);
// "Data;Giorno;Tipologia", one line per booked day in date order (29 February only in a leap
// year), in the program's CSV form. Empty when the year has no bookings.
QByteArray plannerYearCsv(int year, const QStringList& dayTexts);

// One employee's leave as the store holds it: the years whose balance means something (with
// a planner or with typed values), ascending, and the book of those years and of the years
// their carried-over days go back through, read in one call for each part.
struct EmployeeLeave {
    QList<int> plannerYears;
    QList<int> years;
    leave::Book book;
};
// Throws ArchiveError when the store cannot be read.
EmployeeLeave readEmployeeLeave(const DataStore& store, const QString& codFisc);

// "Anno;Spettanti;Residuo anno precedente;Usati;Residui", one line per year; a figure that is
// not known is an empty cell, and the year whose planner it needed is added to unreadableYears.
QByteArray employeeBalanceCsv(const leave::Sources& sources, const QList<int>& years, QList<int>& unreadableYears);

} // namespace solvanta
