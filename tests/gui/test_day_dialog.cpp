// The day booking dialog, opened the way the calendar opens it and driven through its
// named controls; the calendar's day texts and looks show what it applied.
#include "planner/TfrmGiorno.h"
#include "planner/TfrmPlanning.h"
#include "shell/Screens.h"
#include "storage/DayTable.h"
#include "storage/Text.h"
#include "support/FakePlatform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace solvanta;
using solvanta::test::Box;

namespace {

class DayDialogTest : public test::ScreensTest {
protected:
    // The calendar screen whose day texts the dialog reads and writes; tests seed days and read
    // the results through it.
    TfrmPlanning& planning() { return *screens->frmPlanning(); }
    // Negative when the key names no day; openDay then leaves the field empty.
    static int pos(const char* key) { return dayPositionOfKey(QString::fromLatin1(key)); }

    // Opens the dialog for a day as the calendar's day click does; drive runs while it is open.
    int openDay(const QString& key, const std::function<void(TfrmGiorno&)>& drive)
    {
        // The dialog lives on the stack and knows its day only through the key written into the
        // hidden lblMemory, as the calendar's click does.
        TfrmGiorno dialog(*screens, screens->frmPlanning());
        dialog.lblMemory()->setText(key);
        dialog.infGiorno()->setText(QStringLiteral("Prenotazione del 5 marzo 2024"));
        dialog.infCamera()->setText(QStringLiteral("Ferie di Rossi Mario"));
        const int p = dayPositionOfKey(key);
        // The field starts with the stored day text trimmed, or empty for a key of no day such as
        // gen_32.
        dialog.txtPrenotazione()->setText(p >= 0 ? trimText(planning().dayText(p)) : QString());
        // dialog and drive are captured by reference; both outlive runModal, which returns before
        // openDay does.
        platform.fakeDialogs.onModal = [&](QDialog&) { drive(dialog); };
        screens->platform().dialogs().runModal(dialog);
        // Read after the modal run: Accepted after Chiudi, Rejected after Annulla or Escape.
        return dialog.result();
    }

