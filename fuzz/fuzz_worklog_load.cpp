// Arbitrary bytes as a work log: listing and finding a line never crash and never
// read past the whole records.
#include "storage/FolderStore.h"
#include "worklog/WorkLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static const solvanta::FolderStore store(dir.path());
    const QString path = store.workLogName(1);
    QDir().mkpath(store.paths().workLogFolder());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QStringList lines = solvanta::readWorkLogLines(store, 1);
    try {
        if (!lines.isEmpty())
            (void)solvanta::findActivity(store, 1, lines.last());
    } catch (const solvanta::ArchiveError&) {
    }
    return 0;
}
