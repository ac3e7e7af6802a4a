// The work-log screen driven offscreen: opening, the list, adding and changing an activity,
// the warnings, the Enter chains, today's date, find next and the printed summary.
#include "registry/TfrmDipendenti.h"
#include "reports/Report.h"
#include "shell/Screens.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/RestoreMark.h"
#include "support/FakePlatform.h"
#include "worklog/TfrmLavori_Svolti.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using solvanta::test::Box;

namespace {

// The two confirmations a save can show: kInserita after a new record is appended, and kModificata
// after an existing record is rewritten in place.
const QString kInserita = u"La scheda corrente è stata inserita in archivio."_s;
const QString kModificata = u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s;

// Builds one fixed-width field as the tests expect it in the log: a single length byte, the text,
// then zero padding up to capacity, so the field takes capacity + 1 bytes. For example
// field("9-13", 28) is the byte 4, the four characters and 24 zero bytes, 29 bytes in all. The
// text must not be longer than capacity.
QByteArray field(const QByteArray& text, int capacity)
{
    return QByteArray(1, static_cast<char>(text.size())) + text + QByteArray(capacity - text.size(), '\0');
}

// Field capacities 10, 50, 28, 28 and 28 give records of 11 + 51 + 29 + 29 + 29 = 149 bytes, which
// is why file sizes are checked as multiples of 149.
QByteArray record(const QByteArray& data, const QByteArray& attivita, const QByteArray& luogo,
                  const QByteArray& orario, const QByteArray& totOre)
{
    return field(data, 10) + field(attivita, 50) + field(luogo, 28) + field(orario, 28) + field(totOre, 28);
}

class WorkLogScreen : public solvanta::test::ScreensTest {
protected:
    // Position 4 sets both the employee name shown in the screen title and the index in the log
    // file name that log() returns.
    WorkLogScreen()
    {
        // The card shows the saved employee in position 4.
        solvanta::TSchedaDipendente employee;
        employee.setText(solvanta::emp::Dipendente, u"ROSSI MARIO"_s);
        screens->frmDipendenti()->showRecord(employee, 4);
    }

    QString log() const { return solvanta::workLogPath(4); }
    // Creates the log folder first so the bytes can be written before the screen has ever been
    // opened.
    void writeLog(const QByteArray& bytes)
    {
        QDir().mkpath(solvanta::workLogFolder());
        solvanta::test::writeBytes(log(), bytes);
    }

    // Opens the screen from the card and runs the steps while it is open.
    void open(const std::function<void(QDialog&)>& steps)
    {
        // The screen lives only for this call. Checks on its widgets must therefore run inside the
        // steps passed in, while the modal hook has the dialog open.
        solvanta::TfrmLavori_Svolti screen(*screens, screens->frmDipendenti());
        platform.fakeDialogs.onModal = [&](QDialog& d) { steps(d); };
        platform.dialogs().runModal(screen);
    }

