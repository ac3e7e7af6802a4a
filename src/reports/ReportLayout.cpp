/*
 * Lays a filled template out into pages. A Layouter first copies every page object onto the first
 * page. It then walks the bands in template order, keeping m_y as the offset of the next band from
 * the top of the current page's printable area. A plain band moves to a new page whole, optionally
 * under its repeated header, while a split band places its memo lines one by one and breaks
 * between them. Memos are resolved here ([DATE] replaced, several lines turned into one item per
 * line) and pictures get their fitted rect, so the painter only draws finished items.
 */
#include "reports/ReportLayout.h"

#include <algorithm>
#include <cmath>

namespace solvanta::reports {
namespace {

// Tolerance for millimetre comparisons, so a band or line ending exactly at the page bottom, or a
// memo exactly N pitches high, is not misjudged through rounding.
constexpr double kEpsilon = 1e-6;

// Only memos with expressions on have each "[DATE]" replaced, as day/month/four-digit year; the
// others keep their text.
QString finalText(const ReportObject& o, const QDate& today)
{
    if (!o.expressions)
        return o.text;
    QString text = o.text;
    text.replace(QStringLiteral("[DATE]"), today.toString(QStringLiteral("dd/MM/yyyy")));
    return text;
}

// One trailing carriage return is chopped per line, so CR-LF text gives the same lines as LF text;
// an empty text gives no lines, a lone line feed two empty ones.
QStringList memoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
}

// Lines a memo has room for.
int roomForLines(const ReportObject& o)
{
    // A 10-point memo has a pitch of about 4.24 mm, so a 10 mm memo has room for floor(2.36) = 2
    // lines.
    return int(std::floor(o.rect.height() / o.linePitch() + kEpsilon));
}

bool drawsFrame(const ReportObject& o)
{
    return isVisible(o.fill) || isVisible(o.border);
}

// Holds the state of one layout: the constructor opens the first page so items() always has one,
// and run() moves the pages out, so each Layouter serves a single run.
class Layouter {
public:
    Layouter(const ReportTemplate& design, const QDate& today)
        : m_design(design)
        , m_today(today)
        , m_area(design.page.printableSize())
    {
        newPage();
    }

    std::vector<Page> run()
    {
        // Placed at offset zero before any band, so they all land on the first page.
        for (const ReportObject& o : m_design.pageObjects)
            place(o, QPointF(0, 0));
        for (const Band& band : m_design.bands) {
            if (band.allowSplit)
                placeSplitBand(band);
            else
                placeBand(band);
        }
        return std::move(m_pages);
    }

private:
    void newPage()
    {
        m_pages.push_back(Page{m_design.page.paperSize(), m_design.page.margins, {}});
        m_y = 0;
    }

    std::vector<PageItem>& items() { return m_pages.back().items; }

    void place(const ReportObject& o, QPointF offset)
    {
        // The item starts as a copy of the template object so style, colours and picture travel
        // with it; only its rect is moved by the band's offset.
        PageItem item = o;
        item.rect = o.rect.translated(offset);
        switch (o.kind) {
        case ObjectKind::Memo:
            placeMemo(item, finalText(o, m_today));
            return;
        case ObjectKind::Picture:
            // Without a pixel size the template rect is kept as is.
            if (!o.pictureSize.isEmpty())
                item.rect = fitPicture(QSizeF(o.pictureSize), item.rect);
            break;
        case ObjectKind::Rectangle:
        case ObjectKind::Line:
            break;
        }
        items().push_back(std::move(item));
    }

    // A memo of one line (or with word wrap) is one item; several lines become one item per
    // line, aligned as a block, after the frame they share.
    void placeMemo(PageItem item, const QString& text)
    {
        const QStringList lines = memoLines(text);
        // With word wrap the whole text, line feeds included, stays one item for the painter to
        // wrap; otherwise a one-line memo keeps its first line, empty when the text is empty.
        if (item.style.wordWrap || lines.size() <= 1) {
            item.text = item.style.wordWrap ? text : lines.value(0);
            items().push_back(std::move(item));
            return;
        }
        // The frame goes in first, so it is painted under the line items, which carry no fill or
        // border.
        if (drawsFrame(item))
            items().push_back(rectangle(item.name, item.rect, item.fill, item.border));
        // Lines beyond the room are dropped, but at least one is drawn: room for 2 with 5 lines
        // gives 2 items, room 0 gives 1.
        const int count = std::clamp(roomForLines(item), 1, int(lines.size()));
        const double pitch = item.linePitch();
        const double block = count * pitch;
        double top = item.rect.top();
        // The block is aligned as the memo says: two 4.24 mm lines centred in a 20 mm memo start
        // (20 − 8.48) / 2 ≈ 5.76 mm below its top.
        if (item.style.vAlign == VAlign::Center)
            top += (item.rect.height() - block) / 2;
        else if (item.style.vAlign == VAlign::Bottom)
            top += item.rect.height() - block;
        for (int i = 0; i < count; ++i)
            items().push_back(lineItem(item, lines.at(i), top + i * pitch));
    }

