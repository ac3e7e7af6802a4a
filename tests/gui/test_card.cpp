// The employee card driven through its named controls: saving with its checks,
// navigation, duplication, typing rules, side buttons, hints and archive failures.
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "registry/Photo.h"
#include "registry/TfrmDipendenti.h"
#include "shell/HelpTexts.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "storage/DataFolder.h"
#include "storage/RestoreMark.h"
#include "storage/TRecordFile.h"
#include "support/FakePlatform.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>
#include <QTest>

#include <map>

using namespace Qt::StringLiterals;
using solvanta::test::Box;
using solvanta::test::ShownBox;

// Readable strings in failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Boxes compare by kind and text, and print readably when a test fails.
namespace solvanta::test {
// Defined in solvanta::test so that EXPECT_EQ on vectors of ShownBox finds it by
// argument-dependent lookup. Two boxes are equal when kind and text match.
bool operator==(const ShownBox& a, const ShownBox& b)
{
    return a.kind == b.kind && a.text == b.text;
}
// Prints the kind as its number followed by the text, so a failing comparison shows which box
// differs.
void PrintTo(const ShownBox& b, std::ostream* os)
{
    *os << int(b.kind) << ": " << b.text.toStdString();
}
} // namespace solvanta::test

namespace {

// Each card takes this many bytes in the archive, and cards follow one another with nothing in
// between, so card n starts at (n − 1) × 3356.
constexpr int kRecordSize = 3356;

// Byte offsets of the fields the tests look at, counted from the archive's layout table.
enum Offset : int {
    oDipendente = 0,
    oSesso = 51,
    oCodFisc = 400,
    oMansioni = 1058,
    oCel = 804,
    oQualifica = 835,
    oReparto = 886,
    oIban = 1309,
    oNote = 1599,
    oFile01 = 1850,
    oFile03 = 2352,
    oDesc01 = 2603,
};

// A record built byte by byte: a length byte, the Windows-1252 text, zeros elsewhere.
QByteArray record(const std::map<int, QByteArray>& fields)
{
    // Starts from all zeros, so fields not given read as empty.
    QByteArray bytes(kRecordSize, '\0');
    for (const auto& [offset, text] : fields) {
        // A single byte holds the length, so each text given here must be shorter than 256 bytes.
        bytes[offset] = char(text.size());
        bytes.replace(offset + 1, text.size(), text);
    }
    return bytes;
}

// A card whose five fields pass the save checks, with fixed values apart from the name, and a note
// only when one is given.
QByteArray mandatoryRecord(const QByteArray& name, const QByteArray& extraNote = {})
{
    std::map<int, QByteArray> fields{{oDipendente, name},
                                     {oCodFisc, "RSSMRA80A01H501U"},
                                     {oCel, "3331234567"},
                                     {oQualifica, "Impiegato"},
                                     {oReparto, "Vendite"}};
    // Without a note the note field stays zero, so a default record and a record built by hand
    // with the same fields compare equal.
    if (!extraNote.isEmpty())
        fields[oNote] = extraNote;
    return record(fields);
}

// Encodes the image as JPEG in memory with Qt's writer and its default settings, giving bytes to
// compare with a photo file written by the card.
QByteArray jpegBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpg").write(image);
    return bytes;
}

