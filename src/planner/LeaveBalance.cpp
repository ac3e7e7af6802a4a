#include "planner/LeaveBalance.h"

#include "planner/DayTable.h"
#include "planner/PlannerRecord.h"
#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"

#include <QFile>
#include <QHash>

namespace solvanta::leave {

QStringList countedPrefixes(const QString& calendarIni)
{
    QStringList prefixes;
    const QStringList parts = readProfileString(calendarIni, QStringLiteral("Ferie"), QStringLiteral("Tipologie"))
                                  .split(u';');
    for (const QString& part : parts) {
        const QString prefix = trimText(part).toLower();
        if (!prefix.isEmpty())
            prefixes.append(prefix);
    }
    if (prefixes.isEmpty())
        prefixes.append(QStringLiteral("ferie"));
    return prefixes;
}

bool countsAgainstAllowance(const QString& text, const QStringList& prefixes)
{
    const QString t = trimText(text);
    for (const QString& prefix : prefixes)
        if (t.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

Usage countUsage(const QStringList& dayTexts, int year, const WorkingDayTest& isWorkingDay,
                 const QStringList& prefixes)
{
    Usage usage;
    // Where each text stands in usage.texts: a year of many different texts stays linear.
    QHash<QString, qsizetype> row;
    const auto& days = dayTable();
    for (int i = 0; i < kDaysInPlanner && i < dayTexts.size(); ++i) {
        const QString text = trimText(dayTexts.at(i));
        if (text.isEmpty())
            continue;
        const QDate date(year, days[std::size_t(i)].month, days[std::size_t(i)].day);
        if (!date.isValid() || !isWorkingDay(date))
            continue;
        if (countsAgainstAllowance(text, prefixes))
            ++usage.usedDays;
        const auto found = row.constFind(text);
        if (found == row.constEnd()) {
            row.insert(text, usage.texts.size());
            usage.texts.append({text, 1});
        } else {
            ++usage.texts[*found].second;
        }
    }
    return usage;
}

QString totalsLine(const Usage& usage)
{
    QStringList parts;
    for (const auto& [text, days] : usage.texts)
        parts.append(text + QStringLiteral(": ") + QString::number(days));
    return parts.join(QStringLiteral(", "));
}

int computedCarriedOver(const Sources& sources, int year)
{
    // Walk back to the oldest year of the unbroken chain of typed allowances, then forward.
    QList<Typed> chain;
    int first = year;
    while (first - 1 >= 1 && chain.size() < 400) {
        const Typed previous = sources.typed(first - 1);
        if (!previous.allowance)
            break;
        chain.prepend(previous);
        --first;
        if (previous.carriedOver)
            break; // a typed carry-over ends the chain: nothing before it matters
    }
    int carry = 0;
    for (int i = 0; i < chain.size(); ++i) {
        const int y = first + i;
        const Typed& t = chain.at(i);
        const int carried = t.carriedOver ? *t.carriedOver : carry;
        const Usage usage = countUsage(sources.dayTexts(y), y, sources.isWorkingDay, sources.prefixes);
        carry = *t.allowance + carried - usage.usedDays * 10;
    }
    return carry;
}

Balance balanceOf(const Typed& typed, int computedCarry, int usedDays)
{
    Balance b;
    b.allowance = typed.allowance.value_or(0);
    b.carriedOver = typed.carriedOver.value_or(computedCarry);
    b.used = usedDays * 10;
    return b;
}

Balance yearBalance(const Sources& sources, int year)
{
    const Typed typed = sources.typed(year);
    const Usage usage = countUsage(sources.dayTexts(year), year, sources.isWorkingDay, sources.prefixes);
    const int carry = typed.carriedOver ? 0 : computedCarriedOver(sources, year);
    return balanceOf(typed, carry, usage.usedDays);
}

Sources folderSources(const QString& codFisc, const WorkingDayTest& isWorkingDay, const QStringList& prefixes)
{
    Sources s;
    const QString cf = trimText(codFisc);
    s.typed = [cf](int year) { return readTyped(balancesIniPath(), cf, year); };
    s.dayTexts = [cf](int year) {
        QStringList texts;
        const QString path = plannerPath(cf, QString::number(year));
        if (!isSafeFileNamePart(cf) || !QFile::exists(path))
            return texts;
        try {
            TSchedaPlanning record;
            if (readPlannerFile(path, record))
                for (int i = 0; i < kDaysInPlanner; ++i)
                    texts.append(record.text(TSchedaPlanning::dayField(i)));
        } catch (const ArchiveError&) {
        }
        return texts;
    };
    s.isWorkingDay = isWorkingDay;
    s.prefixes = prefixes;
    return s;
}

} // namespace solvanta::leave
