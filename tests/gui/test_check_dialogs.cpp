// The three identifier-check dialogs driven offscreen through their named controls.
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "shell/Screens.h"
#include "support/FakePlatform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using solvanta::test::Box;

namespace {

// Expected message texts, each compared whole with the text the fake message service records; any
// change in wording, accents or punctuation in the dialogs has to be made here too.
const QString kCfLength = u"Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."_s;
const QString kCfValid = u"Il codice fiscale digitato è VALIDO."_s;
const QString kCfWrong = u"Attenzione: il codice fiscale digitato è ERRATO."_s;
const QString kPivaLength = u"Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."_s;
// Only the opening of the valid answer: each case appends the issuing office and the closing full
// stop, so the trailing blank before the office name and the doubled CRLF are part of what is
// compared.
const QString kPivaValid =
    u"Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di "_s;
// Two adjacent literals join into one string, so the expected text has no break where the source
// line wraps.
const QString kPivaWrong = u"Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi possibile "
                           u"fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."_s;
const QString kIbanLength = u"Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."_s;
const QString kIbanValid = u"L'IBAN digitato è VALIDO."_s;
const QString kIbanWrong = u"Attenzione: l'IBAN digitato è ERRATO!"_s;

// Picks which of the three dialogs make builds; tests loop over it or carry it in their case
// tables.
enum class Kind { CodFisc, PartitaIva, Iban };

// The dialog is owned here, and field is a plain pointer to a child of that dialog, valid only
// while dialog lives; both are null when make falls through its switch.
struct Opened {
    std::unique_ptr<QDialog> dialog;
    QLineEdit* field;
};

class CheckDialogs : public solvanta::test::ScreensTest {
protected:
    // Builds the dialog against the fixture's screens and takes its field through the dialog's own
    // accessor, so tests type into the same widget the form test finds by name; the final return
    // is reached only for a Kind outside the three cases.
    Opened make(Kind kind)
    {
        switch (kind) {
        case Kind::CodFisc: {
            auto d = std::make_unique<solvanta::TfrmCodFisc>(*screens);
            QLineEdit* f = d->txtCodFisc();
            return {std::move(d), f};
        }
        case Kind::PartitaIva: {
            auto d = std::make_unique<solvanta::TfrmPartitaIva>(*screens);
            QLineEdit* f = d->txtPartitaIva();
            return {std::move(d), f};
        }
        case Kind::Iban: {
            auto d = std::make_unique<solvanta::TfrmIban>(*screens);
            QLineEdit* f = d->txtIban();
            return {std::move(d), f};
        }
        }
        return {};
    }

    // Opens the dialog as its opener does (text put in first) and runs the test's steps
    // while it is open.
    void run(Kind kind, const QString& preset, const std::function<void(QDialog&, QLineEdit&)>& steps)
    {
        // o stays alive until runModal returns, so the onModal lambda can capture it by reference
        // and reach the field while the dialog is modal.
        Opened o = make(kind);
        // The text goes in before the dialog opens, as its opener does, so the length and focus
        // tests start from it; setText puts it in whole, without the typing filters.
        o.field->setText(preset);
        platform.fakeDialogs.onModal = [&](QDialog& d) { steps(d, *o.field); };
        platform.dialogs().runModal(*o.dialog);
    }

    // Key by key, also for characters that have no key of their own.
    static void type(QLineEdit& field, const QString& text)
    {
        // ASCII characters go through keyClicks; others such as è or ÿ are sent as Qt::Key_unknown
        // events carrying the character as text, so they still reach the field as typed input.
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClicks(&field, QString(c));
            else
                QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Returns null when no button has that object name; the form test asserts both buttons exist
    // before other tests rely on them.
    static QPushButton* button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }
    // Dereferences whatever button returns, so it assumes btnControlla exists.
    static void clickControlla(QDialog& d) { QTest::mouseClick(button(d, "btnControlla"), Qt::LeftButton); }

