// The planner calendar driven from the selection screen, as the user reaches it: the
// planner file at the byte level after opening and leaving, the day tiles and labels,
// the day click and its 29 February check, the dialogs it opens, the status-line hints,
// and what happens when the file cannot be read or written.
#include "planner/DayGrid.h"
#include "reports/Report.h"
#include "planner/DayTable.h"
#include "planner/PlannerRecord.h"
#include "planner/TfrmGiorno.h"
#include "planner/TfrmIntervallo.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "support/FakePlatform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>

#include <map>

using namespace solvanta;
using solvanta::test::Box;
using solvanta::test::readBytes;
using solvanta::test::writeBytes;

namespace {

// Size of one planner record: 150 header bytes plus 366 day fields of 51 bytes each, 150 + 18666 =
// 18816.
constexpr int R = 18816;
// The fixture employee's code. Every planner path in these tests is built from it.
const QString kCodFisc = QStringLiteral("RSSMRA80A01H501U");
// The question asked when leaving after a failed write.
const QString kLeaveUnsaved =
    QStringLiteral("Le prenotazioni non sono state salvate. Uscire comunque perdendo le modifiche?");

// Position of a day key in the planner. pos("feb_29") is 59, as its field starts at 150 + 51 × 59
// = 3159.
int pos(const char* key) { return dayPositionOfKey(QString::fromLatin1(key)); }

// The bytes of a day field as the file format lays them out: length, text, zeros.
QByteArray dayField(const QByteArray& text)
{
    // One length byte, then the text, then zeros up to 51 bytes. "Ferie" gives 5, "Ferie" and 45
    // zeros; a 50-byte text gets no padding.
    return char(text.size()) + text + QByteArray(50 - text.size(), '\0');
}

// A planner record built byte by byte, independently of the codec.
QByteArray plannerRecord(const std::map<int, QByteArray>& days, char fill = '\0')
{
    // The fill is overwritten in the header, which is cleared to zeros, and under every day field
    // written below.
    QByteArray rec(R, fill);
    for (int i = 0; i < 150; ++i)
        rec[i] = '\0';
    for (int p = 0; p < kDaysInPlanner; ++p) {
        const auto it = days.find(p);
        // Days missing from the map get an empty field: a zero length byte and 50 zeros.
        rec.replace(150 + 51 * p, 51, dayField(it == days.end() ? QByteArray() : it->second));
    }
    return rec;
}

// Every test has one employee in the archive. The selection list's first row is that employee
// unless a test adds one that sorts before it.
class CalendarTest : public test::ScreensTest {
protected:
    CalendarTest()
    {
        addEmployee(QStringLiteral("Rossi Mario"), kCodFisc, QStringLiteral("3331234567"),
                    QStringLiteral("Impiegato"));
    }

    static void addEmployee(const QString& name, const QString& cf, const QString& cel, const QString& qualifica)
    {
        // Opens the archive with the employee record size and appends at the end, after every
        // record already in it.
        TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
        TSchedaDipendente rec;
        rec.setText(emp::Dipendente, name);
        rec.setText(emp::CodFisc, cf);
        rec.setText(emp::Cel, cel);
        rec.setText(emp::Qualifica, qualifica);
        file.seek(file.count());
        file.write(rec);
        file.close();
    }

    TfrmPlanning& cal() { return *screens->frmPlanning(); }
    template <typename T> T* child(const QString& name)
    {
        T* w = cal().findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Each day has two tiles, "lib" for free and "occ" for booked, named with the day's suffix,
    // such as "libGen_01".
    QWidget* tile(const char* prefix, const DayInfo& d) { return child<QWidget>(QLatin1String(prefix) + d.suffix); }
    // Shows "1" once a planner has loaded, and is empty after a failed load.
    QString position() { return child<QLabel>(QStringLiteral("lblPosizione"))->text(); }

    // Enters the leave planner, picks the employee on the given row and opens the year.
    void open(const QString& year, int row = 0)
    {
        TfrmMenuCamere& sel = *screens->frmMenuCamere();
        // Hands over from the start menu to the selection screen, then clicks the centre of the
        // given row.
        screens->handOver(screens->frmAvvio(), &sel);
        auto* list = sel.findChild<LineList*>(QStringLiteral("lstRecords"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(row).center());
        auto* field = sel.findChild<QLineEdit*>(QStringLiteral("txtAnnoFatture"));
        field->setText(year);
        QTest::mouseClick(sel.findChild<QPushButton*>(QStringLiteral("btnApriFatture")), Qt::LeftButton);
        // An ASSERT in this void helper ends only the helper, not the test.
        ASSERT_TRUE(cal().isVisible());
    }
    void leave() { QTest::mouseClick(child<QWidget>(QStringLiteral("cmdEsci")), Qt::LeftButton); }
    // Always the fixture employee's planner, whatever row a test opened.
    static QString file(const QString& year) { return plannerPath(kCodFisc, year); }

    // Every day shows exactly one tile, the booked one exactly when its label is not empty.
    void expectTilesMatchLabels()
    {
        for (const DayInfo& d : dayTable()) {
            // d.index counts from 1 and positions from 0, hence the subtraction.
            const bool booked = !cal().dayText(d.index - 1).isEmpty();
            EXPECT_EQ(tile("occ", d)->isVisible(), booked) << d.suffix.toStdString();
            EXPECT_EQ(tile("lib", d)->isVisible(), !booked) << d.suffix.toStdString();
            EXPECT_EQ(cal().isDayBooked(d.index - 1), booked);
        }
    }
};

TEST_F(CalendarTest, FirstOpeningCreatesAnEmptyFileThatLeavingFillsWithTheWholeYear)
{
    open(QStringLiteral("2025"));
    // Opening a year with no planner creates the file, empty.
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("2025"))));
    EXPECT_EQ(QFile(file(QStringLiteral("2025"))).size(), 0);
    EXPECT_EQ(position(), QStringLiteral("1"));
    expectTilesMatchLabels();
    for (int p = 0; p < kDaysInPlanner; ++p)
        ASSERT_TRUE(cal().dayText(p).isEmpty());

    // Leaving goes back to the start menu, not to the selection screen.
    leave();
    EXPECT_FALSE(cal().isVisible());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_FALSE(screens->frmMenuCamere()->isVisible());
    const QByteArray bytes = readBytes(file(QStringLiteral("2025")));
    // One whole record is written, even though no day was booked.
    ASSERT_EQ(bytes.size(), R);
    // The header comes from the calendar's header fields.
    EXPECT_EQ(bytes.mid(0, 51), char(11) + QByteArray("Rossi Mario") + QByteArray(39, '\0'));
    // The code field has room for 16 characters, so a full code needs no padding: 1 + 16 = 17
    // bytes.
    EXPECT_EQ(bytes.mid(51, 17), char(16) + kCodFisc.toLatin1());
    EXPECT_EQ(bytes.mid(68, 51), char(9) + QByteArray("Impiegato") + QByteArray(41, '\0'));
    // The four header fields take 51 + 17 + 51 + 31 = 150 bytes, which is where the day fields
    // begin.
    EXPECT_EQ(bytes.mid(119, 31), char(10) + QByteArray("3331234567") + QByteArray(20, '\0'));
    // Every day field is zero.
    EXPECT_EQ(bytes.mid(150), QByteArray(R - 150, '\0'));
}

