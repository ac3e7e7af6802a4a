#pragma once
// A ZIP file written in one go (libzip): entries with UTF-8 names, compressed.
#include <QByteArray>
#include <QList>
#include <QString>

namespace solvanta {

struct ZipEntry {
    QString name; // path inside the ZIP, '/' between folders
    QByteArray bytes;
};

// An entry with a line on what it holds, for the list of contents a ZIP carries.
struct DescribedEntry {
    ZipEntry entry;
    QString description;
};

// Writes the entries into a new file at path. libzip writes a temporary file beside it and
// renames it at the end, so a failure (false, with the reason in error) leaves path as it was.
bool writeZip(const QString& path, const QList<ZipEntry>& entries, QString* error = nullptr);

} // namespace solvanta
