/*
 * Turns stored work-log records into activities and back, and shapes them for the screen: one
 * padded line per activity for the list, a summary for printing, and CSV for export. An activity
 * counts only when its trimmed date is not empty. findActivity identifies an entry by rebuilding
 * each stored record's line and comparing it with a list line, so the line format here is also the
 * lookup key.
 */
#include "worklog/WorkLog.h"

#include "storage/Csv.h"
#include "storage/DataFolder.h"
#include "storage/Text.h"

namespace solvanta {

Activity activityOf(const TSchedaLavoro& record)
{
    Activity a;
    for (int f = 0; f < lav::FieldCount; ++f)
        a[f] = record.text(f);
    return a;
}

bool isListed(const Activity& activity)
{
    return !trimText(activity[lav::Data]).isEmpty();
}

QString workLogLine(const Activity& activity)
{
    const auto t = [&activity](lav::Field f) { return trimText(activity[f]); };
    // Columns: the activity is padded and cut to 48 although its field holds 50, then date 10,
    // place 28 and time 28, and the hours last without padding; e.g. a 10-character date fills its
    // column exactly.
    return padCut(t(lav::Attivita), 48) + QStringLiteral("   Data: ") + padCut(t(lav::Data), 10)
         + QStringLiteral("  Luogo: ") + padCut(t(lav::Luogo), 28) + QStringLiteral("  Orario: ")
         + padCut(t(lav::Orario), 28) + QStringLiteral("  Ore: ") + t(lav::TotOre);
}

QString workLogTitle(const QString& name)
{
    return QStringLiteral("Lavori svolti da ") + name;
}

QStringList workLogSummaryLines(const QStringList& listLines, const QString& total)
{
    QStringList lines = listLines;
    lines.append(QString(26, u'-'));
    lines.append(QStringLiteral("TOTALE ATTIVITA':      ") + trimText(total));
    return lines;
}

QString workLogDate(const QDate& day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList readWorkLogLines(const DataStore& store, qint64 cardPosition)
{
    QStringList lines;
    // Scan errors are swallowed, so the list keeps the entries read before the failure;
    // readActivities instead lets errors reach its caller.
    try {
        store.scanWorkLog(cardPosition, [&lines](const StoredEntry& entry) {
            const Activity a = activityOf(entry.record);
            if (isListed(a))
                lines.append(workLogLine(a));
        });
    } catch (const ArchiveError&) {
        // Loading shows what it reached, without a message.
    }
    return lines;
}

QList<Activity> readActivities(const DataStore& store, qint64 cardPosition)
{
    QList<Activity> activities;
    store.lookAtWorkLog(cardPosition, [&activities](const StoredEntry& entry) {
        const Activity a = activityOf(entry.record);
        if (isListed(a))
            activities.append(a);
    });
    return activities;
}

QString workLogCsvFileName(const QString& name)
{
    return QStringLiteral("Lavori ") + fileNamePart(name) + QStringLiteral(".csv");
}

QByteArray workLogCsv(const QList<Activity>& activities)
{
    QString text = csvLine({QStringLiteral("Data"), QStringLiteral("Attività"), QStringLiteral("Luogo"),
                            QStringLiteral("Orario"), QStringLiteral("Totale ore")});
    // One CSV row per activity, its values in field order from Data to TotOre, matching the
    // header.
    for (const Activity& a : activities)
        text += csvLine(QStringList(a.begin(), a.end()));
    return csvBytes(text);
}

std::optional<FoundActivity> findActivity(const DataStore& store, qint64 cardPosition, const QString& selectedLine)
{
    const QString wanted = trimText(selectedLine);
    std::optional<FoundActivity> found;
    // The whole log is read: of several entries with the same line, the last one wins.
    store.scanWorkLog(cardPosition, [&](const StoredEntry& entry) {
        const Activity a = activityOf(entry.record);
        // Both sides are trimmed, so trailing blanks, as when the hours are empty, do not break
        // the match.
        if (trimText(workLogLine(a)) == wanted)
            found = FoundActivity{a, entry.position, entry.revision};
    });
    return found;
}

TSchedaLavoro activityRecord(const Activity& activity)
{
    TSchedaLavoro record;
    for (int f = 0; f < lav::FieldCount; ++f)
        record.setText(f, activity[f]);
    return record;
}

SaveOutcome saveActivity(DataStore& store, qint64 cardPosition, const Activity& activity, qint64 position,
                         const Revision& shown)
{
    // The shown revision is passed on so the store can report a concurrent change instead of
    // writing over it.
    return store.saveWorkEntry(cardPosition, position, activityRecord(activity), shown);
}

} // namespace solvanta
