// The text rules every screen shares: trimming, a-z case folding, column padding, and
// the find-next scan over a list's lines.
#include "storage/FindNext.h"
#include "storage/Text.h"

#include <gtest/gtest.h>

using namespace solvanta;

namespace {

TEST(Text, TrimmingDropsCodesUpTo32AtBothEndsOnly)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"  Rossi  ", u"Rossi"},
        {u"\t\r\nRossi Mario\x01\x1f ", u"Rossi Mario"},
        {u"   ", u""},
        {u"", u""},
        {u"\u00a0Rossi\u00a0", u"\u00a0Rossi\u00a0"}, // a no-break space is above 32
        {u" a  b ", u"a  b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trimText(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST(Text, CaseFoldingTouchesOnlyTheLettersAToZ)
{
    EXPECT_EQ(upperAZ(QStringLiteral("abz è à ß ÿ 09-")), QStringLiteral("ABZ è à ß ÿ 09-"));
    EXPECT_EQ(lowerAZ(QStringLiteral("ABZ È À Ÿ 09-")), QStringLiteral("abz È À Ÿ 09-"));
    EXPECT_EQ(trimUpper(QStringLiteral("  rssmra80a01h501u è ")), QStringLiteral("RSSMRA80A01H501U è"));
}

TEST(Text, PaddingFillsAndCutsToTheWidth)
{
    EXPECT_EQ(padCut(QStringLiteral("Rossi"), 8), QStringLiteral("Rossi   "));
    EXPECT_EQ(padCut(QStringLiteral("Rossini Mario"), 8), QStringLiteral("Rossini "));
    EXPECT_EQ(padCut(QString(), 3), QStringLiteral("   "));
}

const QStringList kLines = {QStringLiteral("Rossi"), QStringLiteral("Bianchi"), QStringLiteral("Rossini")};

TEST(FindNext, RepeatedSearchesStepThroughMatchesAndWrap)
{
    QString remembered;
    int selected = -1;
    struct Step {
        const char* needle;
        int expected;
    };
    const Step steps[] = {{"ROSS", 0}, {"ROSS", 2}, {"ROSS", 0}, {"bian", 1}, {"bian", 1}, {"ini", 2}};
    for (const Step& s : steps) {
        selected = findNextLine(kLines, selected, QString::fromLatin1(s.needle), remembered);
        EXPECT_EQ(selected, s.expected) << s.needle;
        EXPECT_EQ(remembered, QString::fromLatin1(s.needle).toLower());
    }
}

TEST(FindNext, ANewNeedleStartsFromTheFirstLineWhateverIsSelected)
{
    QString remembered = QStringLiteral("bian");
    EXPECT_EQ(findNextLine(kLines, 2, QStringLiteral("ross"), remembered), 0);
}

TEST(FindNext, NoMatchOrAnEmptyNeedleKeepsTheSelection)
{
    QString remembered;
    EXPECT_EQ(findNextLine(kLines, 1, QStringLiteral("verdi"), remembered), 1);
    EXPECT_EQ(remembered, QStringLiteral("verdi"));
    EXPECT_EQ(findNextLine(kLines, 2, QString(), remembered), 2);
    // Without a selection the first line becomes the selection.
    EXPECT_EQ(findNextLine(kLines, -1, QStringLiteral("verdi"), remembered), 0);
}

TEST(FindNext, TheNeedleIsNotTrimmedAndFoldsOnlyAToZ)
{
    const QStringList lines = {QStringLiteral("Rossi Mario"), QStringLiteral("Ètienne Dupont")};
    QString remembered;
    EXPECT_EQ(findNextLine(lines, -1, QStringLiteral(" MARIO"), remembered), 0);
    EXPECT_EQ(findNextLine(lines, 0, QStringLiteral("ètienne"), remembered), 0); // È is not folded
    EXPECT_EQ(findNextLine(lines, 0, QStringLiteral("ÈTIENNE"), remembered), 1);
}

} // namespace
