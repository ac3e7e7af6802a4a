// The login and the password change, driven through their controls, with the store
// checked byte by byte after every attempt.
#include "shell/PasswordScrambler.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmPassword.h"
#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "support/FileSizeLimit.h"
#include "support/FakePlatform.h"
#include "support/GuiHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>


using namespace solvanta;
using test::Box;

namespace {

using solvanta::test::typeText;

// Shown both for a wrong password and when the store file is missing, so the two cases look the
// same to the user. In both cases the password field is emptied afterwards.
const QString kWrong = QStringLiteral("Attenzione: password errata.");
// Shown when the store exists but its value cannot be unscrambled. Unlike a wrong password, this
// leaves the typed text in the field.
const QString kReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                          "della password. Si consiglia di reinstallare il software.");
// Refusal from the change screen when the old password does not match. This case empties only the
// old field and puts the focus there.
const QString kOldWrong = QStringLiteral("Attenzione: vecchia password errata.");
// Shown when the new password and its confirmation differ, and both new fields are then emptied.
// The check tells case apart, since "nuova" against "NUOVA" draws this message.
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori.");
// Shown when the change cannot write the store, or cannot read the value already in it. In both
// cases the store bytes stay as they were.
const QString kChangeError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                            "della password. Si consiglia di reinstallare il software.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");


// Each test starts with the store holding the scrambled capital form of the initial password, and
// with the login screen on show.
class LoginTest : public test::ScreensTest {
protected:
    LoginTest()
    {
        // The store is written first, so every test starts from the same bytes, including the
        // tests that later remove or overwrite it.
        storeInitialPassword();
        login()->present();
        // Pending events are delivered so the showing is complete, and the focus test can check
        // the password field with no further step.
        QApplication::processEvents();
    }

    void storeInitialPassword()
    {
        // Section "Accesso", key "Valore": the same layout the tests write by hand as
        // "[Accesso]\r\nValore=...\r\n", and the one a successful change leaves. An ASSERT in this
        // void helper ends only the helper, not the constructor.
        ASSERT_TRUE(writeProfileString(passwordStorePath(), QStringLiteral("Accesso"), QStringLiteral("Valore"),
                                       scramblePassword(QStringLiteral("GIRASOLEBIANCO"))));
    }
    // Raw bytes of the store, compared before and after a step to show that a failed attempt
    // changed nothing, not even the line endings.
    QByteArray storeBytes() const { return test::readBytes(passwordStorePath()); }

