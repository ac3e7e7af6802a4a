// The behaviours fields share: key filters, normalisers, Enter chains, halos and
// highlights, hints, find-next on a list and copy to the clipboard.
#include "shell/FieldBehaviour.h"
#include "shell/Widgets.h"
#include "support/FakePlatform.h"
#include "support/GuiHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

using namespace solvanta;
using test::Box;

namespace {

using solvanta::test::typeText;

// Exercises the shared field behaviours on two line edits stacked in one window, plus the combo,
// list, label and button that some tests add. The fixture builds the window and the fields first
// and second. Tests that move focus call show() first, which waits until the window is active so
// that focus changes take effect. Each test attaches one behaviour and drives it with simulated
// keys, mouse moves or direct calls. It then checks the text, cursor, focus or pixels, or what the
// fake message and clipboard objects recorded.
class FieldsTest : public ::testing::Test {
protected:
    FieldsTest()
        : window(std::make_unique<QWidget>())
    {
        window->resize(400, 300);
        first = field(10);
        second = field(50);
    }

    // Creates a 200 by 26 line edit at x 20 and the given y; the window is its parent, so it is
    // freed with the window.
    QLineEdit* field(int y)
    {
        auto* f = new QLineEdit(window.get());
        f->setGeometry(20, y, 200, 26);
        return f;
    }
    void show()
    {
        window->show();
        window->activateWindow();
        // An ASSERT inside a void helper only returns from show(), so the calling test carries on
        // even when the window never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* first;
    QLineEdit* second;
    // Fakes that record the message boxes shown and the clipboard writes; the find and copy tests
    // read them back.
    test::FakeMessages messages;
    test::FakeClipboard clipboard;
};

TEST_F(FieldsTest, DigitFilterLetsOnlyDigitsAndEditingKeysThrough)
{
    // second is the field that Return moves to, which is checked at the end.
    attachDigitFilter(first, second);
    show();
    first->setFocus();
    // Letters, the minus sign, the blank and the comma are all dropped, leaving only the four
    // digits.
    QTest::keyClicks(first, QStringLiteral("1a2- 3,4"));
    EXPECT_EQ(first->text(), QStringLiteral("1234"));

    struct Step {
        Qt::Key key;
        const char* expected;
        int cursor;
    };
    // Traced from cursor 4 after the typing: two Lefts reach 2, and Backspace removes the 2 before
    // the cursor, giving 134 at 1. Delete then removes the 3 after it, giving 14; Right goes to
    // the end and 9 is appended. Home and Up leave the cursor at 3, so Home is not among the keys
    // let through.
    const Step steps[] = {
        {Qt::Key_Left, "1234", 3},   {Qt::Key_Left, "1234", 2},  {Qt::Key_Backspace, "134", 1},
        {Qt::Key_Delete, "14", 1},   {Qt::Key_Right, "14", 2},   {Qt::Key_9, "149", 3},
        {Qt::Key_Home, "149", 3},    {Qt::Key_Up, "149", 3},
    };
    for (const Step& s : steps) {
        QTest::keyClick(first, s.key);
        EXPECT_EQ(first->text(), QString::fromLatin1(s.expected)) << s.key;
        EXPECT_EQ(first->cursorPosition(), s.cursor) << s.key;
    }
    // typeText is used for a character with no plain key; the accented letter is refused like any
    // other non-digit.
    typeText(first, QStringLiteral("è"));
    EXPECT_EQ(first->text(), QStringLiteral("149"));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(first->text(), QStringLiteral("149"));
}

TEST_F(FieldsTest, PickOnlyFieldIsFilledOnlyFromItsListAndBackspaceEmptiesIt)
{
    // The combo is editable, so it would accept typing if the filter did not stop it.
    auto* combo = new QComboBox(window.get());
    combo->setEditable(true);
    combo->addItems({QStringLiteral("Gennaio"), QStringLiteral("Febbraio")});
    combo->setGeometry(20, 100, 200, 26);
    attachPickOnlyFilter(combo, first);
    show();
    combo->setFocus();
    combo->setCurrentIndex(1);
    // Typed letters, digits and blanks are all refused, and the text stays the chosen entry.
    QTest::keyClicks(combo, QStringLiteral("x1 "));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Febbraio"));
    QTest::keyClick(combo, Qt::Key_Left);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Febbraio"));
    // Backspace clears the whole text rather than one character.
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ(combo->currentText(), QString());

    combo->setCurrentIndex(0);
    // Delete clears the text too, whichever entry was current.
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->currentText(), QString());
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST_F(FieldsTest, NormalisersActOnTypingOnlyNeverOnTextSetByTheProgram)
{
    attachNormaliser(first, Normaliser::Trim);
    attachNormaliser(second, Normaliser::TrimUpper);
    show();

    first->setFocus();
    // Leading and trailing blanks are dropped as they are typed, so the text ends as ab.
    QTest::keyClicks(first, QStringLiteral(" ab "));
    EXPECT_EQ(first->text(), QStringLiteral("ab"));
    QTest::keyClick(first, Qt::Key_Left);
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(first->text(), QStringLiteral("a b")) << "a blank between two characters stays";
    // Text set by the program is left exactly as given, blanks and capitals included.
    first->setText(QStringLiteral("  Mario@Rossi.it "));
    EXPECT_EQ(first->text(), QStringLiteral("  Mario@Rossi.it "));

    second->setFocus();
    // Only the plain letters are raised to capitals; the accented one stays as typed, and the
    // trailing blank is trimmed.
    typeText(second, QStringLiteral("abè "));
    EXPECT_EQ(second->text(), QStringLiteral("ABè"));
    second->setText(QStringLiteral(" rss "));
    EXPECT_EQ(second->text(), QStringLiteral(" rss "));
}

TEST_F(FieldsTest, EnterChainOnlyMovesTheFocus)
{
    QLineEdit* third = field(90);
    // The three calls form a ring, so three Returns bring the focus back to first.
    setEnterChain(first, second);
    setEnterChain(second, third);
    setEnterChain(third, first);
    show();
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("uno"));
    for (QLineEdit* expected : {second, third, first}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    // Moving on neither changes the text nor copies it to the next field.
    EXPECT_EQ(first->text(), QStringLiteral("uno"));
    EXPECT_TRUE(second->text().isEmpty());
}

TEST_F(FieldsTest, HaloSurroundsItsFieldOnlyWhileFocused)
{
    HaloWidget* halo = attachHalo(second, QStringLiteral("effCampo"));
    show();
    EXPECT_EQ(halo->objectName(), QStringLiteral("effCampo"));
    EXPECT_FALSE(halo->isVisible());
    second->setFocus();
    EXPECT_TRUE(halo->isVisible());
    // The halo extends 4 pixels on each side of the field at (20, 50, 200, 26): x 20-4=16, y
    // 50-4=46, width 200+8=208, height 26+8=34.
    EXPECT_EQ(halo->geometry(), QRect(16, 46, 208, 34));
    first->setFocus();
    EXPECT_FALSE(halo->isVisible());
}

TEST_F(FieldsTest, BackgroundHighlightTurnsYellowWithTheFocus)
{
    attachBackgroundHighlight(first);
    show();
    // Samples one pixel near the right edge at half height, inside the field's fill and clear of
    // any typed text.
    const auto fill = [this] { return first->grab().toImage().pixelColor(first->width() - 6, first->height() / 2); };
    second->setFocus();
    // The unfocused fill colour, expected again once the focus leaves.
    EXPECT_EQ(fill(), QColor(0xF0, 0xF8, 0xFF));
    first->setFocus();
    EXPECT_EQ(fill(), QColor(0xFF, 0xFF, 0x00));
    second->setFocus();
    EXPECT_EQ(fill(), QColor(0xF0, 0xF8, 0xFF));
}

TEST_F(FieldsTest, HintsStayUntilTheMouseMovesOverAnotherHintedPlaceOrTheBackground)
{
    auto* panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), window.get());
    panInfo->setGeometry(0, 270, 400, 20);
    auto* button = new PictureButton(window.get());
    button->setGeometry(250, 10, 40, 40);
    setHint(button, panInfo, QStringLiteral("Salva la scheda in archivio."));
    clearsHint(window.get(), panInfo);
    show();

