// What only the server store has to show, with real processes on the throw-away PostgreSQL
// (tests/fault/server_child is the other program instance): the planner lock between two
// processes, one of them killed; the lost-update question between two processes; a
// connection ended by the server in the middle of a save; the connection made again after
// a loss; a user who may only consult. The behaviours both stores share are in
// tests/unit/test_store.cpp.
#include "server/Connection.h"
#include "server/Query.h"
#include "server/Schema.h"
#include "server/ServerError.h"
#include "server/ServerStore.h"
#include "storage/DayTable.h"
#include "storage/FolderStore.h"
#include "support/TestServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <csignal>

using namespace solvanta;
using namespace solvanta::server;

namespace {

const QString kRossi = QStringLiteral("RSSMRA80A01H501U");

// The other program instance, talking one line at a time.
class Child {
public:
    explicit Child(const QStringList& arguments)
    {
        m_process.setProgram(QStringLiteral(SOLVANTA_SERVER_CHILD));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Its next line; empty when none came in time.
    QString line()
    {
        const QDeadlineTimer deadline(30000);
        while (!m_process.canReadLine()) {
            if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
                return {};
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void send(const QByteArray& line) { m_process.write(line + '\n'); }
    // Ends the child normally: its standard input closes.
    bool finish()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(30000) && m_process.exitCode() == 0;
    }
    void killHard()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

class ServerStoreTest : public ::testing::Test {
protected:
    ServerStoreTest()
    {
        const Prepared prepared = prepareServer(database.admin());
        EXPECT_TRUE(prepared.ok) << prepared.error.toStdString();
        clerk = database.createLogin(kClerksRole, QStringLiteral("segreta"));
        clerkUri = database.uri(clerk, QStringLiteral("segreta"));
    }

    std::unique_ptr<ServerStore> open(const QString& uri)
    {
        Connected connected = connect(uri);
        EXPECT_TRUE(connected.connection) << connected.reason.toStdString();
        if (!connected.connection)
            throw ArchiveError(connected.reason);
        return ServerStore::open(std::move(connected.connection), uri);
    }

    static int backendOf(ServerStore& store)
    {
        return valueOf(store.db(), QStringLiteral("SELECT pg_backend_pid()")).toInt();
    }

    // Ends a session from the server's side, as an administrator or a failing network would.
    void terminate(int pid)
    {
        EXPECT_TRUE(database.value(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)).toBool());
    }

    QString dayText(const QString& codFisc, int year, int month, int day)
    {
        return database
            .value(QStringLiteral("SELECT testo FROM giorni_ferie WHERE cod_fisc = '%1' AND anno = %2 AND giorno = '%2-%3-%4'")
                       .arg(codFisc)
                       .arg(year)
                       .arg(month)
                       .arg(day))
            .toString();
    }

    static TSchedaPlanning yearWith(const QString& firstOfJanuary, const QString& qualifica = QStringLiteral("Impiegato"))
    {
        TSchedaPlanning record;
        record.setText(plan::Dipendente, QStringLiteral("Rossi Mario"));
        record.setText(plan::CodFisc, kRossi);
        record.setText(plan::Qualifica, qualifica);
        record.setText(TSchedaPlanning::dayField(dayPosition(1, 1)), firstOfJanuary);
        return record;
    }

    test::TestDatabase database;
    QString clerk;
    QString clerkUri;
};

TEST_F(ServerStoreTest, TheStartMenuNamesTheDatabaseAndItsHost)
{
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    const Connected connected = connect(clerkUri);
    ASSERT_TRUE(connected.connection);
    EXPECT_EQ(store->description(),
              QStringLiteral("%1 su %2").arg(database.name(), connected.connection->hostName()));
    EXPECT_FALSE(store->isReadOnly());
}

// Two program instances on one year: the second reads who holds it; a holder killed gives
// it back at once, and its row, left behind, is not shown to anybody.
TEST_F(ServerStoreTest, OnePlannerWriterAmongProcessesAndAKilledHolderFreesItAtOnce)
{
    const QDateTime opened(QDate(2024, 3, 15), QTime(9, 41));
    Child holder({QStringLiteral("hold-planner"), clerkUri, kRossi, QStringLiteral("2024"),
                  opened.toString(Qt::ISODate)});
    ASSERT_EQ(holder.line(), QStringLiteral("held"));

    const std::unique_ptr<ServerStore> store = open(clerkUri);
    std::unique_ptr<PlannerLease> mine = store->lockPlanner(kRossi, 2024, QDateTime::currentDateTime());
    ASSERT_EQ(mine->state(), PlannerLease::State::Busy);
    EXPECT_FALSE(mine->stillOurs());
    EXPECT_EQ(mine->holder().user, clerk);
    EXPECT_EQ(mine->holder().computer, computerName());
    EXPECT_EQ(mine->holder().since, opened);
    // Another process is told the same.
    Child second({QStringLiteral("hold-planner"), clerkUri, kRossi, QStringLiteral("2024"),
                  QDateTime::currentDateTime().toString(Qt::ISODate)});
    EXPECT_EQ(second.line(), QStringLiteral("busy;%1;%2;%3").arg(clerk, computerName(), opened.toString(Qt::ISODate)));
    EXPECT_TRUE(second.finish());

    holder.killHard();
    // The server ends the killed client's session, and its locks with it, as soon as it
    // sees the socket close: no waiting for a timeout.
    const QDeadlineTimer deadline(2000);
    do {
        mine = store->lockPlanner(kRossi, 2024, QDateTime::currentDateTime());
    } while (mine->state() != PlannerLease::State::Held && !deadline.hasExpired() && (QThread::msleep(20), true));
    ASSERT_EQ(mine->state(), PlannerLease::State::Held);
    EXPECT_TRUE(mine->stillOurs());
    EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) FROM planning_aperti")).toInt(), 1);
    EXPECT_EQ(database.value(QStringLiteral("SELECT pid FROM planning_in_uso")).toInt(), backendOf(*store));

    // Given back on leaving: the next process holds it.
    mine.reset();
    Child next({QStringLiteral("hold-planner"), clerkUri, kRossi, QStringLiteral("2024"), opened.toString(Qt::ISODate)});
    EXPECT_EQ(next.line(), QStringLiteral("held"));
    EXPECT_TRUE(next.finish());
}

// A holder row whose lock is gone (its session ended) is stale: ignored, then replaced.
TEST_F(ServerStoreTest, AHolderRowWithoutItsLockIsStale)
{
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    store->lockPlanner(kRossi, 2024, QDateTime::currentDateTime()).reset();
    database.exec(QStringLiteral("INSERT INTO planning_aperti (planning_id, utente, computer, pid) "
                                 "SELECT id, 'fantasma', 'altrove', 1 FROM planning"));
    EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) FROM planning_in_uso")).toInt(), 0);
    const std::unique_ptr<PlannerLease> lease = store->lockPlanner(kRossi, 2024, QDateTime::currentDateTime());
    EXPECT_EQ(lease->state(), PlannerLease::State::Held);
    EXPECT_EQ(database.value(QStringLiteral("SELECT utente FROM planning_in_uso")).toString(), clerk);
}

// Two processes append at once: every card gets a position of its own, none is lost.
TEST_F(ServerStoreTest, AppendsFromTwoProcessesTakeOnePositionEach)
{
    Child first({QStringLiteral("append-cards"), clerkUri, QStringLiteral("40"), QStringLiteral("Primo")});
    Child second({QStringLiteral("append-cards"), clerkUri, QStringLiteral("40"), QStringLiteral("Secondo")});
    EXPECT_EQ(first.line(), QStringLiteral("done"));
    EXPECT_EQ(second.line(), QStringLiteral("done"));
    EXPECT_TRUE(first.finish());
    EXPECT_TRUE(second.finish());
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    EXPECT_EQ(store->cardCount(), 80);
    QSet<QString> names;
    qint64 expected = 0;
    store->scanCards([&](const TSchedaDipendente& card, qint64 position) {
        EXPECT_EQ(position, ++expected);
        names.insert(card.text(emp::Dipendente));
    });
    EXPECT_EQ(names.size(), 80);
    // Each card's one entry is at position 1 of its own log.
    EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) FROM lavori l JOIN schede s ON s.posizione = "
                                            "l.posizione_scheda WHERE l.posizione = 1 AND l.attivita = s.dipendente"))
                  .toInt(),
              80);
}

