/*
 * Copies the program's data folder into the server's tables and back again, all or nothing in each
 * direction. FolderReader checks the folder, then in one transaction locks the data tables,
 * refuses a database that already holds rows, and streams cards, photos, attachments, work logs,
 * planners, leave balances and calendar settings through bulk copies, rolling everything back on
 * the first Stop or ServerError. FolderWriter needs an absent or empty folder, reads one read-only
 * snapshot in the same order, and rebuilds the files, emptying the folder again if anything fails.
 * Both share the Progress printer and return a TransferResult whose counts are zeroed on failure.
 * The run* functions connect, check the schema and print the outcome.
 */
#include "app/ServerTransfer.h"

#include "storage/DayTable.h"
#include "planner/LeaveBalance.h"
#include "storage/PlannerRecord.h"
#include "planner/WorkingDays.h"
#include "server/BulkCopy.h"
#include "server/Connection.h"
#include "server/Query.h"
#include "server/Schema.h"
#include "server/ServerError.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/Links.h"
#include "storage/ProfileFile.h"
#include "storage/RestoreMark.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"
#include "worklog/WorkLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <map>
#include <optional>

namespace solvanta {
namespace {

using server::CopyIn;
using server::CopyOut;
using server::ServerError;

// Ends a copy with this message; the transaction is rolled back, the folder emptied again.
struct Stop {
    // Thrown rather than returned, so it can leave nested loops and lambdas; run turns it into the
    // result's error text.
    QString message;
};

// Matched case-insensitively when reading, so a section spelled in any case is taken as the
// closures; written back with this spelling.
const QString kClosuresSection = QStringLiteral("Chiusure");

// Paths in messages use the platform's own separators, for example backslashes on Windows.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Builds, but does not throw, the Stop for a file that cannot be read; callers throw it.
Stop unreadable(const QString& path, const QString& reason)
{
    return {QStringLiteral("Attenzione: impossibile leggere il file %1 (%2); nulla è stato copiato.")
                .arg(shown(path), reason)};
}

// One of the INI files, whole; a link or a file that cannot be read stops the copy.
std::optional<QList<ProfileSection>> readSettingsFile(const QString& path)
{
    // A link is refused before reading, so a settings file stored elsewhere on disk is not copied.
    if (isLink(path))
        throw unreadable(path, QStringLiteral("è un collegamento"));
    std::optional<QList<ProfileSection>> sections = readProfileFile(path);
    // Any nullopt is reported as access denied, so callers reach the result only when it holds a
    // list.
    if (!sections)
        throw unreadable(path, QStringLiteral("accesso negato"));
    return sections;
}

// Counterpart of unreadable for the server-to-folder direction.
Stop unwritable(const QString& path, const QString& reason)
{
    return {QStringLiteral("Attenzione: impossibile scrivere il file %1 (%2); nulla è stato scritto.")
                .arg(shown(path), reason)};
}

// Prints a line at each tenth of the work when there is much of it.
class Progress {
public:
    // The line printer may be empty, and then nothing is printed; total is the expected number of
    // steps, counted before the work starts.
    Progress(const ProgressLine& line, qint64 total)
        : m_line(line)
        , m_total(total)
    {
    }
    // With a total of 1000 above the threshold, the 250th step gives tenth 2 and prints 20% once.
    // Later steps print only when the tenth grows, so a jump from tenth 1 to 3 prints 30% and
    // never 20%. Tenth 10 is never printed, so at most nine lines appear.
    void step(qint64 records = 1)
    {
        m_done += records;
        if (!m_line || m_total <= kProgressThreshold)
            return;
        // Integer division truncates: 199 done out of 1000 is still tenth 1.
        const qint64 tenth = m_done * 10 / m_total;
        if (tenth > m_shown && tenth < 10) {
            m_shown = tenth;
            m_line(QStringLiteral("Avanzamento: %1% (%2 record su %3)").arg(tenth * 10).arg(m_done).arg(m_total));
        }
    }

private:
    ProgressLine m_line;
    qint64 m_total;
    qint64 m_done = 0;
    // Last tenth printed; starting at 0 means 0% is never printed.
    qint64 m_shown = 0;
};

// A field's text as the database keeps it: decoded, trimmed, without NUL characters, which
// a database text cannot hold.
QString storedText(const Record& record, int field)
{
    QString text = record.text(field);
    // Removing NUL characters can leave spaces that stood before them at the end, so the text is
    // trimmed again; text without NUL is returned as record.text gave it.
    if (text.contains(QChar(0)))
        text = trimText(text.remove(QChar(0)));
    return text;
}

// The entries of a folder in name order (links and folders among them are never followed or
// copied). A data sub-folder that is itself a link is left alone like any other link.
QFileInfoList entriesOf(const QString& folder)
{
    const QFileInfo info(folder);
    // A missing path, a file, or a folder reached through a link gives an empty list, which
    // callers read as nothing to copy.
    if (!info.isDir() || isLink(info))
        return {};
    // Hidden and system entries are listed too, so each entry is then copied, noted as skipped, or
    // stops the copy.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
}

// The entries of the folder named on the command line, even through a link.
QFileInfoList contentsOf(const QString& folder)
{
    // Used for the top folder, where a link given by the user is followed; FolderWriter also uses
    // it to test that folder for emptiness and to empty it again.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
}

bool isPlainFile(const QFileInfo& info)
{
    // Links to files are excluded as well, so only files that live in the folder itself are
    // copied.
    return info.isFile() && !isLink(info);
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(path, file.errorString());
    QByteArray bytes = file.readAll();
    // Checking after readAll catches a read that fails partway, which would otherwise send a
    // truncated picture or attachment.
    if (file.error() != QFileDevice::NoError)
        throw unreadable(path, file.errorString());
    return bytes;
}

// A positive position written as the program writes it: decimal, no leading zeros.
std::optional<qint64> positionIn(const QRegularExpression& pattern, const QString& name)
{
    // The patterns already forbid leading zeros: "Scheda_Dipendente_12.jpg" gives 12, while
    // "Scheda_Dipendente_012.jpg" does not match. A number that overflows toLongLong, is zero, or
    // exceeds 0x7fffffff gives nullopt.
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 position = match.captured(1).toLongLong(&ok);
    if (!ok || position <= 0 || position > 0x7fffffff)
        return std::nullopt;
    return position;
}

const QRegularExpression& photoPattern()
{
    // Built once and kept; the anchors make the whole name match, so a name such as
    // "Scheda_Dipendente_3.jpg.bak" is not taken.
    static const QRegularExpression pattern(QStringLiteral("^Scheda_Dipendente_([1-9][0-9]*)\\.jpg$"));
    return pattern;
}

const QRegularExpression& workLogPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^Lavori_Dipendente_([1-9][0-9]*)\\.pro$"));
    return pattern;
}

// Key of one planner file: the codice fiscale as written in the name and the year as an int,
// shared by its planning row and its day rows.
struct PlannerName {
    QString codFisc;
    int year = 0;
};

// "Ferie dipendente C.F. <cf> anno <yyyy>.pln" exactly as the program names it.
std::optional<PlannerName> plannerName(const QString& fileName, bool* looksLikeOne)
{
    // The loose pattern decides whether a name is meant as a planner; the strict checks below
    // decide whether it is one the program can read.
    static const QRegularExpression pattern(QStringLiteral("^Ferie dipendente C\\.F\\. (.*) anno (.*)\\.pln$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    *looksLikeOne = match.hasMatch();
    if (!match.hasMatch())
        return std::nullopt;
    const QString cf = match.captured(1);
    const QString year = match.captured(2);
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    // Rebuilding the name with plannerFileName and comparing catches anything the loose match let
    // through. For example "... anno 23.pln" fails the four digits and "... anno 0000.pln" is
    // refused outright; run stops the copy for both.
    if (!fourDigits.match(year).hasMatch() || year == u"0000" || plannerFileName(cf, year) != fileName)
        return std::nullopt;
    return PlannerName{cf, year.toInt()};
}

// Message for a photo or work log whose position is past the last card; it is thrown as a Stop, so
// one such file blocks the whole copy.
QString orphan(const QString& path)
{
    return QStringLiteral("Attenzione: il file %1 non appartiene a nessuna scheda dell'archivio; nulla è stato "
                          "copiato. Spostarlo fuori dalla cartella dei dati e ripetere la copia.")
        .arg(shown(path));
}

// A note, not an error: the copy goes on. isLink is tested first, so a link to a folder is named a
// link.
QString skipped(const QFileInfo& info)
{
    const QString what = isLink(info) ? QStringLiteral("collegamento")
        : info.isDir()                    ? QStringLiteral("cartella")
                                          : QStringLiteral("file");
    return QStringLiteral("Non copiato (%1 che il programma non usa): %2").arg(what, shown(info.filePath()));
}

QByteArray tenthsLiteral(int tenths)
{
    // Tenths of a day as the numeric literal sent to the server: 225 gives "22.5" and -20 gives
    // "-2.0".
    return QByteArray::number(tenths / 10.0, 'f', 1);
}

// Tenths of a day from the server's numeric text ("22.5", "-2.0").
int tenthsOf(const QByteArray& numeric)
{
    // Rounding absorbs floating-point error: "0.3" times 10 is not exactly 3 as a double, yet it
    // still gives 3.
    return int(qRound(numeric.toDouble() * 10));
}

// A connection the server has ended has nothing to roll back.
void rollback(QSqlDatabase& db)
{
    if (db.isOpen() && server::isConnected(db))
        db.rollback();
}

// ---------------------------------------------------------------------------------------
// Folder to server

class FolderReader {
public:
    // Copies the data folder into the empty server tables in one transaction; run is the only
    // entry point, and each private step sends rows through a CopyIn and adds to m_result.counts.
    FolderReader(QSqlDatabase& db, const ProgressLine& progress)
        : m_db(db)
        , m_progressLine(progress)
    {
    }

    TransferResult run();

private:
    qint64 countRecords() const;
    void cards(Progress& progress);
    void photos(Progress& progress);
    void attachments(Progress& progress);
    void workLogs(Progress& progress);
    void planners(Progress& progress);
    void balances();
    void calendar();
    void logCopy();
    void finish(CopyIn& copy, qint64 sent, const char* table);

    QSqlDatabase& m_db;
    ProgressLine m_progressLine;
    TransferResult m_result;
    // Planner files found at the folder's top level with their parsed names; run fills it before
    // countRecords and planners read it.
    QList<std::pair<QString, PlannerName>> m_plannerFiles;
};

// Runs only after the insertion trigger was disabled for a summarised copy. It re-enables the
// trigger on each of the nine listed tables, then, for each table that received rows, writes one
// audit row with the row count and source folder and notifies the 'solvanta' channel with the
// table name. A rollback undoes all of it.
void FolderReader::logCopy()
{
    const TransferCounts& c = m_result.counts;
    const std::pair<const char*, qint64> copied[] = {
        {"schede", c.cards},          {"foto", c.photos},          {"allegati", c.attachments},
        {"lavori", c.workEntries},    {"planning", c.planners},    {"giorni_ferie", c.bookedDays},
        {"saldi_ferie", c.balances},  {"chiusure", c.closures},    {"impostazioni", c.settings},
    };
    for (const auto& [table, rows] : copied) {
        const QString name = QLatin1String(table);
        server::execute(m_db, QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER registro_inserimento").arg(name));
        // The trigger is re-enabled before this check, so an empty table gets it back too.
        if (rows == 0)
            continue;
        server::execute(m_db,
                        QStringLiteral("INSERT INTO registro_modifiche (tabella, azione, chiave, dopo) VALUES (?, "
                                       "'inserimento', '', jsonb_build_object('righe', ?::integer, "
                                       "'copia dalla cartella', ?::text))"),
                        {name, rows, dataFolder()});
        // The table name is formatted into the SQL text rather than bound; it comes only from the
        // fixed list above.
        server::execute(m_db, QStringLiteral("SELECT pg_notify('solvanta', '%1')").arg(name));
    }
}

// Compares the rows the server reports with the rows counted on this side; a mismatch becomes a
// ServerError, so run rolls back instead of committing a partial table.
void FolderReader::finish(CopyIn& copy, qint64 sent, const char* table)
{
    const qint64 stored = copy.finish();
    if (stored != sent)
        throw ServerError(QStringLiteral("la tabella %1 ha ricevuto %2 righe invece di %3")
                              .arg(QLatin1String(table))
                              .arg(stored)
                              .arg(sent));
}

qint64 FolderReader::countRecords() const
{
    // An estimate for the progress printer: the archive and each work-log file count whole records
    // by size, rounding down; photos and attachments count one step per entry, skipped or not;
    // each planner file counts twice, once per pass. Balances and calendar add no steps.
    qint64 total = QFileInfo(employeeArchivePath()).size() / TSchedaDipendente::kSize;
    for (const QFileInfo& info : entriesOf(workLogFolder()))
        total += info.size() / TSchedaLavoro::kSize;
    return total + entriesOf(photosFolder()).size() + entriesOf(attachmentsFolder()).size()
        + m_plannerFiles.size() * 2;
}

void FolderReader::cards(Progress& progress)
{
    const QString path = employeeArchivePath();
    const QFileInfo info(path);
    // A missing archive copies no cards; counts.cards stays 0, so any photo or work log then stops
    // the copy as an orphan.
    if (!info.exists())
        return;
    // Something that exists but is a folder or a link is an error, not an empty archive.
    if (!isPlainFile(info))
        throw unreadable(path, QStringLiteral("non è un file"));
    QStringList columns{QStringLiteral("posizione")};
    for (const server::CardColumn& column : server::cardColumns())
        columns << QLatin1String(column.name);
    // Columns are posizione first, then one per card column, in the order the lambda writes them.
    CopyIn copy(m_db, QStringLiteral("schede"), columns);
    TSchedaDipendente record;
    Record canonical(employeeLayout());
    // The same counter gives each row's position and the total, so positions run 1, 2, 3 in file
    // order; photos and work logs later compare against its final value.
    qint64& cards = m_result.counts.cards;
    try {
        scanRecords(
            path, record,
            [&] {
                copy.number(++cards);
                for (const server::CardColumn& column : server::cardColumns()) {
                    const QString text = storedText(record, column.field);
                    copy.text(text);
                    canonical.setText(column.field, text);
                }
                copy.endRow();
                // canonical holds what writing the sent texts back would give. Differing bytes,
                // for example a field whose NULs were removed, mean the record will not return
                // byte for byte; it counts once however many fields changed.
                if (canonical.bytes() != record.bytes())
                    ++m_result.counts.normalised;
                progress.step();
            },
            TRecordFile::Access::ReadOnly);
    } catch (const ArchiveError& error) {
        // A scanning error becomes a Stop naming the file; run then rolls back the open
        // transaction.
        throw unreadable(path, QString::fromStdString(error.what()));
    }
    if (info.size() % TSchedaDipendente::kSize != 0)
        ++m_result.counts.normalised; // the bytes of a partial last record are dropped
    finish(copy, cards, "schede");
}

void FolderReader::photos(Progress& progress)
{
    const QFileInfoList entries = entriesOf(photosFolder());
    // No folder, a linked folder or an empty one opens no COPY at all.
    if (entries.isEmpty())
        return;
    CopyIn copy(m_db, QStringLiteral("foto"), {QStringLiteral("posizione"), QStringLiteral("contenuto")});
    for (const QFileInfo& info : entries) {
        // Stepped before the checks, so skipped entries still advance progress, as countRecords
        // counted them.
        progress.step();
        const std::optional<qint64> position = positionIn(photoPattern(), info.fileName());
        // Names that do not match, and links or folders with a matching name, are noted and left
        // out without stopping the copy.
        if (!position || !isPlainFile(info)) {
            m_result.notes << skipped(info);
            continue;
        }
        // With 40 cards copied, "Scheda_Dipendente_41.jpg" has no card and stops everything, while
        // "Scheda_Dipendente_40.jpg" is sent as position 40.
        if (*position > m_result.counts.cards)
            throw Stop{orphan(info.filePath())};
        copy.number(*position).bytes(readWhole(info.filePath())).endRow();
        ++m_result.counts.photos;
    }
    finish(copy, m_result.counts.photos, "foto");
}

void FolderReader::attachments(Progress& progress)
{
    const QFileInfoList entries = entriesOf(attachmentsFolder());
    if (entries.isEmpty())
        return;
    CopyIn copy(m_db, QStringLiteral("allegati"), {QStringLiteral("nome"), QStringLiteral("contenuto")});
    for (const QFileInfo& info : entries) {
        progress.step();
        // The name is vetted as well, since it becomes the row key and, when copied back, the
        // file's name again.
        if (!isPlainFile(info) || !isPlainFileName(info.fileName())) {
            m_result.notes << skipped(info);
            continue;
        }
        copy.text(info.fileName()).bytes(readWhole(info.filePath())).endRow();
        ++m_result.counts.attachments;
    }
    finish(copy, m_result.counts.attachments, "allegati");
}

void FolderReader::workLogs(Progress& progress)
{
    const QFileInfoList entries = entriesOf(workLogFolder());
    if (entries.isEmpty())
        return;
    CopyIn copy(m_db, QStringLiteral("lavori"),
                {QStringLiteral("posizione_scheda"), QStringLiteral("posizione"), QStringLiteral("data"),
                 QStringLiteral("attivita"), QStringLiteral("luogo"), QStringLiteral("orario"),
                 QStringLiteral("tot_ore")});
    TSchedaLavoro record;
    // Reused for every file; each record rewrites all lav::FieldCount fields of canonical, so
    // nothing carries over from the previous record.
    Record canonical(workLogLayout());
    for (const QFileInfo& info : entries) {
        // The card comes from the file name: "Lavori_Dipendente_7.pro" belongs to card 7.
        const std::optional<qint64> card = positionIn(workLogPattern(), info.fileName());
        if (!card || !isPlainFile(info)) {
            m_result.notes << skipped(info);
            continue;
        }
        if (*card > m_result.counts.cards)
            throw Stop{orphan(info.filePath())};
        // Entry positions restart at 1 in each file, following file order, so card and position
        // together identify a row.
        qint64 position = 0;
        try {
            scanRecords(
                info.filePath(), record,
                [&] {
                    copy.number(*card).number(++position);
                    for (int field = 0; field < lav::FieldCount; ++field) {
                        const QString text = storedText(record, field);
                        copy.text(text);
                        canonical.setText(field, text);
                    }
                    copy.endRow();
                    if (canonical.bytes() != record.bytes())
                        ++m_result.counts.normalised;
                    progress.step();
                },
                TRecordFile::Access::ReadOnly);
        } catch (const ArchiveError& error) {
            throw unreadable(info.filePath(), QString::fromStdString(error.what()));
        }
        // Counted like the archive's partial last record: the trailing bytes are not sent.
        if (info.size() % TSchedaLavoro::kSize != 0)
            ++m_result.counts.normalised;
        // Added once per file so finish can compare the total with all rows sent through the
        // single COPY.
        m_result.counts.workEntries += position;
    }
    finish(copy, m_result.counts.workEntries, "lavori");
}

void FolderReader::planners(Progress& progress)
{
    // With no planner files, neither table gets a COPY.
    if (m_plannerFiles.isEmpty())
        return;
    // Rows of planning first (the days refer to them), then the days: the files are read twice
    // rather than held in memory.
    const auto readFirst = [](const QString& path, TSchedaPlanning& record) {
        // Only the first record is read; a file with none returns false, which marks the planner
        // as not saved.
        try {
            TRecordFile file(path, TSchedaPlanning::kSize, TRecordFile::Access::ReadOnly);
            const bool hasRecord = file.count() >= 1;
            if (hasRecord)
                file.read(record);
            file.close();
            return hasRecord;
        } catch (const ArchiveError& error) {
            throw unreadable(path, QString::fromStdString(error.what()));
        }
    };
    TSchedaPlanning record;
    {
        // Scoped in a block so this COPY is finished and destroyed before giorni_ferie opens its
        // own on the same connection.
        CopyIn copy(m_db, QStringLiteral("planning"),
                    {QStringLiteral("cod_fisc"), QStringLiteral("anno"), QStringLiteral("salvato"),
                     QStringLiteral("dipendente"), QStringLiteral("qualifica"), QStringLiteral("cel")});
        TSchedaPlanning canonical;
        for (const auto& [path, name] : m_plannerFiles) {
            progress.step();
            const qint64 size = QFileInfo(path).size();
            const bool saved = readFirst(path, record);
            // cod_fisc and anno come from the file name, not from the record, so the rows are
            // filed under the name's codice fiscale.
            copy.text(name.codFisc).number(name.year).boolean(saved);
            // A file without a whole record is sent as an unsaved planner with empty header
            // columns; only a truly empty file matches that exactly, so a few stray bytes count as
            // normalised.
            if (!saved) {
                copy.text({}).text({}).text({}).endRow();
                if (size != 0)
                    ++m_result.counts.normalised;
                continue;
            }
            const QString dipendente = storedText(record, plan::Dipendente);
            const QString qualifica = storedText(record, plan::Qualifica);
            const QString cel = storedText(record, plan::Cel);
            copy.text(dipendente).text(qualifica).text(cel).endRow();
            // The header's codice fiscale is the file's, as the calendar writes it.
            canonical.clear();
            canonical.setText(plan::Dipendente, dipendente);
            canonical.setText(plan::CodFisc, name.codFisc);
            canonical.setText(plan::Qualifica, qualifica);
            canonical.setText(plan::Cel, cel);
            // Only days that exist in this year go into canonical, so text under 29 February of
            // 2023 makes the bytes differ and counts as normalised; the second pass drops that day
            // too.
            for (int i = 0; i < kDaysInPlanner; ++i) {
                const DayInfo& day = dayTable().at(std::size_t(i));
                if (QDate::isValid(name.year, day.month, day.day))
                    canonical.setText(TSchedaPlanning::dayField(i), storedText(record, TSchedaPlanning::dayField(i)));
            }
            // A file longer than one record also counts, since only its first record is sent.
            if (canonical.bytes() != record.bytes() || size != TSchedaPlanning::kSize)
                ++m_result.counts.normalised;
        }
        // One row per file, saved or not.
        m_result.counts.planners = m_plannerFiles.size();
        finish(copy, m_result.counts.planners, "planning");
    }
    CopyIn copy(m_db, QStringLiteral("giorni_ferie"),
                {QStringLiteral("cod_fisc"), QStringLiteral("anno"), QStringLiteral("giorno"), QStringLiteral("testo")});
    for (const auto& [path, name] : m_plannerFiles) {
        progress.step();
        // Unsaved planners were sent as headers alone and have no days.
        if (!readFirst(path, record))
            continue;
        for (int i = 0; i < kDaysInPlanner; ++i) {
            const DayInfo& day = dayTable().at(std::size_t(i));
            const QString text = storedText(record, TSchedaPlanning::dayField(i));
            const QDate date(name.year, day.month, day.day);
            // Empty days and days missing from this year are not rows; an absent row comes back as
            // an empty day.
            if (text.isEmpty() || !date.isValid())
                continue;
            copy.text(name.codFisc).number(name.year).date(date).text(text).endRow();
            ++m_result.counts.bookedDays;
        }
    }
    finish(copy, m_result.counts.bookedDays, "giorni_ferie");
}

void FolderReader::balances()
{
    const QString path = balancesIniPath();
    const std::optional<QList<ProfileSection>> sections = readSettingsFile(path);
    // An empty list opens no COPY.
    if (sections->isEmpty())
        return;
    CopyIn copy(m_db, QStringLiteral("saldi_ferie"),
                {QStringLiteral("cod_fisc"), QStringLiteral("anno"), QStringLiteral("spettanti"),
                 QStringLiteral("residuo_ap")});
    // Years 1 to 9999 without leading zeros, as the writer produces them with QString::number:
    // "2024" passes, "02024" and "0" do not.
    static const QRegularExpression yearKey(QStringLiteral("^[1-9][0-9]{0,3}$"));
    for (const ProfileSection& section : *sections) {
        // What the calendar would never read is dropped.
        if (!leave::canStoreTyped(section.name)) {
            m_result.counts.normalised += section.entries.size();
            continue;
        }
        QSet<QString> years;
        for (const auto& [key, value] : section.entries) {
            // A repeated year keeps its first value; later entries are dropped and counted.
            if (!yearKey.match(key).hasMatch() || years.contains(key)) {
                ++m_result.counts.normalised;
                continue;
            }
            years.insert(key);
            // The value is parsed into tenths and formatted again; if that text differs from the
            // file's, the row is still sent but counted as normalised.
            const leave::Typed typed = leave::parseTyped(value);
            if (leave::typedValue(typed) != value)
                ++m_result.counts.normalised;
            // The section name is trimmed here; the writer in turn refuses a codice fiscale that
            // is not already trimmed.
            copy.text(trimText(section.name)).number(key.toInt());
            // A missing part is sent as NULL, a present one as a literal, 225 tenths as 22.5.
            typed.allowance ? copy.literal(tenthsLiteral(*typed.allowance)) : copy.null();
            typed.carriedOver ? copy.literal(tenthsLiteral(*typed.carriedOver)) : copy.null();
            copy.endRow();
            ++m_result.counts.balances;
        }
    }
    finish(copy, m_result.counts.balances, "saldi_ferie");
}

void FolderReader::calendar()
{
    const QString path = calendarIniPath();
    const std::optional<QList<ProfileSection>> sections = readSettingsFile(path);
    // Both lists are filled before either COPY opens, so the two bulk copies run one after the
    // other.
    QList<Closure> closures;
    QList<std::tuple<QString, QString, QString>> settings;
    for (const ProfileSection& section : *sections) {
        if (section.name.compare(kClosuresSection, Qt::CaseInsensitive) == 0) {
            for (const auto& [key, value] : section.entries) {
                // Each closure is parsed and its key and name rebuilt; a failed parse or any
                // difference counts as normalised, and only parsed closures are kept.
                const std::optional<Closure> closure = parseClosure(key, value);
                if (!closure || closureKey(*closure) != key || closure->name != value)
                    ++m_result.counts.normalised;
                if (closure)
                    closures.append(*closure);
            }
            continue;
        }
        QSet<QString> keys;
        for (const auto& [key, value] : section.entries) {
            // Keys are compared case-insensitively within a section: the first spelling wins, and
            // later ones and empty keys are dropped and counted.
            if (key.isEmpty() || keys.contains(key.toLower())) {
                ++m_result.counts.normalised;
                continue;
            }
            keys.insert(key.toLower());
            settings.append({section.name, key, value});
        }
    }
    if (!closures.isEmpty()) {
        CopyIn copy(m_db, QStringLiteral("chiusure"),
                    {QStringLiteral("giorno"), QStringLiteral("mese"), QStringLiteral("anno"), QStringLiteral("nome")});
        for (const Closure& closure : closures) {
            copy.number(closure.day).number(closure.month);
            // A zero year is stored as NULL; the writer reads NULL back as 0 with coalesce.
            closure.year ? copy.number(closure.year) : copy.null();
            copy.text(closure.name).endRow();
        }
        m_result.counts.closures = closures.size();
        finish(copy, m_result.counts.closures, "chiusure");
    }
    if (!settings.isEmpty()) {
        CopyIn copy(m_db, QStringLiteral("impostazioni"),
                    {QStringLiteral("sezione"), QStringLiteral("chiave"), QStringLiteral("valore")});
        for (const auto& [section, key, value] : settings)
            copy.text(section).text(key).text(value).endRow();
        m_result.counts.settings = settings.size();
        finish(copy, m_result.counts.settings, "impostazioni");
    }
}

TransferResult FolderReader::run()
{
    const QString folder = dataFolder();
    // Checked before the server is touched, so a wrong path changes nothing.
    if (!QFileInfo(folder).isDir()) {
        m_result.error = QStringLiteral("Attenzione: la cartella %1 non esiste; nulla è stato copiato.").arg(shown(folder));
        return m_result;
    }
    // A folder half restored is neither the old data nor the new.
    if (restoreInProgress()) {
        m_result.error = restoreInProgressWarning();
        return m_result;
    }
    // A linked data sub-folder is noted once here; entriesOf then treats it as empty.
    for (const QString& sub : {photosFolder(), attachmentsFolder(), workLogFolder()}) {
        if (isLink(sub))
            m_result.notes << skipped(QFileInfo(sub));
    }
    // Planners sit at the top level; a name that looks like one but fails the strict checks, or is
    // not a plain file, refuses the whole copy before any transaction starts.
    for (const QFileInfo& info : contentsOf(folder)) {
        bool looksLikeOne = false;
        const std::optional<PlannerName> name = plannerName(info.fileName(), &looksLikeOne);
        if (!looksLikeOne)
            continue;
        if (!name || !isPlainFile(info)) {
            m_result.error = QStringLiteral("Attenzione: il file %1 non è un planning che il programma sappia leggere; "
                                            "nulla è stato copiato. Spostarlo fuori dalla cartella dei dati e ripetere "
                                            "la copia.")
                                 .arg(shown(info.filePath()));
            return m_result;
        }
        m_plannerFiles.append({info.filePath(), *name});
    }
    if (!m_db.transaction()) {
        // A failure to begin is reported with the same text as a failed connection.
        m_result.error = server::connectFailureText(ServerError(m_db.lastError()).reason());
        return m_result;
    }
    try {
        // Nobody else writes while the copy runs; a second copy waits and then finds the data.
        server::execute(m_db, QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(server::dataTables().join(u',')));
        QStringList probes;
        for (const QString& table : server::dataTables())
            probes << QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(table);
        // After the lock, one query asks whether any data table has a row; a single leftover
        // setting is enough to refuse the copy.
        if (server::valueOf(m_db, QStringLiteral("SELECT ") + probes.join(QStringLiteral(" OR "))).toBool())
            throw Stop{QStringLiteral("Attenzione: il database contiene già dei dati; nulla è stato copiato.")};
        // The owner of the tables logs one row per table copied instead of one per record;
        // anyone else's copy is logged record by record, like any other change.
        const bool summarised = server::valueOf(m_db, QStringLiteral("SELECT bool_and(pg_has_role(current_user, "
                                                                     "relowner, 'USAGE')) FROM pg_class WHERE oid = "
                                                                     "ANY (ARRAY['%1']::regclass[])")
                                                          .arg(server::dataTables().join(QStringLiteral("','"))))
                                          .toBool();
        // ALTER TABLE needs the owner's rights, hence the check before it; inside the transaction,
        // a rollback restores the triggers as well.
        for (const QString& table : server::dataTables()) {
            if (summarised)
                server::execute(m_db, QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER registro_inserimento").arg(table));
        }
        // The total is counted only after the checks. Cards must come first, since photos and work
        // logs are checked against their count, and planning rows precede their days.
        Progress progress(m_progressLine, countRecords());
        cards(progress);
        photos(progress);
        attachments(progress);
        workLogs(progress);
        planners(progress);
        balances();
        calendar();
        if (summarised)
            logCopy();
        // A failed commit is a ServerError too, so the catch rolls back and the counts are
        // cleared.
        if (!m_db.commit())
            throw ServerError(m_db.lastError());
        m_result.ok = true;
    } catch (const Stop& stop) {
        rollback(m_db);
        m_result.error = stop.message;
    } catch (const ServerError& error) {
        rollback(m_db);
        m_result.error = QStringLiteral("Attenzione: la copia sul server non è riuscita: %1. Nulla è stato copiato.")
                             .arg(error.reason());
    }
    // Counts are reported only for a committed copy; notes about skipped entries stay even on
    // failure.
    if (!m_result.ok)
        m_result.counts = {};
    return m_result;
}

// ---------------------------------------------------------------------------------------
// Server to folder

class FolderWriter {
public:
    // Rebuilds the data folder from one read-only snapshot of the server; run is the only entry
    // point, and each step writes files straight into the folder, which run empties on any
    // failure.
    FolderWriter(QSqlDatabase& db, const ProgressLine& progress)
        : m_db(db)
        , m_progressLine(progress)
    {
    }

    TransferResult run();

private:
    qint64 countRows();
    void cards(Progress& progress);
    void photos(Progress& progress);
    void attachments(Progress& progress);
    void workLogs(Progress& progress);
    void planners(Progress& progress);
    void balances();
    void calendar();
    void writeFile(const QString& path, const QByteArray& bytes);

    QSqlDatabase& m_db;
    ProgressLine m_progressLine;
    TransferResult m_result;
};

// Each file is written whole or the copy stops; a short write or a failed flush reports the file's
// error text.
void FolderWriter::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // NewOnly: the folder was empty, and a name given twice must not overwrite.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw unwritable(path, file.errorString());
    file.close();
}

// Creates the folder with any missing parents; callers make it just before its first file, so an
// empty table leaves no empty sub-folder.
void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw unwritable(path, QStringLiteral("impossibile creare la cartella"));
}

qint64 FolderWriter::countRows()
{
    // One step per card, photo, attachment, work entry and planning row; booked days, balances and
    // calendar take no steps. Counted inside the snapshot, so it sees the rows the steps read.
    return server::valueOf(m_db, QStringLiteral("SELECT (SELECT count(*) FROM schede) + (SELECT count(*) FROM foto) + "
                                                "(SELECT count(*) FROM allegati) + (SELECT count(*) FROM lavori) + "
                                                "(SELECT count(*) FROM planning)"))
        .toLongLong();
}

void FolderWriter::cards(Progress& progress)
{
    QStringList columns{QStringLiteral("posizione")};
    for (const server::CardColumn& column : server::cardColumns())
        columns << QLatin1String(column.name);
    CopyOut rows(m_db, QStringLiteral("SELECT %1 FROM schede ORDER BY posizione").arg(columns.join(u',')));
    const QString path = employeeArchivePath();
    // Created on the first row only, so an empty schede table writes no archive file.
    std::optional<TRecordFile> file;
    TSchedaDipendente record;
    qint64& cards = m_result.counts.cards;
    try {
        while (rows.next()) {
            // A record's place in the file is its position, so positions must run 1, 2, 3: rows 1,
            // 2, 4 stop at the third row, reporting card 3 missing.
            if (rows.number(0) != cards + 1)
                throw Stop{QStringLiteral("Attenzione: nel database manca la scheda in posizione %1; nulla è stato "
                                          "scritto.")
                               .arg(cards + 1)};
            if (!file)
                file.emplace(path, TSchedaDipendente::kSize);
            // Cleared so no field leaks from the previous card.
            record.clear();
            for (int i = 0; i < server::cardColumns().size(); ++i)
                record.setText(server::cardColumns().at(i).field, rows.text(i + 1));
            file->write(record);
            ++cards;
            progress.step();
        }
        if (file)
            file->close();
    } catch (const ArchiveError& error) {
        throw unwritable(path, QString::fromStdString(error.what()));
    }
}

void FolderWriter::photos(Progress& progress)
{
    CopyOut rows(m_db, QStringLiteral("SELECT posizione, contenuto FROM foto ORDER BY posizione"));
    while (rows.next()) {
        if (m_result.counts.photos == 0)
            makeFolder(photosFolder());
        // photoPath builds the name from the position; writeFile refuses a file that already
        // exists.
        writeFile(photoPath(rows.number(0)), rows.bytes(1));
        ++m_result.counts.photos;
        progress.step();
    }
}

void FolderWriter::attachments(Progress& progress)
{
    CopyOut rows(m_db, QStringLiteral("SELECT nome, contenuto FROM allegati ORDER BY nome"));
    while (rows.next()) {
        const QString name = rows.text(0);
        // A name from the database never leaves the attachments folder.
        if (!isPlainFileName(name))
            throw Stop{QStringLiteral("Attenzione: il nome dell'allegato \"%1\" non è un nome di file valido; nulla "
                                      "è stato scritto.")
                           .arg(name)};
        if (m_result.counts.attachments == 0)
            makeFolder(attachmentsFolder());
        writeFile(attachmentPath(name), rows.bytes(1));
        ++m_result.counts.attachments;
        progress.step();
    }
}

void FolderWriter::workLogs(Progress& progress)
{
    CopyOut rows(m_db, QStringLiteral("SELECT posizione_scheda, posizione, data, attivita, luogo, orario, tot_ore "
                                      "FROM lavori ORDER BY posizione_scheda, posizione"));
    std::optional<TRecordFile> file;
    // One file per card; card starts at 0 so a first row with any other card opens a file.
    qint64 card = 0;
    qint64 position = 0;
    TSchedaLavoro record;
    QString path;
    try {
        while (rows.next()) {
            // A new card: the previous file is closed before the next opens, and the entry counter
            // restarts.
            if (rows.number(0) != card) {
                if (file)
                    file->close();
                file.reset();
                card = rows.number(0);
                position = 0;
                if (m_result.counts.workEntries == 0)
                    makeFolder(workLogFolder());
                path = workLogPath(card);
                // A file already present is refused rather than written into.
                if (QFileInfo::exists(path))
                    throw unwritable(path, QStringLiteral("il file esiste già"));
                file.emplace(path, TSchedaLavoro::kSize);
            }
            // Entries must run 1, 2, 3 within each card; a card whose entries are 1 and 3 stops at
            // the second row.
            if (rows.number(1) != ++position)
                throw Stop{QStringLiteral("Attenzione: nel database manca la voce %1 dei lavori della scheda %2; "
                                          "nulla è stato scritto.")
                               .arg(position)
                               .arg(card)};
            record.clear();
            for (int field = 0; field < lav::FieldCount; ++field)
                record.setText(field, rows.text(field + 2));
            file->write(record);
            ++m_result.counts.workEntries;
            progress.step();
        }
        if (file)
            file->close();
    } catch (const ArchiveError& error) {
        // path names the file open when the archive error occurred.
        throw unwritable(path, QString::fromStdString(error.what()));
    }
}

void FolderWriter::planners(Progress& progress)
{
    // A planning row without its key; saved decides whether the file receives a record at all.
    struct Header {
        bool saved = false;
        QString dipendente, qualifica, cel;
    };
    // The headers in memory (one short row per employee and year), the days streamed.
    std::map<std::pair<QString, int>, Header> headers;
    QSqlQuery query
        = server::execute(m_db, QStringLiteral("SELECT cod_fisc, anno, salvato, dipendente, qualifica, cel FROM planning"));
    while (query.next()) {
        const QString cf = query.value(0).toString();
        // Each codice fiscale is checked before it can become part of a file name.
        if (!isSafeFileNamePart(cf))
            throw Stop{QStringLiteral("Attenzione: il codice fiscale \"%1\" di un planning non può far parte del nome "
                                      "di un file; nulla è stato scritto.")
                           .arg(cf)};
        headers[{cf, query.value(1).toInt()}]
            = {query.value(2).toBool(), query.value(3).toString(), query.value(4).toString(), query.value(5).toString()};
    }
    // Finishing the query frees the connection for the bulk copy of days below.
    query.finish();

    TSchedaPlanning record;
    const auto write = [&](const std::pair<QString, int>& key, const Header& header, bool withRecord) {
        // The year is padded to four digits, so 987 becomes "0987". With withRecord the header
        // fields are set on the shared record, whose days the caller has already filled; otherwise
        // the file stays empty.
        const QString path = plannerPath(key.first, QStringLiteral("%1").arg(key.second, 4, 10, QLatin1Char('0')));
        if (QFileInfo::exists(path))
            throw unwritable(path, QStringLiteral("il file esiste già"));
        try {
            TRecordFile file(path, TSchedaPlanning::kSize);
            if (withRecord) {
                record.setText(plan::Dipendente, header.dipendente);
                record.setText(plan::CodFisc, key.first);
                record.setText(plan::Qualifica, header.qualifica);
                record.setText(plan::Cel, header.cel);
                file.write(record);
            }
            file.close();
        } catch (const ArchiveError& error) {
            throw unwritable(path, QString::fromStdString(error.what()));
        }
        ++m_result.counts.planners;
        progress.step();
    };

    CopyOut days(m_db, QStringLiteral("SELECT cod_fisc, anno, giorno, testo FROM giorni_ferie "
                                      "ORDER BY cod_fisc, anno, giorno"));
    std::optional<std::pair<QString, int>> current;
    // Writes the planner whose days were just gathered and erases its header, so the loop after
    // the days sees only planners without booked days; days lacking a header abort the copy.
    const auto flush = [&] {
        if (!current)
            return;
        auto it = headers.find(*current);
        if (it == headers.end())
            throw ServerError(QStringLiteral("giorni prenotati senza il loro planning"));
        write(*current, it->second, true);
        headers.erase(it);
        current.reset();
    };
    while (days.next()) {
        const std::pair<QString, int> key{days.text(0), int(days.number(1))};
        // Days arrive ordered by codice fiscale, year and day, so one planner's days are
        // consecutive; a new key writes the previous planner and starts a cleared record.
        if (current != key) {
            flush();
            current = key;
            record.clear();
        }
        const QDate date = days.date(2);
        // A date with no slot in the day table aborts with the raw value in the message.
        const int position = dayPosition(date.month(), date.day());
        if (position < 0)
            throw ServerError(QStringLiteral("giorno non valido: %1").arg(QString::fromLatin1(days.raw(2))));
        record.setText(TSchedaPlanning::dayField(position), days.text(3));
        ++m_result.counts.bookedDays;
    }
    // The last planner's days are written after the loop.
    flush();
    // Years without a booked day: the header alone, or an empty file for a calendar never left.
    for (const auto& [key, header] : headers) {
        // Cleared so no days of the last flushed planner end up in a header-only file.
        record.clear();
        write(key, header, header.saved);
    }
}

void FolderWriter::balances()
{
    // The numerics arrive as text, for example "22.5", which tenthsOf turns into 225 tenths.
    QSqlQuery query = server::execute(m_db, QStringLiteral("SELECT cod_fisc, anno, spettanti::text, residuo_ap::text "
                                                           "FROM saldi_ferie ORDER BY cod_fisc, anno"));
    QList<ProfileSection> sections;
    while (query.next()) {
        const QString cf = query.value(0).toString();
        // A codice fiscale becomes a section name, so it must be storable and free of surrounding
        // spaces, which the reader trims off.
        if (!leave::canStoreTyped(cf) || cf != trimText(cf))
            throw Stop{QStringLiteral("Attenzione: il codice fiscale \"%1\" dei saldi ferie non può dare il nome a una "
                                      "sezione; nulla è stato scritto.")
                           .arg(cf)};
        // Rows are ordered by codice fiscale, so a new section is opened only when it changes.
        if (sections.isEmpty() || sections.last().name != cf)
            sections.append({cf, {}});
        leave::Typed typed;
        if (!query.isNull(2))
            typed.allowance = tenthsOf(query.value(2).toByteArray());
        if (!query.isNull(3))
            typed.carriedOver = tenthsOf(query.value(3).toByteArray());
        // The key is the year as a plain number and the value is formatted from whichever parts
        // are not NULL.
        sections.last().entries.append({QString::number(query.value(1).toInt()), leave::typedValue(typed)});
        ++m_result.counts.balances;
    }
    // No rows, no file.
    if (!sections.isEmpty() && !writeProfileFile(balancesIniPath(), sections))
        throw unwritable(balancesIniPath(), QStringLiteral("scrittura non riuscita"));
}

void FolderWriter::calendar()
{
    QSqlQuery query
        = server::execute(m_db, QStringLiteral("SELECT sezione, chiave, valore FROM impostazioni ORDER BY sezione, chiave"));
    QList<ProfileSection> sections;
    while (query.next()) {
        const QString section = query.value(0).toString();
        if (section.compare(kClosuresSection, Qt::CaseInsensitive) == 0)
            continue; // the closures' own table holds them
        // Names differing only in case join the section opened under the first spelling when they
        // arrive next to each other.
        if (sections.isEmpty() || sections.last().name.compare(section, Qt::CaseInsensitive) != 0)
            sections.append({section, {}});
        sections.last().entries.append({query.value(1).toString(), query.value(2).toString()});
        ++m_result.counts.settings;
    }
    // A NULL year comes back as 0.
    query = server::execute(m_db, QStringLiteral("SELECT giorno, mese, coalesce(anno, 0), nome FROM chiusure ORDER BY id"));
    ProfileSection closures{kClosuresSection, {}};
    while (query.next()) {
        const Closure closure{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                              query.value(3).toString()};
        // The key is rebuilt by closureKey and the name trimmed.
        closures.entries.append({closureKey(closure), closure.name.trimmed()});
    }
    m_result.counts.closures = closures.entries.size();
    // The closures section goes last in the file.
    if (!closures.entries.isEmpty())
        sections.append(closures);
    const QString path = calendarIniPath();
    // Written only when there is at least one setting or closure.
    if (!sections.isEmpty() && !writeProfileFile(path, sections))
        throw unwritable(path, QStringLiteral("scrittura non riuscita"));
}

TransferResult FolderWriter::run()
{
    const QString folder = dataFolder();
    const bool existed = QFileInfo::exists(folder);
    // A path that is a file, or a folder with any entry, hidden ones included, is refused; an
    // absent folder is created below.
    if (existed && (!QFileInfo(folder).isDir() || !contentsOf(folder).isEmpty())) {
        m_result.error = QStringLiteral("Attenzione: la cartella %1 non è vuota; nulla è stato scritto.").arg(shown(folder));
        return m_result;
    }
    if (!QDir().mkpath(folder)) {
        m_result.error = QStringLiteral("Attenzione: impossibile creare la cartella %1; nulla è stato scritto.")
                             .arg(shown(folder));
        return m_result;
    }
    try {
        // Inside the try, so a failure to begin is handled like any other: the folder is emptied
        // again.
        if (!m_db.transaction())
            throw ServerError(m_db.lastError());
        // One picture of the data, whatever colleagues change meanwhile.
        server::execute(m_db, QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        Progress progress(m_progressLine, countRows());
        cards(progress);
        photos(progress);
        attachments(progress);
        workLogs(progress);
        planners(progress);
        balances();
        calendar();
        m_db.commit();
        m_result.ok = true;
    } catch (const Stop& stop) {
        m_result.error = stop.message;
    } catch (const ServerError& error) {
        m_result.error = QStringLiteral("Attenzione: la copia dal server non è riuscita: %1. Nulla è stato scritto.")
                             .arg(error.reason());
    }
    // One rollback covers both catches; the folder, found empty or created, is emptied, and
    // removed only if this run created it.
    if (!m_result.ok) {
        rollback(m_db);
        m_result.counts = {};
        // The folder was empty: what is in it now is this copy's.
        for (const QFileInfo& info : contentsOf(folder))
            removeTree(info.filePath());
        if (!existed)
            QDir().rmdir(folder);
    }
    return m_result;
}

void print(std::FILE* stream, const QString& text)
{
    // Adds a newline, converts to the local 8-bit encoding and flushes at once, so progress lines
    // appear while the copy runs.
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QString countsLine(const QString& verb, const TransferCounts& c)
{
    // The verb comes first; the normalised count is left to the caller's second line.
    return QStringLiteral("%1 %2 schede, %3 voci di lavoro, %4 planning, %5 giorni di ferie, %6 foto, %7 allegati, "
                          "%8 saldi ferie, %9 chiusure, %10 impostazioni.")
        .arg(verb)
        .arg(c.cards)
        .arg(c.workEntries)
        .arg(c.planners)
        .arg(c.bookedDays)
        .arg(c.photos)
        .arg(c.attachments)
        .arg(c.balances)
        .arg(c.closures)
        .arg(c.settings);
}

// Connects and refuses a database whose schema is not this program's; null after printing why.
std::unique_ptr<server::Connection> open(const QString& uri)
{
    server::Connected connected = server::connect(uri);
    if (!connected.connection) {
        print(stderr, server::connectFailureText(connected.reason));
        return nullptr;
    }
    const server::SchemaCheck check = server::checkSchemaVersion(connected.connection->db());
    // Any state other than Current is refused with the check's own message.
    if (check.state != server::SchemaCheck::State::Current) {
        print(stderr, check.message);
        return nullptr;
    }
    return std::move(connected.connection);
}

int report(const TransferResult& result, const QStringList& lines)
{
    // Notes are printed even when the copy failed; the error goes to stderr with status 1, success
    // lines to stdout with status 0.
    for (const QString& note : result.notes)
        print(stdout, note);
    if (!result.ok) {
        print(stderr, result.error);
        return 1;
    }
    for (const QString& line : lines)
        print(stdout, line);
    return 0;
}

} // namespace

TransferResult copyFolderToServer(QSqlDatabase& db, const ProgressLine& progress)
{
    // A fresh reader per call, so no state survives between copies.
    return FolderReader(db, progress).run();
}

TransferResult copyServerToFolder(QSqlDatabase& db, const ProgressLine& progress)
{
    return FolderWriter(db, progress).run();
}

QStringList copiedLines(const TransferCounts& counts)
{
    // The second line tells how many records did not come over byte for byte.
    return {countsLine(QStringLiteral("Copiate"), counts),
            QStringLiteral("Record normalizzati: %1.").arg(counts.normalised)};
}

QStringList writtenLines(const TransferCounts& counts, const QString& folder)
{
    return {countsLine(QStringLiteral("Scritte"), counts),
            QStringLiteral("Cartella: %1").arg(shown(folder))};
}

int runPrepareServer(const QString& uri)
{
    const server::Prepared prepared = server::prepareServer(uri);
    // The reason goes to stderr with status 1; otherwise each step reported by prepareServer is
    // printed.
    if (!prepared.ok) {
        print(stderr, QStringLiteral("Attenzione: impossibile preparare il database: %1. Nessuna modifica è stata "
                                     "fatta.")
                          .arg(prepared.error));
        return 1;
    }
    for (const QString& line : prepared.done)
        print(stdout, line);
    return 0;
}

int runCopyToServer(const QString& folder, const QString& uri)
{
    // Set as an absolute path before connecting, since every path the copy reads derives from
    // dataFolder.
    setDataFolder(QDir(folder).absolutePath());
    const std::unique_ptr<server::Connection> connection = open(uri);
    if (!connection)
        return 1;
    // Progress lines go to stdout with the notes.
    const TransferResult result = copyFolderToServer(connection->db(), [](const QString& line) { print(stdout, line); });
    return report(result, copiedLines(result.counts));
}

int runCopyToFolder(const QString& folder, const QString& uri)
{
    setDataFolder(QDir(folder).absolutePath());
    const std::unique_ptr<server::Connection> connection = open(uri);
    if (!connection)
        return 1;
    const TransferResult result = copyServerToFolder(connection->db(), [](const QString& line) { print(stdout, line); });
    // dataFolder is read back so the summary shows the absolute path.
    return report(result, writtenLines(result.counts, dataFolder()));
}

} // namespace solvanta
