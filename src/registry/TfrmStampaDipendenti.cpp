#include "registry/TfrmStampaDipendenti.h"

namespace solvanta {

TfrmStampaDipendenti::TfrmStampaDipendenti(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmStampaDipendenti"), QStringLiteral(" Stampa scheda corrente"), QSize(600, 400))
{
}

} // namespace solvanta
