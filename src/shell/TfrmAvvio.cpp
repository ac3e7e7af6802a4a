#include "shell/TfrmAvvio.h"

namespace solvanta {

TfrmAvvio::TfrmAvvio(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmAvvio"), QStringLiteral(" Solvanta"), QSize(1016, 713))
{
}

} // namespace solvanta