// Two processes show the same card; the first save wins and the second is told.
TEST_F(ServerStoreTest, TheLostUpdateQuestionBetweenTwoProcesses)
{
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    TSchedaDipendente card;
    card.setText(emp::Dipendente, QStringLiteral("Rossi Mario"));
    ASSERT_EQ(store->saveCard(0, card, {}, {}).position, 1);

    Child colleague({QStringLiteral("read-then-save"), clerkUri, QStringLiteral("1"), QStringLiteral("Rossi M. (collega)")});
    ASSERT_EQ(colleague.line(), QStringLiteral("read"));
    const StoredCard shown = store->card(1);
    card.setText(emp::Dipendente, QStringLiteral("Rossi Mario (mia)"));
    ASSERT_EQ(store->saveCard(1, card, shown.revision, {}).result, SaveOutcome::Result::Written);
    colleague.send("vai");
    EXPECT_EQ(colleague.line(), QStringLiteral("changed;Rossi Mario (mia)"));
    EXPECT_TRUE(colleague.finish());
    EXPECT_EQ(store->card(1).record.text(emp::Dipendente), QStringLiteral("Rossi Mario (mia)"));
}

// The server ends the saving process's connection while its transaction waits: nothing of
// the save stays, and the process's next action connects again and reads the old year.
TEST_F(ServerStoreTest, AConnectionEndedInTheMiddleOfASaveLeavesTheDatabaseAsBefore)
{
    {
        const std::unique_ptr<ServerStore> store = open(clerkUri);
        store->writePlanner(kRossi, 2024, yearWith(QStringLiteral("Ferie")));
    }
    const int logRows = database.value(QStringLiteral("SELECT count(*) FROM registro_modifiche")).toInt();
    // The days' table held by another session: the save stops half-way, after the year's header.
    Connected blocker = connect(database.uri());
    ASSERT_TRUE(blocker.connection);
    execute(blocker.connection->db(), QStringLiteral("BEGIN"));
    execute(blocker.connection->db(), QStringLiteral("LOCK TABLE giorni_ferie IN EXCLUSIVE MODE"));

    Child saver({QStringLiteral("save-planner"), clerkUri, kRossi, QStringLiteral("2024"), QStringLiteral("Malattia")});
    int waiting = 0;
    const QDeadlineTimer deadline(20000);
    while (!waiting && !deadline.hasExpired()) {
        waiting = database
                      .value(QStringLiteral("SELECT coalesce(min(pid), 0) FROM pg_stat_activity WHERE usename = '%1' "
                                            "AND wait_event_type = 'Lock'")
                                 .arg(clerk))
                      .toInt();
        database.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
        if (!waiting)
            QThread::msleep(20);
    }
    ASSERT_NE(waiting, 0) << "the save never reached the days";
    terminate(waiting);
    EXPECT_TRUE(saver.line().startsWith(QStringLiteral("failed;")));
    execute(blocker.connection->db(), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(saver.line(), QStringLiteral("now;Ferie"));
    EXPECT_TRUE(saver.finish());

    EXPECT_EQ(dayText(kRossi, 2024, 1, 1), QStringLiteral("Ferie"));
    EXPECT_EQ(database.value(QStringLiteral("SELECT qualifica FROM planning")).toString(), QStringLiteral("Impiegato"));
    EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) FROM registro_modifiche")).toInt(), logRows);
}

