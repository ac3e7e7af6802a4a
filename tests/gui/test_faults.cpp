// Screens facing real faults: a folder or an archive the user may not write, a full disk,
// a folder where an archive should be, damaged files. Each screen must say so in its own
// kind of box, keep what the user typed, work again once the cause is gone, and leave
// every byte saved before as it was.
//
// Permissions do not bind root, and a file size limit must never reach the test runner:
// the kernel faults (FaultsAsUser.*) run in a child copy of this program, as nobody when
// the suite runs as root, lowering the file size limit only around the one action.
#include "planner/DayTable.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmTrovaDipendenti.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/TRecordFile.h"
#include "support/FileSizeLimit.h"
#include "support/FakePlatform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>

#include <grp.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace solvanta;
using test::Box;
using test::readBytes;
using test::ShownBox;
using test::writeBytes;

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace solvanta::test {
bool operator==(const ShownBox& a, const ShownBox& b)
{
    return a.kind == b.kind && a.text == b.text;
}
void PrintTo(const ShownBox& b, std::ostream* os)
{
    *os << int(b.kind) << ": " << b.text.toStdString();
}
} // namespace solvanta::test

namespace {

using Boxes = std::vector<ShownBox>;

// Set in the environment of the child that runs the kernel faults.
constexpr char kChildMode[] = "SOLVANTA_FAULTS_CHILD";
bool childMode() { return qEnvironmentVariableIsSet(kChildMode); }

constexpr int kEmployeeSize = 3356;
constexpr int kPlannerSize = 18816;
constexpr int kActivitySize = 149;

const QString kInserted = u"La scheda corrente è stata inserita in archivio."_s;
const QString kRewritten = u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s;
const QString kLeaveUnsaved = u"Le prenotazioni non sono state salvate. Uscire comunque perdendo le modifiche?"_s;
const QString kArchive = u"Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
                         u"possedere i privilegi di scrittura nella cartella di installazione del programma."_s;

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// ---- records built byte by byte, independently of the codec ------------------------------

// Offsets of the employee fields the tests write, counted from the archive's field table.
enum EmployeeOffset : int { oDipendente = 0, oSesso = 51, oCodFisc = 400, oCel = 804, oQualifica = 835, oReparto = 886 };

struct RawField {
    int offset;
    QByteArray text;
    int lengthByte = -1; // -1: the text's length
};

QByteArray employeeBytes(std::initializer_list<RawField> fields)
{
    QByteArray bytes(kEmployeeSize, '\0');
    for (const RawField& f : fields) {
        bytes[f.offset] = char(f.lengthByte < 0 ? f.text.size() : f.lengthByte);
        bytes.replace(f.offset + 1, f.text.size(), f.text);
    }
    return bytes;
}

const QByteArray kCodFisc = "RSSMRA80A01H501U";

QByteArray employee(const QByteArray& name, const QByteArray& codFisc = kCodFisc)
{
    return employeeBytes({{oDipendente, name}, {oCodFisc, codFisc}, {oCel, "3331234567"},
                          {oQualifica, "Impiegato"}, {oReparto, "Vendite"}});
}

QByteArray field(const QByteArray& text, int capacity)
{
    return char(text.size()) + text + QByteArray(capacity - text.size(), '\0');
}

int pos(const char* key) { return dayPositionOfKey(QString::fromLatin1(key)); }

// A planner year: the header of employee(), or zeros, then the 366 day fields.
QByteArray plannerBytes(const std::map<int, QByteArray>& days, bool header = true)
{
    QByteArray bytes = header ? field("Rossi Mario", 50) + field(kCodFisc, 16) + field("Impiegato", 50)
                                    + field("3331234567", 30)
                              : QByteArray(150, '\0');
    for (int p = 0; p < kDaysInPlanner; ++p) {
        const auto it = days.find(p);
        bytes += field(it == days.end() ? QByteArray() : it->second, 50);
    }
    return bytes;
}

QByteArray activity(const QByteArray& data, const QByteArray& attivita)
{
    return field(data, 10) + field(attivita, 50) + field("Magazzino", 28) + field("9-13", 28) + field("4", 28);
}

// ---- kernel faults -----------------------------------------------------------------------

// Takes every write permission away from a file or folder until given back.
class ReadOnly {
public:
    explicit ReadOnly(QString path)
        : m_path(std::move(path))
        , m_saved(QFile::permissions(m_path))
    {
        QFile::setPermissions(m_path, m_saved & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                  | QFile::WriteOther));
    }
    ~ReadOnly() { restore(); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    void restore() { QFile::setPermissions(m_path, m_saved); }

private:
    QString m_path;
    QFile::Permissions m_saved;
};


// ---- the screens, driven through their named controls --------------------------------------

class FaultTest : public test::ScreensTest {
protected:
    TfrmDipendenti& card() { return *screens->frmDipendenti(); }
    TfrmPlanning& cal() { return *screens->frmPlanning(); }
    TfrmMenuCamere& sel() { return *screens->frmMenuCamere(); }
    Boxes shown() const { return platform.fakeMessages.shown; }
    void clearBoxes() { platform.fakeMessages.clear(); }

