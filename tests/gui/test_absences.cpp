// The absence overview driven through its named controls: reached from the planner
// selection, the month grid of the fixture office, month and year changes, opening a
// calendar and coming back, the payroll export, preview and print, and the closures dialog.
#include "planner/TfrmAssenze.h"
#include "planner/TfrmFestivita.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "reports/ReportPreview.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "storage/RestoreMark.h"
#include "support/FileSizeLimit.h"
#include "support/AbsenceFixture.h"
#include "support/FakePlatform.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <QCoreApplication>
#include <QRegularExpression>

#include <grp.h>
#include <unistd.h>

using namespace solvanta;
using test::Box;

namespace {

// The exact message the overview shows when the year field is left holding fewer than four digits;
// the year test compares the whole list of shown messages against it.
const QString kYearWarning = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");


// Each test builds on ScreensTest, which supplies the screens and the fake platform (clock,
// messages, dialogs). The fixture writes the absence office before anything opens, and its helpers
// reach every control by object name.
class AbsencesTest : public test::ScreensTest {
protected:
    AbsencesTest()
    {
        test::writeAbsenceOffice();
        // The fake clock decides the month the overview opens on. 10 April 2025 gives April with
        // 30 day columns and the year "2025".
        platform.fakeClock.moment = QDateTime(QDate(2025, 4, 10), QTime(9, 0));
    }
    TfrmAssenze& ovw() { return *screens->frmAssenze(); }
    // Looks a control up by object name anywhere below the screen. A missing name records a
    // non-fatal failure that carries the name, and the call still returns what findChild found.
    template <typename T = QWidget> T* child(QWidget& screen, const char* name)
    {
        T* w = screen.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTableView* grid() { return child<QTableView>(ovw(), "grdAssenze"); }
    // The model is asked of the grid on every call, so a test always reads the model the grid
    // shows at that moment, including after a month, year or data change.
    QAbstractItemModel* model() { return grid()->model(); }
    QLineEdit* year() { return child<QLineEdit>(ovw(), "txtAnno"); }
    QComboBox* months() { return child<QComboBox>(ovw(), "cboMese"); }
    // Reads the display text of one cell. Column 0 holds the name, columns 1 to the month's length
    // hold the days, and the last column holds the count.
    QString cell(int row, int column) { return model()->index(row, column).data().toString(); }
    QString header(int column) { return model()->headerData(column, Qt::Horizontal).toString(); }
    // Column 0 of each row, in the order the grid shows them.
    QStringList names()
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out.append(cell(r, 0));
        return out;
    }
    // The count column, headed "Giorni": one name column plus one per day, so for April it is 1 +
    // 30 = 31.
    int lastColumn() { return model()->columnCount() - 1; }

