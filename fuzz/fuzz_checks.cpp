// Arbitrary text typed into the three identifier checks: every verdict must come back
// without a crash or an out-of-table read, and the office lookup must stay in its table.
#include "checks/CodiceFiscale.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Both readings of the bytes: Latin-1 (one character a byte) and UTF-8 (accents, symbols).
    const char* bytes = reinterpret_cast<const char*>(data);
    const auto n = static_cast<qsizetype>(size);
    for (const QString& text : {QString::fromLatin1(bytes, n), QString::fromUtf8(bytes, n)}) {
        (void)solvanta::checks::checkCodiceFiscale(text);
        (void)solvanta::checks::codiceFiscaleCheckChar(text);
        (void)solvanta::checks::checkPartitaIva(text);
        (void)solvanta::checks::partitaIvaCheckDigit(text);
        (void)solvanta::checks::partitaIvaOffice(text);
        (void)solvanta::checks::checkIban(text);
        (void)solvanta::checks::ibanRemainder(text);
    }
    return 0;
}