TEST_F(CalendarTest, LoadsTheBookingsAndLeavingWritesThemBackInPlace)
{
    const QByteArray fifty(50, 'L');
    // Texts with blanks around them, blanks only, and exactly 50 characters, the most a field
    // holds.
    std::map<int, QByteArray> days = {{pos("gen_01"), "Ferie estive"},
                                      {pos("feb_29"), "Permesso"},
                                      {pos("mar_05"), "  Malattia  "},
                                      {pos("giu_15"), "   "},
                                      {pos("dic_31"), fifty}};
    writeBytes(file(QStringLiteral("2024")), plannerRecord(days));
    open(QStringLiteral("2024"));
    EXPECT_EQ(cal().dayText(pos("gen_01")), QStringLiteral("Ferie estive"));
    EXPECT_EQ(cal().dayText(pos("feb_29")), QStringLiteral("Permesso"));
    // Loading trims: "  Malattia  " shows as "Malattia", and a field of blanks only shows as no
    // booking.
    EXPECT_EQ(cal().dayText(pos("mar_05")), QStringLiteral("Malattia"));
    EXPECT_EQ(cal().dayText(pos("giu_15")), QString());
    EXPECT_EQ(cal().dayText(pos("dic_31")), QString::fromLatin1(fifty));
    EXPECT_EQ(child<QLabel>(QStringLiteral("memMar_05"))->text(), QStringLiteral("Malattia"));
    expectTilesMatchLabels();
    EXPECT_EQ(position(), QStringLiteral("1"));

    // Before leaving, one day is emptied and another is booked with blanks around its text.
    cal().setDayText(pos("gen_01"), QString());
    cal().setDayText(pos("ago_10"), QStringLiteral(" Ferie "));
    leave();
    const QByteArray bytes = readBytes(file(QStringLiteral("2024")));
    ASSERT_EQ(bytes.size(), R);
    // The first day's field starts right after the header, at 150.
    EXPECT_EQ(bytes.mid(150, 51), dayField(""));
    // 150 + 51 × 59 = 3159, the 29 February field.
    EXPECT_EQ(bytes.mid(3159, 51), dayField("Permesso"));
    EXPECT_EQ(bytes.mid(150 + 51 * pos("mar_05"), 51), dayField("Malattia"));
    EXPECT_EQ(bytes.mid(150 + 51 * pos("giu_15"), 51), dayField(""));
    // The blanks are dropped on save as well.
    EXPECT_EQ(bytes.mid(150 + 51 * pos("ago_10"), 51), dayField("Ferie"));
    // 150 + 51 × 365 = 18765, the last field, which ends at R.
    EXPECT_EQ(bytes.mid(18765, 51), dayField(fifty));
}

TEST_F(CalendarTest, ATwoRecordFileIsReadAndRewrittenInItsFirstRecordOnly)
{
    // A second record whose day 0 is booked; that booking must not appear in the calendar.
    const QByteArray second = plannerRecord({{0, "Secondo record"}}, 'Z');
    const QByteArray tail("TAIL!");
    writeBytes(file(QStringLiteral("2024")), plannerRecord({{pos("apr_25"), "Festa"}}) + second + tail);
    open(QStringLiteral("2024"));
    EXPECT_EQ(cal().dayText(pos("apr_25")), QStringLiteral("Festa"));
    EXPECT_TRUE(cal().dayText(0).isEmpty());
    cal().setDayText(pos("mag_01"), QStringLiteral("Ponte"));
    leave();
    const QByteArray bytes = readBytes(file(QStringLiteral("2024")));
    // The rewrite keeps the file's length, including the second record and the trailing bytes.
    ASSERT_EQ(bytes.size(), 2 * R + tail.size());
    // The first record's header was zeros and is now filled in; 11 is the length of the employee's
    // name.
    EXPECT_EQ(bytes.at(0), char(11));
    EXPECT_EQ(bytes.mid(150 + 51 * pos("apr_25"), 51), dayField("Festa"));
    EXPECT_EQ(bytes.mid(150 + 51 * pos("mag_01"), 51), dayField("Ponte"));
    // Everything from R on is untouched.
    EXPECT_EQ(bytes.mid(R), second + tail);
}

TEST_F(CalendarTest, LeavingByTheTitleBarSavesLikeTheExitButton)
{
    QByteArray written[2];
    // Indexed by the bool: 0 for cmdEsci, 1 for the title bar.
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar ? "title bar" : "cmdEsci");
        // Each run starts with no planner, so both writes begin from the same state.
        QFile::remove(file(QStringLiteral("2026")));
        open(QStringLiteral("2026"));
        cal().setDayText(pos("lug_14"), QStringLiteral("Ferie"));
        if (titleBar)
            cal().close();
        else
            leave();
        EXPECT_FALSE(cal().isVisible());
        EXPECT_TRUE(screens->frmAvvio()->isVisible());
        written[titleBar] = readBytes(file(QStringLiteral("2026")));
        EXPECT_EQ(written[titleBar].mid(150 + 51 * pos("lug_14"), 51), dayField("Ferie"));
    }
    // Both ways of leaving write the same bytes and show no box.
    EXPECT_EQ(written[0], written[1]);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(CalendarTest, RestoringTheWindowKeepsTheBookingsNotYetSaved)
{
    open(QStringLiteral("2024"));
    cal().setDayText(pos("nov_02"), QStringLiteral("Ferie"));
    // The window system shows the window again (restored from the task bar): not a new entry.
    QShowEvent restored;
    // Marks the show event as coming from the window system. Sent straight to the calendar, it
    // must not reload the year and drop the unsaved booking.
    QSpontaneKeyEvent::setSpontaneous(&restored);
    QApplication::instance()->notify(&cal(), &restored);
    EXPECT_EQ(cal().dayText(pos("nov_02")), QStringLiteral("Ferie"));
    EXPECT_TRUE(cal().isDayBooked(pos("nov_02")));
}

TEST_F(CalendarTest, EveryEntryShowsOnlyTheFileOfThatEmployeeAndYear)
{
    // The second employee sorts before the fixture's one, which moves the fixture employee to row
    // 1.
    addEmployee(QStringLiteral("Bianchi Anna"), QStringLiteral("BNCNNA85B41F205X"), {}, {});
    writeBytes(file(QStringLiteral("2024")), plannerRecord({{pos("ott_02"), "Ferie"}}));
    open(QStringLiteral("2024"), 1); // Rossi follows Bianchi in the list
    ASSERT_EQ(cal().codFiscText(), kCodFisc);
    EXPECT_TRUE(cal().isDayBooked(pos("ott_02")));
    leave();
    // First the same employee in another year, then the other employee in the same year. Neither
    // shows the booking stored in the fixture employee's 2024 file.
    for (const auto& [row, year] : {std::pair{1, "2025"}, std::pair{0, "2024"}}) {
        open(QLatin1String(year), row);
        EXPECT_FALSE(cal().isDayBooked(pos("ott_02"))) << year << " row " << row;
        expectTilesMatchLabels();
        leave();
    }
}

