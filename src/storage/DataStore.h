#pragma once
// The one way to the data: screens and rules reach cards, photos, attachments, work logs, planners,
// balances, closures and the leave settings only through a DataStore, never knowing its kind (a data
// folder, FolderStore, or a database server). Lists get what they show in one call per list or month.
// The start menu reads its week (lookAtCards, plannerMonths) on a worker thread while screens use it.
// Unless said otherwise every operation throws ArchiveError, naming the cause, when the data
// cannot be reached, and ArchiveRefusal, with the warning to show, when it may not be used so
// now (a colleague holds the archive, a restore is under way, a user who may only consult); a
// write that fails or is refused leaves the stored data as it was. Qt Core only.
#include "storage/ArchiveError.h"
#include "storage/BalanceFile.h"
#include "storage/CalendarFile.h"
#include "storage/EmployeeRecord.h"
#include "storage/PlannerLock.h"
#include "storage/PlannerRecord.h"
#include "storage/WorkLogRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace solvanta {

// The state of a stored card or work-log entry when it was read: a rewrite goes ahead only
// while the stored record is still in that state. Opaque to callers (the folder keeps the
// record's bytes and, for a card, its photo's size and time; a server keeps a row version).
struct Revision {
    QByteArray token;
    friend bool operator==(const Revision&, const Revision&) = default;
};

struct StoredCard {
    TSchedaDipendente record;
    qint64 position = 0; // 1-based, never changes
    Revision revision;
};

struct StoredEntry {
    TSchedaLavoro record;
    qint64 position = 0; // 1-based within the card's work log
    Revision revision;
};

// What saving a card or a work-log entry came to.
struct SaveOutcome {
    enum class Result {
        Written,
        Changed, // a colleague changed the record since it was shown: nothing was written
    };
    Result result = Result::Written;
    qint64 position = 0;      // Written: where the record is (1-based)
    Revision revision;        // Written: of the record saved; Changed: of the record stored now
    QByteArray stored;        // Changed: the record as stored now
    bool photoWritten = true; // a card: false when the card was saved but its photo was not
};

// ---- Many cards and typed balances written in one go (the staff import).
// The data as stored while a batch is planned, colleagues' writes waiting meanwhile.
class CardsNow {
public:
    virtual ~CardsNow() = default;
    virtual qint64 count() const = 0;
    // The card at a 1-based position up to count(). Throws ArchiveError.
    virtual TSchedaDipendente card(qint64 position) const = 0;
    virtual leave::Typed typed(const QString& codFisc, int year) const = 0;
};

struct CardBatch {
    QList<std::pair<qint64, TSchedaDipendente>> rewrites; // the cards at these positions
    QList<TSchedaDipendente> appends;                    // after the last card, in this order
    QList<leave::TypedChange> balances;                  // each merged with what is stored then
};

struct BatchOutcome {
    enum class Result {
        Written,
        Declined,   // the planner wrote nothing: nothing written
        CopyFailed, // the copy taken before the batch could not be made: nothing written
        Failed,     // a write failed: the data is as it was
        NotUndone,  // a write failed and the data could not be put back: it is in the copy
    };
    Result result = Result::Failed;
    QString copyName; // the copy taken before writing, where the store takes one
};

// One planner year of one employee.
struct PlannerKey {
    QString codFisc; // trimmed
    int year = 0;
    friend bool operator==(const PlannerKey&, const PlannerKey&) = default;
};
inline size_t qHash(const PlannerKey& key, size_t seed = 0)
{
    return ::qHash(key.codFisc, seed) ^ ::qHash(key.year, seed);
}

// The one writer of a planner year, from DataStore::lockPlanner; given back when destroyed.
class PlannerLease {
public:
    enum class State {
        Held,        // ours until destroyed
        Busy,        // a colleague has it: the year opens read-only
        Unavailable, // no lock can be had there: writes succeed or fail as the data allows
        Failed,      // taken but not made known to colleagues, so given back: open read-only
    };
    virtual ~PlannerLease() = default;
    virtual State state() const = 0;
    // Busy: who has it (user, computer, since when).
    virtual LockHolder holder() const = 0;
    // Asked before every write: Held and not taken over meanwhile; Unavailable: true.
    virtual bool stillOurs() const = 0;
};

// The month of many planners, handed out in the order they were named: the caller takes
// as many as it can show at a time. A folder reads one file per next(); a server answers
// the whole month at once.
class PlannerMonths {
public:
    virtual ~PlannerMonths() = default;
    // The next planner's days of the month (trimmed texts, one per day). A year without a
    // planner has none booked; an unreadable one says why. Never throws.
    virtual PlannerTexts next() = 0;
};

class DataStore {
public:
    DataStore() = default;
    virtual ~DataStore() = default;
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // Where the data is, for the start menu: the data folder's path, "<database> su <host>".
    virtual QString description() const = 0;
    // A user who may only consult: every write is refused.
    virtual bool isReadOnly() const = 0;

    // ---- Cards: in archive order, at 1-based positions that never change.
    virtual qint64 cardCount() const = 0;
    virtual StoredCard card(qint64 position) const = 0;
    // Every card in archive order with its position: the one read behind the selection
    // list, the search and the overviews. The record lends its bytes for the call only; a
    // failure throws after the cards read so far were visited.
    using CardVisitor = std::function<void(const TSchedaDipendente& card, qint64 position)>;
    virtual void scanCards(const CardVisitor& visit) const = 0;
    // The same read for the overviews that only look: nothing is created or changed, and a
    // missing archive has no cards. Where reading never creates anything, the scan itself.
    virtual void lookAtCards(const CardVisitor& visit) const { scanCards(visit); }
    // Appends the card (position 0) or rewrites the one at position while it is still as
    // shown; the photo (JPEG bytes) is stored with it, and a photo that cannot be stored
    // leaves the card saved with photoWritten false.
    virtual SaveOutcome saveCard(qint64 position, const TSchedaDipendente& card, const Revision& shown,
                                 const QByteArray& photo) = 0;
    // The card's photo as stored (JPEG or bitmap bytes); empty when it has none or it cannot
    // be read. Never throws.
    virtual QByteArray photo(qint64 cardPosition) const = 0;

