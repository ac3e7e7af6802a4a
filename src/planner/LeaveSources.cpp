/*
 * Does all the file reading for the week view and the leave deadlines, then hands plain values to
 * the rules. readWeekBookings splits the days from today on by calendar year, because a week can
 * cross New Year. For each employee with a planner it reads only the span of fields those days
 * occupy, and keeps people with at least one booked day. readDeadlineData reads the annual
 * minimum, working calendar, counted prefixes and typed balances. It then reads each year's whole
 * planner, from an employee's first typed year up to lastYear, and turns it into days used.
 */
#include "planner/LeaveSources.h"

#include "planner/AbsenceMonth.h"
#include "planner/DayTable.h"
#include "planner/WorkingDays.h"
#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "storage/Text.h"

#include <QMap>

namespace solvanta {

QList<WeekBooking> readWeekBookings(const QDate& today)
{
    // Per year of the week, one run of positions from its first to its last day (a
    // common year's 29 February is read along and not used).
    QMap<int, std::pair<int, int>> runs;
    // Days come in ascending order within a year, so the first insert holds the run's lowest
    // position and later days only raise its end. A week starting 29 December gives two runs:
    // 29–31 December, and the next year from 1 January.
    for (int d = 0; d < kWeekDays; ++d) {
        const QDate date = today.addDays(d);
        const int position = dayPosition(date.month(), date.day());
        auto it = runs.find(date.year());
        if (it == runs.end())
            runs.insert(date.year(), {position, position});
        else
            it->second = std::max(it->second, position);
    }
    QList<PersonWeek> weeks;
    for (const AbsencePerson& person : absencePeople(readArchiveCards(employeeArchivePath()))) {
        if (!person.hasPlanner)
            continue;
        PersonWeek week{person.card, QStringList(kWeekDays)};
        bool any = false;
        for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
            const auto [first, last] = it.value();
            // Reads last - first + 1 fields from position first, so the returned days are indexed
            // relative to first.
            const PlannerMonth read
                = readPlannerDays(plannerPath(person.card.codFisc, QString::number(it.key())), first, last - first + 1);
            // An unreadable year leaves that year's days empty; the other year of a crossing week
            // is still read.
            if (!read.readable)
                continue;
            for (int d = 0; d < kWeekDays; ++d) {
                const QDate date = today.addDays(d);
                if (date.year() != it.key())
                    continue;
                // value() gives an empty text for an index outside what was read.
                week.days[d] = read.days.value(dayPosition(date.month(), date.day()) - first);
                any = any || !week.days[d].isEmpty();
            }
        }
        if (any)
            weeks.append(week);
    }
    return weekBookings(weeks, today);
}

DeadlineData readDeadlineData(int lastYear)
{
    DeadlineData data;
    const QString calendarIni = calendarIniPath();
    data.minimumTenths = leave::annualMinimum(
        readProfileString(calendarIni, QStringLiteral("Ferie"), QStringLiteral("MinimoAnnuale")));
    const WorkingCalendar calendar = WorkingCalendar::load(calendarIni);
    const leave::WorkingDayTest working = [&calendar](const QDate& d) { return calendar.isWorkingDay(d); };
    const QStringList prefixes = leave::countedPrefixes(calendarIni);
    const auto sections = readProfileSections(balancesIniPath());

    const QList<AbsencePerson> people
        = absencePeople(readArchiveCards(employeeArchivePath(), &data.archiveComplete));
    for (const AbsencePerson& person : people) {
        if (!person.hasPlanner)
            continue;
        const QString cf = trimText(person.card.codFisc);
        // The lookup uses the trimmed, case-folded code, so the section keys must be in that form
        // to match.
        const auto section = sections.constFind(cf.toCaseFolded());
        if (section == sections.cend())
            continue;
        const QMap<int, leave::Typed> typed = leave::typedYears(*section);
        // People with no typed year, or whose first typed year is after lastYear, get no history.
        if (typed.isEmpty() || typed.firstKey() > lastYear)
            continue;
        leave::EmployeeHistory history{person.card, {}};
        for (int year = typed.firstKey(); year <= lastYear; ++year) {
            const PlannerMonth read = readPlannerDays(plannerPath(cf, QString::number(year)), 0, kDaysInPlanner);
            // An unreadable planner is noted by name and year, and the year is still appended
            // below.
            if (!read.readable)
                data.unreadable.append(QStringLiteral("%1 (%2)").arg(trimText(person.card.dipendente)).arg(year));
            const int used = leave::countUsage(read.days, year, working, prefixes).usedDays;
            // usedDays is scaled to tenths to match the typed values, e.g. 12 days become 120.
            history.years.append({year, typed.value(year), used * 10});
        }
        data.people.append(history);
    }
    return data;
}

} // namespace solvanta
