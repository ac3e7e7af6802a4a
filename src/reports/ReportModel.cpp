/*
 * Builds template objects and answers the name lookups that filling and page checks use. The
 * factory functions set only the fields of their kind and leave the rest at the struct defaults.
 * PageSetup derives paper and printable sizes from the portrait size, orientation and margins.
 * Lookups ignore case and return the first match, page objects before band objects and bands in
 * template order; the set methods write through them, so a duplicated name only changes its first
 * object.
 */
#include "reports/ReportModel.h"

#include <utility>

namespace solvanta::reports {

TextStyle textStyle(const QString& family, double pointSize, HAlign h, VAlign v, bool bold, Argb color)
{
    TextStyle s;
    s.fontFamily = family;
    s.pointSize = pointSize;
    s.bold = bold;
    s.color = color;
    s.hAlign = h;
    s.vAlign = v;
    return s;
}

ReportObject memo(const QString& name, const QRectF& rect, const QString& text, const TextStyle& style)
{
    ReportObject o;
    o.kind = ObjectKind::Memo;
    o.name = name;
    o.rect = rect;
    o.text = text;
    o.style = style;
    return o;
}

ReportObject rectangle(const QString& name, const QRectF& rect, Argb fill, Argb border)
{
    ReportObject o;
    o.kind = ObjectKind::Rectangle;
    o.name = name;
    o.rect = rect;
    o.fill = fill;
    o.border = border;
    return o;
}

ReportObject line(const QString& name, const QPointF& from, const QPointF& to)
{
    ReportObject o;
    o.kind = ObjectKind::Line;
    o.name = name;
    // The rect is built from the two points as given, so the painter's topLeft-to-bottomRight line
    // runs from "from" to "to" even when the rect's width or height is negative.
    o.rect = QRectF(from, to);
    o.border = kBlack;
    return o;
}

ReportObject picture(const QString& name, const QRectF& rect)
{
    ReportObject o;
    o.kind = ObjectKind::Picture;
    o.name = name;
    o.rect = rect;
    return o;
}

QSizeF PageSetup::paperSize() const
{
    // Landscape swaps width and height: the default A4 becomes 297 × 210 mm.
    return orientation == Orientation::Portrait ? portraitSize : portraitSize.transposed();
}

QSizeF PageSetup::printableSize() const
{
    const QSizeF paper = paperSize();
    // The default A4 with 10 mm margins gives 190 × 277 mm in portrait.
    return {paper.width() - margins.left() - margins.right(), paper.height() - margins.top() - margins.bottom()};
}

namespace {

// The return type follows the container's constness, so one search serves both const and mutable
// lookups.
template <typename Objects>
auto findIn(Objects& objects, const QString& name) -> decltype(&objects.front())
{
    for (auto& o : objects)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

} // namespace

ReportObject* ReportTemplate::findObject(const QString& name)
{
    // Reuses the const search so both overloads find the same object; this overload is only
    // callable on a non-const template.
    return const_cast<ReportObject*>(std::as_const(*this).findObject(name));
}

const ReportObject* ReportTemplate::findObject(const QString& name) const
{
    if (const ReportObject* o = findIn(pageObjects, name))
        return o;
    for (const Band& band : bands)
        if (const ReportObject* o = findIn(band.objects, name))
            return o;
    return nullptr;
}

Band* ReportTemplate::findBand(const QString& name)
{
    return findIn(bands, name);
}

bool ReportTemplate::setText(const QString& objectName, const QString& text)
{
    ReportObject* o = findObject(objectName);
    if (!o)
        return false;
    o->text = text;
    return true;
}

bool ReportTemplate::setLines(const QString& objectName, const QStringList& lines)
{
    // Layout splits these line feeds back into one line each; an empty list sets an empty text.
    return setText(objectName, lines.join(u'\n'));
}

bool ReportTemplate::setObjectHeight(const QString& objectName, double mm)
{
    ReportObject* o = findObject(objectName);
    if (!o)
        return false;
    // The top stays put, so the object grows or shrinks downwards.
    o->rect.setHeight(mm);
    return true;
}

bool ReportTemplate::setBandHeight(const QString& bandName, double mm)
{
    Band* band = findBand(bandName);
    if (!band)
        return false;
    band->height = mm;
    return true;
}

const PageItem* Page::item(const QString& name) const
{
    return findIn(items, name);
}

// Memo items only, so the frame rectangles of a split memo, which share its name, are left out.
QStringList Page::texts(const QString& name) const
{
    QStringList out;
    for (const PageItem& i : items)
        if (i.kind == ObjectKind::Memo && i.name.compare(name, Qt::CaseInsensitive) == 0)
            out.append(i.text);
    return out;
}

} // namespace solvanta::reports
