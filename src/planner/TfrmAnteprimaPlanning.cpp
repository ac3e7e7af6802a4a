/*
 * Sets up the shared planner report dialog for preview; its object name, caption, action text,
 * picture and failure message are all that this screen adds.
 */
#include "planner/TfrmAnteprimaPlanning.h"

namespace solvanta {

TfrmAnteprimaPlanning::TfrmAnteprimaPlanning(Screens& screens, QWidget* parent)
    : PlannerReportDialog(
          screens, parent, Output::Preview,
          {QStringLiteral("frmAnteprimaPlanning"), QStringLiteral(" Anteprima di stampa"),
           QStringLiteral("Mostra anteprima"), QStringLiteral("imgLogo02"),
           QStringLiteral(":/reports/anteprima_planning.svg"),
           QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.")})
{
}

} // namespace solvanta
