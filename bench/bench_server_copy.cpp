// Moving an office of 100,000 cards (and 1,000 planners) onto the server with
// `solvanta --copia-sul-server`, a whole process into a freshly prepared database each time,
// against reading the same folder's files in the same run. Target: the copy under 30 s.
// Needs the throw-away server of tools/pg-test-server.sh (SOLVANTA_TEST_SERVER).
#include "planner/PlannerRecord.h"
#include "server/Connection.h"
#include "server/Schema.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace solvanta;

constexpr int kCards = 100000;
constexpr int kPlanners = 1000;

struct Office {
    QTemporaryDir dir;

    Office()
    {
        setDataFolder(dir.path());
        // The last surname has a non-ASCII letter, and it is read with fromUtf8 below, so the
        // copied text includes more than plain ASCII.
        static const char* const kSurnames[] = {"Rossi", "Bianchi", "Esposito", "Romano", "Colombo",
                                                "Ricci", "Marino", "Greco", "Bruno", "Gallò"};
        TSchedaDipendente card;
        TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
        for (int i = 0; i < kCards; ++i) {
            card.setText(emp::Dipendente, QStringLiteral("%1 Mario %2").arg(QString::fromUtf8(kSurnames[i % 10])).arg(i));
            // Pads to four digits, so card 42 ends in 0042U. Indexes from 10,000 up take five
            // digits, because arg does not truncate; the codes stay distinct, but their lengths
            // differ.
            card.setText(emp::CodFisc, QStringLiteral("RSSMRA80A01H%1U").arg(i, 4, 10, QLatin1Char('0')));
            card.setText(emp::Indirizzo, QStringLiteral("Via Garibaldi %1").arg(i % 200));
            card.setText(emp::Citta, QStringLiteral("Verona"));
            card.setText(emp::Cel, QStringLiteral("333%1").arg(i, 7, 10, QLatin1Char('0')));
            card.setText(emp::Qualifica, QStringLiteral("Impiegato"));
            card.setText(emp::Reparto, QStringLiteral("Amministrazione"));
            card.setText(emp::Iban, QStringLiteral("IT60X0542811101000000123456"));
            card.setText(emp::Mansioni, QStringLiteral("Mansioni del dipendente numero %1").arg(i));
            file.write(card);
            // Only the first 1,000 cards get a planner. It carries the card's name and code, so
            // each planner file matches a card.
            if (i < kPlanners) {
                TSchedaPlanning planner;
                planner.setText(plan::Dipendente, card.text(emp::Dipendente));
                planner.setText(plan::CodFisc, card.text(emp::CodFisc));
                // Books positions 200 to 219, twenty days a planner.
                for (int day = 200; day < 220; ++day)
                    planner.setText(TSchedaPlanning::dayField(day), QStringLiteral("Ferie"));
                TRecordFile plannerFile(plannerPath(card.text(emp::CodFisc), QStringLiteral("2025")),
                                        TSchedaPlanning::kSize);
                plannerFile.write(planner);
                plannerFile.close();
            }
        }
        file.close();
    }
};

// Keeps everything in the admin address except the path. An address with path /x becomes one with
// path /bench_copia_1234_1, so the copy reaches that round's database.
QString serverUri(const QString& database)
{
    QUrl url(qEnvironmentVariable("SOLVANTA_TEST_SERVER"));
    url.setPath(u'/' + database);
    return url.toString();
}

// Opens a new admin connection for each statement and returns false when the connection or the
// statement fails; it is used for the CREATE and DROP of each round's database.
bool exec(const QString& sql)
{
    server::Connected admin = server::connect(qEnvironmentVariable("SOLVANTA_TEST_SERVER"));
    if (!admin.connection)
        return false;
    QSqlQuery query(admin.connection->db());
    return query.exec(sql);
}

// What the copy has to read: the archive and the planners, through the same readers.
void BM_ReadFolder(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 read = 0;
        TSchedaDipendente card;
        // Counts cards through the same record scanner, read-only; the lambda only counts, so the
        // time is the reading.
        scanRecords(employeeArchivePath(), card, [&read] { ++read; }, TRecordFile::Access::ReadOnly);
        // Finds planners by their .pln extension, so every such file in the data folder is read,
        // 1,000 here.
        const QStringList planners = QDir(dataFolder()).entryList({QStringLiteral("*.pln")}, QDir::Files);
        for (const QString& name : planners) {
            TRecordFile file(dataPath(name), TSchedaPlanning::kSize, TRecordFile::Access::ReadOnly);
            TSchedaPlanning planner;
            file.read(planner);
            // Adds the name's length so the planner read has a use.
            read += planner.text(plan::Dipendente).size();
        }
        benchmark::DoNotOptimize(read);
    }
}

void BM_CopyToServer(benchmark::State& state)
{
    // Together with the process id, the round number gives each round, and each concurrent run, a
    // database name not used before.
    int round = 0;
    for (auto _ : state) {
        // Creating and preparing the database are kept out of the timing; only the child process
        // is timed.
        state.PauseTiming();
        const QString database = QStringLiteral("bench_copia_%1_%2").arg(QCoreApplication::applicationPid()).arg(++round);
        // A failed CREATE is taken to mean there is no server; break ends the run, since the later
        // rounds would fail the same way.
        if (!exec(QStringLiteral("CREATE DATABASE %1").arg(database))) {
            state.SkipWithError("no server: run with SOLVANTA_TEST_SERVER (tools/pg-test-server.sh)");
            break;
        }
        {
            // Kept inside a block, so this connection is closed before the copy process starts.
            server::Connected connected = server::connect(serverUri(database));
            if (!connected.connection || !server::prepareServer(connected.connection->db()).ok) {
                state.SkipWithError("the database could not be prepared");
                break;
            }
        }
        state.ResumeTiming();
        QProcess process;
        process.start(QStringLiteral(SOLVANTA_PROGRAM),
                      {QStringLiteral("--copia-sul-server"), dataFolder(), QStringLiteral("--server"), serverUri(database)});
        // Waits up to 300,000 ms, five minutes. A timeout and a non-zero exit both count as
        // failure, and the child's standard error becomes the error message.
        const bool done = process.waitForFinished(300000) && process.exitCode() == 0;
        state.PauseTiming();
        if (!done)
            state.SkipWithError(process.readAllStandardError().constData());
        // FORCE lets the drop go ahead even if connections to the database are still open.
        exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
        state.ResumeTiming();
    }
}

// UseRealTime, because the copy runs in another process, where this thread's CPU time would not
// see it; the fixed iteration counts bound the run to two full copies.
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CopyToServer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Only warns: the copy benchmark then skips itself at its first CREATE, and the folder read
    // still runs.
    if (qEnvironmentVariableIsEmpty("SOLVANTA_TEST_SERVER"))
        std::fputs("SOLVANTA_TEST_SERVER is not set: eval \"$(tools/pg-test-server.sh start)\" first\n", stderr);
    // Built after Initialize and before the run, so both benchmarks read the same folder, which is
    // removed when main returns.
    const Office office;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
