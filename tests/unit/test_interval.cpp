// Interval booking rules: month names, date composition and validity, the ordered
// checks with their messages, and the days a range covers.
#include "planner/Interval.h"
#include "storage/DayTable.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace solvanta;
using namespace solvanta::interval;

namespace {

// monthNumber trims blanks, including tabs and line breaks, and ignores case. It matches only a
// whole Italian month name; abbreviations, extra letters, inner blanks, digits and empty text all
// give 0.
TEST(IntervalMonths, NamesMatchTrimmedAndCaseFolded)
{
    const struct {
        const char* text;
        int month;
    } cases[] = {
        {"Gennaio", 1}, {"febbraio", 2}, {" MARZO ", 3}, {"Dicembre", 12}, {"\tSettembre\n", 9},
        {"", 0},        {"Mar", 0},      {"Marzoo", 0},  {"mar zo", 0},    {"13", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(monthNumber(QString::fromUtf8(c.text)), c.month) << c.text;
        // isMonthText must agree with monthNumber for every case: true exactly when a month number
        // was found.
        EXPECT_EQ(isMonthText(QString::fromUtf8(c.text)), c.month != 0) << c.text;
    }
}

// isDayText accepts, after trimming, exactly two digits from 01 to 31. A single digit, three
// digits, 00, 32 and signs are rejected.
TEST(IntervalMonths, DayTextIsOneOfTheListItems)
{
    for (const char* ok : {"01", "09", "10", "31", " 15 "})
        EXPECT_TRUE(isDayText(QString::fromLatin1(ok))) << ok;
    for (const char* bad : {"", "1", "00", "32", "99", "1a", "001", "-1"})
        EXPECT_FALSE(isDayText(QString::fromLatin1(bad))) << bad;
}

// composeDate trims each part, turns the month name into a two-digit number and joins the parts as
// dd/MM/yyyy. A month name that is not recognised gives an empty string.
TEST(IntervalDates, ComposeUsesTwoDigitMonthAndTrimmedParts)
{
    EXPECT_EQ(composeDate(QStringLiteral(" 05 "), QStringLiteral("Marzo"), QStringLiteral(" 2024 ")),
              QStringLiteral("05/03/2024"));
    EXPECT_EQ(composeDate(QStringLiteral("31"), QStringLiteral("dicembre"), QStringLiteral("2023")),
              QStringLiteral("31/12/2023"));
    EXPECT_EQ(composeDate(QStringLiteral("05"), QStringLiteral("Marz"), QStringLiteral("2024")), QString());
}

// parseDate accepts only dates that exist and are written with slashes. 29 February is valid in
// 2024 and 2000 but not in 2023 or 1900. One-digit days and months are allowed, while a two-digit
// year, year 0000 and a trailing slash are rejected. Year 9999 is accepted.
TEST(IntervalDates, ParseAcceptsOnlyExistingDates)
{
    const struct {
        const char* text;
        QDate date; // invalid when the text is no date
    } cases[] = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"29/02/2000", QDate(2000, 2, 29)},
        {"29/02/2023", {}},
        {"29/02/1900", {}},
        {"31/04/2024", {}},
        {"31/12/9999", QDate(9999, 12, 31)},
        {"01/01/0000", {}},
        {"00/01/2024", {}},
        {"01/13/2024", {}},
        {"5/3/2024", QDate(2024, 3, 5)},
        {"05/03/24", {}},
        {"05-03-2024", {}},
        {"05/03/2024/", {}},
        {"05/03/ANNO", {}},
        {"/03/2024", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> got = parseDate(QString::fromLatin1(c.text));
        // An invalid expected date means parseDate must return no value at all.
        if (c.date.isValid()) {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, c.date) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text;
        }
    }
}

// Builds a valid request from 10 to 20 March 2024 booked as "Ferie", in the field order start day,
// month, year, then end day, month, year, then the booking text.
Input filled()
{
    return Input{QStringLiteral("10"),    QStringLiteral("Marzo"), QStringLiteral("2024"),
                 QStringLiteral("20"),    QStringLiteral("Marzo"), QStringLiteral("2024"),
                 QStringLiteral("Ferie")};
}

// Kept apart because two tests compare against this exact message.
const QString kMissingStartDay =
    QStringLiteral("Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a "
                   "cascata.");

