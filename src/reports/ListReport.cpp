/*
 * Builds and fills the three-band list printout. The template holds fixed title and footer bars,
 * and fillListReport must then run on it to set the title and lines and to size the list memo and
 * its band to the line count.
 */
#include "reports/ListReport.h"

namespace solvanta::reports {
namespace {

constexpr Argb kSlateGrey = 0xFF708090;

TextStyle barStyle(double pointSize)
{
    return textStyle(QStringLiteral("Verdana"), pointSize, HAlign::Center, VAlign::Center, true, kWhite);
}

} // namespace

ReportTemplate listReportTemplate(const QString& reportName)
{
    ReportTemplate t;
    t.name = reportName;
    t.page.orientation = Orientation::Landscape;
    t.page.margins = QMarginsF(10, 10, 10, 10);

    Band title{BandKind::ReportTitle, QStringLiteral("ReportTitle"), 8, false, {}};
    ReportObject titolo = memo(QStringLiteral("txtTitolo"), QRectF(2, 0, 273, 5), QStringLiteral("Riepilogo"),
                               barStyle(9));
    titolo.fill = kSlateGrey;
    title.objects.push_back(titolo);

    TextStyle listStyle;
    listStyle.fontFamily = QStringLiteral("Courier New");
    listStyle.pointSize = 8;
    // The memo starts at height 0 until fillListReport sizes it, and only this band is created
    // with the flag set, letting long lists run on across pages.
    Band data{BandKind::MasterData, QStringLiteral("MasterData"), unitsToMm(10), true, {}};
    data.objects.push_back(memo(QStringLiteral("txtRiepilogo"), QRectF(3, 0, 273, 0), QString(), listStyle));

    Band footer{BandKind::Footer, QStringLiteral("Footer"), 8, false, {}};
    ReportObject pagina = memo(QStringLiteral("txtPagina"), QRectF(2.5, 2, 272, 5),
                               QStringLiteral("Stampa eseguita in data [DATE]"), barStyle(8));
    pagina.fill = kSlateGrey;
    // Expressions are turned on so that [DATE] in the footer becomes the date given when the
    // report is prepared.
    pagina.expressions = true;
    footer.objects.push_back(pagina);

    t.bands = {title, data, footer};
    return t;
}

void fillListReport(ReportTemplate& report, const QString& title, const QStringList& lines)
{
    report.setText(QStringLiteral("txtTitolo"), title);
    report.setLines(QStringLiteral("txtRiepilogo"), lines);
    // For example, 3 lines give a memo of 3 × kLineUnits report units and a band 10 units taller,
    // both converted to millimetres. An empty list leaves a zero-height memo in a 10-unit band.
    const double memoUnits = lines.size() * kLineUnits;
    report.setObjectHeight(QStringLiteral("txtRiepilogo"), unitsToMm(memoUnits));
    report.setBandHeight(QStringLiteral("MasterData"), unitsToMm(memoUnits + 10));
}

} // namespace solvanta::reports
