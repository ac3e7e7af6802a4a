/*
 * Implements DataStore over a data folder. Cards sit in one fixed-record archive, and each card's
 * photo and work log sit in files named by its position. Planners use one file per code and year,
 * and balances and the calendar use shared settings files. Saves go through writeGuarded, which
 * compares the stored bytes with the shown revision; outcomeOf turns its Busy and Restoring
 * results into exceptions. A card's token is its bytes followed by its photo stamp, so saveCard
 * splits it at kSize. The batch import copies the data, then plans and writes under the archive's
 * lock, and puts the archive back from an ArchiveUndo when a write fails.
 */
#include "storage/FolderStore.h"

#include "storage/AttachmentFolder.h"
#include "storage/Backup.h"
#include "storage/DayTable.h"
#include "storage/Links.h"
#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace solvanta {
namespace {

// A card's revision: its bytes, then its photo's size and time (nothing when it has none).
QByteArray photoStampText(const FileStamp& stamp)
{
    // With no photo the stamp is empty, so the token of a card without a photo is exactly kSize
    // bytes long.
    if (!stamp.exists)
        return {};
    return QByteArray::number(stamp.size) + ';' + QByteArray::number(stamp.modified.toMSecsSinceEpoch());
}

Revision cardRevision(const QByteArray& bytes, const QString& photoFile)
{
    // This is computed both when a card is read and after it is saved. A photo replaced by a
    // colleague therefore makes the card count as changed, even when its bytes are the same.
    return {bytes + photoStampText(fileStamp(photoFile))};
}

// Writes the photo's bytes as they are; false when there are none or the file cannot be
// written, and never through a link planted in the shared folder.
bool writePhotoFile(const DataPaths& paths, qint64 position, const QByteArray& photo)
{
    // Both the photos folder and the photo file are checked for links before anything is created
    // or opened.
    if (photo.isEmpty() || isLink(paths.photosFolder()) || isLink(paths.photo(position)))
        return false;
    if (!QDir().mkpath(paths.photosFolder()))
        return false;
    QFile file(paths.photo(position));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write or a failed flush counts as not written, and the device error is checked again
    // after close.
    const bool written = file.write(photo) == photo.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

// A guarded write's outcome; the writes it refused are thrown as refusals.
SaveOutcome outcomeOf(const GuardedWrite& write)
{
    // Only Written and Changed get this far. The caller derives the revision, because it is built
    // differently for cards and for entries.
    SaveOutcome outcome;
    switch (write.result) {
    case GuardedWrite::Result::Written:
        outcome.result = SaveOutcome::Result::Written;
        break;
    case GuardedWrite::Result::Changed:
        outcome.result = SaveOutcome::Result::Changed;
        break;
    // A write kept back by a colleague's lock or by a restore becomes an exception, so callers of
    // saveCard and saveWorkEntry only ever see Written or Changed.
    case GuardedWrite::Result::Busy:
        throw ArchiveRefusal(archiveBusyWarning());
    case GuardedWrite::Result::Restoring:
        throw RestoreInProgressError();
    }
    outcome.position = write.position;
    outcome.stored = write.stored;
    return outcome;
}

// A shared settings file's write that did not go through: busy is the warning shown when a
// colleague's lock was not given back in time.
void throwUnlessWritten(SharedWrite written, const QString& busy, const QString& path)
{
    // Failed drops out of the switch into a generic ArchiveError that names the file. Busy uses
    // the warning the caller passed, so each settings file can name itself.
    switch (written) {
    case SharedWrite::Written:
        return;
    case SharedWrite::Busy:
        throw ArchiveRefusal(busy);
    case SharedWrite::Restoring:
        throw RestoreInProgressError();
    case SharedWrite::Failed:
        break;
    }
    throw ArchiveError(QStringLiteral("write %1").arg(path));
}

// The archive as it was before a batch's writes: enough to put it back.
struct ArchiveUndo {
    QString path;
    bool existed = true;  // a missing archive is removed again
    qint64 size = 0;      // bytes, a trailing fragment included
    // The tail is needed because the first append seeks to the end of the whole records and
    // overwrites the fragment. Resizing alone would give back the length but not those bytes.
    QByteArray tail;      // the bytes after the last whole record
    // These are read through the planner's view before anything is written.
    QList<std::pair<qint64, QByteArray>> originals; // rewritten records: position, bytes
};

// Rewrites the originals in place and cuts the file back to its size: nothing grows, so
// this works on a full disk too. False when the file could not be put back.
bool putBack(const ArchiveUndo& undo)
{
    // If the batch created the archive, deleting it is the whole undo.
    if (!undo.existed)
        return QFile::remove(undo.path);
    QFile file(undo.path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // Resizing first drops every appended record. Each rewritten record then goes back at
    // (position − 1)·kSize, so position 3 goes back at byte 6712.
    bool ok = file.resize(undo.size);
    for (const auto& [position, bytes] : undo.originals)
        ok = ok && file.seek((position - 1) * TSchedaDipendente::kSize) && file.write(bytes) == bytes.size();
    if (!undo.tail.isEmpty())
        ok = ok && file.seek(undo.size - undo.tail.size()) && file.write(undo.tail) == undo.tail.size();
    ok = ok && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

// The archive under its lock, as a batch's planner sees it.
class FolderCardsNow final : public CardsNow {
public:
    // It shares writeCardBatch's open TRecordFile, so the planner's reads and the batch's writes
    // use one handle under one lock.
    FolderCardsNow(TRecordFile& file, QString balancesIni)
        : m_file(file)
        , m_balancesIni(std::move(balancesIni))
    {
    }
    qint64 count() const override { return m_file.count(); }
    TSchedaDipendente card(qint64 position) const override
    {
        TSchedaDipendente card;
        // Positions are 1-based, while seek takes a 0-based record number.
        m_file.seek(position - 1);
        m_file.read(card);
        return card;
    }
    leave::Typed typed(const QString& codFisc, int year) const override
    {
        // Read straight from the balances settings file, so the planner sees what is stored while
        // it plans.
        return leave::readTyped(m_balancesIni, codFisc, year);
    }

private:
    TRecordFile& m_file;
    QString m_balancesIni;
};

class FolderLease final : public PlannerLease {
public:
    // An empty name gives no lock at all: state() is then Unavailable and stillOurs() is true.
    FolderLease(const QString& plannerFile, const QDateTime& openedAt)
    {
        if (!plannerFile.isEmpty())
            m_lock = std::make_unique<PlannerLock>(plannerFile, openedAt);
    }
    State state() const override
    {
        if (!m_lock)
            return State::Unavailable;
        switch (m_lock->state()) {
        case PlannerLock::State::Held:
            return State::Held;
        case PlannerLock::State::Busy:
            return State::Busy;
        case PlannerLock::State::Failed:
            return State::Failed;
        // Any PlannerLock state not listed above is reported as Unavailable.
        default:
            return State::Unavailable;
        }
    }
    LockHolder holder() const override { return m_lock ? m_lock->holder() : LockHolder{}; }
    bool stillOurs() const override { return !m_lock || m_lock->stillOurs(); }

private:
    std::unique_ptr<PlannerLock> m_lock;
};

// One planner file per next(), opened for reading only.
class FolderMonths final : public PlannerMonths {
public:
    FolderMonths(QStringList files, int year, int month)
        : m_files(std::move(files))
        , m_year(year)
        , m_month(month)
    {
    }
    // Past the last name this returns a default PlannerTexts. An empty name, put there by
    // plannerMonths for a code that cannot name a file, is reported unreadable without touching
    // the disk.
    PlannerTexts next() override
    {
        if (m_next >= m_files.size())
            return {};
        // The index moves on even for a bad name, so each call stays matched to the next code in
        // the order given.
        const QString& file = m_files.at(m_next++);
        if (file.isEmpty())
            return {false, QStringLiteral("nome di file non valido"), {}};
        return readPlannerMonth(file, m_year, m_month);
    }

private:
    QStringList m_files;
    int m_year;
    int m_month;
    qsizetype m_next = 0;
};

} // namespace

FolderStore::FolderStore(const QString& folder)
    : m_paths(folder)
{
}

QString FolderStore::description() const
{
    return QDir::toNativeSeparators(m_paths.folder());
}

// ---- cards ---------------------------------------------------------------------------

qint64 FolderStore::cardCount() const
{
    // The archive is opened anew on each call and closed straight away; no handle is kept between
    // calls.
    TRecordFile file(m_paths.employeeArchive(), TSchedaDipendente::kSize);
    const qint64 count = file.count();
    file.close();
    return count;
}

StoredCard FolderStore::card(qint64 position) const
{
    StoredCard card;
    TRecordFile file(m_paths.employeeArchive(), TSchedaDipendente::kSize);
    file.seek(position - 1);
    file.read(card.record);
    // The position comes from the file after the read. The revision is built after close from the
    // bytes read and the photo's stamp at that moment.
    card.position = file.position();
    file.close();
    card.revision = cardRevision(card.record.bytes(), m_paths.photo(card.position));
    return card;
}

void FolderStore::scanCards(const CardVisitor& visit) const
{
    TSchedaDipendente record;
    qint64 position = 0;
    // The same record is refilled for every card, and the position counts visits from 1 to match
    // archive order.
    scanRecords(m_paths.employeeArchive(), record, [&] { visit(record, ++position); });
}

void FolderStore::lookAtCards(const CardVisitor& visit) const
{
    const QFileInfo archive(m_paths.employeeArchive());
    // A missing archive returns at once, so nothing is created. A dangling link is not treated as
    // missing and goes on to the read-only scan.
    if (!archive.exists() && !archive.isSymLink())
        return;
    TSchedaDipendente record;
    qint64 position = 0;
    scanRecords(m_paths.employeeArchive(), record, [&] { visit(record, ++position); }, TRecordFile::Access::ReadOnly);
}

SaveOutcome FolderStore::saveCard(qint64 position, const TSchedaDipendente& card, const Revision& shown,
                                  const QByteArray& photo)
{
    // The photo belongs to the card: compared and written under the archive's lock too.
    const QByteArray shownBytes = shown.token.left(TSchedaDipendente::kSize);
    // The token splits at kSize: the first part is the card's bytes as shown, the rest is the
    // photo stamp as shown.
    const QByteArray shownPhoto = shown.token.mid(TSchedaDipendente::kSize);
    const QString photoFile = m_paths.photo(position);
    bool photoWritten = true;
    // The photo check runs inside the comparison under the archive's lock. The photo is then
    // written with the position the card ended up at, so an appended card's photo is named by its
    // new position.
    const GuardedWrite write = writeGuarded(
        m_paths.employeeArchive(), card, position, shownBytes,
        [&] { return photoStampText(fileStamp(photoFile)) == shownPhoto; },
        [&](qint64 saved) { photoWritten = writePhotoFile(m_paths, saved, photo); });
    SaveOutcome outcome = outcomeOf(write);
    if (outcome.result == SaveOutcome::Result::Written) {
        outcome.photoWritten = photoWritten;
        // The new revision uses the bytes just written and the photo file as it now stands at the
        // final position.
        outcome.revision = cardRevision(card.bytes(), m_paths.photo(outcome.position));
    } else if (outcome.result == SaveOutcome::Result::Changed) {
        // Changed returns the revision of what is stored now, with the photo stamp taken at the
        // shown position.
        outcome.revision = cardRevision(outcome.stored, photoFile);
    }
    return outcome;
}

QByteArray FolderStore::photo(qint64 cardPosition) const
{
    // mkpath's result is ignored; a photo that cannot be opened simply reads as empty.
    QDir().mkpath(m_paths.photosFolder());
    QFile file(m_paths.photo(cardPosition));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

BatchOutcome FolderStore::writeCardBatch(const QDateTime& now, const BatchPlanner& plan)
{
    BatchOutcome outcome;
    // The copy first, outside the archive's lock: it takes a while and colleagues keep saving meanwhile.
    const backup::Outcome copy = backup::copyBeforeImport(now);
    if (copy.kind == backup::Outcome::Kind::Busy) {
        // A daily copy or a restore holds the data folder's lock.
        if (restoreInProgress())
            throw RestoreInProgressError();
        throw ArchiveRefusal(archiveBusyWarning());
    }
    // Any result other than Made or Busy means no copy was taken, and then the batch is not even
    // planned.
    if (copy.kind != backup::Outcome::Kind::Made) {
        outcome.result = BatchOutcome::Result::CopyFailed;
        return outcome;
    }
    // copyName is set before the lock is taken, so a Declined, Failed or NotUndone outcome still
    // says where the copy is.
    outcome.copyName = copy.savedAs;

    const QString path = m_paths.employeeArchive();
    ArchiveLock lock(path);
    // Writing goes ahead when the lock is held or no lock can be had at all. Only a lock held
    // elsewhere refuses.
    if (!lock.held() && !lock.unavailable())
        throw ArchiveRefusal(archiveBusyWarning());
    // This is checked again under the lock, so a restore that started after the copy is still
    // caught.
    if (restoreInProgress())
        throw RestoreInProgressError();

    ArchiveUndo undo;
    undo.path = path;
    // Recorded before the archive is opened for the batch, so a file that only the batch brought
    // into being is removed on undo.
    undo.existed = QFileInfo::exists(path);
    bool writing = false; // from the first write on, a failure must put the archive back
    try {
        TRecordFile file(path, TSchedaDipendente::kSize);
        const FolderCardsNow cards(file, m_paths.balancesIni());
        // The planner runs with the file open under the lock. Any ArchiveError before writing
        // begins is rethrown, since nothing has changed yet.
        const std::optional<CardBatch> batch = plan(cards);
        if (!batch) {
            outcome.result = BatchOutcome::Result::Declined;
            return outcome;
        }
        undo.size = QFileInfo(path).size();
        // With 2 cards in a 6800-byte file, whole is 6712 and the tail holds the last 88 bytes.
        const qint64 whole = file.count() * TSchedaDipendente::kSize;
        if (undo.size > whole) {
            QFile tail(path);
            if (tail.open(QIODevice::ReadOnly) && tail.seek(whole))
                undo.tail = tail.readAll();
        }
        for (const auto& [position, card] : batch->rewrites)
            undo.originals.append({position, cards.card(position).bytes()});

        writing = true;
        for (const auto& [position, card] : batch->rewrites) {
            file.seek(position - 1);
            file.write(card);
        }
        for (const TSchedaDipendente& card : batch->appends) {
            // Each append seeks to the current count, so the cards follow one another in batch
            // order. The first one starts where the whole records end, over any trailing fragment.
            file.seek(file.count());
            file.write(card);
        }
        // The file is closed before the balances are written, so the cards are written out first
        // and putBack can reopen the file on its own.
        file.close();
        // The balances after the cards, in one write under their file's lock, each merged with
        // what a colleague typed meanwhile: if it fails, the cards are taken back too.
        if (leave::writeTypedChanges(m_paths.balancesIni(), batch->balances) != SharedWrite::Written) {
            // Any result but Written, Busy included, counts as a failure. The cards are put back,
            // and the outcome says whether that worked.
            outcome.result = putBack(undo) ? BatchOutcome::Result::Failed : BatchOutcome::Result::NotUndone;
            return outcome;
        }
    } catch (const ArchiveError&) {
        // file is already destroyed here, being local to the try block. Before the first write the
        // error passes up unchanged; after it, the archive is put back and the error becomes an
        // outcome.
        if (!writing)
            throw;
        outcome.result = putBack(undo) ? BatchOutcome::Result::Failed : BatchOutcome::Result::NotUndone;
        return outcome;
    }
    outcome.result = BatchOutcome::Result::Written;
    return outcome;
}

// ---- attachments ---------------------------------------------------------------------

void FolderStore::checkAttachment(const QString& name)
{
    // The folder is made or found first. A missing place gives an ArchiveError, and a link where
    // the attachment would go gives a refusal that names the link.
    if (!attachments::ensureFolder(m_paths))
        throw ArchiveError(QStringLiteral("mkpath %1").arg(m_paths.attachmentsFolder()));
    if (const QString link = attachments::linkInTheWay(m_paths, name); !link.isEmpty())
        throw ArchiveRefusal(linkWarning(link));
}

bool FolderStore::hasAttachment(const QString& name) const
{
    return attachments::existsInFolder(m_paths, name);
}

bool FolderStore::isAttachment(const QString& path, const QString& name) const
{
    return attachments::isFolderFile(m_paths, path, name);
}

void FolderStore::storeAttachment(const QString& path, const QString& name)
{
    if (!attachments::ensureFolder(m_paths))
        throw ArchiveError(QStringLiteral("mkpath %1").arg(m_paths.attachmentsFolder()));
    switch (attachments::copyIntoFolder(m_paths, path, name)) {
    case attachments::CopyResult::Copied:
    // AlreadyThere counts as success with nothing copied, as for a file that isAttachment
    // recognises.
    case attachments::CopyResult::AlreadyThere:
        return;
    case attachments::CopyResult::Failed:
        throw ArchiveError(QStringLiteral("copy %1 to %2").arg(path, m_paths.attachment(name)));
    case attachments::CopyResult::Link:
        throw ArchiveRefusal(linkWarning(attachments::linkInTheWay(m_paths, name)));
    case attachments::CopyResult::Busy:
        throw ArchiveRefusal(archiveBusyWarning());
    case attachments::CopyResult::Restoring:
        throw RestoreInProgressError();
    }
}

QString FolderStore::attachmentToOpen(const QString& name) const
{
    // The name is trimmed before the path is built. Whether the file exists is not checked.
    return m_paths.attachment(trimText(name));
}

std::optional<QByteArray> FolderStore::attachment(const QString& name) const
{
    // Only a plain file name is looked up in the attachments folder.
    if (!isPlainFileName(name))
        return std::nullopt;
    QFile file(m_paths.attachment(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// ---- work logs -----------------------------------------------------------------------

void FolderStore::scanWorkLog(qint64 cardPosition, const EntryVisitor& visit) const
{
    // Unlike lookAtWorkLog, this creates the folder and opens the log with TRecordFile's default
    // access.
    QDir().mkpath(m_paths.workLogFolder());
    TRecordFile file(m_paths.workLog(cardPosition), TSchedaLavoro::kSize);
    StoredEntry entry;
    while (!file.atEnd()) {
        file.read(entry.record);
        entry.position = file.position();
        // The revision is the entry's bytes, which saveWorkEntry compares whole before a rewrite.
        entry.revision = {entry.record.bytes()};
        visit(entry);
    }
    file.close();
}

void FolderStore::lookAtWorkLog(qint64 cardPosition, const EntryVisitor& visit) const
{
    // The same StoredEntry is reused for every entry. Its revision stays empty, and positions
    // count from 1 as entries are visited.
    StoredEntry entry;
    qint64 position = 0;
    scanRecordsReadOnly(m_paths.workLog(cardPosition), entry.record, [&] {
        entry.position = ++position;
        visit(entry);
    });
}

SaveOutcome FolderStore::saveWorkEntry(qint64 cardPosition, qint64 position, const TSchedaLavoro& entry,
                                       const Revision& shown)
{
    // The folder is made when the log is first read; if that failed, a save repeated once
    // the cause is gone must not fail for the folder alone.
    QDir().mkpath(m_paths.workLogFolder());
    // Position 0 appends. The shown token is the entry's bytes as read.
    SaveOutcome outcome = outcomeOf(writeGuarded(m_paths.workLog(cardPosition), entry, position, shown.token));
    // Written gives the bytes just saved as the revision. Changed gives the bytes stored now, so
    // the screen can retry against them.
    if (outcome.result == SaveOutcome::Result::Written)
        outcome.revision = {entry.bytes()};
    else if (outcome.result == SaveOutcome::Result::Changed)
        outcome.revision = {outcome.stored};
    return outcome;
}

QString FolderStore::workLogName(qint64 cardPosition) const
{
    return m_paths.workLog(cardPosition);
}

// ---- planners ------------------------------------------------------------------------

bool FolderStore::canKeepPlanner(const QString& codFisc) const
{
    // The code is trimmed before it is tested as part of a file name.
    return isSafeFileNamePart(trimText(codFisc));
}

QString FolderStore::plannerName(const QString& codFisc, int year) const
{
    return m_paths.planner(codFisc, QString::number(year));
}

QString FolderStore::plannerFile(const QString& codFisc, int year) const
{
    // Unlike the read-only lookups, which skip a code that cannot name a file, reading and writing
    // a planner throw for it.
    if (!canKeepPlanner(codFisc))
        throw ArchiveError(QStringLiteral("codice fiscale non valido per un nome di file: %1").arg(codFisc));
    return plannerName(codFisc, year);
}

QList<int> FolderStore::keptPlannerYears(const QString& codFisc) const
{
    QList<int> years;
    const QString cf = trimText(codFisc);
    if (cf.isEmpty() || !canKeepPlanner(cf))
        return years;
    // The name ends in " anno <year>.pln" and the code is the part before it.
    const QString prefix = plannerFileName(cf, QString()).chopped(QStringLiteral(".pln").size());
    for (const QString& name : QDir(m_paths.folder()).entryList({QStringLiteral("*.pln")}, QDir::Files)) {
        if (!name.startsWith(prefix))
            continue;
        bool ok = false;
        // For "<prefix>2024.pln", mid gives "2024.pln" and chopped(4) leaves "2024".
        const int year = name.mid(prefix.size()).chopped(4).toInt(&ok);
        // Rebuilding the name and comparing it whole rejects names such as "<prefix>02024.pln"
        // that toInt would still read as 2024.
        if (ok && plannerFileName(cf, QString::number(year)) == name)
            years.append(year);
    }
    // The order of entryList is not relied on; years are sorted here.
    std::sort(years.begin(), years.end());
    return years;
}

std::unique_ptr<PlannerLease> FolderStore::lockPlanner(const QString& codFisc, int year, const QDateTime& openedAt)
{
    // A code that cannot name a file gets a lease with no lock, reported as Unavailable.
    return std::make_unique<FolderLease>(canKeepPlanner(codFisc) ? plannerName(codFisc, year) : QString(),
                                         openedAt);
}

bool FolderStore::readPlanner(const QString& codFisc, int year, TSchedaPlanning& record) const
{
    // While a restore replaces the files, reading could create an empty planner in its way.
    if (restoreInProgress())
        throw RestoreInProgressError();
    // plannerFile throws for a code that cannot name a file.
    return readPlannerFile(plannerFile(codFisc, year), record);
}

void FolderStore::writePlanner(const QString& codFisc, int year, const TSchedaPlanning& record)
{
    writePlannerFile(plannerFile(codFisc, year), 0, record);
}

QHash<PlannerKey, PlannerTexts> FolderStore::plannerYears(const QList<PlannerKey>& which) const
{
    QHash<PlannerKey, PlannerTexts> years;
    for (const PlannerKey& key : which) {
        // A key named twice is read only once.
        if (years.contains(key))
            continue;
        // The entry exists before the code is checked, so a code that cannot name a file comes
        // back as a default PlannerTexts.
        PlannerTexts& texts = years[key];
        if (!canKeepPlanner(key.codFisc))
            continue;
        // Opened for reading only: a missing planner has no bookings and is not created, a
        // read-only one reads as well as a writable one.
        TSchedaPlanning record;
        const PlannerLook look = lookAtPlanner(plannerName(key.codFisc, key.year), record);
        // Unreadable carries the error. Any other state that is not Read, such as a missing
        // planner, leaves the entry with no days.
        if (look.state == PlannerLook::State::Unreadable) {
            texts.readable = false;
            texts.error = look.error;
        } else if (look.state == PlannerLook::State::Read) {
            texts.days.reserve(kDaysInPlanner);
            // The texts follow dayTable order, one for each of the 366 days.
            for (int i = 0; i < kDaysInPlanner; ++i)
                texts.days.append(record.text(TSchedaPlanning::dayField(i)));
        }
    }
    return years;
}

std::unique_ptr<PlannerMonths> FolderStore::plannerMonths(const QStringList& codFiscs, int year, int month) const
{
    QStringList files;
    files.reserve(codFiscs.size());
    // An empty name keeps its slot, so next() stays aligned with codFiscs.
    for (const QString& codFisc : codFiscs)
        files.append(canKeepPlanner(codFisc) ? plannerName(codFisc, year) : QString());
    return std::make_unique<FolderMonths>(std::move(files), year, month);
}

// ---- balances and the office's calendar ------------------------------------------------

QHash<QString, QMap<int, leave::Typed>> FolderStore::typedBalances(const QStringList& codFiscs) const
{
    return leave::readTypedYears(m_paths.balancesIni(), codFiscs);
}

void FolderStore::saveTypedBalance(const QString& codFisc, int year, const leave::Typed& shown,
                                   const leave::Typed& typed)
{
    // The balances use the general archive-busy warning.
    throwUnlessWritten(leave::writeTyped(m_paths.balancesIni(), codFisc, year, shown, typed), archiveBusyWarning(),
                       m_paths.balancesIni());
}

QList<Closure> FolderStore::closures() const
{
    return readClosures(m_paths.calendarIni());
}

void FolderStore::saveClosures(const ClosureChanges& changes)
{
    // The calendar has its own busy warning, naming its file.
    throwUnlessWritten(solvanta::saveClosures(m_paths.calendarIni(), changes),
                       QStringLiteral("Attenzione: il file Calendario.ini è in uso da un altro utente. Riprovare tra "
                                      "qualche istante."),
                       m_paths.calendarIni());
}

// Both settings are read from the calendar file on every call; nothing is cached.
QStringList FolderStore::countedLeaveKinds() const
{
    return readCountedKinds(m_paths.calendarIni());
}

QString FolderStore::annualLeaveMinimum() const
{
    return readAnnualMinimum(m_paths.calendarIni());
}

} // namespace solvanta