// A 120 × 160 image in a single colour; different colours tell photos apart.
QImage solid(QColor colour)
{
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const QString kInserted = u"La scheda corrente è stata inserita in archivio."_s;
const QString kRewritten = u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s;
const QString kEmpty = u"L'archivio non contiene nessuna scheda."_s;
const QString kPhotoLost = u"Attenzione: non è stato possibile salvare la foto del dipendente."_s;

// Every test starts on the employee card, reached from the start menu as a user would reach it.
class CardTest : public solvanta::test::ScreensTest {
protected:
    CardTest()
        : card(screens->frmDipendenti())
    {
        screens->handOver(screens->frmAvvio(), card);
        // Boxes shown while the card opens are dropped, so each test counts only its own.
        platform.fakeMessages.clear();
    }

    // Reports a missing control by its name without stopping the test; the caller gets nullptr.
    QLineEdit* edit(const QString& name) const
    {
        auto* f = card->findChild<QLineEdit*>(name);
        EXPECT_NE(f, nullptr) << name.toStdString();
        return f;
    }
    QLabel* label(const QString& name) const { return card->findChild<QLabel*>(name); }
    // The position label holds the 1-based number of the card shown, and is empty for a card not
    // yet saved.
    QString position() const { return label(u"lblPosizione"_s)->text(); }
    void click(const QString& name) const
    {
        QWidget* w = card->findChild<QWidget*>(name);
        // A missing control stops this helper, not the whole test.
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // The focused control's object name, or empty when nothing in the card has focus.
    QString focused() const { return card->focusWidget() ? card->focusWidget()->objectName() : QString(); }
    std::vector<ShownBox> shown() const { return platform.fakeMessages.shown; }

    // The five fields the save checks require, with values that pass them.
    void fillMandatory()
    {
        edit(u"txtDipendente"_s)->setText(u"Rossi Mario"_s);
        edit(u"txtCodFisc"_s)->setText(u"RSSMRA80A01H501U"_s);
        edit(u"txtCel"_s)->setText(u"3331234567"_s);
        edit(u"txtQualifica"_s)->setText(u"Impiegato"_s);
        edit(u"txtReparto"_s)->setText(u"Vendite"_s);
    }

    static QByteArray archive() { return solvanta::test::readBytes(solvanta::employeeArchivePath()); }
    static void writeArchive(const QList<QByteArray>& records)
    {
        // Cards are joined with no separator, matching the fixed-size layout.
        solvanta::test::writeBytes(solvanta::employeeArchivePath(), records.join());
    }

    solvanta::TfrmDipendenti* card;
};

TEST_F(CardTest, MandatoryChecksComeInOrderAndPutTheFocusOnTheField)
{
    const struct {
        // An empty name means the step fills nothing before saving.
        QString fill;  // the field filled before pressing Salva
        QString value;
        QString warning;
        QString focus;
    } steps[] = {
        {QString(), QString(),
         u"Attenzione: per salvare la scheda è necessario indicare cognome e nome del dipendente."_s, u"txtDipendente"_s},
        {u"txtDipendente"_s, u"   "_s, // blanks only count as empty
         u"Attenzione: per salvare la scheda è necessario indicare cognome e nome del dipendente."_s, u"txtDipendente"_s},
        {u"txtDipendente"_s, u"Rossi Mario"_s,
         u"Attenzione: per salvare la scheda è necessario indicare il codice fiscale del dipendente."_s, u"txtCodFisc"_s},
        {u"txtCodFisc"_s, u"RSSMRA80A01H501U"_s,
         u"Attenzione: per salvare la scheda è necessario indicare il numero di cellulare dal dipendente."_s, u"txtCel"_s},
        {u"txtCel"_s, u"333"_s, u"Attenzione: per salvare la scheda è necessario indicare la qualifica dal dipendente."_s,
         u"txtQualifica"_s},
        {u"txtReparto"_s, u"Vendite"_s, // a later field does not skip an earlier one
         u"Attenzione: per salvare la scheda è necessario indicare la qualifica dal dipendente."_s, u"txtQualifica"_s},
        {u"txtQualifica"_s, u"Impiegato"_s, QString(), QString()},
    };
    // Each step adds one field to the previous ones, so the warnings show the order in which the
    // checks run.
    for (const auto& step : steps) {
        if (!step.fill.isEmpty())
            edit(step.fill)->setText(step.value);
        // Focus is moved away first, so a warning must put it on the missing field by itself.
        edit(u"txtNote"_s)->setFocus();
        // Only the boxes of this step's save are compared.
        platform.fakeMessages.clear();
        click(u"cmdSalva"_s);
        // Once every required field is filled, the save goes through as a new card.
        if (step.warning.isEmpty()) {
            EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kInserted}}));
        } else {
            EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Warning, step.warning}}));
            EXPECT_EQ(focused(), step.focus);
            // The checks come before the archive is touched.
            EXPECT_FALSE(QFile::exists(solvanta::employeeArchivePath()));
        }
    }
}

TEST_F(CardTest, SavingANewCardIntoAnEmptyArchive)
{
    fillMandatory();
    // Leading and trailing blanks, which the archive must not keep.
    edit(u"txtDipendente"_s)->setText(u"  Rossi Mario  "_s);
    edit(u"txtNote"_s)->setText(u"    "_s);
    edit(u"txtMansioni"_s)->setText(u"\tContabilità "_s);
    // The attachment label is set directly and saved into the file field of the record, trimmed.
    label(u"lblFile01"_s)->setText(u" contratto.pdf "_s);
    click(u"cmdSalva"_s);

    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kInserted}}));
    EXPECT_EQ(position(), u"1"_s);
    // Every field trimmed, blank ones empty, Windows-1252 text, zeros elsewhere.
    EXPECT_EQ(archive(), record({{oDipendente, "Rossi Mario"},
                                 {oCodFisc, "RSSMRA80A01H501U"},
                                 {oCel, "3331234567"},
                                 {oQualifica, "Impiegato"},
                                 {oReparto, "Vendite"},
                                 {oMansioni, "Contabilit\xE0"},
                                 {oFile01, "contratto.pdf"}}));
    // The photo file is named after the card's position, here 1.
    const QString photo = solvanta::dataFolder() + u"/Anagrafica/Scheda_Dipendente_1.jpg"_s;
    ASSERT_TRUE(QFile::exists(photo));
    // Without a photo the file holds the placeholder.
    EXPECT_EQ(solvanta::test::readBytes(photo), jpegBytes(card->placeholderPhoto()));
}

TEST_F(CardTest, ASaveDuringARestoreWarnsAndKeepsWhatWasTyped)
{
    // One saved card, so a save of a new card would become card 2.
    writeArchive({mandatoryRecord("Rossi Mario")});
    // Another instance is restoring the data.
    solvanta::test::writeBytes(solvanta::restoreMarkPath(), "utente=altro\n");
    fillMandatory();
    edit(u"txtDipendente"_s)->setText(u"Verdi Anna"_s);
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Warning, solvanta::restoreInProgressWarning()}}));
    // The refused save leaves the card new, with no position.
    EXPECT_EQ(position(), QString());
    EXPECT_EQ(edit(u"txtDipendente"_s)->text(), u"Verdi Anna"_s);
    EXPECT_EQ(archive(), mandatoryRecord("Rossi Mario"));
    // No photo is written for the card that was refused.
    EXPECT_FALSE(QFile::exists(solvanta::photoPath(2)));

    // Saved as soon as the restore is over.
    ASSERT_TRUE(QFile::remove(solvanta::restoreMarkPath()));
    platform.fakeMessages.clear();
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kInserted}}));
    EXPECT_EQ(position(), u"2"_s);
}

