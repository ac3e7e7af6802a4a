// Daily copies of the data on real files: what is copied and what never is, the 30 latest
// days kept, a restore and its undoing, and a restore refused while the folder is in use.
#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

using namespace solvanta;
using namespace Qt::StringLiterals;
using test::readBytes;
using test::writeBytes;

namespace {

class BackupTest : public test::DataFolderTest {
protected:
    BackupTest()
    {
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
            QFile f(dataPath(QString::fromUtf8(lock)));
            f.open(QIODevice::ReadWrite);
            f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        }
    }

    void put(const QString& rel, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(dataPath(rel)).absolutePath());
        writeBytes(dataPath(rel), bytes);
    }

    static QStringList copied(const QString& name) { return backup::dataFiles(backupFolder() + u'/' + name); }
};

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
    EXPECT_EQ(backup::dataFiles(dataFolder()), kData);
    int reported = 0;
    const auto made = backup::makeDailyCopy(QDate(2026, 12, 12), [&](int done, int total) {
        EXPECT_EQ(total, kData.size());
        reported = done;
    });
    EXPECT_EQ(made.kind, backup::Outcome::Kind::Made);
    EXPECT_EQ(reported, kData.size());
    const QString day = backupFolder() + u"/2026-12-12"_s;
    QStringList all;
    for (const QString& rel : kData)
        EXPECT_EQ(readBytes(day + u'/' + rel), readBytes(dataPath(rel))) << rel.toStdString();
    EXPECT_FALSE(QFile::exists(day + u"/Guida.pdf"_s));
    EXPECT_FALSE(QFile::exists(day + u"/Solvanta"_s));
    EXPECT_FALSE(QFile::exists(day + u"/Archivio_Dipendenti.pro.lock"_s));
    EXPECT_FALSE(QFile::exists(day + u"/Documenti_Allegati/copia.tmp"_s));
    EXPECT_FALSE(QFileInfo::exists(day + u".tmp"_s));
    EXPECT_FALSE(QFile::exists(dataFolderLockPath()));

    // Made once a day; another instance making it now means nothing to do.
    EXPECT_EQ(backup::makeDailyCopy(QDate(2026, 12, 12)).kind, backup::Outcome::Kind::AlreadyThere);
    QLockFile other(dataFolderLockPath());
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(backup::makeDailyCopy(QDate(2026, 12, 13)).kind, backup::Outcome::Kind::Busy);
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + u"/2026-12-13"_s));
}

TEST_F(BackupTest, OnlyTheThirtyLatestDaysAreKeptAndCopiesBeforeARestoreAreNotCounted)
{
    ASSERT_TRUE(QDir().mkpath(backupFolder() + u"/2020-01-01 10-00-00 prima del ripristino"_s));
    ASSERT_TRUE(QDir().mkpath(backupFolder() + u"/altro"_s));
    for (int d = 1; d <= 31; ++d)
        ASSERT_TRUE(QDir().mkpath(backupFolder() + u'/' + QDate(2026, 10, 1).addDays(d).toString(u"yyyy-MM-dd"_s)));
    EXPECT_EQ(backup::makeDailyCopy(QDate(2026, 12, 12)).kind, backup::Outcome::Kind::Made);

    const QList<backup::Copy> copies = backup::listCopies();
    ASSERT_EQ(copies.size(), 31);
    EXPECT_EQ(copies.front().name, u"2026-12-12"_s);
    EXPECT_EQ(copies.front().files, kData.size());
    EXPECT_EQ(copies.front().bytes, 5 + 5 + 8 + 8 + 4 + 5 + 3 + 3);
    EXPECT_EQ(copies.at(29).name, u"2026-10-04"_s);
    EXPECT_TRUE(copies.back().beforeRestore);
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
    const QStringList changedFiles = backup::dataFiles(dataFolder());

    // A planner open in another instance (a live lock) blocks the restore.
    {
        QLockFile planner(lockPathOf(plannerPath(u"RSSMRA80A01H501U"_s, u"2024"_s)));
        ASSERT_TRUE(planner.tryLock(0));
        EXPECT_TRUE(backup::dataFolderInUse(QDateTime::currentDateTime()));
        EXPECT_EQ(backup::restoreCopy(u"2026-12-11"_s, QDateTime::currentDateTime()).kind,
                  backup::RestoreOutcome::Kind::InUse);
        EXPECT_EQ(readBytes(employeeArchivePath()), "cards changed");
    }
    EXPECT_FALSE(backup::dataFolderInUse(QDateTime::currentDateTime()));

    const QDateTime now = QDateTime::currentDateTime();
    const auto restored = backup::restoreCopy(u"2026-12-11"_s, now);
    ASSERT_EQ(restored.kind, backup::RestoreOutcome::Kind::Restored);
    EXPECT_EQ(restored.savedAs, now.toString(u"yyyy-MM-dd hh-mm-ss"_s) + u" prima del ripristino"_s);
    EXPECT_EQ(backup::dataFiles(dataFolder()), kData);
    EXPECT_EQ(readBytes(employeeArchivePath()), "cards");
    EXPECT_EQ(readBytes(dataPath(u"Anagrafica/Scheda_Dipendente_1.jpg"_s)), "photo");
    // The program's own files stay.
    EXPECT_EQ(readBytes(dataPath(u"Guida.pdf"_s)), "guide");

    // Undone: restoring the copy taken before brings the changes back.
    ASSERT_EQ(backup::restoreCopy(restored.savedAs, now.addSecs(1)).kind,
              backup::RestoreOutcome::Kind::Restored);
    EXPECT_EQ(backup::dataFiles(dataFolder()), changedFiles);
    EXPECT_EQ(readBytes(employeeArchivePath()), "cards changed");
    EXPECT_FALSE(QFile::exists(dataPath(u"Anagrafica/Scheda_Dipendente_1.jpg"_s)));
}

} // namespace
