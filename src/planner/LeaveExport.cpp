#include "planner/LeaveExport.h"

#include "planner/AbsenceMonth.h"
#include "planner/DayTable.h"
#include "planner/PlannerRecord.h"
#include "storage/Csv.h"
#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "storage/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

std::optional<QStringList> readPlannerDays(const QString& path)
{
    QStringList days(kDaysInPlanner, QString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QFileInfo::exists(path) ? std::nullopt : std::optional(days);
    const QByteArray bytes = file.read(TSchedaPlanning::kSize);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (bytes.size() < TSchedaPlanning::kSize)
        return days;
    TSchedaPlanning record;
    record.bytes() = bytes;
    for (int i = 0; i < kDaysInPlanner; ++i)
        days[i] = record.text(TSchedaPlanning::dayField(i));
    return days;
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
    if (leave::storableCode(codFisc)) {
        for (const QString& key : readProfileKeys(balancesIniPath(), trimText(codFisc))) {
            bool ok = false;
            const int year = key.toInt(&ok);
            if (ok && year > 0 && !years.contains(year))
                years.append(year);
        }
    }
    std::sort(years.begin(), years.end());
    return years;
}

QByteArray employeeBalanceCsv(const leave::Sources& sources, const QList<int>& years)
{
    QString text = csvLine({QStringLiteral("Anno"), QStringLiteral("Spettanti"), QStringLiteral("Residuo anno precedente"),
                            QStringLiteral("Usati"), QStringLiteral("Residui")});
    for (const int year : years) {
        const leave::Balance b = leave::yearBalance(sources, year);
        // Numbers go out as the calendar shows them, without the formula guard a "-2" would get.
        text += QStringList{QString::number(year), leave::formatDays(b.allowance), leave::formatDays(b.carriedOver),
                            leave::formatDays(b.used), leave::formatDays(b.left())}
                    .join(u';')
              + QStringLiteral("\r\n");
    }
    return csvBytes(text);
}

} // namespace solvanta