TEST_F(CardTest, SavingCardThreeRewritesOnlyRecordThree)
{
    // Card 3 also holds an attachment file name and a description, so the test checks that a
    // rewrite keeps fields the form does not edit.
    const QList<QByteArray> before{mandatoryRecord("Uno"), mandatoryRecord("Due"),
                                   record({{oDipendente, "Tre"}, {oCodFisc, "CF3"}, {oCel, "3"}, {oQualifica, "Q"},
                                           {oReparto, "R"}, {oFile03, "tre.pdf"}, {oDesc01, "nota"}}),
                                   mandatoryRecord("Quattro")};
    writeArchive(before);
    // Last goes to card 4 and Back to card 3.
    click(u"cmdUltimo"_s);
    click(u"cmdIndietro"_s);
    ASSERT_EQ(position(), u"3"_s);
    ASSERT_EQ(edit(u"txtDipendente"_s)->text(), u"Tre"_s);
    edit(u"txtNote"_s)->setText(u"Aggiornata"_s);
    platform.fakeMessages.clear();
    click(u"cmdSalva"_s);

    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kRewritten}}));
    EXPECT_EQ(position(), u"3"_s);
    const QByteArray after = archive();
    // The rewrite keeps the file size: no card is added or lost.
    ASSERT_EQ(after.size(), 4 * kRecordSize);
    // The cards before and after card 3 stay byte for byte the same.
    EXPECT_EQ(after.mid(0, 2 * kRecordSize), before[0] + before[1]);
    EXPECT_EQ(after.mid(3 * kRecordSize), before[3]);
    // Only the note changes. The attachment and its description loaded with the card are written
    // back as they were.
    EXPECT_EQ(after.mid(2 * kRecordSize, kRecordSize),
              record({{oDipendente, "Tre"}, {oCodFisc, "CF3"}, {oCel, "3"}, {oQualifica, "Q"}, {oReparto, "R"},
                      {oNote, "Aggiornata"}, {oFile03, "tre.pdf"}, {oDesc01, "nota"}}));
    // A rewrite writes its card's photo file and no other.
    EXPECT_TRUE(QFile::exists(solvanta::photoPath(3)));
    EXPECT_FALSE(QFile::exists(solvanta::photoPath(4)));
}

TEST_F(CardTest, NavigationOnAnEmptyArchive)
{
    // Each case sets the position label and presses one button. It records whether the
    // empty-archive box appears and what position is shown while the box is up and afterwards.
    const struct {
        QString button;
        QString positionBefore;
        QString positionAfter;
        bool message;
    } cases[] = {
        {u"cmdPrimo"_s, QString(), QString(), true},
        {u"cmdIndietro"_s, QString(), QString(), true},
        {u"cmdIndietro"_s, u"1"_s, u"1"_s, false},
        {u"cmdAvanti"_s, QString(), QString(), true},
        {u"cmdAvanti"_s, u"4"_s, QString(), true}, // the position is emptied first
        {u"cmdUltimo"_s, u"2"_s, u"2"_s, true},
    };
    // Text that must survive every case, since an empty archive has no card to load over it.
    edit(u"txtDipendente"_s)->setText(u"Input non salvato"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button.toStdString() + " at '" + c.positionBefore.toStdString() + "'");
        label(u"lblPosizione"_s)->setText(c.positionBefore);
        platform.fakeMessages.clear();
        // Records the position label at the moment the box appears, which tells whether it was
        // emptied before the message.
        std::optional<QString> positionDuringBox;
        platform.fakeMessages.onShow = [&](const ShownBox&) { positionDuringBox = position(); };
        click(c.button);
        if (c.message) {
            EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kEmpty}}));
            EXPECT_EQ(positionDuringBox, c.positionAfter);
        } else {
            EXPECT_TRUE(shown().empty());
        }
        // After the box, the position matches the one recorded during it.
        EXPECT_EQ(position(), c.positionAfter);
        EXPECT_EQ(edit(u"txtDipendente"_s)->text(), u"Input non salvato"_s);
    }
    // Opening the archive creates it.
    EXPECT_TRUE(QFile::exists(solvanta::employeeArchivePath()));
}

TEST_F(CardTest, NavigationThroughThreeCardsStopsAtBothEnds)
{
    // The second record has no name (written by another tool): it is still a card.
    writeArchive({mandatoryRecord("Uno"), record({{oNote, "senza nome"}, {oFile01, "a.txt"}}), mandatoryRecord("Tre")});
    const struct {
        QString button;
        QString expectedPosition;
        QString expectedName; // "*" when the edited text must survive
    } steps[] = {
        {u"cmdAvanti"_s, u"1"_s, u"Uno"_s},    // a new card goes to the first
        {u"cmdIndietro"_s, u"1"_s, u"*"_s},     // at the first: nothing
        {u"cmdAvanti"_s, u"2"_s, QString()},
        {u"cmdUltimo"_s, u"3"_s, u"Tre"_s},
        {u"cmdAvanti"_s, u"3"_s, u"*"_s},       // at the last: nothing
        {u"cmdIndietro"_s, u"2"_s, QString()},
        {u"cmdPrimo"_s, u"1"_s, u"Uno"_s},
        {u"cmdNuovo"_s, QString(), QString()},
        {u"cmdIndietro"_s, u"1"_s, u"Uno"_s},   // a new card goes to the first here too
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button.toStdString() + " -> " + s.expectedPosition.toStdString());
        // The name is overwritten before each click, so the test can tell a loaded card from one
        // left as it was.
        edit(u"txtDipendente"_s)->setText(u"modificato"_s);
        click(s.button);
        EXPECT_EQ(position(), s.expectedPosition);
        // "*" means nothing was loaded. An empty expected name means the nameless record was
        // loaded.
        EXPECT_EQ(edit(u"txtDipendente"_s)->text(), s.expectedName == u"*"_s ? u"modificato"_s : s.expectedName);
    }
    // None of these moves shows a box, even at the ends.
    EXPECT_TRUE(shown().empty());

    // After the last step the position is 1, so Forward loads the nameless second record, whose
    // other fields are shown.
    click(u"cmdAvanti"_s);
    EXPECT_EQ(edit(u"txtNote"_s)->text(), u"senza nome"_s);
    EXPECT_EQ(label(u"lblFile01"_s)->text(), u"a.txt"_s);
}

