// The start menu's "Assenti questa settimana" over 1,000 employees with a planner for this
// year and the next: from the menu's showing to the filled list, and the week across a year
// end (two planners a person), each against reading this year's 1,000 planner files whole
// with plain QFile in the same run. Target: filled within 1 s.
#include "app/ScreenSet.h"
#include "planner/LeaveSources.h"
#include "planner/PlannerRecord.h"
#include "platform/QtPlatform.h"
#include "shell/TfrmAvvio.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace solvanta;

constexpr int kEmployees = 1000;

QString codeOf(int i) { return QStringLiteral("RSSMRA80A01H%1").arg(i, 4, 10, QLatin1Char('0')); }

struct Office {
    QTemporaryDir dir;
    platform::QtPlatform platform;
    std::unique_ptr<ScreenSet> screens;
    QStringList planners;
    int year = 0;

    Office()
    {
        setDataFolder(dir.path());
        year = platform.clock().today().year();
        TRecordFile archive(employeeArchivePath(), TSchedaDipendente::kSize);
        for (int i = 0; i < kEmployees; ++i) {
            TSchedaDipendente card;
            card.setText(emp::Dipendente, QStringLiteral("Dipendente numero %1").arg(i));
            card.setText(emp::CodFisc, codeOf(i));
            archive.seek(archive.count());
            archive.write(card);
            // A booked day in every other week: about half the staff is away in any week.
            TSchedaPlanning plan;
            for (int p = i % 7; p < 366; p += 14)
                plan.setText(TSchedaPlanning::dayField(p), QStringLiteral("Ferie"));
            for (int y : {year, year + 1})
                writePlannerFile(plannerPath(codeOf(i), QString::number(y)), 0, plan);
            planners.append(plannerPath(codeOf(i), QString::number(year)));
        }
        archive.close();
        screens = std::make_unique<ScreenSet>(platform);
    }
};

void BM_ReadWeekPlannersWhole(benchmark::State& state, Office* office)
{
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

void BM_WeekOnStartMenu(benchmark::State& state, Office* office)
{
    TfrmAvvio* menu = office->screens->frmAvvio();
    for (auto _ : state) {
        office->screens->handOver(nullptr, menu);
        while (menu->weekAbsencesFilling())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        menu->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_WeekAcrossYearEnd(benchmark::State& state, Office* office)
{
    const QDate today(office->year, 12, 28);
    qsizetype lines = 0;
    for (auto _ : state)
        lines += readWeekBookings(today).size();
    if (lines == 0)
        state.SkipWithError("nobody away");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Office office;
    benchmark::RegisterBenchmark("BM_ReadWeekPlannersWhole", BM_ReadWeekPlannersWhole, &office)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_WeekOnStartMenu", BM_WeekOnStartMenu, &office)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_WeekAcrossYearEnd", BM_WeekAcrossYearEnd, &office)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
