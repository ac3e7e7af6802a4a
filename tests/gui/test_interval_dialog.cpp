// The interval booking dialog, opened the way the calendar opens it: the checks in
// their order, the confirmation, the booking of a range, the pick-only drop-downs.
#include "planner/TfrmIntervallo.h"
#include "planner/TfrmPlanning.h"
#include "shell/Screens.h"
#include "storage/DayTable.h"
#include "support/FakePlatform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace solvanta;
using solvanta::test::Box;

namespace {

class IntervalDialogTest : public test::ScreensTest {
protected:
    TfrmPlanning& planning() { return *screens->frmPlanning(); }
    // Shorthand for the planner position of a day key such as mar_09, given as a Latin-1 literal.
    static int pos(const char* key) { return dayPositionOfKey(QString::fromLatin1(key)); }

    // Opens the dialog as the calendar's interval button does; drive runs while it is open.
    int openInterval(const QString& year, const std::function<void(TfrmIntervallo&)>& drive)
    {
        // Built on the stack for each call with the calendar as parent, so every case starts with
        // a fresh dialog.
        TfrmIntervallo dialog(*screens, screens->frmPlanning());
        // Both year labels carry the year the case passes in; it decides whether the 29th of
        // February exists.
        dialog.lblAnnoInizio()->setText(year);
        dialog.lblAnnoFine()->setText(year);
        dialog.infCamera()->setText(QStringLiteral("Ferie di Rossi Mario"));
        // All four drop-downs start with empty text, so a case fills only what it picks.
        for (QComboBox* c : {dialog.txtGiornoInizio(), dialog.txtMeseInizio(), dialog.txtGiornoFine(),
                             dialog.txtMeseFine()})
            c->setEditText(QString());
        // drive runs from inside runModal, while the dialog is modal, with the dialog passed by
        // reference.
        platform.fakeDialogs.onModal = [&](QDialog&) { drive(dialog); };
        screens->platform().dialogs().runModal(dialog);
        // Accepted once apply succeeds and the dialog closes, Rejected after Cancel.
        return dialog.result();
    }

