// Printing and previewing the card: the "Scheda dipendente" sheet with every box at its
// place, what the card shows at that moment (saved or not), the photo or the placeholder,
// and the outcomes of the print dialog.
#include "registry/TfrmAnteprimaDipendenti.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmStampaDipendenti.h"
#include "reports/Report.h"
#include "reports/ReportPreview.h"
#include "shell/Screens.h"
#include "storage/EmployeeRecord.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using solvanta::test::Box;
namespace emp = solvanta::emp;
namespace reports = solvanta::reports;

namespace {

// The fully opaque fill that the title bar and every caption strip on the sheet are expected to
// carry.
constexpr reports::Argb kRoyalBlue = 0xFF4169E1;

// A filled card: every field holds a text, some with blanks around it.
const std::pair<int, const char*> kCard[] = {
    {emp::Dipendente, "  Rossi Mario  "},
    {emp::Sesso, "M"},
    {emp::DataNasc, "01/01/1980"},
    {emp::Cittadinanza, "Italiana"},
    {emp::LuogoNasc, "Roma"},
    {emp::Indirizzo, "Via Giuseppe Garibaldi 123, scala B"},
    {emp::Citta, "Roma"},
    {emp::Cap, "00184"},
    {emp::Nazione, "Italia"},
    {emp::CodFisc, "RSSMRA80A01H501U"},
    {emp::Civile, "Coniugato"},
    {emp::PartitaIva, "12345678903"},
    {emp::Studio, "Laurea in economia e commercio"},
    {emp::Lingue, " Inglese, francese "},
    {emp::Email, "mario.rossi@example.it"},
    {emp::Tel, "06 1234567"},
    {emp::Cel, "3331234567"},
    {emp::Qualifica, "Impiegato amministrativo"},
    {emp::Reparto, "Amministrazione"},
    {emp::Disponibilita, "Lun-Ven 9:00-18:00"},
    {emp::Mansioni, "Contabilità fornitori, prima nota, riconciliazioni bancarie"},
    {emp::Iban, "IT60X0542811101000000123456"},
    {emp::DataAss, "15/03/2010"},
    {emp::Retribuzione, "CCNL commercio, 3° livello"},
    {emp::Note, "Referente per la sicurezza sul lavoro"},
};

QImage portrait(QSize size)
{
    // QImage leaves its pixels uninitialised, so the fillRect over the whole rect below is what
    // gives every pixel a defined value.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x8F, 0xB3, 0xD6));
    g.setColorAt(1, QColor(0x4A, 0x7A, 0xA8));
    p.fillRect(image.rect(), g);
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x3E, 0x5C));
    p.drawEllipse(QRectF(w * 0.15, h * 0.68, w * 0.70, h * 0.60));
    p.setBrush(QColor(0xF1, 0xC2, 0x9B));
    p.drawEllipse(QRectF(w * 0.30, h * 0.20, w * 0.40, h * 0.40));
    p.setBrush(QColor(0x5A, 0x3B, 0x22));
    // Angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of that ellipse.
    p.drawChord(QRectF(w * 0.29, h * 0.17, w * 0.42, h * 0.30), 0, 180 * 16);
    return image;
}

// Each test gets a fresh card from the shared screens, and the fake platform records dialogs,
// print dialogs and message boxes instead of showing them.
class CardPrintTest : public solvanta::test::ScreensTest {
protected:
    CardPrintTest()
        : card(screens->frmDipendenti())
    {
        card->present();
        // Messages raised while the card opens are dropped, so each test's checks on shown
        // messages only see what its own action caused.
        platform.fakeMessages.clear();
    }

    void fillCard()
    {
        // Texts are written exactly as in kCard, blanks included, so the print tests can check
        // that the sheet trims them.
        for (const auto& [field, text] : kCard)
            card->field(field)->setText(QString::fromUtf8(text));
    }