    template <typename T> static T* child(QWidget& dialog, const char* name)
    {
        // A missing child records a non-fatal failure and still returns null, so the test goes on
        // and reports the name.
        T* w = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QLineEdit* field(QWidget& d) { return child<QLineEdit>(d, "txtPrenotazione"); }
    static void click(QWidget& d, const char* name)
    {
        QTest::mouseClick(child<QWidget>(d, name), Qt::LeftButton);
    }
    // Empties the field with select-all and Backspace key events before typing, so the dialog sees
    // each edit as typed input rather than a setText.
    static void retype(QWidget& d, const QString& text)
    {
        field(d)->setFocus();
        field(d)->selectAll();
        QTest::keyClick(field(d), Qt::Key_Backspace);
        QTest::keyClicks(field(d), text);
    }
    // Whether the dialog shows its booked pictures (and not the free ones).
    static bool showsBooked(QWidget& d)
    {
        // The two occupata labels must be visible exactly when the two libera labels are hidden;
        // the result is the booked look.
        const bool booked = child<QLabel>(d, "icoOccupata")->isVisible();
        EXPECT_EQ(child<QLabel>(d, "icnOccupata")->isVisible(), booked);
        EXPECT_EQ(child<QLabel>(d, "icoLibera")->isVisible(), !booked);
        EXPECT_EQ(child<QLabel>(d, "icnLibera")->isVisible(), !booked);
        return booked;
    }
};

TEST_F(DayDialogTest, OpensWithTheLookOfTheDayAndTheFocusInTheField)
{
    // Only mar_05 is booked, so the loop sees both looks: mar_04 free and mar_05 booked.
    planning().setDayText(pos("mar_05"), QStringLiteral("Ferie"));
    for (const char* key : {"mar_04", "mar_05"}) {
        openDay(QString::fromLatin1(key), [&](TfrmGiorno& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral(" Registrazione giorno di ferie"));
            EXPECT_EQ(d.size(), QSize(660, 425));
            EXPECT_EQ(d.focusWidget(), field(d));
            EXPECT_EQ(field(d)->maxLength(), 50);
            EXPECT_FALSE(child<QLabel>(d, "lblMemory")->isVisible());
            EXPECT_EQ(showsBooked(d), planning().isDayBooked(pos(key))) << key;
        });
    }
}

TEST_F(DayDialogTest, PicturesFollowEveryKeystroke)
{
    openDay(QStringLiteral("gen_01"), [&](TfrmGiorno& d) {
        EXPECT_FALSE(showsBooked(d));
        // A lone blank still shows the free look, since the field is judged on its trimmed text.
        QTest::keyClicks(field(d), QStringLiteral(" "));
        EXPECT_FALSE(showsBooked(d)) << "blanks count as empty";
        QTest::keyClicks(field(d), QStringLiteral("F"));
        EXPECT_TRUE(showsBooked(d));
        QTest::keyClick(field(d), Qt::Key_Backspace);
        EXPECT_FALSE(showsBooked(d));
    });
}

TEST_F(DayDialogTest, ApplyStoresTheTrimmedTextAndTouchesNoOtherDay)
{
    // '  Ferie estive  ' is stored as 'Ferie estive'; empty or all-blank typing stores an empty
    // text, which frees the day.
    const struct {
        const char* key;
        const char* before;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"mar_05", "", "  Ferie estive  ", "Ferie estive"},
        {"mar_05", "Ferie", "Permesso", "Permesso"},
        {"mar_05", "Ferie", "", ""},
        {"mar_05", "Ferie", "    ", ""},
        {"feb_29", "", "Ferie", "Ferie"},
        {"dic_31", "Ferie", " Malattia", "Malattia"},
    };
    for (const auto& c : cases) {
        const int p = pos(c.key);
        // Every day is filled with Corso first, so any write to a day other than p shows up as a
        // mismatch.
        for (int i = 0; i < kDaysInPlanner; ++i)
            planning().setDayText(i, QStringLiteral("Corso"));
        planning().setDayText(p, QString::fromUtf8(c.before));
        const int result = openDay(QString::fromLatin1(c.key), [&](TfrmGiorno& d) {
            retype(d, QString::fromUtf8(c.typed));
            click(d, "btnChiudi");
            EXPECT_FALSE(d.isVisible()) << c.key;
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(planning().dayText(p), QString::fromUtf8(c.stored)) << c.typed;
        // A day counts as booked exactly when its stored text is not empty.
        EXPECT_EQ(planning().isDayBooked(p), *c.stored != '\0') << c.typed;
        for (int i = 0; i < kDaysInPlanner; ++i) {
            if (i != p) {
                ASSERT_EQ(planning().dayText(i), QStringLiteral("Corso")) << c.typed << " day " << i;
            }
        }
    }
}

TEST_F(DayDialogTest, TheFieldTakesAtMostFiftyCharacters)
{
    openDay(QStringLiteral("apr_10"), [&](TfrmGiorno& d) {
        // 60 typed, 50 kept, and those 50 stored unchanged on Chiudi.
        QTest::keyClicks(field(d), QString(60, u'x'));
        EXPECT_EQ(field(d)->text().size(), 50);
        click(d, "btnChiudi");
    });
    EXPECT_EQ(planning().dayText(pos("apr_10")), QString(50, u'x'));
}

TEST_F(DayDialogTest, CancelLeavesTheDayAsItWas)
{
    planning().setDayText(pos("mag_02"), QStringLiteral("Ferie"));
    // Edited, then cancelled.
    int result = openDay(QStringLiteral("mag_02"), [&](TfrmGiorno& d) {
        retype(d, QStringLiteral("Permesso"));
        click(d, "btnAnnulla");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(planning().dayText(pos("mag_02")), QStringLiteral("Ferie"));

    // Cleared with cmdCancella (free look, focus back in the field), then cancelled: still booked.
    result = openDay(QStringLiteral("mag_02"), [&](TfrmGiorno& d) {
        // Focus is moved to Chiudi first, so the test shows cmdCancella puts it back in the field.
        child<QWidget>(d, "btnChiudi")->setFocus();
        click(d, "cmdCancella");
        EXPECT_TRUE(field(d)->text().isEmpty());
        EXPECT_EQ(d.focusWidget(), field(d));
        EXPECT_FALSE(showsBooked(d));
        click(d, "btnAnnulla");
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // cmdCancella only empties the field; the stored day is left as it was because the dialog
    // closed with Annulla.
    EXPECT_EQ(planning().dayText(pos("mag_02")), QStringLiteral("Ferie"));
    EXPECT_TRUE(planning().isDayBooked(pos("mag_02")));
}

TEST_F(DayDialogTest, EnterInTheFieldNeitherAppliesNorClosesAndEscapeCancels)
{
    // Return and Enter both leave the dialog open and apply nothing; Escape then closes it
    // Rejected and the typed Ferie is not stored.
    const int result = openDay(QStringLiteral("giu_15"), [&](TfrmGiorno& d) {
        QTest::keyClicks(field(d), QStringLiteral("Ferie"));
        QTest::keyClick(field(d), Qt::Key_Return);
        QTest::keyClick(field(d), Qt::Key_Enter);
        EXPECT_TRUE(d.isVisible());
        field(d)->setFocus();
        QTest::keyClick(field(d), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(planning().dayText(pos("giu_15")), QString());
}

TEST_F(DayDialogTest, KeyOfNoDayChangesNothingButCloses)
{
    // Gen_01 differs only in case, gen_32 and feb_30 are not days, and the empty key names none;
    // each closes Accepted yet books no day.
    for (const char* key : {"Gen_01", "gen_32", "feb_30", ""}) {
        const int result = openDay(QString::fromLatin1(key), [&](TfrmGiorno& d) {
            QTest::keyClicks(field(d), QStringLiteral("Ferie"));
            click(d, "btnChiudi");
        });
        EXPECT_EQ(result, QDialog::Accepted) << key;
        for (int i = 0; i < kDaysInPlanner; ++i)
            ASSERT_FALSE(planning().isDayBooked(i)) << key;
    }
}

TEST_F(DayDialogTest, ClipboardCopiesTheUntrimmedTextOrWarns)
{
    const QString warning =
        QStringLiteral("Attenzione: il campo di testo non contiene nessun dato da copiare in memoria.");
    const QString copied = QStringLiteral("Il contenuto del campo di testo è stato copiato in memoria.");
    // Blank-only text warns like empty text, while a text with content is copied with its blanks
    // kept; with no clipboard present nothing is written and no box is shown.
    const struct {
        const char* text;
        bool clipboardPresent;
        const char* onClipboard; // nullptr: nothing written
        Box box;
        const QString* message; // nullptr: no box
    } cases[] = {
        {"", true, nullptr, Box::Warning, &warning},
        {"   ", true, nullptr, Box::Warning, &warning},
        {"  Ferie  ", true, "  Ferie  ", Box::Information, &copied},
        {"Ferie", false, nullptr, Box::Warning, nullptr},
    };
    for (const auto& c : cases) {
        platform.fakeMessages.clear();
        // Reset per case, then set whether a clipboard is present.
        platform.fakeClipboard = {};
        platform.fakeClipboard.present = c.clipboardPresent;
        openDay(QStringLiteral("lug_01"), [&](TfrmGiorno& d) {
            field(d)->setText(QString::fromLatin1(c.text));
            child<QWidget>(d, "btnAnnulla")->setFocus();
            click(d, "cmdClipboard");
            // Focus must come back to the field only when the empty-text warning is shown.
            if (c.message && c.box == Box::Warning) {
                EXPECT_EQ(d.focusWidget(), field(d)) << c.text;
            }
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(platform.fakeClipboard.writes, c.onClipboard ? 1 : 0) << c.text;
        if (c.onClipboard) {
            EXPECT_EQ(platform.fakeClipboard.text, QString::fromLatin1(c.onClipboard));
        }
        if (c.message) {
            ASSERT_EQ(platform.fakeMessages.shown.size(), 1u) << c.text;
            EXPECT_EQ(platform.fakeMessages.shown[0].kind, c.box);
            EXPECT_EQ(platform.fakeMessages.shown[0].text, *c.message);
        } else {
            EXPECT_TRUE(platform.fakeMessages.shown.empty()) << c.text;
        }
        // Copying never books the day.
        EXPECT_FALSE(planning().isDayBooked(pos("lug_01")));
    }
}

} // namespace
