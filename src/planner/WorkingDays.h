#pragma once
// Working days: weekends, the national holidays and the office's own closures (which the
// data store keeps).
#include "storage/CalendarFile.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace solvanta {

// Gregorian computus, for the years 1583 to 9999.
QDate easterSunday(int year);

struct Holiday {
    QDate date;
    QString name;
};
// In date order; two holidays on one day are one entry, their names joined by " / ".
QList<Holiday> nationalHolidays(int year);

class WorkingCalendar {
public:
    WorkingCalendar() = default; // national holidays only, no closures
    explicit WorkingCalendar(QList<Closure> closures);

    bool isWeekend(const QDate& date) const;
    // National holidays and closures on the date joined by " / "; empty if none.
    QString holidayName(const QDate& date) const;
    bool isWorkingDay(const QDate& date) const; // not weekend and no holiday or closure
    const QList<Closure>& closures() const { return m_closures; }

private:
    // The national holidays of one year by date, names joined; kept for the last year asked.
    const QHash<QDate, QString>& nationalNamesOf(int year) const;

    QList<Closure> m_closures;
    mutable int m_namesYear = 0;
    mutable QHash<QDate, QString> m_names;
};

} // namespace solvanta
