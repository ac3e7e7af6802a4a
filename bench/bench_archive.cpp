// The employee archive at 100,000 cards: scanning it record by record, searching it,
// filling the planner selection list and the search results, each against reading the
// same file's bytes raw. Targets: the scan within 1.5 times the raw read in record-sized
// blocks, the two lists filled within 2 times the raw read in 1 MiB blocks.
#include "app/ScreenSet.h"
#include "planner/TfrmMenuCamere.h"
#include "platform/QtPlatform.h"
#include "registry/EmployeeSearch.h"
#include "registry/TfrmTrovaDipendenti.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/DataStore.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace solvanta;
using namespace solvanta::search;

constexpr int kRecords = 100000;

// A realistic archive: varied names, codes, grades and departments.
struct Archive {
    QTemporaryDir dir;
    QString path;

    Archive()
    {
        setDataFolder(dir.path());
        path = employeeArchivePath();
        static const char* const kSurnames[] = {"Rossi", "Bianchi", "Esposito", "Romano", "Colombo",
                                                "Ricci", "Marino", "Greco", "Bruno", "Gallo"};
        static const char* const kGrades[] = {"Impiegato", "Operaio", "Quadro", "Dirigente"};
        static const char* const kDepartments[] = {"Vendite", "Magazzino", "Amministrazione", "Produzione"};
        TSchedaDipendente rec;
        TRecordFile file(path, TSchedaDipendente::kSize);
        for (int i = 0; i < kRecords; ++i) {
            rec.setText(emp::Dipendente, QStringLiteral("%1 Mario %2").arg(QLatin1String(kSurnames[i % 10])).arg(i));
            rec.setText(emp::CodFisc, QStringLiteral("RSSMRA80A01H%1U").arg(i % 1000, 3, 10, QLatin1Char('0')));
            rec.setText(emp::Cel, QStringLiteral("333%1").arg(i, 7, 10, QLatin1Char('0')));
            rec.setText(emp::Qualifica, QLatin1String(kGrades[i % 4]));
            rec.setText(emp::Reparto, QLatin1String(kDepartments[(i / 4) % 4]));
            rec.setText(emp::Mansioni, QStringLiteral("Mansioni del dipendente numero %1").arg(i));
            file.write(rec);
        }
        file.close();
    }
};

Archive* gArchive = nullptr;

// Raw reads of the whole file in blocks of the given size: one record, or 1 MiB.
void BM_RawRead(benchmark::State& state, qint64 blockSize)
{
    QByteArray buffer(blockSize, '\0');
    for (auto _ : state) {
        QFile f(gArchive->path);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        qint64 total = 0;
        while (qint64 n = f.read(buffer.data(), buffer.size()))
            total += n;
        benchmark::DoNotOptimize(total);
    }
}

void BM_ScanNames(benchmark::State& state)
{
    TSchedaDipendente rec;
    for (auto _ : state) {
        TRecordFile file(gArchive->path, TSchedaDipendente::kSize);
        int named = 0;
        while (!file.atEnd()) {
            file.read(rec);
            named += !rec.text(emp::Dipendente).isEmpty();
        }
        benchmark::DoNotOptimize(named);
    }
}

// Two filters at once, as a user searches: a surname and a department.
void BM_SearchCards(benchmark::State& state, const DataStore* store)
{
    QStringList texts(kFilterCount);
    texts[0] = QStringLiteral("rossi");
    for (int i = 0; i < int(filters().size()); ++i) {
        if (filters()[std::size_t(i)].recordField == emp::Reparto)
            texts[i] = QStringLiteral("vendite");
    }
    for (auto _ : state) {
        const QStringList lines = findCards(*store, texts);
        benchmark::DoNotOptimize(lines.size());
    }
}

// The planner selection screen's show: scan, list lines, sorted list of 100,000 items.
void BM_SelectionList(benchmark::State& state, Screens* screens)
{
    TfrmMenuCamere* selection = screens->frmMenuCamere();
    for (auto _ : state)
        QMetaObject::invokeMethod(selection, "FormShow", Qt::DirectConnection);
    if (selection->findChild<LineList*>(QStringLiteral("lstRecords"))->count() != kRecords)
        state.SkipWithError("the list is incomplete");
}

// "Cerca" on the search screen with a filter every card matches: 100,000 result lines.
void BM_SearchList(benchmark::State& state, Screens* screens)
{
    TfrmTrovaDipendenti search(*screens);
    search.findChild<QLineEdit*>(QStringLiteral("txtDipendente"))->setText(QStringLiteral("mario"));
    auto* list = search.findChild<LineList*>(QStringLiteral("lstRecords"));
    for (auto _ : state) {
        QMetaObject::invokeMethod(&search, "btnCercaClick", Qt::DirectConnection);
        state.PauseTiming();
        list->clear();
        state.ResumeTiming();
    }
    QMetaObject::invokeMethod(&search, "btnCercaClick", Qt::DirectConnection);
    if (list->count() != kRecords)
        state.SkipWithError("the list is incomplete");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    Archive archive;
    gArchive = &archive;
    platform::QtPlatform platform;
    ScreenSet screens(platform);
    benchmark::RegisterBenchmark("BM_RawRead", BM_RawRead, qint64(TSchedaDipendente::kSize))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RawRead1MiB", BM_RawRead, qint64(1) << 20)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScanNames", BM_ScanNames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SearchCards", BM_SearchCards, &screens.store())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SelectionList", BM_SelectionList, &screens)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_SearchList", BM_SearchList, &screens)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