    // A copy of the boxes recorded so far; tests that loop clear the fake first so the size checks
    // see only their own case.
    std::vector<solvanta::test::ShownBox> shown() const { return platform.fakeMessages.shown; }
};

TEST_F(CheckDialogs, FormsHaveTheirControlsCaptionsAndSizes)
{
    // One row per dialog: object name, caption with its leading blank, fixed size, field name,
    // title text and the most characters typing may enter.
    const struct {
        Kind kind;
        const char* objectName;
        QString caption;
        QSize size;
        const char* field;
        QString title;
        int maxTyped;
    } forms[] = {
        {Kind::CodFisc, "frmCodFisc", u" Controllo codice fiscale"_s, QSize(478, 254), "txtCodFisc",
         u"Immettere il codice fiscale e premere il pulsante di controllo."_s, 16},
        {Kind::PartitaIva, "frmPartitaIva", u" Controllo partita IVA"_s, QSize(480, 254), "txtPartitaIva",
         u"Immettere il numero di partita IVA e premere il pulsante di controllo."_s, 11},
        {Kind::Iban, "frmIban", u" Controllo IBAN"_s, QSize(608, 270), "txtIban",
         u"Immettere l'IBAN e premere il pulsante di controllo."_s, 27},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.objectName);
        Opened o = make(form.kind);
        QDialog& d = *o.dialog;
        EXPECT_EQ(d.objectName(), QString::fromLatin1(form.objectName));
        EXPECT_EQ(d.windowTitle(), form.caption);
        EXPECT_EQ(d.size(), form.size);
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        // None of the close, minimize or maximize hints may be set.
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
        // The accessor and the named child must be the same widget, so tests may reach the field
        // either way.
        EXPECT_EQ(o.field, d.findChild<QLineEdit*>(form.field));
        EXPECT_EQ(o.field->font().family(), u"Courier New"_s);
        EXPECT_EQ(o.field->font().pixelSize(), 20);
        EXPECT_TRUE(o.field->font().bold());
        ASSERT_NE(d.findChild<QLabel*>("lblTitolo"), nullptr);
        EXPECT_EQ(d.findChild<QLabel*>("lblTitolo")->text(), form.title);
        ASSERT_NE(d.findChild<QLabel*>("imgLogo"), nullptr);
        // Pictures are drawn when the dialog is shown.
        d.show();
        EXPECT_FALSE(d.findChild<QLabel*>("imgLogo")->pixmap().isNull());
        d.hide();
        ASSERT_NE(button(d, "btnControlla"), nullptr);
        ASSERT_NE(button(d, "btnChiudi"), nullptr);
        // Ampersands are removed so the caption check holds whichever letter is the shortcut.
        EXPECT_EQ(button(d, "btnControlla")->text().remove(u'&'), u"Controlla"_s);
        EXPECT_EQ(button(d, "btnChiudi")->text().remove(u'&'), u"Chiudi"_s);

        // Typing stops at the identifier's length.
        d.show();
        // 40 digits exceed every maximum, so the field must stop at 16, 11 or 27 characters.
        QTest::keyClicks(o.field, QString(40, u'7'));
        EXPECT_EQ(o.field->text(), QString(form.maxTyped, u'7'));
    }
}

TEST_F(CheckDialogs, TypingRules)
{
    // In these cases è stays lower case while a, b and z become capitals, and - : @ _ pass
    // unchanged; typing ' it60-x054 2811' loses the blank before 2811 because it is trailing when
    // typed and is trimmed at once.
    const struct {
        Kind kind;
        QString typed;
        QString shown;
    } cases[] = {
        // Trim and upper-case after every keystroke: a blank can only stand between characters.
        {Kind::CodFisc, u"  rssmra 85t "_s, u"RSSMRA85T"_s},
        {Kind::CodFisc, u"abcèz"_s, u"ABCèZ"_s},
        {Kind::CodFisc, u"-:@_"_s, u"-:@_"_s},
        {Kind::Iban, u" it60x0542811101000000123456"_s, u"IT60X0542811101000000123456"_s},
        {Kind::Iban, u"it60-x054 2811"_s, u"IT60-X0542811"_s},
        // Digits only; letters, signs and blanks have no effect.
        {Kind::PartitaIva, u"a1-2 3,4.5x"_s, u"12345"_s},
        {Kind::PartitaIva, u"ABCdef"_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A new dialog for each case, so no text carries over from the case before.
        run(c.kind, QString(), [&](QDialog&, QLineEdit& field) {
            type(field, c.typed);
            EXPECT_EQ(field.text(), c.shown);
        });
    }
    // Typing alone never shows a box, over all the cases.
    EXPECT_TRUE(shown().empty());
}

TEST_F(CheckDialogs, BlankCanBeTypedBetweenCharacters)
{
    // Left puts the cursor between a and b, so the blank is not trailing when typed and survives
    // the trim; partita IVA is left out because its field takes digits only.
    for (Kind kind : {Kind::CodFisc, Kind::Iban}) {
        run(kind, QString(), [](QDialog&, QLineEdit& field) {
            type(field, u"ab"_s);
            QTest::keyClick(&field, Qt::Key_Left);
            type(field, u" "_s);
            EXPECT_EQ(field.text(), u"A B"_s);
        });
    }
}

TEST_F(CheckDialogs, DigitFilterKeepsEditingKeys)
{
    // 12345, Backspace gives 1234; two Lefts put the cursor between 2 and 3; Delete removes 3,
    // giving 124; Right moves past 4 and 9 is added, giving 1249.
    run(Kind::PartitaIva, QString(), [](QDialog&, QLineEdit& field) {
        QTest::keyClicks(&field, u"12345"_s);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_Left);
        QTest::keyClick(&field, Qt::Key_Left);
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClick(&field, Qt::Key_Right);
        QTest::keyClicks(&field, u"9"_s);
        EXPECT_EQ(field.text(), u"1249"_s);
    });
}

