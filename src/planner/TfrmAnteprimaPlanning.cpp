#include "planner/TfrmAnteprimaPlanning.h"

namespace solvanta {

TfrmAnteprimaPlanning::TfrmAnteprimaPlanning(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmAnteprimaPlanning"), QStringLiteral(" Anteprima di stampa"), QSize(364, 287))
{
}

} // namespace solvanta