TEST_F(CalendarTest, DayClickOpensTheDayDialogFilledForThatDay)
{
    writeBytes(file(QStringLiteral("2024")), plannerRecord({{pos("mar_05"), "Ferie"}}));
    open(QStringLiteral("2024"));
    const DayInfo& mar05 = dayTable()[pos("mar_05")];
    int runs = 0;
    // The hook runs while the day dialog is modal. It checks the heading and the texts filled in
    // from the calendar, then changes the booking and closes.
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        ++runs;
        auto* dialog = qobject_cast<TfrmGiorno*>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parent(), &cal());
        EXPECT_EQ(dialog->lblMemory()->text(), QStringLiteral("mar_05"));
        EXPECT_EQ(dialog->infGiorno()->text(), QStringLiteral("Prenotazione del 5 marzo 2024"));
        EXPECT_EQ(dialog->infCamera()->text(), QStringLiteral("Ferie di Rossi Mario"));
        EXPECT_EQ(dialog->txtPrenotazione()->text(), QStringLiteral("Ferie"));
        // The dialog books through the calendar's day controls.
        dialog->txtPrenotazione()->setText(QStringLiteral("Malattia"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
    };
    // Either tile of the day opens it: the booked one here, the free one after cancelling.
    QTest::mouseClick(tile("occ", mar05), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cal().dayText(pos("mar_05")), QStringLiteral("Malattia"));
    // Once closed, the dialog is gone rather than kept as a child of the calendar.
    EXPECT_TRUE(cal().findChildren<TfrmGiorno*>().isEmpty());

    // The day is emptied directly, so the free tile now shows and opens the dialog with an empty
    // booking.
    cal().setDayText(pos("mar_05"), QString());
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        ++runs;
        EXPECT_EQ(qobject_cast<TfrmGiorno*>(&d)->txtPrenotazione()->text(), QString());
    };
    QTest::mouseClick(tile("lib", mar05), Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    // Closing without typing leaves the day free.
    EXPECT_FALSE(cal().isDayBooked(pos("mar_05")));
}

TEST_F(CalendarTest, TwentyNinthOfFebruaryOpensOnlyInALeapYear)
{
    const struct {
        const char* year;
        bool opens;
    } cases[] = {{"2023", false}, {"2024", true}, {"1900", false}, {"2000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        open(QLatin1String(c.year));
        platform.fakeMessages.clear();
        QString heading;
        int runs = 0;
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            ++runs;
            heading = qobject_cast<TfrmGiorno*>(&d)->infGiorno()->text();
        };
        // The free 29 February tile opens the dialog with the day's heading in a leap year. In
        // other years it shows the warning and opens nothing.
        QTest::mouseClick(tile("lib", dayTable()[pos("feb_29")]), Qt::LeftButton);
        if (c.opens) {
            EXPECT_EQ(runs, 1);
            EXPECT_EQ(heading, QStringLiteral("Prenotazione del 29 febbraio ") + QLatin1String(c.year));
            EXPECT_TRUE(platform.fakeMessages.shown.empty());
        } else {
            EXPECT_EQ(runs, 0);
            ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
            EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
            EXPECT_EQ(platform.fakeMessages.shown[0].text,
                      QStringLiteral("Attenzione: la data 29/02/") + QLatin1String(c.year)
                          + QStringLiteral(" non esiste.\n\r\n\rPer poter effettuare la prenotazione è necessario "
                                           "indicare una data valida."));
        }
        // 28 February never asks.
        platform.fakeMessages.clear();
        // With the hook cleared, the test checks only that 28 February asks nothing, not what its
        // dialog does.
        platform.fakeDialogs.onModal = nullptr;
        QTest::mouseClick(tile("lib", dayTable()[pos("feb_28")]), Qt::LeftButton);
        EXPECT_TRUE(platform.fakeMessages.shown.empty());
        leave();
    }
}

TEST_F(CalendarTest, IntervalDialogOpensWithTheYearAndTheEmployee)
{
    open(QStringLiteral("2027"));
    int runs = 0;
    // The interval dialog opens with the year as both start and end year, the employee named, and
    // all four day and month boxes empty.
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        ++runs;
        auto* dialog = qobject_cast<TfrmIntervallo*>(&d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parent(), &cal());
        EXPECT_EQ(dialog->lblAnnoInizio()->text(), QStringLiteral("2027"));
        EXPECT_EQ(dialog->lblAnnoFine()->text(), QStringLiteral("2027"));
        EXPECT_EQ(dialog->infCamera()->text(), QStringLiteral("Ferie di Rossi Mario"));
        for (QComboBox* box : {dialog->txtGiornoInizio(), dialog->txtMeseInizio(), dialog->txtGiornoFine(),
                               dialog->txtMeseFine()})
            EXPECT_EQ(box->currentText(), QString()) << box->objectName().toStdString();
    };
    QTest::mouseClick(child<QWidget>(QStringLiteral("cmdIntervallo")), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    // Deleted after closing, like the day dialog.
    EXPECT_TRUE(cal().findChildren<TfrmIntervallo*>().isEmpty());
}

TEST_F(CalendarTest, SummaryPreviewPrintAndGuideOpenOwnDialogsAndChangeNoDay)
{
    // Two bookings, one of them on 29 February, serve to check that no dialog changes the days.
    writeBytes(file(QStringLiteral("2024")), plannerRecord({{pos("gen_06"), "Epifania"}, {pos("feb_29"), "X"}}));
    open(QStringLiteral("2024"));
    const struct {
        const char* button;
        const char* dialog;
    } cases[] = {{"cmdRiepilogo", "solvanta::TfrmRiepPrenotazioni"},
                 {"cmdAnteprima", "solvanta::TfrmAnteprimaPlanning"},
                 {"cmdStampa", "solvanta::TfrmStampaPlanning"},
                 {"cmdGuida", "solvanta::TfrmGuida"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QString shown;
        // The hook records the class name of whatever dialog opens, and checks its parent.
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            shown = QString::fromLatin1(d.metaObject()->className());
            EXPECT_EQ(d.parent(), &cal());
        };
        QTest::mouseClick(child<QWidget>(QLatin1String(c.button)), Qt::LeftButton);
        EXPECT_EQ(shown, QLatin1String(c.dialog));
        // None of the four dialogs stays as a child of the calendar.
        EXPECT_EQ(cal().findChildren<QDialog*>().size(), 0);
        EXPECT_EQ(cal().dayText(pos("gen_06")), QStringLiteral("Epifania"));
        EXPECT_EQ(cal().dayText(pos("feb_29")), QStringLiteral("X"));
        expectTilesMatchLabels();
    }
}

