#include "registry/TfrmTrovaDipendenti.h"

namespace solvanta {

TfrmTrovaDipendenti::TfrmTrovaDipendenti(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmTrovaDipendenti"), QStringLiteral(" Trova dipendenti"), QSize(600, 400))
{
}

} // namespace solvanta
