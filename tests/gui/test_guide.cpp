// The guide, information and splash screens: the help topics, the link look while the
// mouse is held on a link or its picture, and the targets handed to the shell.
#include "shell/HelpTexts.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmSplash.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace solvanta;

namespace {

// Checks the help topic texts, then the guide, information and splash dialogs built on the shared
// test::ScreensTest fixture. The help tests compare the three topics' paragraph lists and titles
// and the layout of their raw text. The dialog tests open each screen through openGuide or by
// constructing TfrmInfo or TfrmSplash directly, and every one runs through the platform's modal
// runner. Their checks therefore sit in the fake dialogs' onModal callback and run while the
// dialog is up. What the links hand to the shell is read back afterwards from fakeShell.opened.
TEST(HelpTopics, TheStartMenuTopicHoldsTheOtherTwoAsItsParagraphs2To19)
{
    const QStringList overview = helpParagraphs(HelpTopic::Overview);
    const QStringList registry = helpParagraphs(HelpTopic::Registry);
    const QStringList planner = helpParagraphs(HelpTopic::Planner);
    ASSERT_EQ(registry.size(), 11);
    ASSERT_EQ(planner.size(), 7);
    ASSERT_EQ(overview.size(), 23);
    // Zero-based: mid(1, 11) covers paragraphs 1 to 11 and mid(12, 7) covers paragraphs 12 to 18,
    // which are the 2nd to 19th counting from one.
    EXPECT_EQ(overview.mid(1, 11), registry);
    EXPECT_EQ(overview.mid(12, 7), planner);
    EXPECT_TRUE(overview.at(21).contains(QStringLiteral("girasolebianco")));

    EXPECT_EQ(helpTitle(HelpTopic::Overview), QStringLiteral("Uno sguardo a Solvanta"));
    EXPECT_EQ(helpTitle(HelpTopic::Registry), QStringLiteral("App Anagrafica Virudadezo"));
    EXPECT_EQ(helpTitle(HelpTopic::Planner), QStringLiteral("App Marvento"));
}

TEST(HelpTopics, TextsAreParagraphsSeparatedByOneEmptyLine)
{
    for (HelpTopic topic : {HelpTopic::Overview, HelpTopic::Registry, HelpTopic::Planner}) {
        const QString text = helpText(topic);
        // The raw text separates paragraphs with two CRLF pairs, so splitting on them must give
        // exactly the paragraph list, with nothing trailing.
        EXPECT_EQ(text.split(QStringLiteral("\r\n\r\n")), helpParagraphs(topic));
        EXPECT_FALSE(text.endsWith(u'\n'));
        for (const QString& paragraph : helpParagraphs(topic)) {
            EXPECT_FALSE(paragraph.trimmed().isEmpty());
            // No paragraph holds a line break, which keeps the split above exact.
            EXPECT_FALSE(paragraph.contains(u'\n') || paragraph.contains(u'\r')) << paragraph.toStdString();
        }
    }
}

class GuideTest : public test::ScreensTest {
protected:
    QWidget* owner() const { return screens->frmAvvio(); }
};

TEST_F(GuideTest, OpeningATopicShowsItsTitleAndTextInANewGuideOwnedByTheCaller)
{
    for (HelpTopic topic : {HelpTopic::Registry, HelpTopic::Planner, HelpTopic::Overview}) {
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmGuida"));
            EXPECT_EQ(dialog.parentWidget(), owner());
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), helpTitle(topic));
            auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"));
            EXPECT_TRUE(text->isReadOnly());
            // The dialog shows the paragraphs joined by two LF newlines rather than the CRLF pairs
            // of the raw text.
            EXPECT_EQ(text->toPlainText(), helpParagraphs(topic).join(QStringLiteral("\n\n")));
        };
        openGuide(*screens, owner(), topic);
    }
    // Each of the three openGuide calls runs exactly one modal dialog.
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 3);
}

// One screen with a link: how to open it, and the exact string its link and picture must hand to
// the shell.
struct LinkCase {
    const char* name;
    const char* picture;
    std::function<void(Screens&, QWidget*)> open;
    std::function<QString()> target;
};

// The guide and info targets are wrapped in double quotes and the splash target is not; the guide
// target is built from programFolder.
const LinkCase kLinks[] = {
    {"guide", "imgPDF", [](Screens& s, QWidget* o) { openGuide(s, o, HelpTopic::Planner); },
     [] { return u'"' + programFolder() + QStringLiteral("/Guida.pdf") + u'"'; }},
    {"info", "imgEmail",
     [](Screens& s, QWidget* o) {
         // The dialog lives on the stack and is shown through the platform's modal runner, which
         // is where the fake takes over.
         TfrmInfo dialog(s, o);
         s.platform().dialogs().runModal(dialog);
     },
     [] { return QStringLiteral("\"mailto:info@solvanta.it\""); }},
    {"splash", "imgWeb",
     [](Screens& s, QWidget* o) {
         TfrmSplash dialog(s, o);
         s.platform().dialogs().runModal(dialog);
     },
     [] { return QStringLiteral("https://www.solvanta.it"); }},
};

QColor textColor(const QLabel* link)
{
    // Reads the WindowText role, which is the colour the link text is painted with.
    return link->palette().color(QPalette::WindowText);
}

TEST_F(GuideTest, LinksTurnOrangeWhileHeldAndOpenTheirTargetFromTextOrPicture)
{
    for (const LinkCase& c : kLinks) {
        platform.fakeShell.opened.clear();
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            auto* link = dialog.findChild<PictureButton*>(QStringLiteral("lnkWeb"));
            auto* picture = dialog.findChild<PictureButton*>(QString::fromLatin1(c.picture));
            ASSERT_NE(link, nullptr) << c.name;
            ASSERT_NE(picture, nullptr) << c.name;
            EXPECT_EQ(link->font().family(), QStringLiteral("Tahoma"));
            EXPECT_EQ(link->font().pixelSize(), 14);
            EXPECT_TRUE(link->font().underline());
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
            EXPECT_EQ(textColor(link), QColor(0xFF00008B));

            // Pressing either the link text or its picture recolours the link text. Releasing over
            // the pressed part restores the colour and opens the target once.
            for (PictureButton* part : {link, picture}) {
                QTest::mousePress(part, Qt::LeftButton);
                EXPECT_EQ(textColor(link), QColor(0xFFFFA500)) << c.name;
                QTest::mouseRelease(part, Qt::LeftButton);
                EXPECT_EQ(textColor(link), QColor(0xFF00008B)) << c.name;
            }
            // Released away from the link: the colour comes back and nothing opens.
            QTest::mousePress(link, Qt::LeftButton);
            // The release point is 40 pixels past the link's bottom-right corner, outside the
            // link.
            QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 40, link->height() + 40));
            EXPECT_EQ(textColor(link), QColor(0xFF00008B)) << c.name;
        };
        c.open(*screens, owner());
        // Exactly two openings, one from the link and one from the picture; the release outside
        // the link adds none.
        EXPECT_EQ(platform.fakeShell.opened, QStringList(2, c.target())) << c.name;
    }
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(GuideTest, ChiudiClosesEachScreen)
{
    for (const LinkCase& c : kLinks) {
        bool closed = false;
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnChiudi")), Qt::LeftButton);
            // This is read inside the callback while the modal run is still going, so it shows
            // that the Chiudi click itself hid the dialog.
            closed = !dialog.isVisible();
        };
        c.open(*screens, owner());
        EXPECT_TRUE(closed) << c.name;
    }
}

} // namespace