// After a lost connection the next action connects again once; a writable calendar takes its
// lock again before writing, and refuses the save when a colleague has it meanwhile.
TEST_F(ServerStoreTest, AfterALostConnectionTheNextActionConnectsAgain)
{
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    TSchedaDipendente card;
    card.setText(emp::Dipendente, QStringLiteral("Rossi Mario"));
    store->saveCard(0, card, {}, {});

    terminate(backendOf(*store));
    EXPECT_EQ(store->cardCount(), 1);

    // The lock is taken again on the new connection.
    std::unique_ptr<PlannerLease> lease = store->lockPlanner(kRossi, 2024, QDateTime::currentDateTime());
    ASSERT_EQ(lease->state(), PlannerLease::State::Held);
    terminate(backendOf(*store));
    EXPECT_TRUE(lease->stillOurs());
    store->writePlanner(kRossi, 2024, yearWith(QStringLiteral("Ferie")));
    EXPECT_EQ(dayText(kRossi, 2024, 1, 1), QStringLiteral("Ferie"));
    EXPECT_EQ(database.value(QStringLiteral("SELECT pid FROM planning_in_uso")).toInt(), backendOf(*store));

    // A colleague takes it while this connection is gone: the calendar may no longer write.
    terminate(backendOf(*store));
    const std::unique_ptr<ServerStore> colleague = open(clerkUri);
    const std::unique_ptr<PlannerLease> theirs = colleague->lockPlanner(kRossi, 2024, QDateTime::currentDateTime());
    ASSERT_EQ(theirs->state(), PlannerLease::State::Held);
    EXPECT_FALSE(lease->stillOurs());
    try {
        store->writePlanner(kRossi, 2024, yearWith(QStringLiteral("Malattia")));
        ADD_FAILURE() << "a calendar without its lock wrote";
    } catch (const ArchiveError& error) {
        EXPECT_TRUE(error.isRefusal());
        EXPECT_TRUE(error.cause().contains(QStringLiteral("è già aperto da %1").arg(clerk))) << error.what();
    }
    EXPECT_EQ(dayText(kRossi, 2024, 1, 1), QStringLiteral("Ferie"));
}

