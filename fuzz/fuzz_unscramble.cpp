// Arbitrary stored text: unscrambling either fails cleanly or gives a password that
// scrambles back to the same digits (upper-cased, odd digit dropped).
#include "shell/PasswordScrambler.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString stored = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> plain = solvanta::unscramblePassword(stored);
    if (plain && plain->size() <= solvanta::kMaxPasswordLength) {
        const QString expected = stored.left(stored.size() / 2 * 2).toUpper();
        if (solvanta::scramblePassword(*plain) != expected)
            __builtin_trap();
    }
    return 0;
}
