#pragma once
// Record files shared by several program instances: a short exclusive lock around each
// write, appends at the file's real end, and a rewrite that notices a colleague's change.
#include "storage/RecordCodec.h"

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <functional>

namespace solvanta {

// "Attenzione: l'archivio è in uso da un altro utente. ..." (the lock was not had in time).
QString archiveBusyWarning();
// The question asked before overwriting a record a colleague changed since it was shown.
QString modifiedByOtherQuestion();

// Held only around one write: stale after 30 seconds, given up after 5 seconds of waiting.
class ArchiveLock {
public:
    explicit ArchiveLock(const QString& archivePath, int waitMs = 5000);
    bool held() const { return m_held; }
    // No lock file can be made there at all (a read-only folder).
    bool unavailable() const { return m_unavailable; }

private:
    QLockFile m_lock;
    bool m_held = false;
    bool m_unavailable = false;
};

// Writes a lock file's bytes again, so that the file system stamps its modification time
// and every computer measures the lock's age against the same clock: a holder busy for a
// long time keeps its lock from looking stale. Nothing happens where the file cannot be
// opened (Windows keeps a held lock closed to others, and nobody can delete it there).
void touchLockFile(const QString& lockPath);

// Size and modification time of a file that belongs to a record (the card's photo).
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp fileStamp(const QString& path);

struct GuardedWrite {
    enum class Result { Written, Changed, Busy, Restoring };
    Result result = Result::Busy;
    qint64 position = 0; // Written: the record's 1-based position
    QByteArray stored;   // Changed: the record as it is stored now
};

// Under the archive's lock: refuses while a restore is under way (Restoring, nothing
// written); appends record at the file's real end (position 0), or rewrites
// the record at the 1-based position if the stored bytes still equal baseline and
// stillSame() agrees (when given). afterWrite runs under the same lock with the position
// written. Throws ArchiveError.
GuardedWrite writeGuarded(const QString& path, const Record& record, qint64 position, const QByteArray& baseline,
                          const std::function<bool()>& stillSame = {},
                          const std::function<void(qint64)>& afterWrite = {});

} // namespace solvanta
