#include "shell/TfrmPassword.h"

namespace solvanta {

TfrmPassword::TfrmPassword(Screens& screens)
    : NavigationScreen(screens, Style::Dialog, QStringLiteral("frmPassword"), QStringLiteral(" Solvanta - Accesso"), QSize(388, 405))
{
}

} // namespace solvanta
