// Arbitrary bytes as the password store: reading never fails, and a write followed
// by a read gives back the value written. Read whole and written whole, as a copy to and from
// the server does, the file gives back the same sections and keys.
#include "storage/ProfileFile.h"

#include <QFile>
#include <QStringList>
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
    const auto keysOf = [](const QList<solvanta::ProfileSection>& sections) {
        QStringList keys;
        for (const solvanta::ProfileSection& section : sections) {
            keys << u'[' + section.name + u']';
            for (const solvanta::ProfileEntry& entry : section.entries)
                keys << entry.first;
        }
        return keys;
    };
    const std::optional<QList<solvanta::ProfileSection>> whole = solvanta::readProfileFile(path);
    if (!whole)
        __builtin_trap();
    const QString copy = dir.filePath(QStringLiteral("copia.ini"));
    if (!solvanta::writeProfileFile(copy, *whole))
        __builtin_trap();
    const std::optional<QList<solvanta::ProfileSection>> again = solvanta::readProfileFile(copy);
    if (!again || keysOf(*again) != keysOf(*whole))
        __builtin_trap();
    const QString value = QStringLiteral("0A1B2C");
    if (solvanta::writeProfileString(path, QStringLiteral("Accesso"), QStringLiteral("Valore"), value)
        && solvanta::readProfileString(path, QStringLiteral("accesso"), QStringLiteral("VALORE")) != value)
        __builtin_trap();
    return 0;
}
