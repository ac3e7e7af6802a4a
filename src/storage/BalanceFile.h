#pragma once
// Saldi_Ferie.ini: the leave allowance and the days carried over that the clerk typed, per
// codice fiscale (the section) and year (the key), value "<allowance>;<carried over>", either
// part empty when it was not typed. Day counts are kept in tenths of a day ("22,5" is 225) so
// that sums are exact; they are written as the clerk types them: comma decimal, no ",0", a
// minus sign when negative. Format in docs/SALDI_FERIE.md. Here rather than with the rest of
// the leave rules (planner) because the staff import (registry) sets these values too. Qt Core only.
#include "storage/SharedProfile.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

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
// A figure that may not be known: formatDays, or empty when absent.
QString formatKnownDays(const std::optional<int>& tenths);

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
// Every year typed for each codice fiscale (by its trimmed text), in one read of the file;
// each year reads as readTyped reads it.
QHash<QString, QMap<int, Typed>> readTypedYears(const QString& balancesIni, const QStringList& codFiscs);
// Stores the parts of the year's value that this calendar changed (from before to after),
// under the file's lock, keeping what a colleague stored meanwhile in the other parts and
// keys. A code that cannot be stored is Failed: nothing is written.
SharedWrite writeTyped(const QString& balancesIni, const QString& codFisc, int year, const Typed& before,
                       const Typed& after);
// The stored value "<allowance>;<carried over>" after applying the changed parts to it.
QString mergedTypedValue(const QString& stored, const Typed& before, const Typed& after);

// One year's change of one codice fiscale, from the values seen to the values wanted.
struct TypedChange {
    QString codFisc;
    int year = 0;
    Typed before;
    Typed after;
    bool operator==(const TypedChange&) const = default;
};
// Every change in one write under the file's lock, each merged as writeTyped merges: all of
// them are stored, or the file is as it was. Codes that cannot be stored are Failed.
SharedWrite writeTypedChanges(const QString& balancesIni, const QList<TypedChange>& changes);

} // namespace solvanta::leave
