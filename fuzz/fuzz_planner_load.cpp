// Arbitrary bytes as a planner file: loading reads the first whole record or nothing,
// every day text fits its field, a read-only look sees the same record, and saving
// rewrites only the first record.
#include "planner/PlannerRecord.h"
#include "storage/TRecordFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

// Every call writes the input to one file, then checks that loading, a read-only look and saving
// agree; an ArchiveError thrown by any step ends the run quietly without a trap.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so one temporary folder serves every run, and the Truncate open below empties the
    // file left by the previous input.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("planner.pln"));
    const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(original);
    }
    try {
        solvanta::TSchedaPlanning record;
        const bool loaded = solvanta::readPlannerFile(path, record);
        // Loading must succeed exactly when a whole record is present: an input one byte shorter
        // than kSize reads nothing.
        if (loaded != (original.size() >= solvanta::TSchedaPlanning::kSize))
            __builtin_trap();
        // Even a record made of arbitrary bytes must decode each field to no more characters than
        // its capacity.
        for (int f = 0; f < record.layout().fieldCount(); ++f) {
            if (record.text(f).size() > record.layout().capacity(f))
                __builtin_trap();
        }
        solvanta::TSchedaPlanning looked;
        const solvanta::PlannerLook look = solvanta::lookAtPlanner(path, looked);
        const auto expected = loaded ? solvanta::PlannerLook::State::Read : solvanta::PlannerLook::State::NoRecord;
        // The look must say Read exactly when loading succeeded, and then hold the same bytes.
        if (look.state != expected || (loaded && looked.bytes() != record.bytes()))
            __builtin_trap();
        solvanta::writePlannerFile(path, 0, record);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            __builtin_trap();
        const QByteArray after = f.readAll();
        // Writing at position 0 replaces only the first kSize bytes, so anything past them must
        // come back unchanged.
        if (original.size() > solvanta::TSchedaPlanning::kSize
            && after.mid(solvanta::TSchedaPlanning::kSize) != original.mid(solvanta::TSchedaPlanning::kSize))
            __builtin_trap();
    } catch (const solvanta::ArchiveError&) {
    }
    return 0;
}
