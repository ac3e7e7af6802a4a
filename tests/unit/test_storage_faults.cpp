// Real faults from the kernel: a full disk (file size limit), a folder and a file the
// user may not write, a folder where the archive should be. Each must end in an
// ArchiveError or a refused write, and no byte saved before may change. A planner save
// killed at any moment leaves the old file or the new one.
#include "planner/PlannerRecord.h"
#include "support/AbsenceFixture.h"
#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/ProfileFile.h"
#include "storage/TRecordFile.h"
#include "support/FaultChild.h"
#include "support/TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace solvanta;

namespace {

using test::Limit;
using test::runChild;

// Runs storage operations in child processes, either under a kernel limit (a file size cap, a user
// without rights) or stopped at a chosen step. It then checks that what was written before is
// unchanged, by SHA-256 digest or by exact bytes, and that permissions are kept. Each test first
// sets up archives or planners by direct writes, then narrows permissions. runChild runs a named
// operation with its arguments and returns the child's exit code; runFaultChild also returns its
// output. Several tests give write access back to the folders they narrowed before they end.
QByteArray digest(const QString& path)
{
    return QCryptographicHash::hash(test::readBytes(path), QCryptographicHash::Sha256);
}

void writeEmployees(const QString& path, int count)
{
    // On a new file, each write advances one record, so the file ends with count records named 1
    // to count.
    TRecordFile file(path, TSchedaDipendente::kSize);
    TSchedaDipendente rec;
    for (int i = 1; i <= count; ++i) {
        rec.setText(emp::Dipendente, QStringLiteral("Dipendente %1").arg(i));
        file.write(rec);
    }
    file.close();
}

class StorageFaultTest : public test::DataFolderTest {
protected:
    static QStringList entries(const QString& folder)
    {
        // Hidden entries count too, so a leftover temporary file with a leading dot still shows
        // up.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(StorageFaultTest, FullDiskFailsTheAppendAndKeepsEarlierRecords)
{
    const QString archive = path(QStringLiteral("Archivio_Dipendenti.pro"));
    writeEmployees(archive, 2);
    const QByteArray before = digest(archive);
    // A cap of 2*kSize + 100 bytes lets the child open the two-record file but leaves room for
    // only 100 bytes of a third record.
    const int code = runChild(Limit::FileSize, {QStringLiteral("append-employee"), archive},
                              2 * TSchedaDipendente::kSize + 100);
    EXPECT_EQ(code, 3);
    const QByteArray after = test::readBytes(archive);
    // Up to 100 bytes of the failed append may remain under the cap, so only the first two records
    // are compared with the digest.
    ASSERT_GE(after.size(), 2 * TSchedaDipendente::kSize);
    EXPECT_EQ(QCryptographicHash::hash(after.left(2 * TSchedaDipendente::kSize), QCryptographicHash::Sha256),
              before);
}

TEST_F(StorageFaultTest, UnwritableFolderAndFileAreArchiveErrors)
{
    const QString folder = path(QStringLiteral("sola_lettura"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = folder + QStringLiteral("/esistente.pro");
    writeEmployees(existing, 1);
    const QByteArray before = digest(existing);
    // The file and then the folder become read-only for everyone. The test folder gets read and
    // search rights for others so the unprivileged child can reach inside.
    QFile::setPermissions(existing, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther);

    // A new archive cannot be made in the read-only folder, and no file is left behind.
    EXPECT_EQ(runChild(Limit::Unprivileged, {QStringLiteral("append-employee"), folder + QStringLiteral("/nuovo.pro")}), 3);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/nuovo.pro")));
    // Appending to the read-only archive fails as well, and its digest is unchanged.
    EXPECT_EQ(runChild(Limit::Unprivileged, {QStringLiteral("append-employee"), existing}), 3);
    EXPECT_EQ(digest(existing), before);

    const QString store = folder + QStringLiteral("/unins000.dll");
    // The folder is writable just long enough for this user to make the profile file. It is then
    // closed again, so the child's write to that file is refused.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
    ASSERT_TRUE(writeProfileString(store, QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("AB")));
    QFile::setPermissions(folder, QFile::permissions(folder) & ~QFile::WriteOwner);
    const QByteArray storeBefore = test::readBytes(store);
    EXPECT_EQ(runChild(Limit::Unprivileged, {QStringLiteral("write-profile"), store, QStringLiteral("CD")}), 3);
    EXPECT_EQ(test::readBytes(store), storeBefore);
    // Owner write is given back to the folder at the end.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
}

TEST_F(StorageFaultTest, FolderInPlaceOfTheArchiveIsAnArchiveError)
{
    const QString archive = path(QStringLiteral("Archivio_Dipendenti.pro"));
    // A folder is made at the archive's own path.
    ASSERT_TRUE(QDir().mkpath(archive));
    // Opening a folder as a record file throws, and the folder is still there afterwards.
    EXPECT_THROW(TRecordFile(archive, TSchedaDipendente::kSize), ArchiveError);
    EXPECT_TRUE(QFileInfo(archive).isDir());
}

QByteArray plannerWith(const QString& firstDay)
{
    // A fresh planner record with only day 0 set; its bytes make one whole record.
    TSchedaPlanning rec;
    rec.setText(TSchedaPlanning::dayField(0), firstDay);
    return rec.bytes();
}

class PlannerSaveFaultTest : public StorageFaultTest {
protected:
    const QString m_planner = path(QStringLiteral("Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln"));
    // A second record and a partial one written by another tool: carried over as they are.
    const QByteArray m_tail = QByteArray(TSchedaPlanning::kSize, 'B') + QByteArray(7, 'C');
    // The old and new contents differ only in day 0 of the first record, so a byte comparison
    // tells which one a step left.
    const QByteArray m_old = plannerWith(QStringLiteral("Ferie")) + m_tail;
    const QByteArray m_new = plannerWith(QStringLiteral("Permesso")) + m_tail;
};

TEST_F(PlannerSaveFaultTest, AProcessKilledAtEveryStepLeavesTheOldOrTheNewFile)
{
    // Group read and write are set so the test can see that a save keeps permissions it did not
    // make itself.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    const struct {
        PlannerSaveStep step;
        bool saved;
    } cases[] = {{PlannerSaveStep::Read, false},
                 {PlannerSaveStep::TemporaryOpened, false},
                 {PlannerSaveStep::HalfWritten, false},
                 {PlannerSaveStep::Written, false},
                 {PlannerSaveStep::Renamed, true}};
    for (const auto& c : cases) {
        const int step = static_cast<int>(c.step);
        SCOPED_TRACE(step);
        test::writeBytes(m_planner, m_old);
        ASSERT_TRUE(QFile::setPermissions(m_planner, shared));
        const QFile::Permissions before = QFile::permissions(m_planner);
        // The trailing step number tells the child where to stop; a child stopped there is
        // expected to report -1.
        EXPECT_EQ(runChild(Limit::None, {QStringLiteral("save-planner"), m_planner, QStringLiteral("Permesso"),
                                         QString::number(step)}),
                  -1);
        EXPECT_EQ(test::readBytes(m_planner), c.saved ? m_new : m_old);
        EXPECT_EQ(QFile::permissions(m_planner), before);
        // Whatever a crash leaves behind is never taken for a planner.
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.pln")}, QDir::Files),
                  QStringList{QFileInfo(m_planner).fileName()});
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.pln*")}, QDir::Dirs), QStringList{});
    }

    // Uninterrupted: the new bytes, the same permissions, nothing else left in the folder.
    for (const QString& name : entries(m_dir.path()))
        QFile::remove(path(name));
    // The folder is emptied first so the final check can ask for exactly one entry.
    test::writeBytes(m_planner, m_old);
    ASSERT_TRUE(QFile::setPermissions(m_planner, shared));
    const QFile::Permissions before = QFile::permissions(m_planner);
    // Without a step number the child runs the whole save and ends with 0.
    EXPECT_EQ(runChild(Limit::None, {QStringLiteral("save-planner"), m_planner, QStringLiteral("Permesso")}), 0);
    EXPECT_EQ(test::readBytes(m_planner), m_new);
    EXPECT_EQ(QFile::permissions(m_planner), before);
    EXPECT_EQ(entries(m_dir.path()), QStringList{QFileInfo(m_planner).fileName()});
}

TEST_F(PlannerSaveFaultTest, AFailedSaveChangesNothingAndLeavesNoTemporaryFile)
{
    // A full disk while the temporary file is written.
    test::writeBytes(m_planner, m_old);
    // A cap of one record's size cannot hold the kSize + kSize + 7 bytes of the new contents, so
    // writing them fails.
    EXPECT_EQ(runChild(Limit::FileSize, {QStringLiteral("save-planner"), m_planner, QStringLiteral("Permesso")},
                       TSchedaPlanning::kSize),
              3);
    EXPECT_EQ(test::readBytes(m_planner), m_old);
    // Only the planner remains in the folder: the partly written file was removed.
    EXPECT_EQ(entries(m_dir.path()), QStringList{QFileInfo(m_planner).fileName()});

    // A planner the user may not write, in a folder the user may write: refused before
    // any temporary file is made; and a writable planner in a read-only folder.
    const struct {
        QFile::Permissions folder;
        QFile::Permissions file;
    } cases[] = {
        {QFile::Permissions(0x7777), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther},
        {QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther,
         QFile::Permissions(0x6666)},
    };
    // Others get read and search rights on the test folder, so the unprivileged child can reach
    // the subfolders.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther);
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own subfolder, cartella1 and then cartella2.
        const QString folder = path(QStringLiteral("cartella%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString planner = folder + QStringLiteral("/anno.pln");
        test::writeBytes(planner, m_old);
        ASSERT_TRUE(QFile::setPermissions(planner, c.file));
        ASSERT_TRUE(QFile::setPermissions(folder, c.folder));
        EXPECT_EQ(runChild(Limit::Unprivileged, {QStringLiteral("save-planner"), planner, QStringLiteral("Permesso")}), 3)
            << n;
        EXPECT_EQ(test::readBytes(planner), m_old) << n;
        // Only anno.pln remains: either no temporary file was made or it was removed.
        EXPECT_EQ(entries(folder), QStringList{QStringLiteral("anno.pln")}) << n;
        // The folder is given the same permission value the first case used, so the next case and
        // the cleanup can work inside it.
        QFile::setPermissions(folder, QFile::Permissions(0x7777));
    }
}

TEST_F(StorageFaultTest, ADailyCopyOnAFullDiskLeavesNoPartialCopyAndTheDataUntouched)
{
    // The archive's bytes are not record data; the test checks only that they survive.
    test::writeBytes(employeeArchivePath(), "cards");
    QDir().mkpath(photosFolder());
    const QByteArray photo(200 * 1024, 'p');
    test::writeBytes(photoPath(1), photo);
    // A 100 KiB file size cap cannot hold the 200 KiB photo, so the copy for the given date fails.
    EXPECT_EQ(runChild(Limit::FileSize, {QStringLiteral("daily-copy"), dataFolder(), QStringLiteral("2026-12-12")},
                       100 * 1024),
              3);
    // No partial copy, not even an empty dated folder, is left in the backup folder.
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_EQ(test::readBytes(employeeArchivePath()), "cards");
    EXPECT_EQ(test::readBytes(photoPath(1)), photo);
    // No lock file is left in the data folder after the failure.
    EXPECT_FALSE(QFile::exists(dataFolderLockPath()));

    // With room on the disk, the next login makes it.
    EXPECT_EQ(runChild(Limit::None, {QStringLiteral("daily-copy"), dataFolder(), QStringLiteral("2026-12-12")}), 0);
    // A retry with the same date succeeds, and the photo lands under that date's Anagrafica
    // folder.
    EXPECT_EQ(test::readBytes(backupFolder() + QStringLiteral("/2026-12-12/Anagrafica/Scheda_Dipendente_1.jpg")), photo);
}

TEST_F(StorageFaultTest, BalancesReadByAnUnprivilegedUserCountReadOnlyPlannersAndNameUnreadableOnes)
{
    constexpr char kNeri[] = "NRIPLA70A01H501X";
    test::writeCards({{"Rossi Mario", test::kRossi, "Operaio"},
                      {"Bianchi Anna", test::kBianchi, "Impiegata"},
                      {"Verdi Luca", test::kMarrone, "Autista"},
                      {"Neri Paolo", kNeri, "Contabile"}});
    // One section per code lists each year's allowance; Neri has no section.
    test::writeBytes(balancesIniPath(), QByteArray("[") + test::kRossi + "]\r\n2024=20;\r\n2025=26;\r\n["
                                            + test::kBianchi + "]\r\n2025=22;\r\n[" + test::kMarrone
                                            + "]\r\n2024=10;\r\n2025=26;\r\n");
    // Working days only: 2 and 3 May 2024, 1 to 3 April 2025, 7 April 2025.
    test::writePlanner(test::kRossi, 2024, {{QStringLiteral("02/05"), QStringLiteral("Ferie")},
                                            {QStringLiteral("03/05"), QStringLiteral("Ferie")}});
    test::writePlanner(test::kRossi, 2025, {{QStringLiteral("01/04"), QStringLiteral("Ferie")},
                                            {QStringLiteral("02/04"), QStringLiteral("Ferie")},
                                            {QStringLiteral("03/04"), QStringLiteral("Ferie")}});
    test::writePlanner(test::kBianchi, 2025, {{QStringLiteral("01/04"), QStringLiteral("Ferie")}});
    test::writePlanner(test::kMarrone, 2024, {{QStringLiteral("02/05"), QStringLiteral("Ferie")}});
    test::writePlanner(test::kMarrone, 2025, {{QStringLiteral("07/04"), QStringLiteral("Ferie")}});
    const auto planner = [](const char* cf, int year) { return plannerPath(QString::fromLatin1(cf), QString::number(year)); };
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // Three planners become read-only and two get no permissions at all, so they cannot be read.
    for (const auto& [cf, year] : {std::pair{test::kRossi, 2024}, {test::kRossi, 2025}, {test::kMarrone, 2025}})
        ASSERT_TRUE(QFile::setPermissions(planner(cf, year), readOnly));
    for (const auto& [cf, year] : {std::pair{test::kBianchi, 2025}, {test::kMarrone, 2024}})
        ASSERT_TRUE(QFile::setPermissions(planner(cf, year), {}));
    // A folder nobody may write: a reader that opened anything for writing would fail.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::ExeOther);
    const QStringList before = entries(m_dir.path());

    // The unprivileged child computes the 2025 balances, and its output is the CSV.
    const test::ChildRun run
        = test::runFaultChild(Limit::Unprivileged, {QStringLiteral("balance-csv"), dataFolder(), QStringLiteral("2025")});
    EXPECT_EQ(run.code, 0);
    const QByteArray& csv = run.output;
    // Owner rights come back on the test folder right after the run, whatever the comparisons
    // below find.
    QFile::setPermissions(m_dir.path(), QFile::Permissions(0x7700));
    // Rossi: 20 allowed in 2024 less 2 used leaves 18 carried over, and 26 + 18 - 3 used in 2025
    // leaves 41. The unreadable planners are listed after the employees, by name and year.
    EXPECT_EQ(csv.toStdString(),
              QStringLiteral("\uFEFFDipendente;Codice fiscale;Qualifica;Spettanti;Residuo anno precedente;Usati;Residui\r\n"
                             // This year's planner cannot be read: neither used nor left days are known.
                             "Bianchi Anna;BNCNNA85B41F205X;Impiegata;22;0;;\r\n"
                             // Nothing typed, nothing to carry over: no balance, not a negative one.
                             "Neri Paolo;NRIPLA70A01H501X;Contabile;0;0;0;\r\n"
                             // Read-only planners count: 20 - 2 carried over, 3 used.
                             "Rossi Mario;VRDLCU80A01H501Z;Operaio;26;18;3;41\r\n"
                             // Last year's planner cannot be read: nothing is carried over as if known.
                             "Verdi Luca;MRRLSE90A41H501K;Autista;26;;1;\r\n"
                             "illeggibile;Bianchi Anna;2025\r\n"
                             "illeggibile;Verdi Luca;2024\r\n")
                  .toStdString());
    // The folder listing is unchanged: the reader made no lock, temporary or other file.
    EXPECT_EQ(entries(m_dir.path()), before);
}

} // namespace
