/*
 * Builds the zoom window as a PhotoViewer with a click-to-close caption, and hands each picture
 * straight to its imgFoto frame.
 */
#include "registry/TfrmZoom.h"

namespace solvanta {

TfrmZoom::TfrmZoom(Screens& screens, QWidget* parent)
    : PhotoViewer(screens, parent, QStringLiteral("frmZoom"),
                  QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"))
{
    applyProcessFormats();
}

void TfrmZoom::setPicture(const QImage& picture)
{
    imgFoto()->setPicture(picture);
}

} // namespace solvanta
