#pragma once
// TSchedaPlanning: one employee's leave plan for one year, 370 fields, 18816 bytes.
// Four header fields, then the 366 day fields Gen_01 .. Dic_31 (29 February always).
#include "storage/RecordCodec.h"

#include <QString>

#include <functional>

namespace solvanta {

namespace plan {
enum Field : int { Dipendente, CodFisc, Qualifica, Cel, FirstDay, FieldCount = FirstDay + 366 };
} // namespace plan

const RecordLayout& plannerLayout();

class TSchedaPlanning : public Record {
public:
    static constexpr int kSize = 18816;
    TSchedaPlanning() : Record(plannerLayout()) {}

    // Field index of the day at 0-based position in dayTable().
    static constexpr int dayField(int position) { return plan::FirstDay + position; }
};

// Reads the first record of a planner file into record; a missing file is created
// empty. False when the file holds no whole record. Throws ArchiveError.
bool readPlannerFile(const QString& path, TSchedaPlanning& record);

// How a planner looked to a reader that only looks: opened for reading alone, never
// created, so a read-only file, folder or share reads as well as a writable one.
struct PlannerLook {
    enum class State {
        NoRecord,   // missing, or shorter than a record: no bookings
        Read,       // the fields asked for are in the record
        Unreadable, // it is there but cannot be read
    };
    State state = State::NoRecord;
    QString error; // Unreadable: why, in a few words for the clerk
    bool readable() const { return state != State::Unreadable; }
};
// Reads fields firstField..lastField of the first record into record (only their bytes);
// the other fields are left as they are.
PlannerLook lookAtPlanner(const QString& path, TSchedaPlanning& record, int firstField = 0,
                          int lastField = plan::FieldCount - 1);
// The moments of a save at which a crash may come; the fault tests stop a process at each.
enum class PlannerSaveStep { Read, TemporaryOpened, HalfWritten, Written, Renamed };

// Writes record at 0-based index (0 appends to an empty file, rewrites record 1
// otherwise) and returns the 1-based position after the write. Throws ArchiveError;
// RestoreInProgressError, with nothing written, while a restore is under way.
// The new bytes go to a temporary file in the same folder that is flushed and renamed
// over the planner, so a crash leaves the old file or the new one; bytes after the
// record are carried over unread, the file's permissions are kept.
qint64 writePlannerFile(const QString& path, qint64 index, const TSchedaPlanning& record,
                        const std::function<void(PlannerSaveStep)>& afterStep = {});

} // namespace solvanta
