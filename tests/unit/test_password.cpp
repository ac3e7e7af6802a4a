// The scrambled password store: the hexadecimal form, its reversal, the limits of a
// storable password, the login comparison and the store file written for a change.
#include "shell/PasswordScrambler.h"
#include "storage/ProfileFile.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QRegularExpression>

using namespace solvanta;

namespace {

// Builds every character code from 1 to 255, giving 255 characters, so each single-byte value is
// scrambled at least once.
QString allByteValues()
{
    QString s;
    for (int c = 1; c < 256; ++c)
        s.append(QChar(char16_t(c)));
    return s;
}

TEST(PasswordScrambler, RoundTripGivesTwoUpperHexDigitsPerCharacter)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("G"),
        QStringLiteral("GIRASOLEBIANCO"),
        QStringLiteral("PASSWORD CON SPAZI è à ÿ"),
        allByteValues(),
        QString(255, u'Z'),
    };
    // Each character must become exactly two uppercase hex digits, so only characters that fit one
    // byte can round-trip. The size check would fail for wider ones.
    const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]*$"));
    for (const QString& password : cases) {
        const QString stored = scramblePassword(password);
        EXPECT_EQ(stored.size(), 2 * password.size()) << password.toStdString();
        EXPECT_TRUE(upperHex.match(stored).hasMatch()) << stored.toStdString();
        // Unscrambling must restore the exact text, including the empty password, which gives an
        // empty but present result.
        const std::optional<QString> back = unscramblePassword(stored);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, password);
    }
}

TEST(PasswordScrambler, FirstByteIsXoredWithTheStartKeyAndTheKeyFollowsTheScrambledBytes)
{
    // The first character meets the high byte of the start value; from then on the key
    // depends on what was written, so equal characters scramble differently.
    const QString a = scramblePassword(QStringLiteral("AAAA"));
    // Scrambling "B" uses the same start key as "AAAA", so its first byte is the start key XOR
    // 'B'. Taking first ^ 'A' ^ 'B' cancels the 'A' and brings in the 'B'.
    const int first = a.left(2).toInt(nullptr, 16);
    EXPECT_EQ(scramblePassword(QStringLiteral("B")).left(2).toInt(nullptr, 16), first ^ 'A' ^ 'B');
    EXPECT_NE(a.mid(0, 2), a.mid(2, 2));
    // Only the first characters differ. The second pair still changes because the key depends on
    // the byte written before it.
    EXPECT_NE(scramblePassword(QStringLiteral("AB")).mid(2), scramblePassword(QStringLiteral("CB")).mid(2));
    EXPECT_NE(a, QStringLiteral("AAAA").toLatin1().toHex().toUpper());
}

TEST(PasswordScrambler, UnscramblingAcceptsLowerCaseIgnoresAnOddDigitAndRefusesNonHexPairs)
{
    const QString stored = scramblePassword(QStringLiteral("GIRASOLEBIANCO"));
    EXPECT_EQ(unscramblePassword(stored.toLower()), QStringLiteral("GIRASOLEBIANCO"));
    // A trailing unpaired digit is dropped rather than refused, and "A" alone gives an empty
    // password rather than a failure.
    EXPECT_EQ(unscramblePassword(stored + u'7'), QStringLiteral("GIRASOLEBIANCO"));
    EXPECT_EQ(unscramblePassword(QStringLiteral("A")), QString());

    // A pair with any non-hex character, including a blank or a sign that a plain integer parse
    // might accept, makes the whole value fail.
    const QString broken[] = {
        stored.left(4) + QStringLiteral("G1") + stored.mid(6),
        QStringLiteral("zz"),
        QStringLiteral(" 1"),
        QStringLiteral("-1"),
    };
    for (const QString& text : broken)
        EXPECT_FALSE(unscramblePassword(text).has_value()) << text.toStdString();
}

TEST(PasswordScrambler, OnlyPasswordsThatCanBeTypedBackAreStorable)
{
    // The limit is 255 characters, and only characters up to U+00FF are accepted, so "€" and "Ω"
    // are refused.
    EXPECT_TRUE(isStorablePassword(QString(255, u'a')));
    EXPECT_FALSE(isStorablePassword(QString(256, u'a')));
    EXPECT_TRUE(isStorablePassword(QStringLiteral("ÿèà")));
    EXPECT_FALSE(isStorablePassword(QStringLiteral("euro€")));
    EXPECT_FALSE(isStorablePassword(QStringLiteral("Ω")));
}

