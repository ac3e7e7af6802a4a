/*
 * Sets up the shared planner report dialog for printing by giving it this screen's object name,
 * title, button caption, logo and failure message; the dialog's behaviour comes from
 * PlannerReportDialog.
 */
#include "planner/TfrmStampaPlanning.h"

namespace solvanta {

TfrmStampaPlanning::TfrmStampaPlanning(Screens& screens, QWidget* parent)
    : PlannerReportDialog(screens, parent, Output::Print,
                          {QStringLiteral("frmStampaPlanning"), QStringLiteral(" Stampa scheda corrente"),
                           QStringLiteral("Stampa"), QStringLiteral("imgLogo01"),
                           QStringLiteral(":/reports/stampa_planning.svg"),
                           QStringLiteral("Attenzione: la stampa del documento non è andata a buon fine.")})
{
}

} // namespace solvanta
