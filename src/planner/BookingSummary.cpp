/*
 * Builds the text lines of the printed booking summary. summaryLines walks the day texts in step
 * with dayTable(), skipping blank days and formatting each booked day through summaryLine.
 * summaryTitle gives the heading, and summaryClosingLines adds the balance and per-text totals
 * from the LeaveBalance values.
 */
#include "planner/BookingSummary.h"

#include "storage/Text.h"

namespace solvanta {

QString summaryLine(const DayInfo& day, const QString& text)
{
    // The day is zero-padded to two digits, so 1 January gives "01" followed by the month name,
    // before padCut brings the date to kSummaryDateWidth.
    const QString date = QStringLiteral("%1 %2").arg(day.day, 2, 10, QLatin1Char('0')).arg(day.monthName);
    return padCut(date, kSummaryDateWidth) + trimText(text);
}

QStringList summaryLines(const QStringList& dayTexts)
{
    QStringList lines;
    const auto& days = dayTable();
    // Stops at whichever ends first: a shorter list ends the summary early, and entries past
    // kDaysInPlanner are ignored.
    for (int i = 0; i < kDaysInPlanner && i < dayTexts.size(); ++i) {
        // Trimmed before the test, so a day holding only spaces counts as blank.
        const QString text = trimText(dayTexts.at(i));
        if (!text.isEmpty())
            lines.append(summaryLine(days[std::size_t(i)], text));
    }
    return lines;
}

QString summaryTitle(const QString& employee, const QString& year)
{
    return QStringLiteral("Riepilogo programmazione ferie di ") + trimText(employee) + QStringLiteral(" anno ")
         + trimText(year);
}

QStringList summaryClosingLines(const leave::Typed& typed, const leave::Balance& balance,
                                const leave::Usage& usage)
{
    QStringList lines;
    // A figure that cannot be known (an unreadable planner) is said so, never printed as a number.
    const auto shown = [](const std::optional<int>& tenths) {
        return tenths ? leave::formatDays(*tenths) : QStringLiteral("non calcolabile");
    };
    // The balance block appears only with a typed allowance. The allowance is printed directly,
    // while the other three may read "non calcolabile".
    if (typed.allowance) {
        lines << QString() << QStringLiteral("Giorni di ferie spettanti: ") + leave::formatDays(balance.allowance)
              << QStringLiteral("Residuo anno precedente: ") + shown(balance.carriedOver)
              << QStringLiteral("Giorni di ferie usati: ") + shown(balance.used)
              << QStringLiteral("Giorni di ferie residui: ") + shown(balance.left);
    }
    // The totals block is left out when totalsLine returns empty; each block that is present
    // follows an empty line.
    const QString totals = leave::totalsLine(usage);
    if (!totals.isEmpty())
        lines << QString() << totals;
    return lines;
}

} // namespace solvanta