    // Looks a child widget up by object name and records a test failure that names the widget when
    // it is missing.
    template <class T = QWidget>
    static T* get(QDialog& d, const char* name)
    {
        T* w = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QLineEdit* edit(QDialog& d, const char* name) { return get<QLineEdit>(d, name); }
    static QString label(QDialog& d, const char* name) { return get<QLabel>(d, name)->text(); }
    static void click(QDialog& d, const char* name) { QTest::mouseClick(get<QPushButton>(d, name), Qt::LeftButton); }

    // Uses setText, not simulated typing. Missing entries in texts become empty strings through
    // QStringList::value.
    static void fill(QDialog& d, const QStringList& texts)
    {
        const char* names[] = {"txtData", "txtAttivita", "txtLuogo", "txtOrario", "txtTotOre"};
        for (int i = 0; i < 5; ++i)
            edit(d, names[i])->setText(texts.value(i));
    }

    // Every message box shown so far by the fake platform, in order. The list is cleared only
    // where a test calls clear().
    QStringList texts() const { return platform.fakeMessages.texts(); }
};

// The log folder must not exist beforehand. Opening the screen creates it together with a
// zero-byte log, shows the list view with no entries and puts the focus in the search field.
TEST_F(WorkLogScreen, FirstOpeningCreatesTheFolderAndAnEmptyLog)
{
    ASSERT_FALSE(QFileInfo::exists(solvanta::workLogFolder()));
    open([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u" Riepilogo lavori svolti"_s);
        EXPECT_EQ(d.size(), QSize(863, 616));
        EXPECT_TRUE(get(d, "panContainer")->isVisible());
        EXPECT_FALSE(get(d, "panCosti")->isVisible());
        EXPECT_EQ(label(d, "lblTitolo"), u"Lavori svolti da ROSSI MARIO"_s);
        EXPECT_EQ(label(d, "lblTotale"), u"0"_s);
        EXPECT_EQ(label(d, "lblFile"), log());
        EXPECT_EQ(get<QListWidget>(d, "lstRecords")->count(), 0);
        EXPECT_EQ(d.focusWidget(), edit(d, "txtTrova"));
        EXPECT_FALSE(get<QLabel>(d, "lblPosizione")->isVisibleTo(&d));
        EXPECT_FALSE(get<QLabel>(d, "lblFile")->isVisibleTo(&d));
    });
    EXPECT_TRUE(log().endsWith(u"/Archivio_Lavori/Lavori_Dipendente_4.pro"_s));
    EXPECT_TRUE(QFileInfo(solvanta::workLogFolder()).isDir());
    ASSERT_TRUE(QFileInfo::exists(log()));
    EXPECT_EQ(QFileInfo(log()).size(), 0);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(WorkLogScreen, ListsTheActivitiesWithADate)
{
    // The middle record has an empty date, so it is left out of the list and out of the total of
    // 2.
    writeLog(record("01/03/2024", "Inventario", "Magazzino", "9-13", "4")
             + record("", "Senza data", "X", "Y", "Z") + record("02/03/2024", "Consegna", "Bologna", "15-18", "3"));
    open([&](QDialog& d) {
        auto* list = get<QListWidget>(d, "lstRecords");
        ASSERT_EQ(list->count(), 2);
        EXPECT_TRUE(list->item(0)->text().startsWith(u"Inventario     "_s));
        EXPECT_TRUE(list->item(1)->text().startsWith(u"Consegna     "_s));
        EXPECT_EQ(list->item(0)->font().family(), u"Courier New"_s);
        EXPECT_EQ(list->item(0)->font().pixelSize(), 12);
        EXPECT_EQ(list->item(0)->sizeHint().width(), 1600);
        EXPECT_EQ(label(d, "lblTotale"), u"2"_s);
        // The record without a date stays in the file: opening the screen does not rewrite it, so
        // all three 149-byte records remain.
        EXPECT_EQ(QFileInfo(log()).size(), 3 * 149);
    });
}

TEST_F(WorkLogScreen, SavingANewActivityTwiceStoresOneRecord)
{
    open([&](QDialog& d) {
        click(d, "btnAggiungi");
        EXPECT_FALSE(get(d, "panContainer")->isVisible());
        EXPECT_TRUE(get(d, "panCosti")->isVisible());
        EXPECT_EQ(d.focusWidget(), edit(d, "txtData"));
        EXPECT_EQ(label(d, "lblPosizione"), QString());

        QTest::keyClicks(edit(d, "txtData"), u"10/04/2024"_s);
        // The leading and trailing spaces typed here do not reach the file, which stores
        // "Sopralluogo cantiere" trimmed.
        QTest::keyClicks(edit(d, "txtAttivita"), u"  Sopralluogo cantiere "_s);
        QTest::keyClicks(edit(d, "txtLuogo"), u"Parma"_s);
        QTest::keyClicks(edit(d, "txtOrario"), u"8:30-12:30"_s);
        QTest::keyClicks(edit(d, "txtTotOre"), u"4"_s);
        click(d, "btnSalva");
        EXPECT_EQ(label(d, "lblPosizione"), u"1"_s);
        EXPECT_TRUE(get(d, "panCosti")->isVisible());

        // After the first save the entry view stays on record 1. A second save therefore rewrites
        // that record, shown by the kModificata message, instead of appending a copy.
        edit(d, "txtTotOre")->setText(u"4,5"_s);
        click(d, "btnSalva");
        EXPECT_EQ(label(d, "lblPosizione"), u"1"_s);
    });
    EXPECT_EQ(texts(), (QStringList{kInserita, kModificata}));
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Information);
    EXPECT_EQ(platform.fakeMessages.shown[1].kind, Box::Information);
    EXPECT_EQ(solvanta::test::readBytes(log()),
              record("10/04/2024", "Sopralluogo cantiere", "Parma", "8:30-12:30", "4,5"));
}

// While a restore mark file exists, Salva shows the restore warning and leaves the log and the
// typed entry unchanged. Once the mark is removed, the same entry is appended as record 2.
TEST_F(WorkLogScreen, ASaveDuringARestoreWarnsAndKeepsTheEntry)
{
    writeLog(record("09/04/2024", "Inventario", "Parma", "8-12", "4"));
    const QByteArray before = solvanta::test::readBytes(log());
    open([&](QDialog& d) {
        click(d, "btnAggiungi");
        fill(d, {u"10/04/2024"_s, u"Sopralluogo"_s, u"Parma"_s, u"9-11"_s, u"2"_s});
        // The content of the mark file is not inspected here; its presence alone is what blocks
        // the save.
        solvanta::test::writeBytes(solvanta::restoreMarkPath(), "utente=altro\n");
        click(d, "btnSalva");
        EXPECT_EQ(texts(), QStringList{solvanta::restoreInProgressWarning()});
        EXPECT_EQ(platform.fakeMessages.shown.back().kind, Box::Warning);
        EXPECT_TRUE(get(d, "panCosti")->isVisible());
        EXPECT_EQ(edit(d, "txtAttivita")->text(), u"Sopralluogo"_s);
        EXPECT_EQ(label(d, "lblPosizione"), QString());
        EXPECT_EQ(solvanta::test::readBytes(log()), before);

        QFile::remove(solvanta::restoreMarkPath());
        click(d, "btnSalva");
        EXPECT_EQ(label(d, "lblPosizione"), u"2"_s);
    });
    EXPECT_EQ(solvanta::test::readBytes(log()), before + record("10/04/2024", "Sopralluogo", "Parma", "9-11", "2"));
}

// Only the first blank field in the order data, attività, luogo, orario, totale ore is reported,
// with one warning per attempt, and the focus moves to that field.
TEST_F(WorkLogScreen, FiveWarningsInOrder)
{
    const char* names[] = {"txtData", "txtAttivita", "txtLuogo", "txtOrario", "txtTotOre"};
    const QStringList warnings = {
        u"Attenzione: per salvare la scheda è necessario indicare la data in cui l'attività è stata svolta."_s,
        u"Attenzione: per salvare la scheda è necessario indicare la tipologia di attività svolta."_s,
        u"Attenzione: per salvare la scheda è necessario indicare il luogo in cui l'attività è stata svolta."_s,
        u"Attenzione: per salvare la scheda è necessario indicare l'orario in cui l'attività è stata svolta."_s,
        u"Attenzione: per salvare la scheda è necessario indicare la durata totale in ore dell'attività svolta."_s,
    };
    open([&](QDialog& d) {
        click(d, "btnAggiungi");
        // Fields stay blank (spaces only count as blank) from the first one that is missing.
        for (int missing = 0; missing < 5; ++missing) {
            SCOPED_TRACE(names[missing]);
            for (int i = 0; i < 5; ++i)
                edit(d, names[i])->setText(i < missing ? u"x"_s : u"   "_s);
            // Moving the focus away first lets the check below see the save move it to the missing
            // field. For missing = 4 the focus is already on txtTotOre.
            edit(d, "txtTotOre")->setFocus();
            // Clearing the messages makes shown[0] the message produced by this attempt alone.
            platform.fakeMessages.clear();
            click(d, "btnSalva");
            ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
            EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
            EXPECT_EQ(platform.fakeMessages.shown[0].text, warnings[missing]);
            EXPECT_EQ(d.focusWidget(), edit(d, names[missing]));
        }
    });
    EXPECT_EQ(QFileInfo(log()).size(), 0);
}

TEST_F(WorkLogScreen, EnterChains)
{
    open([&](QDialog& d) {
        // Enter in the search field passes the focus to the Trova button.
        QTest::keyClick(edit(d, "txtTrova"), Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), get(d, "btnTrova"));

        click(d, "btnAggiungi");
        fill(d, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s});
        // The last entry wraps back to txtData: Enter in txtTotOre only moves the focus and does
        // not save.
        const char* chain[] = {"txtData", "txtAttivita", "txtLuogo", "txtOrario", "txtTotOre", "txtData"};
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(edit(d, chain[i]), Qt::Key_Return);
            EXPECT_EQ(d.focusWidget(), edit(d, chain[i + 1])) << chain[i];
        }
    });
    // Enter in txtTotOre goes back to txtData and saves nothing.
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(QFileInfo(log()).size(), 0);
}

