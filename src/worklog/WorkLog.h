#pragma once
// The work log of one employee: a record file of TSchedaLavoro, one record per activity,
// in the order in which the activities were first saved. Qt Core only.
#include "storage/RecordCodec.h"
#include "storage/SharedArchive.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace solvanta {

namespace lav {
enum Field : int { Data, Attivita, Luogo, Orario, TotOre, FieldCount };
} // namespace lav

const RecordLayout& workLogLayout();

class TSchedaLavoro : public Record {
public:
    static constexpr int kSize = 149;
    TSchedaLavoro() : Record(workLogLayout()) {}
};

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

// The list lines of the log, in file order. A failure ends the reading silently: the lines
// read until then are returned.
QStringList readWorkLogLines(const QString& path);

// Every listed activity of the log in file order; a missing log has none and is not created.
// Throws ArchiveError when the file cannot be read.
QList<Activity> readActivities(const QString& path);
// "Lavori <name>.csv", with the characters a file name cannot hold replaced.
QString workLogCsvFileName(const QString& name);
// "Data;Attività;Luogo;Orario;Totale ore" and one line per activity, in the program's CSV form.
QByteArray workLogCsv(const QList<Activity>& activities);

struct FoundActivity {
    Activity activity;
    qint64 position; // 1-based
    QByteArray bytes; // the record as read: what a later save compares with
};

// The last record of the file whose line, trimmed, equals selectedLine trimmed; nothing when
// none does. Throws ArchiveError when the file cannot be read.
std::optional<FoundActivity> findActivity(const QString& path, const QString& selectedLine);

TSchedaLavoro activityRecord(const Activity& activity);

// Rewrites the activity at position (1-based) if the stored record still equals baseline,
// or appends it at the log's real end when position is 0, under the log's lock. Throws
// ArchiveError when the file cannot be opened or written.
GuardedWrite saveActivity(const QString& path, const Activity& activity, qint64 position,
                          const QByteArray& baseline = {});

} // namespace solvanta
