#pragma once
// Leave allowance and balance of one employee for one year. Day counts are kept in
// tenths of a day ("22,5" is 225) so that sums are exact; they are written as the
// clerk types them: comma decimal, no ",0", a minus sign when negative (storage/BalanceFile).
#include "storage/BalanceFile.h"
#include "storage/DataStore.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace solvanta::leave {

// The leave kinds that count against the allowance: the office's configured kinds
// (DataStore::countedLeaveKinds) in lower case; "ferie" when none is configured.
QStringList countedPrefixes(const QStringList& configuredKinds);
// A trimmed text starting, without regard to case, with one of the prefixes.
bool countsAgainstAllowance(const QString& text, const QStringList& prefixes);

using WorkingDayTest = std::function<bool(const QDate&)>;

struct Usage {
    int usedDays = 0;                 // booked working days whose text counts
    QList<QPair<QString, int>> texts; // booked working days per leave text, first seen first
};
// dayTexts holds the planner's 366 texts by position; 29 February counts only in a leap year.
Usage countUsage(const QStringList& dayTexts, int year, const WorkingDayTest& isWorkingDay,
                 const QStringList& prefixes);
// "Ferie: 12, Malattia: 2"; empty when nothing was booked on a working day.
QString totalsLine(const Usage& usage);

// The numbers the calendar shows, in tenths.
struct Balance {
    int allowance = 0;   // 0 when not typed
    int carriedOver = 0; // typed, or computed from the previous year
    int used = 0;
    int left() const { return allowance + carriedOver - used; }
};

// Where the balance of other years comes from: what was typed and the year's day texts.
struct Sources {
    std::function<Typed(int year)> typed;
    std::function<QStringList(int year)> dayTexts; // empty when the year has no planner
    WorkingDayTest isWorkingDay;
    QStringList prefixes;
};
// The years before year that the carried-over days go back through, oldest first: as long
// as an allowance was typed, and no further than a year whose carry-over was typed.
QList<int> carryYears(const std::function<Typed(int year)>& typed, int year);
// The previous years' remainder: that year's allowance + carried over - used, when an
// allowance was typed for it; otherwise 0. Goes back as long as allowances were typed.
int computedCarriedOver(const Sources& sources, int year);
Balance balanceOf(const Typed& typed, int computedCarry, int usedDays);

// What the balance rules need of some people for one year, read from the store in two
// calls whatever their number: every typed value, then the planners of the year and of the
// years the carried-over days go back through.
struct Book {
    QHash<QString, QMap<int, Typed>> typed;   // by trimmed codice fiscale
    QHash<PlannerKey, PlannerTexts> planners; // a missing or unreadable planner has no bookings
};
Book readBook(const DataStore& store, const QStringList& codFiscs, int year);
// The sources of one codice fiscale of the book.
Sources bookSources(const Book& book, const QString& codFisc, const WorkingDayTest& isWorkingDay,
                    const QStringList& prefixes);

} // namespace solvanta::leave
