#pragma once
// Pure rules of the planner screens: the selection list line of an employee and the
// list's order, the 29 February check and the day dialog's heading.
#include <QString>
#include <QStringList>

namespace solvanta {

class DataStore;
class TSchedaDipendente;
struct DayInfo;

// The four employee fields the planner takes from the archive, trimmed.
struct PlannerEmployee {
    QString dipendente;
    QString codFisc;
    QString cel;
    QString qualifica;
};

PlannerEmployee plannerEmployee(const TSchedaDipendente& record);
// Name (30), "   C.F. ", codice fiscale (16), "   Cel. ", mobile (14), "   Qualifica: ", qualifica:
// fixed columns for a fixed-pitch font.
QString plannerListLine(const PlannerEmployee& employee);
// The same line straight from the record, without the four strings of a card.
QString plannerListLine(const TSchedaDipendente& record);

// The sorted list lines of the named employees of the store's cards, read in one pass.
// complete is false when the cards could not be read to the end: the lines read so far
// are kept.
QStringList plannerLines(const DataStore& store, bool& complete);

// "29/02/" + trimmed year.
QString leapDayText(const QString& year);
// Whether a dd/mm/yyyy text names a real date (so "29/02/2023" does not).
bool isExistingDate(const QString& ddmmyyyy);
// The warning for a 29 February that the year does not have.
QString missingDateWarning(const QString& ddmmyyyy);
// "Prenotazione del 5 marzo 2024": day without leading zero, month name, trimmed year.
QString dayHeading(const DayInfo& day, const QString& year);
// "Ferie di " + trimmed employee name.
QString leaveOwnerHeading(const QString& dipendente);

} // namespace solvanta
