// The same office in both stores, measured in one run: the selection list of 100,000 cards,
// the month overview of 1,000 employees and opening a calendar, from the server against the
// folder. Targets: the list at most 3x the folder's, the month at most 2x, a calendar at most 3x.
// Needs the throw-away server of tools/pg-test-server.sh (SOLVANTA_TEST_SERVER).
#include "server/BulkCopy.h"
#include "server/Connection.h"
#include "server/Query.h"
#include "server/Schema.h"
#include "server/ServerStore.h"
#include "storage/DayTable.h"
#include "storage/FolderStore.h"
#include "storage/TRecordFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace solvanta;

constexpr int kCards = 100000;
constexpr int kPlanners = 1000;
// Used for writing the planners and for every read and lock below, so every read reaches a year
// that has data.
constexpr int kYear = 2025;

// Pads to five digits, which covers all 100,000 indexes: 42 ends in 00042U, and 99999 ends in
// 99999U. Every code is distinct and of the same length.
QString codFiscOf(int i)
{
    return QStringLiteral("RSSMRA80A01H%1U").arg(i, 5, 10, QLatin1Char('0'));
}

// Builds card i the same way on every call, so the planner pass below can call it again and get
// the same name and code as the archive record and the table row.
TSchedaDipendente cardOf(int i)
{
    static const char* const kSurnames[] = {"Rossi", "Bianchi", "Esposito", "Romano", "Colombo",
                                            "Ricci", "Marino", "Greco", "Bruno", "Gallò"};
    TSchedaDipendente card;
    card.setText(emp::Dipendente, QStringLiteral("%1 Mario %2").arg(QString::fromUtf8(kSurnames[i % 10])).arg(i));
    card.setText(emp::CodFisc, codFiscOf(i));
    card.setText(emp::Indirizzo, QStringLiteral("Via Garibaldi %1").arg(i % 200));
    card.setText(emp::Citta, QStringLiteral("Verona"));
    card.setText(emp::Cel, QStringLiteral("333%1").arg(i, 7, 10, QLatin1Char('0')));
    card.setText(emp::Qualifica, QStringLiteral("Impiegato"));
    card.setText(emp::Reparto, QStringLiteral("Amministrazione"));
    card.setText(emp::Mansioni, QStringLiteral("Mansioni del dipendente numero %1").arg(i));
    return card;
}

// Books days 1 to 20 of month 7, the month the overview reads, so each planner has twenty booked
// days there.
TSchedaPlanning plannerOf(const TSchedaDipendente& card)
{
    TSchedaPlanning planner;
    planner.setText(plan::Dipendente, card.text(emp::Dipendente));
    planner.setText(plan::CodFisc, card.text(emp::CodFisc));
    for (int day = 1; day <= 20; ++day)
        planner.setText(TSchedaPlanning::dayField(dayPosition(7, day)), QStringLiteral("Ferie"));
    return planner;
}

// One office, written once into a folder and into a database of its own.
struct Office {
    QTemporaryDir dir;
    QString databaseUri;
    QString database;
    std::unique_ptr<FolderStore> folder;
    std::unique_ptr<server::ServerStore> server;
    // The codes of the employees with a planner, in index order; the month overview asks for these
    // and reads this many entries.
    QStringList planned;

    Office()
    {
        const QString admin = qEnvironmentVariable("SOLVANTA_TEST_SERVER");
        // Without the admin address the process exits at once, before any database or folder is
        // made.
        if (admin.isEmpty()) {
            std::fprintf(stderr, "SOLVANTA_TEST_SERVER is not set: eval \"$(tools/pg-test-server.sh start)\"\n");
            std::exit(1);
        }
        database = QStringLiteral("bench_store_%1").arg(QCoreApplication::applicationPid());
        {
            // This admin connection lives only inside the block, so it is closed before the new
            // database is opened.
            server::Connected connected = server::connect(admin);
            server::execute(connected.connection->db(), QStringLiteral("CREATE DATABASE %1").arg(database));
        }
        QUrl url(admin);
        url.setPath(u'/' + database);
        databaseUri = url.toString();
        server::Connected connected = server::connect(databaseUri);
        QSqlDatabase& db = connected.connection->db();
        if (!server::prepareServer(db).ok)
            std::exit(1);

        folder = std::make_unique<FolderStore>(dir.path());
        // The archive file and the bulk copy are filled in the same loop, so both stores get the
        // same cards in the same order.
        TRecordFile archive(folder->paths().employeeArchive(), TSchedaDipendente::kSize);
        // One transaction around the whole bulk load; it is committed only after finish has ended
        // the copy.
        server::execute(db, QStringLiteral("BEGIN"));
        // The column list starts with posizione and then follows cardColumns' order; each row
        // below supplies its values in that same order.
        QStringList columns{QStringLiteral("posizione")};
        for (const server::CardColumn& column : server::cardColumns())
            columns << QLatin1String(column.name);
        {
            server::CopyIn cards(db, QStringLiteral("schede"), columns);
            for (int i = 0; i < kCards; ++i) {
                const TSchedaDipendente card = cardOf(i);
                archive.write(card);
                // Positions count from 1, so card i is stored at position i + 1.
                cards.number(i + 1);
                for (const server::CardColumn& column : server::cardColumns())
                    cards.text(card.text(column.field));
                cards.endRow();
            }
            cards.finish();
        }
        archive.close();
        server::execute(db, QStringLiteral("COMMIT"));
        for (int i = 0; i < kPlanners; ++i) {
            const TSchedaPlanning planner = plannerOf(cardOf(i));
            folder->writePlanner(codFiscOf(i), kYear, planner);
            planned << codFiscOf(i);
        }
        // The connection used for loading is handed over to the server store, so the planner
        // writes that follow and the benchmarks run on it.
        server = server::ServerStore::open(std::move(connected.connection), databaseUri);
        for (int i = 0; i < kPlanners; ++i)
            server->writePlanner(codFiscOf(i), kYear, plannerOf(cardOf(i)));
    }

