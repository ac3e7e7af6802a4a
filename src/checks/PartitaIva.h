#pragma once
// The partita IVA check: eleven digits whose last is the check digit of the first ten;
// digits 8 to 10 name the VAT office that issued the number.
#include "checks/CheckVerdict.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace solvanta::checks {

inline constexpr int kPartitaIvaLength = 11;

// Check digit of the first ten characters; nothing when any of them is not a digit 0-9 or
// there are fewer than ten.
std::optional<int> partitaIvaCheckDigit(QStringView number);

// Upper-cases a-z (no trimming), then: WrongLength unless 11 characters long; Valid when all
// are digits and the last is the check digit; Invalid otherwise.
Verdict checkPartitaIva(const QString& text);

// Name of the VAT office with the three-digit code ("001" ... "121"); empty when it has none.
QString vatOfficeName(QStringView code);

// Office of an 11-character number: its characters 8 to 10 looked up as a code.
QString partitaIvaOffice(const QString& number);

} // namespace solvanta::checks
