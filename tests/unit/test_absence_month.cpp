// The month overview's pure rules: who the rows are, what the planners hold for a month,
// the payroll export byte by byte, and the printed month.
#include "planner/AbsenceMonth.h"
#include "planner/AbsenceReport.h"
#include "reports/ReportLayout.h"
#include "storage/FolderStore.h"
#include "support/AbsenceFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <QDir>


using namespace solvanta;

namespace {

// Fixture on a fresh data folder. month() rebuilds the month from the store on each call: it reads
// the archive cards, lists the people, and passes the closures as the working calendar.
class AbsenceMonthTest : public test::DataFolderTest {
protected:
    AbsenceMonth month(int year, int month)
    {
        return buildAbsenceMonth(store, absencePeople(store, readArchiveCards(store)), year, month,
                                 WorkingCalendar(store.closures()));
    }
    // Members are initialised after the base constructor has set the data folder, so the store
    // opens this test's temporary folder.
    FolderStore store{dataFolder()};
    static QByteArray expected(const char* name)
    {
        // Expected exports come from the fixtures' assenze folder. A missing file reads as empty,
        // so the comparison fails instead of crashing.
        return test::readBytes(QStringLiteral(SOLVANTA_FIXTURES "/assenze/") + QString::fromUtf8(name));
    }
};

TEST_F(AbsenceMonthTest, OneRowPerPersonInTheOrderOfTheSelectionList)
{
    test::writeAbsenceOffice();
    const QList<AbsencePerson> people = absencePeople(store, readArchiveCards(store));
    QStringList rows;
    for (const AbsencePerson& p : people)
        rows.append(p.card.dipendente + (p.hasPlanner ? QString() : QStringLiteral(" (senza planning)")));
    // Rows follow the order of names, and people without a planner still get a row; the suffix
    // lets the test tell the two kinds apart.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Azzurri Ida"), QStringLiteral("Bianchi Anna"),
                                 QStringLiteral("Gialli Ugo (senza planning)"), QStringLiteral("Marrone Elsa"),
                                 QStringLiteral("Neri Paolo (senza planning)"), QStringLiteral("Rossi Luca")}));
    // The qualifica is kept exactly as written, leading dash included.
    EXPECT_EQ(people.last().card.qualifica, QStringLiteral("-capo turno"));
}

