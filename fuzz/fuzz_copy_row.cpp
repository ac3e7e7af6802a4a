// Arbitrary bytes as a row the server sends in a COPY: splitting never fails, and the fields
// it gives, written back in COPY's text form, split into the same fields.
#include "server/BulkCopy.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<QByteArray> fields;
    std::vector<bool> nulls;
    solvanta::server::splitCopyRow(reinterpret_cast<const char*>(data), qsizetype(size), fields, nulls);
    if (fields.empty() || fields.size() != nulls.size())
        __builtin_trap();
    QByteArray row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row.append('\t');
        if (nulls[i])
            row.append("\\N");
        else
            solvanta::server::appendCopyText(row, fields[i].constData(), fields[i].size());
    }
    row.append('\n');
    std::vector<QByteArray> again;
    std::vector<bool> againNulls;
    solvanta::server::splitCopyRow(row.constData(), row.size(), again, againNulls);
    if (again != fields || againNulls != nulls)
        __builtin_trap();
    return 0;
}