    // Opens the print (cmdStampa) or preview (cmdAnteprima) screen from the card, lets
    // arrange look at it, presses its action button and keeps the pages it prepared (also
    // written as PDF to pdfOut when given).
    void runAction(
        const char* button, const std::function<void(QDialog&)>& arrange = {}, const QString& pdfOut = {})
    {
        // The fake runs this hook in place of each modal loop. A ReportPreview opened from the
        // preview screen is only counted, and captured when previewShot is set. Any other dialog
        // is the print or preview screen itself, which gets the action button pressed.
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            if (qobject_cast<reports::ReportPreview*>(&dialog)) {
                ++previews;
                // Resizing and processing events lets the layout settle before the grab; otherwise
                // the picture could show the dialog's unlaid-out state.
                if (!previewShot.isEmpty()) {
                    dialog.resize(900, 760);
                    QCoreApplication::processEvents();
                    dialog.grab().save(previewShot);
                }
                return;
            }
            dialogs.append(dialog.objectName());
            captions.append(dialog.windowTitle());
            // A failing ASSERT here only returns from the lambda, not from the test, so nothing
            // after it runs for this dialog.
            auto* report = dialog.findChild<reports::Report*>(u"repDocumento"_s);
            ASSERT_NE(report, nullptr);
            // Output is sent to printFile so the tests can check whether the print path wrote
            // anything.
            report->setPrintFile(printFile);
            if (arrange)
                arrange(dialog);
            // On the preview screen this same button opens the ReportPreview inside the click, and
            // that nested modal comes back into the first branch of this hook.
            QTest::mouseClick(dialog.findChild<QPushButton*>(u"btnStampa"_s), Qt::LeftButton);
            // Read right after the click, visibility tells whether the screen closed itself once
            // its action was done.
            closedAfterAction = !dialog.isVisible();
            // Pages are copied after the action, because that is when the report has prepared
            // them; each call replaces the pages of the previous one.
            pages = report->pages();
            if (!pdfOut.isEmpty()) {
                EXPECT_TRUE(report->writePdf(pdfOut));
            }
        };
        // The screen opens modally within this click, so every capture above has happened by the
        // time the click returns.
        QTest::mouseClick(card->findChild<QWidget*>(QLatin1String(button)), Qt::LeftButton);
        // The hook captures arrange and pdfOut by reference, so it is cleared before those
        // references go out of scope.
        platform.fakeDialogs.onModal = nullptr;
    }

    // Looks only at the first page and returns the first Memo whose text matches exactly, or null.
    // Callers must first make sure pages is not empty.
    const reports::PageItem* memoWithText(const QString& text) const
    {
        for (const auto& item : pages.front().items)
            if (item.kind == reports::ObjectKind::Memo && item.text == text)
                return &item;
        return nullptr;
    }

    solvanta::TfrmDipendenti* card;
    QString printFile = path(u"scheda.pdf"_s);
    std::vector<reports::Page> pages;
    QStringList dialogs;
    QStringList captions;
    int previews = 0;
    // Left empty, no screenshot of the ReportPreview window is taken.
    QString previewShot;
    // Stays false until an action runs, so a test whose dialog never opened cannot pass this check
    // by accident.
    bool closedAfterAction = false;
};

