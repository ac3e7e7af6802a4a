#pragma once
// The three-band list printout shared by the booking summary, the employee search and the
// work-log summary: a title bar, the list lines in Courier New (continuing on as many
// pages as they need) and, after the last line, a footer with the date of printing.
#include "reports/ReportModel.h"

#include <QStringList>

namespace solvanta::reports {

// A4 landscape, 10 mm margins. Bands: report title (memo txtTitolo), master data
// "MasterData" (memo txtRiepilogo, split across pages), footer (memo txtPagina reading
// "Stampa eseguita in data [DATE]").
ReportTemplate listReportTemplate(const QString& reportName);

// Sets the title and the lines, and gives the memo and its band room for every line:
// lines x 12.822 report units, the band 10 units more.
void fillListReport(ReportTemplate& report, const QString& title, const QStringList& lines);

} // namespace solvanta::reports
