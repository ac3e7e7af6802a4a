/*
 * Reads and writes the office calendar file: parseClosure turns a [Chiusure] key and value into a
 * Closure, and closureKey writes one back with zero-padded fields. readClosures keeps only the
 * entries that parse. saveClosures passes a clerk's changes to updateProfileSection, which runs
 * mergeClosures on the section as stored at that moment. The two [Ferie] readers return the
 * counted leave kinds and the annual minimum as stored.
 */
#include "storage/CalendarFile.h"

#include "storage/ProfileFile.h"
#include "storage/Text.h"

#include <QRegularExpression>

namespace solvanta {
namespace {

const QString kSection = QStringLiteral("Chiusure");

} // namespace

bool Closure::appliesTo(const QDate& date) const
{
    // Year 0 matches the same day and month in any year, so a yearly 25/12 applies to 25/12 of
    // every year.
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
    // Day and month take one or two digits and the year exactly four, so "1/5" is accepted and
    // "01/05/24" is rejected.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})(?:/(\\d{4}))?$"));
    const QRegularExpressionMatch match = pattern.match(key.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    Closure c;
    c.day = match.captured(1).toInt();
    c.month = match.captured(2).toInt();
    // When the year group did not match, year stays 0, which marks a yearly closure.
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
    // Day and month are padded to two digits, so day 1 and month 5 give "01/05"; a yearly closure
    // (year 0) gets no year part.
    QString key = QStringLiteral("%1/%2").arg(c.day, 2, 10, QLatin1Char('0')).arg(c.month, 2, 10, QLatin1Char('0'));
    if (c.year != 0)
        key += QStringLiteral("/%1").arg(c.year, 4, 10, QLatin1Char('0'));
    return key;
}

QList<Closure> readClosures(const QString& iniPath)
{
    QList<Closure> closures;
    for (const ProfileEntry& entry : readProfileSection(iniPath, kSection)) {
        if (const auto closure = parseClosure(entry.first, entry.second))
            closures.append(*closure);
    }
    return closures;
}

QList<ProfileEntry> mergeClosures(const QList<ProfileEntry>& stored, const ClosureChanges& changes)
{
    QList<ProfileEntry> entries = stored;
    // Matching parses every stored line and compares the whole Closure, trimmed name included, so
    // the same date under another name does not match; unparsable lines never match, and the first
    // match wins.
    const auto find = [&entries](const Closure& closure) -> qsizetype {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (parseClosure(entries.at(i).first, entries.at(i).second) == closure)
                return i;
        }
        return -1;
    };
    const auto entryOf = [](const Closure& c) { return ProfileEntry{closureKey(c), c.name.trimmed()}; };

    // Removals run first; a closure no longer stored is skipped.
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
    added += changes.added;
    // An added closure goes after the last line that parses, so with [01/01, 25/12, note] it is
    // inserted at index 2, before the note.
    for (const Closure& c : std::as_const(added)) {
        if (find(c) >= 0)
            continue;
        // After the last closure: lines that are not a valid date stay at the end.
        qsizetype at = entries.size();
        while (at > 0 && !parseClosure(entries.at(at - 1).first, entries.at(at - 1).second))
            --at;
        entries.insert(at, entryOf(c));
    }
    return entries;
}

SharedWrite saveClosures(const QString& iniPath, const ClosureChanges& changes)
{
    // With nothing to change, the file is neither locked nor written.
    if (changes.isEmpty())
        return SharedWrite::Written;
    return updateProfileSection(iniPath, kSection,
                                [&changes](const QList<ProfileEntry>& stored) { return mergeClosures(stored, changes); });
}

QStringList readCountedKinds(const QString& iniPath)
{
    QStringList kinds;
    // Empty and blank parts are dropped, so "A; ;B;" gives ["A", "B"].
    const QStringList parts = readProfileString(iniPath, QStringLiteral("Ferie"), QStringLiteral("Tipologie"))
                                  .split(u';');
    for (const QString& part : parts) {
        const QString kind = trimText(part);
        if (!kind.isEmpty())
            kinds.append(kind);
    }
    return kinds;
}

QString readAnnualMinimum(const QString& iniPath)
{
    return readProfileString(iniPath, QStringLiteral("Ferie"), QStringLiteral("MinimoAnnuale"));
}

} // namespace solvanta
