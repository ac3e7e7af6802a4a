// Days in words for screen readers: the calendar's day and the overview's cell.
#include "planner/DayNames.h"

#include <gtest/gtest.h>

using namespace solvanta;
using namespace Qt::StringLiterals;

namespace {

// calendarDayName gives the weekday, day, month name and year in Italian. It then adds ", booking"
// and ", festivo: holiday" only for non-empty texts, with the booking always before the holiday.
TEST(DayNames, ACalendarDaySaysItsDateItsBookingAndItsHoliday)
{
    const struct {
        int year, month, day;
        const char* booking;
        const char* holiday;
        const char* name;
    } cases[] = {
        {2026, 1, 5, "", "", "lunedì 5 gennaio 2026"},
        {2026, 1, 5, "Ferie", "", "lunedì 5 gennaio 2026, Ferie"},
        {2026, 1, 6, "", "Epifania", "martedì 6 gennaio 2026, festivo: Epifania"},
        {2026, 1, 6, "Ferie", "Epifania", "martedì 6 gennaio 2026, Ferie, festivo: Epifania"},
        {2026, 8, 14, "", "Chiusura estiva", "venerdì 14 agosto 2026, festivo: Chiusura estiva"},
        {2030, 12, 31, "", "", "martedì 31 dicembre 2030"},
        {2024, 2, 29, "Permesso", "", "giovedì 29 febbraio 2024, Permesso"},
        // The planner always has a 29 February; in other years it says it is not a day.
        {2025, 2, 29, "", "", "29 febbraio 2025, giorno che non esiste in questo anno"},
    };
    for (const auto& c : cases) {
        // Both texts go through fromUtf8 because the expected names hold accented weekdays.
        EXPECT_EQ(calendarDayName(c.year, c.month, c.day, QString::fromUtf8(c.booking), QString::fromUtf8(c.holiday)),
                  QString::fromUtf8(c.name));
    }
}

// overviewCellName starts with the person's name and a comma, then the date in words. ": " and the
// booking follow only when a booking is given, and the holiday comes after it as ", festivo:
// name".
TEST(DayNames, AnOverviewCellSaysWhoseDayItIsAndWhatItHolds)
{
    EXPECT_EQ(overviewCellName(u"Verdi Anna"_s, QDate(2027, 10, 4), u"Ferie"_s, {}),
              u"Verdi Anna, lunedì 4 ottobre 2027: Ferie"_s);
    EXPECT_EQ(overviewCellName(u"Verdi Anna"_s, QDate(2027, 10, 5), {}, {}), u"Verdi Anna, martedì 5 ottobre 2027"_s);
    EXPECT_EQ(overviewCellName(u"Bianchi Luca"_s, QDate(2027, 12, 25), u"Ferie"_s, u"Natale"_s),
              u"Bianchi Luca, sabato 25 dicembre 2027: Ferie, festivo: Natale"_s);
}

} // namespace
