#pragma once
// The one place where the staff import and the employee exports reach the data store: the
// cards, the typed balances, photos and attachments. Qt Core only.
#include "registry/StaffCsv.h"
#include "storage/DataStore.h"
#include "storage/ZipFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace solvanta::staff {

// The cards in archive order; a missing archive has none (and is not created). Throws ArchiveError.
QList<TSchedaDipendente> readCards(const DataStore& store);
// The card at a 1-based position; nothing when there is none. Throws ArchiveError.
std::optional<TSchedaDipendente> readCard(const DataStore& store, qint64 position);
// The cards and the typed balances: what an import is planned against. Throws ArchiveError.
Existing readExisting(const DataStore& store);

// The card's own files for the employee's data: scheda.csv (the export's header and the card),
// scheda.pdf (given: the printed card), the photo and the attachments under their own names.
// The attachments that cannot be read, and a missing printed card, are named in unreadable.
QList<DescribedEntry> cardDataFiles(const DataStore& store, const TSchedaDipendente& card, qint64 position,
                                    const QByteArray& printedCard, QStringList& unreadable);

struct ImportResult {
    enum class Kind {
        Imported,
        CopyFailed, // the copy before the import could not be made: nothing written
        Refused,    // the data may not be written now (a colleague, a restore): see warning
        Changed,    // the data changed since the plan was shown: nothing written, see current
        Failed,     // a write failed: the archive and the balances are as they were
        NotUndone,  // a write failed and the archive could not be put back: see copyName
    };
    Kind kind = Kind::Failed;
    int added = 0;
    int updated = 0;
    QString copyName;   // the copy made first, in Backup/
    QString warning;    // Refused: why, as the store says it
    ImportPlan current; // Changed: the plan against the data as it is now
};

// One batch of the store (on a folder, first the copy "Backup/<aaaa-mm-gg hh-mm-ss> prima
// dell'importazione" and then the archive's lock): the plan is made again against the data
// as it is now and, when it is the plan shown, every updated card is rewritten in place,
// every new card appended, and the typed balances stored. A failure midway leaves the data
// as it was.
ImportResult applyImport(DataStore& store, const CsvTable& table, const ImportPlan& shown, const QDateTime& now);

// The box each outcome other than Imported shows.
QString importFailureMessage(const ImportResult& result);

} // namespace solvanta::staff