    template <class W = QWidget>
    static W* child(QWidget& screen, const char* name)
    {
        W* w = screen.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget& screen, const char* name)
    {
        QWidget* w = child(screen, name);
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton);
    }

    void showCard()
    {
        screens->handOver(screens->frmAvvio(), &card());
        clearBoxes();
    }
    void fillCard(const QString& name)
    {
        card().field(emp::Dipendente)->setText(name);
        card().field(emp::CodFisc)->setText(QString::fromLatin1(kCodFisc));
        card().field(emp::Cel)->setText(u"3331234567"_s);
        card().field(emp::Qualifica)->setText(u"Impiegato"_s);
        card().field(emp::Reparto)->setText(u"Vendite"_s);
    }
    QStringList cardTexts()
    {
        QStringList out;
        for (int f : {emp::Dipendente, emp::CodFisc, emp::Cel, emp::Qualifica, emp::Reparto})
            out.append(card().field(f)->text());
        return out;
    }
    static QStringList typed(const QString& name)
    {
        return {name, QString::fromLatin1(kCodFisc), u"3331234567"_s, u"Impiegato"_s, u"Vendite"_s};
    }

    // Runs steps while a dialog opened by a card button is shown.
    void withCardDialog(const char* button, const std::function<void(QDialog&)>& steps)
    {
        bool ran = false;
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            ran = true;
            steps(d);
        };
        click(card(), button);
        platform.fakeDialogs.onModal = nullptr;
        EXPECT_TRUE(ran) << button;
    }
    static QStringList lines(LineList* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->model()->index(i, 0).data().toString());
        return out;
    }

    // Enters the leave planner from the start menu.
    void enterSelection()
    {
        if (sel().isVisible())
            sel().close();
        screens->handOver(screens->frmAvvio(), &sel());
    }
    // Enters the leave planner, picks the employee on the given row and opens the year.
    void openPlanner(const QString& year, int row = 0)
    {
        enterSelection();
        auto* list = child<LineList>(sel(), "lstRecords");
        ASSERT_GT(list->count(), row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(row).center());
        child<QLineEdit>(sel(), "txtAnnoFatture")->setText(year);
        click(sel(), "btnApriFatture");
        ASSERT_TRUE(cal().isVisible());
        // Boxes about the opened year come once the calendar is on the screen.
        QCoreApplication::processEvents();
    }
    void leavePlanner() { click(cal(), "cmdEsci"); }
    QString plannerPosition() { return child<QLabel>(cal(), "lblPosizione")->text(); }
    QList<int> bookedDays()
    {
        QList<int> out;
        for (int p = 0; p < kDaysInPlanner; ++p) {
            EXPECT_EQ(cal().isDayBooked(p), !cal().dayText(p).isEmpty()) << p;
            if (!cal().dayText(p).isEmpty())
                out.append(p);
        }
        return out;
    }
    static QString plannerFile(const QString& year) { return plannerPath(QString::fromLatin1(kCodFisc), year); }

    static void fillActivity(QDialog& d, const QString& data, const QString& attivita)
    {
        child<QLineEdit>(d, "txtData")->setText(data);
        child<QLineEdit>(d, "txtAttivita")->setText(attivita);
        child<QLineEdit>(d, "txtLuogo")->setText(u"Magazzino"_s);
        child<QLineEdit>(d, "txtOrario")->setText(u"9-13"_s);
        child<QLineEdit>(d, "txtTotOre")->setText(u"4"_s);
    }
    static QStringList activityTexts(QDialog& d)
    {
        QStringList out;
        for (const char* name : {"txtData", "txtAttivita", "txtLuogo", "txtOrario", "txtTotOre"})
            out.append(child<QLineEdit>(d, name)->text());
        return out;
    }
};

