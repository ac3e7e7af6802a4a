// The planner selection screen driven through its named controls: the list built from
// the employee archive, the year field, the checks of "Apri", what it hands to the
// calendar, and where closing it leads.
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace solvanta;
using solvanta::test::Box;

namespace {

// Holds the fields the tests write into an employee card. The department (Reparto) is always set
// to the same fixed text by writeEmployees.
struct Employee {
    QString name;
    QString codFisc;
    QString cel;
    QString qualifica;
};

// Each warning text is compared whole against what the selection screen shows, so these strings
// must match the screen's wording exactly.
const QString kYearWarning = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
const QString kEmptyListWarning = QStringLiteral("Attenzione: l'elenco dei dipendenti non contiene nessuna voce.");
const QString kNoPickWarning =
    QStringLiteral("Attenzione: selezionare un dipendente dall'elenco prima di premere il pulsante Apri.");

class SelectionTest : public test::ScreensTest {
protected:
    // Appends employee cards to the archive, as the employee card would.
    static void writeEmployees(const QList<Employee>& employees)
    {
        // The archive is opened with the card's fixed record size. Seeking to count() before each
        // write appends the record, so cards from earlier calls are kept.
        TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
        for (const Employee& e : employees) {
            TSchedaDipendente rec;
            rec.setText(emp::Dipendente, e.name);
            rec.setText(emp::CodFisc, e.codFisc);
            rec.setText(emp::Cel, e.cel);
            rec.setText(emp::Qualifica, e.qualifica);
            rec.setText(emp::Reparto, QStringLiteral("Reparto"));
            file.seek(file.count());
            file.write(rec);
        }
        file.close();
    }

    TfrmMenuCamere& sel() { return *screens->frmMenuCamere(); }
    template <typename T> T* child(const char* name)
    {
        T* w = sel().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    LineList* list() { return child<LineList>("lstRecords"); }
    QLineEdit* year() { return child<QLineEdit>("txtAnnoFatture"); }
    QString label(const char* name) { return child<QLabel>(name)->text(); }
    // Reads the display text of each row from column 0 of the list's model, which is the same text
    // a user sees.
    QStringList lines()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out.append(list()->model()->index(i, 0).data().toString());
        return out;
    }

