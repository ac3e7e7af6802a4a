// Layout of report templates into pages: where each text stands, on which page.
#include "planner/PlannerTemplate.h"
#include "reports/ListReport.h"
#include "reports/ReportLayout.h"
#include "storage/DayTable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvanta;
using namespace solvanta::reports;

namespace {

const QDate kToday(2024, 3, 15);
// Fixed date and time make the footer text predictable, down to the seconds.
const QDateTime kNow(kToday, QTime(9, 5, 7));

// Builds the planner template, fills it from the sheet with the fixed print time, and lays it out
// with the fixed date.
std::vector<Page> plannerPages(const PlannerSheet& sheet)
{
    ReportTemplate t = plannerTemplate();
    fillPlannerReport(t, sheet, kNow);
    return layoutReport(t, kToday);
}

PlannerSheet sampleSheet()
{
    // The padded fields check that the fill trims blanks.
    PlannerSheet s;
    s.anno = QStringLiteral(" 2024 ");
    s.dipendente = QStringLiteral("  ROSSI MARIO ");
    s.qualifica = QStringLiteral("Impiegato ");
    s.cel = QStringLiteral(" 333 1234567");
    return s;
}

void expectRect(const PageItem* item, QRectF expected)
{
    // ASSERT here only leaves this helper; the calling loop goes on to its next case.
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->rect.x(), expected.x(), 1e-9);
    EXPECT_NEAR(item->rect.y(), expected.y(), 1e-9);
    EXPECT_NEAR(item->rect.width(), expected.width(), 1e-9);
    EXPECT_NEAR(item->rect.height(), expected.height(), 1e-9);
}

// ---- The planner sheet ----

TEST(PlannerSheetLayout, IsOneLandscapeA4PageWithTenMillimetreMargins)
{
    const auto pages = plannerPages(sampleSheet());
    ASSERT_EQ(pages.size(), 1u);
    // Landscape A4 in millimetres; with 10 mm margins the printable area is 277 by 190, the area
    // checked later.
    EXPECT_EQ(pages[0].paperSize, QSizeF(297, 210));
    EXPECT_EQ(pages[0].margins, QMarginsF(10, 10, 10, 10));
}

