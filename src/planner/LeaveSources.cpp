#include "planner/LeaveSources.h"

#include "planner/AbsenceMonth.h"
#include "planner/WorkingDays.h"
#include "storage/Text.h"

#include <QMap>

namespace solvanta {

QList<WeekBooking> readWeekBookings(const DataStore& store, const QDate& today)
{
    QList<PersonWeek> weeks;
    QStringList codes;
    for (const AbsencePerson& person : absencePeople(store, readArchiveCards(store))) {
        if (!person.hasPlanner)
            continue;
        weeks.append({person.card, QStringList(kWeekDays)});
        codes.append(person.card.codFisc);
    }
    if (weeks.isEmpty())
        return {};
    // The week's days by month (one or two): one read of the month for every planner.
    QMap<std::pair<int, int>, QList<int>> months;
    for (int d = 0; d < kWeekDays; ++d) {
        const QDate date = today.addDays(d);
        months[{date.year(), date.month()}].append(d);
    }
    for (auto it = months.cbegin(); it != months.cend(); ++it) {
        const std::unique_ptr<PlannerMonths> planners = store.plannerMonths(codes, it.key().first, it.key().second);
        for (PersonWeek& week : weeks) {
            const PlannerTexts read = planners->next();
            if (!read.readable)
                continue;
            for (const int d : it.value())
                week.days[d] = read.days.value(today.addDays(d).day() - 1);
        }
    }
    QList<PersonWeek> booked;
    for (const PersonWeek& week : std::as_const(weeks)) {
        for (const QString& text : week.days) {
            if (!trimText(text).isEmpty()) {
                booked.append(week);
                break;
            }
        }
    }
    return weekBookings(booked, today);
}

DeadlineData readDeadlineData(const DataStore& store, int lastYear)
{
    DeadlineData data;
    data.minimumTenths = leave::annualMinimum(store.annualLeaveMinimum());
    const WorkingCalendar calendar(store.closures());
    const leave::WorkingDayTest working = [&calendar](const QDate& d) { return calendar.isWorkingDay(d); };
    const QStringList prefixes = leave::countedPrefixes(store.countedLeaveKinds());

    QList<AbsencePerson> people;
    QStringList codes;
    for (const AbsencePerson& person : absencePeople(store, readArchiveCards(store, &data.archiveComplete))) {
        if (!person.hasPlanner)
            continue;
        people.append(person);
        codes.append(trimText(person.card.codFisc));
    }
    const QHash<QString, QMap<int, leave::Typed>> typed = store.typedBalances(codes);
    // Every year of everyone with something typed, from the first typed one: one read.
    QList<PlannerKey> wanted;
    for (const QString& cf : std::as_const(codes)) {
        const QMap<int, leave::Typed> years = typed.value(cf);
        if (years.isEmpty() || years.firstKey() > lastYear)
            continue;
        for (int year = years.firstKey(); year <= lastYear; ++year)
            wanted.append({cf, year});
    }
    const QHash<PlannerKey, PlannerTexts> planners = store.plannerYears(wanted);

    for (const AbsencePerson& person : std::as_const(people)) {
        const QString cf = trimText(person.card.codFisc);
        const QMap<int, leave::Typed> years = typed.value(cf);
        if (years.isEmpty() || years.firstKey() > lastYear)
            continue;
        leave::EmployeeHistory history{person.card, {}};
        for (int year = years.firstKey(); year <= lastYear; ++year) {
            const PlannerTexts read = planners.value({cf, year});
            if (!read.readable)
                data.unreadable.append(QStringLiteral("%1 (%2)").arg(trimText(person.card.dipendente)).arg(year));
            const int used = leave::countUsage(read.days, year, working, prefixes).usedDays;
            history.years.append({year, years.value(year), used * 10});
        }
        data.people.append(history);
    }
    return data;
}

} // namespace solvanta
