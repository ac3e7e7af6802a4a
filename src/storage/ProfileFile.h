#pragma once
// INI ("profile") files with the Windows rules: section and key names ignore case,
// a missing file, section or key reads as empty, writing creates what is missing and
// keeps every other line as it was.
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>

#include <optional>
#include <utility>

namespace solvanta {

QString readProfileString(const QString& path, const QString& section, const QString& key);
// False when the file cannot be written; the file is then unchanged.
bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);
struct ProfileString {
    QString section;
    QString key;
    QString value;
};
// Every key in one write: all of them are stored, or (false) the file is unchanged.
bool writeProfileStrings(const QString& path, const QList<ProfileString>& strings);

// One key=value line of a section, as read (key and value trimmed, value unquoted).
using ProfileEntry = std::pair<QString, QString>;

// The entries of a section in file order (every section of that name, duplicate keys included).
// readable, when given, is false for a file that exists but cannot be read.
QList<ProfileEntry> readProfileSection(const QString& path, const QString& section, bool* readable = nullptr);
QStringList readProfileKeys(const QString& path, const QString& section);
// Every section's entries from one reading of the file, as readProfileSection gives each,
// keyed by the section's name case-folded (QString::toCaseFolded): for files of many sections.
QHash<QString, QList<ProfileEntry>> readProfileSections(const QString& path);
// Removes every line of the key in the section; true when nothing had to change.
// False when the file cannot be written; the file is then unchanged.
bool removeProfileKey(const QString& path, const QString& section, const QString& key);
// Replaces the section's entries with these, in this order, in one write: comment lines
// of the section and every line outside it stay; a missing section is appended.
// False when the file cannot be written; the file is then unchanged.
bool writeProfileSection(const QString& path, const QString& section,
                         const QList<ProfileEntry>& entries);

// A section with its entries, in file order.
struct ProfileSection {
    QString name;
    QList<ProfileEntry> entries;
};
// Every section of the file in file order, for moving a whole file at once. Sections of one
// name (ignoring case) are one, under the first spelling, as the readers above see them.
// A missing file has none; nullopt when the file exists but cannot be read.
std::optional<QList<ProfileSection>> readProfileFile(const QString& path);
// Writes these sections as the whole file in one safe write, replacing any file there.
// False when the file cannot be written; it is then unchanged.
bool writeProfileFile(const QString& path, const QList<ProfileSection>& sections);

} // namespace solvanta
