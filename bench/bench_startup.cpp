// Start-up to the first painted login window against a minimal Qt Widgets program that
// paints a label, a password field and a button: both timed as whole processes,
// libraries and platform included.
#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

void runProcess(benchmark::State& state, const char* program)
{
    for (auto _ : state) {
        QProcess p;
        p.start(QString::fromLocal8Bit(program), {});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            state.SkipWithError("probe failed");
    }
}

void BM_StartupBareQt(benchmark::State& state) { runProcess(state, SOLVANTA_PROBE_BARE); }
void BM_StartupSolvanta(benchmark::State& state) { runProcess(state, SOLVANTA_PROBE_APP); }

} // namespace

BENCHMARK(BM_StartupBareQt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StartupSolvanta)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
