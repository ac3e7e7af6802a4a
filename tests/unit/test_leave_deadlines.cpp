// The legal deadlines of leave: balance histories through the first-in first-out rule, the
// state of a deadline around its day, the grid's rows in their order and their export.
#include "planner/LeaveDeadlines.h"

#include <gtest/gtest.h>

using namespace solvanta;
using namespace solvanta::leave;

namespace {

// Marks an allowance or carry-over that was not typed, as distinct from a typed 0.
constexpr std::optional<int> kNone = std::nullopt;

// The allowance and carry-over are in tenths of a day, while usedDays are whole days multiplied by
// 10. For example, year(2025, 260, kNone, 8) is a 26-day allowance with 80 tenths used.
YearHistory year(int y, std::optional<int> allowance, std::optional<int> carried, int usedDays)
{
    return {y, Typed{allowance, carried}, usedDays * 10};
}

// Renders the open years as "year: days entro dd/MM/yyyy" joined by ", ", with days as formatDays
// prints y.left. An empty list gives an empty string, which is what the cases with no open year
// expect.
QString text(const QList<OpenYear>& open)
{
    QStringList parts;
    for (const OpenYear& y : open)
        parts.append(QStringLiteral("%1: %2 entro %3").arg(y.year).arg(formatDays(y.left)).arg(y.due.toString(
            QStringLiteral("dd/MM/yyyy"))));
    return parts.join(QStringLiteral(", "));
}

TEST(LeaveDeadlines, BalanceHistories)
{
    // Each case pairs a balance history with the year being checked and the annual minimum. It
    // expects the open years as text() prints them, and the tenths still missing from the minimum.
    // In the "minimum above a small allowance" case, the allowance is 60 and 20 tenths are used,
    // so 40 are missing rather than 100 - 20 = 80. In the "half days" case, 125 - 100 used leaves
    // 25.
    const struct {
        const char* name;
        QList<YearHistory> history;
        int referenceYear;
        int minimum; // tenths
        const char* open;
        int missing; // tenths
    } cases[] = {
        // 18 of 2025 are left at its end; 2026's first 18 days go to 2025, the other 12 to 2026.
        {"worked example, end of 2025", {year(2025, 260, kNone, 8), year(2026, 260, kNone, 30)}, 2025, 100,
         "2025: 18 entro 30/06/2027", 20},
        {"worked example, 2026", {year(2025, 260, kNone, 8), year(2026, 260, kNone, 30)}, 2026, 100,
         "2026: 14 entro 30/06/2028", 0},
        {"two earlier years open: the oldest is used first",
         {year(2023, 200, kNone, 0), year(2024, 200, kNone, 0), year(2025, 200, kNone, 25)}, 2025, 100,
         "2024: 15 entro 30/06/2026, 2025: 20 entro 30/06/2027", 100},
        {"typed carry-over replaces what earlier years held",
         {year(2024, 260, kNone, 5), year(2025, 260, 40, 1)}, 2025, 100,
         "2024: 3 entro 30/06/2026, 2025: 26 entro 30/06/2027", 100},
        {"typed carry-over used up, the rest from the year's own",
         {year(2024, 260, kNone, 5), year(2025, 260, 40, 6)}, 2025, 100, "2025: 24 entro 30/06/2027", 80},
        {"typed carry-over of 0: earlier years count as used up",
         {year(2023, 260, kNone, 0), year(2024, 260, 0, 20)}, 2024, 100, "2024: 6 entro 30/06/2026", 0},
        {"a year with no allowance in the middle draws on the older one",
         {year(2023, 200, kNone, 2), year(2024, kNone, kNone, 5), year(2025, 200, kNone, 15)}, 2025, 100,
         "2025: 18 entro 30/06/2027", 80},
        {"a year with no allowance in the middle, reference in it",
         {year(2023, 200, kNone, 2), year(2024, kNone, kNone, 5)}, 2024, 100, "2023: 13 entro 30/06/2025", 0},
        {"days used beyond what there was come off the next allowance",
         {year(2023, 100, kNone, 0), year(2024, kNone, kNone, 15), year(2025, 200, kNone, 0)}, 2025, 100,
         "2025: 15 entro 30/06/2027", 100},
        {"negative carry-over taken from the year's own allowance first",
         {year(2024, 260, kNone, 0), year(2025, 260, -30, 10)}, 2025, 100, "2025: 13 entro 30/06/2027", 0},
        {"negative carry-over: the minimum counts only the days taken in the year",
         {year(2025, 260, -30, 5)}, 2025, 100, "2025: 18 entro 30/06/2027", 50},
        {"negative carry-over larger than the allowance is owed by the next",
         {year(2025, 20, -50, 0), year(2026, 260, kNone, 0)}, 2026, 100, "2026: 23 entro 30/06/2028", 100},
        {"minimum met exactly", {year(2026, 260, kNone, 10)}, 2026, 100, "2026: 16 entro 30/06/2028", 0},
        {"minimum of half days", {year(2026, 260, kNone, 10)}, 2026, 125, "2026: 16 entro 30/06/2028", 25},
        {"minimum above a small allowance asks for the allowance",
         {year(2026, 60, kNone, 2)}, 2026, 100, "2026: 4 entro 30/06/2028", 40},
        {"no allowance in the reference year: no minimum", {year(2025, 260, kNone, 26), year(2026, kNone, kNone, 0)},
         2026, 100, "", 0},
        {"days used before anything was typed belong to nothing",
         {year(2020, kNone, kNone, 40), year(2021, 100, kNone, 0)}, 2021, 100, "2021: 10 entro 30/06/2023", 100},
        {"years after the reference year do not count",
         {year(2025, 260, kNone, 0), year(2026, 260, kNone, 40)}, 2025, 100, "2025: 26 entro 30/06/2027", 100},
        {"nothing typed at all", {year(2025, kNone, kNone, 10)}, 2025, 100, "", 0},
    };
    // SCOPED_TRACE tags any failure with the case name, because the table loop otherwise reports
    // only the expectation line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each open year falls due on 30 June two years after it, so 2025 is due on 30/06/2027, as
        // the expected texts show.
        const Deadlines d = leaveDeadlines(c.history, c.referenceYear, c.minimum);
        EXPECT_EQ(text(d.open), QString::fromUtf8(c.open));
        // A missing count of 0 covers both a met minimum and a reference year with no allowance.
        EXPECT_EQ(d.minimumMissing, c.missing);
    }
}

