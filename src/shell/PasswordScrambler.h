#pragma once
// The scrambled form of the password in the store: two upper-case hexadecimal digits
// per character, each byte XORed with a key that advances with the scrambled byte.
#include <QString>

#include <optional>

namespace solvanta {

inline constexpr int kMaxPasswordLength = 255;

// True when every character fits in 8 bits and there are at most 255 of them,
// so that the stored form can be typed back.
bool isStorablePassword(const QString& password);
QString scramblePassword(const QString& password);
// Empty optional when a pair is not hexadecimal.
std::optional<QString> unscramblePassword(const QString& stored);

} // namespace solvanta
