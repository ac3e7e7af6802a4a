// The photo slideshow: archive order on each tick, the last photo held for two ticks,
// the empty archive, archive failures while the show runs, and closing with a click.
#include "registry/Photo.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmSlideshow_Dipendenti.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "storage/DataFolder.h"
#include "storage/TRecordFile.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using solvanta::test::Box;

namespace {

// Bytes of one archive record; writeCards and the size check after the first show multiply it by
// the card count.
constexpr int kRecordSize = 3356;
// Milliseconds; replaces the show's 6000 ms interval so several ticks fit within waitFor's two
// seconds.
constexpr int kFastInterval = 15;

// Runs the event loop until done() holds or two seconds have passed.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000)
        QTest::qWait(2);
    // Checked once more after the loop, so a timeout returns false and a condition met on the last
    // wait still returns true.
    return done();
}

// Names a shown picture: the show's own waiting picture or a photo's solid colour.
QString colourName(const solvanta::TfrmSlideshow_Dipendenti& show)
{
    const QImage& picture = show.imgFoto()->picture();
    // The imgBianco frame's picture stands for the waiting state; any other picture is named by
    // its centre pixel.
    if (picture == show.findChild<solvanta::PhotoFrame*>(u"imgBianco"_s)->picture())
        return u"waiting"_s;
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // Loose bounds, over 200 and under 60, accept solid photos whose colours JPEG compression has
    // shifted slightly; anything else comes back as its #rrggbb name.
    if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
        return u"red"_s;
    if (c.green() > 200 && c.red() < 60 && c.blue() < 60)
        return u"green"_s;
    if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
        return u"blue"_s;
    return c.name();
}

class SlideshowTest : public solvanta::test::ScreensTest {
protected:
    SlideshowTest()
        : card(screens->frmDipendenti())
    {
        // The card is brought up from the start menu and the messages shown so far are cleared, so
        // each test counts only the show's own boxes.
        screens->handOver(screens->frmAvvio(), card);
        platform.fakeMessages.clear();
    }

    // Records of any content: the show needs only their number.
    static void writeCards(int count)
    {
        solvanta::test::writeBytes(solvanta::employeeArchivePath(), QByteArray(count * kRecordSize, '\0'));
    }
    static void writePhoto(int position, QColor colour)
    {
        QImage image(90, 120, QImage::Format_RGB32);
        image.fill(colour);
        QDir().mkpath(solvanta::photosFolder());
        // Writes a 90x120 solid JPEG at the card's photo position, after making the photos folder.
        ASSERT_TRUE(image.save(solvanta::photoPath(position), "JPG"));
    }

    // Opens the show from the card's button and runs steps while it is open.
    void runShow(const std::function<void(solvanta::TfrmSlideshow_Dipendenti&)>& steps)
    {
        bool ran = false;
        // The show is modal: this hook receives it from the fake dialog runner and runs steps
        // while it is open; ran proves the click on cmdSlideshow really opened it.
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            auto* show = qobject_cast<solvanta::TfrmSlideshow_Dipendenti*>(&d);
            ASSERT_NE(show, nullptr);
            ran = true;
            steps(*show);
        };
        QTest::mouseClick(card->findChild<QWidget*>(u"cmdSlideshow"_s), Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    solvanta::TfrmDipendenti* card;
};

TEST_F(SlideshowTest, ThreeCardsShowInOrderTheLastTwiceThenAgainFromTheFirst)
{
    writeCards(3);
    writePhoto(1, Qt::red);
    writePhoto(3, Qt::blue); // the second card has no photo file
    platform.fakeScreen.size = QSize(1280, 1024);
    runShow([&](solvanta::TfrmSlideshow_Dipendenti& show) {
        EXPECT_EQ(show.windowTitle(), u" Slide show foto dipendenti"_s);
        EXPECT_EQ(show.timer()->objectName(), u"Timer"_s);
        EXPECT_EQ(show.timer()->interval(), 6000);
        EXPECT_TRUE(show.timer()->isActive());
        EXPECT_EQ(show.panContainer()->size(), QSize(1220, 934));
        EXPECT_EQ(show.imgFoto()->size(), QSize(1220, 934));
        EXPECT_EQ(colourName(show), u"waiting"_s);
        EXPECT_EQ(show.lblPosizione()->text(), QString());

        QStringList positions;
        QStringList pictures;
        // Connected after the show's own handler, so it sees each tick's result.
        QObject::connect(show.timer(), &QTimer::timeout, &show, [&] {
            positions << show.lblPosizione()->text();
            pictures << colourName(show);
        });
        // Shortened only after the recording handler is connected, so no fast tick goes
        // unrecorded.
        show.timer()->setInterval(kFastInterval);
        ASSERT_TRUE(waitFor([&] { return positions.size() >= 5; }));
        // Stopped before steps returns so no later tick calls the handler after positions and
        // pictures are gone.
        show.timer()->stop();
        // Five ticks give positions 1, 2, 3, then 0 while the blue third photo stays up, then 1
        // again; card 2 has no photo file and shows the waiting picture.
        EXPECT_EQ(positions.mid(0, 5), QStringList({u"1"_s, u"2"_s, u"3"_s, u"0"_s, u"1"_s}));
        EXPECT_EQ(pictures.mid(0, 5), QStringList({u"red"_s, u"waiting"_s, u"blue"_s, u"blue"_s, u"red"_s}));
    });
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    // The show only reads: archive and photos are as they were.
    EXPECT_EQ(QFileInfo(solvanta::employeeArchivePath()).size(), 3 * kRecordSize);
    EXPECT_FALSE(QFile::exists(solvanta::photoPath(2)));
}

TEST_F(SlideshowTest, EmptyArchiveShowsTheMessageThenCloses)
{
    runShow([&](solvanta::TfrmSlideshow_Dipendenti& show) {
        // Starts true so the check fails if no box ever opens; the hook overwrites it with the
        // timer's state at the moment the box appears.
        bool timerRanDuringBox = true;
        platform.fakeMessages.onShow = [&](const solvanta::test::ShownBox&) {
            timerRanDuringBox = show.timer()->isActive();
        };
        show.timer()->setInterval(kFastInterval);
        // No cards were written, so the show is expected to hide itself after its message.
        ASSERT_TRUE(waitFor([&] { return !show.isVisible(); }));
        EXPECT_FALSE(timerRanDuringBox);
        EXPECT_FALSE(show.timer()->isActive());
        EXPECT_EQ(show.lblPosizione()->text(), QString());
        EXPECT_EQ(colourName(show), u"waiting"_s);
    });
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Information);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, u"L'archivio non contiene nessuna scheda."_s);
}

