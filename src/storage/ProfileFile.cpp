#include "storage/ProfileFile.h"

#include "storage/Cp1252.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>

namespace solvanta {
namespace {

// A missing file has no lines; readable is false only for a file that exists but cannot be read.
QStringList readLines(const QString& path, bool* readable = nullptr)
{
    QFile file(path);
    if (readable)
        *readable = true;
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        if (readable)
            *readable = false;
        return {};
    }
    QString text = cp1252::decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Section name of a "[name]" line, or a null string for other lines.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return {};
}

// Key and value of a "key=value" line; false for section, comment and other lines.
bool parseEntry(const QString& line, QString* key, QString* value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.trimmed().startsWith(u';') || !sectionName(line).isNull())
        return false;
    if (key)
        *key = line.left(eq).trimmed();
    if (value) {
        QString v = line.mid(eq + 1).trimmed();
        if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

bool keyMatches(const QString& line, const QString& key, QString* value = nullptr)
{
    QString name;
    return parseEntry(line, &name, value) && name.compare(key.trimmed(), Qt::CaseInsensitive) == 0;
}

bool isSection(const QString& name, const QString& section)
{
    return name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
}

// Written whole into a temporary file first, so a failure leaves the old file intact.
bool saveLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = lines.isEmpty()
        ? QByteArray()
        : cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // commit() does not notice a failed flush (a full disk would leave an empty store
    // behind and report success), so the buffer is flushed and checked here; the
    // unsaved temporary file is discarded when file goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.commit();
}

} // namespace

QString readProfileString(const QString& path, const QString& section, const QString& key)
{
    bool inSection = false;
    for (const QString& line : readLines(path)) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            inSection = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && keyMatches(line, key, &value))
            return value;
    }
    return {};
}

namespace {

// Sets the key in the first section of that name, appending the section when missing.
void setEntry(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString entry = key.trimmed() + u'=' + value;
    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines.at(i));
        if (!name.isNull()) {
            if (sectionLine >= 0)
                break; // end of our section
            if (name.compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (keyMatches(lines.at(i), key)) {
            lines[i] = entry;
            return;
        }
        if (!lines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (sectionLine < 0) {
        lines.append(u'[' + section.trimmed() + u']');
        lines.append(entry);
    } else {
        lines.insert(insertAt, entry);
    }
}

} // namespace

bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value)
{
    return writeProfileStrings(path, {{section, key, value}});
}

bool writeProfileStrings(const QString& path, const QList<ProfileString>& strings)
{
    bool readable = true;
    QStringList lines = readLines(path, &readable);
    // Rewriting a file we could not read would drop its other lines.
    if (!readable)
        return false;
    for (const ProfileString& s : strings)
        setEntry(lines, s.section, s.key, s.value);
    return saveLines(path, lines);
}

QList<ProfileEntry> readProfileSection(const QString& path, const QString& section, bool* readable)
{
    QList<ProfileEntry> entries;
    bool inSection = false;
    for (const QString& line : readLines(path, readable)) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            inSection = isSection(name, section);
            continue;
        }
        ProfileEntry entry;
        if (inSection && parseEntry(line, &entry.first, &entry.second))
            entries.append(entry);
    }
    return entries;
}

QHash<QString, QList<ProfileEntry>> readProfileSections(const QString& path)
{
    QHash<QString, QList<ProfileEntry>> sections;
    for (ProfileSection& section : readProfileFile(path).value_or(QList<ProfileSection>{}))
        sections.insert(section.name.toCaseFolded(), std::move(section.entries));
    return sections;
}

QStringList readProfileKeys(const QString& path, const QString& section)
{
    QStringList keys;
    for (const ProfileEntry& entry : readProfileSection(path, section))
        keys.append(entry.first);
    return keys;
}

bool removeProfileKey(const QString& path, const QString& section, const QString& key)
{
    bool readable = true;
    QStringList lines = readLines(path, &readable);
    if (!readable)
        return false;
    bool inSection = false;
    bool changed = false;
    for (qsizetype i = 0; i < lines.size();) {
        const QString name = sectionName(lines.at(i));
        if (!name.isNull())
            inSection = isSection(name, section);
        else if (inSection && keyMatches(lines.at(i), key)) {
            lines.removeAt(i);
            changed = true;
            continue;
        }
        ++i;
    }
    return !changed || saveLines(path, lines);
}

namespace {

// "key=value", a line break in the value made a blank so it cannot start a line of its own.
QString entryLine(const ProfileEntry& entry)
{
    QString value = entry.second;
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    return entry.first.trimmed() + u'=' + value;
}

} // namespace

std::optional<QList<ProfileSection>> readProfileFile(const QString& path)
{
    bool readable = true;
    const QStringList lines = readLines(path, &readable);
    if (!readable)
        return std::nullopt;
    QList<ProfileSection> sections;
    QHash<QString, qsizetype> indexOf; // by the case-folded name
    qsizetype current = -1;
    for (const QString& line : lines) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            const QString folded = name.toCaseFolded();
            current = indexOf.value(folded, -1);
            if (current < 0) {
                current = sections.size();
                indexOf.insert(folded, current);
                sections.append({name, {}});
            }
            continue;
        }
        ProfileEntry entry;
        if (current >= 0 && parseEntry(line, &entry.first, &entry.second))
            sections[current].entries.append(entry);
    }
    return sections;
}

bool writeProfileFile(const QString& path, const QList<ProfileSection>& sections)
{
    QStringList lines;
    for (const ProfileSection& section : sections) {
        lines.append(u'[' + section.name.trimmed() + u']');
        for (const ProfileEntry& entry : section.entries)
            lines.append(entryLine(entry));
    }
    return saveLines(path, lines);
}

bool writeProfileSection(const QString& path, const QString& section,
                         const QList<ProfileEntry>& entries)
{
    bool readable = true;
    const QStringList lines = readLines(path, &readable);
    if (!readable)
        return false;
    QStringList body;
    for (const ProfileEntry& entry : entries)
        body.append(entryLine(entry));

    // The first section of that name receives the entries; later ones (whose entries were
    // read as part of the same section) lose theirs. Comments and blank lines stay.
    QStringList out;
    bool inSection = false;
    bool placed = false;
    qsizetype insertAt = -1; // after the first section's last non-blank line
    for (const QString& line : lines) {
        const QString name = sectionName(line);
        if (!name.isNull()) {
            if (inSection && !placed) {
                for (qsizetype k = 0; k < body.size(); ++k)
                    out.insert(insertAt + k, body.at(k));
                placed = true;
            }
            inSection = isSection(name, section);
            if (inSection && placed)
                continue; // a duplicate header goes with its entries
            out.append(line);
            if (inSection)
                insertAt = out.size();
            continue;
        }
        if (inSection && parseEntry(line, nullptr, nullptr))
            continue;
        out.append(line);
        if (inSection && !placed && !line.trimmed().isEmpty())
            insertAt = out.size();
    }
    if (inSection && !placed) {
        for (qsizetype k = 0; k < body.size(); ++k)
            out.insert(insertAt + k, body.at(k));
        placed = true;
    }
    if (!placed) {
        out.append(u'[' + section.trimmed() + u']');
        out.append(body);
    }
    return saveLines(path, out);
}

} // namespace solvanta
