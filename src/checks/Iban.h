#pragma once
// The IBAN check: a 27-character text whose modulo-97 remainder is 1.
#include "checks/CheckVerdict.h"

#include <QString>

namespace solvanta::checks {

inline constexpr int kIbanLength = 27;

// Remainder of the IBAN number by 97: letters a-z upper-cased, the first "IBAN" removed,
// the first four characters moved to the end, letters A-Z read as 10-35. Zero when the text
// holds anything other than letters A-Z and digits (so it can never pass) or is empty.
int ibanRemainder(const QString& text);

// Trims, then: WrongLength unless 27 characters long (inner spaces count); otherwise the
// spaces are removed and the IBAN is Valid when its remainder is 1.
Verdict checkIban(const QString& text);

} // namespace solvanta::checks
