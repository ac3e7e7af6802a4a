/*
 * Defines the employee card's layout, the name and width of each field in emp::Field order. It is
 * built into one RecordLayout on the first call and shared by every TSchedaDipendente.
 */
#include "storage/EmployeeRecord.h"

#include <array>

namespace solvanta {

const RecordLayout& employeeLayout()
{
    // Specs are matched to emp::Field by position, so this list and the enum must keep the same
    // order.
    static constexpr std::array<FieldSpec, emp::FieldCount> kFields = {{
        {"Dipendente", 50}, {"Sesso", 1},       {"DataNasc", 10},       {"Cittadinanza", 50},
        {"LuogoNasc", 50},  {"Indirizzo", 120}, {"Citta", 50},          {"Cap", 10},
        {"Nazione", 50},    {"CodFisc", 16},    {"Civile", 50},         {"PartitaIva", 11},
        {"Studio", 120},    {"Lingue", 120},    {"Email", 50},          {"Tel", 30},
        {"Cel", 30},        {"Qualifica", 50},  {"Reparto", 50},        {"Disponibilita", 120},
        {"Mansioni", 250},  {"Iban", 27},       {"DataAss", 10},        {"Retribuzione", 250},
        {"Note", 250},      {"File01", 250},    {"File02", 250},        {"File03", 250},
        {"Desc01", 250},    {"Desc02", 250},    {"Desc03", 250},
    }};
    static const RecordLayout layout(kFields);
    return layout;
}

} // namespace solvanta
