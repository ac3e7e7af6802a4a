// The booking summary: its lines, built from the calendar's days when the screen is
// created, the search over them and the printout.
#include "planner/BookingSummary.h"
#include "planner/TfrmPlanning.h"
#include "planner/TfrmRiepPrenotazioni.h"
#include "reports/Report.h"
#include "shell/Screens.h"
#include "storage/DayTable.h"
#include "support/FakePlatform.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace solvanta;
using solvanta::test::Box;

namespace {

// ---- Summary lines ----

TEST(SummaryLine, DatePaddedToFifteenColumnsThenTheTrimmedText)
{
    // Each case books one date with a text and gives the exact line expected; the month names
    // differ in length, e.g. 01 gennaio is 10 characters padded with 5 blanks and 30 settembre is
    // 12 padded with 3, both reaching 15.
    struct Case {
        int month;
        int day;
        const char* text;
        const char* expected;
    } cases[] = {
        {1, 1, "Ferie", "01 gennaio     Ferie"},
        {9, 30, "  Permesso  ", "30 settembre   Permesso"},
        {2, 29, "Malattia", "29 febbraio    Malattia"},
        {12, 5, "x", "05 dicembre    x"},
    };
    for (const Case& c : cases) {
        // The day's entry is looked up in the shared table by its planner position; 29 February
        // has a position of its own, so the third case needs no leap year.
        const DayInfo& day = dayTable()[std::size_t(dayPosition(c.month, c.day))];
        const QString line = summaryLine(day, QString::fromUtf8(c.text));
        EXPECT_EQ(line, QString::fromUtf8(c.expected));
        // The trimmed text must start exactly at kSummaryDateWidth, which ties the padding to that
        // constant; the second case shows that leading and trailing blanks of the text are
        // dropped.
        EXPECT_EQ(line.indexOf(QString::fromUtf8(c.text).trimmed()), kSummaryDateWidth) << c.expected;
    }
}

TEST(SummaryLine, ListsBookedDaysInCalendarOrderAndSkipsBlankOnes)
{
    // One empty string per planner day, the same shape of input the calendar supplies.
    QStringList days(kDaysInPlanner);
    // Days are set out of order, so the result shows sorting by position rather than by when they
    // were set; 29 February falls between 28 February and 1 March.
    days[dayPosition(3, 1)] = QStringLiteral("Marzo");
    days[dayPosition(2, 29)] = QStringLiteral("Bisestile");
    days[dayPosition(2, 28)] = QStringLiteral("Febbraio");
    // Blank-only and tab-only days count as unbooked and give no line.
    days[dayPosition(4, 4)] = QStringLiteral("   ");
    days[dayPosition(4, 5)] = QStringLiteral("\t");
    EXPECT_EQ(summaryLines(days), (QStringList{QStringLiteral("28 febbraio    Febbraio"),
                                               QStringLiteral("29 febbraio    Bisestile"),
                                               QStringLiteral("01 marzo       Marzo")}));
    // Both name and year are trimmed before they go into the title.
    EXPECT_EQ(summaryTitle(QStringLiteral(" ROSSI MARIO "), QStringLiteral("2024 ")),
              QStringLiteral("Riepilogo programmazione ferie di ROSSI MARIO anno 2024"));
}

// ---- The screen ----

class SummaryTest : public test::ScreensTest {
protected:
    TfrmPlanning& planning() { return *screens->frmPlanning(); }
    // Writes straight into the calendar screen, which is where the summary takes its days from.
    void book(int month, int day, const QString& text) { planning().setDayText(dayPosition(month, day), text); }

    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void; a missing child is reported and null is returned.
    template <typename T> static T* child(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QListWidget* list(QWidget& w) { return child<QListWidget>(w, "lstRecords"); }
    // Reads the item texts in row order, which is the order the summary built them in.
    static QStringList lines(QWidget& w)
    {
        QStringList out;
        for (int i = 0; i < list(w)->count(); ++i)
            out.append(list(w)->item(i)->text());
        return out;
    }
    // The search runs only on the Trova click; setting the text alone searches nothing.
    static void find(QWidget& w, const QString& text)
    {
        child<QLineEdit>(w, "txtTrova")->setText(text);
        QTest::mouseClick(child<QPushButton>(w, "btnTrova"), Qt::LeftButton);
    }
    // Opens the summary as the calendar does; drive runs while it is shown.
    void open(const std::function<void(TfrmRiepPrenotazioni&)>& drive)
    {
        // Built on the stack with the calendar as its source, as the calendar itself would open
        // it.
        TfrmRiepPrenotazioni summary(*screens, &planning());
        // The fake calls this hook while the dialog is being run modally, so drive sees it shown;
        // the hook is set before runModal and captures summary by reference, which lives until
        // open returns.
        platform.fakeDialogs.onModal = [&](QDialog&) { drive(summary); };
        screens->platform().dialogs().runModal(summary);
    }
};

TEST_F(SummaryTest, ListIsBuiltInCalendarOrderWithTwentyNineFebruaryInPlace)
{
    book(3, 1, QStringLiteral("Ponte"));
    book(2, 28, QStringLiteral(" Ferie "));
    book(2, 29, QStringLiteral("Ferie"));
    book(12, 31, QStringLiteral("Capodanno"));
    book(1, 1, QStringLiteral("Festa"));
    book(5, 5, QStringLiteral("   "));
    // Lines are built in the constructor from the days booked above; the whitespace-only 5 May
    // gives none, and " Ferie " comes out trimmed.
    TfrmRiepPrenotazioni summary(*screens, &planning());
    EXPECT_EQ(lines(summary), (QStringList{QStringLiteral("01 gennaio     Festa"),
                                           QStringLiteral("28 febbraio    Ferie"),
                                           QStringLiteral("29 febbraio    Ferie"),
                                           QStringLiteral("01 marzo       Ponte"),
                                           QStringLiteral("31 dicembre    Capodanno")}));
    const QListWidgetItem* item = list(summary)->item(0);
    EXPECT_EQ(item->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(item->font().pixelSize(), 12);
    // Opaque black written as an ARGB value.
    EXPECT_EQ(item->foreground().color(), QColor(0xFF000000));
    EXPECT_EQ(item->sizeHint().width(), 760);
    // No line is selected at first, so a first search starts from the top.
    EXPECT_EQ(list(summary)->currentRow(), -1);
    EXPECT_EQ(list(summary)->size(), QSize(801, 297));
    EXPECT_EQ(list(summary)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(summary.windowTitle(), QStringLiteral(" Riepilogo programmazione ferie"));
    EXPECT_EQ(summary.size(), QSize(862, 560));
}

TEST_F(SummaryTest, ListShowsTheDaysAsTheyAreAtOpeningAndClosingEmptiesIt)
{
    book(6, 1, QStringLiteral("Prima"));
    open([&](TfrmRiepPrenotazioni& s) {
        EXPECT_EQ(s.focusWidget(), child<QLineEdit>(s, "txtTrova"));
        // Booked while the summary is open: the list keeps the lines it had at construction and
        // does not show this day.
        book(6, 2, QStringLiteral("Dopo"));
        EXPECT_EQ(lines(s), QStringList{QStringLiteral("01 giugno      Prima")});
        QTest::mouseClick(child<QPushButton>(s, "btnChiudi"), Qt::LeftButton);
        EXPECT_FALSE(s.isVisible());
        // Closing clears the list items as well as hiding the dialog.
        EXPECT_EQ(list(s)->count(), 0);
    });
    // Opening and closing the summary changes no day.
    EXPECT_EQ(planning().dayText(dayPosition(6, 1)), QStringLiteral("Prima"));
}

TEST_F(SummaryTest, FindNextWalksThroughMatchesAndWraps)
{
    book(1, 1, QStringLiteral("Rossi"));
    book(1, 2, QStringLiteral("Bianchi"));
    book(1, 3, QStringLiteral("Rossini"));
    book(1, 4, QStringLiteral("Rossi Mario"));
    TfrmRiepPrenotazioni summary(*screens, &planning());
    // Each step is a search and the row expected after it; the steps run in order on one dialog,
    // so selection and last text carry over. Rows are 0 Rossi, 1 Bianchi, 2 Rossini, 3 Rossi
    // Mario, each after its date.
    struct Step {
        const char* text;
        int row;
    } steps[] = {
        {"ROSS", 0},    // a new search tests the first line first
        {"ROSS", 2},    // the same text again moves on
        {"ROSS", 3},
        {"ROSS", 0},    // and wraps after the last match
        {"bian", 1},    // a new text starts again from the top
        {"rossi ", 3},  // the trailing blank is part of the text
        {"rossi ", 3},  // a single match stays selected
        {"zzz", 3},     // no match keeps the selection
        {"", 3},        // an empty text never matches
        {"02 GEN", 1},  // the date is searched too
    };
    // Matching ignores case and covers the whole line, date included: rossi with a trailing blank
    // fits only row 3, where Rossi is followed by Mario, and 02 GEN fits only the date of row 1.
    for (const Step& s : steps) {
        find(summary, QString::fromLatin1(s.text));
        EXPECT_EQ(list(summary)->currentRow(), s.row) << '"' << s.text << '"';
    }
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(SummaryTest, SearchTextIsRememberedAcrossOpenings)
{
    book(7, 1, QStringLiteral("Ferie"));
    book(7, 2, QStringLiteral("Malattia"));
    book(7, 3, QStringLiteral("Ferie"));
    {
        // This dialog lives only inside the block, so the remembered text below is read after it
        // has been destroyed.
        TfrmRiepPrenotazioni first(*screens, &planning());
        find(first, QStringLiteral("FERIE"));
        EXPECT_EQ(list(first)->currentRow(), 0);
    }
    // Kept by screens in lower case: FERIE was typed and ferie is stored.
    EXPECT_EQ(screens->summarySearchText(), QStringLiteral("ferie"));
    // Reopened, the same text is a repeated search: the first line is tested last.
    TfrmRiepPrenotazioni second(*screens, &planning());
    EXPECT_TRUE(child<QLineEdit>(second, "txtTrova")->text().isEmpty());
    find(second, QStringLiteral("ferie"));
    // Rows 0 and 2 hold Ferie; since the new text equals the remembered one, row 0 is tested last
    // and the search lands on row 2.
    EXPECT_EQ(list(second)->currentRow(), 2);
}

TEST_F(SummaryTest, SearchingAnEmptyListShowsTheMessage)
{
    TfrmRiepPrenotazioni summary(*screens, &planning());
    find(summary, QStringLiteral("ferie"));
    // With no lines at all, the search shows one plain message instead of moving the selection.
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Plain);
    EXPECT_EQ(platform.fakeMessages.shown[0].text,
              QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

TEST_F(SummaryTest, EnterInTheSearchFieldMovesToTrovaWithoutSearching)
{
    book(8, 1, QStringLiteral("Ferie"));
    open([&](TfrmRiepPrenotazioni& s) {
        auto* field = child<QLineEdit>(s, "txtTrova");
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("ferie"));
        // Return in the field only moves focus to Trova: no row gets selected and the typed text
        // stays.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(s.focusWidget(), child<QPushButton>(s, "btnTrova"));
        EXPECT_EQ(list(s)->currentRow(), -1);
        EXPECT_EQ(field->text(), QStringLiteral("ferie"));
    });
}

TEST_F(SummaryTest, PrintSendsTitleAndEveryLineThroughThePrintDialog)
{
    // Header values from which the printed title is built, as the expected txtTitolo text shows.
    planning().setHeader(QStringLiteral("2024"), QStringLiteral("ROSSI MARIO"), QStringLiteral("RSSMRA80A01H501U"),
                         QStringLiteral("Impiegato"), QStringLiteral("333 1234567"));
    // Sixty booked days, 30 in April and 30 in June, so the printout needs more than one page.
    for (int d = 1; d <= 30; ++d) {
        book(4, d, QStringLiteral("Aprile %1").arg(d));
        book(6, d, QStringLiteral("Giugno %1").arg(d));
    }
    TfrmRiepPrenotazioni summary(*screens, &planning());
    auto* report = summary.findChild<reports::Report*>(QStringLiteral("frxReport"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->design().name, QStringLiteral("Riepilogo dati"));
    const QString pdf = path(QStringLiteral("riepilogo.pdf"));
    // The report writes to a file in the test folder, so its output can be checked.
    report->setPrintFile(pdf);

    QTest::mouseClick(child<QPushButton>(summary, "btnStampa"), Qt::LeftButton);
    // Exactly one print dialog was shown for one print.
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
    ASSERT_GT(report->pages().size(), 1u);
    EXPECT_EQ(report->pages().front().texts(QStringLiteral("txtTitolo")),
              QStringList{QStringLiteral("Riepilogo programmazione ferie di ROSSI MARIO anno 2024")});
    QStringList printed;
    // The txtRiepilogo texts of all pages, joined in page order, must equal the list exactly, so
    // no line is lost or repeated at a page break.
    for (const reports::Page& page : report->pages())
        printed += page.texts(QStringLiteral("txtRiepilogo"));
    EXPECT_EQ(printed, lines(summary));
    // Only the last page is checked for the footer text.
    EXPECT_EQ(report->pages().back().texts(QStringLiteral("txtPagina")),
              QStringList{QStringLiteral("Stampa eseguita in data 15/03/2024")});
    EXPECT_EQ(report->printedPages(), int(report->pages().size()));
    // The output file begins with the PDF signature.
    EXPECT_TRUE(test::readBytes(pdf).startsWith("%PDF"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // Printed twice, the lines are not added twice.
    QTest::mouseClick(child<QPushButton>(summary, "btnStampa"), Qt::LeftButton);
    printed.clear();
    for (const reports::Page& page : report->pages())
        printed += page.texts(QStringLiteral("txtRiepilogo"));
    // Still 60 after a second print, so each print rebuilds its pages instead of adding to the
    // previous ones.
    EXPECT_EQ(printed.size(), 60);
}

TEST_F(SummaryTest, CancellingThePrintDialogPrintsNothing)
{
    book(9, 1, QStringLiteral("Ferie"));
    // The fake print dialog now answers with a cancel.
    platform.fakeDialogs.printAccepted = false;
    TfrmRiepPrenotazioni summary(*screens, &planning());
    auto* report = summary.findChild<reports::Report*>(QStringLiteral("frxReport"));
    ASSERT_NE(report, nullptr);
    const QString pdf = path(QStringLiteral("riepilogo.pdf"));
    report->setPrintFile(pdf);
    QTest::mouseClick(child<QPushButton>(summary, "btnStampa"), Qt::LeftButton);
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
    EXPECT_EQ(report->printedPages(), 0);
    // Nothing was printed and no output file was created.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

} // namespace
