#include "shell/TfrmSplash.h"

namespace solvanta {

TfrmSplash::TfrmSplash(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmSplash"), QStringLiteral(" Solvanta - Software gestionale per l'ufficio del personale"), QSize(661, 467))
{
}

} // namespace solvanta