    // Two moves at nearby points give a move within the button after the entry; the background
    // check below uses the same pattern.
    QTest::mouseMove(button, QPoint(5, 5));
    QTest::mouseMove(button, QPoint(6, 6));
    EXPECT_EQ(panInfo->text(), QStringLiteral("Salva la scheda in archivio."));
    QTest::mouseMove(first, QPoint(5, 5));
    EXPECT_EQ(panInfo->text(), QStringLiteral("Salva la scheda in archivio.")) << "fields leave the hint";
    // Moving over the window's own background, outside any field, label or button, empties the
    // hint.
    QTest::mouseMove(window.get(), QPoint(350, 200));
    QTest::mouseMove(window.get(), QPoint(351, 201));
    EXPECT_EQ(panInfo->text(), QString());
}

TEST_F(FieldsTest, FindNextSelectsMatchesInTurnAndWraps)
{
    auto* list = new QListWidget(window.get());
    list->addItems({QStringLiteral("Rossi"), QStringLiteral("Bianchi"), QStringLiteral("Rossini")});
    // One string is kept across every call below and handed to findNextInList each time.
    QString remembered;
    struct Step {
        const char* needle;
        int row;
    };
    // Matching ignores case: ROSS finds Rossi at 0, then Rossini at 2, then wraps back to 0. bian
    // moves to row 1, and verdi matches nothing, so the current row stays 1 and no message is
    // shown.
    for (const Step& s : {Step{"ROSS", 0}, Step{"ROSS", 2}, Step{"ROSS", 0}, Step{"bian", 1}, Step{"verdi", 1}}) {
        findNextInList(list, QString::fromLatin1(s.needle), remembered, messages);
        EXPECT_EQ(list->currentRow(), s.row) << s.needle;
        EXPECT_TRUE(list->currentItem()->isSelected());
    }
    EXPECT_TRUE(messages.shown.empty());

    list->clear();
    // On an empty list the search only reports that it cannot apply, in a plain box.
    findNextInList(list, QStringLiteral("ross"), remembered, messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, Box::Plain);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

TEST_F(FieldsTest, CopyPutsTheUntrimmedTextOnTheClipboardAndRefusesABlankOne)
{
    show();
    second->setFocus();
    // Focus starts on second so that the check below can show that a refused copy moves the focus
    // onto the field.
    first->setText(QStringLiteral("   "));
    copyToClipboard(first, messages, clipboard);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, Box::Warning);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Attenzione: il campo di testo non contiene nessun dato da copiare in memoria."));
    // A text of blanks only is refused before anything reaches the clipboard.
    EXPECT_EQ(clipboard.writes, 0);
    EXPECT_EQ(QApplication::focusWidget(), first);

    messages.clear();
    first->setText(QStringLiteral("  Ferie estive  "));
    copyToClipboard(first, messages, clipboard);
    // The blanks around the text are kept in what is copied.
    EXPECT_EQ(clipboard.text, QStringLiteral("  Ferie estive  "));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, Box::Information);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il contenuto del campo di testo è stato copiato in memoria."));

    messages.clear();
    // With no clipboard present, nothing is written and no box appears; writes stays at the single
    // write from the previous copy.
    clipboard.present = false;
    first->setText(QStringLiteral("Permesso"));
    copyToClipboard(first, messages, clipboard);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(clipboard.writes, 1);
}

} // namespace
