#include "planner/TfrmIntervallo.h"

namespace solvanta {

TfrmIntervallo::TfrmIntervallo(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmIntervallo"), QStringLiteral(" Registrazione giorni di ferie per intervallo di tempo"), QSize(778, 366))
{
}

} // namespace solvanta
