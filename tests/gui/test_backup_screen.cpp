// The daily copy started by a login, and the copies dialog of the start menu, on real
// files in a fresh data folder.
#include "shell/PasswordScrambler.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmBackup.h"
#include "shell/TfrmPassword.h"
#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "storage/Links.h"
#include "storage/ProfileFile.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace solvanta;
using test::Box;

namespace {

// Writes a PNG of the widget's current look into the folder named by SOLVANTA_SHOTS, as name plus
// ".png". It does nothing when the variable is unset or empty, so the tests run anywhere without
// leaving images behind.
void saveShot(QWidget* widget, const char* name)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        return;
    // The folder may not exist yet, and the image save would fail without it.
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// Each test starts from a data folder holding a password store, a 300-byte employee archive and a
// 40-byte work-log file. The size and content checks further down depend on these exact byte
// counts.
class BackupScreenTest : public test::ScreensTest {
protected:
    BackupScreenTest()
    {
        // The store keeps the scrambled form of the password that logIn types. If the two differ,
        // logIn never reaches the start menu. EXPECT_TRUE reports a failed write without stopping
        // the fixture.
        EXPECT_TRUE(writeProfileString(passwordStorePath(), QStringLiteral("Accesso"), QStringLiteral("Valore"),
                                       scramblePassword(QStringLiteral("GIRASOLE"))));
        // The copy and restore checks compare against these 300 bytes of 'A', and the dialog sizes
        // count them: 300 + 40 = 340 for the first copy.
        test::writeBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro")), QByteArray(300, 'A'));
        QDir().mkpath(dataPath(QStringLiteral("Archivio_Lavori")));
        test::writeBytes(dataPath(QStringLiteral("Archivio_Lavori/1.lav")), QByteArray(40, 'L'));
    }

    TfrmAvvio* menu() const { return screens->frmAvvio(); }

    // Drives the real login screen rather than calling the start menu directly, so whatever the
    // login sets off (the daily copy) runs as it does for a user.
    void logIn()
    {
        TfrmPassword* login = screens->frmPassword();
        login->present();
        // Lets the login screen finish showing before its fields are found and typed into.
        QApplication::processEvents();
        login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("GIRASOLE"));
        QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    }

    // Waits only while a copy is running. A copy that has already finished, or never started,
    // would leave a spy waiting for a signal that never comes.
    void waitForCopy()
    {
        if (menu()->dailyCopyRunning()) {
            QSignalSpy done(menu(), &TfrmAvvio::dailyCopyFinished);
            // Allows up to 20 seconds. As a fatal assertion inside a void helper, a timeout
            // returns from this helper only, and the test's later checks then report what is
            // missing.
            ASSERT_TRUE(done.wait(20000));
        }
    }

    // Opens the copies dialog from the start menu and runs body while it is open.
    void withDialog(const std::function<void(TfrmBackup&)>& body)
    {
        // The hook runs while the modal dialog is open. The cast assumes btnBackup opens a
        // TfrmBackup.
        platform.fakeDialogs.onModal = [&](QDialog& dialog) { body(static_cast<TfrmBackup&>(dialog)); };
        QTest::mouseClick(menu()->findChild<QPushButton*>(QStringLiteral("btnBackup")), Qt::LeftButton);
        // Cleared so that a later modal dialog is not routed to this body, which is captured by
        // reference and only lives for this call.
        platform.fakeDialogs.onModal = {};
    }
};

