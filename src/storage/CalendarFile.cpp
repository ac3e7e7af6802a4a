#include "storage/CalendarFile.h"

#include "storage/ProfileFile.h"
#include "storage/RestoreMark.h"
#include "storage/Text.h"

#include <QRegularExpression>

namespace solvanta {
namespace {

const QString kSection = QStringLiteral("Chiusure");

} // namespace

bool Closure::appliesTo(const QDate& date) const
{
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

bool writeClosures(const QString& iniPath, const QList<Closure>& closures)
{
    if (restoreInProgress())
        return false;
    QList<ProfileEntry> entries;
    for (const Closure& c : closures)
        entries.append({closureKey(c), c.name.trimmed()});
    // Lines that are not a valid date were never shown, so they cannot have been removed:
    // they stay, after the closures.
    for (const ProfileEntry& entry : readProfileSection(iniPath, kSection)) {
        if (!parseClosure(entry.first, entry.second))
            entries.append(entry);
    }
    return writeProfileSection(iniPath, kSection, entries);
}

QStringList readCountedKinds(const QString& iniPath)
{
    QStringList kinds;
    const QStringList parts = readProfileString(iniPath, QStringLiteral("Ferie"), QStringLiteral("Tipologie"))
                                  .split(u';');
    for (const QString& part : parts) {
        const QString kind = trimText(part);
        if (!kind.isEmpty())
            kinds.append(kind);
    }
    return kinds;
}

} // namespace solvanta