// The boundaries here are both inclusive. "in scadenza" starts six months before the deadline
// (30/12/2026 for 30/06/2027) and lasts through the deadline day. "scaduto" starts the next day,
// and anything earlier is "da godere".
TEST(LeaveDeadlines, StateAroundTheDeadline)
{
    const QDate due = leaveDueDate(2025);
    ASSERT_EQ(due, QDate(2027, 6, 30));
    const struct {
        QDate reference;
        const char* state;
    } cases[] = {
        {QDate(2027, 6, 30), "in scadenza"}, // the deadline day itself
        {QDate(2027, 7, 1), "scaduto"},      // the day after
        {QDate(2030, 1, 1), "scaduto"},
        {QDate(2026, 12, 31), "in scadenza"}, // six months ahead, end of month
        {QDate(2026, 12, 30), "in scadenza"},
        {QDate(2026, 12, 29), "da godere"},
        {QDate(2026, 1, 1), "da godere"},
    };
    // The reference date is streamed so a failing row shows which day was checked.
    for (const auto& c : cases)
        EXPECT_EQ(dueState(due, c.reference), QLatin1String(c.state)) << c.reference.toString().toStdString();
}

// The typed minimum is read as days and returned in tenths. Blanks are trimmed and a comma is
// accepted as the decimal mark, so " 7,5 " gives 75. An empty, non-numeric or negative text falls
// back to 100, which is 10 days.
TEST(LeaveDeadlines, AnnualMinimumAsTyped)
{
    EXPECT_EQ(annualMinimum(QString()), 100);
    EXPECT_EQ(annualMinimum(QStringLiteral("12")), 120);
    EXPECT_EQ(annualMinimum(QStringLiteral(" 7,5 ")), 75);
    EXPECT_EQ(annualMinimum(QStringLiteral("dieci")), 100);
    EXPECT_EQ(annualMinimum(QStringLiteral("-3")), 100);
}

// Builds an employee card with only the name and tax code. The mobile number and title are left
// empty, since the deadline rows use only the first two.
PlannerEmployee card(const char* name, const char* codFisc)
{
    return {QString::fromUtf8(name), QString::fromLatin1(codFisc), QString(), QString()};
}

