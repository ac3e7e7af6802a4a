// One employee's year opened by two program instances: the second one, a separate process
// on the same real files, gets the year read-only and writes nothing; a holder killed
// leaves the year writable for the next; a lock taken over refuses the save; a year that
// could not be read, or whose lock could not say who holds it, is read-only too.
#include "planner/BalancePanel.h"
#include "planner/DayGrid.h"
#include "planner/DayTable.h"
#include "planner/PlannerRecord.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/PlannerLock.h"
#include "storage/RestoreMark.h"
#include "storage/TRecordFile.h"
#include "support/FakePlatform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace solvanta;
using solvanta::test::Box;
using solvanta::test::readBytes;

namespace {

const QString kCodFisc = QStringLiteral("RSSMRA80A01H501U");
const QString kLeaveUnsaved =
    QStringLiteral("Le prenotazioni non sono state salvate. Uscire comunque perdendo le modifiche?");
const QString kReadOnlyTitle = QStringLiteral(" Solvanta - Marvento anno 2024 (sola lettura)");
// The other instance runs this test binary with these set: the data folder it shares and
// a folder where the two processes leave each other signs.
constexpr char kHolderFolder[] = "SOLVANTA_HOLDER_FOLDER";
constexpr char kHolderSigns[] = "SOLVANTA_HOLDER_SIGNS";

int pos(const char* key) { return dayPositionOfKey(QString::fromLatin1(key)); }

bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

class SharingTest : public test::ScreensTest {
protected:
    SharingTest()
    {
        TRecordFile archive(employeeArchivePath(), TSchedaDipendente::kSize);
        TSchedaDipendente rec;
        rec.setText(emp::Dipendente, QStringLiteral("Rossi Mario"));
        rec.setText(emp::CodFisc, kCodFisc);
        archive.seek(0);
        archive.write(rec);
        archive.close();
    }

    TfrmPlanning& cal() { return *screens->frmPlanning(); }
    template <typename T> T* child(const QString& name)
    {
        T* w = cal().findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QString file() { return plannerPath(kCodFisc, QStringLiteral("2024")); }
    static QString lock() { return PlannerLock::lockPath(file()); }

    // Opens 2024 from the selection screen and lets the boxes about it come.
    void open()
    {
        TfrmMenuCamere& sel = *screens->frmMenuCamere();
        screens->handOver(screens->frmAvvio(), &sel);
        auto* list = sel.findChild<LineList*>(QStringLiteral("lstRecords"));
        ASSERT_EQ(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(0).center());
        sel.findChild<QLineEdit*>(QStringLiteral("txtAnnoFatture"))->setText(QStringLiteral("2024"));
        QTest::mouseClick(sel.findChild<QPushButton*>(QStringLiteral("btnApriFatture")), Qt::LeftButton);
        ASSERT_TRUE(cal().isVisible());
        QCoreApplication::processEvents();
    }
    void leave() { QTest::mouseClick(child<QWidget>(QStringLiteral("cmdEsci")), Qt::LeftButton); }

    // Every way a day could be changed, none of which may open anything.
    void tryEveryChange()
    {
        DayGrid* grid = cal().dayGrid();
        QTest::mouseClick(child<QWidget>(QStringLiteral("libGen_03")), Qt::LeftButton);
        QTest::mouseClick(child<QWidget>(QStringLiteral("occGen_02")), Qt::LeftButton);
        grid->placeCursor(QDate(2024, 1, 2));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Delete})
            QTest::keyClick(grid, key);
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::mouseClick(child<QWidget>(QStringLiteral("cmdIntervallo")), Qt::LeftButton);
        EXPECT_EQ(platform.fakeDialogs.modalRuns, 0);
        EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
        EXPECT_TRUE(cal().balancePanel()->txtSpettanti()->isReadOnly());
        EXPECT_TRUE(cal().balancePanel()->txtResiduo()->isReadOnly());
    }
};

