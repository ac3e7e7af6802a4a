// Printing and previewing the planner sheet, through the two twin screens, the preview
// window and the painter.
#include "planner/DayTable.h"
#include "planner/TfrmAnteprimaPlanning.h"
#include "planner/TfrmPlanning.h"
#include "planner/TfrmStampaPlanning.h"
#include "planner/PlannerTemplate.h"
#include "reports/Report.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportPreview.h"
#include "shell/Screens.h"
#include "support/FakePlatform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace solvanta;
using solvanta::test::Box;

namespace {

const QString kPrintFailure = QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine.");

class PlannerPrintTest : public test::ScreensTest {
protected:
    PlannerPrintTest()
    {
        planning().setHeader(QStringLiteral("2024"), QStringLiteral("ROSSI MARIO"), QStringLiteral("RSSMRA80A01H501U"),
                             QStringLiteral("Impiegato"), QStringLiteral("333 1234567"));
    }

    TfrmPlanning& planning() { return *screens->frmPlanning(); }
    void book(int month, int day, const QString& text) { planning().setDayText(dayPosition(month, day), text); }

    // Looks a child up by object name and records a failure that names it when it is missing. It
    // still returns null in that case, and the callers here dereference the result directly.
    template <typename T> static T* child(QObject& w, const char* name)
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Each screen owns its report engine as a child object named repDocumento. The tests reach it
    // here to redirect output to a file and to read back the prepared pages.
    static reports::Report& report(QDialog& screen) { return *child<reports::Report>(screen, "repDocumento"); }

    // Runs the screen as the calendar does. onScreen runs while it is shown, onPreview while
    // the engine's preview window is.
    void run(QDialog& screen, const std::function<void(QDialog&)>& onScreen,
             const std::function<void(QDialog&)>& onPreview = {})
    {
        // The fake dialog service calls onModal instead of blocking. The hook compares addresses
        // to tell the screen apart from any other modal dialog opened while it runs, and with the
        // preview screen that other dialog is the engine's preview window.
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            if (&d == &screen)
                onScreen(d);
            else if (onPreview)
                onPreview(d);
        };
        // Every check made inside the callbacks runs during this call, because the fake runModal
        // invokes the hook before returning.
        screens->platform().dialogs().runModal(screen);
    }

