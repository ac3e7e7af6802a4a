#pragma once
// The one drawing of a page: the printer, the PDF writer and the preview all use it.
#include "reports/ReportModel.h"

#include <QPointF>

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace solvanta::reports {

// Draws page with its paper's top-left corner at paperOrigin (device pixels), at pxPerMm
// device pixels per millimetre. Font sizes follow the scale, whatever the device's resolution.
void paintPage(QPainter& painter, const Page& page, double pxPerMm, QPointF paperOrigin = {});

// Sets the device's paper to that of the pages and paints one sheet per page.
// False when the device cannot be painted on (no printer, a file that cannot be written).
bool paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages);

} // namespace solvanta::reports
