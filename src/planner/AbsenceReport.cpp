/*
 * Lays out the printable monthly absence summary as a ReportTemplate. It holds a title band, a
 * header band with one column per day, and one band per shown employee with shortened leave texts.
 * After those come per-type counts and a footer. All positions come from the constants below: day
 * columns follow the name column at a fixed width, and the count column follows the last day. Rows
 * are taken from an AbsenceMonth that is already built, and only those with bookings or an
 * unreadable planner are printed.
 */
#include "planner/AbsenceReport.h"

#include "storage/DayTable.h"

namespace solvanta {
namespace {

using namespace reports;

constexpr double kWidth = 277;      // printable width of landscape A4 with 10 mm margins
constexpr double kNameWidth = 58;
// With 31 days the row is 58 + 31 × 6.6 + 14 = 276.6 wide, which stays within kWidth.
constexpr double kDayWidth = 6.6;
constexpr double kCountWidth = 14;
constexpr double kHeaderHeight = 9;
constexpr double kRowHeight = 5.4;
constexpr Argb kLightSteelBlue = 0xFFB0C4DE;
constexpr Argb kHeaderFill = 0xFFDEEAF3;
constexpr Argb kShade = 0xFFD3D3D3;
constexpr Argb kGridLine = 0xFF808080;
constexpr Argb kSlateGrey = 0xFF708090;

// Every text in the report uses Arial, centred vertically, and differs only in size, alignment and
// weight.
TextStyle style(double points, HAlign h = HAlign::Left, bool bold = false)
{
    return textStyle(QStringLiteral("Arial"), points, h, VAlign::Center, bold);
}

// Index 0 starts at 58 and index 30 at 256. Passing days.size() gives the left edge of the count
// column, 262.6 for a 31-day month.
double dayLeft(qsizetype index) { return kNameWidth + kDayWidth * double(index); }

// Each cell is a framed box with its fill, named after the text memo plus "Box", and then the memo
// itself.
void cell(Band& band, const QString& name, const QRectF& rect, const QString& text, const TextStyle& textStyle,
          Argb fill)
{
    band.objects.push_back(rectangle(name + QStringLiteral("Box"), rect, fill, kGridLine));
    // A little air between the text and the cell's edges.
    band.objects.push_back(memo(name, rect.adjusted(0.8, 0, -0.8, 0), text, textStyle));
}

Band headerBand(const AbsenceMonth& month)
{
    Band band{BandKind::MasterData, QStringLiteral("Intestazione"), kHeaderHeight, false, {}};
    cell(band, QStringLiteral("titDipendente"), QRectF(0, 0, kNameWidth, kHeaderHeight),
         QStringLiteral("Dipendente"), style(8, HAlign::Left, true), kHeaderFill);
    for (qsizetype i = 0; i < month.days.size(); ++i) {
        const MonthDay& day = month.days.at(i);
        const QRectF box(dayLeft(i), 0, kDayWidth, kHeaderHeight);
        // The day is zero-padded, so the 5th gives "tit_05".
        const QString name = QStringLiteral("tit_%1").arg(day.date.day(), 2, 10, QLatin1Char('0'));
        band.objects.push_back(rectangle(name + QStringLiteral("Box"), box, day.working ? kHeaderFill : kShade,
                                         kGridLine));
        // The day number sits in the upper part of the 9-unit header, from 0.6 to 4.6, and the
        // weekday initial below it, from 4.6 to 8.4.
        band.objects.push_back(memo(name, QRectF(box.left(), 0.6, kDayWidth, 4), QString::number(day.date.day()),
                                    style(7, HAlign::Center, true)));
        band.objects.push_back(memo(name + QStringLiteral("Giorno"), QRectF(box.left(), 4.6, kDayWidth, 3.8),
                                    weekdayInitial(day.date), style(6.5, HAlign::Center)));
    }
    cell(band, QStringLiteral("titGiorni"), QRectF(dayLeft(month.days.size()), 0, kCountWidth, kHeaderHeight),
         QStringLiteral("Giorni"), style(8, HAlign::Center, true), kHeaderFill);
    return band;
}

Band rowBand(const AbsenceMonth& month, const AbsenceRow& row, int number)
{
    Band band{BandKind::MasterData, QStringLiteral("Riga%1").arg(number), kRowHeight, false, {}};
    // This must match the header band's name "Intestazione" exactly.
    band.repeatedHeader = QStringLiteral("Intestazione");
    cell(band, QStringLiteral("txtDipendente%1").arg(number), QRectF(0, 0, kNameWidth, kRowHeight),
         row.person.card.dipendente, style(7.5), kWhite);
    for (qsizetype i = 0; i < month.days.size(); ++i) {
        const MonthDay& day = month.days.at(i);
        // value() gives an empty string if the planner holds fewer texts than the month has days.
        const QString text = row.planner.days.value(i);
        cell(band, QStringLiteral("txtGiorno%1_%2").arg(number).arg(day.date.day()),
             QRectF(dayLeft(i), 0, kDayWidth, kRowHeight), shortLeaveText(text), style(6, HAlign::Center),
             day.working ? kWhite : kShade);
    }
    cell(band, QStringLiteral("txtGiorni%1").arg(number),
         QRectF(dayLeft(month.days.size()), 0, kCountWidth, kRowHeight),
         row.planner.readable ? QString::number(row.bookedWorkingDays) : QStringLiteral("illeggibile"),
         style(7.5, HAlign::Center, true), kWhite);
    return band;
}

} // namespace

QString absenceReportTitle(int year, int month)
{
    return QStringLiteral("Assenze di %1 %2").arg(monthName(month)).arg(year);
}

ReportTemplate absenceReportTemplate(const AbsenceMonth& month)
{
    ReportTemplate t;
    t.name = QStringLiteral("Riepilogo Assenze");
    t.page.orientation = Orientation::Landscape;
    t.page.margins = QMarginsF(10, 10, 10, 10);

    Band title{BandKind::ReportTitle, QStringLiteral("ReportTitle"), 16, false, {}};
    // A light steel blue bar sits behind the centred title text.
    title.objects.push_back(rectangle(QStringLiteral("barTitolo"), QRectF(0, 0, kWidth, 8), kLightSteelBlue, kNone));
    title.objects.push_back(memo(QStringLiteral("txtTitolo"), QRectF(2, 0, kWidth - 4, 8),
                                 absenceReportTitle(month.year, month.month), style(13, HAlign::Center, true)));
    title.objects.push_back(memo(QStringLiteral("txtLegenda"), QRectF(0, 9.5, kWidth, 4.5),
                                 QStringLiteral("Dipendenti con assenze nel mese. In grigio sabati, domeniche, "
                                                "festività e chiusure; \"Giorni\" conta i giorni lavorativi prenotati."),
                                 style(7.5)));
    t.bands.push_back(title);
    t.bands.push_back(headerBand(month));

    // These are pointers into month.rows and are used only while this function runs. A row is
    // shown when it has any booking, even on a weekend day, or when its planner could not be read.
    QList<const AbsenceRow*> shown;
    for (const AbsenceRow& row : month.rows) {
        if (row.hasBookings() || !row.planner.readable)
            shown.append(&row);
    }
    // Bands are numbered from 1 over the shown rows only, so the names stay unique and
    // consecutive.
    for (qsizetype i = 0; i < shown.size(); ++i)
        t.bands.push_back(rowBand(month, *shown.at(i), int(i + 1)));
    // When no row is shown, a single notice band replaces the grid rows and the summary section is
    // left out.
    if (shown.isEmpty()) {
        Band none{BandKind::MasterData, QStringLiteral("Nessuna"), 8, false, {}};
        none.objects.push_back(memo(QStringLiteral("txtNessuna"), QRectF(0, 1.5, kWidth, 5),
                                    QStringLiteral("Nessuna assenza prenotata nel mese."), style(9)));
        t.bands.push_back(none);
    }

    // The counts per leave text, one line per employee with bookings.
    if (!shown.isEmpty()) {
        Band heading{BandKind::MasterData, QStringLiteral("TitoloRiepilogo"), 11, false, {}};
        heading.objects.push_back(memo(QStringLiteral("txtTitoloRiepilogo"), QRectF(0, 5, kWidth, 5),
                                       QStringLiteral("Giorni lavorativi prenotati per tipologia"),
                                       style(9, HAlign::Left, true)));
        t.bands.push_back(heading);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const AbsenceRow& row = *shown.at(i);
            QString summary = row.planner.readable ? leaveSummary(row, month.days)
                                                   : QStringLiteral("file delle ferie illeggibile");
            // A row whose bookings fall only on non-working days has an empty summary, so it gets
            // this text instead.
            if (summary.isEmpty())
                summary = QStringLiteral("nessun giorno lavorativo");
            Band line{BandKind::MasterData, QStringLiteral("Riepilogo%1").arg(i + 1), 5, false, {}};
            line.objects.push_back(memo(QStringLiteral("txtNome%1").arg(i + 1), QRectF(0, 0, kNameWidth, 5),
                                        row.person.card.dipendente, style(8)));
            line.objects.push_back(memo(QStringLiteral("txtRiepilogo%1").arg(i + 1),
                                        QRectF(kNameWidth + 2, 0, kWidth - kNameWidth - 2, 5), summary, style(8)));
            t.bands.push_back(line);
        }
    }

    Band footer{BandKind::Footer, QStringLiteral("Footer"), 10, false, {}};
    // White bold text on a slate grey bar, with the memo flagged for expressions because its text
    // holds [DATE].
    ReportObject pagina = memo(QStringLiteral("txtPagina"), QRectF(0, 3, kWidth, 6),
                               QStringLiteral("Stampa eseguita in data [DATE]"), style(8, HAlign::Center, true));
    pagina.style.color = kWhite;
    pagina.fill = kSlateGrey;
    pagina.expressions = true;
    footer.objects.push_back(pagina);
    t.bands.push_back(footer);
    return t;
}

} // namespace solvanta