TEST_F(CalendarTest, HintsFollowTheMouseAndTheBackgroundEmptiesThem)
{
    open(QStringLiteral("2024"));
    auto* panInfo = child<QLabel>(QStringLiteral("panInfo"));
    // A mouse move without buttons, delivered like the window system delivers it.
    const auto hover = [](QWidget* w, QPoint at) {
        // A move with no buttons sent straight to the widget, as the window system would deliver
        // it.
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    const auto over = [&](const char* name) {
        QWidget* w = child<QWidget>(QLatin1String(name));
        hover(w, w->rect().center());
    };
    const struct {
        const char* control;
        const char* hint;
    } cases[] = {
        {"libGen_01", "Fai clic sul numero del giorno per inserire o cancellare una prenotazione."},
        {"occDic_31", "Fai clic sul numero del giorno per inserire o cancellare una prenotazione."},
        {"cmdIntervallo", "Prenota intervallo di tempo."},
        {"cmdRiepilogo", "Visualizza il riepilogo delle prenotazioni registrate."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa del planning corrente."},
        {"cmdStampa", "Stampa il planning corrente."},
        {"cmdGuida", "Visualizza la guida in linea."},
        {"cmdEsci", "Esci da questa schermata di lavoro."},
        {"cmdSalva", "Salva la scheda corrente in archivio."},
        {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    };
    // The background, the white boxes, the calendar area and the titles empty the line.
    const char* const clearing[] = {"shpSfondo", "bkgCamera", "shpSezione01", "shpIntervallo",
                                    "shpControlli06", "icoTitolo", "titMar"};
    // Every control is paired with every clearing area: 10 × 7 = 70 checks that the hint appears
    // over the control and goes away over the area.
    for (const auto& c : cases) {
        for (const char* area : clearing) {
            SCOPED_TRACE(std::string(c.control) + " then " + area);
            over(c.control);
            EXPECT_EQ(panInfo->text(), QString::fromUtf8(c.hint));
            hover(child<QWidget>(QLatin1String(area)), QPoint(2, 2));
            EXPECT_EQ(panInfo->text(), QString());
        }
    }
    // Header fields and labels leave the hint as it was.
    over("cmdStampa");
    over("txtDipendente");
    over("titCodFisc");
    EXPECT_EQ(panInfo->text(), QStringLiteral("Stampa il planning corrente."));
}

TEST_F(CalendarTest, AFailedLoadNeverOverwritesTheStoredYear)
{
    // The file cannot be opened while the calendar loads...
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("2024"))));
    // A folder at the planner's path cannot be opened as a file.
    open(QStringLiteral("2024"));
    // The box comes once the calendar is on the screen.
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    // The error box appears only once events are processed, after the calendar is on screen.
    QCoreApplication::processEvents();
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Error);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, archiveMessage());
    // There is no position after a failed load, and every day shows as free.
    EXPECT_EQ(position(), QString());
    expectTilesMatchLabels();

    // ...and is readable again, with its bookings, by the time the user leaves.
    ASSERT_TRUE(QDir().rmdir(file(QStringLiteral("2024"))));
    const QByteArray stored = plannerRecord({{pos("gen_02"), "Ferie"}});
    // A valid planner with a booking takes the folder's place before leaving.
    writeBytes(file(QStringLiteral("2024")), stored);
    platform.fakeMessages.clear();
    leave();
    // Leaving after a failed load writes nothing: the stored bytes survive exactly, and no box
    // appears.
    EXPECT_EQ(readBytes(file(QStringLiteral("2024"))), stored);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
}

TEST_F(CalendarTest, AFailedSaveAsksBeforeTheBookingsAreLost)
{
    open(QStringLiteral("2024"));
    cal().setDayText(pos("set_09"), QStringLiteral("Ferie"));
    // The file turns into something that cannot be written.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("2024"))));
    // A folder in place of the removed file makes the write on leaving fail.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("2024"))));

    // The question is answered No.
    platform.fakeMessages.answersNo = {true};
    leave();
    // Two boxes appear in order: the archive error, then the question whether to leave anyway.
    ASSERT_EQ(platform.fakeMessages.shown.size(), 2u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Error);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, archiveMessage());
    EXPECT_EQ(platform.fakeMessages.shown[1].kind, Box::Confirmation);
    EXPECT_EQ(platform.fakeMessages.shown[1].text, kLeaveUnsaved);
    // No: the calendar stays open with its bookings, and a later leave can still save them.
    EXPECT_TRUE(cal().isVisible());
    EXPECT_FALSE(screens->frmAvvio()->isVisible());
    EXPECT_EQ(cal().dayText(pos("set_09")), QStringLiteral("Ferie"));

    ASSERT_TRUE(QDir().rmdir(file(QStringLiteral("2024"))));
    platform.fakeMessages.clear();
    // Once the folder is gone, closing saves with no box and returns to the start menu.
    cal().close();
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_EQ(readBytes(file(QStringLiteral("2024"))).mid(150 + 51 * pos("set_09"), 51), dayField("Ferie"));

    // Yes: leaving goes on without them.
    open(QStringLiteral("2025"));
    cal().setDayText(pos("set_10"), QStringLiteral("Ferie"));
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("2025"))));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("2025"))));
    platform.fakeMessages.clear();
    // This time the answer is not No, so the calendar closes and the unsaved booking is lost.
    platform.fakeMessages.answersNo = {false};
    cal().close();
    EXPECT_EQ(platform.fakeMessages.texts(), (QStringList{archiveMessage(), kLeaveUnsaved}));
    EXPECT_FALSE(cal().isVisible());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
}

