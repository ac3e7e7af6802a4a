/*
 * Runs a report either through a dialog or directly. ReportActionDialog copies the template into a
 * Report it owns, and runAction fills it, prepares it, prints or previews it, warns with the
 * dialog's own message on failure, then closes. showOrPrint does the same for an unfilled
 * template, with no dialog.
 */
#include "reports/ReportActionDialog.h"

#include "platform/Platform.h"
#include "reports/Report.h"
#include "shell/Screens.h"

namespace solvanta::reports {

ReportActionDialog::ReportActionDialog(Screens& screens, QWidget* parent, Output output, const QString& objectName,
                                       const QString& caption, const QString& failureMessage,
                                       const ReportTemplate& design, QColor top)
    : DialogScreen(screens, parent, Style::OwnedDialog, objectName, caption, QSize(364, 287), top, Qt::white)
    , repDocumento(new Report(design, this))
    , m_output(output)
    , m_failureMessage(failureMessage)
{
    applyProcessFormats();
    initReportResources();
    repDocumento->setObjectName(QStringLiteral("repDocumento"));
}

void ReportActionDialog::runAction()
{
    platform::Platform& platform = screens().platform();
    bool done = false;
    try {
        // When fillReport returns false, nothing is prepared and the failure message is shown.
        if (fillReport(*repDocumento)) {
            repDocumento->prepare(platform.clock().today());
            // A cancelled print dialog counts as done, so only a failed print or preview brings
            // the warning.
            done = m_output == Output::Print
                     ? repDocumento->print(this, platform.dialogs()) != PrintResult::Failed
                     : repDocumento->preview(this, platform.dialogs());
        }
    } catch (...) {
        done = false;
    }
    if (!done)
        platform.messages().notice(platform::NoticeKind::Warning, m_failureMessage);
    close();
}

void showOrPrint(Screens& screens, QWidget* owner, const ReportTemplate& design, const QString& objectName,
                 ReportActionDialog::Output output, const QString& printFile)
{
    platform::Platform& platform = screens.platform();
    initReportResources();
    // The report has no parent and ends with this call, and the template is used exactly as given.
    Report report(design);
    report.setObjectName(objectName);
    if (!printFile.isEmpty())
        report.setPrintFile(printFile);
    const bool preview = output == ReportActionDialog::Output::Preview;
    bool done = false;
    try {
        report.prepare(platform.clock().today());
        done = preview ? report.preview(owner, platform.dialogs())
                       : report.print(owner, platform.dialogs()) != PrintResult::Failed;
    } catch (...) {
        done = false;
    }
    if (!done)
        platform.messages().notice(
            platform::NoticeKind::Warning,
            preview ? QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.")
                    : QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine."));
}

} // namespace solvanta::reports