TEST_F(CardPrintTest, EveryBoxOfTheSheetIsAtItsPlace)
{
    fillCard();
    runAction("cmdStampa");
    ASSERT_EQ(pages.size(), 1u);
    const reports::Page& page = pages.front();
    // A4 in millimetres with 10 mm margins leaves 190 mm of width. The 188 mm wide title at x=1
    // therefore leaves 1 mm on each side.
    EXPECT_EQ(page.paperSize, QSizeF(210, 297));
    EXPECT_EQ(page.margins, QMarginsF(10, 10, 10, 10));

    const reports::PageItem* title = page.item(u"txtDipendente"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect, QRectF(1, 1, 188, 8));
    EXPECT_EQ(title->style.fontFamily, u"Arial"_s);
    EXPECT_EQ(title->style.pointSize, 12);
    EXPECT_EQ(title->style.color, reports::kWhite);
    EXPECT_EQ(title->style.hAlign, reports::HAlign::Center);
    EXPECT_EQ(title->style.vAlign, reports::VAlign::Center);
    // The royal-blue bar lies under the title text.
    bool bar = false;
    // The bar has no name to look up, so every item is scanned and any Rectangle with that rect
    // and fill counts.
    for (const auto& item : page.items)
        bar = bar
            || (item.kind == reports::ObjectKind::Rectangle && item.rect == QRectF(1, 1, 188, 8)
                && item.fill == kRoyalBlue);
    EXPECT_TRUE(bar);

    // Each box is a 4.8 mm caption strip over a 6 mm value field, and rows start 14 mm apart. For
    // example, LUOGO DI NASCITA has its caption at 153, its value from 157.8 to 163.8, and the
    // next row at 167.
    const struct {
        const char* caption;
        const char* object;
        double top, left, width;
    } boxes[] = {
        {"LUOGO DI NASCITA", "txtLuogoNasc", 153, 1, 58},
        {"DATA DI NASCITA", "txtDataNasc", 153, 61, 32},
        {"SESSO", "txtSesso", 153, 95, 16},
        {"INDIRIZZO", "txtIndirizzo", 153, 113, 76},
        {"CITTA'", "txtCitta", 167, 1, 58},
        {"CAP", "txtCap", 167, 61, 32},
        {"NAZIONE", "txtNazione", 167, 95, 45},
        {"CODICE FISCALE", "txtCodFisc", 167, 142, 47},
        {"TITOLO DI STUDIO", "txtStudio", 181, 1, 92},
        {"LINGUE CONOSCIUTE", "txtLingue", 181, 95, 94},
        {"REPARTO", "txtReparto", 195, 1, 92},
        {"STATO CIVILE", "txtCivile", 195, 95, 45},
        {"CITTADINANZA", "txtCittadinanza", 195, 142, 47},
        {"QUALIFICA", "txtQualifica", 209, 1, 92},
        {"DISPONIBILITA'", "txtDisponibilita", 209, 95, 94},
        {"E-MAIL", "txtEmail", 223, 1, 49},
        {"TEL. CASA", "txtTel", 223, 52, 41},
        {"TEL. CELLULARE", "txtCel", 223, 95, 45},
        {"DATA ASSUNZIONE", "txtDataAss", 223, 142, 47},
        {"IBAN", "txtIban", 237, 1, 59},
        {"PARTITA IVA", "txtPartitaIva", 237, 62, 31},
        {"RETRIBUZIONE", "txtRetribuzione", 237, 95, 94},
        {"MANSIONI", "txtMansioni", 251, 1, 188},
        {"NOTE", "txtNote", 265, 1, 188},
    };
    for (const auto& b : boxes) {
        // Captions carry no object name here, so each one is found by its exact text.
        const reports::PageItem* caption = memoWithText(QString::fromLatin1(b.caption));
        ASSERT_NE(caption, nullptr) << b.caption;
        EXPECT_EQ(caption->rect, QRectF(b.left, b.top, b.width, 4.8)) << b.caption;
        EXPECT_EQ(caption->fill, kRoyalBlue) << b.caption;
        EXPECT_EQ(caption->style.fontFamily, u"Arial"_s) << b.caption;
        EXPECT_EQ(caption->style.pointSize, 8) << b.caption;
        EXPECT_TRUE(caption->style.bold) << b.caption;
        EXPECT_EQ(caption->style.color, reports::kWhite) << b.caption;

        const reports::PageItem* value = page.item(QString::fromLatin1(b.object));
        ASSERT_NE(value, nullptr) << b.object;
        EXPECT_EQ(value->rect, QRectF(b.left, b.top + 4.8, b.width, 6)) << b.object;
        EXPECT_TRUE(reports::isVisible(value->border)) << b.object;
        EXPECT_EQ(value->style.pointSize, 8) << b.object;
        EXPECT_FALSE(value->style.bold) << b.object;
        EXPECT_EQ(value->style.color, reports::kBlack) << b.object;
        EXPECT_EQ(value->style.vAlign, reports::VAlign::Center) << b.object;
        // Only the sex field is centred; every other value is left-aligned.
        EXPECT_EQ(value->style.hAlign,
            QLatin1String(b.object) == "txtSesso"_L1 ? reports::HAlign::Center : reports::HAlign::Left)
            << b.object;
        EXPECT_FALSE(value->expressions) << b.object;
    }
    // The sheet spells the languages object its own way; it is found ignoring case.
    EXPECT_EQ(page.item(u"txtLingue"_s)->name, u"txtlingue"_s);
}