TEST_F(CalendarTest, ControlsOfTheScreen)
{
    open(QStringLiteral("2024"));
    EXPECT_EQ(cal().windowTitle(), QStringLiteral(" Solvanta - Marvento anno 2024"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("txtAnno"))->text(), QStringLiteral("2024"));
    const struct {
        const char* name;
        int width;
        int maxLength;
    } fields[] = {{"txtDipendente", 206, 50}, {"txtCodFisc", 170, 16}, {"txtQualifica", 200, 50}, {"txtCel", 130, 30}};
    for (const auto& f : fields) {
        auto* edit = child<QLineEdit>(QLatin1String(f.name));
        EXPECT_EQ(edit->width(), f.width) << f.name;
        EXPECT_EQ(edit->maxLength(), f.maxLength) << f.name;
        EXPECT_TRUE(edit->isReadOnly()) << f.name;
    }
    QWidget* pan = cal().panContainer();
    EXPECT_EQ(pan->size(), QSize(995, 692));
    for (int m = 1; m <= 12; ++m) {
        auto* title = child<QWidget>(QStringLiteral("tit") + monthCode(m));
        // Month titles are stacked 40 pixels apart from y 152, so March, month 3, sits at y 232.
        EXPECT_EQ(QRect(title->mapTo(pan, QPoint()), title->size()), QRect(24, 152 + 40 * (m - 1), 136, 33));
    }
    int tiles = 0;
    for (const DayInfo& d : dayTable()) {
        // Tiles are 24 × 33 and sit 26 pixels apart by day and 40 by month, so 31 December is at
        // (946, 592). Both tiles of a day share the same place.
        const QRect place(166 + 26 * (d.day - 1), 152 + 40 * (d.month - 1), 24, 33);
        for (const char* prefix : {"lib", "occ"}) {
            QWidget* t = tile(prefix, d);
            EXPECT_EQ(QRect(t->mapTo(pan, QPoint()), t->size()), place) << prefix << d.suffix.toStdString();
            EXPECT_EQ(t->cursor().shape(), Qt::PointingHandCursor);
            ++tiles;
        }
        auto* mem = child<QLabel>(QStringLiteral("mem") + d.suffix);
        // The day labels sit in a hidden panel of their own.
        EXPECT_EQ(mem->parentWidget()->objectName(), QStringLiteral("panMemGiorni"));
    }
    // 366 days × 2 tiles.
    EXPECT_EQ(tiles, 732);
    EXPECT_FALSE(child<QWidget>(QStringLiteral("panMemGiorni"))->isVisible());
    EXPECT_FALSE(child<QWidget>(QStringLiteral("lblPosizione"))->isVisible());
    // The tiles share one picture per numeral and look (working days here).
    EXPECT_EQ(child<QLabel>(QStringLiteral("libFeb_07"))->pixmap().cacheKey(),
              child<QLabel>(QStringLiteral("libMar_07"))->pixmap().cacheKey());
    // A booked 29 in different months shares a picture too, while the free and booked tiles of the
    // same day differ.
    EXPECT_EQ(child<QLabel>(QStringLiteral("occFeb_29"))->pixmap().cacheKey(),
              child<QLabel>(QStringLiteral("occMag_29"))->pixmap().cacheKey());
    EXPECT_NE(child<QLabel>(QStringLiteral("libGen_07"))->pixmap().cacheKey(),
              child<QLabel>(QStringLiteral("occGen_07"))->pixmap().cacheKey());
}

TEST_F(CalendarTest, Screenshot)
{
    // Skipped unless the variable names a folder.
    const QByteArray dir = qgetenv("SOLVANTA_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "set SOLVANTA_SHOTS to a folder to save the picture";
    std::map<int, QByteArray> days;
    for (const char* key : {"gen_02", "gen_03", "gen_05", "feb_29", "mar_05", "apr_25", "mag_01", "giu_02"})
        days[pos(key)] = "Ferie";
    // dayPosition takes the month, then the day: August 4 to 22, December 24 to 31, October 13 to
    // 17.
    for (int d = 4; d <= 22; ++d)
        days[dayPosition(8, d)] = "Ferie estive";
    for (int d = 24; d <= 31; ++d)
        days[dayPosition(12, d)] = "Natale";
    for (int d = 13; d <= 17; ++d)
        days[dayPosition(10, d)] = "Malattia";
    writeBytes(file(QStringLiteral("2024")), plannerRecord(days));
    open(QStringLiteral("2024"));
    cal().showNormal();
    // Shown normal at a fixed size so the pictures come out alike.
    cal().resize(1016, 713);
    QCoreApplication::processEvents();
    QTest::mouseMove(child<QWidget>(QStringLiteral("libLug_10")));
    // The balance with a typed allowance, and a range marked from the keyboard.
    auto* allowance = child<QLineEdit>(QStringLiteral("txtSpettanti"));
    // An allowance of 26 is committed with Return. Then Shift+Right, pressed three times from the
    // grid's cursor, marks a range.
    QTest::keyClicks(allowance, QStringLiteral("26"));
    QTest::keyClick(allowance, Qt::Key_Return);
    auto* grid = child<QWidget>(QStringLiteral("grdGiorni"));
    grid->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QDir().mkpath(QString::fromLocal8Bit(dir));
    ASSERT_TRUE(cal().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/calendar.png")));
}

} // namespace

class CalendarKeyboardTest : public CalendarTest {
protected:
    DayGrid* grid() { return child<DayGrid>(QStringLiteral("grdGiorni")); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(grid(), k, mods); }
    // The keyboard is on the grid: the widget with focus in the calendar window.
    bool gridHasKeyboard() { return cal().focusWidget() == grid(); }
};

TEST_F(CalendarKeyboardTest, OpensOnTheGridWithTheCursorOnTodayOrTheFirstOfJanuary)
{
    // The fake clock's day becomes the cursor when it falls in the opened year; any other year
    // starts on 1 January.
    platform.fakeClock.moment = QDateTime(QDate(2025, 7, 17), QTime(9, 0));
    open(QStringLiteral("2025"));
    EXPECT_TRUE(gridHasKeyboard());
    EXPECT_EQ(grid()->cursorDay(), QDate(2025, 7, 17));
    leave();
    open(QStringLiteral("2026"));
    EXPECT_TRUE(gridHasKeyboard());
    EXPECT_EQ(grid()->cursorDay(), QDate(2026, 1, 1));

    // The keys move the cursor as the cursor rules say; a move out of the year stays.
    key(Qt::Key_Left);
    // Left from 1 January stays put, as the move would leave the year.
    EXPECT_EQ(grid()->cursorDay(), QDate(2026, 1, 1));
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    key(Qt::Key_PageDown);
    // Down, Right and PageDown together take the cursor from 1 January to 9 February.
    EXPECT_EQ(grid()->cursorDay(), QDate(2026, 2, 9));
    key(Qt::Key_End);
    // End goes to the last day of the month: 28 February, since 2026 is not a leap year.
    EXPECT_EQ(grid()->cursorDay(), QDate(2026, 2, 28));

    // Tab leaves the grid for the other controls and comes back to it.
    QTest::keyClick(grid(), Qt::Key_Tab);
    EXPECT_FALSE(gridHasKeyboard());
    // Up to 20 Tabs cycle round the other controls and back to the grid. The cursor day is kept
    // throughout.
    for (int i = 0; i < 20 && !gridHasKeyboard(); ++i)
        QTest::keyClick(cal().focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(gridHasKeyboard());
    EXPECT_EQ(grid()->cursorDay(), QDate(2026, 2, 28));
}

TEST_F(CalendarKeyboardTest, EnterAndSpaceBookADayAsAClickDoes)
{
    platform.fakeClock.moment = QDateTime(QDate(2025, 1, 2), QTime(9, 0));
    open(QStringLiteral("2025"));
    QStringList headings;
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        auto* dialog = qobject_cast<TfrmGiorno*>(&d);
        ASSERT_NE(dialog, nullptr);
        headings.append(dialog->infGiorno()->text());
        dialog->txtPrenotazione()->setText(QStringLiteral("Ferie"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
    };
    // Return books the cursor day, then Right followed by Space books the next day, each through
    // the day dialog.
    key(Qt::Key_Return);
    key(Qt::Key_Right);
    key(Qt::Key_Space);
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Prenotazione del 2 gennaio 2025"),
                                     QStringLiteral("Prenotazione del 3 gennaio 2025")}));
    EXPECT_EQ(cal().dayText(pos("gen_02")), QStringLiteral("Ferie"));
    EXPECT_EQ(cal().dayText(pos("gen_03")), QStringLiteral("Ferie"));
    // The keyboard is back on the grid, the cursor where it was.
    EXPECT_TRUE(gridHasKeyboard());
    EXPECT_EQ(grid()->cursorDay(), QDate(2025, 1, 3));

    // A click moves the cursor to the clicked day.
    QTest::mouseClick(tile("lib", dayTable()[pos("mag_20")]), Qt::LeftButton);
    EXPECT_EQ(grid()->cursorDay(), QDate(2025, 5, 20));
    EXPECT_TRUE(gridHasKeyboard());
}

