// The installed form: the data folder question, and the whole flow with a program folder
// that must never be written to.
#include "app/ScreenSet.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "platform/QtPlatform.h"
#include "registry/TfrmDipendenti.h"
#include "shell/StartUp.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCartellaDati.h"
#include "shell/TfrmPassword.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/DayTable.h"
#include "storage/EmployeeRecord.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>

using namespace Qt::StringLiterals;
using namespace solvanta;
using test::Box;
using test::ShownBox;

namespace {

// Every file and folder under a root, with size and modification time.
std::map<QString, QString> snapshot(const QString& root)
{
    std::map<QString, QString> out;
    // Hidden and System entries count too, so any entry added, removed, resized or touched
    // anywhere under root changes the map, and comparing two maps shows exactly which paths
    // differ.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The key keeps the leading separator once root is cut off, e.g. root + "/bin/x" gives
        // "/bin/x"; the value joins size and modification time to the millisecond, so a rewrite
        // with the same size still shows.
        out[info.filePath().mid(root.size())] =
            QString::number(info.size()) + u' ' + info.lastModified().toString(Qt::ISODateWithMs);
    }
    return out;
}

std::string filesUnder(const QString& root)
{
    QStringList out;
    // Only files are listed, as paths relative to root without the leading separator; empty
    // folders leave no trace, so a created but empty folder does not change the result.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(it.next().mid(root.size() + 1));
    // Sorted and joined with '|' into one std::string, the listing compares as a single value and
    // a mismatch prints the whole tree in the failure message.
    out.sort();
    return out.join(u'|').toStdString();
}

template <class W = QWidget>
W* child(QWidget& parent, const char* name)
{
    W* w = parent.findChild<W*>(QLatin1String(name));
    // A missing child is recorded as a non-fatal failure with its name and nullptr is still
    // returned, because a fatal assertion cannot be used in a function that returns a value.
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// An installed tree in a temporary folder: usr/bin is the program folder, usr/share/solvanta
// holds the read-only parts; the user's settings in a file of their own.
class InstalledTest : public ::testing::Test {
protected:
    // The settings file lives under root in config/, outside the installed tree; this initializer
    // reads root, which works because root is declared before settings and so is constructed
    // first.
    InstalledTest()
        : settings(root.filePath(u"config/Solvanta.ini"_s), QSettings::IniFormat)
    {
        QDir().mkpath(root.filePath(u"usr/bin"_s));
        QDir().mkpath(share());
        // Only these two files are placed in the read-only part;
        // CancellingTheQuestionWritesNothing expects exactly them and nothing else under root.
        QFile::copy(QStringLiteral(SOLVANTA_STAGE_DIR "/unins000.dll"), share() + u"/unins000.dll"_s);
        QFile::copy(QStringLiteral(SOLVANTA_STAGE_DIR "/Guida.pdf"), share() + u"/Guida.pdf"_s);
        // With the program folder set to usr/bin the tree counts as the installed form (the first
        // test asserts it), and the data folder starts unset so the question is asked.
        setProgramFolder(root.filePath(u"usr/bin"_s));
        setDataFolder({});
    }
    ~InstalledTest() override
    {
        // Both are reset so no later test inherits folders inside this test's temporary directory,
        // which is removed with root when the fixture is destroyed.
        setProgramFolder({});
        setDataFolder({});
    }
    QString share() const { return root.filePath(u"usr/share/solvanta"_s); }
    QString dataCandidate() const { return root.filePath(u"home/Documenti/Solvanta"_s); }

    // Answers the question with each folder in turn, pressing OK after each.
    std::optional<QString> answer(const QStringList& folders)
    {
        // The lambda reads folders by reference, and that parameter lives only for this call; that
        // is why onModal is cleared again once the question has returned.
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            // Read before anything is typed, so it holds the folder the dialog proposed on its
            // own.
            shownProposal = child<QLineEdit>(d, "txtCartella")->text();
            for (const QString& folder : folders) {
                child<QLineEdit>(d, "txtCartella")->setText(folder);
                QTest::mouseClick(child(d, "btnOK"), Qt::LeftButton);
                // One entry per OK press: true means the dialog refused the folder and stayed
                // open, e.g. {true, false} for an unusable folder followed by a usable one.
                stillOpen.append(d.isVisible());
            }
        };
        // The fake dialog runner calls onModal while the question's dialog is modal; the result is
        // the accepted folder or nullopt.
        const std::optional<QString> chosen = installedDataFolder(platform, settings);
        platform.fakeDialogs.onModal = nullptr;
        return chosen;
    }

    // Members are built in this order and destroyed in reverse, so settings is released before
    // root deletes the folder its file lives in.
    QTemporaryDir root;
    QSettings settings;
    test::FakePlatform platform;
    QString shownProposal;
    QList<bool> stillOpen;
};