// Failures inside a save leave the database as before and say why.
TEST_F(ServerStoreTest, AFailedSaveChangesNothing)
{
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    TSchedaDipendente card;
    card.setText(emp::Dipendente, QStringLiteral("Rossi Mario"));
    store->saveCard(0, card, {}, {});
    const QString before = database.value(QStringLiteral("SELECT count(*) || '/' || sum(versione) FROM schede")).toString();
    TSchedaLavoro entry;
    entry.setText(lav::Attivita, QStringLiteral("Inventario"));
    const struct {
        const char* what;
        std::function<void()> save;
    } cases[] = {
        {"a work-log entry of a card that does not exist", [&] { store->saveWorkEntry(7, 0, entry, {}); }},
        {"a card at a position that does not exist", [&] { store->saveCard(5, card, {}, {}); }},
        {"a connection that cannot be made again",
         [&] {
             const std::unique_ptr<ServerStore> lonely = std::make_unique<ServerStore>(connect(clerkUri).connection);
             terminate(backendOf(*lonely));
             lonely->saveCard(0, card, {}, {});
         }},
    };
    for (const auto& c : cases) {
        try {
            c.save();
            ADD_FAILURE() << c.what;
        } catch (const ArchiveError& error) {
            EXPECT_FALSE(error.cause().isEmpty()) << c.what;
            EXPECT_FALSE(error.isRefusal()) << c.what;
        }
        EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) || '/' || sum(versione) FROM schede")).toString(), before)
            << c.what;
        EXPECT_EQ(database.value(QStringLiteral("SELECT count(*) FROM lavori")).toInt(), 0) << c.what;
    }
}

// With the server gone and no way back: what may not throw says so in its answer, the lock
// lets no save through, the rest throws ArchiveError with the reason.
TEST_F(ServerStoreTest, WithoutAServerNothingIsWrittenAndTheListsSayWhy)
{
    ServerStore store(connect(clerkUri).connection);
    terminate(backendOf(store));
    const std::unique_ptr<PlannerLease> lease = store.lockPlanner(kRossi, 2024, QDateTime::currentDateTime());
    EXPECT_EQ(lease->state(), PlannerLease::State::Failed);
    EXPECT_FALSE(lease->stillOurs());
    EXPECT_TRUE(store.photo(1).isEmpty());
    const PlannerTexts month = store.plannerMonths({kRossi}, 2024, 3)->next();
    EXPECT_FALSE(month.readable);
    EXPECT_FALSE(month.error.isEmpty());
    EXPECT_FALSE(store.plannerYears({{kRossi, 2024}}).value({kRossi, 2024}).readable);
    TSchedaPlanning year;
    EXPECT_THROW(store.readPlanner(kRossi, 2024, year), ArchiveError);
    EXPECT_THROW(store.cardCount(), ArchiveError);
}

// The start menu reads its week on a worker thread while the screens use the store: the
// worker's reads go on a connection of their own and both sides get their answers.
TEST_F(ServerStoreTest, TheStartMenusWorkerReadsBesideTheScreens)
{
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    TSchedaDipendente card;
    card.setText(emp::Dipendente, QStringLiteral("Rossi Mario"));
    card.setText(emp::CodFisc, kRossi);
    store->saveCard(0, card, {}, {});
    store->writePlanner(kRossi, 2024, yearWith(QStringLiteral("Ferie")));

    int workerCards = 0;
    int workerBooked = 0;
    QString workerError;
    QThread* worker = QThread::create([&] {
        try {
            for (int round = 0; round < 30; ++round) {
                store->lookAtCards([&](const TSchedaDipendente&, qint64) { ++workerCards; });
                workerBooked += int(store->plannerMonths({kRossi}, 2024, 1)->next().days.count(QStringLiteral("Ferie")));
            }
        } catch (const ArchiveError& error) {
            workerError = error.cause();
        }
    });
    worker->start();
    int mine = 0;
    while (!worker->isFinished()) {
        mine += int(store->cardCount());
        EXPECT_EQ(store->card(1).record.text(emp::Dipendente), QStringLiteral("Rossi Mario"));
    }
    worker->wait();
    delete worker;
    EXPECT_TRUE(workerError.isEmpty()) << workerError.toStdString();
    EXPECT_EQ(workerCards, 30);
    EXPECT_EQ(workerBooked, 30);
    EXPECT_GT(mine, 0);
}