TEST_F(CheckDialogs, PastingKeepsToDigitsAndTheLength)
{
    // A paste is judged as a whole: text that is not all digits or is longer than 11 is refused
    // entirely, not cut down, so the field stays empty.
    const struct {
        QString pasted;
        QString shown;
    } cases[] = {
        {u"12345678901"_s, u"12345678901"_s},
        {u"123456789012"_s, u""_s},
        {u"12a45"_s, u""_s},
        {u" 123"_s, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        run(Kind::PartitaIva, QString(), [&](QDialog&, QLineEdit& field) {
            field.insert(c.pasted);
            EXPECT_EQ(field.text(), c.shown);
        });
    }
}

TEST_F(CheckDialogs, FocusStartsInTheFieldAndEnterMovesItToControlla)
{
    for (Kind kind : {Kind::CodFisc, Kind::PartitaIva, Kind::Iban}) {
        // Eleven digits fit all three limits and have no letters to upper-case, so the same text
        // is expected back in every dialog.
        run(kind, u"00000000018"_s, [](QDialog& d, QLineEdit& field) {
            EXPECT_EQ(d.focusWidget(), &field);
            // The first Return only moves focus to btnControlla and leaves the dialog open.
            QTest::keyClick(&field, Qt::Key_Return);
            EXPECT_EQ(d.focusWidget(), button(d, "btnControlla"));
            EXPECT_EQ(field.text(), u"00000000018"_s);
            EXPECT_TRUE(d.isVisible());
        });
    }
    // Enter alone never runs a check.
    EXPECT_TRUE(shown().empty());
}

TEST_F(CheckDialogs, EnterTwiceRunsTheCheck)
{
    run(Kind::CodFisc, QString(), [](QDialog& d, QLineEdit& field) {
        QTest::keyClicks(&field, u"rssmra85t10a562s"_s);
        QTest::keyClick(&field, Qt::Key_Return);
        // The second Return goes to the focused btnControlla itself, which runs the check and
        // closes on the answer.
        QTest::keyClick(button(d, "btnControlla"), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].kind, Box::Information);
    EXPECT_EQ(shown()[0].text, kCfValid);
}

TEST_F(CheckDialogs, AnswersCloseTheDialog)
{
    // Information for VALIDO and Warning for ERRATO; 00000000000 is valid with no office name, so
    // its message ends in just the full stop, and text set before opening can hold letters or
    // signs that the typing filters would stop.
    const struct {
        Kind kind;
        QString text;
        Box box;
        QString message;
    } cases[] = {
        {Kind::CodFisc, u"RSSMRA85T10A562S"_s, Box::Information, kCfValid},
        {Kind::CodFisc, u"RSSMRAURTMLARSNL"_s, Box::Information, kCfValid},
        {Kind::CodFisc, u"AAAAAAAAAAAAAAAJ"_s, Box::Warning, kCfWrong},
        // A character without a value in the tables is ERRATO, not a crash.
        {Kind::CodFisc, u"RSSMRA85T10-562S"_s, Box::Warning, kCfWrong},
        {Kind::CodFisc, u"AAAAAAAAAAAAAA:H"_s, Box::Warning, kCfWrong},
        {Kind::CodFisc, u"ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ"_s, Box::Warning, kCfWrong},
        {Kind::PartitaIva, u"00000000018"_s, Box::Information, kPivaValid + u"Torino."_s},
        {Kind::PartitaIva, u"07654320964"_s, Box::Information, kPivaValid + u"Monza (Milano 2)."_s},
        {Kind::PartitaIva, u"01020301212"_s, Box::Information, kPivaValid + u"Napoli 2."_s},
        {Kind::PartitaIva, u"00000000000"_s, Box::Information, kPivaValid + u"."_s},
        {Kind::PartitaIva, u"00000000017"_s, Box::Warning, kPivaWrong},
        {Kind::PartitaIva, u"0000000001A"_s, Box::Warning, kPivaWrong},
        {Kind::Iban, u"IT60X0542811101000000123456"_s, Box::Information, kIbanValid},
        {Kind::Iban, u"IBAN GB82WEST12345698765432"_s, Box::Information, kIbanValid},
        {Kind::Iban, u"IT61X0542811101000000123456"_s, Box::Warning, kIbanWrong},
        {Kind::Iban, u"IT60X0542811101000000-23456"_s, Box::Warning, kIbanWrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Cleared per case so the single-box assertion sees only this case.
        platform.fakeMessages.clear();
        // The box is shown while the dialog is still open; it closes after the answer.
        bool openWhileAnswering = false;
        QDialog* current = nullptr;
        // onShow fires as the box is recorded, so it samples whether the dialog is still visible
        // at that moment; current stays null until the steps run.
        platform.fakeMessages.onShow = [&](const auto&) { openWhileAnswering = current && current->isVisible(); };
        run(c.kind, c.text, [&](QDialog& d, QLineEdit&) {
            current = &d;
            clickControlla(d);
            EXPECT_FALSE(d.isVisible());
            // VALIDO and ERRATO both close the dialog with Accepted.
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        EXPECT_TRUE(openWhileAnswering);
        // Cleared because the hook captures this iteration's locals by reference and must not run
        // after they go out of scope.
        platform.fakeMessages.onShow = nullptr;
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].kind, c.box);
        EXPECT_EQ(shown()[0].text, c.message);
    }
}

TEST_F(CheckDialogs, WrongLengthWarnsAndKeepsTheDialogOpen)
{
    const struct {
        Kind kind;
        QString text;
        QString message;
    } cases[] = {
        {Kind::CodFisc, QString(), kCfLength},
        {Kind::CodFisc, u"RSSMRA85T10A562"_s, kCfLength},
        {Kind::PartitaIva, QString(), kPivaLength},
        {Kind::PartitaIva, u"0000000001"_s, kPivaLength},
        // A numeric codice fiscale from the card is kept whole, not cut to its first 11 digits
        // (here 00000000018, which would pass).
        {Kind::PartitaIva, u"0000000001800000"_s, kPivaLength},
        {Kind::Iban, QString(), kIbanLength},
        {Kind::Iban, u"XX201234567890ABCDEFGHIJKL"_s, kIbanLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        platform.fakeMessages.clear();
        run(c.kind, c.text, [&](QDialog& d, QLineEdit& field) {
            // The preset stays exactly as set, including the 16-digit text in the partita IVA
            // field.
            EXPECT_EQ(field.text(), c.text);
            // Focus is put on Chiudi first, so the test shows that the length warning brings it
            // back to the field.
            button(d, "btnChiudi")->setFocus();
            clickControlla(d);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), &field);
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0].kind, Box::Warning);
            EXPECT_EQ(shown()[0].text, c.message);
        });
    }
}

TEST_F(CheckDialogs, CorrectedAfterTheLengthWarning)
{
    // 26 characters trigger the length warning; end(false) moves the cursor to the end without
    // selecting, so the typed 6 makes the 27-character IBAN that passes.
    run(Kind::Iban, u"IT60X054281110100000012345"_s, [](QDialog& d, QLineEdit& field) {
        clickControlla(d);
        ASSERT_TRUE(d.isVisible());
        field.end(false);
        QTest::keyClicks(&field, u"6"_s);
        clickControlla(d);
        EXPECT_FALSE(d.isVisible());
    });
    // Two boxes in order: the length warning, then VALIDO.
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].text, kIbanLength);
    EXPECT_EQ(shown()[1].text, kIbanValid);
}

TEST_F(CheckDialogs, EscapeClosesLikeChiudiWithoutAnAnswer)
{
    for (Kind kind : {Kind::CodFisc, Kind::PartitaIva, Kind::Iban}) {
        // Escape closes every kind without a check, so no box is recorded in any of the three
        // runs.
        run(kind, u"123"_s, [](QDialog& d, QLineEdit& field) {
            QTest::keyClick(&field, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
    }
    EXPECT_TRUE(shown().empty());
}

} // namespace
