#pragma once
// The data folder as a store: the files the program has always written, byte for byte,
// shared by several program instances through their lock files (SharedArchive for cards
// and work-log entries, PlannerLock for a planner year). Every operation delegates to the
// storage function that knows its file. Qt Core only.
#include "storage/DataFolder.h"
#include "storage/DataStore.h"

namespace solvanta {

class FolderStore final : public DataStore {
public:
    // The data of folder (which need not exist yet).
    explicit FolderStore(const QString& folder);

    const DataPaths& paths() const { return m_paths; }

    QString description() const override;
    bool isReadOnly() const override { return false; }

    qint64 cardCount() const override;
    StoredCard card(qint64 position) const override;
    void scanCards(const CardVisitor& visit) const override;
    void lookAtCards(const CardVisitor& visit) const override;
    SaveOutcome saveCard(qint64 position, const TSchedaDipendente& card, const Revision& shown,
                         const QByteArray& photo) override;
    QByteArray photo(qint64 cardPosition) const override;
    BatchOutcome writeCardBatch(const QDateTime& now, const BatchPlanner& plan) override;

    void checkAttachment(const QString& name) override;
    bool hasAttachment(const QString& name) const override;
    bool isAttachment(const QString& path, const QString& name) const override;
    void storeAttachment(const QString& path, const QString& name) override;
    QString attachmentToOpen(const QString& name) const override;
    std::optional<QByteArray> attachment(const QString& name) const override;

    void scanWorkLog(qint64 cardPosition, const EntryVisitor& visit) const override;
    void lookAtWorkLog(qint64 cardPosition, const EntryVisitor& visit) const override;
    SaveOutcome saveWorkEntry(qint64 cardPosition, qint64 position, const TSchedaLavoro& entry,
                              const Revision& shown) override;
    QString workLogName(qint64 cardPosition) const override;

    bool canKeepPlanner(const QString& codFisc) const override;
    QString plannerName(const QString& codFisc, int year) const override;
    QList<int> keptPlannerYears(const QString& codFisc) const override;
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
    // The planner file of a codice fiscale that can name one; throws ArchiveError otherwise.
    QString plannerFile(const QString& codFisc, int year) const;

    DataPaths m_paths;
};

} // namespace solvanta
