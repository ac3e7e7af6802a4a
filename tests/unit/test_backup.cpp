// Daily copies of the data on real files: what is copied and what never is, pruning with
// names a colleague may leave in Backup/, links planted in the shared folder, a restore and
// its undoing, a restore that fails at any step, and the copies taken before an import.
#include "registry/Attachments.h"
#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "storage/Links.h"
#include "storage/RestoreMark.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <map>

using namespace solvanta;
using namespace Qt::StringLiterals;
using test::readBytes;
using test::writeBytes;

namespace {

// Fixture that fills the data folder with data files the backup must take, next to files it must
// never take. It then moves the two lock files an hour into the past, so they count as left
// behind.
class BackupTest : public test::DataFolderTest {
protected:
    BackupTest()
    {
        // Each pair is a path relative to the data folder and its bytes. The lengths of the eight
        // data files add up to the 41 bytes that the pruning test checks.
        const std::pair<const char*, const char*> files[] = {
            {"Archivio_Dipendenti.pro", "cards"},
            {"unins000.dll", "store"},
            {"Calendario.ini", "closures"},
            {"Saldi_Ferie.ini", "balances"},
            {"Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln", "year"},
            {"Anagrafica/Scheda_Dipendente_1.jpg", "photo"},
            {"Archivio_Lavori/Lavori_Dipendente_1.pro", "log"},
            {"Documenti_Allegati/contratto.pdf", "pdf"},
            // Never copied: the program, its own files, locks, temporary files.
            {"Solvanta", "program"},
            {"Guida.pdf", "guide"},
            {"translations/it.qm", "qm"},
            {"Archivio_Dipendenti.pro.lock", "lock"},
            {"Archivio_Lavori/Lavori_Dipendente_1.pro.lock", "lock"},
            {"Documenti_Allegati/copia.tmp", "tmp"},
        };
        for (const auto& [name, bytes] : files)
            put(QString::fromUtf8(name), bytes);
        // Left by crashed instances an hour ago: stale, they hold nothing.
        for (const char* lock : {"Archivio_Dipendenti.pro.lock", "Archivio_Lavori/Lavori_Dipendente_1.pro.lock"}) {
            // Opening with ReadWrite keeps the content; only the modification time is moved back.
            QFile f(dataPath(QString::fromUtf8(lock)));
            f.open(QIODevice::ReadWrite);
            f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        }
    }

    void put(const QString& rel, const QByteArray& bytes)
    {
        // Parent folders are made first, because writeBytes writes nothing when the folder is
        // missing.
        QDir().mkpath(QFileInfo(dataPath(rel)).absolutePath());
        writeBytes(dataPath(rel), bytes);
    }

    // Lists the data files inside one copy under Backup/, using the same rule as for the live
    // folder.
    static QStringList copied(const QString& name) { return backup::dataFiles(backupFolder() + u'/' + name); }
};

// The eight data files, in the order dataFiles returns them. The program, guide, translation,
// locks and temporary file are absent.
const QStringList kData = {u"Anagrafica/Scheda_Dipendente_1.jpg"_s,
                           u"Archivio_Dipendenti.pro"_s,
                           u"Archivio_Lavori/Lavori_Dipendente_1.pro"_s,
                           u"Calendario.ini"_s,
                           u"Documenti_Allegati/contratto.pdf"_s,
                           u"Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln"_s,
                           u"Saldi_Ferie.ini"_s,
                           u"unins000.dll"_s};

TEST_F(BackupTest, TheDailyCopyHoldsTheDataFilesOnlyAndIsMadeOnce)
{
    // Before any copy exists, the live folder already holds exactly these files.
    EXPECT_EQ(backup::dataFiles(dataFolder()), kData);
    int reported = 0;
    // The callback reports done out of total, and the last report must reach the total.
    const auto made = backup::makeDailyCopy(QDate(2026, 12, 12), [&](int done, int total) {
        EXPECT_EQ(total, kData.size());
        reported = done;
    });
    EXPECT_EQ(made.kind, backup::Outcome::Kind::Made);
    EXPECT_EQ(reported, kData.size());
    // A daily copy is a folder under Backup/ named by its ISO date.
    const QString day = backupFolder() + u"/2026-12-12"_s;
    QStringList all;
    for (const QString& rel : kData)
        EXPECT_EQ(readBytes(day + u'/' + rel), readBytes(dataPath(rel))) << rel.toStdString();
    EXPECT_FALSE(QFile::exists(day + u"/Guida.pdf"_s));
    EXPECT_FALSE(QFile::exists(day + u"/Solvanta"_s));
    EXPECT_FALSE(QFile::exists(day + u"/Archivio_Dipendenti.pro.lock"_s));
    EXPECT_FALSE(QFile::exists(day + u"/Documenti_Allegati/copia.tmp"_s));
    // No unfinished copy named with .tmp is left beside the date.
    EXPECT_FALSE(QFileInfo::exists(day + u".tmp"_s));
    // The folder lock is released once the copy ends.
    EXPECT_FALSE(QFile::exists(dataFolderLockPath()));

    // Made once a day; another instance making it now means nothing to do.
    EXPECT_EQ(backup::makeDailyCopy(QDate(2026, 12, 12)).kind, backup::Outcome::Kind::AlreadyThere);
    // Holding the folder lock from outside makes the next day's copy report Busy and create
    // nothing.
    QLockFile other(dataFolderLockPath());
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(backup::makeDailyCopy(QDate(2026, 12, 13)).kind, backup::Outcome::Kind::Busy);
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + u"/2026-12-13"_s));
}

