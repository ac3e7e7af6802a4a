#pragma once
// Leave allowance and balance of one employee for one year. The typed values and the day
// counts' form (tenths of a day) are in storage/BalanceFile.
#include "storage/BalanceFile.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace solvanta::leave {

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
// The year's balance from its sources: typed values, the year's used days, the carried-over
// days typed or computed.
Balance yearBalance(const Sources& sources, int year);

// Sources reading the data folder: Saldi_Ferie.ini and the planner files of one
// codice fiscale; a missing or unreadable planner has no bookings and is never created.
Sources folderSources(const QString& codFisc, const WorkingDayTest& isWorkingDay, const QStringList& prefixes);

} // namespace solvanta::leave