    // Each line sits in a slot one pitch high and is centred vertically in it, so the memo's own
    // alignment acts only on the block.
    static PageItem lineItem(const ReportObject& memo, const QString& text, double top)
    {
        PageItem line = memo;
        line.text = text;
        line.rect = QRectF(memo.rect.left(), top, memo.rect.width(), memo.linePitch());
        line.fill = line.border = kNone;
        line.style.vAlign = VAlign::Center;
        return line;
    }

    void placeBand(const Band& band)
    {
        // A break happens only when bands already use part of this page; a band taller than a
        // whole page is placed at the top anyway.
        if (m_y > kEpsilon && m_y + band.height > m_area.height() + kEpsilon) {
            newPage();
            if (!band.repeatedHeader.isEmpty()) {
                for (const Band& header : m_design.bands) {
                    if (header.name.compare(band.repeatedHeader, Qt::CaseInsensitive) == 0) {
                        // Placed by name, ignoring case, through placeBand itself on the fresh
                        // page (m_y is 0), so it cannot break the page again and it advances m_y
                        // before the band.
                        placeBand(header);
                        break;
                    }
                }
            }
        }
        for (const ReportObject& o : band.objects)
            place(o, QPointF(0, m_y));
        m_y += band.height;
    }

    // The band's memos go line by line; a line that does not fit starts a new page.
    void placeSplitBand(const Band& band)
    {
        double base = m_y; // where the band's top lies relative to the current page
        for (const ReportObject& o : band.objects) {
            if (o.kind != ObjectKind::Memo || o.style.wordWrap) {
                place(o, QPointF(0, base));
                continue;
            }
            const QStringList lines = memoLines(finalText(o, m_today));
            // No minimum of one line here: a memo shorter than one pitch prints nothing, and then
            // no frame either, since its fragment is empty.
            const int count = std::min(roomForLines(o), int(lines.size()));
            const double pitch = o.linePitch();
            double fragmentTop = base + o.rect.top();
            // Emits the frame of the part of the memo on the current page, from fragmentTop to
            // bottom.
            const auto closeFragment = [&](double bottom) {
                if (drawsFrame(o) && bottom > fragmentTop)
                    items().push_back(rectangle(o.name, QRectF(o.rect.left(), fragmentTop, o.rect.width(),
                                                               bottom - fragmentTop),
                                                o.fill, o.border));
            };
            for (int i = 0; i < count; ++i) {
                double top = base + o.rect.top() + i * pitch;
                if (top > kEpsilon && top + pitch > m_area.height() + kEpsilon) {
                    closeFragment(top);
                    newPage();
                    base = -(o.rect.top() + i * pitch);
                    top = 0;
                    fragmentTop = 0;
                }
                items().push_back(lineItem(o, lines.at(i), top));
            }
            closeFragment(base + o.rect.top() + count * pitch);
        }
        // What is left of the band after its last line; it never starts a page of its own.
        m_y = std::min(base + band.height, m_area.height());
    }

    // A reference: the template must outlive the Layouter, which layoutReport ensures by using it
    // only within the call.
    const ReportTemplate& m_design;
    QDate m_today;
    QSizeF m_area;
    std::vector<Page> m_pages;
    // Offset in millimetres of the next band below the top of the current printable area; newPage
    // resets it.
    double m_y = 0;
};

} // namespace

std::vector<Page> layoutReport(const ReportTemplate& design, const QDate& today)
{
    return Layouter(design, today).run();
}

QRectF fitPicture(const QSizeF& pictureSize, const QRectF& box)
{
    // A 400×200 picture in a 50×50 mm box becomes 50×25 mm, placed 12.5 mm below the box's top.
    if (pictureSize.isEmpty() || box.isEmpty())
        return box;
    const QSizeF fitted = pictureSize.scaled(box.size(), Qt::KeepAspectRatio);
    QRectF r(QPointF(0, 0), fitted);
    r.moveCenter(box.center());
    return r;
}

} // namespace solvanta::reports
