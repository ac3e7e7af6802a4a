#pragma once
// The office's PostgreSQL database as a store: the same behaviours as the data folder, record
// by record, on the relational tables of Schema.h.
//  - Every change runs in one transaction: a failure (a lost connection, a constraint, a
//    grant) leaves the database as it was and throws ArchiveError with the server's reason.
//  - A card or work-log entry carries its row's version: a rewrite over a row changed since
//    it was shown writes nothing and returns SaveOutcome::Changed with the stored record.
//  - A planner year has one writer through a session-level advisory lock, so a client whose
//    process ends gives its locks back at once; the holder names itself in planning_aperti,
//    and a row whose lock is no longer held is stale and ignored.
//  - lockPlanner never throws: when no lock can be had (no server), the lease is Failed and
//    the calendar opens read-only.
//  - After a lost connection the next action connects again once (when the store was given a
//    way to) and takes its held planner locks again; a lock a colleague took meanwhile is lost
//    and its lease's stillOurs() turns false.
// Start-up makes one from the connection the login opened:
//     auto store = server::ServerStore::open(std::move(connected.connection), uri, user, password);
// The store keeps user and password in memory only, to connect again. Leases and
// PlannerMonths it hands out must not outlive it. Its connection belongs to the thread that
// made it (Qt's rule); a call from another thread (the start menu's week) runs on a connection
// of its own made for the call. scanCards streams the cards: its visitor may not call the store.
#include "server/Connection.h"
#include "storage/DataStore.h"

#include <QHash>
#include <QTemporaryDir>

class QThread;

#include <functional>
#include <memory>

namespace solvanta::server {

class ServerLease;

class ServerStore final : public DataStore {
public:
    // A new connection like the lost one; a null connection (with its reason) when there is none.
    using Reconnect = std::function<Connected()>;

    // Works on an open connection whose schema was checked (checkSchemaVersion). Without
    // reconnect, a lost connection stays lost and every action fails.
    explicit ServerStore(std::unique_ptr<Connection> connection, Reconnect reconnect = {});
    ~ServerStore() override;
    // The usual way: reconnects to uri as user with password (as connect() takes them).
    static std::unique_ptr<ServerStore> open(std::unique_ptr<Connection> connection, const QString& uri,
                                             const QString& user = {}, const QString& password = {});

    // For the tests and the bulk copies: the connection in use now.
    QSqlDatabase& db();
    Connection& connection() const { return *m_connection; }

    QString description() const override;
    bool isReadOnly() const override;

    qint64 cardCount() const override;
    StoredCard card(qint64 position) const override;
    void scanCards(const CardVisitor& visit) const override;
    SaveOutcome saveCard(qint64 position, const TSchedaDipendente& card, const Revision& shown,
                         const QByteArray& photo) override;
    QByteArray photo(qint64 cardPosition) const override;
    BatchOutcome writeCardBatch(const QDateTime& now, const BatchPlanner& plan) override;
    std::optional<QByteArray> attachment(const QString& name) const override;
    QList<int> keptPlannerYears(const QString& codFisc) const override;

    void checkAttachment(const QString& name) override;
    bool hasAttachment(const QString& name) const override;
    bool isAttachment(const QString& path, const QString& name) const override;
    void storeAttachment(const QString& path, const QString& name) override;
    QString attachmentToOpen(const QString& name) const override;

    void scanWorkLog(qint64 cardPosition, const EntryVisitor& visit) const override;
    SaveOutcome saveWorkEntry(qint64 cardPosition, qint64 position, const TSchedaLavoro& entry,
                              const Revision& shown) override;
    QString workLogName(qint64 cardPosition) const override;

    bool canKeepPlanner(const QString& codFisc) const override;
    QString plannerName(const QString& codFisc, int year) const override;
    std::unique_ptr<PlannerLease> lockPlanner(const QString& codFisc, int year, const QDateTime& openedAt) override;
    bool readPlanner(const QString& codFisc, int year, TSchedaPlanning& record) const override;
    void writePlanner(const QString& codFisc, int year, const TSchedaPlanning& record) override;
    QHash<PlannerKey, PlannerTexts> plannerYears(const QList<PlannerKey>& which) const override;
    std::unique_ptr<PlannerMonths> plannerMonths(const QStringList& codFiscs, int year, int month) const override;

    QHash<QString, QMap<int, leave::Typed>> typedBalances(const QStringList& codFiscs) const override;
    void saveTypedBalance(const QString& codFisc, int year, const leave::Typed& shown,
                          const leave::Typed& typed) override;

    QList<Closure> closures() const override;
    void saveClosures(const ClosureChanges& changes) override;
    QStringList countedLeaveKinds() const override;
    QString annualLeaveMinimum() const override;

private:
    friend class ServerLease;

    // Runs action on the connection: a read is one statement, a write runs inside BEGIN ...
    // COMMIT. When the connection turns out lost before the action changed or handed out
    // anything, connects again once and repeats it; any other failure rolls back and throws
    // ArchiveError with the server's reason.
    enum class Kind { Read, Write };
    void run(Kind kind, const std::function<void(QSqlDatabase&)>& action) const;
    void runElsewhere(Kind kind, const std::function<void(QSqlDatabase&)>& action) const;
    void refuseIfReadOnly() const;
    // Connects again; false when there is no way to or it failed (reason in m_lostReason).
    bool reconnect() const;
    // Held planner locks (planning id -> lease) taken again on a new connection.
    void retakeLocks() const;
    bool tryLock(QSqlDatabase& db, int planningId, const QDateTime& openedAt) const;

    mutable std::unique_ptr<Connection> m_connection;
    Reconnect m_reconnect;
    QThread* m_thread; // the thread whose connection m_connection is
    mutable bool m_readOnly = false;
    mutable bool m_streaming = false; // scanCards is reading the cards off the connection
    mutable bool m_handedOut = false; // the read running gave records to its caller already
    QString m_description;
    mutable QHash<int, ServerLease*> m_leases;
    mutable std::unique_ptr<QTemporaryDir> m_openedAttachments;
};

} // namespace solvanta::server
