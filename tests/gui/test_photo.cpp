// The card's photo: loading, saving to disk, clearing, the photo file of each card
// position, and the full-size view.
#include "registry/Photo.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmZoom.h"
#include "shell/Screens.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "support/FakePlatform.h"
#include "support/GuiHelpers.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

using namespace Qt::StringLiterals;
using solvanta::test::Box;

namespace {

using solvanta::test::imageDifference;

// A small portrait drawn for the tests: a face on a coloured background.
QImage portrait(QSize size, QColor background)
{
    // RGB32 has no alpha channel, so saving as JPEG or BMP keeps the same pixels apart from
    // compression.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from top to bottom, from a lighter shade of the background to the
    // background itself.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, background.lighter(130));
    g.setColorAt(1, background);
    p.fillRect(image.rect(), g);
    // Every shape is placed at fractions of the width and height, so any size gives the same
    // drawing. At 640 × 820 the face ellipse spans x 192 to 448 and y about 180 to 492.
    const qreal w = size.width();
    const qreal h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x3E, 0x5C));
    QPainterPath body;
    body.moveTo(w * 0.12, h);
    body.cubicTo(w * 0.15, h * 0.70, w * 0.85, h * 0.70, w * 0.88, h);
    p.drawPath(body);
    p.setBrush(QColor(0xF1, 0xC2, 0x9B));
    p.drawRect(QRectF(w * 0.43, h * 0.52, w * 0.14, h * 0.14));
    p.drawEllipse(QRectF(w * 0.30, h * 0.22, w * 0.40, h * 0.38));
    p.setBrush(QColor(0x5A, 0x3B, 0x22));
    // Qt takes angles in sixteenths of a degree, so 0 to 180 × 16 is the upper half of the
    // ellipse, drawn above the face.
    p.drawChord(QRectF(w * 0.29, h * 0.19, w * 0.42, h * 0.30), 0, 180 * 16);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawEllipse(QPointF(w * 0.42, h * 0.40), w * 0.025, w * 0.025);
    p.drawEllipse(QPointF(w * 0.58, h * 0.40), w * 0.025, w * 0.025);
    // The pen width grows with the picture: a width of 640 gives 7.68 pixels, with round ends on
    // the arc.
    p.setPen(QPen(QColor(0xA0, 0x50, 0x40), w * 0.012, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // An arc starting at 200° and spanning 140°, drawn below the eyes with the pen only.
    p.drawArc(QRectF(w * 0.43, h * 0.44, w * 0.14, h * 0.08), 200 * 16, 140 * 16);
    return image;
}

QByteArray fileFormat(const QString& path)
{
    QImageReader reader(path);
    // The format is read from the bytes, not the file name, so a file saved under a name without
    // extension is still recognised as "jpeg".
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

class PhotoTest : public solvanta::test::ScreensTest {
protected:
    // Each test starts on the employee card with the message log emptied, so the tests count only
    // the boxes their own clicks bring up.
    PhotoTest()
        : card(screens->frmDipendenti())
    {
        card->present();
        platform.fakeMessages.clear();
    }

    QLineEdit* edit(const char* name) const { return card->findChild<QLineEdit*>(QLatin1String(name)); }
    QLabel* label(const char* name) const { return card->findChild<QLabel*>(QLatin1String(name)); }
    // An ASSERT in this void helper stops only the helper, so a missing control is reported with
    // its name instead of being clicked.
    void click(const char* name) const
    {
        QWidget* w = card->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        QTest::mouseClick(w, Qt::LeftButton);
    }

    // The five fields a save needs. Saving a card without them draws a warning instead of storing
    // it.
    void fillMandatory()
    {
        edit("txtDipendente")->setText(u"Rossi Mario"_s);
        edit("txtCodFisc")->setText(u"RSSMRA80A01H501U"_s);
        edit("txtCel")->setText(u"3331234567"_s);
        edit("txtQualifica")->setText(u"Impiegato"_s);
        edit("txtReparto")->setText(u"Vendite"_s);
    }

    // Saves a picture file and loads it into the card through the load button.
    void loadIntoCard(const QImage& picture, const char* format, const QString& name)
    {
        // The picture is written to the test folder in the given format. Its path is queued as the
        // answer to the next open dialog before the load button is clicked.
        const QString file = path(name);
        ASSERT_TRUE(picture.save(file, format));
        platform.fakeDialogs.openAnswers.push_back(file);
        click("btnCaricaFoto");
    }

    solvanta::TfrmDipendenti* card;
};

TEST_F(PhotoTest, LoadsJpegAndBitmapAtFullSize)
{
    const struct {
        const char* format;
        const char* name;
        QColor colour;
    } cases[] = {{"JPG", "ritratto.jpg", QColor(0x4A, 0x7A, 0xA8)}, {"BMP", "ritratto.bmp", QColor(0x7A, 0xA8, 0x4A)}};
    for (const auto& c : cases) {
        const QImage picture = portrait(QSize(640, 820), c.colour);
        loadIntoCard(picture, c.format, QString::fromLatin1(c.name));
        // Both formats load at their full 640 × 820. A difference below 3.0 allows for the loss of
        // JPEG coding.
        EXPECT_EQ(card->photo().size(), QSize(640, 820)) << c.name;
        EXPECT_LT(imageDifference(card->photo(), picture), 3.0) << c.name;
    }
    // The title of the dialog from the last load.
    EXPECT_EQ(platform.fakeDialogs.openTitles.constLast(),
              u"Selezionare un file di immagine in formato Jpeg o Bitmap."_s);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
    // Nothing reaches the disk before the card is saved.
    EXPECT_FALSE(QDir(solvanta::photosFolder()).exists(u"Scheda_Dipendente_1.jpg"_s));
}

TEST_F(PhotoTest, UnreadableFileGivesThePlaceholderAndCancelChangesNothing)
{
    const QImage picture = portrait(QSize(300, 400), Qt::darkCyan);
    loadIntoCard(picture, "JPG", u"buona.jpg"_s);
    ASSERT_EQ(card->photo().size(), picture.size());

    // An empty answer stands for a cancelled dialog and leaves the loaded photo in place.
    platform.fakeDialogs.openAnswers.push_back(QString()); // cancelled
    click("btnCaricaFoto");
    EXPECT_EQ(card->photo().size(), picture.size());

    // Bytes that make no readable picture; the explicit length keeps exactly the literal's 24
    // bytes. Loading them shows the placeholder, with no box.
    solvanta::test::writeBytes(path(u"rotta.jpg"_s), QByteArray("\xFF\xD8 not really a picture", 24));
    platform.fakeDialogs.openAnswers.push_back(path(u"rotta.jpg"_s));
    click("btnCaricaFoto");
    EXPECT_EQ(card->photo(), card->placeholderPhoto());
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(PhotoTest, SavesToDiskAsJpegAddingTheExtension)
{
    const QImage picture = portrait(QSize(320, 410), QColor(0xA8, 0x4A, 0x7A));
    // The photo is loaded from PNG, but every save below writes JPEG content.
    loadIntoCard(picture, "PNG", u"ritratto.png"_s);

    const struct {
        QString answer;
        QString written;
    } cases[] = {{path(u"copia"_s), path(u"copia.jpg"_s)}, {path(u"altra.jpg"_s), path(u"altra.jpg"_s)}};
    for (const auto& c : cases) {
        platform.fakeDialogs.saveAnswers.push_back(c.answer);
        click("btnSalvaFoto");
        EXPECT_EQ(fileFormat(c.written), "jpeg") << c.written.toStdString();
        EXPECT_LT(imageDifference(QImage(c.written), picture), 3.0);
    }
    // Each save dialog proposes "Foto.jpg".
    EXPECT_EQ(platform.fakeDialogs.saveProposals, QStringList({u"Foto.jpg"_s, u"Foto.jpg"_s}));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // Cancelling writes nothing.
    platform.fakeDialogs.saveAnswers.push_back(QString());
    click("btnSalvaFoto");
    // Two JPEG files are in the folder: the two copies. The source was PNG, and the cancelled save
    // added none.
    EXPECT_EQ(QDir(m_dir.path()).entryList({u"*.jpg"_s}).size(), 2);
}

TEST_F(PhotoTest, FailedSaveToDiskKeepsThePhotoAndSaysSo)
{
    const QImage picture = portrait(QSize(320, 410), Qt::darkYellow);
    loadIntoCard(picture, "PNG", u"ritratto.png"_s);
    // A folder under the chosen name makes the file write fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"occupato.jpg"_s));
    platform.fakeDialogs.saveAnswers.push_back(path(u"occupato.jpg"_s));
    click("btnSalvaFoto");
    EXPECT_EQ(card->photo().size(), picture.size());
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    // The failure brings up a warning box, and the card keeps its photo.
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    EXPECT_EQ(platform.fakeMessages.shown[0].text, u"Attenzione: non è stato possibile salvare la foto del dipendente."_s);
}

TEST_F(PhotoTest, ClearingThePhotoReachesTheDiskOnlyWithTheNextSave)
{
    const QImage picture = portrait(QSize(300, 380), Qt::darkGreen);
    loadIntoCard(picture, "PNG", u"ritratto.png"_s);
    fillMandatory();
    // The first save writes the photo file for position 1.
    click("cmdSalva");
    const QString photoFile = solvanta::photoPath(1);
    const QByteArray saved = solvanta::test::readBytes(photoFile);
    ASSERT_FALSE(saved.isEmpty());

    // Clearing shows the placeholder on the card. Moving away and back reloads the file, which
    // still has the saved bytes and picture.
    click("btnCancFoto");
    EXPECT_EQ(card->photo(), card->placeholderPhoto());
    click("cmdNuovo");
    click("cmdPrimo");
    EXPECT_EQ(solvanta::test::readBytes(photoFile), saved);
    EXPECT_LT(imageDifference(card->photo(), picture), 3.0);

    click("btnCancFoto");
    // Only a save after clearing replaces the file.
    click("cmdSalva");
    // The placeholder now stands in the photo file.
    EXPECT_LT(imageDifference(QImage(photoFile), card->placeholderPhoto()), 3.0);
}

TEST_F(PhotoTest, MissingOrDamagedPhotoFileShowsThePlaceholderSilently)
{
    fillMandatory();
    // Builds a second card after the first, with an empty new card refused in between. The
    // assertion confirms that the card shown is at position 2.
    click("cmdSalva");
    click("cmdSalva");
    click("cmdNuovo");
    click("cmdSalva"); // mandatory warning; the card is empty
    fillMandatory();
    click("cmdSalva");
    ASSERT_EQ(label("lblPosizione")->text(), u"2"_s);
    const QImage picture = portrait(QSize(200, 260), Qt::darkRed);
    // Outside the card screen, the first card's photo file is replaced by a fresh picture and the
    // second card's file is removed.
    ASSERT_TRUE(picture.save(solvanta::photoPath(1), "JPG"));
    QFile::remove(solvanta::photoPath(2));
    platform.fakeMessages.clear();

    click("cmdPrimo");
    EXPECT_LT(imageDifference(card->photo(), picture), 3.0);
    // A missing photo file gives the placeholder.
    click("cmdAvanti");
    EXPECT_EQ(card->photo(), card->placeholderPhoto());
    // 300 repeated bytes that make no picture. A damaged file gives the placeholder too, and
    // neither case shows a box.
    solvanta::test::writeBytes(solvanta::photoPath(1), QByteArray(300, '\x07'));
    click("cmdPrimo");
    EXPECT_EQ(card->photo(), card->placeholderPhoto());
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(PhotoTest, LoadingCreatesThePhotoFolder)
{
    // A record written by another tool, with no photo folder at all.
    solvanta::TSchedaDipendente record;
    record.setText(solvanta::emp::Dipendente, u"Bianchi Anna"_s);
    // A bare record is written straight into the archive, and the photo folder does not exist yet.
    solvanta::test::writeBytes(solvanta::employeeArchivePath(), record.bytes());
    ASSERT_FALSE(QDir(solvanta::photosFolder()).exists());
    // Showing the record creates the folder, even though there is no photo to load.
    click("cmdPrimo");
    EXPECT_TRUE(QDir(solvanta::photosFolder()).exists());
    EXPECT_EQ(card->photo(), card->placeholderPhoto());
}

TEST_F(PhotoTest, ZoomShowsThePhotoAtScreenSizeAndClosesOnClick)
{
    const QImage picture = portrait(QSize(500, 640), Qt::darkBlue);
    loadIntoCard(picture, "PNG", u"ritratto.png"_s);
    // A fake screen of 1400 × 1000 gives a zoom panel of 1340 × 910, that is 60 narrower and 90
    // shorter.
    platform.fakeScreen.size = QSize(1400, 1000);
    for (const char* target : {"imgFoto", "panContainer"}) {
        bool checked = false;
        // The hook runs while the zoom dialog is modal, once per target. The checked flag proves
        // it ran, since a hook that never ran would check nothing.
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            auto* zoom = qobject_cast<solvanta::TfrmZoom*>(&dialog);
            ASSERT_NE(zoom, nullptr);
            EXPECT_EQ(zoom->parentWidget(), card);
            EXPECT_EQ(zoom->windowTitle(), u" Fai clic sulla foto per chiudere questa finestra"_s);
            EXPECT_EQ(zoom->panContainer()->size(), QSize(1340, 910));
            EXPECT_EQ(zoom->imgFoto()->size(), QSize(1340, 910));
            EXPECT_EQ(zoom->imgFoto()->picture(), card->photo());
            // Fitted with its proportions kept: 500 x 640 grows to the full height (710.9 wide, cut to 710).
            EXPECT_EQ(zoom->imgFoto()->pictureRect().size(), QSize(710, 910));
            QWidget* w = zoom->findChild<QWidget*>(QLatin1String(target));
            const QPoint corner(3, 3);
            // A click near the corner of either the image or its container closes the zoom.
            QTest::mouseClick(w, Qt::LeftButton, {}, corner);
            EXPECT_FALSE(zoom->isVisible()) << target;
            checked = true;
        };
        click("btnZoomFoto");
        EXPECT_TRUE(checked);
    }
}

// Pictures of the card and the zoom for looking at; run with SOLVANTA_SHOTS set to a folder.
TEST_F(PhotoTest, Screenshots)
{
    // Skipped unless the variable names a folder. The pictures are for looking at and are not
    // compared.
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    QDir().mkpath(folder);
    const QImage picture = portrait(QSize(600, 780), QColor(0x6A, 0x8F, 0xB5));
    loadIntoCard(picture, "JPG", u"ritratto.jpg"_s);
    const char* values[][2] = {
        {"txtDipendente", "Rossi Mario"}, {"txtSesso", "M"}, {"txtDataNasc", "01/01/1980"},
        {"txtCittadinanza", "Italiana"}, {"txtLuogoNasc", "Roma"},
        {"txtIndirizzo", "Via Giuseppe Garibaldi 123, scala B, interno 7"}, {"txtCitta", "Roma"},
        {"txtCap", "00184"}, {"txtNazione", "Italia"}, {"txtCodFisc", "RSSMRA80A01H501U"},
        {"txtCivile", "Coniugato"}, {"txtPartitaIva", "12345678903"}, {"txtStudio", "Laurea in economia"},
        {"txtLingue", "Inglese, francese, tedesco"}, {"txtEmail", "mario.rossi@example.it"},
        {"txtTel", "06 1234567"}, {"txtCel", "3331234567"}, {"txtQualifica", "Impiegato"},
        {"txtReparto", "Amministrazione"}, {"txtDisponibilita", "Lun-Ven 9-18"},
        {"txtMansioni", "Contabilità fornitori, prima nota, riconciliazioni bancarie"},
        {"txtIban", "IT60X0542811101000000123456"}, {"txtDataAss", "15/03/2010"},
        {"txtRetribuzione", "CCNL commercio, 3° livello"}, {"txtNote", "Referente per la sicurezza"},
    };
    // Sets every card field; the mandatory ones are set again by fillMandatory.
    for (const auto& v : values)
        edit(v[0])->setText(QString::fromUtf8(v[1]));
    fillMandatory();
    edit("txtDipendente")->setText(u"Rossi Mario"_s);
    click("cmdSalva");
    click("cmdPrimo");
    // The focus is put on one field so the picture shows a focused control.
    edit("txtCittadinanza")->setFocus();
    QCoreApplication::processEvents();
    card->resize(1100, 760);
    QCoreApplication::processEvents();
    card->grab().save(folder + u"/card.png"_s);

    click("cmdNuovo");
    QCoreApplication::processEvents();
    card->grab().save(folder + u"/card_new.png"_s);
    click("cmdPrimo");

    platform.fakeScreen.size = QSize(1024, 768);
    // The hook saves whichever dialog opens: the zoom under its own name, anything else as the
    // slideshow.
    platform.fakeDialogs.onModal = [&](QDialog& dialog) {
        dialog.resize(1024, 740);
        QCoreApplication::processEvents();
        dialog.grab().save(folder + (qobject_cast<solvanta::TfrmZoom*>(&dialog) ? u"/zoom.png"_s : u"/slideshow.png"_s));
    };
    click("btnZoomFoto");

    // The slideshow while it waits for its first photo.
    click("cmdSlideshow");
}

} // namespace