TEST_F(BackupScreenTest, LoginMakesTodaysCopyWithoutABoxAndOnlyOnce)
{
    // A successful login opens the start menu and starts the copy in the background, so the menu
    // must be visible before the copy is waited for.
    logIn();
    EXPECT_TRUE(menu()->isVisible());
    waitForCopy();
    // The copy folder is named after the day as year-month-day, inside the Backup folder.
    const QString today = backupFolder() + QStringLiteral("/2024-03-15");
    EXPECT_EQ(test::readBytes(today + QStringLiteral("/Archivio_Dipendenti.pro")), QByteArray(300, 'A'));
    EXPECT_EQ(test::readBytes(today + QStringLiteral("/Archivio_Lavori/1.lav")), QByteArray(40, 'L'));
    // A daily copy that works shows no box at all.
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    // The progress bar is hidden again once the copy has finished.
    EXPECT_FALSE(menu()->findChild<QProgressBar*>(QStringLiteral("prgCopia"))->isVisible());

    // A second login the same day finds the copy there and changes nothing in it.
    test::writeBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro")), QByteArray(10, 'B'));
    // The archive now holds 10 bytes of 'B'. A second run on the same day must find the existing
    // folder and leave its 300 bytes of 'A' as they were.
    menu()->startDailyCopy();
    waitForCopy();
    EXPECT_EQ(test::readBytes(today + QStringLiteral("/Archivio_Dipendenti.pro")), QByteArray(300, 'A'));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

// The copy fails here because the Backup path is an ordinary file. The test checks that exactly
// one warning appears and that neither the data nor that file changes.
TEST_F(BackupScreenTest, AFailedCopyIsToldOnceAndLeavesTheDataAlone)
{
    // Backup is a file: no folder can be made there.
    test::writeBytes(backupFolder(), QByteArrayLiteral("not a folder"));
    logIn();
    EXPECT_TRUE(menu()->isVisible());
    waitForCopy();
    // Exactly one box, so a failure is neither repeated nor followed by a second message.
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown.front().kind, Box::Warning);
    EXPECT_EQ(platform.fakeMessages.shown.front().text, backup::dailyCopyFailedWarning());
    EXPECT_EQ(test::readBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro"))), QByteArray(300, 'A'));
    // The blocking file keeps its content, so the failed copy did not replace or remove it.
    EXPECT_EQ(test::readBytes(backupFolder()), QByteArrayLiteral("not a folder"));
}

TEST_F(BackupScreenTest, DialogListsCopiesAndRestoresAfterConfirmation)
{
    // Two dated copies. The one of the 14th holds 300 'A' plus 40 'L'; the archive then grows to
    // 2000 'B' before the copy of the 15th.
    ASSERT_EQ(backup::makeDailyCopy(QDate(2024, 3, 14)).kind, backup::Outcome::Kind::Made);
    test::writeBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro")), QByteArray(2000, 'B'));
    ASSERT_EQ(backup::makeDailyCopy(QDate(2024, 3, 15)).kind, backup::Outcome::Kind::Made);
    menu()->show();
    // A fixed size so the saved screenshot is the same from run to run.
    menu()->resize(1280, 1024);
    QApplication::processEvents();
    saveShot(menu(), "start_menu_copies");

    withDialog([&](TfrmBackup& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdCopie"));
        // Rows are listed newest first: row 0 is the 15th and row 1 is the 14th.
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("15/03/2024"));
        // The employee archive, the work log and the password store.
        const qint64 store = QFileInfo(passwordStorePath()).size();
        // The file count is 3 because the copy also holds the password store, beside the archive
        // and the work-log file.
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("3"));
        // 2000 bytes of archive + 40 of work log + the store's size, passed through the same
        // formatter the dialog uses.
        EXPECT_EQ(grid->item(0, 2)->text(), TfrmBackup::copySize(2040 + store));
        EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("14/03/2024"));
        EXPECT_EQ(grid->item(1, 2)->text(), TfrmBackup::copySize(340 + store));
        saveShot(&dialog, "copies_dialog");

        // Selects the older copy, of the 14th, which holds the 300 'A' archive.
        grid->selectRow(1);
        auto* restore = dialog.findChild<QPushButton*>(QStringLiteral("btnRipristina"));
        // No (Escape): nothing changes.
        platform.fakeMessages.answersNo = {true};
        QTest::mouseClick(restore, Qt::LeftButton);
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
        EXPECT_EQ(platform.fakeMessages.shown.front().kind, Box::Confirmation);
        // The question names the date of the selected copy.
        EXPECT_TRUE(platform.fakeMessages.shown.front().text.contains(QStringLiteral("del 14/03/2024")));
        EXPECT_EQ(test::readBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro"))), QByteArray(2000, 'B'));
        EXPECT_EQ(grid->rowCount(), 2);

        // Yes: the old data is back, and the data it replaced is listed as a copy.
        platform.fakeMessages.clear();
        // The selection is set again so the second click targets the same copy.
        grid->selectRow(1);
        QTest::mouseClick(restore, Qt::LeftButton);
        EXPECT_EQ(test::readBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro"))), QByteArray(300, 'A'));
        // Two boxes, the confirmation and then an information box.
        ASSERT_EQ(platform.fakeMessages.shown.size(), 2u);
        EXPECT_EQ(platform.fakeMessages.shown.back().kind, Box::Information);
        // The data being replaced was first saved as a new copy, stamped with the fake clock's
        // time and listed first.
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("15/03/2024 alle 10:30:45 (prima del ripristino)"));
        saveShot(&dialog, "copies_dialog_after_restore");

        // The restore is undone by restoring the copy taken before it.
        platform.fakeMessages.clear();
        // Moving the clock on by 60 seconds gives the next pre-restore copy a name that differs
        // from the copy being restored, since the names carry the time down to the second.
        platform.fakeClock.moment = platform.fakeClock.moment.addSecs(60);
        grid->selectRow(0);
        QTest::mouseClick(restore, Qt::LeftButton);
        EXPECT_TRUE(platform.fakeMessages.shown.front().text.contains(QStringLiteral("del 15/03/2024 alle 10:30:45")));
        EXPECT_EQ(platform.fakeMessages.shown.back().kind, Box::Information);
        // Every confirmed restore adds one copy: 2, then 3, then 4 rows.
        EXPECT_EQ(grid->rowCount(), 4);
    });
    // Restoring the pre-restore copy brings back the 2000 'B' archive that the first restore
    // replaced.
    EXPECT_EQ(test::readBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro"))), QByteArray(2000, 'B'));
    // All three restores happened in a single run of the dialog.
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 1);
}