TEST(PlannerSheetLayout, ObjectsStandAtTheirPlaceAndSize)
{
    const auto pages = plannerPages(sampleSheet());
    const Page& page = pages.at(0);
    struct Case {
        const char* name;
        QRectF rect;
    } cases[] = {
        {"txtMar_01", QRectF(31, 25, 6, 4.4)},
        {"txtGen_31", QRectF(271, 13, 5.2, 4.4)},
        {"txtFeb_29", QRectF(255, 19, 6, 4.4)},
        {"txtDic_31", QRectF(271, 79, 5.2, 4.4)},
        {"tit_01", QRectF(31, 8, 6, 3.5)},
        {"tit_31", QRectF(271, 8, 5.6, 3.5)},
        {"txtTitolo", QRectF(2, 2, 274, 4.2)},
        {"txtCalce", QRectF(2, 121, 274, 4.2)},
        {"txtDipendente", QRectF(32, 89, 78, 6)},
        {"txtQualifica", QRectF(32, 97, 118, 6)},
        {"txtCel", QRectF(32, 105, 68, 6)},
        {"lblCel", QRectF(1, 105, 29, 6)},
        {"lblSet", QRectF(2, 12.8 + 6 * 8, 27, 4.4)},
        {"shpTitolo", QRectF(1, 1, 276, 5.8)},
        {"shpCalce", QRectF(1, 120, 276, 5.8)},
        {"shpDic", QRectF(1, 78, 276, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRect(page.item(QLatin1String(c.name)), c.rect);
    }
}

TEST(PlannerSheetLayout, HasACellForEveryPlannerDayAndNoOther)
{
    const auto pages = plannerPages(sampleSheet());
    const Page& page = pages.at(0);
    int cells = 0;
    for (const PageItem& item : page.items)
        cells += item.name.startsWith(QStringLiteral("txt")) && item.name.size() == 9 && item.name.at(6) == u'_';
    // The four impossible dates below have no cell, and the count matches the planner's day table.
    EXPECT_EQ(cells, kDaysInPlanner);
    for (const char* missing : {"txtFeb_30", "txtApr_31", "txtSet_31", "txtNov_31"})
        EXPECT_EQ(page.item(QLatin1String(missing)), nullptr) << missing;
}

TEST(PlannerSheetLayout, ColumnLinesAndAlternateMonthFills)
{
    const auto pages = plannerPages(sampleSheet());
    const Page& page = pages.at(0);
    std::vector<double> xs;
    for (const PageItem& item : page.items) {
        if (item.kind != ObjectKind::Line)
            continue;
        EXPECT_DOUBLE_EQ(item.rect.width(), 0.0);
        EXPECT_DOUBLE_EQ(item.rect.top(), 7.0);
        EXPECT_DOUBLE_EQ(item.rect.bottom(), 84.0);
        xs.push_back(item.rect.left());
    }
    ASSERT_EQ(xs.size(), 31u);
    for (int k = 0; k <= 30; ++k)
        EXPECT_DOUBLE_EQ(xs[std::size_t(k)], 30 + 8 * k);
    for (int m = 1; m <= 12; ++m) {
        const PageItem* row = page.item(QStringLiteral("shp") + monthCode(m));
        ASSERT_NE(row, nullptr);
        // Odd months (January, March and so on) are filled, even ones are not; every row keeps its
        // border.
        EXPECT_EQ(isVisible(row->fill), m % 2 == 1) << m;
        EXPECT_TRUE(isVisible(row->border));
    }
}

TEST(PlannerSheetLayout, BookedDaysPrintXAndFreeDaysASingleBlank)
{
    struct Case {
        int month;
        int day;
        bool booked;
        const char* expected;
    } cases[] = {
        {2, 29, true, "X"},
        {2, 29, false, " "},
        {1, 1, true, "X"},
        {12, 31, true, "X"},
        {3, 1, false, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << " booked " << c.booked);
        PlannerSheet sheet = sampleSheet();
        const int position = dayPosition(c.month, c.day);
        // dayPosition indexes both the sheet's booked flags and the day table, so the cell checked
        // is the one flagged.
        sheet.booked[std::size_t(position)] = c.booked;
        const auto pages = plannerPages(sheet);
        const DayInfo& day = dayTable()[std::size_t(position)];
        // A free day prints one blank, not an empty text.
        EXPECT_EQ(pages[0].texts(plannerCellName(day)), QStringList{QLatin1String(c.expected)});
    }
}

TEST(PlannerSheetLayout, OnlyTheBookedDaysCarryX)
{
    PlannerSheet sheet = sampleSheet();
    sheet.booked[std::size_t(dayPosition(8, 14))] = true;
    sheet.booked[std::size_t(dayPosition(8, 15))] = true;
    const auto pages = plannerPages(sheet);
    QStringList marked;
    for (const DayInfo& day : dayTable())
        if (pages[0].texts(plannerCellName(day)) == QStringList{QStringLiteral("X")})
            marked.append(day.suffix);
    EXPECT_EQ(marked, (QStringList{QStringLiteral("Ago_14"), QStringLiteral("Ago_15")}));
}

TEST(PlannerSheetLayout, TitleEmployeeAndFootAreFilledTrimmed)
{
    const auto pages = plannerPages(sampleSheet());
    const Page& page = pages.at(0);
    // The year is trimmed from " 2024 " before it goes into the title.
    EXPECT_EQ(page.texts(QStringLiteral("txtTitolo")), QStringList{QStringLiteral("PLANNER PROGRAMMAZIONE FERIE ANNO 2024")});
    EXPECT_EQ(page.texts(QStringLiteral("txtDipendente")), QStringList{QStringLiteral("ROSSI MARIO")});
    EXPECT_EQ(page.texts(QStringLiteral("txtQualifica")), QStringList{QStringLiteral("Impiegato")});
    EXPECT_EQ(page.texts(QStringLiteral("txtCel")), QStringList{QStringLiteral("333 1234567")});
    // The footer carries the print time with seconds, taken from kNow.
    EXPECT_EQ(page.texts(QStringLiteral("txtCalce")),
              QStringList{QStringLiteral("Stampa eseguita in data 15/03/2024 alle ore 09:05:07")});
    EXPECT_EQ(page.texts(QStringLiteral("lblCel")), QStringList{QStringLiteral("Tel. cellulare:")});
    EXPECT_EQ(page.texts(QStringLiteral("lblSet")), QStringList{QStringLiteral("SETTEMBRE:")});
    EXPECT_EQ(page.texts(QStringLiteral("tit_31")), QStringList{QStringLiteral("31")});
}

TEST(PlannerSheetLayout, EverythingLiesInsideThePrintableArea)
{
    const auto pages = plannerPages(sampleSheet());
    const QRectF area(0, 0, 277, 190);
    for (const PageItem& item : pages[0].items)
        EXPECT_TRUE(area.contains(item.rect.normalized().adjusted(0, 0, -1e-9, -1e-9)) || item.kind == ObjectKind::Line)
            << item.name.toStdString();
}

// ---- The three-band list report ----

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1 riga").arg(i, 3, 10, QLatin1Char('0')));
    return lines;
}

std::vector<Page> listPages(const QStringList& lines)
{
    // Builds the list template with its name, fills the title and lines, and lays it out with the
    // fixed date.
    ReportTemplate t = listReportTemplate(QStringLiteral("Riepilogo dati"));
    fillListReport(t, QStringLiteral("Riepilogo programmazione ferie di ROSSI MARIO anno 2024"), lines);
    return layoutReport(t, kToday);
}

TEST(ListReportLayout, ManyLinesContinueOnFurtherPagesEachLineOnceFooterAfterTheLast)
{
    const QStringList lines = numberedLines(200);
    const auto pages = listPages(lines);
    ASSERT_GT(pages.size(), 1u);

    QStringList printed;
    for (const Page& page : pages) {
        EXPECT_EQ(page.paperSize, QSizeF(297, 210));
        double previousTop = -1;
        for (const PageItem& item : page.items) {
            if (item.name != QStringLiteral("txtRiepilogo"))
                continue;
            // Within one page each line sits strictly below the previous and inside the 190 mm
            // printable height.
            EXPECT_GT(item.rect.top(), previousTop);
            EXPECT_GE(item.rect.top(), 0.0);
            EXPECT_LE(item.rect.bottom(), 190.0 + 1e-9);
            previousTop = item.rect.top();
        }
        printed += page.texts(QStringLiteral("txtRiepilogo"));
    }
    // The pages together hold every input line once, in order.
    EXPECT_EQ(printed, lines);

    // The title only on the first page, the footer only on the last, below its last line.
    EXPECT_EQ(pages.front().texts(QStringLiteral("txtTitolo")).size(), 1);
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].texts(QStringLiteral("txtTitolo")).isEmpty());
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
        EXPECT_TRUE(pages[i].texts(QStringLiteral("txtPagina")).isEmpty());
    const Page& last = pages.back();
    const PageItem* footer = last.item(QStringLiteral("txtPagina"));
    ASSERT_NE(footer, nullptr);
    double lastLineBottom = 0;
    for (const PageItem& item : last.items)
        if (item.name == QStringLiteral("txtRiepilogo"))
            lastLineBottom = std::max(lastLineBottom, item.rect.bottom());
    EXPECT_GE(footer->rect.top(), lastLineBottom);
    EXPECT_LE(footer->rect.bottom(), 190.0);
}

