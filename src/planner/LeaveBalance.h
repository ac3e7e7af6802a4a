#pragma once
// Leave allowance and balance of one employee for one year. Day counts are kept in
// tenths of a day ("22,5" is 225) so that sums are exact; they are written as the
// clerk types them: comma decimal, no ",0", a minus sign when negative (storage/BalanceFile).
#include "storage/BalanceFile.h"
#include "storage/DataStore.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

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

// What the years before give a year as carried-over days.
struct Carry {
    enum class Kind {
        None,     // the year before has no allowance: nothing is carried over
        Computed, // tenths holds the remainder of the years before
        Unknown,  // a planner of those years cannot be read
    };
    Kind kind = Kind::None;
    int tenths = 0;
    int unreadableYear = 0; // Unknown: the year whose planner cannot be read
};

// The numbers the calendar shows, in tenths; an absent one is not known and is shown empty.
struct Balance {
    int allowance = 0;               // 0 when not typed
    std::optional<int> carriedOver;  // typed, or computed from the years before (0 when none)
    std::optional<int> used;         // absent when the year's planner cannot be read
    std::optional<int> left;         // absent when a part is not known, or when neither an
                                     // allowance nor a carried-over value is known for the year
};

// A year's 366 day texts by position; an empty list when the year has no planner, absent
// when its planner cannot be read.
using YearTexts = std::optional<QStringList>;

// What the balance of other years is computed from: what was typed and the years' day texts.
struct Sources {
    std::function<Typed(int year)> typed;
    std::function<YearTexts(int year)> dayTexts;
    WorkingDayTest isWorkingDay;
    QStringList prefixes;
};
// The years before year that the carried-over days go back through, oldest first: as long
// as an allowance was typed, and no further than a year whose carry-over was typed.
QList<int> carryYears(const std::function<Typed(int year)>& typed, int year);
// The previous years' remainder: that year's allowance + carried over - used, when an
// allowance was typed for it. Goes back as long as allowances were typed.
Carry computedCarriedOver(const Sources& sources, int year);
// usedDays absent: the year's planner cannot be read.
Balance balanceOf(const Typed& typed, const Carry& computed, std::optional<int> usedDays);

// What the balance rules need of some people for one year, read from the store in two
// calls whatever their number: every typed value, then the planners of the year and of the
// years the carried-over days go back through.
struct Book {
    QHash<QString, QMap<int, Typed>> typed;   // by trimmed codice fiscale
    QHash<PlannerKey, PlannerTexts> planners; // a missing planner has no bookings
};
Book readBook(const DataStore& store, const QStringList& codFiscs, int year);
// The sources of one codice fiscale of the book; a planner the book does not hold has no bookings.
Sources bookSources(const Book& book, const QString& codFisc, const WorkingDayTest& isWorkingDay,
                    const QStringList& prefixes);
// One year's balance from its sources, and the year whose planner the figures needed but
// could not read (0 when none).
struct YearBalance {
    Balance balance;
    int unreadableYear = 0;
};
YearBalance yearBalance(const Sources& sources, int year);

} // namespace solvanta::leave