TEST_F(CardTest, DuplicateThenSaveAppendsTheSameDataWithoutAttachmentsOrPhoto)
{
    const QByteArray second = record({{oDipendente, "Due"}, {oSesso, "F"}, {oCodFisc, "CF2"}, {oCel, "2"},
                                      {oQualifica, "Q"}, {oReparto, "R"}, {oIban, "IT00"}, {oNote, "nota"},
                                      {oFile01, "doc.pdf"}, {oDesc01, "Documento"}});
    writeArchive({mandatoryRecord("Uno"), second, mandatoryRecord("Tre")});
    QDir().mkpath(solvanta::photosFolder());
    // Card 2 gets a red photo, so a copied photo would differ from the placeholder.
    ASSERT_TRUE(solid(Qt::red).save(solvanta::photoPath(2), "JPG"));
    // First, then Forward, shows card 2 along with its photo.
    click(u"cmdPrimo"_s);
    click(u"cmdAvanti"_s);
    ASSERT_NE(card->photo(), card->placeholderPhoto());
    // Focus is placed elsewhere so the move to the name field after Duplica can be seen.
    edit(u"txtNote"_s)->setFocus();

    click(u"cmdDuplica"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{
                           {Box::Information, u"E' ora possibile apportare le proprie modifiche alla scheda "
                                              u"corrente.\n\r\n\rAl termine premere Salva per inserire la scheda in "
                                              u"archivio."_s}}));
    // The duplicate is a new card: no position until it is saved.
    EXPECT_EQ(position(), QString());
    for (const char* name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"})
        EXPECT_EQ(label(QLatin1String(name))->text(), QString()) << name;
    EXPECT_EQ(card->photo(), card->placeholderPhoto());
    EXPECT_EQ(focused(), u"txtDipendente"_s);
    // Other fields, such as the IBAN, keep the duplicated values.
    EXPECT_EQ(edit(u"txtIban"_s)->text(), u"IT00"_s);

    platform.fakeMessages.clear();
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kInserted}}));
    // Saving appends it as card 4, after the three already stored.
    EXPECT_EQ(position(), u"4"_s);
    const QByteArray copy = archive().mid(3 * kRecordSize);
    // Every byte before the attachment file fields matches card 2. From that offset to the end of
    // the record all bytes are zero, so the file names and their descriptions are dropped.
    EXPECT_EQ(copy.left(oFile01), second.left(oFile01));
    EXPECT_EQ(copy.mid(oFile01), QByteArray(kRecordSize - oFile01, '\0'));
    // The copy's photo is the placeholder, not card 2's red picture.
    EXPECT_EQ(solvanta::test::readBytes(solvanta::photoPath(4)), jpegBytes(card->placeholderPhoto()));
}