TEST(ListReportLayout, LinesAreSpacedByTheReportLineHeight)
{
    const auto pages = listPages(numberedLines(3));
    ASSERT_EQ(pages.size(), 1u);
    std::vector<const PageItem*> lines;
    for (const PageItem& item : pages[0].items)
        if (item.name == QStringLiteral("txtRiepilogo"))
            lines.push_back(&item);
    ASSERT_EQ(lines.size(), 3u);
    // 12.822 units at 96 per inch is about 3.39 mm between lines.
    const double pitch = 12.822 * 25.4 / 96;
    EXPECT_NEAR(lines[0]->rect.top(), 8.0, 1e-9); // right under the 8 mm title band
    EXPECT_NEAR(lines[1]->rect.top() - lines[0]->rect.top(), pitch, 1e-9);
    EXPECT_NEAR(lines[0]->rect.left(), 3.0, 1e-9);
    EXPECT_EQ(lines[0]->style.fontFamily, QStringLiteral("Courier New"));
    EXPECT_EQ(lines[0]->style.pointSize, 8);
    EXPECT_FALSE(lines[0]->style.wordWrap);
}

TEST(ListReportLayout, EmptyListPrintsTitleAndFooterOnly)
{
    const auto pages = listPages({});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].texts(QStringLiteral("txtRiepilogo")).isEmpty());
    EXPECT_EQ(pages[0].texts(QStringLiteral("txtTitolo")),
              QStringList{QStringLiteral("Riepilogo programmazione ferie di ROSSI MARIO anno 2024")});
    // The list footer shows the date only, with no time.
    EXPECT_EQ(pages[0].texts(QStringLiteral("txtPagina")), QStringList{QStringLiteral("Stampa eseguita in data 15/03/2024")});
}

TEST(ListReportLayout, MemoPrintsOnlyTheLinesItsHeightHasRoomFor)
{
    // Without the height rule the memo keeps its design height and the lines are lost:
    // the fill is what gives the memo its room.
    ReportTemplate t = listReportTemplate(QStringLiteral("Riepilogo dati"));
    t.setLines(QStringLiteral("txtRiepilogo"), numberedLines(5));
    EXPECT_TRUE(layoutReport(t, kToday)[0].texts(QStringLiteral("txtRiepilogo")).isEmpty());
    // Two line heights of room keep the first two of the five lines and drop the rest from the
    // page.
    t.setObjectHeight(QStringLiteral("txtRiepilogo"), unitsToMm(2 * kLineUnits));
    EXPECT_EQ(layoutReport(t, kToday)[0].texts(QStringLiteral("txtRiepilogo")), numberedLines(2));
}

