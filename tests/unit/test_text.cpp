// The text rules every screen shares: trimming, a-z case folding, column padding, and
// the order of the employee lists and the find-next scan over a list's lines.
#include "storage/FindNext.h"
#include "storage/Text.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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

// The lists' order as the Italian collator gives it, line against line: what the sort
// must reproduce whatever way it takes.
QStringList collatorOrder(QStringList lines)
{
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    std::stable_sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return lines;
}

QStringList sorted(QStringList lines)
{
    sortListLines(lines);
    return lines;
}

TEST(ListOrder, TrickyLinesSortAsTheCollatorComparesThem)
{
    // Case and accents, blanks against punctuation, digits against letters, prefixes, ties
    // broken by code point, characters outside plain ASCII mixed with plain lines.
    const QStringList tricky = {
        u"Rossi"_qs, u"rossi"_qs, u"ROSSI"_qs, u"Rossi "_qs, u"Rossi  "_qs, u"Rossi A"_qs, u"Rossi-A"_qs,
        u"Rossi'A"_qs, u"Rossi.A"_qs, u"Rossi,A"_qs, u"Rossi_A"_qs, u"RossiA"_qs, u"Rossini"_qs, u"Ross"_qs,
        u"de Santis"_qs, u"De Sanctis"_qs, u"De Santis"_qs, u"D'Amico"_qs, u"Damico"_qs, u"D Amico"_qs,
        u"D-Amico"_qs, u"Èrcoli"_qs, u"Ercoli"_qs, u"ercoli"_qs, u"èrcoli"_qs, u"Ercole"_qs, u"Niccolò"_qs,
        u"Niccolo"_qs, u"Nicolò"_qs, u"1"_qs, u"10"_qs, u"2"_qs, u"a1"_qs, u"a01"_qs, u"a 1"_qs, u"a10"_qs,
        u"a9"_qs, u"a b"_qs, u"a-b"_qs, u"a_b"_qs, u"a,b"_qs, u"a;b"_qs, u"a:b"_qs, u"a!b"_qs, u"a?b"_qs,
        u"a/b"_qs, u"a\\b"_qs, u"a(b"_qs, u"a)b"_qs, u"a[b"_qs, u"a{b"_qs, u"a@b"_qs, u"a*b"_qs, u"a&b"_qs,
        u"a#b"_qs, u"a%b"_qs, u"a`b"_qs, u"a^b"_qs, u"a+b"_qs, u"a<b"_qs, u"a=b"_qs, u"a>b"_qs, u"a|b"_qs,
        u"a~b"_qs, u"a$b"_qs, u"a\"b"_qs, u"ab"_qs, u"aB"_qs, u"a\tb"_qs, u"a\u0001b"_qs, u"a\u00a0b"_qs,
        u""_qs, u" "_qs, u"  "_qs, u"Œuvre"_qs, u"oeuvre"_qs, u"Straße"_qs, u"Strasse"_qs, u"æ"_qs, u"ae"_qs,
        u"€ 5"_qs, u"$ 5"_qs, u"© x"_qs, u"Zoe"_qs, u"Zoë"_qs, u"Zoé"_qs, u"zoe"_qs, u"Šimek"_qs, u"Simek"_qs,
    };
    EXPECT_EQ(sorted(tricky), collatorOrder(tricky));

    // Every pair of printable ASCII characters, and the same pairs after a shared start.
    QStringList pairs;
    for (char16_t a = 0x20; a <= 0x7E; ++a) {
        for (char16_t b = 0x20; b <= 0x7E; ++b) {
            pairs.append(QString(QChar(a)) + QChar(b));
            pairs.append(QStringLiteral("Rossi Mario ") + QChar(a) + QChar(b));
        }
    }
    EXPECT_EQ(sorted(pairs), collatorOrder(pairs));
}

TEST(ListOrder, GeneratedLinesSortAsTheCollatorComparesThem)
{
    // Names on shared starts with every kind of character, in three mixes: all plain
    // ASCII, a few lines with accents or symbols among many plain ones, and many.
    std::mt19937 random(20261213);
    const QString plain = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789      .,;:'-_!?\"()[]{}<>/\\|@#$%&*+=^`~");
    const QString other = QStringLiteral("àèéìòùÀÈÉÌÒÙçÇäöüÄÖÜñÑßæœŒšŠž€©°ª«»–—’\t\u0001\u00a0");
    const QStringList starts = {u"Rossi Mario"_qs, u"rossi mario"_qs, u"De Santis"_qs, u"de santis"_qs,
                                u"D'Amico"_qs, u"Ercoli"_qs, u"ERCOLI"_qs, u""_qs,
                                // Longer than the weights packed up front, as the list lines are.
                                u"Rossi Mario                      C.F. "_qs,
                                u"rossi mario                      C.F. "_qs};
    const auto pick = [&](const QString& from) {
        return from.at(std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random));
    };
    const auto line = [&](bool withOther) {
        QString text = starts.at(std::uniform_int_distribution<qsizetype>(0, starts.size() - 1)(random));
        // Past the first 32 characters too, where list lines differ in their later columns.
        const int length = std::uniform_int_distribution<int>(0, 40)(random);
        for (int i = 0; i < length; ++i)
            text += pick(plain);
        if (withOther && text.startsWith(u'E') && std::uniform_int_distribution<int>(0, 1)(random) == 0)
            text.replace(0, 1, u'È'); // among the plain "Ercoli"
        else if (withOther)
            text.insert(std::uniform_int_distribution<qsizetype>(0, text.size())(random), pick(other));
        // Now and then the same line again, or the same in capitals.
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
            text = text.toUpper();
        return text;
    };
    const struct Mix {
        int plainLines;
        int otherLines;
    } mixes[] = {{20000, 0}, {20000, 200}, {2000, 2000}};
    for (const Mix& mix : mixes) {
        QStringList lines;
        for (int i = 0; i < mix.plainLines + mix.otherLines; ++i)
            lines.append(line(i < mix.otherLines));
        for (int i = 0; i < 500; ++i)
            lines.append(lines.at(std::uniform_int_distribution<qsizetype>(0, lines.size() - 1)(random)));
        std::shuffle(lines.begin(), lines.end(), random);
        EXPECT_EQ(sorted(lines), collatorOrder(lines)) << mix.plainLines << " + " << mix.otherLines;
    }
}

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
