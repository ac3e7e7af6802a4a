/*
 * Builds the work-log record layout once, on first call: its five fields in order, each with its
 * width.
 */
#include "storage/WorkLogRecord.h"

#include <array>

namespace solvanta {

const RecordLayout& workLogLayout()
{
    static constexpr std::array<FieldSpec, lav::FieldCount> kFields = {{
        {"Data", 10},
        {"Attivita", 50},
        {"Luogo", 28},
        {"Orario", 28},
        {"TotOre", 28},
    }};
    static const RecordLayout layout(kFields);
    return layout;
}

} // namespace solvanta