TEST_F(BackupScreenTest, RestoreIsRefusedWhileAnotherInstanceHoldsALock)
{
    ASSERT_EQ(backup::makeDailyCopy(QDate(2024, 3, 14)).kind, backup::Outcome::Kind::Made);
    test::writeBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro")), QByteArray(5, 'B'));
    // This process holds a lock file in the data folder, standing for another instance that has a
    // planner open.
    QLockFile held(dataPath(QStringLiteral("ROSSIMARIO.pln.lock")));
    // A timeout of 0 takes the lock at once or fails without waiting.
    ASSERT_TRUE(held.tryLock(0));
    // A lock's age is measured against the clock: a fresh lock needs the real time.
    platform.fakeClock.moment = QDateTime::currentDateTime();
    menu()->present();
    withDialog([&](TfrmBackup& dialog) {
        // No row is selected first; the only copy listed is the one used.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnRipristina")), Qt::LeftButton);
        // The last of the two boxes is the warning about the other session, and nothing is
        // restored.
        ASSERT_EQ(platform.fakeMessages.shown.size(), 2u);
        EXPECT_EQ(platform.fakeMessages.shown.back().kind, Box::Warning);
        EXPECT_TRUE(platform.fakeMessages.shown.back().text.contains(QStringLiteral("un'altra sessione")));
        // Still one row: the refused restore did not take a copy of the current data.
        EXPECT_EQ(dialog.findChild<QTableWidget*>(QStringLiteral("grdCopie"))->rowCount(), 1);
    });
    EXPECT_EQ(test::readBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro"))), QByteArray(5, 'B'));
}

TEST_F(BackupScreenTest, RefusalsAndFailuresAreToldAndLeaveTheDataAlone)
{
    ASSERT_EQ(backup::makeDailyCopy(QDate(2024, 3, 14)).kind, backup::Outcome::Kind::Made);
    test::writeBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro")), QByteArray(5, 'B'));
    // The copy of the 14th, which the cases below damage and then repair.
    const QString copy = backupFolder() + QStringLiteral("/2024-03-14");
    // A folder with a file outside the photo folder. If a restore followed a link, it would
    // overwrite or remove this file.
    const QString outside = dataPath(QStringLiteral("altrove"));
    QDir().mkpath(outside);
    test::writeBytes(outside + QStringLiteral("/foto.jpg"), "outside");
    // The confirmation text expected in the cases that get as far as asking.
    const QString question = QStringLiteral("Ripristinare i dati della copia del 14/03/2024? I dati attuali saranno "
                                            "sostituiti; prima ne sarà fatta una copia nella cartella Backup.");
    // Each case prepares a fault, undoes it afterwards, and lists the boxes expected in order.
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
        std::vector<test::ShownBox> boxes;
    } cases[] = {
        {"a copy without the employee archive: the warning is the only box",
         [&] { QFile::rename(copy + QStringLiteral("/Archivio_Dipendenti.pro"), dataPath(QStringLiteral("x"))); },
         [&] { QFile::rename(dataPath(QStringLiteral("x")), copy + QStringLiteral("/Archivio_Dipendenti.pro")); },
         {{Box::Warning, QStringLiteral("Attenzione: la copia del 14/03/2024 non contiene dati.")}}},
        {"a link in place of the photo folder",
         [&] {
             // The photo folder is replaced by a link to the outside folder.
             removeTree(photosFolder());
             QFile::link(outside, photosFolder());
         },
         [&] { QFile::remove(photosFolder()); },
         {{Box::Confirmation, question}, {Box::Warning, linkWarning(QStringLiteral("Anagrafica"))}}},
        {"the copy of the current data cannot be made",
         [&] { test::writeBytes(backupFolder() + QStringLiteral("/2024-03-15 10-30-45 prima del ripristino"), "x"); },
         [&] { QFile::remove(backupFolder() + QStringLiteral("/2024-03-15 10-30-45 prima del ripristino")); },
         {{Box::Confirmation, question},
          {Box::Error, QStringLiteral("Attenzione: non è stato possibile ripristinare la copia. I dati non sono "
                                      "stati modificati.")}}},
    };
    menu()->present();
    for (const auto& c : cases) {
        c.arrange();
        // Clears the boxes left by the previous case, so each case is compared only against its
        // own.
        platform.fakeMessages.clear();
        withDialog([&](TfrmBackup& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnRipristina")), Qt::LeftButton);
            EXPECT_EQ(platform.fakeMessages.shown.size(), c.boxes.size()) << c.what;
            // Compares up to the shorter list, so a wrong count is reported by the size check
            // instead of reading past the end.
            for (std::size_t i = 0; i < std::min(c.boxes.size(), platform.fakeMessages.shown.size()); ++i) {
                EXPECT_EQ(platform.fakeMessages.shown[i].kind, c.boxes[i].kind) << c.what;
                EXPECT_EQ(platform.fakeMessages.shown[i].text, c.boxes[i].text) << c.what;
            }
            // A refused or failed restore adds no copy to the list.
            EXPECT_EQ(dialog.findChild<QTableWidget*>(QStringLiteral("grdCopie"))->rowCount(), 1) << c.what;
        });
        EXPECT_EQ(test::readBytes(dataPath(QStringLiteral("Archivio_Dipendenti.pro"))), QByteArray(5, 'B')) << c.what;
        // The outside file shows whether the restore wrote through the link.
        EXPECT_EQ(test::readBytes(outside + QStringLiteral("/foto.jpg")), "outside") << c.what;
        // Removes the fault so the next case starts from the copy as it was first made.
        c.undo();
    }
}