TEST_F(CardTest, DuplicatingANewCardOnlyWarns)
{
    // Typed on a card never saved, so there is no stored card to duplicate.
    edit(u"txtDipendente"_s)->setText(u"Nuovo"_s);
    click(u"cmdDuplica"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{
                           {Box::Warning, u"Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                                          u"questa è stata inserita in archivio."_s}}));
    EXPECT_EQ(edit(u"txtDipendente"_s)->text(), u"Nuovo"_s);
}

// Each edit field's maximum length, in record order.
TEST_F(CardTest, FieldLimitsFollowTheRecordCapacities)
{
    const std::pair<const char*, int> limits[] = {
        {"txtDipendente", 50}, {"txtSesso", 1},        {"txtDataNasc", 10},      {"txtCittadinanza", 50},
        {"txtLuogoNasc", 50},  {"txtIndirizzo", 120},  {"txtCitta", 50},         {"txtCap", 10},
        {"txtNazione", 50},    {"txtCodFisc", 16},     {"txtCivile", 50},        {"txtPartitaIva", 11},
        {"txtStudio", 120},    {"txtLingue", 120},     {"txtEmail", 50},         {"txtTel", 30},
        {"txtCel", 30},        {"txtQualifica", 50},   {"txtReparto", 50},       {"txtDisponibilita", 120},
        {"txtMansioni", 250},  {"txtIban", 27},        {"txtDataAss", 10},       {"txtRetribuzione", 250},
        {"txtNote", 250},
    };
    for (const auto& [name, limit] : limits)
        EXPECT_EQ(edit(QLatin1String(name))->maxLength(), limit) << name;
    // Typing 60 characters into a 50-character field keeps the first 50.
    QTest::keyClicks(edit(u"txtDipendente"_s), QString(60, u'x'));
    EXPECT_EQ(edit(u"txtDipendente"_s)->text(), QString(50, u'x'));
}

TEST_F(CardTest, TypingRules)
{
    const struct {
        const char* field;
        QString typed;
        QString shows;
    } cases[] = {
        {"txtCodFisc", u"rssmra80"_s, u"RSSMRA80"_s},
        {"txtCodFisc", u"ab "_s, u"AB"_s},      // a blank at the end vanishes at once
        {"txtCodFisc", u"aèb"_s, u"AèB"_s},     // accented letters keep their case
        {"txtSesso", u"f"_s, u"F"_s},
        {"txtIban", u"it60x"_s, u"IT60X"_s},
        {"txtEmail", u" Mario@Example.it "_s, u"Mario@Example.it"_s},
        {"txtCel", u"33a3-3 ,3"_s, u"33333"_s},
        {"txtPartitaIva", u"12x.34"_s, u"1234"_s},
        {"txtDipendente", u"rossi "_s, u"rossi "_s}, // no rule: as typed
    };
    // Each case starts from an empty field that has focus, and types one character at a time
    // through key events, so the rules work as they would for a user.
    for (const auto& c : cases) {
        QLineEdit* f = edit(QLatin1String(c.field));
        f->clear();
        f->setFocus();
        for (const QChar ch : c.typed) {
            // ASCII characters go through keyClicks; others are sent as a key event that carries
            // only the text.
            if (ch.unicode() < 128)
                QTest::keyClicks(f, QString(ch));
            else
                QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        EXPECT_EQ(f->text(), c.shows) << c.field;
    }

    // Editing keys work in the digit fields.
    QLineEdit* cel = edit(u"txtCel"_s);
    cel->clear();
    QTest::keyClicks(cel, u"12345"_s);
    QTest::keyClick(cel, Qt::Key_Left);
    QTest::keyClick(cel, Qt::Key_Left);
    QTest::keyClick(cel, Qt::Key_Backspace);
    EXPECT_EQ(cel->text(), u"1245"_s);
    QTest::keyClick(cel, Qt::Key_Delete);
    EXPECT_EQ(cel->text(), u"125"_s);
    QTest::keyClick(cel, Qt::Key_Right);
    QTest::keyClicks(cel, u"9"_s);
    EXPECT_EQ(cel->text(), u"1259"_s);

    // Text loaded from a record is shown as it is.
    writeArchive({record({{oCel, "+39 333"}, {oCodFisc, "abc"}})});
    click(u"cmdPrimo"_s);
    EXPECT_EQ(cel->text(), u"+39 333"_s);
    // ...and can still be edited with the editing keys.
    cel->setFocus();
    // Moves the cursor to the end without selecting, so Backspace removes only the last character.
    cel->end(false);
    QTest::keyClick(cel, Qt::Key_Backspace);
    EXPECT_EQ(cel->text(), u"+39 33"_s);
    EXPECT_EQ(edit(u"txtCodFisc"_s)->text(), u"abc"_s);
}

TEST_F(CardTest, EnterWalksTheFieldsInRecordOrderAndNeverSaves)
{
    const char* order[] = {"txtDipendente", "txtSesso", "txtDataNasc", "txtCittadinanza", "txtLuogoNasc",
                           "txtIndirizzo", "txtCitta", "txtCap", "txtNazione", "txtCodFisc", "txtCivile",
                           "txtPartitaIva", "txtStudio", "txtLingue", "txtEmail", "txtTel", "txtCel",
                           "txtQualifica", "txtReparto", "txtDisponibilita", "txtMansioni", "txtIban",
                           "txtDataAss", "txtRetribuzione", "txtNote"};
    fillMandatory();
    edit(u"txtDipendente"_s)->setFocus();
    // Twenty-five Returns visit every field, and the last one wraps from the note back to the
    // name.
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(focused(), QLatin1String(order[i]));
        QTest::keyClick(card->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focused(), QLatin1String(order[(i + 1) % 25])) << order[i];
    }
    // Enter never saves: no box appears and the archive is never created.
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(QFile::exists(solvanta::employeeArchivePath()));
}

TEST_F(CardTest, CheckButtonsOpenTheRightCheckWithTheTrimmedText)
{
    // Each case gives a field's text, the check dialog expected to open and the text it should
    // receive. In these cases the codice fiscale button opens the partita IVA check for text that
    // is only digits, both 11 and 10 long, and the codice fiscale check for anything else,
    // including blank.
    const struct {
        const char* button;
        const char* field;
        QString text;
        const char* dialog;
        QString passed;
    } cases[] = {
        {"btnCodFisc", "txtCodFisc", u" RSSMRA80A01H50 "_s, "solvanta::TfrmCodFisc", u"RSSMRA80A01H50"_s},
        {"btnCodFisc", "txtCodFisc", u"RSSMRA80A01H501U"_s, "solvanta::TfrmCodFisc", u"RSSMRA80A01H501U"_s},
        {"btnCodFisc", "txtCodFisc", u"12345678903"_s, "solvanta::TfrmPartitaIva", u"12345678903"_s},
        {"btnCodFisc", "txtCodFisc", u" 0123456789 "_s, "solvanta::TfrmPartitaIva", u"0123456789"_s},
        {"btnCodFisc", "txtCodFisc", u"1234567890X"_s, "solvanta::TfrmCodFisc", u"1234567890X"_s},
        {"btnCodFisc", "txtCodFisc", u"  "_s, "solvanta::TfrmCodFisc", QString()},
        {"btnPartitaIva", "txtPartitaIva", u" 1234567890"_s, "solvanta::TfrmPartitaIva", u"1234567890"_s},
        {"btnIban", "txtIban", u"IT60X054281110100000012345 "_s, "solvanta::TfrmIban",
         u"IT60X054281110100000012345"_s},
    };
    for (const auto& c : cases) {
        edit(QLatin1String(c.field))->setText(c.text);
        QString opened;
        QString received;
        QWidget* parent = nullptr;
        // While the dialog is modal the hook records its class, its parent and the text placed in
        // its field.
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            parent = d.parentWidget();
            if (auto* cf = qobject_cast<solvanta::TfrmCodFisc*>(&d))
                received = cf->txtCodFisc()->text();
            else if (auto* pi = qobject_cast<solvanta::TfrmPartitaIva*>(&d))
                received = pi->txtPartitaIva()->text();
            else if (auto* ib = qobject_cast<solvanta::TfrmIban*>(&d))
                received = ib->txtIban()->text();
        };
        click(QLatin1String(c.button));
        EXPECT_EQ(opened, QLatin1String(c.dialog)) << c.button << " with " << c.text.toStdString();
        EXPECT_EQ(received, c.passed) << c.button;
        EXPECT_EQ(parent, card);
        // Nothing comes back into the card.
        EXPECT_EQ(edit(QLatin1String(c.field))->text(), c.text);
    }
}

TEST_F(CardTest, EmailButtonHandsTheQuotedMailtoAddressToTheShell)
{
    // The address has blanks around it. The first click must pass it trimmed, and the second, on
    // an empty field, still opens a bare "mailto:".
    edit(u"txtEmail"_s)->setText(u" mario.rossi@example.it "_s);
    click(u"btnEmail"_s);
    edit(u"txtEmail"_s)->clear();
    click(u"btnEmail"_s);
    // Each address reaches the shell inside double quotes.
    EXPECT_EQ(platform.fakeShell.opened, QStringList({u"\"mailto:mario.rossi@example.it\""_s, u"\"mailto:\""_s}));
}

TEST_F(CardTest, WorkLogNeedsASavedCardWithAName)
{
    const struct {
        QString position;
        QString name;
        QString warning; // empty: the work log opens
    } cases[] = {
        {QString(), u"Rossi"_s,
         u"Attenzione: la registrazione dei lavori svolti può avvenire soltanto dopo aver salvato la scheda del "
         u"dipendente."_s},
        {u"2"_s, u"  "_s, u"Attenzione: per registrare i lavori svolti è necessario indicare il nome del dipendente."_s},
        {u"2"_s, u"Rossi"_s, QString()},
    };
    // Each case sets the position and the name, then presses the work-log button with focus on the
    // note.
    for (const auto& c : cases) {
        label(u"lblPosizione"_s)->setText(c.position);
        edit(u"txtDipendente"_s)->setText(c.name);
        edit(u"txtNote"_s)->setFocus();
        platform.fakeMessages.clear();
        QString opened;
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            EXPECT_EQ(d.parentWidget(), card);
        };
        click(u"btnLavori"_s);
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(shown().empty());
            EXPECT_EQ(opened, u"solvanta::TfrmLavori_Svolti"_s);
        } else {
            EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Warning, c.warning}}));
            EXPECT_TRUE(opened.isEmpty());
        }
    }
    // Only the missing name moves the focus.
    EXPECT_EQ(focused(), u"txtNote"_s);
    label(u"lblPosizione"_s)->setText(u"2"_s);
    edit(u"txtDipendente"_s)->clear();
    click(u"btnLavori"_s);
    // A saved card with an empty name moves the focus to the name field.
    EXPECT_EQ(focused(), u"txtDipendente"_s);
}

