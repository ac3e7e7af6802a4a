// The absence overview over 1,000 employees with a planner each: showing a month (the
// archive, the closures and every planner read, the grid filled) and changing the month,
// each against reading those 1,000 planner files whole with plain QFile in the same run.
// Targets: both at most 2x the plain read.
#include "app/ScreenSet.h"
#include "planner/TfrmAssenze.h"
#include "planner/TfrmMenuCamere.h"
#include "platform/QtPlatform.h"
#include "shell/Screens.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/PlannerRecord.h"
#include "storage/TRecordFile.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace solvanta;

// Sets both how many cards and planners are written and the row count that the two screen
// benchmarks check after their loops, so the two stay in step.
constexpr int kEmployees = 1000;

// Pads the index to four digits: 7 gives a code ending in 0007. Each of the 1,000 employees gets a
// distinct code of the same length, and the card and the planner path are built with the same
// call, so each planner matches a card.
QString codeOf(int i) { return QStringLiteral("RSSMRA80A01H%1").arg(i, 4, 10, QLatin1Char('0')); }

// Built once in main and passed to all three benchmarks, so they share the same files and the same
// screen object; the month that one benchmark leaves on the screen is where the next one starts.
struct Office {
    // Declared first, so it is destroyed last, after everything that uses its files.
    QTemporaryDir dir;
    platform::QtPlatform platform;
    std::unique_ptr<Screens> screens;
    QStringList planners;

    Office()
    {
        setDataFolder(dir.path());
        TRecordFile archive(employeeArchivePath(), TSchedaDipendente::kSize);
        // The planners are written for the year that the platform clock reports. The screens are
        // built on this same platform, so the month they show falls in the year that has files.
        const int year = platform.clock().today().year();
        for (int i = 0; i < kEmployees; ++i) {
            TSchedaDipendente card;
            card.setText(emp::Dipendente, QStringLiteral("Dipendente numero %1").arg(i));
            card.setText(emp::CodFisc, codeOf(i));
            card.setText(emp::Qualifica, QStringLiteral("Impiegato"));
            // Seeks to the current record count before each write, so card i is appended at
            // position i.
            archive.seek(archive.count());
            archive.write(card);
            // A booked day in every other week of the year.
            TSchedaPlanning plan;
            // The start offset i % 7 spreads the bookings over the weekdays. Employee 9 starts at
            // position 2, then books 16, 30 and so on, every 14 days. That makes 26 or 27 booked
            // days a year, depending on the offset.
            for (int p = i % 7; p < 366; p += 14)
                plan.setText(TSchedaPlanning::dayField(p), QStringLiteral("Ferie"));
            const QString path = plannerPath(codeOf(i), QString::number(year));
            // Writes the planner as record 0; the same paths are kept so that the plain-QFile
            // benchmark reads exactly these files.
            writePlannerFile(path, 0, plan);
            planners.append(path);
        }
        archive.close();
        QFile ini(calendarIniPath());
        // If the calendar file cannot be opened, the office is still built, only without the
        // closure.
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Chiusure]\r\n19/09=San Gennaro\r\n");
        screens = std::make_unique<ScreenSet>(platform);
        // Hands the absence screen over and then waits in drain, so that timing starts on a screen
        // whose first load has ended.
        screens->handOver(nullptr, screens->frmAssenze());
        drain();
    }
    // Resets the screens in the destructor body, which runs before any member is destroyed, so
    // they go while the platform and the temporary folder still exist.
    ~Office() { screens.reset(); }

    // Spins the event loop while the absence screen reports loading, then runs one more pass so
    // that events posted as the load ends are delivered too; each timed iteration waits through
    // it.
    void drain()
    {
        while (screens->frmAssenze()->isLoading())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

void BM_ReadPlannersWhole(benchmark::State& state, Office* office)
{
    // Accumulates over all iterations and is handed to DoNotOptimize once at the end, so the reads
    // cannot be discarded.
    qint64 bytes = 0;
    for (auto _ : state) {
        for (const QString& path : office->planners) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}

void BM_ShowAbsenceMonth(benchmark::State& state, Office* office)
{
    TfrmAssenze* screen = office->screens->frmAssenze();
    for (auto _ : state) {
        // Invokes the FormShow slot by name, synchronously on this thread; the load it starts is
        // awaited by drain inside the timed loop.
        QMetaObject::invokeMethod(screen, "FormShow", Qt::DirectConnection);
        office->drain();
    }
    // Checked once after the loop: if the last shown month lacks a row for any employee, the
    // timings are reported as an error.
    if (screen->shownMonth().rows.size() != kEmployees)
        state.SkipWithError("the month did not show every employee");
}

void BM_ChangeAbsenceMonth(benchmark::State& state, Office* office)
{
    TfrmAssenze* screen = office->screens->frmAssenze();
    auto* months = screen->findChild<QComboBox*>(QStringLiteral("cboMese"));
    int month = 0;
    for (auto _ : state) {
        // Cycles through the indexes 0 to 11, then back to 0, so twelve iterations visit every
        // month once.
        months->setCurrentIndex(month);
        month = (month + 1) % 12;
        office->drain();
    }
    if (screen->shownMonth().rows.size() != kEmployees)
        state.SkipWithError("the month did not show every employee");
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the office, which creates the screens' widgets.
    QApplication app(argc, argv);
    Office office;
    benchmark::RegisterBenchmark("BM_ReadPlannersWhole", BM_ReadPlannersWhole, &office)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShowAbsenceMonth", BM_ShowAbsenceMonth, &office)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ChangeAbsenceMonth", BM_ChangeAbsenceMonth, &office)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