TEST_F(AbsenceMonthTest, WhatEachRowHoldsForTheMonth)
{
    test::writeAbsenceOffice();
    // The folder's entries before any month is built. They are compared afterwards to show that
    // reading creates nothing.
    const QStringList before = QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const AbsenceMonth april = month(2025, 4);
    ASSERT_EQ(april.days.size(), 30);
    // Days are zero-based: index 20 is 21 April, Easter Monday in 2025, and index 22 is 23 April.
    EXPECT_EQ(april.days.at(20).holiday, QStringLiteral("Lunedì dell'Angelo"));
    EXPECT_EQ(april.days.at(22).holiday, QStringLiteral("San Giorgio"));
    // Index 4 is 5 April 2025, a Saturday.
    EXPECT_FALSE(april.days.at(4).working);

    ASSERT_EQ(april.rows.size(), 6);
    const AbsenceRow& azzurri = april.rows.at(0);
    // The first row's planner cannot be read. It carries an error message in place of days.
    EXPECT_FALSE(azzurri.planner.readable);
    EXPECT_FALSE(azzurri.planner.error.isEmpty());
    EXPECT_EQ(april.rows.at(1).bookedWorkingDays, 2);
    // Rows 2 to 4 have readable planners with no bookings, yet their planners still cover all 30
    // days.
    for (int i : {2, 3, 4}) {
        EXPECT_TRUE(april.rows.at(i).planner.readable) << i;
        EXPECT_FALSE(april.rows.at(i).hasBookings()) << i;
        EXPECT_EQ(april.rows.at(i).planner.days.size(), 30) << i;
    }
    // 1, 2 and 22 April; not the Saturday, Easter Monday, the closure or 25 April.
    const AbsenceRow& rossi = april.rows.at(5);
    EXPECT_EQ(rossi.bookedWorkingDays, 3);
    // Index 21 is 22 April, booked as a paid permit. It is the third counted day, after the two
    // days of Ferie.
    EXPECT_EQ(rossi.planner.days.at(21), QStringLiteral("Permesso retribuito"));
    EXPECT_EQ(leaveSummary(rossi, april.days), QStringLiteral("Ferie: 2, Permesso retribuito: 1"));

    // February 2025 has 28 days: the 29th in the file is neither shown nor counted.
    const AbsenceMonth february = month(2025, 2);
    ASSERT_EQ(february.days.size(), 28);
    EXPECT_EQ(february.rows.at(5).planner.days.size(), 28);
    // Once the 29th is dropped, one working day is left booked in February.
    EXPECT_EQ(february.rows.at(5).bookedWorkingDays, 1);

    // Nothing was created: not the missing planners, not the other years'.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // A year with no planners still lists all six people, and building it creates no file.
    EXPECT_TRUE(month(2031, 7).rows.size() == 6);
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(AbsenceMonthTest, AFileShorterThanAYearHasNoBookings)
{
    // 500 bytes is shorter than a whole year. The planner still reads as readable, with an empty
    // text for each of March's 31 days.
    test::writeBytes(plannerPath(QString::fromLatin1(test::kRossi), QStringLiteral("2025")), QByteArray(500, 'x'));
    const PlannerMonth m =
        readPlannerMonth(plannerPath(QString::fromLatin1(test::kRossi), QStringLiteral("2025")), 2025, 3);
    EXPECT_TRUE(m.readable);
    EXPECT_EQ(m.days, QStringList(31, QString()));
}

TEST_F(AbsenceMonthTest, TheExportMatchesTheExpectedFilesByteForByte)
{
    test::writeAbsenceOffice();
    // Comparing bytes catches any change in separators, encoding or line endings.
    EXPECT_EQ(absenceCsv(month(2025, 4)), expected("Assenze aprile 2025.csv"));
    EXPECT_EQ(absenceCsv(month(2025, 2)), expected("Assenze febbraio 2025.csv"));
    // Only the file name is built, so March 2026 needs no data.
    EXPECT_EQ(absenceCsvFileName(2026, 3), QStringLiteral("Assenze marzo 2026.csv"));
}

TEST(AbsenceGrid, ShortTextsAndWeekdays)
{
    // The expected outputs show the rule. One word gives its first three characters. Several words
    // give their initials, at most three. Quotes and a leading = are dropped. A text without
    // letters or digits stays as it is.
    EXPECT_EQ(shortLeaveText(QStringLiteral(" Ferie ")), QStringLiteral("Fer"));
    EXPECT_EQ(shortLeaveText(QStringLiteral("permesso retribuito")), QStringLiteral("PR"));
    EXPECT_EQ(shortLeaveText(QStringLiteral("legge 104 art 33")), QStringLiteral("L1A"));
    EXPECT_EQ(shortLeaveText(QString()), QString());
    EXPECT_EQ(shortLeaveText(QStringLiteral("Malattia \"grave\"")), QStringLiteral("MG"));
    EXPECT_EQ(shortLeaveText(QStringLiteral("=SOMMA(A1)")), QStringLiteral("SOM"));
    EXPECT_EQ(shortLeaveText(QStringLiteral("- ?")), QStringLiteral("- ?"));
    // 9 March 2026 is a Monday, so days 9 to 15 cover one week, from lunedì to domenica.
    EXPECT_EQ(weekdayName(QDate(2026, 3, 9)), QStringLiteral("lunedì"));
    EXPECT_EQ(weekdayName(QDate(2026, 3, 15)), QStringLiteral("domenica"));
    QString initials;
    for (int d = 9; d <= 15; ++d)
        initials += weekdayInitial(QDate(2026, 3, d));
    EXPECT_EQ(initials, QStringLiteral("LMMGVSD"));
    EXPECT_EQ(monthTitle(1), QStringLiteral("Gennaio"));
    EXPECT_EQ(monthTitle(12), QStringLiteral("Dicembre"));
}

// The printed month: the title, one grid line per employee with bookings or an unreadable
// planner, the header again on every page, shaded days, and the counts per leave text.
TEST_F(AbsenceMonthTest, TheReportOfTheMonth)
{
    test::writeAbsenceOffice();
    // A fixed print date keeps the footer text stable.
    const auto pages = reports::layoutReport(absenceReportTemplate(month(2025, 4)), QDate(2025, 5, 2));
    ASSERT_EQ(pages.size(), 1u);
    const reports::Page& page = pages.front();
    // A4 in landscape, in millimetres.
    EXPECT_EQ(page.paperSize, QSizeF(297, 210));
    EXPECT_EQ(page.item(QStringLiteral("txtTitolo"))->text, QStringLiteral("Assenze di aprile 2025"));
    EXPECT_EQ(page.texts(QStringLiteral("txtDipendente1")), QStringList{QStringLiteral("Azzurri Ida")});
    EXPECT_EQ(page.texts(QStringLiteral("txtGiorni1")), QStringList{QStringLiteral("illeggibile")});
    EXPECT_EQ(page.texts(QStringLiteral("txtDipendente3")), QStringList{QStringLiteral("Rossi Luca")});
    EXPECT_EQ(page.item(QStringLiteral("txtDipendente4")), nullptr) << "no line without bookings";
    EXPECT_EQ(page.texts(QStringLiteral("txtGiorni3")), QStringList{QStringLiteral("3")});
    // Day cells are named by line and day of the month, so _22 is 22 April, shown by its short
    // text.
    EXPECT_EQ(page.texts(QStringLiteral("txtGiorno3_22")), QStringList{QStringLiteral("PR")});
    EXPECT_EQ(page.texts(QStringLiteral("txtRiepilogo3")),
              QStringList{QStringLiteral("Ferie: 2, Permesso retribuito: 1")});
    // _21 is 21 April, Easter Monday. The next cell, a working day, stays white.
    EXPECT_EQ(page.item(QStringLiteral("txtGiorno3_21Box"))->fill, 0xFFD3D3D3u) << "Easter Monday is shaded";
    EXPECT_EQ(page.item(QStringLiteral("txtGiorno3_22Box"))->fill, reports::kWhite);
    EXPECT_EQ(page.texts(QStringLiteral("txtPagina")), QStringList{QStringLiteral("Stampa eseguita in data 02/05/2025")});
    // No item may reach past 277 mm; 0.01 mm is allowed for floating-point rounding.
    for (const reports::PageItem& item : page.items)
        EXPECT_LE(item.rect.right(), 277.01) << item.name.toStdString();

    // Ninety employees with bookings: several pages, each opening with the grid's header.
    AbsenceMonth many = month(2025, 4);
    // Copied by value before the list is cleared, because at() returns a reference into that list.
    const AbsenceRow rossi = many.rows.at(5);
    many.rows.clear();
    for (int i = 0; i < 90; ++i)
        many.rows.append(rossi);
    const auto morePages = reports::layoutReport(absenceReportTemplate(many), QDate(2025, 5, 2));
    ASSERT_GE(morePages.size(), 3u);
    int gridLines = 0;
    for (const reports::Page& p : morePages) {
        bool hasGridLine = false;
        for (const reports::PageItem& item : p.items) {
            // Only memo items whose names start with txtGiorni count, one per line. Day cells
            // start with txtGiorno, so they are not counted.
            if (item.kind == reports::ObjectKind::Memo && item.name.startsWith(QStringLiteral("txtGiorni"))) {
                hasGridLine = true;
                ++gridLines;
            }
            // On every page, every item stays above 190 mm.
            EXPECT_LE(item.rect.bottom(), 190.01) << item.name.toStdString();
        }
        if (hasGridLine) {
            EXPECT_NE(p.item(QStringLiteral("titDipendente")), nullptr) << "the header opens every page of the grid";
        }
    }
    // Each of the ninety copies is printed exactly once across all the pages.
    EXPECT_EQ(gridLines, 90);
}

} // namespace
