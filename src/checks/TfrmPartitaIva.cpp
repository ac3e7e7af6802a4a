#include "checks/TfrmPartitaIva.h"

namespace solvanta {

TfrmPartitaIva::TfrmPartitaIva(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmPartitaIva"), QStringLiteral(" Controllo partita IVA"), QSize(600, 400))
{
}

} // namespace solvanta
