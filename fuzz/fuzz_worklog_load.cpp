// Arbitrary bytes as a work log: listing and finding a line never crash and never
// read past the whole records.
#include "storage/TRecordFile.h"
#include "worklog/WorkLog.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lavori_Dipendente_1.pro"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QStringList lines = solvanta::readWorkLogLines(path);
    try {
        if (!lines.isEmpty())
            (void)solvanta::findActivity(path, lines.last());
    } catch (const solvanta::ArchiveError&) {
    }
    return 0;
}
