#include "registry/TfrmSlideshow_Dipendenti.h"

namespace solvanta {

TfrmSlideshow_Dipendenti::TfrmSlideshow_Dipendenti(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmSlideshow_Dipendenti"), QStringLiteral(" Slideshow"), QSize(600, 400))
{
}

} // namespace solvanta
