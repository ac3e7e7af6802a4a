#pragma once
// Calendario.ini, the office's calendar: its closures (section [Chiusure], one key a date,
// its value the name shown) and the leave kinds that count against the allowance ([Ferie]
// Tipologie, prefixes separated by ';'; MinimoAnnuale). Qt Core only.
#include "storage/SharedProfile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace solvanta {

struct Closure {
    int day = 0;
    int month = 0;
    int year = 0; // 0 = every year
    QString name;
    bool appliesTo(const QDate& date) const;
    // The name shown: "Chiusura" when the file gives none.
    QString shownName() const;
    bool operator==(const Closure&) const = default;
};

// "dd/mm" or "dd/mm/yyyy" (1 or 2 digits for day and month); nullopt for an invalid date.
std::optional<Closure> parseClosure(const QString& key, const QString& name);
QString closureKey(const Closure&); // "dd/mm" or "dd/mm/yyyy", as written back to the file

// [Chiusure] in file order; lines that are not a valid date are skipped.
QList<Closure> readClosures(const QString& iniPath);

// What one clerk did to the closures read from the file.
struct ClosureChanges {
    QList<Closure> removed;
    QList<std::pair<Closure, Closure>> changed; // as read, as it is now
    QList<Closure> added;
    bool isEmpty() const { return removed.isEmpty() && changed.isEmpty() && added.isEmpty(); }
};
// The [Chiusure] entries after applying one clerk's changes to what is stored now: a changed
// closure keeps its place, an added one goes after the last closure; a closure already stored
// is not added twice, one a colleague removed or changed meanwhile is not touched (a change
// of it is added), and every other line stays as stored.
QList<ProfileEntry> mergeClosures(const QList<ProfileEntry>& stored, const ClosureChanges& changes);
// Applies the changes to [Chiusure] as the file holds it at that moment, under the file's
// lock, in one safe write; every other line stays.
SharedWrite saveClosures(const QString& iniPath, const ClosureChanges& changes);

// The [Ferie] Tipologie prefixes as written: trimmed, none empty, in file order.
QStringList readCountedKinds(const QString& iniPath);
// [Ferie] MinimoAnnuale as typed.
QString readAnnualMinimum(const QString& iniPath);

} // namespace solvanta