// Each case breaks one field of an otherwise valid input, and check must name that check, the kind
// of box, the field to focus and the exact message. A missing field gives a Warning box and
// focuses that field. A date that does not exist gives a Plain box and focuses its day. The order
// check focuses nothing. The messages, including their "\n\r\n\r" breaks and the differing "Per
// poter effettuare" and "Per effettuare", are pinned word for word, so any wording change must be
// repeated here.
TEST(IntervalChecks, FirstFailingCheckWinsInOrder)
{
    const struct {
        const char* name;
        // A lambda without captures converts to this function pointer and edits a fresh copy of
        // filled() for each case.
        void (*change)(Input&);
        Check failed;
        Box box;
        Field focus;
        QString message;
    } cases[] = {
        {"start day", [](Input& i) { i.giornoInizio = QStringLiteral("  "); }, Check::GiornoInizio,
         Box::Warning, Field::GiornoInizio, kMissingStartDay},
        {"start month", [](Input& i) { i.meseInizio.clear(); }, Check::MeseInizio, Box::Warning,
         Field::MeseInizio,
         QStringLiteral("Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a "
                        "cascata.")},
        {"end day", [](Input& i) { i.giornoFine.clear(); }, Check::GiornoFine, Box::Warning,
         Field::GiornoFine,
         QStringLiteral("Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a "
                        "cascata.")},
        {"end month", [](Input& i) { i.meseFine.clear(); }, Check::MeseFine, Box::Warning, Field::MeseFine,
         QStringLiteral("Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a "
                        "cascata.")},
        {"31 April start",
         [](Input& i) {
             i.giornoInizio = QStringLiteral("31");
             // The message quotes the composed text 31/04/2024 as typed, not a corrected date.
             i.meseInizio = QStringLiteral("Aprile");
         },
         Check::DataInizio, Box::Plain, Field::GiornoInizio,
         QStringLiteral("Attenzione: la data 31/04/2024 di inizio intervallo non esiste.\n\r\n\r"
                        "Per poter effettuare la prenotazione è necessario indicare una data valida.")},
        {"29 February start, common year",
         [](Input& i) {
             i.giornoInizio = QStringLiteral("29");
             i.meseInizio = QStringLiteral("Febbraio");
             // Both years become 2023, and the message shows 29/02/2023 as composed.
             i.annoInizio = i.annoFine = QStringLiteral("2023");
         },
         Check::DataInizio, Box::Plain, Field::GiornoInizio,
         QStringLiteral("Attenzione: la data 29/02/2023 di inizio intervallo non esiste.\n\r\n\r"
                        "Per poter effettuare la prenotazione è necessario indicare una data valida.")},
        {"31 June end",
         [](Input& i) {
             i.giornoFine = QStringLiteral("31");
             i.meseFine = QStringLiteral("Giugno");
         },
         Check::DataFine, Box::Plain, Field::GiornoFine,
         QStringLiteral("Attenzione: la data 31/06/2024 di fine intervallo non esiste.\n\r\n\r"
                        "Per effettuare la prenotazione è necessario indicare una data valida.")},
        {"end before start",
         [](Input& i) {
             // Start and end are now 10 and 5 March of the same year. Both composed dates appear
             // in the message, end first.
             i.giornoFine = QStringLiteral("05");
         },
         Check::Order, Box::Plain, Field::None,
         QStringLiteral("Attenzione: la data di fine intervallo (05/03/2024) non può essere anteriore a "
                        "quella di inizio intervallo (10/03/2024).\n\r\n\r"
                        "Per effettuare la prenotazione è necessario indicare un intervallo di tempo "
                        "valido.")},
        {"blank text", [](Input& i) { i.prenotazione = QStringLiteral(" \t "); }, Check::Prenotazione,
         Box::Warning, Field::Prenotazione,
         QStringLiteral("Attenzione: indicare la tipologia di ferie nel campo di testo.")},
    };
    for (const auto& c : cases) {
        Input in = filled();
        c.change(in);
        const Outcome out = check(in);
        EXPECT_EQ(out.failed, c.failed) << c.name;
        EXPECT_EQ(out.box, c.box) << c.name;
        EXPECT_EQ(out.focus, c.focus) << c.name;
        EXPECT_EQ(out.message, c.message) << c.name;
    }
}

