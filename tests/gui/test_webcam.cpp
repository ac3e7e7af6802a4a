// The webcam dialog: frames from the capture thread, the frozen frame, saving it to disk,
// importing it into the card, switching the camera on and off, and a machine without camera.
#include "registry/Photo.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmWebCam.h"
#include "shell/Screens.h"
#include "storage/DataFolder.h"
#include "support/FakePlatform.h"
#include "support/GuiHelpers.h"

#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using solvanta::PhotoFrame;
using solvanta::TfrmWebCam;
using solvanta::test::Box;

namespace {

using solvanta::test::imageDifference;

// A frame as a camera would send it: 640 x 480 with a coloured background and a numbered
// mark, so that two frames never compare equal.
QImage frame(int number, QColor background = QColor(0x3A, 0x6E, 0x9C))
{
    // RGB32 without alpha and drawn identically for the same arguments, so frame(n) can be
    // compared with == against a picture the dialog holds.
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF1, 0xC2, 0x9B));
    p.drawEllipse(QRectF(240, 110, 160, 200));
    p.setBrush(QColor(0x2F, 0x3E, 0x5C));
    p.drawRect(QRectF(180, 330, 280, 150));
    p.setBrush(Qt::white);
    // The white mark moves 12 pixels right per number, e.g. x 32 for frame 1 and 44 for frame 2,
    // which is what makes frames of different numbers differ.
    p.drawRect(QRectF(20 + number * 12, 20, 10, 10));
    return image;
}

class WebcamTest : public solvanta::test::ScreensTest {
protected:
    // The card is presented first, then any messages it raised are cleared, so later checks of
    // shown see only what the dialog itself displays.
    WebcamTest()
        : card(screens->frmDipendenti())
    {
        card->present();
        platform.fakeMessages.clear();
    }

    // A dialog as the card opens it, shown.
    std::unique_ptr<TfrmWebCam> openDialog()
    {
        // The card is passed in as when the card opens the dialog; show followed by processEvents
        // lets the dialog finish showing before the test acts on it.
        auto dialog = std::make_unique<TfrmWebCam>(*screens, card);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    static void click(QWidget& dialog, const char* name)
    {
        // ASSERT inside this void helper only returns from the helper; the calling test carries
        // on.
        auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Pushes frames from a thread of its own, as the capture does, and waits for it to end.
    // With announce set, the thread also announces each frame itself, directly.
    void pushFromWorker(const std::vector<QImage>& frames, bool announce = false)
    {
        solvanta::test::FakeCamera& camera = platform.fakeCamera;
        // frames is copied into the lambda and the camera taken by reference, so the thread reads
        // its own copy while the fake camera is shared with the dialog.
        std::unique_ptr<QThread> worker(QThread::create([&camera, frames, announce] {
            for (const QImage& f : frames) {
                camera.pushFrame(f);
                if (announce)
                    Q_EMIT camera.frameReady();
            }
        }));
        worker->start();
        // wait joins the thread, so every push has happened before the test looks; delivery to the
        // dialog may still be pending, hence the qWaitFor after each push.
        ASSERT_TRUE(worker->wait(5000));
    }

    // Owned by screens; the fixture keeps only the pointer.
    solvanta::TfrmDipendenti* card;
};

TEST_F(WebcamTest, ControlsAndInitialPictures)
{
    auto dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), u" Cattura foto con webcam"_s);
    EXPECT_EQ(dialog->size(), QSize(807, 405));
    // The title bar offers no close button.
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"btnAccendi", "Accendi webcam"},        {"btnSpegni", "Spegni webcam"},
                   {"btnCattura", "Cattura foto"},          {"btnSalvaFotogramma", "Salva foto su disco"},
                   {"btnImportaFoto", "Importa foto in scheda"}, {"btnClose", "Annulla"}};
    for (const auto& b : buttons) {
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        // The caption as shown, without the "&" of its Alt letter.
        EXPECT_EQ(QString(button->text()).remove(u'&'), QString::fromUtf8(b.text));
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << b.name;
        // Each button lies wholly inside the dialog.
        EXPECT_TRUE(dialog->rect().contains(button->geometry())) << b.name;
    }

    const struct {
        const char* image;
        const char* panel;
        QImage initial;
    } images[] = {{"imgCamera", "panCamera", TfrmWebCam::cameraPicture()},
                  {"imgTarget", "panTarget", TfrmWebCam::photoPicture()}};
    for (const auto& i : images) {
        auto* image = dialog->findChild<PhotoFrame*>(QLatin1String(i.image));
        ASSERT_NE(image, nullptr) << i.image;
        EXPECT_EQ(image->size(), QSize(366, 274));
        // Each picture sits inside its own panel.
        EXPECT_EQ(image->parentWidget()->objectName(), QLatin1String(i.panel));
        EXPECT_EQ(image->picture(), i.initial) << i.image;
    }
    auto* bianco = dialog->findChild<PhotoFrame*>(u"imgBianco"_s);
    ASSERT_NE(bianco, nullptr);
    // imgBianco exists but is hidden, holding the placeholder picture.
    EXPECT_FALSE(bianco->isVisible());
    EXPECT_EQ(bianco->picture(), TfrmWebCam::placeholderPicture());
    // Three different drawings.
    EXPECT_NE(TfrmWebCam::cameraPicture(), TfrmWebCam::photoPicture());
    EXPECT_NE(TfrmWebCam::photoPicture(), TfrmWebCam::placeholderPicture());
    // Opening switches nothing on.
    EXPECT_EQ(platform.fakeCamera.starts, 0);
}

