/*
 * Paints the calendar's pictures in code rather than from files. Both painters start from canvas,
 * a transparent pixmap with its size multiplied by the pixel ratio and the ratio recorded. Drawing
 * can therefore use the logical sizes kTileWidth, kTileHeight and kMonthTitleWidth and still come
 * out sharp. drawDayTile picks colours from the booked and shaded flags and adds a clipped
 * diagonal hatching to shaded tiles. drawMonthTitle draws a gradient box with a gold strip on its
 * right edge and a capitalised month name. registerPlannerPictures must run before the SVG
 * resources are used.
 */
#include "planner/PlannerPictures.h"

#include "shell/Widgets.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Q_INIT_RESOURCE names a function of the global namespace.
static void initPlannerResources()
{
    Q_INIT_RESOURCE(planner);
}

namespace solvanta {

void registerPlannerPictures()
{
    initPlannerResources();
}
namespace {

QPixmap canvas(QSize size, qreal pixelRatio)
{
    // For example, a 24×33 tile at ratio 2 gets 48×66 device pixels but is painted in 24×33
    // coordinates.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // Transparent, so the area outside the rounded corners shows whatever lies beneath.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap drawDayTile(int day, bool booked, qreal pixelRatio, bool shaded)
{
    QPixmap pixmap = canvas(QSize(kTileWidth, kTileHeight), pixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QColor fill = booked ? QColor(0xFFFE0510) : QColor(0xFFD9D2F0);
    const QColor border = booked ? QColor(0xFFFE7A80) : QColor(0xFFFFFFFF);
    QColor numeral = booked ? QColor(0xFFFFFFFF) : QColor(0xFF6E5FAE);
    // Shading replaces fill and numeral colours only; the border keeps its booked or free colour.
    if (shaded) {
        fill = booked ? QColor(0xFFB3121A) : QColor(0xFFA9A6BC);
        numeral = booked ? QColor(0xFFFFFFFF) : QColor(0xFF2E2A48);
    }
    // The inset equals half the 1.5 pen width, so the whole stroke falls inside the pixmap.
    const QRectF box = QRectF(0, 0, kTileWidth, kTileHeight).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(QPen(border, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    if (shaded) {
        // Diagonal hatching: a shade that survives printing without colour.
        QPainterPath inside;
        // The clip is one unit inside the border, so the hatching does not paint over it.
        inside.addRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
        p.save();
        p.setClipPath(inside);
        p.setPen(QPen(booked ? QColor(255, 255, 255, 70) : QColor(255, 255, 255, 120), 1.5));
        // Each line climbs 45° from (x, bottom) to (x + height, top). Starting at -kTileHeight
        // lets the first lines still cross the lower-left corner, and the step of 5 sets their
        // spacing.
        for (int x = -kTileHeight; x < kTileWidth; x += 5)
            p.drawLine(QPointF(x, kTileHeight), QPointF(x + kTileHeight, 0));
        // Drops the clip and the hatching pen before the numeral is drawn.
        p.restore();
    }
    // Two-digit days use a point smaller so they fit the 24-wide tile.
    p.setFont(designFont(QStringLiteral("Verdana"), day >= 10 ? 12 : 13, true));
    p.setPen(numeral);
    p.drawText(QRectF(0, 0, kTileWidth, kTileHeight), Qt::AlignCenter, QString::number(day));
    return pixmap;
}

QPixmap drawMonthTitle(const QString& monthName, qreal pixelRatio)
{
    QPixmap pixmap = canvas(QSize(kMonthTitleWidth, kTileHeight), pixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A half-unit inset keeps the 1-wide border stroke inside the pixmap.
    const QRectF box = QRectF(0, 0, kMonthTitleWidth, kTileHeight).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(0, 0, 0, kTileHeight);
    g.setColorAt(0, QColor(0xFF3563B4));
    g.setColorAt(1, QColor(0xFF1E3F80));
    p.setPen(QPen(QColor(0xFF16305F), 1));
    p.setBrush(g);
    p.drawRoundedRect(box, 4, 4);
    // A gold edge on the side of the days.
    QPainterPath edge;
    edge.addRoundedRect(box, 4, 4);
    p.setClipPath(edge);
    // The 6-wide strip is clipped to the rounded outline, so it follows the right-hand corners.
    p.fillRect(QRectF(kMonthTitleWidth - 6, 0, 6, kTileHeight), QColor(0xFFF2C14E));
    // Clipping is turned off so the caption is not cut to the outline.
    p.setClipping(false);
    p.setFont(designFont(QStringLiteral("Verdana"), 13, true));
    p.setPen(Qt::white);
    QString caption = monthName;
    if (!caption.isEmpty())
        caption[0] = caption.at(0).toUpper();
    // The text box leaves 12 units at the left and 12 at the right, the right margin clearing the
    // gold strip.
    p.drawText(QRectF(12, 0, kMonthTitleWidth - 24, kTileHeight), Qt::AlignVCenter | Qt::AlignLeft, caption);
    return pixmap;
}

} // namespace solvanta