TEST_F(SlideshowTest, ArchiveFailureShowsOneBoxAtATimeAndTriesAgain)
{
    // A folder with the archive's file name makes the archive unreadable, so each read the show
    // attempts fails.
    ASSERT_TRUE(QDir(solvanta::dataFolder()).mkdir(u"Archivio_Dipendenti.pro"_s));
    runShow([&](solvanta::TfrmSlideshow_Dipendenti& show) {
        int openBoxes = 0;
        int mostOpen = 0;
        bool timerRanDuringBox = false;
        platform.fakeMessages.onShow = [&](const solvanta::test::ShownBox&) {
            timerRanDuringBox = timerRanDuringBox || show.timer()->isActive();
            ++openBoxes;
            // mostOpen reaches 2 only if a tick opens another box while this one is still waiting
            // in its loop.
            mostOpen = std::max(mostOpen, openBoxes);
            // While the box is open, several intervals pass in its event loop.
            QTest::qWait(8 * kFastInterval);
            --openBoxes;
        };
        show.timer()->setInterval(kFastInterval);
        // A second box proves the show tries again after the first closes, while it stays open
        // with its timer running.
        ASSERT_TRUE(waitFor([&] { return platform.fakeMessages.shown.size() >= 2; }));
        EXPECT_EQ(mostOpen, 1);
        EXPECT_FALSE(timerRanDuringBox);
        EXPECT_TRUE(show.isVisible());
        EXPECT_TRUE(show.timer()->isActive());
        // Cleared before stopping so no box opened from here on runs the hook, whose captured
        // locals end with steps.
        platform.fakeMessages.onShow = nullptr;
        show.timer()->stop();
    });
    for (const auto& box : platform.fakeMessages.shown) {
        EXPECT_EQ(box.kind, Box::Error);
        EXPECT_EQ(box.text, solvanta::archiveMessage());
    }
}

TEST_F(SlideshowTest, ClickOnThePictureOrThePanelClosesAndStopsTheTimer)
{
    // One card, so the show does not close itself on an empty archive before the click.
    writeCards(1);
    for (const char* target : {"imgFoto", "panContainer"}) {
        runShow([&](solvanta::TfrmSlideshow_Dipendenti& show) {
            // The click lands at (4, 4) inside the target; after it the show must be hidden and
            // its timer stopped.
            QTest::mouseClick(show.findChild<QWidget*>(QLatin1String(target)), Qt::LeftButton, {}, QPoint(4, 4));
            EXPECT_FALSE(show.isVisible()) << target;
            EXPECT_FALSE(show.timer()->isActive()) << target;
        });
    }
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

} // namespace
