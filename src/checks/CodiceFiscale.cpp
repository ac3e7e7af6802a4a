#include "checks/CodiceFiscale.h"

#include "storage/Text.h"

#include <array>

namespace solvanta::checks {
namespace {

// Values of the letters A-Z in odd positions (1st, 3rd, ...); a digit counts as the letter
// in its own place (0 as A, 9 as J).
constexpr std::array<int, 26> kOddValues = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                            20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

// Position of the character in its table (0-25), or -1 when it has no value.
int tableIndex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    return -1;
}

} // namespace

std::optional<QChar> codiceFiscaleCheckChar(QStringView code)
{
    if (code.size() < kCodiceFiscaleLength - 1)
        return std::nullopt;
    int sum = 0;
    for (int p = 1; p <= kCodiceFiscaleLength - 1; ++p) {
        const QChar c = code.at(p - 1);
        const int index = tableIndex(c);
        if (index < 0)
            return std::nullopt;
        // Even positions: a digit counts its own value, a letter its place in the alphabet.
        sum += (p % 2 == 1) ? kOddValues[static_cast<std::size_t>(index)] : index;
    }
    return QChar(u'A' + sum % 26);
}

Verdict checkCodiceFiscale(const QString& text)
{
    const QString code = upperAZ(text);
    if (code.size() != kCodiceFiscaleLength)
        return Verdict::WrongLength;
    const std::optional<QChar> expected = codiceFiscaleCheckChar(code);
    return expected && *expected == code.at(kCodiceFiscaleLength - 1) ? Verdict::Valid : Verdict::Invalid;
}

} // namespace solvanta::checks
