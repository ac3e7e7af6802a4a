#include "planner/LeaveExport.h"

#include "planner/AbsenceMonth.h"
#include "planner/DayTable.h"
#include "storage/Csv.h"
#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "storage/Text.h"

#include <QDir>

#include <algorithm>

namespace solvanta {

QList<int> plannerYears(const QString& codFisc)
{
    QList<int> years;
    const QString cf = trimText(codFisc);
    if (cf.isEmpty() || !isSafeFileNamePart(cf))
        return years;
    // The name ends in " anno <year>.pln" and the code is the part before it.
    const QString prefix = plannerFileName(cf, QString()).chopped(QStringLiteral(".pln").size());
    for (const QString& name : QDir(dataFolder()).entryList({QStringLiteral("*.pln")}, QDir::Files)) {
        if (!name.startsWith(prefix))
            continue;
        bool ok = false;
        const int year = name.mid(prefix.size()).chopped(4).toInt(&ok);
        if (ok && plannerFileName(cf, QString::number(year)) == name)
            years.append(year);
    }
    std::sort(years.begin(), years.end());
    return years;
}

QString plannerYearCsvName(int year)
{
    return QStringLiteral("planning %1.csv").arg(year);
}

QByteArray plannerYearCsv(int year, const QStringList& dayTexts)
{
    QString text;
    const auto& days = dayTable();
    for (int i = 0; i < kDaysInPlanner && i < dayTexts.size(); ++i) {
        const QString leave = trimText(dayTexts.at(i));
        const QDate date(year, days[std::size_t(i)].month, days[std::size_t(i)].day);
        if (leave.isEmpty() || !date.isValid())
            continue;
        text += csvLine({date.toString(QStringLiteral("dd/MM/yyyy")), weekdayName(date), leave});
    }
    if (text.isEmpty())
        return {};
    return csvBytes(csvLine({QStringLiteral("Data"), QStringLiteral("Giorno"), QStringLiteral("Tipologia")}) + text);
}

QList<int> balanceYears(const QString& codFisc)
{
    QList<int> years = plannerYears(codFisc);
    if (leave::canStoreTyped(codFisc)) {
        const auto typed = leave::typedYears(readProfileSection(balancesIniPath(), trimText(codFisc)));
        for (auto it = typed.keyBegin(); it != typed.keyEnd(); ++it) {
            if (!years.contains(*it))
                years.append(*it);
        }
    }
    std::sort(years.begin(), years.end());
    return years;
}

QByteArray employeeBalanceCsv(const leave::Sources& sources, const QList<int>& years, QList<int>& unreadableYears)
{
    QString text = csvLine({QStringLiteral("Anno"), QStringLiteral("Spettanti"), QStringLiteral("Residuo anno precedente"),
                            QStringLiteral("Usati"), QStringLiteral("Residui")});
    for (const int year : years) {
        const leave::YearBalance y = leave::yearBalance(sources, year);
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
