#pragma once
// Bytes of outside files that the tests hand to readers that expect something else.
#include <QByteArray>

namespace solvanta::test {

// The first bytes of a JPEG file, as a clerk's "foto.csv" would begin.
inline QByteArray jpegStart()
{
    static constexpr char bytes[] = "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xDB";
    return QByteArray(bytes, sizeof bytes - 1);
}

} // namespace solvanta::test
