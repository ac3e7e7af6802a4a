// Arbitrary bytes as an archive: every record of every format must decode without
// reading outside its buffer, and re-encoding a decoded text must be stable.
#include "storage/EmployeeRecord.h"
#include "storage/RecordCodec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

const solvanta::RecordLayout& smallLayout()
{
    // Capacities of 1, 50 and 255 cover a single-character field and a long one beside the
    // employee layout.
    static constexpr std::array<solvanta::FieldSpec, 3> kFields = {{{"A", 1}, {"B", 50}, {"C", 255}}};
    static const solvanta::RecordLayout layout(kFields);
    return layout;
}

void exercise(const solvanta::RecordLayout& layout, const std::uint8_t* data, std::size_t size)
{
    solvanta::Record rec(layout);
    // The input is cut into record-sized chunks, and the last one may be short: with a size of 300
    // and 700 bytes the chunks are 300, 300 and 100.
    for (std::size_t start = 0; start < size; start += static_cast<std::size_t>(layout.size())) {
        const std::size_t n = std::min<std::size_t>(size - start, static_cast<std::size_t>(layout.size()));
        // Clearing first means a short chunk leaves the rest of the buffer as a fresh record has
        // it, not as the previous chunk left it.
        rec.clear();
        std::memcpy(rec.bytes().data(), data + start, n);
        for (int f = 0; f < layout.fieldCount(); ++f) {
            const QString text = rec.text(f);
            if (text.size() > layout.capacity(f))
                __builtin_trap();
            solvanta::Record again(layout);
            // Text decoded from any bytes, set into a fresh record, must read back identical.
            again.setText(f, text);
            if (again.text(f) != text)
                __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    exercise(smallLayout(), data, size);
    exercise(solvanta::employeeLayout(), data, size);
    return 0;
}
