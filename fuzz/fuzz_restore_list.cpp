// The list a restore keeps beside the data, which anyone on the share can rewrite: every
// path taken from it must stay inside the data folder.
#include "storage/Backup.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& rel : solvanta::backup::restoreList(bytes)) {
        const QStringList parts = rel.split(u'/');
        for (const QString& part : parts) {
            if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String(".") || part.contains(u'\\'))
                std::abort();
        }
        if (!solvanta::backup::isDataPath(rel))
            std::abort();
    }
    return 0;
}
