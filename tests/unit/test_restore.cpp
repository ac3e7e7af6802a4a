// A restore among colleagues, with real processes on real files: every write refuses while
// the folder is marked, a save at any step of a restore lands or is refused (and what lands
// is never lost), a write that began before the restore is in the copy taken before it, and
// a restore whose process is killed at any step is put back by the next login.
#include "planner/LeaveBalance.h"
#include "planner/PlannerRecord.h"
#include "planner/WorkingDays.h"
#include "registry/Attachments.h"
#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/Links.h"
#include "storage/ProfileFile.h"
#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"
#include "storage/TRecordFile.h"
#include "support/FaultChild.h"
#include "support/TestFolder.h"
#include "worklog/WorkLog.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <map>

using namespace solvanta;
using namespace Qt::StringLiterals;
using test::readBytes;
using test::writeBytes;

namespace {

// The planner path and the balance section written in the first test are both keyed by this codice
// fiscale, so it must match the "[RSSMRA80A01H501U]" section text seeded there.
const QString kCodFisc = u"RSSMRA80A01H501U"_s;

// Only the name field is set, so concatenating two results gives a two-card archive whose names
// cardNames reads back in file order.
QByteArray card(const QString& name)
{
    TSchedaDipendente rec;
    rec.setText(emp::Dipendente, name);
    return rec.bytes();
}

// The archive is read as back-to-back fixed-size cards; the loop condition skips a trailing piece
// shorter than kSize, so bytes worth two and a half cards yield two names.
QStringList cardNames(const QString& archive)
{
    const QByteArray bytes = readBytes(archive);
    QStringList names;
    for (qsizetype at = 0; at + TSchedaDipendente::kSize <= bytes.size(); at += TSchedaDipendente::kSize) {
        TSchedaDipendente rec;
        rec.bytes() = bytes.mid(at, TSchedaDipendente::kSize);
        names << rec.text(emp::Dipendente);
    }
    return names;
}

// Only the first record's day 0 is read; a file with fewer bytes than one record gives an empty
// string instead of a partly filled record.
QString firstDay(const QString& planner)
{
    TSchedaPlanning rec;
    const QByteArray bytes = readBytes(planner);
    if (bytes.size() < TSchedaPlanning::kSize)
        return {};
    rec.bytes() = bytes.left(TSchedaPlanning::kSize);
    return rec.text(TSchedaPlanning::dayField(0));
}

QByteArray plannerWith(const QString& firstDayText)
{
    TSchedaPlanning rec;
    rec.setText(TSchedaPlanning::dayField(0), firstDayText);
    return rec.bytes();
}

// Snapshots every file that backup::dataFiles lists, keyed by relative path; comparing two
// snapshots with == catches an extra or missing file as well as changed bytes.
std::map<QString, QByteArray> dataBytes()
{
    std::map<QString, QByteArray> files;
    for (const QString& rel : backup::dataFiles(dataFolder()))
        files[rel] = readBytes(dataPath(rel));
    return files;
}

// The constructor makes the 2026-12-11 copy first and only then changes the data, so the copy (one
// card, "Ferie vecchie", no attachment) and the live folder (two cards, "Ferie nuove",
// contratto.pdf) differ, and a restore has a visible effect.
class RestoreTest : public test::DataFolderTest {
protected:
    RestoreTest()
    {
        // The day of the copy: one card, one booking.
        put(employeeArchivePath(), card(u"Rossi Mario"_s));
        put(plannerPath(kCodFisc, u"2024"_s), plannerWith(u"Ferie vecchie"_s));
        put(photoPath(1), "photo");
        put(workLogPath(1), "log");
        // Every later test restores the copy folder "2026-12-11" that this call makes.
        EXPECT_EQ(backup::makeDailyCopy(QDate(2026, 12, 11)).kind, backup::Outcome::Kind::Made);
        // Today: a second card, the booking changed, an attachment.
        put(employeeArchivePath(), card(u"Rossi Mario"_s) + card(u"Bianchi Laura"_s));
        put(plannerPath(kCodFisc, u"2024"_s), plannerWith(u"Ferie nuove"_s));
        put(attachmentPath(u"contratto.pdf"_s), "pdf");
    }

    // Parent folders are made first so that files in folders that may not exist yet, such as the
    // attachments folder, can be written.
    static void put(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeBytes(path, bytes);
    }