// However the capture thread announces a frame, imgCamera takes it on the user-interface thread.
TEST_F(WebcamTest, FramesFromTheCaptureThreadReachImgCameraOnTheUiThread)
{
    // Each way of announcing a frame gets a fresh dialog, and SCOPED_TRACE labels any failure with
    // the way used.
    for (const bool announceFromWorker : {false, true}) {
        SCOPED_TRACE(announceFromWorker ? "announced from the worker" : "announced by the camera");
        auto dialog = openDialog();
        std::vector<QThread*> threads;
        // With no context object the lambda runs in whichever thread emits frameShown, so the
        // recorded threads show where the dialog emitted it.
        QObject::connect(dialog.get(), &TfrmWebCam::frameShown,
                         [&threads] { threads.push_back(QThread::currentThread()); });
        click(*dialog, "btnAccendi");
        EXPECT_TRUE(platform.fakeCamera.isActive());

        const std::vector<QImage> frames{frame(1), frame(2), frame(3)};
        pushFromWorker(frames, announceFromWorker);
        // qWaitFor keeps processing events, letting pending frames arrive; the last frame is
        // awaited because it is the picture that must end up shown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frames.back(); }, 5000));
        ASSERT_FALSE(threads.empty());
        for (QThread* t : threads)
            EXPECT_EQ(t, dialog->thread());
        // Closing each dialog switches the camera off before the next round.
        click(*dialog, "btnClose");
    }
}

TEST_F(WebcamTest, CaptureFreezesTheFrameWhileTheCameraGoesOn)
{
    auto dialog = openDialog();
    click(*dialog, "btnAccendi");
    pushFromWorker({frame(1)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(1); }, 5000));
    click(*dialog, "btnCattura");
    // Capture copies what imgCamera shows at that moment.
    EXPECT_EQ(dialog->imgTarget()->picture(), frame(1));

    pushFromWorker({frame(2)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(2); }, 5000));
    // The camera keeps feeding imgCamera, but imgTarget still holds frame 1.
    EXPECT_EQ(dialog->imgTarget()->picture(), frame(1));
}

TEST_F(WebcamTest, SwitchingOffStopsFollowingTheCameraAndOnAgainResumes)
{
    auto dialog = openDialog();
    click(*dialog, "btnAccendi");
    pushFromWorker({frame(1)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(1); }, 5000));

    click(*dialog, "btnSpegni");
    EXPECT_FALSE(platform.fakeCamera.isActive());
    pushFromWorker({frame(2)});
    // A check that something does not arrive can only wait a bounded time; 50 ms lets any pending
    // delivery run first.
    QTest::qWait(50);
    EXPECT_EQ(dialog->imgCamera()->picture(), frame(1)); // the last frame stays

    // Capturing with the camera off uses what imgCamera holds.
    click(*dialog, "btnCattura");
    // With the camera off, capture still copies the last frame imgCamera holds.
    EXPECT_EQ(dialog->imgTarget()->picture(), frame(1));

    click(*dialog, "btnAccendi");
    EXPECT_TRUE(platform.fakeCamera.isActive());
    pushFromWorker({frame(3)});
    // Once switched on again, new frames reach imgCamera.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(3); }, 5000));
}

