// The employee card's decisions: mandatory fields, navigation, code routing, the
// e-mail target and the slideshow's step.
#include "registry/CardRules.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace solvanta::card;

namespace {

// Builds a MandatoryTexts from up to five strings, passed through in the checking order: name,
// code, mobile, grade, department. Any omitted trailing argument stays an empty QString, so
// texts(u"A"_s) leaves the last four fields empty.
MandatoryTexts texts(const QString& name = {}, const QString& code = {}, const QString& mobile = {},
                     const QString& grade = {}, const QString& department = {})
{
    return {name, code, mobile, grade, department};
}

// firstMissing scans the fields in the fixed order Dipendente, CodFisc, Cel, Qualifica, Reparto
// and reports the first empty one, or nullopt when all five are filled. Whitespace-only text
// counts as empty. For example, with a name present, a code of "\t \n" yields CodFisc.
TEST(CardMandatory, FirstEmptyFieldInCheckingOrder)
{
    struct Case {
        MandatoryTexts texts;
        // nullopt means no mandatory field is empty, so the card can be saved.
        std::optional<Mandatory> missing;
    };
    const Case cases[] = {
        {texts(), Mandatory::Dipendente},
        {texts(u"Rossi Mario"_s), Mandatory::CodFisc},
        {texts(u"Rossi Mario"_s, u"RSSMRA80A01H501U"_s), Mandatory::Cel},
        {texts(u"Rossi Mario"_s, u"RSSMRA80A01H501U"_s, u"333"_s), Mandatory::Qualifica},
        {texts(u"Rossi Mario"_s, u"RSSMRA80A01H501U"_s, u"333"_s, u"Impiegato"_s), Mandatory::Reparto},
        {texts(u"Rossi Mario"_s, u"RSSMRA80A01H501U"_s, u"333"_s, u"Impiegato"_s, u"Vendite"_s), std::nullopt},
        // Later fields filled do not hide an earlier empty one.
        {texts(QString(), u"X"_s, u"1"_s, u"Q"_s, u"R"_s), Mandatory::Dipendente},
        {texts(u"A"_s, u"X"_s, u"1"_s, QString(), u"R"_s), Mandatory::Qualifica},
        // Blanks and control characters count as empty.
        {texts(u"   "_s, u"X"_s, u"1"_s, u"Q"_s, u"R"_s), Mandatory::Dipendente},
        {texts(u"A"_s, u"\t \n"_s, u"1"_s, u"Q"_s, u"R"_s), Mandatory::CodFisc},
        {texts(u"A"_s, u"X"_s, u"1"_s, u"Q"_s, u" "_s), Mandatory::Reparto},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstMissing(c.texts), c.missing) << c.texts.dipendente.toStdString();
}

TEST(CardMandatory, WarningTexts)
{
    // The warnings are compared character for character, so any change of wording must be copied
    // here.
    EXPECT_EQ(missingWarning(Mandatory::Dipendente),
              u"Attenzione: per salvare la scheda è necessario indicare cognome e nome del dipendente."_s);
    EXPECT_EQ(missingWarning(Mandatory::CodFisc),
              u"Attenzione: per salvare la scheda è necessario indicare il codice fiscale del dipendente."_s);
    EXPECT_EQ(missingWarning(Mandatory::Cel),
              u"Attenzione: per salvare la scheda è necessario indicare il numero di cellulare dal dipendente."_s);
    EXPECT_EQ(missingWarning(Mandatory::Qualifica),
              u"Attenzione: per salvare la scheda è necessario indicare la qualifica dal dipendente."_s);
    EXPECT_EQ(missingWarning(Mandatory::Reparto),
              u"Attenzione: per salvare la scheda è necessario indicare il reparto dal dipendente."_s);
}

// navigate takes the button, the text of the position label and the record count. With three
// records and an empty label, both Previous and Next load position 1. At "1" Previous does
// nothing, and at "3" Next does nothing. With no records, Previous from "1" gives Nothing rather
// than EmptyArchive. Only Next asks for the label to be cleared.
TEST(CardNavigation, EveryButtonOnEmptyAndFilledArchives)
{
    using K = NavOutcome::Kind;
    struct Case {
        NavButton button;
        QString label;
        qint64 count;
        K kind;
        qint64 position;
        // Expected value of clearPosition, which tells whether the position label is to be
        // blanked.
        bool clears;
    };
    const Case cases[] = {
        // Empty archive.
        {NavButton::First, u""_s, 0, K::EmptyArchive, 0, false},
        {NavButton::Previous, u""_s, 0, K::EmptyArchive, 0, false},
        {NavButton::Previous, u"1"_s, 0, K::Nothing, 0, false},
        {NavButton::Previous, u"4"_s, 0, K::EmptyArchive, 0, false},
        {NavButton::Next, u""_s, 0, K::EmptyArchive, 0, true},
        {NavButton::Next, u"2"_s, 0, K::EmptyArchive, 0, true},
        {NavButton::Last, u""_s, 0, K::EmptyArchive, 0, false},
        // Three records.
        {NavButton::First, u"2"_s, 3, K::Load, 1, false},
        {NavButton::First, u""_s, 3, K::Load, 1, false},
        {NavButton::Previous, u"1"_s, 3, K::Nothing, 0, false},
        {NavButton::Previous, u""_s, 3, K::Load, 1, false},
        {NavButton::Previous, u"3"_s, 3, K::Load, 2, false},
        {NavButton::Next, u""_s, 3, K::Load, 1, false},
        {NavButton::Next, u"1"_s, 3, K::Load, 2, false},
        {NavButton::Next, u"3"_s, 3, K::Nothing, 0, false},
        {NavButton::Last, u""_s, 3, K::Load, 3, false},
        {NavButton::Last, u"1"_s, 3, K::Load, 3, false},
        // One record: first and last are the same card.
        {NavButton::Next, u"1"_s, 1, K::Nothing, 0, false},
        {NavButton::Previous, u"1"_s, 1, K::Nothing, 0, false},
    };
    for (const Case& c : cases) {
        const NavOutcome o = navigate(c.button, c.label, c.count);
        // Tags every failure in this iteration with the button's number, the label and the count.
        SCOPED_TRACE(testing::Message() << int(c.button) << " at '" << c.label.toStdString() << "' of " << c.count);
        EXPECT_EQ(o.kind, c.kind);
        // Position is compared only for Load; for other kinds the test ignores it.
        if (c.kind == K::Load) {
            EXPECT_EQ(o.position, c.position);
        }
        EXPECT_EQ(o.clearPosition, c.clears);
    }
}

// checkForCode sends a code to the partita IVA check only when it is nonempty and made entirely of
// ASCII 0-9. Empty, mixed or spaced codes, and digits of other scripts, go to the codice fiscale
// check.
TEST(CardCodeRouting, OnlyDigitsGoToThePartitaIvaCheck)
{
    const std::pair<QString, CodeCheck> cases[] = {
        {u"12345678901"_s, CodeCheck::PartitaIva},
        {u"0"_s, CodeCheck::PartitaIva},
        {u"RSSMRA80A01H501U"_s, CodeCheck::CodiceFiscale},
        {u""_s, CodeCheck::CodiceFiscale},
        {u"1234567890A"_s, CodeCheck::CodiceFiscale},
        {u"123 456"_s, CodeCheck::CodiceFiscale},
        {u"١٢٣"_s, CodeCheck::CodiceFiscale}, // digits of another script are not 0-9
    };
    for (const auto& [code, check] : cases)
        EXPECT_EQ(checkForCode(code), check) << code.toStdString();
}

TEST(CardMail, QuotedMailtoOfTheTrimmedAddress)
{
    // mailTarget trims the address, prefixes "mailto:" and wraps the result in double quotes.
    // Empty input still gives the quoted bare prefix.
    EXPECT_EQ(mailTarget(u"  mario.rossi@example.it "_s), u"\"mailto:mario.rossi@example.it\""_s);
    EXPECT_EQ(mailTarget(QString()), u"\"mailto:\""_s);
}

TEST(CardPosition, ParsesOnlyPositiveDecimals)
{
    // parsePosition trims and reads a positive decimal. Empty, zero or non-numeric text gives 0.
    EXPECT_EQ(parsePosition(u"12"_s), 12);
    EXPECT_EQ(parsePosition(u" 7 "_s), 7);
    EXPECT_EQ(parsePosition(QString()), 0);
    EXPECT_EQ(parsePosition(u"0"_s), 0);
    EXPECT_EQ(parsePosition(u"x"_s), 0);
}

TEST(SlideshowStep, ShowsInArchiveOrderHoldsTheLastAndStartsAgain)
{
    QString label; // empty when the show starts
    QStringList shown;
    // Six ticks over three records. Starting from an empty label, the show steps 1, 2, 3. At 3 the
    // step is Rewind, so the test sets the label to "0" and the last card stays for one tick. The
    // next ticks show 1 and 2 again.
    for (int tick = 0; tick < 6; ++tick) {
        const SlideStep step = slideshowStep(label, 3);
        if (step.kind == SlideStep::Kind::Show) {
            label = QString::number(step.position);
            shown << label;
        } else {
            // Stops the test on any kind other than Show or Rewind, since the label could not be
            // advanced correctly.
            ASSERT_EQ(step.kind, SlideStep::Kind::Rewind);
            label = u"0"_s;
            shown << u"stay"_s;
        }
    }
    EXPECT_EQ(shown, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"stay"_s, u"1"_s, u"2"_s}));
}

TEST(SlideshowStep, EmptyArchiveEndsTheShow)
{
    // With a count of 0 the show ends whatever the label holds, whether empty or "2".
    EXPECT_EQ(slideshowStep(QString(), 0).kind, SlideStep::Kind::EmptyArchive);
    EXPECT_EQ(slideshowStep(u"2"_s, 0).kind, SlideStep::Kind::EmptyArchive);
}

} // namespace
