#include "registry/TfrmDipendenti.h"

#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"

#include <QCloseEvent>

namespace solvanta {

TfrmDipendenti::TfrmDipendenti(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmDipendenti"),
                       QStringLiteral(" Solvanta - Anagrafica Virudadezo"), QSize(1016, 713))
{
}

void TfrmDipendenti::closeEvent(QCloseEvent* event)
{
    screens().handOver(this, screens().frmAvvio());
    event->accept();
}

} // namespace solvanta