TEST_F(CardTest, ToolButtonsOpenTheirScreensOwnedByTheCard)
{
    const std::pair<const char*, const char*> cases[] = {
        {"cmdTrova", "solvanta::TfrmTrovaDipendenti"},   {"cmdFile", "solvanta::TfrmAllegaCartella"},
        {"cmdStampa", "solvanta::TfrmStampaDipendenti"}, {"cmdAnteprima", "solvanta::TfrmAnteprimaDipendenti"},
        {"btnWebcam", "solvanta::TfrmWebCam"},           {"cmdGuida", "solvanta::TfrmGuida"},
        {"cmdSlideshow", "solvanta::TfrmSlideshow_Dipendenti"}, {"btnZoomFoto", "solvanta::TfrmZoom"},
    };
    // Each button must open a modal dialog of the listed class, parented to the card.
    for (const auto& [button, dialog] : cases) {
        QString opened;
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            EXPECT_EQ(d.parentWidget(), card);
            EXPECT_TRUE(d.isModal());
        };
        click(QLatin1String(button));
        EXPECT_EQ(opened, QLatin1String(dialog)) << button;
    }
    // Each opening is a new instance, gone once it closes.
    EXPECT_TRUE(card->findChildren<QDialog*>().isEmpty());
}

TEST_F(CardTest, GuideOpensOnTheRegistryTopic)
{
    QString title;
    QString text;
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        title = d.findChild<QLabel*>(u"lblTitolo"_s)->text();
        text = d.findChild<QPlainTextEdit*>(u"txtGuida"_s)->toPlainText();
    };
    click(u"cmdGuida"_s);
    EXPECT_EQ(title, solvanta::helpTitle(solvanta::HelpTopic::Registry));
    // The guide shows the topic's paragraphs joined by a blank line.
    EXPECT_EQ(text, solvanta::helpParagraphs(solvanta::HelpTopic::Registry).join(u"\n\n"_s));
}

