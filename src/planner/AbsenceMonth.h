#pragma once
// The month overview of every employee's absences: who the rows are, what each day is,
// what each planner holds for the month, and the payroll export of it. Read-only: it reads
// the store's cards and planners and never locks or writes a planner.
#include "planner/LeaveBalance.h"
#include "planner/PlannerList.h"
#include "planner/WorkingDays.h"
#include "storage/DataStore.h"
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
    // False when the codice fiscale is empty or the store cannot keep a planner for it
    // (a folder needs a file name): such a card has no planner and a row of its own.
    bool hasPlanner = true;
};

// The cards of the store in archive order, only looked at (DataStore::lookAtCards). complete
// is false when they could not be read to the end: the cards read so far are kept.
QList<PlannerEmployee> readArchiveCards(const DataStore& store, bool* complete = nullptr);
// The rows in the order of the planner selection list; cards with the same codice
// fiscale are one person, kept under the first card in list order. Nameless cards are not listed.
QList<AbsencePerson> absencePeople(const DataStore& store, const QList<PlannerEmployee>& cardsInFileOrder);

struct MonthDay {
    QDate date;
    QString holiday; // national holidays and closures joined; empty if none
    bool weekend = false;
    bool working = false;
};
// The days of the month (29 February only in a leap year).
QList<MonthDay> monthDays(int year, int month, const WorkingCalendar& calendar);

// What one planner holds for one month: one trimmed text per day of the month.
using PlannerMonth = PlannerTexts;

struct AbsenceRow {
    AbsencePerson person;
    PlannerMonth planner;
    int bookedWorkingDays = 0;
    bool hasBookings() const;
};
// The row of a person with what their planner holds for the month (from DataStore::plannerMonths;
// ignored for a person without a planner).
AbsenceRow absenceRow(const AbsencePerson& person, const PlannerMonth& planner, const QList<MonthDay>& days);

struct AbsenceMonth {
    int year = 0;
    int month = 0;
    QList<MonthDay> days;
    QList<AbsenceRow> rows;
};
// Reads every row's planner at once (the screen reads them in slices).
AbsenceMonth buildAbsenceMonth(const DataStore& store, const QList<AbsencePerson>& people, int year, int month,
                               const WorkingCalendar& calendar);
// The codici fiscali of the people that have a planner, in row order: what the month asks
// of DataStore::plannerMonths.
QStringList plannerCodes(const QList<AbsencePerson>& people);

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
// balanceRows from what the store holds, read in one call per list (leave::readBook) whatever
// the number of people. Throws ArchiveError.
QList<BalanceRow> readBalanceRows(const DataStore& store, const QList<AbsencePerson>& people, int year,
                                  const WorkingCalendar& calendar);
// "Saldi ferie 2025.csv", same conventions as the month export; a figure that is not
// known is an empty cell.
QString balanceCsvFileName(int year);
QByteArray balanceCsv(const QList<BalanceRow>& rows);

} // namespace solvanta
