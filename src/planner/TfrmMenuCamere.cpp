#include "planner/TfrmMenuCamere.h"

namespace solvanta {

TfrmMenuCamere::TfrmMenuCamere(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmMenuCamere"), QStringLiteral(" Solvanta - Marvento"), QSize(1016, 713))
{
}

} // namespace solvanta
