#pragma once
// TSchedaLavoro: one activity of an employee's work log, 5 fields, 149 bytes.
#include "storage/RecordCodec.h"

namespace solvanta {

namespace lav {
enum Field : int { Data, Attivita, Luogo, Orario, TotOre, FieldCount };
} // namespace lav

const RecordLayout& workLogLayout();

class TSchedaLavoro : public Record {
public:
    static constexpr int kSize = 149;
    TSchedaLavoro() : Record(workLogLayout()) {}
};

} // namespace solvanta
