// Writes sample printouts and pictures of the printing screens for looking at:
//   render_reports [folder]   (default /tmp/shots/reports)
// planner.pdf, summary.pdf, preview.png, preview_summary.png, summary_screen.png, print_screen.png,
// preview_screen.png.
#include "planner/BookingSummary.h"
#include "planner/TfrmAnteprimaPlanning.h"
#include "planner/TfrmPlanning.h"
#include "planner/TfrmRiepPrenotazioni.h"
#include "planner/TfrmStampaPlanning.h"
#include "platform/QtPlatform.h"
#include "reports/ListReport.h"
#include "planner/PlannerTemplate.h"
#include "reports/Report.h"
#include "reports/ReportPreview.h"
#include "app/ScreenSet.h"
#include "storage/DataFolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

using namespace solvanta;

namespace {

// One booked span: days firstDay to lastDay of month, both included, all given the same text.
struct Booking {
    int month;
    int firstDay;
    int lastDay;
    const char* text;
};

// Every span fits its month in 2024, including 29 February, because 2024 is a leap year.
const Booking kBookings[] = {
    {1, 2, 5, "Ferie invernali"},  {2, 26, 29, "Settimana bianca"}, {4, 25, 25, "Ponte"},
    {5, 1, 3, "Ponte del primo maggio"}, {6, 10, 14, "Corso di formazione"}, {8, 5, 23, "Ferie estive"},
    {9, 30, 30, "Permesso"},       {11, 1, 1, "Ognissanti"},        {12, 23, 31, "Ferie natalizie"},
};

// Writes the span's text on each of its days, so "Ferie estive" fills the 19 days from 5 to 23
// August.
void book(TfrmPlanning& planning)
{
    for (const Booking& b : kBookings)
        for (int d = b.firstDay; d <= b.lastDay; ++d)
            planning.setDayText(dayPosition(b.month, d), QString::fromUtf8(b.text));
}

// Showing the widget and processing events lets it lay out and paint before the grab; the result
// is false when the PNG cannot be saved.
bool save(QWidget& w, const QString& path)
{
    w.show();
    QApplication::processEvents();
    return w.grab().save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an argument the pictures go to /tmp/shots/reports; mkpath creates the folder when it
    // is missing.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots/reports");
    QDir().mkpath(folder);
    // The data folder points at a temporary directory that is deleted when main returns.
    QTemporaryDir appDir;
    setDataFolder(appDir.path());
    QTextStream out(stdout);

    platform::QtPlatform platform;
    ScreenSet screens(platform);
    TfrmPlanning& planning = *screens.frmPlanning();
    planning.setHeader(QStringLiteral("2024"), QStringLiteral("BIANCHI ANNA MARIA"), QStringLiteral("BNCNMR80A41H501U"),
                       QStringLiteral("Responsabile amministrativa"), QStringLiteral("347 1234567"));
    book(planning);

    // A fixed moment keeps the printed dates the same from run to run.
    const QDateTime now(QDate(2024, 3, 15), QTime(10, 30, 45));
    reports::Report sheet(reports::plannerTemplate());
    reports::fillPlannerReport(sheet.design(), plannerSheet(planning), now);
    sheet.prepare(now.date());
    // The bool result prints as 1 on success and 0 on failure, as it does on each later output
    // line.
    out << "planner.pdf " << sheet.writePdf(folder + QStringLiteral("/planner.pdf")) << '\n';

    // Enough lines for a second page.
    QStringList days;
    // Collects the text of every planner day, in planner order.
    for (int i = 0; i < kDaysInPlanner; ++i)
        days.append(planning.dayText(i));
    QStringList lines = summaryLines(days);
    // Adds twelve lines for the day-table entries 300 to 311, all with the same text.
    for (int i = 0; i < 12; ++i)
        lines.append(summaryLine(dayTable()[std::size_t(300 + i)], QStringLiteral("Recupero ore straordinarie")));
    // The closing lines of a year with a typed allowance.
    const WorkingCalendar calendar;
    // Counts the 2024 usage from the day texts, using the calendar's working-day test and the
    // single label "ferie".
    const leave::Usage usage = leave::countUsage(
        days, 2024, [&calendar](const QDate& d) { return calendar.isWorkingDay(d); }, {QStringLiteral("ferie")});
    // The allowance is 260 with its second field left empty; the balance also takes a computed
    // carry of 40 and the counted used days.
    const leave::Typed typed{260, std::nullopt};
    lines += summaryClosingLines(typed, leave::balanceOf(typed, {leave::Carry::Kind::Computed, 40}, usage.usedDays),
                                 usage);
    reports::Report list(reports::listReportTemplate(QStringLiteral("Riepilogo dati")));
    reports::fillListReport(list.design(), summaryTitle(planning.dipendenteText(), planning.annoText()), lines);
    list.prepare(now.date());
    out << "summary.pdf " << list.writePdf(folder + QStringLiteral("/summary.pdf")) << " pages "
        << list.pages().size() << '\n';

    // Each preview has no parent, is taken out of any maximised state and is given a 1200 by 860
    // size, so its picture has a known size.
    reports::ReportPreview preview(sheet, platform.dialogs(), nullptr);
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1200, 860);
    out << "preview.png " << save(preview, folder + QStringLiteral("/preview.png")) << '\n';

    reports::ReportPreview listPreview(list, platform.dialogs(), nullptr);
    listPreview.setWindowState(Qt::WindowNoState);
    listPreview.resize(1200, 860);
    // The summary preview is shown at half zoom.
    listPreview.setZoom(0.5);
    out << "preview_summary.png " << save(listPreview, folder + QStringLiteral("/preview_summary.png")) << '\n';

    // Each of the three screens is built over the same ScreenSet and planning, so each one shows
    // the bookings made above.
    TfrmRiepPrenotazioni summary(screens, &planning);
    out << "summary_screen.png " << save(summary, folder + QStringLiteral("/summary_screen.png")) << '\n';
    TfrmStampaPlanning print(screens, &planning);
    out << "print_screen.png " << save(print, folder + QStringLiteral("/print_screen.png")) << '\n';
    TfrmAnteprimaPlanning previewScreen(screens, &planning);
    out << "preview_screen.png " << save(previewScreen, folder + QStringLiteral("/preview_screen.png")) << '\n';
    return 0;
}
