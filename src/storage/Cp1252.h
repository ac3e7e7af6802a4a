#pragma once
// Windows-1252, the 8-bit code page of the archives.
#include <QByteArray>
#include <QString>

namespace solvanta::cp1252 {

// Whether the code page has the character.
bool hasChar(char16_t c);
// A character the code page lacks becomes '?'.
QByteArray encode(const QString& text);
QString decode(const char* bytes, qsizetype length);
// Decodes length bytes into dst, which has room for them.
void decodeInto(const char* bytes, qsizetype length, QChar* dst);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

} // namespace solvanta::cp1252