// Another program instance with 2024 open, in a child process of this test program.
class OtherInstance {
public:
    explicit OtherInstance(const QString& dataFolder)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QStringLiteral("--gtest_filter=SharingTest.OtherInstanceHoldingTheYear"),
                                QStringLiteral("--gtest_color=no")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kHolderFolder), dataFolder);
        env.insert(QString::fromLatin1(kHolderSigns), m_signs.path());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
    }
    ~OtherInstance()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // True once its calendar is open.
    bool opened()
    {
        return waitFor([this] {
            return QFile::exists(m_signs.filePath(QStringLiteral("aperto"))) || m_process.state() == QProcess::NotRunning;
        }) && m_process.state() == QProcess::Running;
    }
    // Leaves its calendar and ends; true when everything went well there.
    bool leave()
    {
        QFile(m_signs.filePath(QStringLiteral("esci"))).open(QIODevice::WriteOnly);
        return m_process.waitForFinished(60000) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    QTemporaryDir m_signs;
    QProcess m_process;
};

// Run only as the other instance: opens 2024, books a day, and leaves when told.
TEST_F(SharingTest, OtherInstanceHoldingTheYear)
{
    const QString folder = qEnvironmentVariable(kHolderFolder);
    const QString signs = qEnvironmentVariable(kHolderSigns);
    if (folder.isEmpty())
        GTEST_SKIP() << "the other program instance of the tests below";
    setDataFolder(folder);
    open();
    ASSERT_FALSE(cal().isReadOnly());
    ASSERT_EQ(platform.fakeMessages.texts(), QStringList());
    cal().setDayText(pos("ago_12"), QStringLiteral("Ferie del titolare"));
    QFile(signs + QStringLiteral("/aperto")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitFor([&] { return QFile::exists(signs + QStringLiteral("/esci")); }));
    leave();
    ASSERT_TRUE(screens->frmAvvio()->isVisible());
    ASSERT_EQ(platform.fakeMessages.texts(), QStringList());
}

TEST_F(SharingTest, TheSecondInstanceGetsTheYearReadOnlyAndWritesNothing)
{
    TSchedaPlanning stored;
    stored.setText(TSchedaPlanning::dayField(pos("gen_02")), QStringLiteral("Ferie"));
    writePlannerFile(file(), 0, stored);
    OtherInstance other(dataFolder());
    ASSERT_TRUE(other.opened()) << other.output().toStdString();
    const QByteArray before = readBytes(file());

    bool visibleUnderTheBox = false;
    platform.fakeMessages.onShow = [&](const test::ShownBox&) {
        visibleUnderTheBox = cal().isVisible() && cal().windowTitle() == kReadOnlyTitle;
    };
    open();
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    // The other instance's fake clock opened it at 10:30 on the day this one's clock shows.
    EXPECT_EQ(platform.fakeMessages.shown[0].text,
              QStringLiteral("Attenzione: il planner di Rossi Mario per l'anno 2024 è già aperto da %1 sul computer "
                             "%2 dalle 10:30. Verrà aperto in sola lettura.")
                  .arg(currentUserName(), QSysInfo::machineHostName()));
    EXPECT_TRUE(visibleUnderTheBox);
    EXPECT_TRUE(cal().isReadOnly());
    EXPECT_EQ(cal().windowTitle(), kReadOnlyTitle);
    EXPECT_EQ(cal().dayText(pos("gen_02")), QStringLiteral("Ferie"));

    platform.fakeMessages.clear();
    tryEveryChange();
    EXPECT_EQ(cal().dayText(pos("gen_02")), QStringLiteral("Ferie"));
    EXPECT_EQ(cal().dayText(pos("gen_03")), QString());
    // Looking and printing still work.
    for (const char* button : {"cmdRiepilogo", "cmdAnteprima", "cmdStampa"})
        QTest::mouseClick(child<QWidget>(QLatin1String(button)), Qt::LeftButton);
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 3);

    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(QFile::exists(balancesIniPath()));
    EXPECT_TRUE(QFile::exists(lock()));

    // The holder's leaving keeps its booking and frees the year.
    ASSERT_TRUE(other.leave()) << other.output().toStdString();
    TSchedaPlanning after;
    ASSERT_TRUE(readPlannerFile(file(), after));
    EXPECT_EQ(after.text(TSchedaPlanning::dayField(pos("ago_12"))), QStringLiteral("Ferie del titolare"));
    EXPECT_EQ(after.text(TSchedaPlanning::dayField(pos("gen_02"))), QStringLiteral("Ferie"));
    EXPECT_FALSE(QFile::exists(lock()));
    open();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    EXPECT_FALSE(cal().isReadOnly());
    EXPECT_EQ(cal().windowTitle(), QStringLiteral(" Solvanta - Marvento anno 2024"));
}

