// Who is away in the coming week, read from real planner files: across a year end (two
// planners a person, one of them missing), around 29 February, in the lists' order.
#include "planner/LeaveSources.h"
#include "support/AbsenceFixture.h"
#include "support/TestFolder.h"

using namespace solvanta;

namespace {

class WeekAbsencesTest : public test::DataFolderTest {
protected:
    static QStringList lines(const QDate& today)
    {
        QStringList out;
        for (const WeekBooking& b : readWeekBookings(today))
            out.append(weekBookingLine(b, today));
        return out;
    }
};

constexpr char kVerdi[] = "VRDNNA80A41H501Z";
constexpr char kBianchi[] = "BNCCRL75B02F205X";
constexpr char kDeSanctis[] = "DSNGNN70A01H501Q";
constexpr char kEsposito[] = "SPSMRA82C03F839Y";

TEST_F(WeekAbsencesTest, AcrossTheYearEndWithAPlannerMissing)
{
    test::writeCards({{"Verdi Anna", kVerdi, ""},
                      {"de Santis Ugo", "", ""}, // no code: no planner
                      {"Bianchi Carlo", kBianchi, ""},
                      {"De Sanctis Gianni", kDeSanctis, ""},
                      {"Esposito Maria", kEsposito, ""},
                      {"Verdi Anna Maria", kVerdi, ""}}); // the same person under a second card
    test::writePlanner(kVerdi, 2026,
                       {{QStringLiteral("27/12"), QStringLiteral("Ferie")}, // the day before
                        {QStringLiteral("28/12"), QStringLiteral("Ferie")},
                        {QStringLiteral("31/12"), QStringLiteral(" Permesso retribuito ")}});
    test::writePlanner(kVerdi, 2027,
                       {{QStringLiteral("01/01"), QStringLiteral("Ferie")}, // a holiday, listed all the same
                        {QStringLiteral("03/01"), QStringLiteral("Ferie")},
                        {QStringLiteral("04/01"), QStringLiteral("Ferie")}}); // the day after
    test::writePlanner(kBianchi, 2026, {{QStringLiteral("29/12"), QStringLiteral("Malattia")},
                                        {QStringLiteral("31/12"), QStringLiteral("Ferie")}});
    // Bianchi Carlo has no planner for 2027; De Sanctis Gianni only one for 2027.
    test::writePlanner(kDeSanctis, 2027, {{QStringLiteral("01/01"), QStringLiteral("Ferie")}});
    // A folder where Esposito Maria's planner should be: she is left out, nobody else is.
    QDir().mkpath(plannerPath(QString::fromLatin1(kEsposito), QStringLiteral("2026")));

    const QStringList before = QDir(dataFolder()).entryList(QDir::Files);
    EXPECT_EQ(lines(QDate(2026, 12, 28)),
              (QStringList{QStringLiteral("oggi 28/12  Verdi Anna  Ferie"),
                           QStringLiteral("mar 29/12  Bianchi Carlo  Malattia"),
                           QStringLiteral("gio 31/12  Bianchi Carlo  Ferie"),
                           QStringLiteral("gio 31/12  Verdi Anna  Permesso retribuito"),
                           QStringLiteral("ven 01/01  De Sanctis Gianni  Ferie"),
                           QStringLiteral("ven 01/01  Verdi Anna  Ferie"),
                           QStringLiteral("dom 03/01  Verdi Anna  Ferie")}));
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), before) << "no planner is created";

    // The year a line belongs to is the year of its day: it opens that year's calendar.
    const QList<WeekBooking> bookings = readWeekBookings(QDate(2026, 12, 28));
    ASSERT_EQ(bookings.size(), 7);
    EXPECT_EQ(bookings.at(4).date, QDate(2027, 1, 1));
    EXPECT_EQ(bookings.at(4).card.codFisc, QString::fromLatin1(kDeSanctis));
    EXPECT_EQ(bookings.at(0).card.dipendente, QStringLiteral("Verdi Anna"));
}

TEST_F(WeekAbsencesTest, TheTwentyNinthOfFebruaryOnlyInALeapYear)
{
    test::writeCards({{"Verdi Anna", kVerdi, ""}});
    const QMap<QString, QString> days = {{QStringLiteral("28/02"), QStringLiteral("Ferie")},
                                         {QStringLiteral("29/02"), QStringLiteral("Malattia")},
                                         {QStringLiteral("01/03"), QStringLiteral("Permesso")}};
    test::writePlanner(kVerdi, 2024, days);
    test::writePlanner(kVerdi, 2025, days);
    EXPECT_EQ(lines(QDate(2024, 2, 27)),
              (QStringList{QStringLiteral("mer 28/02  Verdi Anna  Ferie"), QStringLiteral("gio 29/02  Verdi Anna  Malattia"),
                           QStringLiteral("ven 01/03  Verdi Anna  Permesso")}));
    EXPECT_EQ(lines(QDate(2025, 2, 26)),
              (QStringList{QStringLiteral("ven 28/02  Verdi Anna  Ferie"), QStringLiteral("sab 01/03  Verdi Anna  Permesso")}));
}

TEST_F(WeekAbsencesTest, NoArchiveNoBookings)
{
    EXPECT_TRUE(readWeekBookings(QDate(2026, 12, 28)).isEmpty());
    EXPECT_FALSE(QFile::exists(employeeArchivePath()));
}

} // namespace