// With every field empty only the first check is reported, and no date has been composed yet.
TEST(IntervalChecks, EverythingEmptyReportsOnlyTheStartDay)
{
    const Outcome out = check(Input{});
    EXPECT_EQ(out.failed, Check::GiornoInizio);
    EXPECT_EQ(out.message, kMissingStartDay);
    EXPECT_TRUE(out.dataInizio.isEmpty());
    EXPECT_TRUE(out.dataFine.isEmpty());
}

// dataInizio and dataFine hold the composed texts only as far as the checks got. When the end date
// fails, both are composed: 10/03/2024 and the impossible 31/04/2024. When the start date fails
// first, the end date has not been composed and stays empty.
TEST(IntervalChecks, ComposedDatesAreKeptAsFarAsTheChecksGot)
{
    Input in = filled();
    in.giornoFine = QStringLiteral("31");
    in.meseFine = QStringLiteral("Aprile");
    Outcome out = check(in);
    EXPECT_EQ(out.failed, Check::DataFine);
    EXPECT_EQ(out.dataInizio, QStringLiteral("10/03/2024"));
    EXPECT_EQ(out.dataFine, QStringLiteral("31/04/2024"));

    in.giornoInizio = QStringLiteral("31");
    in.meseInizio = QStringLiteral("Aprile");
    out = check(in);
    EXPECT_EQ(out.failed, Check::DataInizio);
    EXPECT_TRUE(out.dataFine.isEmpty());
}

// Start equal to end passes. The outcome then has no box and carries both dates as QDate values.
TEST(IntervalChecks, PassingRangeCarriesBothDatesAndSameDayIsAllowed)
{
    Input in = filled();
    in.giornoFine = in.giornoInizio;
    const Outcome out = check(in);
    EXPECT_EQ(out.failed, Check::Passed);
    EXPECT_EQ(out.box, Box::None);
    EXPECT_EQ(out.start, QDate(2024, 3, 10));
    EXPECT_EQ(out.end, QDate(2024, 3, 10));
    // The confirmation text is pinned exactly, including the two blanks after the colon and around
    // "DAL" and the CR LF pairs.
    EXPECT_EQ(confirmationText(out.dataInizio, out.dataFine),
              QStringLiteral("INTERVALLO SELEZIONATO:  DAL  10/03/2024 AL 10/03/2024.\r\n\r\n"
                             "Si conferma la prenotazione?"));
}

// Turns planner positions into dayTable keys such as "feb_29", so failures read as days.
QStringList keysOf(const QList<int>& positions)
{
    QStringList keys;
    for (int p : positions)
        keys.append(dayTable().at(p).key);
    return keys;
}

// dayPositionsInRange returns planner positions for the days in the range. The feb_29 slot is
// included only when the given year is a leap year, so the 2023 range goes from feb_28 straight to
// mar_01.
TEST(IntervalRange, EndOfFebruaryHas29OnlyInLeapYears)
{
    EXPECT_EQ(keysOf(dayPositionsInRange(QDate(2024, 2, 27), QDate(2024, 3, 1), 2024)),
              (QStringList{"feb_27", "feb_28", "feb_29", "mar_01"}));
    EXPECT_EQ(keysOf(dayPositionsInRange(QDate(2023, 2, 27), QDate(2023, 3, 1), 2023)),
              (QStringList{"feb_27", "feb_28", "mar_01"}));
    EXPECT_EQ(keysOf(dayPositionsInRange(QDate(2024, 2, 29), QDate(2024, 2, 29), 2024)),
              QStringList{"feb_29"});
}

// 2023 gives 365 positions and 2024 gives 366, sorted, from 0 to the same last position
// kDaysInPlanner - 1. So 2023 leaves out one slot of the table, the feb_29 one.
TEST(IntervalRange, WholeYearInCalendarOrder)
{
    for (const int year : {2023, 2024}) {
        const QList<int> all = dayPositionsInRange(QDate(year, 1, 1), QDate(year, 12, 31), year);
        EXPECT_EQ(all.size(), QDate::isLeapYear(year) ? 366 : 365);
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
        EXPECT_EQ(all.front(), 0);
        EXPECT_EQ(all.back(), kDaysInPlanner - 1);
    }
    // A start after the end gives an empty list.
    EXPECT_TRUE(dayPositionsInRange(QDate(2024, 3, 2), QDate(2024, 3, 1), 2024).isEmpty());
}

} // namespace
