// Arbitrary bytes as the password store: reading never fails, and a write followed
// by a read gives back the value written.
#include "storage/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    (void)solvanta::readProfileString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"));
    const QString value = QStringLiteral("0A1B2C");
    if (solvanta::writeProfileString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"), value)
        && solvanta::readProfileString(path, QStringLiteral("accesso"), QStringLiteral("VALORE")) != value)
        __builtin_trap();
    return 0;
}
