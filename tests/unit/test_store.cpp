// The store's behaviours, one table of cases run against every kind of store. Each kind
// gives a fresh, empty place for data and opens sessions on it; two sessions on one place
// are two colleagues. The folder kind is also checked at the byte level: its files are the
// ones the program has always written. The server kind works in a database of its own on
// the throw-away PostgreSQL of the tests.
#include "server/Schema.h"
#include "server/ServerStore.h"
#include "storage/DataFolder.h"
#include "storage/DataStore.h"
#include "storage/DayTable.h"
#include "storage/FolderStore.h"
#include "storage/TRecordFile.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace solvanta;

namespace {

// Where one kind of store keeps its data for one test.
class StorePlace {
public:
    // Runs one table of behaviours against each DataStore kind, folder and server, through a
    // StorePlace that owns the kind's data and opens sessions on it. Cards, work-log entries and
    // typed balances are saved against a revision read earlier. A save with a stale revision
    // returns Changed, with what is stored now and its revision, and that revision lets the next
    // save overwrite. Planners are read and written one whole year at a time, read in bulk by
    // month or by year, and guarded by one lease per code and year. FolderStoreFiles then checks
    // the folder store's files byte for byte and that its reads create nothing.
    virtual ~StorePlace() = default;
    // A new session on the place's data.
    virtual std::unique_ptr<DataStore> open() = 0;
};

class FolderPlace final : public StorePlace {
public:
    // The copy taken before a batch of cards is made in the data folder.
    FolderPlace() { setDataFolder(m_dir.path()); }
    // Each call opens a new FolderStore on the same temporary folder, so all sessions share its
    // files.
    std::unique_ptr<DataStore> open() override { return std::make_unique<FolderStore>(m_dir.path()); }

private:
    // Removed together with its contents when the place is destroyed.
    QTemporaryDir m_dir;
};

class ServerPlace final : public StorePlace {
public:
    ServerPlace()
    {
        // The schema is prepared through the test database's admin connection; a failure is
        // reported, but construction goes on.
        const server::Prepared prepared = server::prepareServer(m_database.admin());
        EXPECT_TRUE(prepared.ok) << prepared.error.toStdString();
    }
    std::unique_ptr<DataStore> open() override
    {
        // Every session gets its own connection to the same database URI.
        const QString uri = m_database.uri();
        server::Connected connected = server::connect(uri);
        if (!connected.connection)
            throw ArchiveError(connected.reason);
        return server::ServerStore::open(std::move(connected.connection), uri);
    }

private:
    test::TestDatabase m_database;
};

struct StoreKind {
    const char* name;
    // Makes a fresh place on each call, so a test can start over with empty data.
    std::function<std::unique_ptr<StorePlace>()> makePlace;
};

const StoreKind kStoreKinds[] = {
    {"Folder", [] { return std::make_unique<FolderPlace>(); }},
    {"Server", [] { return std::make_unique<ServerPlace>(); }},
};

const QString kRossi = QStringLiteral("RSSMRA80A01H501U");
const QString kVerdi = QStringLiteral("VRDLGU75B02F205X");

// Sets name, code and one qualifica; equal arguments give equal bytes, which the tests compare.
TSchedaDipendente cardOf(const QString& name, const QString& codFisc = kRossi)
{
    TSchedaDipendente card;
    card.setText(emp::Dipendente, name);
    card.setText(emp::CodFisc, codFisc);
    card.setText(emp::Qualifica, QStringLiteral("Impiegato"));
    return card;
}

// Each entry carries a date, an activity and 8 hours; the date defaults to one fixed day.
TSchedaLavoro entryOf(const QString& activity, const QString& date = QStringLiteral("05/03/2024"))
{
    TSchedaLavoro entry;
    entry.setText(lav::Data, date);
    entry.setText(lav::Attivita, activity);
    entry.setText(lav::TotOre, QStringLiteral("8"));
    return entry;
}

// Map keys are planner day positions, as given by dayPosition(month, day); days not in the map
// stay empty.
TSchedaPlanning plannerOf(const QString& codFisc, const QMap<int, QString>& days)
{
    TSchedaPlanning planner;
    planner.setText(plan::Dipendente, QStringLiteral("Rossi Mario"));
    planner.setText(plan::CodFisc, codFisc);
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        planner.setText(TSchedaPlanning::dayField(it.key()), it.value());
    return planner;
}

// "position:name" of every card, read by the scan; the read that only looks must see the same.
QStringList names(const DataStore& store)
{
    QStringList seen;
    QStringList looked;
    store.scanCards([&](const TSchedaDipendente& card, qint64 position) {
        seen.append(QStringLiteral("%1:%2").arg(position).arg(card.text(emp::Dipendente)));
    });
    store.lookAtCards([&](const TSchedaDipendente& card, qint64 position) {
        looked.append(QStringLiteral("%1:%2").arg(position).arg(card.text(emp::Dipendente)));
    });
    // scanCards and lookAtCards must give the same positions and names in the same order.
    EXPECT_EQ(looked, seen);
    return seen;
}

// Each test runs once for each entry of kStoreKinds.
class StoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // place is declared before store, so it is built first and store opens on it; in destruction
    // the order reverses, the session going before the place.
    StoreTest()
        : place(GetParam().makePlace())
        , store(place->open())
    {
    }