// The kernel faults: skipped in a root process, which lets the child run them.
class FaultsAsUser : public FaultTest {
protected:
    void SetUp() override
    {
        if (!childMode() && geteuid() == 0)
            GTEST_SKIP() << "root ignores permissions: KernelFaults.RunAsAnUnprivilegedUser runs these";
    }
};

TEST(KernelFaults, RunAsAnUnprivilegedUser)
{
    if (childMode())
        GTEST_SKIP() << "already the child";
    if (geteuid() != 0)
        GTEST_SKIP() << "not root: FaultsAsUser.* run in this process";

    QProcess run;
    run.setProgram(QCoreApplication::applicationFilePath());
    run.setArguments({u"--gtest_filter=FaultsAsUser.*"_s, u"--gtest_color=no"_s});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMode), u"1"_s);
    // Root's runtime folder is not nobody's; Qt falls back to one of its own.
    env.remove(u"XDG_RUNTIME_DIR"_s);
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(QDir::tempPath());
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setChildProcessModifier([] {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            _exit(99);
    });
    run.start();
    ASSERT_TRUE(run.waitForStarted());
    const bool finished = run.waitForFinished(300000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    ASSERT_TRUE(finished) << output.toStdString();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // Every case ran as nobody: none skipped, at least one passed.
    EXPECT_FALSE(output.contains(u"[  SKIPPED ]"_s)) << output.toStdString();
    EXPECT_TRUE(output.contains(QRegularExpression(u"\\[  PASSED  \\] [1-9][0-9]* tests?"_s))) << output.toStdString();
}

TEST_F(FaultsAsUser, AReadOnlyFolderRefusesTheNewArchiveUntilItIsWritable)
{
    showCard();
    fillCard(u"Rossi Mario"_s);
    {
        ReadOnly folder(dataFolder());
        ASSERT_FALSE(QFileInfo(dataFolder()).isWritable());
        click(card(), "cmdSalva");
        EXPECT_EQ(shown(), (Boxes{{Box::Error, kArchive}}));
        EXPECT_FALSE(QFileInfo::exists(employeeArchivePath()));
        EXPECT_EQ(card().positionText(), QString());
        EXPECT_EQ(cardTexts(), typed(u"Rossi Mario"_s));
    }
    // The same save, once the folder can be written.
    clearBoxes();
    click(card(), "cmdSalva");
    EXPECT_EQ(shown(), (Boxes{{Box::Information, kInserted}}));
    EXPECT_EQ(card().positionText(), u"1"_s);
    EXPECT_EQ(readBytes(employeeArchivePath()), employee("Rossi Mario"));
}

