#pragma once
// The scrambled form of the password in the store: two upper-case hexadecimal digits
// per character, each byte XORed with a key that advances with the scrambled byte.
// Also the store itself: section "Accesso", key "Valore" of an INI file.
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

// The password as typed goes into the store upper-cased (a-z only) and trimmed.
QString normalisedPassword(const QString& typed);
// Stored (unscrambled) against typed: both trimmed, the typed one upper-cased. A blank
// typed password never matches, not even an empty store.
bool passwordMatches(const QString& unscrambled, const QString& typed);

// Reads and unscrambles the store; a missing file or key reads as the empty password,
// a value that is not hexadecimal gives an empty optional.
std::optional<QString> readStoredPassword(const QString& storePath);
// Writes the scrambled normalised password; false (store unchanged) when the password is
// not storable or the file cannot be written.
bool writeStoredPassword(const QString& storePath, const QString& typed);

} // namespace solvanta
