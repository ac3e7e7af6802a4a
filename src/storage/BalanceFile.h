#pragma once
// Saldi_Ferie.ini: the leave allowance and the days carried over that the clerk typed, per
// codice fiscale (the section) and year (the key), value "<allowance>;<carried over>", either
// part empty when it was not typed. Day counts are kept in tenths of a day ("22,5" is 225) so
// that sums are exact; they are written as the clerk types them: comma decimal, no ",0", a
// minus sign when negative. Format in docs/SALDI_FERIE.md. Qt Core only.
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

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

Typed readTyped(const QString& balancesIni, const QString& codFisc, int year);
// Every year typed for each codice fiscale (by its trimmed text), in one read of the file;
// each year reads as readTyped reads it.
QHash<QString, QMap<int, Typed>> readTypedYears(const QString& balancesIni, const QStringList& codFiscs);
// False when the file cannot be written; it is then unchanged.
bool writeTyped(const QString& balancesIni, const QString& codFisc, int year, const Typed& typed);

} // namespace solvanta::leave
