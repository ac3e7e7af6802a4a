// The planner's lock on real files: who holds it and when it counts as stale, what the
// holder's refresh and release do, a lock taken over while its holder was away, and the
// box text a colleague gets.
#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "storage/PlannerLock.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

using namespace solvanta;

namespace {

const QDateTime kOpened(QDate(2024, 3, 15), QTime(9, 5, 30));

// Moves a file's modification time the given seconds into the past.
void age(const QString& path, int seconds)
{
    // The file is opened read-write because QFileDevice::setFileTime only works on an open file; a
    // failure ends the calling test through the assertion.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// Seconds from the file's modification time to now, so a file aged by age(path, 600) reads about
// 600.
qint64 ageOf(const QString& path) { return QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()); }

// The pid of a process that has ended.
qint64 endedProcess()
{
    QProcess child;
    // The program named by SOLVANTA_FAULT_CHILD is run to completion so that its pid surely
    // belongs to no running process of this test.
    child.setProgram(QStringLiteral(SOLVANTA_FAULT_CHILD));
    child.start();
    // The pid is read before waiting, because QProcess::processId returns 0 once the process is no
    // longer running.
    const qint64 pid = child.processId();
    child.waitForFinished();
    return pid;
}

// Each test gets the planner path for one id and year in the fixture's data folder, and the two
// side-file paths PlannerLock derives from it.
class PlannerLockTest : public test::DataFolderTest {
protected:
    const QString planner = plannerPath(QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("2024"));
    const QString lock = PlannerLock::lockPath(planner);
    const QString info = PlannerLock::infoPath(planner);
};

TEST_F(PlannerLockTest, ASecondOpenerLearnsWhoHoldsItUntilItIsReleased)
{
    {
        PlannerLock first(planner, kOpened);
        ASSERT_EQ(first.state(), PlannerLock::State::Held);
        EXPECT_EQ(lock, planner + QStringLiteral(".lock"));
        EXPECT_TRUE(QFile::exists(lock));
        EXPECT_TRUE(QFile::exists(info));
        EXPECT_TRUE(first.stillOurs());

        // Opened an hour later, yet the holder's start is still kOpened: a busy opener reports
        // what the first holder wrote, not its own time.
        PlannerLock second(planner, kOpened.addSecs(3600));
        ASSERT_EQ(second.state(), PlannerLock::State::Busy);
        EXPECT_FALSE(second.stillOurs());
        EXPECT_EQ(second.holder().user, currentUserName());
        EXPECT_FALSE(currentUserName().isEmpty());
        EXPECT_EQ(second.holder().computer, QSysInfo::machineHostName());
        EXPECT_EQ(second.holder().since, kOpened);
        // Giving back a lock never held leaves the holder's alone.
        second.release();
        EXPECT_TRUE(first.stillOurs());
    }
    // Leaving removes both files; the next opener takes it.
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_FALSE(QFile::exists(info));
    PlannerLock third(planner, kOpened);
    EXPECT_EQ(third.state(), PlannerLock::State::Held);
}

// Locks left by other program instances, as their lock files lie in the folder.
TEST_F(PlannerLockTest, AStaleLockIsTakenWithoutAWordALiveOneIsNot)
{
    // The ended pid is fetched once, before any lock file is written, and reused by the
    // this-computer case.
    const qint64 ended = endedProcess();
    struct Case {
        const char* what;
        qint64 pid;
        QString computer;
        int ageSeconds;
        PlannerLock::State expected;
    } cases[] = {
        {"another computer, refreshed a minute ago", 4242, QStringLiteral("ufficio-2"), 60, PlannerLock::State::Busy},
        {"another computer, refreshed 14 minutes ago", 4242, QStringLiteral("ufficio-2"), 14 * 60,
         PlannerLock::State::Busy},
        {"another computer, not refreshed for 16 minutes", 4242, QStringLiteral("ufficio-2"), 16 * 60,
         PlannerLock::State::Held},
        {"this computer, its process gone", ended, QSysInfo::machineHostName(), 0, PlannerLock::State::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lock file lists a pid, a program name and a computer, one per line; the stale checks
        // in these cases depend only on the pid, the computer and the file's age.
        test::writeBytes(lock, QByteArray::number(c.pid) + "\nsolvanta\n" + c.computer.toUtf8() + '\n');
        test::writeBytes(info, "utente=vecchio\ncomputer=vecchio-pc\ndalle=2020-01-01T08:00:00\npid=1\nid=x\n");
        // Age 0 leaves the file fresh, so the this-computer case can only be taken because its pid
        // is gone, not because of age.
        if (c.ageSeconds > 0)
            age(lock, c.ageSeconds);
        // Read before the opener runs, because a busy opener reports the lock's modification time
        // as the holder's start.
        const QDateTime lockTime = QFileInfo(lock).lastModified();
        PlannerLock opener(planner, kOpened);
        // Between the 14-minute case (Busy) and the 16-minute case (Held) lies the limit after
        // which another computer's unrefreshed lock counts as stale.
        EXPECT_EQ(opener.state(), c.expected);
        if (c.expected == PlannerLock::State::Busy) {
            // The info file belongs to an earlier holder: only the lock itself is believed.
            EXPECT_EQ(opener.holder().user, QString());
            EXPECT_EQ(opener.holder().computer, c.computer);
            EXPECT_EQ(opener.holder().since, lockTime);
        } else {
            EXPECT_TRUE(opener.stillOurs());
            opener.release();
        }
        // Each case removes both files so the next case starts from an empty folder; a held lock
        // was already released above.
        QFile::remove(lock);
        QFile::remove(info);
    }
}

TEST_F(PlannerLockTest, TheHolderKeepsItsLockYoungAndOnlyItsOwn)
{
    // The lock is aged past the 16-minute stale limit seen above; only the holder's own refresh
    // can make it young again.
    PlannerLock holder(planner, kOpened, 20);
    ASSERT_EQ(holder.state(), PlannerLock::State::Held);
    age(lock, 16 * 60);
    QDeadlineTimer deadline(10000);
    // The refresh runs from the event loop, so events are processed here, for up to 10 seconds,
    // until the lock is at most a minute old.
    while (ageOf(lock) > 60 && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_LE(ageOf(lock), 60) << "the timer did not refresh the lock";
    EXPECT_TRUE(holder.stillOurs());
}

TEST_F(PlannerLockTest, ALockTakenOverWhileItsHolderWasAwayStaysWithTheNewHolder)
{
    PlannerLock away(planner, kOpened);
    ASSERT_EQ(away.state(), PlannerLock::State::Held);
    // A colleague found it stale and took it.
    ASSERT_TRUE(QFile::remove(lock));
    ASSERT_TRUE(QFile::remove(info));
    PlannerLock colleague(planner, kOpened.addSecs(1200));
    ASSERT_EQ(colleague.state(), PlannerLock::State::Held);

    EXPECT_FALSE(away.stillOurs());
    EXPECT_TRUE(colleague.stillOurs());
    // The old holder's refresh does not make the colleague's lock look alive...
    age(lock, 10 * 60);
    away.refresh();
    EXPECT_GE(ageOf(lock), 9 * 60);
    // ...and leaving does not delete it.
    away.release();
    EXPECT_TRUE(QFile::exists(lock));
    EXPECT_TRUE(colleague.stillOurs());
    // Both side files have ".lock" in their names; exactly these two remain, so release created or
    // left nothing else of that kind.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files).filter(QStringLiteral(".lock")),
              (QStringList{QFileInfo(lock).fileName(), QFileInfo(info).fileName()}));
}

TEST_F(PlannerLockTest, AFolderWhereNoLockCanBeMadeLeavesTheFileToDecide)
{
    // The folder Manca does not exist, so no lock file can be created beside the planner.
    PlannerLock lockless(dataFolder() + QStringLiteral("/Manca/") + QFileInfo(planner).fileName(), kOpened);
    EXPECT_EQ(lockless.state(), PlannerLock::State::Unavailable);
    // An unavailable lock still reports stillOurs, so the caller goes on as if it held the
    // planner.
    EXPECT_TRUE(lockless.stillOurs());
}

TEST_F(PlannerLockTest, ALockWhoseHolderCannotBeWrittenDownIsGivenBackAtOnce)
{
    // Something that is no file stands where the holder's details go.
    ASSERT_TRUE(QDir().mkpath(info));
    {
        PlannerLock opener(planner, kOpened);
        EXPECT_EQ(opener.state(), PlannerLock::State::Failed);
        EXPECT_FALSE(opener.stillOurs());
        // Nobody is kept out by it, not even this instance's next try.
        EXPECT_FALSE(QFile::exists(lock));
        PlannerLock again(planner, kOpened);
        EXPECT_EQ(again.state(), PlannerLock::State::Failed);
    }
    // Failing does not remove the directory that blocked it; only after it is gone can the lock be
    // held.
    EXPECT_TRUE(QFileInfo(info).isDir());
    ASSERT_TRUE(QDir().rmdir(info));
    PlannerLock writable(planner, kOpened);
    EXPECT_EQ(writable.state(), PlannerLock::State::Held);
    EXPECT_TRUE(writable.stillOurs());
}

TEST_F(PlannerLockTest, CopiesSkipTheLockAndRestoresWaitForIt)
{
    // A planner file must exist for the backup listing to name it.
    test::writeBytes(planner, QByteArray(18816, '\0'));
    {
        PlannerLock holder(planner, kOpened);
        ASSERT_EQ(holder.state(), PlannerLock::State::Held);
        // The listing holds only the planner, not the lock or info file beside it.
        EXPECT_EQ(backup::dataFiles(dataFolder()), QStringList{QFileInfo(planner).fileName()});
        EXPECT_TRUE(backup::dataFolderInUse(QDateTime::currentDateTime()));
    }
    // Once the holder's scope ends the folder is free again, so a restore would no longer wait.
    EXPECT_FALSE(backup::dataFolderInUse(QDateTime::currentDateTime()));
}

TEST(PlannerInUseWarning, NamesTheHolderAndTheDayWhenItIsNotToday)
{
    const QDate today(2024, 3, 15);
    struct Case {
        LockHolder holder;
        const char* text;
    } cases[] = {
        {{QStringLiteral("mrossi"), QStringLiteral("UFFICIO-2"), QDateTime(today, QTime(9, 5, 59))},
         "Attenzione: il planner di Rossi Mario per l'anno 2024 è già aperto da mrossi sul computer UFFICIO-2 "
         "dalle 09:05. Verrà aperto in sola lettura."},
        {{QStringLiteral("gbianchi"), QStringLiteral("ufficio-3"), QDateTime(QDate(2024, 3, 14), QTime(17, 45))},
         "Attenzione: il planner di Rossi Mario per l'anno 2024 è già aperto da gbianchi sul computer ufficio-3 "
         "dalle 14/03/2024 17:45. Verrà aperto in sola lettura."},
        {{QString(), QStringLiteral("ufficio-3"), QDateTime(today, QTime(8, 0))},
         "Attenzione: il planner di Rossi Mario per l'anno 2024 è già aperto da un altro utente sul computer "
         "ufficio-3 dalle 08:00. Verrà aperto in sola lettura."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plannerInUseWarning(QStringLiteral("Rossi Mario"), QStringLiteral("2024"), c.holder, today),
                  QString::fromUtf8(c.text));
}

} // namespace
