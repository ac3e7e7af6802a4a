// How the shell looks: the pictures are valid drawings, the windows have their client
// sizes, and Qt's own boxes speak Italian once the translation is loaded. With
// SOLVANTA_SHOTS set to a folder, the screens are also saved there as PNG for review.
#include "platform/QtPlatform.h"
#include "shell/HelpTexts.h"
#include "shell/Screens.h"
#include "shell/ShellPictures.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmPassword.h"
#include "shell/TfrmSplash.h"
#include "support/FakePlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSvgRenderer>
#include <QTimer>
#include <QTranslator>

#include <functional>

using namespace solvanta;

namespace {

// Writes a grab of the widget to <name>.png in the folder named by SOLVANTA_SHOTS, creating the
// folder chain first; with the variable unset or empty it returns at once, so ordinary runs write
// nothing.
void saveShot(QWidget* widget, const char* name)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

TEST(ShellPictures, EveryPictureIsAValidDrawing)
{
    initShellPictures();
    // The folder is listed only after initShellPictures() has run; at least 13 entries are
    // required, so an empty or short listing fails before the loop.
    const QStringList names = QDir(QStringLiteral(":/shell")).entryList();
    ASSERT_GE(names.size(), 13);
    for (const QString& name : names) {
        QSvgRenderer renderer(QStringLiteral(":/shell/") + name);
        // Each entry must parse as SVG and declare a non-empty view box; the entry's name is
        // streamed so a failure says which picture broke.
        EXPECT_TRUE(renderer.isValid()) << name.toStdString();
        EXPECT_FALSE(renderer.viewBoxF().isEmpty()) << name.toStdString();
    }
}

class ShellLookTest : public test::ScreensTest {};

TEST_F(ShellLookTest, WindowsHaveTheirClientSizes)
{
    TfrmPassword* login = screens->frmPassword();
    login->present();
    // Handles the pending show and layout events so the size read next is the one the window
    // settles on.
    QApplication::processEvents();
    EXPECT_EQ(login->size(), QSize(388, 405));
    saveShot(login, "login");
    login->hide();

    TfrmCambiaPassword* change = screens->frmCambiaPassword();
    change->present();
    QApplication::processEvents();
    EXPECT_EQ(change->size(), QSize(411, 418));
    saveShot(change, "password_change");
    change->hide();

    TfrmAvvio* avvio = screens->frmAvvio();
    avvio->show();
    // Resized after show so the start panel is laid out in a 1280x1024 client area; its centre
    // must equal the window's, which is (639, 511) for this QRect.
    avvio->resize(1280, 1024);
    QApplication::processEvents();
    const QWidget* panel = avvio->findChild<QWidget*>(QStringLiteral("panContainer"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), QSize(995, 692));
    EXPECT_EQ(panel->geometry().center(), avvio->rect().center());
    saveShot(avvio, "start_menu");

    struct Dialog {
        const char* name;
        QSize size;
    };
    const Dialog dialogs[] = {{"guide", QSize(670, 572)}, {"info", QSize(473, 579)}, {"splash", QSize(661, 467)}};
    for (const Dialog& d : dialogs) {
        // The hook receives each dialog while it is modal; it captures d by reference, the current
        // loop element, so each run checks its own size and shot name.
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            EXPECT_EQ(dialog.size(), d.size) << d.name;
            saveShot(&dialog, d.name);
        };
        const QString name = QString::fromLatin1(d.name);
        if (name == QLatin1String("guide")) {
            openGuide(*screens, avvio, HelpTopic::Overview);
        } else if (name == QLatin1String("info")) {
            TfrmInfo info(*screens, avvio);
            platform.fakeDialogs.runModal(info);
        } else {
            TfrmSplash splash(*screens, avvio);
            platform.fakeDialogs.runModal(splash);
        }
    }
    // Three runs means openGuide also goes through the fake platform's modal runner, as the info
    // and splash dialogs do explicitly.
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 3);
}

TEST(QtMessages, WarningBoxOffersOKAndAnnullaInItalian)
{
    QTranslator translator;
    // Loads Qt's own Italian catalogue from the installed translations path and fails here if it
    // is missing; it is installed application-wide and removed after the box so later tests see
    // untranslated text.
    ASSERT_TRUE(translator.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QApplication::installTranslator(&translator);

    QStringList buttons;
    // Queued with zero delay, this runs inside the box's own modal loop: it collects the button
    // labels without their & mnemonic markers, then clicks OK to end the loop so notice() returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            buttons << b->text().remove(u'&');
        saveShot(box, "warning_box");
        box->button(QMessageBox::Ok)->click();
    });
    platform::QtPlatform qtPlatform;
    qtPlatform.messages().notice(platform::NoticeKind::Warning,
                                 QStringLiteral("Attenzione: il campo di testo non contiene nessun dato da copiare in "
                                                "memoria."));
    QApplication::removeTranslator(&translator);
    // Sorting makes the check independent of the order in which the buttons are laid out.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Annulla"), QStringLiteral("OK")}));
}

// Every kind of box is centred on the screen, not on the window that is active below it.
TEST(QtMessages, BoxesAreCentredOnTheScreen)
{
    QWidget below;
    below.setGeometry(10, 10, 300, 200);
    below.show();
    // An active 300x200 window at (10, 10) has its centre near (159, 109), so a box centred on it
    // would miss the screen centre by far more than the 2-pixel tolerance.
    below.activateWindow();
    platform::QtPlatform qtPlatform;
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    const struct {
        const char* kind;
        std::function<void()> show;
    } cases[] = {
        {"notice", [&] { qtPlatform.messages().notice(platform::NoticeKind::Information, QStringLiteral("Avviso")); }},
        {"question", [&] { qtPlatform.messages().answeredNo(QStringLiteral("Domanda?")); }},
        {"plain", [&] { qtPlatform.messages().plain(QStringLiteral("Testo")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QPoint centre;
        // Runs inside each box's modal loop; the first button is clicked only to close the box,
        // whichever it is.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            centre = box->frameGeometry().center();
            box->buttons().first()->click();
        });
        c.show();
        EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
    }
}

} // namespace
