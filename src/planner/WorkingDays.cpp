/*
 * Works out the Italian national holidays of a year, with Easter computed, and the closures stored
 * as "day/month[/year] = name" lines in the profile's "Chiusure" section. mergeClosures applies a
 * set of removals, changes and additions to the entries stored at write time, and saveClosures
 * runs it through updateProfileSection. WorkingCalendar joins both sources: weekends, holiday and
 * closure names, and working days, with the national names cached for one year at a time.
 */
#include "planner/WorkingDays.h"

#include "storage/ProfileFile.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace solvanta {
namespace {

const QString kSection = QStringLiteral("Chiusure");
// Joins the names of holidays or closures that fall on the same date.
const QString kSeparator = QStringLiteral(" / ");

// The national holidays in their fixed order (which is also the order of joined names).
QList<Holiday> holidaysInListOrder(int year)
{
    // Easter is invalid for years outside 1583–9999, and so is Easter Monday; nationalHolidays
    // drops those entries.
    const QDate easter = easterSunday(year);
    QList<Holiday> list{
        {QDate(year, 1, 1), QStringLiteral("Capodanno")},
        {QDate(year, 1, 6), QStringLiteral("Epifania")},
        {easter, QStringLiteral("Pasqua")},
        {easter.addDays(1), QStringLiteral("Lunedì dell'Angelo")},
        {QDate(year, 4, 25), QStringLiteral("Festa della Liberazione")},
        {QDate(year, 5, 1), QStringLiteral("Festa dei Lavoratori")},
        {QDate(year, 6, 2), QStringLiteral("Festa della Repubblica")},
        {QDate(year, 8, 15), QStringLiteral("Ferragosto")},
    };
    // A national holiday again from 2026 on (law 151 of 8 October 2025).
    if (year >= 2026)
        list.append({QDate(year, 10, 4), QStringLiteral("San Francesco d'Assisi")});
    list.append({QDate(year, 11, 1), QStringLiteral("Ognissanti")});
    list.append({QDate(year, 12, 8), QStringLiteral("Immacolata Concezione")});
    list.append({QDate(year, 12, 25), QStringLiteral("Natale")});
    list.append({QDate(year, 12, 26), QStringLiteral("Santo Stefano")});
    return list;
}


} // namespace

QDate easterSunday(int year)
{
    // Outside this range, a null date is returned.
    if (year < 1583 || year > 9999)
        return {};
    // Anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024: a=10, b=20, c=24, h=4, l=5, m=0, so month=(4+5+114)/31=3 and day=123%31+1=31,
    // which gives 31 March 2024.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QList<Holiday> nationalHolidays(int year)
{
    QList<Holiday> merged;
    for (const Holiday& h : holidaysInListOrder(year)) {
        if (!h.date.isValid())
            continue;
        // Holidays on the same date share one entry; for example, in 2011 Easter Monday falls on
        // 25 April and the entry is named "Lunedì dell'Angelo / Festa della Liberazione".
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const Holiday& o) { return o.date == h.date; });
        if (same != merged.end())
            same->name += kSeparator + h.name;
        else
            merged.append(h);
    }
    // Sorting by date moves Easter and Easter Monday into their place in the year; after merging,
    // the dates are unique.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Holiday& x, const Holiday& y) { return x.date < y.date; });
    return merged;
}

bool Closure::appliesTo(const QDate& date) const
{
    // year 0 marks a closure that repeats every year on the same day and month.
    return date.isValid() && date.day() == day && date.month() == month
        && (year == 0 || year == date.year());
}

QString Closure::shownName() const
{
    const QString n = name.trimmed();
    return n.isEmpty() ? QStringLiteral("Chiusura") : n;
}