TEST_F(CalendarKeyboardTest, DeleteAsksAndFreesUnlessTheAnswerIsNo)
{
    platform.fakeClock.moment = QDateTime(QDate(2025, 1, 2), QTime(9, 0));
    writeBytes(file(QStringLiteral("2025")), plannerRecord({{pos("gen_02"), "Ferie"}}));
    open(QStringLiteral("2025"));
    // The first question is answered No and the booking stays. The second Delete gets no No and
    // frees the day.
    platform.fakeMessages.answersNo = {true};
    key(Qt::Key_Delete);
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList{QStringLiteral("Cancellare la prenotazione del 2 gennaio 2025?")});
    EXPECT_EQ(platform.fakeMessages.shown.at(0).kind, Box::Confirmation);
    EXPECT_EQ(cal().dayText(pos("gen_02")), QStringLiteral("Ferie"));
    key(Qt::Key_Delete);
    EXPECT_TRUE(cal().dayText(pos("gen_02")).isEmpty());
    expectTilesMatchLabels();
    EXPECT_TRUE(gridHasKeyboard());
    // A free day asks nothing.
    platform.fakeMessages.clear();
    key(Qt::Key_Delete);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(CalendarKeyboardTest, ShiftArrowsMarkARangeThatPresetsTheIntervalDialog)
{
    platform.fakeClock.moment = QDateTime(QDate(2025, 1, 4), QTime(9, 0));
    open(QStringLiteral("2025"));
    QStringList picked;
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        auto* dialog = qobject_cast<TfrmIntervallo*>(&d);
        ASSERT_NE(dialog, nullptr);
        for (QComboBox* box : {dialog->txtGiornoInizio(), dialog->txtMeseInizio(), dialog->txtGiornoFine(),
                               dialog->txtMeseFine()}) {
            picked.append(box->currentText());
            // findText must find the current text at the current index, so the preset is one of
            // the listed items and not text typed into the box.
            EXPECT_EQ(box->findText(box->currentText()), box->currentIndex()) << box->objectName().toStdString();
        }
        // Found by name, since the hook only needs the booking field to book the range.
        dialog->findChild<QLineEdit*>(QStringLiteral("txtPrenotazione"))->setText(QStringLiteral("Ferie"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
    };
    // Backwards from 4 to 2 January.
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(grid()->hasRange());
    // With a range marked, Return opens the interval dialog instead of the day dialog.
    key(Qt::Key_Return);
    EXPECT_EQ(picked, (QStringList{QStringLiteral("02"), QStringLiteral("Gennaio"), QStringLiteral("04"),
                                   QStringLiteral("Gennaio")}));
    // The interval's own confirmation was asked, then the three days were booked.
    EXPECT_EQ(platform.fakeMessages.shown.size(), 1u);
    for (const char* day : {"gen_02", "gen_03", "gen_04"})
        EXPECT_EQ(cal().dayText(pos(day)), QStringLiteral("Ferie")) << day;
    EXPECT_TRUE(cal().dayText(pos("gen_05")).isEmpty());
    EXPECT_TRUE(gridHasKeyboard());
    // The cursor stays where the Shift moves left it, at 2 January.
    EXPECT_EQ(grid()->cursorDay(), QDate(2025, 1, 2));

    // Forwards across a month end; a move without Shift drops the range.
    picked.clear();
    // End takes the cursor to 31 January, and Shift+Down marks a week on, to 7 February.
    key(Qt::Key_End);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Return);
    EXPECT_EQ(picked, (QStringList{QStringLiteral("31"), QStringLiteral("Gennaio"), QStringLiteral("07"),
                                   QStringLiteral("Febbraio")}));
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right);
    EXPECT_FALSE(grid()->hasRange());
}

