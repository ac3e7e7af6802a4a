#pragma once
// Days in words, as a screen reader reads the calendar and the absence overview.
#include <QDate>
#include <QString>

namespace solvanta {

// "lunedì 5 gennaio 2026"; empty for an invalid date.
QString dateInWords(const QDate& date);
// A day of the calendar: "lunedì 5 gennaio 2026", then ", " and the booking when the day is
// booked, then ", festivo: " and the name of the holiday or closure. The 29 February of a
// year without one says so.
QString calendarDayName(int year, int month, int day, const QString& booking, const QString& holiday);
// A cell of the absence overview: "Verdi Anna, lunedì 5 ottobre 2027: Ferie", the booking
// after a colon when there is one, then ", festivo: " and the holiday as in the calendar.
QString overviewCellName(const QString& employee, const QDate& date, const QString& booking,
                         const QString& holiday);

} // namespace solvanta
