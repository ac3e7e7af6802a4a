/*
 * Computes one employee's leave balance for a year in tenths of a day from typed values and the
 * planner's day texts. countUsage() counts booked working days; computedCarriedOver() walks the
 * years given by carryYears() oldest first, replaying allowance plus carry minus use; balanceOf()
 * combines that with what was typed, and yearBalance() ties the steps together. readBook() fetches
 * in two store calls everything those steps will ask for, and bookSources() wraps it as Sources
 * callbacks, so the computation itself never reads the store.
 */
#include "planner/LeaveBalance.h"

#include "storage/DayTable.h"
#include "storage/Text.h"

#include <QHash>

namespace solvanta::leave {

QStringList countedPrefixes(const QStringList& configuredKinds)
{
    QStringList prefixes;
    for (const QString& kind : configuredKinds) {
        // Blank configured kinds are dropped; if none remain, "ferie" is used so leave still
        // counts.
        const QString prefix = trimText(kind).toLower();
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
    // A prefix match: with prefix "ferie", "Ferie estive" counts against the allowance.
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
    // Bound by both the planner size and the list length, so a short list counts only the days it
    // holds.
    for (int i = 0; i < kDaysInPlanner && i < dayTexts.size(); ++i) {
        const QString text = trimText(dayTexts.at(i));
        if (text.isEmpty())
            continue;
        // 29 February of a common year makes an invalid date and is skipped, like non-working
        // days.
        const QDate date(year, days[std::size_t(i)].month, days[std::size_t(i)].day);
        if (!date.isValid() || !isWorkingDay(date))
            continue;
        if (countsAgainstAllowance(text, prefixes))
            ++usage.usedDays;
        // Every booked working day is tallied per text whether it counts or not; the hash finds a
        // text's row, so a repeat increments in place and texts keep their first-seen order.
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

QList<int> carryYears(const std::function<Typed(int year)>& typed, int year)
{
    // Back to the oldest year of the unbroken chain of typed allowances.
    QList<int> years;
    // Stops at year 1 and after 400 years, so a typed source answering for every year still ends.
    for (int y = year - 1; y >= 1 && years.size() < 400; --y) {
        const Typed previous = typed(y);
        if (!previous.allowance)
            break;
        // Prepending keeps the list oldest first.
        years.prepend(y);
        if (previous.carriedOver)
            break; // a typed carry-over ends the chain: nothing before it matters
    }
    return years;
}

Carry computedCarriedOver(const Sources& sources, int year)
{
    Carry result;
    const QList<int> years = carryYears(sources.typed, year);
    if (years.isEmpty())
        return result;
    int carry = 0;
    for (const int y : years) {
        const Typed t = sources.typed(y);
        // A typed carry-over replaces the running remainder; otherwise the oldest year of the
        // chain starts from 0.
        const int carried = t.carriedOver ? *t.carriedOver : carry;
        const YearTexts texts = sources.dayTexts(y);
        // A year whose bookings are not known gives no number, rather than a wrong one.
        if (!texts) {
            result.kind = Carry::Kind::Unknown;
            result.unreadableYear = y;
            return result;
        }
        const Usage usage = countUsage(*texts, y, sources.isWorkingDay, sources.prefixes);
        // carryYears keeps only years with a typed allowance, so the dereference holds. Used days
        // are whole, hence times 10: allowance 260, carried 35, 20 days used gives 260 + 35 - 200
        // = 95 tenths carried on.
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
    // left needs both parts known: allowance 260, carried 95 and 12 days used (120) give 235.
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
    // When the year's own texts are absent it is itself the unreadable year; otherwise the earlier
    // year the carry could not read, 0 when there was none.
    return {balanceOf(typed, carry, used), texts ? carry.unreadableYear : year};
}

Book readBook(const DataStore& store, const QStringList& codFiscs, int year)
{
    Book book;
    QStringList codes;
    for (const QString& codFisc : codFiscs)
        codes.append(trimText(codFisc));
    book.typed = store.typedBalances(codes);
    QList<PlannerKey> wanted;
    for (const QString& cf : std::as_const(codes)) {
        const QMap<int, Typed> typed = book.typed.value(cf);
        // The same carryYears walk over the typed values just read, so the planners fetched are
        // exactly the years computedCarriedOver will ask for.
        for (const int y : carryYears([&typed](int when) { return typed.value(when); }, year))
            wanted.append({cf, y});
        wanted.append({cf, year});
    }
    book.planners = store.plannerYears(wanted);
    return book;
}

Sources bookSources(const Book& book, const QString& codFisc, const WorkingDayTest& isWorkingDay,
                    const QStringList& prefixes)
{
    Sources s;
    const QString cf = trimText(codFisc);
    // The lambda holds its own copy of the person's typed map, so the Sources do not refer back
    // into the book.
    s.typed = [typed = book.typed.value(cf)](int year) { return typed.value(year); };
    s.dayTexts = [planners = book.planners, cf](int year) -> YearTexts {
        const PlannerTexts texts = planners.value({cf, year});
        if (!texts.readable)
            return std::nullopt;
        return texts.days;
    };
    s.isWorkingDay = isWorkingDay;
    s.prefixes = prefixes;
    return s;
}

} // namespace solvanta::leave