    qint64 append(DataStore& s, const TSchedaDipendente& card, const QByteArray& photo = QByteArray("foto"))
    {
        // Position 0 with an empty revision asks for a new card, and the store picks its position.
        const SaveOutcome saved = s.saveCard(0, card, {}, photo);
        EXPECT_EQ(saved.result, SaveOutcome::Result::Written);
        return saved.position;
    }

    std::unique_ptr<StorePlace> place;
    std::unique_ptr<DataStore> store;
};

INSTANTIATE_TEST_SUITE_P(Kinds, StoreTest, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

TEST_P(StoreTest, CardsKeepTheirPositionsInArchiveOrder)
{
    EXPECT_EQ(store->cardCount(), 0);
    EXPECT_EQ(names(*store), QStringList());
    // Positions start at 1 and follow the order of the appends.
    EXPECT_EQ(append(*store, cardOf(QStringLiteral("Rossi Mario"))), 1);
    EXPECT_EQ(append(*store, cardOf(QStringLiteral("Bianchi Anna"), kVerdi)), 2);
    // A colleague's append lands after the others, whatever this session saw.
    const std::unique_ptr<DataStore> colleague = place->open();
    EXPECT_EQ(append(*colleague, cardOf(QStringLiteral("Àlvaro Neri"))), 3);

    // This session's count includes the colleague's card without reopening.
    EXPECT_EQ(store->cardCount(), 3);
    EXPECT_EQ(names(*store), (QStringList{QStringLiteral("1:Rossi Mario"), QStringLiteral("2:Bianchi Anna"),
                                          QStringLiteral("3:Àlvaro Neri")}));
    const StoredCard second = store->card(2);
    EXPECT_EQ(second.position, 2);
    EXPECT_EQ(second.record.bytes(), cardOf(QStringLiteral("Bianchi Anna"), kVerdi).bytes());
    // Position 4 lies past the three cards and throws.
    EXPECT_THROW(store->card(4), ArchiveError);
}

// A rewrite goes ahead only while the card is as it was shown: what the colleague did
// in between decides.
TEST_P(StoreTest, ARewriteNoticesWhatAColleagueChangedSinceTheCardWasShown)
{
    // conflict says whether the colleague's change touched card 1, the card this session showed.
    const struct {
        const char* colleague;
        std::function<void(DataStore&)> change;
        bool conflict;
    } cases[] = {
        {"nothing", [](DataStore&) {}, false},
        {"appended a card", [](DataStore& s) { s.saveCard(0, cardOf(QStringLiteral("Verdi Luigi")), {}, "x"); },
         false},
        {"saved another card",
         [](DataStore& s) {
             const StoredCard other = s.card(2);
             s.saveCard(2, cardOf(QStringLiteral("Bianchi Anna Maria")), other.revision, "x");
         },
         false},
        {"saved the card",
         [](DataStore& s) {
             const StoredCard same = s.card(1);
             s.saveCard(1, cardOf(QStringLiteral("Rossi Mario Giuseppe")), same.revision, "foto");
         },
         true},
        {"changed the card's photo only",
         [](DataStore& s) {
             const StoredCard same = s.card(1);
             s.saveCard(1, same.record, same.revision, "un'altra foto, più lunga");
         },
         true},
    };
    for (const auto& c : cases) {
        // A new place for each case, so each case starts from two cards only.
        place = GetParam().makePlace();
        store = place->open();
        append(*store, cardOf(QStringLiteral("Rossi Mario")));
        append(*store, cardOf(QStringLiteral("Bianchi Anna"), kVerdi));
        // The revision of card 1 as shown to this clerk, taken before the colleague acts.
        const StoredCard shown = store->card(1);
        const std::unique_ptr<DataStore> colleague = place->open();
        c.change(*colleague);
        // What the colleague left, read after the change, is what a conflict must hand back.
        const StoredCard before = colleague->card(1);

        const TSchedaDipendente mine = cardOf(QStringLiteral("Rossi Mario (mia)"));
        // The save carries the shown revision and goes ahead only if card 1 still has it.
        const SaveOutcome first = store->saveCard(1, mine, shown.revision, "la mia foto");
        // A new card or a change to card 2 leaves card 1's revision as shown, so the save is
        // written in place.
        if (!c.conflict) {
            EXPECT_EQ(first.result, SaveOutcome::Result::Written) << c.colleague;
            EXPECT_EQ(first.position, 1) << c.colleague;
            EXPECT_EQ(store->card(1).record.bytes(), mine.bytes()) << c.colleague;
            EXPECT_EQ(store->photo(1), QByteArray("la mia foto")) << c.colleague;
            continue;
        }
        // Nothing written; the stored card and its revision come back for the question.
        ASSERT_EQ(first.result, SaveOutcome::Result::Changed) << c.colleague;
        EXPECT_EQ(first.stored, before.record.bytes()) << c.colleague;
        EXPECT_EQ(first.revision, before.revision) << c.colleague;
        EXPECT_EQ(store->card(1).record.bytes(), before.record.bytes()) << c.colleague;
        EXPECT_EQ(store->photo(1), colleague->photo(1)) << c.colleague;
        // Yes: overwrite what is stored now.
        const SaveOutcome again = store->saveCard(1, mine, first.revision, "la mia foto");
        EXPECT_EQ(again.result, SaveOutcome::Result::Written) << c.colleague;
        // The returned revision is the one now stored, ready for a further save.
        EXPECT_EQ(again.revision, store->card(1).revision) << c.colleague;
        EXPECT_EQ(store->card(1).record.bytes(), mine.bytes()) << c.colleague;
        EXPECT_EQ(store->photo(1), QByteArray("la mia foto")) << c.colleague;
        // The overwrite replaced card 1 and added no card.
        EXPECT_EQ(store->cardCount(), 2) << c.colleague;
    }
}

TEST_P(StoreTest, APhotoIsStoredWithItsCard)
{
    // Before any card exists, the photo of position 1 reads as empty bytes rather than throwing.
    EXPECT_TRUE(store->photo(1).isEmpty());
    const SaveOutcome saved = store->saveCard(0, cardOf(QStringLiteral("Rossi Mario")), {}, QByteArray("\xFF\xD8jpeg", 6));
    EXPECT_TRUE(saved.photoWritten);
    EXPECT_EQ(store->photo(saved.position), QByteArray("\xFF\xD8jpeg", 6));
    // A card saved without a photo keeps the one it has and says that none was written.
    const SaveOutcome again = store->saveCard(saved.position, cardOf(QStringLiteral("Rossi M.")), saved.revision, {});
    EXPECT_EQ(again.result, SaveOutcome::Result::Written);
    EXPECT_FALSE(again.photoWritten);
    EXPECT_EQ(store->photo(saved.position), QByteArray("\xFF\xD8jpeg", 6));
}

TEST_P(StoreTest, EachCardHasAWorkLogOfItsOwn)
{
    // Lists one card's entries as position:activity, in scan order.
    const auto entries = [&](qint64 card) {
        QStringList seen;
        store->scanWorkLog(card, [&](const StoredEntry& e) {
            seen.append(QStringLiteral("%1:%2").arg(e.position).arg(e.record.text(lav::Attivita)));
        });
        return seen;
    };
    // A work log belongs to a card (the server's rows refer to it).
    append(*store, cardOf(QStringLiteral("Rossi Mario")));
    append(*store, cardOf(QStringLiteral("Bianchi Anna"), kVerdi));
    EXPECT_EQ(entries(1), QStringList());
    // Entry positions are counted per card: card 2's first entry is 1 even though card 1 already
    // has one.
    EXPECT_EQ(store->saveWorkEntry(1, 0, entryOf(QStringLiteral("Inventario")), {}).position, 1);
    EXPECT_EQ(store->saveWorkEntry(2, 0, entryOf(QStringLiteral("Consegna")), {}).position, 1);
    EXPECT_EQ(store->saveWorkEntry(1, 0, entryOf(QStringLiteral("Collaudo")), {}).position, 2);
    EXPECT_EQ(entries(1), (QStringList{QStringLiteral("1:Inventario"), QStringLiteral("2:Collaudo")}));
    EXPECT_EQ(entries(2), QStringList{QStringLiteral("1:Consegna")});

    // The lost-update question, as for cards.
    StoredEntry shown;
    // Keeps entry 2 with its revision as this session sees it.
    store->scanWorkLog(1, [&](const StoredEntry& e) {
        if (e.position == 2)
            shown = e;
    });
    const std::unique_ptr<DataStore> colleague = place->open();
    // The colleague saves first with the same revision and is written.
    const SaveOutcome theirs = colleague->saveWorkEntry(1, 2, entryOf(QStringLiteral("Collaudo finale")), shown.revision);
    ASSERT_EQ(theirs.result, SaveOutcome::Result::Written);
    // The same revision is now stale, so the result carries the colleague's bytes and revision.
    const SaveOutcome mine = store->saveWorkEntry(1, 2, entryOf(QStringLiteral("Collaudo (mio)")), shown.revision);
    ASSERT_EQ(mine.result, SaveOutcome::Result::Changed);
    EXPECT_EQ(mine.stored, entryOf(QStringLiteral("Collaudo finale")).bytes());
    EXPECT_EQ(mine.revision, theirs.revision);
    // Retrying with the returned revision overwrites the colleague's entry.
    EXPECT_EQ(store->saveWorkEntry(1, 2, entryOf(QStringLiteral("Collaudo (mio)")), mine.revision).result,
              SaveOutcome::Result::Written);
    EXPECT_EQ(entries(1), (QStringList{QStringLiteral("1:Inventario"), QStringLiteral("2:Collaudo (mio)")}));
}

TEST_P(StoreTest, APlannerYearIsReadAndWrittenWhole)
{
    TSchedaPlanning read;
    // readPlanner returns false for a year never written.
    EXPECT_FALSE(store->readPlanner(kRossi, 2024, read));
    const int first = dayPosition(1, 2);
    // 29 February is a day of the 2024 planner.
    const int leap = dayPosition(2, 29);
    const TSchedaPlanning year = plannerOf(kRossi, {{first, QStringLiteral("Ferie")}, {leap, QStringLiteral("Malattia")}});
    store->writePlanner(kRossi, 2024, year);
    ASSERT_TRUE(store->readPlanner(kRossi, 2024, read));
    EXPECT_EQ(read.bytes(), year.bytes());
    // Another year and another employee are other planners.
    EXPECT_FALSE(place->open()->readPlanner(kRossi, 2025, read));
    EXPECT_FALSE(place->open()->readPlanner(kVerdi, 2024, read));
    // Written again: the new year replaces the old.
    store->writePlanner(kRossi, 2024, plannerOf(kRossi, {{first, QStringLiteral("Permesso")}}));
    ASSERT_TRUE(place->open()->readPlanner(kRossi, 2024, read));
    EXPECT_EQ(read.text(TSchedaPlanning::dayField(first)), QStringLiteral("Permesso"));
    // The leap day was set only in the first version and is empty now: the write replaced the
    // whole year rather than merging days.
    EXPECT_TRUE(read.text(TSchedaPlanning::dayField(leap)).isEmpty());
}

// What the overview and the balances read: many planners in one call, missing years empty.
TEST_P(StoreTest, ManyPlannersAreReadByMonthOrByYearInOneCall)
{
    // setText trims ' Ferie ', as the record codec does, so 1 March reads back as 'Ferie'.
    store->writePlanner(kRossi, 2024, plannerOf(kRossi, {{dayPosition(3, 1), QStringLiteral(" Ferie ")},
                                                         {dayPosition(3, 31), QStringLiteral("Malattia")},
                                                         {dayPosition(4, 1), QStringLiteral("Permesso")}}));
    store->writePlanner(kVerdi, 2023, plannerOf(kVerdi, {{dayPosition(2, 28), QStringLiteral("Ferie")}}));

    // One result per requested code, in request order, with kVerdi asked twice; next() hands the
    // results out one by one.
    const std::unique_ptr<PlannerMonths> march = store->plannerMonths({kVerdi, kRossi, kVerdi}, 2024, 3);
    const PlannerTexts verdi = march->next();
    EXPECT_TRUE(verdi.readable);
    // kVerdi has no 2024 planner, yet it reads as readable, with 31 empty days for March.
    EXPECT_EQ(verdi.days, QStringList(31, QString()));
    const PlannerTexts rossi = march->next();
    ASSERT_EQ(rossi.days.size(), 31);
    EXPECT_EQ(rossi.days.first(), QStringLiteral("Ferie"));
    EXPECT_EQ(rossi.days.last(), QStringLiteral("Malattia"));
    // The third result, kVerdi again, is the same empty month.
    EXPECT_EQ(march->next().days, QStringList(31, QString()));
    // February has 28 days in 2023.
    QStringList february(28, QString());
    february.last() = QStringLiteral("Ferie");
    EXPECT_EQ(store->plannerMonths({kVerdi}, 2023, 2)->next().days, february);

    const QHash<PlannerKey, PlannerTexts> years
        = store->plannerYears({{kRossi, 2024}, {kVerdi, 2023}, {kVerdi, 2024}});
    ASSERT_EQ(years.size(), 3);
    const QStringList rossiYear = years.value({kRossi, 2024}).days;
    // A written year gives every day of the planner: kDaysInPlanner entries, indexed by
    // dayPosition.
    ASSERT_EQ(rossiYear.size(), kDaysInPlanner);
    EXPECT_EQ(rossiYear.at(dayPosition(4, 1)), QStringLiteral("Permesso"));
    EXPECT_EQ(years.value({kVerdi, 2023}).days.at(dayPosition(2, 28)), QStringLiteral("Ferie"));
    EXPECT_TRUE(years.value({kVerdi, 2024}).readable);
    // A missing year is readable but has no days at all, while the month read pads with empty
    // days.
    EXPECT_TRUE(years.value({kVerdi, 2024}).days.isEmpty());
}

TEST_P(StoreTest, OnePlannerYearHasOneWriter)
{
    const QDateTime opened(QDate(2024, 3, 15), QTime(9, 41));
    // The time given here is what a blocked colleague is told as holder.since.
    std::unique_ptr<PlannerLease> mine = store->lockPlanner(kRossi, 2024, opened);
    ASSERT_EQ(mine->state(), PlannerLease::State::Held);
    EXPECT_TRUE(mine->stillOurs());

    const std::unique_ptr<DataStore> colleague = place->open();
    // The colleague asks 600 seconds later, yet holder.since keeps the first opener's time.
    std::unique_ptr<PlannerLease> theirs = colleague->lockPlanner(kRossi, 2024, opened.addSecs(600));
    EXPECT_EQ(theirs->state(), PlannerLease::State::Busy);
    EXPECT_FALSE(theirs->stillOurs());
    const LockHolder holder = theirs->holder();
    EXPECT_EQ(holder.since, opened);
    EXPECT_FALSE(holder.computer.isEmpty());
    // Other years and other employees are free.
    EXPECT_EQ(colleague->lockPlanner(kRossi, 2025, opened)->state(), PlannerLease::State::Held);
    EXPECT_EQ(colleague->lockPlanner(kVerdi, 2024, opened)->state(), PlannerLease::State::Held);

    // Given back: the next opener holds it.
    mine.reset();
    // Now the colleague holds it, and this session is refused in turn.
    theirs = colleague->lockPlanner(kRossi, 2024, opened);
    EXPECT_EQ(theirs->state(), PlannerLease::State::Held);
    EXPECT_EQ(store->lockPlanner(kRossi, 2024, opened)->state(), PlannerLease::State::Busy);
}

TEST_P(StoreTest, TypedBalancesPerCodiceFiscaleAndYear)
{
    // A code with no saved years reads as an empty map.
    EXPECT_TRUE(store->typedBalances({kRossi}).value(kRossi).isEmpty());
    // The third argument is the value read before ({} for none); the first part of Typed is the
    // allowance and the second the carry-over, either of which may be unset.
    store->saveTypedBalance(kRossi, 2024, {}, leave::Typed{225, std::nullopt});
    store->saveTypedBalance(kRossi, 2025, {}, leave::Typed{260, -15});
    store->saveTypedBalance(kVerdi, 2025, {}, leave::Typed{std::nullopt, 40});
    // Given the old 225, the 2024 allowance becomes 230, and the read below sees only the new
    // value.
    store->saveTypedBalance(kRossi, 2024, leave::Typed{225, std::nullopt}, leave::Typed{230, std::nullopt});

    // The third code was never saved and reads as an empty map.
    const auto typed = place->open()->typedBalances({kRossi, kVerdi, QStringLiteral("BNCNNA70A41F205Z")});
    EXPECT_EQ(typed.value(kRossi), (QMap<int, leave::Typed>{{2024, leave::Typed{230, std::nullopt}},
                                                             {2025, leave::Typed{260, -15}}}));
    EXPECT_EQ(typed.value(kVerdi), (QMap<int, leave::Typed>{{2025, leave::Typed{std::nullopt, 40}}}));
    EXPECT_TRUE(typed.value(QStringLiteral("BNCNNA70A41F205Z")).isEmpty());
}

TEST_P(StoreTest, ASavedBalanceKeepsTheColleaguesOtherPart)
{
    // Both read the year empty; one types the allowance, the other the carry-over.
    store->saveTypedBalance(kRossi, 2025, {}, leave::Typed{260, std::nullopt});
    // Each save passes the empty value it read, and the store keeps both parts, 260 and -15,
    // instead of the second save erasing the first.
    place->open()->saveTypedBalance(kRossi, 2025, {}, leave::Typed{std::nullopt, -15});
    EXPECT_EQ(store->typedBalances({kRossi}).value(kRossi).value(2025), (leave::Typed{260, -15}));
}

// An import's batch: what the planner sees is the data as stored when the batch is written,
// and the batch lands whole or not at all.
TEST_P(StoreTest, ABatchOfCardsAndBalancesIsWrittenWholeOrNotAtAll)
{
    append(*store, cardOf(QStringLiteral("Rossi Mario")));
    // Builds the planning function of a batch: rename card 1, append one card, and type a 2025
    // allowance for balanceCode based on the balance stored now.
    const auto batchOf = [](const QString& newName, const QString& balanceCode) {
        return [=](const CardsNow& now) -> std::optional<CardBatch> {
            // The function sees the cards as stored when the batch is written: one card here.
            EXPECT_EQ(now.count(), 1);
            CardBatch batch;
            batch.rewrites.append({1, cardOf(QStringLiteral("Rossi Marco"))});
            batch.appends.append(cardOf(newName, kVerdi));
            batch.balances.append({balanceCode, 2025, now.typed(balanceCode, 2025), leave::Typed{260, std::nullopt}});
            return batch;
        };
    };

    // A balance that cannot be stored takes the cards back with it.
    EXPECT_EQ(store->writeCardBatch(QDateTime(QDate(2025, 3, 1), QTime(9, 0)), batchOf(QStringLiteral("Neri Ada"), QStringLiteral("[X]")))
                  .result,
              BatchOutcome::Result::Failed);
    // A fresh session still sees only the first card: the rewrite and the append went back along
    // with the balance.
    EXPECT_EQ(names(*place->open()), QStringList{QStringLiteral("1:Rossi Mario")});

    // Returning no batch declines it, and nothing is written.
    const auto declined = [](const CardsNow&) { return std::optional<CardBatch>(); };
    EXPECT_EQ(store->writeCardBatch(QDateTime(QDate(2025, 3, 1), QTime(9, 1)), declined).result,
              BatchOutcome::Result::Declined);
    EXPECT_EQ(names(*place->open()), QStringList{QStringLiteral("1:Rossi Mario")});

    EXPECT_EQ(store->writeCardBatch(QDateTime(QDate(2025, 3, 1), QTime(9, 2)), batchOf(QStringLiteral("Neri Ada"), kVerdi))
                  .result,
              BatchOutcome::Result::Written);
    const std::unique_ptr<DataStore> colleague = place->open();
    // Card 1 is renamed and the new card is appended at 2, both from one batch.
    EXPECT_EQ(names(*colleague), (QStringList{QStringLiteral("1:Rossi Marco"), QStringLiteral("2:Neri Ada")}));
    EXPECT_EQ(colleague->typedBalances({kVerdi}).value(kVerdi).value(2025), (leave::Typed{260, std::nullopt}));
}

TEST_P(StoreTest, TheOfficesClosures)
{
    EXPECT_TRUE(store->closures().isEmpty());
    EXPECT_TRUE(store->countedLeaveKinds().isEmpty());
    EXPECT_TRUE(store->annualLeaveMinimum().isEmpty());
    // A closure is day, month, year and name; year 0 is written without a year (see Calendario.ini
    // below), and the third closure has no name.
    const QList<Closure> closures{{19, 9, 0, QStringLiteral("San Gennaro")},
                                  {24, 12, 2025, QStringLiteral("Vigilia")},
                                  {7, 12, 0, QString()}};
    store->saveClosures({{}, {}, closures});
    // A fresh session reads the same list in the same order.
    EXPECT_EQ(place->open()->closures(), closures);
    // A colleague's closure saved meanwhile stays beside this clerk's changes.
    place->open()->saveClosures({{}, {}, {{1, 11, 0, QStringLiteral("Ognissanti")}}});
    // By the outcome checked below: the first list takes out San Gennaro and the unnamed day, and
    // the second turns the 2025 Vigilia into the year-0 one. The colleague's Ognissanti, not named
    // in this session's lists, stays.
    store->saveClosures({{closures.at(0), closures.at(2)}, {{closures.at(1), {24, 12, 0, QStringLiteral("Vigilia")}}}, {}});
    EXPECT_EQ(place->open()->closures(),
              (QList<Closure>{{24, 12, 0, QStringLiteral("Vigilia")}, {1, 11, 0, QStringLiteral("Ognissanti")}}));
}

TEST_P(StoreTest, AttachmentsAreCopiedInWhole)
{
    QTemporaryDir outside;
    const QString first = outside.filePath(QStringLiteral("contratto.pdf"));
    const QString second = outside.filePath(QStringLiteral("nuovo.pdf"));
    test::writeBytes(first, "%PDF primo");
    test::writeBytes(second, "%PDF secondo, più lungo");

    EXPECT_FALSE(store->hasAttachment(QStringLiteral("contratto.pdf")));
    EXPECT_NO_THROW(store->checkAttachment(QStringLiteral("contratto.pdf")));
    // The outside file is copied into the store under the given name.
    store->storeAttachment(first, QStringLiteral("contratto.pdf"));
    EXPECT_TRUE(place->open()->hasAttachment(QStringLiteral("contratto.pdf")));
    EXPECT_EQ(test::readBytes(store->attachmentToOpen(QStringLiteral("contratto.pdf"))), QByteArray("%PDF primo"));
    // The outside file is not the stored attachment, even though its contents match.
    EXPECT_FALSE(store->isAttachment(first, QStringLiteral("contratto.pdf")));

    // A second copy under the same name replaces the first whole, longer contents included.
    store->storeAttachment(second, QStringLiteral("contratto.pdf"));
    EXPECT_EQ(test::readBytes(store->attachmentToOpen(QStringLiteral("contratto.pdf"))),
              QByteArray("%PDF secondo, più lungo"));
    // A copy that cannot be made leaves the stored file as it was.
    EXPECT_THROW(store->storeAttachment(outside.filePath(QStringLiteral("manca.pdf")), QStringLiteral("contratto.pdf")),
                 ArchiveError);
    // A name with a parent step is refused with ArchiveError.
    EXPECT_THROW(store->storeAttachment(first, QStringLiteral("../fuori.pdf")), ArchiveError);
    EXPECT_EQ(test::readBytes(store->attachmentToOpen(QStringLiteral("contratto.pdf"))),
              QByteArray("%PDF secondo, più lungo"));
}

// ---- the folder kind: today's files, byte for byte ---------------------------------------

class FolderStoreFiles : public test::DataFolderTest {
protected:
    // Works directly in the fixture's folder, so path() names the store's files.
    FolderStore store{m_dir.path()};
};

TEST_F(FolderStoreFiles, EveryWriteLandsInTheFileItAlwaysHad)
{
    const TSchedaDipendente card = cardOf(QStringLiteral("Rossi Mario"));
    // The results of these saves are not checked here, only the files they leave.
    store.saveCard(0, card, {}, "jpeg");
    store.saveWorkEntry(1, 0, entryOf(QStringLiteral("Inventario")), {});
    const TSchedaPlanning year = plannerOf(kRossi, {{0, QStringLiteral("Ferie")}});
    store.writePlanner(kRossi, 2024, year);
    // 225 is written as 22,5 in Saldi_Ferie.ini.
    store.saveTypedBalance(kRossi, 2024, {}, leave::Typed{225, std::nullopt});
    // A year-0 closure is written as day/month only, 19/09.
    store.saveClosures({{}, {}, {{19, 9, 0, QStringLiteral("San Gennaro")}}});

    const struct {
        const char* file;
        QByteArray bytes;
    } files[] = {
        {"Archivio_Dipendenti.pro", card.bytes()},
        {"Anagrafica/Scheda_Dipendente_1.jpg", "jpeg"},
        {"Archivio_Lavori/Lavori_Dipendente_1.pro", entryOf(QStringLiteral("Inventario")).bytes()},
        {"Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln", year.bytes()},
        {"Saldi_Ferie.ini", "[RSSMRA80A01H501U]\r\n2024=22,5;\r\n"},
        {"Calendario.ini", "[Chiusure]\r\n19/09=San Gennaro\r\n"},
    };
    for (const auto& f : files)
        EXPECT_EQ(test::readBytes(path(QString::fromLatin1(f.file))), f.bytes) << f.file;
    // description() is the folder, in native separators.
    EXPECT_EQ(store.description(), QDir::toNativeSeparators(m_dir.path()));
    EXPECT_EQ(store.plannerName(kRossi, 2024), path(QStringLiteral("Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln")));
    // workLogName gives card 3's file name even though card 3 does not exist.
    EXPECT_EQ(store.workLogName(3), path(QStringLiteral("Archivio_Lavori/Lavori_Dipendente_3.pro")));
}

TEST_F(FolderStoreFiles, TheOverviewsReadsCreateNothing)
{
    // ' Ferie ; ROL;;' lists the kinds with blanks and empty items.
    test::writeBytes(path(QStringLiteral("Calendario.ini")),
                     "[Ferie]\r\nTipologie= Ferie ; ROL;;\r\nMinimoAnnuale=12,5\r\n");
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    int cards = 0;
    store.lookAtCards([&cards](const TSchedaDipendente&, qint64) { ++cards; });
    EXPECT_EQ(cards, 0);
    EXPECT_EQ(store.plannerMonths({kRossi}, 2024, 3)->next().days, QStringList(31, QString()));
    EXPECT_TRUE(store.plannerYears({{kRossi, 2023}}).value({kRossi, 2023}).days.isEmpty());
    EXPECT_TRUE(store.typedBalances({kRossi}).isEmpty());
    // Items are trimmed and empty ones dropped, which leaves Ferie and ROL.
    EXPECT_EQ(store.countedLeaveKinds(), (QStringList{QStringLiteral("Ferie"), QStringLiteral("ROL")}));
    // The minimum comes back as the stored text, comma included.
    EXPECT_EQ(store.annualLeaveMinimum(), QStringLiteral("12,5"));
    // The folder listing is unchanged: these reads made no archive, planner or balances file.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// A codice fiscale that cannot be part of a file name has no planner in a folder.
TEST_F(FolderStoreFiles, ACodeNoFileNameCanHoldHasNoPlanner)
{
    // The code holds a separator and a parent step.
    const QString bad = QStringLiteral("RSS/../X");
    EXPECT_FALSE(store.canKeepPlanner(bad));
    EXPECT_TRUE(store.canKeepPlanner(kRossi));
    TSchedaPlanning record;
    EXPECT_THROW(store.readPlanner(bad, 2024, record), ArchiveError);
    EXPECT_THROW(store.writePlanner(bad, 2024, record), ArchiveError);
    // Locking does not throw; it reports Unavailable.
    EXPECT_EQ(store.lockPlanner(bad, 2024, QDateTime::currentDateTime())->state(), PlannerLease::State::Unavailable);
    // The month read marks the code unreadable instead of throwing.
    EXPECT_FALSE(store.plannerMonths({bad}, 2024, 3)->next().readable);
}

} // namespace
