#pragma once
// The planner's print and preview screens are twins: a picture, the action button and
// "Annulla". The action fills the "Planning Annuale" sheet from the calendar, prints or
// previews it, and closes the screen, whatever the outcome.
#include "planner/PlannerTemplate.h"
#include "reports/ReportActionDialog.h"

class QPushButton;

namespace solvanta {

class TfrmPlanning;

// The calendar's state at this moment: header fields and booked-day pictures.
reports::PlannerSheet plannerSheet(const TfrmPlanning& planning);

class PlannerReportDialog : public reports::ReportActionDialog {
    Q_OBJECT
public:
    struct Look {
        QString objectName;
        QString caption;
        QString actionText;
        QString pictureName;
        QString pictureResource;
        QString failureMessage;
    };

    PlannerReportDialog(Screens& screens, QWidget* parent, Output output, const Look& look);

protected:
    bool fillReport(reports::Report& report) override;

private Q_SLOTS:
    void btnStampaClick();
    void btnAnnullaClick();

private:
    QPushButton* btnStampa;
    QPushButton* btnAnnulla;
};

} // namespace solvanta
