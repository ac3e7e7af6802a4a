#include "storage/ProfileFile.h"

#include "storage/Cp1252.h"

#include <QFile>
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

bool keyMatches(const QString& line, const QString& key, QString* value = nullptr)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.trimmed().startsWith(u';'))
        return false;
    if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value) {
        QString v = line.mid(eq + 1).trimmed();
        if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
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

bool writeProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value)
{
    bool readable = true;
    QStringList lines = readLines(path, &readable);
    // Rewriting a file we could not read would drop its other lines.
    if (!readable)
        return false;
    const QString entry = key.trimmed() + u'=' + value;
    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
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
            written = true;
        } else if (!lines.at(i).trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (!written) {
        if (sectionLine < 0) {
            lines.append(u'[' + section.trimmed() + u']');
            lines.append(entry);
        } else {
            lines.insert(insertAt, entry);
        }
    }

    // Written whole into a temporary file first, so a failure leaves the old file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = cp1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // commit() does not notice a failed flush (a full disk would leave an empty store
    // behind and report success), so the buffer is flushed and checked here; the
    // unsaved temporary file is discarded when file goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.commit();
}

} // namespace solvanta