TEST_F(SharingTest, AHolderThatCrashedLeavesTheYearWritable)
{
    OtherInstance other(dataFolder());
    ASSERT_TRUE(other.opened()) << other.output().toStdString();
    other.crash();
    ASSERT_TRUE(QFile::exists(lock()));

    open();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    EXPECT_FALSE(cal().isReadOnly());
    QTest::mouseClick(child<QWidget>(QStringLiteral("libGen_03")), Qt::LeftButton);
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 1);
    cal().setDayText(pos("gen_03"), QStringLiteral("Ferie"));
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    TSchedaPlanning after;
    ASSERT_TRUE(readPlannerFile(file(), after));
    EXPECT_EQ(after.text(TSchedaPlanning::dayField(pos("gen_03"))), QStringLiteral("Ferie"));
    EXPECT_FALSE(QFile::exists(lock()));
}

TEST_F(SharingTest, ALockTakenOverRefusesTheSaveAndStaysWithTheNewHolder)
{
    open();
    ASSERT_FALSE(cal().isReadOnly());
    cal().setDayText(pos("set_09"), QStringLiteral("Ferie"));
    auto* allowance = cal().balancePanel()->txtSpettanti();
    QTest::keyClicks(allowance, QStringLiteral("26"));
    QTest::keyClick(allowance, Qt::Key_Return);
    const QByteArray before = readBytes(file());
    // While this calendar was away a colleague found its lock stale and took the year.
    ASSERT_TRUE(QFile::remove(lock()));
    ASSERT_TRUE(QFile::remove(PlannerLock::infoPath(file())));
    PlannerLock colleague(file(), QDateTime(QDate(2024, 3, 15), QTime(11, 0)));
    ASSERT_EQ(colleague.state(), PlannerLock::State::Held);

    // No: the calendar stays with the bookings typed.
    platform.fakeMessages.answersNo = {true};
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), (QStringList{archiveMessage(), kLeaveUnsaved}));
    EXPECT_TRUE(cal().isVisible());
    EXPECT_EQ(cal().dayText(pos("set_09")), QStringLiteral("Ferie"));
    // Yes: leaving goes on without them; the colleague's year and lock are untouched.
    platform.fakeMessages.clear();
    platform.fakeMessages.answersNo = {false};
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), (QStringList{archiveMessage(), kLeaveUnsaved}));
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(QFile::exists(balancesIniPath()));
    EXPECT_TRUE(colleague.stillOurs());
}

TEST_F(SharingTest, AYearThatCouldNotBeReadIsReadOnlyAfterTheMessage)
{
    ASSERT_TRUE(QDir().mkpath(file()));
    bool readOnlyUnderTheBox = false;
    platform.fakeMessages.onShow = [&](const test::ShownBox&) {
        readOnlyUnderTheBox = cal().isVisible() && cal().windowTitle() == kReadOnlyTitle;
    };
    open();
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Error);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, archiveMessage());
    EXPECT_TRUE(readOnlyUnderTheBox);
    // Nobody else is kept out by a year this instance cannot write.
    EXPECT_FALSE(QFile::exists(lock()));
    // Bookings that could not be read are not "none used".
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblUsati"))->text(), QString());
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblResidui"))->text(), QString());

    platform.fakeMessages.clear();
    tryEveryChange();
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_TRUE(QFileInfo(file()).isDir());
    EXPECT_FALSE(QFile::exists(balancesIniPath()));
}

