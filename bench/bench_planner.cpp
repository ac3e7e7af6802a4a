// The planner calendar's two costly moments, on a fully booked year: showing it (reset
// of all 366 days, then the load of the file into labels and tiles) and saving it.
// Targets: show under 10 ms, save under 5 ms. The leave balance: recounting a fully booked
// year well under 1 ms, and one booking change on the open calendar (tiles and balance).
#include "planner/DayTable.h"
#include "planner/LeaveBalance.h"
#include "planner/WorkingDays.h"
#include "planner/PlannerRecord.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "platform/QtPlatform.h"
#include "app/ScreenSet.h"
#include "storage/DataFolder.h"
#include "storage/TRecordFile.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace solvanta;

// The whole screen set on the real platform, with a fully booked planner open.
struct OpenPlanner {
    QTemporaryDir dir;
    platform::QtPlatform platform;
    std::unique_ptr<Screens> screens;

    OpenPlanner()
    {
        setDataFolder(dir.path());
        const QString file = plannerPath(QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("2024"));
        TSchedaPlanning rec;
        for (int p = 0; p < kDaysInPlanner; ++p)
            rec.setText(TSchedaPlanning::dayField(p), QStringLiteral("Ferie estive %1 - tipologia di ferie lunga").arg(p));
        writePlannerFile(file, 0, rec);

        screens = std::make_unique<ScreenSet>(platform);
        TfrmMenuCamere& selection = *screens->frmMenuCamere();
        selection.lblFile()->setText(file);
        selection.lblDipendente()->setText(QStringLiteral("Rossi Mario"));
        selection.lblCodFisc()->setText(QStringLiteral("RSSMRA80A01H501U"));
        screens->frmPlanning()->setHeader(QStringLiteral("2024"), QStringLiteral("Rossi Mario"),
                                          QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("Impiegato"),
                                          QStringLiteral("3331234567"));
        // Shown once, so that the tiles change visibility on a visible window as in use.
        screens->handOver(nullptr, screens->frmPlanning());
        QCoreApplication::processEvents();
    }
    ~OpenPlanner() { screens.reset(); }
};

void BM_ShowFullyBookedYear(benchmark::State& state, OpenPlanner* open)
{
    TfrmPlanning* calendar = open->screens->frmPlanning();
    for (auto _ : state)
        QMetaObject::invokeMethod(calendar, "FormShow", Qt::DirectConnection);
    if (!calendar->isDayBooked(kDaysInPlanner - 1))
        state.SkipWithError("the year did not load");
}

void BM_SaveFullyBookedYear(benchmark::State& state, OpenPlanner* open)
{
    TfrmPlanning* calendar = open->screens->frmPlanning();
    bool saved = true;
    for (auto _ : state) {
        bool ok = false;
        QMetaObject::invokeMethod(calendar, "cmdSalvaClick", Qt::DirectConnection, Q_RETURN_ARG(bool, ok));
        saved = saved && ok;
    }
    if (!saved)
        state.SkipWithError("the year was not saved");
}

void BM_BalanceRecount(benchmark::State& state)
{
    QStringList texts;
    for (int p = 0; p < kDaysInPlanner; ++p)
        texts.append(p % 3 == 0 ? QStringLiteral("Malattia") : QStringLiteral("Ferie estive"));
    const WorkingCalendar calendar({Closure{19, 9, 0, QStringLiteral("San Gennaro")}});
    const leave::WorkingDayTest working = [&calendar](const QDate& d) { return calendar.isWorkingDay(d); };
    const QStringList prefixes{QStringLiteral("ferie"), QStringLiteral("rol")};
    for (auto _ : state) {
        const leave::Usage usage = leave::countUsage(texts, 2024, working, prefixes);
        benchmark::DoNotOptimize(
            leave::balanceOf(leave::Typed{260, std::nullopt}, {leave::Carry::Kind::Computed, 40}, usage.usedDays).left);
    }
}

void BM_BookOneDayOnOpenCalendar(benchmark::State& state, OpenPlanner* open)
{
    TfrmPlanning* calendar = open->screens->frmPlanning();
    const int position = dayPosition(7, 10);
    bool booked = true;
    for (auto _ : state) {
        booked = !booked;
        calendar->setDayText(position, booked ? QStringLiteral("Ferie") : QString());
    }
}

// Not a target of its own: the calendar's share of the start-up, where all screens are created.
void BM_CreateCalendar(benchmark::State& state, OpenPlanner* open)
{
    for (auto _ : state) {
        auto calendar = std::make_unique<TfrmPlanning>(*open->screens);
        benchmark::DoNotOptimize(calendar.get());
        state.PauseTiming();
        // The events that creation posts are delivered by the event loop, as at start-up.
        QCoreApplication::processEvents();
        calendar.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    OpenPlanner open;
    benchmark::RegisterBenchmark("BM_ShowFullyBookedYear", BM_ShowFullyBookedYear, &open)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SaveFullyBookedYear", BM_SaveFullyBookedYear, &open)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BalanceRecount", BM_BalanceRecount)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BookOneDayOnOpenCalendar", BM_BookOneDayOnOpenCalendar, &open)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CreateCalendar", BM_CreateCalendar, &open)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
