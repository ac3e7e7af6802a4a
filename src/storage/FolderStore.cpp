#include "storage/FolderStore.h"

#include "storage/AttachmentFolder.h"
#include "storage/DayTable.h"
#include "storage/Links.h"
#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace solvanta {
namespace {

// A card's revision: its bytes, then its photo's size and time (nothing when it has none).
QByteArray photoStampText(const FileStamp& stamp)
{
    if (!stamp.exists)
        return {};
    return QByteArray::number(stamp.size) + ';' + QByteArray::number(stamp.modified.toMSecsSinceEpoch());
}

Revision cardRevision(const QByteArray& bytes, const QString& photoFile)
{
    return {bytes + photoStampText(fileStamp(photoFile))};
}

// Writes the photo's bytes as they are; false when there are none or the file cannot be
// written, and never through a link planted in the shared folder.
bool writePhotoFile(const DataPaths& paths, qint64 position, const QByteArray& photo)
{
    if (photo.isEmpty() || isLink(paths.photosFolder()) || isLink(paths.photo(position)))
        return false;
    if (!QDir().mkpath(paths.photosFolder()))
        return false;
    QFile file(paths.photo(position));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = file.write(photo) == photo.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

// A guarded write's outcome; the writes it refused are thrown as refusals.
SaveOutcome outcomeOf(const GuardedWrite& write)
{
    SaveOutcome outcome;
    switch (write.result) {
    case GuardedWrite::Result::Written:
        outcome.result = SaveOutcome::Result::Written;
        break;
    case GuardedWrite::Result::Changed:
        outcome.result = SaveOutcome::Result::Changed;
        break;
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

class FolderLease final : public PlannerLease {
public:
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
    PlannerTexts next() override
    {
        if (m_next >= m_files.size())
            return {};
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
    card.position = file.position();
    file.close();
    card.revision = cardRevision(card.record.bytes(), m_paths.photo(card.position));
    return card;
}

void FolderStore::scanCards(const CardVisitor& visit) const
{
    TSchedaDipendente record;
    qint64 position = 0;
    scanRecords(m_paths.employeeArchive(), record, [&] { visit(record, ++position); });
}

void FolderStore::lookAtCards(const CardVisitor& visit) const
{
    const QFileInfo archive(m_paths.employeeArchive());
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
    const QByteArray shownPhoto = shown.token.mid(TSchedaDipendente::kSize);
    const QString photoFile = m_paths.photo(position);
    bool photoWritten = true;
    const GuardedWrite write = writeGuarded(
        m_paths.employeeArchive(), card, position, shownBytes,
        [&] { return photoStampText(fileStamp(photoFile)) == shownPhoto; },
        [&](qint64 saved) { photoWritten = writePhotoFile(m_paths, saved, photo); });
    SaveOutcome outcome = outcomeOf(write);
    if (outcome.result == SaveOutcome::Result::Written) {
        outcome.photoWritten = photoWritten;
        outcome.revision = cardRevision(card.bytes(), m_paths.photo(outcome.position));
    } else if (outcome.result == SaveOutcome::Result::Changed) {
        outcome.revision = cardRevision(outcome.stored, photoFile);
    }
    return outcome;
}

QByteArray FolderStore::photo(qint64 cardPosition) const
{
    QDir().mkpath(m_paths.photosFolder());
    QFile file(m_paths.photo(cardPosition));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// ---- attachments ---------------------------------------------------------------------

void FolderStore::checkAttachment(const QString& name)
{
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
    return m_paths.attachment(trimText(name));
}

// ---- work logs -----------------------------------------------------------------------

void FolderStore::scanWorkLog(qint64 cardPosition, const EntryVisitor& visit) const
{
    QDir().mkpath(m_paths.workLogFolder());
    TRecordFile file(m_paths.workLog(cardPosition), TSchedaLavoro::kSize);
    StoredEntry entry;
    while (!file.atEnd()) {
        file.read(entry.record);
        entry.position = file.position();
        entry.revision = {entry.record.bytes()};
        visit(entry);
    }
    file.close();
}

SaveOutcome FolderStore::saveWorkEntry(qint64 cardPosition, qint64 position, const TSchedaLavoro& entry,
                                       const Revision& shown)
{
    // The folder is made when the log is first read; if that failed, a save repeated once
    // the cause is gone must not fail for the folder alone.
    QDir().mkpath(m_paths.workLogFolder());
    SaveOutcome outcome = outcomeOf(writeGuarded(m_paths.workLog(cardPosition), entry, position, shown.token));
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
    return isSafeFileNamePart(trimText(codFisc));
}

QString FolderStore::plannerName(const QString& codFisc, int year) const
{
    return m_paths.planner(codFisc, QString::number(year));
}

QString FolderStore::plannerFile(const QString& codFisc, int year) const
{
    if (!canKeepPlanner(codFisc))
        throw ArchiveError(QStringLiteral("codice fiscale non valido per un nome di file: %1").arg(codFisc));
    return plannerName(codFisc, year);
}

std::unique_ptr<PlannerLease> FolderStore::lockPlanner(const QString& codFisc, int year, const QDateTime& openedAt)
{
    return std::make_unique<FolderLease>(canKeepPlanner(codFisc) ? plannerName(codFisc, year) : QString(),
                                         openedAt);
}

bool FolderStore::readPlanner(const QString& codFisc, int year, TSchedaPlanning& record) const
{
    // While a restore replaces the files, reading could create an empty planner in its way.
    if (restoreInProgress())
        throw RestoreInProgressError();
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
        if (years.contains(key))
            continue;
        PlannerTexts& texts = years[key];
        if (!canKeepPlanner(key.codFisc))
            continue;
        // Opened for reading only: a missing planner has no bookings and is not created, a
        // read-only one reads as well as a writable one.
        TSchedaPlanning record;
        const PlannerLook look = lookAtPlanner(plannerName(key.codFisc, key.year), record);
        if (look.state == PlannerLook::State::Unreadable) {
            texts.readable = false;
            texts.error = look.error;
        } else if (look.state == PlannerLook::State::Read) {
            texts.days.reserve(kDaysInPlanner);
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
    throwUnlessWritten(leave::writeTyped(m_paths.balancesIni(), codFisc, year, shown, typed), archiveBusyWarning(),
                       m_paths.balancesIni());
}

QList<Closure> FolderStore::closures() const
{
    return readClosures(m_paths.calendarIni());
}

void FolderStore::saveClosures(const ClosureChanges& changes)
{
    throwUnlessWritten(solvanta::saveClosures(m_paths.calendarIni(), changes),
                       QStringLiteral("Attenzione: il file Calendario.ini è in uso da un altro utente. Riprovare tra "
                                      "qualche istante."),
                       m_paths.calendarIni());
}

QStringList FolderStore::countedLeaveKinds() const
{
    return readCountedKinds(m_paths.calendarIni());
}

QString FolderStore::annualLeaveMinimum() const
{
    return readAnnualMinimum(m_paths.calendarIni());
}

} // namespace solvanta
