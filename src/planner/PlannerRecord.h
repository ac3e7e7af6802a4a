#pragma once
// TSchedaPlanning: one employee's leave plan for one year, 370 fields, 18816 bytes.
// Four header fields, then the 366 day fields Gen_01 .. Dic_31 (29 February always).
#include "storage/RecordCodec.h"

#include <QString>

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
// Writes record at 0-based index (0 appends to an empty file, rewrites record 1
// otherwise) and returns the 1-based position after the write. Throws ArchiveError.
qint64 writePlannerFile(const QString& path, qint64 index, const TSchedaPlanning& record);

} // namespace solvanta
