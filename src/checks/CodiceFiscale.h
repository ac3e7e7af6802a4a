#pragma once
// The codice fiscale check: the 16th character must equal the one computed from the first fifteen.
#include "checks/CheckVerdict.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace solvanta::checks {

inline constexpr int kCodiceFiscaleLength = 16;

// Check character of the first fifteen characters (A-Z and 0-9 only); nothing when any of
// them is outside that set or there are fewer than fifteen.
std::optional<QChar> codiceFiscaleCheckChar(QStringView code);

// Upper-cases a-z (no trimming), then: WrongLength unless 16 characters long; Valid when the
// last character is the check character; Invalid otherwise, including any character outside
// A-Z and 0-9.
Verdict checkCodiceFiscale(const QString& text);

} // namespace solvanta::checks
