#include "planner/TfrmStampaPlanning.h"

namespace solvanta {

TfrmStampaPlanning::TfrmStampaPlanning(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmStampaPlanning"), QStringLiteral(" Stampa scheda corrente"), QSize(364, 287))
{
}

} // namespace solvanta