TEST_F(BackupTest, OnlyTheThirtyLatestDaysAreKeptAndCopiesBeforeARestoreAreNotCounted)
{
    // A folder that is not a date and one before-restore copy sit beside 31 dated days. Only the
    // dated daily copies count toward the thirty.
    ASSERT_TRUE(QDir().mkpath(backupFolder() + u"/2020-01-01 10-00-00 prima del ripristino"_s));
    ASSERT_TRUE(QDir().mkpath(backupFolder() + u"/altro"_s));
    // d from 1 to 31 gives 2026-10-02 through 2026-11-01.
    for (int d = 1; d <= 31; ++d)
        ASSERT_TRUE(QDir().mkpath(backupFolder() + u'/' + QDate(2026, 10, 1).addDays(d).toString(u"yyyy-MM-dd"_s)));
    EXPECT_EQ(backup::makeDailyCopy(QDate(2026, 12, 12)).kind, backup::Outcome::Kind::Made);

    // 31 listed copies: the thirty latest days, newest first, then the before-restore copy. altro
    // is not listed.
    const QList<backup::Copy> copies = backup::listCopies();
    ASSERT_EQ(copies.size(), 31);
    EXPECT_EQ(copies.front().name, u"2026-12-12"_s);
    EXPECT_EQ(copies.front().files, kData.size());
    // The sizes of the eight data files written by the fixture, 41 bytes in all.
    EXPECT_EQ(copies.front().bytes, 5 + 5 + 8 + 8 + 4 + 5 + 3 + 3);
    // With today's copy, the thirty kept days run from 2026-12-12 back to 2026-10-04, so 10-02 and
    // 10-03 are pruned.
    EXPECT_EQ(copies.at(29).name, u"2026-10-04"_s);
    EXPECT_EQ(copies.back().kind, backup::Copy::Kind::BeforeRestore);
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + u"/2026-10-02"_s));
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + u"/2026-10-03"_s));
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + u"/altro"_s));
}

