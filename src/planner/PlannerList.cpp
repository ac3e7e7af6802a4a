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

namespace {

// The line's columns, filled by appendField(line, field) from a card or from its record.
template <typename AppendField>
QString buildListLine(AppendField appendField)
{
    QString line;
    line.reserve(128);
    appendField(line, emp::Dipendente);
    padCutTail(line, 0, 30);
    line += u"   C.F. ";
    qsizetype at = line.size();
    appendField(line, emp::CodFisc);
    padCutTail(line, at, 16);
    line += u"   Cel. ";
    at = line.size();
    appendField(line, emp::Cel);
    padCutTail(line, at, 14);
    line += u"   Qualifica: ";
    appendField(line, emp::Qualifica);
    return line;
}

} // namespace

QString plannerListLine(const PlannerEmployee& e)
{
    return buildListLine([&](QString& line, int field) {
        switch (field) {
        case emp::Dipendente: line += trimText(e.dipendente); break;
        case emp::CodFisc: line += trimText(e.codFisc); break;
        case emp::Cel: line += trimText(e.cel); break;
        default: line += trimText(e.qualifica); break;
        }
    });
}

QString plannerListLine(const TSchedaDipendente& record)
{
    return buildListLine([&](QString& line, int field) { record.appendText(field, line); });
}

QStringList plannerLines(const QString& archivePath, bool& complete)
{
    QStringList lines;
    complete = true;
    TSchedaDipendente record;
    try {
        scanRecords(archivePath, record, [&] {
            if (!record.isBlank(emp::Dipendente))
                lines.append(plannerListLine(record));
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
