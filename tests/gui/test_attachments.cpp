// The attachments dialog opened from the card: copying a chosen file into the attachments
// folder (with the overwrite question), "Apri", clearing a slot, and handing the slots back
// to the card or leaving it untouched.
#include "registry/TfrmAllegaCartella.h"
#include "registry/TfrmDipendenti.h"
#include "shell/Screens.h"
#include "storage/DataFolder.h"
#include "storage/Links.h"
#include "storage/RestoreMark.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using solvanta::TfrmAllegaCartella;
using solvanta::test::Box;
using solvanta::test::readBytes;
using solvanta::test::writeBytes;

namespace {

// Looks up a descendant by object name; a missing widget records a non-fatal failure that names
// it, and the pointer is returned either way.
template<class W = QWidget> W* child(QWidget& parent, const QString& name)
{
    W* w = parent.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Builds names such as "btnSfoglia01" for slot 1 by always inserting one zero, so the widget names
// it matches have single-digit slot numbers.
QString slotName(const char* prefix, int slot)
{
    return QLatin1String(prefix) + u"0"_s + QString::number(slot);
}

// Compared for exact equality with the confirmation text, so the "\r\n\r\n" breaks must match the
// dialog's text character for character.
const QString kOverwrite
    = u"Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome."
      "\r\n\r\nSi vuole sovrascrivere il file esistente?"_s;
// The warning expected in most of the failed-copy cases below, kept here so each case refers to
// the same text.
const QString kCopyFailed
    = u"Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati."_s;

class AttachmentsTest : public solvanta::test::ScreensTest {
protected:
    // The card is shown before any test runs, and its messages are then cleared so each test
    // counts only the messages raised after setup.
    AttachmentsTest()
        : card(screens->frmDipendenti())
    {
        card->present();
        platform.fakeMessages.clear();
    }

    // Opens the dialog from the card's button and runs body while it is shown.
    void openAttachments(const std::function<void(TfrmAllegaCartella&)>& body)
    {
        // Set by the modal hook, so the final check fails if the button click never opened a modal
        // dialog.
        bool ran = false;
        // Called when the dialog goes modal. The ASSERT only leaves this lambda, and the hook is
        // cleared after body so a later modal dialog does not run body again.
        platform.fakeDialogs.onModal = [&](QDialog& dialog) {
            auto* d = qobject_cast<TfrmAllegaCartella*>(&dialog);
            ASSERT_NE(d, nullptr);
            ran = true;
            body(*d);
            platform.fakeDialogs.onModal = nullptr;
        };
        QTest::mouseClick(card->findChild<QWidget*>(u"cmdFile"_s), Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    // A file outside the application folder, as the user would pick it.
    QString outsideFile(const QString& folder, const QString& name, const QByteArray& bytes)
    {
        // Nested folders such as "scansioni/2024" are created first, because writeBytes is given
        // the full path of a file inside them.
        const QString dir = path(folder);
        QDir().mkpath(dir);
        const QString file = dir + u'/' + name;
        writeBytes(file, bytes);
        return file;
    }

    void choose(TfrmAllegaCartella& d, int slot, const QString& file)
    {
        // The answer is queued before the click, because the file chooser opened by the browse
        // button takes the next queued answer.
        platform.fakeDialogs.openAnswers.push_back(file);
        QTest::mouseClick(child(d, slotName("btnSfoglia", slot)), Qt::LeftButton);
    }

    static QString fileText(TfrmAllegaCartella& d, int slot)
    {
        return child<QLineEdit>(d, slotName("txtFile", slot))->text();
    }

    // QStringList::value returns an empty string past the end, so a short list blanks the
    // remaining slots. For example, setCardSlots({name}, {}) sets only slot 1's name and clears
    // slots 2 and 3 and all three descriptions.
    void setCardSlots(const QStringList& files, const QStringList& descs)
    {
        for (int s = 1; s <= 3; ++s) {
            card->lblFile(s)->setText(files.value(s - 1));
            card->lblDesc(s)->setText(descs.value(s - 1));
        }
    }

    QStringList cardFiles() const
    {
        return {card->lblFile(1)->text(), card->lblFile(2)->text(), card->lblFile(3)->text()};
    }
    QStringList cardDescs() const
    {
        return {card->lblDesc(1)->text(), card->lblDesc(2)->text(), card->lblDesc(3)->text()};
    }

    solvanta::TfrmDipendenti* card;
};

// The card's values reach the dialog trimmed. "Apri" is enabled only where the trimmed name is
// non-empty: slot 3's "   " becomes empty, and slot 2 has only a description, so both stay
// disabled.
TEST_F(AttachmentsTest, OpensWithTheCardsSlotsTrimmedAndApriOnlyWhereANameIsSet)
{
    setCardSlots({u"  contratto.pdf "_s, QString(), u"   "_s},
        {u" Contratto 2024 "_s, u"Solo descrizione"_s, QString()});
    openAttachments([&](TfrmAllegaCartella& d) {
        EXPECT_EQ(d.windowTitle(), u" Allega file"_s);
        EXPECT_EQ(d.size(), QSize(634, 534));
        const bool apri[] = {true, false, false};
        const char* files[] = {"contratto.pdf", "", ""};
        const char* descs[] = {"Contratto 2024", "Solo descrizione", ""};
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(fileText(d, s), QString::fromUtf8(files[s - 1])) << s;
            EXPECT_EQ(child<QLineEdit>(d, slotName("txtDesc", s))->text(), QString::fromUtf8(descs[s - 1]))
                << s;
            EXPECT_EQ(child(d, slotName("btnApri", s))->isEnabled(), apri[s - 1]) << s;
            EXPECT_TRUE(child<QLineEdit>(d, slotName("txtFile", s))->isReadOnly()) << s;
        }
    });
}

// The names cover parent-folder steps, absolute and drive paths, a tab and a wildcard. Each one
// must give exactly one warning and reach the shell not at all.
TEST_F(AttachmentsTest, ANameThatIsNotAPlainFileNameIsNeverOpened)
{
    // Names written into the shared archive by someone else.
    const QString hostile[] = {u"../Archivio_Dipendenti.pro"_s, u"..\\..\\Windows\\win.ini"_s, u"/etc/passwd"_s,
                               u"C:contratto.pdf"_s, u"D:\\doc.pdf"_s, u".."_s, u"a\tb.pdf"_s, u"doc?.pdf"_s};
    // Each name is placed alone in slot 1, and the shell's record is cleared so the final check
    // covers this name only.
    for (const QString& name : hostile) {
        setCardSlots({name}, {});
        platform.fakeShell.opened.clear();
        openAttachments([&](TfrmAllegaCartella& d) {
            // Cleared inside the dialog so the count covers only what the "Apri" click shows.
            platform.fakeMessages.clear();
            QTest::mouseClick(child(d, slotName("btnApri", 1)), Qt::LeftButton);
            ASSERT_EQ(platform.fakeMessages.shown.size(), 1u) << name.toStdString();
            EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Warning);
            EXPECT_EQ(platform.fakeMessages.shown[0].text, u"Attenzione: il nome del file allegato non è valido."_s);
        });
        EXPECT_TRUE(platform.fakeShell.opened.isEmpty()) << name.toStdString();
    }
}

TEST_F(AttachmentsTest, ChosenFileIsCopiedAtOnceUnderItsBareName)
{
    // The explicit length keeps the bytes after the embedded NUL, which a plain C-string
    // constructor would drop. The NUL, 0x01 and 0xFF bytes show that the copy is byte-exact rather
    // than text.
    const QByteArray bytes("%PDF-1.4 contratto firmato\n\0\x01\xFF", 31);
    const QString source = outsideFile(u"scansioni/2024"_s, u"contratto firmato.pdf"_s, bytes);
    openAttachments([&](TfrmAllegaCartella& d) {
        EXPECT_FALSE(child(d, u"btnApri02"_s)->isEnabled());
        choose(d, 2, source);
        EXPECT_EQ(fileText(d, 2), u"contratto firmato.pdf"_s);
        EXPECT_TRUE(child(d, u"btnApri02"_s)->isEnabled());
        // Copied before "Applica e chiudi".
        EXPECT_EQ(readBytes(solvanta::attachmentsFolder() + u"/contratto firmato.pdf"_s), bytes);
        // The source is still intact afterwards, so the file is copied, not moved.
        EXPECT_EQ(readBytes(source), bytes);

        QTest::mouseClick(child(d, u"btnApri02"_s), Qt::LeftButton);
        // The path handed to the shell is wrapped in double quotes, which keeps the space in the
        // file name inside a single argument.
        EXPECT_EQ(platform.fakeShell.opened,
            QStringList({u"\""_s + solvanta::attachmentsFolder() + u"/contratto firmato.pdf\""_s}));
    });
    // Exactly one chooser was opened, with this title, and no message box appeared on the success
    // path.
    EXPECT_EQ(platform.fakeDialogs.openTitles, QStringList({u"Selezionare il file da allegare:"_s}));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(AttachmentsTest, SameNameAsksBeforeOverwriting)
{
    // When the answer is not "no", the second file replaces the first ("nuovo" is kept). When it
    // is "no", the existing copy stays ("vecchio" is kept).
    const struct {
        bool answerNo;
        QByteArray kept;
    } cases[] = {{false, "nuovo"}, {true, "vecchio"}};
    for (const auto& c : cases) {
        // The folder is emptied for each case so the first choice meets no file with the same name
        // and raises no question.
        QDir(solvanta::attachmentsFolder()).removeRecursively();
        platform.fakeMessages.clear();
        const QString first = outsideFile(u"primo"_s, u"documento.txt"_s, "vecchio");
        const QString second = outsideFile(u"secondo"_s, u"documento.txt"_s, "nuovo");
        openAttachments([&](TfrmAllegaCartella& d) {
            choose(d, 1, first);
            EXPECT_TRUE(platform.fakeMessages.shown.empty()) << "no question for a new name";
            // Queued just before the second choice, so it answers the one overwrite confirmation
            // that choice raises.
            platform.fakeMessages.answersNo.push_back(c.answerNo);
            choose(d, 3, second);
            ASSERT_EQ(platform.fakeMessages.shown.size(), 1u);
            EXPECT_EQ(platform.fakeMessages.shown[0].kind, Box::Confirmation);
            EXPECT_EQ(platform.fakeMessages.shown[0].text, kOverwrite);
            // Either way the slot names the file that is now in the folder.
            EXPECT_EQ(fileText(d, 3), u"documento.txt"_s);
            EXPECT_EQ(readBytes(solvanta::attachmentsFolder() + u"/documento.txt"_s), c.kept) << c.answerNo;
        });
    }
}

// An empty answer from the chooser leaves the slot's old name in place and never creates the
// attachments folder.
TEST_F(AttachmentsTest, CancellingTheChooserChangesNothing)
{
    setCardSlots({u"vecchio.doc"_s}, {});
    openAttachments([&](TfrmAllegaCartella& d) {
        choose(d, 1, QString());
        EXPECT_EQ(fileText(d, 1), u"vecchio.doc"_s);
    });
    EXPECT_FALSE(QFileInfo::exists(solvanta::attachmentsFolder()));
}

// "Annulla" throws away every edit made in the dialog: the new slot 3, its description and the
// cleared slot 1. The copy already made when the file was chosen stays in the folder.
TEST_F(AttachmentsTest, AnnullaAfterChoosingLeavesTheCardButKeepsTheCopy)
{
    setCardSlots({u"a.pdf"_s, u"b.pdf"_s, QString()}, {u"uno"_s, u"due"_s, QString()});
    const QString source = outsideFile(u"altrove"_s, u"nuovo.pdf"_s, "dati");
    openAttachments([&](TfrmAllegaCartella& d) {
        choose(d, 3, source);
        child<QLineEdit>(d, u"txtDesc03"_s)->setText(u"tre"_s);
        QTest::mouseClick(child(d, u"imgCancella01"_s), Qt::LeftButton);
        QTest::mouseClick(child(d, u"btnAnnulla"_s), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(cardFiles(), QStringList({u"a.pdf"_s, u"b.pdf"_s, QString()}));
    EXPECT_EQ(cardDescs(), QStringList({u"uno"_s, u"due"_s, QString()}));
    EXPECT_EQ(readBytes(solvanta::attachmentsFolder() + u"/nuovo.pdf"_s), QByteArray("dati"));
}

// The file's copy is written first, so the test can show that clearing a slot on the card leaves
// the file itself untouched.
TEST_F(AttachmentsTest, ClearingASlotThenApplyingEmptiesItOnTheCardOnly)
{
    QDir().mkpath(solvanta::attachmentsFolder());
    writeBytes(solvanta::attachmentsFolder() + u"/a.pdf"_s, "pdf");
    setCardSlots({u"a.pdf"_s, u"b.pdf"_s, QString()}, {u"uno"_s, u"due"_s, QString()});
    openAttachments([&](TfrmAllegaCartella& d) {
        QTest::mouseClick(child(d, u"imgCancella01"_s), Qt::LeftButton);
        EXPECT_TRUE(fileText(d, 1).isEmpty());
        EXPECT_FALSE(child(d, u"btnApri01"_s)->isEnabled());
        child<QLineEdit>(d, u"txtDesc02"_s)->setText(u"  due, rivista  "_s);
        child<QLineEdit>(d, u"txtDesc03"_s)->setText(u"solo una nota"_s);
        // Applying trims the descriptions and hands all three slots back to the card. A
        // description is kept even where its slot has no file name.
        QTest::mouseClick(child(d, u"btnApplica"_s), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    // Names and descriptions trimmed; the description of the cleared slot stays.
    EXPECT_EQ(cardFiles(), QStringList({QString(), u"b.pdf"_s, QString()}));
    EXPECT_EQ(cardDescs(), QStringList({u"uno"_s, u"due, rivista"_s, u"solo una nota"_s}));
    EXPECT_EQ(readBytes(solvanta::attachmentsFolder() + u"/a.pdf"_s), QByteArray("pdf"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

TEST_F(AttachmentsTest, FailedCopyWarnsAndLeavesTheSlotAsItWas)
{
    // The file a link could point at, or reach through the folder, must still hold "target" after
    // every case, so no case writes through a link.
    const QString source = outsideFile(u"altrove"_s, u"busta paga.pdf"_s, "pdf");
    // Somewhere a link could lead: it must be left as it is.
    const QString elsewhere = path(u"altrove/bersaglio"_s);
    QDir().mkpath(elsewhere);
    writeBytes(elsewhere + u"/busta paga.pdf"_s, "target");
    // "questions" counts the overwrite confirmations expected before the final warning. Only the
    // folder sitting at the target name counts as an existing name, so that case asks once and
    // then warns.
    const struct {
        const char* what;
        std::function<void()> arrange;
        QString chosen;
        int questions;
        QString warning;
    } cases[] = {
        {"a file in place of the attachments folder",
            [] { writeBytes(solvanta::attachmentsFolder(), "not a folder"); }, source, 0, kCopyFailed},
        {"a folder in place of the target file",
            [] { QDir().mkpath(solvanta::attachmentsFolder() + u"/busta paga.pdf"_s); }, source, 1, kCopyFailed},
        {"a chosen file that has gone", [] {}, path(u"sparito.pdf"_s), 0, kCopyFailed},
        {"a link in place of the attachments folder",
            [&] { QFile::link(elsewhere, solvanta::attachmentsFolder()); }, source, 0,
            solvanta::linkWarning(u"Documenti_Allegati"_s)},
        {"a link in place of the target file",
            [&] {
                QDir().mkpath(solvanta::attachmentsFolder());
                QFile::link(elsewhere + u"/busta paga.pdf"_s, solvanta::attachmentPath(u"busta paga.pdf"_s));
            }, source, 0, solvanta::linkWarning(u"busta paga.pdf"_s)},
        {"a restore under way",
            [] { writeBytes(solvanta::restoreMarkPath(), "utente=altro\n"); }, source, 0,
            solvanta::restoreInProgressWarning()},
    };
    // Each case starts with no attachments folder and no restore mark, then sets up its own broken
    // condition.
    for (const auto& c : cases) {
        solvanta::removeTree(solvanta::attachmentsFolder());
        QFile::remove(solvanta::restoreMarkPath());
        c.arrange();
        platform.fakeMessages.clear();
        // The card is given a known previous name so each case can show that a failed copy neither
        // changes the slot nor reaches the card after "Applica".
        setCardSlots({u"precedente.pdf"_s}, {u"desc"_s});
        openAttachments([&](TfrmAllegaCartella& d) {
            choose(d, 1, c.chosen);
            EXPECT_EQ(fileText(d, 1), u"precedente.pdf"_s) << c.what;
            ASSERT_EQ(platform.fakeMessages.shown.size(), std::size_t(c.questions + 1)) << c.what;
            EXPECT_EQ(platform.fakeMessages.shown.back().kind, Box::Warning) << c.what;
            EXPECT_EQ(platform.fakeMessages.shown.back().text, c.warning) << c.what;
            QTest::mouseClick(child(d, u"btnApplica"_s), Qt::LeftButton);
        });
        EXPECT_EQ(card->lblFile(1)->text(), u"precedente.pdf"_s) << c.what;
        EXPECT_EQ(readBytes(elsewhere + u"/busta paga.pdf"_s), QByteArray("target")) << c.what;
    }
}

// Choosing a file that is already in the attachments folder neither asks to overwrite nor changes
// its contents; the slot simply takes its bare name.
TEST_F(AttachmentsTest, ChoosingTheFoldersOwnFileKeepsIt)
{
    QDir().mkpath(solvanta::attachmentsFolder());
    const QString own = solvanta::attachmentsFolder() + u"/patente.jpg"_s;
    writeBytes(own, "jpeg bytes");
    openAttachments([&](TfrmAllegaCartella& d) {
        choose(d, 2, own);
        EXPECT_EQ(fileText(d, 2), u"patente.jpg"_s);
    });
    EXPECT_EQ(readBytes(own), QByteArray("jpeg bytes"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
}

// The dialog with its slots filled, for looking at; run with SOLVANTA_SHOTS set to a folder.
TEST_F(AttachmentsTest, Screenshot)
{
    // The test is skipped unless the variable is set. processEvents lets the focus change repaint
    // before grab() captures the dialog.
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "SOLVANTA_SHOTS not set";
    QDir().mkpath(folder);
    setCardSlots({u"Contratto_assunzione_Rossi.pdf"_s, u"Carta_identita_fronte_retro.jpg"_s, QString()},
        {u"Contratto di assunzione firmato"_s, u"Carta d'identità (scadenza 2031)"_s, QString()});
    openAttachments([&](TfrmAllegaCartella& d) {
        child(d, u"txtDesc03"_s)->setFocus();
        QCoreApplication::processEvents();
        d.grab().save(folder + u"/attachments.png"_s);
    });
}

} // namespace
