#pragma once
// Working days: weekends, the national holidays and the office's own closures
// (section [Chiusure] of Calendario.ini, one key a date, its value the name shown).
#include "storage/SharedProfile.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace solvanta {

// Gregorian computus, for the years 1583 to 9999.
QDate easterSunday(int year);

struct Holiday {
    QDate date;
    QString name;
};
// In date order; two holidays on one day are one entry, their names joined by " / ".
QList<Holiday> nationalHolidays(int year);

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

class WorkingCalendar {
public:
    WorkingCalendar() = default; // national holidays only, no closures
    explicit WorkingCalendar(QList<Closure> closures);
    static WorkingCalendar load(const QString& iniPath);

    bool isWeekend(const QDate& date) const;
    // National holidays and closures on the date joined by " / "; empty if none.
    QString holidayName(const QDate& date) const;
    bool isWorkingDay(const QDate& date) const; // not weekend and no holiday or closure
    const QList<Closure>& closures() const { return m_closures; }

private:
    // The national holidays of one year by date, names joined; kept for the last year asked.
    const QHash<QDate, QString>& nationalNamesOf(int year) const;

    QList<Closure> m_closures;
    mutable int m_namesYear = 0;
    mutable QHash<QDate, QString> m_names;
};

} // namespace solvanta