// At 30/06/2026 the expected rows work out as follows. Bianchi has 2024 allowance 20 and 19 used,
// so 1 day is left and due today, which is "in scadenza". She has 0 days taken in 2026, so 10 days
// are missing. Neri's 19 days cover 2025's 10 first and then 9 of 2026, leaving 1 day and 1 day
// missing. Rossi repeats the worked example, with 14 days left. Verdi has nothing up to 2026, so
// she gets no row.
TEST(LeaveDeadlines, RowsByDeadlineThenNameAndTheirExport)
{
    // People come in the lists' order; the rows follow the deadlines.
    const QList<EmployeeHistory> people = {
        {card("Bianchi Anna", "BNCNNA85B41F205X"), {year(2024, 200, kNone, 19), year(2025, 200, kNone, 0),
                                                   year(2026, 200, kNone, 0)}},
        {card("=Neri Ugo", "NRIUGO70A01H501Q"), {year(2025, 100, kNone, 0), year(2026, 100, kNone, 19)}},
        {card("Rossi Luca", "VRDLCU80A01H501Z"), {year(2025, 260, kNone, 8), year(2026, 260, kNone, 30)}},
        {card("Verdi Carla", "VRDCRL90A41H501K"), {year(2027, 260, kNone, 0)}}, // nothing before 2027
    };
    // Rows are ordered by date. The 30/06/2026 deadline comes before the 31/12/2026 minimum rows,
    // which come before the 2027 and 2028 deadlines. Within a date the expected order is Bianchi,
    // then Neri, then Rossi.
    const QList<DeadlineRow> rows = deadlineRows(people, QDate(2026, 6, 30), 100);
    QStringList shown;
    // Minimum rows leave the days-left and due-date cells empty and put the message in the state
    // cell.
    for (const DeadlineRow& row : rows)
        shown.append(deadlineCells(row).join(u'|'));
    // A minimum row stands at 31 December of the reference year.
    EXPECT_EQ(shown, (QStringList{
                         QStringLiteral("Bianchi Anna|2024|1|30/06/2026|in scadenza"),
                         QStringLiteral("Bianchi Anna|2026|||minimo annuale: mancano 10 giorni entro il 31/12/2026"),
                         QStringLiteral("=Neri Ugo|2026|||minimo annuale: manca 1 giorno entro il 31/12/2026"),
                         QStringLiteral("Bianchi Anna|2025|20|30/06/2027|da godere"),
                         QStringLiteral("Bianchi Anna|2026|20|30/06/2028|da godere"),
                         QStringLiteral("=Neri Ugo|2026|1|30/06/2028|da godere"),
                         QStringLiteral("Rossi Luca|2026|14|30/06/2028|da godere"),
                     }))
        << shown.join(u'\n').toStdString();

    // The export name carries the reference date in year-month-day form.
    EXPECT_EQ(deadlineCsvFileName(QDate(2026, 6, 30)), QStringLiteral("Scadenze ferie 2026-06-30.csv"));
    // The export starts with fixed leading bytes and a header. It adds the tax code column that
    // the on-screen cells leave out, and uses ";" separators with CRLF line ends. A name starting
    // with "=" is written with a leading apostrophe, while the cell itself keeps the name as it
    // is.
    EXPECT_EQ(deadlineCsv(rows.mid(0, 4)),
              QByteArray("\xEF\xBB\xBF"
                         "Dipendente;Codice fiscale;Anno;Giorni residui;Scadenza;Stato\r\n"
                         "Bianchi Anna;BNCNNA85B41F205X;2024;1;30/06/2026;in scadenza\r\n"
                         "Bianchi Anna;BNCNNA85B41F205X;2026;;;minimo annuale: mancano 10 giorni entro il 31/12/2026\r\n"
                         "'=Neri Ugo;NRIUGO70A01H501Q;2026;;;minimo annuale: manca 1 giorno entro il 31/12/2026\r\n"
                         "Bianchi Anna;BNCNNA85B41F205X;2025;20;30/06/2027;da godere\r\n"));
    // An empty row list still yields the leading bytes and the header line.
    EXPECT_EQ(deadlineCsv({}), QByteArray("\xEF\xBB\xBF"
                                          "Dipendente;Codice fiscale;Anno;Giorni residui;Scadenza;Stato\r\n"));
}

} // namespace
