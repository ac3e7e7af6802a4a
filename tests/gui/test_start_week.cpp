// "Assenti questa settimana" on the start menu: filled after the menu is shown, the line
// that says nobody is away, a double-click or Enter opening the employee's calendar of that
// line's year, and the list read again when the calendar is left.
#include "planner/TfrmPlanning.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/Widgets.h"
#include "support/AbsenceFixture.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace solvanta;

namespace {

// Tax-code strings that tie each card written by writeOffice to the planners written for it.
constexpr char kVerdi[] = "VRDNNA80A41H501Z";
constexpr char kBianchi[] = "BNCCRL75B02F205X";

class StartWeekTest : public test::ScreensTest {
protected:
    // The clock is fixed at Monday 28 December 2026, so the seven days read run from 28/12 to
    // 03/01 and cross into 2027. The expected lines therefore need planners of both years, and the
    // weekday abbreviations (mer 30/12, ven 01/01, sab 02/01) follow from this date.
    StartWeekTest() { platform.fakeClock.moment = QDateTime(QDate(2026, 12, 28), QTime(8, 30)); }
    TfrmAvvio* avvio() const { return screens->frmAvvio(); }
    // Looked up by object name on every call; it is null if the menu has no such child, which the
    // first test asserts against before using it.
    LineList* list() const { return avvio()->findChild<LineList*>(QStringLiteral("lstAssenti")); }
    // Shows the start menu and waits for the week to be read.
    void showMenu(NavigationScreen* from = nullptr)
    {
        // The spy must exist before handOver, because QSignalSpy records only emissions made after
        // it is built; a fill finished during handOver would otherwise be lost and wait would time
        // out.
        QSignalSpy filled(avvio(), &TfrmAvvio::weekAbsencesFilled);
        screens->handOver(from, avvio());
        // wait keeps the event loop running for up to ten seconds, so a fill that finishes later
        // still reaches the spy; ASSERT stops the test if it never comes.
        ASSERT_TRUE(filled.wait(10000));
    }
    void doubleClick(int row)
    {
        // Row geometry comes from the list itself, so both clicks land on the centre of the chosen
        // line in viewport coordinates.
        const QRect r = list()->lineRect(row);
        // A plain click goes first, as a real double-click begins with one, then the double-click
        // on the same point.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    }
    void writeOffice()
    {
        // Verdi has one day in each planner year of the week and Bianchi one in 2026, giving three
        // lines, the first of them today; the roles play no part in the expected lines.
        test::writeCards({{"Verdi Anna", kVerdi, "Impiegata"}, {"Bianchi Carlo", kBianchi, "Autista"}});
        test::writePlanner(kVerdi, 2026, {{QStringLiteral("28/12"), QStringLiteral("Ferie")}});
        test::writePlanner(kVerdi, 2027, {{QStringLiteral("02/01"), QStringLiteral("Ferie")}});
        test::writePlanner(kBianchi, 2026, {{QStringLiteral("30/12"), QStringLiteral("Malattia")}});
    }
};

TEST_F(StartWeekTest, NobodyAwaySaysSoAndOpensNothing)
{
    showMenu();
    ASSERT_NE(list(), nullptr);
    // With no planner files written, the list holds only the sentence saying nobody is away.
    EXPECT_EQ(list()->lines(), QStringList{QStringLiteral("Nessuna assenza prenotata nei prossimi 7 giorni.")});
    const auto* title = avvio()->findChild<QLabel*>(QStringLiteral("titAssenti"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Assenti questa settimana"));

    // Double-click and Enter on that sentence line must open no calendar: the menu stays visible
    // and no message box appears.
    doubleClick(0);
    list()->setCurrentRow(0);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(avvio()->isVisible());
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(StartWeekTest, FilledAfterTheMenuIsShown)
{
    writeOffice();
    QSignalSpy filled(avvio(), &TfrmAvvio::weekAbsencesFilled);
    screens->handOver(nullptr, avvio());
    // The menu is on screen before a planner is read.
    EXPECT_TRUE(avvio()->isVisible());
    // Right after handOver the menu is visible while the list is still empty and filling is
    // flagged, so the planners are read after the menu is shown, not inside handOver.
    EXPECT_TRUE(list()->lines().isEmpty());
    EXPECT_TRUE(avvio()->weekAbsencesFilling());
    ASSERT_TRUE(filled.wait(10000));
    // Lines are sorted by date across the year change; today is written oggi, the other days by
    // weekday abbreviation, followed by date, name and booked text.
    EXPECT_EQ(list()->lines(), (QStringList{QStringLiteral("oggi 28/12  Verdi Anna  Ferie"),
                                            QStringLiteral("mer 30/12  Bianchi Carlo  Malattia"),
                                            QStringLiteral("sab 02/01  Verdi Anna  Ferie")}));
}

TEST_F(StartWeekTest, ADoubleClickOpensThatYearsCalendarAndLeavingItComesBack)
{
    writeOffice();
    showMenu();
    // Taken before the double-click; the same calendar object serves both openings below.
    TfrmPlanning& cal = *screens->frmPlanning();

    // The line of 2 January opens the calendar of 2027.
    doubleClick(2);
    // The third line, Saturday 02/01, belongs to 2027, so the calendar opens on Verdi's 2027
    // planner, editable, and takes the menu's place on screen.
    ASSERT_TRUE(cal.isVisible());
    EXPECT_FALSE(avvio()->isVisible());
    EXPECT_EQ(cal.dipendenteText(), QStringLiteral("Verdi Anna"));
    EXPECT_EQ(cal.codFiscText(), QString::fromLatin1(kVerdi));
    EXPECT_EQ(cal.annoText(), QStringLiteral("2027"));
    EXPECT_FALSE(cal.isReadOnly());
    // Books 1 January in the open 2027 calendar; the list expected after closing has a Friday
    // 01/01 line for Verdi, so the test relies on closing keeping the change where the week is
    // read from.
    cal.setDayText(dayPosition(1, 1), QStringLiteral("Ferie"));

    // Leaving it shows the start menu again, with the week read again.
    QSignalSpy filled(avvio(), &TfrmAvvio::weekAbsencesFilled);
    // The spy is built before close for the same reason as in showMenu.
    cal.close();
    EXPECT_TRUE(avvio()->isVisible());
    ASSERT_TRUE(filled.wait(10000));
    EXPECT_EQ(list()->lines(), (QStringList{QStringLiteral("oggi 28/12  Verdi Anna  Ferie"),
                                            QStringLiteral("mer 30/12  Bianchi Carlo  Malattia"),
                                            QStringLiteral("ven 01/01  Verdi Anna  Ferie"),
                                            QStringLiteral("sab 02/01  Verdi Anna  Ferie")}));

    // Enter on a line does the same; Bianchi Carlo's line opens 2026.
    list()->setFocus();
    // Row 1 is Bianchi's 30/12 line, so the calendar must open 2026.
    list()->setCurrentRow(1);
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_TRUE(cal.isVisible());
    EXPECT_EQ(cal.dipendenteText(), QStringLiteral("Bianchi Carlo"));
    EXPECT_EQ(cal.annoText(), QStringLiteral("2026"));
    cal.close();
    EXPECT_TRUE(avvio()->isVisible());
    // No message box was raised during the whole round trip.
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(StartWeekTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    // Without the variable the test is skipped, so ordinary runs write no pictures.
    if (folder.isEmpty())
        GTEST_SKIP() << "set SOLVANTA_SHOTS to a folder to save the pictures";
    QDir().mkpath(folder);
    showMenu();
    avvio()->showNormal();
    // A fixed window size keeps the pictures comparable from one run to the next.
    avvio()->resize(1016, 713);
    QApplication::processEvents();
    // The first picture is taken before any planner is written, so it shows the nobody-away line.
    ASSERT_TRUE(avvio()->grab().save(folder + QStringLiteral("/start_menu_nobody_away.png")));

    // Four employees with empty roles and longer booked texts give a fuller week for the second
    // picture.
    test::writeCards({{"Verdi Anna", kVerdi, ""}, {"Bianchi Carlo", kBianchi, ""},
                      {"Esposito Maria Grazia", "SPSMRA82C03F839Y", ""}, {"De Sanctis Gianni", "DSNGNN70A01H501Q", ""}});
    test::writePlanner(kVerdi, 2026, {{QStringLiteral("28/12"), QStringLiteral("Ferie")},
                                      {QStringLiteral("29/12"), QStringLiteral("Ferie")},
                                      {QStringLiteral("30/12"), QStringLiteral("Ferie")}});
    test::writePlanner(kBianchi, 2026, {{QStringLiteral("29/12"), QStringLiteral("Malattia")}});
    test::writePlanner("SPSMRA82C03F839Y", 2026, {{QStringLiteral("31/12"), QStringLiteral("Permesso retribuito")}});
    test::writePlanner("SPSMRA82C03F839Y", 2027, {{QStringLiteral("02/01"), QStringLiteral("Ferie estive anticipate")}});
    test::writePlanner("DSNGNN70A01H501Q", 2027, {{QStringLiteral("01/01"), QStringLiteral("Ferie")}});
    // Hiding first lets showMenu hand over to the menu again, which reads the week with the new
    // files.
    avvio()->hide();
    showMenu();
    avvio()->showNormal();
    avvio()->resize(1016, 713);
    // A selected line appears in the picture.
    list()->setCurrentRow(1);
    QApplication::processEvents();
    ASSERT_TRUE(avvio()->grab().save(folder + QStringLiteral("/start_menu_week.png")));
}

} // namespace