TEST_F(WorkLogScreen, TodayArrowAndFieldLimits)
{
    // With the fake clock on 9 December 2024 at 08:00, the today arrow replaces the typed "ieri"
    // with "09/12/2024", so day and month are written with two digits each.
    platform.fakeClock.moment = QDateTime(QDate(2024, 12, 9), QTime(8, 0));
    open([&](QDialog& d) {
        click(d, "btnAggiungi");
        QTest::keyClicks(edit(d, "txtData"), u"ieri"_s);
        QTest::mouseClick(get(d, "impOggi"), Qt::LeftButton);
        EXPECT_EQ(edit(d, "txtData")->text(), u"09/12/2024"_s);
        const struct {
            const char* name;
            int limit;
        } limits[] = {{"txtData", 10}, {"txtAttivita", 50}, {"txtLuogo", 28}, {"txtOrario", 28}, {"txtTotOre", 28}};
        for (const auto& l : limits) {
            EXPECT_EQ(edit(d, l.name)->maxLength(), l.limit) << l.name;
            EXPECT_EQ(edit(d, l.name)->font().family(), u"Verdana"_s);
            EXPECT_TRUE(edit(d, l.name)->font().bold());
        }
    });
}

// Pressing Modifica with no row selected warns and keeps the list view. With a row selected, the
// later record that matches the line is the one loaded and rewritten.
TEST_F(WorkLogScreen, ModificaNeedsALineAndEditsTheLastEqualRecord)
{
    // stem + "49" and stem + "50" are both 50 characters long, exactly the attività capacity, so
    // those fields carry no zero padding.
    const QByteArray stem(48, 'M');
    writeLog(record("05/05/2024", stem + "49", "Sede", "8-9", "1") + record("06/06/2024", "Altro", "Sede", "8-9", "1")
             + record("05/05/2024", stem + "50", "Sede", "8-9", "1"));
    open([&](QDialog& d) {
        auto* list = get<QListWidget>(d, "lstRecords");
        click(d, "btnModifica");
        EXPECT_EQ(texts(), QStringList{
                               u"Attenzione: selezionare una voce dall'elenco prima di premere il pulsante di modifica."_s});
        EXPECT_EQ(platform.fakeMessages.shown.back().kind, Box::Warning);
        EXPECT_TRUE(get(d, "panContainer")->isVisible());

        // The first line reads the same as the third: the later record is the one edited.
        list->setCurrentRow(0);
        click(d, "btnModifica");
        EXPECT_TRUE(get(d, "panCosti")->isVisible());
        EXPECT_EQ(d.focusWidget(), edit(d, "txtData"));
        // Row 0 loads position 3, the third record, as the test's comment above explains.
        EXPECT_EQ(label(d, "lblPosizione"), u"3"_s);
        EXPECT_EQ(edit(d, "txtAttivita")->text(), QString::fromLatin1(stem + "50"));

        edit(d, "txtLuogo")->setText(u"Filiale"_s);
        click(d, "btnSalva");
        EXPECT_EQ(texts().last(), kModificata);
    });
    const QByteArray bytes = solvanta::test::readBytes(log());
    ASSERT_EQ(bytes.size(), 3 * 149);
    // Only the third record changes. The first record, whose line matched the selected row, is
    // left byte for byte as it was.
    EXPECT_EQ(bytes.mid(2 * 149), record("05/05/2024", stem + "50", "Filiale", "8-9", "1"));
    EXPECT_EQ(bytes.left(149), record("05/05/2024", stem + "49", "Sede", "8-9", "1"));
}

