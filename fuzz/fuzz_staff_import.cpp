// Arbitrary bytes as a staff list to import: reading, matching the columns, planning every
// row against a small archive and writing the discarded rows never crash, and every card
// the plan would write has each value within its field.
#include "registry/StaffCsv.h"

#include <cstdint>
#include <cstdlib>

using namespace solvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const staff::Existing existing = [] {
        QList<TSchedaDipendente> cards;
        for (const auto& [name, code] : {std::pair{"Rossi Mario", "RSSMRA80A01H501U"},
                                         std::pair{"Bianchi Anna", "BNCNNA85B41F205Y"},
                                         std::pair{"Bianchi Anna", "BNCNNA85B41F205Y"},
                                         std::pair{"Neri Paolo", ""}}) {
            TSchedaDipendente card;
            card.setText(emp::Dipendente, QString::fromUtf8(name));
            card.setText(emp::CodFisc, QString::fromUtf8(code));
            cards.append(card);
        }
        return staff::existingOf(cards, [](const QString&, int year) {
            return year == 2025 ? leave::Typed{260, std::nullopt} : leave::Typed{};
        });
    }();
    const CsvTable table = readCsv(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const staff::ImportPlan plan = staff::planImport(table, existing);
    for (const staff::PlannedRow& row : plan.rows) {
        (void)row.result();
        if (row.outcome != staff::PlannedRow::Outcome::New && row.outcome != staff::PlannedRow::Outcome::Update)
            continue;
        for (int f = 0; f < emp::FieldCount; ++f) {
            // A value the plan accepted is never cut when the card is written.
            if (row.card.text(f).size() > employeeLayout().capacity(f))
                std::abort();
        }
    }
    (void)plan.summary();
    (void)plan.ignoredColumns();
    (void)staff::discardedCsv(plan);
    return 0;
}
