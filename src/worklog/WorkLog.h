#pragma once
// The work log of one employee: TSchedaLavoro records kept by the data store, one per
// activity, in the order in which the activities were first saved. Qt Core only.
#include "storage/DataStore.h"
#include "storage/WorkLogRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace solvanta {

// The five texts of an activity, in record order.
using Activity = std::array<QString, lav::FieldCount>;

Activity activityOf(const TSchedaLavoro& record);
// Only records with a date are listed, counted and printed.
bool isListed(const Activity& activity);

// The activity's line in the list: fixed-pitch columns of the trimmed texts.
QString workLogLine(const Activity& activity);

// "Lavori svolti da " + name: the list's title and the printed summary's.
QString workLogTitle(const QString& name);

// The printed summary: the list lines, a hyphen line and the total.
QStringList workLogSummaryLines(const QStringList& listLines, const QString& total);

// Today as the date field shows it, dd/mm/yyyy.
QString workLogDate(const QDate& day);

// The list lines of the card's log, in order. A failure ends the reading silently: the lines
// read until then are returned.
QStringList readWorkLogLines(const DataStore& store, qint64 cardPosition);

// Every listed activity of the card's log in order; a missing log has none and is not created.
// Throws ArchiveError when the log cannot be read.
QList<Activity> readActivities(const DataStore& store, qint64 cardPosition);
// "Lavori <name>.csv", with the characters a file name cannot hold replaced.
QString workLogCsvFileName(const QString& name);
// "Data;Attività;Luogo;Orario;Totale ore" and one line per activity, in the program's CSV form.
QByteArray workLogCsv(const QList<Activity>& activities);

struct FoundActivity {
    Activity activity;
    qint64 position; // 1-based
    Revision revision; // the entry as read: what a later save compares with
};

// The last entry of the log whose line, trimmed, equals selectedLine trimmed; nothing when
// none does. Throws ArchiveError when the log cannot be read.
std::optional<FoundActivity> findActivity(const DataStore& store, qint64 cardPosition, const QString& selectedLine);

TSchedaLavoro activityRecord(const Activity& activity);

// Rewrites the activity at position (1-based) while the stored entry is still as shown, or
// appends it at the log's end when position is 0. Throws ArchiveError when it cannot be
// written, ArchiveRefusal when it may not be now.
SaveOutcome saveActivity(DataStore& store, qint64 cardPosition, const Activity& activity, qint64 position,
                         const Revision& shown = {});

} // namespace solvanta
