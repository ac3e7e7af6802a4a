/*
 * Lays out the "Planning Annuale" page and fills it from a PlannerSheet. plannerTemplate creates
 * every object by name, and fillPlannerReport finds those objects by the same names to set texts
 * and cell fills, so a name changed on one side leaves that object unfilled. plannerCellName gives
 * the day cells' names to both, and dayX and monthTop place the titles, cells and labels on one
 * shared grid.
 */
#include "planner/PlannerTemplate.h"

#include "storage/Text.h"

namespace solvanta::reports {
namespace {

constexpr Argb kLightSteelBlue = 0xFFB0C4DE;
constexpr Argb kBeige = 0xFFF5F5DC;
constexpr Argb kGold = 0xFFFFD700;
constexpr Argb kShade = 0xFFC4C4C4;

// Column of day d (1..31) and the top of the row of month m (1..12).
constexpr double dayX(int d) { return 31 + 8 * (d - 1); }
// Rows are 6 high and touch: month 12 spans 78 to 84, where the column lines end. Columns are 8
// wide, so day 31 starts at 271, inside frames that run from 1 to 277.
constexpr double monthTop(int m) { return 12 + 6 * (m - 1); }

TextStyle arial(double pointSize, HAlign h, VAlign v)
{
    return textStyle(QStringLiteral("Arial"), pointSize, h, v);
}

ReportObject boxedMemo(const QString& name, const QRectF& rect, const QString& text, Argb fill)
{
    ReportObject o = memo(name, rect, text, arial(9, HAlign::Left, VAlign::Center));
    o.fill = fill;
    o.border = kBlack;
    return o;
}

struct EmployeeRow {
    double top;
    const char* label;
    const char* labelName;
    const char* valueName;
    double valueWidth;
};

// Boxes are 6 high with tops 8 apart, starting at 89 just under the grid; the value names are the
// ones fillPlannerReport writes.
constexpr EmployeeRow kEmployeeRows[] = {
    {89, "Dipendente:", "lblDipendente", "txtDipendente", 78},
    {97, "Qualifica:", "lblQualifica", "txtQualifica", 118},
    {105, "Tel. cellulare:", "lblCel", "txtCel", 68},
};

} // namespace

QString plannerCellName(const DayInfo& day)
{
    return QStringLiteral("txt") + day.suffix;
}

ReportTemplate plannerTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("Planning Annuale");
    t.page.orientation = Orientation::Landscape;
    t.page.margins = QMarginsF(10, 10, 10, 10);
    auto& objects = t.pageObjects;

    // Fills and frames first, the column lines over them, the texts last.
    objects.push_back(rectangle(QStringLiteral("shpTitolo"), QRectF(1, 1, 276, 5.8), kLightSteelBlue, kNone));
    objects.push_back(rectangle(QStringLiteral("shpGiorni"), QRectF(1, 7, 276, 4.6), kNone, kBlack));
    for (int m = 1; m <= 12; ++m)
        objects.push_back(rectangle(QStringLiteral("shp") + monthCode(m), QRectF(1, monthTop(m), 276, 6),
                                    m % 2 == 1 ? kBeige : kNone, kBlack));
    objects.push_back(rectangle(QStringLiteral("shpCalce"), QRectF(1, 120, 276, 5.8), kGold, kNone));
    // 31 lines at x 30, 38 … 270, each one unit left of dayX(k + 1): the first parts the month
    // names from day 1, and the rest part the days.
    for (int k = 0; k <= 30; ++k)
        objects.push_back(line(QStringLiteral("lin_%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                               QPointF(30 + 8 * k, 7), QPointF(30 + 8 * k, 84)));

    objects.push_back(memo(QStringLiteral("txtTitolo"), QRectF(2, 2, 274, 4.2),
                           QStringLiteral("PLANNER ANNUALE PROGRAMMAZIONE FERIE"),
                           arial(9, HAlign::Center, VAlign::Center)));
    // Day 31 is 5.6 wide so that its title, which starts at 271, ends before 277.
    for (int d = 1; d <= 31; ++d)
        objects.push_back(memo(QStringLiteral("tit_%1").arg(d, 2, 10, QLatin1Char('0')),
                               QRectF(dayX(d), 8, d == 31 ? 5.6 : 6, 3.5), QString::number(d),
                               arial(7, HAlign::Center, VAlign::Center)));
    for (int m = 1; m <= 12; ++m)
        objects.push_back(memo(QStringLiteral("lbl") + monthCode(m), QRectF(2, 12.8 + 6 * (m - 1), 27, 4.4),
                               monthName(m).toUpper() + u':', arial(9, HAlign::Left, VAlign::Center)));
    // One cell per dayTable entry, centred 1 below its month's top; "X" is only design text, which
    // fillPlannerReport replaces.
    for (const DayInfo& day : dayTable())
        objects.push_back(memo(plannerCellName(day),
                               QRectF(dayX(day.day), monthTop(day.month) + 1, day.day == 31 ? 5.2 : 6, 4.4),
                               QStringLiteral("X"), arial(9, HAlign::Center, VAlign::Center)));
    for (const EmployeeRow& row : kEmployeeRows) {
        objects.push_back(boxedMemo(QLatin1String(row.labelName), QRectF(1, row.top, 29, 6),
                                    QLatin1String(row.label), kBeige));
        objects.push_back(boxedMemo(QLatin1String(row.valueName), QRectF(32, row.top, row.valueWidth, 6),
                                    QString(), kWhite));
    }
    objects.push_back(memo(QStringLiteral("txtCalce"), QRectF(2, 121, 274, 4.2),
                           QStringLiteral("Data e ora stampa"), arial(8, HAlign::Center, VAlign::Center)));
    return t;
}

void fillPlannerReport(ReportTemplate& report, const PlannerSheet& sheet, const QDateTime& now)
{
    report.page.orientation = Orientation::Landscape;
    report.setText(QStringLiteral("txtTitolo"),
                   QStringLiteral("PLANNER PROGRAMMAZIONE FERIE ANNO ") + trimText(sheet.anno));
    report.setText(QStringLiteral("txtDipendente"), trimText(sheet.dipendente));
    report.setText(QStringLiteral("txtQualifica"), trimText(sheet.qualifica));
    report.setText(QStringLiteral("txtCel"), trimText(sheet.cel));
    for (const DayInfo& day : dayTable()) {
        // day.index counts from 1 and the arrays from 0, so it must lie in 1..kDaysInPlanner.
        const std::size_t i = std::size_t(day.index - 1);
        report.setText(plannerCellName(day), sheet.booked[i] ? QStringLiteral("X") : QStringLiteral(" "));
        // Unshaded cells are set to no fill rather than left alone, so shading from an earlier
        // fill of the same report does not survive.
        if (ReportObject* cell = report.findObject(plannerCellName(day)))
            cell->fill = sheet.shaded[i] ? kShade : kNone;
    }
    // The time is 24-hour, and the moment comes from the caller's now.
    report.setText(QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data ")
                                                   + now.date().toString(QStringLiteral("dd/MM/yyyy"))
                                                   + QStringLiteral(" alle ore ")
                                                   + now.time().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace solvanta::reports
