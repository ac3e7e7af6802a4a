#pragma once
// The printed guide (Guida.pdf) laid out with the report engine from the help texts that
// the guide screen shows: a cover with the introduction and the index, then one section
// per application from a new page, and the general notes; a running head and page numbers.
// Qt Core only: the width of a text is measured by a function the caller supplies.
#include "reports/ReportLayout.h"
#include "reports/ReportModel.h"
#include "shell/HelpTexts.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace solvanta::guide {

using reports::Argb;
using reports::TextStyle;

// Width in millimetres of a text printed in a style.
using Measure = std::function<double(const QString& text, const TextStyle& style)>;

struct Picture {
    QVariant image; // what the painter draws (a QImage)
    QSize size;     // its pixel size, for fitting
};
// By picture object name: "imgTitolo", "imgAnagrafica", "imgMarvento".
using Pictures = QHash<QString, Picture>;

struct Section {
    QString title;
    QString pictureName; // the picture beside the title, when the caller has one
    QStringList paragraphs;
};

struct Contents {
    QString introTitle;
    QString intro;
    std::vector<Section> sections;
};

inline constexpr Argb kTitleBlue = 0xFF1F3A5F;
inline constexpr Argb kBannerBlue = 0xFF4682B4;
inline constexpr Argb kCrimson = 0xFFDC143C;
inline constexpr Argb kGrey = 0xFF6F7F8F;
inline constexpr Argb kPale = 0xFFEEF3F8;

inline const QString kGuideTitle = QStringLiteral("Guida all'utilizzo del software");

// The paragraphs of the start-menu topic that are its own (not those of the two
// applications) frame the two application topics: the first one introduces them on the
// cover, the others close the guide. No paragraph is printed twice.
inline Contents guideContents()
{
    const QStringList registry = helpParagraphs(HelpTopic::Registry);
    const QStringList planner = helpParagraphs(HelpTopic::Planner);
    QStringList own;
    for (const QString& p : helpParagraphs(HelpTopic::Overview))
        if (!registry.contains(p) && !planner.contains(p))
            own.append(p);
    Contents c;
    c.introTitle = helpTitle(HelpTopic::Overview);
    c.intro = own.value(0);
    c.sections.push_back({helpTitle(HelpTopic::Registry), QStringLiteral("imgAnagrafica"), registry});
    c.sections.push_back(
        {helpTitle(HelpTopic::Planner), QStringLiteral("imgMarvento"), planner + plannerGuideParagraphs()});
    const GuideSection absences = absenceGuideSection();
    c.sections.push_back({absences.title, QString(), absences.paragraphs});
    if (own.size() > 1)
        c.sections.push_back({QStringLiteral("Informazioni generali"), QString(), own.mid(1)});
    return c;
}

inline TextStyle textStyle(double pointSize, bool bold = false, Argb color = reports::kBlack,
                           reports::HAlign hAlign = reports::HAlign::Left)
{
    TextStyle s;
    s.fontFamily = QStringLiteral("Arial");
    s.pointSize = pointSize;
    s.bold = bold;
    s.color = color;
    s.hAlign = hAlign;
    s.vAlign = reports::VAlign::Center;
    return s;
}

inline TextStyle bodyStyle() { return textStyle(10.5); }

// Breaks a text into lines no wider than width, at blanks; a word wider than the whole
// line stands on a line of its own.
inline QStringList wrapText(const QString& text, double width, const TextStyle& style, const Measure& measure)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || measure(candidate, style) <= width) {
            line = candidate;
            continue;
        }
        lines.append(line);
        line = word;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

struct PageGeometry {
    reports::PageSetup setup;
    // Room a memo leaves between its frame and its text, on each side.
    double textPadding = 0.5;
    // Kept free of text so that measuring and printing may differ a little.
    double safety = 0.98;

    PageGeometry() { setup.margins = QMarginsF(20, 20, 20, 18); }
    double width() const { return setup.printableSize().width(); }
    double textWidth() const { return (width() - 2 * textPadding) * safety; }
};

// A memo of wrapped lines, one item per line, in a band that may continue on the next page.
inline reports::Band paragraphBand(const QString& name, const QString& text, const PageGeometry& geometry,
                                   const Measure& measure, double spaceAfter)
{
    const TextStyle style = bodyStyle();
    const QStringList lines = wrapText(text, geometry.textWidth(), style, measure);
    reports::ReportObject probe;
    probe.style = style;
    const double height = lines.size() * probe.linePitch();
    reports::Band band;
    band.name = name;
    band.allowSplit = true;
    band.height = height + spaceAfter;
    band.objects.push_back(reports::memo(name, QRectF(0, 0, geometry.width(), height), lines.join(u'\n'), style));
    return band;
}

