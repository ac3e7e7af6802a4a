// "Scadenze ferie…" from the absence overview: the grid for a reference date read from the
// office's files (typed balances, planners, the minimum in Calendario.ini), the date field,
// the export and the print.
#include "planner/TfrmAssenze.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmScadenze.h"
#include "reports/ReportPreview.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "support/AbsenceFixture.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

using namespace solvanta;

namespace {

// Books count working days (national holidays skipped) from the first, as "Ferie".
void bookWorkingDays(QMap<QString, QString>& days, QDate first, int count)
{
    // The loop walks day by day until count working days are inserted under dd/MM keys;
    // QMap::insert replaces an entry already there for the same day, and a count of zero inserts
    // nothing.
    const WorkingCalendar calendar;
    for (QDate d = first; count > 0; d = d.addDays(1)) {
        if (calendar.isWorkingDay(d)) {
            days.insert(d.toString(QStringLiteral("dd/MM")), QStringLiteral("Ferie"));
            --count;
        }
    }
}

class DeadlinesScreenTest : public test::ScreensTest {
protected:
    DeadlinesScreenTest()
    {
        // Marrone Elsa has a card but no balance typed, and no row of hers appears in the grid
        // expectations.
        test::writeCards({{"Rossi Luca", test::kRossi, "Operaio"},
                          {"Bianchi Anna", test::kBianchi, "Impiegata"},
                          {"Azzurri Ida", test::kAzzurri, "Segretaria"},
                          {"Marrone Elsa", test::kMarrone, "Contabile"}}); // nothing typed
        // Rossi Luca is the worked example: 26 a year, 8 days used in 2025, 30 in 2026.
        QMap<QString, QString> days2025;
        bookWorkingDays(days2025, QDate(2025, 8, 4), 8);
        days2025.insert(QStringLiteral("09/08"), QStringLiteral("Ferie")); // a Saturday: not counted
        // Malattia is not Ferie, so it is not counted as used.
        days2025.insert(QStringLiteral("01/09"), QStringLiteral("Malattia"));
        test::writePlanner(test::kRossi, 2025, days2025);
        QMap<QString, QString> days2026;
        // Thirty working days booked in 2026.
        bookWorkingDays(days2026, QDate(2026, 7, 1), 30);
        test::writePlanner(test::kRossi, 2026, days2026);
        // Bianchi Anna: 20 in 2024, 19 used; her section written in lower case.
        QMap<QString, QString> days2024;
        // 19 of her 20 days are used, leaving the 1 shown in the 2024 row.
        bookWorkingDays(days2024, QDate(2024, 3, 4), 19);
        test::writePlanner(test::kBianchi, 2024, days2024);
        // Azzurri Ida: a folder stands where her 2026 planner should be.
        QDir().mkpath(plannerPath(QString::fromLatin1(test::kAzzurri), QStringLiteral("2026")));
        // Balances are sections keyed by codice fiscale with year=days; Bianchi's section is in
        // lower case yet her 2024 row still appears.
        test::writeBytes(balancesIniPath(), "[VRDLCU80A01H501Z]\r\n2025=26;\r\n2026=26;\r\n"
                                            "[bncnna85b41f205x]\r\n2024=20;\r\n"
                                            "[ZZRDIA75C50H501Q]\r\n2026=26;\r\n");
        // The annual minimum of 12 that the 'minimo annuale' rows measure against.
        test::writeBytes(calendarIniPath(), "[Ferie]\r\nMinimoAnnuale=12\r\n");
        // The fake clock fixes the default reference date shown in the date field.
        platform.fakeClock.moment = QDateTime(QDate(2026, 6, 30), QTime(9, 0));
    }

