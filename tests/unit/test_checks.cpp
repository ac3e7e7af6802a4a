// The three identifier checks as plain functions. Every valid code below had its check
// character, check digit or check digits worked out independently of this code base.
#include "checks/CodiceFiscale.h"
#include "checks/Iban.h"
#include "checks/PartitaIva.h"

#include <gtest/gtest.h>

using solvanta::checks::Verdict;
using namespace Qt::StringLiterals;

namespace {

const char* name(Verdict v)
{
    switch (v) {
    case Verdict::WrongLength:
        return "WrongLength";
    case Verdict::Valid:
        return "Valid";
    case Verdict::Invalid:
        return "Invalid";
    }
    return "?";
}

struct Case {
    QString text;
    Verdict expected;
};

} // namespace

TEST(CodiceFiscale, Verdicts)
{
    const Case cases[] = {
        // Fifteen characters from the tables and the fitting check character.
        {u"AAAAAAAAAAAAAAAI"_s, Verdict::Valid},
        {u"AAAAAAAAAAAAAAAJ"_s, Verdict::Invalid},
        {u"000000000000000I"_s, Verdict::Valid},
        {u"ZZZZZZZZZZZZZZZV"_s, Verdict::Valid},
        {u"aaaaaaaaaaaaaaai"_s, Verdict::Valid},
        {u"RSSMRA85T10A562S"_s, Verdict::Valid},
        {u"rssmra85t10a562s"_s, Verdict::Valid},
        {u"RSSMRA85T10A562T"_s, Verdict::Invalid},
        {u"BNCLCU92E45F205W"_s, Verdict::Valid},
        {u"VRDGPP13A10B157J"_s, Verdict::Valid},
        // Homonyms told apart by turning digits into letters, from the right.
        {u"RSSMRA85T10A56NH"_s, Verdict::Valid},
        {u"RSSMRA85T10A5SNT"_s, Verdict::Valid},
        {u"RSSMRAURTMLARSNL"_s, Verdict::Valid},
        {u"BNCLCU92E45F2LRC"_s, Verdict::Valid},
        {u"RSSMRA85T10A56NS"_s, Verdict::Invalid}, // letter swapped in, check character kept
        // A digit as 16th character never matches a letter.
        {u"RSSMRA85T10A5620"_s, Verdict::Invalid},
        // Length comes first; no trimming.
        {u""_s, Verdict::WrongLength},
        {u"RSSMRA85T10A562"_s, Verdict::WrongLength},
        {u"RSSMRA85T10A562SX"_s, Verdict::WrongLength},
        {u" RSSMRA85T10A562S"_s, Verdict::WrongLength},
        {u" AAAAAAAAAAAAAAI"_s, Verdict::Invalid},
        // Characters outside A-Z and 0-9 have no value: ERRATO, whatever the sum of the rest.
        // "AAAAAAAAAAAAAA:H" would fit if the colon counted nothing.
        {u"AAAAAAAAAAAAAA:H"_s, Verdict::Invalid},
        {u"AAAAAAAAAAAAAA@H"_s, Verdict::Invalid},
        {u"AAAAAAAAAAAAAA[H"_s, Verdict::Invalid},
        {u"RSSMRA85T10-562S"_s, Verdict::Invalid},
        {u"RSSMRA85 10A562S"_s, Verdict::Invalid},
        {u"RSSMRÀ85T10A562S"_s, Verdict::Invalid},
        {u"rssmrà85t10a562s"_s, Verdict::Invalid},
        {u"ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ"_s, Verdict::Invalid},
        {u"€€€€€€€€€€€€€€€€"_s, Verdict::Invalid},
        {QString(16, QChar(0)), Verdict::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_STREQ(name(solvanta::checks::checkCodiceFiscale(c.text)), name(c.expected));
    }
}

TEST(CodiceFiscale, CheckCharacterNeedsFifteenTableCharacters)
{
    EXPECT_EQ(solvanta::checks::codiceFiscaleCheckChar(u"RSSMRA85T10A562"), QChar(u'S'));
    EXPECT_EQ(solvanta::checks::codiceFiscaleCheckChar(u"ZZZZZZZZZZZZZZZ"), QChar(u'V'));
    EXPECT_FALSE(solvanta::checks::codiceFiscaleCheckChar(u"RSSMRA85T10A56"));
    EXPECT_FALSE(solvanta::checks::codiceFiscaleCheckChar(u"RSSMRA85T10A56?"));
    EXPECT_FALSE(solvanta::checks::codiceFiscaleCheckChar(u"rssmra85t10a562"));
}

TEST(PartitaIva, Verdicts)
{
    const Case cases[] = {
        {u"00000000018"_s, Verdict::Valid},
        {u"00000000017"_s, Verdict::Invalid},
        {u"00000000588"_s, Verdict::Valid},
        {u"00000001206"_s, Verdict::Valid},
        {u"00000000000"_s, Verdict::Valid},
        {u"12345670157"_s, Verdict::Valid},
        {u"12345670150"_s, Verdict::Invalid},
        {u"21345670157"_s, Verdict::Invalid}, // two digits swapped
        {u"99999990403"_s, Verdict::Valid},
        {u"07654320964"_s, Verdict::Valid},
        {u"02468131012"_s, Verdict::Valid},
        {u"76543211205"_s, Verdict::Valid},
        {u"08080801031"_s, Verdict::Valid}, // office 103 has no name but the number is sound
        // A non-digit inside eleven characters is ERRATO, not a length error.
        {u"0000000001A"_s, Verdict::Invalid},
        {u"A0000000018"_s, Verdict::Invalid},
        {u"0000000 018"_s, Verdict::Invalid},
        {u"00000000-18"_s, Verdict::Invalid},
        {u"0000000001٨"_s, Verdict::Invalid}, // a digit of another script
        {u"000000000١8"_s, Verdict::Invalid},
        {u""_s, Verdict::WrongLength},
        {u"0000000018"_s, Verdict::WrongLength},
        {u"000000000018"_s, Verdict::WrongLength},
        {u"RSSMRA85T10A562S"_s, Verdict::WrongLength},
        {u"1234567890123456"_s, Verdict::WrongLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_STREQ(name(solvanta::checks::checkPartitaIva(c.text)), name(c.expected));
    }
}

TEST(PartitaIva, OfficeOfValidNumbers)
{
    const struct {
        QString number;
        QString office;
    } cases[] = {
        {u"00000000018"_s, u"Torino"_s},
        {u"00000000588"_s, u"Roma 1"_s},
        {u"00000001206"_s, u"Bologna 2"_s},
        {u"00000000000"_s, QString()},
        {u"01234560017"_s, u"Torino"_s},
        {u"12345670157"_s, u"Milano 1"_s},
        {u"99999990403"_s, u"Forlì"_s},
        {u"07654320964"_s, u"Monza (Milano 2)"_s},
        {u"00112230974"_s, u"Prato (Firenze 2)"_s},
        {u"98765430982"_s, u"Brescia 2"_s},
        {u"04567890993"_s, u"Chiavari (Genova 2)"_s},
        {u"55555551005"_s, u"Roma 2"_s},
        {u"02468131012"_s, u"Bologna 2"_s},
        {u"13579131023"_s, u"Napoli 2"_s},
        {u"08080801031"_s, QString()},
        {u"76543211205"_s, u"Bologna 2"_s},
        {u"01020301212"_s, u"Napoli 2"_s},
        {u"00000001222"_s, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        EXPECT_EQ(solvanta::checks::checkPartitaIva(c.number), Verdict::Valid);
        EXPECT_EQ(solvanta::checks::partitaIvaOffice(c.number), c.office);
    }
}

TEST(PartitaIva, OfficeTableHas104NamedCodes)
{
    int named = 0;
    for (int code = 0; code <= 999; ++code) {
        const QString name = solvanta::checks::vatOfficeName(QStringLiteral("%1").arg(code, 3, 10, QChar(u'0')));
        if (!name.isEmpty())
            ++named;
        if (code >= 103 && code <= 119) {
            EXPECT_TRUE(name.isEmpty()) << code;
        }
    }
    EXPECT_EQ(named, 104);
    EXPECT_EQ(solvanta::checks::vatOfficeName(u"001"), u"Torino"_s);
    EXPECT_EQ(solvanta::checks::vatOfficeName(u"095"), u"Oristano"_s);
    EXPECT_EQ(solvanta::checks::vatOfficeName(u"080"), u"Reggio Calabria"_s);
    EXPECT_EQ(solvanta::checks::vatOfficeName(u"1"), QString());
    EXPECT_EQ(solvanta::checks::vatOfficeName(u"0A1"), QString());
    EXPECT_EQ(solvanta::checks::partitaIvaOffice(u"0000"_s), QString());
}

TEST(Iban, Verdicts)
{
    const Case cases[] = {
        {u"IT60X0542811101000000123456"_s, Verdict::Valid},
        {u"IT61X0542811101000000123456"_s, Verdict::Invalid},
        {u"it60x0542811101000000123456"_s, Verdict::Valid},
        {u"IT88Z0306909606100000123456"_s, Verdict::Valid},
        {u"IT88Z0306909606100000123465"_s, Verdict::Invalid}, // two digits swapped
        // Other countries whose IBANs also have 27 characters.
        {u"FR1420041010050500013M02606"_s, Verdict::Valid},
        {u"MC9011222739370000012345678"_s, Verdict::Valid},
        {u"SM86U0322509800000000270100"_s, Verdict::Valid},
        {u"fr1420041010050500013m02606"_s, Verdict::Valid},
        // Spaces inside count for the length and are dropped for the test.
        {u"XX20 1234567890ABCDEFGHIJKL"_s, Verdict::Valid},
        {u"IT60 X054 2811 1010 0000 01"_s, Verdict::Invalid}, // first 27 of the grouped form
        {u"IBAN GB82WEST12345698765432"_s, Verdict::Valid},
        {u"iban gb82west12345698765432"_s, Verdict::Valid},
        {u"GB82WEST1234 IBAN5698765432"_s, Verdict::Valid}, // the first "IBAN" goes wherever it is
        // Anything other than letters, digits and spaces: ERRATO.
        {u"IT60X0542811101000000-23456"_s, Verdict::Invalid},
        {u"IT60-X054-2811-1010-0000-01"_s, Verdict::Invalid},
        {u"IT60X0542811101000000123.56"_s, Verdict::Invalid},
        {u"IT60X05428111010000001234è6"_s, Verdict::Invalid},
        {u"IT60X0542811101000000\t23456"_s, Verdict::Invalid},
        // Length after trimming, before the spaces are dropped.
        {u"  IT60X0542811101000000123456 "_s, Verdict::Valid},
        {u""_s, Verdict::WrongLength},
        {u"   "_s, Verdict::WrongLength},
        {u"XX201234567890ABCDEFGHIJKL"_s, Verdict::WrongLength},
        {u"IT60X05428111010000001234567"_s, Verdict::WrongLength},
        {u"IT60 X054 2811 1010 0000 0123 456"_s, Verdict::WrongLength},
        // No country or format is tested.
        {u"                          1"_s, Verdict::WrongLength}, // trimmed to one character
        {u"000000000000000000000000000"_s, Verdict::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_STREQ(name(solvanta::checks::checkIban(c.text)), name(c.expected));
    }
}

TEST(Iban, Remainder)
{
    using solvanta::checks::ibanRemainder;
    EXPECT_EQ(ibanRemainder(u"IT60X0542811101000000123456"_s), 1);
    EXPECT_EQ(ibanRemainder(u"GB82WEST12345698765432"_s), 1);
    EXPECT_EQ(ibanRemainder(u"IT61X0542811101000000123456"_s), 2); // check digits one higher
    EXPECT_EQ(ibanRemainder(u""_s), 0);
    EXPECT_EQ(ibanRemainder(u"IBAN"_s), 0);
    EXPECT_EQ(ibanRemainder(u"98"_s), 1); // shorter than four characters: moved whole
    EXPECT_EQ(ibanRemainder(u"IT60X0542811101000000123-56"_s), 0);
    EXPECT_EQ(ibanRemainder(u"IT60X0542811101000000123 56"_s), 0);
}