TEST_F(InstalledTest, TheQuestionRefusesAnUnusableFolderAndRemembersTheUsableOne)
{
    ASSERT_TRUE(isInstalledForm(programFolder()));
    // A plain file at un-file makes un-file/Solvanta impossible to create, which gives the
    // unusable answer.
    QFile(root.filePath(u"un-file"_s)).open(QIODevice::WriteOnly);
    const QString unusable = root.filePath(u"un-file/Solvanta"_s);

    EXPECT_EQ(answer({unusable, dataCandidate()}), dataCandidate());
    EXPECT_TRUE(shownProposal.endsWith(u"/Solvanta"_s));
    // The first OK is refused with the dialog left open; the second is accepted and closes it.
    EXPECT_EQ(stillOpen, (QList<bool>{true, false}));
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Error);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, folderProblemText(unusable, FolderProblem::CannotCreate));
    // The accepted folder did not exist and is created by the question.
    EXPECT_TRUE(QFileInfo(dataCandidate()).isDir());
    EXPECT_EQ(rememberedDataFolder(settings), dataCandidate());

    // The next start asks nothing.
    const int runs = platform.fakeDialogs.modalRuns;
    EXPECT_EQ(installedDataFolder(platform, settings), dataCandidate());
    // The remembered folder still exists, so the second call returns it without running any modal
    // dialog.
    EXPECT_EQ(platform.fakeDialogs.modalRuns, runs);
}

TEST_F(InstalledTest, CancellingTheQuestionWritesNothing)
{
    platform.fakeDialogs.onModal = [](QDialog& d) {
        // Escape rejects the dialog, which the question reports as nullopt.
        QTest::keyClick(&d, Qt::Key_Escape);
    };
    EXPECT_EQ(installedDataFolder(platform, settings), std::nullopt);
    // Sync forces any pending setting onto disk, so a remembered folder would show up as a config
    // file in the listing below.
    settings.sync();
    EXPECT_EQ(filesUnder(root.path()), "usr/share/solvanta/Guida.pdf|usr/share/solvanta/unins000.dll");
}

TEST_F(InstalledTest, AnExistingFolderIsUsedAsItIsAndAVanishedOneIsAskedAgain)
{
    // A colleague's shared folder, chosen by browsing.
    const QString shared = root.filePath(u"rete/Personale"_s);
    QDir().mkpath(shared);
    // The fake folder picker answers the browse button with this path; Return in the field then
    // accepts it like OK.
    platform.fakeDialogs.folderAnswers = {shared};
    platform.fakeDialogs.onModal = [](QDialog& d) {
        QTest::mouseClick(child(d, "btnSfoglia"), Qt::LeftButton);
        QTest::keyClick(child(d, "txtCartella"), Qt::Key_Return);
    };
    EXPECT_EQ(installedDataFolder(platform, settings), shared);
    // An existing folder is taken as it is, with no box shown.
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // Unreachable later: never recreated empty, the question comes back proposing it.
    ASSERT_TRUE(QDir(root.filePath(u"rete"_s)).removeRecursively());
    EXPECT_EQ(answer({dataCandidate()}), dataCandidate());
    // The field may show native separators, so it is normalised before comparing with the vanished
    // path.
    EXPECT_EQ(QDir::fromNativeSeparators(shownProposal), shared);
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    // The vanished folder is proposed but never recreated; only the folder typed in its place is
    // created and remembered.
    EXPECT_FALSE(QFileInfo::exists(shared));
    EXPECT_EQ(rememberedDataFolder(settings), dataCandidate());
}