// Import copies imgTarget into the card and ends the dialog; before any capture that is the
// initial photo picture, after a capture without camera the initial camera picture.
TEST_F(WebcamTest, ImportPutsTheFrozenPictureIntoTheCard)
{
    // Each case switches the camera on or not and captures or not; expected is what imgTarget
    // holds when import is clicked.
    const struct {
        const char* name;
        bool cameraOn;
        bool capture;
        QImage expected;
    } cases[] = {
        {"captured frame", true, true, frame(7)},
        {"before any capture", true, false, TfrmWebCam::photoPicture()},
        {"capture with the camera never on", false, true, TfrmWebCam::cameraPicture()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The card photo is reset to its placeholder, so one case's import cannot make the next
        // pass.
        card->setPhoto(card->placeholderPhoto());
        auto dialog = openDialog();
        if (c.cameraOn) {
            click(*dialog, "btnAccendi");
            pushFromWorker({frame(7)});
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(7); }, 5000));
        }
        if (c.capture)
            click(*dialog, "btnCattura");
        click(*dialog, "btnImportaFoto");
        EXPECT_EQ(card->photo(), c.expected);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Importing also switches the camera off.
        EXPECT_FALSE(platform.fakeCamera.isActive());
    }
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

// The card opens the dialog, the import reaches its photo, and only saving the card
// writes the photo file.
TEST_F(WebcamTest, ImportedPhotoReachesTheDiskOnlyWhenTheCardIsSaved)
{
    const QImage captured = frame(4, QColor(0x8C, 0x5A, 0x3C));
    bool opened = false;
    // Clicking btnWebcam runs the dialog modally through the fake, which calls this hook while it
    // is open; the hook drives it from switching on through to import.
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        auto* dialog = qobject_cast<TfrmWebCam*>(&d);
        ASSERT_NE(dialog, nullptr);
        opened = true;
        // The card opened it as the dialog's parent.
        EXPECT_EQ(dialog->parentWidget(), card);
        click(*dialog, "btnAccendi");
        pushFromWorker({captured});
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == captured; }, 5000));
        click(*dialog, "btnCattura");
        click(*dialog, "btnImportaFoto");
    };
    QTest::mouseClick(card->findChild<QWidget*>(u"btnWebcam"_s), Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(card->photo(), captured);
    // Import changed only the photo held by the card; no file exists at photoPath(1) yet.
    EXPECT_FALSE(QFile::exists(solvanta::photoPath(1)));

    // Fields the test fills before saving, so that cmdSalva goes on to write the card and its
    // photo.
    const char* mandatory[][2] = {{"txtDipendente", "Rossi Mario"}, {"txtCodFisc", "RSSMRA80A01H501U"},
                                  {"txtCel", "3331234567"}, {"txtQualifica", "Impiegato"}, {"txtReparto", "Vendite"}};
    for (const auto& f : mandatory)
        card->findChild<QLineEdit*>(QLatin1String(f[0]))->setText(QString::fromUtf8(f[1]));
    QTest::mouseClick(card->findChild<QWidget*>(u"cmdSalva"_s), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(solvanta::photoPath(1)));
    // Compared with a tolerance of 3.0 rather than equality, since the stored picture need not
    // match the captured one bit for bit.
    EXPECT_LT(imageDifference(QImage(solvanta::photoPath(1)), captured), 3.0);
}

// Annulla, and a dialog closed any other way, leave the card alone and the camera off.
TEST_F(WebcamTest, ClosingStopsTheCameraAndLeavesTheCard)
{
    const QImage before = frame(9, Qt::darkGreen);
    const struct {
        const char* name;
        // Captureless lambdas convert to plain function pointers, so every way of closing fits the
        // same table.
        void (*close)(QDialog&);
    } ways[] = {
        {"Annulla", [](QDialog& d) { WebcamTest::click(d, "btnClose"); }},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close", [](QDialog& d) { d.close(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        card->setPhoto(before);
        auto dialog = openDialog();
        click(*dialog, "btnAccendi");
        pushFromWorker({frame(1)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(1); }, 5000));
        click(*dialog, "btnCattura");
        // Stops are counted before closing, so each way must add exactly one.
        const int stops = platform.fakeCamera.stops;
        w.close(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(platform.fakeCamera.isActive());
        EXPECT_EQ(platform.fakeCamera.stops, stops + 1);
        // The capture was never imported, so the card keeps its photo.
        EXPECT_EQ(card->photo(), before);
    }
    // A dialog that never switched the camera on does not switch it off either.
    const int stops = platform.fakeCamera.stops;
    // The temporary dialog is closed and destroyed within this statement; it never started the
    // camera, so stops stays unchanged.
    openDialog()->close();
    EXPECT_EQ(platform.fakeCamera.stops, stops);
}