TEST_F(FaultsAsUser, TheWorkLogOfAReadOnlyFolderSavesOnceTheFolderIsWritable)
{
    writeBytes(employeeArchivePath(), employee("Rossi Mario"));
    showCard();
    click(card(), "cmdPrimo");
    ASSERT_EQ(card().positionText(), u"1"_s);

    ReadOnly folder(dataFolder());
    withCardDialog("btnLavori", [&](QDialog& d) {
        // The log folder cannot be created: an empty list, without a word.
        EXPECT_EQ(child<QListWidget>(d, "lstRecords")->count(), 0);
        EXPECT_EQ(child<QLabel>(d, "lblTotale")->text(), u"0"_s);
        EXPECT_EQ(shown(), Boxes{});

        click(d, "btnAggiungi");
        fillActivity(d, u"15/03/2024"_s, u"Inventario"_s);
        click(d, "btnSalva");
        EXPECT_EQ(shown(), (Boxes{{Box::Warning, kArchive}}));
        EXPECT_TRUE(child(d, "panCosti")->isVisible());
        EXPECT_EQ(child<QLabel>(d, "lblPosizione")->text(), QString());
        EXPECT_EQ(activityTexts(d), (QStringList{u"15/03/2024"_s, u"Inventario"_s, u"Magazzino"_s, u"9-13"_s, u"4"_s}));

        // Saving again once the folder is writable works without leaving the screen.
        folder.restore();
        clearBoxes();
        click(d, "btnSalva");
        EXPECT_EQ(shown(), (Boxes{{Box::Information, kInserted}}));
        EXPECT_EQ(child<QLabel>(d, "lblPosizione")->text(), u"1"_s);
    });
    EXPECT_EQ(readBytes(workLogPath(1)), activity("15/03/2024", "Inventario"));
    EXPECT_EQ(readBytes(employeeArchivePath()), employee("Rossi Mario"));
}

TEST_F(FaultsAsUser, AReadOnlyArchiveCanBeNeitherWrittenNorBrowsed)
{
    // A read-only file cannot be opened for reading and writing, which every screen does.
    const QByteArray stored = employee("Alfa Uno", "LFANUO80A01H501U") + employee("Beta Due", "BTADUE80A01H501U");
    writeBytes(employeeArchivePath(), stored);
    showCard();
    fillCard(u"Gamma Tre"_s);

    auto readOnly = std::make_optional<ReadOnly>(employeeArchivePath());
    ASSERT_FALSE(QFileInfo(employeeArchivePath()).isWritable());
    click(card(), "cmdSalva");
    EXPECT_EQ(shown(), (Boxes{{Box::Error, kArchive}}));
    for (const char* button : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
        SCOPED_TRACE(button);
        clearBoxes();
        click(card(), button);
        EXPECT_EQ(shown(), (Boxes{{Box::Error, kArchive}}));
    }
    EXPECT_EQ(card().positionText(), QString());
    EXPECT_EQ(cardTexts(), typed(u"Gamma Tre"_s));

    clearBoxes();
    withCardDialog("cmdTrova", [&](QDialog& d) {
        click(d, "btnCerca");
        EXPECT_EQ(shown(), (Boxes{{Box::Plain, kArchive}}));
        EXPECT_TRUE(child(d, "panAvvio")->isVisible());
    });
    EXPECT_EQ(sha256(readBytes(employeeArchivePath())), sha256(stored));

    // Writable again: the card typed before is appended after the two stored ones.
    readOnly.reset();
    clearBoxes();
    click(card(), "cmdSalva");
    EXPECT_EQ(shown(), (Boxes{{Box::Information, kInserted}}));
    EXPECT_EQ(card().positionText(), u"3"_s);
    EXPECT_EQ(readBytes(employeeArchivePath()), stored + employee("Gamma Tre"));
    click(card(), "cmdPrimo");
    EXPECT_EQ(card().field(emp::Dipendente)->text(), u"Alfa Uno"_s);

    // The planner selection lists nothing, without a word, while the archive is read-only.
    readOnly.emplace(employeeArchivePath());
    clearBoxes();
    enterSelection();
    EXPECT_EQ(child<LineList>(sel(), "lstRecords")->count(), 0);
    EXPECT_EQ(shown(), Boxes{});
    readOnly.reset();
    enterSelection();
    EXPECT_EQ(child<LineList>(sel(), "lstRecords")->count(), 3);
}

