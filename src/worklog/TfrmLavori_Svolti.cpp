#include "worklog/TfrmLavori_Svolti.h"

namespace solvanta {

TfrmLavori_Svolti::TfrmLavori_Svolti(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmLavori_Svolti"), QStringLiteral(" Lavori svolti"), QSize(600, 400))
{
}

} // namespace solvanta
