#include "registry/TfrmZoom.h"

namespace solvanta {

TfrmZoom::TfrmZoom(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmZoom"), QStringLiteral(" Foto"), QSize(600, 400))
{
}

} // namespace solvanta
