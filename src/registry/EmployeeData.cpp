/*
 * Builds one employee's export archive: the ZIP name to propose and the list of entries that go
 * into it. Each given file keeps its place in the order but gets a name that no earlier entry and
 * no read-me has taken. Each file also gets a line in LEGGIMI.txt, which is appended last with a
 * header naming the employee and the day.
 */
#include "registry/EmployeeData.h"

#include "storage/Csv.h"
#include "storage/DataFolder.h"

#include <QSet>

namespace solvanta::staff {

QString employeeDataFileName(const QString& name, const QDate& day)
{
    return QStringLiteral("Dati %1 %2.zip").arg(fileNamePart(name), day.toString(QStringLiteral("yyyy-MM-dd")));
}

namespace {

const QString kReadMe = QStringLiteral("LEGGIMI.txt");

// Returns name unchanged when its lower-cased form is free. Otherwise it tries base (2)ext, base
// (3)ext and so on until one is free, so 'scheda.pdf' taken gives 'scheda (2).pdf'. A dot at
// position 0 counts as no extension, so '.note' becomes '.note (2)'.
QString freeName(const QString& name, const QSet<QString>& taken)
{
    if (!taken.contains(name.toLower()))
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(extension);
        if (!taken.contains(candidate.toLower()))
            return candidate;
    }
}

} // namespace

QList<ZipEntry> employeeDataEntries(const QString& name, const QDate& day, const QList<DescribedEntry>& files)
{
    QList<ZipEntry> entries;
    // The read-me name is reserved from the start, so a supplied file called leggimi.txt, in any
    // case, is renamed rather than clashing with the list appended at the end.
    QSet<QString> taken{kReadMe.toLower()};
    QString lines;
    const QString crlf = QStringLiteral("\r\n");
    for (const DescribedEntry& file : files) {
        ZipEntry entry = file.entry;
        entry.name = freeName(entry.name, taken);
        // Each chosen name is reserved as soon as it is made, so later candidates such as 'x (2)'
        // skip it as well.
        taken.insert(entry.name.toLower());
        lines += entry.name + QStringLiteral(": ") + file.description + crlf;
        entries.append(entry);
    }
    lines += kReadMe + QStringLiteral(": questo elenco") + crlf;
    const QString text = QStringLiteral("Dati del dipendente %1").arg(name) + crlf
                       + QStringLiteral("File creato il %1 con Solvanta.").arg(day.toString(QStringLiteral("dd/MM/yyyy")))
                       + crlf + crlf
                       + QStringLiteral("Questo file contiene tutto ciò che il programma conserva su questo dipendente "
                                        "e nulla sugli altri:")
                       + crlf + crlf + lines;
    // A byte-order mark, so that every text editor reads the accents right.
    entries.append({kReadMe, csvBytes(text)});
    return entries;
}

} // namespace solvanta::staff