// Two clerks edit the closures at once: each save applies its own edits to what is stored
// then, so the colleague's are kept.
TEST_F(ServerStoreTest, ClosuresKeepAColleaguesChanges)
{
    const Closure x{19, 9, 0, QStringLiteral("San Gennaro")};
    const Closure x2{19, 9, 0, QStringLiteral("Patrono")};
    const Closure x3{20, 9, 0, QStringLiteral("San Gennaro")};
    const Closure y{24, 12, 2025, QStringLiteral("Vigilia")};
    const Closure z{7, 12, 0, QStringLiteral("Sant'Ambrogio")};
    const struct {
        const char* what;
        QList<Closure> stored;
        ClosureChanges theirs; // saved first
        ClosureChanges mine;
        QList<Closure> result;
    } cases[] = {
        {"both add", {x}, {{}, {}, {y}}, {{}, {}, {z}}, {x, y, z}},
        {"they remove one, I change another", {x, y}, {{y}, {}, {}}, {{}, {{x, x2}}, {}}, {x2}},
        {"both change the same", {x}, {{}, {{x, x3}}, {}}, {{}, {{x, x2}}, {}}, {x3, x2}},
        {"I remove one, they add", {x, y}, {{}, {}, {z}}, {{x}, {}, {}}, {y, z}},
        {"both add the same", {x}, {{}, {}, {y}}, {{}, {}, {y}}, {x, y}},
        {"they store what I change it to", {x, y}, {{}, {{y, x2}}, {}}, {{}, {{x, x2}}, {}}, {x2}},
    };
    const std::unique_ptr<ServerStore> mine = open(clerkUri);
    const std::unique_ptr<ServerStore> theirs = open(clerkUri);
    for (const auto& c : cases) {
        database.exec(QStringLiteral("DELETE FROM chiusure"));
        mine->saveClosures({{}, {}, c.stored});
        ASSERT_EQ(mine->closures(), c.stored) << c.what;
        theirs->saveClosures(c.theirs);
        mine->saveClosures(c.mine);
        EXPECT_EQ(theirs->closures(), c.result) << c.what;
    }
}

TEST_F(ServerStoreTest, CountedLeaveKindsAndTheMinimumComeFromTheOfficesSettings)
{
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    EXPECT_TRUE(store->countedLeaveKinds().isEmpty());
    EXPECT_TRUE(store->annualLeaveMinimum().isEmpty());
    database.exec(QStringLiteral("INSERT INTO impostazioni VALUES ('FERIE', 'tipologie', ' Ferie ; ROL;;'), "
                                 "('Ferie', 'MinimoAnnuale', '12,5')"));
    EXPECT_EQ(store->countedLeaveKinds(), (QStringList{QStringLiteral("Ferie"), QStringLiteral("ROL")}));
    EXPECT_EQ(store->annualLeaveMinimum(), QStringLiteral("12,5"));
}

