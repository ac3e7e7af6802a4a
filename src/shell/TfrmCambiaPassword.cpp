#include "shell/TfrmCambiaPassword.h"

namespace solvanta {

TfrmCambiaPassword::TfrmCambiaPassword(Screens& screens)
    : NavigationScreen(screens, Style::Dialog, QStringLiteral("frmCambiaPassword"), QStringLiteral(" Cambia password"), QSize(411, 418))
{
}

} // namespace solvanta
