#include "registry/TfrmAllegaCartella.h"

namespace solvanta {

TfrmAllegaCartella::TfrmAllegaCartella(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmAllegaCartella"), QStringLiteral(" Allegati"), QSize(600, 400))
{
}

} // namespace solvanta
