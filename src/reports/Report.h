#pragma once
// A report of a screen: its template, filled by the program, prepared into pages and
// sent to a printer, the preview window or a PDF file.
//
//   auto* report = new Report(plannerTemplate(), screen);   // owned by the screen
//   report->design().setText("txtTitolo", "...");          // objects by name, ignoring case
//   report->setPicture("imgLogo", photo);
//   report->prepare(platform.clock().today());             // "[DATE]" becomes that date
//   report->print(screen, platform.dialogs());             // print dialog, default printer
//   report->preview(screen, platform.dialogs());           // modal preview window
#include "reports/ReportModel.h"

#include <QDate>
#include <QImage>
#include <QObject>

#include <vector>

class QWidget;

namespace solvanta::platform {
class Dialogs;
}

namespace solvanta::reports {

// Registers the engine's pictures (preview buttons, screen illustrations); safe to repeat.
void initReportResources();

enum class PrintResult { Printed, Cancelled, Failed };

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(ReportTemplate design, QObject* parent = nullptr);

    ReportTemplate& design() { return m_design; }
    const ReportTemplate& design() const { return m_design; }

    // Texts, heights and the orientation are filled through design(); pictures here.
    // False when the template has no object of that name.
    bool setPicture(const QString& objectName, const QImage& image);

    // Lays the filled template out into pages, replacing any earlier preparation.
    void prepare(const QDate& today);
    bool isPrepared() const { return !m_pages.empty(); }
    const std::vector<Page>& pages() const { return m_pages; }

    // Offers the print dialog with the default printer and prints the prepared pages.
    PrintResult print(QWidget* parent, platform::Dialogs& dialogs);
    // Shows the prepared pages in the modal preview window until it is closed.
    bool preview(QWidget* parent, platform::Dialogs& dialogs);
    // Writes the prepared pages to a PDF file.
    bool writePdf(const QString& path) const;

    // Sends printing to this PDF file instead of the chosen printer. Without it, a machine
    // with no printer gets a PDF in the temporary folder, shown in the print dialog.
    void setPrintFile(const QString& path) { m_printFile = path; }
    // Sheets sent to printers by this report so far.
    int printedPages() const { return m_printedPages; }

private:
    ReportTemplate m_design;
    std::vector<Page> m_pages;
    QString m_printFile;
    int m_printedPages = 0;
};

} // namespace solvanta::reports
