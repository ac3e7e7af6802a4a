#include "planner/PlannerList.h"

#include "planner/DayTable.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"

#include <QDate>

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
    sortListLines(lines);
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