TEST_F(WebcamTest, SavesTheFrozenFrameAsJpeg)
{
    auto dialog = openDialog();
    click(*dialog, "btnAccendi");
    pushFromWorker({frame(5)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(5); }, 5000));
    click(*dialog, "btnCattura");

    // A name without extension gets .jpg appended, while one already ending in .jpg is kept as it
    // is.
    const struct {
        QString answer;
        QString written;
    } cases[] = {{path(u"scatto"_s), path(u"scatto.jpg"_s)}, {path(u"altro.jpg"_s), path(u"altro.jpg"_s)}};
    for (const auto& c : cases) {
        // Each queued answer is taken by the next save dialog.
        platform.fakeDialogs.saveAnswers.push_back(c.answer);
        click(*dialog, "btnSalvaFotogramma");
        QImageReader reader(c.written);
        // The format is judged from the bytes, not the name, so this proves JPEG content; JPEG is
        // lossy, hence the tolerance below.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), "jpeg") << c.written.toStdString();
        EXPECT_LT(imageDifference(reader.read(), frame(5)), 3.0);
    }
    // Both save dialogs proposed Foto.jpg.
    EXPECT_EQ(platform.fakeDialogs.saveProposals, QStringList({u"Foto.jpg"_s, u"Foto.jpg"_s}));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // Cancelling writes nothing.
    platform.fakeDialogs.saveAnswers.push_back(QString());
    click(*dialog, "btnSalvaFotogramma");
    // The cancelled save leaves only the two files written above.
    EXPECT_EQ(QDir(m_dir.path()).entryList({u"*.jpg"_s}).size(), 2);
    // Saving leaves the frozen frame where it is.
    EXPECT_EQ(dialog->imgTarget()->picture(), frame(5));
}

// A failed write keeps the frozen frame (it may not be possible to take it again) and says so.
TEST_F(WebcamTest, FailedSaveKeepsTheFrozenFrameAndWarns)
{
    auto dialog = openDialog();
    click(*dialog, "btnAccendi");
    pushFromWorker({frame(6)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(6); }, 5000));
    click(*dialog, "btnCattura");
    // A directory named occupato.jpg makes writing a file at that path fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"occupato.jpg"_s));
    platform.fakeDialogs.saveAnswers.push_back(path(u"occupato.jpg"_s));
    click(*dialog, "btnSalvaFotogramma");
    // The frozen frame survives the failed save.
    EXPECT_EQ(dialog->imgTarget()->picture(), frame(6));
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, u"Attenzione: non è stato possibile salvare la foto del dipendente."_s);
}

// Without a camera switching on is not offered and nothing is said; the rest still works.
TEST_F(WebcamTest, WithoutACameraTheDialogStaysUsable)
{
    // The fake now reports no camera.
    platform.fakeCamera.present = false;
    auto dialog = openDialog();
    auto* accendi = dialog->findChild<QPushButton*>(u"btnAccendi"_s);
    EXPECT_FALSE(accendi->isEnabled());
    EXPECT_FALSE(accendi->toolTip().isEmpty());
    // Clicks on the disabled btnAccendi and on btnSpegni must start nothing and show no message.
    click(*dialog, "btnAccendi");
    click(*dialog, "btnSpegni");
    EXPECT_EQ(platform.fakeCamera.starts, 0);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // Every other button stays enabled.
    for (const char* name : {"btnSpegni", "btnCattura", "btnSalvaFotogramma", "btnImportaFoto", "btnClose"})
        EXPECT_TRUE(dialog->findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name;
    click(*dialog, "btnCattura");
    // With no frame ever shown, capture copies the initial camera picture into imgTarget.
    EXPECT_EQ(dialog->imgTarget()->picture(), TfrmWebCam::cameraPicture());
    click(*dialog, "btnImportaFoto");
    EXPECT_EQ(card->photo(), TfrmWebCam::cameraPicture());
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

// A picture of the dialog for looking at; run with SOLVANTA_SHOTS set to a folder.
TEST_F(WebcamTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    QDir().mkpath(folder);
    auto dialog = openDialog();
    dialog->grab().save(folder + u"/webcam_initial.png"_s);
    click(*dialog, "btnAccendi");
    pushFromWorker({frame(3)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->imgCamera()->picture() == frame(3); }, 5000));
    click(*dialog, "btnCattura");
    // Pushed after the capture, so the live and frozen pictures differ in the shot.
    pushFromWorker({frame(8, QColor(0x4F, 0x73, 0x97))});
    QTest::qWait(50);
    dialog->grab().save(folder + u"/webcam.png"_s);
    // The next dialog is opened without a camera for the third picture.
    platform.fakeCamera.present = false;
    auto idle = openDialog();
    idle->grab().save(folder + u"/webcam_nocamera.png"_s);
}

} // namespace
