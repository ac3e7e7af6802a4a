#include "planner/TfrmGiorno.h"

namespace solvanta {

TfrmGiorno::TfrmGiorno(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmGiorno"), QStringLiteral(" Registrazione giorno di ferie"), QSize(660, 425))
{
}

} // namespace solvanta