    template <typename T> static T* child(QWidget& dialog, const char* name)
    {
        T* w = dialog.findChild<T*>(QString::fromLatin1(name));
        // Non-fatal so the helper can return a value; the name is printed for a missing widget.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QComboBox* combo(QWidget& d, const char* name) { return child<QComboBox>(d, name); }
    static QLineEdit* text(QWidget& d) { return child<QLineEdit>(d, "txtPrenotazione"); }
    // Picks an item from a drop-down's list, as a click in the opened list does.
    static void pick(QWidget& d, const char* name, const char* item)
    {
        QComboBox* c = combo(d, name);
        // An empty item means no choice: index -1 and empty text, the state of a drop-down never
        // picked.
        if (*item == '\0') {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            return;
        }
        const int index = c->findText(QString::fromLatin1(item));
        // A fatal failure here ends only pick, not the test, since pick returns void.
        ASSERT_GE(index, 0) << item;
        // Focus comes first because focusing a drop-down clears its list selection (see the focus
        // test), so an index set before it would be lost.
        c->setFocus();
        c->setCurrentIndex(index);
    }
    static void fill(QWidget& d, const char* dayStart, const char* monthStart, const char* dayEnd,
                     const char* monthEnd, const QString& leave)
    {
        pick(d, "txtGiornoInizio", dayStart);
        pick(d, "txtMeseInizio", monthStart);
        pick(d, "txtGiornoFine", dayEnd);
        pick(d, "txtMeseFine", monthEnd);
        // Moving the focus to the text makes the last drop-down run its leave check on what was
        // picked.
        text(d)->setFocus();
        text(d)->setText(leave);
    }
    static void apply(QWidget& d)
    {
        QPushButton* b = child<QPushButton>(d, "btnChiudi");
        // The button takes the focus before the click, as a real click gives it, so the field left
        // last is checked before the dialog acts.
        b->setFocus();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList bookedKeys()
    {
        QStringList keys;
        // Walks every planner position in order, so the keys come out in calendar order and can be
        // compared to an ordered list.
        for (int i = 0; i < kDaysInPlanner; ++i) {
            if (planning().isDayBooked(i))
                keys.append(dayTable().at(i).key);
        }
        return keys;
    }
};

TEST_F(IntervalDialogTest, OpensWithEmptyFieldsTheFocusInTheTextAndHiddenHalos)
{
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Registrazione giorni di ferie per intervallo di tempo"));
        EXPECT_EQ(d.size(), QSize(778, 366));
        // The focus starts in the leave text, not in the first drop-down.
        EXPECT_EQ(d.focusWidget(), text(d));
        EXPECT_EQ(text(d)->maxLength(), 50);
        EXPECT_EQ(combo(d, "txtGiornoInizio")->count(), 31);
        EXPECT_EQ(combo(d, "txtGiornoInizio")->itemText(0), QStringLiteral("01"));
        EXPECT_EQ(combo(d, "txtMeseFine")->itemText(11), QStringLiteral("Dicembre"));
        // The focus halos of the four drop-downs stay hidden until one of them takes the focus.
        for (const char* halo : {"effGiornoInizio", "effMeseInizio", "effGiornoFine", "effMeseFine"})
            EXPECT_FALSE(child<QWidget>(d, halo)->isVisible()) << halo;
        for (const char* hidden : {"lblDataInizio", "lblDataFine", "lblMemory"})
            EXPECT_FALSE(child<QLabel>(d, hidden)->isVisible()) << hidden;
    });
}

TEST_F(IntervalDialogTest, ChecksRunInOrderAndStopAtTheFirstFailure)
{
    // Tail shared by the two start-date messages; the end-date message has its own wording.
    const QString exists = QStringLiteral("Per poter effettuare la prenotazione è necessario indicare "
                                          "una data valida.");
    const struct {
        const char* year;
        const char* days[4]; // start day, start month, end day, end month
        const char* leave;
        Box box;
        QString message;
        const char* focus;
    } cases[] = {
        {"2024", {"", "", "", ""}, "", Box::Warning,
         QStringLiteral("Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco "
                        "a cascata."),
         "txtGiornoInizio"},
        {"2024", {"10", "", "", ""}, "Ferie", Box::Warning,
         QStringLiteral("Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a "
                        "cascata."),
         "txtMeseInizio"},
        {"2024", {"10", "Marzo", "", "Marzo"}, "Ferie", Box::Warning,
         QStringLiteral("Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a "
                        "cascata."),
         "txtGiornoFine"},
        {"2024", {"10", "Marzo", "20", ""}, "Ferie", Box::Warning,
         QStringLiteral("Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a "
                        "cascata."),
         "txtMeseFine"},
        {"2024", {"31", "Aprile", "31", "Aprile"}, "Ferie", Box::Plain,
         QStringLiteral("Attenzione: la data 31/04/2024 di inizio intervallo non esiste.\n\r\n\r") + exists,
         "txtGiornoInizio"},
        {"2023", {"29", "Febbraio", "05", "Marzo"}, "Ferie", Box::Plain,
         QStringLiteral("Attenzione: la data 29/02/2023 di inizio intervallo non esiste.\n\r\n\r") + exists,
         "txtGiornoInizio"},
        {"2024", {"01", "Giugno", "31", "Giugno"}, "Ferie", Box::Plain,
         QStringLiteral("Attenzione: la data 31/06/2024 di fine intervallo non esiste.\n\r\n\r"
                        "Per effettuare la prenotazione è necessario indicare una data valida."),
         "txtGiornoFine"},
        {"2024", {"10", "Marzo", "05", "Marzo"}, "Ferie", Box::Plain,
         QStringLiteral("Attenzione: la data di fine intervallo (05/03/2024) non può essere anteriore a "
                        "quella di inizio intervallo (10/03/2024).\n\r\n\r"
                        "Per effettuare la prenotazione è necessario indicare un intervallo di tempo "
                        "valido."),
         "btnChiudi"},
        {"2024", {"10", "Marzo", "20", "Marzo"}, "   ", Box::Warning,
         QStringLiteral("Attenzione: indicare la tipologia di ferie nel campo di testo."), "txtPrenotazione"},
    };
    // Each case opens a new dialog with no messages left over, fills it, applies once and expects
    // exactly one box.
    for (const auto& c : cases) {
        platform.fakeMessages.clear();
        openInterval(QString::fromLatin1(c.year), [&](TfrmIntervallo& d) {
            fill(d, c.days[0], c.days[1], c.days[2], c.days[3], QString::fromLatin1(c.leave));
            apply(d);
            // A failed check never closes the dialog; the focus name is streamed to tell cases
            // apart.
            EXPECT_TRUE(d.isVisible()) << c.focus;
            ASSERT_NE(d.focusWidget(), nullptr);
            // The focus lands on the control at fault, e.g. the start day for a 31st in a 30-day
            // month, and on btnChiudi when the end comes before the start.
            EXPECT_EQ(d.focusWidget()->objectName(), QString::fromLatin1(c.focus));
            // Everything the user entered is still there.
            EXPECT_EQ(combo(d, "txtGiornoInizio")->currentText(), QString::fromLatin1(c.days[0]));
            EXPECT_EQ(combo(d, "txtMeseFine")->currentText(), QString::fromLatin1(c.days[3]));
        });
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(platform.fakeMessages.shown[0].kind, c.box) << c.message.toStdString();
        EXPECT_EQ(platform.fakeMessages.shown[0].text, c.message);
        // No failed check books any day.
        EXPECT_TRUE(bookedKeys().isEmpty());
    }
}

TEST_F(IntervalDialogTest, NoKeepsTheDialogOpenAndBooksNothing)
{
    // The fake answers No to the first confirmation it is asked.
    platform.fakeMessages.answersNo = {true};
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        fill(d, "10", "Marzo", "12", "Marzo", QStringLiteral("Ferie"));
        apply(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(combo(d, "txtGiornoFine")->currentText(), QStringLiteral("12"));
        EXPECT_EQ(text(d)->text(), QStringLiteral("Ferie"));
        // The hidden labels hold both dates formatted from the picks, as they appear in the
        // confirmation text.
        EXPECT_EQ(child<QLabel>(d, "lblDataInizio")->text(), QStringLiteral("10/03/2024"));
        EXPECT_EQ(child<QLabel>(d, "lblDataFine")->text(), QStringLiteral("12/03/2024"));
    });
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Confirmation);
    // The confirmation lists both dates, then asks on a line of its own after CR LF breaks.
    EXPECT_EQ(platform.fakeMessages.shown[0].text,
              QStringLiteral("INTERVALLO SELEZIONATO:  DAL  10/03/2024 AL 12/03/2024.\r\n\r\n"
                             "Si conferma la prenotazione?"));
    EXPECT_TRUE(bookedKeys().isEmpty());
}

