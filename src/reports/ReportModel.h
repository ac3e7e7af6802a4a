#pragma once
// Report templates as data, and the page model that layout makes of them. Qt Core only:
// colours are ARGB values and a picture travels as an opaque value with its pixel size.
// Every length is in millimetres; positions of objects are relative to their band (or, for
// objects lying directly on the page, to the printable area inside the margins).
#include <QMarginsF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace solvanta::reports {

// Report units: 1/96 inch.
inline constexpr double kUnitsPerMm = 96.0 / 25.4;
// Height in report units of one text line of an 8-point memo; other sizes scale with it.
inline constexpr double kLineUnits = 12.822;

constexpr double unitsToMm(double units) { return units / kUnitsPerMm; }
constexpr double mmToUnits(double mm) { return mm * kUnitsPerMm; }

using Argb = quint32;
inline constexpr Argb kNone = 0x00000000;
inline constexpr Argb kBlack = 0xFF000000;
inline constexpr Argb kWhite = 0xFFFFFFFF;
constexpr bool isVisible(Argb colour) { return (colour >> 24) != 0; }

enum class Orientation { Portrait, Landscape };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class ObjectKind { Memo, Rectangle, Line, Picture };

struct TextStyle {
    QString fontFamily = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    Argb color = kBlack;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;
};

// One object of a template. In the page model the same structure is a positioned item:
// its rect is then relative to the printable area of its page, a memo's text is final,
// and a picture's rect is the fitted one.
struct ReportObject {
    ObjectKind kind = ObjectKind::Memo;
    QString name;
    QRectF rect;
    // Memo
    QString text;
    TextStyle style;
    bool expressions = false; // when on, "[DATE]" becomes the date of preparation
    // Memo and rectangle
    Argb fill = kNone;
    Argb border = kNone;
    // Rectangle outline, memo frame and line
    double lineWidth = 0.2;
    // Picture: fitted into rect with its proportions kept, centred. The painter reads the
    // image from picture; layout needs only its size.
    QVariant picture;
    QSize pictureSize;

    // Distance between the lines of a memo that is printed line by line.
    double linePitch() const { return unitsToMm(kLineUnits * style.pointSize / 8.0); }
};

// The templates' text styles differ only in these; the rest keeps TextStyle's defaults.
TextStyle textStyle(const QString& family, double pointSize, HAlign h, VAlign v, bool bold = false,
                    Argb color = kBlack);
ReportObject memo(const QString& name, const QRectF& rect, const QString& text, const TextStyle& style);
ReportObject rectangle(const QString& name, const QRectF& rect, Argb fill, Argb border);
// A thin black line; a vertical or horizontal one has a zero-width (or zero-height) rect.
ReportObject line(const QString& name, const QPointF& from, const QPointF& to);
ReportObject picture(const QString& name, const QRectF& rect);

enum class BandKind { ReportTitle, MasterData, Footer };

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 0;
    // A master data band that may continue on the next pages; its memos print line by line.
    bool allowSplit = false;
    std::vector<ReportObject> objects;
    // A band that does not split and starts a new page has the band of this name printed
    // above it there (a grid's column header on every page).
    QString repeatedHeader = {};
};

struct PageSetup {
    QSizeF portraitSize{210, 297}; // A4
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    QSizeF paperSize() const;
    QSizeF printableSize() const;
};

struct ReportTemplate {
    QString name;
    PageSetup page;
    // Printed in this order: the report title on the first page, the data, the footer after the data.
    std::vector<Band> bands;
    // Objects lying directly on the (single) page.
    std::vector<ReportObject> pageObjects;

    // By name, ignoring the case of letters; nullptr when the template has no such object.
    ReportObject* findObject(const QString& name);
    const ReportObject* findObject(const QString& name) const;
    Band* findBand(const QString& name);

    // Filling. Each returns false when there is no object (or band) of that name.
    bool setText(const QString& objectName, const QString& text);
    bool setLines(const QString& objectName, const QStringList& lines);
    bool setObjectHeight(const QString& objectName, double mm);
    bool setBandHeight(const QString& bandName, double mm);
};

using PageItem = ReportObject;

struct Page {
    QSizeF paperSize;
    QMarginsF margins;
    std::vector<PageItem> items;

    // The first item of that name (ignoring case); nullptr when none.
    const PageItem* item(const QString& name) const;
    // Texts of every memo item of that name, in printing order (the lines of a split memo).
    QStringList texts(const QString& name) const;
};

} // namespace solvanta::reports