TEST_F(CardPrintTest, PrintsWhatTheCardShowsTrimmedSavedOrNot)
{
    fillCard();
    // An empty position text marks a card that has never been saved, so the sheet must come from
    // the fields on screen.
    ASSERT_TRUE(card->positionText().isEmpty()); // a new card, never saved
    runAction("cmdStampa");
    EXPECT_EQ(dialogs, QStringList({u"frmStampaDipendenti"_s}));
    EXPECT_EQ(captions, QStringList({u" Stampa documento"_s}));
    ASSERT_EQ(pages.size(), 1u);
    for (const auto& [field, text] : kCard) {
        // The object name is "txt" followed by the layout's field name, as with txtReparto. The
        // expected text is trimmed, so "  Rossi Mario  " must print as "Rossi Mario".
        const QString name = u"txt"_s + QLatin1String(solvanta::employeeLayout().name(field));
        EXPECT_EQ(pages.front().texts(name), QStringList({QString::fromUtf8(text).trimmed()}))
            << name.toStdString();
    }
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
    // A non-empty file shows the accepted fake print dialog let the report actually write output.
    EXPECT_GT(QFileInfo(printFile).size(), 0);
    EXPECT_TRUE(closedAfterAction);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());

    // An edit after printing reaches the next sheet.
    card->field(emp::Reparto)->setText(u"Direzione"_s);
    // The second run replaces pages, so this check sees only the new sheet.
    runAction("cmdStampa");
    EXPECT_EQ(pages.front().texts(u"txtReparto"_s), QStringList({u"Direzione"_s}));
}

TEST_F(CardPrintTest, ThePhotoOrThePlaceholderIsFittedAndCentred)
{
    const struct {
        const char* what;
        QImage photo;
    } cases[] = {{"no photo", QImage()}, {"a portrait photo", portrait(QSize(300, 400))},
        {"a wide photo", portrait(QSize(1000, 400))}};
    for (const auto& c : cases) {
        card->setPhoto(c.photo);
        // With no photo set, the card's placeholder image is what the sheet must show.
        const QImage expected = c.photo.isNull() ? card->placeholderPhoto() : c.photo;
        runAction("cmdStampa");
        const reports::PageItem* photo = pages.front().item(u"imgLogo"_s);
        ASSERT_NE(photo, nullptr) << c.what;
        EXPECT_EQ(photo->kind, reports::ObjectKind::Picture);
        EXPECT_EQ(photo->picture.value<QImage>(), expected) << c.what;
        const QRectF box(1, 11, 188, 140);
        // Worked numbers: the box is 188x140 with its centre at (95, 81). A 300x400 photo scales
        // by 0.35 to 105x140, so its left edge is at 42.5. A 1000x400 photo scales by 0.188 to
        // 188x75.2, so its top is at 43.4.
        const QSizeF fitted = QSizeF(expected.size()).scaled(box.size(), Qt::KeepAspectRatio);
        EXPECT_NEAR(photo->rect.width(), fitted.width(), 1e-6) << c.what;
        EXPECT_NEAR(photo->rect.height(), fitted.height(), 1e-6) << c.what;
        EXPECT_NEAR(photo->rect.center().x(), box.center().x(), 1e-6) << c.what;
        EXPECT_NEAR(photo->rect.center().y(), box.center().y(), 1e-6) << c.what;
    }
}

TEST_F(CardPrintTest, EmptyCardPrintsFrameCaptionsAndPhotoOnly)
{
    runAction("cmdStampa");
    ASSERT_EQ(pages.size(), 1u);
    int texts = 0;
    for (const auto& item : pages.front().items)
        if (item.kind == reports::ObjectKind::Memo && !item.text.isEmpty())
            ++texts;
    // The boxes table lists 24 captions. An empty card must add no further text: the title and
    // every value Memo stay empty.
    EXPECT_EQ(texts, 24); // the captions
    EXPECT_NE(pages.front().item(u"imgLogo"_s), nullptr);
}