TEST_F(SharingTest, DuringARestoreTheYearOpensReadOnlyAndLeavingKeepsTheBookings)
{
    TSchedaPlanning stored;
    stored.setText(TSchedaPlanning::dayField(pos("gen_02")), QStringLiteral("Ferie"));
    writePlannerFile(file(), 0, stored);
    const QByteArray before = readBytes(file());

    // Another instance is restoring: nothing is read while the files are being replaced.
    test::writeBytes(restoreMarkPath(), "utente=altro\n");
    open();
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, restoreInProgressWarning());
    EXPECT_EQ(cal().windowTitle(), kReadOnlyTitle);
    EXPECT_EQ(cal().dayText(pos("gen_02")), QString());
    platform.fakeMessages.clear();
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    EXPECT_EQ(readBytes(file()), before);

    // Opened before the restore began: leaving during it keeps the bookings on the screen.
    ASSERT_TRUE(QFile::remove(restoreMarkPath()));
    open();
    ASSERT_FALSE(cal().isReadOnly());
    cal().setDayText(pos("set_09"), QStringLiteral("Permesso"));
    test::writeBytes(restoreMarkPath(), "utente=altro\n");
    platform.fakeMessages.clear();
    platform.fakeMessages.answersNo = {true};
    leave();
    ASSERT_EQ(platform.fakeMessages.shown.size(), 2u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    EXPECT_EQ(platform.fakeMessages.texts(), (QStringList{restoreInProgressWarning(), kLeaveUnsaved}));
    EXPECT_TRUE(cal().isVisible());
    EXPECT_EQ(cal().dayText(pos("set_09")), QStringLiteral("Permesso"));
    EXPECT_EQ(readBytes(file()), before);

    // Once the restore is over, leaving saves them.
    ASSERT_TRUE(QFile::remove(restoreMarkPath()));
    platform.fakeMessages.clear();
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    TSchedaPlanning saved;
    ASSERT_TRUE(readPlannerFile(file(), saved));
    EXPECT_EQ(saved.text(TSchedaPlanning::dayField(pos("gen_02"))), QStringLiteral("Ferie"));
    EXPECT_EQ(saved.text(TSchedaPlanning::dayField(pos("set_09"))), QStringLiteral("Permesso"));
}

TEST_F(SharingTest, AYearWhoseHolderCannotBeWrittenDownIsReadOnlyAfterTheMessage)
{
    TSchedaPlanning stored;
    stored.setText(TSchedaPlanning::dayField(pos("gen_02")), QStringLiteral("Ferie"));
    writePlannerFile(file(), 0, stored);
    const QByteArray before = readBytes(file());
    // Something that is no file stands where the lock's details go: the lock could never be told ours.
    ASSERT_TRUE(QDir().mkpath(PlannerLock::infoPath(file())));
    bool readOnlyUnderTheBox = false;
    platform.fakeMessages.onShow = [&](const test::ShownBox&) {
        readOnlyUnderTheBox = cal().isVisible() && cal().windowTitle() == kReadOnlyTitle;
    };
    open();
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Error);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, archiveMessage());
    EXPECT_TRUE(readOnlyUnderTheBox);
    EXPECT_FALSE(QFile::exists(lock()));
    // The bookings are shown, and counted.
    EXPECT_EQ(cal().dayText(pos("gen_02")), QStringLiteral("Ferie"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblUsati"))->text(), QStringLiteral("1"));

    platform.fakeMessages.clear();
    tryEveryChange();
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(QFile::exists(balancesIniPath()));
}

// The read-only calendar under its box, for looking at; run with SOLVANTA_SHOTS set to a folder.
TEST_F(SharingTest, Screenshot)
{
    const QString dir = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    TSchedaPlanning stored;
    for (const char* key : {"gen_02", "gen_03", "apr_26", "ago_05", "ago_06", "ago_07", "ago_08", "ago_09"})
        stored.setText(TSchedaPlanning::dayField(pos(key)), QStringLiteral("Ferie"));
    writePlannerFile(file(), 0, stored);
    OtherInstance other(dataFolder());
    ASSERT_TRUE(other.opened()) << other.output().toStdString();
    open();
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    cal().showNormal();
    cal().resize(1016, 713);
    QCoreApplication::processEvents();
    const QPixmap calendar = cal().grab();

    // The box as the platform layer shows it, over the calendar, and the caption above.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Solvanta"), platform.fakeMessages.shown[0].text,
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.show();
    QCoreApplication::processEvents();
    const QPixmap boxPicture = box.grab();
    constexpr int kCaption = 28;
    QPixmap shot(calendar.width(), calendar.height() + kCaption);
    shot.fill(QColor(0xFF2B2B2B));
    {
        QPainter painter(&shot);
        painter.setPen(Qt::white);
        painter.drawText(QRect(8, 0, shot.width() - 16, kCaption), Qt::AlignVCenter, cal().windowTitle());
        painter.drawPixmap(0, kCaption, calendar);
        painter.drawPixmap((shot.width() - boxPicture.width()) / 2, (shot.height() - boxPicture.height()) / 2,
                           boxPicture);
    }
    QDir().mkpath(dir);
    ASSERT_TRUE(shot.save(dir + QStringLiteral("/calendar_read_only.png")));
    ASSERT_TRUE(other.leave()) << other.output().toStdString();
}

} // namespace