TEST_F(FaultsAsUser, AReadOnlyPlannerFileIsShownReadOnlyAndNeverOverwritten)
{
    writeBytes(employeeArchivePath(), employee("Rossi Mario"));
    // 2023 had an allowance of 20 and one day of leave; 2024 has one booked so far.
    writeBytes(balancesIniPath(), "[" + kCodFisc + "]\r\n2023=20;\r\n2024=26;\r\n");
    writeBytes(plannerFile(u"2023"_s), plannerBytes({{pos("lug_03"), "Ferie"}}));
    const QByteArray year = plannerBytes({{pos("gen_02"), "Ferie"}});
    writeBytes(plannerFile(u"2024"_s), year);
    {
        ReadOnly previous(plannerFile(u"2023"_s));
        ReadOnly file(plannerFile(u"2024"_s));
        ASSERT_FALSE(QFileInfo(plannerFile(u"2024"_s)).isWritable());
        openPlanner(u"2024"_s);
        EXPECT_EQ(shown(), (Boxes{{Box::Error, kArchive}}));
        EXPECT_EQ(plannerPosition(), QString());
        // Read for looking only: the bookings are there, and so is every figure computed from them.
        EXPECT_EQ(bookedDays(), QList<int>{pos("gen_02")});
        EXPECT_TRUE(cal().isReadOnly());
        EXPECT_EQ(child<QLineEdit>(cal(), "txtResiduo")->text(), u"19"_s);
        EXPECT_EQ(child<QLabel>(cal(), "lblUsati")->text(), u"1"_s);
        EXPECT_EQ(child<QLabel>(cal(), "lblResidui")->text(), u"44"_s);

        // Nothing the user could book in a year opened read-only is written over the stored one.
        cal().setDayText(pos("mar_05"), u"Permesso"_s);
        clearBoxes();
        leavePlanner();
        EXPECT_EQ(shown(), Boxes{});
        EXPECT_TRUE(screens->frmAvvio()->isVisible());
        EXPECT_EQ(sha256(readBytes(plannerFile(u"2024"_s))), sha256(year));
    }
    openPlanner(u"2024"_s);
    EXPECT_EQ(shown(), Boxes{});
    EXPECT_EQ(bookedDays(), QList<int>{pos("gen_02")});
}

TEST_F(FaultsAsUser, AFullDiskFailsTheCardAppendAndKeepsTheEarlierRecords)
{
    const QByteArray stored = employee("Alfa Uno", "LFANUO80A01H501U") + employee("Beta Due", "BTADUE80A01H501U");
    writeBytes(employeeArchivePath(), stored);
    showCard();
    fillCard(u"Gamma Tre"_s);
    {
        test::FileSizeLimit full(2 * kEmployeeSize + 100);
        ASSERT_TRUE(full.active());
        click(card(), "cmdSalva");
    }
    EXPECT_EQ(shown(), (Boxes{{Box::Error, kArchive}}));
    EXPECT_EQ(card().positionText(), QString());
    EXPECT_EQ(cardTexts(), typed(u"Gamma Tre"_s));
    const QByteArray after = readBytes(employeeArchivePath());
    EXPECT_EQ(sha256(after.left(2 * kEmployeeSize)), sha256(stored));
    EXPECT_LT(after.size(), 3 * kEmployeeSize);

    // With room on the disk the same save appends the third card over the fragment the
    // failed write left, which was never a record.
    clearBoxes();
    click(card(), "cmdSalva");
    EXPECT_EQ(shown(), (Boxes{{Box::Information, kInserted}}));
    EXPECT_EQ(card().positionText(), u"3"_s);
    EXPECT_EQ(readBytes(employeeArchivePath()), stored + employee("Gamma Tre"));
    click(card(), "cmdIndietro");
    EXPECT_EQ(card().field(emp::Dipendente)->text(), u"Beta Due"_s);
}

