#include "planner/PlannerList.h"

#include "planner/DayTable.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"

#include <QCollator>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

namespace solvanta {

PlannerEmployee plannerEmployee(const TSchedaDipendente& record)
{
    // Record::text is already trimmed.
    return {record.text(emp::Dipendente), record.text(emp::CodFisc), record.text(emp::Cel),
            record.text(emp::Qualifica)};
}

QString plannerListLine(const PlannerEmployee& e)
{
    return padCut(trimText(e.dipendente), 30) + QStringLiteral("   C.F. ") + padCut(trimText(e.codFisc), 16)
         + QStringLiteral("   Cel. ") + padCut(trimText(e.cel), 14) + QStringLiteral("   Qualifica: ")
         + trimText(e.qualifica);
}

void sortPlannerLines(QStringList& lines)
{
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    // One sort key per line: a large archive is compared key against key, not re-collated.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(lines.size());
    for (const QString& line : lines)
        keyed.emplace_back(collator.sortKey(line), line);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i] = keyed[i].second;
}

QStringList plannerLines(const QString& archivePath, bool& complete)
{
    QStringList lines;
    complete = true;
    TSchedaDipendente record;
    try {
        scanRecords(archivePath, record, [&] {
            const PlannerEmployee employee = plannerEmployee(record);
            if (!employee.dipendente.isEmpty())
                lines.append(plannerListLine(employee));
        });
    } catch (const ArchiveError&) {
        complete = false;
    }
    sortPlannerLines(lines);
    return lines;
}

QString leapDayText(const QString& year)
{
    return QStringLiteral("29/02/") + trimText(year);
}

bool isExistingDate(const QString& ddmmyyyy)
{
    // The process-wide short date format; a day that the year lacks does not parse.
    return QDate::fromString(ddmmyyyy, QStringLiteral("dd/MM/yyyy")).isValid();
}

QString missingDateWarning(const QString& ddmmyyyy)
{
    return QStringLiteral("Attenzione: la data ") + ddmmyyyy
         + QStringLiteral(" non esiste.\n\r\n\rPer poter effettuare la prenotazione è necessario indicare "
                          "una data valida.");
}

QString dayHeading(const DayInfo& day, const QString& year)
{
    return QStringLiteral("Prenotazione del %1 %2 ").arg(day.day).arg(day.monthName) + trimText(year);
}

QString leaveOwnerHeading(const QString& dipendente)
{
    return QStringLiteral("Ferie di ") + trimText(dipendente);
}

} // namespace solvanta
