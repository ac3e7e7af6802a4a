/*
 * Builds the parts of one employee's data export that come from the planner. plannerYearCsv turns
 * a year's day texts into a booking file. readEmployeeLeave gathers the years worth a balance and
 * reads from the store, in one call, the planners that those years and their carry-over chains
 * need. employeeBalanceCsv then prints one balance line per year from leave::yearBalance. It also
 * collects in the caller's list the years whose planner could not be read.
 */
#include "planner/LeaveExport.h"

#include "planner/AbsenceMonth.h"
#include "storage/DayTable.h"
#include "storage/Csv.h"
#include "storage/Text.h"

#include <algorithm>

namespace solvanta {

QString plannerYearCsvName(int year)
{
    return QStringLiteral("planning %1.csv").arg(year);
}

QByteArray plannerYearCsv(int year, const QStringList& dayTexts)
{
    QString text;
    const auto& days = dayTable();
    // Position i is mapped to a month and day through dayTable(). The loop ends at the shorter of
    // the table and dayTexts, so a short list only shortens the file.
    for (int i = 0; i < kDaysInPlanner && i < dayTexts.size(); ++i) {
        const QString leave = trimText(dayTexts.at(i));
        const QDate date(year, days[std::size_t(i)].month, days[std::size_t(i)].day);
        // A blank text is no booking. In a common year the 29 February position builds an invalid
        // QDate and is skipped, whatever text it holds.
        if (leave.isEmpty() || !date.isValid())
            continue;
        text += csvLine({date.toString(QStringLiteral("dd/MM/yyyy")), weekdayName(date), leave});
    }
    // With no booked day the result is an empty QByteArray, not a lone header line.
    if (text.isEmpty())
        return {};
    return csvBytes(csvLine({QStringLiteral("Data"), QStringLiteral("Giorno"), QStringLiteral("Tipologia")}) + text);
}

EmployeeLeave readEmployeeLeave(const DataStore& store, const QString& codFisc)
{
    EmployeeLeave leave;
    const QString cf = trimText(codFisc);
    leave.plannerYears = store.keptPlannerYears(cf);
    leave.book.typed = store.typedBalances({cf});
    const QMap<int, leave::Typed> typed = leave.book.typed.value(cf);
    // The years are the planner years, then each typed year not already among them, sorted. For
    // example, planners {2024, 2025} and typed {2023, 2025} give [2023, 2024, 2025].
    leave.years = leave.plannerYears;
    for (auto it = typed.keyBegin(); it != typed.keyEnd(); ++it) {
        if (!leave.years.contains(*it))
            leave.years.append(*it);
    }
    std::sort(leave.years.begin(), leave.years.end());
    QList<PlannerKey> wanted;
    for (const int year : std::as_const(leave.years)) {
        // carryYears looks typed values up through the lambda. The years it returns come before
        // the year itself, so the same key may be asked for by more than one year.
        for (const int y : leave::carryYears([&typed](int when) { return typed.value(when); }, year))
            wanted.append({cf, y});
        wanted.append({cf, year});
    }
    leave.book.planners = store.plannerYears(wanted);
    return leave;
}

QByteArray employeeBalanceCsv(const leave::Sources& sources, const QList<int>& years, QList<int>& unreadableYears)
{
    QString text = csvLine({QStringLiteral("Anno"), QStringLiteral("Spettanti"), QStringLiteral("Residuo anno precedente"),
                            QStringLiteral("Usati"), QStringLiteral("Residui")});
    for (const int year : years) {
        const leave::YearBalance y = leave::yearBalance(sources, year);
        // An unreadableYear of 0 means none; each year is listed once.
        if (y.unreadableYear != 0 && !unreadableYears.contains(y.unreadableYear))
            unreadableYears.append(y.unreadableYear);
        const leave::Balance& b = y.balance;
        // Numbers go out as the calendar shows them, without the formula guard a "-2" would get.
        text += QString::number(year) + u';' + csvNumber(leave::formatDays(b.allowance)) + u';'
              + csvNumber(leave::formatKnownDays(b.carriedOver)) + u';' + csvNumber(leave::formatKnownDays(b.used))
              + u';' + csvNumber(leave::formatKnownDays(b.left)) + QStringLiteral("\r\n");
    }
    return csvBytes(text);
}

} // namespace solvanta