inline void addPicture(std::vector<reports::ReportObject>& objects, const QString& name, const QRectF& rect,
                       const Pictures& pictures)
{
    const auto it = pictures.find(name);
    if (it == pictures.end())
        return;
    reports::ReportObject o = reports::picture(name, rect);
    o.picture = it->image;
    o.pictureSize = it->size;
    objects.push_back(std::move(o));
}

// One section from the top of a new page: its title beside its picture, then its paragraphs.
// Paragraph memos are named "txtParagrafo<n>", numbered across the whole guide from first.
inline reports::ReportTemplate sectionTemplate(const Section& section, int first, const PageGeometry& geometry,
                                               const Measure& measure, const Pictures& pictures)
{
    reports::ReportTemplate t;
    t.name = section.title;
    t.page = geometry.setup;
    reports::Band heading;
    heading.kind = reports::BandKind::ReportTitle;
    heading.name = QStringLiteral("Titolo");
    heading.height = 23;
    double titleX = 0;
    if (pictures.contains(section.pictureName)) {
        addPicture(heading.objects, section.pictureName, QRectF(0, 0, 20, 20), pictures);
        titleX = 25;
    }
    heading.objects.push_back(reports::memo(QStringLiteral("txtTitolo"),
                                            QRectF(titleX, 0, geometry.width() - titleX, 20), section.title,
                                            textStyle(20, true, kCrimson)));
    reports::ReportObject rule = reports::rectangle(QStringLiteral("shpTitolo"), QRectF(0, 20.5, geometry.width(), 0.8),
                                                    kBannerBlue, reports::kNone);
    heading.objects.push_back(rule);
    t.bands.push_back(std::move(heading));
    for (int i = 0; i < section.paragraphs.size(); ++i)
        t.bands.push_back(paragraphBand(QStringLiteral("txtParagrafo%1").arg(first + i), section.paragraphs.at(i),
                                        geometry, measure, 2.5));
    return t;
}

// The cover: a banner with the title, the introduction and the index of the sections with
// the page each one starts on.
inline reports::ReportTemplate coverTemplate(const Contents& contents, const std::vector<int>& startPages,
                                             const PageGeometry& geometry, const Measure& measure,
                                             const Pictures& pictures)
{
    using reports::HAlign;
    reports::ReportTemplate t;
    t.name = kGuideTitle;
    t.page = geometry.setup;
    const double w = geometry.width();

    reports::Band banner;
    banner.kind = reports::BandKind::ReportTitle;
    banner.name = QStringLiteral("Copertina");
    banner.height = 78;
    banner.objects.push_back(reports::rectangle(QStringLiteral("shpBanner"), QRectF(0, 0, w, 66), kPale, reports::kNone));
    banner.objects.push_back(reports::rectangle(QStringLiteral("shpRiga"), QRectF(0, 64, w, 2), kBannerBlue, reports::kNone));
    if (pictures.contains(QStringLiteral("imgTitolo")))
        addPicture(banner.objects, QStringLiteral("imgTitolo"), QRectF(0, 10, w, 26), pictures);
    else
        banner.objects.push_back(reports::memo(QStringLiteral("txtNome"), QRectF(0, 10, w, 26),
                                               QStringLiteral("Solvanta"), textStyle(36, true, kTitleBlue, HAlign::Center)));
    banner.objects.push_back(reports::memo(QStringLiteral("txtTitolo"), QRectF(0, 42, w, 14), kGuideTitle,
                                           textStyle(20, true, kCrimson, HAlign::Center)));
    t.bands.push_back(std::move(banner));

    reports::Band introTitle;
    introTitle.name = QStringLiteral("Introduzione");
    introTitle.height = 12;
    introTitle.objects.push_back(reports::memo(QStringLiteral("txtIntroduzione"), QRectF(0, 0, w, 9),
                                               contents.introTitle, textStyle(15, true, kTitleBlue)));
    t.bands.push_back(std::move(introTitle));
    t.bands.push_back(paragraphBand(QStringLiteral("txtParagrafo0"), contents.intro, geometry, measure, 8));

    // The two applications side by side, when their pictures are at hand.
    if (pictures.contains(QStringLiteral("imgAnagrafica")) && pictures.contains(QStringLiteral("imgMarvento"))) {
        reports::Band apps;
        apps.name = QStringLiteral("Applicazioni");
        apps.height = 62;
        const double tile = 42;
        const double gap = (w - 2 * tile) / 3;
        const QString names[] = {QStringLiteral("imgAnagrafica"), QStringLiteral("imgMarvento")};
        for (int i = 0; i < 2 && i < int(contents.sections.size()); ++i) {
            const double x = gap + i * (tile + gap);
            addPicture(apps.objects, names[i], QRectF(x, 0, tile, tile), pictures);
            apps.objects.push_back(reports::memo(QStringLiteral("txtApp%1").arg(i + 1),
                                                 QRectF(x - gap / 2, tile + 2, tile + gap, 8),
                                                 contents.sections[std::size_t(i)].title,
                                                 textStyle(11, true, kTitleBlue, HAlign::Center)));
        }
        t.bands.push_back(std::move(apps));
    }

    reports::Band index;
    index.name = QStringLiteral("Indice");
    const double row = 9;
    index.height = 12 + row * double(contents.sections.size());
    index.objects.push_back(reports::memo(QStringLiteral("txtIndice"), QRectF(0, 0, w, 9), QStringLiteral("Indice"),
                                          textStyle(15, true, kTitleBlue)));
    for (std::size_t i = 0; i < contents.sections.size(); ++i) {
        const double y = 12 + row * double(i);
        index.objects.push_back(reports::rectangle(QStringLiteral("shpVoce%1").arg(i + 1),
                                                   QRectF(0, y + row - 0.6, w, 0.3), 0xFFB3C4D6, reports::kNone));
        index.objects.push_back(reports::memo(QStringLiteral("txtVoce%1").arg(i + 1), QRectF(0, y, w - 20, row),
                                              contents.sections[i].title, textStyle(12)));
        index.objects.push_back(reports::memo(QStringLiteral("txtPaginaVoce%1").arg(i + 1), QRectF(w - 20, y, 20, row),
                                              i < startPages.size() ? QString::number(startPages[i]) : QString(),
                                              textStyle(12, false, reports::kBlack, HAlign::Right)));
    }
    t.bands.push_back(std::move(index));
    return t;
}