TEST_F(FaultsAsUser, AFullDiskKeepsTheBookingsOnScreenUntilTheUserGivesThemUp)
{
    writeBytes(employeeArchivePath(), employee("Rossi Mario"));
    openPlanner(u"2024"_s);
    ASSERT_EQ(QFileInfo(plannerFile(u"2024"_s)).size(), 0);
    cal().setDayText(pos("set_09"), u"Ferie"_s);

    // No: the calendar stays, with its bookings.
    platform.fakeMessages.answersNo = {true};
    {
        test::FileSizeLimit full(4096);
        ASSERT_TRUE(full.active());
        leavePlanner();
    }
    EXPECT_EQ(shown(), (Boxes{{Box::Error, kArchive}, {Box::Confirmation, kLeaveUnsaved}}));
    EXPECT_TRUE(cal().isVisible());
    EXPECT_FALSE(screens->frmAvvio()->isVisible());
    EXPECT_EQ(bookedDays(), QList<int>{pos("set_09")});
    EXPECT_EQ(plannerPosition(), u"1"_s);
    EXPECT_LT(QFileInfo(plannerFile(u"2024"_s)).size(), kPlannerSize);

    // With room on the disk, leaving saves the whole year.
    clearBoxes();
    leavePlanner();
    EXPECT_EQ(shown(), Boxes{});
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_EQ(readBytes(plannerFile(u"2024"_s)), plannerBytes({{pos("set_09"), "Ferie"}}));

    // Yes: the bookings are given up, and the next visit finds the year as it was.
    openPlanner(u"2025"_s);
    cal().setDayText(pos("set_10"), u"Ferie"_s);
    clearBoxes();
    platform.fakeMessages.answersNo = {false};
    {
        test::FileSizeLimit full(4096);
        leavePlanner();
    }
    EXPECT_EQ(shown(), (Boxes{{Box::Error, kArchive}, {Box::Confirmation, kLeaveUnsaved}}));
    EXPECT_FALSE(cal().isVisible());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    // The fragment of the failed write is shorter than a year, so it holds no record.
    EXPECT_LT(QFileInfo(plannerFile(u"2025"_s)).size(), kPlannerSize);
    clearBoxes();
    openPlanner(u"2025"_s);
    EXPECT_EQ(shown(), Boxes{});
    EXPECT_EQ(bookedDays(), QList<int>());
    // The 2024 year saved before is untouched.
    EXPECT_EQ(readBytes(plannerFile(u"2024"_s)), plannerBytes({{pos("set_09"), "Ferie"}}));
}

TEST_F(FaultsAsUser, AFullDiskFailsTheWorkLogAppendAndKeepsTheEarlierActivities)
{
    writeBytes(employeeArchivePath(), employee("Rossi Mario"));
    ASSERT_TRUE(QDir().mkpath(workLogFolder()));
    const QByteArray stored = activity("01/03/2024", "Inventario") + activity("02/03/2024", "Consegne");
    writeBytes(workLogPath(1), stored);
    showCard();
    click(card(), "cmdPrimo");

    withCardDialog("btnLavori", [&](QDialog& d) {
        ASSERT_EQ(child<QListWidget>(d, "lstRecords")->count(), 2);
        click(d, "btnAggiungi");
        fillActivity(d, u"15/03/2024"_s, u"Pulizie"_s);
        {
            test::FileSizeLimit full(2 * kActivitySize + 50);
            ASSERT_TRUE(full.active());
            click(d, "btnSalva");
        }
        EXPECT_EQ(shown(), (Boxes{{Box::Warning, kArchive}}));
        EXPECT_TRUE(child(d, "panCosti")->isVisible());
        EXPECT_EQ(child<QLabel>(d, "lblPosizione")->text(), QString());
        EXPECT_EQ(activityTexts(d), (QStringList{u"15/03/2024"_s, u"Pulizie"_s, u"Magazzino"_s, u"9-13"_s, u"4"_s}));
        EXPECT_EQ(sha256(readBytes(workLogPath(1)).left(2 * kActivitySize)), sha256(stored));

        clearBoxes();
        click(d, "btnSalva");
        EXPECT_EQ(shown(), (Boxes{{Box::Information, kInserted}}));
        EXPECT_EQ(child<QLabel>(d, "lblPosizione")->text(), u"3"_s);
    });
    EXPECT_EQ(readBytes(workLogPath(1)), stored + activity("15/03/2024", "Pulizie"));
}

