#include "planner/BookingSummary.h"

#include "storage/Text.h"

namespace solvanta {

QString summaryLine(const DayInfo& day, const QString& text)
{
    const QString date = QStringLiteral("%1 %2").arg(day.day, 2, 10, QLatin1Char('0')).arg(day.monthName);
    return padCut(date, kSummaryDateWidth) + trimText(text);
}

QStringList summaryLines(const QStringList& dayTexts)
{
    QStringList lines;
    const auto& days = dayTable();
    for (int i = 0; i < kDaysInPlanner && i < dayTexts.size(); ++i) {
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

} // namespace solvanta