std::optional<Closure> parseClosure(const QString& key, const QString& name)
{
    // Accepts "d/m" or "d/m/yyyy" with one- or two-digit day and month, after trimming.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})(?:/(\\d{4}))?$"));
    const QRegularExpressionMatch match = pattern.match(key.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    Closure c;
    c.day = match.captured(1).toInt();
    c.month = match.captured(2).toInt();
    c.year = match.hasCaptured(3) ? match.captured(3).toInt() : 0;
    c.name = name.trimmed();
    // A yearly date is checked against a leap year, so that 29/02 is accepted.
    if (c.year == 0 ? !QDate::isValid(2000, c.month, c.day)
                    : (c.year < 1583 || !QDate::isValid(c.year, c.month, c.day)))
        return std::nullopt;
    return c;
}

QString closureKey(const Closure& c)
{
    // Zero-padded key; for example, day 5 and month 3 give "05/03", and with year 2026,
    // "05/03/2026".
    QString key = QStringLiteral("%1/%2").arg(c.day, 2, 10, QLatin1Char('0')).arg(c.month, 2, 10, QLatin1Char('0'));
    if (c.year != 0)
        key += QStringLiteral("/%1").arg(c.year, 4, 10, QLatin1Char('0'));
    return key;
}

QList<Closure> readClosures(const QString& iniPath)
{
    QList<Closure> closures;
    // Lines that do not parse as a closure are skipped without notice.
    for (const ProfileEntry& entry : readProfileSection(iniPath, kSection)) {
        if (const auto closure = parseClosure(entry.first, entry.second))
            closures.append(*closure);
    }
    return closures;
}

QList<ProfileEntry> mergeClosures(const QList<ProfileEntry>& stored, const ClosureChanges& changes)
{
    QList<ProfileEntry> entries = stored;
    // Compares the closure parsed from each stored line, so a key written as "5/3" still matches
    // "05/03"; returns the first match or -1.
    const auto find = [&entries](const Closure& closure) -> qsizetype {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (parseClosure(entries.at(i).first, entries.at(i).second) == closure)
                return i;
        }
        return -1;
    };
    const auto entryOf = [](const Closure& c) { return ProfileEntry{closureKey(c), c.name.trimmed()}; };

    // Removals are applied before changes, so a change cannot find a line that was removed in the
    // same batch.
    for (const Closure& c : changes.removed) {
        if (const qsizetype i = find(c); i >= 0)
            entries.removeAt(i);
    }
    QList<Closure> added;
    for (const auto& [was, now] : changes.changed) {
        const qsizetype i = find(was);
        if (i < 0)
            added.append(now); // a colleague changed or removed it meanwhile: both versions stay
        else if (find(now) >= 0)
            entries.removeAt(i); // a colleague stored the same closure already
        else
            entries[i] = entryOf(now);
    }
    // The changes whose original was gone join the new closures; any that is already stored is
    // skipped.
    added += changes.added;
    for (const Closure& c : std::as_const(added)) {
        if (find(c) >= 0)
            continue;
        // After the last closure: lines that are not a valid date stay at the end.
        qsizetype at = entries.size();
        while (at > 0 && !parseClosure(entries.at(at - 1).first, entries.at(at - 1).second))
            --at;
        // For example, with entries [A, B, bad line], a new closure goes in at index 2, before the
        // bad line.
        entries.insert(at, entryOf(c));
    }
    return entries;
}

SharedWrite saveClosures(const QString& iniPath, const ClosureChanges& changes)
{
    // An empty change set writes nothing and still reports Written.
    if (changes.isEmpty())
        return SharedWrite::Written;
    // The merge runs on the entries stored at the moment of writing, so closures that others saved
    // in the meantime are kept.
    return updateProfileSection(iniPath, kSection,
                                [&changes](const QList<ProfileEntry>& stored) { return mergeClosures(stored, changes); });
}

WorkingCalendar::WorkingCalendar(QList<Closure> closures) : m_closures(std::move(closures)) {}

WorkingCalendar WorkingCalendar::load(const QString& iniPath)
{
    return WorkingCalendar(readClosures(iniPath));
}

bool WorkingCalendar::isWeekend(const QDate& date) const
{
    // dayOfWeek 6 and 7 are Saturday and Sunday.
    return date.isValid() && date.dayOfWeek() >= 6;
}

QString WorkingCalendar::holidayName(const QDate& date) const
{
    if (!date.isValid())
        return {};
    // National names come first and each matching closure follows; for example, a closure on 25/12
    // named "Chiusura aziendale" gives "Natale / Chiusura aziendale".
    QString name = nationalNamesOf(date.year()).value(date);
    for (const Closure& c : m_closures) {
        if (!c.appliesTo(date))
            continue;
        if (!name.isEmpty())
            name += kSeparator;
        name += c.shownName();
    }
    return name;
}

const QHash<QDate, QString>& WorkingCalendar::nationalNamesOf(int year) const
{
    // A year sheet asks about every day of one year, twice or more: the holidays (Easter
    // included) are worked out once per year, not once per day.
    if (year != m_namesYear) {
        // The cache holds one year only; asking for another year rebuilds it from scratch.
        m_names.clear();
        for (const Holiday& h : holidaysInListOrder(year)) {
            QString& name = m_names[h.date];
            // Holidays on the same date are joined in list order with " / ".
            name = name.isEmpty() ? h.name : name + kSeparator + h.name;
        }
        m_namesYear = year;
    }
    return m_names;
}

bool WorkingCalendar::isWorkingDay(const QDate& date) const
{
    // A working day is valid, not a weekend, and has neither a national holiday nor a closure.
    return date.isValid() && !isWeekend(date) && holidayName(date).isEmpty();
}

} // namespace solvanta
