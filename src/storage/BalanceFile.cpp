/*
 * Reads and writes the leave allowance and the days carried over that were typed for each codice
 * fiscale and year, kept in an ini file as "<allowance>;<carried over>" under a section named by
 * the codice fiscale. Day counts are handled as integer tenths: parseDays turns typed text into
 * tenths and formatDays turns them back. Reads go through readProfileString or one
 * readProfileSections pass. Writes merge only the parts that changed into whatever is stored at
 * write time, through updateProfileSection or updateProfileStrings.
 */
#include "storage/BalanceFile.h"

#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "storage/Text.h"

#include <QRegularExpression>
#include <QSet>

#include <cstdlib>

namespace solvanta::leave {

std::optional<int> parseDays(const QString& text, int minTenths, int maxTenths)
{
    // At most four whole digits and one decimal digit after a comma or a point, optionally
    // negative; anything else, including empty text, is rejected.
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d{1,4})(?:[,.](\\d))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // "12,5" gives 12*10+5 = 125 and "-3.2" gives -32; "-0" gives 0, so it passes a minimum of 0.
    int tenths = m.captured(2).toInt() * 10 + (m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!m.captured(1).isEmpty())
        tenths = -tenths;
    if (tenths < minTenths || tenths > maxTenths)
        return std::nullopt;
    return tenths;
}

std::optional<int> parseAllowance(const QString& text) { return parseDays(text, 0, kMaxTenths); }
// Carried-over days may be negative, unlike the allowance.
std::optional<int> parseCarriedOver(const QString& text) { return parseDays(text, -kMaxTenths, kMaxTenths); }

QString formatDays(int tenths)
{
    const QString sign = tenths < 0 ? QStringLiteral("-") : QString();
    const int magnitude = std::abs(tenths);
    // Whole part and sign are written separately so that -5 comes out as "-0,5" and not "0,5"; 120
    // gives "12", without a decimal.
    QString text = sign + QString::number(magnitude / 10);
    if (magnitude % 10 != 0)
        text += u',' + QString::number(magnitude % 10);
    return text;
}

QString formatKnownDays(const std::optional<int>& tenths)
{
    return tenths ? formatDays(*tenths) : QString();
}

bool canStoreTyped(const QString& codFisc)
{
    const QString cf = trimText(codFisc);
    // Brackets are refused because the code becomes the section name in [<codice fiscale>].
    return !cf.isEmpty() && !cf.contains(u'[') && !cf.contains(u']') && isSafeFileNamePart(cf);
}

Typed parseTyped(const QString& value)
{
    const QStringList parts = value.split(u';');
    // A missing or unparsable part becomes an empty optional, so "5;" gives an allowance of 50 and
    // no carried-over value; parts after the second are ignored.
    return Typed{parseAllowance(parts.value(0)), parseCarriedOver(parts.value(1))};
}

QString typedValue(const Typed& typed)
{
    const auto part = [](const std::optional<int>& v) { return v ? formatDays(*v) : QString(); };
    return part(typed.allowance) + u';' + part(typed.carriedOver);
}

// One line per codice fiscale and year: section [<codice fiscale>], key <year>, value
// "<allowance>;<carried over>", either part empty when it was not typed.
Typed readTyped(const QString& balancesIni, const QString& codFisc, int year)
{
    if (!canStoreTyped(codFisc))
        return Typed{};
    return parseTyped(readProfileString(balancesIni, trimText(codFisc), QString::number(year)));
}

QMap<int, Typed> typedYears(const QList<std::pair<QString, QString>>& sectionEntries)
{
    QMap<int, Typed> years;
    QSet<int> seen;
    for (const auto& [key, value] : sectionEntries) {
        bool isNumber = false;
        const int year = key.toInt(&isNumber);
        // The key readTyped looks for is the year written plainly.
        if (!isNumber || year < 1 || year > 9999 || key != QString::number(year) || seen.contains(year))
            continue;
        seen.insert(year);
        const Typed typed = parseTyped(value);
        if (typed.allowance || typed.carriedOver)
            years.insert(year, typed);
    }
    return years;
}

QHash<QString, QMap<int, Typed>> readTypedYears(const QString& balancesIni, const QStringList& codFiscs)
{
    QHash<QString, QMap<int, Typed>> typed;
    QStringList wanted;
    for (const QString& codFisc : codFiscs) {
        // Codes that cannot be stored are left out of the result, not reported.
        if (canStoreTyped(codFisc))
            wanted.append(trimText(codFisc));
    }
    if (wanted.isEmpty())
        return typed;
    // Sections are named without regard to case: one read of the file for them all.
    const QHash<QString, QList<ProfileEntry>> sections = readProfileSections(balancesIni);
    for (const QString& cf : std::as_const(wanted)) {
        const auto section = sections.constFind(cf.toCaseFolded());
        if (section != sections.cend())
            typed.insert(cf, typedYears(*section));
    }
    return typed;
}

QString mergedTypedValue(const QString& stored, const Typed& before, const Typed& after)
{
    const auto part = [](const std::optional<int>& v) { return v ? formatDays(*v) : QString(); };
    const QStringList parts = stored.split(u';');
    // Only a part whose value differs between before and after is rewritten. If the stored value
    // changed since before was read, the unchanged part keeps what is stored now: stored "20;3",
    // before {200, 30}, after {200, 50} gives "20;5".
    const QString allowance
        = after.allowance != before.allowance ? part(after.allowance) : parts.value(0).trimmed();
    const QString carried
        = after.carriedOver != before.carriedOver ? part(after.carriedOver) : parts.value(1).trimmed();
    return allowance + u';' + carried;
}

SharedWrite writeTyped(const QString& balancesIni, const QString& codFisc, int year, const Typed& before,
                       const Typed& after)
{
    if (!canStoreTyped(codFisc))
        return SharedWrite::Failed;
    const QString key = QString::number(year);
    return updateProfileSection(balancesIni, trimText(codFisc), [&](const QList<ProfileEntry>& stored) {
        QList<ProfileEntry> entries = stored;
        for (ProfileEntry& entry : entries) {
            // The first line of the key is the one read.
            if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
                entry.second = mergedTypedValue(entry.second, before, after);
                return entries;
            }
        }
        // No line for the year yet, so one is added with the merged value.
        entries.append({key, mergedTypedValue(QString(), before, after)});
        return entries;
    });
}

SharedWrite writeTypedChanges(const QString& balancesIni, const QList<TypedChange>& changes)
{
    QList<ProfileChange> keys;
    for (const TypedChange& change : changes) {
        // One unusable code fails the whole batch before anything is written.
        if (!canStoreTyped(change.codFisc))
            return SharedWrite::Failed;
        keys.append({trimText(change.codFisc), QString::number(change.year),
                     [change](const QString& stored) { return mergedTypedValue(stored, change.before, change.after); }});
    }
    // An empty list reports success without opening the file.
    return keys.isEmpty() ? SharedWrite::Written : updateProfileStrings(balancesIni, keys);
}

} // namespace solvanta::leave