TEST_F(BackupTest, ARestoreCanBeUndoneAndIsRefusedWhileTheFolderIsInUse)
{
    ASSERT_EQ(backup::makeDailyCopy(QDate(2026, 12, 11)).kind, backup::Outcome::Kind::Made);
    // After the copy: a card changed, a planner added, a photo removed.
    put(u"Archivio_Dipendenti.pro"_s, "cards changed");
    put(u"Ferie dipendente C.F. BNCLRA85B41F205X anno 2025.pln"_s, "new year");
    QFile::remove(dataPath(u"Anagrafica/Scheda_Dipendente_1.jpg"_s));
    // Kept to check that undoing the restore brings back this exact list.
    const QStringList changedFiles = backup::dataFiles(dataFolder());

    // A planner open in another instance (a live lock) blocks the restore.
    {
        // A live lock on a planner counts as the folder being in use. The fixture's old locks do
        // not count, as the check after this block shows.
        QLockFile planner(lockPathOf(plannerPath(u"RSSMRA80A01H501U"_s, u"2024"_s)));
        ASSERT_TRUE(planner.tryLock(0));
        EXPECT_TRUE(backup::dataFolderInUse(QDateTime::currentDateTime()));
        EXPECT_EQ(backup::restoreCopy(u"2026-12-11"_s, QDateTime::currentDateTime()).kind,
                  backup::RestoreOutcome::Kind::InUse);
        // The restore is refused before touching anything, so the changed archive is still there.
        EXPECT_EQ(readBytes(employeeArchivePath()), "cards changed");
    }
    EXPECT_FALSE(backup::dataFolderInUse(QDateTime::currentDateTime()));

    const QDateTime now = QDateTime::currentDateTime();
    const auto restored = backup::restoreCopy(u"2026-12-11"_s, now);
    ASSERT_EQ(restored.kind, backup::RestoreOutcome::Kind::Restored);
    // The data as they stood are saved first, under a name made of the time to the second and
    // "prima del ripristino".
    EXPECT_EQ(restored.savedAs, now.toString(u"yyyy-MM-dd hh-mm-ss"_s) + u" prima del ripristino"_s);
    // The added planner is gone and the removed photo is back.
    EXPECT_EQ(backup::dataFiles(dataFolder()), kData);
    EXPECT_EQ(readBytes(employeeArchivePath()), "cards");
    EXPECT_EQ(readBytes(dataPath(u"Anagrafica/Scheda_Dipendente_1.jpg"_s)), "photo");
    // The program's own files stay.
    EXPECT_EQ(readBytes(dataPath(u"Guida.pdf"_s)), "guide");

    // Undone: restoring the copy taken before brings the changes back.
    ASSERT_EQ(backup::restoreCopy(restored.savedAs, now.addSecs(1)).kind,
              backup::RestoreOutcome::Kind::Restored);
    // Restoring the saved copy brings back exactly the file list from before the first restore,
    // the added planner included.
    EXPECT_EQ(backup::dataFiles(dataFolder()), changedFiles);
    EXPECT_EQ(readBytes(employeeArchivePath()), "cards changed");
    EXPECT_FALSE(QFile::exists(dataPath(u"Anagrafica/Scheda_Dipendente_1.jpg"_s)));
}


// A folder tree as relative path -> bytes, with each file's permissions and modification
// time: what "exactly as before" compares.
std::map<QString, QString> snapshot(const QString& root)
{
    // Keyed by relative path, so comparing two maps compares two whole trees.
    std::map<QString, QString> files;
    // Hidden and System bring dot files and broken links into the walk, so nothing escapes the
    // comparison.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // The hex content, the permission bits and the modification time in milliseconds. A
        // rewrite with the same bytes still shows up through its time.
        files[QDir(root).relativeFilePath(path)] = QString::fromLatin1(readBytes(path).toHex()) + u' '
            + QString::number(int(info.permissions())) + u' ' + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return files;
}