// On an empty list Modifica shows an Information box, unlike the Warning box used when rows exist
// but none is selected.
TEST_F(WorkLogScreen, ModificaOnAnEmptyList)
{
    open([&](QDialog& d) {
        click(d, "btnModifica");
        EXPECT_TRUE(get(d, "panContainer")->isVisible());
    });
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Information);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, u"Modifica non applicabile: la lista non contiene nessuna voce."_s);
}

TEST_F(WorkLogScreen, UnreadableLogOnModificaClosesTheScreenSilently)
{
    writeLog(record("01/03/2024", "Inventario", "Magazzino", "9-13", "4"));
    open([&](QDialog& d) {
        get<QListWidget>(d, "lstRecords")->setCurrentRow(0);
        QFile::remove(log());
        // A folder created at the log's path makes the log unreadable as a file. Modifica then
        // closes the screen without showing any message.
        QDir().mkpath(log());
        click(d, "btnModifica");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(WorkLogScreen, FailedSaveWarnsAndKeepsTheEntryView)
{
    open([&](QDialog& d) {
        click(d, "btnAggiungi");
        fill(d, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s});
        QFile::remove(log());
        // The same folder trick makes the save fail: a Warning box appears and the entry view
        // keeps the typed values and no position.
        QDir().mkpath(log());
        click(d, "btnSalva");
        EXPECT_TRUE(get(d, "panCosti")->isVisible());
        EXPECT_EQ(label(d, "lblPosizione"), QString());
        EXPECT_EQ(edit(d, "txtData")->text(), u"1"_s);
        // The user can try again once the archive can be reached.
        QDir().rmdir(log());
        click(d, "btnSalva");
        EXPECT_EQ(label(d, "lblPosizione"), u"1"_s);
    });
    ASSERT_EQ(platform.fakeMessages.shown.size(), 2u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    EXPECT_EQ(platform.fakeMessages.shown[0].text,
              u"Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
              u"privilegi di scrittura nella cartella di installazione del programma."_s);
    EXPECT_EQ(platform.fakeMessages.shown[1].text, kInserita);
}

// Enter presses only the button that has the focus: never "Trova" from the list.
TEST_F(WorkLogScreen, EnterPressesOnlyTheFocusedButton)
{
    writeLog(record("01/01/2024", "Rossi", "A", "B", "1") + record("02/01/2024", "Bianchi", "A", "B", "1"));
    // Each case opens a fresh screen with "ross" in the search field and row 1 (Bianchi) selected,
    // then presses Enter on a single widget.
    const struct {
        const char* focused;
        int row;        // the list's current row afterwards
        bool entryView; // whether the entry view shows afterwards
    } cases[] = {
        {"lstRecords", 1, false},
        {"btnTrova", 0, false},
        {"btnAggiungi", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        open([&](QDialog& d) {
            auto* list = get<QListWidget>(d, "lstRecords");
            edit(d, "txtTrova")->setText(u"ross"_s);
            list->setCurrentRow(1);
            QWidget* target = get(d, c.focused);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            EXPECT_EQ(list->currentRow(), c.row);
            EXPECT_EQ(get(d, "panCosti")->isVisible(), c.entryView);
        });
    }
    EXPECT_TRUE(texts().isEmpty());
}

// The search ignores case and starts after the current row. "ROSS" matches rows 0 and 2, so three
// presses give 0, 2 and then 0 again after wrapping around the end.
TEST_F(WorkLogScreen, TrovaFindsTheNextLine)
{
    writeLog(record("01/01/2024", "Rossi", "A", "B", "1") + record("02/01/2024", "Bianchi", "A", "B", "1")
             + record("03/01/2024", "Rossini", "A", "B", "1"));
    open([&](QDialog& d) {
        auto* list = get<QListWidget>(d, "lstRecords");
        QTest::keyClicks(edit(d, "txtTrova"), u"ROSS"_s);
        const int expected[] = {0, 2, 0};
        for (int row : expected) {
            click(d, "btnTrova");
            EXPECT_EQ(list->currentRow(), row);
        }
        // Starting from row 0, "bian" finds Bianchi on row 1.
        edit(d, "txtTrova")->setText(u"bian"_s);
        click(d, "btnTrova");
        EXPECT_EQ(list->currentRow(), 1);
    });
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(WorkLogScreen, PrintedSummaryHasTheLinesAndTheTotal)
{
    writeLog(record("01/03/2024", "Inventario", "Magazzino", "9-13", "4")
             + record("02/03/2024", "Consegna", "Bologna", "15-18", "3") + record("03/03/2024", "Riunione", "Sede", "10", "1"));
    // The fake print dialog is declined, yet the report is still prepared, so its page texts can
    // be read after btnStampa.
    platform.fakeDialogs.printAccepted = false;
    QStringList listed;
    const solvanta::reports::Report* report = nullptr;
    QStringList printed;
    QStringList title;
    open([&](QDialog& d) {
        auto* list = get<QListWidget>(d, "lstRecords");
        for (int i = 0; i < list->count(); ++i)
            listed.append(list->item(i)->text());
        click(d, "btnStampa");
        report = d.findChild<solvanta::reports::Report*>(u"frxReport"_s);
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(report->isPrepared());
        for (const auto& page : report->pages()) {
            printed += page.texts(u"txtRiepilogo"_s);
            title += page.texts(u"txtTitolo"_s);
        }
    });
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
    ASSERT_EQ(listed.size(), 3);
    // The printed summary repeats every list line exactly, then adds a dashed separator and the
    // total count, 3 here.
    EXPECT_EQ(printed, (listed + QStringList{u"--------------------------"_s, u"TOTALE ATTIVITA':      3"_s}));
    // Across all pages the title text appears only once.
    EXPECT_EQ(title, QStringList{u"Lavori svolti da ROSSI MARIO"_s});
}

// Each closer runs on a newly opened screen. After it closes, the dialog is hidden and its list
// holds no rows.
TEST_F(WorkLogScreen, ClosesThroughItsButtonsOrEscapeAndForgetsTheList)
{
    writeLog(record("01/03/2024", "Inventario", "Magazzino", "9-13", "4"));
    for (const char* closer : {"btnChiudi", "cmdClose", "Escape"}) {
        open([&](QDialog& d) {
            // cmdClose is clicked only after Aggiungi has opened the entry view.
            if (QByteArray(closer) == "cmdClose")
                click(d, "btnAggiungi");
            if (QByteArray(closer) == "Escape")
                QTest::keyClick(edit(d, "txtTrova"), Qt::Key_Escape);
            else
                click(d, closer);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(get<QListWidget>(d, "lstRecords")->count(), 0);
        });
    }
    EXPECT_TRUE(texts().isEmpty());
}

} // namespace

namespace {

// Runs only when SOLVANTA_SHOTS names a folder. It saves images of the list view and the entry
// view there.
TEST_F(WorkLogScreen, Screenshots)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    QDir().mkpath(folder);
    writeLog(record("01/03/2024", "Inventario di magazzino", "Magazzino centrale", "9-13", "4")
             + record("02/03/2024", "Consegna ai clienti", "Bologna", "15-18", "3"));
    open([&](QDialog& d) {
        // Processing pending events before grab() lets the dialog finish updating, so the saved
        // image shows its current state.
        QCoreApplication::processEvents();
        d.grab().save(folder + u"/worklog_list.png"_s);
        click(d, "btnAggiungi");
        QCoreApplication::processEvents();
        d.grab().save(folder + u"/worklog_entry.png"_s);
    });
}

} // namespace
