// Real faults from the kernel: a full disk (file size limit), a folder and a file the
// user may not write, a folder where the archive should be. Each must end in an
// ArchiveError or a refused write, and no byte saved before may change.
#include "storage/EmployeeRecord.h"
#include "storage/ProfileFile.h"
#include "storage/TRecordFile.h"
#include "support/TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace solvanta;

namespace {

enum class Limit { FileSize, Unprivileged };

// Exit code of the child, run with the given limit applied between fork and exec.
int runChild(Limit limit, const QStringList& args, qint64 maxFileBytes = 0)
{
    QProcess child;
    child.setProgram(QStringLiteral(SOLVANTA_FAULT_CHILD));
    child.setArguments(args);
    child.setChildProcessModifier([limit, maxFileBytes] {
        if (limit == Limit::FileSize) {
            // Writing past the limit then fails with EFBIG instead of killing the child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t bytes = static_cast<rlim_t>(maxFileBytes);
            const rlimit rl{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &rl);
        } else if (geteuid() == 0) {
            // Root writes anywhere: drop to nobody so permissions apply.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(99);
        }
    });
    child.start();
    child.waitForFinished(30000);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

QByteArray digest(const QString& path)
{
    return QCryptographicHash::hash(test::readBytes(path), QCryptographicHash::Sha256);
}

void writeEmployees(const QString& path, int count)
{
    TRecordFile file(path, TSchedaDipendente::kSize);
    TSchedaDipendente rec;
    for (int i = 1; i <= count; ++i) {
        rec.setText(emp::Dipendente, QStringLiteral("Dipendente %1").arg(i));
        file.write(rec);
    }
    file.close();
}

class StorageFaultTest : public test::DataFolderTest {};

TEST_F(StorageFaultTest, FullDiskFailsTheAppendAndKeepsEarlierRecords)
{
    const QString archive = path(QStringLiteral("Archivio_Dipendenti.pro"));
    writeEmployees(archive, 2);
    const QByteArray before = digest(archive);
    const int code = runChild(Limit::FileSize, {QStringLiteral("append-employee"), archive},
                              2 * TSchedaDipendente::kSize + 100);
    EXPECT_EQ(code, 3);
    const QByteArray after = test::readBytes(archive);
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
    QFile::setPermissions(existing, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther | QFile::ReadOther);

    EXPECT_EQ(runChild(Limit::Unprivileged, {QStringLiteral("append-employee"), folder + QStringLiteral("/nuovo.pro")}), 3);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/nuovo.pro")));
    EXPECT_EQ(runChild(Limit::Unprivileged, {QStringLiteral("append-employee"), existing}), 3);
    EXPECT_EQ(digest(existing), before);

    const QString store = folder + QStringLiteral("/unins000.dll");
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
    ASSERT_TRUE(writeProfileString(store, QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("AB")));
    QFile::setPermissions(folder, QFile::permissions(folder) & ~QFile::WriteOwner);
    const QByteArray storeBefore = test::readBytes(store);
    EXPECT_EQ(runChild(Limit::Unprivileged, {QStringLiteral("write-profile"), store, QStringLiteral("CD")}), 3);
    EXPECT_EQ(test::readBytes(store), storeBefore);
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::WriteOwner);
}

TEST_F(StorageFaultTest, FolderInPlaceOfTheArchiveIsAnArchiveError)
{
    const QString archive = path(QStringLiteral("Archivio_Dipendenti.pro"));
    ASSERT_TRUE(QDir().mkpath(archive));
    EXPECT_THROW(TRecordFile(archive, TSchedaDipendente::kSize), ArchiveError);
    EXPECT_TRUE(QFileInfo(archive).isDir());
}

} // namespace
