/*
 * Assembles a printable template for the leave deadlines: a title band with the reference date and
 * the legend of the annual minimum, a header band of column captions, one data band per row
 * coloured by its state, a single line when there are no rows, and a footer with the print date.
 * Every grid band goes through cells(), which lays out the columns from kColumns left to right.
 * That keeps the header and the rows on the same widths, and the rows name the header band so it
 * repeats on each page.
 */
#include "planner/DeadlineReport.h"

#include <iterator>

namespace solvanta {
namespace {

using namespace reports;

constexpr double kWidth = 190; // printable width of portrait A4 with 10 mm margins
constexpr double kHeaderHeight = 7;
constexpr double kRowHeight = 5.6;
constexpr Argb kLightSteelBlue = 0xFFB0C4DE;
constexpr Argb kHeaderFill = 0xFFDEEAF3;
constexpr Argb kGridLine = 0xFF808080;
constexpr Argb kSlateGrey = 0xFF708090;
constexpr Argb kExpired = 0xFFB22222;
constexpr Argb kSoon = 0xFFA0522D;

// name builds the object names of a column's cells and caption is its header text; the widths add
// up to 54+14+22+20+80 = 190, the full kWidth.
struct Column {
    const char* name;
    const char* caption;
    double width;
    HAlign align;
};
// Dipendente, Anno, Giorni residui, Scadenza, Stato: the grid's columns.
constexpr Column kColumns[] = {{"Dipendente", "Dipendente", 54, HAlign::Left},
                               {"Anno", "Anno", 14, HAlign::Center},
                               {"Giorni", "Giorni residui", 22, HAlign::Center},
                               {"Scadenza", "Scadenza", 20, HAlign::Center},
                               {"Stato", "Stato", 80, HAlign::Left}};

// Every text of the report is Arial and vertically centred; only size, horizontal alignment,
// weight and colour vary.
TextStyle style(double points, HAlign h = HAlign::Left, bool bold = false, Argb color = kBlack)
{
    return textStyle(QStringLiteral("Arial"), points, h, VAlign::Center, bold, color);
}

// Adds a bordered rectangle and a memo per column, named prefix plus column name plus "Box" for
// the rectangle (e.g. "txt3Anno" and "txt3AnnoBox" for the third row); texts.value gives an empty
// string for a missing column, so a short list leaves cells blank.
void cells(Band& band, const QString& prefix, const QStringList& texts, double height, const TextStyle& base,
           Argb fill, Argb stateColor = kBlack)
{
    double left = 0;
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        const Column& column = kColumns[c];
        const QRectF box(left, 0, column.width, height);
        const QString name = prefix + QLatin1String(column.name);
        band.objects.push_back(rectangle(name + QStringLiteral("Box"), box, fill, kGridLine));
        TextStyle s = base;
        s.hAlign = column.align;
        // Only the last column, Stato, takes stateColor; the other columns keep the base colour.
        if (c == std::size(kColumns) - 1)
            s.color = stateColor;
        // A little air between the text and the cell's edges.
        band.objects.push_back(memo(name, box.adjusted(1, 0, -1, 0), texts.value(qsizetype(c)), s));
        // Columns sit side by side: Scadenza starts at 54+14+22 = 90 and Stato at 110.
        left += column.width;
    }
}

} // namespace

QString deadlineReportTitle(const QDate& reference)
{
    return QStringLiteral("Scadenze ferie al %1").arg(reference.toString(QStringLiteral("dd/MM/yyyy")));
}

ReportTemplate deadlineReportTemplate(const QList<leave::DeadlineRow>& rows, const QDate& reference,
                                      int minimumTenths)
{
    ReportTemplate t;
    t.name = QStringLiteral("Scadenze Ferie");
    t.page.orientation = Orientation::Portrait;
    t.page.margins = QMarginsF(10, 10, 10, 10);

    // Height 18 holds the 8-high title bar and the legend placed from 9.5 to 16.5.
    Band title{BandKind::ReportTitle, QStringLiteral("ReportTitle"), 18, false, {}};
    title.objects.push_back(rectangle(QStringLiteral("barTitolo"), QRectF(0, 0, kWidth, 8), kLightSteelBlue, kNone));
    title.objects.push_back(memo(QStringLiteral("txtTitolo"), QRectF(2, 0, kWidth - 4, 8),
                                 deadlineReportTitle(reference), style(13, HAlign::Center, true)));
    title.objects.push_back(memo(
        QStringLiteral("txtLegenda"), QRectF(0, 9.5, kWidth, 7),
        QStringLiteral("Giorni residui per anno, goduti prima i più vecchi; scadono il 30 giugno del secondo anno "
                       "successivo. Minimo da godere nell'anno: %1 giorni lavorativi.")
            .arg(leave::formatDays(minimumTenths)),
        [] {
            // Only the legend wraps, since its text runs longer than the full width.
            TextStyle s = style(7.5);
            s.wordWrap = true;
            return s;
        }()));
    t.bands.push_back(title);

    Band header{BandKind::MasterData, QStringLiteral("Intestazione"), kHeaderHeight, false, {}};
    QStringList captions;
    for (const Column& column : kColumns)
        captions.append(QString::fromUtf8(column.caption));
    // The captions reuse cells(), so the header boxes line up exactly with the data rows below.
    cells(header, QStringLiteral("tit"), captions, kHeaderHeight, style(8, HAlign::Left, true), kHeaderFill);
    t.bands.push_back(header);

    for (qsizetype i = 0; i < rows.size(); ++i) {
        const leave::DeadlineRow& row = rows.at(i);
        // Band names are 1-based, "Riga1", "Riga2" and so on, matching the "txt1…" object
        // prefixes.
        Band band{BandKind::MasterData, QStringLiteral("Riga%1").arg(i + 1), kRowHeight, false, {}};
        // Naming the header band here is what repeats "Intestazione" above the rows on each page.
        band.repeatedHeader = QStringLiteral("Intestazione");
        // Expired rows get one colour, rows "in scadenza" and minimum reminders (isMinimum)
        // another, and every other state stays black.
        const Argb color = row.state == QLatin1String("scaduto")       ? kExpired
                         : row.state == QLatin1String("in scadenza") || row.isMinimum() ? kSoon
                                                                         : kBlack;
        cells(band, QStringLiteral("txt%1").arg(i + 1), leave::deadlineCells(row), kRowHeight, style(8), kWhite, color);
        t.bands.push_back(band);
    }
    // Without rows the grid would show only its header, so one line says no leave days are left.
    if (rows.isEmpty()) {
        Band none{BandKind::MasterData, QStringLiteral("Nessuna"), 8, false, {}};
        none.objects.push_back(memo(QStringLiteral("txtNessuna"), QRectF(0, 1.5, kWidth, 5),
                                    QStringLiteral("Nessun giorno di ferie residuo."), style(9)));
        t.bands.push_back(none);
    }

    Band footer{BandKind::Footer, QStringLiteral("Footer"), 10, false, {}};
    ReportObject pagina = memo(QStringLiteral("txtPagina"), QRectF(0, 3, kWidth, 6),
                               QStringLiteral("Stampa eseguita in data [DATE]"), style(8, HAlign::Center, true));
    pagina.style.color = kWhite;
    pagina.fill = kSlateGrey;
    // Marks the memo as holding an expression, so the [DATE] in its text is evaluated at printing.
    pagina.expressions = true;
    footer.objects.push_back(pagina);
    t.bands.push_back(footer);
    return t;
}

} // namespace solvanta