std::map<QString, QString> dataSnapshot()
{
    std::map<QString, QString> files;
    // Only the live data files are taken, so the program's own files and locks stay out of the
    // comparison.
    for (const QString& rel : backup::dataFiles(dataFolder())) {
        const QFileInfo info(dataPath(rel));
        files[rel] = QString::fromLatin1(readBytes(dataPath(rel)).toHex()) + u' ' + QString::number(int(info.permissions()))
            + u' ' + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return files;
}

QStringList backupEntries()
{
    // Every entry in Backup/, files and links included, sorted by name, so a test can prove that
    // nothing was added or removed.
    return QDir(backupFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST_F(BackupTest, PruningCountsOnlyFoldersNamedAsRealDatesNotAfterToday)
{
    const QDate today(2026, 12, 12);
    // Left by colleagues or by a wrong clock: thirty future days and thirty impossible ones
    // must neither push today's copy out nor be deleted themselves.
    QStringList kept;
    for (int d = 1; d <= 30; ++d) {
        // Year 9999 lies in the future and month 13 does not exist, so neither counts as a real
        // past date.
        kept << u"9999-01-%1"_s.arg(d, 2, 10, QLatin1Char('0')) << u"2026-13-%1"_s.arg(d, 2, 10, QLatin1Char('0'));
    }
    // These are all kept. None of them reads as a real date, or a real date and time, on or before
    // today, whether or not it ends in .tmp. The list includes a day on 30 February, hour 25, a
    // doubled .tmp and plain names.
    kept << u"2026-02-30"_s << u"altro"_s << u"2026-12-12x"_s << u"9999-01-01.tmp"_s << u"altro.tmp"_s
         << u"9999-01-01 10-00-00 prima del ripristino"_s << u"2026-12-01 25-00-00 prima del ripristino"_s
         << u"2026-12-12.tmp.tmp"_s;
    // A .tmp named after a real past day or a real before-restore copy is an unfinished copy, so
    // it is removed.
    QStringList removed = {u"2026-12-01.tmp"_s, u"2026-11-30 09-00-00 prima del ripristino.tmp"_s};
    // Thirty-one real past days: with today's, the two oldest go.
    for (int d = 0; d < 31; ++d) {
        // Days from 2026-11-11 to 2026-12-11. With today's copy that makes 32, so 11-11 and 11-12
        // go.
        const QString day = QDate(2026, 11, 11).addDays(d).toString(u"yyyy-MM-dd"_s);
        (d < 2 ? removed : kept) << day;
    }
    // Twelve copies taken before a restore or an import: the ten latest stay.
    for (int d = 1; d <= 12; ++d) {
        // Odd days are before-restore copies and even days before-import ones. Both kinds share
        // one count of ten, so days 1 and 2 go.
        const QString name = u"2026-12-%1 10-00-00 prima %2"_s.arg(d, 2, 10, QLatin1Char('0'))
                                 .arg(d % 2 ? u"del ripristino"_s : u"dell'importazione"_s);
        (d <= 2 ? removed : kept) << name;
    }
    for (const QString& name : kept + removed)
        ASSERT_TRUE(QDir().mkpath(backupFolder() + u'/' + name)) << name.toStdString();

    ASSERT_EQ(backup::makeDailyCopy(today).kind, backup::Outcome::Kind::Made);
    // Today's copy is made in full, despite the many folders around it.
    EXPECT_TRUE(QFileInfo(backupFolder() + u"/2026-12-12/Archivio_Dipendenti.pro"_s).isFile());
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(backupFolder() + u'/' + name)) << "removed: " << name.toStdString();
    for (const QString& name : removed)
        EXPECT_FALSE(QFileInfo::exists(backupFolder() + u'/' + name)) << "kept: " << name.toStdString();

    // The next day's copy is made and kept as well.
    ASSERT_EQ(backup::makeDailyCopy(today.addDays(1)).kind, backup::Outcome::Kind::Made);
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + u"/2026-12-13"_s));
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + u"/2026-12-12"_s));
    // One day later, 11-13 is the oldest of 31 days, so it goes while 12-12 stays.
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + u"/2026-11-13"_s));
}

// A link planted in the shared folder, pointing outside it.
struct PlantedLink {
    const char* name;
    // Where the link is planted, relative to the data folder.
    const char* where;        // relative to the data folder
    bool toFolder;            // the outside folder, or a file in it
    // What the daily copy must report while the link is in place.
    backup::Outcome::Kind daily;
    const char* restoreNames; // what the restore's warning names; nullptr: the restore goes ahead
    // Whether copying an attachment named contratto.pdf must be refused as a link.
    bool attachmentRefused;
};

// Makes gtest print a case by its name instead of its raw bytes.
void PrintTo(const PlantedLink& c, std::ostream* os)
{
    *os << c.name;
}

// Runs each planted-link case. m_outside is a separate temporary folder the links point into, and
// it must come out unchanged.
class LinkTest : public BackupTest, public ::testing::WithParamInterface<PlantedLink> {
protected:
    LinkTest()
    {
        // Files outside the data folder, so that following a link would have something to read,
        // copy or delete.
        writeBytes(m_outside.filePath(u"segreto.txt"_s), "secret");
        QDir().mkpath(m_outside.filePath(u"sotto"_s));
        writeBytes(m_outside.filePath(u"sotto/altro.txt"_s), "other");
        writeBytes(m_outside.filePath(u"contratto.pdf"_s), "outside pdf");
    }
    QTemporaryDir m_outside;
};

