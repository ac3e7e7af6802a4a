// Arbitrary bytes as Calendario.ini or Saldi_Ferie.ini when a clerk's changes are merged
// into them: the merge never fails on what it reads, what the clerk saved reads back, and
// the other sections keep their values.
#include "planner/LeaveBalance.h"
#include "planner/WorkingDays.h"
#include "storage/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace solvanta;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Calendario.ini"));
    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Closures: the first one stored is changed, another is added.
    if (!writeFile(path, original))
        return 0;
    const QString other = readProfileString(path, QStringLiteral("Ferie"), QStringLiteral("Tipologie"));
    const QList<Closure> before = readClosures(path);
    const Closure added{24, 12, 2030, QStringLiteral("Vigilia")};
    ClosureChanges changes;
    changes.added = {added};
    if (!before.isEmpty())
        changes.changed = {{before.first(), Closure{before.first().day, before.first().month, before.first().year,
                                                    QStringLiteral("Cambiata")}}};
    if (saveClosures(path, changes) == SharedWrite::Written) {
        const QList<Closure> after = readClosures(path);
        if (!after.contains(added) || (!before.isEmpty() && !after.contains(changes.changed.first().second)))
            __builtin_trap();
        if (readProfileString(path, QStringLiteral("Ferie"), QStringLiteral("Tipologie")) != other)
            __builtin_trap();
    }

    // Balances: one calendar's year typed over whatever the file holds.
    if (!writeFile(path, original))
        return 0;
    const QString cf = QStringLiteral("RSSMRA80A01H501U");
    const leave::Typed stored = leave::readTyped(path, cf, 2025);
    const leave::Typed typed{stored.allowance ? std::nullopt : std::optional<int>(225), -15};
    if (leave::writeTyped(path, cf, 2025, stored, typed) == SharedWrite::Written
        && leave::readTyped(path, cf, 2025) != typed)
        __builtin_trap();
    return 0;
}
