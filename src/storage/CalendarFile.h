#pragma once
// Calendario.ini, the office's calendar: its closures (section [Chiusure], one key a date,
// its value the name shown) and the leave kinds that count against the allowance ([Ferie]
// Tipologie, prefixes separated by ';'). Qt Core only.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
// Rewrites [Chiusure] in one safe write keeping every other line (and, after the closures,
// the section's lines that are not a valid date); false = file unchanged.
bool writeClosures(const QString& iniPath, const QList<Closure>& closures);

// The [Ferie] Tipologie prefixes as written: trimmed, none empty, in file order.
QStringList readCountedKinds(const QString& iniPath);

} // namespace solvanta