    ~Office()
    {
        // The server store is reset first, so its connection is closed before the drop is sent
        // over a fresh admin connection; IF EXISTS and FORCE keep the drop from failing when the
        // database is absent or still in use.
        server.reset();
        server::Connected connected = server::connect(qEnvironmentVariable("SOLVANTA_TEST_SERVER"));
        if (connected.connection) {
            QSqlQuery drop(connected.connection->db());
            drop.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        }
    }
};

// Made in main, so that its connections close while the application still exists.
Office* theOffice = nullptr;

// Valid only while main holds the office; before main sets the pointer it dereferences null.
Office& office()
{
    return *theOffice;
}

// Picks the store from the benchmark's argument: 0 gives the folder, and any other value gives the
// server. The registrations below pass 0 or 1.
DataStore& storeOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? static_cast<DataStore&>(*office().folder) : *office().server;
}

// What the selection list does with each card: its line of name and codice fiscale.
void selectionList(benchmark::State& state)
{
    DataStore& store = storeOf(state);
    for (auto _ : state) {
        QStringList lines;
        // Reserves room for every card, so appending never reallocates during the scan.
        lines.reserve(kCards);
        store.scanCards([&](const TSchedaDipendente& card, qint64) {
            lines.append(card.text(emp::Dipendente) + u' ' + card.text(emp::CodFisc));
        });
        benchmark::DoNotOptimize(lines);
    }
}

void monthOverview(benchmark::State& state)
{
    DataStore& store = storeOf(state);
    for (auto _ : state) {
        // A new month reader each iteration, for month 7 of kYear over the planned codes. next is
        // then called exactly kPlanners times, once for each code in that list.
        const std::unique_ptr<PlannerMonths> month = store.plannerMonths(office().planned, kYear, 7);
        int booked = 0;
        for (int i = 0; i < kPlanners; ++i)
            booked += int(month->next().days.count(QStringLiteral("Ferie")));
        benchmark::DoNotOptimize(booked);
    }
}

// What a calendar does to open a year and to leave it unchanged.
void openCalendar(benchmark::State& state)
{
    DataStore& store = storeOf(state);
    const QDateTime opened(QDate(kYear, 7, 1), QTime(9, 0));
    int i = 0;
    for (auto _ : state) {
        // Cycles through the 1,000 planned codes, so iteration 1,000 returns to the first code and
        // each earlier iteration opens a different planner.
        const QString codFisc = codFiscOf(i++ % kPlanners);
        // Lock, read and release, in that order. Resetting the lease ends the lock before the next
        // iteration locks another planner.
        std::unique_ptr<PlannerLease> lease = store.lockPlanner(codFisc, kYear, opened);
        TSchedaPlanning record;
        benchmark::DoNotOptimize(store.readPlanner(codFisc, kYear, record));
        lease.reset();
    }
}

// Six wrappers share three bodies so that each store is reported under its own name; the store
// itself comes from the Arg registered below.
void BM_SelectionListFolderStore(benchmark::State& state) { selectionList(state); }
void BM_SelectionListServerStore(benchmark::State& state) { selectionList(state); }
void BM_MonthOverviewFolderStore(benchmark::State& state) { monthOverview(state); }
void BM_MonthOverviewServerStore(benchmark::State& state) { monthOverview(state); }
void BM_OpenCalendarFolderStore(benchmark::State& state) { openCalendar(state); }
void BM_OpenCalendarServerStore(benchmark::State& state) { openCalendar(state); }

// Arg(0) selects the folder store and Arg(1) the server store, through storeOf.
BENCHMARK(BM_SelectionListFolderStore)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionListServerStore)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthOverviewFolderStore)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthOverviewServerStore)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCalendarFolderStore)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCalendarServerStore)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Building it loads both stores in full before any benchmark runs, so none of the loading is
    // timed.
    Office made;
    theOffice = &made;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
