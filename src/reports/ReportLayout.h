#pragma once
// Turns a filled template into pages of positioned items.
#include "reports/ReportModel.h"

#include <QDate>

#include <vector>

namespace solvanta::reports {

// The report title starts the first page, each band follows the previous one, a band that
// may split continues its memo lines on new pages, and a band that does not fit moves to a
// new page whole. Objects lying directly on the page go onto the first page.
// today is the date that "[DATE]" stands for in memos with expressions on.
std::vector<Page> layoutReport(const ReportTemplate& design, const QDate& today);

// Where a picture of the given size goes when fitted into box, proportions kept, centred.
QRectF fitPicture(const QSizeF& pictureSize, const QRectF& box);

} // namespace solvanta::reports
