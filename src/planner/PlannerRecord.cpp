#include "planner/PlannerRecord.h"

#include "planner/DayTable.h"
#include "storage/TRecordFile.h"

#include <QByteArray>

#include <array>
#include <vector>

namespace solvanta {

const RecordLayout& plannerLayout()
{
    // The day field names live as long as the layout that points at them.
    static const std::array<QByteArray, kDaysInPlanner> dayNames = [] {
        std::array<QByteArray, kDaysInPlanner> names;
        for (const DayInfo& d : dayTable())
            names[d.index - 1] = d.suffix.toLatin1();
        return names;
    }();
    static const RecordLayout layout = [] {
        std::vector<FieldSpec> fields = {{"Dipendente", 50}, {"CodFisc", 16}, {"Qualifica", 50}, {"Cel", 30}};
        for (const QByteArray& name : dayNames)
            fields.push_back({name.constData(), 50});
        return RecordLayout(fields);
    }();
    return layout;
}

bool readPlannerFile(const QString& path, TSchedaPlanning& record)
{
    TRecordFile file(path, TSchedaPlanning::kSize);
    const bool hasRecord = file.count() >= 1;
    if (hasRecord) {
        file.seek(0);
        file.read(record);
    }
    file.close();
    return hasRecord;
}

qint64 writePlannerFile(const QString& path, qint64 index, const TSchedaPlanning& record)
{
    TRecordFile file(path, TSchedaPlanning::kSize);
    file.seek(index);
    file.write(record);
    const qint64 position = file.position();
    file.close();
    return position;
}

} // namespace solvanta
