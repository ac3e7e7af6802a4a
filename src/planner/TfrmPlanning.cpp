#include "planner/TfrmPlanning.h"

namespace solvanta {

TfrmPlanning::TfrmPlanning(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmPlanning"), QStringLiteral(" Solvanta - Marvento"), QSize(1016, 713))
{
}

} // namespace solvanta
