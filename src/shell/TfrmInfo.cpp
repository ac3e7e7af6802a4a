#include "shell/TfrmInfo.h"

namespace solvanta {

TfrmInfo::TfrmInfo(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmInfo"), QStringLiteral(" Informazioni su Solvanta"), QSize(473, 579))
{
}

} // namespace solvanta
