/*
 * Scrambles the password into hexadecimal text and back, and keeps it in the profile store. Each
 * character's low byte is XORed with the high byte of a 16-bit running key and written as two hex
 * digits, after which the key advances from that scrambled byte. unscramblePassword walks the same
 * key from the same start, so both directions must advance it identically to stay in step.
 * writeStoredPassword normalises, checks and scrambles before writing; readStoredPassword
 * unscrambles whatever the store returns.
 */
#include "shell/PasswordScrambler.h"

#include "storage/ProfileFile.h"
#include "storage/Text.h"

#include <algorithm>
#include <cstdint>

namespace solvanta {
namespace {

constexpr std::uint16_t kK0 = 0x5A3C;
constexpr std::uint16_t kM = 0x6D2B;
constexpr std::uint16_t kA = 0x3917;

std::uint16_t advance(std::uint16_t k, unsigned c)
{
    // The sum and product are computed in unsigned and cut back to 16 bits, so any overflow simply
    // wraps.
    return static_cast<std::uint16_t>((c + k) * kM + kA);
}

int hexValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

bool isStorablePassword(const QString& password)
{
    if (password.size() > kMaxPasswordLength)
        return false;
    for (const QChar c : password) {
        if (c.unicode() > 255)
            return false;
    }
    return true;
}

QString scramblePassword(const QString& password)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString out;
    std::uint16_t k = kK0;
    const qsizetype n = std::min<qsizetype>(password.size(), kMaxPasswordLength);
    out.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) {
        // Only the low byte survives; writeStoredPassword rejects wider characters through
        // isStorablePassword before scrambling.
        const unsigned b = password.at(i).unicode() & 0xFFu;
        const unsigned c = (b ^ (k >> 8)) & 0xFFu;
        out.append(QLatin1Char(kHex[c >> 4]));
        out.append(QLatin1Char(kHex[c & 0xF]));
        // The key follows the scrambled byte c, not the plain one, so unscrambling can step it
        // from the digits it reads.
        k = advance(k, c);
    }
    return out;
}

std::optional<QString> unscramblePassword(const QString& stored)
{
    QString out;
    std::uint16_t k = kK0;
    // A trailing odd digit is ignored: "ABC" reads as one character.
    const qsizetype n = stored.size() / 2;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = hexValue(stored.at(2 * i));
        const int lo = hexValue(stored.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            return std::nullopt;
        const unsigned c = static_cast<unsigned>(hi * 16 + lo);
        out.append(QChar(char16_t((c ^ (k >> 8)) & 0xFFu)));
        k = advance(k, c);
    }
    // An empty stored value gives an empty string, not an empty optional.
    return out;
}

QString normalisedPassword(const QString& typed)
{
    return trimUpper(typed);
}

bool passwordMatches(const QString& unscrambled, const QString& typed)
{
    const QString wanted = normalisedPassword(typed);
    return !wanted.isEmpty() && trimText(unscrambled) == wanted;
}

std::optional<QString> readStoredPassword(const QString& storePath)
{
    return unscramblePassword(readProfileString(storePath, QStringLiteral("Accesso"), QStringLiteral("Valore")));
}

bool writeStoredPassword(const QString& storePath, const QString& typed)
{
    const QString password = normalisedPassword(typed);
    // The check runs on the trimmed, upper-cased form, so the length limit counts what is actually
    // stored.
    if (!isStorablePassword(password))
        return false;
    return writeProfileString(storePath, QStringLiteral("Accesso"), QStringLiteral("Valore"),
                              trimText(scramblePassword(password)));
}

} // namespace solvanta
