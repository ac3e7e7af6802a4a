/*
 * Holds one report's template and the pages laid out from it, and sends those pages to output.
 * setPicture and design() fill the template, and prepare lays it out for a date. print, preview
 * and writePdf each refuse to run until prepare has produced at least one page.
 */
#include "reports/Report.h"

#include "platform/Platform.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportPreview.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>

// Resources of a static library must be registered by name from the global namespace.
static void registerReportResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace solvanta::reports {

void initReportResources()
{
    // The static local runs the registration once, on the first call, so later calls do nothing.
    static const bool registered = (registerReportResources(), true);
    Q_UNUSED(registered);
}

Report::Report(ReportTemplate design, QObject* parent)
    : QObject(parent)
    , m_design(std::move(design))
{
}

bool Report::setPicture(const QString& objectName, const QImage& image)
{
    ReportObject* o = m_design.findObject(objectName);
    if (!o)
        return false;
    o->picture = QVariant::fromValue(image);
    o->pictureSize = image.size();
    return true;
}

void Report::prepare(const QDate& today)
{
    m_pages = layoutReport(m_design, today);
}

PrintResult Report::print(QWidget* parent, platform::Dialogs& dialogs)
{
    // When the report is unprepared, this returns Failed without ever showing a print dialog.
    if (m_pages.empty())
        return PrintResult::Failed;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_design.name);
    printer.setFullPage(true);
    const QSizeF paper = m_pages.front().paperSize;
    // Orientation follows the first page: paper wider than it is tall prints as landscape.
    printer.setPageOrientation(paper.width() > paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A print file set through setPrintFile replaces the platform's choice of output, always as
    // PDF.
    if (!m_printFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_printFile);
    } else if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        // No printer installed: Qt falls back to PDF output but has nowhere to write it.
        printer.setOutputFileName(QDir::temp().filePath(m_design.name + QStringLiteral(".pdf")));
    }
    if (!dialogs.print(parent, printer))
        return PrintResult::Cancelled;
    if (!paintPages(printer, m_pages))
        return PrintResult::Failed;
    // Pages are counted only after painting succeeds, and every successful print adds the whole
    // page count again, so printing twice doubles it.
    m_printedPages += int(m_pages.size());
    return PrintResult::Printed;
}

bool Report::preview(QWidget* parent, platform::Dialogs& dialogs)
{
    if (m_pages.empty())
        return false;
    ReportPreview window(*this, dialogs, parent);
    dialogs.runModal(window);
    return true;
}

bool Report::writePdf(const QString& path) const
{
    if (m_pages.empty())
        return false;
    QPdfWriter writer(path);
    writer.setTitle(m_design.name);
    writer.setCreator(QStringLiteral("Solvanta"));
    // High resolution with zero margins means each page is painted across the whole sheet, exactly
    // as it was laid out.
    writer.setResolution(1200);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return paintPages(writer, m_pages);
}

} // namespace solvanta::reports