    TfrmPassword* login() const { return screens->frmPassword(); }
    TfrmCambiaPassword* change() const { return screens->frmCambiaPassword(); }
    // Finds a control of the given screen by object name. EXPECT_NE is used because gtest's ASSERT
    // macros only work in functions returning void. A missing name is reported with the name, and
    // null is returned.
    template <typename T>
    T* in(QWidget* screen, const char* name) const
    {
        T* w = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Each accessor looks its control up again on every call. Both screens own a "cmdOK", so the
    // screen passed in keeps the two lookups apart.
    QLineEdit* txtPassword() const { return in<QLineEdit>(login(), "txtPassword"); }
    QPushButton* loginOK() const { return in<QPushButton>(login(), "cmdOK"); }
    QLineEdit* txtOld() const { return in<QLineEdit>(change(), "txtPasswordOld"); }
    QLineEdit* txtNew() const { return in<QLineEdit>(change(), "txtPasswordNew"); }
    QLineEdit* txtConferma() const { return in<QLineEdit>(change(), "txtConferma"); }
    QPushButton* changeOK() const { return in<QPushButton>(change(), "cmdOK"); }

    void typeLogin(const QString& text)
    {
        // Cleared first so that each attempt in a loop types its whole password into an empty
        // field, whatever the previous attempt left.
        txtPassword()->clear();
        typeText(txtPassword(), text);
    }
    void openChange()
    {
        // The click hands over from the login to the change screen. Processing events lets the
        // hand-over and the focus on the old-password field settle before the test looks.
        QTest::mouseClick(in<QPushButton>(login(), "btnCambiaPassword"), Qt::LeftButton);
        QApplication::processEvents();
    }
    void fillChange(const QString& oldPassword, const QString& newPassword, const QString& confirmation)
    {
        // No field is cleared here: tests call this right after the change screen opens, and every
        // showing starts with all three fields empty.
        typeText(txtOld(), oldPassword);
        typeText(txtNew(), newPassword);
        typeText(txtConferma(), confirmation);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
};

// Case and surrounding blanks do not matter. Lower case, capitals and a mixed form with blanks on
// both sides all open the start menu, and the login label then shows the capital form.
TEST_F(LoginTest, InitialPasswordOpensTheStartMenuInAnyCaseAndWithBlanks)
{
    const QString typed[] = {QStringLiteral("girasolebianco"), QStringLiteral("GIRASOLEBIANCO"),
                             QStringLiteral("  GiraSoleBianco  ")};
    for (const QString& password : typed) {
        // Presenting the login again and hiding the start menu makes each visibility check report
        // only this attempt.
        login()->present();
        screens->frmAvvio()->hide();
        typeLogin(password);
        QTest::mouseClick(loginOK(), Qt::LeftButton);
        EXPECT_TRUE(screens->frmAvvio()->isVisible()) << password.toStdString();
        EXPECT_FALSE(login()->isVisible());
    }
    // None of the three accepted forms brings up a box.
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    EXPECT_EQ(in<QLabel>(login(), "lblMemory")->text(), QStringLiteral("GIRASOLEBIANCO"));
}

TEST_F(LoginTest, EnterWithAPasswordChecksIt)
{
    typeLogin(QStringLiteral("girasolebianco"));
    // Return in the password field checks the text just as OK does.
    QTest::keyClick(txtPassword(), Qt::Key_Return);
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_FALSE(login()->isVisible());
}

TEST_F(LoginTest, WrongOrMissingPasswordIsRefusedAndTheFieldEmptied)
{
    for (bool storePresent : {true, false}) {
        // The second run removes the store file. A missing store draws the same wrong-password
        // box, not a read error.
        if (!storePresent)
            QFile::remove(passwordStorePath());
        // Cleared on each run so the size check counts only this attempt's box.
        platform.fakeMessages.clear();
        typeLogin(QStringLiteral("girasole"));
        QTest::mouseClick(loginOK(), Qt::LeftButton);
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
        EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Plain);
        EXPECT_EQ(platform.fakeMessages.shown[0].text, kWrong);
        EXPECT_TRUE(txtPassword()->text().isEmpty());
        EXPECT_EQ(focused(), txtPassword());
        EXPECT_TRUE(login()->isVisible());
        EXPECT_FALSE(screens->frmAvvio()->isVisible());
    }
}

TEST_F(LoginTest, AStoreThatCannotBeUnscrambledIsAReadErrorAndKeepsTheText)
{
    // A value that cannot be unscrambled, stored under the right section and key.
    test::writeBytes(passwordStorePath(), "[Accesso]\r\nValore=1G2H\r\n");
    typeLogin(QStringLiteral("girasolebianco"));
    QTest::mouseClick(loginOK(), Qt::LeftButton);
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Plain);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, kReadError);
    // Unlike a wrong password, the read error leaves the typed text in place.
    EXPECT_EQ(txtPassword()->text(), QStringLiteral("girasolebianco"));
    EXPECT_TRUE(login()->isVisible());
}

TEST_F(LoginTest, OKStaysDisabledWhileBlankAndEnterThenDoesNothing)
{
    EXPECT_FALSE(loginOK()->isEnabled());
    // Blanks alone keep OK disabled, and Return then neither checks nor shows anything. A single
    // non-blank character enables OK.
    QTest::keyClicks(txtPassword(), QStringLiteral("   "));
    EXPECT_FALSE(loginOK()->isEnabled());
    QTest::keyClick(txtPassword(), Qt::Key_Return);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    EXPECT_TRUE(login()->isVisible());
    QTest::keyClicks(txtPassword(), QStringLiteral("x"));
    EXPECT_TRUE(loginOK()->isEnabled());
}

TEST_F(LoginTest, ShowingPutsTheFocusInThePasswordWithItsHalo)
{
    EXPECT_EQ(focused(), txtPassword());
    QWidget* halo = in<QWidget>(login(), "effPassword");
    EXPECT_TRUE(halo->isVisible());
    // The halo is 4 pixels larger than the field on every side. A field at (10, 20) sized 100 × 24
    // gives a halo at (6, 16) sized 108 × 32.
    EXPECT_EQ(halo->geometry(), txtPassword()->geometry().adjusted(-4, -4, 4, 4));
    in<QPushButton>(login(), "btnCambiaPassword")->setFocus();
    // Moving the focus to another control hides the halo.
    EXPECT_FALSE(halo->isVisible());
}