    // Enters the leave planner from the start menu (leaving it first if it is open).
    void enter()
    {
        // Closing the screen first makes each call a fresh entry from the start menu.
        // ReenteringForgetsThePickAndTheYear relies on this reset.
        if (sel().isVisible())
            sel().close();
        // handOver passes control from the start menu to the selection screen, and the start menu
        // is hidden afterwards.
        screens->handOver(screens->frmAvvio(), &sel());
    }
    void clickLine(int row)
    {
        const QRect r = list()->lineRect(row);
        // The click lands at the centre of the line's rectangle in viewport coordinates, just as a
        // mouse click on that line would.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
    }
    void typeYear(const QString& text)
    {
        // Selecting all and pressing Backspace empties the field, and then keyClicks types one key
        // at a time, so the field's own input filtering sees every character.
        year()->setFocus();
        year()->selectAll();
        QTest::keyClick(year(), Qt::Key_Backspace);
        QTest::keyClicks(year(), text);
    }
    void apri() { QTest::mouseClick(child<QPushButton>("btnApriFatture"), Qt::LeftButton); }
};

TEST_F(SelectionTest, ListsNamedEmployeesSortedInFixedColumns)
{
    // The card without a name must not be listed. The expected order puts "bianchi" before
    // "Verdi", although uppercase V comes before lowercase b by character code, so the sort
    // ignores case.
    writeEmployees({{QStringLiteral("Verdi Luca"), QStringLiteral("VRDLCU80A01H501Z"), QStringLiteral("3471112222"),
                     QStringLiteral("Operaio")},
                    {QString(), QStringLiteral("NONAME"), QStringLiteral("1"), QStringLiteral("X")},
                    {QStringLiteral("bianchi Anna"), QStringLiteral("BNCNNA85B41F205X"), QStringLiteral("3339998888"),
                     QStringLiteral("Impiegata")}});
    enter();
    EXPECT_TRUE(sel().isVisible());
    EXPECT_FALSE(screens->frmAvvio()->isVisible());
    // The name column is padded before "C.F.", and the code, phone and role follow in fixed-width
    // columns, so every line lines up in the fixed-pitch font.
    EXPECT_EQ(lines(),
              (QStringList{QStringLiteral("bianchi Anna                     C.F. BNCNNA85B41F205X   Cel. 3339998888   "
                                          "    Qualifica: Impiegata"),
                           QStringLiteral("Verdi Luca                       C.F. VRDLCU80A01H501Z   Cel. 3471112222   "
                                          "    Qualifica: Operaio")}));
    // No line is current or selected when the screen opens, so Apri must first ask for a pick.
    EXPECT_FALSE(list()->currentIndex().isValid());
    EXPECT_FALSE(list()->selectionModel()->hasSelection());
    // Every line is drawn 910 wide and one fixed-pitch text line (plus 4) high.
    EXPECT_EQ(list()->sizeHintForColumn(0), 910);
    EXPECT_EQ(list()->sizeHintForRow(1), list()->fontMetrics().height() + 4);
    EXPECT_EQ(list()->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(list()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The current year from the clock, the focus in the year field, the way back to the menu.
    EXPECT_EQ(year()->text(), QStringLiteral("2024"));
    EXPECT_EQ(sel().focusWidget(), year());
    // lblMemory records where closing the screen leads. It reads "avvio" on entry and "planning"
    // once Apri has handed over to the calendar.
    EXPECT_EQ(label("lblMemory"), QStringLiteral("avvio"));
    // The icoMano icon is hidden until a line is picked.
    EXPECT_FALSE(child<QLabel>("icoMano")->isVisible());
    EXPECT_EQ(sel().windowTitle(), QStringLiteral(" Solvanta - Marvento"));
}

TEST_F(SelectionTest, ClickCapturesTheLastRecordWithThatLineAndApriHandsItOver)
{
    // Two names alike in their first 30 characters give the same line: the later record wins.
    const QString first = QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzab Primo");
    const QString last = QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzabcd Ef");
    // At 35 characters, the second name is longer than the 30 the name column keeps. Both names
    // therefore show as the same line, because their first 30 characters are equal.
    ASSERT_EQ(last.size(), 35);
    writeEmployees({{first, QStringLiteral("AAAAAA00A00A000A"), QStringLiteral("3330000000"), QStringLiteral("Capo")},
                    {last, QStringLiteral("AAAAAA00A00A000A"), QStringLiteral("3330000000"), QStringLiteral("Capo")}});
    enter();
    ASSERT_EQ(list()->count(), 2);
    // The line shows the name cut to 30 characters, followed by three spaces and then "C.F. ".
    EXPECT_TRUE(lines().at(0).startsWith(QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzab   C.F. ")));
    clickLine(1);
    // The labels show the full 35-character name of the later record, not the cut text of the
    // line.
    EXPECT_EQ(label("lblDipendente"), last);
    EXPECT_EQ(label("lblCodFisc"), QStringLiteral("AAAAAA00A00A000A"));
    EXPECT_EQ(label("lblCel"), QStringLiteral("3330000000"));
    EXPECT_EQ(label("lblQualifica"), QStringLiteral("Capo"));
    EXPECT_TRUE(child<QLabel>("icoMano")->isVisible());

    typeYear(QStringLiteral("2031"));
    apri();
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    // The file path is built from the data folder, the employee's fiscal code and the typed year.
    // Apri creates this file, as the last check of the test shows.
    EXPECT_EQ(label("lblFile"), dataFolder() + QStringLiteral("/Ferie dipendente C.F. AAAAAA00A00A000A anno 2031.pln"));
    EXPECT_EQ(label("lblMemory"), QStringLiteral("planning"));
    TfrmPlanning& cal = *screens->frmPlanning();
    EXPECT_FALSE(sel().isVisible());
    EXPECT_TRUE(cal.isVisible());
    // The calendar receives the year in its title and header, and the picked card's four fields in
    // its header.
    EXPECT_EQ(cal.windowTitle(), QStringLiteral(" Solvanta - Marvento anno 2031"));
    EXPECT_EQ(cal.annoText(), QStringLiteral("2031"));
    EXPECT_EQ(cal.dipendenteText(), last);
    EXPECT_EQ(cal.codFiscText(), QStringLiteral("AAAAAA00A00A000A"));
    EXPECT_EQ(cal.qualificaText(), QStringLiteral("Capo"));
    EXPECT_EQ(cal.celText(), QStringLiteral("3330000000"));
    EXPECT_TRUE(QFile::exists(label("lblFile")));
}

TEST_F(SelectionTest, ApriChecksYearListAndPickInThatOrder)
{
    // The cases show the order of the checks. When the archive is empty and the year is "202", the
    // year warning still wins, so the year is checked first. With a valid year and an empty list,
    // the empty-list warning comes before the missing pick.
    const struct {
        bool employees;
        const char* year;
        bool pick;
        QString warning;
    } cases[] = {
        {true, "202", true, kYearWarning},
        {true, "", true, kYearWarning},
        {false, "202", false, kYearWarning},
        {false, "2024", false, kEmptyListWarning},
        {true, "2024", false, kNoPickWarning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.year) + (c.employees ? " employees" : " empty") + (c.pick ? " picked" : ""));
        // The archive is deleted at the start of each case, so records do not pile up across
        // cases.
        QFile::remove(employeeArchivePath());
        if (c.employees)
            writeEmployees({{QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA"), {}, {}}});
        enter();
        if (c.pick)
            clickLine(0);
        typeYear(QLatin1String(c.year));
        // Focus is moved to the Apri button first, so the focus checks below can show whether the
        // screen moved it back to the year field.
        child<QPushButton>("btnApriFatture")->setFocus();
        // Messages are cleared just before Apri, so only its own warning is counted.
        platform.fakeMessages.clear();
        apri();
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
        EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
        EXPECT_EQ(platform.fakeMessages.shown[0].text, c.warning);
        EXPECT_TRUE(sel().isVisible());
        EXPECT_FALSE(screens->frmPlanning()->isVisible());
        EXPECT_EQ(label("lblMemory"), QStringLiteral("avvio"));
        // Only the year warning puts the focus back into the year field.
        if (c.warning == kYearWarning)
            EXPECT_EQ(sel().focusWidget(), year());
        else
            EXPECT_NE(sel().focusWidget(), year());
    }
}

TEST_F(SelectionTest, YearFieldTakesAtMostFourDigitsAndEnterOnlyMovesToApri)
{
    enter();
    // Everything except digits is dropped while typing, so "2a0 -,.b2" leaves "202".
    typeYear(QStringLiteral("2a0 -,.b2"));
    EXPECT_EQ(year()->text(), QStringLiteral("202"));
    // Only the first of the two typed digits fits within four digits, so "5" is added and "6" is
    // refused, giving "2025".
    QTest::keyClicks(year(), QStringLiteral("56"));
    EXPECT_EQ(year()->text(), QStringLiteral("2025"));
    QTest::keyClick(year(), Qt::Key_Left);
    // Left places the cursor before the last 5, and Backspace then deletes the 2 at index 2, which
    // leaves "205".
    QTest::keyClick(year(), Qt::Key_Backspace);
    EXPECT_EQ(year()->text(), QStringLiteral("205"));
    // Return only moves the focus to Apri. It opens nothing and shows no warning, even though
    // "205" is not a valid year.
    QTest::keyClick(year(), Qt::Key_Return);
    EXPECT_EQ(sel().focusWidget(), child<QPushButton>("btnApriFatture"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    EXPECT_TRUE(sel().isVisible());
}

TEST_F(SelectionTest, ClosingLeadsBackToTheStartMenu)
{
    // The screen is closed once through the window's close and once through the imgEsci picture.
    // Both ways must return to the start menu.
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar ? "title bar" : "imgEsci");
        enter();
        if (titleBar)
            sel().close();
        else
            QTest::mouseClick(child<QWidget>("imgEsci"), Qt::LeftButton);
        EXPECT_FALSE(sel().isVisible());
        EXPECT_TRUE(screens->frmAvvio()->isVisible());
        EXPECT_FALSE(screens->frmPlanning()->isVisible());
    }
}

TEST_F(SelectionTest, ReenteringForgetsThePickAndTheYear)
{
    writeEmployees({{QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA"), QStringLiteral("1"), QStringLiteral("Q")}});
    enter();
    clickLine(0);
    typeYear(QStringLiteral("2030"));
    apri();
    ASSERT_TRUE(screens->frmPlanning()->isVisible());
    // After the calendar closes, lblMemory still reads "planning" until the selection screen is
    // entered again.
    screens->frmPlanning()->close();
    ASSERT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_EQ(label("lblMemory"), QStringLiteral("planning"));

    enter();
    EXPECT_EQ(label("lblMemory"), QStringLiteral("avvio"));
    // Re-entering restores the clock's year in the year field, clears the pick and its labels, and
    // hides icoMano again.
    EXPECT_EQ(year()->text(), QStringLiteral("2024"));
    EXPECT_EQ(list()->count(), 1);
    EXPECT_FALSE(list()->selectionModel()->hasSelection());
    EXPECT_FALSE(child<QLabel>("icoMano")->isVisible());
    for (const char* name : {"lblDipendente", "lblCodFisc", "lblCel", "lblQualifica"})
        EXPECT_TRUE(label(name).isEmpty()) << name;
}

TEST_F(SelectionTest, ALineChosenWithTheKeyboardOpensThatEmployee)
{
    writeEmployees({{QStringLiteral("Alfa Uno"), QStringLiteral("ALFA"), {}, {}},
                    {QStringLiteral("Beta Due"), QStringLiteral("BETA"), {}, {}}});
    enter();
    clickLine(0);
    ASSERT_EQ(label("lblCodFisc"), QStringLiteral("ALFA"));
    // Down moves the current row away from the clicked line, and Apri opens the row reached with
    // the keyboard.
    QTest::keyClick(list(), Qt::Key_Down);
    ASSERT_EQ(list()->currentRow(), 1);
    apri();
    EXPECT_EQ(screens->frmPlanning()->codFiscText(), QStringLiteral("BETA"));
    EXPECT_EQ(screens->frmPlanning()->dipendenteText(), QStringLiteral("Beta Due"));
    EXPECT_TRUE(label("lblFile").endsWith(QStringLiteral("C.F. BETA anno 2024.pln")));

    // When the archive cannot be read at that moment, nothing opens: not even the line clicked before.
    screens->frmPlanning()->close();
    enter();
    clickLine(0);
    QTest::keyClick(list(), Qt::Key_Down);
    // Replacing the archive file with a folder of the same name makes it unreadable at the moment
    // Apri is pressed. Apri then shows only archiveMessage() and opens nothing, not even the line
    // read earlier.
    ASSERT_TRUE(QFile::remove(employeeArchivePath()));
    ASSERT_TRUE(QDir().mkpath(employeeArchivePath()));
    platform.fakeMessages.clear();
    apri();
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList{archiveMessage()});
    EXPECT_TRUE(sel().isVisible());
    EXPECT_FALSE(screens->frmPlanning()->isVisible());
}

TEST_F(SelectionTest, TheListMovesWithTheKeysAndSelectsTheLineReached)
{
    QList<Employee> employees;
    for (int i = 0; i < 60; ++i)
        employees.append({QStringLiteral("%1 Nome %2").arg(i < 30 ? u"Bruni" : u"Verdi").arg(i, 2, 10, QChar(u'0')),
                          QStringLiteral("CF%1").arg(i), {}, {}});
    writeEmployees(employees);
    enter();
    ASSERT_EQ(list()->count(), 60);
    // As on screen: the list has been laid out and drawn before a key reaches it.
    QCoreApplication::processEvents();
    list()->setFocus();
    const struct Step {
        const char* what;
        QList<int> keys;
        std::function<bool(int)> rowIsRight;
    } steps[] = {
        {"End", {Qt::Key_End}, [](int row) { return row == 59; }},
        {"Home", {Qt::Key_Home}, [](int row) { return row == 0; }},
        {"Down", {Qt::Key_Down, Qt::Key_Down}, [](int row) { return row == 2; }},
        {"PageDown", {Qt::Key_PageDown}, [](int row) { return row > 10 && row < 59; }},
        {"PageUp", {Qt::Key_PageUp, Qt::Key_PageUp}, [](int row) { return row == 0; }},
        {"type-ahead", {Qt::Key_V}, [](int row) { return row == 30; }},
        {"Up", {Qt::Key_Up}, [](int row) { return row == 29; }},
    };
    for (const Step& step : steps) {
        for (int key : step.keys)
            QTest::keyClick(list(), Qt::Key(key));
        const int row = list()->currentRow();
        EXPECT_TRUE(step.rowIsRight(row)) << step.what << ": " << row;
        // The line reached is the one selected, and it is in sight.
        EXPECT_EQ(list()->selectedLine(), lines().value(row)) << step.what;
        // The reached line must also be inside the viewport, so the list scrolls to follow the
        // key.
        EXPECT_TRUE(list()->viewport()->rect().intersects(list()->lineRect(row))) << step.what;
    }
    // "Apri" opens the line reached with the keys.
    apri();
    EXPECT_EQ(screens->frmPlanning()->codFiscText(), QStringLiteral("CF29"));
}

TEST_F(SelectionTest, ACodiceFiscaleUnfitForAFileNameOpensNothing)
{
    // Each code contains one character that cannot appear in a file name, including a tab. Apri
    // must warn, stay on the screen and create no .pln file.
    for (const char* cf : {"AB/CD", "AB\\CD", "AB:CD", "AB*CD", "AB?CD", "AB\"CD", "AB<CD", "AB>CD", "AB|CD",
                           "AB\tCD"}) {
        SCOPED_TRACE(cf);
        QFile::remove(employeeArchivePath());
        writeEmployees({{QStringLiteral("Rossi Mario"), QString::fromLatin1(cf), {}, {}}});
        enter();
        clickLine(0);
        ASSERT_EQ(label("lblCodFisc"), QString::fromLatin1(cf));
        platform.fakeMessages.clear();
        apri();
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
        EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
        EXPECT_EQ(platform.fakeMessages.shown[0].text,
                  QStringLiteral("Attenzione: il codice fiscale del dipendente contiene caratteri non ammessi nel "
                                 "nome di un file."));
        EXPECT_TRUE(sel().isVisible());
        EXPECT_FALSE(screens->frmPlanning()->isVisible());
        EXPECT_EQ(label("lblMemory"), QStringLiteral("avvio"));
        EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("*.pln")}, QDir::Files), QStringList());
    }
}

TEST_F(SelectionTest, AnUnreadableArchiveStillLeadsBackToTheStartMenu)
{
    writeEmployees({{QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA"), {}, {}}});
    enter();
    clickLine(0);
    apri();
    screens->frmPlanning()->close();
    // The archive cannot be opened on the next entry: no list, and no message.
    QFile::remove(employeeArchivePath());
    // A folder now stands where the archive file was, so the next entry cannot read the archive.
    // The list stays empty, no message is shown, and closing still returns to the start menu.
    ASSERT_TRUE(QDir().mkpath(employeeArchivePath()));
    platform.fakeMessages.clear();
    enter();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    sel().close();
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_FALSE(screens->frmPlanning()->isVisible());
}

TEST_F(SelectionTest, GuideShowsThePlannerTopicHereAndOnTheCalendar)
{
    writeEmployees({{QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA"), {}, {}}});
    enter();
    QStringList shown;
    // Every guide dialog that opens is recorded as its title and its text. The className check
    // means only TfrmGuida counts.
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        EXPECT_STREQ(d.metaObject()->className(), "solvanta::TfrmGuida");
        shown.append(d.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text());
        shown.append(d.findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText());
    };
    QTest::mouseClick(child<QWidget>("imgGuida"), Qt::LeftButton);
    // After the fake modal run, no dialog is left as a child of the screen.
    EXPECT_TRUE(sel().findChildren<QDialog*>().isEmpty());
    EXPECT_TRUE(sel().isVisible());
    clickLine(0);
    apri();
    QTest::mouseClick(screens->frmPlanning()->findChild<QWidget*>(QStringLiteral("cmdGuida")), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], QStringLiteral("App Marvento"));
    EXPECT_FALSE(shown[1].isEmpty());
    // The calendar's guide button shows the same title and text as the selection screen's guide.
    EXPECT_EQ(shown.mid(2), shown.mid(0, 2));
}

TEST_F(SelectionTest, Screenshot)
{
    const QByteArray dir = qgetenv("SOLVANTA_SHOTS");
    // The test runs only when SOLVANTA_SHOTS names a folder. The picture is taken at 1016 by 713
    // pixels with the second line selected.
    if (dir.isEmpty())
        GTEST_SKIP() << "set SOLVANTA_SHOTS to a folder to save the picture";
    writeEmployees({{QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("3331234567"),
                     QStringLiteral("Impiegato amministrativo")},
                    {QStringLiteral("Bianchi Anna"), QStringLiteral("BNCNNA85B41F205X"), QStringLiteral("3339998888"),
                     QStringLiteral("Responsabile di reparto")},
                    {QStringLiteral("Esposito Gennaro"), QStringLiteral("SPSGNR75C12F839K"),
                     QStringLiteral("3204455667"), QStringLiteral("Magazziniere")},
                    {QStringLiteral("Colombo Giulia"), QStringLiteral("CLMGLI90D45F205M"), QStringLiteral("3471112222"),
                     QStringLiteral("Contabile")}});
    enter();
    sel().showNormal();
    sel().resize(1016, 713);
    QCoreApplication::processEvents();
    clickLine(1);
    QDir().mkpath(QString::fromLocal8Bit(dir));
    ASSERT_TRUE(sel().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/selection.png")));
}

} // namespace