TEST_F(IntervalDialogTest, YesBooksTheRangeWith29FebruaryOnlyInLeapYears)
{
    const struct {
        const char* year;
        const char* days[4];
        QStringList booked;
    } cases[] = {
        {"2024", {"27", "Febbraio", "01", "Marzo"}, {"feb_27", "feb_28", "feb_29", "mar_01"}},
        {"2023", {"27", "Febbraio", "01", "Marzo"}, {"feb_27", "feb_28", "mar_01"}},
        {"2024", {"29", "Febbraio", "29", "Febbraio"}, {"feb_29"}},
        {"2024", {"31", "Dicembre", "31", "Dicembre"}, {"dic_31"}},
        {"2023", {"30", "Dicembre", "31", "Dicembre"}, {"dic_30", "dic_31"}},
    };
    for (const auto& c : cases) {
        // All days are emptied before each case, so bookedKeys shows only that case's range.
        for (int i = 0; i < kDaysInPlanner; ++i)
            planning().setDayText(i, QString());
        const int result = openInterval(QString::fromLatin1(c.year), [&](TfrmIntervallo& d) {
            // The leave text carries surrounding spaces; each booked day gets it trimmed.
            fill(d, c.days[0], c.days[1], c.days[2], c.days[3], QStringLiteral("  Ferie estive "));
            apply(d);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // Worked through: the 27th of February to the 1st of March gives four keys in 2024 with
        // feb_29, and three in 2023, where that day is skipped.
        EXPECT_EQ(bookedKeys(), c.booked) << c.year << " " << c.days[0] << " " << c.days[1];
        for (const QString& key : c.booked)
            EXPECT_EQ(planning().dayText(dayPositionOfKey(key)), QStringLiteral("Ferie estive"));
    }
}

TEST_F(IntervalDialogTest, RangeOverwritesItsDaysAndLeavesTheOthers)
{
    // Days just outside the range and one inside are filled first: the 9th and 21st must survive,
    // the 15th must be overwritten.
    planning().setDayText(pos("mar_09"), QStringLiteral("Permesso"));
    planning().setDayText(pos("mar_10"), QStringLiteral("Malattia"));
    planning().setDayText(pos("mar_15"), QStringLiteral("Corso"));
    planning().setDayText(pos("mar_21"), QStringLiteral("Corso"));
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        fill(d, "10", "Marzo", "20", "Marzo", QStringLiteral("Ferie"));
        apply(d);
    });
    EXPECT_EQ(planning().dayText(pos("mar_09")), QStringLiteral("Permesso"));
    EXPECT_EQ(planning().dayText(pos("mar_21")), QStringLiteral("Corso"));
    for (int day = 10; day <= 20; ++day)
        EXPECT_EQ(planning().dayText(dayPosition(3, day)), QStringLiteral("Ferie")) << day;
    // The 11 days from the 10th to the 20th plus the untouched 9th and 21st make 13; the 15th was
    // already booked and counts once.
    EXPECT_EQ(bookedKeys().size(), 13);
}

