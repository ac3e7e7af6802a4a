#pragma once
// INI ("profile") files with the Windows rules: section and key names ignore case,
// a missing file, section or key reads as empty, writing creates what is missing and
// keeps every other line as it was.
#include <QString>

namespace solvanta {

QString readProfileString(const QString& path, const QString& section, const QString& key);
// False when the file cannot be written; the file is then unchanged.
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);

} // namespace solvanta