    // Opens the screen from the overview and runs drive inside it.
    void openScreen(const std::function<void(TfrmScadenze&)>& drive)
    {
        // Reaches the screen the way the clerk does: start screen to rooms menu, then the absence
        // overview, then its Scadenze button.
        screens->handOver(screens->frmAvvio(), screens->frmMenuCamere());
        QTest::mouseClick(screens->frmMenuCamere()->findChild<QPushButton*>(QStringLiteral("btnRiepilogoAssenze")),
                          Qt::LeftButton);
        auto* button = screens->frmAssenze()->findChild<QPushButton*>(QStringLiteral("btnScadenze"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().remove(u'&'), QStringLiteral("Scadenze ferie…"));
        platform.fakeMessages.clear();
        bool ran = false;
        // Every modal dialog comes through this hook: the deadlines screen runs drive, any other
        // goes to nested when it is set.
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            if (auto* screen = qobject_cast<TfrmScadenze*>(&d)) {
                ran = true;
                drive(*screen);
            } else if (nested) {
                nested(d);
            }
        };
        QTest::mouseClick(button, Qt::LeftButton);
        // Fails when the button did not open the deadlines screen modally.
        EXPECT_TRUE(ran);
    }
    // Dialogs the screen opens in turn (the preview).
    std::function<void(QDialog&)> nested;
    static QTableWidget* grid(QWidget& s) { return s.findChild<QTableWidget*>(QStringLiteral("grdScadenze")); }
    static QLineEdit* date(QWidget& s) { return s.findChild<QLineEdit*>(QStringLiteral("txtData")); }
    // Each row's cells joined with '|', with an empty cell for a missing item, so expectations
    // read like the visible table.
    static QStringList rows(QWidget& s)
    {
        QStringList out;
        QTableWidget* g = grid(s);
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->columnCount(); ++c)
                cells.append(g->item(r, c) ? g->item(r, c)->text() : QString());
            out.append(cells.join(u'|'));
        }
        return out;
    }
    // Replaces the whole text and confirms with Return.
    static void typeDate(QWidget& s, const QString& text)
    {
        date(s)->setFocus();
        date(s)->selectAll();
        QTest::keyClicks(date(s), text);
        QTest::keyClick(date(s), Qt::Key_Return);
    }
    void click(QWidget& s, const char* name)
    {
        QTest::mouseClick(s.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
};

const QString kDateWarning = QStringLiteral(
    "Attenzione: indicare la data di riferimento come giorno/mese/anno (gg/mm/aaaa), ad esempio 30/06/2026.");

TEST_F(DeadlinesScreenTest, TheGridForTheReferenceDate)
{
    // The data folder listing before and after proves that reading and refreshing the grid write
    // no file.
    const QStringList before = QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    openScreen([&](TfrmScadenze& s) {
        EXPECT_EQ(date(s)->text(), QStringLiteral("30/06/2026")) << "today by default";
        QTableWidget* g = grid(s);
        ASSERT_NE(g, nullptr);
        QStringList headers;
        for (int c = 0; c < g->columnCount(); ++c)
            headers.append(g->horizontalHeaderItem(c)->text());
        EXPECT_EQ(headers, (QStringList{QStringLiteral("Dipendente"), QStringLiteral("Anno"),
                                        QStringLiteral("Giorni residui"), QStringLiteral("Scadenza"),
                                        QStringLiteral("Stato")}));
        // Azzurri Ida's 2026 cannot be read: nothing counted as used, and the clerk is told.
        EXPECT_EQ(rows(s), (QStringList{
                               QStringLiteral("Bianchi Anna|2024|1|30/06/2026|in scadenza"),
                               QStringLiteral("Azzurri Ida|2026|||minimo annuale: mancano 12 giorni entro il 31/12/2026"),
                               QStringLiteral("Azzurri Ida|2026|26|30/06/2028|da godere"),
                               QStringLiteral("Rossi Luca|2026|14|30/06/2028|da godere"),
                           }));
        const auto* state = s.findChild<QLabel*>(QStringLiteral("lblStato"));
        EXPECT_TRUE(state->text().contains(QStringLiteral("Azzurri Ida (2026)"))) << state->text().toStdString();
        EXPECT_TRUE(s.findChild<QLabel*>(QStringLiteral("lblMinimo"))->text().contains(QStringLiteral("12 giorni")));

        // The end of 2025: 18 of 2025 left, and 4 days short of the minimum of 12.
        typeDate(s, QStringLiteral("31/12/2025"));
        // Rossi had 26 for 2025 and used 8 counted days, so 18 remain; 8 used is 4 short of the
        // minimum of 12.
        EXPECT_EQ(s.referenceDate(), QDate(2025, 12, 31));
        EXPECT_TRUE(g->hasFocus()) << "Enter with a valid date goes on to the grid";
        EXPECT_EQ(rows(s), (QStringList{
                               QStringLiteral("Rossi Luca|2025|||minimo annuale: mancano 4 giorni entro il 31/12/2025"),
                               QStringLiteral("Bianchi Anna|2024|1|30/06/2026|in scadenza"),
                               QStringLiteral("Rossi Luca|2025|18|30/06/2027|da godere"),
                           }));

        // The day after Bianchi Anna's deadline, typed short and taken on leaving the field.
        date(s)->setFocus();
        date(s)->selectAll();
        // A short date is padded to two-digit day and month and applied on Tab, without Return.
        QTest::keyClicks(date(s), QStringLiteral("1/7/2026"));
        QTest::keyClick(date(s), Qt::Key_Tab);
        EXPECT_EQ(date(s)->text(), QStringLiteral("01/07/2026"));
        // From the day after her deadline, Bianchi's row reads scaduto instead of in scadenza.
        EXPECT_EQ(rows(s).first(), QStringLiteral("Bianchi Anna|2024|1|30/06/2026|scaduto"));

        // A date that does not exist: the warning, the grid as it was.
        const QStringList shown = rows(s);
        // A day that does not exist gives one warning and keeps the previous reference date and
        // grid.
        typeDate(s, QStringLiteral("31/06/2026"));
        EXPECT_EQ(platform.fakeMessages.texts(), QStringList{kDateWarning});
        EXPECT_EQ(s.referenceDate(), QDate(2026, 7, 1));
        EXPECT_EQ(rows(s), shown);
        // Focus is checked only after pending events are processed.
        QApplication::processEvents();
        EXPECT_TRUE(date(s)->hasFocus());
        click(s, "btnChiudi");
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before) << "nothing written";
}

TEST_F(DeadlinesScreenTest, TheExportHoldsTheGridAsShown)
{
    const QString target = path(QStringLiteral("Scadenze ferie 2026-06-30.csv"));
    openScreen([&](TfrmScadenze& s) {
        platform.fakeDialogs.saveAnswers = {target};
        click(s, "btnEsportaCsv");
        // The proposed file name carries the reference date as year-month-day.
        EXPECT_EQ(platform.fakeDialogs.saveProposals, QStringList{QStringLiteral("Scadenze ferie 2026-06-30.csv")});
        // Semicolon-separated with CRLF line ends, rows in grid order, and a Codice fiscale column
        // not in the grid, with Bianchi's code in capitals.
        EXPECT_EQ(test::readBytes(target),
                  QByteArray("\xEF\xBB\xBF"
                             "Dipendente;Codice fiscale;Anno;Giorni residui;Scadenza;Stato\r\n"
                             "Bianchi Anna;BNCNNA85B41F205X;2024;1;30/06/2026;in scadenza\r\n"
                             "Azzurri Ida;ZZRDIA75C50H501Q;2026;;;minimo annuale: mancano 12 giorni entro il 31/12/2026\r\n"
                             "Azzurri Ida;ZZRDIA75C50H501Q;2026;26;30/06/2028;da godere\r\n"
                             "Rossi Luca;VRDLCU80A01H501Z;2026;14;30/06/2028;da godere\r\n"));
        EXPECT_TRUE(platform.fakeMessages.shown.empty());

        // The name proposed follows the date; a folder in the file's place is not replaced.
        typeDate(s, QStringLiteral("31/12/2025"));
        const QString blocked = path(QStringLiteral("Scadenze ferie 2025-12-31.csv"));
        // A folder at the chosen path makes the write fail; the screen warns and leaves the folder
        // in place.
        ASSERT_TRUE(QDir().mkpath(blocked));
        platform.fakeDialogs.saveAnswers = {blocked};
        click(s, "btnEsportaCsv");
        EXPECT_EQ(platform.fakeDialogs.saveProposals.last(), QStringLiteral("Scadenze ferie 2025-12-31.csv"));
        EXPECT_EQ(platform.fakeMessages.texts(),
                  QStringList{QStringLiteral("Attenzione: non è stato possibile scrivere il file Scadenze ferie "
                                             "2025-12-31.csv. Verificare i permessi e lo spazio disponibile.")});
        EXPECT_TRUE(QFileInfo(blocked).isDir());

        // A date left invalid in the field exports nothing.
        platform.fakeMessages.clear();
        // setText skips the Return handling, so the invalid date is caught only by the export,
        // which warns before asking for a file name.
        date(s)->setText(QStringLiteral("2025"));
        const int asked = int(platform.fakeDialogs.saveProposals.size());
        click(s, "btnEsportaCsv");
        EXPECT_EQ(platform.fakeDialogs.saveProposals.size(), asked);
        EXPECT_EQ(platform.fakeMessages.texts(), QStringList{kDateWarning});
    });
}

TEST_F(DeadlinesScreenTest, PreviewAndPrint)
{
    openScreen([&](TfrmScadenze& s) {
        bool previewed = false;
        // Set before the click so the preview dialog is seen through the onModal hook.
        nested = [&](QDialog& d) {
            if (qobject_cast<reports::ReportPreview*>(&d))
                previewed = true;
        };
        click(s, "btnAnteprima");
        EXPECT_TRUE(previewed);

        // With SOLVANTA_SHOTS set, the PDF and a screenshot go into that folder; otherwise the PDF
        // goes to the test's own path.
        const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
        const QString pdf = folder.isEmpty() ? path(QStringLiteral("scadenze.pdf"))
                                             : folder + QStringLiteral("/deadlines.pdf");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            s.grab().save(folder + QStringLiteral("/deadlines.png"));
        }
        s.setPrintFile(pdf);
        click(s, "btnStampa");
        // Printing to the file set above must produce a file that starts with the PDF header and
        // show no box.
        EXPECT_TRUE(test::readBytes(pdf).startsWith("%PDF"));
        EXPECT_TRUE(platform.fakeMessages.shown.empty());

        // A file inside a folder that does not exist makes printing fail with exactly one warning.
        s.setPrintFile(path(QStringLiteral("nessuna cartella/scadenze.pdf")));
        click(s, "btnStampa");
        EXPECT_EQ(platform.fakeMessages.texts(),
                  QStringList{QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine.")});
    });
}

} // namespace
