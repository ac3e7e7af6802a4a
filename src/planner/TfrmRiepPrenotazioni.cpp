#include "planner/TfrmRiepPrenotazioni.h"

namespace solvanta {

TfrmRiepPrenotazioni::TfrmRiepPrenotazioni(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmRiepPrenotazioni"), QStringLiteral(" Riepilogo prenotazioni"), QSize(600, 400))
{
}

} // namespace solvanta
