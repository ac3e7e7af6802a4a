/*
 * Declares the employee card record: emp::Field numbers its fields in record order, and
 * TSchedaDipendente is a Record bound to the shared employeeLayout().
 */
#pragma once
// TSchedaDipendente: the employee card, 31 fields, 3356 bytes.
#include "storage/RecordCodec.h"

namespace solvanta {

namespace emp {
enum Field : int {
    Dipendente, Sesso, DataNasc, Cittadinanza, LuogoNasc, Indirizzo, Citta, Cap, Nazione, CodFisc,
    Civile, PartitaIva, Studio, Lingue, Email, Tel, Cel, Qualifica, Reparto, Disponibilita, Mansioni,
    Iban, DataAss, Retribuzione, Note, File01, File02, File03, Desc01, Desc02, Desc03,
    // FieldCount follows the last field and sizes the layout's array of field specs.
    FieldCount
};
} // namespace emp

const RecordLayout& employeeLayout();

class TSchedaDipendente : public Record {
public:
    static constexpr int kSize = 3356;
    TSchedaDipendente() : Record(employeeLayout()) {}
};

} // namespace solvanta
