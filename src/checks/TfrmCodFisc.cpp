#include "checks/TfrmCodFisc.h"

namespace solvanta {

TfrmCodFisc::TfrmCodFisc(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmCodFisc"), QStringLiteral(" Controllo codice fiscale"), QSize(600, 400))
{
}

} // namespace solvanta
