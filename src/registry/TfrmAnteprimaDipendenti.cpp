#include "registry/TfrmAnteprimaDipendenti.h"

namespace solvanta {

TfrmAnteprimaDipendenti::TfrmAnteprimaDipendenti(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmAnteprimaDipendenti"), QStringLiteral(" Anteprima di stampa"), QSize(600, 400))
{
}

} // namespace solvanta
