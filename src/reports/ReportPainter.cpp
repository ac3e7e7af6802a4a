#include "reports/ReportPainter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QImage>
#include <QPainter>

namespace solvanta::reports {
namespace {

// Gap between a memo's frame and a left or right aligned text.
constexpr double kTextPaddingMm = 0.5;

QColor colour(Argb argb)
{
    return QColor::fromRgba(argb);
}

QPen outline(Argb argb, double widthMm, double pxPerMm)
{
    if (!isVisible(argb))
        return Qt::NoPen;
    const double width = widthMm * pxPerMm;
    // Below one device pixel a cosmetic pen keeps the line visible at small zoom.
    QPen pen(colour(argb), width < 1.0 ? 0.0 : width);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawFrame(QPainter& p, const PageItem& item, const QRectF& r, double pxPerMm)
{
    if (!isVisible(item.fill) && !isVisible(item.border))
        return;
    p.setPen(outline(item.border, item.lineWidth, pxPerMm));
    p.setBrush(isVisible(item.fill) ? QBrush(colour(item.fill)) : QBrush(Qt::NoBrush));
    p.drawRect(r);
}

int alignmentFlags(const TextStyle& style)
{
    const int h = style.hAlign == HAlign::Center ? Qt::AlignHCenter
                : style.hAlign == HAlign::Right  ? Qt::AlignRight
                                                 : Qt::AlignLeft;
    const int v = style.vAlign == VAlign::Center ? Qt::AlignVCenter
                : style.vAlign == VAlign::Bottom ? Qt::AlignBottom
                                                 : Qt::AlignTop;
    return h | v;
}

void drawText(QPainter& p, const PageItem& item, const QRectF& r, double pxPerMm)
{
    if (item.text.isEmpty())
        return;
    QFont font(item.style.fontFamily);
    // Point sizes are turned into pixels with the device's resolution; scale them so that
    // the text keeps its size in millimetres at any zoom.
    const double dpi = p.device()->logicalDpiY();
    font.setPointSizeF(item.style.pointSize * pxPerMm * 25.4 / dpi);
    font.setBold(item.style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(colour(item.style.color));
    p.setBrush(Qt::NoBrush);
    const double pad = kTextPaddingMm * pxPerMm;
    const int flags = alignmentFlags(item.style) | Qt::TextDontClip
                    | (item.style.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    // A text longer than its box is cut at the box's sides, never printed over its
    // neighbours or off the page; a little room above and below keeps descenders whole.
    p.save();
    p.setClipRect(r.adjusted(0, -r.height() / 2, 0, r.height() / 2), Qt::IntersectClip);
    p.drawText(r.adjusted(pad, 0, -pad, 0), flags, item.text);
    p.restore();
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double pxPerMm, QPointF paperOrigin)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QPointF origin = paperOrigin + QPointF(page.margins.left(), page.margins.top()) * pxPerMm;
    for (const PageItem& item : page.items) {
        const QRectF r(origin + item.rect.topLeft() * pxPerMm, item.rect.size() * pxPerMm);
        switch (item.kind) {
        case ObjectKind::Rectangle:
            drawFrame(painter, item, r, pxPerMm);
            break;
        case ObjectKind::Line:
            painter.setPen(outline(item.border, item.lineWidth, pxPerMm));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ObjectKind::Memo:
            drawFrame(painter, item, r, pxPerMm);
            drawText(painter, item, r, pxPerMm);
            break;
        case ObjectKind::Picture: {
            const QImage image = item.picture.value<QImage>();
            if (!image.isNull())
                painter.drawImage(r, image);
            break;
        }
        }
    }
    painter.restore();
}

bool paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages)
{
    if (pages.empty())
        return false;
    const QSizeF paper = pages.front().paperSize;
    const bool landscape = paper.width() > paper.height();
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    device.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int dpi = device.logicalDpiX();
    const double pxPerMm = dpi / 25.4;
    // The painter starts at the paint rectangle; the pages are laid out from the paper's corner.
    const QPointF paperOrigin = -QPointF(device.pageLayout().paintRectPixels(dpi).topLeft());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, pages[i], pxPerMm, paperOrigin);
    }
    return painter.end();
}

} // namespace solvanta::reports