// What the server store writes is what the copy into a folder understands: the folder's store
// reads back the same records.
TEST_F(ServerStoreTest, WhatItWritesCopiesIntoAFolderAsTheFolderStoreReadsIt)
{
    const std::unique_ptr<ServerStore> store = open(clerkUri);
    TSchedaDipendente card;
    card.setText(emp::Dipendente, QStringLiteral("Àlvaro Neri"));
    card.setText(emp::CodFisc, kRossi);
    store->saveCard(0, card, {}, QByteArray("\xFF\xD8jpeg", 6));
    TSchedaLavoro entry;
    entry.setText(lav::Data, QStringLiteral("05/03/2024"));
    entry.setText(lav::Attivita, QStringLiteral("Inventario"));
    store->saveWorkEntry(1, 0, entry, {});
    store->writePlanner(kRossi, 2024, yearWith(QStringLiteral("Ferie")));
    store->lockPlanner(kRossi, 2025, QDateTime::currentDateTime()).reset(); // opened, never left
    store->saveTypedBalance(kRossi, 2024, {}, leave::Typed{225, -15});
    store->saveClosures({{}, {}, {{19, 9, 0, QStringLiteral("San Gennaro")}, {24, 12, 2025, QStringLiteral("Vigilia")}}});

    QTemporaryDir target;
    const QString folder = target.filePath(QStringLiteral("dati"));
    const test::ProgramRun copied = test::runProgram(
        {QStringLiteral("--copia-in-cartella"), folder, QStringLiteral("--server"), database.uri()});
    ASSERT_EQ(copied.exitCode, 0) << copied.err.toStdString();

    FolderStore copy(folder);
    ASSERT_EQ(copy.cardCount(), 1);
    EXPECT_EQ(copy.card(1).record.bytes(), store->card(1).record.bytes());
    EXPECT_EQ(copy.photo(1), store->photo(1));
    QList<QByteArray> entries;
    copy.scanWorkLog(1, [&](const StoredEntry& e) { entries.append(e.record.bytes()); });
    EXPECT_EQ(entries, QList<QByteArray>{entry.bytes()});
    TSchedaPlanning fromFolder;
    TSchedaPlanning fromServer;
    ASSERT_TRUE(copy.readPlanner(kRossi, 2024, fromFolder));
    ASSERT_TRUE(store->readPlanner(kRossi, 2024, fromServer));
    EXPECT_EQ(fromFolder.bytes(), fromServer.bytes());
    EXPECT_FALSE(copy.readPlanner(kRossi, 2025, fromFolder));
    EXPECT_FALSE(store->readPlanner(kRossi, 2025, fromServer));
    EXPECT_EQ(copy.typedBalances({kRossi}), store->typedBalances({kRossi}));
    EXPECT_EQ(copy.closures(), store->closures());
}

// A member of the consulting group sees everything and changes nothing; the database
// refuses it too, whatever the program does.
TEST_F(ServerStoreTest, AConsultingUserReadsAndIsRefusedEveryWrite)
{
    {
        const std::unique_ptr<ServerStore> store = open(clerkUri);
        TSchedaDipendente card;
        card.setText(emp::Dipendente, QStringLiteral("Rossi Mario"));
        store->saveCard(0, card, {}, "foto");
        store->writePlanner(kRossi, 2024, yearWith(QStringLiteral("Ferie")));
    }
    const QString reader = database.createLogin(kReadersRole, QStringLiteral("sola"));
    const std::unique_ptr<ServerStore> store = open(database.uri(reader, QStringLiteral("sola")));
    EXPECT_TRUE(store->isReadOnly());
    EXPECT_EQ(store->cardCount(), 1);
    EXPECT_EQ(store->photo(1), QByteArray("foto"));
    TSchedaPlanning year;
    EXPECT_TRUE(store->readPlanner(kRossi, 2024, year));
    EXPECT_EQ(store->lockPlanner(kRossi, 2024, QDateTime::currentDateTime())->state(),
              PlannerLease::State::Unavailable);

    const StoredCard shown = store->card(1);
    const std::function<void()> writes[] = {
        [&] { store->saveCard(1, shown.record, shown.revision, {}); },
        [&] { store->saveCard(0, shown.record, {}, {}); },
        [&] { store->saveWorkEntry(1, 0, TSchedaLavoro(), {}); },
        [&] { store->writePlanner(kRossi, 2024, yearWith(QStringLiteral("Malattia"))); },
        [&] { store->saveTypedBalance(kRossi, 2024, {}, leave::Typed{220, std::nullopt}); },
        [&] { store->saveClosures({{}, {}, {{19, 9, 0, QStringLiteral("San Gennaro")}}}); },
        [&] { store->storeAttachment(QStringLiteral("/etc/hostname"), QStringLiteral("hostname")); },
        [&] { store->checkAttachment(QStringLiteral("hostname")); },
    };
    for (const auto& write : writes)
        EXPECT_THROW(write(), ArchiveRefusal);
    EXPECT_THROW(execute(store->db(), QStringLiteral("UPDATE schede SET note = 'x'")), ServerError);
    EXPECT_EQ(dayText(kRossi, 2024, 1, 1), QStringLiteral("Ferie"));
}

} // namespace
