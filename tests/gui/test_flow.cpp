// The flow between the navigation screens from the start menu, and the dialogs it opens.
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/Widgets.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace solvanta;

namespace {

// Drives the start menu through the shared test::ScreensTest fixture. Its screens object gives
// access to the start menu and reports whether the program ended, and its platform fakes record
// shell openings, messages and modal runs. The constructor presents the menu and flushes events
// before each test. click() then finds a named control on the menu, clicks it and flushes again,
// so the screen change has happened before the checks. Modal dialogs are checked inside the fake
// dialogs' onModal callback, which runs while the dialog is up.
class StartMenuTest : public test::ScreensTest {
protected:
    StartMenuTest()
    {
        avvio()->present();
        QApplication::processEvents();
    }
    TfrmAvvio* avvio() const { return screens->frmAvvio(); }
    void click(const char* name)
    {
        // Every control, the btnApp buttons included, is looked up by object name as a
        // PictureButton child of the start menu.
        auto* picture = avvio()->findChild<PictureButton*>(QString::fromLatin1(name));
        ASSERT_NE(picture, nullptr) << name;
        QTest::mouseClick(picture, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(StartMenuTest, ClosingTheWindowOrTheExitPictureEndsTheProgram)
{
    EXPECT_EQ(avvio()->windowTitle(), QStringLiteral(" Solvanta"));
    avvio()->close();
    EXPECT_TRUE(screens->programEnded());
}

TEST_F(StartMenuTest, ExitPictureEndsTheProgram)
{
    click("imgEsci");
    EXPECT_TRUE(screens->programEnded());
}

TEST_F(StartMenuTest, TilesAndTheirButtonsEnterTheModules)
{
    struct Case {
        const char* control;
        const char* screen;
    };
    for (const Case& c : {Case{"imgApp01", "frmDipendenti"}, Case{"btnApp01", "frmDipendenti"},
                          Case{"imgApp02", "frmMenuCamere"}, Case{"btnApp02", "frmMenuCamere"}}) {
        // Each case starts again from the menu: every top-level window is hidden and the menu
        // shown afresh, because the previous click left a module visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        avvio()->present();
        QApplication::processEvents();
        click(c.control);
        QWidget* shown = nullptr;
        // The module is found among the top-level windows by its object name.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(c.screen))
                shown = w;
        }
        ASSERT_NE(shown, nullptr) << c.screen;
        EXPECT_TRUE(shown->isVisible()) << c.control;
        EXPECT_FALSE(avvio()->isVisible()) << c.control;
    }
    EXPECT_FALSE(screens->programEnded());
}

TEST_F(StartMenuTest, ClosingTheCardOrTheSelectionReturnsToTheStartMenu)
{
    struct Case {
        const char* control;
        const char* screen;
    };
    for (const Case& c : {Case{"imgApp01", "frmDipendenti"}, Case{"imgApp02", "frmMenuCamere"}}) {
        click(c.control);
        QWidget* module = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(c.screen))
                module = w;
        }
        ASSERT_NE(module, nullptr) << c.screen;
        ASSERT_TRUE(module->isVisible()) << c.screen;
        // The label is optional; when a module has it, its text must be avvio.
        if (auto* memory = module->findChild<QLabel*>(QStringLiteral("lblMemory"))) {
            EXPECT_EQ(memory->text(), QStringLiteral("avvio"));
        }
        module->close();
        QApplication::processEvents();
        EXPECT_TRUE(avvio()->isVisible()) << c.screen;
        EXPECT_FALSE(module->isVisible()) << c.screen;
    }
    EXPECT_FALSE(screens->programEnded());
}

TEST_F(StartMenuTest, SitePictureOpensTheAddressUnquoted)
{
    click("imgSito");
    // The address is passed without surrounding quotes, unlike the quoted targets of the guide and
    // info links.
    EXPECT_EQ(platform.fakeShell.opened, QStringList{QStringLiteral("https://www.solvanta.it")});
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(StartMenuTest, InfoSplashAndGuideOpenAsNewModalDialogsOwnedByTheStartMenu)
{
    struct Case {
        const char* control;
        const char* dialog;
        const char* caption;
    };
    const Case cases[] = {
        {"imgInfo", "frmInfo", " Informazioni su Solvanta"},
        {"imgCopyright", "frmSplash", nullptr},
        {"imgGuida", "frmGuida", " Guida all'utilizzo del software"},
    };
    for (const Case& c : cases) {
        QPointer<QDialog> opened;
        // The callback runs while the dialog is shown modally, so its checks see the dialog
        // visible and parented to the menu.
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            opened = &dialog;
            EXPECT_EQ(dialog.objectName(), QLatin1String(c.dialog));
            EXPECT_EQ(dialog.parentWidget(), static_cast<QWidget*>(avvio()));
            EXPECT_TRUE(dialog.isModal());
            EXPECT_TRUE(dialog.isVisible());
            // The splash has no fixed caption, so only its prefix is checked.
            if (c.caption)
                EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
            else
                EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral(" Solvanta - ")));
        };
        const int runs = platform.fakeDialogs.modalRuns;
        click(c.control);
        EXPECT_EQ(platform.fakeDialogs.modalRuns, runs + 1) << c.control;
        // The QPointer becomes null once the dialog object is deleted, which shows that each click
        // builds and then destroys its own dialog.
        EXPECT_TRUE(opened.isNull()) << c.control << " is destroyed after its showing";
    }
    EXPECT_TRUE(avvio()->isVisible());
}

TEST_F(StartMenuTest, GuideShowsTheOverviewTopicAndEachOpeningStartsAfresh)
{
    QStringList titles;
    QList<int> scrollAtOpening;
    platform.fakeDialogs.onModal = [&](QDialog& dialog) {
        titles << dialog.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
        auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"));
        scrollAtOpening << text->verticalScrollBar()->value();
        // The first opening scrolls to the bottom, so the second opening shows whether the scroll
        // position carries over; both read 0.
        text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    };
    click("imgGuida");
    click("imgGuida");
    EXPECT_EQ(titles, QStringList(2, QStringLiteral("Uno sguardo a Solvanta")));
    EXPECT_EQ(scrollAtOpening, (QList<int>{0, 0}));
}

} // namespace
