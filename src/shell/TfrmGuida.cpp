#include "shell/TfrmGuida.h"

namespace solvanta {

TfrmGuida::TfrmGuida(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmGuida"), QStringLiteral(" Guida all'utilizzo del software"), QSize(670, 572))
{
}

} // namespace solvanta