TEST_P(LinkTest, IsNeitherFollowedNorDeletedThrough)
{
    const PlantedLink& c = GetParam();
    // The copy to restore, and the thirty latest days before today.
    ASSERT_EQ(backup::makeDailyCopy(QDate(2026, 12, 10)).kind, backup::Outcome::Kind::Made);
    // The 29 days from 2026-11-11 to 2026-12-09, plus the 12-10 copy, make thirty before today.
    // Today's copy then pushes out exactly 11-11.
    for (int d = 0; d < 29; ++d)
        QDir().mkpath(backupFolder() + u'/' + QDate(2026, 11, 11).addDays(d).toString(u"yyyy-MM-dd"_s));
    const QString link = dataPath(QString::fromUtf8(c.where));
    // Whatever stands at the path, file or folder, is removed so the link can take its place.
    ASSERT_TRUE(removeTree(link));
    QDir().mkpath(QFileInfo(link).absolutePath());
    ASSERT_TRUE(QFile::link(c.toFolder ? m_outside.path() : m_outside.filePath(u"segreto.txt"_s), link));
    // A snapshot of the outside folder, compared at the end to prove nothing there was written,
    // changed or deleted.
    const auto outside = snapshot(m_outside.path());

    const auto daily = backup::makeDailyCopy(QDate(2026, 12, 12));
    EXPECT_EQ(daily.kind, c.daily);
    if (daily.kind == backup::Outcome::Kind::Made) {
        const QString copy = backupFolder() + u"/2026-12-12"_s;
        // The finished copy holds no link and no path other than the data files.
        EXPECT_EQ(backup::firstLink(copy), QString());
        for (const auto& [rel, bytes] : snapshot(copy))
            EXPECT_TRUE(kData.contains(rel)) << rel.toStdString();
        // Neither the unfinished copy nor the pruned day is left, even when one of them was the
        // planted link.
        EXPECT_FALSE(entryExists(backupFolder() + u"/2026-12-12.tmp"_s));
        EXPECT_FALSE(entryExists(backupFolder() + u"/2026-11-11"_s));
    }

    // The restore of the 12-10 copy either refuses and names the link by its path relative to the
    // data folder, or goes ahead, as each case states.
    const auto restore = backup::restoreCopy(u"2026-12-10"_s, QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    if (c.restoreNames) {
        EXPECT_EQ(restore.kind, backup::RestoreOutcome::Kind::Link);
        EXPECT_EQ(restore.link, QString::fromUtf8(c.restoreNames));
        // A refusal leaves the link where it is and no restore mark behind.
        EXPECT_TRUE(isLink(link));
        EXPECT_FALSE(restoreInProgress());
    } else {
        EXPECT_EQ(restore.kind, backup::RestoreOutcome::Kind::Restored);
    }

    writeBytes(path(u"scelto.pdf"_s), "chosen");
    // Copying into the attachments folder is refused only when contratto.pdf or the folder holding
    // it is a link.
    EXPECT_EQ(attachments::copyIntoFolder(path(u"scelto.pdf"_s), u"contratto.pdf"_s),
              c.attachmentRefused ? attachments::CopyResult::Link : attachments::CopyResult::Copied);

    EXPECT_EQ(snapshot(m_outside.path()), outside);
}

// A link in place of Backup itself makes the daily copy fail. A link on a data file or data
// folder, or inside the copy being restored, blocks only the restore.
const PlantedLink kLinks[] = {
    {"TodaysUnfinishedCopy", "Backup/2026-12-12.tmp", true, backup::Outcome::Kind::Made, nullptr, false},
    {"DayBeyondTheThirtyLatest", "Backup/2026-01-01", true, backup::Outcome::Kind::Made, nullptr, false},
    {"TodaysCopy", "Backup/2026-12-12", true, backup::Outcome::Kind::Made, nullptr, false},
    {"BackupFolder", "Backup", true, backup::Outcome::Kind::Failed, "Backup", false},
    {"PhotoFolder", "Anagrafica", true, backup::Outcome::Kind::Made, "Anagrafica", false},
    {"WorkLogFolder", "Archivio_Lavori", true, backup::Outcome::Kind::Made, "Archivio_Lavori", false},
    {"AttachmentsFolder", "Documenti_Allegati", true, backup::Outcome::Kind::Made, "Documenti_Allegati", true},
    {"AttachmentFile", "Documenti_Allegati/contratto.pdf", false, backup::Outcome::Kind::Made,
     "Documenti_Allegati/contratto.pdf", true},
    {"EmployeeArchive", "Archivio_Dipendenti.pro", false, backup::Outcome::Kind::Made, "Archivio_Dipendenti.pro",
     false},
    {"Planner", "Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln", false, backup::Outcome::Kind::Made,
     "Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln", false},
    {"FolderInTheCopy", "Backup/2026-12-10/Anagrafica", true, backup::Outcome::Kind::Made,
     "Backup/2026-12-10/Anagrafica", false},
    {"StagingFolder", "Ripristino_in_corso", true, backup::Outcome::Kind::Made, nullptr, false},
};
// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Planted, LinkTest, ::testing::ValuesIn(kLinks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupTest, ARestoreFailingAtAnyStepLeavesTheDataExactlyAsItWas)
{
    ASSERT_EQ(backup::makeDailyCopy(QDate(2026, 12, 11)).kind, backup::Outcome::Kind::Made);
    put(u"Archivio_Dipendenti.pro"_s, "cards changed");
    put(u"Anagrafica/Scheda_Dipendente_2.jpg"_s, "second photo");
    QFile::remove(dataPath(u"Saldi_Ferie.ini"_s));
    // Narrowed permissions are part of the snapshot, so the test also proves they come back as
    // they were.
    QFile::setPermissions(employeeArchivePath(), QFile::ReadOwner | QFile::WriteOwner);
    const auto before = dataSnapshot();
    const QStringList copies = backupEntries();

    using Step = backup::RestoreStep;
    // Each step at which the restore can be made to fail.
    const Step failing[] = {Step::MarkPlaced,  Step::WritersDone, Step::DataSaved,  Step::Staged,
                            Step::FirstSetAside, Step::AllSetAside, Step::FirstPlaced, Step::AllPlaced};
    QDateTime now(QDate(2026, 12, 12), QTime(10, 0));
    for (const Step at : failing) {
        SCOPED_TRACE(int(at));
        // A new second for each attempt, so no attempt's before-restore name meets one from an
        // earlier attempt.
        now = now.addSecs(1);
        // The callback is asked at each step, and returning false fails that step. Here only the
        // chosen step fails.
        const auto outcome = backup::restoreCopy(u"2026-12-11"_s, now, [at](Step s) { return s != at; });
        EXPECT_EQ(outcome.kind, backup::RestoreOutcome::Kind::Failed);
        EXPECT_EQ(outcome.savedAs, QString());
        EXPECT_EQ(dataSnapshot(), before);
        EXPECT_FALSE(restoreInProgress());
        EXPECT_FALSE(entryExists(restoreStagingFolder()));
        // A failed attempt leaves no before-restore copy either: Backup/ lists exactly what it did
        // before.
        EXPECT_EQ(backupEntries(), copies);
    }
    // The data cannot all be put back (a folder stands where a file must return): the mark
    // stays, so nobody writes into the mixed folder, and the next login finishes the put-back.
    const QString obstacle = dataPath(u"Anagrafica/Scheda_Dipendente_2.jpg"_s);
    // At FirstPlaced the callback makes a folder where a file must return. mkpath returning true
    // makes the whole expression false, which fails the step. Every other step passes.
    const auto stuck = backup::restoreCopy(u"2026-12-11"_s, now.addSecs(1), [&](Step s) {
        return s != Step::FirstPlaced || !QDir().mkpath(obstacle);
    });
    // The put-back after that failure cannot finish, so the result is NotPutBack, and the
    // before-restore copy is kept and named.
    EXPECT_EQ(stuck.kind, backup::RestoreOutcome::Kind::NotPutBack);
    EXPECT_EQ(stuck.savedAs, backup::beforeRestoreName(now.addSecs(1)));
    EXPECT_TRUE(restoreInProgress());
    // With the obstacle gone, the next daily copy finishes the put-back, and the data are exactly
    // as before.
    ASSERT_TRUE(QDir().rmdir(obstacle));
    ASSERT_EQ(backup::makeDailyCopy(QDate(2026, 12, 12)).kind, backup::Outcome::Kind::Made);
    EXPECT_EQ(dataSnapshot(), before);
    EXPECT_FALSE(restoreInProgress());
    EXPECT_FALSE(entryExists(restoreStagingFolder()));

    // Once every file is in place the restore is done, whatever comes after.
    const auto done = backup::restoreCopy(u"2026-12-11"_s, now.addSecs(2), [](Step s) { return s != Step::Committed; });
    EXPECT_EQ(done.kind, backup::RestoreOutcome::Kind::Restored);
    EXPECT_EQ(backup::dataFiles(dataFolder()), kData);
    EXPECT_EQ(readBytes(employeeArchivePath()), "cards");
    EXPECT_FALSE(restoreInProgress());
    EXPECT_FALSE(entryExists(restoreStagingFolder()));
}

TEST(RestoreList, OnlyDataPathsInsideTheDataFolderAreTaken)
{
    // Each line as it could appear in a restore list, with whether it names a data file inside the
    // data folder.
    const struct {
        const char* line;
        bool taken;
    } cases[] = {
        {"Archivio_Dipendenti.pro", true},
        {"Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln", true},
        {"Calendario.ini", true},
        {"Anagrafica/Scheda_Dipendente_1.jpg", true},
        {"Documenti_Allegati/sotto/contratto.pdf", true},
        {"Solvanta", false},
        {"Anagrafica", false},
        {"Backup/2026-12-10/Archivio_Dipendenti.pro", false},
        {"../Archivio_Dipendenti.pro", false},
        {"Anagrafica/../../fuori.pro", false},
        {"Anagrafica/./x.jpg", false},
        {"/etc/passwd.ini", false},
        {"Anagrafica//x.jpg", false},
        {"Documenti_Allegati/..\\..\\fuori.pdf", false},
        {"C:/Windows/win.ini", false},
        {"Documenti_Allegati/x.pdf:flusso", false},
        {"Archivio_Lavori/Lavori_Dipendente_1.pro.lock", false},
        {"", false},
    };
    QByteArray list;
    QStringList taken;
    for (const auto& c : cases) {
        EXPECT_EQ(backup::isDataPath(QString::fromUtf8(c.line)), c.taken) << c.line;
        // The lines joined by newlines make one list. Filtering it must keep exactly the taken
        // lines, in order.
        list += QByteArray(c.line) + "\n";
        if (c.taken)
            taken << QString::fromUtf8(c.line);
    }
    EXPECT_EQ(backup::restoreList(list), taken);
}

// A staging folder planted with a list of outside and non-data paths, a link for the folder of
// previous files, and a mark from another user.
TEST_F(BackupTest, AStagingFolderLeftByAColleagueNeverReachesOutsideTheData)
{
    ASSERT_EQ(backup::makeDailyCopy(QDate(2026, 12, 10)).kind, backup::Outcome::Kind::Made);
    QTemporaryDir outside;
    writeBytes(outside.filePath(u"fuori.pro"_s), "outside");
    const QString staging = restoreStagingFolder();
    QDir().mkpath(staging + u"/nuovi"_s);
    // The list holds a parent path, a path into a copy, a folder and an absolute outside path.
    // None of them is a data path.
    writeBytes(staging + u"/elenco"_s,
               "../fuori.pro\nBackup/2026-12-10/Archivio_Dipendenti.pro\nAnagrafica\n" + outside.path().toUtf8()
                   + "/fuori.pro\n");
    // precedenti is a link to the outside folder.
    ASSERT_TRUE(QFile::link(outside.path(), staging + u"/precedenti"_s));
    writeBytes(restoreMarkPath(), "utente=altro\n");
    const auto before = dataSnapshot();
    const auto copy = snapshot(backupFolder() + u"/2026-12-10"_s);

    // Afterwards the outside file, the older copy and the data are untouched, and the staging
    // folder and the mark are gone.
    ASSERT_EQ(backup::makeDailyCopy(QDate(2026, 12, 12)).kind, backup::Outcome::Kind::Made);
    EXPECT_EQ(readBytes(outside.filePath(u"fuori.pro"_s)), "outside");
    EXPECT_EQ(snapshot(backupFolder() + u"/2026-12-10"_s), copy);
    EXPECT_EQ(dataSnapshot(), before);
    // Anagrafica, named in the planted list, is still a real folder.
    EXPECT_TRUE(QFileInfo(photosFolder()).isDir());
    EXPECT_FALSE(restoreInProgress());
    EXPECT_FALSE(entryExists(staging));
}

TEST_F(BackupTest, ACopyWithoutEmployeesIsNotRestored)
{
    const struct {
        const char* what;
        // Each case damages a fresh copy in one way that leaves it without employees.
        std::function<void(const QString& copy)> spoil;
    } cases[] = {
        {"no archive", [](const QString& copy) { QFile::remove(copy + u"/Archivio_Dipendenti.pro"_s); }},
        {"an empty archive", [](const QString& copy) { writeBytes(copy + u"/Archivio_Dipendenti.pro"_s, {}); }},
        {"a folder for an archive",
         [](const QString& copy) {
             QFile::remove(copy + u"/Archivio_Dipendenti.pro"_s);
             QDir().mkpath(copy + u"/Archivio_Dipendenti.pro"_s);
         }},
    };
    const QString copy = backupFolder() + u"/2026-12-11"_s;
    for (const auto& c : cases) {
        // Starts from no copy, so each case makes the same copy anew.
        removeTree(copy);
        ASSERT_EQ(backup::makeDailyCopy(QDate(2026, 12, 11)).kind, backup::Outcome::Kind::Made) << c.what;
        EXPECT_TRUE(backup::holdsData(u"2026-12-11"_s)) << c.what;
        c.spoil(copy);
        EXPECT_FALSE(backup::holdsData(u"2026-12-11"_s)) << c.what;
        const auto before = dataSnapshot();
        EXPECT_EQ(backup::restoreCopy(u"2026-12-11"_s, QDateTime(QDate(2026, 12, 12), QTime(9, 0))).kind,
                  backup::RestoreOutcome::Kind::NoData)
            << c.what;
        EXPECT_EQ(dataSnapshot(), before) << c.what;
        // No before-restore copy was made: the refusal comes before anything is saved.
        EXPECT_EQ(backupEntries(), QStringList{u"2026-12-11"_s}) << c.what;
    }
}

TEST_F(BackupTest, TheCopyBeforeAnImportIsListedRestorableAndKeptToTheTenLatest)
{
    const QDateTime now(QDate(2026, 12, 12), QTime(15, 4, 5));
    // Named by the time to the second, followed by "prima dell'importazione".
    const auto made = backup::copyBeforeImport(now);
    ASSERT_EQ(made.kind, backup::Outcome::Kind::Made);
    EXPECT_EQ(made.savedAs, u"2026-12-12 15-04-05 prima dell'importazione"_s);
    const QList<backup::Copy> copies = backup::listCopies();
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies.front().kind, backup::Copy::Kind::BeforeImport);
    // The listed time matches the time in the name, not the time the folder was written.
    EXPECT_EQ(copies.front().when, now);
    EXPECT_EQ(copies.front().files, kData.size());

    // The import changed the archive; restoring the copy brings it back.
    put(u"Archivio_Dipendenti.pro"_s, "imported cards");
    ASSERT_EQ(backup::restoreCopy(made.savedAs, now.addSecs(60)).kind, backup::RestoreOutcome::Kind::Restored);
    EXPECT_EQ(readBytes(employeeArchivePath()), "cards");

    // Busy while a daily copy or a restore holds the folder.
    {
        QLockFile other(dataFolderLockPath());
        ASSERT_TRUE(other.tryLock(0));
        // Busy while another holder has the folder lock.
        EXPECT_EQ(backup::copyBeforeImport(now.addSecs(120)).kind, backup::Outcome::Kind::Busy);
    }
    // Twelve more imports, one second apart. With the first import and the before-restore copy
    // from the restore above, that makes fourteen, and only the ten latest remain, from 123 to 132
    // seconds after now.
    for (int i = 1; i <= 12; ++i)
        ASSERT_EQ(backup::copyBeforeImport(now.addSecs(120 + i)).kind, backup::Outcome::Kind::Made);
    QStringList before;
    for (const backup::Copy& copy : backup::listCopies())
        before << copy.name;
    ASSERT_EQ(before.size(), 10);
    EXPECT_EQ(before.front(), backup::beforeImportName(now.addSecs(132)));
    EXPECT_EQ(before.back(), backup::beforeImportName(now.addSecs(123)));
}

} // namespace
