// The printed guide: every help paragraph printed once, in the order of the guide screen's
// topics; sections from new pages with a true index; lines inside the page; the staged PDF.
#include "../../tools/GuideLayout.h"

#include "shell/HelpTexts.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace solvanta;
using solvanta::reports::Page;

namespace {

// A fixed-pitch stand-in for font metrics: every character as wide as 0.18 of the point size.
double fixedMeasure(const QString& text, const reports::TextStyle& style)
{
    return text.size() * style.pointSize * 0.18;
}

// The printed text of each paragraph memo (txtParagrafo<n>), its lines joined again, by n.
QMap<int, QString> printedParagraphs(const std::vector<Page>& pages)
{
    static const QRegularExpression name(u"^txtParagrafo(\\d+)$"_s);
    QMap<int, QStringList> lines;
    for (const Page& page : pages)
        for (const reports::PageItem& item : page.items) {
            const auto match = name.match(item.name);
            if (match.hasMatch() && item.kind == reports::ObjectKind::Memo)
                lines[match.captured(1).toInt()].append(item.text);
        }
    QMap<int, QString> out;
    for (auto it = lines.begin(); it != lines.end(); ++it)
        out.insert(it.key(), it.value().join(u' '));
    return out;
}

// The 1-based number of the page whose section title reads title; 0 when none does.
int pageOfSection(const std::vector<Page>& pages, const QString& title)
{
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const reports::PageItem* t = pages[i].item(u"txtTitolo"_s);
        if (t && t->text == title)
            return int(i) + 1;
    }
    return 0;
}

// The first item of that name on any page; nullptr when none.
const reports::PageItem* findItem(const std::vector<Page>& pages, const QString& name)
{
    for (const Page& page : pages)
        if (const reports::PageItem* item = page.item(name))
            return item;
    return nullptr;
}

// Checks what every guide must hold: the index points at the section titles, and every
// page after the first carries its running head and "Pagina n di N".
void expectIndexAndNumbers(const guide::Contents& contents, const std::vector<Page>& pages)
{
    const int count = int(pages.size());
    for (std::size_t i = 0; i < contents.sections.size(); ++i) {
        const QString& title = contents.sections[i].title;
        const int page = pageOfSection(pages, title);
        EXPECT_GT(page, 1) << title.toStdString();
        const QString entry = QStringLiteral("txtPaginaVoce%1").arg(i + 1);
        ASSERT_NE(findItem(pages, entry), nullptr);
        EXPECT_EQ(findItem(pages, entry)->text, QString::number(page)) << title.toStdString();
        EXPECT_EQ(findItem(pages, QStringLiteral("txtVoce%1").arg(i + 1))->text, title);
    }
    EXPECT_EQ(pages.front().item(u"txtPagina"_s), nullptr); // the cover has no number
    for (int n = 2; n <= count; ++n) {
        const Page& page = pages[std::size_t(n - 1)];
        ASSERT_NE(page.item(u"txtPagina"_s), nullptr) << n;
        EXPECT_EQ(page.item(u"txtPagina"_s)->text, QStringLiteral("Pagina %1 di %2").arg(n).arg(count));
        EXPECT_EQ(page.item(u"txtTestata"_s)->text, u"Solvanta - Guida all'utilizzo del software"_s);
    }
}

TEST(GuideLayout, EveryHelpParagraphIsPrintedOnceInTheOrderOfTheTopics)
{
    const QStringList overview = helpParagraphs(HelpTopic::Overview);
    const QStringList registry = helpParagraphs(HelpTopic::Registry);
    const QStringList planner = helpParagraphs(HelpTopic::Planner);
    ASSERT_EQ(overview.size(), 23);

    const guide::Contents contents = guide::guideContents();
    const GuideSection absences = absenceGuideSection();
    ASSERT_EQ(contents.sections.size(), 4u);
    EXPECT_EQ(contents.introTitle, helpTitle(HelpTopic::Overview));
    EXPECT_EQ(contents.sections[0].title, helpTitle(HelpTopic::Registry));
    EXPECT_EQ(contents.sections[1].title, helpTitle(HelpTopic::Planner));
    EXPECT_EQ(contents.sections[2].title, absences.title);

    // The introduction, the card's topic, the planner's topic with the printed guide's own
    // planner paragraphs, the absence overview, then the overview's own closing ones.
    const QStringList expected = QStringList{overview.at(0)} + registry + planner + plannerGuideParagraphs()
                               + absences.paragraphs + overview.mid(19);
    const int count = int(expected.size());
    const QMap<int, QString> printed = printedParagraphs(guide::guidePages(contents, fixedMeasure));
    ASSERT_EQ(printed.keys().size(), count);
    QStringList inOrder;
    for (int n = 0; n < count; ++n) {
        ASSERT_TRUE(printed.contains(n)) << n;
        inOrder.append(printed.value(n));
    }
    for (int n = 0; n < count; ++n)
        EXPECT_EQ(inOrder.at(n), expected.at(n).simplified()) << "paragraph " << n;
    // Nothing twice: the overview's own copies of the two topics are not printed again.
    QStringList sorted = inOrder;
    sorted.removeDuplicates();
    EXPECT_EQ(sorted.size(), count);
}