    // First a copy of the data where the store keeps copies (the folder: "Backup/<aaaa-mm-gg
    // hh-mm-ss> prima dell'importazione", named by now), then, while colleagues' writes
    // wait, plan is asked for the batch against the data as stored then (nothing: declined),
    // and the batch is written: all of it, or nothing. Throws ArchiveRefusal when the data
    // may not be written now, ArchiveError when it cannot be read.
    using BatchPlanner = std::function<std::optional<CardBatch>(const CardsNow& now)>;
    virtual BatchOutcome writeCardBatch(const QDateTime& now, const BatchPlanner& plan) = 0;

    // ---- Attachments: files kept by their bare names.
    // Throws, before anything is asked or copied, when an attachment of that name cannot be
    // stored: ArchiveRefusal saying why (a link in the folder's way), ArchiveError when
    // there is no place for attachments.
    virtual void checkAttachment(const QString& name) = 0;
    virtual bool hasAttachment(const QString& name) const = 0;
    // Whether the local file at path is the stored attachment itself: nothing to copy.
    virtual bool isAttachment(const QString& path, const QString& name) const = 0;
    // Copies the local file at path in under name; an attachment of that name is replaced
    // only once the whole copy is in.
    virtual void storeAttachment(const QString& path, const QString& name) = 0;
    // A local file the shell can open for the attachment of that name.
    virtual QString attachmentToOpen(const QString& name) const = 0;
    // The stored attachment's bytes; nothing when the name is not a bare file name or the
    // attachment cannot be read. Never throws.
    virtual std::optional<QByteArray> attachment(const QString& name) const = 0;

    // ---- Work logs: one per card, entries at 1-based positions in the order first saved.
    // Every entry of the card's log in order; a failure throws after the entries read so
    // far were visited.
    using EntryVisitor = std::function<void(const StoredEntry& entry)>;
    virtual void scanWorkLog(qint64 cardPosition, const EntryVisitor& visit) const = 0;
    // The same read for the exports that only look: a missing log has no entries and is not
    // created; the entries lend their bytes for the call only and carry no revision. Where
    // reading never creates anything, the scan itself.
    virtual void lookAtWorkLog(qint64 cardPosition, const EntryVisitor& visit) const { scanWorkLog(cardPosition, visit); }
    // Appends (position 0) or rewrites the entry at position while it is still as shown.
    virtual SaveOutcome saveWorkEntry(qint64 cardPosition, qint64 position, const TSchedaLavoro& entry,
                                      const Revision& shown) = 0;
    // What names the card's log where it is kept (the file's path), for the screens' records.
    virtual QString workLogName(qint64 cardPosition) const = 0;

    // ---- Planners: one record per codice fiscale and year.
    // Whether a planner can be kept for this codice fiscale (a folder needs a file name).
    virtual bool canKeepPlanner(const QString& codFisc) const = 0;
    virtual QString plannerName(const QString& codFisc, int year) const = 0;
    // The years with a planner kept for the codice fiscale, ascending. Throws ArchiveError.
    virtual QList<int> keptPlannerYears(const QString& codFisc) const = 0;
    // Takes the one-writer lock of the year; openedAt is what colleagues are shown.
    virtual std::unique_ptr<PlannerLease> lockPlanner(const QString& codFisc, int year, const QDateTime& openedAt) = 0;
    // Reads the year into record; false when it has no planner yet (record unchanged).
    virtual bool readPlanner(const QString& codFisc, int year, TSchedaPlanning& record) const = 0;
    virtual void writePlanner(const QString& codFisc, int year, const TSchedaPlanning& record) = 0;
    // The 366 day texts of each named year: one read for them all. A year without a
    // planner is readable with no texts; an unreadable one says why. Never throws.
    virtual QHash<PlannerKey, PlannerTexts> plannerYears(const QList<PlannerKey>& which) const = 0;
    virtual std::unique_ptr<PlannerMonths> plannerMonths(const QStringList& codFiscs, int year, int month) const = 0;

    // ---- Leave balances: what the clerk typed, per codice fiscale and year.
    // Every year's typed values of each named codice fiscale (trimmed): one read for them all.
    virtual QHash<QString, QMap<int, leave::Typed>> typedBalances(const QStringList& codFiscs) const = 0;
    // Stores the parts of the year's values that changed from shown to typed, keeping what a
    // colleague stored meanwhile in the other part.
    virtual void saveTypedBalance(const QString& codFisc, int year, const leave::Typed& shown,
                                  const leave::Typed& typed) = 0;

    // ---- The office's calendar: closures and the leave kinds that count against the allowance.
    virtual QList<Closure> closures() const = 0;
    // Applies one clerk's changes to the closures as stored now: a colleague's saved
    // meanwhile stay.
    virtual void saveClosures(const ClosureChanges& changes) = 0;
    // The configured kinds as written (trimmed, none empty); the rules supply the default.
    virtual QStringList countedLeaveKinds() const = 0;
    // The days of its own allowance an employee must take within the year, as typed (the
    // rules read it and supply the default).
    virtual QString annualLeaveMinimum() const = 0;
};

} // namespace solvanta
