#pragma once
// The lines of the booking summary: one per booked day, in calendar order, the date
// padded to 15 columns so that every leave text starts in column 16.
#include "planner/LeaveBalance.h"
#include "storage/DayTable.h"

#include <QStringList>

namespace solvanta {

inline constexpr int kSummaryDateWidth = 15;

// "01 gennaio     " followed by the trimmed leave text.
QString summaryLine(const DayInfo& day, const QString& text);
// dayTexts holds the 366 day texts by position in dayTable(); blank days are left out.
QStringList summaryLines(const QStringList& dayTexts);
// The printed title: "Riepilogo programmazione ferie di <employee> anno <year>", both trimmed.
QString summaryTitle(const QString& employee, const QString& year);
// The printed summary's closing lines: the four balance lines when an allowance was
// typed, then the booked working days per leave text; each block after a blank line.
QStringList summaryClosingLines(const leave::Typed& typed, const leave::Balance& balance,
                                const leave::Usage& usage);

} // namespace solvanta