// ---- faults that need no privileges ------------------------------------------------------

TEST_F(FaultTest, EachScreenWorksAgainOnceAFolderInPlaceOfTheArchiveIsGone)
{
    ASSERT_TRUE(QDir().mkpath(employeeArchivePath()));
    showCard();
    fillCard(u"Rossi Mario"_s);
    click(card(), "cmdSalva");
    EXPECT_EQ(shown(), (Boxes{{Box::Error, kArchive}}));
    clearBoxes();
    withCardDialog("cmdTrova", [&](QDialog& d) {
        click(d, "btnCerca");
        EXPECT_EQ(shown(), (Boxes{{Box::Plain, kArchive}}));
    });
    clearBoxes();
    enterSelection();
    EXPECT_EQ(child<LineList>(sel(), "lstRecords")->count(), 0);
    EXPECT_EQ(shown(), Boxes{});
    sel().close();

    // The folder is gone: a card saved now is the first record, the search finds it and
    // the selection lists it.
    ASSERT_TRUE(QDir().rmdir(employeeArchivePath()));
    screens->handOver(screens->frmAvvio(), &card());
    fillCard(u"Rossi Mario"_s);
    click(card(), "cmdSalva");
    EXPECT_EQ(shown(), (Boxes{{Box::Information, kInserted}}));
    EXPECT_EQ(card().positionText(), u"1"_s);
    EXPECT_EQ(readBytes(employeeArchivePath()), employee("Rossi Mario"));
    clearBoxes();
    withCardDialog("cmdTrova", [&](QDialog& d) {
        click(d, "btnCerca");
        EXPECT_EQ(shown(), Boxes{});
        EXPECT_EQ(child<LineList>(d, "lstRecords")->count(), 1);
    });
    enterSelection();
    EXPECT_EQ(child<LineList>(sel(), "lstRecords")->count(), 1);
    EXPECT_EQ(child<QLineEdit>(sel(), "txtAnnoFatture")->text(), u"2024"_s);
}

TEST_F(FaultTest, APlannerFileShorterThanAYearLoadsAsFreeAndLeavingWritesOneWholeYear)
{
    writeBytes(employeeArchivePath(), employee("Rossi Mario"));
    // Stored by another hand: a booking on 2 January and no header.
    const QByteArray year = plannerBytes({{pos("gen_02"), "Ferie"}}, false);
    const struct {
        const char* what;
        QByteArray bytes;
        bool yearRead;
    } cases[] = {
        {"a fragment of 100 bytes", year.left(100), false},
        {"a year one byte short", year.left(kPlannerSize - 1), false},
        {"a year followed by a fragment", year + year.left(100), true},
    };
    int next = 2030;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString y = QString::number(next++);
        writeBytes(plannerFile(y), c.bytes);
        clearBoxes();
        openPlanner(y);
        EXPECT_EQ(shown(), Boxes{});
        EXPECT_EQ(plannerPosition(), u"1"_s);
        EXPECT_EQ(bookedDays(), c.yearRead ? QList<int>{pos("gen_02")} : QList<int>());

        // Leaving writes the first record whole and leaves any byte beyond it alone.
        cal().setDayText(pos("lug_15"), u"Permesso"_s);
        leavePlanner();
        EXPECT_EQ(shown(), Boxes{});
        std::map<int, QByteArray> days{{pos("lug_15"), "Permesso"}};
        if (c.yearRead)
            days[pos("gen_02")] = "Ferie";
        const QByteArray after = readBytes(plannerFile(y));
        EXPECT_EQ(after.left(kPlannerSize), plannerBytes(days));
        EXPECT_EQ(after.mid(kPlannerSize), c.bytes.mid(kPlannerSize));
    }
}

