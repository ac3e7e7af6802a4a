#pragma once
// The month overview of every employee's absences: who the rows are, what each day is,
// what each planner holds for the month, and the payroll export of it. Read-only: planner
// files and the employee archive are opened for reading only, never created or locked.
#include "planner/LeaveBalance.h"
#include "planner/PlannerList.h"
#include "planner/WorkingDays.h"
#include "storage/Csv.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace solvanta {

// One row of the overview: the first card (in list order) of a codice fiscale.
struct AbsencePerson {
    PlannerEmployee card;
    // False when the codice fiscale is empty or cannot be part of a file name: such a
    // card has no planner and a row of its own.
    bool hasPlanner = true;
};

// The cards of the employee archive in file order, read without creating the file; a
// missing archive has none. complete is false when the file could not be read to the end.
QList<PlannerEmployee> readArchiveCards(const QString& archivePath, bool* complete = nullptr);
// The rows in the order of the planner selection list; cards with the same codice
// fiscale are one person, kept under the first card in list order. Nameless cards are not listed.
QList<AbsencePerson> absencePeople(const QList<PlannerEmployee>& cardsInFileOrder);

struct MonthDay {
    QDate date;
    QString holiday; // national holidays and closures joined; empty if none
    bool weekend = false;
    bool working = false;
};
// The days of the month (29 February only in a leap year).
QList<MonthDay> monthDays(int year, int month, const WorkingCalendar& calendar);

// What one planner file holds for a run of days: one trimmed text per day.
struct PlannerMonth {
    bool readable = true;
    QString error; // why the file could not be read
    QStringList days;
};
// The days of the month (29 February only in a leap year). A missing file, or one shorter
// than a record, has no bookings.
PlannerMonth readPlannerMonth(const QString& path, int year, int month);
// The same for count days from a position of dayTable() (29 February has its position):
// only those fields are read, from a file opened read-only.
PlannerMonth readPlannerDays(const QString& path, int firstPosition, int count);

struct AbsenceRow {
    AbsencePerson person;
    PlannerMonth planner;
    int bookedWorkingDays = 0;
    bool hasBookings() const;
};
AbsenceRow absenceRow(const AbsencePerson& person, int year, const QList<MonthDay>& days);

struct AbsenceMonth {
    int year = 0;
    int month = 0;
    QList<MonthDay> days;
    QList<AbsenceRow> rows;
};
// Reads every row's planner at once (the screen reads them in slices).
AbsenceMonth buildAbsenceMonth(const QList<AbsencePerson>& people, int year, int month,
                               const WorkingCalendar& calendar);

// "Gennaio" .. "Dicembre".
QString monthTitle(int month);
// "lunedì" .. "domenica", and the initials L M M G V S D.
QString weekdayName(const QDate& date);
QString weekdayInitial(const QDate& date);
// What a grid cell shows of a leave text: a single word's first three characters ("Fer"),
// otherwise the initials of up to three words ("PR"); words start at a letter or digit.
QString shortLeaveText(const QString& text);
// The booked working days per leave text, in order of first booking: "Ferie: 3, Malattia: 1".
QString leaveSummary(const AbsenceRow& row, const QList<MonthDay>& days);

// "Assenze marzo 2026.csv"
QString absenceCsvFileName(int year, int month);
// The month's bookings in the program's CSV form (storage/Csv).
QByteArray absenceCsv(const AbsenceMonth& month);
// One line of the yearly leave balances.
struct BalanceRow {
    PlannerEmployee card;
    leave::Balance balance;
    int unreadableYear = 0; // a year whose planner the numbers need cannot be read; 0 when none
};
// The balances of the overview's people that have a codice fiscale, in grid order;
// sourcesOf gives what one codice fiscale's balance is computed from.
QList<BalanceRow> balanceRows(const QList<AbsencePerson>& people, int year,
                              const std::function<leave::Sources(const QString& codFisc)>& sourcesOf);
// "Saldi ferie 2025.csv", same conventions as the month export; a figure that is not
// known is an empty cell.
QString balanceCsvFileName(int year);
QByteArray balanceCsv(const QList<BalanceRow>& rows);

} // namespace solvanta