TEST(PasswordScrambler, LoginComparisonTrimsBothAndUpperCasesOnlyTheTypedLetters)
{
    struct Case {
        const char16_t* stored;
        const char16_t* typed;
        bool match;
    };
    // Both sides are trimmed, but only the typed side is uppercased, and only its letters a to z.
    // So "cafè" becomes "CAFè" and matches, while "CAFÈ" does not. An empty stored password never
    // matches, even when nothing is typed.
    const Case cases[] = {
        {u"GIRASOLEBIANCO", u"girasolebianco", true},
        {u"GIRASOLEBIANCO", u"GIRASOLEBIANCO", true},
        {u"GIRASOLEBIANCO", u"  GiraSoleBianco \t", true},
        {u" GIRASOLEBIANCO ", u"girasolebianco", true},
        {u"GIRASOLEBIANCO", u"girasole bianco", false},
        {u"CAFè", u"cafè", true},
        {u"CAFè", u"CAFÈ", false},
        {u"", u"", false},
        {u"", u"   ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(passwordMatches(QString::fromUtf16(c.stored), QString::fromUtf16(c.typed)), c.match)
            << QString::fromUtf16(c.typed).toStdString();
    }
}

class PasswordStoreTest : public test::DataFolderTest {};

// A missing store, or one without a value in the [Accesso] section, reads as a present empty
// password. A non-hex value there reads as failure.
TEST_F(PasswordStoreTest, MissingStoreReadsEmptyAndABrokenOneFails)
{
    const QString store = path(QStringLiteral("unins000.dll"));
    EXPECT_EQ(readStoredPassword(store), QString());
    test::writeBytes(store, "[Accesso]\r\nValore=12XY\r\n");
    EXPECT_FALSE(readStoredPassword(store).has_value());
    test::writeBytes(store, "[Altro]\r\nValore=1234\r\n");
    EXPECT_EQ(readStoredPassword(store), QString());
}

TEST_F(PasswordStoreTest, WritingStoresTheScrambledUpperCaseTrimmedPassword)
{
    const QString store = path(QStringLiteral("unins000.dll"));
    // The password is trimmed and uppercased the same way the login does, so "è" stays lowercase.
    // It is then scrambled and written as the one [Accesso] Valore line with CRLF endings.
    ASSERT_TRUE(writeStoredPassword(store, QStringLiteral("  Nuova Password è ")));
    const QByteArray expected = "[Accesso]\r\nValore=" + scramblePassword(QStringLiteral("NUOVA PASSWORD è")).toLatin1()
                              + "\r\n";
    EXPECT_EQ(test::readBytes(store), expected);
    EXPECT_EQ(readStoredPassword(store), QStringLiteral("NUOVA PASSWORD è"));
}

TEST_F(PasswordStoreTest, AnUnstorablePasswordLeavesTheStoreUntouched)
{
    const QString store = path(QStringLiteral("unins000.dll"));
    ASSERT_TRUE(writeStoredPassword(store, QStringLiteral("vecchia")));
    const QByteArray before = test::readBytes(store);
    // Refused passwords return false before anything is written, so the earlier bytes stay
    // identical.
    EXPECT_FALSE(writeStoredPassword(store, QString(256, u'x')));
    EXPECT_FALSE(writeStoredPassword(store, QStringLiteral("prezzo€")));
    EXPECT_EQ(test::readBytes(store), before);
}

// This test runs only when the installation folder has been staged, and then checks that the
// shipped store holds the initial password and accepts it typed in lowercase.
TEST(PasswordStore, TheStagedStoreHoldsTheInitialPassword)
{
    const QString store = QStringLiteral(SOLVANTA_STAGE_DIR "/unins000.dll");
    if (!QFile::exists(store))
        GTEST_SKIP() << "the installation folder has not been staged";
    const std::optional<QString> stored = readStoredPassword(store);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, QStringLiteral("GIRASOLEBIANCO"));
    EXPECT_TRUE(passwordMatches(*stored, QStringLiteral("girasolebianco")));
}

} // namespace