TEST_F(IntervalDialogTest, CancelClosesAndBooksNothing)
{
    const int result = openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        fill(d, "10", "Marzo", "20", "Marzo", QStringLiteral("Ferie"));
        QTest::mouseClick(child<QPushButton>(d, "btnAnnulla"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    // Cancel rejects without any box and books nothing.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    EXPECT_TRUE(bookedKeys().isEmpty());
}

TEST_F(IntervalDialogTest, DropDownsAcceptOnlyPicks)
{
    const struct {
        const char* name;
        Qt::Key key;
        const char* typed;
        bool empties;
    } cases[] = {
        {"txtGiornoInizio", Qt::Key_unknown, "7a ", false},
        {"txtGiornoInizio", Qt::Key_Up, "", false},
        {"txtGiornoInizio", Qt::Key_Down, "", false},
        {"txtGiornoInizio", Qt::Key_Left, "", false},
        {"txtGiornoInizio", Qt::Key_Backspace, "", true},
        {"txtGiornoFine", Qt::Key_Delete, "", true},
        {"txtMeseInizio", Qt::Key_unknown, "Maggio", false},
        {"txtMeseInizio", Qt::Key_PageDown, "", false},
        {"txtMeseFine", Qt::Key_Backspace, "", true},
    };
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        for (const auto& c : cases) {
            // Month drop-downs are told apart by name and first get a valid month, day drop-downs
            // a valid day, so every case starts from a picked value.
            const bool month = QByteArray(c.name).contains("Mese");
            pick(d, c.name, month ? "Marzo" : "05");
            QComboBox* box = combo(d, c.name);
            box->setFocus();
            // Key_unknown marks a case that types characters instead of pressing one key.
            if (c.key == Qt::Key_unknown)
                QTest::keyClicks(box, QString::fromLatin1(c.typed));
            else
                QTest::keyClick(box, c.key);
            // Typing, arrows and PageDown leave the picked value; only Backspace and Delete empty
            // the drop-down.
            EXPECT_EQ(box->currentText(), c.empties ? QString() : QString::fromLatin1(month ? "Marzo" : "05"))
                << c.name << " key " << c.key << " " << c.typed;
        }
    });
}

TEST_F(IntervalDialogTest, AClickInTheOpenedListFillsTheDropDown)
{
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        QComboBox* month = combo(d, "txtMeseInizio");
        month->setFocus();
        // F4 opens the drop-down's list, as a user would before clicking.
        QTest::keyClick(month, Qt::Key_F4);
        QAbstractItemView* list = month->view();
        ASSERT_TRUE(list->isVisible());
        // Row 8 of the month list is the ninth month; its centre is clicked in the list's
        // viewport.
        const QRect item = list->visualRect(list->model()->index(8, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        EXPECT_EQ(month->currentText(), QStringLiteral("Settembre"));
        text(d)->setFocus();
        // The picked value survives leaving the drop-down, because it comes from the list.
        EXPECT_EQ(month->currentText(), QStringLiteral("Settembre"));
    });
}

