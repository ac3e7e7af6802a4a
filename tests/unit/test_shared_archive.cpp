// Several program instances on one archive, as separate processes on a real file: every
// appended card is kept whole, and a stale lock left by a crash does not block the archive.
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/SharedArchive.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QProcess>
#include <QSet>

using namespace solvanta;

namespace {

class SharedArchiveTest : public test::DataFolderTest {};

TEST_F(SharedArchiveTest, TwoProcessesAppendingAtOnceKeepEveryCardWhole)
{
    const QString archive = employeeArchivePath();
    constexpr int kEach = 500;
    QProcess first;
    QProcess second;
    for (auto [child, prefix] : {std::pair{&first, "A"}, std::pair{&second, "B"}}) {
        child->setProgram(QStringLiteral(SOLVANTA_FAULT_CHILD));
        child->setArguments({QStringLiteral("append-cards"), archive, QString::number(kEach), QLatin1String(prefix)});
        child->start();
    }
    for (QProcess* child : {&first, &second}) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().constData();
    }

    const QByteArray bytes = test::readBytes(archive);
    ASSERT_EQ(bytes.size(), 2 * kEach * TSchedaDipendente::kSize);
    QSet<QString> names;
    for (int i = 0; i < 2 * kEach; ++i) {
        TSchedaDipendente rec;
        rec.bytes() = bytes.mid(i * TSchedaDipendente::kSize, TSchedaDipendente::kSize);
        const QString name = rec.text(emp::Dipendente);
        // Rebuilt from its name, a whole card has exactly the bytes its writer wrote.
        TSchedaDipendente expected;
        expected.setText(emp::Dipendente, name);
        expected.setText(emp::Note, QString(200, name.isEmpty() ? u'?' : name.at(0)));
        EXPECT_EQ(rec.bytes(), expected.bytes()) << "record " << i + 1;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 2 * kEach);
}

TEST_F(SharedArchiveTest, ALockNotRefreshedFor30SecondsIsTakenOver)
{
    const QString archive = employeeArchivePath();
    // A lock left by a process on another computer, last touched a minute ago.
    test::writeBytes(lockPathOf(archive), "4242\nsolvanta\naltro-computer\n");
    QFile lock(lockPathOf(archive));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    lock.close();

    TSchedaDipendente rec;
    rec.setText(emp::Dipendente, QStringLiteral("Rossi Mario"));
    const GuardedWrite written = writeGuarded(archive, rec, 0, {});
    EXPECT_EQ(written.result, GuardedWrite::Result::Written);
    EXPECT_EQ(written.position, 1);
    EXPECT_FALSE(QFile::exists(lockPathOf(archive)));
}

} // namespace