class CalendarBalanceTest : public CalendarTest {
protected:
    QLineEdit* spettanti() { return child<QLineEdit>(QStringLiteral("txtSpettanti")); }
    QLineEdit* residuo() { return child<QLineEdit>(QStringLiteral("txtResiduo")); }
    QString usati() { return child<QLabel>(QStringLiteral("lblUsati"))->text(); }
    QString residui() { return child<QLabel>(QStringLiteral("lblResidui"))->text(); }
    static void type(QLineEdit* field, const char* text)
    {
        // Select, erase and type, then Return commits the value.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromLatin1(text));
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The balances file read as text, so its exact lines can be checked.
    static QString balances() { return QString::fromLatin1(readBytes(balancesIniPath())); }
    // The calendar as it is now, for looking at; only with SOLVANTA_SHOTS set to a folder.
    void shot(const char* name)
    {
        const QString dir = qEnvironmentVariable("SOLVANTA_SHOTS");
        // Returns at once without the variable, so the tests run the same either way apart from
        // the picture.
        if (dir.isEmpty())
            return;
        cal().showNormal();
        cal().resize(1016, 713);
        QCoreApplication::processEvents();
        QDir().mkpath(dir);
        EXPECT_TRUE(cal().grab().save(dir + u'/' + QLatin1String(name)));
    }
};

TEST_F(CalendarBalanceTest, CarriedOverIsComputedFromThePreviousYearThenOverridden)
{
    // 2024: 4 days of Ferie on working days; 25 April (a holiday) and a Saturday booked too.
    writeBytes(file(QStringLiteral("2024")),
               plannerRecord({{pos("lug_01"), "Ferie"}, {pos("lug_02"), "ferie estive"}, {pos("lug_03"), "Ferie"},
                              {pos("lug_04"), "Ferie"}, {pos("apr_25"), "Ferie"}, {pos("lug_06"), "Ferie"},
                              {pos("lug_05"), "Malattia"}}));
    // The lower-case "ferie estive" counts toward used days, so the match is not only against
    // "Ferie". The holiday, the Saturday and the sick day do not count.
    open(QStringLiteral("2024"));
    EXPECT_EQ(spettanti()->text(), QString());
    // Used days: 1 to 4 July, four working days.
    EXPECT_EQ(usati(), QStringLiteral("4"));
    // Nothing typed and nothing carried over: no remainder, rather than a negative one.
    EXPECT_EQ(residuo()->text(), QStringLiteral("0"));
    EXPECT_EQ(residui(), QString());
    shot("calendar_balance_nothing_typed.png");
    type(spettanti(), "22.5");
    // A typed point is shown as a decimal comma.
    EXPECT_EQ(spettanti()->text(), QStringLiteral("22,5"));
    // An allowance of 22,5 minus 4 used days leaves 18,5.
    EXPECT_EQ(residui(), QStringLiteral("18,5"));
    // Bookings change the balance at once.
    cal().setDayText(pos("lug_08"), QStringLiteral("Ferie"));
    // 8 July, a Monday, adds one used day, leaving 17,5.
    EXPECT_EQ(usati(), QStringLiteral("5"));
    EXPECT_EQ(residui(), QStringLiteral("17,5"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    leave();
    // One line per year under the employee's code: the allowance, a semicolon, and an empty
    // carry-over when none was typed.
    EXPECT_EQ(balances(), QStringLiteral("[RSSMRA80A01H501U]\r\n2024=22,5;\r\n"));

    // 2025 carries 17,5 over, computed (grey) until typed.
    open(QStringLiteral("2025"));
    // 2025's carry-over is what 2024 had left, 17,5, shown grey as a computed figure.
    EXPECT_EQ(residuo()->text(), QStringLiteral("17,5"));
    EXPECT_TRUE(residuo()->styleSheet().contains(QStringLiteral("#8A8A8A")));
    type(spettanti(), "26");
    // 26 + 17,5, with no days used in 2025.
    EXPECT_EQ(residui(), QStringLiteral("43,5"));
    type(residuo(), "4");
    // A typed carry-over of 4 replaces the computed one: 26 + 4 = 30, and the field is no longer
    // grey.
    EXPECT_EQ(residui(), QStringLiteral("30"));
    EXPECT_FALSE(residuo()->styleSheet().contains(QStringLiteral("#8A8A8A")));
    leave();
    EXPECT_EQ(balances(), QStringLiteral("[RSSMRA80A01H501U]\r\n2024=22,5;\r\n2025=26;4\r\n"));

    // The typed value holds for 2025 only; emptying it returns to the computed one.
    open(QStringLiteral("2025"));
    EXPECT_EQ(residuo()->text(), QStringLiteral("4"));
    type(residuo(), "");
    // Emptying the field brings back the computed figure and stores an empty carry-over in the
    // file.
    EXPECT_EQ(residuo()->text(), QStringLiteral("17,5"));
    EXPECT_EQ(residui(), QStringLiteral("43,5"));
    leave();
    EXPECT_EQ(balances(), QStringLiteral("[RSSMRA80A01H501U]\r\n2024=22,5;\r\n2025=26;\r\n"));
    open(QStringLiteral("2026"));
    // 2026 carries over 2025's remainder: 26 + 17,5 − 0 = 43,5.
    EXPECT_EQ(residuo()->text(), QStringLiteral("43,5"));
}

TEST_F(CalendarBalanceTest, AFigureFromAnUnreadablePlannerIsLeftEmptyAndTheYearNamed)
{
    // 2024 has an allowance, so 2025 carries its remainder over; a folder stands in its planner's place.
    writeBytes(balancesIniPath(), "[RSSMRA80A01H501U]\r\n2024=20;\r\n");
    // A folder stands in place of 2024's planner, while 2025's planner has one Ferie day.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("2024"))));
    writeBytes(file(QStringLiteral("2025")), plannerRecord({{pos("gen_02"), "Ferie"}}));
    open(QStringLiteral("2025"));
    // The warning comes once events run after opening.
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{QStringLiteral("Attenzione: il planning di Rossi Mario per l'anno 2024 non si può leggere: il "
                                         "residuo dell'anno precedente e i giorni residui non sono calcolati.")});
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    // The calendar can still be edited.
    EXPECT_FALSE(cal().isReadOnly());
    EXPECT_EQ(residuo()->text(), QString());
    // The carry-over is empty, and its tooltip names the unreadable year.
    EXPECT_TRUE(residuo()->toolTip().contains(QStringLiteral("2024")));
    EXPECT_EQ(usati(), QStringLiteral("1"));
    EXPECT_EQ(residui(), QString());
    shot("calendar_balance_unreadable_year.png");
    platform.fakeMessages.clear();
    type(spettanti(), "26");
    // An allowance alone cannot give the remainder while the carry-over is unknown.
    EXPECT_EQ(residui(), QString());
    // A typed carry-over needs nothing from the years before.
    type(residuo(), "3");
    // 26 + 3 − 1 used day = 28.
    EXPECT_EQ(residui(), QStringLiteral("28"));
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    // No box appears on leaving, and the typed carry-over is stored.
    EXPECT_EQ(balances(), QStringLiteral("[RSSMRA80A01H501U]\r\n2024=20;\r\n2025=26;3\r\n"));
}

TEST_F(CalendarBalanceTest, AValueForACodeThatCannotNameASectionIsRefusedAtOnce)
{
    // Listed before Rossi Mario; a file name may hold the bracket, a section name may not.
    addEmployee(QStringLiteral("Bianchi Anna"), QStringLiteral("BNC[NA85B41F205X"), QStringLiteral("3339876543"),
                QStringLiteral("Impiegata"));
    open(QStringLiteral("2025"), 0);
    ASSERT_EQ(cal().codFiscText(), QStringLiteral("BNC[NA85B41F205X"));
    QCoreApplication::processEvents();
    // Opening shows no box; the refusal comes only when a value is committed.
    ASSERT_EQ(platform.fakeMessages.texts(), QStringList());
    const QString refused = QStringLiteral(
        "Attenzione: i giorni di ferie di questo dipendente non possono essere salvati, perché il codice fiscale "
        "\"BNC[NA85B41F205X\" contiene parentesi quadre o caratteri non ammessi in un nome di file. Correggere il "
        "codice fiscale nella scheda del dipendente.");
    for (QLineEdit* field : {spettanti(), residuo()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        const QString shown = field->text();
        platform.fakeMessages.clear();
        // For either field, the box appears at once, the shown text stays and the focus goes to
        // the grid.
        type(field, "26");
        EXPECT_EQ(platform.fakeMessages.texts(), QStringList{refused});
        EXPECT_EQ(field->text(), shown);
        EXPECT_TRUE(cal().focusWidget() == cal().findChild<QWidget*>(QStringLiteral("grdGiorni")));
    }
    EXPECT_EQ(residui(), QString());
    platform.fakeMessages.clear();
    leave();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList());
    EXPECT_FALSE(cal().isVisible());
    // No balances file is ever created.
    EXPECT_FALSE(QFile::exists(balancesIniPath()));
}

TEST_F(CalendarBalanceTest, ABadValueIsRefusedAndTheFieldKeepsItsValue)
{
    open(QStringLiteral("2025"));
    type(spettanti(), "20");
    // Two decimals, letters, 367 and a negative number are each refused with a warning starting
    // "Attenzione:".
    const char* const bad[] = {"22,55", "abc", "367", "-1"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        platform.fakeMessages.clear();
        type(spettanti(), text);
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
        EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
        EXPECT_TRUE(platform.fakeMessages.shown[0].text.startsWith(QStringLiteral("Attenzione:")));
        // The field keeps 20, and the remainder stays 20.
        EXPECT_EQ(spettanti()->text(), QStringLiteral("20"));
        EXPECT_EQ(residui(), QStringLiteral("20"));
        EXPECT_TRUE(cal().focusWidget() == cal().findChild<QWidget*>(QStringLiteral("grdGiorni")));
    }
    platform.fakeMessages.clear();
    // The carry-over field refuses -400 and shows its earlier 0.
    type(residuo(), "-400");
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_TRUE(platform.fakeMessages.shown[0].text.startsWith(QStringLiteral("Attenzione:")));
    EXPECT_EQ(residuo()->text(), QStringLiteral("0"));
}

TEST_F(CalendarBalanceTest, AFailedBalanceWriteAsksBeforeLeaving)
{
    writeBytes(balancesIniPath(), "[RSSMRA80A01H501U]\r\n2024=10;\r\n");
    open(QStringLiteral("2025"));
    // 2024's allowance of 10, with no 2024 planner on disk, carries all 10 over.
    EXPECT_EQ(residuo()->text(), QStringLiteral("10"));
    type(spettanti(), "26");
    // The file turns into something that cannot be written.
    ASSERT_TRUE(QFile::remove(balancesIniPath()));
    // A folder in place of the balances file makes its write fail.
    ASSERT_TRUE(QDir().mkpath(balancesIniPath()));
    platform.fakeMessages.answersNo = {true};
    leave();
    EXPECT_TRUE(cal().isVisible());
    // The same two boxes as for a failed planner write, and the typed allowance stays.
    EXPECT_EQ(platform.fakeMessages.texts(), (QStringList{archiveMessage(), kLeaveUnsaved}));
    EXPECT_EQ(spettanti()->text(), QStringLiteral("26"));
    // The planner was written before the balance.
    EXPECT_EQ(QFile(file(QStringLiteral("2025"))).size(), R);

    ASSERT_TRUE(QDir().rmdir(balancesIniPath()));
    // With the file restored, the next leave writes the 2025 line after the 2024 one.
    writeBytes(balancesIniPath(), "[RSSMRA80A01H501U]\r\n2024=10;\r\n");
    platform.fakeMessages.clear();
    leave();
    EXPECT_FALSE(cal().isVisible());
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    EXPECT_EQ(balances(), QStringLiteral("[RSSMRA80A01H501U]\r\n2024=10;\r\n2025=26;\r\n"));
}

TEST_F(CalendarBalanceTest, ThePrintedSummaryClosesWithTheBalanceAndTheTotals)
{
    writeBytes(balancesIniPath(), "[RSSMRA80A01H501U]\r\n2024=10;\r\n");
    // 6 January is Epifania, 4 January a Saturday: booked, shown, not counted.
    writeBytes(file(QStringLiteral("2025")),
               plannerRecord({{pos("gen_02"), "Ferie"}, {pos("gen_04"), "Ferie"}, {pos("gen_06"), "Ferie"},
                              {pos("gen_07"), "Malattia"}, {pos("gen_08"), "Malattia"}}));
    open(QStringLiteral("2025"));
    type(spettanti(), "26");
    // Only 2 January counts: 4 January is a Saturday and 6 January a holiday.
    EXPECT_EQ(usati(), QStringLiteral("1"));
    EXPECT_EQ(residuo()->text(), QStringLiteral("10"));
    // 26 + 10 − 1 = 35.
    EXPECT_EQ(residui(), QStringLiteral("35"));

    // Weekends and holidays are shaded with pictures shared by tiles of the same look.
    const auto picture = [&](const char* prefix, const char* key) {
        return child<QLabel>(QLatin1String(prefix) + dayTable()[pos(key)].suffix)->pixmap().cacheKey();
    };
    EXPECT_NE(picture("lib", "gen_04"), picture("lib", "feb_04")); // Saturday, Tuesday
    EXPECT_EQ(picture("lib", "gen_04"), picture("lib", "mag_04")); // Saturday, Sunday
    EXPECT_EQ(picture("occ", "gen_06"), picture("occ", "lug_06")); // Epifania, Sunday
    EXPECT_NE(picture("occ", "gen_06"), picture("occ", "feb_06"));
    // Holiday tiles carry the holiday's name as a tooltip; a plain weekend has none.
    EXPECT_EQ(child<QWidget>(QStringLiteral("occGen_06"))->toolTip(), QStringLiteral("Epifania"));
    EXPECT_EQ(child<QWidget>(QStringLiteral("libApr_21"))->toolTip(), QStringLiteral("Lunedì dell'Angelo"));
    EXPECT_EQ(child<QWidget>(QStringLiteral("libGen_04"))->toolTip(), QString());

    QStringList printed;
    const QByteArray shots = qgetenv("SOLVANTA_SHOTS");
    // The PDF goes to the test folder, or to the screenshot folder when the variable is set.
    const QString pdf = shots.isEmpty() ? path(QStringLiteral("riepilogo.pdf"))
                                        : QString::fromLocal8Bit(shots) + QStringLiteral("/riepilogo_saldo.pdf");
    // The hook finds the report, sends it to the PDF and prints with the dialog's own button. It
    // then collects the summary lines of each page.
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        auto* report = d.findChild<reports::Report*>(QStringLiteral("frxReport"));
        ASSERT_NE(report, nullptr);
        report->setPrintFile(pdf);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
        for (const reports::Page& page : report->pages())
            printed += page.texts(QStringLiteral("txtRiepilogo"));
    };
    QTest::mouseClick(child<QWidget>(QStringLiteral("cmdRiepilogo")), Qt::LeftButton);
    // One line per booking, a blank, the four balance figures, a blank, then the totals. Ferie
    // counts 1 of its 3 bookings, by the same rule as the used days, and Malattia counts 2.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("02 gennaio     Ferie"), QStringLiteral("04 gennaio     Ferie"),
                                    QStringLiteral("06 gennaio     Ferie"), QStringLiteral("07 gennaio     Malattia"),
                                    QStringLiteral("08 gennaio     Malattia"), QString(),
                                    QStringLiteral("Giorni di ferie spettanti: 26"),
                                    QStringLiteral("Residuo anno precedente: 10"),
                                    QStringLiteral("Giorni di ferie usati: 1"),
                                    QStringLiteral("Giorni di ferie residui: 35"), QString(),
                                    QStringLiteral("Ferie: 1, Malattia: 2")}));
}
