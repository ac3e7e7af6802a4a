#include "checks/TfrmIban.h"

namespace solvanta {

TfrmIban::TfrmIban(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmIban"), QStringLiteral(" Controllo IBAN"), QSize(600, 400))
{
}

} // namespace solvanta
