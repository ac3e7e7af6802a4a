#pragma once
// The planner's print and preview screens are twins: a picture, the action button and
// "Annulla". The action fills the "Planning Annuale" sheet from the calendar, prints or
// previews it, and closes the screen, whatever the outcome.
#include "reports/PlannerTemplate.h"
#include "shell/ScreenBase.h"

class QPushButton;

namespace solvanta {

namespace reports {
class Report;
}

class TfrmPlanning;

// The calendar's state at this moment: header fields and booked-day pictures.
reports::PlannerSheet plannerSheet(const TfrmPlanning& planning);

class PlannerReportDialog : public DialogScreen {
    Q_OBJECT
public:
    enum class Output { Print, Preview };
    struct Look {
        QString objectName;
        QString caption;
        QString actionText;
        QString pictureName;
        QString pictureResource;
        QString failureMessage;
    };

    PlannerReportDialog(Screens& screens, QWidget* parent, Output output, const Look& look);

private Q_SLOTS:
    void btnStampaClick();
    void btnAnnullaClick();

private:
    bool fillAndOutput();

    Output m_output;
    QString m_failureMessage;
    reports::Report* repDocumento;
    QPushButton* btnStampa;
    QPushButton* btnAnnulla;
};

} // namespace solvanta