TEST_F(CardTest, HintLine)
{
    QLabel* info = label(u"panInfo"_s);
    // The hint shown before the pointer touches any control.
    EXPECT_EQ(info->text(), u"Pronto per archiviare una nuova scheda..."_s);
    const std::pair<const char*, QString> hints[] = {
        {"cmdNuovo", u"Prepara la schermata per l'inserimento di una nuova scheda."_s},
        {"cmdDuplica", u"Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."_s},
        {"cmdSalva", u"Salva la scheda in archivio."_s},
        {"cmdTrova", u"Trova una scheda in archivio."_s},
        {"cmdFile", u"Allega file alla scheda."_s},
        {"cmdStampa", u"Stampa la scheda."_s},
        {"cmdAnteprima", u"Visualizza l'anteprima di stampa della scheda."_s},
        {"cmdPrimo", u"Visualizza la prima scheda in archivio."_s},
        {"cmdIndietro", u"Visualizza la scheda precedente in archivio."_s},
        {"cmdAvanti", u"Visualizza la scheda successiva in archivio."_s},
        {"cmdUltimo", u"Visualizza l'ultima scheda in archivio."_s},
        {"cmdSlideshow", u"Esegui lo slide show."_s},
        {"cmdGuida", u"Visualizza la guida."_s},
        {"cmdEsci", u"Esci da questa schermata di lavoro."_s},
        {"btnCaricaFoto", u"Carica una foto esistente."_s},
        {"btnWebcam", u"Cattura la foto con una webcam."_s},
        {"btnSalvaFoto", u"Salva la foto su disco."_s},
        {"btnCancFoto", u"Cancella la foto."_s},
        {"btnZoomFoto", u"Visualizza la foto nelle sue dimensioni reali."_s},
        {"btnEmail", u"Invia una e-mail all'indirizzo indicato."_s},
        {"btnCodFisc", u"Controlla il codice fiscale."_s},
        {"btnPartitaIva", u"Controlla il numero di partita IVA."_s},
        {"btnIban", u"Controlla l'IBAN."_s},
        {"btnLavori", u"Registra i lavori svolti dal dipendente."_s},
    };
    // Background shapes and panels. Moving over any of them empties the hint.
    const char* clearing[] = {"shpContainer", "shpNuovo",     "shpStampa",  "shpAnteprima",  "shpRecord",
                              "shpRiepiloghi", "shpEsci",     "shpSezione01", "shpSfondo",   "shpFoto",
                              "bkgPulsantiFoto", "imgFoto",   "panContainer"};
    // Sends a mouse move to the card's window at a chosen point of the widget, so the window finds
    // the control under the pointer as it would for a real move.
    const auto moveOver = [this](QWidget* w) {
        ASSERT_NE(w, nullptr);
        // A point of the widget not covered by any other control.
        const QPoint local = w->objectName() == u"panContainer"_s ? QPoint(2, 71)
                           : w == card                             ? QPoint(1, 1)
                                                                   : QPoint(3, 3);
        // Through the window, which finds the control under the pointer as for a real move.
        QWindow* window = card->windowHandle();
        const QPointF at = w->mapTo(card, local);
        QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    };
    for (const auto& [name, hint] : hints) {
        moveOver(card->findChild<QWidget*>(QLatin1String(name)));
        EXPECT_EQ(info->text(), hint) << name;
    }
    for (const char* name : clearing) {
        // Hovering Salva first makes the hint non-empty, so the empty text that follows shows that
        // the background cleared it.
        moveOver(card->findChild<QWidget*>(u"cmdSalva"_s));
        ASSERT_FALSE(info->text().isEmpty());
        moveOver(card->findChild<QWidget*>(QLatin1String(name)));
        EXPECT_EQ(info->text(), QString()) << name;
    }
    // The window's own background, around the panel.
    moveOver(card->findChild<QWidget*>(u"cmdSalva"_s));
    // The card's own background, outside every panel, also empties the hint.
    moveOver(card);
    EXPECT_EQ(info->text(), QString());
    // Edit fields leave the hint as it is.
    moveOver(card->findChild<QWidget*>(u"cmdSalva"_s));
    // Moving over an edit field keeps the hint from Salva.
    moveOver(edit(u"txtMansioni"_s));
    EXPECT_EQ(info->text(), u"Salva la scheda in archivio."_s);
}

TEST_F(CardTest, ArchiveFailuresShowTheArchiveMessageInAnErrorBox)
{
    // A folder where the archive should be: it can be neither opened nor created.
    ASSERT_TRUE(QDir(solvanta::dataFolder()).mkdir(u"Archivio_Dipendenti.pro"_s));
    // Every archive failure is expected to show the same error box with the archive's own message.
    const ShownBox error{Box::Error, solvanta::archiveMessage()};
    fillMandatory();
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), std::vector<ShownBox>{error});
    EXPECT_EQ(position(), QString());
    EXPECT_EQ(edit(u"txtDipendente"_s)->text(), u"Rossi Mario"_s);
    // A save that fails on the archive writes no photo either.
    EXPECT_FALSE(QFile::exists(solvanta::photoPath(1)));
    // Each navigation button hits the same failure and leaves the typed card as it was.
    for (const char* button : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
        platform.fakeMessages.clear();
        click(QLatin1String(button));
        EXPECT_EQ(shown(), std::vector<ShownBox>{error}) << button;
        EXPECT_EQ(edit(u"txtDipendente"_s)->text(), u"Rossi Mario"_s);
    }
}

