#include "registry/TfrmWebCam.h"

namespace solvanta {

TfrmWebCam::TfrmWebCam(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmWebCam"), QStringLiteral(" Webcam"), QSize(600, 400))
{
}

} // namespace solvanta
