#pragma once
// Leave allowance and balance of one employee for one year. Day counts are kept in
// tenths of a day ("22,5" is 225) so that sums are exact; they are written as the
// clerk types them: comma decimal, no ",0", a minus sign when negative.
#include "storage/SharedProfile.h"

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

inline constexpr int kMaxTenths = 3660;

// "22,5", "22.5", " 26 ", "-2": at most one decimal, inside [minTenths, maxTenths].
// Empty, other text, more decimals or out of range: nothing.
std::optional<int> parseDays(const QString& text, int minTenths, int maxTenths);
std::optional<int> parseAllowance(const QString& text);   // 0 to 366
std::optional<int> parseCarriedOver(const QString& text); // -366 to 366
QString formatDays(int tenths);

// The leave kinds that count against the allowance: Calendario.ini, [Ferie] Tipologie,
// prefixes separated by ';', trimmed, lower case; "ferie" when absent or empty.
QStringList countedPrefixes(const QString& calendarIni);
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

// What the clerk typed for one codice fiscale and year; absent when not typed.
struct Typed {
    std::optional<int> allowance;
    std::optional<int> carriedOver;
    bool operator==(const Typed&) const = default;
};
// Whether typed values of this codice fiscale can be stored: it must name a section of the
// file (not empty, no '[' or ']') and be part of a file name.
bool canStoreTyped(const QString& codFisc);
Typed readTyped(const QString& balancesIni, const QString& codFisc, int year);
// One stored value, "<allowance>;<carried over>", and the value of what was typed (either part
// empty when not typed).
Typed parseTyped(const QString& value);
QString typedValue(const Typed& typed);
// The typed years of one section of Saldi_Ferie.ini (its entries in file order): keys that
// are a year, the first of a year wins as for readTyped, years with nothing typed left out.
QMap<int, Typed> typedYears(const QList<std::pair<QString, QString>>& sectionEntries);
// Stores the parts of the year's value that this calendar changed (from before to after),
// under the file's lock, keeping what a colleague stored meanwhile in the other parts and
// keys. A code that cannot be stored is Failed: nothing is written.
SharedWrite writeTyped(const QString& balancesIni, const QString& codFisc, int year, const Typed& before,
                       const Typed& after);
// The stored value "<allowance>;<carried over>" after applying the changed parts to it.
QString mergedTypedValue(const QString& stored, const Typed& before, const Typed& after);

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
// The previous years' remainder: that year's allowance + carried over - used, when an
// allowance was typed for it. Goes back as long as allowances were typed.
Carry computedCarriedOver(const Sources& sources, int year);
// usedDays absent: the year's planner cannot be read.
Balance balanceOf(const Typed& typed, const Carry& computed, std::optional<int> usedDays);

// Sources reading the data folder: Saldi_Ferie.ini and the planner files of one codice
// fiscale, opened for reading only and never created.
Sources folderSources(const QString& codFisc, const WorkingDayTest& isWorkingDay, const QStringList& prefixes);

} // namespace solvanta::leave