TEST(ListReportLayout, LinesFillingTheFirstPageExactlyPushOnlyTheFooterOn)
{
    // A page below the title holds floor(182 / pitch) lines; fill exactly that many.
    const int firstPage = int(std::floor((190.0 - 8.0) / unitsToMm(kLineUnits)));
    const auto pages = listPages(numberedLines(firstPage));
    const int onFirst = int(pages[0].texts(QStringLiteral("txtRiepilogo")).size());
    EXPECT_EQ(onFirst, firstPage);
    // The footer moves to a new page, but no line is printed twice or lost.
    QStringList printed;
    for (const Page& p : pages)
        printed += p.texts(QStringLiteral("txtRiepilogo"));
    EXPECT_EQ(printed.size(), firstPage);
    EXPECT_EQ(pages.back().texts(QStringLiteral("txtPagina")).size(), 1);
}

// ---- Engine rules ----

TEST(ReportTemplateRules, ObjectsAreFoundByNameIgnoringCase)
{
    ReportTemplate t;
    // The object is stored in lowercase and found whatever case the caller uses; an unknown name
    // makes setText return false.
    t.pageObjects.push_back(memo(QStringLiteral("txtlingue"), QRectF(0, 0, 10, 5), QString(), TextStyle{}));
    EXPECT_TRUE(t.setText(QStringLiteral("txtLingue"), QStringLiteral("inglese")));
    EXPECT_EQ(t.findObject(QStringLiteral("TXTLINGUE"))->text, QStringLiteral("inglese"));
    EXPECT_FALSE(t.setText(QStringLiteral("txtNessuno"), QStringLiteral("x")));
}

TEST(ReportTemplateRules, DateIsReplacedOnlyWhereExpressionsAreOn)
{
    ReportTemplate t;
    ReportObject withDate = memo(QStringLiteral("a"), QRectF(0, 0, 50, 5), QStringLiteral("Data [DATE]."), TextStyle{});
    withDate.expressions = true;
    t.pageObjects.push_back(withDate);
    t.pageObjects.push_back(memo(QStringLiteral("b"), QRectF(0, 10, 50, 5), QStringLiteral("Data [DATE]."), TextStyle{}));
    // [DATE] becomes dd/MM/yyyy, so 2 January 2025 prints 02/01/2025, but only in an object with
    // expressions on.
    const auto pages = layoutReport(t, QDate(2025, 1, 2));
    EXPECT_EQ(pages[0].texts(QStringLiteral("a")), QStringList{QStringLiteral("Data 02/01/2025.")});
    EXPECT_EQ(pages[0].texts(QStringLiteral("b")), QStringList{QStringLiteral("Data [DATE].")});
}

TEST(ReportTemplateRules, PicturesAreFittedWithProportionsKeptAndCentred)
{
    struct Case {
        QSize picture;
        QRectF expected;
    } cases[] = {
        {QSize(400, 300), QRectF(1 + (188 - 140 * 4.0 / 3) / 2, 11, 140 * 4.0 / 3, 140)}, // wide, height-bound
        {QSize(1880, 700), QRectF(1, 11 + (140 - 70) / 2.0, 188, 70)},                   // wider still, width-bound
        {QSize(300, 600), QRectF(1 + (188 - 70) / 2.0, 11, 70, 140)},                    // portrait
    };
    for (const Case& c : cases) {
        ReportTemplate t;
        ReportObject photo = picture(QStringLiteral("imgLogo"), QRectF(1, 11, 188, 140));
        photo.pictureSize = c.picture;
        t.pageObjects.push_back(photo);
        expectRect(layoutReport(t, kToday)[0].item(QStringLiteral("imgLogo")), c.expected);
    }
}

TEST(ReportTemplateRules, MultiLineMemoOnThePageIsAlignedAsABlock)
{
    TextStyle style;
    style.pointSize = 8;
    style.vAlign = VAlign::Center;
    ReportTemplate t;
    ReportObject m = memo(QStringLiteral("m"), QRectF(0, 0, 50, 20), QStringLiteral("uno\r\ndue"), style);
    m.border = kBlack;
    t.pageObjects.push_back(m);
    const Page page = layoutReport(t, kToday)[0];
    EXPECT_EQ(page.texts(QStringLiteral("m")), (QStringList{QStringLiteral("uno"), QStringLiteral("due")}));
    const double pitch = unitsToMm(kLineUnits);
    // The frame once, around the whole memo; the two lines centred within it.
    ASSERT_EQ(page.items.size(), 3u);
    EXPECT_EQ(page.items[0].kind, ObjectKind::Rectangle);
    EXPECT_NEAR(page.items[1].rect.top(), (20 - 2 * pitch) / 2, 1e-9);
}

} // namespace
