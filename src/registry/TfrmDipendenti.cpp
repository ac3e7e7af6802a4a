#include "registry/TfrmDipendenti.h"

namespace solvanta {

TfrmDipendenti::TfrmDipendenti(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmDipendenti"), QStringLiteral(" Solvanta - Virudadezo"), QSize(1016, 713))
{
}

} // namespace solvanta