TEST_F(CardPrintTest, CancelledPrintDialogClosesWithoutAWord)
{
    fillCard();
    // Makes the fake print dialog report a cancel instead of an accept.
    platform.fakeDialogs.printAccepted = false;
    runAction("cmdStampa");
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 1);
    EXPECT_TRUE(closedAfterAction);
    // No file at printFile shows that a cancelled dialog stops the print before any output is
    // written.
    EXPECT_FALSE(QFileInfo::exists(printFile));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(CardPrintTest, FailedPrintWarnsAndCloses)
{
    fillCard();
    // A directory created at the output path makes writing the file fail, which drives the warning
    // path.
    ASSERT_TRUE(QDir().mkpath(printFile)); // the output cannot be written
    runAction("cmdStampa");
    EXPECT_TRUE(closedAfterAction);
    ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
    EXPECT_EQ(platform.fakeMessages.shown[0].text,
        u"Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\r"
        "Si consiglia di ridurre le dimensioni della foto."_s);
}

TEST_F(CardPrintTest, PreviewShowsTheSameSheetAndCloses)
{
    fillCard();
    runAction("cmdAnteprima", [](QDialog& d) {
        // These checks run inside the hook, while the preview screen is open and before its button
        // is pressed.
        EXPECT_EQ(d.size(), QSize(364, 287));
        EXPECT_EQ(d.findChild<QPushButton*>(u"btnStampa"_s)->text().remove(u'&'), u"Mostra anteprima"_s);
        EXPECT_EQ(d.findChild<QPushButton*>(u"btnAnnulla"_s)->text().remove(u'&'), u"Annulla"_s);
        EXPECT_FALSE(d.findChild<QWidget*>(u"imgLogo"_s)->isVisible());
        EXPECT_FALSE(d.findChild<QWidget*>(u"imgTemp"_s)->isVisible());
    });
    EXPECT_EQ(captions, QStringList({u" Anteprima di stampa"_s}));
    // One ReportPreview and no print dialog show that the preview path never prints.
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 0);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.front().texts(u"txtDipendente"_s), QStringList({u"Rossi Mario"_s}));
    EXPECT_TRUE(closedAfterAction);
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(CardPrintTest, AnnullaClosesWithoutOutput)
{
    for (const char* button : {"cmdStampa", "cmdAnteprima"}) {
        // For each button, the hook presses Annulla instead of the action button and checks that
        // the screen has closed.
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(u"btnAnnulla"_s), Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible()) << button;
        };
        QTest::mouseClick(card->findChild<QWidget*>(QLatin1String(button)), Qt::LeftButton);
    }
    platform.fakeDialogs.onModal = nullptr;
    EXPECT_EQ(platform.fakeDialogs.printDialogs, 0);
    // Two modal runs, one screen per button, show that Annulla opened no nested preview or print
    // dialog.
    EXPECT_EQ(platform.fakeDialogs.modalRuns, 2);
}

// The sheet of a filled card as PDF and the two screens as pictures, for looking at;
// run with SOLVANTA_SHOTS set to a folder.
TEST_F(CardPrintTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    // Without a folder there is nowhere to write, so the test is skipped rather than failed.
    if (folder.isEmpty())
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    QDir().mkpath(folder);
    fillCard();
    card->setPhoto(portrait(QSize(600, 780)));
    runAction(
        "cmdStampa", [&](QDialog& d) { d.grab().save(folder + u"/card_print_dialog.png"_s); },
        folder + u"/card_sheet.pdf"_s);
    // Clearing gives the empty boxes and the placeholder photo for the second PDF.
    card->clearCard(); // a new card: empty boxes and the placeholder photo
    runAction("cmdStampa", {}, folder + u"/card_sheet_empty.pdf"_s);
    fillCard();
    // Set only before the last run, so only the preview action captures the ReportPreview window;
    // the two print runs above leave it empty.
    previewShot = folder + u"/card_preview_window.png"_s;
    runAction("cmdAnteprima", [&](QDialog& d) { d.grab().save(folder + u"/card_preview_dialog.png"_s); });
}

} // namespace