// The whole flow with the program tree read-only: every file lands in the data folder and
// the program tree stays as it was (checked by content, so it holds even for root).
TEST_F(InstalledTest, TheWholeFlowWritesOnlyIntoTheDataFolder)
{
    const QString usr = root.filePath(u"usr"_s);
    // Owner and group keep read and search rights but lose write on the whole program tree, so a
    // write there fails for a normal user.
    for (const QString& folder : {usr + u"/bin"_s, share(), usr + u"/share"_s, usr})
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    // Taken after the permission change, so the change itself is not counted as a difference.
    const std::map<QString, QString> before = snapshot(usr);

    const std::optional<QString> chosen = answer({dataCandidate()});
    ASSERT_TRUE(chosen);
    setDataFolder(*chosen);
    // Prepares the password store from the read-only folder into the data folder before the login
    // screen is opened.
    EXPECT_TRUE(seedPasswordStore(readOnlyFolder(), dataFolder()));
    {
        // The block ends the screens before any file is checked, so the checks see the folders
        // once every screen is gone.
        ScreenSet screens(platform);
        TfrmPassword& login = *screens.frmPassword();
        login.present();
        child<QLineEdit>(login, "txtPassword")->setText(u"girasolebianco"_s);
        QTest::mouseClick(child(login, "cmdOK"), Qt::LeftButton);
        ASSERT_TRUE(screens.frmAvvio()->isVisible());

        // A card, an activity in its work log, a booked day in the planner.
        TfrmDipendenti& card = *screens.frmDipendenti();
        // From the menu to the employee card; the fields filled below make a new card, saved with
        // cmdSalva.
        screens.handOver(screens.frmAvvio(), &card);
        card.field(emp::Dipendente)->setText(u"Rossi Mario"_s);
        card.field(emp::CodFisc)->setText(u"RSSMRA80A01H501U"_s);
        card.field(emp::Cel)->setText(u"3331234567"_s);
        card.field(emp::Qualifica)->setText(u"Impiegato"_s);
        card.field(emp::Reparto)->setText(u"Vendite"_s);
        QTest::mouseClick(child(card, "cmdSalva"), Qt::LeftButton);
        // Drives the work log dialog opened by btnLavori: add an entry, fill date and activity,
        // save; it is cleared right after so no later modal reuses it.
        platform.fakeDialogs.onModal = [](QDialog& d) {
            QTest::mouseClick(child(d, "btnAggiungi"), Qt::LeftButton);
            child<QLineEdit>(d, "txtData")->setText(u"15/03/2024"_s);
            child<QLineEdit>(d, "txtAttivita")->setText(u"Inventario"_s);
            QTest::mouseClick(child(d, "btnSalva"), Qt::LeftButton);
        };
        QTest::mouseClick(child(card, "btnLavori"), Qt::LeftButton);
        platform.fakeDialogs.onModal = nullptr;
        QTest::mouseClick(child(card, "cmdEsci"), Qt::LeftButton);

        TfrmMenuCamere& selection = *screens.frmMenuCamere();
        // The menu is shown again only if leaving the card did not already bring it back, so
        // handOver always starts from a visible menu.
        if (!screens.frmAvvio()->isVisible())
            screens.frmAvvio()->present();
        screens.handOver(screens.frmAvvio(), &selection);
        auto* list = child<LineList>(selection, "lstRecords");
        ASSERT_EQ(list->count(), 1);
        // Clicks the centre of the list's first line in its viewport, selecting the only employee
        // saved above.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(0).center());
        child<QLineEdit>(selection, "txtAnnoFatture")->setText(u"2024"_s);
        QTest::mouseClick(child(selection, "btnApriFatture"), Qt::LeftButton);
        ASSERT_TRUE(screens.frmPlanning()->isVisible());
        // Books one day by its key in the day table, giving the planner something to save when the
        // calendar is closed.
        screens.frmPlanning()->setDayText(dayPositionOfKey(u"set_09"_s), u"Ferie"_s);
        QTest::mouseClick(child(*screens.frmPlanning(), "cmdEsci"), Qt::LeftButton);
    }
    // No step of the flow may show an error box; the text of any that did is printed.
    for (const ShownBox& box : platform.fakeMessages.shown)
        EXPECT_NE(box.kind, Box::Error) << box.text.toStdString();

    // The login's daily copy runs beside the flow, so what it caught depends on timing; it
    // lies in the data folder's Backup/ all the same.
    const QString daily = QDir(dataFolder()).filePath(u"Backup/2024-03-15"_s);
    // The daily copy includes this file from the data folder, so its presence shows the copy
    // landed under Backup/ in the data folder.
    EXPECT_TRUE(QFileInfo(daily + u"/unins000.dll"_s).isFile());
    // Backup/ is removed because its content depends on how far the copy got, which would make the
    // exact listing below unstable.
    QDir(QDir(dataFolder()).filePath(u"Backup"_s)).removeRecursively();
    EXPECT_EQ(filesUnder(dataFolder()), "Anagrafica/Scheda_Dipendente_1.jpg|Archivio_Dipendenti.pro|"
                                        "Archivio_Lavori/Lavori_Dipendente_1.pro|"
                                        "Ferie dipendente C.F. RSSMRA80A01H501U anno 2024.pln|unins000.dll");
    // The program tree matches the earlier snapshot entry by entry, in sizes and modification
    // times.
    EXPECT_EQ(snapshot(usr), before);
    // Write rights are given back, parents first, so that the temporary directory can delete the
    // tree when the fixture ends.
    for (const QString& folder : {usr, usr + u"/share"_s, share(), usr + u"/bin"_s})
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The question and its error box, for looking at; run with SOLVANTA_SHOTS set to a folder.
TEST_F(InstalledTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    // Without the variable the test is skipped, so normal runs write no images.
    if (folder.isEmpty())
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    QDir().mkpath(folder);
    TfrmCartellaDati dialog(platform, u"/home/ufficio/Documenti/Solvanta"_s);
    dialog.show();
    // Lets the dialog lay out and paint before it is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder + u"/frmCartellaDati.png"_s));
    dialog.hide();

    // The real box of the platform layer, photographed and closed from a timer.
    platform::QtPlatform real;
    // notice() below blocks in the real modal box; this timer fires inside that box's event loop,
    // saves a picture of the active modal widget and closes it so the call returns.
    QTimer::singleShot(300, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->grab().save(folder + u"/frmCartellaDati-errore.png"_s);
            box->close();
        }
    });
    real.messages().notice(platform::NoticeKind::Error,
                           folderProblemText(u"/mnt/server/Personale"_s, FolderProblem::NotWritable));
    // The file exists only if the timer found a modal box to photograph.
    EXPECT_TRUE(QFileInfo::exists(folder + u"/frmCartellaDati-errore.png"_s));
}

} // namespace