TEST(GuideLayout, SectionsStartOnNewPagesAndTheIndexPointsThere)
{
    const guide::Contents contents = guide::guideContents();
    const std::vector<Page> pages = guide::guidePages(contents, fixedMeasure);
    expectIndexAndNumbers(contents, pages);
    // Each section's title is the first thing on its page.
    for (const guide::Section& s : contents.sections) {
        const int n = pageOfSection(pages, s.title);
        ASSERT_GT(n, 0);
        const Page& page = pages[std::size_t(n - 1)];
        for (const reports::PageItem& item : page.items)
            if (item.name.startsWith(u"txtParagrafo"_s)) {
                EXPECT_GT(item.rect.top(), page.item(u"txtTitolo"_s)->rect.bottom()) << s.title.toStdString();
            }
    }
}

// Long sections continue on as many pages as they need, and a cover that grows past one page
// moves every section on: the index and the numbers follow.
TEST(GuideLayout, LongTextsMoveTheIndexAndTheNumbersOn)
{
    const QString longParagraph = QStringList(60, u"parola"_s).join(u' ');
    const struct {
        const char* name;
        int introCopies;
        int firstSectionParagraphs;
        int coverPages;
        int minFirstSectionPages;
    } cases[] = {{"long first section", 1, 40, 1, 3}, {"cover of two pages", 15, 2, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        guide::Contents contents;
        contents.introTitle = u"Introduzione"_s;
        contents.intro = QStringList(c.introCopies, longParagraph).join(u' ');
        contents.sections.push_back({u"Prima"_s, QString(), QStringList(c.firstSectionParagraphs, longParagraph)});
        contents.sections.push_back({u"Seconda"_s, QString(), QStringList(3, u"Breve testo."_s)});
        const std::vector<Page> pages = guide::guidePages(contents, fixedMeasure);
        const int first = pageOfSection(pages, u"Prima"_s);
        const int second = pageOfSection(pages, u"Seconda"_s);
        EXPECT_EQ(first, c.coverPages + 1);
        EXPECT_GE(second - first, c.minFirstSectionPages);
        EXPECT_EQ(second, int(pages.size()));
        expectIndexAndNumbers(contents, pages);
    }
}

TEST(GuideLayout, LinesStayInsideThePrintableArea)
{
    const guide::PageGeometry geometry;
    const QSizeF area = geometry.setup.printableSize();
    for (const Page& page : guide::guidePages(guide::guideContents(), fixedMeasure))
        for (const reports::PageItem& item : page.items) {
            if (!item.name.startsWith(u"txtParagrafo"_s))
                continue;
            EXPECT_GE(item.rect.top(), -1e-6) << item.text.toStdString();
            EXPECT_LE(item.rect.bottom(), area.height() + 1e-6) << item.text.toStdString();
            EXPECT_LE(fixedMeasure(item.text, item.style), geometry.textWidth()) << item.text.toStdString();
        }
}

TEST(GuideLayout, WrapsAtBlanks)
{
    const reports::TextStyle style = guide::bodyStyle();
    const double perChar = fixedMeasure(u"x"_s, style);
    const struct {
        const char* text;
        double widthInChars;
        QStringList lines;
    } cases[] = {
        {"", 10, {}},
        {"uno due", 10, {u"uno due"_s}},
        {"uno due tre quattro", 10, {u"uno due"_s, u"tre"_s, u"quattro"_s}},
        {"uno  due   tre", 7, {u"uno due"_s, u"tre"_s}},  // runs of blanks count once
        {"a lunghissimaparola b", 6, {u"a"_s, u"lunghissimaparola"_s, u"b"_s}},
        {"esattamente", 11, {u"esattamente"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guide::wrapText(QString::fromUtf8(c.text), c.widthInChars * perChar + 1e-9, style, fixedMeasure),
                  c.lines)
            << c.text;
}

// The staged installation folder carries the guide the guide screen's link opens.
TEST(GuideLayout, TheStagedGuideIsAPdf)
{
    QFile pdf(QStringLiteral(SOLVANTA_STAGE_DIR "/Guida.pdf"));
    if (!pdf.exists())
        GTEST_SKIP() << "the installation folder has not been staged";
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    const auto match = QRegularExpression(u"/Count (\\d+)"_s).match(QString::fromLatin1(bytes));
    ASSERT_TRUE(match.hasMatch());
    // The cover and at least one page per section.
    EXPECT_GE(match.captured(1).toInt(), 1 + int(guide::guideContents().sections.size()));
}

} // namespace