    // Clicks the action button and checks that the screen closed itself.
    static void clickAction(QDialog& d)
    {
        // Both twin screens name their action button btnStampa, even though the preview screen
        // labels it "Mostra anteprima", so one helper serves both.
        QTest::mouseClick(child<QPushButton>(d, "btnStampa"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }

    static QStringList cell(const reports::Report& r, int month, int day)
    {
        // dayTable maps a calendar position to its day entry, and plannerCellName gives that day's
        // item name on the sheet. For example, cell(r, 2, 29) returns the texts of the leap-day
        // cell on the first page.
        return r.pages().at(0).texts(reports::plannerCellName(dayTable()[std::size_t(dayPosition(month, day))]));
    }
};

TEST_F(PlannerPrintTest, TwinScreensHaveTheirLook)
{
    TfrmStampaPlanning print(*screens, &planning());
    TfrmAnteprimaPlanning preview(*screens, &planning());
    // The two screens differ only in these four things. The size, the button order and the report
    // design they share are checked for both in the loop below.
    struct Case {
        QDialog* screen;
        const char* caption;
        const char* action;
        const char* picture;
    } cases[] = {
        {&print, " Stampa scheda corrente", "Stampa", "imgLogo01"},
        {&preview, " Anteprima di stampa", "Mostra anteprima", "imgLogo02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.screen->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.screen->size(), QSize(364, 287));
        EXPECT_EQ(child<QPushButton>(*c.screen, "btnStampa")->text().remove(u'&'), QString::fromUtf8(c.action));
        EXPECT_EQ(child<QPushButton>(*c.screen, "btnAnnulla")->text().remove(u'&'), QStringLiteral("Annulla"));
        // The action button sits to the left of Annulla on both screens.
        EXPECT_LT(child<QPushButton>(*c.screen, "btnStampa")->x(), child<QPushButton>(*c.screen, "btnAnnulla")->x());
        // Pictures are drawn when the screen is shown.
        c.screen->show();
        // The logo pixmap is loaded only when the screen is shown, so it is checked between show()
        // and hide().
        EXPECT_FALSE(child<QLabel>(*c.screen, c.picture)->pixmap().isNull());
        c.screen->hide();
        EXPECT_EQ(report(*c.screen).design().name, QStringLiteral("Planning Annuale"));
    }
}

TEST_F(PlannerPrintTest, PrintFillsTheSheetFromTheCalendarPrintsAndCloses)
{
    // 29 February is valid here only because the header year, 2024, is a leap year. Any non-empty
    // day text is expected to print as a plain X.
    book(2, 29, QStringLiteral("Ferie"));
    book(8, 14, QStringLiteral("Ferie estive"));
    // The clock is set to a moment outside the header year, so the footer can only match if it is
    // taken from the clock at print time.
    platform.fakeClock.moment = QDateTime(QDate(2025, 1, 2), QTime(8, 9, 10));
    TfrmStampaPlanning screen(*screens, &planning());
    const QString pdf = path(QStringLiteral("planning.pdf"));
    // Output goes to this PDF instead of a printer, so the page count and the file's header can be
    // checked.
    report(screen).setPrintFile(pdf);

    run(screen, [&](QDialog& d) { clickAction(d); });

    const reports::Report& r = report(screen);
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
    ASSERT_EQ(r.pages().size(), 1u);
    // The sheet is a single landscape page of 297 by 210 millimetres.
    EXPECT_EQ(r.pages()[0].paperSize, QSizeF(297, 210));
    EXPECT_EQ(cell(r, 2, 29), QStringList{QStringLiteral("X")});
    EXPECT_EQ(cell(r, 8, 14), QStringList{QStringLiteral("X")});
    // A free day prints a single space, not an empty string, so its cell still holds one text.
    EXPECT_EQ(cell(r, 8, 15), QStringList{QStringLiteral(" ")});
    EXPECT_EQ(r.pages()[0].texts(QStringLiteral("txtTitolo")),
              QStringList{QStringLiteral("PLANNER PROGRAMMAZIONE FERIE ANNO 2024")});
    EXPECT_EQ(r.pages()[0].texts(QStringLiteral("txtDipendente")), QStringList{QStringLiteral("ROSSI MARIO")});
    EXPECT_EQ(r.pages()[0].texts(QStringLiteral("txtCel")), QStringList{QStringLiteral("333 1234567")});
    // The moment of printing, not of the last save.
    EXPECT_EQ(r.pages()[0].texts(QStringLiteral("txtCalce")),
              QStringList{QStringLiteral("Stampa eseguita in data 02/01/2025 alle ore 08:09:10")});
    EXPECT_EQ(r.printedPages(), 1);
    // The output is accepted as a PDF only if it begins with the PDF signature bytes.
    EXPECT_TRUE(test::readBytes(pdf).startsWith("%PDF"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    // Printing changes no day.
    EXPECT_EQ(planning().dayText(dayPosition(2, 29)), QStringLiteral("Ferie"));
    // 15 August sits next to the booked 14th. It must stay unbooked after printing, so building
    // the sheet has no side effect on the calendar.
    EXPECT_FALSE(planning().isDayBooked(dayPosition(8, 15)));
}

TEST_F(PlannerPrintTest, CancellingThePrintDialogPrintsNothingAndStillCloses)
{
    book(5, 1, QStringLiteral("Ferie"));
    // The fake print dialog now answers as if the user cancelled. The screen must still close,
    // write no file and show no message.
    platform.fakeDialogs.printAccepted = false;
    TfrmStampaPlanning screen(*screens, &planning());
    const QString pdf = path(QStringLiteral("planning.pdf"));
    report(screen).setPrintFile(pdf);

    run(screen, [&](QDialog& d) { clickAction(d); });

    EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
    EXPECT_EQ(report(screen).printedPages(), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(PlannerPrintTest, AFailedPrintWarnsAndCloses)
{
    TfrmStampaPlanning screen(*screens, &planning());
    // A folder that does not exist makes writing the PDF fail. The screen is expected to show
    // exactly one warning with kPrintFailure and still close.
    report(screen).setPrintFile(path(QStringLiteral("no such folder/planning.pdf")));

    run(screen, [&](QDialog& d) { clickAction(d); });

    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, kPrintFailure);
    EXPECT_EQ(report(screen).printedPages(), 0);
}

TEST_F(PlannerPrintTest, AnnullaClosesWithoutPrinting)
{
    TfrmStampaPlanning print(*screens, &planning());
    TfrmAnteprimaPlanning preview(*screens, &planning());
    // Both screens go through the same steps. Annulla must close each one before its report is
    // ever prepared.
    for (QDialog* screen : {static_cast<QDialog*>(&print), static_cast<QDialog*>(&preview)}) {
        run(*screen, [&](QDialog& d) {
            QTest::mouseClick(child<QPushButton>(d, "btnAnnulla"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_FALSE(report(*screen).isPrepared());
    }
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 0);
    // Two modal runs means one per screen: Annulla opened no print dialog and no preview window.
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 2);
}

TEST_F(PlannerPrintTest, PreviewShowsTheSheetAtFullSizeWithItsButtonsAndCloses)
{
    book(2, 29, QStringLiteral("Ferie"));
    TfrmAnteprimaPlanning screen(*screens, &planning());
    bool previewed = false;
    // The second callback runs when the engine opens its preview window from inside the screen's
    // own modal run. The previewed flag shows that it was reached at all.
    run(
        screen, [&](QDialog& d) { clickAction(d); },
        [&](QDialog& window) {
            previewed = true;
            auto* preview = qobject_cast<reports::ReportPreview*>(&window);
            ASSERT_NE(preview, nullptr);
            // The preview window opens modal, at 100 % zoom, with all five tool buttons visible.
            EXPECT_TRUE(preview->isModal());
            EXPECT_DOUBLE_EQ(preview->zoom(), 1.0);
            EXPECT_EQ(child<QComboBox>(window, "cmbZoom")->currentText(), QStringLiteral("100 %"));
            for (const char* name : {"btnPrint", "btnZoomIn", "btnZoomOut", "btnFullScreen", "btnClose"})
                EXPECT_TRUE(child<QToolButton>(window, name)->isVisible()) << name;
            // The report has already been filled from the calendar by the time the preview
            // appears, so the booked leap day shows its X there.
            EXPECT_EQ(cell(report(screen), 2, 29), QStringList{QStringLiteral("X")});
        });
    EXPECT_TRUE(previewed);
    // Two modal runs: the screen itself and the preview window it opened. Showing the preview
    // opened no print dialog.
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 2);
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 0);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(PlannerPrintTest, PreviewButtonsZoomGoFullScreenPrintAndClose)
{
    TfrmAnteprimaPlanning screen(*screens, &planning());
    report(screen).setPrintFile(path(QStringLiteral("dalla anteprima.pdf")));
    run(
        screen, [&](QDialog& d) { clickAction(d); },
        [&](QDialog& window) {
            // This static_cast relies on the previous test having shown that the dialog passed to
            // onPreview is a ReportPreview.
            auto& preview = static_cast<reports::ReportPreview&>(window);
            const auto click = [&](const char* name) {
                QTest::mouseClick(child<QToolButton>(window, name), Qt::LeftButton);
            };
            auto* sheets = child<reports::PreviewPages>(window, "pagesPreview");
            // The page widget's width hint at zoom 1.0 is the baseline against which the zoomed-in
            // width is compared.
            const int fullWidth = sheets->sizeHint().width();
            click("btnZoomIn");
            EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
            EXPECT_GT(sheets->sizeHint().width(), fullWidth);
            click("btnZoomOut");
            click("btnZoomOut");
            // Starting from 1.25, two clicks on btnZoomOut give 1.0 and then 0.75. Each click here
            // moves the zoom by 0.25.
            EXPECT_DOUBLE_EQ(preview.zoom(), 0.75);
            click("btnFullScreen");
            // btnFullScreen toggles the window's full-screen state, so two clicks leave it as it
            // started.
            EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
            click("btnFullScreen");
            EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
            click("btnPrint");
            EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
            // Printing from the preview goes through the same print dialog and print file as the
            // print screen, and produces one page.
            EXPECT_EQ(report(screen).printedPages(), 1);
            click("btnClose");
            EXPECT_FALSE(window.isVisible());
        });
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

// ---- The painter ----

// Dark pixels inside a rectangle of the printable area, in millimetres.
int inkIn(const QImage& image, const QRectF& mm, double pxPerMm, QMarginsF margins)
{
    // The rectangle is given in millimetres relative to the printable area, so the margins are
    // added before scaling. For example, at 8 px/mm with 10 mm margins, x = 5 mm starts at (5 +
    // 10) × 8 = 120 px. toAlignedRect rounds outward to whole pixels, and the 2-pixel inset then
    // keeps the frame line out of the count.
    const QRect px = QRectF((mm.x() + margins.left()) * pxPerMm, (mm.y() + margins.top()) * pxPerMm,
                            mm.width() * pxPerMm, mm.height() * pxPerMm)
                         .toAlignedRect()
                         .adjusted(2, 2, -2, -2); // leave the cell's frame out
    int ink = 0;
    // QRect's bottom() and right() are inclusive, so the loops use <=. A pixel counts as ink when
    // its gray level is below 128.
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

TEST(ReportPainter, DrawsEachTextInsideItsCellAndNothingInTheMargins)
{
    reports::PlannerSheet sheet;
    // Only 1 March is booked. Its cell txtMar_01 must show ink while txtMar_02, which holds just a
    // space, must stay blank.
    sheet.booked[std::size_t(dayPosition(3, 1))] = true;
    reports::ReportTemplate t = reports::plannerTemplate();
    reports::fillPlannerReport(t, sheet, QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    const reports::Page page = reports::layoutReport(t, QDate(2024, 3, 15)).at(0);

    const double pxPerMm = 8;
    // The page is rendered on white A4 landscape at 8 pixels per millimetre, which gives a 2376 by
    // 1680 pixel image.
    QImage image(int(297 * pxPerMm), int(210 * pxPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        reports::paintPage(p, page, pxPerMm);
    }
    EXPECT_GT(inkIn(image, page.item(QStringLiteral("txtMar_01"))->rect, pxPerMm, page.margins), 20);
    EXPECT_EQ(inkIn(image, page.item(QStringLiteral("txtMar_02"))->rect, pxPerMm, page.margins), 0);
    // The item tit_31 is a fixed text on the sheet, and here it is only required to leave some
    // ink.
    EXPECT_GT(inkIn(image, page.item(QStringLiteral("tit_31"))->rect, pxPerMm, page.margins), 10);
    // The 10 mm margins stay blank on every side.
    const QMarginsF none(0, 0, 0, 0);
    // With zero margins these rectangles are measured from the page edge. Each band is 9.5 mm deep
    // and stops half a millimetre short of the printable area. The right band, for example, runs
    // from 287.5 mm to 297 mm.
    EXPECT_EQ(inkIn(image, QRectF(0, 0, 297, 9.5), pxPerMm, none), 0);
    EXPECT_EQ(inkIn(image, QRectF(0, 0, 9.5, 210), pxPerMm, none), 0);
    EXPECT_EQ(inkIn(image, QRectF(287.5, 0, 9.5, 210), pxPerMm, none), 0);
    EXPECT_EQ(inkIn(image, QRectF(0, 200.5, 297, 9.5), pxPerMm, none), 0);
}

TEST(ReportPainter, ATextLongerThanItsBoxIsCutAtTheBox)
{
    reports::PlannerSheet sheet;
    // A 200-character name is far wider than its box, so any overflow would show up as ink past
    // the box's right edge.
    sheet.dipendente = QString(200, u'W');
    reports::ReportTemplate t = reports::plannerTemplate();
    reports::fillPlannerReport(t, sheet, QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    const reports::Page page = reports::layoutReport(t, QDate(2024, 3, 15)).at(0);
    const QRectF box = page.item(QStringLiteral("txtDipendente"))->rect;

    const double pxPerMm = 8;
    QImage image(int(297 * pxPerMm), int(210 * pxPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        reports::paintPage(p, page, pxPerMm);
    }
    EXPECT_GT(inkIn(image, box, pxPerMm, page.margins), 20);
    // Right of the value box the row is empty paper.
    const QRectF beyond(box.right() + 1, box.top() + 0.5, 276 - box.right() - 2, box.height() - 1);
    EXPECT_EQ(inkIn(image, beyond, pxPerMm, page.margins), 0);
}

TEST(ReportPrinting, WithoutAnyPrinterAnAcceptedDialogStillEndsWithoutHanging)
{
    // The test is skipped whenever a printer exists, because an accepted dialog would then really
    // print.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed: this would print on it";
    reports::ReportTemplate t = reports::plannerTemplate();
    t.name = QStringLiteral("solvanta-test-no-printer");
    reports::Report r(t);
    r.prepare(QDate(2024, 3, 15));
    test::FakeDialogs dialogs;
    const QString fallback = QDir::temp().filePath(t.name + QStringLiteral(".pdf"));
    // Any leftover file is removed first, so only this run's print can satisfy the exists check.
    // It is removed again at the end.
    QFile::remove(fallback);
    // With no printer available, an accepted dialog still ends as Printed, writing a PDF named
    // after the template in the system temp folder.
    EXPECT_EQ(r.print(nullptr, dialogs), reports::PrintResult::Printed);
    EXPECT_TRUE(QFile::exists(fallback));
    QFile::remove(fallback);
}

TEST(ReportPrinting, NothingPreparedIsNeitherPrintedNorPreviewed)
{
    reports::Report r(reports::plannerTemplate());
    test::FakeDialogs dialogs;
    // Without a prior prepare(), print fails and preview returns false. Neither of them opens a
    // dialog.
    EXPECT_EQ(r.print(nullptr, dialogs), reports::PrintResult::Failed);
    EXPECT_FALSE(r.preview(nullptr, dialogs));
    EXPECT_EQ(dialogs.printDialogs, 0);
    EXPECT_EQ(dialogs.modalRuns, 0);
}

} // namespace
