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
        if (fillReport(*repDocumento)) {
            repDocumento->prepare(platform.clock().today());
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

} // namespace solvanta::reports