TEST_F(IntervalDialogTest, EnterWalksTheChainToApplyAndThenPressesIt)
{
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        combo(d, "txtGiornoInizio")->setFocus();
        for (const char* next :
             {"txtMeseInizio", "txtGiornoFine", "txtMeseFine", "txtPrenotazione", "btnChiudi"}) {
            // Return is sent to whatever holds the focus, which must move one step along the chain
            // each time.
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            ASSERT_NE(d.focusWidget(), nullptr);
            EXPECT_EQ(d.focusWidget()->objectName(), QString::fromLatin1(next));
        }
        EXPECT_TRUE(platform.fakeMessages.shown.empty());
        // Return on btnChiudi applies: with every field empty the first check fails and the dialog
        // stays open.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
    });
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].text,
              QStringLiteral("Attenzione: indicare il giorno di inizio intervallo selezionandolo "
                             "dall'elenco a cascata."));
}

TEST_F(IntervalDialogTest, LeavingADropDownEmptiesAValueNotFromTheList)
{
    const struct {
        const char* name;
        const char* value;
        bool kept;
    } cases[] = {
        {"txtGiornoInizio", "45", false},  {"txtGiornoInizio", "5", false},
        {"txtGiornoFine", "31", true},     {"txtMeseInizio", "Marz", false},
        {"txtMeseFine", "  marzo ", true}, {"txtMeseFine", "Dicembre", true},
    };
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        for (const auto& c : cases) {
            QComboBox* box = combo(d, c.name);
            box->setFocus();
            // The text is set as if typed, and the focus then leaves for the leave text, which
            // runs the drop-down's check.
            box->setEditText(QString::fromLatin1(c.value));
            text(d)->setFocus();
            // Only list values stay: "5" lacks the leading zero and "Marz" is partial, so both are
            // emptied; "  marzo " is kept as typed, so the match ignores case and outer spaces.
            EXPECT_EQ(box->currentText(), c.kept ? QString::fromLatin1(c.value) : QString())
                << c.name << c.value;
        }
    });
}

TEST_F(IntervalDialogTest, FocusShowsTheHaloAndClearsTheListSelectionButNotTheText)
{
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        QComboBox* month = combo(d, "txtMeseFine");
        // Picks the fifth month by index before the drop-down has the focus.
        month->setCurrentIndex(4);
        month->setFocus();
        // Taking the focus drops the list selection to -1 while the text stays.
        EXPECT_EQ(month->currentIndex(), -1);
        EXPECT_EQ(month->currentText(), QStringLiteral("Maggio"));
        // Only the focused drop-down shows its halo; moving the focus moves the halo.
        EXPECT_TRUE(child<QWidget>(d, "effMeseFine")->isVisible());
        EXPECT_FALSE(child<QWidget>(d, "effMeseInizio")->isVisible());
        combo(d, "txtGiornoInizio")->setFocus();
        EXPECT_FALSE(child<QWidget>(d, "effMeseFine")->isVisible());
        EXPECT_TRUE(child<QWidget>(d, "effGiornoInizio")->isVisible());
    });
}

TEST_F(IntervalDialogTest, ClearAndClipboardWorkOnTheLeaveText)
{
    // The fake clipboard is reported as available for this test.
    platform.fakeClipboard.present = true;
    openInterval(QStringLiteral("2024"), [&](TfrmIntervallo& d) {
        text(d)->setText(QStringLiteral(" Ferie "));
        QTest::mouseClick(child<QWidget>(d, "cmdClipboard"), Qt::LeftButton);
        // The text is copied verbatim, spaces included.
        EXPECT_EQ(platform.fakeClipboard.text, QStringLiteral(" Ferie "));
        child<QWidget>(d, "btnAnnulla")->setFocus();
        // Clear empties the text and gives it the focus, even though the focus was on btnAnnulla.
        QTest::mouseClick(child<QWidget>(d, "cmdCancella"), Qt::LeftButton);
        EXPECT_TRUE(text(d)->text().isEmpty());
        EXPECT_EQ(d.focusWidget(), text(d));
        // A second copy with an empty text only warns.
        QTest::mouseClick(child<QWidget>(d, "cmdClipboard"), Qt::LeftButton);
    });
    // Only the first copy reached the clipboard; the two boxes are the confirmation and the
    // warning, in that order.
    EXPECT_EQ(platform.fakeClipboard.writes, 1);
    EXPECT_EQ(platform.fakeMessages.texts(),
              (QStringList{QStringLiteral("Il contenuto del campo di testo è stato copiato in memoria."),
                           QStringLiteral("Attenzione: il campo di testo non contiene nessun dato da "
                                          "copiare in memoria.")}));
}

} // namespace
