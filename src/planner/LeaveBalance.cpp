#include "planner/LeaveBalance.h"

#include "planner/DayTable.h"
#include "planner/PlannerRecord.h"
#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "storage/Text.h"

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

Carry computedCarriedOver(const Sources& sources, int year)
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
    Carry result;
    if (chain.isEmpty())
        return result;
    int carry = 0;
    for (int i = 0; i < chain.size(); ++i) {
        const int y = first + i;
        const Typed& t = chain.at(i);
        const int carried = t.carriedOver ? *t.carriedOver : carry;
        const YearTexts texts = sources.dayTexts(y);
        // A year whose bookings are not known gives no number, rather than a wrong one.
        if (!texts) {
            result.kind = Carry::Kind::Unknown;
            result.unreadableYear = y;
            return result;
        }
        const Usage usage = countUsage(*texts, y, sources.isWorkingDay, sources.prefixes);
        carry = *t.allowance + carried - usage.usedDays * 10;
    }
    result.kind = Carry::Kind::Computed;
    result.tenths = carry;
    return result;
}

Balance balanceOf(const Typed& typed, const Carry& computed, std::optional<int> usedDays)
{
    Balance b;
    b.allowance = typed.allowance.value_or(0);
    if (typed.carriedOver)
        b.carriedOver = *typed.carriedOver;
    else if (computed.kind == Carry::Kind::Computed)
        b.carriedOver = computed.tenths;
    else if (computed.kind == Carry::Kind::None)
        b.carriedOver = 0;
    if (usedDays)
        b.used = *usedDays * 10;
    // With no allowance and nothing carried over the year has no balance to show (a
    // negative one would only count the days booked).
    const bool known = typed.allowance || typed.carriedOver || computed.kind != Carry::Kind::None;
    if (known && b.carriedOver && b.used)
        b.left = b.allowance + *b.carriedOver - *b.used;
    return b;
}

YearBalance yearBalance(const Sources& sources, int year)
{
    const Typed typed = sources.typed(year);
    const YearTexts texts = sources.dayTexts(year);
    std::optional<int> used;
    if (texts)
        used = countUsage(*texts, year, sources.isWorkingDay, sources.prefixes).usedDays;
    // A typed carry-over needs nothing from the years before.
    const Carry carry = typed.carriedOver ? Carry{} : computedCarriedOver(sources, year);
    return {balanceOf(typed, carry, used), texts ? carry.unreadableYear : year};
}

Sources folderSources(const QString& codFisc, const WorkingDayTest& isWorkingDay, const QStringList& prefixes)
{
    Sources s;
    const QString cf = trimText(codFisc);
    s.typed = [cf](int year) { return readTyped(balancesIniPath(), cf, year); };
    s.dayTexts = [cf](int year) -> YearTexts {
        QStringList texts;
        if (cf.isEmpty() || !isSafeFileNamePart(cf))
            return texts;
        TSchedaPlanning record;
        const PlannerLook look = lookAtPlanner(plannerPath(cf, QString::number(year)), record);
        if (!look.readable())
            return std::nullopt;
        if (look.state == PlannerLook::State::Read) {
            texts.reserve(kDaysInPlanner);
            for (int i = 0; i < kDaysInPlanner; ++i)
                texts.append(record.text(TSchedaPlanning::dayField(i)));
        }
        return texts;
    };
    s.isWorkingDay = isWorkingDay;
    s.prefixes = prefixes;
    return s;
}

} // namespace solvanta::leave