    // Mirrors how a clerk reaches the overview: start screen, then planner selection, then its
    // absence button.
    void open()
    {
        screens->handOver(screens->frmAvvio(), screens->frmMenuCamere());
        QTest::mouseClick(child<QPushButton>(*screens->frmMenuCamere(), "btnRiepilogoAssenze"), Qt::LeftButton);
        // Messages shown while opening are dropped, so each test checks only the messages its own
        // steps cause.
        platform.fakeMessages.clear();
        // The window must be active for the focus checks (hasFocus) and the key clicks of the year
        // test to behave as they do for a clerk.
        ovw().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ovw()));
    }
    void click(const char* name) { QTest::mouseClick(child<QWidget>(ovw(), name), Qt::LeftButton); }
    void doubleClickRow(int row)
    {
        // The point clicked is the centre of the row's name cell, column 0.
        const QRect r = grid()->visualRect(model()->index(row, 0));
        // As the system delivers it: a click, then the double-click event.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Every entry of the data folder except "." and "..". Comparing the list before and after a
    // test shows that no file was created.
    QStringList dataFiles() { return QDir(dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    // SOLVANTA_FIXTURES is a string literal joined at compile time. The reference files under its
    // "assenze" folder are compared byte for byte with what the export writes.
    static QByteArray expected(const char* name)
    {
        return test::readBytes(QStringLiteral(SOLVANTA_FIXTURES "/assenze/") + QString::fromUtf8(name));
    }
};

TEST_F(AbsencesTest, TheMonthOfTheFixtureOffice)
{
    const QStringList before = dataFiles();
    open();
    EXPECT_TRUE(ovw().isVisible());
    EXPECT_FALSE(screens->frmMenuCamere()->isVisible());
    EXPECT_EQ(months()->currentText(), QStringLiteral("Aprile"));
    EXPECT_EQ(months()->count(), 12);
    EXPECT_EQ(year()->text(), QStringLiteral("2025"));

    // One name column, April 2025's 30 days, and the count column.
    ASSERT_EQ(model()->columnCount(), 1 + 30 + 1);
    EXPECT_EQ(header(0), QStringLiteral("Dipendente"));
    // Each day header holds the day number and the weekday initial on two lines. 1 April 2025 is a
    // Tuesday ("M"), and twenty days later, 21 April, is a Monday ("L").
    EXPECT_EQ(header(1), QStringLiteral("1\nM"));
    EXPECT_EQ(header(21), QStringLiteral("21\nL"));
    EXPECT_EQ(header(31), QStringLiteral("Giorni"));
    // Header tooltips name the day's holiday or closure. Column 21 is Easter Monday 2025, and
    // column 23 is the 23/04 closure that the closures dialog lists for the fixture office.
    EXPECT_TRUE(model()->headerData(21, Qt::Horizontal, Qt::ToolTipRole).toString().contains(
        QStringLiteral("Lunedì dell'Angelo")));
    EXPECT_TRUE(model()->headerData(23, Qt::Horizontal, Qt::ToolTipRole).toString().contains(
        QStringLiteral("San Giorgio")));
    // No day column is hidden, even one that has no absence in any row.
    for (int c = 0; c < model()->columnCount(); ++c)
        EXPECT_FALSE(grid()->isColumnHidden(c)) << c;

    // The six fixture employees in the order the overview lists them.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Azzurri Ida"), QStringLiteral("Bianchi Anna"),
                                    QStringLiteral("Gialli Ugo"), QStringLiteral("Marrone Elsa"),
                                    QStringLiteral("Neri Paolo"), QStringLiteral("Rossi Luca")}));
    QStringList counts;
    for (int r = 0; r < model()->rowCount(); ++r)
        counts.append(cell(r, lastColumn()));
    // Azzurri Ida's April planner cannot be read, so her count is the word "illeggibile" rather
    // than a number. The other rows count their absences in the month.
    EXPECT_EQ(counts, (QStringList{QStringLiteral("illeggibile"), QStringLiteral("2"), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3")}));
    // The unreadable count carries a tooltip, so the clerk can see why the number is missing.
    EXPECT_FALSE(model()->index(0, lastColumn()).data(Qt::ToolTipRole).toString().isEmpty());

    // Rossi Luca: a short form in the cell, the whole text, date and holiday in the tooltip.
    EXPECT_EQ(cell(5, 22), QStringLiteral("PR"));
    // Rossi Luca on 1 April: the cell shows the short form "Fer", while the tooltip of column 21
    // shows the whole "Ferie" with the weekday, the date and the holiday.
    EXPECT_EQ(cell(5, 1), QStringLiteral("Fer"));
    EXPECT_EQ(model()->index(5, 21).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Ferie\nlunedì 21/04/2025\nLunedì dell'Angelo"));
    // Shading: weekend, holiday, closure; a plain free working day has none.
    EXPECT_TRUE(model()->index(2, 5).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model()->index(2, 21).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(model()->index(2, 23).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model()->index(2, 3).data(Qt::BackgroundRole).isValid());

    // February 2025: 28 day columns, whatever the file holds on the 29th.
    months()->setCurrentIndex(1);
    // Index 1 is February, and 2025 is not a leap year, so 28 + 2 = 30 columns. Rossi Luca's count
    // for the month is 1.
    ASSERT_EQ(model()->columnCount(), 1 + 28 + 1);
    EXPECT_EQ(cell(5, lastColumn()), QStringLiteral("1"));

    EXPECT_EQ(dataFiles(), before) << "the overview creates no file";
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // The exit image closes the overview and brings back the planner selection it came from.
    click("imgEsci");
    EXPECT_FALSE(ovw().isVisible());
    EXPECT_TRUE(screens->frmMenuCamere()->isVisible());
}

TEST_F(AbsencesTest, TheYearFieldShowsAMonthAtTheFourthDigit)
{
    open();
    year()->setFocus();
    year()->selectAll();
    QTest::keyClick(year(), Qt::Key_Backspace);
    // The "x" is not accepted, so the field holds "202". With three digits the grid stays on 2025.
    QTest::keyClicks(year(), QStringLiteral("2x02"));
    EXPECT_EQ(year()->text(), QStringLiteral("202"));
    EXPECT_EQ(ovw().shownMonth().year, 2025) << "three digits keep the grid";
    // The fourth digit alone switches the grid to April 2024; the month is kept when the year
    // changes.
    QTest::keyClicks(year(), QStringLiteral("4"));
    EXPECT_EQ(ovw().shownMonth().year, 2024);
    EXPECT_EQ(ovw().shownMonth().month, 4);
    months()->setCurrentIndex(1);
    // 2024 is a leap year, so February shows 29 day columns, 31 columns in all.
    EXPECT_EQ(model()->columnCount(), 1 + 29 + 1) << "February 2024 has its 29th";

    // Enter goes to the grid.
    year()->setFocus();
    QTest::keyClick(year(), Qt::Key_Return);
    EXPECT_TRUE(grid()->hasFocus());

    // Leaving with three digits: the warning, the focus back, the grid unchanged.
    year()->setFocus();
    QTest::keyClick(year(), Qt::Key_Backspace);
    // Tab tries to leave the field with "202". processEvents lets the queued focus handling and
    // the warning run before the checks.
    QTest::keyClick(year(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList{kYearWarning});
    EXPECT_TRUE(year()->hasFocus());
    EXPECT_EQ(ovw().shownMonth().year, 2024);
    EXPECT_EQ(model()->columnCount(), 1 + 29 + 1);
}

TEST_F(AbsencesTest, ADoubleClickOpensTheCalendarAndLeavingItComesBackRefreshed)
{
    open();
    // February is picked so the test can show that the overview returns to the month it was
    // showing, not to the clock's April.
    months()->setCurrentIndex(1); // February, not the clock's month
    // Row 4's codice fiscale cannot form a planner file name, so the calendar is not opened and
    // the overview stays visible with the warning.
    doubleClickRow(4);            // Neri Paolo: "/" in his codice fiscale
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{QStringLiteral("Attenzione: il codice fiscale del dipendente contiene caratteri non "
                                         "ammessi nel nome di un file.")});
    EXPECT_TRUE(ovw().isVisible());
    platform.fakeMessages.clear();

    doubleClickRow(5);
    TfrmPlanning& cal = *screens->frmPlanning();
    ASSERT_TRUE(cal.isVisible());
    EXPECT_FALSE(ovw().isVisible());
    EXPECT_EQ(cal.dipendenteText(), QStringLiteral("Rossi Luca"));
    EXPECT_EQ(cal.codFiscText(), QString::fromLatin1(test::kRossi));
    EXPECT_EQ(cal.annoText(), QStringLiteral("2025"));
    // An absence on 27 February, one more than the count of 1 this month had, so the count of 2
    // after closing proves the grid was read again.
    cal.setDayText(dayPosition(2, 27), QStringLiteral("Ferie"));
    cal.close();
    ASSERT_TRUE(ovw().isVisible());
    EXPECT_EQ(ovw().shownMonth().month, 2) << "the same month again";
    EXPECT_EQ(cell(5, lastColumn()), QStringLiteral("2")) << "refreshed";
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // Keyboard: Enter on a row opens it too; a calendar opened through "Apri" returns to the menu.
    grid()->setFocus();
    // Row 1 is Bianchi Anna. Enter on the grid's current row opens her calendar just as a
    // double-click does.
    grid()->setCurrentIndex(model()->index(1, 0));
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_TRUE(cal.isVisible());
    EXPECT_EQ(cal.dipendenteText(), QStringLiteral("Bianchi Anna"));
    cal.close();
    EXPECT_TRUE(ovw().isVisible());
    ovw().close();
    EXPECT_TRUE(screens->frmMenuCamere()->isVisible());
    // Opens the calendar the way the planner selection does, with name, codice fiscale and year. A
    // calendar handed over from the selection goes back to the start screen on close, not to the
    // overview.
    screens->frmMenuCamere()->preparePlanner({QStringLiteral("Rossi Luca"), QString::fromLatin1(test::kRossi),
                                              QString(), QString()},
                                             QStringLiteral("2025"));
    screens->handOver(screens->frmMenuCamere(), &cal);
    cal.close();
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
}

TEST_F(AbsencesTest, TheExportIsWrittenAsExpectedOrNotAtAll)
{
    open();
    // The target goes in the test's own folder. The save dialog is faked to answer this path, and
    // it must first propose the name built from the month and the year.
    const QString target = path(QStringLiteral("Assenze aprile 2025.csv"));
    platform.fakeDialogs.saveAnswers = {target};
    click("btnEsportaCsv");
    EXPECT_EQ(platform.fakeDialogs.saveProposals, QStringList{QStringLiteral("Assenze aprile 2025.csv")});
    EXPECT_EQ(test::readBytes(target), expected("Assenze aprile 2025.csv"));
    // Azzurri Ida's planner cannot be read: the file is written, and the clerk is told who is missing.
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_TRUE(platform.fakeMessages.shown.front().text.contains(QStringLiteral("Azzurri Ida")));

    // Once every planner can be read, a successful export says nothing.
    QDir(plannerPath(QString::fromLatin1(test::kAzzurri), QStringLiteral("2025"))).removeRecursively();
    months()->setCurrentIndex(1);
    platform.fakeMessages.clear();
    const QString february = path(QStringLiteral("Assenze febbraio 2025.csv"));
    platform.fakeDialogs.saveAnswers = {february};
    click("btnEsportaCsv");
    EXPECT_EQ(test::readBytes(february), expected("Assenze febbraio 2025.csv"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // A full disk: the warning, and the earlier file as it was.
    platform.fakeDialogs.saveAnswers = {target};
    // Index 3 is April, so the export writes to the same file as before. Inside the FileSizeLimit
    // scope the write cannot complete, and the file written earlier must keep its bytes.
    months()->setCurrentIndex(3);
    {
        test::FileSizeLimit full;
        click("btnEsportaCsv");
    }
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{QStringLiteral("Attenzione: non è stato possibile scrivere il file Assenze aprile 2025.csv. "
                                         "Verificare i permessi e lo spazio disponibile.")});
    EXPECT_EQ(test::readBytes(target), expected("Assenze aprile 2025.csv"));

    // Cancelled: nothing written, nothing said.
    platform.fakeMessages.clear();
    // An empty answer is a cancelled save dialog. Nothing is written and no message is shown.
    platform.fakeDialogs.saveAnswers = {QString()};
    click("btnEsportaCsv");
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(AbsencesTest, PreviewAndPrintOfTheMonth)
{
    open();
    int pages = 0;
    // onModal runs for each modal dialog in place of a real modal loop. Here it only notes that
    // the preview opened at zoom 1.
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        if (auto* preview = qobject_cast<reports::ReportPreview*>(&d)) {
            pages = 1;
            EXPECT_DOUBLE_EQ(preview->zoom(), 1.0);
        }
    };
    click("btnAnteprima");
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 1);

    const QString pdf = path(QStringLiteral("assenze.pdf"));
    // setPrintFile sends the print to a PDF file, so the output can be checked by its "%PDF"
    // start.
    ovw().setPrintFile(pdf);
    click("btnStampa");
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
    EXPECT_TRUE(test::readBytes(pdf).startsWith("%PDF"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // A print that cannot be written says so.
    ovw().setPrintFile(path(QStringLiteral("nessuna cartella/assenze.pdf")));
    click("btnStampa");
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine.")});

    // Only with SOLVANTA_SHOTS set is the printed month also kept as a PDF in that folder.
    const QByteArray shots = qgetenv("SOLVANTA_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(shots));
        ovw().setPrintFile(QString::fromLocal8Bit(shots) + QStringLiteral("/absences.pdf"));
        platform.fakeMessages.clear();
        click("btnStampa");
    }
}

TEST_F(AbsencesTest, TheClosuresDialogSavesOnlyOnSalva)
{
    open();
    const QByteArray before = test::readBytes(calendarIniPath());
    bool ran = false;
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        ran = true;
        auto* festivita = child<QTableWidget>(d, "grdFestivita");
        // Twelve holiday rows; row 3 is Easter Monday. The fixture's closures list shows a single
        // row, 23/04.
        EXPECT_EQ(festivita->rowCount(), 12);
        EXPECT_EQ(festivita->item(3, 1)->text(), QStringLiteral("Lunedì dell'Angelo"));
        auto* chiusure = child<QTableWidget>(d, "grdChiusure");
        ASSERT_EQ(chiusure->rowCount(), 1);
        EXPECT_EQ(chiusure->item(0, 0)->text(), QStringLiteral("23/04"));

        auto* data = child<QLineEdit>(d, "txtData");
        auto* nome = child<QLineEdit>(d, "txtNome");
        // "31/02" is not a date. Aggiungi refuses it with a message that quotes the text, and the
        // list keeps its one row.
        data->setText(QStringLiteral("31/02"));
        QTest::mouseClick(child<QPushButton>(d, "btnAggiungi"), Qt::LeftButton);
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
        EXPECT_TRUE(platform.fakeMessages.shown.front().text.contains(QStringLiteral("\"31/02\"")));
        EXPECT_EQ(chiusure->rowCount(), 1);

        // A full date is accepted in short form and shown with two-digit day and month,
        // "02/05/2025".
        data->setText(QStringLiteral("2/5/2025"));
        nome->setText(QStringLiteral("Ponte"));
        QTest::mouseClick(child<QPushButton>(d, "btnAggiungi"), Qt::LeftButton);
        ASSERT_EQ(chiusure->rowCount(), 2);
        EXPECT_EQ(chiusure->item(1, 0)->text(), QStringLiteral("02/05/2025"));

        // Selecting a row copies its date into the date field, so Modifica renames that closure.
        chiusure->selectRow(0);
        EXPECT_EQ(data->text(), QStringLiteral("23/04"));
        nome->setText(QStringLiteral("San Giorgio patrono"));
        QTest::mouseClick(child<QPushButton>(d, "btnModifica"), Qt::LeftButton);
        EXPECT_EQ(chiusure->item(0, 1)->text(), QStringLiteral("San Giorgio patrono"));
        // Aggiungi and Modifica change only the dialog. The ini file is written by Salva alone.
        EXPECT_EQ(test::readBytes(calendarIniPath()), before) << "nothing saved before Salva";

        // A full disk: the warning, the old file, the dialog still open.
        platform.fakeMessages.clear();
        {
            test::FileSizeLimit full;
            QTest::mouseClick(child<QPushButton>(d, "btnSalva"), Qt::LeftButton);
        }
        EXPECT_EQ(platform.fakeMessages.shown.size(), 1u);
        EXPECT_EQ(test::readBytes(calendarIniPath()), before);
        EXPECT_TRUE(d.isVisible());

        // A restore under way: its own warning, the closures kept in the dialog.
        platform.fakeMessages.clear();
        // The restore mark file is enough to make Salva refuse with the restore warning. The
        // dialog keeps its two rows, so the clerk can save them once the mark is gone.
        test::writeBytes(restoreMarkPath(), "utente=altro\n");
        QTest::mouseClick(child<QPushButton>(d, "btnSalva"), Qt::LeftButton);
        EXPECT_EQ(platform.fakeMessages.texts(), QStringList{restoreInProgressWarning()});
        EXPECT_EQ(test::readBytes(calendarIniPath()), before);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(chiusure->rowCount(), 2);
        QFile::remove(restoreMarkPath());

        // With the limit lifted and the mark removed, Salva writes the file and closes the dialog.
        QTest::mouseClick(child<QPushButton>(d, "btnSalva"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    };
    click("btnFestivita");
    EXPECT_TRUE(ran);
    // "31/02=Mai" was never one of the dialog's rows, yet it stays in the saved file next to the
    // renamed and the added closure.
    EXPECT_EQ(test::readBytes(calendarIniPath()),
              QByteArray("[Ferie]\r\nGiorni=26\r\n[Chiusure]\r\n23/04=San Giorgio patrono\r\n02/05/2025=Ponte\r\n"
                         "31/02=Mai\r\n"));
    // The grid follows at once: 2 May 2025 is now shaded.
    months()->setCurrentIndex(4);
    EXPECT_TRUE(model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString().contains(QStringLiteral("Ponte")));
}

// The colleague of the test below: another program instance, a child copy of this program
// on the same data folder, that saves closures of its own while this one has the dialog open.
constexpr char kColleagueFolder[] = "SOLVANTA_CLOSURES_COLLEAGUE";

TEST_F(AbsencesTest, ColleagueSavingClosures)
{
    // The folder is set only when TwoClerksSavingClosuresKeepBoth starts this copy. Run alone, the
    // test skips.
    const QString folder = qEnvironmentVariable(kColleagueFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "the other program instance of TwoClerksSavingClosuresKeepBoth";
    // Switching to the parent's folder after the fixture is built makes the dialog edit the same
    // Calendario.ini the parent has open.
    setDataFolder(folder);
    open();
    bool ran = false;
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        ran = true;
        child<QTableWidget>(d, "grdChiusure")->selectRow(0);
        child<QLineEdit>(d, "txtNome")->setText(QStringLiteral("San Giorgio patrono"));
        QTest::mouseClick(child<QPushButton>(d, "btnModifica"), Qt::LeftButton);
        child<QLineEdit>(d, "txtData")->setText(QStringLiteral("15/08"));
        child<QLineEdit>(d, "txtNome")->setText(QStringLiteral("Ferragosto"));
        QTest::mouseClick(child<QPushButton>(d, "btnAggiungi"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "btnSalva"), Qt::LeftButton);
    };
    click("btnFestivita");
    ASSERT_TRUE(ran);
    // The parent checks this ASSERT through the child's exit code and its "PASSED" line.
    ASSERT_EQ(platform.fakeMessages.texts(), QStringList());
}

TEST_F(AbsencesTest, TwoClerksSavingClosuresKeepBoth)
{
    if (qEnvironmentVariableIsSet(kColleagueFolder))
        GTEST_SKIP() << "the colleague itself";
    open();
    bool ran = false;
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        ran = true;
        // The parent adds its own closure in the dialog but does not save yet.
        child<QLineEdit>(d, "txtData")->setText(QStringLiteral("2/6/2025"));
        child<QLineEdit>(d, "txtNome")->setText(QStringLiteral("Ponte"));
        QTest::mouseClick(child<QPushButton>(d, "btnAggiungi"), Qt::LeftButton);

        // Meanwhile a colleague changes one closure and adds another, and saves.
        QProcess colleague;
        colleague.setProgram(QCoreApplication::applicationFilePath());
        colleague.setArguments({QStringLiteral("--gtest_filter=AbsencesTest.ColleagueSavingClosures"),
                                QStringLiteral("--gtest_color=no")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kColleagueFolder), dataFolder());
        colleague.setProcessEnvironment(env);
        colleague.setProcessChannelMode(QProcess::MergedChannels);
        colleague.start();
        // Waits up to two minutes for the child copy, then requires that it passed and that its
        // Ferragosto is already in the file before the parent saves.
        ASSERT_TRUE(colleague.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(colleague.readAll());
        ASSERT_EQ(colleague.exitCode(), 0) << output.toStdString();
        ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        ASSERT_TRUE(test::readBytes(calendarIniPath()).contains("Ferragosto"));

        QTest::mouseClick(child<QPushButton>(d, "btnSalva"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    };
    click("btnFestivita");
    ASSERT_TRUE(ran);
    // Both clerks' changes, no question and no box.
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    // The parent's dialog never saw the rename or Ferragosto, yet the saved file holds them
    // together with its own Ponte. Salva combines the clerk's changes with the file as it now
    // stands.
    EXPECT_EQ(test::readBytes(calendarIniPath()),
              QByteArray("[Ferie]\r\nGiorni=26\r\n[Chiusure]\r\n23/04=San Giorgio patrono\r\n15/08=Ferragosto\r\n"
                         "02/06/2025=Ponte\r\n31/02=Mai\r\n"));
    // Index 7 is August, and column 15 is the 15th.
    months()->setCurrentIndex(7);
    EXPECT_TRUE(model()->headerData(15, Qt::Horizontal, Qt::ToolTipRole).toString().contains(QStringLiteral("Ferragosto")));
}

// Permissions do not bind root: these run in a child copy of this program as nobody.
constexpr char kChildMode[] = "SOLVANTA_ABSENCES_CHILD";

class AbsencesAsUser : public AbsencesTest {
protected:
    // As root, permission tests would prove nothing. Outside the child they skip here and run
    // instead through AbsenceFaults.RunAsAnUnprivilegedUser.
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kChildMode) && geteuid() == 0)
            GTEST_SKIP() << "root ignores permissions: AbsenceFaults.RunAsAnUnprivilegedUser runs these";
    }
};

// Only root can drop to another user. It reruns this binary filtered to AbsencesAsUser.* with the
// child marker set, and judges it by exit code and output.
TEST(AbsenceFaults, RunAsAnUnprivilegedUser)
{
    if (qEnvironmentVariableIsSet(kChildMode))
        GTEST_SKIP() << "already the child";
    if (geteuid() != 0)
        GTEST_SKIP() << "not root: AbsencesAsUser.* run in this process";
    QProcess run;
    run.setProgram(QCoreApplication::applicationFilePath());
    run.setArguments({QStringLiteral("--gtest_filter=AbsencesAsUser.*"), QStringLiteral("--gtest_color=no")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMode), QStringLiteral("1"));
    // So the child does not inherit the runtime folder of root's session.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    run.setProcessEnvironment(env);
    // The temp folder is a working directory that the unprivileged child can still enter.
    run.setWorkingDirectory(QDir::tempPath());
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setChildProcessModifier([] {
        // Runs in the child before exec. Supplementary groups and gid must be dropped while still
        // root, before setuid to 65534 removes that right. If any step does not succeed the child
        // exits with 99.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(99);
    });
    run.start();
    ASSERT_TRUE(run.waitForStarted());
    const bool finished = run.waitForFinished(300000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // A skip in the child would mean the permission tests never ran, so any "SKIPPED" line counts
    // against the run.
    EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();
    // At least one test must have passed in the child; an empty filter match would not show this
    // line.
    EXPECT_TRUE(output.contains(QRegularExpression(QStringLiteral("\\[  PASSED  \\] [1-9][0-9]* tests?"))))
        << output.toStdString();
}

TEST_F(AbsencesAsUser, AnUnreadablePlannerAndAReadOnlyFolder)
{
    const QString rossi = plannerPath(QString::fromLatin1(test::kRossi), QStringLiteral("2025"));
    const QString target = path(QStringLiteral("Assenze aprile 2025.csv"));
    test::writeBytes(target, "vecchio");
    const QByteArray ini = test::readBytes(calendarIniPath());
    const auto rossiPermissions = QFile::permissions(rossi);
    const auto folderPermissions = QFile::permissions(dataFolder());
    // Rossi Luca's planner loses every permission. The data folder keeps only owner read and
    // execute, so nothing new can be written in it.
    QFile::setPermissions(rossi, {});
    QFile::setPermissions(dataFolder(), QFile::ReadOwner | QFile::ExeOwner);

    open();
    // Row 5's count becomes "illeggibile", with the cause "accesso negato" in its tooltip, while
    // row 1's count is still computed.
    EXPECT_EQ(cell(5, lastColumn()), QStringLiteral("illeggibile"));
    EXPECT_TRUE(model()->index(5, lastColumn()).data(Qt::ToolTipRole).toString().contains(
        QStringLiteral("accesso negato")));
    EXPECT_EQ(cell(1, lastColumn()), QStringLiteral("2")) << "the rest of the month still shows";

    platform.fakeDialogs.saveAnswers = {target};
    click("btnEsportaCsv");
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{QStringLiteral("Attenzione: non è stato possibile scrivere il file Assenze aprile 2025.csv. "
                                         "Verificare i permessi e lo spazio disponibile.")});
    // The export is not written here, and the file at the target keeps its old bytes "vecchio".
    EXPECT_EQ(test::readBytes(target), QByteArray("vecchio"));

    platform.fakeMessages.clear();
    bool ran = false;
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        ran = true;
        child<QLineEdit>(d, "txtData")->setText(QStringLiteral("15/08"));
        QTest::mouseClick(child<QPushButton>(d, "btnAggiungi"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "btnSalva"), Qt::LeftButton);
        // The closures save has its own message, which also says that the closures saved earlier
        // remain as they were.
        EXPECT_EQ(platform.fakeMessages.texts(),
                  QStringList{QStringLiteral("Attenzione: non è stato possibile scrivere il file Calendario.ini. "
                                             "Verificare i permessi e lo spazio disponibile; le chiusure salvate in "
                                             "precedenza restano invariate.")});
        EXPECT_TRUE(d.isVisible());
    };
    click("btnFestivita");
    EXPECT_TRUE(ran);
    EXPECT_EQ(test::readBytes(calendarIniPath()), ini);

    // Restores both permissions as they were before the test.
    QFile::setPermissions(dataFolder(), folderPermissions);
    QFile::setPermissions(rossi, rossiPermissions);
}

TEST_F(AbsencesTest, Screenshot)
{
    // Pictures are taken only when SOLVANTA_SHOTS names a folder; without it the test skips.
    const QByteArray dir = qgetenv("SOLVANTA_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "set SOLVANTA_SHOTS to a folder to save the pictures";
    const QString folder = QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    TfrmMenuCamere& selection = *screens->frmMenuCamere();
    screens->handOver(screens->frmAvvio(), &selection);
    selection.showNormal();
    // A fixed window size, so the pictures keep the same dimensions.
    selection.resize(1016, 713);
    QCoreApplication::processEvents();
    ASSERT_TRUE(selection.grab().save(folder + QStringLiteral("/selection_with_absences.png")));
    QTest::mouseClick(child<QPushButton>(selection, "btnRiepilogoAssenze"), Qt::LeftButton);
    ovw().showNormal();
    ovw().resize(1016, 713);
    grid()->selectRow(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(ovw().grab().save(folder + QStringLiteral("/absences.png")));
    // The closures dialog is grabbed from onModal, while it is showing.
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/closures.png")));
    };
    click("btnFestivita");
}

} // namespace