    // Maps a data file to the same relative path inside a named copy folder, so a file can be
    // checked in both places.
    static QString copyPath(const QString& copy, const QString& path)
    {
        return backupFolder() + u'/' + copy + u'/' + QDir(dataFolder()).relativeFilePath(path);
    }

    // This is the planner that the fault child's save-card-and-planner command writes, as the
    // "Dopo" check in the second test shows.
    const QString m_planner = plannerPath(kCodFisc, u"2024"_s);
};

TEST_F(RestoreTest, EveryWriteRefusesWhileTheFolderIsMarkedAndLandsOnceTheMarkIsGone)
{
    QDir().mkpath(workLogFolder());
    // The balance writer below targets this same section and year, so its write changes text that
    // already exists.
    writeBytes(balancesIniPath(), "[RSSMRA80A01H501U]\r\n2024=200;\r\n");
    writeBytes(calendarIniPath(), "[Chiusure]\r\n2024-08-14=Ponte\r\n");
    // The source for the attachment writer sits outside the attachments folder; only the copy
    // under the name nuovo.pdf is watched.
    writeBytes(path(u"scelto.pdf"_s), "chosen");
    // nuovo.pdf does not exist until the second round, so the final EXPECT_NE shows that the
    // attachment copy actually created it.
    const QString watched[] = {employeeArchivePath(), workLogPath(1), m_planner, balancesIniPath(), calendarIniPath(),
                               attachmentPath(u"nuovo.pdf"_s), photoPath(1)};
    const struct {
        const char* what;
        // True when the write went through; false when it refused.
        std::function<bool()> write;
    } writers[] = {
        {"card and photo",
         [] {
             TSchedaDipendente rec;
             rec.setText(emp::Dipendente, u"Verdi Anna"_s);
             // The photo is written from the callback, so a photo left unchanged under the mark
             // shows that the callback does not run when the card is refused.
             const GuardedWrite w = writeGuarded(employeeArchivePath(), rec, 0, {}, {},
                                                 [](qint64) { writeBytes(photoPath(1), "new photo"); });
             // The refusal must come from the mark and must not be reported as a busy lock; only
             // Written counts as landed.
             EXPECT_NE(w.result, GuardedWrite::Result::Busy);
             return w.result == GuardedWrite::Result::Written;
         }},
        {"work log",
         [] {
             Activity a;
             a[lav::Data] = u"12/12/2026"_s;
             a[lav::Attivita] = u"Inventario"_s;
             return saveActivity(workLogPath(1), a, 0, {}).result == GuardedWrite::Result::Written;
         }},
        {"planner",
         [this] {
             // Unlike the other writers, the planner write reports a refusal by throwing
             // RestoreInProgressError, which is turned into false here.
             try {
                 TSchedaPlanning rec;
                 rec.setText(TSchedaPlanning::dayField(0), u"Permesso"_s);
                 writePlannerFile(m_planner, 0, rec);
                 return true;
             } catch (const RestoreInProgressError&) {
                 return false;
             }
         }},
        {"balance",
         [] { return leave::writeTyped(balancesIniPath(), kCodFisc, 2024, {}, {220, 10}) == SharedWrite::Written; }},
        {"closures",
         [] {
             ClosureChanges changes;
             changes.added = {Closure{24, 12, 0, u"Vigilia"_s}};
             return saveClosures(calendarIniPath(), changes) == SharedWrite::Written;
         }},
        {"attachment",
         [this] {
             return attachments::copyIntoFolder(path(u"scelto.pdf"_s), u"nuovo.pdf"_s)
                 == attachments::CopyResult::Copied;
         }},
    };

    // Another instance is restoring.
    writeBytes(restoreMarkPath(), "utente=altro\n");
    // A mark file written by hand and naming another user is already enough to count as a restore
    // in progress.
    ASSERT_TRUE(restoreInProgress());
    std::map<QString, QByteArray> before;
    for (const QString& file : watched)
        before[file] = readBytes(file);
    for (const auto& w : writers)
        EXPECT_FALSE(w.write()) << w.what;
    for (const QString& file : watched)
        EXPECT_EQ(readBytes(file), before[file]) << file.toStdString();
    // A refused attachment copy must not leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(attachmentPath(u"nuovo.pdf"_s)));

    // Removing the mark is all it takes for every writer to go through again.
    ASSERT_TRUE(QFile::remove(restoreMarkPath()));
    for (const auto& w : writers)
        EXPECT_TRUE(w.write()) << w.what;
    for (const QString& file : watched)
        EXPECT_NE(readBytes(file), before[file]) << file.toStdString();
    EXPECT_EQ(restoreInProgressWarning(), u"Attenzione: è in corso un ripristino dei dati. Riprovare tra qualche istante."_s);
}

TEST_F(RestoreTest, ASaveAtAnyStepOfARestoreIsRefusedAndOneBeforeOrAfterItIsKept)
{
    const auto save = [](const QString& text) {
        // The save runs in a separate process, so it is refused or landed through the same mark
        // and locks that another instance would meet; its output reports one result per file.
        const test::ChildRun run = test::runFaultChild(test::Limit::None,
                                                       {u"save-card-and-planner"_s, dataFolder(), text});
        EXPECT_EQ(run.code, 0) << text.toStdString();
        return QString::fromUtf8(run.output).trimmed();
    };
    const QString landed = u"card=written planner=written"_s;
    const QString refused = u"card=restoring planner=restoring"_s;
    // "Prima" lands before the restore starts, as a third card after the fixture's two.
    ASSERT_EQ(save(u"Prima"_s), landed);

    std::map<backup::RestoreStep, QString> during;
    // The callback returns true at every step so the restore runs to the end, and at each step it
    // records what a concurrent save got.
    const auto outcome = backup::restoreCopy(u"2026-12-11"_s, QDateTime::currentDateTime(),
                                             [&](backup::RestoreStep step) {
                                                 during[step] = save(u"Passo %1"_s.arg(int(step)));
                                                 return true;
                                             });
    ASSERT_EQ(outcome.kind, backup::RestoreOutcome::Kind::Restored);
    // Nine steps, the same ones listed from MarkPlaced to Committed in the kill test.
    ASSERT_EQ(during.size(), 9u);
    for (const auto& [step, result] : during)
        EXPECT_EQ(result, refused) << "step " << int(step);
    ASSERT_EQ(save(u"Dopo"_s), landed);

    // The save before the restore is in the copy taken before it; the one after is in the data;
    // a refused one is nowhere.
    EXPECT_EQ(cardNames(copyPath(outcome.savedAs, employeeArchivePath())),
              (QStringList{u"Rossi Mario"_s, u"Bianchi Laura"_s, u"Prima"_s}));
    EXPECT_EQ(firstDay(copyPath(outcome.savedAs, m_planner)), u"Prima"_s);
    EXPECT_EQ(cardNames(employeeArchivePath()), (QStringList{u"Rossi Mario"_s, u"Dopo"_s}));
    EXPECT_EQ(firstDay(m_planner), u"Dopo"_s);
    EXPECT_FALSE(restoreInProgress());
}

TEST_F(RestoreTest, AWriteThatBeganBeforeTheRestoreIsInTheCopyTakenFirst)
{
    // Past the restore check and holding the archive's lock, the colleague is slow to write.
    QProcess writer;
    writer.setProgram(QStringLiteral(SOLVANTA_FAULT_CHILD));
    writer.setArguments({u"slow-rewrite"_s, dataFolder(), u"Rossi Mario Luigi"_s, u"1500"_s});
    writer.start();
    // The child prints "ready" only once it holds the archive's lock, so the restore below
    // certainly starts after the write has begun.
    ASSERT_TRUE(writer.waitForReadyRead(20000));
    ASSERT_EQ(writer.readLine().trimmed(), "ready");

    // A lock's age is measured against the clock: the real time.
    const auto outcome = backup::restoreCopy(u"2026-12-11"_s, QDateTime::currentDateTime());
    ASSERT_TRUE(writer.waitForFinished(20000));
    EXPECT_EQ(writer.exitCode(), 0);
    ASSERT_EQ(outcome.kind, backup::RestoreOutcome::Kind::Restored);
    // The rewrite of card 1 to "Rossi Mario Luigi" finished before the pre-restore copy was taken,
    // while the restored data has only the old copy's single card.
    EXPECT_EQ(cardNames(copyPath(outcome.savedAs, employeeArchivePath())),
              (QStringList{u"Rossi Mario Luigi"_s, u"Bianchi Laura"_s}));
    EXPECT_EQ(cardNames(employeeArchivePath()), QStringList{u"Rossi Mario"_s});
}

TEST_F(RestoreTest, ARestoreKilledAtAnyStepIsPutBackByTheNextLogin)
{
    // before is the data as the fixture left it, and restored is the copy's own files, which is
    // what a finished restore leaves behind.
    const auto before = dataBytes();
    const auto restored = [] {
        std::map<QString, QByteArray> files;
        const QString copy = backupFolder() + u"/2026-12-11"_s;
        for (const QString& rel : backup::dataFiles(copy))
            files[rel] = readBytes(copy + u'/' + rel);
        return files;
    }();
    using Step = backup::RestoreStep;
    // done is true only for Committed: a kill after the commit keeps the restored data, and a kill
    // at any earlier step must be rolled back to before.
    const struct {
        Step step;
        bool done;
    } cases[] = {{Step::MarkPlaced, false}, {Step::WritersDone, false}, {Step::DataSaved, false},
                 {Step::Staged, false},     {Step::FirstSetAside, false}, {Step::AllSetAside, false},
                 {Step::FirstPlaced, false}, {Step::AllPlaced, false},  {Step::Committed, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        // Each round starts from the data as it was, with only the copy to restore.
        for (const QString& rel : backup::dataFiles(dataFolder()))
            QFile::remove(dataPath(rel));
        // Each round's restore and daily copy add folders under the backup folder; all of them
        // except 2026-12-11 are removed, so every round starts with only that copy.
        for (const QString& name : QDir(backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name != u"2026-12-11"_s)
                removeTree(backupFolder() + u'/' + name);
        }
        for (const auto& [rel, bytes] : before)
            put(dataPath(rel), bytes);
        ASSERT_EQ(dataBytes(), before);

        // runChild is expected to return -1 for a child that was stopped at the given step.
        EXPECT_EQ(test::runChild(test::Limit::None,
                                 {u"restore"_s, dataFolder(), u"2026-12-11"_s, QString::number(int(c.step))}),
                  -1);
        // Until it is put back, nobody writes into the half-restored folder.
        EXPECT_TRUE(restoreInProgress());
        // After the kill the mark is still in place, so a save from another process is refused on
        // both files.
        EXPECT_EQ(test::runFaultChild(test::Limit::None, {u"save-card-and-planner"_s, dataFolder(), u"Intanto"_s})
                      .output.trimmed(),
                  "card=restoring planner=restoring");

        // The next login's daily copy puts the data back (or keeps a restore that was done).
        ASSERT_EQ(backup::makeDailyCopy(QDate(2026, 12, 12)).kind, backup::Outcome::Kind::Made);
        EXPECT_EQ(dataBytes(), c.done ? restored : before);
        EXPECT_FALSE(restoreInProgress());
        // Besides the data and the mark, the repair also removes the staging folder.
        EXPECT_FALSE(entryExists(restoreStagingFolder()));
    }
}

// The child runs with a 200 KB file-size limit and must exit with code 3. Case one puts the 300 KB
// file among the data, case two among the copy's files. Each time the data, the mark, the staging
// folder and the backup folder must look as they did before.
TEST_F(RestoreTest, ARestoreOnAFullDiskChangesNothing)
{
    // A file grows no larger than 200 KB: a bigger one cannot be copied.
    const QByteArray big(300 * 1024, 'x');
    const struct {
        const char* what;
        QString bigFile;
    } cases[] = {
        {"the copy of the data taken first", attachmentPath(u"grande.pdf"_s)},
        {"the copy's files beside the data", backupFolder() + u"/2026-12-11/Documenti_Allegati/grande.pdf"_s},
    };
    for (const auto& c : cases) {
        put(c.bigFile, big);
        const auto before = dataBytes();
        EXPECT_EQ(test::runChild(test::Limit::FileSize, {u"restore"_s, dataFolder(), u"2026-12-11"_s}, 200 * 1024), 3)
            << c.what;
        EXPECT_EQ(dataBytes(), before) << c.what;
        EXPECT_FALSE(restoreInProgress()) << c.what;
        EXPECT_FALSE(entryExists(restoreStagingFolder())) << c.what;
        EXPECT_EQ(QDir(backupFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{u"2026-12-11"_s})
            << c.what;
        // The big file is removed so that the next case starts with only its own oversized file.
        QFile::remove(c.bigFile);
    }
}

} // namespace
