#pragma once
// Saldi_Ferie.ini: the leave values a clerk typed for a codice fiscale and a year (format in
// docs/SALDI_FERIE.md). Day counts are kept in tenths of a day ("22,5" is 225) so that sums
// are exact; they are written as the clerk types them: comma decimal, no ",0", a minus
// sign when negative. Here rather than with the rest of the leave rules (planner) because
// the staff import (registry) sets these values too.
#include <QList>
#include <QString>

#include <optional>

namespace solvanta::leave {

inline constexpr int kMaxTenths = 3660;

// "22,5", "22.5", " 26 ", "-2": at most one decimal, inside [minTenths, maxTenths].
// Empty, other text, more decimals or out of range: nothing.
std::optional<int> parseDays(const QString& text, int minTenths, int maxTenths);
std::optional<int> parseAllowance(const QString& text);   // 0 to 366
std::optional<int> parseCarriedOver(const QString& text); // -366 to 366
QString formatDays(int tenths);

// What the clerk typed for one codice fiscale and year; absent when not typed.
struct Typed {
    std::optional<int> allowance;
    std::optional<int> carriedOver;
    bool operator==(const Typed&) const = default;
};
// False for a codice fiscale that cannot name a section (empty, holds '[' or ']', or
// cannot be part of a file name): nothing is ever stored for it.
bool storableCode(const QString& codFisc);
Typed readTyped(const QString& balancesIni, const QString& codFisc, int year);
// False when the file cannot be written; it is then unchanged.
bool writeTyped(const QString& balancesIni, const QString& codFisc, int year, const Typed& typed);

struct TypedEntry {
    QString codFisc;
    int year = 0;
    Typed typed;
};
// Every entry in one write: all of them are stored, or (false) the file is unchanged.
bool writeTypedEntries(const QString& balancesIni, const QList<TypedEntry>& entries);

} // namespace solvanta::leave