TEST_F(CardTest, AColleaguesChangeIsOverwrittenOnlyAfterAskingAndAnAppendGoesToTheRealEnd)
{
    const QString question
        = u"Attenzione: la scheda è stata modificata da un altro utente dopo l'apertura. Sovrascrivere le sue modifiche?"_s;
    writeArchive({mandatoryRecord("Uno"), mandatoryRecord("Due")});
    // Showing card 1 records what is stored, and later saves compare against that.
    click(u"cmdPrimo"_s);
    // Another instance changes the note of card 1 after it was shown here.
    writeArchive({mandatoryRecord("Uno", "nota del collega"), mandatoryRecord("Due")});
    edit(u"txtDipendente"_s)->setText(u"Uno Modificato"_s);

    // No (or Escape): nothing is written and the stored card is shown.
    platform.fakeMessages.clear();
    // The first question is answered No.
    platform.fakeMessages.answersNo = {true};
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Confirmation, question}}));
    EXPECT_EQ(archive(), mandatoryRecord("Uno", "nota del collega") + mandatoryRecord("Due"));
    // Answering No reloads card 1 from disk, so the typed name is lost and the colleague's note is
    // shown.
    EXPECT_EQ(edit(u"txtDipendente"_s)->text(), u"Uno"_s);
    EXPECT_EQ(card->field(solvanta::emp::Note)->text(), u"nota del collega"_s);

    // The reloaded card is the new baseline: the next save asks nothing.
    edit(u"txtDipendente"_s)->setText(u"Uno Modificato"_s);
    platform.fakeMessages.clear();
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kRewritten}}));
    EXPECT_EQ(archive().left(kRecordSize), mandatoryRecord("Uno Modificato", "nota del collega"));

    // The photo is part of the card: a colleague's new photo asks too; Yes writes.
    solvanta::test::writeBytes(solvanta::photoPath(1), "other photo");
    platform.fakeMessages.clear();
    // This time the question is answered Yes, and the card is rewritten.
    platform.fakeMessages.answersNo = {false};
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Confirmation, question}, {Box::Information, kRewritten}}));

    // A new card while a colleague appended one: it takes the real end of the file.
    click(u"cmdNuovo"_s);
    // Another instance appends a third card after the new card was started here.
    solvanta::test::writeBytes(solvanta::employeeArchivePath(), archive() + mandatoryRecord("Tre"));
    fillMandatory();
    platform.fakeMessages.clear();
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kInserted}}));
    // The new card takes the end of the file as it is at save time, so it becomes 4 rather than 3,
    // and the colleague's card 3 stays intact.
    EXPECT_EQ(position(), u"4"_s);
    EXPECT_EQ(archive().size(), 4 * kRecordSize);
    EXPECT_EQ(archive().mid(2 * kRecordSize, kRecordSize), mandatoryRecord("Tre"));
}

TEST_F(CardTest, RewritingARecordThatIsNoLongerThereFailsWithoutMovingThePosition)
{
    writeArchive({mandatoryRecord("Uno")});
    fillMandatory();
    // The position points past the end of a one-card archive.
    label(u"lblPosizione"_s)->setText(u"5"_s);
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Error, solvanta::archiveMessage()}}));
    // The failed rewrite keeps the position and appends nothing.
    EXPECT_EQ(position(), u"5"_s);
    EXPECT_EQ(archive(), mandatoryRecord("Uno"));
}

TEST_F(CardTest, PhotoThatCannotBeWrittenStaysOnTheCardAndTheUserIsWarned)
{
    // A folder named like the photo file makes the photo impossible to write.
    const QString photoFile = solvanta::photoPath(1);
    // A folder named like the photo file stops the photo from being written.
    ASSERT_TRUE(QDir().mkpath(photoFile));
    const QImage picture = solid(QColor(0x33, 0x66, 0x99));
    ASSERT_TRUE(picture.save(path(u"foto.png"_s)));
    // The next file dialog answers with this picture.
    platform.fakeDialogs.openAnswers.push_back(path(u"foto.png"_s));
    click(u"btnCaricaFoto"_s);
    fillMandatory();
    click(u"cmdSalva"_s);

    // The record is saved, the warning comes after the information box.
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kInserted}, {Box::Warning, kPhotoLost}}));
    EXPECT_EQ(position(), u"1"_s);
    EXPECT_EQ(archive().size(), kRecordSize);
    // The picture stays on the card, so a later save can still write it.
    EXPECT_EQ(card->photo(), picture);

    // Once the cause is gone, saving again stores the photo.
    ASSERT_TRUE(QDir(photoFile).removeRecursively());
    platform.fakeMessages.clear();
    click(u"cmdSalva"_s);
    EXPECT_EQ(shown(), (std::vector<ShownBox>{{Box::Information, kRewritten}}));
    // Once the folder is gone, the rewrite stores the picture as JPEG.
    EXPECT_EQ(solvanta::test::readBytes(photoFile), jpegBytes(picture));
}

TEST_F(CardTest, ShowingTheCardStartsANewCardAndClosingReturnsToTheStartMenu)
{
    writeArchive({mandatoryRecord("Uno")});
    click(u"cmdPrimo"_s);
    ASSERT_EQ(position(), u"1"_s);

    // Esci hides the card and shows the start menu again.
    click(u"cmdEsci"_s);
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    // Hidden, the card keeps its controls...
    EXPECT_EQ(position(), u"1"_s);

    // ...and showing it again clears them.
    screens->handOver(screens->frmAvvio(), card);
    EXPECT_EQ(position(), QString());
    EXPECT_EQ(edit(u"txtDipendente"_s)->text(), QString());
    EXPECT_EQ(card->photo(), card->placeholderPhoto());
    EXPECT_EQ(focused(), u"txtDipendente"_s);
    EXPECT_EQ(card->windowTitle(), u" Solvanta - Anagrafica Virudadezo"_s);

    // The title bar's close button does the same as Esci.
    card->close();
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
    EXPECT_FALSE(screens->programEnded());
}

} // namespace
