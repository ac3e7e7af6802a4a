// Arbitrary bytes as a profile file: reading never fails, reading every section at once
// agrees with reading each, a file read whole and written whole (as a copy to and from the
// server does) gives back the same sections and keys, and a write followed by a read gives
// back the value written.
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
    // One reading of every section gives each section as reading it alone does.
    const auto sections = solvanta::readProfileSections(path);
    for (auto it = sections.begin(); it != sections.end(); ++it)
        if (it.value() != solvanta::readProfileSection(path, it.key()))
            __builtin_trap();
    const auto keysOf = [](const QList<solvanta::ProfileSection>& list) {
        QStringList keys;
        for (const solvanta::ProfileSection& section : list) {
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
