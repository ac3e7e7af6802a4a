#pragma once
// The calendar's drawn pictures: day tiles and month titles, painted once at the
// screen's pixel ratio and shared by every widget that shows them.
#include <QPixmap>
#include <QString>

namespace solvanta {

// Registers the screens' SVG pictures (resources of a static library); call before use.
void registerPlannerPictures();

inline constexpr int kTileWidth = 24;
inline constexpr int kTileHeight = 33;
inline constexpr int kMonthTitleWidth = 136;

// A free tile: light violet, white border, darker violet numeral. A booked tile: red,
// light red border, white numeral. A shaded tile (weekend, holiday, closure) is darker
// and hatched, so that it stays apart from a working day in grey print too.
QPixmap drawDayTile(int day, bool booked, qreal pixelRatio, bool shaded = false);
// The month's title at the head of its row.
QPixmap drawMonthTitle(const QString& monthName, qreal pixelRatio);

} // namespace solvanta