TEST_F(FaultTest, ALengthByteAboveTheCapacityReadsAsTheCapacity)
{
    const QByteArray longName = "Bartolomei Ferrante Alessandro Giuseppe Mariangela";
    const QByteArray longQualifica = "Responsabile amministrazione e controllo gestione.";
    ASSERT_EQ(longName.size(), 50);
    ASSERT_EQ(longQualifica.size(), 50);
    // Each damaged length byte is followed by the next field, which must not leak in.
    const QByteArray first = employeeBytes({{oDipendente, "Rossi Mario", 0xFF}, {oSesso, "M"}, {oCodFisc, kCodFisc},
                                            {oCel, "3331234567"}, {oQualifica, longQualifica, 0xFF},
                                            {oReparto, "Vendite"}});
    const QByteArray second = employeeBytes({{oDipendente, longName, 200}, {oSesso, "F"},
                                             {oCodFisc, "BRTFRR80A01H501U"}, {oCel, "3330000000"},
                                             {oQualifica, "Operaio", 0xFF}, {oReparto, "Magazzino"}});
    writeBytes(employeeArchivePath(), first + second);

    const struct {
        const char* button;
        QString dipendente;
        QString sesso;
        QString qualifica;
        QString reparto;
    } cards[] = {
        {"cmdPrimo", u"Rossi Mario"_s, u"M"_s, QString::fromLatin1(longQualifica), u"Vendite"_s},
        {"cmdAvanti", QString::fromLatin1(longName), u"F"_s, u"Operaio"_s, u"Magazzino"_s},
    };
    showCard();
    for (const auto& c : cards) {
        SCOPED_TRACE(c.button);
        click(card(), c.button);
        EXPECT_EQ(card().field(emp::Dipendente)->text(), c.dipendente);
        EXPECT_EQ(card().field(emp::Sesso)->text(), c.sesso);
        EXPECT_EQ(card().field(emp::Qualifica)->text(), c.qualifica);
        EXPECT_EQ(card().field(emp::Reparto)->text(), c.reparto);
    }
    EXPECT_EQ(shown(), Boxes{});

    // Saving the damaged card writes sound length bytes and touches no other record.
    click(card(), "cmdPrimo");
    click(card(), "cmdSalva");
    EXPECT_EQ(shown(), (Boxes{{Box::Information, kRewritten}}));
    const QByteArray saved = readBytes(employeeArchivePath());
    EXPECT_EQ(saved.left(kEmployeeSize),
              employeeBytes({{oDipendente, "Rossi Mario"}, {oSesso, "M"}, {oCodFisc, kCodFisc},
                             {oCel, "3331234567"}, {oQualifica, longQualifica}, {oReparto, "Vendite"}}));
    EXPECT_EQ(saved.mid(kEmployeeSize), second);

    // The selection's lines and the calendar's header use the capped texts.
    writeBytes(employeeArchivePath(), first + second);
    enterSelection();
    const auto line = [](const char* name, const char* cf, const char* cel, const QByteArray& qualifica) {
        return QString::fromLatin1(name).leftJustified(30, u' ', true) + u"   C.F. "_s + QString::fromLatin1(cf)
             + u"   Cel. "_s + QString::fromLatin1(cel).leftJustified(14) + u"   Qualifica: "_s
             + QString::fromLatin1(qualifica);
    };
    EXPECT_EQ(lines(child<LineList>(sel(), "lstRecords")),
              (QStringList{line(longName.constData(), "BRTFRR80A01H501U", "3330000000", "Operaio"),
                           line("Rossi Mario", "RSSMRA80A01H501U", "3331234567", longQualifica)}));
    openPlanner(u"2024"_s, 1);
    EXPECT_EQ(cal().dipendenteText(), u"Rossi Mario"_s);
    EXPECT_EQ(cal().qualificaText(), QString::fromLatin1(longQualifica));
}

} // namespace
