#pragma once
// The print and preview screens of the card and of the planner work alike: the action
// fills the report from the opener as it is at that moment, prints it or shows the
// preview, warns when anything went wrong, and closes the screen whatever the outcome.
#include "reports/ReportModel.h"
#include "shell/ScreenBase.h"

namespace solvanta::reports {

class Report;

class ReportActionDialog : public DialogScreen {
    Q_OBJECT
public:
    enum class Output { Print, Preview };

protected:
    ReportActionDialog(Screens& screens, QWidget* parent, Output output, const QString& objectName,
                       const QString& caption, const QString& failureMessage, const ReportTemplate& design,
                       QColor top = kSteelBlue);

    // Fills repDocumento from the opener; false when it cannot be filled.
    virtual bool fillReport(Report& report) = 0;

    // The action button's handler: fill, prepare, print or preview, then close.
    void runAction();

    Report* repDocumento;

private:
    Output m_output;
    QString m_failureMessage;
};

// A screen's own "Anteprima" and "Stampa…" of a report made from what it shows: prepared
// for today, shown or printed (into printFile when set, for tests), and a warning when that
// did not work.
void showOrPrint(Screens& screens, QWidget* owner, const ReportTemplate& design, const QString& objectName,
                 ReportActionDialog::Output output, const QString& printFile = {});

} // namespace solvanta::reports