// Items in the top and bottom margins of a page: the running head and the page number.
inline void addPageFurniture(reports::Page& page, const QString& sectionTitle, int number, int count,
                             const PageGeometry& geometry)
{
    using reports::HAlign;
    const double w = geometry.width();
    const double bottom = geometry.setup.printableSize().height();
    page.items.push_back(reports::memo(QStringLiteral("txtTestata"), QRectF(0, -11, w / 2, 6),
                                       QStringLiteral("Solvanta - ") + kGuideTitle, textStyle(8, false, kGrey)));
    page.items.push_back(reports::memo(QStringLiteral("txtSezione"), QRectF(w / 2, -11, w / 2, 6), sectionTitle,
                                       textStyle(8, false, kGrey, HAlign::Right)));
    page.items.push_back(reports::rectangle(QStringLiteral("shpTestata"), QRectF(0, -4.5, w, 0.3), kBannerBlue,
                                            reports::kNone));
    page.items.push_back(reports::memo(QStringLiteral("txtPagina"), QRectF(0, bottom + 6, w, 6),
                                       QStringLiteral("Pagina %1 di %2").arg(number).arg(count),
                                       textStyle(8, false, kGrey, HAlign::Center)));
}

// Every page of the guide, cover first.
inline std::vector<reports::Page> guidePages(const Contents& contents, const Measure& measure,
                                             const Pictures& pictures = {})
{
    const PageGeometry geometry;
    const QDate noDate;
    std::vector<std::vector<reports::Page>> sections;
    int paragraph = 1;
    for (const Section& s : contents.sections) {
        sections.push_back(
            reports::layoutReport(sectionTemplate(s, paragraph, geometry, measure, pictures), noDate));
        paragraph += int(s.paragraphs.size());
    }
    // The cover's length does not depend on the page numbers of its index.
    const auto cover = [&](const std::vector<int>& starts) {
        return reports::layoutReport(coverTemplate(contents, starts, geometry, measure, pictures), noDate);
    };
    const int coverPages = int(cover({}).size());
    std::vector<int> startPages;
    int next = coverPages + 1;
    for (const auto& s : sections) {
        startPages.push_back(next);
        next += int(s.size());
    }
    std::vector<reports::Page> pages = cover(startPages);
    std::vector<QString> titles(pages.size(), QString());
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (reports::Page& p : sections[i]) {
            pages.push_back(std::move(p));
            titles.push_back(contents.sections[i].title);
        }
    const int count = int(pages.size());
    // Every page but the first carries the running head and its number.
    for (int i = 1; i < count; ++i)
        addPageFurniture(pages[std::size_t(i)], titles[std::size_t(i)], i + 1, count, geometry);
    return pages;
}

} // namespace solvanta::guide
