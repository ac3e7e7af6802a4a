// The employee search screen, opened from the card: filters and their halos, the list of
// found cards, "Trova" in it, opening a card with a double click, printing the list and
// the archive failure.
#include "registry/EmployeeSearch.h"
#include "registry/Photo.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmTrovaDipendenti.h"
#include "reports/Report.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/TRecordFile.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;
using solvanta::TfrmTrovaDipendenti;
using solvanta::test::Box;
namespace emp = solvanta::emp;

namespace {

// Looks the widget up by object name among the descendants. When it is missing, it records a
// non-fatal failure naming it and still returns nullptr.
template<class W = QWidget> W* child(QWidget& parent, const char* name)
{
    W* w = parent.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// One card's fields as append writes them. note defaults to empty, so four-value initializers
// leave the notes blank.
struct Employee {
    QString name;
    QString cel;
    QString qualifica;
    QString reparto;
    QString note = {};
};

class SearchScreenTest : public solvanta::test::ScreensTest {
protected:
    // Shows the card screen and clears the message log, so each test starts with no boxes
    // recorded.
    SearchScreenTest()
        : card(screens->frmDipendenti())
    {
        card->present();
        platform.fakeMessages.clear();
    }

    static void append(const std::initializer_list<Employee>& employees)
    {
        // The employee archive is opened as fixed-size records of TSchedaDipendente::kSize bytes.
        solvanta::TRecordFile file(solvanta::employeeArchivePath(), solvanta::TSchedaDipendente::kSize);
        // Seeking to the record count makes each call add after whatever is already stored.
        file.seek(file.count());
        for (const Employee& e : employees) {
            solvanta::TSchedaDipendente r;
            r.setText(emp::Dipendente, e.name);
            r.setText(emp::Cel, e.cel);
            r.setText(emp::Qualifica, e.qualifica);
            r.setText(emp::Reparto, e.reparto);
            r.setText(emp::Note, e.note);
            // The tax code is built from the 1-based record number. On an empty archive the first
            // card gets "CF1" and the third "CF3", which the double-click test checks.
            r.setText(emp::CodFisc, u"CF"_s + QString::number(file.position() + 1));
            file.write(r);
        }
        file.close();
    }

    // Opens the search from the card's button and runs body while it is shown.
    void openSearch(const std::function<void(TfrmTrovaDipendenti&)>& body)
    {
        bool ran = false;
        // The card's button opens the search modally. This hook runs body while the dialog is
        // open, then unhooks itself so later modal dialogs are not driven by it.
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            auto* search = qobject_cast<TfrmTrovaDipendenti*>(&dialog);
            // A failed assertion here returns from the hook before ran is set, so the check after
            // the click also fails.
            ASSERT_NE(search, nullptr);
            ran = true;
            body(*search);
            platform.fakeDialogs.onModal = nullptr;
        };
        QTest::mouseClick(card->findChild<QWidget*>(u"cmdTrova"_s), Qt::LeftButton);
        // Catches a click that opened no dialog at all.
        EXPECT_TRUE(ran);
    }

    // Reads column 0 of the list's model row by row, giving the displayed text of each found card.
    static QStringList lines(TfrmTrovaDipendenti& d)
    {
        QStringList out;
        auto* list = child<solvanta::LineList>(d, "lstRecords");
        for (int i = 0; i < list->count(); ++i)
            out.append(list->model()->index(i, 0).data().toString());
        return out;
    }

    static QStringList names(TfrmTrovaDipendenti& d)
    {
        QStringList out;
        // The name takes the first 26 characters of a line; trimming drops its padding.
        for (const QString& l : lines(d))
            out.append(l.left(26).trimmed());
        return out;
    }

    // Presses the search button with a real mouse click, so press and release events both reach
    // it.
    static void cerca(TfrmTrovaDipendenti& d) { QTest::mouseClick(child(d, "btnCerca"), Qt::LeftButton); }

    solvanta::TfrmDipendenti* card;
};

TEST_F(SearchScreenTest, OpensOnTheFilterPanelWithTheFocusInTheName)
{
    openSearch([&](TfrmTrovaDipendenti& d) {
        // The title starts with a blank.
        EXPECT_EQ(d.windowTitle(), u" Trova schede dipendenti in archivio"_s);
        EXPECT_EQ(d.size(), QSize(862, 560));
        EXPECT_TRUE(child(d, "panAvvio")->isVisible());
        EXPECT_FALSE(child(d, "panContainer")->isVisible());
        EXPECT_FALSE(child(d, "lblAttendere")->isVisible());
        EXPECT_EQ(child<QLabel>(d, "lblAttendere")->text(), u"Ricerca schede in corso. Attendere..."_s);
        EXPECT_EQ(child<QLabel>(d, "lblTrovate")->text(), u"Il presente riepilogo contiene 0 schede"_s);
        EXPECT_EQ(QApplication::focusWidget(), child(d, "txtDipendente"));
        // None of the close, minimize or maximize buttons may be offered.
        const Qt::WindowFlags flags = d.windowFlags();
        EXPECT_FALSE(flags
            & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    });
}

TEST_F(SearchScreenTest, EachFilterHasItsHaloAndEnterMovesToTheNext)
{
    // Focus order, with the halo that belongs to each field.
    const std::pair<const char*, const char*> order[] = {
        {"txtDipendente", "effCampo01"},
        {"txtDataNasc", "effCampo02"},
        {"txtCittadinanza", "effCampo09"},
        {"txtLuogoNasc", "effCampo10"},
        {"txtCodFisc", "effCampo05"},
        {"txtDisponibilita", "effCampo06"},
        {"txtQualifica", "effCampo07"},
        {"txtReparto", "effCampo08"},
        {"txtMansioni", "effCampo03"},
        {"txtNote", "effCampo04"},
    };
    // Return in each field must move the focus to the next field in the order above, and the focus
    // must wrap from the last field to the first.
    openSearch([&](TfrmTrovaDipendenti& d) {
        for (std::size_t i = 0; i < std::size(order); ++i) {
            QWidget* field = child(d, order[i].first);
            ASSERT_EQ(QApplication::focusWidget(), field) << order[i].first;
            QWidget* halo = child(d, order[i].second);
            EXPECT_TRUE(halo->isVisible()) << order[i].second;
            // The halo is the field's rectangle grown by 4 pixels on every side.
            EXPECT_EQ(halo->geometry(), field->geometry().adjusted(-4, -4, 4, 4)) << order[i].second;
            // Exactly one halo is visible at a time: the one of the focused field.
            for (const auto& other : order) {
                if (other.second != order[i].second) {
                    EXPECT_FALSE(child(d, other.second)->isVisible()) << other.second;
                }
            }
            QTest::keyClick(field, Qt::Key_Return);
        }
        // From the last field back to the first; nothing was searched.
        EXPECT_EQ(QApplication::focusWidget(), child(d, "txtDipendente"));
        EXPECT_TRUE(child(d, "panAvvio")->isVisible());
    });
}

TEST_F(SearchScreenTest, TwoFiltersInMixedCaseListTheCardsMatchingBoth)
{
    // "RoSSi" and "mAGAZ" match ignoring case. Bianchi fails the name filter and Rossini fails the
    // department filter, so only two cards pass both.
    append({{u"ROSSI Mario"_s, u"3331"_s, u"Operaio"_s, u"magazzino"_s},
        {u"Rossini Anna"_s, u"3332"_s, u"Impiegata"_s, u"Uffici"_s},
        {u"Bianchi Luca"_s, u"3333"_s, u"Operaio"_s, u"MAGAZZINO Nord"_s},
        {u"de rossi Pietro"_s, u"3334"_s, u"Capo reparto"_s, u"Magazzino Sud"_s}});
    openSearch([&](TfrmTrovaDipendenti& d) {
        QTest::keyClicks(child(d, "txtDipendente"), u"RoSSi"_s);
        QTest::keyClicks(child(d, "txtReparto"), u"mAGAZ"_s);
        cerca(d);
        // lblConta shows how many filters were counted: here two.
        EXPECT_EQ(child<QLabel>(d, "lblConta")->text(), u"2"_s);
        // Sorting puts "de rossi Pietro" before "ROSSI Mario", so the order is not by plain
        // character codes.
        EXPECT_EQ(names(d), QStringList({u"de rossi Pietro"_s, u"ROSSI Mario"_s}));
        EXPECT_EQ(child<QLabel>(d, "lblTrovate")->text(), u"Il presente riepilogo contiene 2 schede"_s);
        EXPECT_FALSE(child(d, "panAvvio")->isVisible());
        EXPECT_TRUE(child(d, "panContainer")->isVisible());
        // After a search the results panel replaces the filter panel, and the focus goes to the
        // "Trova" field.
        EXPECT_EQ(QApplication::focusWidget(), child(d, "txtTrova"));
        EXPECT_TRUE(platform.fakeMessages.shown.empty());
    });
}

TEST_F(SearchScreenTest, AccentedLettersMatchOnlyThemselves)
{
    append({{u"Città Ugo"_s, u"1"_s, u"Operaio"_s, u"CITTÀ alta"_s},
        {u"Nardò Ivo"_s, u"2"_s, u"Operaio"_s, u"città bassa"_s}});
    openSearch([&](TfrmTrovaDipendenti& d) {
        // Set directly rather than typed, so the accented letter reaches the field as it stands.
        child<QLineEdit>(d, "txtReparto")->setText(u"città"_s);
        cerca(d);
        // Lower-case "città" finds "città bassa" but not "CITTÀ alta", so folding case does not
        // make à match À.
        EXPECT_EQ(names(d), QStringList({u"Nardò Ivo"_s}));
    });
}

TEST_F(SearchScreenTest, BlankOnlyFilterIsNotCountedButCanLetACardThrough)
{
    append({{u"Rossi Mario"_s, u"1"_s, u"Operaio"_s, u"Magazzino"_s, u"turno di notte"_s},
        {u"Bianchi Luca"_s, u"2"_s, u"Operaio"_s, u"Magazzino"_s, u"turno  notte"_s},
        {u"Verdi Carlo"_s, u"3"_s, u"Operaio"_s, u"Magazzino"_s, u"turno notte"_s}});
    openSearch([&](TfrmTrovaDipendenti& d) {
        QTest::keyClicks(child(d, "txtDipendente"), u"rossi"_s);
        // A filter of only blanks is not counted, so k stays 1 with just "rossi". It still matches
        // any card whose notes contain two blanks.
        QTest::keyClicks(child(d, "txtNote"), u"  "_s);
        cerca(d);
        // Only the name filter counts.
        EXPECT_EQ(child<QLabel>(d, "lblConta")->text(), u"1"_s);
        // Bianchi's notes hold the two blanks: m = 1 = k although the name does not match.
        EXPECT_EQ(names(d), QStringList({u"Bianchi Luca"_s, u"Rossi Mario"_s}));
    });
}

TEST_F(SearchScreenTest, NoFilterListsEveryCardWithItsCount)
{
    append({{u"Verdi Carlo"_s, u"1"_s, u"Operaio"_s, u"A"_s}, {QString(), u"2"_s, u"Operaio"_s, u"B"_s},
        {u"Abbondanzieri Bartolomeo Pio"_s, u"3"_s, u"Operaio"_s, u"C"_s}});
    openSearch([&](TfrmTrovaDipendenti& d) {
        cerca(d);
        // With every filter empty, nothing is counted, and all three cards are listed.
        EXPECT_EQ(child<QLabel>(d, "lblConta")->text(), u"0"_s);
        const QStringList found = lines(d);
        ASSERT_EQ(found.size(), 3);
        EXPECT_EQ(child<QLabel>(d, "lblTrovate")->text(), u"Il presente riepilogo contiene 3 schede"_s);
        // A 28-character name shows as its first 26, followed by the mobile column.
        EXPECT_TRUE(
            found.contains(u"Abbondanzieri Bartolomeo P  Cel. 3             "
                           "  Qual. Operaio                   Rep. C                         Disp. "_s))
            << found.join(u'|').toStdString();
        // The card with no name comes first: its line opens with 26 blanks.
        EXPECT_TRUE(found.constFirst().startsWith(QString(26, u' ')));
    });
}

TEST_F(SearchScreenTest, WaitLabelShowsWhileTheButtonIsHeldDown)
{
    append({{u"Rossi Mario"_s, u"1"_s, u"Operaio"_s, u"A"_s}});
    openSearch([&](TfrmTrovaDipendenti& d) {
        QWidget* cercaButton = child(d, "btnCerca");
        // While the button is only pressed, the wait label is shown and the list is still empty.
        // The search runs on release.
        QTest::mousePress(cercaButton, Qt::LeftButton);
        EXPECT_TRUE(child(d, "lblAttendere")->isVisible());
        EXPECT_TRUE(lines(d).isEmpty()); // the search has not run yet
        QTest::mouseRelease(cercaButton, Qt::LeftButton);
        EXPECT_EQ(lines(d).size(), 1);
    });
}

TEST_F(SearchScreenTest, ArchiveFailureShowsThePlainBoxAndKeepsTheFilters)
{
    // A folder where the archive file should be makes the archive fail to open.
    ASSERT_TRUE(QDir().mkpath(solvanta::employeeArchivePath())); // a folder in place of the archive
    openSearch([&](TfrmTrovaDipendenti& d) {
        QTest::keyClicks(child(d, "txtDipendente"), u"rossi"_s);
        cerca(d);
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
        // Exactly one plain box with the archive message. The screen stays on the filters, and the
        // typed text is kept.
        EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Plain);
        EXPECT_EQ(platform.fakeMessages.shown[0].text, solvanta::archiveMessage());
        EXPECT_TRUE(child(d, "panAvvio")->isVisible());
        EXPECT_FALSE(child(d, "panContainer")->isVisible());
        EXPECT_EQ(child<QLineEdit>(d, "txtDipendente")->text(), u"rossi"_s);
    });
}

TEST_F(SearchScreenTest, TrovaFindsNextWrapsAndSaysSoOnAnEmptyList)
{
    append(
        {{u"Rossi Mario"_s, u"1"_s, u"Operaio"_s, u"A"_s}, {u"Bianchi Luca"_s, u"2"_s, u"Operaio"_s, u"B"_s},
            {u"Rossini Anna"_s, u"3"_s, u"Operaio"_s, u"C"_s}});
    openSearch([&](TfrmTrovaDipendenti& d) {
        // Lists all three cards: Bianchi, Rossi, Rossini.
        cerca(d);
        auto* list = child<solvanta::LineList>(d, "lstRecords");
        // "ROSS" matches Rossi Mario and Rossini Anna but not Bianchi Luca.
        QTest::keyClicks(child(d, "txtTrova"), u"ROSS"_s);
        // Enter in the search field goes to "Trova" and does not press it.
        QTest::keyClick(child(d, "txtTrova"), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child(d, "btnTrova"));
        // Each press selects the next matching line after the current one. After Rossini it wraps
        // back to Rossi, and Bianchi is never selected.
        const char* expected[] = {"Rossi Mario", "Rossini Anna", "Rossi Mario"};
        for (const char* name : expected) {
            QTest::mouseClick(child(d, "btnTrova"), Qt::LeftButton);
            ASSERT_TRUE(list->currentIndex().isValid());
            EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
            EXPECT_EQ(list->currentIndex().data().toString().left(26).trimmed(), QString::fromLatin1(name));
        }
        EXPECT_TRUE(platform.fakeMessages.shown.empty());
    });
    // A new opening forgets the text and lists nothing until Cerca: "Trova" says so.
    openSearch([&](TfrmTrovaDipendenti& d) {
        QTest::keyClicks(child(d, "txtDipendente"), u"nessuno"_s);
        cerca(d);
        // The "nessuno" filter found no card, so "Trova" has an empty list to search and reports
        // that in a plain box.
        QTest::keyClicks(child(d, "txtTrova"), u"x"_s);
        QTest::mouseClick(child(d, "btnTrova"), Qt::LeftButton);
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
        EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Plain);
        EXPECT_EQ(platform.fakeMessages.shown[0].text,
            u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
    });
}

TEST_F(SearchScreenTest, DoubleClickOpensTheLaterCopyOfADuplicatedCardWithItsPhoto)
{
    // The two Neri cards differ only in their notes, which do not appear in the list line, so
    // their two lines read alike.
    append({{u"Neri Paola"_s, u"3471112223"_s, u"Impiegata"_s, u"Vendite"_s, u"prima"_s},
        {u"Gialli Ivo"_s, u"3470000000"_s, u"Operaio"_s, u"Magazzino"_s},
        {u"Neri Paola"_s, u"3471112223"_s, u"Impiegata"_s, u"Vendite"_s, u"copia"_s}});
    // A photo is stored only for the third record, so seeing it on the card proves the later copy
    // was opened.
    QImage photo(120, 160, QImage::Format_RGB32);
    photo.fill(QColor(0x33, 0x99, 0x66));
    QDir().mkpath(solvanta::photosFolder());
    ASSERT_TRUE(solvanta::writeJpeg(solvanta::photoPath(3), photo));

    openSearch([&](TfrmTrovaDipendenti& d) {
        QTest::keyClicks(child(d, "txtDipendente"), u"neri"_s);
        cerca(d);
        auto* list = child<solvanta::LineList>(d, "lstRecords");
        // The "neri" filter lets both copies through; Gialli does not match.
        ASSERT_EQ(list->count(), 2);
        const QRect line = list->lineRect(0);
        // The first click of a double click selects the line.
        const QPoint onLine(30, line.center().y());
        // The single click selects the line; the double click then opens the selected card and
        // closes the search.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onLine);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onLine);
        EXPECT_FALSE(d.isVisible());
    });
    // Record number 3, note "copia" and tax code "CF3" all point to the later copy, whichever line
    // held it.
    EXPECT_EQ(card->positionText(), u"3"_s);
    EXPECT_EQ(card->field(emp::Note)->text(), u"copia"_s);
    EXPECT_EQ(card->field(emp::CodFisc)->text(), u"CF3"_s);
    EXPECT_EQ(card->photo().size(), photo.size());
    // The centre pixel's green component checks that the image itself was loaded, not just its
    // size.
    EXPECT_EQ(QColor(card->photo().pixel(60, 80)).green(), 0x99);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(SearchScreenTest, DoubleClickWithoutALineClosesAndLeavesTheCard)
{
    append({{u"Neri Paola"_s, u"1"_s, u"Impiegata"_s, u"Vendite"_s}});
    // Unsaved text on the card, which must survive the search being closed.
    card->field(emp::Dipendente)->setText(u"scheda nuova"_s);
    openSearch([&](TfrmTrovaDipendenti& d) {
        // A filter matching no card leaves the list empty, so the double click lands on no line.
        QTest::keyClicks(child(d, "txtDipendente"), u"nessuno"_s);
        cerca(d);
        auto* list = child<solvanta::LineList>(d, "lstRecords");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, 200));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, 200));
        EXPECT_FALSE(d.isVisible());
    });
    // The card keeps its typed text and shows no record number.
    EXPECT_EQ(card->field(emp::Dipendente)->text(), u"scheda nuova"_s);
    EXPECT_TRUE(card->positionText().isEmpty());
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(SearchScreenTest, PrintsTheListUnderItsTitleWithTheDateFooter)
{
    append(
        {{u"Verdi Carlo"_s, u"1"_s, u"Operaio"_s, u"A"_s}, {u"Bassi Ugo"_s, u"2"_s, u"Operaio"_s, u"B"_s}});
    // The report is sent to this file in the test's folder.
    const QString pdf = path(u"lista.pdf"_s);
    openSearch([&](TfrmTrovaDipendenti& d) {
        cerca(d);
        auto* report = d.findChild<solvanta::reports::Report*>(u"frxReport"_s);
        ASSERT_NE(report, nullptr);
        report->setPrintFile(pdf);
        QTest::mouseClick(child(d, "btnStampa"), Qt::LeftButton);
        // One print dialog is shown.
        EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
        // Two cards fit on a single page.
        ASSERT_EQ(report->pages().size(), 1u);
        const auto& page = report->pages().front();
        EXPECT_EQ(page.texts(u"txtTitolo"_s), QStringList({u"Riepilogo schede dipendenti in archivio"_s}));
        // The printed rows are exactly the lines listed on screen.
        EXPECT_EQ(page.texts(u"txtRiepilogo"_s), lines(d));
        EXPECT_EQ(page.texts(u"txtPagina"_s), QStringList({u"Stampa eseguita in data 15/03/2024"_s}));
        // The page is landscape.
        EXPECT_GT(page.paperSize.width(), page.paperSize.height());
        // Printing leaves the search screen open.
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Both panels, for looking at; run with SOLVANTA_SHOTS set to a folder.
TEST_F(SearchScreenTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    // Without the variable the test is skipped, not failed.
    if (folder.isEmpty())
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    QDir().mkpath(folder);
    append({{u"Rossi Mario"_s, u"3331234567"_s, u"Impiegato amministrativo"_s, u"Amministrazione"_s},
        {u"Bianchi Luca"_s, u"3479876543"_s, u"Magazziniere"_s, u"Logistica"_s},
        {u"Esposito Giovanna"_s, u"3281122334"_s, u"Responsabile acquisti"_s, u"Acquisti"_s},
        {u"Romano Francesco"_s, u"3395566778"_s, u"Tecnico manutentore"_s, u"Manutenzione"_s},
        {u"Colombo Chiara"_s, u"3207788990"_s, u"Addetta paghe"_s, u"Amministrazione"_s}});
    openSearch([&](TfrmTrovaDipendenti& d) {
        QTest::keyClicks(child(d, "txtQualifica"), u"a"_s);
        QTest::keyClicks(child(d, "txtDipendente"), u"o"_s);
        // Lets pending repaints finish, so the grabbed image shows the typed text and the halo.
        QCoreApplication::processEvents();
        d.grab().save(folder + u"/search_filters.png"_s);
        cerca(d);
        QTest::keyClicks(child(d, "txtTrova"), u"amm"_s);
        // Selects the first line matching "amm" before the results are grabbed.
        QTest::mouseClick(child(d, "btnTrova"), Qt::LeftButton);
        QCoreApplication::processEvents();
        d.grab().save(folder + u"/search_results.png"_s);
    });
}

} // namespace