TEST_F(LoginTest, NavigationDialogsHaveNoTitleBarButtons)
{
    for (QWidget* w : {static_cast<QWidget*>(login()), static_cast<QWidget*>(change())}) {
        const Qt::WindowFlags flags = w->windowFlags();
        // CustomizeWindowHint with none of the button hints leaves the title bar with no close,
        // minimise or maximise button. Both titles begin with a blank.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
    EXPECT_EQ(login()->windowTitle(), QStringLiteral(" Solvanta - Accesso"));
    EXPECT_EQ(change()->windowTitle(), QStringLiteral(" Cambia password"));
}

TEST_F(LoginTest, EsciEndsTheProgram)
{
    // cmdEsci ends the program rather than handing over to another screen.
    QTest::mouseClick(in<QPushButton>(login(), "cmdEsci"), Qt::LeftButton);
    EXPECT_TRUE(screens->programEnded());
    EXPECT_FALSE(login()->isVisible());
}

TEST_F(LoginTest, CambiaPasswordOpensTheChangeWithEmptyFieldsAndCloseReturnsToAnEmptyLogin)
{
    // Text typed in the login does not carry into the change screen, whose fields open empty with
    // OK disabled.
    typeLogin(QStringLiteral("qualcosa"));
    openChange();
    EXPECT_TRUE(change()->isVisible());
    EXPECT_FALSE(login()->isVisible());
    EXPECT_TRUE(txtOld()->text().isEmpty());
    EXPECT_EQ(focused(), txtOld());
    EXPECT_FALSE(changeOK()->isEnabled());

    // Snapshot taken so the check after closing proves that cancelling the change wrote nothing.
    const QByteArray before = storeBytes();
    QTest::keyClicks(txtOld(), QStringLiteral("abc"));
    // Here cmdEsci closes only the change screen. The login comes back with an empty field, an
    // empty label and the focus on the password.
    QTest::mouseClick(in<QPushButton>(change(), "cmdEsci"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(change()->isVisible());
    EXPECT_TRUE(login()->isVisible());
    EXPECT_TRUE(txtPassword()->text().isEmpty());
    EXPECT_TRUE(in<QLabel>(login(), "lblMemory")->text().isEmpty());
    EXPECT_EQ(focused(), txtPassword());
    EXPECT_EQ(storeBytes(), before);

    // A second opening starts empty again, although "abc" was typed before closing.
    openChange();
    EXPECT_TRUE(txtOld()->text().isEmpty()) << "a new showing starts empty";
}

TEST_F(LoginTest, ChangeOKNeedsAllThreeFieldsAndEnterOnlyMovesRoundThem)
{
    openChange();
    QTest::keyClicks(txtOld(), QStringLiteral("girasolebianco"));
    // Return moves from old to new to confirmation and back to old. It never submits, even once OK
    // is enabled.
    QTest::keyClick(txtOld(), Qt::Key_Return);
    EXPECT_EQ(focused(), txtNew());
    QTest::keyClicks(txtNew(), QStringLiteral("nuova"));
    EXPECT_FALSE(changeOK()->isEnabled());
    QTest::keyClick(txtNew(), Qt::Key_Return);
    EXPECT_EQ(focused(), txtConferma());
    // Blanks alone in the confirmation keep OK disabled. The keys typed later are appended, giving
    // "  nuova".
    QTest::keyClicks(txtConferma(), QStringLiteral("  "));
    EXPECT_FALSE(changeOK()->isEnabled());
    QTest::keyClicks(txtConferma(), QStringLiteral("nuova"));
    EXPECT_TRUE(changeOK()->isEnabled());

    const QByteArray before = storeBytes();
    QTest::keyClick(txtConferma(), Qt::Key_Return);
    EXPECT_EQ(focused(), txtOld());
    // The blanks typed first stay in the field: the screen does not trim what it shows.
    EXPECT_EQ(txtConferma()->text(), QStringLiteral("  nuova"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    EXPECT_EQ(storeBytes(), before);
    // The halo follows the focus back to the old-password field.
    EXPECT_TRUE(in<QWidget>(change(), "effPasswordOld")->isVisible());
    EXPECT_FALSE(in<QWidget>(change(), "effConferma")->isVisible());
}

TEST_F(LoginTest, FailedChangesShowTheirMessageAndLeaveTheStoreUntouched)
{
    // An empty message means only the opening of the box text is checked. newFieldsEmptied selects
    // the kind of refusal: either the new fields are emptied with focus on the new one, or the old
    // field is emptied with focus on the old one.
    struct Case {
        QString oldPassword, newPassword, confirmation, message;
        bool newFieldsEmptied;
    };
    // 256 characters is the over-long case, and the euro-sign text is the other value the store
    // refuses. Both get a box opening "la nuova password non può essere memorizzata".
    const QString tooLong(256, u'a');
    const Case cases[] = {
        {QStringLiteral("girasole"), QStringLiteral("nuova"), QStringLiteral("nuova"), kOldWrong, false},
        {QStringLiteral("GIRASOLEBIANCO"), QStringLiteral("nuova"), QStringLiteral("NUOVA"), kNotConfirmed, true},
        {QStringLiteral("girasolebianco"), tooLong, tooLong, QString(), true},
        {QStringLiteral("girasolebianco"), QStringLiteral("dieci€"), QStringLiteral("dieci€"), QString(), true},
    };
    // One snapshot serves all four cases, since each must leave the store exactly as the fixture
    // wrote it.
    const QByteArray before = storeBytes();
    for (const Case& c : cases) {
        // Reopening each time gives empty fields, so fillChange types whole values.
        openChange();
        platform.fakeMessages.clear();
        fillChange(c.oldPassword, c.newPassword, c.confirmation);
        QTest::mouseClick(changeOK(), Qt::LeftButton);

        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u) << c.newPassword.toStdString();
        const test::ShownBox& box = platform.fakeMessages.shown[0];
        EXPECT_EQ(box.kind, Box::Plain);
        if (!c.message.isEmpty())
            EXPECT_EQ(box.text, c.message);
        else
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("Attenzione: la nuova password non può essere memorizzata")))
                << box.text.toStdString();
        EXPECT_EQ(storeBytes(), before);
        EXPECT_TRUE(change()->isVisible());
        if (c.newFieldsEmptied) {
            EXPECT_EQ(txtOld()->text(), c.oldPassword);
            EXPECT_TRUE(txtNew()->text().isEmpty());
            EXPECT_TRUE(txtConferma()->text().isEmpty());
            EXPECT_EQ(focused(), txtNew());
        } else {
            EXPECT_TRUE(txtOld()->text().isEmpty());
            EXPECT_EQ(txtNew()->text(), c.newPassword);
            EXPECT_EQ(focused(), txtOld());
        }
        // Closing returns to the login, from which the next case opens the change screen again.
        QTest::mouseClick(in<QPushButton>(change(), "cmdEsci"), Qt::LeftButton);
    }
}

TEST_F(LoginTest, AStoreThatCannotBeReadOrWrittenFailsTheChangeAndKeepsItsValue)
{
    openChange();
    const QByteArray before = storeBytes();
    fillChange(QStringLiteral("girasolebianco"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    {
        // The limit lives only for the click inside this block. The change's write fails while the
        // store's bytes survive.
        test::FileSizeLimit full;
        QTest::mouseClick(changeOK(), Qt::LeftButton);
    }
    ASSERT_EQ(platform.fakeMessages.texts(), QStringList{kChangeError});
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Plain);
    EXPECT_EQ(storeBytes(), before);
    EXPECT_TRUE(change()->isVisible());

    platform.fakeMessages.clear();
    // With no limit in place, a stored value the change cannot read as the current password also
    // gives the change error. The store keeps exactly those bytes.
    test::writeBytes(passwordStorePath(), "[Accesso]\r\nValore=XX\r\n");
    QTest::mouseClick(changeOK(), Qt::LeftButton);
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList{kChangeError});
    EXPECT_EQ(storeBytes(), QByteArray("[Accesso]\r\nValore=XX\r\n"));
}

TEST_F(LoginTest, ASuccessfulChangeStoresTheCapitalFormAndReturnsToTheLogin)
{
    openChange();
    // The old password is accepted with a leading blank and mixed case. The new one has mixed
    // case, a blank inside and an accented letter.
    fillChange(QStringLiteral(" GiraSoleBianco"), QStringLiteral("Nuova Chiave è"), QStringLiteral("Nuova Chiave è"));
    QTest::mouseClick(changeOK(), Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(platform.fakeMessages.texts(), QStringList{kChanged});
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Plain);
    // The stored value is the scrambled capital form: the ASCII letters are raised while "è" stays
    // as typed. The file holds the same section, key and line endings the fixture wrote.
    EXPECT_EQ(storeBytes(), "[Accesso]\r\nValore=" + scramblePassword(QStringLiteral("NUOVA CHIAVE è")).toLatin1() + "\r\n");
    EXPECT_FALSE(change()->isVisible());
    EXPECT_TRUE(login()->isVisible());
    EXPECT_TRUE(txtPassword()->text().isEmpty());
    EXPECT_EQ(focused(), txtPassword());

    // After the change, the old password is refused and the new one, typed in lower case, opens
    // the start menu.
    for (const QString& typed : {QStringLiteral("girasolebianco"), QStringLiteral("nuova chiave è")}) {
        platform.fakeMessages.clear();
        typeLogin(typed);
        QTest::mouseClick(loginOK(), Qt::LeftButton);
        const bool opened = screens->frmAvvio()->isVisible();
        EXPECT_EQ(opened, typed != QStringLiteral("girasolebianco")) << typed.toStdString();
    }
}

} // namespace
