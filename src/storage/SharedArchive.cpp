#include "storage/SharedArchive.h"

#include "storage/DataFolder.h"
#include "storage/RestoreMark.h"
#include "storage/TRecordFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace solvanta {

QString archiveBusyWarning()
{
    return QStringLiteral("Attenzione: l'archivio è in uso da un altro utente. Riprovare tra qualche istante.");
}

QString modifiedByOtherQuestion()
{
    return QStringLiteral("Attenzione: la scheda è stata modificata da un altro utente dopo l'apertura. "
                          "Sovrascrivere le sue modifiche?");
}

ArchiveLock::ArchiveLock(const QString& archivePath, int waitMs)
    : m_lock(lockPathOf(archivePath))
{
    m_lock.setStaleLockTime(30 * 1000);
    // Short steps instead of QLockFile's doubling sleeps: a colleague's write lasts milliseconds.
    QDeadlineTimer deadline(waitMs);
    while (!(m_held = m_lock.tryLock(0)) && !deadline.hasExpired()) {
        // A folder where no lock can be made (read-only) is not a colleague's lock:
        // the write goes ahead and fails or succeeds as the file allows.
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_unavailable = true;
            return;
        }
        QThread::msleep(10);
    }
}

void touchLockFile(const QString& lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadWrite))
        return;
    const QByteArray bytes = file.readAll();
    if (file.seek(0))
        file.write(bytes);
}

FileStamp fileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified()};
}

GuardedWrite writeGuarded(const QString& path, const Record& record, qint64 position, const QByteArray& baseline,
                          const std::function<bool()>& stillSame, const std::function<void(qint64)>& afterWrite)
{
    GuardedWrite outcome;
    ArchiveLock lock(path);
    if (!lock.held() && !lock.unavailable())
        return outcome;
    // Looked at under the lock: a restore that marks the folder after this waits for the lock.
    if (restoreInProgress()) {
        outcome.result = GuardedWrite::Result::Restoring;
        return outcome;
    }
    const int size = record.layout().size();
    // Opened under the lock, the file's size is its real one: a colleague's append counts.
    TRecordFile file(path, size);
    if (position > 0) {
        Record stored(record.layout());
        file.seek(position - 1);
        file.read(stored);
        if (stored.bytes() != baseline || (stillSame && !stillSame())) {
            outcome.result = GuardedWrite::Result::Changed;
            outcome.stored = stored.bytes();
            return outcome;
        }
    }
    file.seek(position > 0 ? position - 1 : file.count());
    file.write(record);
    outcome.position = file.position();
    file.close();
    outcome.result = GuardedWrite::Result::Written;
    if (afterWrite)
        afterWrite(outcome.position);
    return outcome;
}

} // namespace solvanta
