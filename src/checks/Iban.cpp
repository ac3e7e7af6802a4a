/*
 * Computes the IBAN remainder by 97 one character at a time, so a number of any length fits in an
 * int: r stays below 97, so r*100+35 is at most 9735.
 */
#include "checks/Iban.h"

#include "storage/Text.h"

namespace solvanta::checks {

int ibanRemainder(const QString& text)
{
    QString iban = upperAZ(text);
    const qsizetype prefix = iban.indexOf(QStringLiteral("IBAN"));
    if (prefix >= 0)
        iban.remove(prefix, 4);
    // The country code and check digits move to the end, so "IT60X…" is read as "X…IT60".
    const QString rotated = iban.mid(4) + iban.left(4);

    // Long division one character at a time: a letter contributes its two digits.
    int r = 0;
    for (const QChar c : rotated) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            r = (r * 10 + (u - u'0')) % 97;
        } else if (u >= u'A' && u <= u'Z') {
            r = (r * 100 + (u - u'A' + 10)) % 97;
        } else {
            return 0;
        }
    }
    return r;
}

Verdict checkIban(const QString& text)
{
    const QString iban = trimText(text);
    // Inner spaces are removed only after this test, so they count towards the 27.
    if (iban.size() != kIbanLength)
        return Verdict::WrongLength;
    QString compact = iban;
    compact.remove(u' ');
    return ibanRemainder(compact) == 1 ? Verdict::Valid : Verdict::Invalid;
}

} // namespace solvanta::checks
