#pragma once
// Leave allowance and balance of one employee for one year. Day counts are kept in
// tenths of a day ("22,5" is 225) so that sums are exact; they are written as the
// clerk types them: comma decimal, no ",0", a minus sign when negative.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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
// The value of a year's key in Saldi_Ferie.ini, "<allowance>;<carried over>", either part
// empty when not typed; and back (a part that is not such a number reads as not typed).
QString typedValue(const Typed& typed);
Typed parseTypedValue(const QString& value);
// A codice fiscale that can name a section of Saldi_Ferie.ini: trimmed not empty, no '[' or
// ']', and fit for a file name.
bool isStorableCodFisc(const QString& codFisc);
Typed readTyped(const QString& balancesIni, const QString& codFisc, int year);
// False when the file cannot be written; it is then unchanged.
bool writeTyped(const QString& balancesIni, const QString& codFisc, int year, const Typed& typed);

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
// The previous years' remainder: that year's allowance + carried over - used, when an
// allowance was typed for it; otherwise 0. Goes back as long as allowances were typed.
int computedCarriedOver(const Sources& sources, int year);
Balance balanceOf(const Typed& typed, int computedCarry, int usedDays);

// Sources reading the data folder: Saldi_Ferie.ini and the planner files of one
// codice fiscale; a missing or unreadable planner has no bookings and is never created.
Sources folderSources(const QString& codFisc, const WorkingDayTest& isWorkingDay, const QStringList& prefixes);

} // namespace solvanta::leave
