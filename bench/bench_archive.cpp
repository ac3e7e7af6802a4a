// Scanning the employee archive record by record against reading its bytes raw.
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

const QString& archive()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("Archivio_Dipendenti.pro"));
        solvanta::TSchedaDipendente rec;
        solvanta::TRecordFile file(p, solvanta::TSchedaDipendente::kSize);
        for (int i = 0; i < kRecords; ++i) {
            rec.setText(solvanta::emp::Dipendente, QStringLiteral("Dipendente %1").arg(i));
            rec.setText(solvanta::emp::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
            file.write(rec);
        }
        file.close();
        return p;
    }();
    return path;
}

void BM_RawRead(benchmark::State& state)
{
    QByteArray buffer(solvanta::TSchedaDipendente::kSize, '\0');
    for (auto _ : state) {
        QFile f(archive());
        f.open(QIODevice::ReadOnly);
        qint64 total = 0;
        while (qint64 n = f.read(buffer.data(), buffer.size()))
            total += n;
        benchmark::DoNotOptimize(total);
    }
}

void BM_ScanNames(benchmark::State& state)
{
    solvanta::TSchedaDipendente rec;
    for (auto _ : state) {
        solvanta::TRecordFile file(archive(), solvanta::TSchedaDipendente::kSize);
        int named = 0;
        while (!file.atEnd()) {
            file.read(rec);
            named += !rec.text(solvanta::emp::Dipendente).isEmpty();
        }
        benchmark::DoNotOptimize(named);
    }
}

} // namespace

BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanNames)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