TEST_F(BackupScreenTest, ACopyTakenBeforeAnImportIsListedWithItsTime)
{
    ASSERT_EQ(backup::makeDailyCopy(QDate(2024, 3, 14)).kind, backup::Outcome::Kind::Made);
    // A copy taken before an import is stamped with its date and time, unlike a daily copy.
    ASSERT_EQ(backup::copyBeforeImport(QDateTime(QDate(2024, 3, 15), QTime(9, 12, 3))).kind,
              backup::Outcome::Kind::Made);
    menu()->present();
    withDialog([&](TfrmBackup& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdCopie"));
        ASSERT_EQ(grid->rowCount(), 2);
        // It is newest, so it comes first, and it shows its time and the words for a copy before
        // an import.
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("15/03/2024 alle 09:12:03 (prima dell'importazione)"));
        EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("14/03/2024"));
        saveShot(&dialog, "copies_dialog_import");
    });
}

// Sizes up to 1023 are shown in bytes. From 1024 on they use binary units: 1536 × 1024 gives "1,5
// MB" with a decimal comma, and 3 × 1024³ gives "3,00 GB" with two decimals.
TEST(BackupScreenTexts, SizesAndDates)
{
    struct Case {
        qint64 bytes;
        const char* shown;
    };
    for (const Case& c : {Case{0, "0 byte"}, Case{1023, "1023 byte"}, Case{1024, "1 KB"},
                          Case{1536 * 1024, "1,5 MB"}, Case{qint64(3) * 1024 * 1024 * 1024, "3,00 GB"}})
        EXPECT_EQ(TfrmBackup::copySize(c.bytes), QString::fromUtf8(c.shown)) << c.bytes;
    // A copy taken before a restore at 09:05:07 on 2 January 2024. The two trailing numbers are
    // left at zero.
    backup::Copy before{QStringLiteral("x"), QDateTime(QDate(2024, 1, 2), QTime(9, 5, 7)), backup::Copy::Kind::BeforeRestore, 0, 0};
    // A copy of this kind shows its date, then "alle" and the time with seconds.
    EXPECT_EQ(TfrmBackup::copyDate(before), QStringLiteral("02/01/2024 alle 09:05:07"));
}

} // namespace
