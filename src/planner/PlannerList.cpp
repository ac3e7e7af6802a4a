/*
 * Builds the planner's text pieces from employee data. The employee selection list uses one line
 * per card, made of fixed-width columns driven by kColumns. Two overloads share that table: one
 * uses the four strings of a PlannerEmployee, the other the record's own bytes through columnLine.
 * The remaining functions build the 29 February date text, check whether it exists, and word the
 * warning and headings of the day dialog.
 */
#include "planner/PlannerList.h"

#include "storage/DataStore.h"
#include "storage/DayTable.h"
#include "storage/EmployeeRecord.h"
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

// Each entry is a caption, a field and a width. A width of -1 marks the last column, which is
// appended uncut and unpadded.
constexpr ListColumn kColumns[] = {
    {u"", emp::Dipendente, 30},
    {u"   C.F. ", emp::CodFisc, 16},
    {u"   Cel. ", emp::Cel, 14},
    {u"   Qualifica: ", emp::Qualifica, -1},
};

const QString& cardField(const PlannerEmployee& e, int field)
{
    switch (field) {
    case emp::Dipendente: return e.dipendente;
    case emp::CodFisc: return e.codFisc;
    case emp::Cel: return e.cel;
    // Any field other than the first three maps to qualifica.
    default: return e.qualifica;
    }
}

} // namespace

QString plannerListLine(const PlannerEmployee& e)
{
    QString line;
    for (const ListColumn& c : kColumns) {
        line += QStringView(c.caption);
        const QString text = trimText(cardField(e, c.field));
        // For example, "Rossi Luca" is fitted by padCut to a 30-wide column before "   C.F. "
        // follows.
        line += c.width >= 0 ? padCut(text, c.width) : text;
    }
    return line;
}

QString plannerListLine(const TSchedaDipendente& record)
{
    return columnLine(record, kColumns);
}

QStringList plannerLines(const DataStore& store, bool& complete)
{
    QStringList lines;
    // Set before the scan, so it stays true unless an ArchiveError is thrown. Lines appended
    // before the throw are still sorted and returned.
    complete = true;
    try {
        // Straight from the record's bytes: no string per field.
        store.scanCards([&lines](const TSchedaDipendente& record, qint64) {
            // Cards with a blank name are left out of the list.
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

// day.day is put in through arg() as it is, so the heading shows no leading zero, e.g.
// "Prenotazione del 5 marzo 2024".
QString dayHeading(const DayInfo& day, const QString& year)
{
    return QStringLiteral("Prenotazione del %1 %2 ").arg(day.day).arg(day.monthName) + trimText(year);
}

QString leaveOwnerHeading(const QString& dipendente)
{
    return QStringLiteral("Ferie di ") + trimText(dipendente);
}

} // namespace solvanta
